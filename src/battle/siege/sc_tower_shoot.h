#pragma once
#include "engine/core/object.h"

class sc_tower_old;
// The event relay on an animated first-generation model: the throw or shot clip's "Shoot"
// releases the machine's shot and hides the stone shown in the arm; "ShootFalse" shows it again.
class sc_catapult_old;
class sc_tower_shoot : public eng::Behaviour {
  ENG_COMPONENT(sc_tower_shoot, eng::Behaviour)
 public:
  eng::Ref<sc_tower_old> script_tower;
  eng::Ref<sc_catapult_old> script_catapult;
  eng::Ref<eng::Transform> bullet;

  void Shoot();
  void ShootFalse();

  static void Reflect(eng::TypeBuilder<sc_tower_shoot>& t);
};
