#pragma once
// The campaign map camera. So far only what the save slots keep of it: its distance and
// its pitch.
#include "engine/core/object.h"
#include "engine/math/quaternion.h"

class sc_global_camera : public eng::Behaviour {
  ENG_COMPONENT(sc_global_camera, eng::Behaviour)
 public:
  float distance = 0;
  // Pitch in degrees about the horizontal axis; the other two angles are 0.
  void SetAngle(float angle) {
    angle_ = angle;
    transform()->SetLocalRotation(eng::Quaternion::Euler(angle, 0, 0));
  }
  float GetAngle() const { return angle_; }
  static void Reflect(eng::TypeBuilder<sc_global_camera>& t);

 private:
  float angle_ = 0;
};
