#pragma once
// The goods trade window (51): provisions at one fixed buying and one fixed selling price,
// from the town's endless goods list into the player's provisions and back, with a history
// of the money spent and received.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "data/records/units.h"

class gui_inventory;
class gui_list;
class sc_info;
class sc_global_game;
class sc_global_build;
class sc_language;
namespace eng {
class Texture;
}

class gwn_trade : public gwn_window {
  ENG_COMPONENT(gwn_trade, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_buy, button_sell;
  eng::Ref<gui_inventory> inventory_0;  // the town's goods (layout data)
  eng::Ref<gui_inventory> inventory_1;  // the player's provisions
  eng::Ref<gui_list> list_history;
  eng::Ref<gui_label> lab_your_goods, lab_goods, lab_money, lab_sell_price, lab_buy_price, lab_sell_money,
      lab_buy_money, icon_arrow_sell, icon_arrow_buy, text_sell_price, text_buy_price;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_language> language;
  eng::AssetRef<eng::Texture> arrow_up, arrow_down, arrow_middle;
  eng::Color red_color{0.9f, 0.2f, 0.15f, 1}, green_color{0.25f, 0.85f, 0.3f, 1};
  eng::Ref<sc_global_build> script_build;
  int sell_price = 0, buy_price = 0;          // settings of the window
  int sell_money_all = 0, buy_money_all = 0;  // totals over the visits
  int sell_money = 0, buy_money = 0;          // the current history lines
  int sell_index = 0, buy_index = 0;          // their rows

  void Activate() override;
  void Activate2();
  void AddBuy(int money);
  void AddSell(int money);

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_trade>& t);
};
