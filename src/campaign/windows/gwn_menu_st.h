#pragma once
// The menus of a settlement the player rules (windows 10, 42, 45: one component, each layout
// with its own buttons).
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class sc_info;
class sc_language;
class sc_global_game;

class gwn_menu_st : public gwn_window {
  ENG_COMPONENT(gwn_menu_st, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_solders1, button_recruit, button_mercenary, button_market, button_ships,
      button_bis, button_solders, button_control, button_wait, button_town;
  eng::Ref<gui_label> lab_arena;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu_st>& t);
};
