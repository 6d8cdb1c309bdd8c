// Type descriptions of the types in sc_point_radius.h, compiled once here.
#include "battle/game/scenery/sc_point_radius.h"
#include "engine/core/fields.h"

void sc_point_radius::Reflect(eng::TypeBuilder<sc_point_radius>& t) { t.Field("radius", &sc_point_radius::radius); }
ENG_DEFINE_COMPONENT(sc_point_radius)
