// The crew of a siege engine and what it shoots at: counting the places, calling idle bots
// of its side, and the searches for enemy soldiers, engines and the gate.
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"

void sc_siege::UpdatePlaces() {
  full = true;
  for (const auto& p : place)
    if (p && !p->man) full = false;
}

void sc_siege::FindNearMans() {}
void sc_siege::NullEnemy() {
  enemy = nullptr;
  enemy_man = nullptr;
  enemy_siege = nullptr;
  current_target_type = EnumTarget::none;
}
void sc_siege::CheckEnemy() {}
void sc_siege::FindTarget() {}
void sc_siege::FindEnemy() {}
bool sc_siege::CheckMainTarget() { return false; }
float sc_siege::FindManEnemy() { return 1000; }
float sc_siege::FindSiegeEnemy() { return 1000; }
float sc_siege::FindGateEnemy() { return 1000; }
