// The outfitting window: a design's equipment slot by slot, within its budget.
#include "campaign/windows/gwn_cs_inventory.h"

#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace cs_inventory_window {

// Equipment slots a design's catalogue offers: helmet, armour, boots, shield, sword, bow, horse.
constexpr int kSlots = 7;

}  // namespace cs_inventory_window

// Keeps a reference that is already set and otherwise looks it up on the object named "Info". If
// neither gives one, Activate returns before doing anything.
void gwn_cs_inventory::Awake() {
  if (script_info) return;
  if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
}

// An index that is zero, negative, out of range or without an object costs 0, so callers can pass
// the content of an empty slot unchecked.
int gwn_cs_inventory::PriceOf(int object) const {
  if (!script_info || object <= 0 || static_cast<size_t>(object) >= script_info->objects.size()) return 0;
  const ClassObject* o = script_info->objects[static_cast<size_t>(object)].get();
  return o ? o->price : 0;
}

// The object worn in a slot is the first value of that slot's armor entry. 0 means nothing is
// worn, and also covers a missing design, a slot out of range and an empty entry.
int gwn_cs_inventory::Worn(int slot) const {
  if (!unit || slot < 0 || static_cast<size_t>(slot) >= unit->armor.size()) return 0;
  const ClassInt* s = unit->armor[static_cast<size_t>(slot)].get();
  return s && !s->value.empty() ? s->value[0] : 0;
}

// Adds up the whole outfit afresh instead of adjusting a running total. The result is kept in
// money, which Room, UnitPrice and the labels read, so it has to be stored again after each change
// of equipment.
int gwn_cs_inventory::CalculateMoney() const {
  int sum = 0;
  if (unit)
    for (size_t slot = 0; slot < unit->armor.size(); ++slot) sum += PriceOf(Worn(static_cast<int>(slot)));
  return sum;
}

// What the slot could cost at most: the unspent budget plus the price of the piece a replacement
// would free. With a budget of 1000, 900 spent and a 300 piece in the slot, 400 is available.
int gwn_cs_inventory::Room(int slot) const { return max_money - money + PriceOf(Worn(slot)); }

// A hundredth of the outfit's price plus the recruit price scaled by the design's price index and
// level. With money 2500, index 2, level 3 and a recruit price of 10 this is 25 + 60 = 85.
int gwn_cs_inventory::UnitPrice() const {
  const int unit_price = script_info && script_info->info ? script_info->info->create_solder_price : 0;
  return money / 100 + (unit ? unit->price_index * unit->level : 0) * unit_price;
}

// Redraws the figure and the slot buttons from the design, so it must follow each change of
// equipment. Button i stands for slot i. Without a design the figure is left alone and the buttons
// show item 0.
void gwn_cs_inventory::RebuildPortrait() {
  if (body_screen && unit) body_screen->CreateUnit(unit, true, true, true, false, true, true, false, 0);
  // The slot buttons show what the design wears now.
  for (size_t i = 0; i < button_inventory.size(); ++i) {
    gui_inventory_button* b = button_inventory[i].get();
    if (!b) continue;
    const int worn = Worn(static_cast<int>(i));
    b->item = Functions::ReturnInvetoryItem(worn, 100, 100);
    const ClassObject* o =
        script_info && worn > 0 && static_cast<size_t>(worn) < script_info->objects.size() ? script_info->objects[static_cast<size_t>(worn)].get() : nullptr;
    // An empty slot gets an empty texture, which removes the picture of a piece that was just
    // taken off.
    b->texture = o && o->image_res ? o->image_res->Load() : eng::AssetRef<eng::Texture>();
    if (!b->script_info && script_info) b->script_info = script_info;
  }
}

