#pragma once
// A stone or fire stone of a stone-thrower: a rigid body thrown by the battle manager (or a
// first-generation machine). On its first contact it hurts the soldiers of one team around
// it by distance, strikes a damageable object or horse it lands on, shows dust or a splash
// and goes back into its kind's pool; an unspent one goes back a while after the throw.
#include <memory>
#include <vector>

#include "battle/characters/soldier/sc_arrow.h"
#include "data/records/scene.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_man;
namespace eng {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

class sc_stone : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_stone, eng::Behaviour)
 public:
  static constexpr int kWaterLayer = 4;
  static constexpr float kReturnAfterImpact = 2;  // the effect plays that long before the pool

  EnumProjectile projectile = EnumProjectile::stone;  // the pool it returns to
  int damage = 500;  // a direct hit, and the base of the area damage
  int radius = 3;    // metres of the area damage
  int team = 0;      // whose soldiers the area damage reaches (the shooter's enemies)
  float deactivate_timer = 10;
  bool fire = false;  // a burning stone: its area damage is fire
  bool fake = false;  // another machine's copy: never deals damage
  eng::Ref<eng::Collider> collision;  // may be absent
  std::vector<eng::Ref<eng::Transform>> effect;  // templates: 0 on ground and objects, 1 on water
  std::vector<std::shared_ptr<ClassStoneEffect>> current_effect = {std::make_shared<ClassStoneEffect>(),
                                                                   std::make_shared<ClassStoneEffect>()};
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> killer;  // none for another machine's copy or a machine's own shot
  int effect_index = 0;     // the entry of the last impact
  eng::Ref<eng::Rigidbody> rigid_body;

  // A new throw: the return is due after deactivate_timer, and the body starts at rest.
  void Activate();
  // The impact on `_hit`: damage unless fake, the effect, and back to the pool 2 s later.
  void Hit(eng::Object* _hit);
  // The area damage around the stone to team `team`.
  void Damage();
  // Cancels the pending return and calls DeActivate by name after `_time` seconds.
  using eng::Behaviour::Invoke;
  void Invoke(float _time);
  // Back to the pool (by name, from the delayed call).
  void DeActivate();

  uint32_t contactEvents() const override { return kCollisionEnter; }
  void OnCollisionEnter(const eng::Collision& collision) override;

  static void Reflect(eng::TypeBuilder<sc_stone>& t);

 private:
  bool spent_ = false;  // hit something since its launch
};
