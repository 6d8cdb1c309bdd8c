// The active mesh and the queries on it, with the area names and costs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"

namespace eng {

namespace detail {

namespace {

// Keeps the one active navigation mesh, with area names and costs beside it, and answers position,
// edge, path and ray queries from it. AddNavMeshData has MakeRuntime build the Detour objects from
// the baked layers and swaps them in. A query then gets the runtime through ActiveNav, which first
// applies pending obstacle changes, builds a filter from the area mask and current costs, and
// snaps its start to a polygon with Nearest before asking Detour. The Detour query object and the
// static result buffers are shared by all calls, so queries must not run on two threads at once.
struct Areas {
  std::string names[NavMesh::kAreaCount];
  float costs[NavMesh::kAreaCount];
  Areas() {
    for (float& c : costs) c = 1;
    names[NavMesh::kWalkableArea] = "Walkable";
    names[NavMesh::kNotWalkableArea] = "Not Walkable";
    names[NavMesh::kJumpArea] = "Jump";
    costs[NavMesh::kJumpArea] = 2;
  }
};

// The areas sit outside the runtime so that names and costs survive a change of mesh; only
// ResetNavQueries puts them back.
struct NavState {
  std::unique_ptr<NavRuntime> active;
  Areas areas;
};

NavState& N() {
  static NavState s;
  return s;
}

constexpr int kMaxNodes = 8192;
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;

// Smallest power of two not below v: 5 gives 8, 8 gives 8, and 0 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(int v) {
  int b = 0;
  while ((1 << b) < v) ++b;
  return b;
}

}  // namespace

// Frees in reverse order of creation, as the query points into the mesh. Also cleans up after an
// Init that failed halfway: the Detour free functions accept null.
NavRuntime::~NavRuntime() {
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(cache);
  dtFreeNavMesh(mesh);
}

bool NavRuntime::Init(NavMeshDataPtr d, std::string* error) {
  static unsigned generations = 0;
  // Counts from 1, which leaves 0 free to mean "carved into no mesh" in an obstacle's slot. Trial
  // runtimes made by Decode use up numbers too.
  generation = ++generations;
  data = std::move(d);
  const NavMeshBuildSettings& st = data->settings;
  // One slot per layer, rounded up to a power of two. 300 layers give 512 slots and 9 tile bits,
  // which leaves 13 bits, or 8192 polygons a tile, for maxPolys below.
  const int tiles = NextPow2(std::max<int>(1, int(data->layers.size())));
  const int tile_bits = Log2(tiles);
  // Detour's 32-bit references: tile bits + polygon bits <= 22; keep 256 polygons a tile.
  if (tile_bits > 14) return *error = "too many tiles (" + std::to_string(data->layers.size()) + ")", false;

  dtTileCacheParams tcp{};
  tcp.orig[0] = data->origin.x, tcp.orig[1] = data->origin.y, tcp.orig[2] = data->origin.z;
  tcp.cs = st.cell_size;
  tcp.ch = st.cell_height;
  tcp.width = st.tile_size;
  tcp.height = st.tile_size;
  tcp.walkableHeight = st.agent_height;
  tcp.walkableRadius = st.agent_radius;
  tcp.walkableClimb = st.agent_climb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = tiles;
  // Beyond this many obstacles the cache refuses new ones, and Carve logs a warning.
  tcp.maxObstacles = 1024;
  cache = dtAllocTileCache();
  // The cache keeps pointers to these three members, so a runtime must stay at one address; it is
  // not copyable and lives behind a unique_ptr.
  if (!cache || dtStatusFailed(cache->init(&tcp, &alloc, &compressor, &process)))
    return *error = "the tile cache could not be made", false;

  dtNavMeshParams p{};
  std::memcpy(p.orig, tcp.orig, sizeof p.orig);
  // Must span the same ground as a cache tile, or the built tiles would not line up: 64 cells of
  // 0.25 m make 16 m.
  p.tileWidth = st.tile_size * st.cell_size;
  p.tileHeight = st.tile_size * st.cell_size;
  p.maxTiles = tiles;
  p.maxPolys = 1 << (22 - tile_bits);
  mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&p))) return *error = "the navigation mesh could not be made", false;

  for (size_t i = 0; i < data->layers.size(); ++i) {
    const auto& blob = data->layers[i];
    // Checked before the header is copied out, since the blob may come from a file and be shorter
    // than a header.
    if (blob.size() < sizeof(dtTileCacheLayerHeader)) return *error = "layer " + std::to_string(i) + " is cut short", false;
    dtTileCacheLayerHeader h;
    std::memcpy(&h, blob.data(), sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION || h.tx < 0 || h.tx >= data->tiles_x ||
        h.ty < 0 || h.ty >= data->tiles_z || h.width != st.tile_size || h.height != st.tile_size)
      return *error = "layer " + std::to_string(i) + " is damaged", false;
    // The cache only reads the blob; the data it belongs to lives as long as this runtime.
    if (dtStatusFailed(cache->addTile(const_cast<unsigned char*>(blob.data()), int(blob.size()), 0, nullptr)))
      return *error = "layer " + std::to_string(i) + " could not be added", false;
  }
  // Visits every cell of the grid; one without layers builds nothing and still succeeds.
  for (int z = 0; z < data->tiles_z; ++z)
    for (int x = 0; x < data->tiles_x; ++x)
      if (dtStatusFailed(cache->buildNavMeshTilesAt(x, z, mesh)))
        return *error = "tile " + std::to_string(x) + "," + std::to_string(z) + " could not be built", false;
  query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kMaxNodes))) return *error = "the query could not be made", false;
  return true;
}