// Loads the design chosen in the designs window, then sets up its portrait, budget, offers and
// spent sum. Without a manager, player data or a first clan it returns early and leaves the
// window's state as it was.
void gwn_cs_inventory::Activate() {
  global_windows* w = script_global_windows.get();
  if (!w || !script_info || script_info->clan.empty() || !script_info->clan[0]) return;
  if (!body_screen) body_screen = w->body_screen;
  if (!script_game) script_game = script_info->script_global_game;
  const auto& designs = script_info->clan[0]->units;
  const int type = w->create_solder_type;
  // Design 0 is refused like an index out of range, matching the designs list, which starts at 1.
  if (type < 1 || static_cast<size_t>(type) >= designs.size() || !designs[static_cast<size_t>(type)]) {
    eng::LogWarning("gwn_cs_inventory: design " + std::to_string(type) + " does not exist; nothing to outfit");
    // Dropping the earlier design keeps Take and Out from changing it while the requested one does
    // not exist.
    unit.reset();
    return;
  }
  unit = designs[static_cast<size_t>(type)];
  const int flag = script_info->player_global_unit ? script_info->player_global_unit->flag : 0;
  if (body_screen) body_screen->Activate(true, 1, 0, flag, 0);
  RebuildPortrait();
  // The base budget is looked up by design index; a design beyond the table starts from 0. Budget
  // then combines it with the raises bought in the designs window.
  const int base = static_cast<size_t>(type) < max_moneys.size() ? max_moneys[static_cast<size_t>(type)] : 0;
  max_money = Budget(base, script_info->max_price_level);
  // The offers are appended only once. Without the add_armor flag, every reopening would add the
  // same lists again.
  if (!add_armor && script_info_simple) {
    for (const auto& list : script_info_simple->armor) {
      // The values are copied, so changes to this window's lists do not reach the shared content.
      // A null list becomes an empty one, which keeps the later slots at their own index.
      auto copy = std::make_shared<ClassListInt>();
      if (list) copy->value = list->value;
      armor.push_back(copy);
    }
    add_armor = true;
  }
  if (inventory) {
    if (!inventory->script_info) inventory->script_info = script_info;
    if (!inventory->script_windows) inventory->script_windows = w;
  }
  AddArmor();
  money = CalculateMoney();
  Describe(Functions::ReturnInvetoryItem(0, 100, 100));
}

// Refills the list with the offers for current_inventory, so that slot has to be set before the
// call. A slot without offers gives an empty list, not the previous slot's objects.
void gwn_cs_inventory::AddArmor() {
  if (!inventory) return;
  inventory->Reset();
  const ClassListInt* offer = current_inventory >= 0 && static_cast<size_t>(current_inventory) < armor.size()
                                  ? armor[static_cast<size_t>(current_inventory)].get()
                                  : nullptr;
  inventory->SetObjectsArray(offer ? offer->value : std::vector<int>());
  inventory->Sort();
  if (global_windows* w = script_global_windows.get()) w->SelectObject(0, inventory->Held(), 0);
}

// A standard exception thrown while filling the labels is logged and goes no further, so one bad
// item does not break off the caller's work.
void gwn_cs_inventory::Describe(const std::shared_ptr<ClassInventoryItem>& item) {
  global_windows* w = script_global_windows.get();
  if (!w || !item) return;
  try {
    w->SetItem(item, info.get(), label_name.get(), label_price.get());
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("gwn_cs_inventory: the item cannot be shown: ") + e.what());
  }
}

// Shows the piece worn in the slot, then lists what can replace it. If the design has no item
// there, the description stays as it was but the list is still refilled.
void gwn_cs_inventory::SelectSlot(int slot) {
  current_inventory = slot;
  if (unit && slot >= 0 && static_cast<size_t>(slot) < unit->item.size() && unit->item[static_cast<size_t>(slot)]) {
    auto& item = unit->item[static_cast<size_t>(slot)];
    // The price is worked out before Describe, which passes the item on together with the price
    // label.
    if (script_info && item->index > 0) script_info->CalculateItemPrice(item, 1.0f);
    Describe(item);
  }
  AddArmor();
}

