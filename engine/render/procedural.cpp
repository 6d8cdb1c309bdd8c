// Meshes made in code, primitives, the terrain height field and the mesh combiner.
#include "engine/render/procedural.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/internal.h"

namespace eng {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Finishes a mesh built in one sub-mesh.
AssetRef<Mesh> Finish(const char* name, Mesh&& m, std::vector<int> tri) {
  // Takes the vertices, normals and uvs by move, so the caller's mesh is spent afterwards.
  // Vertices go in before the triangles that index them, and the bounds come last because they
  // depend on the vertices. Only these three arrays are carried over; colours set on the input
  // would be dropped.
  auto out = Mesh::Create(name);
  Mesh& dst = *out;
  dst.vertices = std::move(m.vertices);
  dst.normals = std::move(m.normals);
  dst.uv = std::move(m.uv);
  dst.SetTriangles(std::move(tri), 0);
  // Normals given by the builder are kept, which preserves the hard edges of a box and the exact
  // curve of a sphere.
  if (dst.normals.empty()) dst.RecalculateNormals();
  dst.RecalculateBounds();
  return out;
}

// A surface of revolution about y: profile points (radius, y, normal in the r-y plane, v).
struct ProfilePoint {
  float r, y;
  Vector2 n;
  float v;
};

// Appends one ring of vertices per profile point, then joins neighbouring rings with quads. Points
// must run from low y to high y, or the winding turns the faces inward. It adds to whatever m and
// tri already hold, so a shape can be built from several calls.
void Revolve(const std::vector<ProfilePoint>& profile, int segments, Mesh& m, std::vector<int>& tri) {
  const int base = m.vertexCount();
  const int cols = segments + 1;  // the seam is doubled so uvs wrap cleanly
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      // At s == segments the angle is a full turn: the same place as s == 0, but with u = 1
      // instead of 0.
      float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.emplace_back(p.r * c, p.y, p.r * sn);
      m.normals.push_back(Vector3(p.n.x * c, p.n.y, p.n.x * sn).normalized());
      m.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), p.v);
    }
  for (size_t row = 0; row + 1 < profile.size(); ++row)
    for (int s = 0; s < segments; ++s) {
      // a and b are neighbours on the lower ring, c and d sit above them. With 4 segments cols is
      // 5, so row 1, s 2 gives a = base + 7, b = base + 8, c = base + 12, d = base + 13.
      int a = base + static_cast<int>(row) * cols + s, b = a + 1, c = a + cols, d = c + 1;
      // Seen from outside, counter-clockwise is front in a left-handed world turned this way.
      tri.insert(tri.end(), {a, c, b, b, c, d});
    }
}

// A flat disc at height y facing up or down.
void Disc(float radius, float y, bool up, int segments, Mesh& m, std::vector<int>& tri) {
  // The disc has vertices of its own even where its rim meets a side wall, since the two need
  // different normals there.
  const int centre = m.vertexCount();
  const Vector3 n = up ? Vector3::up() : Vector3::down();
  m.vertices.emplace_back(0, y, 0);
  m.normals.push_back(n);
  m.uv.emplace_back(0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    m.normals.push_back(n);
    m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
  }
  // Rim vertices follow the centre, so rim point s is centre + 1 + s. The last step reaches the
  // doubled point at s == segments and needs no wrap-around. Facing up or down swaps a and b,
  // which reverses the winding to match the normal.
  for (int s = 0; s < segments; ++s) {
    int a = centre + 1 + s, b = a + 1;
    if (up)
      tri.insert(tri.end(), {centre, b, a});
    else
      tri.insert(tri.end(), {centre, a, b});
  }
}

}  // namespace

