#pragma once
// Meshes: vertices with their normals, uvs and colours, triangles in sub-meshes (one per
// material slot of a renderer), bounds, and the bone weights and bind poses of skinned
// meshes. Built in code (procedural.h) or read from a .mesh.json file (docs/architecture.md,
// "Rendering").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/geometry.h"

namespace eng {

// Up to four bones per vertex; weights add up to 1 (unused slots weigh 0).
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

class Mesh : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Mesh;
  AssetKind kind() const override { return AssetKind::Mesh; }

  // A mesh made at run time, held by the handle.
  static AssetRef<Mesh> Create(std::string name = "Mesh");

  // Per vertex. normals, uv, colors and boneWeights are either empty or as long as vertices.
  // After writing these directly call RecalculateBounds (or MarkChanged), so the bounds
  // and a drawing backend's copy follow.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<BoneWeight> boneWeights;
  // Per bone: the inverse of the bone's local-to-mesh matrix in the bind pose.
  std::vector<Matrix4x4> bindposes;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int subMeshCount() const { return static_cast<int>(sub_meshes_.size()); }
  // Fewer drops the last sub-meshes, more adds empty ones.
  void SetSubMeshCount(int count);
  // Triangle list of a sub-mesh (three indices a triangle); the sub-mesh is added when
  // `submesh` is the next index. Indices are not checked here: Validate does that.
  void SetTriangles(std::vector<int> indices, int submesh = 0);
  const std::vector<int>& GetTriangles(int submesh) const;  // empty for a bad index
  // Every sub-mesh's triangles, in order.
  std::vector<int> triangles() const;
  int triangleCount() const;

  // Box of the vertices (zero size at the origin for none); NaN vertices make it NaN.
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b);
  void RecalculateBounds();
  // Smooth normals: each vertex the normalised sum of its triangles' face normals (area
  // weighted); vertices on no triangle get up.
  void RecalculateNormals();
  void Clear();
  // The mesh is in a state a renderer can draw: every per-vertex list empty or complete,
  // every index within the vertices, every sub-mesh's index count a multiple of three.
  // On failure *error says where ("sub-mesh 1, index 7: 12 is past the 8 vertices").
  bool Validate(std::string* error = nullptr) const;

  // Changes with every edit made through the methods above, so a backend re-uploads.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  std::vector<std::vector<int>> sub_meshes_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

// Reads the .mesh.json format: {"vertices": [[x, y, z], ...], "normals", "uv", "colors",
// "boneWeights": [{"bones": [i, ...], "weights": [w, ...]}], "bindposes": [[16 floats,
// column-major], ...], "subMeshes": [[i, ...], ...]}. Bounds and, when missing, normals are
// worked out. A document that does not fit, or whose indices point past its vertices, is
// refused with *error naming the place ("subMeshes[0][5]: ...").
AssetRef<Mesh> ParseMeshJson(std::string_view text, std::string* error);

}  // namespace eng
