#pragma once
// The sell window (20): sells goods of one of the player's inventories to the open town's
// market; each sale raises the town's stock of the item's price type.
#include "campaign/windows/gwn_c_shop.h"

class gui_button2;
class gui_tumbler;
class gui_inventory;
class gui_label;
class gui_bar;
class sc_man;
namespace eng {
class AudioSource;
}

class gwn_sale : public gwn_c_shop {
  ENG_COMPONENT(gwn_sale, gwn_c_shop)
 public:
  eng::Ref<gui_button2> button_back, button_lock_plus, button_lock_minus, button_sale, button_sale_all;
  eng::Ref<gui_tumbler> button_sale_mode;  // tap to sell
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> label_inventory, label_money, label_money_plus, label_name, label_price, label_price_sell, info;
  eng::Ref<gui_bar> bar_health, bar_condition;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<sc_man> script_man;
  int money = 0;             // received since the window opened
  int trade_experience = 0;  // earned since it opened
  bool buyed_in_this_town = false;

  using gwn_c_shop::Activate;
  void Activate() override;
  // By value: the record leaves the list it may be passed from.
  void Sell(market::Item item);
  void SellAll();
  void SellEffect();
  void CalculatePrice();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_sale>& t);

 private:
  std::vector<market::Item>* List();
};