namespace Procedural {

AssetRef<Mesh> Box(const Vector3& size) {
  Mesh m;
  std::vector<int> tri;
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  // In each row of the table the third axis crossed with the second gives the normal. The shared
  // winding below relies on that, so an axis cannot be flipped alone without turning its face
  // inward.
  for (const auto& f : faces) {
    const int base = m.vertexCount();
    for (int k = 0; k < 4; ++k) {
      // k walks round the face: (0,0), (1,0), (1,1), (0,1). Mapping u and v from 0..1 to -1..1
      // puts p on a corner of a cube of side 2, which the half size h then scales.
      float u = (k == 1 || k == 2) ? 1.0f : 0.0f, v = (k >= 2) ? 1.0f : 0.0f;
      Vector3 p = f[0] + f[1] * (u * 2 - 1) + f[2] * (v * 2 - 1);
      m.vertices.push_back(Vector3::Scale(p, h));
      m.normals.push_back(f[0]);
      m.uv.emplace_back(u, v);
    }
    // Wound so the face reads clockwise seen from outside, the front face of a left-handed world.
    tri.insert(tri.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return Finish("Cube", std::move(m), std::move(tri));
}

// Profile angles run from -90 degrees at the lower pole to +90 at the upper one; with 2 rings they
// are -90, 0 and 90. Each pole is a whole ring of coincident vertices, so every segment keeps its
// own u there.
AssetRef<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings) - Mathf::PI * 0.5f;
    profile.push_back({radius * std::cos(t), radius * std::sin(t), {std::cos(t), std::sin(t)},
                       static_cast<float>(r) / static_cast<float>(rings)});
  }
  Mesh m;
  std::vector<int> tri;
  Revolve(profile, segments, m, tri);
  return Finish("Sphere", std::move(m), std::move(tri));
}

AssetRef<Mesh> Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(3, segments);
  // Rounded down to an even number so both caps get the same number of rings: 5 becomes 4.
  rings = std::max(2, rings) / 2 * 2;
  // A capsule is never shorter than its two caps, which keeps half at zero or above; at exactly 2
  // * radius the shape is a sphere.
  height = std::max(height, 2 * radius);
  const float half = height * 0.5f - radius;  // centre of each cap
  std::vector<ProfilePoint> profile;
  const int half_rings = rings / 2;
  // Both caps include the equator, and the quads between those two rings form the straight side.
  // For radius 0.5 and height 2, half is 0.5: the lower cap spans y -1 to -0.5, the upper 0.5 to
  // 1, and v at the two equators is 0.25 and 0.75.
  for (int cap = 0; cap < 2; ++cap)
    for (int r = 0; r <= half_rings; ++r) {
      float t = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(half_rings);
      if (cap == 0) t -= Mathf::PI * 0.5f;  // the lower cap goes from the pole to the equator
      float y = radius * std::sin(t) + (cap == 0 ? -half : half);
      profile.push_back({radius * std::cos(t), y, {std::cos(t), std::sin(t)}, (y + height * 0.5f) / height});
    }
  Mesh m;
  std::vector<int> tri;
  Revolve(profile, segments, m, tri);
  return Finish("Capsule", std::move(m), std::move(tri));
}

AssetRef<Mesh> Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Mesh m;
  std::vector<int> tri;
  // Two rings with the same sideways normal make the wall; the discs added after it close the ends
  // and leave a sharp rim.
  Revolve({{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}}, segments, m, tri);
  Disc(radius, h, true, segments, m, tri);
  Disc(radius, -h, false, segments, m, tri);
  return Finish("Cylinder", std::move(m), std::move(tri));
}

AssetRef<Mesh> Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // The side runs from (radius, -h) to (0, h), a direction of (-radius, height). (height, radius)
  // is perpendicular to it and points outward, so the shading follows the slope.
  const Vector2 n = Vector2(height, radius).normalized();
  Mesh m;
  std::vector<int> tri;
  // The tip is a ring of radius 0, not one shared vertex, so each segment keeps its own normal
  // there. The second triangle of each side quad has no area as a result.
  Revolve({{radius, -h, n, 0}, {0, h, n, 1}}, segments, m, tri);
  Disc(radius, -h, false, segments, m, tri);
  return Finish("Cone", std::move(m), std::move(tri));
}

