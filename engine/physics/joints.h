#pragma once
// Joints between rigid bodies: fixed and hinge, over Bullet's constraints. A joint sits on
// an object with a Rigidbody and ties it to `connectedBody`, or to the world when that is
// empty. A joint pulled beyond its break force or torque breaks: it leaves the world at
// once, the object's ContactReceivers get OnJointBreak in the next Contacts phase, and the
// joint component is destroyed (handles read empty after that frame). Losing either body
// (disabled or destroyed) breaks it the same way, with force 0.
#include <memory>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;
struct btJointFeedback;

namespace eng {

class Joint : public Component {
  ENG_COMPONENT(Joint, Component)
 public:
  Ref<Rigidbody> connectedBody;  // empty: the world
  Vector3 anchor;                // in this object's local space
  Vector3 axis{1, 0, 0};         // the hinge axis, in this object's local space
  float breakForce = Mathf::Infinity;
  float breakTorque = Mathf::Infinity;

  Joint();
  ~Joint() override;
  // What the joint applied to this body in the last fixed step.
  Vector3 currentForce() const;
  Vector3 currentTorque() const;

  static void Reflect(TypeBuilder<Joint>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::World;
  // The Bullet constraint between a and b (b may be the fixed world body), with the
  // joint's frame given in each body's own frame.
  virtual btTypedConstraint* Make(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                  const btTransform& in_b) = 0;
  // Before each step: limits, motor and spring as the fields say now.
  virtual void Tune(float /*dt*/) {}
  bool Connects(const Rigidbody& r) const;
  // Takes the constraint out of the world now; the call and the destroy come later.
  void Break(float force);

 protected:
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* own_ = nullptr;
  Rigidbody* other_ = nullptr;

 private:
  std::unique_ptr<btJointFeedback> feedback_;
  bool had_connected_ = false;  // connectedBody was set when the constraint was made
  bool broken_ = false;
  bool registered_ = false;
};

// Holds the two bodies in the pose they had when it was made.
class FixedJoint : public Joint {
  ENG_COMPONENT(FixedJoint, Joint)
 public:
  static void Reflect(TypeBuilder<FixedJoint>& t);

 private:
  btTypedConstraint* Make(btRigidBody& a, btRigidBody& b, const btTransform& in_a, const btTransform& in_b) override;
};

// Angles in degrees, measured from the pose the bodies had when the joint was made.
struct JointLimits {
  ENG_RECORD(JointLimits)
 public:
  float min = 0;
  float max = 0;
  static void Reflect(TypeBuilder<JointLimits>& t);
};

// Turns the hinge at targetVelocity (degrees per second) with at most `force` (N m).
struct JointMotor {
  ENG_RECORD(JointMotor)
 public:
  float targetVelocity = 0;
  float force = 0;
  static void Reflect(TypeBuilder<JointMotor>& t);
};

// Pulls the hinge towards targetPosition (degrees) with at most spring * |target - angle|
// + damper * |angular speed| (N m, angles in degrees). A motor, when on, takes precedence.
struct JointSpring {
  ENG_RECORD(JointSpring)
 public:
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
  static void Reflect(TypeBuilder<JointSpring>& t);
};

// Turns about `axis` through `anchor`.
class HingeJoint : public Joint {
  ENG_COMPONENT(HingeJoint, Joint)
 public:
  bool useLimits = false;
  bool useMotor = false;
  bool useSpring = false;
  JointLimits limits;
  JointMotor motor;
  JointSpring spring;

  float angle() const;     // degrees
  float velocity() const;  // degrees per second

  static void Reflect(TypeBuilder<HingeJoint>& t);

 private:
  btTypedConstraint* Make(btRigidBody& a, btRigidBody& b, const btTransform& in_a, const btTransform& in_b) override;
  void Tune(float dt) override;
};

}  // namespace eng