std::unique_ptr<NavRuntime> MakeRuntime(NavMeshDataPtr data, std::string* error) {
  auto rt = std::make_unique<NavRuntime>();
  // Init writes through error without a null test, so callers must pass a string. On failure the
  // half-built runtime is freed here.
  if (!rt->Init(std::move(data), error)) return nullptr;
  return rt;
}

NavRuntime* ActiveNav() {
  if (!N().active) return nullptr;
  SyncObstacles();
  return N().active.get();
}

// SyncObstacles has to use this one: through ActiveNav it would call itself without end.
NavRuntime* ActiveNavNoSync() { return N().active.get(); }

void ResetNavQueries() {
  N().active.reset();
  N().areas = Areas();
}

}  // namespace detail

namespace {

using detail::ActiveNav;
using detail::NavFinite;
using detail::NavRuntime;

dtQueryFilter Filter(int area_mask) {
  dtQueryFilter f;
  // Polygon flags carry one bit per area, so the low 16 bits suffice: AllAreas (-1) becomes
  // 0xffff, and a mask of 0 matches no polygon.
  f.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xffff));
  f.setExcludeFlags(0);
  for (int i = 0; i < NavMesh::kAreaCount; ++i) f.setAreaCost(i, detail::N().areas.costs[i]);
  return f;
}

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

int AreaBit(const NavRuntime& nav, dtPolyRef ref) {
  unsigned char area = 0;
  if (dtStatusFailed(nav.mesh->getPolyArea(ref, &area))) return 0;
  return 1 << area;
}

// The nearest polygon within the half extents, and the point on it.
dtPolyRef Nearest(const NavRuntime& nav, const Vector3& p, const Vector3& ext, const dtQueryFilter& f, float* out) {
  dtPolyRef ref = 0;
  float ext_a[3] = {ext.x, ext.y, ext.z};
  // Detour reports success with a zero ref when the box holds no matching polygon, and out is then
  // not usable; callers test the ref first.
  if (dtStatusFailed(nav.query->findNearestPoly(&p.x, ext_a, &f, &ref, out))) return 0;
  return ref;
}

