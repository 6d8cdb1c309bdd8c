#pragma once
// Base of the damageable objects of a battle that are neither soldiers nor horses: the siege
// engines, the castle gate and the bomb. What attackers and the battle manager read of them,
// the one hit operation each kind answers in its own way, and removal from the battle,
// which online goes through the object's owner.
#include <string>

#include "engine/core/object.h"

class sc_man;
class sc_game;
namespace eng {
class Collider;
class NetworkView;
}  // namespace eng

class sc_unit : public eng::Behaviour {
  ENG_COMPONENT(sc_unit, eng::Behaviour)
 public:
  enum class EnumUnitType { siege = 0, gate = 1, bomb = 2 };

  eng::Ref<eng::NetworkView> net_view;    // absent offline
  eng::Ref<eng::Collider> collision;      // its own projectiles ignore it
  eng::Ref<eng::Transform> center_point;  // where enemy engines aim
  EnumUnitType unit_type = EnumUnitType::siege;
  bool damage_melee = true;  // clear: a melee strike only makes its contact sound
  int team = 0;
  int health = 100;
  int health_max = 100;
  int material = 0;  // contact-sound material
  float speed = 0;
  bool death = false;
  bool unkillable = false;
  bool player = false;  // run by the local player
  eng::Vector3 velocity;
  eng::Ref<sc_game> script_game;

  // A hit with a force direction, the material that hit and the attacker (may be null).
  // Each kind of object answers it; the base ignores it.
  virtual void Damage(float damage, const eng::Vector3& force, int material, sc_man* killer);

  // Removes the object from the battle on every machine: at once without a network view,
  // else through its owner (the master client when the view has none).
  void DestroyObject();
  // The owner's side of DestroyObject. Taken only from the owner or the master client.
  void DestroyObjectNet();

  // The HUD text of a hit of `n` on a unit of `health_max`: ceil(100 / q) and "%", q =
  // health_max / n in whole numbers; a hit of 0 shows "0%", one of the whole health or more
  // (q = 0) "100%".
  static std::string HitText(int health_max, int n);

  static void Reflect(eng::TypeBuilder<sc_unit>& t);

 protected:
  // Joins the battle manager's list of damageable objects. A kind that has its own Start
  // calls this one first.
  void Start() override;
  void OnDestroy() override;
};

// The event relay on a wall crusher's model: its swing clip strikes the gate.
class sc_wc_animator : public eng::Behaviour {
  ENG_COMPONENT(sc_wc_animator, eng::Behaviour)
 public:
  eng::Ref<eng::Behaviour> script;  // sc_wall_crusher2

  void Shoot();

  static void Reflect(eng::TypeBuilder<sc_wc_animator>& t);
};
