// The sell window.
#include "campaign/windows/gwn_sale.h"

#include <algorithm>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Sells items from the player's inventory picked by the manager's inventory_index, working
// directly on that inventory's item vector. Activate resets the running totals, hands the
// inventory to the grid and prices it; Update turns button presses and taps into Sell or SellAll.
// Each completed Sell removes the item, pays the player, raises the town's stock and prices the
// grid again, so later sales use the new figures. The locked leading slots and the trading
// experience stay in this window until Back writes them out.
std::vector<market::Item>* gwn_sale::List() {
  const global_windows* w = script_global_windows.get();
  ClassInventory* inv = w ? market::Inventory(script_info.get(), w->inventory_index) : nullptr;
  return inv ? &inv->item : nullptr;
}

void gwn_sale::CalculatePrice() {
  market::Price(inventory.get(), market::Town(script_global_windows.get()), false);
}

void gwn_sale::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  // Both totals restart before the early return below, so a new visit never carries on the sums of
  // the previous one.
  money = 0;
  trade_experience = 0;
  if (label_money_plus) label_money_plus->text.clear();
  if (lab_price_count) lab_price_count->text = LanguageText(language.get(), &sc_language::gwn_other, 118, "Abundance of goods");
  if (!w || !db || !inventory) return;
  inventory->script_windows = w;
  if (!inventory->script_info) inventory->script_info = db;
  // The grid needs its objects before CalculatePrice can price them and before Held() can be
  // counted for the rescale.
  inventory->objects = market::Hold(db, w->inventory_index);
  CalculatePrice();
  inventory->ResetSelectObject();
  // Takes the larger of capacity and contents so that an overfull inventory keeps a cell per item:
  // a capacity of 20 with 23 items held gives 23 cells.
  inventory->ReScale(std::max(w->inventory_max, static_cast<int>(inventory->Held().size())));
  const size_t i = static_cast<size_t>(std::max(w->inventory_index, 0));
  inventory->not_sell_index = i < db->inventory_not_sell_index.size() ? db->inventory_not_sell_index[i] : 0;
}

void gwn_sale::Sell(market::Item item) {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  std::vector<market::Item>* list = List();
  const ClassObject* o = item ? market::ObjectAt(db, item->index) : nullptr;
  if (!w || !db || !list || !o) return;
  sc_global_build* town = market::Town(w);
  // Experience is judged before AddProductPrice changes the town's stock below. It takes a
  // condition above 50, a price type and a town factor above 1. A catalogue price of 250 adds 2;
  // one under 100 adds nothing.
  if (item->condition > 50 && town && o->price_type != EnumProductPriceType::None) {
    try {
      if (db->GetPriceBuildFactor(town, o->price_type) > 1) trade_experience += o->price / 100;
    } catch (const std::exception& e) {
      eng::LogWarning(std::string("gwn_sale: no stock figure: ") + e.what());
    }
  }
  // Finds the record by identity in the player's own list. If it is not there, nothing is paid and
  // the town's stock stays as it was.
  const auto at = std::find(list->begin(), list->end(), item);
  if (at == list->end()) return;
  list->erase(at);
  db->AddMoney(item->price);
  money += item->price;
  if (town) town->AddProductPrice(item, 1);
  // Must follow the stock change, because the next Sell pays whatever price is then stored in its
  // item.
  CalculatePrice();
  // Uses the price received; a condition of exactly 50 does not count.
  if (item->condition > 50) db->AddTradeFactor(item->price);
}

void gwn_sale::SellAll() {
  std::vector<market::Item>* list = List();
  if (!list || !inventory) return;
  // Slots below the lock are kept. With 5 items and a lock of 2, the loop sells slot 2 three
  // times, as each removal moves the next item into it, and slots 0 and 1 remain. Counting n down
  // also ends the loop if Sell returns without removing anything.
  const int lock = std::max(inventory->not_sell_index, 0);
  if (lock >= static_cast<int>(list->size())) return;
  for (int n = static_cast<int>(list->size()) - lock; n > 0 && lock < static_cast<int>(list->size()); --n)
    Sell((*list)[static_cast<size_t>(lock)]);
  SellEffect();
}

void gwn_sale::SellEffect() {
  if (label_money_plus) {
    // Shows the sum since the window opened, not the last sale: selling for 30 and then 50 reads
    // "+30", then "+80".
    label_money_plus->text = "+" + std::to_string(money);
    label_money_plus->SetEnabled(true);
  }
  if (audio_source) audio_source->Play();
}

