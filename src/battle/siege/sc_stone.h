#pragma once
// A stone or fire stone of a stone-thrower: a rigid body thrown by the battle manager, back in
// its kind's pool a while after the throw. What it does on impact comes with the siege engines.
#include "battle/characters/soldier/sc_arrow.h"
#include "engine/core/object.h"

class sc_game;
class sc_man;
namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

class sc_stone : public eng::Behaviour {
  ENG_COMPONENT(sc_stone, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> killer;  // none for another machine's copy
  bool fake = false;        // another machine's copy: never deals damage
  int damage = 0;
  int team = 0;
  eng::Ref<eng::Collider> collision;  // may be absent
  eng::Ref<eng::Rigidbody> rigid_body;
  EnumProjectile projectile = EnumProjectile::stone;  // the pool it returns to
  float deactivate_timer = 10;

  // A new throw: the return is due after deactivate_timer, and the body starts at rest.
  void Activate();
  // Back to the pool (by name, from Activate's delayed call).
  void DeActivate();

  static void Reflect(eng::TypeBuilder<sc_stone>& t);
};
