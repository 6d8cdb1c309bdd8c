#pragma once
// Window 23: the week's accounts, one row per income or expense, and Back to the map with a
// save.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_list2;
class sc_info;
class sc_language;
class sc_global_game;

class gwn_profit : public gwn_window {
  ENG_COMPONENT(gwn_profit, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_list2> list;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_profit>& t);
};
