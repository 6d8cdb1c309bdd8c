// Type descriptions of the participant record and the battle manager, compiled once here.
#include "battle/game/sc_game.h"
#include "battle/game/sc_player_info.h"
#include "engine/core/fields.h"

void sc_player_info::Reflect(eng::TypeBuilder<sc_player_info>& t) {
  using T = sc_player_info;
  // script_man is left out of this list, so code that works from the type description does not see
  // the link to the soldier.
  t.Field("team", &T::team)
      .Field("profile_name", &T::profile_name)
      .Field("player_controll", &T::player_controll)
      .Field("player", &T::player)
      .Field("death", &T::death)
      .Field("admin", &T::admin)
      .Field("platform", &T::platform)
      .Field("money", &T::money)
      .Field("kills", &T::kills)
      .Field("deaths", &T::deaths);
}
ENG_DEFINE_COMPONENT(sc_player_info)

void sc_game::Reflect(eng::TypeBuilder<sc_game>& t) {
  // The names are plain strings beside the member pointers, so renaming a member does not change
  // the name it is described under.
  t.Field("team", &sc_game::team).Field("all_player_info", &sc_game::all_player_info).Field("all_log", &sc_game::all_log);
}
ENG_DEFINE_COMPONENT(sc_game)