// Centred on the origin in x and z and facing up. Cell counts below 1 are raised to 1, which also
// keeps the divisions for u and v valid.
AssetRef<Mesh> Plane(float width, float depth, int cells_x, int cells_z) {
  cells_x = std::max(1, cells_x);
  cells_z = std::max(1, cells_z);
  Mesh m;
  std::vector<int> tri;
  for (int z = 0; z <= cells_z; ++z)
    for (int x = 0; x <= cells_x; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells_x), v = static_cast<float>(z) / static_cast<float>(cells_z);
      m.vertices.emplace_back((u - 0.5f) * width, 0, (v - 0.5f) * depth);
      m.normals.push_back(Vector3::up());
      m.uv.emplace_back(u, v);
    }
  const int cols = cells_x + 1;
  for (int z = 0; z < cells_z; ++z)
    for (int x = 0; x < cells_x; ++x) {
      // Rows advance along z, so c is the vertex one step further in z than a, and cols must count
      // vertices, one more than the cells.
      int a = z * cols + x, b = a + 1, c = a + cols, d = c + 1;
      tri.insert(tri.end(), {a, c, b, b, c, d});
    }
  return Finish("Plane", std::move(m), std::move(tri));
}

Object* CreatePrimitive(PrimitiveType type, Transform* parent, bool with_collider) {
  // Indexed by the enum's value, so the order of the names has to follow PrimitiveType.
  static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Cone"};
  Object* o = Runtime::Get().CreateObject(kNames[static_cast<int>(type)], parent);
  AssetRef<Mesh> mesh;
  switch (type) {
    case PrimitiveType::Sphere:
      mesh = Sphere();
      break;
    case PrimitiveType::Capsule:
      mesh = Capsule();
      break;
    case PrimitiveType::Cylinder:
      mesh = Cylinder();
      break;
    case PrimitiveType::Cube:
      mesh = Box();
      break;
    case PrimitiveType::Plane:
      mesh = Plane();
      break;
    case PrimitiveType::Cone:
      mesh = Cone();
      break;
  }
  o->AddComponent<MeshFilter>()->sharedMesh = mesh;
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(detail::DefaultMaterial());
  if (with_collider) switch (type) {
      case PrimitiveType::Sphere:
        o->AddComponent<SphereCollider>();
        break;
      case PrimitiveType::Capsule:
      case PrimitiveType::Cylinder:  // the usual stand-in: a capsule around the cylinder
        o->AddComponent<CapsuleCollider>();
        break;
      case PrimitiveType::Cube:
        o->AddComponent<BoxCollider>();
        break;
      case PrimitiveType::Plane:
      case PrimitiveType::Cone:
        // These shapes collide with the very triangles they draw, so the collider is filled from
        // the mesh built above.
        o->AddComponent<MeshCollider>()->SetTriangles(mesh->vertices, mesh->triangles());
        break;
    }
  return o;
}

// Collects filters from the root's descendants down to four levels, leaving out the root's own.
// Children are pushed in reverse so that they pop in their sibling order; the result is therefore
// parent first, in hierarchy order, which CombineMeshes needs for a stable grouping.
std::vector<MeshFilter*> FindMeshFilters(const Object& root) {
  std::vector<MeshFilter*> out;
  // Depth-first with a stack of its own; each entry is a transform and its depth below root.
  std::vector<std::pair<const Transform*, int>> stack;
  const auto& top = root.transform().children();
  for (auto it = top.rbegin(); it != top.rend(); ++it) stack.emplace_back(*it, 1);
  while (!stack.empty()) {
    auto [t, depth] = stack.back();
    stack.pop_back();
    for (MeshFilter* f : t->gameObject()->GetComponents<MeshFilter>()) out.push_back(f);
    if (depth < 4)
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.emplace_back(*it, depth + 1);
  }
  return out;
}

