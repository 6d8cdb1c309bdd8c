#include "battle/hud/sc_camera2.h"

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_post_process.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/hud/sc_input.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"

sc_camera2* sc_camera2::instance = nullptr;

void sc_camera2::SetCamera(int _index, eng::Transform* _target) {
  index = _index;
  if (_target) SetTarget(_target);
}
void sc_camera2::SetTarget(eng::Transform* _target) {
  if (_target) target = _target;
}
void sc_camera2::SetTargetNull() {
  target_man = nullptr;
  target = nullptr;
}
void sc_camera2::SetRotationHor(float _angle) { rotate_x = _angle; }
void sc_camera2::NextCamera() {}
eng::Vector2 sc_camera2::GetRotation() const { return {}; }
void sc_camera2::ExplosionEffect(float _power) {
  explosion_effect = _power;
  explosion_target_pos = {eng::Random::Range(-_power, _power), eng::Random::Range(-_power, _power)};
}
void sc_camera2::LookToTarget(const eng::Vector3&, float, float) {}
void sc_camera2::CreateHands() {}
void sc_camera2::ActivateHands(bool) {}
void sc_camera2::SetHands(bool) {}
void sc_camera2::Awake() { instance = this; }
void sc_camera2::Start() {}
void sc_camera2::Update() {}
void sc_camera2::LateUpdate() {}
void sc_camera2::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void sc_camera2::Reflect(eng::TypeBuilder<sc_camera2>& t) {
  using T = sc_camera2;
  t.Field("script_post_process", &T::script_post_process)
      .Field("script_game", &T::script_game)
      .Field("mobile", &T::mobile)
      .Field("local_rotation", &T::local_rotation)
      .Field("raycast", &T::raycast)
      .Field("controll", &T::controll)
      .Field("mask", &T::mask)
      .Field("arrow", &T::arrow)
      .Field("camera_type_man", &T::camera_type_man)
      .Field("camera_type", &T::camera_type)
      .Field("target_man", &T::target_man)
      .Field("target", &T::target)
      .Field("camera_root", &T::camera_root)
      .Field("camera_children", &T::camera_children)
      .Field("camera_children_root", &T::camera_children_root)
      .Field("camera_transform", &T::camera_transform)
      .Field("camera_main_transform", &T::camera_main_transform)
      .Field("ray_point", &T::ray_point)
      .Field("head", &T::head)
      .Field("hand_l", &T::hand_l)
      .Field("hand_r", &T::hand_r)
      .Field("fofearm_l", &T::fofearm_l)
      .Field("fofearm_r", &T::fofearm_r)
      .Field("main_camera", &T::main_camera)
      .Field("fon_main_camera", &T::fon_main_camera)
      .Field("speed", &T::speed)
      .Field("rotation_speed", &T::rotation_speed)
      .Field("rotate_y", &T::rotate_y)
      .Field("rotate_x", &T::rotate_x)
      .Field("explosion_effect", &T::explosion_effect)
      .Field("index", &T::index)
      .Field("view", &T::view)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("rotation", &T::rotation)
      .Field("explosion_pos", &T::explosion_pos)
      .Field("explosion_target_pos", &T::explosion_target_pos)
      .Field("snap_target", &T::snap_target)
      .Field("create_hands", &T::create_hands)
      .Field("rotate", &T::rotate)
      .Field("rotate_timer", &T::rotate_timer)
      .Field("speed_target", &T::speed_target)
      .Field("view_hor", &T::view_hor)
      .Field("view_ver", &T::view_ver)
      .Field("view_x", &T::view_x)
      .Field("view_y", &T::view_y)
      .Method("SetTargetNull", &T::SetTargetNull)
      .Method("NextCamera", &T::NextCamera)
      .Method("SetRotationHor", &T::SetRotationHor)
      .Method("ExplosionEffect", &T::ExplosionEffect);
}
ENG_DEFINE_COMPONENT(sc_camera2)
