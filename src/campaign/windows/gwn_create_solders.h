#pragma once
// Window 54, the clan's own soldier designs: the list of designs, the way into outfitting one,
// the designs recruited in the current town, and raises of the equipment budget.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_list;
class sc_info;
class sc_language;

class gwn_create_solders : public gwn_window {
  ENG_COMPONENT(gwn_create_solders, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_edit, button_recruit, button_up_level;
  eng::Ref<gui_label> lab_money, lab_info, lab_up_level, lab_price;
  eng::Ref<gui_list> list;
  eng::Ref<eng::Transform> up_level;  // the budget-raise panel
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  int price = 30000;         // one budget raise
  int max_price_level = 5;   // raises on offer

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_create_solders>& t);
};
