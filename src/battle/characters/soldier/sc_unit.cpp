#include "battle/characters/soldier/sc_unit.h"

#include "battle/game/sc_game.h"
#include "engine/core/fields.h"

void sc_unit::Damage(float, const eng::Vector3&, int, sc_man*) {}

void sc_unit::Reflect(eng::TypeBuilder<sc_unit>& t) {
  t.Field("health", &sc_unit::health)
      .Field("health_max", &sc_unit::health_max)
      .Field("team", &sc_unit::team)
      .Field("death", &sc_unit::death)
      .Field("script_game", &sc_unit::script_game);
}
ENG_DEFINE_COMPONENT(sc_unit)
