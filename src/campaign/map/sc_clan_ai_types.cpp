// Type descriptions of the types in sc_clan_ai.h, compiled once here.
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"

void sc_clan_ai::Reflect(eng::TypeBuilder<sc_clan_ai>& t) {
  using T = sc_clan_ai;
  // Only data is described: the code in sc_clan_ai.cpp calls its methods directly, not by name
  // through Invoke. A method launched by name would need a Method entry as well.
  t.Field("clan", &T::clan)
      .Field("enemy_clan", &T::enemy_clan)
      .Field("squad", &T::squad)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("load", &T::load)
      .Field("timer", &T::timer)
      .Field("timer_max", &T::timer_max)
      .Field("save_timer", &T::save_timer)
      .Field("squad_remove", &T::squad_remove);
}

ENG_DEFINE_COMPONENT(sc_clan_ai)
