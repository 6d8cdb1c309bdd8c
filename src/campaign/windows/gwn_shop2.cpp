// The goods buy window and the read-only view of an inventory.
#include "campaign/windows/gwn_shop2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Shows a grid of goods in one of two modes: buying from the town's offer, or just viewing an
// inventory. The mode is read from the manager's inventory_type at each call, and a window without
// a manager counts as a shop. Both activation paths go through Rebuild, which copies and prices
// the manager's sh_objects, and end in ShowFirst. Buy puts goods into the inventory picked by
// inventory_index, and for a product it then removes the record and rebuilds the grid.
bool gwn_shop2::Shop() const {
  const global_windows* w = script_global_windows.get();
  return !w || w->inventory_type == EnumGwnInventoryType::shop;
}

void gwn_shop2::CalculatePrice() {
  market::Price(inventory.get(), market::Town(script_global_windows.get()), true);
}

void gwn_shop2::Rebuild() {
  global_windows* w = script_global_windows.get();
  if (!inventory || !w) return;
  if (button_buy) button_buy->SetEnabled(Shop());
  if (label_inventory)
    label_inventory->text = Shop() ? LanguageText(language.get(), &sc_language::gwn_town, 2, "Market")
                                   : LanguageText(language.get(), &sc_language::other, 14, "inventory");
  // Copies the list of handles, so the grid's sort cannot reorder sh_objects while both still
  // refer to the same records.
  inventory->objects = std::make_shared<std::vector<market::Item>>(w->sh_objects);
  CalculatePrice();
  const int count = static_cast<int>(inventory->Held().size());
  // The grid never has fewer cells than items: a capacity of 10 with 12 items gives 12 cells.
  inventory->ReScale(std::max(w->inventory_max, count));
  // An inventory being viewed keeps its own order; just the shop's offer is sorted. Slot 0 is
  // selected afterwards because sorting changes what it holds.
  if (Shop()) inventory->Sort();
  inventory->SelectObject(0, false);
}

void gwn_shop2::ShowFirst() {
  // The conditional produces a temporary vector, and binding it to a const reference keeps it
  // alive to the end of the function. An empty list falls back to a blank item, so the labels do
  // not go on describing goods that have gone.
  const auto& list = inventory ? inventory->Held() : std::vector<market::Item>();
  market::ShowItem(script_global_windows.get(), list.empty() ? market::NewItem(0) : list.front(), info.get(),
                   label_name.get(), label_price.get(), bar_condition.get(), bar_health.get());
}

void gwn_shop2::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  db->ColculateInventoryMax();
  ShowPriceLabels(Shop());
  if (Shop()) SetPriceCaptions();
  if (inventory) {
    inventory->script_windows = w;
    if (!inventory->script_info) inventory->script_info = db;
    inventory->Reset();
  }
  Rebuild();
  // Has to follow Rebuild, which fills the list that Held() returns. This path starts from 0,
  // while Activate2 passes on the manager's current select_index.
  if (inventory) w->SelectObject(0, inventory->Held(), 0);
  ShowFirst();
}

void gwn_shop2::Activate2() {
  global_windows* w = script_global_windows.get();
  Rebuild();
  if (w && inventory) w->SelectObject(0, inventory->Held(), w->select_index);
  ShowFirst();
}

void gwn_shop2::Buy() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  // The Shop() test keeps the viewing mode read-only even if a buy press gets this far.
  if (!w || !db || !Shop() || !inventory || inventory->Held().empty()) return;
  const market::Item chosen = market::Selected(inventory.get());
  if (!chosen || chosen->index <= 0) return;
  const ClassObject* o = market::ObjectAt(db, chosen->index);
  if (!o) return eng::LogWarning("gwn_shop2: object " + std::to_string(chosen->index) + " is not in the catalogue");
  // The destination varies with the manager's index, and the capacity check below uses that same
  // index. The equipment window, by contrast, buys into one fixed inventory.
  ClassInventory* target = market::Inventory(db, w->inventory_index);
  if (!target) return eng::LogWarning("gwn_shop2: the player has no inventory " + std::to_string(w->inventory_index));
  // Taken before the purchase because Activate2 prices the grid again further down, and the
  // record's own price may then differ from what was paid.
  const int price = chosen->price;
  if (market::Money(db) < price) return w->Help(0, true);
  if (static_cast<int>(target->item.size()) >= market::Capacity(db, w->inventory_index)) return w->Help(2, false);
  // With product false the buyer gets a clone and the original stays on offer, so it can be bought
  // again: with 100 money and a price of 40, two purchases succeed and leave 20, and a third is
  // refused.
  const market::Item bought = product ? chosen : chosen->Clone();
  target->item.push_back(bought);
  market::AddMoney(w, db, -price, true);
  sc_global_build* town = market::Town(w);
  if (town && o->price_type != EnumProductPriceType::None) town->buyed_products.push_back(bought);
  if (chosen->condition > 50) db->AddTradeFactor(price);
  if (product) {
    // One unit leaves the town's stock, the reverse of the +1 made by a sale. The local handle
    // keeps the record alive through the two erasures that follow.
    if (town) town->AddProductPrice(chosen, -1);
    std::erase(w->sh_objects, chosen);
    const size_t t = static_cast<size_t>(w->shop_product_type);
    if (town && w->shop_product_type >= 0 && t < town->product.size() && town->product[t])
      std::erase(town->product[t]->item, chosen);
    Activate2();
  }
  ShowFirst();
}

void gwn_shop2::Update() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  if (label_money) label_money->text = std::to_string(db->money);
  if (Shop()) {
    const market::Item selected = market::Selected(inventory.get());
    const ClassObject* o = selected ? market::ObjectAt(db, selected->index) : nullptr;
    // Stays null when shop_product_type is negative or past the end of the product table, and the
    // price labels are then hidden.
    const ClassProduct* kind = w->shop_product_type >= 0 && static_cast<size_t>(w->shop_product_type) < db->product.size()
                                   ? db->product[static_cast<size_t>(w->shop_product_type)].get()
                                   : nullptr;
    // Percents appear when the object has a price type and its category has add_price_count set;
    // for other goods the factors are not computed at all.
    const bool show = o && o->price_type != EnumProductPriceType::None && kind && kind->add_price_count;
    ShowPriceLabels(show);
    if (show) {
      // Stays 0 if GetTradePercent throws, so the remaining factors are still shown.
      int trade = 0;
      try {
        trade = db->GetTradePercent(true);
      } catch (const std::exception&) {
      }
      SetPriceFactors(market::Town(w), o->price_type, trade, true);
    }
  }
  if (button_back) button_back->text = LanguageText(language.get(), &sc_language::menu_button, 2, "Back");
  if (button_buy) button_buy->text = LanguageText(language.get(), &sc_language::other, 5, "Buy");
  if (inventory && inventory->selected) {
    // Clearing the flag means one click refreshes the description once.
    inventory->selected = false;
    market::ShowItem(w, market::Selected(inventory.get()), info.get(), label_name.get(), label_price.get(), bar_condition.get(),
                     bar_health.get());
  }
  if (TakeDownPressed(button_buy)) Buy();
  if (TakeDownPressed(button_back)) {
    db->ColculateInventoryMax();
    w->Back();
  }
}
