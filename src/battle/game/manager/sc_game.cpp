#include "battle/game/manager/sc_game.h"

#include "engine/core/runtime.h"

void sc_game::Awake() {}
void sc_game::Start() {}
void sc_game::Update() { DeltaTime = eng::Time::deltaTime(); }
