#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"

namespace eng::detail {

namespace {

World* g_world = nullptr;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The nearest hit on a collider the mask and the trigger setting let through.
struct NearestHit : btCollisionWorld::RayResultCallback {
  unsigned mask;
  bool triggers;
  btVector3 normal{0, 0, 0};

  NearestHit(int layer_mask, bool hit_triggers) : mask(static_cast<unsigned>(layer_mask)), triggers(hit_triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    if (!c) return false;
    int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return false;
    return triggers || !c->is_trigger;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal =
        normal_in_world ? r.m_hitNormalLocal : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

void Report(ColliderBody& b, const Collider& c, const std::string& problem) {
  if (b.reported) return;
  b.reported = true;
  LogError("physics: " + c.Info().name + " on " + DumpName(c.gameObject()) + " " + problem);
}

World& World::Get() {
  if (!g_world) g_world = new World();
  return *g_world;
}

World* World::IfMade() { return g_world; }

namespace {
// Before the first collider there is no world to bring up to date.
void SyncWorld() {
  if (g_world) g_world->Sync();
}
}  // namespace

World::World()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
}

void World::Add(Collider& c) {
  if (c.registered_) return;
  if (!c.body_) {
    c.body_ = std::make_unique<ColliderBody>();
    c.body_->object.setUserPointer(&c);
  }
  c.registered_ = true;
  colliders_.push_back(&c);
}

void World::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
  ColliderBody& b = *c.body_;
  if (b.in_world) {
    world_->removeCollisionObject(&b.object);
    b.in_world = false;
  }
}

void World::Fit(Collider& c) {
  ColliderBody& b = *c.body_;
  const Transform& t = *c.transform();
  if (t.poseVersion() != b.pose_version || !(c.center == b.pose_center)) {
    b.pose_version = t.poseVersion();
    b.pose_center = c.center;
    b.pose_scale = t.lossyScale();
    b.pose_position = t.TransformPoint(c.center);
    b.pose_rotation = t.rotation();
  }
  Vector3 scale = b.pose_scale;
  Vector3 position = b.pose_position;
  Quaternion rotation = b.pose_rotation;
  bool ok = Finite(scale) && Finite(position) && Finite(rotation);
  if (!ok) Report(b, c, "has a transform that is not finite; it is left out of the world");
  ok = ok && c.FitShape(b, scale);
  if (b.in_world && (!ok || b.replaced)) {
    world_->removeCollisionObject(&b.object);
    b.in_world = false;
  }
  if (b.replaced) {
    b.object.setCollisionShape(b.shape.get());
    b.old_shape.reset();
    b.old_mesh.reset();
    b.replaced = false;
  }
  if (!ok || !b.shape) return;
  rotation.Normalize();
  b.object.setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position)));
  // Static colliders for now; triggers take part in queries but will get no contact response.
  b.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c.is_trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  if (!b.in_world) {
    world_->addCollisionObject(&b.object, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    b.in_world = true;
  }
}

void World::Sync() {
  for (Collider* c : colliders_) Fit(*c);
  world_->updateAabbs();
}

bool World::Raycast(const Vector3& origin, const Vector3& direction, float reach, int layer_mask, RaycastHit* hit) {
  Sync();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * reach);
  if (!std::isfinite(to.x()) || !std::isfinite(to.y()) || !std::isfinite(to.z())) return false;
  NearestHit nearest(layer_mask, Physics::queries_hit_triggers);
  // The GJK cast lands within 1e-3 of box and sphere surfaces with exact normals; the
  // default one strays ten times further and tilts normals.
  nearest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return false;
  if (hit) {
    auto* c = static_cast<Collider*>(nearest.m_collisionObject->getUserPointer());
    // Bullet casts against a scaled mesh in its unscaled space and turns that normal by the
    // rotation alone; scaling it by the inverse scale makes it the scaled surface's normal.
    const btMatrix3x3& basis = nearest.m_collisionObject->getWorldTransform().getBasis();
    btVector3 n = basis * ((basis.transpose() * nearest.normal) / c->body_->shape_scale);
    hit->distance = nearest.m_closestHitFraction * reach;
    hit->point = origin + direction * hit->distance;
    hit->normal = FromBt(n.safeNormalize());
    hit->collider = c;
  }
  return true;
}

}  // namespace eng::detail

namespace eng {

// The fixed step will advance the simulation here; for now it brings the poses up to date.
void services::InstallPhysics(Runtime& rt) {
  rt.AddPhaseHook(Phase::PhysicsStep, detail::SyncWorld, "physics");
}

// The colliders left with their objects; the world itself lives on, empty.
void services::ResetPhysics() { Physics::queries_hit_triggers = true; }

}  // namespace eng
