#pragma once
// The trigger on a melee weapon: while its collider is on (the damaging part of a swing, a
// parry, a lance charge) it notes every collider it touches, once each, for the wielder to
// resolve into one strike (sc_man::HitWeapon). The blade stays out of the dynamic world:
// each frame it is swept from its last pose to this one against the soldiers' hit volumes
// of the other side, and everything else (horses, damageable objects, scenery) is asked of
// the world at its pose now.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/hit_volumes.h"
#include "engine/physics/physics.h"

class sc_man;

class sc_weapon_controller : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_weapon_controller, eng::Behaviour)
 public:
  // Off: blades are triggers in the dynamic world collecting contacts each step, as they
  // were before the sweep; kept to check the sweep against. Read when a blade is listed.
  static inline bool sweep_blades = true;

  std::vector<eng::Ref<eng::Transform>> hit_objects;  // touched during the damaging phase
  eng::Ref<eng::Transform> hit_point;                 // where on the blade a strike lands
  eng::Ref<eng::Collider> collision;                  // the trigger collider
  eng::Ref<sc_man> script_man;                        // the wielder

  void OnTriggerStay(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerStay; }
  // Where a strike lands: the hit point, else the trigger itself.
  eng::Vector3 HitPosition() const;
  // Notes what the blade touched since the last frame's sweep (of `side`'s enemies); a
  // blade not swept in the frame before starts from where it is.
  void Sweep(int side);
  // Notes where the blade is while a swing has not yet turned it on, so the first sweep of
  // the swing starts from there: a long frame carries the blade far past the window's start.
  void NotePose();
  // Forgets the last pose, so the next sweep starts from where the blade is then.
  void ForgetPose() { swept_frame_ = -2; }

  static void Reflect(eng::TypeBuilder<sc_weapon_controller>& t);

 private:
  void Note(eng::Collider* c);

  eng::HitVolumes::Blade last_;
  long long swept_frame_ = -2;
  std::vector<eng::Collider*> found_;
};
