#pragma once
// Window 7, a choice among several map units stacked at one spot: the player's army goes to
// the one chosen.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_list;
class sc_global_player;
class sc_info;
class sc_language;

class gwn_many_units : public gwn_window {
  ENG_COMPONENT(gwn_many_units, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_go;
  eng::Ref<gui_list> list;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_player> script_player;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_many_units>& t);
};
