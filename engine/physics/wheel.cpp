/*
 * Ties WheelCollider components to one Bullet raycast vehicle per body. Enabling a wheel only
 * lists it in the World; at each step AttachWheels finds its body, and SyncWheels then builds the
 * vehicle if the set of wheels changed and copies the wheel fields into it. That order matters,
 * since AttachWheels sets the wheels_changed flag SyncWheels reads. During the simulation the
 * vehicle casts its rays through WheelRaycaster, and isGrounded and rpm read the outcome by body_
 * and index_.
 */
#include "engine/physics/wheel.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/world.h"

namespace eng {

using detail::World;

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  // IfMade rather than Get, so that tearing down a wheel does not create a world. Remove does
  // nothing for a wheel already taken out, so disable, destroy and the destructor may all call it.
  if (World* w = World::IfMade()) w->Remove(*this);
}

void WheelCollider::OnEnable() { World::Get().Add(*this); }

void WheelCollider::OnDisable() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

void WheelCollider::OnDestroy() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

namespace {
const btRaycastVehicle* VehicleOf(const Rigidbody* r) {
  return r && r->isActiveAndEnabled() ? World::VehicleOf(*r) : nullptr;
}
}  // namespace

bool WheelCollider::isGrounded() const {
  const btRaycastVehicle* v = VehicleOf(body_);
  // index_ is -1 from the time a wheel joins a body until SyncWheels builds the vehicle; until
  // then the wheel counts as in the air.
  return v && index_ >= 0 && index_ < v->getNumWheels() && v->getWheelInfo(index_).m_raycastInfo.m_isInContact;
}

float WheelCollider::rpm() const {
  const btRaycastVehicle* v = VehicleOf(body_);
  if (!v || index_ < 0 || index_ >= v->getNumWheels()) return 0;
  // Bullet keeps the spin per step; turned into turns per minute.
  return v->getWheelInfo(index_).m_deltaRotation / detail::LastStep() * 60.0f / (2 * Mathf::PI);
}

void WheelSuspension::Reflect(TypeBuilder<WheelSuspension>& t) {
  t.Field("spring", &WheelSuspension::spring)
      .Field("damper", &WheelSuspension::damper)
      .Field("targetPosition", &WheelSuspension::targetPosition);
}
ENG_DEFINE_RECORD(WheelSuspension)

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
  t.Field("radius", &WheelCollider::radius)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("suspensionSpring", &WheelCollider::suspensionSpring)
      .Field("motorTorque", &WheelCollider::motorTorque)
      .Field("brakeTorque", &WheelCollider::brakeTorque)
      .Field("steerAngle", &WheelCollider::steerAngle)
      .Field("slipStiffness", &WheelCollider::slipStiffness);
}
ENG_DEFINE_COMPONENT(WheelCollider)

}  // namespace eng

namespace eng::detail {

namespace {

// The wheels' rays see solid colliders of other bodies and the ground, on the layers a
// default ray cast sees.
struct WheelRaycaster : btVehicleRaycaster {
  btDiscreteDynamicsWorld& world;
  const btCollisionObject* self;

  WheelRaycaster(btDiscreteDynamicsWorld& w, const btCollisionObject* s) : world(w), self(s) {}

  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    Nearest(const btVector3& from, const btVector3& to, const btCollisionObject* s)
        : ClosestRayResultCallback(from, to), self(s) {}
    // This replaces the base test, so collision groups and masks play no part. The chassis is
    // skipped because a wheel's ray may start within its own shape.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && o->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
      // For a compound the triangle field holds the child's index; for a single shape ColliderOf
      // ignores it, so a mesh's triangle number does no harm.
      Collider* c = World::ColliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      // Returning the fraction unchanged discards this hit and lets the search go on to whatever
      // lies behind it.
      if (!c || c->is_trigger) return m_closestHitFraction;
      int layer = c->gameObject()->layer;
      if (layer == Physics::kIgnoreRaycastLayer) return m_closestHitFraction;
      return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
  };

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Nearest ray(from, to, self);
    world.rayTest(from, to, ray);
    // Null tells the vehicle that this wheel has no ground under it.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
};

}  // namespace

const btRaycastVehicle* World::VehicleOf(const Rigidbody& r) { return r.state_ ? r.state_->vehicle.get() : nullptr; }

void World::Add(WheelCollider& w) {
  if (w.registered_) return;
  w.registered_ = true;
  wheels_.push_back(&w);
}

void World::Remove(WheelCollider& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  std::erase(wheels_, &w);
  if (w.body_ && w.body_->state_) {
    BodyState& b = *w.body_->state_;
    std::erase(b.wheels, &w);
    // The remaining wheels' indices follow their places in the list, so they must be given out
    // again.
    b.wheels_changed = true;
    // The vehicle holds the wheel by index: made again without it before the next step.
    if (b.vehicle) {
      // The world holds a plain pointer to the vehicle, so the action leaves before the vehicle is
      // freed.
      world_->removeAction(b.vehicle.get());
      b.vehicle.reset();
    }
  }
  w.body_ = nullptr;
  w.index_ = -1;
}

