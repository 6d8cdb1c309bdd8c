// Baking: sources to world triangles, then Recast tile by tile into tile-cache layers.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"

namespace eng {

namespace detail {

// AddSource uses this to turn down a source before it reaches the soup, where an infinite
// coordinate would stretch the bounds that the tile grid is sized from.
bool NavFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A control byte c < 128 is followed by c + 1 literal bytes; c >= 128 by one byte
// repeated c - 125 times (3..130).
int NavCompressor::maxCompressedSize(const int buffer_size) { return buffer_size + buffer_size / 128 + 16; }

// Scans for runs of equal bytes and leaves everything else pending between lit_start and i until a
// run or the end forces it out. The bytes A B B B become 0, A, 128, B. Empty input succeeds with
// size 0; on failure *out_size is not written.
dtStatus NavCompressor::compress(const unsigned char* in, const int n, unsigned char* out, const int max_out,
                                 int* out_size) {
  int o = 0;
  int i = 0;
  int lit_start = 0;
  auto flush_literals = [&](int end) {
    // A control byte below 128 can describe at most 128 literals, so longer stretches are split:
    // 300 bytes go out as 128, 128 and 44, with control bytes 127, 127 and 43.
    while (lit_start < end) {
      int len = std::min(128, end - lit_start);
      if (o + 1 + len > max_out) return false;
      out[o++] = static_cast<unsigned char>(len - 1);
      std::memcpy(out + o, in + lit_start, len);
      o += len;
      lit_start += len;
    }
    return true;
  };
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 130 && in[i + run] == in[i]) ++run;
    // A run costs two bytes and may force one more control byte for the literals after it, so from
    // length 3 on it never makes the output longer. That keeps the result within
    // maxCompressedSize.
    if (run >= 3) {
      if (!flush_literals(i) || o + 2 > max_out) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
      // Length 3 maps to 128 and the longest run, 130, to 255, the largest value of a byte.
      out[o++] = static_cast<unsigned char>(run + 125);
      out[o++] = in[i];
      i += run;
      lit_start = i;
    } else {
      // One or two equal bytes are stepped over with lit_start unchanged, so they stay among the
      // pending literals.
      i += run;
    }
  }
  // Literals after the last run are still pending here.
  if (!flush_literals(n)) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  *out_size = o;
  return DT_SUCCESS;
}

// Reverses compress: 0, A, 128, B gives A B B B again. Each block is checked against both the
// remaining input and the output space before it is copied, so truncated or oversized data fails.
// In that case out may be partly filled and *out_size is not written.
dtStatus NavCompressor::decompress(const unsigned char* in, const int n, unsigned char* out, const int max_out,
                                   int* out_size) {
  int i = 0;
  int o = 0;
  while (i < n) {
    int c = in[i++];
    if (c < 128) {
      int len = c + 1;
      if (i + len > n || o + len > max_out) return DT_FAILURE | DT_INVALID_PARAM;
      std::memcpy(out + o, in + i, len);
      i += len;
      o += len;
    } else {
      int len = c - 125;
      // The control byte may be the last byte of damaged input, so the repeated byte must be known
      // to exist before it is read.
      if (i >= n || o + len > max_out) return DT_FAILURE | DT_INVALID_PARAM;
      std::memset(out + o, in[i++], len);
      o += len;
    }
  }
  *out_size = o;
  return DT_SUCCESS;
}

// Turns the layer areas of the bake back into area indices and gives each polygon a flag with one
// bit for its area. A stored 4 becomes area 3 with flag 8.
void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* poly_areas, unsigned short* poly_flags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Undoes the + 1 applied in AddSource; the clamp sends a stored 0 to area 0 instead of -1.
    int area = std::clamp(int(poly_areas[i]) - 1, 0, NavMesh::kAreaCount - 1);
    poly_areas[i] = static_cast<unsigned char>(area);
    poly_flags[i] = static_cast<unsigned short>(1u << area);
  }
}

}  // namespace detail

