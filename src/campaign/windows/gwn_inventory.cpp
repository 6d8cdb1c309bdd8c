// The inventory menu and the equipment window.
#include "campaign/windows/gwn_inventory.h"

#include <algorithm>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_c_shop.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// An object's type is also the number of the slot it goes into, from 0 to kLastType. kSword2 is
// the extra slot for a second sword; no type leads to it directly, so it lies past kLastType.
constexpr int kSword = 4, kSword2 = 7, kLastType = 6;

// Spares the callers the cast of the language type to the int that gwn::Caption takes.
std::string TypeText(const sc_language* lang, EnumLanguageType type, int row, int element, const std::string& fallback) {
  return gwn::Caption(lang, static_cast<int>(type), row, element, fallback);
}

// The object worn in a slot; 0 for an empty slot or one the wearer lacks.
int Worn(const ClassGlobalUnit* u, int slot) {
  if (!u || slot < 0 || static_cast<size_t>(slot) >= u->armor.size() || !u->armor[static_cast<size_t>(slot)] ||
      u->armor[static_cast<size_t>(slot)]->value.empty())
    return 0;
  return u->armor[static_cast<size_t>(slot)]->value[0];
}

// The wearer's record of a slot, made where the record lacks it, so slot 7 can be filled
// on a wearer authored with seven.
std::shared_ptr<ClassInventoryItem>& SlotItem(ClassGlobalUnit& u, int slot) {
  const size_t n = static_cast<size_t>(slot) + 1;
  // The lists only grow here. Growing moves their elements, so a reference returned earlier for
  // the same wearer must not be used after a call for a higher slot.
  if (u.armor.size() < n) u.armor.resize(n);
  if (u.item.size() < n) u.item.resize(n);
  auto& a = u.armor[static_cast<size_t>(slot)];
  if (!a) a = std::make_shared<ClassInt>();
  if (a->value.empty()) a->value.push_back(0);
  auto& it = u.item[static_cast<size_t>(slot)];
  // The number in armor decides: if armor holds 12 and the item record says 0, the record is
  // replaced by a new item 12. Matching records are kept, together with whatever state they carry.
  if (!it || it->index != a->value[0]) it = market::NewItem(a->value[0]);
  return it;
}

}  // namespace

// ---- the inventory menu ----

void gwn_menu_inventory::Open(int i) {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* db = w ? w->script_info.get() : nullptr;
  ClassInventory* inv = market::Inventory(db, i);
  if (!w || !inv) return;
  // Run before Capacity is read below, so the limit handed to the window is current.
  db->ColculateInventoryMax();
  w->sh_objects = inv->item;
  // The opened window reads this state as it activates (gwn_inventory scales its grid by
  // inventory_max), so everything is set before OpenWindow is called.
  w->inventory_type = EnumGwnInventoryType::inventory;
  w->inventory_max = market::Capacity(db, i);
  w->inventory_index = i;
  // A sale in progress takes any inventory to the selling window. Otherwise inventory 0 opens the
  // equipment window and the others open shop2.
  if (w->shop_sale) w->OpenWindow(EnumGWN::sell, true);
  else w->OpenWindow(i != 0 ? EnumGWN::shop2 : EnumGWN::inventory, true);
}

void gwn_menu_inventory::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = w->language.get();
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  // The position of a caption is the number of the inventory its button opens, so the order here
  // must stay in step with Open.
  const std::string captions[6] = {
      LanguageText(lang, &sc_language::gwn_other, 87, "Things"),
      LanguageText(lang, &sc_language::gwn_other, 88, "Provisions"),
      TypeText(lang, EnumLanguageType::gwn_open_windows, 3, 0, "Siege weapons"),
      LanguageText(lang, &sc_language::gwn_town, 7, "Ships"),
      TypeText(lang, EnumLanguageType::shop_objects, 1, 3, "Other"),
      TypeText(lang, EnumLanguageType::shop_objects, 3, 4, "Baggage animals")};
  for (size_t i = 0; i < button_inv.size() && i < 6; ++i)
    if (button_inv[i]) button_inv[i]->text = captions[i];
  if (TakeDownPressed(button_back)) return w->Back();
  for (size_t i = 0; i < button_inv.size(); ++i)
    if (TakeDownPressed(button_inv[i])) return Open(static_cast<int>(i));
}

// ---- the equipment window ----

