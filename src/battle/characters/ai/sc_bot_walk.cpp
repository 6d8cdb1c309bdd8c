// How a computer soldier walks to its goal, a free horse or a siege engine's seat.
#include "battle/characters/ai/sc_bot.h"

void sc_bot::Go() {}
void sc_bot::GoNMA() {}
void sc_bot::GoToHorse(sc_horse*) {}
void sc_bot::GoToSiege(sc_siege*) {}
void sc_bot::FindHorse() {}
void sc_bot::WalkStep() {}
