// Lord tasks and tavern heroes (stand-ins until built).
#include "campaign/map/sc_global_game.h"

void sc_global_game::AddTask() { Ran("AddTask"); }
void sc_global_game::CheckTask() { Ran("CheckTask"); }
void sc_global_game::LoadTask() { Ran("LoadTask"); }
void sc_global_game::UpdateHeroesInfo() { Ran("UpdateHeroesInfo"); }
void sc_global_game::HeroRandomTavern() { Ran("HeroRandomTavern"); }
