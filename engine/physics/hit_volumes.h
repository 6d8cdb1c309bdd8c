#pragma once
// Hit volumes: the bodies, shields and blades a swung blade is tested against, outside the
// dynamic world. Bullet's world holds only what must push or be hit by rays; a blade kept
// there cost a synced pose and a broadphase entry a bone-deep trigger every step. A sweep
// reads the listed colliders' poses from their transforms, keeps its own broadphase (a grid
// over x and z, built at the first sweep of a frame), skips the sweeping side's volumes
// before any narrow test, and meets capsules, spheres and boxes in closed form.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace eng {

class Collider;

namespace HitVolumes {

// Lists a capsule, sphere or box collider as a volume of `side`, or moves it to that side.
// It is tested only while enabled on an active object, and drops out when destroyed.
// Another kind of collider is refused with a log line.
void Add(Collider* c, int side);
void Remove(const Collider* c);
bool Contains(const Collider* c);

// A blade's core, the segment a-b, grown by `radius`.
struct Blade {
  Vector3 a, b;
  float radius = 0;
};
// The blade of a collider as it stands now: a capsule's own core; a box's longest axis
// through its middle, as long as the box less the radius (its larger half size across)
// at each end; a sphere's centre. False for a mesh.
bool BladeOf(const Collider& c, Blade* blade);

// The listed volumes, other than `side`'s, that a blade moving from `from` to `to` over the
// frame touches on the way, each once, in the order the colliders were made (the order a
// trigger's contacts of one step come in). `from` equal to `to` tests one pose. *hits is
// cleared first.
void Sweep(const Blade& from, const Blade& to, int side, std::vector<Collider*>* hits);

// The colliders of the dynamic world that `c`, a collider kept out of it, overlaps now, as
// its trigger on its body would (the layer matrix, ignored pairs, the body's own colliders
// left out; overlap only, no contact points): the listed volumes left out before any
// narrow test; in the order the colliders were made. *hits is cleared first.
void OverlapWorld(Collider* c, std::vector<Collider*>* hits);

// The order of a collider's contacts: when it was made (0 for one the physics never saw).
uint64_t SerialOf(const Collider* c);

// What sweeps have done: sweeps, broadphase builds (one a frame with sweeps), volumes the
// grid offered, and narrow tests (own side skipped before). For tests and benchmarks.
struct Counts {
  uint64_t sweeps = 0;
  uint64_t builds = 0;
  uint64_t candidates = 0;
  uint64_t narrow = 0;
};
Counts counts();

}  // namespace HitVolumes

}  // namespace eng
