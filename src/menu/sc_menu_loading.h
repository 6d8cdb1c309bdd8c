#pragma once
// The menu's loading window (window 15): the facts of a created or joined match while its
// map loads, from the menu's loading_info.
#include "engine/core/object.h"
#include "menu/sc_main_menu.h"

class gui_box;
class gui_label;
class gui_list_simple;
class sc_language;
class sc_info_simple;

class sc_menu_loading : public sc_menu_activated {
  ENG_COMPONENT(sc_menu_loading, sc_menu_activated)
 public:
  // Shown for a map, mode or clan number that a joined room sends but this build lacks.
  static constexpr const char* kUnknown = "unknown";

  eng::Ref<sc_main_menu> script_menu;  // found above the window when not set
  eng::Ref<gui_label> label_map, label_game_mod, label_bows, label_crossbows;
  eng::Ref<gui_box> label_players, label_bots, label_horses, label_catapults;
  eng::Ref<gui_list_simple> list_clans;

  // Fills the panel from the menu's loading_info.
  void Activate();
  void MenuActivate() override { Activate(); }

  static void Reflect(eng::TypeBuilder<sc_menu_loading>& t);
};
