// How a computer soldier fights: shooting, melee manoeuvres and strike timing, bombs, aim.
#include "battle/characters/ai/sc_bot.h"

void sc_bot::CombatStep() {}
void sc_bot::BombStep() {}
void sc_bot::ResetKickTimer() {}
void sc_bot::SetKickTimer(float) {}
eng::Vector3 sc_bot::CalculateTargetPos() { return {}; }
