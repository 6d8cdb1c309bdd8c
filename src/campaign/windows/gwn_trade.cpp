// The goods trade window.
#include "campaign/windows/gwn_trade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_c_shop.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "engine/gui/style.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {
// Buys and sells provisions one record at a time at two fixed prices, and keeps a running history
// of the money. Activate starts a visit and calls Activate2, which sorts both stocks, binds them
// to their grids and restores the selections. Update shows the prices and carries out a trade in a
// fixed order: change the player's stock, move the money, run Activate2 again, then record the sum
// with AddBuy or AddSell. The selections live in the manager as select_index for the town and
// select_index1 for the player.
constexpr int kProvisions = 1;
}

void gwn_trade::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  script_build = w && w->global_unit_1 ? w->global_unit_1->script_build : eng::Ref<sc_global_build>();
  Activate2();
  // Zeroing the two running sums makes the next trade of each kind open a new history row. The
  // _all totals are left alone and carry on from earlier visits.
  sell_money = 0;
  buy_money = 0;
}

void gwn_trade::Activate2() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = gwn::Info(script_info, w);
  if (!w || !db) return;
  w->inventory_max = market::Capacity(db, kProvisions);
  if (gui_inventory* g = inventory_0.get()) {
    g->script_windows = w;
    g->index = 0;
    if (!g->script_info) g->script_info = db;
    // Sorting has to come before the selection below, because select_index is a position in the
    // list and would point at other goods after a later sort.
    market::SortByPrice(g->Held());
    g->ReScale(static_cast<int>(g->Held().size()));
    g->scale.y += 1;
    w->SelectObject(0, g->Held(), w->select_index);
    g->SelectObject(w->select_index, false);
  }
  if (gui_inventory* g = inventory_1.get()) {
    g->script_windows = w;
    g->index = 1;
    if (!g->script_info) g->script_info = db;
    // The sale in Update erases from this same list by position, so it must be in the displayed
    // order before Hold supplies it to the grid.
    if (ClassInventory* inv = market::Inventory(db, kProvisions)) market::SortByPrice(inv->item);
    g->objects = market::Hold(db, kProvisions);
    // Free places get cells too, and goods above the capacity still get theirs: a capacity of 20
    // with 25 records held asks for 25 cells.
    g->ReScale(std::max(w->inventory_max, static_cast<int>(g->Held().size())));
    // The cast keeps the fraction so that a part-filled row counts as a whole one: 20 places in 6
    // columns give 3.33, hence 4 rows, where integer division would give 3.
    g->scale.y = std::ceil(static_cast<float>(w->inventory_max) / g->Columns());
    w->SelectObject(1, g->Held(), w->select_index1);
    g->SelectObject(w->select_index1, false);
  }
}

// Expects a negative sum, which brings its own minus sign into the text. Purchases in one visit
// share a row: at a price of 50 the first writes "-50" and the second turns it into "-100".
void gwn_trade::AddBuy(int money) {
  // Must be read before the sum is added, since a zero sum is what marks the first purchase of a
  // visit. At a price of 0 the sum stays zero and each purchase opens another row.
  const bool fresh = buy_money == 0;
  buy_money += money;
  if (gui_list* l = list_history.get()) {
    // The range test also opens a new row when the list has become shorter than the remembered
    // index.
    if (fresh || buy_index < 0 || static_cast<size_t>(buy_index) >= l->names.size()) {
      buy_index = static_cast<int>(l->names.size());
      l->names.push_back("");
      // Keeps one colour per name; rows that had none become white.
      l->colors.resize(l->names.size(), eng::Color::white());
    }
    l->names[static_cast<size_t>(buy_index)] = std::to_string(buy_money);
    l->colors[static_cast<size_t>(buy_index)] = red_color;
  }
  buy_money_all += money;
}

