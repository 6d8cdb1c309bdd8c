#pragma once
// Meshes made in code for content stand-ins: boxes, spheres, capsules, cylinders, cones,
// planes, a height-field terrain with named ground regions, and a helper that merges the
// meshes under an object into one mesh per material. Every shape is centred on the origin
// (the plane and the terrain lie in x-z), has outward normals, uvs 0..1 and one sub-mesh.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace eng {

namespace Procedural {

AssetRef<Mesh> Box(const Vector3& size = Vector3::one());
AssetRef<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
// Along y; height counts the caps (at least twice the radius).
AssetRef<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 8);
AssetRef<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
// Base at y = -height / 2, tip at +height / 2.
AssetRef<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
// Facing up, cells_x by cells_z quads.
AssetRef<Mesh> Plane(float width = 10, float depth = 10, int cells_x = 10, int cells_z = 10);

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Cone };
// An object with a MeshFilter holding the shape and a MeshRenderer with the default material,
// plus the matching collider when asked (a mesh collider for the plane and the cone).
Object* CreatePrimitive(PrimitiveType type, Transform* parent = nullptr, bool with_collider = true);

// The mesh components under `root` down to four levels (children, their children, ... to
// the fourth level), each child before its own children; root's own is not included.
std::vector<MeshFilter*> FindMeshFilters(const Object& root);
// Merges the meshes under `root`: a new object "CombinedMeshes" at root's position and
// rotation under root's parent, holding one "Combined mesh" child per material (a mesh
// filter, a mesh renderer with that material and, when asked, a mesh collider). Only meshes
// whose renderer is enabled count; a renderer's material slot m takes sub-mesh
// min(m, sub-mesh count - 1). The sources are left as they were. Returns "CombinedMeshes".
Object* CombineMeshes(Object& root, bool create_collider = true);

}  // namespace Procedural

// A height field over x-z with named ground regions (grass, snow, sand, ...): heights on a
// square grid of `resolution` points a side, regions per grid cell. BuildMesh makes one
// sub-mesh per region, so a MeshRenderer's material slot i draws region i's ground.
// Positions are in the terrain's local space with the grid's corner at the origin.
class Terrain : public Component {
  ENG_COMPONENT(Terrain, Component)
 public:
  // Width (x), the height of a sample of 1 (y) and depth (z), in local units.
  Vector3 size{100, 20, 100};
  int resolution = 33;          // grid points a side, at least 2
  std::vector<float> heights;   // resolution^2 samples 0..1, row by row along x, rows along z
  std::vector<std::string> regionNames;  // region index -> name
  std::vector<int> regions;     // (resolution - 1)^2 cells, row by row; empty: all region 0

  // Fills the samples from h(x, z) of local positions (the result in local units, divided
  // by size.y and clamped to 0..1).
  void SetHeights(const std::function<float(float x, float z)>& h);
  // Fills the samples from a picture's brightness, stretched over the grid (the picture's
  // top row is the far edge, +z).
  void SetHeightsFromImage(const Texture& image);
  // Cells take the region whose palette colour is nearest the picture's colour there.
  void SetRegionsFromImage(const Texture& image, const std::vector<Color>& palette);
  void SetRegion(int cell_x, int cell_z, int region);

  // At a world point (heights between grid points are bilinear); outside the grid the edge
  // counts. Region: -1 with no regions named; name: empty then.
  float SampleHeight(const Vector3& world) const;  // world y of the ground under the point
  Vector3 GetNormal(const Vector3& world) const;   // world normal of the ground there
  int RegionAt(const Vector3& world) const;
  std::string RegionNameAt(const Vector3& world) const;

  // The mesh of the field (one sub-mesh per region, at least one), into the MeshFilter on this
  // object when there is one (made when not), and into a MeshCollider there when it has one.
  AssetRef<Mesh> BuildMesh();

  static void Reflect(TypeBuilder<Terrain>& t);

 protected:
  // A terrain loaded with its heights next to a MeshRenderer and no mesh yet builds its
  // mesh, so a scene file's terrain draws.
  void Awake() override;

 private:
  float Sample(int x, int z) const;
  // Local x, z to grid coordinates (fractional), clamped to the grid.
  void ToGrid(const Vector3& world, float* gx, float* gz) const;
};

}  // namespace eng
