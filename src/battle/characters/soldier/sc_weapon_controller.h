#pragma once
// The trigger on a melee weapon: while its collider is on (the damaging part of a swing, a
// parry, a lance charge) it notes every collider it touches, once each, for the wielder to
// resolve into one strike (sc_man::HitWeapon).
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_man;

class sc_weapon_controller : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_weapon_controller, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> hit_objects;  // touched during the damaging phase
  eng::Ref<eng::Transform> hit_point;                 // where on the blade a strike lands
  eng::Ref<eng::Collider> collision;                  // the trigger collider
  eng::Ref<sc_man> script_man;                        // the wielder

  void OnTriggerStay(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerStay; }
  // Where a strike lands: the hit point, else the trigger itself.
  eng::Vector3 HitPosition() const;

  static void Reflect(eng::TypeBuilder<sc_weapon_controller>& t);
};
