/*
 * Copies the frame's time step on each update and finds the played mode's table entry, null when
 * out of range.
 */
#include "battle/game/manager/sc_game.h"

#include "engine/core/runtime.h"

void sc_game::Awake() {}
void sc_game::Start() {}
void sc_game::Update() { DeltaTime = eng::Time::deltaTime(); }

ClassGameModInfo* sc_game::ModInfo() const {
  const int index = static_cast<int>(game_mod);
  if (index < 0 || index >= static_cast<int>(game_mod_info.size())) return nullptr;
  return game_mod_info[static_cast<size_t>(index)].get();
}
