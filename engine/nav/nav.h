#pragma once
// Navigation meshes: baked from a scene's static colliders and meshes, queried for sampled
// positions, closest edges, corner paths and rays, and carved at run time by obstacles.
// Built on Recast and Detour, none of whose types appear here (see docs/architecture.md,
// "Navigation").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

// How a bake voxelises the world and which agent the mesh is for. Distances in metres,
// the slope in degrees; tile_size is counted in cells (16..248).
struct NavMeshBuildSettings {
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float agent_climb = 0.4f;   // highest step walked up
  float agent_slope = 45.0f;  // steepest walkable slope
  float cell_size = 0.25f;
  float cell_height = 0.2f;
  int tile_size = 64;
};

enum class NavMeshBuildSourceShape { Mesh, Box, Sphere, Capsule };

// One piece of geometry for a bake, in world space through `transform`: a box of `size`
// centred on the origin, a sphere of radius size.x, a capsule along y of radius size.x and
// whole height size.y, or the mesh `vertices`/`indices` (three per triangle).
struct NavMeshBuildSource {
  NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
  Matrix4x4 transform = Matrix4x4::identity();
  Vector3 size{1, 1, 1};
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  int area = 0;  // NavMesh area index; kNotWalkableArea makes it an obstacle to walk around
};

// A baked mesh: everything needed to answer queries, and to be saved and loaded back.
// Shared: a surface and the active mesh may hold the same data.
class NavMeshData;
using NavMeshDataPtr = std::shared_ptr<const NavMeshData>;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A path from CalculatePath: its corners from the start to the end point (or to the
// reachable point nearest the target, for a partial path). A failed path has no corners.
class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position;
  Vector3 normal;  // FindClosestEdge and Raycast: horizontal, pointing away from the edge
  float distance = 0;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

namespace NavMesh {
constexpr int AllAreas = -1;
// Areas 0..15; a mask has bit 1 << area for each area a query may use.
constexpr int kAreaCount = 16;
constexpr int kWalkableArea = 0;
constexpr int kNotWalkableArea = 1;  // never part of the mesh
constexpr int kJumpArea = 2;

// The mesh queries answer from; one at a time, replacing the one before. Null removes it.
void AddNavMeshData(NavMeshDataPtr data);
void RemoveAllNavMeshData();
NavMeshDataPtr activeData();

// The nearest mesh point within max_distance of source (straight-line distance), on an
// area the mask allows. False (and hit cleared) when there is none or source is not finite.
bool SamplePosition(const Vector3& source, NavMeshHit& hit, float max_distance, int area_mask);
// The boundary point nearest the mesh point under (or nearest to, within kEdgeSearchExtent)
// source; distance is from that mesh point, normal points from the edge into the mesh.
bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int area_mask);
// Corners from source to target over the areas of the mask. Both ends are moved to the
// mesh within kPathQueryExtent horizontally and the agent's height vertically. Complete when
// the target is reached, partial when it ends at the nearest reachable point; an end that is
// off the mesh, or a non-finite one, gives an invalid path with no corners and false.
bool CalculatePath(const Vector3& source, const Vector3& target, int area_mask, NavMeshPath& path);
// Walks the mesh surface from source towards target: true when an edge stops it first (hit
// is where), false when target is reached. A source off the mesh is stopped at once; a
// non-finite point gives false with hit cleared.
bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int area_mask);

constexpr float kEdgeSearchExtent = 20.0f;
constexpr float kPathQueryExtent = 2.0f;

// Area names and path costs (a cost multiplies the length walked on that area; >= 1).
// The names start as "Walkable", "Not Walkable", "Jump" and "" for the rest; Runtime::Reset
// puts back the names and the cost of 1 (2 for Jump).
int GetAreaFromName(const std::string& name);  // -1 when unknown
void SetAreaName(int area, const std::string& name);
float GetAreaCost(int area);
void SetAreaCost(int area, float cost);
}  // namespace NavMesh

