#pragma once
// Window tests of the campaign map that click it keep the computer side still.
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/object.h"

namespace test {

// The computer armies stay home: one that marched into the player's army would stop it and
// take the clicks for its encounter.
inline void KeepArmiesHome(const sc_global_game& game) {
  for (const auto& u : game.unit) {
    if (!u || u->player) continue;
    if (u->script_bot) eng::Destroy(u->script_bot.get());
    if (u->script_move) u->script_move->Stop();
  }
}

// Nor do the clans plan or the schedule bring its reports and wars: their windows would pause
// the map under the clicks.
inline void KeepClansQuiet(sc_global_game& game) {
  if (game.script_info)
    for (const auto& ai : game.script_info->clan_ai)
      if (ai) ai->SetEnabled(false);
  for (float* t : {&game.timer5, &game.timer10, &game.timer20, &game.timer30, &game.timer60}) *t = -1e9f;
}

}  // namespace test
