// Meshes: sub-meshes, bounds, normals, checks and the .mesh.json reader.
#include "engine/render/mesh.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/json_reader.h"

namespace eng {

// The mesh starts empty at version 1 with one owner, the returned handle; it lives as long as some
// handle holds it.
AssetRef<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return AssetRef<Mesh>(std::move(m));
}

// A negative count is taken as 0. The sub-meshes that remain keep their indices.
void Mesh::SetSubMeshCount(int count) {
  sub_meshes_.resize(static_cast<size_t>(std::max(0, count)));
  ++version_;
}

// A negative index is ignored and leaves the version alone. An index past the end grows the list,
// with empty sub-meshes in between: index 3 on a mesh with one sub-mesh gives four, of which 1 and
// 2 are empty.
void Mesh::SetTriangles(std::vector<int> indices, int submesh) {
  if (submesh < 0) return;
  if (static_cast<size_t>(submesh) >= sub_meshes_.size()) sub_meshes_.resize(static_cast<size_t>(submesh) + 1);
  sub_meshes_[static_cast<size_t>(submesh)] = std::move(indices);
  ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  // Static, so the reference returned for a bad index stays valid after the call. A reference to a
  // real sub-mesh lasts only until the sub-mesh list is resized or cleared.
  static const std::vector<int> kNone;
  if (submesh < 0 || static_cast<size_t>(submesh) >= sub_meshes_.size()) return kNone;
  return sub_meshes_[static_cast<size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& s : sub_meshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// Each sub-mesh is rounded down on its own, so leftover indices never join across sub-meshes: 4
// and 5 indices count as 1 + 1 triangles, not 9 / 3.
int Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : sub_meshes_) n += s.size() / 3;
  return static_cast<int>(n);
}

void Mesh::SetBounds(const Bounds& b) {
  bounds_ = b;
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
  } else {
    // Starts from the first vertex, not from zero, so a mesh far from the origin does not get a
    // box stretched back to it.
    Vector3 lo = vertices[0], hi = vertices[0];
    bool nan = false;
    for (const Vector3& v : vertices) {
      // Infinite coordinates set the flag as well as NaN ones, and the whole list is walked either
      // way.
      nan = nan || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
    // Min and max skip NaN silently; a bad vertex must not leave a box that looks fine.
    if (nan) bounds_.center = Vector3(NAN, NAN, NAN);
  }
  ++version_;
}

// Sums face normals into each corner, then normalises. Vertices shared by several triangles come
// out smooth; a corner stored twice keeps a separate normal for each copy, which is how a hard
// edge survives.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  const int n = vertexCount();
  for (const auto& s : sub_meshes_)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      int a = s[i], b = s[i + 1], c = s[i + 2];
      // SetTriangles accepts any index, so a triangle pointing outside the vertices is skipped
      // here before it can read or write past the arrays.
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      // The cross product's length is twice the area: bigger faces weigh more.
      Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += face;
      normals[b] += face;
      normals[c] += face;
    }
  // The sum is zero for a vertex on no triangle, on triangles without area, or where opposite
  // faces cancel out. The test avoids dividing by that zero length.
  for (Vector3& v : normals) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
  ++version_;
}

// The name stays and the version moves on instead of going back to 1, so a backend comparing
// versions notices the emptied mesh.
void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  boneWeights.clear();
  bindposes.clear();
  sub_meshes_.clear();
  bounds_ = Bounds();
  ++version_;
}

