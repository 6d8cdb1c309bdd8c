#pragma once
// Window 48, the banners: bought with money, and the one the player's army carries chosen.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_inventory_simple;
class gui_label;
class sc_global_game;
class sc_info;
class sc_language;

class gwn_flags : public gwn_window {
  ENG_COMPONENT(gwn_flags, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_buy, button_use;
  eng::Ref<gui_label> lab_money, lab_fight_spirit;
  eng::Ref<gui_inventory_simple> inv_flags;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  // Rebuilds the banner list.
  void Activate() override;
  // The spirit label of the selected banner.
  void CheckFightSpirit();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_flags>& t);

 private:
  int select_seen_ = -1;
};