void gwn_sale::Update() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db || !inventory) return;
  const sc_language* lang = language.get();
  std::vector<market::Item>* list = List();
  if (label_money) label_money->text = std::to_string(db->money);
  sc_global_build* town = market::Town(w);
  const bool has = list && !list->empty();
  const market::Item selected = has ? market::Selected(inventory.get()) : nullptr;
  const ClassObject* o = selected ? market::ObjectAt(db, selected->index) : nullptr;
  const bool priced = o && o->price_type != EnumProductPriceType::None;
  for (gui_new_label* l : {lab_price_procent.get(), lab_price_factor_count.get(), lab_price_factor_trade.get()})
    if (l) l->SetEnabled(priced);
  if (priced) {
    // If the trade percent cannot be worked out, the exception is swallowed and the factors are
    // shown with a trade term of 0.
    int trade = 0;
    try {
      trade = db->GetTradePercent(selected, town, false);
    } catch (const std::exception&) {
    }
    SetPriceFactors(town, o->price_type, trade, false);
  }
  if (lab_price_trade)
    lab_price_trade->text = buyed_in_this_town
                                ? LanguageText(lang, &sc_language::gwn_other, 135, "Product was purchased in this city")
                                : LanguageText(lang, &sc_language::gwn_other, 119, "Skill") + " <" +
                                      LanguageText(lang, &sc_language::skills, 20, "Trade") + ">";
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_sale) button_sale->text = LanguageText(lang, &sc_language::other, 7, "Sell");
  if (button_sale_all) button_sale_all->text = LanguageText(lang, &sc_language::gwn_other, 15, "Sell all");
  if (button_sale_mode) button_sale_mode->text = LanguageText(lang, &sc_language::gwn_other, 16, "Mode of sale");
  const bool tap_mode = button_sale_mode && button_sale_mode->pressed;
  if (has) {
    market::ShowItem(w, selected, info.get(), label_name.get(), label_price.get(), bar_condition.get(), bar_health.get());
    // Matches the very record that was bought, not merely goods of the same kind: the buy windows
    // push the same handle into the inventory and into buyed_products.
    buyed_in_this_town = town && priced &&
                         std::find(town->buyed_products.begin(), town->buyed_products.end(), selected) !=
                             town->buyed_products.end();
    // Outside tap mode a click just selects. Clearing the flag here stops an old click from
    // selling an item once tap mode is switched on.
    if (inventory->selected && !tap_mode) inventory->selected = false;
    if (TakeDownPressed(button_sale_all) && !list->empty()) SellAll();
    const bool sell = TakeDownPressed(button_sale) || (tap_mode && inventory->selected);
    // Read after SellAll may have shortened the list, hence the fresh range check. A slot below
    // not_sell_index is refused: with a lock of 2, slot 2 is the first that can be sold.
    const int at = inventory->select_num;
    if (sell && at >= 0 && at < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(at)] &&
        (*list)[static_cast<size_t>(at)]->index > 0 && at >= inventory->not_sell_index) {
      inventory->selected = false;
      Sell((*list)[static_cast<size_t>(at)]);
      SellEffect();
    }
  }
  const size_t inv = static_cast<size_t>(std::max(w->inventory_index, 0));
  const int count = list ? static_cast<int>(list->size()) : 0;
  // The lock can rise to the number of items left after this pass's sales, which locks them all,
  // and can fall no lower than the inventory's entry in inventory_not_sell_min, or 0 if it has
  // none.
  if (TakeDownPressed(button_lock_plus)) {
    if (inventory->not_sell_index < count) ++inventory->not_sell_index;
  } else if (TakeDownPressed(button_lock_minus)) {
    const int min = inv < db->inventory_not_sell_min.size() ? db->inventory_not_sell_min[inv] : 0;
    if (min < inventory->not_sell_index) --inventory->not_sell_index;
  }
  if (TakeDownPressed(button_back)) {
    if (label_money_plus) label_money_plus->SetEnabled(false);
    if (button_sale_mode) button_sale_mode->pressed = false;
    db->ColculateInventoryMax();
    w->Back();
    // Saves the lock for the next Activate. The index inv was taken before Back, so the value goes
    // to the inventory this pass worked on.
    if (inv < db->inventory_not_sell_index.size()) db->inventory_not_sell_index[inv] = inventory->not_sell_index;
    // Experience is paid out once for the whole visit and then zeroed, so it cannot be granted
    // twice.
    if (trade_experience > 0)
      if (sc_global_game* g = market::Game(w)) g->AddSkillExperience(EnumSkill::Trading, trade_experience, true);
    trade_experience = 0;
  }
}