// Stops at the first fault, so *error holds one message; it is left untouched when the mesh
// passes.
bool Mesh::Validate(std::string* error) const {
  auto fail = [error](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  const size_t n = vertices.size();
  auto complete = [n](size_t size) { return size == 0 || size == n; };
  if (!complete(normals.size())) return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices");
  if (!complete(uv.size())) return fail("uv: " + std::to_string(uv.size()) + " for " + std::to_string(n) + " vertices");
  if (!complete(colors.size())) return fail("colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices");
  if (!complete(boneWeights.size()))
    return fail("boneWeights: " + std::to_string(boneWeights.size()) + " for " + std::to_string(n) + " vertices");
  for (size_t s = 0; s < sub_meshes_.size(); ++s) {
    const auto& tri = sub_meshes_[s];
    if (tri.size() % 3 != 0)
      return fail("sub-mesh " + std::to_string(s) + ": " + std::to_string(tri.size()) + " indices, not whole triangles");
    for (size_t i = 0; i < tri.size(); ++i)
      if (tri[i] < 0 || static_cast<size_t>(tri[i]) >= n)
        return fail("sub-mesh " + std::to_string(s) + ", index " + std::to_string(i) + ": " + std::to_string(tri[i]) +
                    " is past the " + std::to_string(n) + " vertices");
  }
  // Without bind poses there is no bone count to compare with, so only negative bone indices fail.
  const int bones = static_cast<int>(bindposes.size());
  for (size_t i = 0; i < boneWeights.size(); ++i) {
    const BoneWeight& w = boneWeights[i];
    for (int b : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
      if (b < 0 || (b >= bones && bones > 0))
        return fail("boneWeights " + std::to_string(i) + ": bone " + std::to_string(b) + " is past the " +
                    std::to_string(bones) + " bind poses");
  }
  return true;
}

AssetRef<Mesh> ParseMeshJson(std::string_view text, std::string* error) {
  detail::JsonReader r(text, error);
  if (!r.ok()) return {};
  using Json = detail::JsonReader::Json;
  auto mesh = Mesh::Create("");
  Mesh& m = *mesh;
  try {
    const Json& root = r.root();
    r.ExpectObject(root, {"vertices", "normals", "uv", "colors", "boneWeights", "bindposes", "subMeshes"});
    // Vertices must be read first: the index check under "subMeshes" compares with their count.
    m.vertices = r.List<Vector3>(root, "vertices", [&](const Json& j) { return r.Vec3(j); });
    m.normals = r.List<Vector3>(root, "normals", [&](const Json& j) { return r.Vec3(j); });
    m.uv = r.List<Vector2>(root, "uv", [&](const Json& j) { return r.Vec2(j); });
    m.colors = r.List<Color>(root, "colors", [&](const Json& j) { return r.Colour(j); });
    m.boneWeights = r.List<BoneWeight>(root, "boneWeights", [&](const Json& j) {
      r.ExpectObject(j, {"bones", "weights"});
      std::vector<int> bones = r.List<int>(j, "bones", [&](const Json& e) { return r.Int(e); });
      std::vector<float> weights = r.List<float>(j, "weights", [&](const Json& e) { return r.Float(e); });
      // Checked before the copy below, whose pointer arrays have four entries each. With fewer
      // than four bones the remaining slots keep index 0 and weight 0.
      if (bones.size() != weights.size() || bones.size() > 4) r.Fail("expected as many weights as bones, at most four");
      BoneWeight w;
      int* bi[] = {&w.boneIndex0, &w.boneIndex1, &w.boneIndex2, &w.boneIndex3};
      float* wi[] = {&w.weight0, &w.weight1, &w.weight2, &w.weight3};
      for (size_t k = 0; k < bones.size(); ++k) *bi[k] = bones[k], *wi[k] = weights[k];
      return w;
    });
    m.bindposes = r.List<Matrix4x4>(root, "bindposes", [&](const Json& j) {
      std::vector<float> f = r.Floats(j, 16, 16);
      Matrix4x4 mat;
      for (int k = 0; k < 16; ++k) mat.m[k] = f[static_cast<size_t>(k)];
      return mat;
    });
    auto subs = r.List<std::vector<int>>(root, "subMeshes", [&](const Json& j) {
      return r.List<int>(j, [&](const Json& e) {
        int i = r.Int(e);
        // Validate would catch this too, but checking while reading ties the message to the place
        // in the document.
        if (i < 0 || static_cast<size_t>(i) >= m.vertices.size())
          r.Fail(std::to_string(i) + " is past the " + std::to_string(m.vertices.size()) + " vertices");
        return i;
      });
    });
    for (size_t s = 0; s < subs.size(); ++s) m.SetTriangles(std::move(subs[s]), static_cast<int>(s));
    std::string why;
    // Covers what the reader did not check on the way, such as list lengths and whole triangles,
    // before anything is computed from the data.
    if (!m.Validate(&why)) r.Fail(why);
  } catch (const detail::JsonReadError&) {
    return {};
  }
  // Normals need the sub-meshes in place, and normals given in the document are kept as they are.
  // Bounds are worked out for every mesh read.
  if (m.normals.empty()) m.RecalculateNormals();
  m.RecalculateBounds();
  return mesh;
}

}  // namespace eng
