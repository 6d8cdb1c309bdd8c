#pragma once
// The bot driver of a ballista: while a living bot holds the controlling place it aims 1.5 m
// above an enemy soldier's feet, lets the turret turn there and fires once the shot point
// faces him; an enemy engine alone is not shot at. Without an enemy soldier it drives
// toward its movement target.
#include "engine/core/object.h"

class sc_siege;

class sc_balista : public eng::Behaviour {
  ENG_COMPONENT(sc_balista, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;  // the engine on the same object when left empty
  float target_distance = 0;
  float enemy_distance = 0;
  eng::Vector3 target_angle;  // degrees
  eng::Vector3 enemy_angle;   // degrees

  static void Reflect(eng::TypeBuilder<sc_balista>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
