#pragma once
// The campaign map camera: the pivot "Camera", its tilted child and the holder of the
// rendering camera. So far it holds what the save slots keep of it (its distance and its
// pitch) and the object it follows; following and zooming come with the map camera.
#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace eng {
class Camera;
}

class sc_global_camera : public eng::Behaviour {
  ENG_COMPONENT(sc_global_camera, eng::Behaviour)
 public:
  float distance = 0;
  eng::Ref<eng::Transform> target;  // what the camera follows
  eng::Ref<eng::Camera> main_camera;
  eng::Ref<eng::Transform> camera_child;  // holds a fixed tilt
  eng::Ref<eng::Transform> camera_main;   // under camera_child; its local z is the zoom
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
