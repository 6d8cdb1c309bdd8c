// Weekly profit and businesses (stand-ins until built).
#include "campaign/map/sc_global_game.h"

void sc_global_game::Profit() { Ran("Profit"); }
void sc_global_game::ProfitBuisness() { Ran("ProfitBuisness"); }
void sc_global_game::AddProductBuisness() { Ran("AddProductBuisness"); }
