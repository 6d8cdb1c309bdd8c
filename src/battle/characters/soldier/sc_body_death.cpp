#include "battle/characters/soldier/sc_body_death.h"

#include "engine/core/fields.h"

void sc_body_death::Reflect(eng::TypeBuilder<sc_body_death>&) {}
ENG_DEFINE_COMPONENT(sc_body_death)