// Puts the manager's selected object on the design. The slot comes from the object's own type, not
// from the highlighted button.
void gwn_cs_inventory::Take() {
  global_windows* w = script_global_windows.get();
  if (!w || !unit || !script_info) return;
  const int index = w->object_index;
  if (index <= 0 || static_cast<size_t>(index) >= script_info->objects.size() || !script_info->objects[static_cast<size_t>(index)])
    return;
  const ClassObject& o = *script_info->objects[static_cast<size_t>(index)];
  // Only equipment goes onto a design: any other kind would reach the inventory window's
  // removal code and take an unrelated item out of the player's inventory.
  if (o.type < 0 || o.type >= cs_inventory_window::kSlots || static_cast<size_t>(o.type) >= unit->armor.size()) {
    eng::LogWarning("gwn_cs_inventory: object " + std::to_string(index) + " of kind " + std::to_string(o.type) +
                    " is no equipment; refused");
    return;
  }
  // A piece that uses up the room exactly is accepted: with room for 400, a price of 400 passes
  // and 401 brings up the help.
  if (Room(o.type) < o.price) {
    w->Help(4, false);
    return;
  }
  if (inventory) inventory->SelectObject();
  unit->SetItemIndex(o.type, index);
  RebuildPortrait();
  // The next budget check in Room relies on this sum, so it is renewed once the slot has changed.
  money = CalculateMoney();
}

// Empties the slot in current_inventory, which either a slot button or a pick from the list may
// have set. The Worn check also ends the call for a slot out of range.
void gwn_cs_inventory::Out() {
  if (!unit) return;
  const int slot = current_inventory;
  if (Worn(slot) == 0) return;
  unit->SetItemIndex(slot, 0);
  RebuildPortrait();
  create_player = true;
  money = CalculateMoney();
}

void gwn_cs_inventory::Update() {
  global_windows* w = script_global_windows.get();
  const sc_language* lang = language.get();
  if (label_money && script_info) label_money->text = std::to_string(script_info->money);
  if (bar_money) {
    bar_money->text = std::to_string(money) + " / " + std::to_string(max_money);
    // The bar compares the sum spent, count_1, with the budget, count_0.
    bar_money->count_1 = static_cast<float>(money);
    bar_money->count_0 = static_cast<float>(max_money);
  }
  if (lab_unit_money)
    lab_unit_money->text = LanguageText(lang, &sc_language::gwn_other, 128, "cost of a soldier") + " - " + std::to_string(UnitPrice());
  if (lab_max_money)
    lab_max_money->text = LanguageText(lang, &sc_language::other, 33, "maximum amount") + " - " + std::to_string(max_money);
  if (lab_end_money)
    lab_end_money->text =
        LanguageText(lang, &sc_language::other, 34, "residual amount") + " - " + std::to_string(max_money - money);
  if (button_take) button_take->text = LanguageText(lang, &sc_language::inventory, 0, button_take->text);
  if (button_out) button_out->text = LanguageText(lang, &sc_language::inventory, 1, button_out->text);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  for (size_t i = 0; i < button_inventory.size(); ++i) {
    gui_inventory_button* b = button_inventory[i].get();
    if (b && b->down_pressed) {
      // The flag is cleared here so that one click selects the slot once and does not refill the
      // list on every Update.
      b->down_pressed = false;
      SelectSlot(static_cast<int>(i));
    }
  }
  // Runs after the clicks so a newly chosen slot is highlighted in the same pass. A slot changed
  // by the list pick below is highlighted at the next Update.
  for (size_t i = 0; i < button_inventory.size(); ++i)
    if (gui_inventory_button* b = button_inventory[i].get()) b->pressed = static_cast<int>(i) == current_inventory;
  if (inventory && inventory->selected) {
    inventory->selected = false;
    if (inventory->select_object) {
      Describe(inventory->select_object);
      if (script_info && inventory->select_object->index > 0 &&
          static_cast<size_t>(inventory->select_object->index) < script_info->objects.size())
        if (const ClassObject* o = script_info->objects[static_cast<size_t>(inventory->select_object->index)].get())
          current_inventory = o->type;
    }
  }
  if (TakeDownPressed(button_take)) Take();
  if (TakeDownPressed(button_out)) Out();
  if (TakeDownPressed(button_back)) {
    // The preview is switched off before leaving, even when there is no window manager to go back
    // through.
    if (body_screen) body_screen->Activate(false, 1, 0, 0, 0);
    if (w) w->Back();
  }
}
