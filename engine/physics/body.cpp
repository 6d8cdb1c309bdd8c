// Rigid bodies: the component's side. What it asks is kept in its BodyState and reaches
// Bullet at once (velocities, flags) or at the next fixed step (forces, moves).
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/world.h"

namespace eng {

using detail::BodyState;
using detail::FromBt;
using detail::ToBt;
using detail::World;

// Bridges a component's fields to a Bullet body that is made lazily. Until something calls
// State(), setters that need no body only store their field, and State() applies the stored values
// when it builds the body. After that, velocities, factors and gravity go straight to Bullet,
// forces add up in BodyState, and changes of mass, kinematic state or centre of mass raise its
// rebuild flag and call ColliderChanged(). Vector and float setters pass through Refuse() first,
// so a NaN or infinity does not reach the body by that way.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world must let go of the body before state_ is destroyed with this object. IfMade() is
  // used, not Get(), so that teardown does not create a world just to leave it.
  if (World* w = World::IfMade()) w->Remove(*this);
}

BodyState& Rigidbody::State() {
  if (!state_) {
    state_ = std::make_unique<BodyState>();
    // state_ is set before SetConstraints and SetUseGravity run below, because both return early
    // while it is null.
    state_->owner = this;
    // The body keeps a pointer to compound, so the BodyState must stay at one address for as long
    // as the body lives; the heap allocation sees to that.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &state_->compound, btVector3(1, 1, 1));
    state_->body = std::make_unique<btRigidBody>(info);
    state_->body->setUserPointer(this);
    state_->body->setSleepingThresholds(0.05f, 0.05f);
    SetConstraints(constraints_);
    SetUseGravity(use_gravity_);
  }
  return *state_;
}

void Rigidbody::OnEnable() {
  // Values from a scene file or a copy are checked as they come in.
  if (!std::isfinite(mass_) || mass_ <= 0) {
    LogError("physics: Rigidbody on " + DumpName(gameObject()) + " has mass " + std::to_string(mass_) +
             "; using 1");
    mass_ = 1;
  }
  // NaN compares false with everything, so the sign test alone would let it through; isfinite
  // catches it.
  if (!std::isfinite(drag_) || drag_ < 0) drag_ = 0;
  if (!std::isfinite(angular_drag_) || angular_drag_ < 0) angular_drag_ = 0.05f;
  World::Get().Add(*this);
  // Resets damping_dt just as SetDrag and SetAngularDrag do, since the two drags may have been
  // corrected above.
  State().damping_dt = 0;
}

void Rigidbody::OnDisable() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

// Returns true when the value was refused, so callers leave at once and the old state stays as it
// was.
bool Rigidbody::Refuse(const char* what, const Vector3& v) const {
  if (detail::Finite(v)) return false;
  LogError(std::string("physics: ") + what + " on " + DumpName(gameObject()) +
           " refused a value that is not finite");
  return true;
}

bool Rigidbody::Refuse(const char* what, float v) const {
  if (std::isfinite(v)) return false;
  LogError(std::string("physics: ") + what + " on " + DumpName(gameObject()) +
           " refused a value that is not finite");
  return true;
}

void Rigidbody::SetMass(float m) {
  if (Refuse("SetMass", m)) return;
  if (m <= 0) {
    LogError("physics: SetMass on " + DumpName(gameObject()) + " refused mass " + std::to_string(m) +
             "; a body's mass is above 0");
    return;
  }
  mass_ = m;
  // With no body yet there is nothing to mark: State() passes mass_ to the constructor.
  if (state_) state_->mass_dirty = state_->rebuild = true;
  detail::ColliderChanged();
}

void Rigidbody::SetDrag(float d) {
  // A negative drag is dropped without a log, while one that is not finite is logged by Refuse.
  // Zero is accepted.
  if (Refuse("SetDrag", d) || d < 0) return;
  drag_ = d;
  if (state_) state_->damping_dt = 0;
}

void Rigidbody::SetAngularDrag(float d) {
  if (Refuse("SetAngularDrag", d) || d < 0) return;
  angular_drag_ = d;
  if (state_) state_->damping_dt = 0;
}

