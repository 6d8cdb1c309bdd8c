// Type descriptions of the types in sc_clan_ai.h, compiled once here.
#include "campaign/map/sc_clan_ai.h"
#include "engine/core/fields.h"

ENG_DEFINE_COMPONENT(sc_clan_ai)
