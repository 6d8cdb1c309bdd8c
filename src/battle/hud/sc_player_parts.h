/*
 * Null-tolerant helpers: Show touches an object only when its active state has to change, while
 * Ranged and Melee sort the current weapon by kick type and both answer false without one.
 */
#pragma once
// Small helpers of the player's HUD sources (sc_player.cpp, sc_player_aim.cpp).
#include "battle/characters/soldier/sc_man.h"
#include "data/records/items.h"
#include "engine/core/object.h"

namespace player_parts {

inline void Show(eng::Transform* t, bool on) {
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
inline bool Ranged(const sc_man& m) {
  return m.current_weapon && m.current_weapon->kick_type && m.current_weapon->kick_type->type == EnumWeaponType::bow;
}
inline bool Melee(const sc_man& m) {
  return m.current_weapon && m.current_weapon->kick_type && m.current_weapon->kick_type->type == EnumWeaponType::sword;
}

}  // namespace player_parts