void Rigidbody::SetUseGravity(bool on) {
  use_gravity_ = on;
  if (!state_) return;
  btRigidBody& b = *state_->body;
  int flags = b.getFlags();
  // Without this flag Bullet gives a body the world's gravity when it is added or when the world's
  // gravity is set, undoing the zero below.
  b.setFlags(on ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  World* w = World::IfMade();
  b.setGravity(on && w ? w->world().getGravity() : btVector3(0, 0, 0));
  // A sleeping body is not integrated, so it would hang where it is until something else woke it.
  b.activate(true);
}

void Rigidbody::SetKinematic(bool on) {
  // Setting the same value again must not cost a rebuild and a re-add.
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (!state_) return;
  BodyState& s = *state_;
  s.mass_dirty = s.rebuild = true;
  detail::ColliderChanged();
  if (!on) {
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // in_world stands guard for the unchecked IfMade(): a body can only be in a world that exists.
  if (s.in_world) World::IfMade()->ReAdd(s);
}

void Rigidbody::SetConstraints(int c) {
  constraints_ = c & kFreezeAll;
  if (!state_) return;
  BodyState& s = *state_;
  btVector3 lin(1, 1, 1), ang(1, 1, 1);
  for (int axis = 0; axis < 3; ++axis) {
    // The three axis bits lie side by side, so shifting the X bit by 1 gives Y and by 2 gives Z.
    if (constraints_ & (kFreezePositionX << axis)) lin[axis] = 0;
    if (constraints_ & (kFreezeRotationX << axis)) ang[axis] = 0;
  }
  s.body->setLinearFactor(lin);
  s.body->setAngularFactor(ang);
  // A body that cannot turn never gets an angular velocity, so its gyroscopic term is zero:
  // the solver need not work it out (a soldier's or a horse's capsule, every step).
  const int flags = s.body->getFlags();
  const bool turns = (constraints_ & kFreezeRotation) != kFreezeRotation;
  s.body->setFlags(turns ? flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                         : flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  s.frozen_position = s.body->getWorldTransform().getOrigin();
  s.frozen_rotation = s.body->getWorldTransform().getRotation();
  s.body->activate(true);
}

Vector3 Rigidbody::velocity() const { return state_ ? FromBt(state_->body->getLinearVelocity()) : Vector3::zero(); }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (Refuse("SetVelocity", v)) return;
  btRigidBody& b = *State().body;
  // The factor is 0 on frozen axes: with X frozen, (3, 1, 0) becomes (0, 1, 0).
  b.setLinearVelocity(ToBt(v) * b.getLinearFactor());
  b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? FromBt(state_->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (Refuse("SetAngularVelocity", w)) return;
  btRigidBody& b = *State().body;
  b.setAngularVelocity(ToBt(w) * b.getAngularFactor());
  b.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& point) const {
  if (!state_ || !detail::Finite(point)) return Vector3::zero();
  const btRigidBody& b = *state_->body;
  // Bullet wants the offset from the centre of mass and returns v + w x r. Spinning at (0, 2, 0),
  // a point 1 along x adds (0, 0, -2).
  return FromBt(b.getVelocityInLocalPoint(ToBt(point) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (Refuse("AddForce", force)) return;
  BodyState& s = State();
  btVector3 f = ToBt(force);
  switch (mode) {
    // Force and Acceleration are spread over time, so they are scaled by deltaTime: 50 at 0.02 s
    // adds 1. The other two modes are added whole. Calls add up, they do not replace each other.
    case ForceMode::Force: s.impulse += f * Time::deltaTime(); break;
    case ForceMode::Impulse: s.impulse += f; break;
    case ForceMode::Acceleration: s.velocity_change += f * Time::deltaTime(); break;
    case ForceMode::VelocityChange: s.velocity_change += f; break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (Refuse("AddTorque", torque)) return;
  BodyState& s = State();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: s.angular_impulse += t * Time::deltaTime(); break;
    case ForceMode::Impulse: s.angular_impulse += t; break;
    case ForceMode::Acceleration: s.angular_change += t * Time::deltaTime(); break;
    case ForceMode::VelocityChange: s.angular_change += t; break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (Refuse("AddForceAtPosition", force) || Refuse("AddForceAtPosition", position)) return;
  AddForce(force, mode);
  // The torque is lever x force in the same mode: (0, 0, 10) applied 2 along x from the centre of
  // mass gives (0, -20, 0).
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (Refuse("MovePosition", position)) return;
  BodyState& s = State();
  // Only the target is recorded; a second call before it is used replaces the first.
  s.move_position = true;
  s.target_position = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!detail::Finite(rotation)) {
    LogError("physics: MoveRotation on " + DumpName(gameObject()) + " refused a value that is not finite");
    return;
  }
  BodyState& s = State();
  s.move_rotation = true;
  s.target_rotation = Quaternion::Normalize(rotation);
}

Vector3 Rigidbody::position() const {
  if (!state_) return transform()->position();
  const btTransform& f = state_->body->getWorldTransform();
  // Bullet's origin is the centre of mass, so the turned offset is taken off. With com (0, 1, 0)
  // and the origin at (0, 1, 0) unturned, the result is (0, 0, 0).
  return FromBt(f.getOrigin()) - FromBt(f.getRotation()) * state_->com;
}

Quaternion Rigidbody::rotation() const {
  return state_ ? FromBt(state_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::Sleep() {
  btRigidBody& b = *State().body;
  if (kinematic_) return;
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  // forceActivationState also overrides DISABLE_DEACTIVATION, which setActivationState would leave
  // in place.
  b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  btRigidBody& b = *State().body;
  if (!kinematic_) b.forceActivationState(ACTIVE_TAG);
  // activate() also clears the idle timer, so the body does not fall asleep again at once.
  b.activate(true);
}

bool Rigidbody::IsSleeping() const { return state_ && !kinematic_ && !state_->body->isActive(); }

Vector3 Rigidbody::centerOfMass() const { return state_ ? state_->com : Vector3::zero(); }

void Rigidbody::SetCenterOfMass(const Vector3& c) {
  if (Refuse("SetCenterOfMass", c)) return;
  BodyState& s = State();
  s.com_set = true;
  // centerOfMass() goes on returning the old com, since only the pending value is written here.
  s.pending_com = c;
  s.rebuild = true;
  detail::ColliderChanged();
}

void Rigidbody::ResetCenterOfMass() {
  BodyState& s = State();
  s.com_set = false;
  s.rebuild = s.mass_dirty = true;
  detail::ColliderChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (!state_) return transform()->position();
  return FromBt(state_->body->getCenterOfMassPosition());
}

}  // namespace eng
