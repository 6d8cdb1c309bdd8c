#pragma once
// The campaign map's orbit camera on the pivot "Camera": it follows the player's army,
// zooms its holder along the tilted child and pitches the pivot, by pinch and drag on a
// touch screen, by the wheel, W and S (and a right-button drag) on a desktop.
#include <optional>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace eng {
class Camera;
}
class sc_global_input;
class sc_post_process;

enum class EnumCameraCondition { None = 0, Zooming = 1, Rotate = 2 };

class sc_global_camera : public eng::Behaviour {
  ENG_COMPONENT(sc_global_camera, eng::Behaviour)
 public:
  eng::Ref<sc_global_input> script_input;
  eng::Ref<sc_post_process> script_post_process;  // switched by the options' "postprocessing"
  eng::Ref<eng::Transform> target;  // what the camera follows
  eng::Ref<eng::Camera> main_camera;
  eng::Ref<eng::Transform> camera_child;  // holds a fixed tilt
  eng::Ref<eng::Transform> camera_main;   // under camera_child; its local z is the zoom
  EnumCameraCondition condition = EnumCameraCondition::None;  // this frame's gesture
  bool controll = true;  // gestures and keys are taken
  float speed = 10;      // follow and zoom smoothing rate
  float angle = 45;      // tilt of camera_child
  float distance = 10;   // wanted zoom distance
  float distance_max = 100;
  float distance_min = 5;
  float angle_max = 90;  // pivot pitch limits
  float angle_min = 10;
  float touch_delta = 0;   // zoom speed from this frame's pinch
  float touch_rotate = 0;  // pitch speed from this frame's drag

  // Pitch in degrees about the horizontal axis; the other two angles are 0.
  void SetAngle(float _angle);
  // The pivot's pitch, 0 to 360.
  float GetAngle() const;
  // The view a slot kept, within the limits: a damaged slot's distance or pitch would put
  // the camera far off the map or under it. The pitch is read as GetAngle writes it, so
  // 350 is 10 degrees below the horizon. Either may be missing.
  void LoadView(std::optional<float> _distance, std::optional<float> _angle);
  // This frame's gesture from the touches (and the desktop's right-button drag).
  void DoubleTouch();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_global_camera>& t);

 private:
  // The pitch is kept as a number: read back from a rotation past 90 degrees it would
  // fold to below 90, and a drag at the limit would rock the camera back and forth.
  float angle_ = 0;
  bool angle_set_ = false;
  bool CanPress(const eng::Vector2& p) const;
};
