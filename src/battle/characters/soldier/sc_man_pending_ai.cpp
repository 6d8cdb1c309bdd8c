// Stand-ins until the riding and siege-seat work lands.
#include "battle/characters/soldier/sc_man.h"

void sc_man::Mounting(sc_horse*) {}
void sc_man::UseSiege(sc_siege*) {}