// Horizontal unit normal of the wall nearest pos on ref; pos may lie on the wall itself,
// where the direction to it is zero, so then it looks from a point moved into the polygon.
bool EdgeNear(const NavRuntime& nav, dtPolyRef ref, const float* pos, const dtQueryFilter& f, NavMeshHit& hit) {
  float dist = 0, hp[3], hn[3];
  if (dtStatusFailed(nav.query->findDistanceToWall(ref, pos, 1e4f, &f, &dist, hp, hn))) return false;
  hit.position = V(hp);
  hit.distance = dist;
  Vector3 n{hn[0], 0, hn[2]};
  // Written as a negation so that a NaN distance also lands here. The direction from the wall
  // point to the average of the polygon's corners is used instead: a wall point at x 0, z 2 on a
  // square from 0 to 4 gives (1, 0, 0).
  if (!(dist > 1e-4f) || !NavFinite(n)) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup relies on ref coming straight from Nearest, with no change to the mesh
    // in between.
    nav.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    Vector3 c;
    for (int i = 0; i < poly->vertCount; ++i) c = c + V(&tile->verts[poly->verts[i] * 3]);
    c = c * (1.0f / poly->vertCount);
    n = c - hit.position;
    n.y = 0;
  }
  hit.normal = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::zero();
  if (!NavFinite(hit.position) || !NavFinite(hit.normal)) return false;
  hit.mask = AreaBit(nav, ref);
  hit.hit = true;
  return true;
}

}  // namespace

void NavMesh::AddNavMeshData(NavMeshDataPtr data) {
  auto& s = detail::N();
  if (!data) {
    s.active.reset();
    return;
  }
  // Adding the same data again keeps the runtime, and with it the holes already carved.
  if (s.active && s.active->data == data) return;
  std::string error;
  // Built before the old runtime is touched, so refused data leaves the previous mesh active.
  auto rt = detail::MakeRuntime(data, &error);
  if (!rt) {
    LogError("navmesh of " + data->scene_id + " refused: " + error);
    return;
  }
  s.active = std::move(rt);
  // Obstacles cut their holes in the new mesh.
  detail::SyncObstacles();
}

void NavMesh::RemoveAllNavMeshData() { detail::N().active.reset(); }

NavMeshDataPtr NavMesh::activeData() { return detail::N().active ? detail::N().active->data : nullptr; }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float max_distance, int area_mask) {
  hit = NavMeshHit{};
  NavRuntime* nav = ActiveNav();
  // The negated test refuses a NaN distance as well as a negative one.
  if (!nav || !NavFinite(source) || !(max_distance >= 0)) return false;
  dtQueryFilter f = Filter(area_mask);
  // Capped so that an infinite max_distance still gives Detour a finite search box.
  float d = std::min(max_distance, 1e5f);
  float pt[3];
  dtPolyRef ref = Nearest(*nav, source, {d, d, d}, f, pt);
  if (!ref) return false;
  Vector3 p = V(pt);
  float dist = Vector3::Distance(p, source);
  // The search box reaches further at its corners than the sphere asked for: with max_distance 1,
  // a point 0.9 away on two axes is found but lies 1.27 away.
  if (dist > max_distance) return false;
  hit.position = p;
  hit.distance = dist;
  hit.normal = Vector3::up();
  hit.mask = AreaBit(*nav, ref);
  hit.hit = true;
  return true;
}

