// Type description of the flag, compiled once here.
#include "battle/game/field/sc_flag.h"

#include "battle/characters/soldier/sc_man.h"
#include "engine/core/fields.h"

void sc_flag::Reflect(eng::TypeBuilder<sc_flag>& t) {
  t.Field("team", &sc_flag::team)
      .Field("condition", &sc_flag::condition)
      .Field("base_point", &sc_flag::base_point)
      .Field("owner", &sc_flag::owner);
}
ENG_DEFINE_COMPONENT(sc_flag)
