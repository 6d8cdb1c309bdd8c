#pragma once
// The town market's equipment buy window (18): the goods grid, the selected item worn by a
// preview figure, its skill requirement for the player, and the price percents.
#include <memory>

#include "campaign/windows/gwn_c_shop.h"

class gui_button2;
class gui_inventory;
class gui_label;
class gui_new_label;
class gui_bar;
class sc_global_game;
class sc_body_screen;
class ClassGlobalUnit;

class gwn_shop : public gwn_c_shop {
  ENG_COMPONENT(gwn_shop, gwn_c_shop)
 public:
  eng::Ref<gui_button2> button_back, button_buy;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> label_money, label_name, label_price, info;
  eng::Ref<gui_new_label> lab_skill_factor;
  eng::Ref<gui_bar> bar_health, bar_condition;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_body_screen> body_screen;
  bool product = true;
  std::shared_ptr<ClassGlobalUnit> unit;  // the preview figure's record

  using gwn_c_shop::Activate;
  void Activate() override;
  // Rebuilds the priced, sorted copy of the goods on offer.
  void Activate2();
  void CalculatePrice();
  void Buy();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_shop>& t);

 private:
  void ShowSelected();
};