// Merges the meshes below root into one object per material, under a new holder placed beside
// root, and returns the holder. The source objects are left as they are, so hiding or removing
// them is up to the caller. With nothing to merge the holder is still returned, without children.
Object* CombineMeshes(Object& root, bool create_collider) {
  const Matrix4x4 to_root = root.transform().worldToLocalMatrix();
  Runtime& rt = Runtime::Get();
  Object* holder = rt.CreateObject("CombinedMeshes");
  // The parent is set first because the position and rotation that follow are world values, which
  // a later change of parent could disturb.
  holder->transform().SetParent(root.transform().parent(), false);
  holder->transform().SetPosition(root.transform().position());
  holder->transform().SetRotation(root.transform().rotation());

  struct Piece {
    const Mesh* mesh;
    int submesh;
    Matrix4x4 matrix;
  };
  // Groups in the order their material first appears, so the result does not depend on
  // where the materials sit in memory.
  std::vector<std::pair<const Material*, std::vector<Piece>>> groups;
  // Maps a material to its index in groups. The raw pointer serves only as a key; handle_of keeps
  // the matching AssetRef for the new renderer. Empty slots share one group under the null key.
  std::map<const Material*, size_t> group_of;
  std::map<const Material*, AssetRef<Material>> handle_of;
  for (MeshFilter* f : FindMeshFilters(root)) {
    const Mesh* mesh = f->sharedMesh.get();
    auto* r = f->gameObject()->GetComponent<Renderer>();
    // The sub-mesh count must be at least 1 here, or the clamp to the last sub-mesh below would
    // give -1.
    if (!mesh || !r || !r->enabled() || mesh->subMeshCount() == 0) continue;
    // Takes vertices from the piece's own space through world space into root's, the frame the
    // merged meshes are stored in.
    const Matrix4x4 m = to_root * f->transform()->localToWorldMatrix();
    const auto& slots = r->sharedMaterials();
    for (size_t s = 0; s < slots.size(); ++s) {
      const Material* mat = slots[s].get();
      // groups.size() is read before the push, so a new material is given the index its group is
      // about to take.
      auto [it, fresh] = group_of.try_emplace(mat, groups.size());
      if (fresh) {
        groups.push_back({mat, {}});
        handle_of[mat] = slots[s];
      }
      // Slots beyond the last sub-mesh use that last one again: three materials on two sub-meshes
      // give sub-meshes 0, 1 and 1. Sub-meshes without a slot are not merged.
      groups[it->second].second.push_back({mesh, std::min(static_cast<int>(s), mesh->subMeshCount() - 1), m});
    }
  }

  for (auto& [mat, pieces] : groups) {
    auto merged = Mesh::Create("Combined mesh");
    Mesh& out = *merged;
    std::vector<int> tri;
    // Uvs and colours are kept only if every piece in the group has them for all its vertices;
    // otherwise the merged arrays would be shorter than the vertex list and out of step with it.
    // Normals are instead filled with up where a piece has none.
    bool has_uv = true, has_colors = true;
    for (const Piece& p : pieces) {
      has_uv = has_uv && p.mesh->uv.size() == p.mesh->vertices.size();
      has_colors = has_colors && p.mesh->colors.size() == p.mesh->vertices.size();
    }
    for (const Piece& p : pieces) {
      // Only the vertices the sub-mesh uses, renumbered.
      std::map<int, int> index;
      for (int i : p.mesh->GetTriangles(p.submesh)) {
        // The new number is the vertex count before the push. In a first piece, indices 7, 9, 7
        // become 0, 1, 0. The map is made anew for each piece because the same index means a
        // different vertex in another mesh.
        auto [it, fresh] = index.try_emplace(i, out.vertexCount());
        if (fresh) {
          out.vertices.push_back(p.matrix.MultiplyPoint3x4(p.mesh->vertices[static_cast<size_t>(i)]));
          if (p.mesh->normals.size() == p.mesh->vertices.size())
            out.normals.push_back(p.matrix.MultiplyVector(p.mesh->normals[static_cast<size_t>(i)]).normalized());
          else
            out.normals.push_back(Vector3::up());
          if (has_uv) out.uv.push_back(p.mesh->uv[static_cast<size_t>(i)]);
          if (has_colors) out.colors.push_back(p.mesh->colors[static_cast<size_t>(i)]);
        }
        tri.push_back(it->second);
      }
    }
    out.SetTriangles(std::move(tri), 0);
    out.RecalculateBounds();

    Object* part = rt.CreateObject("Combined mesh", &holder->transform());
    // An identity local transform leaves the vertices in the holder's frame, as they were baked.
    part->transform().SetLocalPosition(Vector3::zero());
    part->transform().SetLocalRotation(Quaternion::identity());
    part->transform().SetLocalScale(Vector3::one());
    part->AddComponent<MeshFilter>()->sharedMesh = merged;
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(handle_of[mat]);
    if (create_collider) part->AddComponent<MeshCollider>()->SetTriangles(out.vertices, out.triangles());
  }
  return holder;
}

}  // namespace Procedural

