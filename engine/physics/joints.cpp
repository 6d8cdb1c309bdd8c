/*
 * Carries joints through their life in the physics world: enabling one only lists it, and
 * PrepareJoints makes its Bullet constraint once the bodies it needs are in the world.
 * PrepareJoints also retunes existing constraints from the fields, and StepJoints reads the
 * feedback Bullet wrote in the step and breaks what was overloaded. A break removes the constraint
 * at once but only queues the news, which DeliverJointBreaks passes on before destroying the
 * component. The World lists joints by plain pointer, so Remove must run before a joint goes away.
 */
#include "engine/physics/joints.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/world.h"

namespace eng {

using detail::FromBt;
using detail::ToBt;
using detail::World;

Joint::Joint() : feedback_(std::make_unique<btJointFeedback>()) {}

Joint::~Joint() {
  // IfMade rather than Get, so that teardown does not create a world. Remove ignores an unlisted
  // joint, so disable, destroy and this destructor can each call it.
  if (World* w = World::IfMade()) w->Remove(*this);
}

void Joint::OnEnable() { World::Get().Add(*this); }

void Joint::OnDisable() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

void Joint::OnDestroy() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

// Zero without a constraint, as the feedback would still hold the numbers of the last one.
Vector3 Joint::currentForce() const { return constraint_ ? FromBt(feedback_->m_appliedForceBodyA) : Vector3::zero(); }

Vector3 Joint::currentTorque() const {
  return constraint_ ? FromBt(feedback_->m_appliedTorqueBodyA) : Vector3::zero();
}

bool Joint::Connects(const Rigidbody& r) const { return own_ == &r || other_ == &r; }

void Joint::Break(float force) { World::Get().BreakJoint(*this, force); }

btTypedConstraint* FixedJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& in_a, const btTransform& in_b) {
  return new btFixedConstraint(a, b, in_a, in_b);
}

btTypedConstraint* HingeJoint::Make(btRigidBody& a, btRigidBody& b, const btTransform& in_a, const btTransform& in_b) {
  return new btHingeConstraint(a, b, in_a, in_b, false);
}

void HingeJoint::Tune(float dt) {
  auto* h = static_cast<btHingeConstraint*>(constraint_.get());
  if (useLimits)
    h->setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad, 0.9f, 0.3f, 0.0f);  // no bounce
  else
    h->setLimit(1, -1);  // lower above upper: free
  // Bullet bounds the motor by impulse, not torque, hence the factor dt: a force of 10 over a step
  // of 0.02 allows 0.2. A negative force counts as 0.
  if (useMotor)
    h->enableAngularMotor(true, motor.targetVelocity * Mathf::Deg2Rad, Mathf::Max(motor.force, 0.0f) * dt);
  else
    h->enableMotor(false);
  // The hinge has a single Bullet motor, which the spring borrows, so it must stay off while the
  // real motor uses it. If the checks below fail, the motor stays disabled from the branch above.
  if (useSpring && !useMotor) {
    // Bullet's motor drives towards the target within one step, so the spring is stable at
    // any stiffness; the spring and damper only bound the torque it may use.
    float off = spring.targetPosition - angle();
    // With spring 2, damper 0.5, target 30, angle 10 and speed 40 the bound is 2 * 20 + 0.5 * 40 =
    // 60.
    float torque = Mathf::Abs(spring.spring * off) + Mathf::Abs(spring.damper * velocity());
    if (std::isfinite(torque) && dt > 0) {
      // setMotorTarget works out the speed that covers the remaining angle in dt, so dt must not
      // be zero. The next call hands that speed back unchanged, only to set the impulse bound with
      // it.
      h->setMotorTarget(spring.targetPosition * Mathf::Deg2Rad, dt);
      h->enableAngularMotor(true, h->getMotorTargetVelocity(), torque * dt);
    }
  }
}

float HingeJoint::angle() const {
  auto* h = static_cast<btHingeConstraint*>(constraint_.get());
  return h ? h->getHingeAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint::velocity() const {
  auto* h = static_cast<btHingeConstraint*>(constraint_.get());
  if (!h) return 0;
  const btRigidBody& a = h->getRigidBodyA();
  const btRigidBody& b = h->getRigidBodyB();
  // Column 2 is the frame's z, which PrepareJoints laid along the hinge axis. It is turned by body
  // a's present rotation, so the axis follows the body.
  btVector3 axis_world = a.getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
  return (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis_world) * Mathf::Rad2Deg;
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("breakForce", &Joint::breakForce)
      .Field("breakTorque", &Joint::breakTorque);
}
ENG_DEFINE_COMPONENT(Joint)

void FixedJoint::Reflect(TypeBuilder<FixedJoint>&) {}
ENG_DEFINE_COMPONENT(FixedJoint)

void JointLimits::Reflect(TypeBuilder<JointLimits>& t) { t.Field("min", &JointLimits::min).Field("max", &JointLimits::max); }
ENG_DEFINE_RECORD(JointLimits)

void JointMotor::Reflect(TypeBuilder<JointMotor>& t) {
  t.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force);
}
ENG_DEFINE_RECORD(JointMotor)