namespace {

// World triangles of all sources, with the layer area (area index + 1, 0 for none) of each.
struct Soup {
  // Three floats per vertex, three indices per triangle and one area per triangle, so tris.size()
  // stays at three times areas.size().
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // The bounds start inverted so that the first vertex sets both ends. Vertex widens them for each
  // vertex, even one that no triangle uses.
  float bmin[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  float bmax[3] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

  int Vertex(const Vector3& p) {
    for (int k = 0; k < 3; ++k) {
      bmin[k] = std::min(bmin[k], p[k]);
      bmax[k] = std::max(bmax[k], p[k]);
    }
    verts.insert(verts.end(), {p.x, p.y, p.z});
    return int(verts.size() / 3) - 1;
  }
  void Tri(int a, int b, int c, unsigned char area) {
    tris.insert(tris.end(), {a, b, c});
    areas.push_back(area);
  }
};

bool FiniteMatrix(const Matrix4x4& m) {
  for (float f : m.m)
    if (!std::isfinite(f)) return false;
  return true;
}

// A surface of revolution about y from (y, radius) rings, bottom to top.
void AddRevolved(Soup& soup, const Matrix4x4& m, const std::vector<std::pair<float, float>>& rings, unsigned char area) {
  // Each slice covers 30 degrees. The polygon lies inside the true circle: halfway between two
  // vertices its radius is cos(15 degrees), about 0.97 of the full one.
  constexpr int kSlices = 12;
  std::vector<int> prev, cur;
  for (size_t r = 0; r < rings.size(); ++r) {
    cur.clear();
    for (int s = 0; s < kSlices; ++s) {
      float a = 2 * Mathf::PI * s / kSlices;
      cur.push_back(soup.Vertex(m.MultiplyPoint({rings[r].second * std::cos(a), rings[r].first, rings[r].second * std::sin(a)})));
    }
    if (r > 0)
      for (int s = 0; s < kSlices; ++s) {
        // Wraps the last slice to the first, so s = 11 joins vertex 0 and closes the surface.
        int n = (s + 1) % kSlices;
        // Two triangles fill the quad between neighbouring rings. At a pole one ring shrinks to
        // about a point, and one of the two collapses to a sliver.
        soup.Tri(prev[s], cur[s], cur[n], area);
        soup.Tri(prev[s], cur[n], prev[n], area);
      }
    std::swap(prev, cur);
  }
}

// Builds the profile as two quarter arcs moved apart by half_straight. Radius 0.5 with
// half_straight 0.5 runs from y = -1 to y = 1; a half_straight of 0 gives a sphere.
std::vector<std::pair<float, float>> CapsuleRings(float radius, float half_straight) {
  constexpr int kStacks = 4;  // per cap
  std::vector<std::pair<float, float>> rings;
  for (int i = 0; i <= kStacks; ++i) {
    float a = -Mathf::PI / 2 + (Mathf::PI / 2) * i / kStacks;
    rings.push_back({-half_straight + radius * std::sin(a), radius * std::cos(a)});
  }
  // Starts again at angle 0, so the widest ring appears twice, and the band between the two copies
  // is the capsule's straight side.
  for (int i = 0; i <= kStacks; ++i) {
    float a = (Mathf::PI / 2) * i / kStacks;
    rings.push_back({half_straight + radius * std::sin(a), radius * std::cos(a)});
  }
  return rings;
}

// Appends one source in world space. All checks of a shape come before its first vertex is added;
// on false, *why names the reason for the caller's warning.
bool AddSource(Soup& soup, const NavMeshBuildSource& s, std::string* why) {
  if (!FiniteMatrix(s.transform) || !detail::NavFinite(s.size)) return *why = "a non-finite transform or size", false;
  if (s.area < 0 || s.area >= NavMesh::kAreaCount) return *why = "area " + std::to_string(s.area) + " out of range", false;
  // The shift by one keeps area 0 apart from the null area, and NavMeshProcess takes it off again.
  // Not-walkable sources still enter the soup, so they act as obstacles.
  unsigned char area = s.area == NavMesh::kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(s.area + 1);
  const Matrix4x4& m = s.transform;
  switch (s.shape) {
    case NavMeshBuildSourceShape::Box: {
      Vector3 h = s.size * 0.5f;
      int v[8];
      // The bits of i choose the sides: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5 is (+x,
      // -y, +z).
      for (int i = 0; i < 8; ++i)
        v[i] = soup.Vertex(m.MultiplyPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
      // Each row goes around one face, so splitting it along its first and third corner gives two
      // triangles that cover it. {2, 3, 7, 6}, for instance, is the top, where bit 1 is set.
      static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
      for (const auto& f : kFaces) {
        soup.Tri(v[f[0]], v[f[1]], v[f[2]], area);
        soup.Tri(v[f[0]], v[f[2]], v[f[3]], area);
      }
      return true;
    }
    case NavMeshBuildSourceShape::Sphere:
      AddRevolved(soup, m, CapsuleRings(std::abs(s.size.x), 0), area);
      return true;
    case NavMeshBuildSourceShape::Capsule: {
      float r = std::abs(s.size.x);
      // size.x is the radius and size.y the full height: 0.5 and 2 leave a half_straight of 0.5. A
      // height below twice the radius is clamped to 0 and gives a sphere.
      AddRevolved(soup, m, CapsuleRings(r, std::max(0.0f, std::abs(s.size.y) * 0.5f - r)), area);
      return true;
    }
    case NavMeshBuildSourceShape::Mesh: {
      if (s.indices.size() % 3 != 0) return *why = "an index count not divisible by 3", false;
      for (int i : s.indices)
        if (i < 0 || size_t(i) >= s.vertices.size()) return *why = "an index out of range", false;
      for (const Vector3& p : s.vertices)
        if (!detail::NavFinite(p)) return *why = "a non-finite vertex", false;
      // The indices count from the mesh's own first vertex, so they are shifted by what the soup
      // already holds; with 8 vertices present, index 2 becomes 10. This must be read before the
      // loop below adds vertices.
      int base = int(soup.verts.size() / 3);
      for (const Vector3& p : s.vertices) soup.Vertex(m.MultiplyPoint(p));
      for (size_t i = 0; i < s.indices.size(); i += 3)
        soup.Tri(base + s.indices[i], base + s.indices[i + 1], base + s.indices[i + 2], area);
      return true;
    }
  }
  return *why = "an unknown shape", false;
}

// Areas on surfaces steeper than the slope become "no mesh". Both faces count: mesh
// colliders are hit from both sides, so their winding is not known.
void ClearSteep(Soup& soup, float slope_degrees) {
  // The cosine of the steepest allowed tilt: 45 degrees gives about 0.707, and a triangle tilted
  // by 60 degrees scores 0.5 and is cleared.
  float min_y = std::cos(slope_degrees * Mathf::Deg2Rad);
  for (size_t t = 0; t < soup.areas.size(); ++t) {
    const float* a = &soup.verts[soup.tris[t * 3] * 3];
    const float* b = &soup.verts[soup.tris[t * 3 + 1] * 3];
    const float* c = &soup.verts[soup.tris[t * 3 + 2] * 3];
    Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Vector3 n = Vector3::Cross(e0, e1);
    float len = n.magnitude();
    // The negated test also catches zero-area triangles and NaN lengths, which have no usable
    // normal. Only the area changes; the triangle stays in the soup as an obstacle.
    if (!(len > 0) || std::abs(n.y) / len < min_y) soup.areas[t] = RC_NULL_AREA;
  }
}

// Runs the Recast steps for one tile at a time. It keeps references to the settings and the soup,
// so both must outlive it, and it reuses its two vectors between tiles.
struct TileBuilder {
  const NavMeshBuildSettings& st;
  const Soup& soup;
  rcContext ctx{false};
  detail::NavCompressor comp;
  int walkable_height, walkable_climb, walkable_radius, border;
  std::vector<int> tile_tris;
  std::vector<unsigned char> tile_areas;

  TileBuilder(const NavMeshBuildSettings& s, const Soup& so) : st(s), soup(so) {
    // Height and radius round up and climb rounds down, so the grid never treats the agent as
    // smaller or more able than the settings say. With cells 0.3 high, height 2 becomes 7 cells
    // and climb 0.4 becomes 1.
    walkable_height = int(std::ceil(st.agent_height / st.cell_height));
    walkable_climb = int(std::floor(st.agent_climb / st.cell_height));
    walkable_radius = int(std::ceil(st.agent_radius / st.cell_size));
    // The margin is wider than the radius so that erosion at a tile's edge sees the geometry next
    // to it.
    border = walkable_radius + 3;
  }

  // Rasterises the triangles listed for one tile and appends its compressed layers.
  bool Build(int tx, int tz, const std::vector<int>& tris, const float* origin,
             std::vector<std::vector<unsigned char>>& out, std::string* error) {
    const float tcs = st.tile_size * st.cell_size;
    // The tile's square grown by the border on each side. With 64 cells of 0.25 and a border of 5,
    // tile 1 runs from 14.75 to 33.25 past the origin, which is the 74 cells of size below.
    float bmin[3] = {origin[0] + tx * tcs - border * st.cell_size, soup.bmin[1],
                     origin[2] + tz * tcs - border * st.cell_size};
    float bmax[3] = {origin[0] + (tx + 1) * tcs + border * st.cell_size, soup.bmax[1] + st.agent_height,
                     origin[2] + (tz + 1) * tcs + border * st.cell_size};
    int size = st.tile_size + border * 2;
    tile_tris.clear();
    tile_areas.clear();
    for (int t : tris) {
      tile_tris.insert(tile_tris.end(), {soup.tris[t * 3], soup.tris[t * 3 + 1], soup.tris[t * 3 + 2]});
      tile_areas.push_back(soup.areas[t]);
    }
    // Releases the intermediate results on every return path; pointers not yet allocated are still
    // null, which the Recast free functions accept.
    struct Free {
      rcHeightfield* hf = nullptr;
      rcCompactHeightfield* chf = nullptr;
      rcHeightfieldLayerSet* lset = nullptr;
      ~Free() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(lset);
      }
    } f;
    f.hf = rcAllocHeightfield();
    if (!f.hf || !rcCreateHeightfield(&ctx, *f.hf, size, size, bmin, bmax, st.cell_size, st.cell_height))
      return *error = "out of memory for a tile", false;
    if (!tile_areas.empty() &&
        !rcRasterizeTriangles(&ctx, soup.verts.data(), int(soup.verts.size() / 3), tile_tris.data(), tile_areas.data(),
                              int(tile_areas.size()), *f.hf, walkable_climb))
      return *error = "rasterising failed", false;
    // This filter can make spans walkable again where the step is within the climb, so it has to
    // run before the ledge filter, whose result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, walkable_climb, *f.hf);
    rcFilterLedgeSpans(&ctx, walkable_height, walkable_climb, *f.hf);
    rcFilterWalkableLowHeightSpans(&ctx, walkable_height, *f.hf);
    f.chf = rcAllocCompactHeightfield();
    if (!f.chf || !rcBuildCompactHeightfield(&ctx, walkable_height, walkable_climb, *f.hf, *f.chf))
      return *error = "out of memory for a tile", false;
    // Pulls walkable edges in by the agent's radius, so paths can later treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, walkable_radius, *f.chf)) return *error = "eroding failed", false;
    f.lset = rcAllocHeightfieldLayerSet();
    if (!f.lset || !rcBuildHeightfieldLayers(&ctx, *f.chf, border, walkable_height, *f.lset))
      return *error = "building layers failed", false;
    // Floors above one another end up in separate layers, so one tile can append several entries
    // to out.
    for (int i = 0; i < f.lset->nlayers; ++i) {
      const rcHeightfieldLayer& layer = f.lset->layers[i];
      dtTileCacheLayerHeader h{};
      h.magic = DT_TILECACHE_MAGIC;
      h.version = DT_TILECACHE_VERSION;
      h.tx = tx;
      // The header's y is the second axis of the ground grid, which is world z.
      h.ty = tz;
      h.tlayer = i;
      std::memcpy(h.bmin, layer.bmin, sizeof h.bmin);
      std::memcpy(h.bmax, layer.bmax, sizeof h.bmax);
      // The casts to a byte hold because BuildNavMeshData limits tile_size to 248.
      h.width = static_cast<unsigned char>(layer.width);
      h.height = static_cast<unsigned char>(layer.height);
      h.minx = static_cast<unsigned char>(layer.minx);
      h.maxx = static_cast<unsigned char>(layer.maxx);
      h.miny = static_cast<unsigned char>(layer.miny);
      h.maxy = static_cast<unsigned char>(layer.maxy);
      h.hmin = static_cast<unsigned short>(layer.hmin);
      h.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int data_size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &h, layer.heights, layer.areas, layer.cons, &data, &data_size)))
        return *error = "compressing a layer failed", false;
      out.emplace_back(data, data + data_size);
      // Detour allocated the buffer, so its own free function must release it, after the bytes
      // have been copied into out.
      dtFree(data);
    }
    return true;
  }
};

}  // namespace

