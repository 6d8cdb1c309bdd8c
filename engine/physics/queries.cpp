// Ray casts, sweeps and overlaps against the world, after bringing it up to date.
#include <algorithm>
#include <cmath>

#include "engine/physics/ray_shapes.h"
#include "engine/physics/world.h"

namespace eng::detail {

namespace {

// Each query callback uses this filter, first per object and again per reported hit. With the
// default mask, whose only clear bit is bit 2, a collider on layer 2 gives (mask >> 2) & 1 == 0
// and is skipped. The layer is read from the object at query time, so a layer change needs no
// sync.
bool Visible(const Collider* c, unsigned mask, bool triggers) {
  if (!c) return false;
  int layer = c->gameObject()->layer;
  // The range test has to come before the shift: shifting a 32-bit value by a negative count or by
  // more than 31 is undefined.
  if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return false;
  return triggers || !c->is_trigger;
}

// Objects of one collider are checked before Bullet looks closer; compounds child by child.
bool ObjectVisible(const btBroadphaseProxy* proxy, unsigned mask, bool triggers) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // The children of a compound may differ in layer and trigger setting, so the object as a whole
  // is let through and addSingleResult filters the child that was hit.
  if (o->getCollisionShape()->isCompound()) return true;
  return Visible(static_cast<const Collider*>(o->getCollisionShape()->getUserPointer()), mask, triggers);
}

// Bullet reports the child of a compound in m_triangleIndex, the same field that holds the
// triangle number for a mesh, so the value names a child only together with the object's shape. -1
// means no part was reported.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// The nearest hit on a collider the mask and the trigger setting let through.
struct NearestHit : btCollisionWorld::RayResultCallback {
  unsigned mask;
  bool triggers;
  btVector3 normal{0, 0, 0};
  Collider* collider = nullptr;

  NearestHit(int layer_mask, bool hit_triggers) : mask(static_cast<unsigned>(layer_mask)), triggers(hit_triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectVisible(proxy, mask, triggers); }

  // Returning the old fraction for a filtered hit keeps the ray going: a hidden child at 0.2 does
  // not shorten it, so a wall at 0.5 is still found. An accepted hit replaces the last one without
  // a comparison, relying on hits being reported only when nearer than m_closestHitFraction.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    Collider* c = World::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Visible(c, mask, triggers)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal =
        normal_in_world ? r.m_hitNormalLocal : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Every collider's nearest hit.
struct AllHits : btCollisionWorld::RayResultCallback {
  unsigned mask;
  bool triggers;
  struct One {
    Collider* collider;
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<One> hits;

  AllHits(int layer_mask, bool hit_triggers) : mask(static_cast<unsigned>(layer_mask)), triggers(hit_triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectVisible(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    Collider* c = World::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Visible(c, mask, triggers)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A mesh can report several triangles for one collider. Only the smallest fraction is kept, so
    // 0.7 followed by 0.4 leaves a single entry at 0.4.
    for (One& h : hits)
      if (h.collider == c) {
        if (r.m_hitFraction < h.fraction) h = {c, r.m_collisionObject, r.m_hitFraction, n};
        return m_closestHitFraction;
      }
    hits.push_back({c, r.m_collisionObject, r.m_hitFraction, n});
    return m_closestHitFraction;  // stays 1: everything behind is wanted too
  }
};

struct SweepHit : btCollisionWorld::ConvexResultCallback {
  unsigned mask;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

  SweepHit(int layer_mask, bool hit_triggers) : mask(static_cast<unsigned>(layer_mask)), triggers(hit_triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectVisible(proxy, mask, triggers); }