void JointSpring::Reflect(TypeBuilder<JointSpring>& t) {
  t.Field("spring", &JointSpring::spring)
      .Field("damper", &JointSpring::damper)
      .Field("targetPosition", &JointSpring::targetPosition);
}
ENG_DEFINE_RECORD(JointSpring)

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
  t.Field("useLimits", &HingeJoint::useLimits)
      .Field("useMotor", &HingeJoint::useMotor)
      .Field("useSpring", &HingeJoint::useSpring)
      .Field("limits", &HingeJoint::limits)
      .Field("motor", &HingeJoint::motor)
      .Field("spring", &HingeJoint::spring);
}
ENG_DEFINE_COMPONENT(HingeJoint)

}  // namespace eng

namespace eng::detail {

// The flag keeps a joint from being listed twice. No constraint is made here, since the bodies may
// not be in the world yet.
void World::Add(Joint& j) {
  if (j.registered_) return;
  j.registered_ = true;
  joints_.push_back(&j);
}

void World::Remove(Joint& j) {
  if (!j.registered_) return;
  j.registered_ = false;
  std::erase(joints_, &j);
  if (j.constraint_) {
    // The world holds a plain pointer to the constraint, so it must let go before the reset frees
    // it.
    world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
  }
  j.own_ = j.other_ = nullptr;
}

void World::BreakJoint(Joint& j, float force) {
  // A joint breaks once: broken_ is not cleared here, and PrepareJoints passes over a broken joint
  // even if it is listed again.
  if (j.broken_) return;
  j.broken_ = true;
  Remove(j);
  broken_joints_.push_back({Ref<Joint>(&j), force});
}

namespace {
bool InWorld(Rigidbody* r) { return r && BulletBody(*r) && r->isActiveAndEnabled(); }
}  // namespace

// Makes the constraints of joints whose bodies are ready, and tunes the others.
void World::PrepareJoints(float dt) {
  // Break erases from joints_, so the loop walks a copy and checks registered_ for joints dropped
  // meanwhile.
  for (Joint* j : std::vector<Joint*>(joints_)) {
    if (j->broken_ || !j->registered_) continue;
    if (j->constraint_) {
      // An emptied connectedBody would otherwise read as a joint to the world; had_connected_
      // tells the two apart.
      if (j->had_connected_ && !j->connectedBody) {
        j->Break(0);
        continue;
      }
      j->Tune(dt);
      continue;
    }
    Rigidbody* own = j->GetComponent<Rigidbody>();
    Rigidbody* other = j->connectedBody.get();
    // Not an error: the joint stays listed and is tried again at the next call.
    if (!InWorld(own) || (other && !InWorld(other))) continue;
    if (other == own) {
      LogError("physics: " + j->Info().name + " on " + DumpName(j->gameObject()) + " is connected to its own body");
      j->Break(0);
      continue;
    }
    btRigidBody& a = *BulletBody(*own);
    btRigidBody& b = other ? *BulletBody(*other) : btTypedConstraint::getFixedBody();
    const Transform& t = *j->transform();
    Vector3 axis = t.TransformDirection(j->axis).normalized();
    if (axis == Vector3::zero() || !Finite(axis)) axis = t.right();
    btVector3 z(0, 0, 1), to = ToBt(axis).normalized();
    // One world frame, z along the axis and origin at the anchor, is written in each body's own
    // space, so the present pose becomes the rest pose. With unrotated bodies at x = 2 and x = 5
    // and the anchor at x = 3, the origins are x = 1 and x = -2.
    btTransform frame(shortestArcQuatNormalize2(z, to), ToBt(t.TransformPoint(j->anchor)));
    btTransform in_a = a.getWorldTransform().inverse() * frame;
    btTransform in_b = b.getWorldTransform().inverse() * frame;
    j->constraint_.reset(j->Make(a, b, in_a, in_b));
    j->constraint_->setJointFeedback(j->feedback_.get());
    j->constraint_->enableFeedback(true);
    j->own_ = own;
    j->other_ = other;
    j->had_connected_ = other != nullptr;
    j->Tune(dt);
    world_->addConstraint(j->constraint_.get(), true);  // the two bodies pass through each other
  }
}

// Breaks what was pulled too hard in the step just taken.
void World::StepJoints() {
  float dt = LastStep();
  for (Joint* j : std::vector<Joint*>(joints_)) {
    if (!j->constraint_ || dt <= 0) continue;
    float force = j->feedback_->m_appliedForceBodyA.length();
    float torque = j->feedback_->m_appliedTorqueBodyA.length();
    // Strictly greater, so a load equal to the limit holds and the default infinity does not
    // break. The force is what gets reported, even when the torque was too much.
    if (force > j->breakForce || torque > j->breakTorque) j->Break(force);
  }
}

void World::DeliverJointBreaks() {
  // Taking the list first leaves breaks caused by the receivers queued for the next delivery.
  auto broken = std::move(broken_joints_);
  broken_joints_.clear();
  Runtime& rt = Runtime::Get();
  for (auto& [joint, force] : broken) {
    Joint* j = joint.get();
    if (!j) continue;
    Object* o = j->gameObject();
    Ref<Object> alive(o);
    // A receiver may destroy the object or change its components, so the handle and the size are
    // checked again at each turn.
    for (size_t i = 0; alive && i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (auto* r = dynamic_cast<ContactReceiver*>(c)) {
        float f = force;
        rt.SafeCall(*c, "OnJointBreak", [r, f] { r->OnJointBreak(f); });
      }
    }
    if (joint) eng::Destroy(joint.get());
  }
}

}  // namespace eng::detail