std::vector<std::shared_ptr<ClassInventoryItem>>* gwn_inventory::Things() {
  // Looked up again on each call, not kept. The result points into the stored inventory itself, so
  // adding or erasing through it changes what the player owns.
  ClassInventory* inv = market::Inventory(script_info.get(), inventory_index);
  return inv ? &inv->item : nullptr;
}

void gwn_inventory::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  db->ColculateInventoryMax();
  // The slot buttons get their data link before SetUnit fills them.
  for (const auto& b : button_inventory)
    if (b && b->button) b->button->script_info = db;
  AddUnits();
  if (!body_screen) body_screen = w->body_screen;
  const int flag = db->player_global_unit ? db->player_global_unit->flag : 0;
  // The figure screen is switched on before SetUnit, which builds the figure on it.
  if (body_screen) body_screen->Activate(true, 1, 0, flag, 0);
  // A negative position picks the player's own character as the first wearer shown.
  SetUnit(-1);
  if (inventory) {
    inventory->script_windows = w;
    if (!inventory->script_info) inventory->script_info = db;
    inventory->Reset();
    inventory->objects = market::Hold(db, inventory_index);
    market::Price(inventory.get(), nullptr, true);
    inventory->ReScale(w->inventory_max);
    // The manager's selection starts at the first thing, matching the freshly reset grid.
    w->SelectObject(0, inventory->Held(), 0);
  }
  // Object 0 stands for nothing, so the details panel opens without an item.
  ShowItem(market::NewItem(0));
}

void gwn_inventory::AddUnits() {
  // Holds positions in the army, not characters. An entry gets in only if its clan and type exist
  // and the type is a character: if entry 1 of three is not, the list is {0, 2}. SetUnit relies on
  // these checks when it follows clan and type without testing them again.
  units.clear();
  const sc_info* db = script_info.get();
  const ClassGlobalMapUnit* army = db ? db->player_global_unit.get() : nullptr;
  if (army)
    for (size_t i = 0; i < army->unit.size(); ++i) {
      const ClassGlobalTypeUnit* e = army->unit[i].get();
      if (!e || e->clan < 0 || static_cast<size_t>(e->clan) >= db->clan.size() || !db->clan[static_cast<size_t>(e->clan)])
        continue;
      const auto& types = db->clan[static_cast<size_t>(e->clan)]->units;
      if (e->type >= 0 && static_cast<size_t>(e->type) < types.size() && types[static_cast<size_t>(e->type)] &&
          types[static_cast<size_t>(e->type)]->character)
        units.push_back(static_cast<int>(i));
    }
  // With one wearer or none there is nothing to step through, so both arrows are switched off.
  const bool several = units.size() > 1;
  if (button_unit_next) button_unit_next->SetEnabled(several);
  if (button_unit_prev) button_unit_prev->SetEnabled(several);
}

// The position counts within units, not within the army, and must lie inside that list when it is
// not negative. Changing the wearer refreshes everything that depends on it: the grid, the figure,
// the name and the slots.
void gwn_inventory::SetUnit(int position) {
  const sc_info* db = script_info.get();
  if (!db) return;
  if (position < 0) {
    current_unit = 0;
    unit = db->player_unit;
  } else {
    const ClassGlobalMapUnit* army = db->player_global_unit.get();
    const size_t at = static_cast<size_t>(units[static_cast<size_t>(position)]);
    // Looked up again, as the army is not held by this window; if the entry is gone, the previous
    // wearer stays.
    const ClassGlobalTypeUnit* e = army && at < army->unit.size() ? army->unit[at].get() : nullptr;
    if (!e) return;
    unit = db->clan[static_cast<size_t>(e->clan)]->units[static_cast<size_t>(e->type)];
  }
  if (inventory) inventory->unit = unit;
  BuildFigure();
  if (label_unit_name) label_unit_name->text = unit ? unit->name_text : "";
  UpdatePlayerItems();
}

void gwn_inventory::BuildFigure() {
  if (body_screen && unit) body_screen->CreateUnit(unit, true, true, true, true, true, true, true, 0);
}

void gwn_inventory::ShowItem(const std::shared_ptr<ClassInventoryItem>& item) {
  sc_windows* w = script_global_windows.get();
  market::ShowItem(w, item, info.get(), label_name.get(), label_price.get(), bar_condition.get(), bar_health.get());
  // A missing item is shown as object 0, so the skill panel always gets an item to work with.
  market::ShowSkill(w, item ? item : market::NewItem(0), unit, lab_skill_factor.get());
}

