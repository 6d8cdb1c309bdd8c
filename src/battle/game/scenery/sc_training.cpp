/*
 * Mostly data: sc_training only registers its fields by name, and sc_hitarea holds one flag that a
 * trigger event clears. Neither component has an Update, so values change only when other code or
 * the exit event writes them.
 */
#include "battle/game/scenery/sc_training.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "data/records/units.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"

// The collider is not looked at: any one that leaves clears the flag, even while others are still
// inside.
void sc_hitarea::OnTriggerExit(eng::Collider&) { hit = false; }

void sc_hitarea::Reflect(eng::TypeBuilder<sc_hitarea>& t) { t.Field("hit", &sc_hitarea::hit); }
ENG_DEFINE_COMPONENT(sc_hitarea)

void sc_training::Reflect(eng::TypeBuilder<sc_training>& t) {
  using T = sc_training;
  // The lists start empty and the numbers at 0; player is null until something sets it.
  t.Field("unit", &T::unit)
      .Field("unit1", &T::unit1)
      .Field("unit2", &T::unit2)
      .Field("button", &T::button)
      .Field("inventory", &T::inventory)
      .Field("spawn_point", &T::spawn_point)
      .Field("target_point", &T::target_point)
      .Field("hit_area", &T::hit_area)
      .Field("target_distance", &T::target_distance)
      .Field("weapons1", &T::weapons1)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_man", &T::script_man)
      .Field("timer_fight", &T::timer_fight)
      .Field("player_health", &T::player_health)
      .Field("player_weapon1", &T::player_weapon1)
      .Field("player_weapon2", &T::player_weapon2)
      .Field("player", &T::player);
}
ENG_DEFINE_COMPONENT(sc_training)
