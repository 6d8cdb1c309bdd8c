// Type descriptions of the types in sc_add_global_builds.h, compiled once here.
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_game.h"
#include "engine/core/fields.h"

// Both records are described through shared pointers, and `unit` is the very object that AddBuild
// puts into the database and the clan's list.
void sc_global_build_set::Reflect(eng::TypeBuilder<sc_global_build_set>& t) {
  t.Field("unit", &sc_global_build_set::unit)
      .Field("build", &sc_global_build_set::build)
      .Field("col", &sc_global_build_set::col);
}
ENG_DEFINE_COMPONENT(sc_global_build_set)

void sc_add_global_builds::Reflect(eng::TypeBuilder<sc_add_global_builds>& t) {
  // Separate from the building_points of sc_global_game, which AddBuild extends and whose length
  // gives a building its point number.
  t.Field("building_points", &sc_add_global_builds::building_points);
}
ENG_DEFINE_COMPONENT(sc_add_global_builds)

void sc_global_place::Reflect(eng::TypeBuilder<sc_global_place>& t) {
  // RecPar is listed as a method because Start launches it by name through Invoke; the two strings
  // have to stay the same.
  t.Field("size", &sc_global_place::size)
      .Field("target", &sc_global_place::target)
      .Field("script_path", &sc_global_place::script_path)
      .Method("RecPar", &sc_global_place::RecPar);
}
ENG_DEFINE_COMPONENT(sc_global_place)

void sc_global_point::Reflect(eng::TypeBuilder<sc_global_point>& t) {
  // FindNearPoint is likewise launched by name, so renaming it means changing the string here and
  // the one in Start.
  t.Field("radius", &sc_global_point::radius)
      .Field("tunnel", &sc_global_point::tunnel)
      .Field("normal", &sc_global_point::normal)
      .Field("stop", &sc_global_point::stop)
      .Field("near_point", &sc_global_point::near_point)
      .Field("path", &sc_global_point::path)
      .Field("script_path", &sc_global_point::script_path)
      .Method("FindNearPoint", &sc_global_point::FindNearPoint);
}
ENG_DEFINE_COMPONENT(sc_global_point)
