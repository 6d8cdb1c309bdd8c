#pragma once
// The ships market (44): buys ships from the town's stock, sells the player's ships, and
// shows the fleet's speed and capacity. The siege goods shop (34): goods at fixed prices,
// the fire stones counted on the player's army, the engines put into his siege weapons.
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_inventory;
class sc_info;
class sc_global_game;
class sc_language;

class gwn_shop_ships : public gwn_window {
  ENG_COMPONENT(gwn_shop_ships, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_buy, button_sell;
  eng::Ref<gui_inventory> inventory_0;  // the town's ships
  eng::Ref<gui_inventory> inventory_1;  // the player's ships
  eng::Ref<gui_label> info, lab_ships, lab_yourships, lab_speed, lab_capacity, lab_money, lab_money1, lab_money2;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_language> language;
  int sell_price = 0;  // carries nothing

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_shop_ships>& t);
};

class gwn_shop_siege : public gwn_window {
  ENG_COMPONENT(gwn_shop_siege, gwn_window)
 public:
  static constexpr int kFireStones = 3;  // counted on the army, not an item

  eng::Ref<gui_button2> button_back, button_buy;
  std::vector<eng::Ref<gui_button2>> button_siege;  // one per good
  eng::Ref<gui_label> lab_money, lab_price, lab_info;
  std::vector<int> price;    // per good
  std::vector<int> objects;  // per good: the catalogue object it puts into the siege weapons (0: none)
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_language> language;
  int index = kFireStones;  // the chosen good

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_shop_siege>& t);

 private:
  // The catalogue object of good i, or 0 when it is none or not in the catalogue.
  int ObjectOf(int i);
  bool OnSale(int i) { return i == kFireStones || ObjectOf(i) > 0; }
  int PriceOf(int i) const { return i >= 0 && static_cast<size_t>(i) < price.size() ? price[static_cast<size_t>(i)] : 0; }
};
