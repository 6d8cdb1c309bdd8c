#pragma once
// A wheeled ram prototype that nothing in the game makes: it drives on its wheels to the
// object "Gate", plays battering sounds there (it deals no damage) and backs off once the gate
// has gone.
#include <vector>

#include "engine/core/field_values.h"
#include "engine/core/object.h"

class sc_unit;
namespace eng {
class WheelCollider;
}

class sc_well_crusher : public eng::Behaviour {
  ENG_COMPONENT(sc_well_crusher, eng::Behaviour)
 public:
  float torque = 2;
  float speed_max = 5;  // metres a second
  std::vector<eng::Ref<eng::WheelCollider>> wheel_collider;  // the first two steer
  std::vector<eng::AssetPath> sound_hit;
  eng::Ref<eng::Transform> gate;
  eng::Ref<sc_unit> script_gate;
  float throttle = 0, steer = 0, distance = 0, angle = 0, sound_timer = 0, speed = 0;
  bool stop = false, sound = false, gate_death = false;
  // Not used.
  std::vector<eng::Ref<eng::Transform>> wheel;
  std::vector<eng::AssetPath> sound_crush;
  eng::Ref<eng::Transform> body;
  bool anim_attck = false;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_well_crusher>& t);
};
