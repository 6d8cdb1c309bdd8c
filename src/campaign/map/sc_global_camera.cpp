// sc_global_camera: the map camera's gestures, zoom, pitch and follow.
#include "campaign/map/sc_global_camera.h"

#include <algorithm>
#include <cmath>

#include "battle/game/scenery/sc_post_process.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "data/functions.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace {

constexpr float kZoomSpeed = 50;   // metres a second by the wheel
constexpr float kPitchSpeed = 50;  // degrees a second by W and S
constexpr float kDragFactor = 5;   // pitch speed per pixel of drag, and zoom per pixel of pinch
constexpr float kDragMin = 5;      // pixels a frame before a finger turns the camera

}  // namespace

// `angle_` holds the pitch, so later code need not read it back from the rotation. No limit is
// applied here; callers keep to the range.
void sc_global_camera::SetAngle(float _angle) {
  angle_ = _angle;
  angle_set_ = true;
  transform()->SetLocalRotation(eng::Quaternion::Euler(_angle, 0, 0));
}

float sc_global_camera::GetAngle() const {
  // `fmod` keeps the sign of its input, so negative results are shifted into 0 to 360: a pitch of
  // -10 is reported as 350.
  const float a = std::fmod(angle_, 360.0f);
  return a < 0 ? a + 360 : a;
}

void sc_global_camera::LoadView(std::optional<float> _distance, std::optional<float> _angle) {
  // A value that is not finite is ignored, because a NaN would pass through the clamp. A missing
  // value leaves the current view alone.
  if (_distance && std::isfinite(*_distance)) distance = std::clamp(*_distance, distance_min, distance_max);
  // `remainder` undoes the 0 to 360 form before clamping: 350 becomes -10. Clamped directly, 350
  // would end up at `angle_max`.
  if (_angle && std::isfinite(*_angle)) SetAngle(std::clamp(std::remainder(*_angle, 360.0f), angle_min, angle_max));
}

void sc_global_camera::Awake() {
  // An angle set before Awake wins over the one in the scene.
  if (!angle_set_) angle_ = Functions::AngleSingle180(transform()->localEulerAngles().x);
}

void sc_global_camera::Start() {
  // `angle` is a fixed tilt of the child and is separate from `angle_`, the pitch that the
  // gestures change.
  if (camera_child) camera_child->SetLocalRotation(eng::Quaternion::Euler(angle, 0, 0));
}

// Uses its own input script or else the game's. With neither, every press is accepted.
bool sc_global_camera::CanPress(const eng::Vector2& p) const {
  sc_global_input* in = script_input.get();
  if (!in && sc_global_game::instance) in = sc_global_game::instance->script_global_input.get();
  return !in || in->CanPress(p);
}

void sc_global_camera::DoubleTouch() {
  // Both speeds are cleared each frame, so a gesture acts only in the frames in which it moves.
  touch_delta = 0;
  touch_rotate = 0;
  const auto& touches = eng::Input::touches();
  if (touches.empty()) {
    // A desktop's right-button drag tilts as one finger does.
    const eng::Vector3 m = eng::Input::mousePosition();
    const float dy = eng::Input::GetAxis("Mouse Y") * 10;
    if (eng::Input::GetMouseButton(1) && dy != 0 && CanPress({m.x, m.y})) {
      touch_rotate = -kDragFactor * dy;
      condition = EnumCameraCondition::Rotate;
    } else if (!eng::Input::GetMouseButton(1)) {
      // While the right button is held without moving, the condition stays as it was; it ends on
      // release.
      condition = EnumCameraCondition::None;
    }
    return;
  }
  if (touches.size() == 1) {
    // A finger that has dragged keeps Rotate while it stays down, so its lift is no tap.
    const eng::Touch& t = touches[0];
    if (t.phase == eng::TouchPhase::Moved && t.deltaPosition.magnitude() > kDragMin && CanPress(t.position)) {
      // Dragging up lowers the pitch: 8 pixels give -40 degrees a second, or -0.8 degrees in a
      // frame of 0.02 s.
      touch_rotate = -kDragFactor * t.deltaPosition.y;
      condition = EnumCameraCondition::Rotate;
    }
    return;
  }
  if (touches.size() == 2) {
    const eng::Touch& a = touches[0];
    const eng::Touch& b = touches[1];
    // Both fingers must be on a spot that accepts presses, or the pinch is ignored.
    if (!CanPress(a.position) || !CanPress(b.position)) return;
    // Spreading fingers give a negative speed: closer.
    const float now = (a.position - b.position).magnitude();
    // The frame's movement is added to each position to see how the gap is changing. A gap going
    // from 200 to 210 pixels gives (200 - 210) * 5 = -50, one metre closer in 0.02 s.
    const float next = ((a.position + a.deltaPosition) - (b.position + b.deltaPosition)).magnitude();
    touch_delta = (now - next) * kDragFactor;
    condition = EnumCameraCondition::Zooming;
  }
}

