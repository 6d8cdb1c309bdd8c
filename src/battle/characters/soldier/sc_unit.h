#pragma once
// Base of the damageable objects of a battle (siege engines, gates, the bomb).
#include "engine/core/object.h"

class sc_man;
class sc_game;

class sc_unit : public eng::Behaviour {
  ENG_COMPONENT(sc_unit, eng::Behaviour)
 public:
  int health = 100;
  int health_max = 100;
  int team = 0;
  bool death = false;
  bool damage_melee = true;  // melee strikes hurt it; when clear they only sound
  int material = 0;          // contact-sound material
  eng::Vector3 velocity;
  eng::Ref<sc_game> script_game;

  // A hit with a force direction, the material that hit and the attacker (may be null).
  virtual void Damage(float damage, const eng::Vector3& force, int material, sc_man* killer);

  static void Reflect(eng::TypeBuilder<sc_unit>& t);
};
