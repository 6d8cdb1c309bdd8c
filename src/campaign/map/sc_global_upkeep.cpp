// Army upkeep (stand-ins until built).
#include "campaign/map/sc_global_game.h"

void sc_global_game::CheckHunger() { Ran("CheckHunger"); }
void sc_global_game::CheckHungerAnimals() { Ran("CheckHungerAnimals"); }
void sc_global_game::CheckFood() { Ran("CheckFood"); }
void sc_global_game::CheckFoodAnimals() { Ran("CheckFoodAnimals"); }
void sc_global_game::HungerUnits() { Ran("HungerUnits"); }
void sc_global_game::HungerHorses() { Ran("HungerHorses"); }
void sc_global_game::RestoreWoundedUnits() { Ran("RestoreWoundedUnits"); }
void sc_global_game::RestoreWoundedHorses() { Ran("RestoreWoundedHorses"); }
void sc_global_game::CheckSpirit() { Ran("CheckSpirit"); }
void sc_global_game::AddFlagFightSpirit() { Ran("AddFlagFightSpirit"); }
void sc_global_game::CheckSquadStamina() { Ran("CheckSquadStamina"); }
void sc_global_game::SquadStamina() { Ran("SquadStamina"); }
void sc_global_game::SquadStaminaCamp() { Ran("SquadStaminaCamp"); }
void sc_global_game::TrainingSquad() { Ran("TrainingSquad"); }
void sc_global_game::Deserters() { Ran("Deserters"); }
void sc_global_game::ObjectsCondition() { Ran("ObjectsCondition"); }