// Before a step: wheels find their bodies, vehicles are made, and the fields reach them.
void World::SyncWheels(BodyState& b, float dt) {
  Rigidbody& r = *b.owner;
  if (b.wheels_changed || (b.vehicle == nullptr && !b.wheels.empty())) {
    b.wheels_changed = false;
    if (b.vehicle) world_->removeAction(b.vehicle.get());
    b.vehicle.reset();
    // After the vehicle, which points at the raycaster.
    b.raycaster.reset();
    if (b.wheels.empty()) return;
    b.raycaster = std::make_unique<WheelRaycaster>(*world_, b.body.get());
    btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
    b.vehicle->setCoordinateSystem(0, 1, 2);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    btTransform frame_inv = b.body->getWorldTransform().inverse();
    for (size_t i = 0; i < b.wheels.size(); ++i) {
      WheelCollider& w = *b.wheels[i];
      // The mount point is in the centre-of-mass frame and is taken when the vehicle is built;
      // moving the wheel's transform later has no effect until the next build.
      btVector3 at = frame_inv * ToBt(w.transform()->position());
      // The rest length 1 and radius 0.5 are overwritten from the wheel's fields further down, in
      // this same call.
      b.vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 1, 0.5f, tuning, false);
      w.index_ = static_cast<int>(i);
    }
    // For a body outside the world, AddBody adds the action when the body enters.
    if (b.in_world) world_->addAction(b.vehicle.get());
  }
  if (!b.vehicle) return;
  // The floor keeps the divisions by mass below finite.
  float mass = Mathf::Max(r.mass_, 1e-3f);
  for (WheelCollider* w : b.wheels) {
    btWheelInfo& info = b.vehicle->getWheelInfo(w->index_);
    // The radius is a divisor for the motor and brake forces, so it is kept at kMinSize or more.
    float radius = std::isfinite(w->radius) ? Mathf::Max(w->radius, kMinSize) : 0.5f;
    float travel = std::isfinite(w->suspensionDistance) ? Mathf::Max(w->suspensionDistance, 0.0f) : 0.3f;
    float target = std::isfinite(w->suspensionSpring.targetPosition)
                       ? Mathf::Clamp01(w->suspensionSpring.targetPosition)
                       : 0.5f;
    info.m_wheelsRadius = radius;
    // With a travel of 0.3 and a target of 0.5 the spring rests at 0.15; a target of 1 gives 0,
    // fully in.
    info.m_suspensionRestLength1 = travel * (1 - target);
    info.m_maxSuspensionTravelCm = travel * 100;
    // Bullet's suspension works per unit of the chassis' mass.
    info.m_suspensionStiffness = Mathf::Max(w->suspensionSpring.spring, 0.0f) / mass;
    info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation =
        Mathf::Max(w->suspensionSpring.damper, 0.0f) / mass;
    info.m_maxSuspensionForce = 1e9f;
    info.m_frictionSlip = 10.5f * Mathf::Max(w->slipStiffness, 0.0f);
    float motor = std::isfinite(w->motorTorque) ? w->motorTorque : 0;
    float brake = std::isfinite(w->brakeTorque) ? Mathf::Max(w->brakeTorque, 0.0f) : 0;
    // Torque over radius is the force at the ground: 200 N m on a 0.5 wheel pushes with 400 N.
    b.vehicle->applyEngineForce(motor / radius, w->index_);
    // Bullet's brake is the most impulse the rolling friction may take in one step.
    b.vehicle->setBrake(brake / radius * dt, w->index_);
    b.vehicle->setSteeringValue((std::isfinite(w->steerAngle) ? w->steerAngle : 0) * Mathf::Deg2Rad, w->index_);
  }
}

// Wheels find their body at each step (one may be added before its body).
void World::AttachWheels() {
  for (WheelCollider* w : wheels_) {
    Rigidbody* r = nullptr;
    // The search starts at the wheel's own object and stops at the nearest active body.
    for (Transform* t = w->transform(); t && !r; t = t->parent())
      if (auto* x = t->gameObject()->GetComponent<Rigidbody>(); x && x->isActiveAndEnabled()) r = x;
    if (r == w->body_) continue;
    if (w->body_ && w->body_->state_) {
      std::erase(w->body_->state_->wheels, w);
      w->body_->state_->wheels_changed = true;
    }
    w->body_ = r;
    w->index_ = -1;
    if (r) {
      // State() goes first, as the next line uses state_ without a null check.
      r->State().wheels.push_back(w);
      r->state_->wheels_changed = true;
    }
  }
}

}  // namespace eng::detail
