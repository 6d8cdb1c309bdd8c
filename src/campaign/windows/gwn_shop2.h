#pragma once
// The goods buy window (35): buys goods into one of the player's inventories, or, opened
// from the inventory menu, shows one of them read-only.
#include "campaign/windows/gwn_c_shop.h"

class gui_button2;
class gui_inventory;
class gui_label;
class gui_bar;
class sc_global_game;

class gwn_shop2 : public gwn_c_shop {
  ENG_COMPONENT(gwn_shop2, gwn_c_shop)
 public:
  eng::Ref<gui_button2> button_back, button_buy;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> label_inventory, label_money, label_name, label_price, info;
  eng::Ref<gui_bar> bar_health, bar_condition;
  eng::Ref<sc_global_game> script_game;
  bool product = false;  // set by the category window each time it opens this one

  using gwn_c_shop::Activate;
  void Activate() override;
  void Activate2();
  void CalculatePrice();
  void Buy();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_shop2>& t);

 private:
  bool Shop() const;  // buying (mode 0), not viewing an inventory
  void Rebuild();
  void ShowFirst();
};