// Checks the settings, gathers the sources into one soup, clears steep areas, sorts triangles into
// tiles and builds each tile. Returns null with a reason in *error on failure; error itself may be
// null.
NavMeshDataPtr NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                const std::vector<NavMeshBuildSource>& sources,
                                                const std::string& scene_id, std::string* error) {
  std::string err_local;
  std::string& err = error ? *error : err_local;
  NavMeshBuildSettings st = settings;
  for (float v : {st.agent_radius, st.agent_height, st.agent_climb, st.agent_slope, st.cell_size, st.cell_height})
    if (!std::isfinite(v) || v < 0) return err = "navmesh settings must be finite and not negative", nullptr;
  // These three must be above 0 as well: the cell sizes are divisors, and the agent needs some
  // height.
  if (!(st.cell_size > 0) || !(st.cell_height > 0) || !(st.agent_height > 0))
    return err = "navmesh cell size, cell height and agent height must be above 0", nullptr;
  // A layer's side is one byte of cells.
  st.tile_size = std::clamp(st.tile_size, 16, 248);
  // Beyond 90 degrees the cosine turns negative, and ClearSteep compares it with an absolute
  // value.
  st.agent_slope = std::min(st.agent_slope, 90.0f);

  Soup soup;
  for (size_t i = 0; i < sources.size(); ++i) {
    // Remembers sizes and bounds so that a rejected source can be undone completely; the bake then
    // carries on without it.
    size_t mark_v = soup.verts.size(), mark_t = soup.tris.size(), mark_a = soup.areas.size();
    float bmin[3], bmax[3];
    std::memcpy(bmin, soup.bmin, sizeof bmin);
    std::memcpy(bmax, soup.bmax, sizeof bmax);
    std::string why;
    if (!AddSource(soup, sources[i], &why)) {
      LogWarning("navmesh bake of " + scene_id + ": source " + std::to_string(i) + " left out (" + why + ")");
      soup.verts.resize(mark_v);
      soup.tris.resize(mark_t);
      soup.areas.resize(mark_a);
      std::memcpy(soup.bmin, bmin, sizeof bmin);
      std::memcpy(soup.bmax, bmax, sizeof bmax);
    }
  }
  if (soup.areas.empty()) return err = "navmesh bake of " + scene_id + ": no geometry", nullptr;
  // Has to come before the tiles are built, since Build copies the areas.
  ClearSteep(soup, st.agent_slope);

  auto data = std::make_shared<NavMeshData>();
  data->scene_id = scene_id;
  data->settings = st;
  data->origin = {soup.bmin[0], soup.bmin[1], soup.bmin[2]};
  const float tcs = st.tile_size * st.cell_size;
  // At least one tile, even when the geometry has no extent along an axis, such as a flat wall. A
  // width of 100 with tiles of 16 gives 7.
  data->tiles_x = std::max(1, int(std::ceil((soup.bmax[0] - soup.bmin[0]) / tcs)));
  data->tiles_z = std::max(1, int(std::ceil((soup.bmax[2] - soup.bmin[2]) / tcs)));
  // Multiplied as double because the product of two ints could overflow before the comparison;
  // exactly 65536 tiles still pass.
  if (double(data->tiles_x) * data->tiles_z > 1 << 16)
    return err = "navmesh bake of " + scene_id + ": more than 65536 tiles; raise the tile or cell size", nullptr;

  // Each triangle listed in every tile its bounds touch, border included.
  TileBuilder tb(st, soup);
  const float pad = tb.border * st.cell_size;
  std::vector<std::vector<int>> per_tile(size_t(data->tiles_x) * data->tiles_z);
  for (size_t t = 0; t < soup.areas.size(); ++t) {
    float lo[2] = {Mathf::Infinity, Mathf::Infinity}, hi[2] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.verts[soup.tris[t * 3 + k] * 3];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    // With tiles of 16 and a pad of 1.25, a triangle from 16.5 to 20 is listed in tile 0 too,
    // because (16.5 - 1.25) / 16 is below 1. The clamps are needed because the pad reaches past
    // the grid.
    int x0 = std::max(0, int(std::floor((lo[0] - pad - soup.bmin[0]) / tcs)));
    int x1 = std::min(data->tiles_x - 1, int(std::floor((hi[0] + pad - soup.bmin[0]) / tcs)));
    int z0 = std::max(0, int(std::floor((lo[1] - pad - soup.bmin[2]) / tcs)));
    int z1 = std::min(data->tiles_z - 1, int(std::floor((hi[1] + pad - soup.bmin[2]) / tcs)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) per_tile[size_t(z) * data->tiles_x + x].push_back(int(t));
  }
  for (int z = 0; z < data->tiles_z; ++z)
    for (int x = 0; x < data->tiles_x; ++x) {
      const auto& tris = per_tile[size_t(z) * data->tiles_x + x];
      // A tile without triangles adds no layers, so data->layers has no fixed relation to the grid
      // size.
      if (tris.empty()) continue;
      // err is both what Build fills in and what gets the prefix. One failed tile ends the whole
      // bake.
      if (!tb.Build(x, z, tris, soup.bmin, data->layers, &err)) return err = "navmesh bake of " + scene_id + ": " + err, nullptr;
    }
  if (data->layers.empty()) return err = "navmesh bake of " + scene_id + ": nothing walkable", nullptr;
  return data;
}

const std::string& NavMeshDataSceneId(const NavMeshData& data) { return data.scene_id; }
// Counts layers, not grid cells: a tile with two floors counts twice and an empty one not at all.
int NavMeshDataTileCount(const NavMeshData& data) { return int(data.layers.size()); }

}  // namespace eng