void gwn_inventory::UpdatePlayerItems() {
  sc_info* db = script_info.get();
  for (size_t i = 0; i < button_inventory.size(); ++i) {
    gui_inventory_button* b = button_inventory[i] ? button_inventory[i]->button.get() : nullptr;
    if (!b) continue;
    const int worn = Worn(unit.get(), static_cast<int>(i));
    // A filled slot shares the wearer's own record with the button, so a price worked out on the
    // button's item lands on the worn one. An empty slot gets a separate blank item, and the
    // wearer's lists are not grown for it.
    b->item = unit && worn > 0 ? SlotItem(*unit, static_cast<int>(i)) : market::NewItem(0);
    const ClassObject* o = market::ObjectAt(db, worn);
    // An empty texture is set on purpose, to remove the picture of the object worn before.
    b->texture = o && o->image_res ? o->image_res->Load() : eng::AssetRef<eng::Texture>();
    if (o && worn > 0) {
      try {
        // A price that cannot be worked out must not stop the remaining slots from being filled,
        // so the exception ends here.
        db->CalculateItemPrice(b->item, 1.0f);
      } catch (const std::exception&) {
      }
    }
  }
}

// Returns -1 for an object that cannot be worn.
int gwn_inventory::SlotOf(int object) const {
  const ClassObject* o = market::ObjectAt(script_info.get(), object);
  // Types 7 to 9 would name slots the wearer does not have.
  if (!o || o->type < 0 || o->type > kLastType) return -1;
  // A second sword goes to slot 7 as soon as slot 4 is taken. With both filled, it is the one in
  // slot 7 that gets exchanged.
  if (o->type == kSword && Worn(unit.get(), kSword) > 0) return kSword2;
  return o->type;
}

void gwn_inventory::PutOn() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  std::vector<std::shared_ptr<ClassInventoryItem>>* things = Things();
  if (!w || !db || !things || things->empty() || !inventory || !unit) return;
  // Brings the manager's selection in line with the grid; the index is then read back from the
  // manager and checked, as it may name no thing.
  w->SelectObject(0, *things, inventory->select_num);
  const int at = w->select_index;
  if (at < 0 || static_cast<size_t>(at) >= things->size() || !(*things)[static_cast<size_t>(at)]) return;
  // A copy of the pointer, so the item stays alive when its place in the list is erased or
  // overwritten below.
  const std::shared_ptr<ClassInventoryItem> item = (*things)[static_cast<size_t>(at)];
  std::shared_ptr<ClassReturnSkillPermission> allowed;
  try {
    // If this throws, allowed stays null. The item is then refused with the lock sound alone,
    // because there is no text to show.
    allowed = db->CheckSkillPermission(unit, item->index);
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("gwn_inventory: no requirement for the item: ") + e.what());
  }
  const int slot = SlotOf(item->index);
  if (allowed && allowed->permission && slot >= 0) {
    std::shared_ptr<ClassInventoryItem>& worn = SlotItem(*unit, slot);
    // Into an empty slot the thing moves out of the list. Otherwise the two change places at the
    // same position, so the number of things stays equal and no capacity check is needed.
    if (worn->index <= 0) {
      unit->SetItem(item, slot);
      things->erase(things->begin() + at);
    } else {
      // Copied before SetItem, because worn refers to the slot itself and would not keep the old
      // item.
      const std::shared_ptr<ClassInventoryItem> old = worn;
      try {
        db->CalculateItemPrice(old, 1.0f);
      } catch (const std::exception&) {
      }
      unit->SetItem(item, slot);
      (*things)[static_cast<size_t>(at)] = old;
    }
    // The list has changed, so the manager must learn which object now stands at the selected
    // position.
    w->SelectObject(0, *things, w->select_index);
    BuildFigure();
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
  } else {
    // A text is shown only for a failed requirement; an allowed object that has no slot gets just
    // the sound.
    if (allowed && !allowed->permission) w->Help(allowed->text);
    if (audio_lock) audio_lock->Play();
  }
  UpdatePlayerItems();
}

