#pragma once
// The first-generation ram: drives straight at the gate, batters it from close by, and backs
// off once the gate has fallen.
#include <vector>

#include "engine/core/field_values.h"
#include "engine/core/object.h"

class sc_unit;
class sc_siege_old;
namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

class sc_wall_crusher2 : public eng::Behaviour {
  ENG_COMPONENT(sc_wall_crusher2, eng::Behaviour)
 public:
  float speed = 10;          // metres a second
  float rotation_speed = 2;  // degrees a second
  float gate_distance = 6;   // where it stops to batter
  int damage = 100;          // a blow deals damage to 2 x damage - 1
  std::vector<eng::AssetPath> sound_hit;
  eng::Ref<sc_unit> gate_script;  // the gate
  eng::Ref<sc_siege_old> script_siege;
  eng::Ref<eng::Animator> animator;  // optional; its integer "doing": 0 idle, 1 moving, 2 battering
  eng::Vector3 target_position;      // the gate's position at start
  eng::Vector3 angle;                // Euler angles looking at the target
  eng::Vector3 start_position, start_rotation;
  float distance = 0;
  float angle_diff = 0;
  float timer = 0;
  float end_angle = 0;  // own yaw at start + 90: the way it backs off
  bool rotate = true;
  eng::Ref<eng::Rigidbody> rigid_body;  // its own, found at start

  static constexpr float kBlowSeconds = 5;      // between blows without an animator
  static constexpr float kBackOffDistance = 15;  // it backs off until this far from the gate

  void Awake() override;
  void Start() override;
  void Update() override;
  // One blow on the gate.
  void Shoot();
  void Restart();
  void Death();

  static void Reflect(eng::TypeBuilder<sc_wall_crusher2>& t);

 private:
  bool GateStands() const;
  void Doing(int value);
};
