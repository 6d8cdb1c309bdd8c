#pragma once
// The first-generation wall tower: it turns its turret towards enemies and shoots arrows
// (type 0) or throws stones (type 1); no crew. An animated model shoots through its relay
// sc_tower_shoot; without an animator the tower shoots itself.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"

class sc_game;
class sc_man;
class sc_siege_old;
namespace eng {
class Animator;
class Material;
}  // namespace eng

class sc_tower_old : public eng::Behaviour {
  ENG_COMPONENT(sc_tower_old, eng::Behaviour)
 public:
  bool skin = false;  // the model is animated: turret angles go on after the animation
  int type = 0;       // 0 archer tower, 1 stone thrower
  int range = 100;
  int range_min = 20;
  int accuracy = 5;
  int damage = 500;
  int arrow = 0;  // projectile kind of its arrows
  float rotation_speed = 50;
  float shoot_timer_max = 0.5f;
  eng::Vector3 angle_correct;  // aim offsets, degrees
  eng::Ref<eng::Transform> roof, body, turret, turret2, shoot_point, see_point;
  eng::Ref<eng::Transform> bullet, bullet_fire;  // stone templates
  eng::Ref<eng::Animator> animator;              // optional; bool "fire"
  eng::Ref<sc_siege_old> script_siege;
  std::vector<eng::AssetPath> sound;  // shot clips
  eng::Ref<eng::Transform> enemy;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> script_enemy;
  bool can_fire = false;
  float shoot_timer = 0, distance = 0;
  eng::Vector3 enemy_old_position, angle, angle2;

  static constexpr float kFriendReach = 10;  // a stone thrower spares a target with a friend this near
  static constexpr float kLaunchForce = 58000;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // Delayed call by name every 2 s.
  void FindEnemy();
  // One shot: an arrow (type 0) or a stone (type 1).
  void Shoot();
  // Dresses the tower: its side, the roof shown with its material or hidden, the body's material.
  void SetTower(int _roof, const eng::AssetRef<eng::Material>& _tex_body, const eng::AssetRef<eng::Material>& _tex_roof,
                int _team);
  float SetAngle(const eng::Vector3& from, const eng::Vector3& to);

  static void Reflect(eng::TypeBuilder<sc_tower_old>& t);

 private:
  void ShootArrow();
  float last_elevation_ = 0;
};
