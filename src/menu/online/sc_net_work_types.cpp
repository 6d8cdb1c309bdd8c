// Type descriptions of the connection logic, compiled once here.
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "menu/online/sc_net_work.h"

// A ban entry is described by its name and id; a member added to the class stays out of the
// description until it gets a Field entry here.
void ClassBanList::Reflect(eng::TypeBuilder<ClassBanList>& t) {
  t.Field("name", &ClassBanList::name).Field("id", &ClassBanList::id);
}
ENG_DEFINE_RECORD(ClassBanList)

void sc_net_work::Reflect(eng::TypeBuilder<sc_net_work>& t) {
  using T = sc_net_work;
  // The strings are literals separate from the members they describe, so renaming a member in C++
  // leaves its described name unchanged. A new remote or delayed call needs its own Method entry
  // at the end.
  t.Field("script_game", &T::script_game)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("player_info", &T::player_info)
      .Field("admin", &T::admin)
      .Field("connected", &T::connected)
      .Field("master_client", &T::master_client)
      .Field("player_info_template", &T::player_info_template)
      .Field("color_network", &T::color_network)
      .Field("ban_list", &T::ban_list)
      .Field("ban_list_timer", &T::ban_list_timer)
      .Field("joined", &T::joined)
      // Remote calls and delayed calls.
      .Method("InfoAddNet", &T::InfoAddNet)
      .Method("Kick", &T::Kick)
      .Method("KickAll", &T::KickAll)
      .Method("CloseServer", &T::CloseServer)
      .Method("CheckStartBan", &T::CheckStartBan);
}
ENG_DEFINE_COMPONENT(sc_net_work)