// ---- Terrain ----

float Terrain::Sample(int x, int z) const {
  // Heights are stored row by row along z. Coordinates off the grid take the nearest edge sample,
  // which lets SampleHeight ask for x + 1 at the far border. With n = 3, (5, 1) reads index 1 * 3
  // + 2 = 5. Samples missing from the array count as 0.
  const int n = std::max(2, resolution);
  x = std::clamp(x, 0, n - 1);
  z = std::clamp(z, 0, n - 1);
  const size_t i = static_cast<size_t>(z) * static_cast<size_t>(n) + static_cast<size_t>(x);
  return i < heights.size() ? heights[i] : 0.0f;
}

// h gets local x and z in the terrain's units and returns a height in the same units. The mesh is
// not touched, so BuildMesh has to run afterwards for the change to show.
void Terrain::SetHeights(const std::function<float(float, float)>& h) {
  const int n = std::max(2, resolution);
  // Written back so that the array's layout and the resolution later readers use agree, even when
  // it was below 2.
  resolution = n;
  heights.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      float lx = size.x * static_cast<float>(x) / static_cast<float>(n - 1);
      float lz = size.z * static_cast<float>(z) / static_cast<float>(n - 1);
      // Stored as a fraction of size.y: with size.y = 20, a height of 5 becomes 0.25, 30 becomes 1
      // and -3 becomes 0. NaN and infinity become 0, and a terrain of zero height never calls h.
      float v = size.y != 0 ? h(lx, lz) / size.y : 0.0f;
      heights[static_cast<size_t>(z * n + x)] = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f;
    }
}

namespace {
// The picture's colour at fractions (u, v) of its width and height, v = 0 at the bottom row.
Color ImageAt(const Texture& image, float u, float v) {
  if (image.width <= 0 || image.height <= 0) return Color(0, 0, 0, 0);
  // Adding 0.5 before the cast rounds to the nearest pixel: width 5 and u = 0.4 give 2.1, so pixel
  // 2. The row uses 1 - v because pixel row 0 is the top of the picture.
  int px = std::clamp(static_cast<int>(u * static_cast<float>(image.width - 1) + 0.5f), 0, image.width - 1);
  int py = std::clamp(static_cast<int>((1 - v) * static_cast<float>(image.height - 1) + 0.5f), 0, image.height - 1);
  return Color(image.GetPixel(px, py));
}
}  // namespace

void Terrain::SetHeightsFromImage(const Texture& image) {
  const int n = std::max(2, resolution);
  resolution = n;
  heights.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      Color c = ImageAt(image, static_cast<float>(x) / static_cast<float>(n - 1), static_cast<float>(z) / static_cast<float>(n - 1));
      // Brightness becomes height. The weights add up to 1, so white gives the full height and
      // black gives 0.
      heights[static_cast<size_t>(z * n + x)] = Mathf::Clamp01(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
    }
}

