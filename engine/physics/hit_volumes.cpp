// Hit volumes: a grid of the listed colliders' shapes, built once a frame, and closed-form
// tests of a swept blade against capsules, spheres and boxes.
#include "engine/physics/hit_volumes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/world.h"

namespace eng::HitVolumes {

namespace {

// Keeps a process-wide list of colliders, each with a side, and finds which of them a moving blade
// touches. Sweep() rebuilds a snapshot of their shapes when the frame or the listing version has
// changed, so a collider moved after that build is seen at its old place until the next one. Each
// shape sits in the single cell of its middle, and a search is widened by the largest half size to
// make up for it. OverlapWorld() goes past the grid and asks the physics world, with the list as
// its filter. All calls share one registry without a lock, so they belong on one thread.
constexpr float kCell = 2.0f;      // grid cells over x and z, about a soldier's reach
constexpr int kMaxSteps = 16;      // poses a sweep is cut into at most
constexpr float kMinSize = 1e-4f;  // as the dynamic world's shapes

enum class Kind { capsule, sphere, box };

// The Ref tells whether the collider still lives; key is its address at listing time, and null
// once removed. An entry counts only while the two agree.
struct Entry {
  Ref<Collider> collider;
  const Collider* key = nullptr;
  int side = 0;
  Kind kind = Kind::capsule;
  uint64_t serial = 0;
};

// A volume as it stood when the grid was built.
struct Shape {
  Ref<Collider> collider;
  int side = 0;
  uint64_t serial = 0;
  Kind kind = Kind::capsule;
  // For a sphere a equals b, so both kinds go through the same segment test.
  Vector3 a, b;  // a capsule's or sphere's core
  float radius = 0;
  Vector3 center, half;  // a box
  Quaternion inverse;    // world to the box's frame
  Vector3 lo, hi;        // bounds
};

// index holds places in entries, so entries may only be moved by code that rebuilds index as well,
// as Prune does. Removed entries stay in the vector but not in index.
struct Registry {
  std::vector<Entry> entries;
  std::unordered_map<const Collider*, size_t> index;
  size_t prune_at = 64;
  uint64_t version = 1;  // bumped by every listing change
  // The grid: shapes sorted by cell key.
  std::vector<Shape> shapes;
  std::vector<std::pair<uint64_t, uint32_t>> cells;
  // A shape is filed under one cell only, so a search must look this much farther on each side.
  float reach = 0;  // the largest half size of a shape over x and z
  long long built_frame = -1;
  // Differs from version at the start, so the first Sweep builds whatever the frame number.
  uint64_t built_version = 0;
  Counts counts;
};

Registry& R() {
  static Registry* r = new Registry();  // lives to the exit, like the colliders it names
  return *r;
}

void Prune(Registry& r) {
  std::vector<Entry> kept;
  kept.reserve(r.entries.size());
  r.index.clear();
  for (Entry& e : r.entries)
    if (e.collider.get() == e.key && e.key) {
      r.index[e.key] = kept.size();
      kept.push_back(std::move(e));
    }
  r.entries = std::move(kept);
  // Doubling the limit spreads the cost: with 100 kept, the next prune waits for 200 entries.
  r.prune_at = std::max<size_t>(64, 2 * r.entries.size());
}

uint64_t CellKey(int cx, int cz) {
  // Both halves pass through uint32_t, or a negative cz would sign-extend over cx. Cell (1, -1)
  // gives 0x00000001FFFFFFFF. Keys need only be distinct; their order means nothing in space.
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
}
// Far-off places share the outermost cells; a float beyond int's range is never cast.
int CellOf(float v) { return static_cast<int>(std::clamp(std::floor(v / kCell), -1e6f, 1e6f)); }

float AbsMax(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Needs a live e.key, which Build checks first. False leaves the shape out of the grid.
bool ShapeOf(const Entry& e, Shape* s) {
  const Collider& c = *e.key;
  const Transform& t = *c.transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 center = t.TransformPoint(c.center.get());
  const Quaternion rotation = t.rotation();
  s->collider = e.collider;
  s->side = e.side;
  s->serial = e.serial;
  s->kind = e.kind;
  if (e.kind == Kind::box) {
    // The cast relies on Add having set kind by dynamic_cast.
    const Vector3 size = static_cast<const BoxCollider&>(c).size.get();
    s->center = center;
    // The full size is held to kMinSize before halving, so a flat box keeps some thickness.
    // Absolute values let mirrored scales work.
    s->half = Vector3(std::max(std::abs(size.x * scale.x), kMinSize), std::max(std::abs(size.y * scale.y), kMinSize),
                      std::max(std::abs(size.z * scale.z), kMinSize)) *
              0.5f;
    s->inverse = Quaternion::Inverse(rotation);
    // The bounds of the turned box: each world axis takes the box's axes' reach along it.
    const Vector3 ax = rotation * Vector3(s->half.x, 0, 0), ay = rotation * Vector3(0, s->half.y, 0),
                  az = rotation * Vector3(0, 0, s->half.z);
    const Vector3 ext(std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                      std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z));
    s->lo = center - ext;
    s->hi = center + ext;
  } else {
    Blade blade;
    if (!BladeOf(c, &blade)) return false;
    s->a = blade.a;
    s->b = blade.b;
    s->radius = blade.radius;
    const Vector3 r(blade.radius, blade.radius, blade.radius);
    s->lo = Vector3::Min(blade.a, blade.b) - r;
    s->hi = Vector3::Max(blade.a, blade.b) + r;
  }
  // A NaN or infinite bound would spoil reach and the cells for every shape, so such a volume is
  // skipped.
  return Finite(s->lo) && Finite(s->hi);
}

void Build(Registry& r) {
  if (r.entries.size() >= r.prune_at) Prune(r);
  r.shapes.clear();
  r.cells.clear();
  r.reach = 0;
  for (const Entry& e : r.entries) {
    Collider* c = e.collider.get();
    // Skips destroyed, removed and disabled ones. Enabling or disabling does not bump version, so
    // it shows at the next build.
    if (!c || c != e.key || !c->isActiveAndEnabled()) continue;
    Shape s;
    if (!ShapeOf(e, &s)) continue;
    r.reach = std::max({r.reach, (s.hi.x - s.lo.x) * 0.5f, (s.hi.z - s.lo.z) * 0.5f});
    const Vector3 mid = (s.lo + s.hi) * 0.5f;
    // The index is taken before the push below, so it is the place the shape is about to get.
    r.cells.push_back({CellKey(CellOf(mid.x), CellOf(mid.z)), static_cast<uint32_t>(r.shapes.size())});
    r.shapes.push_back(std::move(s));
  }
  // Sorting puts a cell's shapes next to each other, which Sweep's lower_bound depends on.
  std::sort(r.cells.begin(), r.cells.end());
  r.built_frame = Time::frameCount();
  r.built_version = r.version;
  ++r.counts.builds;
}

// The squared distance between the segments p1-q1 and p2-q2 (closest points in closed form).
float SegmentsDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, w = p1 - p2;
  const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, w);
  constexpr float kTiny = 1e-12f;
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return w.sqrMagnitude();
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Vector3::Dot(d1, w);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have denom near 0, so s starts at 0 and the clamps on t correct it. From
      // (0,0,0)-(2,0,0) to (3,1,0)-(5,1,0): t comes out -1.5, is set to 0, s is solved again as
      // 1.5 and held to 1, and the squared distance is 2.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

bool Touches(const Shape& s, const Vector3& a, const Vector3& b, float radius) {
  if (s.kind == Kind::box) {
    // Moving the blade into the box's frame makes the box axis-aligned. d is a direction, so the
    // centre is not taken off it.
    const Vector3 p = s.inverse * (a - s.center), d = s.inverse * (b - a);
    const btScalar distance = detail::SegmentBoxDistance(btVector3(p.x, p.y, p.z), btVector3(d.x, d.y, d.z),
                                                         btVector3(s.half.x, s.half.y, s.half.z));
    return distance <= radius;
  }
  const float reach = radius + s.radius;
  // Squares are compared to spare a root: radii 0.1 and 0.4 touch up to a squared distance of
  // 0.25, that value included.
  return SegmentsDistance2(a, b, s.a, s.b) <= reach * reach;
}

}  // namespace