namespace NavMeshBuilder {
// Bakes the sources in tiles, all on the calling thread. `scene_id` goes into the data
// and its file. Sources with a non-finite vertex, matrix or size are left out with a log
// line. Null with *error set when nothing walkable can be built.
NavMeshDataPtr BuildNavMeshData(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                                const std::string& scene_id, std::string* error = nullptr);

enum class CollectObjects { All, Children, Marked };
// What stands for the world: the meshes drawn, or the colliders.
enum class CollectGeometry { RenderMeshes, PhysicsColliders };
// The static geometry of the scene as sources, from active objects in layer_mask that belong
// to no Rigidbody (on them or up their parents), carry no NavMeshObstacle, and that no
// NavMeshModifier (on them or up their parents) leaves out: every enabled, solid collider,
// or every mesh of an enabled MeshRenderer's MeshFilter (a built Terrain's too).
// Children: only under `root`; Marked: only objects with a NavMeshModifier on them or above.
// The nearest modifier that overrides the area gives it; otherwise default_area.
std::vector<NavMeshBuildSource> CollectSources(Transform* root, int layer_mask, CollectObjects what,
                                               int default_area,
                                               CollectGeometry geometry = CollectGeometry::PhysicsColliders);
}  // namespace NavMeshBuilder

// The baked-file format. A file starts with its magic, version and scene id; one of
// another version, another scene, or cut short is refused with a message in *error.
namespace NavMeshFile {
constexpr unsigned kVersion = 1;
constexpr const char* kExtension = ".navmesh";
std::vector<unsigned char> Encode(const NavMeshData& data);
NavMeshDataPtr Decode(const std::vector<unsigned char>& bytes, const std::string& expected_scene_id,
                      std::string* error);
bool Save(const NavMeshData& data, const std::filesystem::path& file, std::string* error = nullptr);
NavMeshDataPtr Load(const std::filesystem::path& file, const std::string& expected_scene_id, std::string* error);
}  // namespace NavMeshFile

// What a bake holds: the scene it was baked for, and its tile layers (a tile has one per
// floor level).
const std::string& NavMeshDataSceneId(const NavMeshData& data);
int NavMeshDataTileCount(const NavMeshData& data);

// Marks objects for a bake: their colliders and those of their children (down to the next
// modifier) are left out, or baked with another area.
class NavMeshModifier : public Component {
  ENG_COMPONENT(NavMeshModifier, Component)
 public:
  bool ignore_from_build = false;
  bool override_area = false;
  int area = 0;

  static void Reflect(TypeBuilder<NavMeshModifier>& t);
};

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// Cuts a hole in the active mesh while enabled on an active object (when `carving` is on);
// the next query sees it. The box turns with the transform about y only; sizes take the
// transform's scale. A non-finite size, centre or pose is refused with one log line and
// cuts nothing until it is fixed. It follows its transform once it moves more than
// carving_move_threshold.
class NavMeshObstacle : public Component {
  ENG_COMPONENT(NavMeshObstacle, Component)
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // capsule
  float height = 2.0f;    // capsule
  bool carving = true;
  float carving_move_threshold = 0.1f;

  NavMeshObstacle();
  ~NavMeshObstacle() override;
  // Whether the hole is cut in the active mesh now (after the pending changes are applied).
  bool isCarved() const;

  static void Reflect(TypeBuilder<NavMeshObstacle>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// A scene's mesh: when enabled it loads the baked file under the content folder
// (data_path + NavMeshFile::kExtension; by default "scenes/<scene id>") and makes it the
// active mesh. Without a file it bakes on line from the scene's colliders; a bad file
// (cut short, another version or scene) is refused and baked on line with one log line.
class NavMeshSurface : public Component {
  ENG_COMPONENT(NavMeshSurface, Component)
 public:
  std::string data_path;
  std::string scene_id;  // empty: the active scene's name
  int collect_objects = 0;  // NavMeshBuilder::CollectObjects
  int use_geometry = 1;     // NavMeshBuilder::CollectGeometry: colliders
  int layer_mask = -1;
  int default_area = NavMesh::kWalkableArea;
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float agent_climb = 0.4f;
  float agent_slope = 45.0f;
  float cell_size = 0.25f;
  float cell_height = 0.2f;
  int tile_size = 64;

  NavMeshBuildSettings settings() const;
  const NavMeshDataPtr& navMeshData() const { return data_; }
  std::string sceneId() const;
  // The file, under the content folder.
  std::filesystem::path dataFile() const;
  // Bakes now from the scene and makes the result active while enabled.
  bool BuildNavMesh(std::string* error = nullptr);
  // Writes the current data to dataFile() (the off-line bake).
  bool SaveNavMesh(std::string* error = nullptr) const;
  // The off-line bake of the loaded scene: every surface in it bakes and saves. One line a
  // surface ("<file> (<n> tiles)", or what failed) goes to *lines; false if any failed or
  // there is none.
  static bool BakeAndSaveAll(std::vector<std::string>* lines);

  static void Reflect(TypeBuilder<NavMeshSurface>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavMeshDataPtr data_;
};

}  // namespace eng
