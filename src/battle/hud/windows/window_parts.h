#pragma once
// What the battle windows made from templates reach through their manager: the battle
// manager and the rows of the text tables. Included by the window sources only.
#include <memory>
#include <string>

#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/windows.h"

// The soldier's equipment slots the windows look at.
inline constexpr int kMeleeSlot = 4, kRangedSlot = 5;

// A window made from a template knows only its manager; the rest comes through it.
inline sc_game* Game(windows* w) { return w ? w->BattleManager() : nullptr; }

inline std::string Text(windows* w, std::shared_ptr<ClassLanguage> sc_language::* table, int row) {
  return w ? game_detail::TableText(w->language.get(), table, row) : std::string();
}