void Add(Collider* c, int side) {
  if (!c) return;
  Kind kind;
  if (dynamic_cast<const CapsuleCollider*>(c))
    kind = Kind::capsule;
  else if (dynamic_cast<const SphereCollider*>(c))
    kind = Kind::sphere;
  else if (dynamic_cast<const BoxCollider*>(c))
    kind = Kind::box;
  else {
    LogWarning("HitVolumes::Add: " + c->Info().name + " on " + c->gameObject()->name.str() +
               " is not a capsule, sphere or box; refused");
    return;
  }
  Registry& r = R();
  // Bumped for a relisting too, because the built shapes hold copies of side and serial.
  ++r.version;
  // Must come before the lookup, since Prune moves entries and refills index.
  if (r.entries.size() >= r.prune_at) Prune(r);  // the destroyed ones go
  const uint64_t serial = detail::World::Get().EnsureSerial(*c);
  // A match is either the same collider listed again or a new one at a destroyed one's address, so
  // every field but key is written anew.
  if (auto it = r.index.find(c); it != r.index.end()) {
    Entry& e = r.entries[it->second];
    e.collider = c;
    e.side = side;
    e.kind = kind;
    e.serial = serial;
    return;
  }
  r.index[c] = r.entries.size();
  r.entries.push_back({c, c, side, kind, serial});
}

