// The soldier's answers to the animation events. The combat code (swings, hits, shields, shots,
// mounting) fills these in; until then an event changes nothing.
#include "battle/characters/soldier/sc_man.h"

void sc_man::Mount() {}
void sc_man::Dismount() {}
