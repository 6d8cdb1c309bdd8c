#pragma once
// The first-generation catapult: it picks its own targets (soldiers, siege engines or the
// gate), rolls towards them, turns and throws stones; no crew. Its throw clip releases the
// stone through the model's relay sc_tower_shoot.
#include "engine/core/object.h"

class sc_game;
class sc_man;
class sc_siege_old;
namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

class sc_catapult_old : public eng::Behaviour {
  ENG_COMPONENT(sc_catapult_old, eng::Behaviour)
 public:
  int target_type = 0;  // 0 soldiers (then engines, then the gate), 1 soldiers, 2 siege engines, 3 the gate
  bool other_doing = false;  // busy: it does not drive to its target
  bool target = false;       // a movement target has been chosen
  int range = 100;
  int range_min = 20;
  int accuracy = 5;  // spread of the launch force, in thousands
  int damage = 500;
  float speed = 10;
  float rotation_speed = 2;
  float shoot_timer_max = 0.5f;
  eng::Ref<eng::Transform> shoot_point;
  eng::Ref<eng::Transform> bullet, bullet_fire;  // stone templates
  eng::Ref<eng::Animator> animator;              // integer "doing": 0 idle, 1 driving, 2 throwing
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_siege_old> script_siege;
  eng::Ref<sc_man> script_man_target;
  eng::Ref<sc_man> script_enemy;
  eng::Ref<eng::Transform> enemy;         // the shooting target
  eng::Ref<eng::Transform> target_enemy;  // the movement target
  eng::Ref<eng::Transform> squad_target;  // a place to hold: it shoots only within 1 m of it
  eng::Vector3 target_position;
  eng::Vector3 enemy_old_position;
  eng::Vector3 angle;
  float distance = 0;
  float shoot_timer = 0;
  float noenemy_timer = 0;
  float stop_distance = 0;
  bool can_fire = false;

  static constexpr float kFriendReach = 5;       // no shot at a target with a friend this near
  static constexpr float kLostTargetWait = 10;   // seconds before driving on after losing a target
  static constexpr float kLaunchForce = 60000;

  void Start() override;
  void Update() override;
  // Delayed calls by name that re-arm themselves: the movement target every 3 s, the
  // shooting target every 2 s.
  void FindTarget();
  void FindEnemy();
  // One throw (from the throw clip's event).
  void Shoot();
  // The elevation in degrees of a throw from `from` to `to`; at no distance the last one.
  float SetAngle(const eng::Vector3& from, const eng::Vector3& to);

  static void Reflect(eng::TypeBuilder<sc_catapult_old>& t);

 private:
  float Turn(const eng::Vector3& aim);
  void Doing(int value);
  float last_elevation_ = 0;
};
