#pragma once
// The round modes' scene data of a battle scene's "Game" (battle_modes.cpp): the rules of
// every mode, the team slots' names, colours and flag announcements, the spawn areas, flag
// and bomb points under "Spawn", the connection logic with the object's network view, and
// the flag, flag base and bomb templates with the team marker materials.
#include <string>

#include "assets.h"

namespace assets::battle {

inline const std::string kRound = "battle/round/";  // flag, flag_base
constexpr int kGameModes = 12;                      // EnumGameMod 0..11
constexpr int kTeamSlots = 3;
constexpr int kGameViewId = 1;  // the scene's view of "Game", below the room's numbers (1000 up)

// Fills the sc_game component of `game` and adds the connection logic and network view to
// it; the spawn rectangles and points become children of `spawn` (the scene's "Spawn").
void AddRoundModes(Obj& game, Obj& spawn);

// The templates under battle/round/ and the team marker materials (the battle module).
bool WriteRoundTemplates(const Context& c);

}  // namespace assets::battle
