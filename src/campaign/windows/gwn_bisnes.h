#pragma once
// Window 46: the six land businesses of a settlement, bought once each.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_inventory_simple;
class sc_info;
class sc_language;
class sc_global_game;
class sc_global_build;

class gwn_bisnes : public gwn_window {
  ENG_COMPONENT(gwn_bisnes, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_buy;
  eng::Ref<gui_label> lab_money, lab_price, lab_name, lab_profit;
  eng::Ref<gui_inventory_simple> inv_bisnes;  // entry i: land business kind i
  eng::Ref<sc_global_build> script_build;     // the settlement's
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_bisnes>& t);
};