  // The start limit is a share of the whole sweep, not a length: over 100 units it drops hits
  // within 0.0001 units of the start. A dropped hit leaves m_closestHitFraction alone, so
  // colliders further on can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    Collider* c = World::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    // What the sphere overlaps where it starts is not a hit.
    if (!Visible(c, mask, triggers) || r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    // Despite its name, Bullet gives this point in world space for convex sweeps, so unlike the
    // normal it is never turned.
    point = r.m_hitPointLocal;
    normal = normal_in_world ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
  unsigned mask;
  bool triggers;
  const btCollisionObject* probe;
  std::vector<Collider*> found;

  OverlapHits(int layer_mask, bool hit_triggers, const btCollisionObject* p)
      : mask(static_cast<unsigned>(layer_mask)), triggers(hit_triggers), probe(p) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == probe) return false;
    return ObjectVisible(proxy, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;  // near, not touching
    // Bullet may pass the pair in either order, so the probe's side is looked up instead of
    // assumed.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    Collider* c = World::ColliderOf(other);
    // One collider can touch the probe at several points, each reported on its own; the search
    // keeps it in the list once.
    if (Visible(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

uint64_t Serial(const Collider* c) { return World::SerialOf(c); }

}  // namespace

// Expects a unit direction and a finite reach, since distances come from fraction * reach: a hit
// at 0.2 of a reach of 50 is 10 units away. hit may be null when only the answer matters, and a
// miss leaves *hit as it was.
bool World::Raycast(const Vector3& origin, const Vector3& direction, float reach, int layer_mask, bool triggers,
                    RaycastHit* hit) {
  // Must run before the cast, or the ray would meet old poses and shapes. The mask is passed on
  // because query-only colliders get their bounds refreshed only when their layer is asked for.
  QuerySync(layer_mask);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * reach);
  // Checking the end point covers all the inputs, as a NaN or infinity in origin, direction or
  // reach carries into it.
  if (!std::isfinite(to.x()) || !std::isfinite(to.y()) || !std::isfinite(to.z())) return false;
  NearestHit nearest(layer_mask, triggers);
  // Other convex shapes: the GJK cast lands within 1e-3 of their surfaces with exact
  // normals; the default one strays ten times further and tilts normals.
  nearest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayTestWorld(*world_, from, to, nearest);
  if (!nearest.collider) return false;
  if (hit) {
    Collider* c = nearest.collider;
    // Bullet casts against a scaled mesh in its unscaled space and turns that normal by the
    // rotation alone; scaling it by the inverse scale makes it the scaled surface's normal.
    btVector3 n = nearest.normal;
    if (!nearest.m_collisionObject->getCollisionShape()->isCompound()) {
      const btMatrix3x3& basis = nearest.m_collisionObject->getWorldTransform().getBasis();
      // The transpose undoes the rotation, the division applies the inverse scale, and basis turns
      // the result back to world axes. With scale (2, 1, 1), a local normal (0.707, 0.707, 0)
      // becomes (0.354, 0.707, 0), which normalizes to (0.447, 0.894, 0).
      n = basis * ((basis.transpose() * n) / c->body_->shape_scale);
    }
    hit->distance = nearest.m_closestHitFraction * reach;
    hit->point = origin + direction * hit->distance;
    hit->normal = FromBt(n.safeNormalize());
    hit->collider = c;
    hit->rigidbody = BodyOf(c);
  }
  return true;
}

std::vector<RaycastHit> World::RaycastAll(const Vector3& origin, const Vector3& direction, float reach,
                                          int layer_mask, bool triggers) {
  QuerySync(layer_mask);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * reach);
  if (!std::isfinite(to.x()) || !std::isfinite(to.y()) || !std::isfinite(to.z())) return {};
  AllHits all(layer_mask, triggers);
  // The same cast method as in Raycast, so both functions agree on distances and normals.
  all.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  RayTestWorld(*world_, from, to, all);
  std::vector<RaycastHit> out;
  out.reserve(all.hits.size());
  for (const AllHits::One& h : all.hits) {
    btVector3 n = h.normal;
    if (!h.object->getCollisionShape()->isCompound()) {
      const btMatrix3x3& basis = h.object->getWorldTransform().getBasis();
      n = basis * ((basis.transpose() * n) / h.collider->body_->shape_scale);
    }
    RaycastHit r;
    r.distance = h.fraction * reach;
    r.point = origin + direction * r.distance;
    r.normal = FromBt(n.safeNormalize());
    r.collider = h.collider;
    r.rigidbody = BodyOf(h.collider);
    out.push_back(r);
  }
  // Hits arrive in no useful order. AllHits keeps one entry per collider, so the serial settles
  // equal distances: two hits at 5 with serials 9 and 3 come out as 3, then 9.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : Serial(a.collider) < Serial(b.collider);
  });
  return out;
}

// The fraction measures the centre's path, while the point lies on the surface hit. A sphere of
// radius 0.5 dropped from height 5 onto ground at 0 with a reach of 10 hits at fraction 0.45:
// distance 4.5, point at height 0.
bool World::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float reach, int layer_mask,
                       bool triggers, RaycastHit* hit) {
  QuerySync(layer_mask);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * reach));
  if (!std::isfinite(to.getOrigin().x()) || !std::isfinite(to.getOrigin().y()) || !std::isfinite(to.getOrigin().z()))
    return false;
  SweepHit sweep(layer_mask, triggers);
  // The last argument is the penetration Bullet may allow in the sweep; 0 asks for the first
  // touch.
  world_->convexSweepTest(&sphere, from, to, sweep, 0);
  if (!sweep.collider) return false;
  if (hit) {
    hit->distance = sweep.m_closestHitFraction * reach;
    hit->point = FromBt(sweep.point);
    hit->normal = FromBt(sweep.normal.safeNormalize());
    hit->collider = sweep.collider;
    hit->rigidbody = BodyOf(sweep.collider);
  }
  return true;
}

std::vector<Collider*> World::Overlap(btConvexShape& shape, const btTransform& pose, int layer_mask, bool triggers) {
  QuerySync(layer_mask);
  // The probe lives only for this call and is never added to the world, so it pushes nothing and
  // needs no removal. It only points at shape, which the caller keeps alive meanwhile.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapHits hits(layer_mask, triggers, &probe);
  world_->contactTest(&probe, hits);
  std::sort(hits.found.begin(), hits.found.end(),
            [](const Collider* a, const Collider* b) { return Serial(a) < Serial(b); });
  return hits.found;
}

}  // namespace eng::detail