// Gives each cell the index of the palette colour closest to the picture at the cell's centre.
// Regions belong to cells, not samples, so there is one fewer per side than heights.
void Terrain::SetRegionsFromImage(const Texture& image, const std::vector<Color>& palette) {
  const int cells = std::max(2, resolution) - 1;
  regions.assign(static_cast<size_t>(cells) * static_cast<size_t>(cells), 0);
  if (palette.empty()) return;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // The half step aims at the cell's centre: with 4 cells, cell 0 reads at 0.125 and cell 3 at
      // 0.875.
      Color c = ImageAt(image, (static_cast<float>(x) + 0.5f) / static_cast<float>(cells),
                        (static_cast<float>(z) + 0.5f) / static_cast<float>(cells));
      int best = 0;
      float best_d = Mathf::Infinity;
      for (size_t i = 0; i < palette.size(); ++i) {
        float dr = c.r - palette[i].r, dg = c.g - palette[i].g, db = c.b - palette[i].b;
        float d = dr * dr + dg * dg + db * db;
        // Strictly less, so of two equally close colours the one earlier in the palette wins.
        // Alpha plays no part in the distance.
        if (d < best_d) best_d = d, best = static_cast<int>(i);
      }
      regions[static_cast<size_t>(z * cells + x)] = best;
    }
}

void Terrain::SetRegion(int cell_x, int cell_z, int region) {
  const int cells = std::max(2, resolution) - 1;
  if (cell_x < 0 || cell_z < 0 || cell_x >= cells || cell_z >= cells) return;
  // Makes room when no regions were set before; values already there stay and new cells start as
  // region 0. The region number is stored unchecked, as RegionAt and BuildMesh clamp it when
  // reading.
  regions.resize(static_cast<size_t>(cells) * static_cast<size_t>(cells), 0);
  regions[static_cast<size_t>(cell_z * cells + cell_x)] = region;
}

// Turns a world point into fractional sample coordinates from 0 to n - 1. With size.x = 100 and n
// = 5, a local x of 30 gives 0.3 * 4 = 1.2. Points outside the terrain move to its nearest edge,
// and an axis of zero size gives 0.
void Terrain::ToGrid(const Vector3& world, float* gx, float* gz) const {
  const int n = std::max(2, resolution);
  Vector3 local = transform()->InverseTransformPoint(world);
  float fx = size.x != 0 ? local.x / size.x : 0.0f, fz = size.z != 0 ? local.z / size.z : 0.0f;
  *gx = Mathf::Clamp01(fx) * static_cast<float>(n - 1);
  *gz = Mathf::Clamp01(fz) * static_cast<float>(n - 1);
}

float Terrain::SampleHeight(const Vector3& world) const {
  float gx, gz;
  ToGrid(world, &gx, &gz);
  // Blends the four samples around the point, first along x, then along z. For gx = 1.2 that is
  // sample 1 with 0.2 of the way to sample 2. On the far edge the fraction is 0, so the repeated
  // edge sample has no effect.
  int x = static_cast<int>(gx), z = static_cast<int>(gz);
  float tx = gx - static_cast<float>(x), tz = gz - static_cast<float>(z);
  float h0 = Mathf::Lerp(Sample(x, z), Sample(x + 1, z), tx);
  float h1 = Mathf::Lerp(Sample(x, z + 1), Sample(x + 1, z + 1), tx);
  float local_y = Mathf::Lerp(h0, h1, tz) * size.y;
  Vector3 local = transform()->InverseTransformPoint(world);
  // Back through the transform, so the result is a world height that includes the object's
  // position and scale.
  return transform()->TransformPoint(Vector3(local.x, local_y, local.z)).y;
}

