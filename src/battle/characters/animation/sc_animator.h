#pragma once
// The event relay on a soldier's body model. The engine's animation controller calls clip
// events by name on the components of the model, not on the soldier; this hands them on to
// the soldier's operations of the same names. Nine of them are held back for 0.1 s after
// each delivery (two blending states of the controller deliver the same event twice). In
// the controller's look-at pass it aims the head and body at the soldier's aim point.
#include "engine/core/object.h"

class sc_man;

// Registers the fifteen clip event names a soldier's clips call, for any component that
// answers them (the event relay, the clip recorder).
template <class T>
void ReflectClipEvents(eng::TypeBuilder<T>& t) {
  t.Method("DefenceEnemy", &T::DefenceEnemy)
      .Method("KickFalse", &T::KickFalse)
      .Method("StartKick", &T::StartKick)
      .Method("EndKick", &T::EndKick)
      .Method("Shoot", &T::Shoot)
      .Method("ActivateArrow", &T::ActivateArrow)
      .Method("ActivateArrowFalse", &T::ActivateArrowFalse)
      .Method("ActivateArrowFalse2", &T::ActivateArrowFalse2)
      .Method("BowReleaseSound", &T::BowReleaseSound)
      .Method("DoingLocalFalse", &T::DoingLocalFalse)
      .Method("HitFalse", &T::HitFalse)
      .Method("SelectWeaponSound", &T::SelectWeaponSound)
      .Method("SelectWeaponFalse", &T::SelectWeaponFalse)
      .Method("Mount", &T::Mount)
      .Method("Dismount", &T::Dismount);
}

class sc_animator : public eng::Behaviour {
  ENG_COMPONENT(sc_animator, eng::Behaviour)
 public:
  static constexpr float kRepeatTime = 0.1f;  // seconds a debounced event stays shut
  static constexpr float kMinIkWeight = 0.01f;

  eng::Ref<sc_man> script_man;
  // Set while the event is shut; the Event* call of the same letters opens it again.
  bool event_de = false;
  bool event_kf = false;
  bool event_sk = false;
  bool event_ek = false;
  bool event_sh = false;
  bool event_aa = false;
  bool event_hf = false;
  bool event_sws = false;
  bool event_swf = false;

  // ---- events (called by name from the clips) ----
  void DefenceEnemy();
  void KickFalse();
  void StartKick();
  void EndKick();
  void Shoot();
  void ActivateArrow();
  void ActivateArrowFalse();
  void ActivateArrowFalse2();
  void BowReleaseSound();
  void DoingLocalFalse();
  void HitFalse();
  void SelectWeaponSound();
  void SelectWeaponFalse();
  void Mount();
  void Dismount();

  // ---- re-opening the debounced events (delayed calls) ----
  void EventDE() { event_de = false; }
  void EventKF() { event_kf = false; }
  void EventSK() { event_sk = false; }
  void EventEK() { event_ek = false; }
  void EventSH() { event_sh = false; }
  void EventAA() { event_aa = false; }
  void EventHF() { event_hf = false; }
  void EventSWS() { event_sws = false; }
  void EventSWF() { event_swf = false; }

  // The controller's look-at pass, once per evaluation for each layer that asks for it.
  void OnAnimatorIK(int layer);

  static void Reflect(eng::TypeBuilder<sc_animator>& t);

 protected:
  using Operation = void (sc_man::*)();
  // Hands one event to the soldier (nothing without one).
  virtual void Forward(Operation operation);

 private:
  void Debounced(bool& flag, const char* reopen, Operation operation);
};
