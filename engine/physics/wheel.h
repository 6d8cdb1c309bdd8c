#pragma once
// A wheel on a body, over Bullet's raycast vehicle: a ray from the wheel's transform down
// the body's down axis finds the ground, a spring holds the body up, and the wheel drives,
// brakes and steers along the body's forward axis. Wheels of one body make one vehicle.
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace eng {

// Spring (N per unit) and damper (N per unit per second) of the suspension;
// targetPosition is where it rests, 0 fully out .. 1 fully in.
struct WheelSuspension {
  ENG_RECORD(WheelSuspension)
 public:
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
  static void Reflect(TypeBuilder<WheelSuspension>& t);
};

// On an object under (or with) a Rigidbody; the transform's position is the top of the
// suspension. Not a collider: the body's own colliders take the knocks.
class WheelCollider : public Component {
  ENG_COMPONENT(WheelCollider, Component)
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  WheelSuspension suspensionSpring;
  float motorTorque = 0;  // N m; positive drives forward
  float brakeTorque = 0;  // N m, >= 0
  float steerAngle = 0;   // degrees about the body's up axis; positive turns right
  // Grip: how much sideways and forward force the tyre takes per unit of load (1: Bullet's
  // usual tyre, about a road's).
  float slipStiffness = 1;

  WheelCollider();
  ~WheelCollider() override;

  bool isGrounded() const;
  float rpm() const;

  static void Reflect(TypeBuilder<WheelCollider>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::World;
  Rigidbody* body_ = nullptr;  // whose vehicle it is in
  int index_ = -1;             // its wheel in the vehicle
  bool registered_ = false;
};

}  // namespace eng
