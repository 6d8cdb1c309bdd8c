// Type description of the battle window manager, compiled once here.
#include "battle/hud/windows.h"

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_fps.h"
#include "engine/core/runtime.h"
#include "menu/online/sc_net_work.h"
#include "engine/core/fields.h"

void windows::Reflect(eng::TypeBuilder<windows>& t) {
  t.Field("current_window", &windows::current_window)
      .Field("list_index", &windows::list_index)
      .Field("select_list", &windows::select_list)
      .Field("script_game", &windows::script_game)
      .Field("script_network", &windows::script_network)
      .Field("current_player_info", &windows::current_player_info)
      .Method("Back", &windows::Back)
      .Method("SelectList", &windows::SelectList)
      .Method("SetOptFPS", &windows::SetOptFPS);
}
ENG_DEFINE_COMPONENT(windows)

void windows::SetOptFPS() {
  if (sc_fps* counter = eng::Runtime::Get().FindObjectOfType<sc_fps>()) counter->DrawFPS();
}
