// Type descriptions of the types in sc_global_unit.h, compiled once here.
#include "campaign/map/sc_global_unit.h"
#include "engine/core/fields.h"

ENG_DEFINE_COMPONENT(sc_global_unit)

ENG_DEFINE_COMPONENT(sc_global_build)

ENG_DEFINE_COMPONENT(sc_global_move)

ENG_DEFINE_COMPONENT(sc_global_bot)