// c serves only as a lookup key and is not dereferenced. Unlisted pointers, null among them, do
// nothing.
void Remove(const Collider* c) {
  Registry& r = R();
  auto it = r.index.find(c);
  if (it == r.index.end()) return;
  ++r.version;
  // Erasing from the vector would shift later entries and make their places in index wrong.
  r.entries[it->second].key = nullptr;  // pruned later
  r.index.erase(it);
}

bool Contains(const Collider* c) {
  if (!c) return false;
  const Registry& r = R();
  auto it = r.index.find(c);
  // The Ref is compared as well, so a new collider at a dead one's address does not count as
  // listed.
  return it != r.index.end() && r.entries[it->second].collider.get() == c;
}

// Turns a collider into a core segment with a radius, in world space. Returns false for other
// collider types and leaves the blade untouched.
bool BladeOf(const Collider& c, Blade* blade) {
  const Transform& t = *c.transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 center = t.TransformPoint(c.center.get());
  const Quaternion rotation = t.rotation();
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    // A direction outside 0 to 2 falls back to the y axis.
    const int axis = capsule->direction.get() >= 0 && capsule->direction.get() <= 2 ? capsule->direction.get() : 1;
    const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
    const float across = axis == 0 ? AbsMax(scale.y, scale.z) : axis == 1 ? AbsMax(scale.x, scale.z) : AbsMax(scale.x, scale.y);
    blade->radius = std::max(capsule->radius.get() * across, kMinSize);
    // The height includes both caps: height 2 and radius 0.5 give a half core of 0.5. When the
    // caps take up all the height the core shrinks to a point, a sphere.
    const float half = std::max(capsule->height.get() * std::abs(along) * 0.5f - blade->radius, 0.0f);
    const Vector3 dir = rotation * (axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward());
    blade->a = center - dir * half;
    blade->b = center + dir * half;
    return true;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    blade->radius = std::max(sphere->radius.get() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}),
                             kMinSize);
    blade->a = blade->b = center;
    return true;
  }
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 size = box->size.get();
    const float h[3] = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                        std::abs(size.z * scale.z) * 0.5f};
    const int axis = h[0] >= h[1] && h[0] >= h[2] ? 0 : h[1] >= h[2] ? 1 : 2;
    // The longest edge becomes the core and the larger of the others the radius, so a flat box is
    // thickened. Size (0.1, 0.02, 1) gives radius 0.05 and a half core of 0.45, reaching 0.5 with
    // the cap.
    blade->radius = std::max(std::max(h[(axis + 1) % 3], h[(axis + 2) % 3]), kMinSize);
    const float half = std::max(h[axis] - blade->radius, 0.0f);
    const Vector3 dir = rotation * (axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward());
    blade->a = center - dir * half;
    blade->b = center + dir * half;
    return true;
  }
  return false;
}

