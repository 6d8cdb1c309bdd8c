#pragma once
// The bot driver of a catapult: while a living bot holds the controlling place it leads a
// moving enemy, turns toward the aim point and fires once yaw and pitch allow; without an
// enemy it drives toward its movement target and stops short of it or in the stop area.
// The player who operates the engine drives it himself, so the driver stands aside.
#include "engine/core/object.h"

class sc_siege;

class sc_catapult : public eng::Behaviour {
  ENG_COMPONENT(sc_catapult, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;  // the engine on the same object when left empty
  float target_distance = 0;
  float stop_point_distance = 0;  // not used
  float enemy_distance = 0;
  eng::Vector3 target_angle;  // degrees
  eng::Vector3 enemy_angle;   // degrees

  static void Reflect(eng::TypeBuilder<sc_catapult>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Aim(sc_siege& s);
  void Approach(sc_siege& s);
};
