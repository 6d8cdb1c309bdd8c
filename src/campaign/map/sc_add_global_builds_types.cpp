// Type descriptions of the types in sc_add_global_builds.h, compiled once here.
#include "campaign/map/sc_add_global_builds.h"
#include "engine/core/fields.h"

void sc_global_build_set::Reflect(eng::TypeBuilder<sc_global_build_set>& t) {
  t.Field("unit", &sc_global_build_set::unit)
      .Field("build", &sc_global_build_set::build)
      .Field("col", &sc_global_build_set::col);
}
ENG_DEFINE_COMPONENT(sc_global_build_set)

void sc_add_global_builds::Reflect(eng::TypeBuilder<sc_add_global_builds>& t) {
  t.Field("building_points", &sc_add_global_builds::building_points);
}
ENG_DEFINE_COMPONENT(sc_add_global_builds)
