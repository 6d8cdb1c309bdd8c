// The ships market and the siege goods shop.
#include "campaign/windows/gwn_shop_ships.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_c_shop.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// Runs two shops on the player's money. The ships market moves items between the town's stock list
// and the player's ship inventory: Activate loads both grids, Update trades the selected ship and
// calls Activate again so that the grids and prices follow. The siege shop sells goods at a price
// per good: a press sets index, OnSale decides whether it can be bought, and the purchase either
// raises the army's fire stone count or adds a new item to the siege inventory.
constexpr int kShips = 3;
constexpr size_t kShipStock = 19;  // the town's stock list of ships

// Returns a pointer into the town's own data, so an erase through it changes the real stock. An
// empty slot gets a new list on first use. The result is null without a town or when its product
// table has no entry 19, that is, fewer than 20 entries.
std::vector<market::Item>* TownShips(global_windows* w) {
  sc_global_build* town = market::Town(w);
  if (!town || kShipStock >= town->product.size()) return nullptr;
  if (!town->product[kShipStock]) town->product[kShipStock] = std::make_shared<ClassInventoryItemList>();
  return &town->product[kShipStock]->item;
}

market::Item Chosen(gui_inventory* g) { return market::Selected(g); }

// The cast cuts the fraction, so 7.9 is shown as 7. A null object or a missing figure reads "0",
// which lets the caller build its line without a test.
std::string Figure(const ClassObject* o, size_t i) {
  if (!o || i >= o->info.size()) return "0";
  return std::to_string(static_cast<int>(o->info[i]));
}

}  // namespace

void gwn_shop_ships::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = gwn::Info(script_info, w);
  if (!w || !db) return;
  sc_global_build* town = market::Town(w);
  if (gui_inventory* g = inventory_0.get()) {
    g->script_windows = w;
    g->index = 0;
    if (!g->script_info) g->script_info = db;
    const std::vector<market::Item>* stock = TownShips(w);
    // The grid gets its own copy of the list, so changes to the grid's list do not reach the
    // town's stock. Without a stock the grid is simply empty.
    g->objects = std::make_shared<std::vector<market::Item>>(stock ? *stock : std::vector<market::Item>());
    market::Price(g, town, true);
    g->Sort();
    g->ReScale(0);
    // The selected number is applied again because the list has just been replaced; this also runs
    // after each purchase and sale.
    g->SelectObject(g->select_num, true);
  }
  if (gui_inventory* g = inventory_1.get()) {
    g->script_windows = w;
    g->index = 1;
    if (!g->script_info) g->script_info = db;
    g->objects = market::Hold(db, kShips);
    market::Price(g, town, true);
    g->ReScale(market::Capacity(db, kShips));
    g->SelectObject(g->select_num, true);
  }
  db->ColculateShips();
}

void gwn_shop_ships::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !db) return;
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, "Buy");
  if (button_sell) button_sell->text = LanguageText(lang, &sc_language::other, 7, "Sell");
  if (lab_ships) lab_ships->text = LanguageText(lang, &sc_language::gwn_town, 7, "Ships");
  if (lab_yourships) lab_yourships->text = LanguageText(lang, &sc_language::other, 23, "Your ships");
  if (lab_speed) {
    char speed[32];
    // One decimal is kept, so 3.14 reads "3.1", and the size argument stops a long number from
    // running past the buffer.
    std::snprintf(speed, sizeof speed, "%.1f", static_cast<double>(db->overall_speed));
    lab_speed->text = LanguageText(lang, &sc_language::other, 24, "overall speed") + " - " + speed;
  }
  if (lab_capacity) {
    const int men = db->player_global_unit ? db->player_global_unit->unit_count : 0;
    lab_capacity->text = LanguageText(lang, &sc_language::other, 25, "overall capacity") + " - " +
                         std::to_string(men) + " / " + std::to_string(db->overall_capacity);
  }
  // Both selections are read once, before any trade, so the labels and the trade below work on the
  // same items.
  const market::Item town_ship = Chosen(inventory_0.get()), own_ship = Chosen(inventory_1.get());
  if (lab_money) lab_money->text = std::to_string(db->money);
  if (lab_money1) lab_money1->text = town_ship ? std::to_string(town_ship->price) : "0";
  if (lab_money2) lab_money2->text = own_ship ? std::to_string(own_ship->price) : "0";
  ClassInventory* ships = market::Inventory(db, kShips);
  // Money is tested before room, so a player short of both gets only the money message. A price
  // equal to the money passes: 500 buys a ship for 500, 499 does not.
  if (TakeDownPressed(button_buy) && town_ship && town_ship->index > 0 && ships) {
    if (db->money < town_ship->price) {
      w->Help(0, false);
    } else if (static_cast<int>(ships->item.size()) >= market::Capacity(db, kShips)) {
      w->Help(2, false);
    } else {
      // The same item leaves the town's list and enters the player's, so it must be erased here or
      // it would stand in both. The price is charged after the move, and Activate then reloads the
      // grids.
      if (std::vector<market::Item>* stock = TownShips(w)) std::erase(*stock, town_ship);
      ships->item.push_back(town_ship);
      market::AddMoney(w, db, -town_ship->price, true);
      Activate();
    }
  }
  // The player's last ship cannot be sold: with two ships one sale goes through, and the next
  // press does nothing.
  if (TakeDownPressed(button_sell) && own_ship && own_ship->index > 0 && ships && ships->item.size() > 1) {
    // The selection is looked up in the real inventory, and money is paid only if the ship is
    // found there. The sold ship is not added to the town's stock.
    const auto at = std::find(ships->item.begin(), ships->item.end(), own_ship);
    if (at != ships->item.end()) {
      ships->item.erase(at);
      market::AddMoney(w, db, own_ship->price, true);
      Activate();
    }
  }
  if (TakeDownPressed(button_back)) {
    // The ship figures are recalculated before the player's map icon is rebuilt, and both happen
    // before the window closes.
    db->ColculateShips();
    if (sc_global_move* move = market::PlayerMove(w)) move->CreateDefaultIcon();
    w->Back();
    return;
  }
  if (info) {
    // This line describes the object the manager's object_index names, not the two selections
    // above. Its first figure is shown as speed and its second as capacity.
    const ClassObject* o = market::ObjectAt(db, w->object_index);
    info->text = LanguageText(lang, &sc_language::object_info, 11, "Speed") + " - " + Figure(o, 0) +
                 std::string(28, ' ') + LanguageText(lang, &sc_language::other, 26, "Capacity") + " - " + Figure(o, 1);
  }
}

