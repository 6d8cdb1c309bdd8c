#include "battle/hud/sc_camera2.h"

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
  t.Field("target", &T::target)
      .Field("start_position", &T::start_position)
      .Field("camera_main_transform", &T::camera_main_transform)
      .Field("controll", &T::controll)
      .Field("mobile", &T::mobile)
      .Method("ExplosionEffect", &T::ExplosionEffect)
      .Method("SetRotationHor", &T::SetRotationHor);
}
ENG_DEFINE_COMPONENT(sc_camera2)
