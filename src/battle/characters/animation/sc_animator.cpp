/*
 * Each clip event becomes a pointer to a sc_man method and reaches the soldier through Forward.
 * Events that may arrive twice pass Debounced first, which shuts their flag and schedules the
 * Event* method that opens it. The look-at pass is separate: it reads the soldier's weight and aim
 * point and sets them on the animator of this object.
 */
#include "battle/characters/animation/sc_animator.h"

#include "battle/characters/soldier/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"

void sc_animator::Forward(Operation operation) {
  if (sc_man* man = script_man.get()) (man->*operation)();
}

// The flag is shut before the soldier is called, so the same event raised again from inside that
// call is dropped. Calls at 0.00, 0.05 and 0.12 s deliver the first and the third, since the flag
// opens at 0.1 s.
void sc_animator::Debounced(bool& flag, const char* reopen, Operation operation) {
  if (flag) return;
  flag = true;
  Invoke(reopen, kRepeatTime);
  Forward(operation);
}

void sc_animator::DefenceEnemy() { Debounced(event_de, "EventDE", &sc_man::DefenceEnemy); }
void sc_animator::KickFalse() { Debounced(event_kf, "EventKF", &sc_man::KickFalse); }
void sc_animator::StartKick() { Debounced(event_sk, "EventSK", &sc_man::StartKick); }
void sc_animator::EndKick() { Debounced(event_ek, "EventEK", &sc_man::EndKick); }
void sc_animator::Shoot() { Debounced(event_sh, "EventSH", &sc_man::Shoot); }
void sc_animator::ActivateArrow() { Debounced(event_aa, "EventAA", &sc_man::ActivateArrow); }
void sc_animator::HitFalse() { Debounced(event_hf, "EventHF", &sc_man::HitFalse); }
void sc_animator::SelectWeaponSound() { Debounced(event_sws, "EventSWS", &sc_man::SelectWeaponSound); }
void sc_animator::SelectWeaponFalse() { Debounced(event_swf, "EventSWF", &sc_man::SelectWeaponFalse); }

// These six have no flag, so a repeated event reaches the soldier each time.
void sc_animator::ActivateArrowFalse() { Forward(&sc_man::ActivateArrowFalse); }
void sc_animator::ActivateArrowFalse2() { Forward(&sc_man::ActivateArrowFalse2); }
void sc_animator::BowReleaseSound() { Forward(&sc_man::BowReleaseSound); }
void sc_animator::DoingLocalFalse() { Forward(&sc_man::DoingLocalFalse); }
void sc_animator::Mount() { Forward(&sc_man::Mount); }
void sc_animator::Dismount() { Forward(&sc_man::Dismount); }

void sc_animator::OnAnimatorIK(int) {
  sc_man* man = script_man.get();
  // Written as a negated "greater than" so that a NaN weight is turned away too; a plain "less or
  // equal" test would let it pass.
  if (!man || !man->visible || !(man->ik_weight > kMinIkWeight)) return;
  eng::Transform* aim = man->aim_point.get();
  if (!aim) return;
  auto* animator = GetComponent<eng::Animator>();
  if (!animator) return;
  const float w = man->ik_weight;
  animator->SetLookAtWeight(w, w, w);
  animator->SetLookAtPosition(aim->position());
}

void sc_animator::Reflect(eng::TypeBuilder<sc_animator>& t) {
  using T = sc_animator;
  t.Field("script_man", &T::script_man)
      .Field("event_de", &T::event_de)
      .Field("event_kf", &T::event_kf)
      .Field("event_sk", &T::event_sk)
      .Field("event_ek", &T::event_ek)
      .Field("event_sh", &T::event_sh)
      .Field("event_aa", &T::event_aa)
      .Field("event_hf", &T::event_hf)
      .Field("event_sws", &T::event_sws)
      .Field("event_swf", &T::event_swf);
  ReflectClipEvents(t);
  // Debounced asks for these by name. The strings must match the ones passed there, because an
  // event whose flag is not opened again stays dropped.
  t.Method("EventDE", &T::EventDE)
      .Method("EventKF", &T::EventKF)
      .Method("EventSK", &T::EventSK)
      .Method("EventEK", &T::EventEK)
      .Method("EventSH", &T::EventSH)
      .Method("EventAA", &T::EventAA)
      .Method("EventHF", &T::EventHF)
      .Method("EventSWS", &T::EventSWS)
      .Method("EventSWF", &T::EventSWF)
      .Method("OnAnimatorIK", &T::OnAnimatorIK);
}
ENG_DEFINE_COMPONENT(sc_animator)