void Sweep(const Blade& from, const Blade& to, int side, std::vector<Collider*>* hits) {
  // Cleared before any early return, so the caller never reads an earlier sweep's hits.
  hits->clear();
  Registry& r = R();
  ++r.counts.sweeps;
  if (!Finite(from.a) || !Finite(from.b) || !Finite(to.a) || !Finite(to.b) || !std::isfinite(from.radius) ||
      !std::isfinite(to.radius))
    return;
  if (r.built_frame != Time::frameCount() || r.built_version != r.version) Build(r);
  if (r.shapes.empty()) return;

  const float radius = std::max(from.radius, to.radius);
  const Vector3 grow(radius, radius, radius);
  const Vector3 lo = Vector3::Min(Vector3::Min(from.a, from.b), Vector3::Min(to.a, to.b)) - grow;
  const Vector3 hi = Vector3::Max(Vector3::Max(from.a, from.b), Vector3::Max(to.a, to.b)) + grow;
  // Cut into poses no farther apart than half the radius; each pose is tested grown by half
  // its step, so together they cover the whole movement.
  const float moved = std::max((to.a - from.a).magnitude(), (to.b - from.b).magnitude());
  const int steps = static_cast<int>(
      std::clamp(std::ceil(moved / std::max(0.5f * radius, 1e-3f)), 1.0f, static_cast<float>(kMaxSteps)));
  // With radius 0.2 and a move of 1, there are 10 steps of 0.1 and slack is 0.05. When kMaxSteps
  // cuts the count, slack grows instead: radius 0.05 over a move of 2 asks for 80, gets 16, and
  // slack is 0.0625. Fast thin blades therefore hit a little wide, but leave no gaps.
  const float slack = moved / static_cast<float>(steps) * 0.5f;

  struct Found {
    uint64_t serial;
    uint32_t shape;
  };
  std::vector<Found> found;
  auto test = [&](uint32_t index) {
    const Shape& s = r.shapes[index];
    ++r.counts.candidates;
    if (s.side == side) return;
    // The grid knows only x and z, so height is first ruled out here.
    if (s.hi.x < lo.x || s.lo.x > hi.x || s.hi.y < lo.y || s.lo.y > hi.y || s.hi.z < lo.z || s.lo.z > hi.z) return;
    if (!s.collider.get()) return;  // destroyed since the build
    ++r.counts.narrow;
    for (int k = 0; k < steps; ++k) {
      // Poses sit at the middle of each step, so half a step of slack reaches both its ends.
      const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
      const float rk = from.radius + (to.radius - from.radius) * t + slack;
      if (Touches(s, Vector3::Lerp(from.a, to.a, t), Vector3::Lerp(from.b, to.b, t), rk)) {
        found.push_back({s.serial, index});
        // Stopping at the first touch, with each shape in one cell, puts a collider in found at
        // most once.
        return;
      }
    }
  };
  // A shape centred at x 7 with half size 3 starts at 4. A blade ending at 4.5 stops in cell 2,
  // but its middle is in cell 3; adding the reach of 3 gives 7.5, which is cell 3.
  const int x0 = CellOf(lo.x - r.reach), x1 = CellOf(hi.x + r.reach);
  const int z0 = CellOf(lo.z - r.reach), z1 = CellOf(hi.z + r.reach);
  // Counted in double because cells run to a million either way, and the product would overflow an
  // int.
  const double cells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(z1) - z0 + 1);
  if (cells > static_cast<double>(r.shapes.size())) {
    // A blade swept over more cells than there are volumes: look at each volume once.
    for (uint32_t i = 0; i < r.shapes.size(); ++i) test(i);
  } else {
    for (int cx = x0; cx <= x1; ++cx)
      for (int cz = z0; cz <= z1; ++cz) {
        const uint64_t key = CellKey(cx, cz);
        // Index 0 makes this the smallest pair with that key, so the search lands on the cell's
        // first shape.
        auto it = std::lower_bound(r.cells.begin(), r.cells.end(), std::pair<uint64_t, uint32_t>(key, 0));
        for (; it != r.cells.end() && it->first == key; ++it) test(it->second);
      }
  }
  // Ordering by serial keeps the result the same whichever branch above found the shapes and
  // however the cells are sorted.
  std::sort(found.begin(), found.end(),
            [](const Found& x, const Found& y) { return x.serial != y.serial ? x.serial < y.serial : x.shape < y.shape; });
  hits->reserve(found.size());
  for (const Found& f : found) hits->push_back(r.shapes[f.shape].collider.get());
}

void OverlapWorld(Collider* c, std::vector<Collider*>* hits) {
  hits->clear();
  if (!c) return;
  detail::World& w = detail::World::Get();
  w.EnsureSerial(*c);
  // The filter passes any listed collider whatever its side, unlike Sweep, and no grid is built.
  w.OverlapAs(*c, [](const Collider* o) { return Contains(o); }, hits);
}

uint64_t SerialOf(const Collider* c) { return detail::World::SerialOf(c); }

// Returns a copy of running totals, so the cost of one stretch is the difference between two
// calls.
Counts counts() { return R().counts; }

}  // namespace eng::HitVolumes