void sc_global_camera::Update() {
  const float dt = eng::Time::deltaTime();
  if (controll) {
    DoubleTouch();
    if (touch_delta == 0) {
      // The test comes before the step, so the wheel may pass a limit by one frame's step.
      const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
      if (wheel > 0 && distance > distance_min)
        distance -= kZoomSpeed * dt;
      else if (wheel < 0 && distance < distance_max)
        distance += kZoomSpeed * dt;
    } else {
      // A pinch can change the distance by a lot in one frame, so the result is clamped.
      distance = eng::Mathf::Clamp(distance + touch_delta * dt, distance_min, distance_max);
    }
    float pitch = Functions::AngleSingle180(angle_);
    const float before = pitch;
    // W and S work only in frames without a drag.
    if (touch_rotate == 0) {
      if (eng::Input::GetKey(eng::KeyCode::W) && pitch < angle_max) pitch += kPitchSpeed * dt;
      // Each direction is tested against its own limit, so a pitch already past one limit can
      // still move back.
      if (eng::Input::GetKey(eng::KeyCode::S) && pitch > angle_min) pitch -= kPitchSpeed * dt;
    } else if ((touch_rotate > 0 && pitch < angle_max) || (touch_rotate < 0 && pitch > angle_min)) {
      pitch += touch_rotate * dt;
    }
    // The rotation is written only when the pitch has changed.
    if (pitch != before) SetAngle(pitch);
  }
  // Following goes on even when `controll` is off; that flag stops only the player's input.
  if (target) {
    // Clamped so that a long frame can't overshoot: a speed of 5 and 0.3 s would give 1.5, and
    // becomes 1.
    const float k = eng::Mathf::Clamp01(speed * dt);
    transform()->SetPosition(eng::Vector3::Lerp(transform()->position(), target->position(), k));
    if (camera_main) {
      const eng::Vector3 p = camera_main->localPosition();
      // `distance` is only the goal. The camera eases towards it along its local z axis, behind
      // the pivot, with the same factor as the follow.
      camera_main->SetLocalPosition({0, 0, eng::Mathf::Lerp(p.z, -distance, k)});
    }
  }
}

void sc_global_camera::Reflect(eng::TypeBuilder<sc_global_camera>& t) {
  using T = sc_global_camera;
  t.Field("script_input", &T::script_input)
      .Field("script_post_process", &T::script_post_process)
      .Field("target", &T::target)
      .Field("main_camera", &T::main_camera)
      .Field("camera_child", &T::camera_child)
      .Field("camera_main", &T::camera_main)
      .Field("controll", &T::controll)
      .Field("speed", &T::speed)
      .Field("angle", &T::angle)
      .Field("distance", &T::distance)
      .Field("distance_max", &T::distance_max)
      .Field("distance_min", &T::distance_min)
      .Field("angle_max", &T::angle_max)
      .Field("angle_min", &T::angle_min);
}
ENG_DEFINE_COMPONENT(sc_global_camera)