void gwn_inventory::TakeOff() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  std::vector<std::shared_ptr<ClassInventoryItem>>* things = Things();
  if (!w || !db || !things || !unit || Worn(unit.get(), current_inventory) <= 0) return;
  // Taking off adds a thing, so a full inventory refuses with a message: with a capacity of 20 and
  // 20 things, the slot stays as it is.
  if (static_cast<int>(things->size()) >= market::Capacity(db, inventory_index)) return w->Help(2, false);
  // The item goes into the list before the slot is emptied, so it always has an owner.
  things->push_back(SlotItem(*unit, current_inventory));
  unit->SetItem(market::NewItem(0), current_inventory);
  // If the list was empty and the selection stood at 0, that place now holds the removed item, so
  // the object number is read again.
  if (w->select_index >= 0 && static_cast<size_t>(w->select_index) < things->size() && (*things)[static_cast<size_t>(w->select_index)])
    w->object_index = (*things)[static_cast<size_t>(w->select_index)]->index;
  BuildFigure();
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
  UpdatePlayerItems();
}

void gwn_inventory::Update() {
  global_windows* w = script_global_windows.get();
  sc_info* db = script_info.get();
  if (!w || !db) return;
  const sc_language* lang = language.get();
  if (label_money) label_money->text = std::to_string(db->money);
  if (button_take) button_take->text = LanguageText(lang, &sc_language::inventory, 0, "put on");
  if (button_out) button_out->text = LanguageText(lang, &sc_language::inventory, 1, "to remove");
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (w->select_object) {
    const ClassObject* o = market::ObjectAt(db, w->object_index);
    if (o && o->type >= 0 && o->type <= kLastType) {
      // The same choice as in SlotOf, so the slot marked is the one the selected thing would go
      // into.
      current_inventory = o->type == kSword && Worn(unit.get(), kSword) > 0 ? kSword2 : o->type;
      w->select_object = false;
    }
  }
  for (size_t i = 0; i < button_inventory.size(); ++i) {
    gui_inventory_button* b = button_inventory[i] ? button_inventory[i]->button.get() : nullptr;
    if (!b || !TakeDownPressed(b)) continue;
    current_inventory = static_cast<int>(i);
    // The price is worked out before the item is shown, so the panel has a current one; a failure
    // still lets the item be shown.
    if (b->item && b->item->index > 0) {
      try {
        db->CalculateItemPrice(b->item, 1.0f);
      } catch (const std::exception&) {
      }
    }
    ShowItem(b->item);
  }
  // Exactly the current slot is drawn pressed. This is repeated on each frame, as a press or a new
  // selection may have moved it.
  for (size_t i = 0; i < button_inventory.size(); ++i)
    if (gui_inventory_button* b = button_inventory[i] ? button_inventory[i]->button.get() : nullptr)
      b->pressed = static_cast<int>(i) == current_inventory;
  std::vector<std::shared_ptr<ClassInventoryItem>>* things = Things();
  if (things && !things->empty()) {
    if (TakeDownPressed(button_take)) PutOn();
    // A yes from the confirming message, taken only when apply_index says that the question was 2.
    // The flag is lowered first, so one answer removes one thing.
    if (w->apply && w->apply_index == 2) {
      w->apply = false;
      // The selection is checked again, since the list may have changed while the question was
      // open.
      if (w->select_index >= 0 && static_cast<size_t>(w->select_index) < things->size())
        things->erase(things->begin() + w->select_index);
      w->SelectObject(0, *things, w->select_index);
    }
  }
  if (TakeDownPressed(button_out)) TakeOff();
  if (TakeDownPressed(button_back)) {
    // The figure screen is switched off before leaving. The army's map icon and soldier count are
    // refreshed after that, because both may depend on what was changed here.
    if (body_screen) body_screen->Activate(false, 1, 0, 0, 0);
    w->Back();
    if (sc_global_move* move = market::PlayerMove(w)) move->CreateDefaultIcon();
    if (sc_global_unit* army = market::PlayerArmy(w)) army->ColculateSolders();
    return;
  }
  if (inventory && inventory->selected) {
    inventory->selected = false;
    ShowItem(market::Selected(inventory.get()));
  }
  if (TakeDownPressed(button_unit_next) && !units.empty()) {
    // Steps round the end: with three wearers, position 2 goes to (2 + 1) % 3 = 0. The check for
    // an empty list also prevents a division by zero.
    current_unit = (current_unit + 1) % static_cast<int>(units.size());
    SetUnit(current_unit);
  }
  if (TakeDownPressed(button_unit_prev) && !units.empty()) {
    // The size is added before the remainder because % keeps the sign in C++: from position 0 of
    // three, (0 - 1 + 3) % 3 gives 2, where -1 % 3 would stay -1 and select the player.
    current_unit = (current_unit - 1 + static_cast<int>(units.size())) % static_cast<int>(units.size());
    SetUnit(current_unit);
  }
}
