// The computer soldier's decisions, goals and enemy search.
#include "battle/characters/ai/sc_bot.h"

#include "engine/core/fields.h"

void sc_bot::FindTarget() {}
bool sc_bot::FindTargetBomb() { return false; }
void sc_bot::Doing() {}
void sc_bot::FindEnemyNew() {}
void sc_bot::FindEnemyUpdate() {}
bool sc_bot::CheckEnemy(float, float) { return false; }
void sc_bot::SetEnemy(sc_man*) {}
void sc_bot::ResetFindEnemyTimer() {}
void sc_bot::Start() {}
void sc_bot::Update() {}

void sc_bot::Reflect(eng::TypeBuilder<sc_bot>&) {}
ENG_DEFINE_COMPONENT(sc_bot)
