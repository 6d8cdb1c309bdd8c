// The local participant's battle money and the interface sounds in their simplest form:
// the money moves and shows its line; the sound table is not played yet. Their full
// versions replace this file.
#include <string>

#include "battle/game/manager/sc_game.h"

void sc_game::AddMoneyInfo(int amount, bool show) {
  if (!player_info) return;
  player_info->AddMoney(amount);
  if (show) InfoAdd("+" + std::to_string(amount), eng::Color::yellow());
}

void sc_game::PlaySoundEffect(EnumSoundEffect, float) {}
