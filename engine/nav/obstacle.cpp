// Carving obstacles: each enabled one is a tile-cache obstacle of the active mesh. Changes
// are queued as they happen and applied before the next query, so it sees them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/nav/nav_internal.h"

namespace eng {

namespace {

// What an obstacle cuts, in world space.
struct Cut {
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;
  Vector3 half;  // box half extents; capsule: radius, half height, radius
  float yaw = 0;  // degrees
};

// The fields a cut is made from, to tell whether anything changed since the last look.
struct Fields {
  NavMeshObstacleShape shape;
  Vector3 center, size;
  float radius, height, threshold;
  bool carving;
  uint64_t pose;
  bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const NavMeshObstacle& o) {
  return {o.shape,  o.center, o.size, o.radius, o.height, o.carving_move_threshold, o.carving,
          o.transform()->poseVersion()};
}

struct Slot {
  NavMeshObstacle* obstacle = nullptr;
  unsigned generation = 0;  // of the mesh it is carved into; 0 none
  dtObstacleRef ref = 0;
  Cut cut;
  bool refused = false;
  unsigned looked = 0;  // the mesh generation `seen` was taken for
  Fields seen{};
};

struct Obstacles {
  std::vector<Slot> slots;
  int pending = 0;  // requests queued in the active cache since the last flush
};

Obstacles& O() {
  static Obstacles o;
  return o;
}

// The tile cache takes a bounded number of requests between updates.
constexpr int kFlushEvery = 16;

bool Compute(const NavMeshObstacle& o, Cut& c) {
  const Transform& t = *o.transform();
  Vector3 s = t.lossyScale();
  s = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
  c.shape = o.shape;
  c.center = t.TransformPoint(o.center);
  c.yaw = t.eulerAngles().y;
  if (o.shape == NavMeshObstacleShape::Box) {
    c.half = {o.size.x * s.x * 0.5f, o.size.y * s.y * 0.5f, o.size.z * s.z * 0.5f};
    c.half = {std::abs(c.half.x), std::abs(c.half.y), std::abs(c.half.z)};
  } else {
    float r = std::abs(o.radius) * std::max(s.x, s.z);
    c.half = {r, std::abs(o.height) * s.y * 0.5f, r};
  }
  return detail::NavFinite(c.center) && detail::NavFinite(c.half) && std::isfinite(c.yaw) &&
         std::isfinite(o.carving_move_threshold);
}

bool Changed(const Cut& a, const Cut& b, float move_threshold) {
  return a.shape != b.shape || a.half != b.half || Vector3::Distance(a.center, b.center) > move_threshold ||
         std::abs(Mathf::DeltaAngle(a.yaw, b.yaw)) > 1.0f;
}

void Flush(detail::NavRuntime& nav) {
  bool done = false;
  // One tile is rebuilt per update; a few hundred touched tiles at most.
  for (int i = 0; i < 100000 && !done; ++i)
    if (dtStatusFailed(nav.cache->update(0, nav.mesh, &done))) break;
  O().pending = 0;
}

void Uncarve(Slot& s, detail::NavRuntime* nav) {
  if (nav && s.generation == nav->generation) {
    if (O().pending >= kFlushEvery) Flush(*nav);
    nav->cache->removeObstacle(s.ref);
    ++O().pending;
  }
  s.generation = 0;
  s.ref = 0;
}

void Carve(Slot& s, detail::NavRuntime& nav) {
  if (O().pending >= kFlushEvery) Flush(nav);
  const Cut& c = s.cut;
  dtStatus st;
  if (c.shape == NavMeshObstacleShape::Box) {
    st = nav.cache->addBoxObstacle(&c.center.x, &c.half.x, c.yaw * Mathf::Deg2Rad, &s.ref);
  } else {
    Vector3 bottom = c.center - Vector3{0, c.half.y, 0};
    st = nav.cache->addObstacle(&bottom.x, c.half.x, c.half.y * 2, &s.ref);
  }
  if (dtStatusFailed(st)) {
    LogWarning("NavMeshObstacle on " + s.obstacle->gameObject()->name.str() + ": the mesh holds no more obstacles");
    s.ref = 0;
    return;
  }
  s.generation = nav.generation;
  ++O().pending;
}

Slot* Find(const NavMeshObstacle* o) {
  for (Slot& s : O().slots)
    if (s.obstacle == o) return &s;
  return nullptr;
}

void Unregister(NavMeshObstacle* o) {
  auto& slots = O().slots;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].obstacle == o) {
      Uncarve(slots[i], detail::ActiveNavNoSync());
      slots.erase(slots.begin() + long(i));
      return;
    }
}

}  // namespace

namespace detail {

void SyncObstacles() {
  NavRuntime* nav = ActiveNavNoSync();
  if (!nav) return;
  for (Slot& s : O().slots) {
    // Every query comes here: an obstacle that did not change costs one comparison.
    Fields now = FieldsOf(*s.obstacle);
    if (s.looked == nav->generation && now == s.seen) continue;
    s.looked = nav->generation;
    s.seen = now;
    Cut cut;
    bool ok = Compute(*s.obstacle, cut);
    if (!ok && !s.refused)
      LogWarning("NavMeshObstacle on " + s.obstacle->gameObject()->name.str() +
                 " refused: its size, centre or pose is not finite");
    s.refused = !ok;
    bool want = ok && s.obstacle->carving;
    bool carved = s.generation == nav->generation;
    if (carved && (!want || Changed(s.cut, cut, std::max(0.0f, s.obstacle->carving_move_threshold)))) {
      Uncarve(s, nav);
      carved = false;
    }
    if (!carved && want) {
      s.cut = cut;
      Carve(s, *nav);
    }
  }
  if (O().pending > 0) Flush(*nav);
}

void ResetNavObstacles() { O() = Obstacles(); }

}  // namespace detail

NavMeshObstacle::NavMeshObstacle() = default;
NavMeshObstacle::~NavMeshObstacle() { Unregister(this); }

void NavMeshObstacle::OnEnable() {
  if (Find(this)) return;
  Slot s;
  s.obstacle = this;
  O().slots.push_back(s);
}

void NavMeshObstacle::OnDisable() { Unregister(this); }
void NavMeshObstacle::OnDestroy() { Unregister(this); }

bool NavMeshObstacle::isCarved() const {
  detail::NavRuntime* nav = detail::ActiveNav();
  const Slot* s = Find(this);
  return nav && s && s->generation == nav->generation;
}

void services::ResetNav() {
  detail::ResetNavObstacles();
  detail::ResetNavQueries();
}

}  // namespace eng
