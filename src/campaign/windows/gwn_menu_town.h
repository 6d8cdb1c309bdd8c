#pragma once
// The menus of a town, village or port the player does not rule (windows 8, 41, 43: one
// component, each layout with its own buttons) and the town walk (58): recruiting, the oath,
// the market, ships, land, the streets, the tavern and the arena.
#include <memory>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class sc_info;
class sc_language;
class sc_global_game;
class sc_global_unit;
class sc_global_build;
class ClassGlobalMapUnit;

// What the settlement menus share with the own-settlement menus.
namespace town_menus {

// The settlement the player stands at: the manager's global_unit_1, else the first of unit_1.
sc_global_unit* Settlement(const global_windows& w);
sc_global_build* Build(const global_windows& w);
// The player's army record on the map; null when the scene has none.
ClassGlobalMapUnit* PlayerArmy(const sc_global_game* game);
// Back to the map: windows closed, the army's own icon, the save marker, a save 0.1 s later.
void LeaveToMap(global_windows& w, sc_global_game* game, sc_info* info);
// The army hidden in the settlement, the windows closed.
void Wait(global_windows& w, sc_global_game* game);
// The settlement's volunteers (tavern false) or mercenaries in the units window, else the
// message that nobody wants to join.
void Recruits(global_windows& w, bool tavern);
// The hand-over for the town interior scene (the settlement's interior list taken when asked;
// the street keeps the last one), a save and the scene loaded; business_type < 0 leaves it.
void LoadInterior(global_windows& w, sc_global_game* game, sc_info* info, int start_point, int business_type,
                  bool take_interior);

}  // namespace town_menus

class gwn_menu_town : public gwn_window {
  ENG_COMPONENT(gwn_menu_town, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_solders, button_solders_self, button_recruit, button_market, button_ships,
      button_bis, button_fight, button_oath, button_wait, button_town, button_squad, button_control;
  eng::Ref<gui_label> lab_photo, lab_arena, lab_clan, lab_name, lab_name_owner;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu_town>& t);

 private:
  void Captions();
  void Presses();
  void Oath();
  void Confirm();
};

class gwn_menu_town2 : public gwn_window {
  ENG_COMPONENT(gwn_menu_town2, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_bis, button_create_buisnese, button_street, button_tavern, button_arena;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu_town2>& t);
};
