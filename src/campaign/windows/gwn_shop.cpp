// The equipment buy window.
#include "campaign/windows/gwn_shop.h"

#include <algorithm>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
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

namespace {

// Sells equipment from the town's offer and shows the selected piece on a preview figure. Activate
// clones the player's first unit for the stage, then Activate2 copies, prices and sorts the offer
// for the grid. Update passes a grid click to ShowSelected, which dresses the clone, and a press
// of the buy button to Buy. Buy moves money and item, and for a product also removes the record
// from the offer and the town's stock before the grid is rebuilt.
constexpr int kThings = 0;
// Written to the preview record when it is cloned and again each time it is dressed, never to the
// player's unit.
constexpr int kPreviewHealth = 99999;

// Fills the window's own reference from the manager on first use and keeps it. The result is null
// when neither has a stage, so callers test it.
sc_body_screen* Stage(eng::Ref<sc_body_screen>& own, const global_windows* w) {
  if (!own && w) own = w->body_screen;
  return own.get();
}

}  // namespace

void gwn_shop::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  db->ColculateInventoryMax();
  if (button_back) button_back->text = LanguageText(language.get(), &sc_language::menu_button, 2, "Back");
  if (button_buy) button_buy->text = LanguageText(language.get(), &sc_language::other, 5, "Buy");
  SetPriceCaptions();
  // Dropping the old clone also drops the armour tried on during the last visit. If the first clan
  // has no first unit, this stays null and both drawing and dressing are skipped.
  unit.reset();
  if (!db->clan.empty() && db->clan[0] && !db->clan[0]->units.empty() && db->clan[0]->units[0]) {
    unit = db->clan[0]->units[0]->Clone(true);
    unit->health = kPreviewHealth;
  }
  if (sc_body_screen* stage = Stage(body_screen, w)) {
    stage->Activate(true, 1, 0, 0, 1);
    if (unit) stage->CreateUnit(unit, true, true, true, true, false, true, true, 0);
  }
  if (inventory) {
    inventory->script_windows = w;
    if (!inventory->script_info) inventory->script_info = db;
    inventory->Reset();
  }
  // Runs after Reset and after the grid has its window and info references, since it fills the
  // grid and prices it.
  Activate2();
  if (inventory) {
    inventory->SelectObject(0, true);
    inventory->unit = db->player_unit;
  }
}

void gwn_shop::CalculatePrice() {
  market::Price(inventory.get(), market::Town(script_global_windows.get()), true);
}

void gwn_shop::Activate2() {
  global_windows* w = script_global_windows.get();
  if (!inventory || !w) return;
  // The vector is new but its items are handles to the same records. Sorting therefore leaves the
  // order of sh_objects alone, while Buy can still find the chosen record there by identity.
  inventory->objects = std::make_shared<std::vector<market::Item>>(w->sh_objects);
  CalculatePrice();
  inventory->Sort();
  // Selection is by position, so it has to come after the sort. After a purchase the same slot
  // number is kept and may now hold a different item.
  inventory->SelectObject(inventory->select_num, true);
  const auto& list = inventory->Held();
  market::ShowItem(w, list.empty() ? market::NewItem(0) : market::Selected(inventory.get()), info.get(), label_name.get(),
                   label_price.get(), bar_condition.get(), bar_health.get());
}

void gwn_shop::ShowSelected() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!market::Selected(inventory.get())) {
    market::ShowItem(w, market::NewItem(0), info.get(), label_name.get(), label_price.get(), bar_condition.get(),
                     bar_health.get());
    return;
  }
  const market::Item item = market::Selected(inventory.get());
  const ClassObject* o = market::ObjectAt(db, item->index);
  // The object's type doubles as the armour slot number. Just that slot is overwritten, so pieces
  // of different types tried one after another stay on the figure together.
  if (unit && o && o->type >= 0 && static_cast<size_t>(o->type) < unit->armor.size()) {
    auto& slot = unit->armor[static_cast<size_t>(o->type)];
    if (!slot) slot = std::make_shared<ClassInt>();
    // The slot may be newly made or empty, and value[0] has to exist before it is assigned.
    if (slot->value.empty()) slot->value.push_back(0);
    slot->value[0] = item->index;
    unit->health = kPreviewHealth;
    if (sc_body_screen* stage = Stage(body_screen, w)) stage->CreateUnit(unit, true, true, true, true, true, true, true, 0);
  }
  market::ShowItem(w, item, info.get(), label_name.get(), label_price.get(), bar_condition.get(), bar_health.get());
  market::ShowSkill(w, item, db ? db->player_unit : nullptr, lab_skill_factor.get());
}

void gwn_shop::Buy() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db || !inventory || inventory->Held().empty()) return;
  const market::Item chosen = market::Selected(inventory.get());
  if (!chosen || chosen->index <= 0) return;
  const ClassObject* o = market::ObjectAt(db, chosen->index);
  if (!o) return eng::LogWarning("gwn_shop: object " + std::to_string(chosen->index) + " is not in the catalogue");
  ClassInventory* things = market::Inventory(db, kThings);
  if (!things) return eng::LogWarning("gwn_shop: the player has no things inventory");
  const int price = chosen->price;
  // Having exactly the price is enough: 100 money buys an item at 100 and leaves 0. Capacity is
  // stricter: with 20 places and 20 items the purchase is refused. Both tests come before anything
  // changes, so a refusal leaves no half-done purchase.
  if (market::Money(db) < price) return w->Help(0, true);
  if (static_cast<int>(things->item.size()) >= market::Capacity(db, kThings)) return w->Help(2, false);
  // A product leaves the stock; anything still on offer is sold as a record of its own.
  const market::Item bought = product ? chosen : chosen->Clone();
  things->item.push_back(bought);
  market::AddMoney(w, db, -price, true);
  sc_global_build* town = market::Town(w);
  // The same handle goes into the inventory and into this list, which is what lets the sell window
  // recognise goods bought in this town.
  if (town && o->price_type != EnumProductPriceType::None) town->buyed_products.push_back(bought);
  if (chosen->condition > 50) db->AddTradeFactor(price);
  if (product) {
    if (town) town->AddProductPrice(chosen, -1);
    // The record has to leave both the offer on screen and the town's own product list. The type
    // is cast before it is tested, but the >= 0 check runs before the cast value is used as an
    // index.
    std::erase(w->sh_objects, chosen);
    const size_t t = static_cast<size_t>(w->shop_product_type);
    if (town && w->shop_product_type >= 0 && t < town->product.size() && town->product[t])
      std::erase(town->product[t]->item, chosen);
    Activate2();
  }
}

void gwn_shop::Update() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  if (label_money) label_money->text = std::to_string(db->money);
  const market::Item selected = market::Selected(inventory.get());
  if (const ClassObject* o = selected ? market::ObjectAt(db, selected->index) : nullptr) {
    int trade = 0;
    try {
      trade = db->GetTradePercent(true);
    } catch (const std::exception&) {
      // No player army yet: no trade term.
    }
    SetPriceFactors(market::Town(w), o->price_type, trade, true);
  }
  // The click flag is cleared first, so the figure is rebuilt once per click instead of on each
  // update.
  if (inventory && inventory->selected) {
    inventory->selected = false;
    ShowSelected();
  }
  if (TakeDownPressed(button_buy)) Buy();
  if (TakeDownPressed(button_back)) {
    // The stage was switched on by Activate, so it is switched off here before the manager goes
    // back.
    if (sc_body_screen* stage = Stage(body_screen, w)) stage->Activate(false, 1, 0, 0, 0);
    w->Back();
  }
}
