#pragma once
// Window 5, the pre-battle window: both sides of the encounter the simulation has just
// filled in, and the ways on from it: back, look at an army, a real battle (through the
// battle settings), an automatic battle on the map, or a siege camp before a walled town.
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_units_info;
class sc_global_game;
class sc_global_player;

class gwn_fight : public sc_window {
  ENG_COMPONENT(gwn_fight, sc_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_button2> button_units;
  eng::Ref<gui_button2> button_fight;
  eng::Ref<gui_button2> button_auto_fight;
  eng::Ref<gui_button2> button_siege_camp;
  eng::Ref<gui_units_info> list_info_0;  // the player's side
  eng::Ref<gui_units_info> list_info_1;  // the other side
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_player> script_player;

  using sc_window::Activate;
  // Captions, both lists bound to the encounter's sides, row 0 of the player's list chosen.
  void Activate() override;
  void Update() override;

  // Whether a battle may start without a declaration of war: the met unit is no town, its
  // town has no walls, or its clan is at war with the player's.
  bool WarTest() const;
  // The declaration-of-war question (window 32) for the met unit's clan.
  void AskForWar();

  static void Reflect(eng::TypeBuilder<gwn_fight>& t);

 private:
  sc_global_game* Game();
};