Vector3 Terrain::GetNormal(const Vector3& world) const {
  const int n = std::max(2, resolution);
  float gx, gz;
  ToGrid(world, &gx, &gz);
  // Held to the last full cell: on the far edge x + 1 would be clamped back to x, and the slope
  // would come out flat.
  int x = std::min(static_cast<int>(gx), n - 2), z = std::min(static_cast<int>(gz), n - 2);
  float cx = size.x / static_cast<float>(n - 1), cz = size.z / static_cast<float>(n - 1);
  // The cell's slope along each axis, from its corner samples.
  float dx = ((Sample(x + 1, z) + Sample(x + 1, z + 1)) - (Sample(x, z) + Sample(x, z + 1))) * 0.5f * size.y;
  float dz = ((Sample(x, z + 1) + Sample(x + 1, z + 1)) - (Sample(x, z) + Sample(x + 1, z))) * 0.5f * size.y;
  // A surface rising by dx over a cell of width cx has the normal (-dx / cx, 1, ...). A rise of 25
  // over a width of 25 gives about (-0.71, 0.71, 0). The result is the same across the whole cell.
  Vector3 local = Vector3(-dx / cx, 1, -dz / cz).normalized();
  return transform()->TransformDirection(local);
}

int Terrain::RegionAt(const Vector3& world) const {
  // Without names there are no regions to report, whatever the cells hold; RegionNameAt turns this
  // -1 into an empty string.
  if (regionNames.empty()) return -1;
  const int cells = std::max(2, resolution) - 1;
  float gx, gz;
  ToGrid(world, &gx, &gz);
  // The far edge has no cell of its own, so it counts as part of the last one.
  int x = std::min(static_cast<int>(gx), cells - 1), z = std::min(static_cast<int>(gz), cells - 1);
  size_t i = static_cast<size_t>(z * cells + x);
  int r = i < regions.size() ? regions[i] : 0;
  // Numbers past the last name fall to it: with three names a stored 7 gives 2, the same choice
  // BuildMesh makes for the sub-mesh.
  return std::clamp(r, 0, static_cast<int>(regionNames.size()) - 1);
}

std::string Terrain::RegionNameAt(const Vector3& world) const {
  int r = RegionAt(world);
  return r >= 0 ? regionNames[static_cast<size_t>(r)] : std::string();
}

void Terrain::Awake() {
  // Builds a mesh only for a terrain that has heights and is drawn; a mesh already on the filter
  // is kept.
  if (heights.empty() || !gameObject()->GetComponent<MeshRenderer>()) return;
  const auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) BuildMesh();
}

// Makes a new mesh from the present heights and regions and puts it on the filter, adding one if
// needed. Run it again after changing either. The terrain starts at the local origin and extends
// to size, the same layout ToGrid assumes.
AssetRef<Mesh> Terrain::BuildMesh() {
  const int n = std::max(2, resolution);
  const int cells = n - 1;
  auto mesh = Mesh::Create(gameObject()->name.str());
  Mesh& m = *mesh;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
      m.vertices.emplace_back(u * size.x, Sample(x, z) * size.y, v * size.z);
      m.uv.emplace_back(u, v);
    }
  // One sub-mesh per region name, so region r is drawn with material slot r. There is at least
  // one, for a terrain without names.
  const int nregions = std::max<int>(1, static_cast<int>(regionNames.size()));
  std::vector<std::vector<int>> subs(static_cast<size_t>(nregions));
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      size_t ci = static_cast<size_t>(z * cells + x);
      int r = std::clamp(ci < regions.size() ? regions[ci] : 0, 0, nregions - 1);
      int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      subs[static_cast<size_t>(r)].insert(subs[static_cast<size_t>(r)].end(), {a, c, b, b, c, d});
    }
  // Regions without cells still get their empty sub-mesh, which keeps the later numbers in line
  // with the names.
  for (int r = 0; r < nregions; ++r) m.SetTriangles(std::move(subs[static_cast<size_t>(r)]), r);
  m.RecalculateNormals();
  m.RecalculateBounds();
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->sharedMesh = mesh;
  // Only a collider already present is refreshed, so that collisions follow the new surface; none
  // is added.
  if (auto* collider = gameObject()->GetComponent<MeshCollider>()) collider->SetTriangles(m.vertices, m.triangles());
  return mesh;
}

}  // namespace eng