// One answer, 0, covers an index outside the list, an entry of 0 or less and an id the catalogue
// does not know, so callers need only test for more than 0.
int gwn_shop_siege::ObjectOf(int i) {
  if (i < 0 || static_cast<size_t>(i) >= objects.size() || objects[static_cast<size_t>(i)] <= 0) return 0;
  const int id = objects[static_cast<size_t>(i)];
  return market::ObjectAt(gwn::Info(script_info, gwn::Manager(script_windows)), id) ? id : 0;
}

void gwn_shop_siege::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* db = gwn::Info(script_info, w);
  // A good without a catalogue object gives an empty name.
  const auto name_of = [&](int i) {
    const ClassObject* o = market::ObjectAt(db, ObjectOf(i));
    return o ? LanguageText(lang, &sc_language::object_name, o->name_index, o->name) : std::string();
  };
  // A good that grants nothing cannot be chosen, so no money goes for it.
  for (size_t i = 0; i < button_siege.size(); ++i)
    if (gui_button2* b = button_siege[i].get()) {
      const int good = static_cast<int>(i);
      b->SetEnabled(OnSale(good));
      b->select = good == index;
      // Two rams and two catapults share their names: the price tells them apart.
      if (good != kFireStones && ObjectOf(good) > 0)
        b->text = Sentence(lang, {{name_of(good)}, Literal(" " + std::to_string(PriceOf(good)))});
    }
  // The buy button follows the chosen good, so this has to run again whenever index changes;
  // Update does that by calling Activate.
  if (button_buy) button_buy->SetEnabled(OnSale(index));
  // The table describes goods 0 to 3; a good beyond it is described by its engine's name.
  if (lab_info) lab_info->text = LanguageText(lang, &sc_language::gwn_siege_shop, index, name_of(index));
  const int cost = PriceOf(index);
  if (lab_price) lab_price->text = LanguageText(lang, &sc_language::other, 4, "price") + " " + std::to_string(cost);
  const sc_global_unit* army = market::PlayerArmy(w);
  // The fire stone button shows how many the army holds instead of a name and price, which is why
  // the loop above skips its text.
  if (static_cast<size_t>(kFireStones) < button_siege.size() && button_siege[kFireStones] && army)
    button_siege[kFireStones]->text = std::to_string(army->fire_stone);
}

void gwn_shop_siege::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !db) return;
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, "Buy");
  if (lab_money) lab_money->text = std::to_string(db->money);
  for (size_t i = 0; i < button_siege.size(); ++i)
    if (TakeDownPressed(button_siege[i])) {
      // A press only chooses the good; Activate then redraws the marks, price and description.
      // Money moves only with the buy button.
      index = static_cast<int>(i);
      Activate();
    }
  if (TakeDownPressed(button_buy) && OnSale(index)) {
    const int cost = PriceOf(index);
    if (db->money < cost) {
      w->Help(0, false);
    } else if (index == kFireStones) {
      sc_global_unit* army = market::PlayerArmy(w);
      // Without an army there is nothing to count the stone on, so this leaves before any money is
      // taken.
      if (!army) return;
      db->AddMoney(-cost);
      ++army->fire_stone;
      // The new count is stored at once under a key that starts with the save's index: save 2 uses
      // "2fire_stone".
      eng::Settings::SetInt(std::to_string(db->save_index) + "fire_stone", army->fire_stone);
      Activate();
    } else {
      constexpr int kSiege = static_cast<int>(EnumInventoryType::SiegeWeapons);
      ClassInventory* siege = market::Inventory(db, kSiege);
      if (!siege) return eng::LogWarning("gwn_shop_siege: the player has no siege weapons inventory");
      // This runs before the capacity is read for the test below. With a capacity of 4, a fourth
      // item is accepted and a fifth refused.
      db->ColculateInventoryMax();
      if (static_cast<int>(siege->item.size()) >= market::Capacity(db, kSiege)) {
        w->Help(2, false);
      } else {
        // Each purchase makes a new item, so the shop has no stock to run out of. The item is
        // added before the price is taken, and every refusal above leaves both untouched.
        siege->item.push_back(market::NewItem(ObjectOf(index)));
        db->AddMoney(-cost);
        Activate();
      }
    }
  }
  if (TakeDownPressed(button_back)) w->Back();
}