// The counterpart of AddBuy for positive sums, with the plus sign added by hand: two sales at 30
// show "+30", then "+60". It has its own row index, so alternating purchases and sales still
// update two separate rows.
void gwn_trade::AddSell(int money) {
  const bool fresh = sell_money == 0;
  sell_money += money;
  if (gui_list* l = list_history.get()) {
    if (fresh || sell_index < 0 || static_cast<size_t>(sell_index) >= l->names.size()) {
      sell_index = static_cast<int>(l->names.size());
      l->names.push_back("");
      l->colors.resize(l->names.size(), eng::Color::white());
    }
    l->names[static_cast<size_t>(sell_index)] = "+" + std::to_string(sell_money);
    l->colors[static_cast<size_t>(sell_index)] = green_color;
  }
  sell_money_all += money;
}

void gwn_trade::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !db) return;
  if (lab_money) lab_money->text = std::to_string(db->money);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, "Buy");
  if (button_sell) button_sell->text = LanguageText(lang, &sc_language::other, 7, "Sell");
  if (lab_goods) lab_goods->text = LanguageText(lang, &sc_language::other, 29, "provisions");
  if (lab_your_goods) lab_your_goods->text = LanguageText(lang, &sc_language::other, 28, "your provisions");
  if (text_sell_price) text_sell_price->text = LanguageText(lang, &sc_language::other, 8, "selling price");
  if (text_buy_price) text_buy_price->text = LanguageText(lang, &sc_language::other, 27, "purchase price");
  if (lab_sell_money) lab_sell_money->text = "+" + std::to_string(sell_money_all);
  if (lab_buy_money) lab_buy_money->text = std::to_string(buy_money_all);
  ClassInventory* provisions = market::Inventory(db, kProvisions);
  const bool town_goods = inventory_0 && !inventory_0->Held().empty();
  const bool own_goods = provisions && !provisions->item.empty();
  if (town_goods) {
    if (lab_buy_price) lab_buy_price->text = std::to_string(buy_price);
    if (icon_arrow_buy) {
      icon_arrow_buy->text = "100%";
      if (icon_arrow_buy->gui_style) icon_arrow_buy->gui_style->normal.textColor = green_color;
      icon_arrow_buy->texture = arrow_down;
    }
  }
  if (own_goods) {
    if (lab_sell_price) lab_sell_price->text = std::to_string(sell_price);
    if (icon_arrow_sell) {
      icon_arrow_sell->text = "100%";
      if (icon_arrow_sell->gui_style) icon_arrow_sell->gui_style->normal.textColor = red_color;
      icon_arrow_sell->texture = arrow_down;
    }
  }
  if (TakeDownPressed(button_buy) && town_goods && provisions) {
    const auto& goods = inventory_0->Held();
    // The clamp needs a non-empty list, which town_goods ensures; with no goods its upper bound
    // would be -1, below the lower one. An index outside the list buys the nearest end.
    const size_t at = static_cast<size_t>(std::clamp(w->select_index, 0, static_cast<int>(goods.size()) - 1));
    const market::Item chosen = goods[at];
    if (chosen && chosen->index > 0) {
      // Room is tested before money, so a player with a full store and too little money is told
      // about the store.
      if (static_cast<int>(provisions->item.size()) >= market::Capacity(db, kProvisions)) {
        w->Help(2, false);
      } else if (db->money < buy_price) {
        w->Help(0, false);
      } else {
        // The town's list stays as it is: each purchase is a record of its own.
        provisions->item.push_back(chosen->Clone());
        market::AddMoney(w, db, -buy_price, false);
        // The stock has changed size and order, so both grids and selections are rebuilt before
        // the sum is recorded.
        Activate2();
        AddBuy(-buy_price);
      }
    }
  }
  if (TakeDownPressed(button_sell) && own_goods) {
    // Unlike the purchase, an index outside the list is not clamped: nothing is sold.
    const int at = w->select_index1;
    if (at >= 0 && static_cast<size_t>(at) < provisions->item.size() && provisions->item[static_cast<size_t>(at)] &&
        provisions->item[static_cast<size_t>(at)]->index > 0) {
      provisions->item.erase(provisions->item.begin() + at);
      market::AddMoney(w, db, sell_price, false);
      Activate2();
      AddSell(sell_price);
    }
  }
  if (TakeDownPressed(button_back)) w->Back();
}