bool NavMesh::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int area_mask) {
  hit = NavMeshHit{};
  NavRuntime* nav = ActiveNav();
  if (!nav || !NavFinite(source)) return false;
  dtQueryFilter f = Filter(area_mask);
  float pt[3];
  dtPolyRef ref = Nearest(*nav, source, {kEdgeSearchExtent, kEdgeSearchExtent, kEdgeSearchExtent}, f, pt);
  if (!ref) return false;
  // EdgeNear may have filled part of hit before it failed, so it is cleared again.
  if (!EdgeNear(*nav, ref, pt, f, hit)) {
    hit = NavMeshHit{};
    return false;
  }
  return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int area_mask, NavMeshPath& path) {
  path.ClearCorners();
  NavRuntime* nav = ActiveNav();
  if (!nav || !NavFinite(source) || !NavFinite(target)) return false;
  dtQueryFilter f = Filter(area_mask);
  Vector3 ext{kPathQueryExtent, nav->data->settings.agent_height, kPathQueryExtent};
  float start[3], end[3];
  dtPolyRef start_ref = Nearest(*nav, source, ext, f, start);
  dtPolyRef end_ref = Nearest(*nav, target, ext, f, end);
  if (!start_ref || !end_ref) return false;
  static std::vector<dtPolyRef> polys(detail::kMaxPathPolys);
  int npolys = 0;
  dtStatus st = nav->query->findPath(start_ref, end_ref, start, end, &f, polys.data(), &npolys, detail::kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // The second test also catches a corridor cut off at kMaxPathPolys, which ends before the
  // target's polygon.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != end_ref;
  // Pulls the end onto the last polygon reached, so the corners finish inside the corridor and not
  // at the unreachable target.
  if (partial) nav->query->closestPointOnPoly(polys[npolys - 1], &target.x, end, nullptr);
  static std::vector<float> corners(detail::kMaxCorners * 3);
  int ncorners = 0;
  if (dtStatusFailed(nav->query->findStraightPath(start, end, polys.data(), npolys, corners.data(), nullptr, nullptr,
                                                  &ncorners, detail::kMaxCorners)) ||
      ncorners == 0)
    return false;
  path.corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(&corners[i * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int area_mask) {
  hit = NavMeshHit{};
  NavRuntime* nav = ActiveNav();
  if (!nav || !NavFinite(source) || !NavFinite(target)) return false;
  dtQueryFilter f = Filter(area_mask);
  Vector3 ext{kPathQueryExtent, nav->data->settings.agent_height, kPathQueryExtent};
  float start[3];
  dtPolyRef ref = Nearest(*nav, source, ext, f, start);
  if (!ref) {
    hit.position = source;
    hit.hit = true;
    return true;
  }
  float t = 0, normal[3];
  static std::vector<dtPolyRef> polys(detail::kMaxPathPolys);
  int npolys = 0;
  if (dtStatusFailed(nav->query->raycast(ref, start, &target.x, &f, &t, normal, polys.data(), &npolys, detail::kMaxPathPolys)))
    return false;
  // Detour leaves t at a huge value when no wall is met. The hit still gets position, distance and
  // mask, but its hit flag stays false.
  if (t > 1) {
    hit.position = target;
    hit.distance = Vector3::Distance(V(start), target);
    hit.mask = npolys ? AreaBit(*nav, polys[npolys - 1]) : 0;
    return false;
  }
  Vector3 s = V(start);
  // t is the fraction of the way walked: from x 0 to x 10 with t 0.3 the ray stops at x 3.
  Vector3 p = s + (target - s) * t;
  float h = p.y;
  // The straight line ignores slopes, so the height is taken from the last polygon crossed; if
  // that fails, the interpolated one stays.
  if (npolys && dtStatusSucceed(nav->query->getPolyHeight(polys[npolys - 1], &p.x, &h))) p.y = h;
  hit.position = p;
  hit.normal = Vector3{normal[0], 0, normal[2]}.normalized();
  hit.distance = Vector3::Distance(s, p);
  hit.mask = npolys ? AreaBit(*nav, polys[npolys - 1]) : 0;
  hit.hit = true;
  return true;
}

int NavMesh::GetAreaFromName(const std::string& name) {
  // Unnamed areas hold an empty string, so without the empty test a lookup of "" would return the
  // first of them. For a name used twice the lowest index wins.
  for (int i = 0; i < kAreaCount; ++i)
    if (!name.empty() && detail::N().areas.names[i] == name) return i;
  return -1;
}

void NavMesh::SetAreaName(int area, const std::string& name) {
  if (area < 0 || area >= kAreaCount) {
    LogWarning("NavMesh.SetAreaName: area " + std::to_string(area) + " out of range");
    return;
  }
  detail::N().areas.names[area] = name;
}

float NavMesh::GetAreaCost(int area) {
  if (area < 0 || area >= kAreaCount) return 1;
  return detail::N().areas.costs[area];
}

void NavMesh::SetAreaCost(int area, float cost) {
  // NaN passes the "cost < 1" test, hence isfinite. Costs under 1 would make Detour's
  // straight-line estimate exceed the real cost, and paths could stop being the cheapest.
  if (area < 0 || area >= kAreaCount || !std::isfinite(cost) || cost < 1) {
    LogWarning("NavMesh.SetAreaCost: refused cost " + std::to_string(cost) + " for area " + std::to_string(area));
    return;
  }
  detail::N().areas.costs[area] = cost;
}

}  // namespace eng
