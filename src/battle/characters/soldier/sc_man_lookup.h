#pragma once
// Small reads the soldier's source files share: a table entry by index (null outside it),
// the battle manager and content found by name, an animator parameter when there is an
// animator, a unit's skill score, the name used in log lines. Internal to the soldier code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/net/network.h"
#include "battle/characters/soldier/list_at.h"

namespace soldier {


template <class T>
T* FindNamed(const char* name) {
  eng::Object* o = eng::Object::Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

inline sc_game* GameOf(sc_man& m) {
  if (!m.script_game) m.script_game = FindNamed<sc_game>("Game");
  return m.script_game.get();
}

inline sc_info* InfoOf(sc_man& m) {
  if (!m.script_info) m.script_info = FindNamed<sc_info>("Info");
  return m.script_info.get();
}

inline void AnimInt(sc_man& m, std::string_view name, int value) {
  if (m.animator) m.animator->SetInteger(name, value);
}
inline void AnimBool(sc_man& m, std::string_view name, bool value) {
  if (m.animator) m.animator->SetBool(name, value);
}

// A skill score of the unit, 0 when the unit has no such entry.
inline int Skill(const ClassGlobalUnit* unit, EnumSkill s) {
  if (!unit || !unit->skills) return 0;
  const auto& list = unit->skills->skill;
  const size_t i = static_cast<size_t>(s);
  return i < list.size() && list[i] ? list[i]->score : 0;
}

inline bool AnimatorRuns(const sc_man& m) { return m.animator && m.animator->isActiveAndEnabled(); }

// The attack kind of the weapon in hand, or null.
inline const ClassKickType* KickType(const sc_man& m) {
  return m.current_weapon && m.current_weapon->kick_type ? m.current_weapon->kick_type.get() : nullptr;
}

// A couching weapon (a lance) in hand: element 0 of its object's flags.
inline bool LanceInHand(const sc_man& m) {
  return m.current_weapon && m.current_weapon->info && !m.current_weapon->info->value.empty() &&
         m.current_weapon->info->value[0] != 0;
}

inline std::string Who(const sc_man& m) { return "soldier \"" + m.gameObject()->name.str() + "\""; }

}  // namespace soldier
