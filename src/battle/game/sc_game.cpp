/*
 * Copies the engine's frame time into DeltaTime on each Update.
 */
#include "battle/game/sc_game.h"

#include "engine/core/runtime.h"

void sc_game::Update() { DeltaTime = eng::Time::deltaTime(); }
