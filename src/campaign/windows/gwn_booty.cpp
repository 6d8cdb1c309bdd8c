// The booty window: the money credited once per booty, items between the bag and the pile,
// prisoners within the army's capacity, and the way out that grants fame and saves.
#include "campaign/windows/gwn_booty.h"

#include <algorithm>
#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// The window has two pages, items first and prisoners second; the back button leads from the first
// to the second and from there out through Leave. Items move directly between the first bag and
// the booty's pile, while prisoners move between the army's and the battle's live lists. The
// prisoner widgets show copies, so ColculateSolders has to follow a move to refresh those copies,
// the counts and the captions. Activate credits the money and binds both inventories before Update
// handles the buttons.
constexpr int kBattleListLimit = 1000;  // the battle list's bar
constexpr int kPileSpare = 10;          // empty pile slots to give items into
constexpr int kUnitPrice = 30;

// Counts heads, not rows: groups of 3 and 5 give 8. Empty pointers are skipped.
int Sum(const gwn_booty::Groups& groups) {
  int n = 0;
  for (const auto& g : groups)
    if (g) n += g->count;
  return n;
}

void SetText(const eng::Ref<gui_label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

sc_global_game* gwn_booty::Game() {
  if (!script_game && script_global_windows) script_game = script_global_windows->script_game;
  return gwn::Game(script_game);
}

sc_fight_info* gwn_booty::Fight() {
  sc_global_game* game = Game();
  return game ? game->script_fight.get() : nullptr;
}

// The battle record keeps ownership. The result is null when there is no battle or it has no
// booty, so callers test it.
ClassBooty* gwn_booty::Booty() {
  sc_fight_info* f = Fight();
  return f && f->booty ? f->booty.get() : nullptr;
}

// Returns the army's live list, so changes through the reference change the army. When there is no
// army, an emptied member stands in, which lets callers read the result without a null test.
gwn_booty::Groups& gwn_booty::ArmyPrisoners() {
  sc_global_game* game = Game();
  if (game && game->script_unit && game->script_unit->global_unit) return game->script_unit->global_unit->prisoner;
  none_0_.clear();
  return none_0_;
}

gwn_booty::Groups& gwn_booty::BattlePrisoners() {
  if (sc_fight_info* f = Fight()) return f->prisoner;
  none_1_.clear();
  return none_1_;
}

// Without a player army the capacity is 0, and CheckMaxPrisoners then refuses every prisoner.
int gwn_booty::Capacity() {
  sc_info* info = gwn::Info(script_info, script_global_windows.get());
  if (!info || !info->player_global_unit) return 0;
  return info->GetPrisonersCount();
}

// Clan and type are used as vector indices, so both are checked against their bounds first. A row
// that fits no known kind gives null.
std::shared_ptr<ClassGlobalUnit> gwn_booty::KindOf(const std::shared_ptr<ClassGlobalTypeUnit>& row) const {
  const sc_info* info = script_info.get();
  if (!row || !info || row->clan < 0 || static_cast<size_t>(row->clan) >= info->clan.size()) return nullptr;
  const auto& clan = info->clan[static_cast<size_t>(row->clan)];
  if (!clan || row->type < 0 || static_cast<size_t>(row->type) >= clan->units.size()) return nullptr;
  return clan->units[static_cast<size_t>(row->type)];
}

void gwn_booty::ShowUnit(const std::shared_ptr<ClassGlobalTypeUnit>& row) {
  // Set before the preview is looked for, so the price and level in Update follow the row even
  // without a body screen. A row of unknown kind leaves it null, and those labels then keep their
  // last text.
  unit = KindOf(row);
  if (!unit) return;
  global_windows* w = script_global_windows.get();
  sc_body_screen* body = w ? w->body_screen.get() : nullptr;
  if (!body) return;
  body->CreateUnit(unit, true, true, true, false, true, true, true, 0);
  if (body->buttons) body->buttons->gameObject()->SetActive(true);
}

// The contents are assigned into the existing shown lists, not swapped for new ones, because the
// list widgets hold pointers to these very objects. The manager gets copies of its own.
void gwn_booty::SyncLists() {
  *shown_0_ = ArmyPrisoners();
  *shown_1_ = BattlePrisoners();
  if (global_windows* w = script_global_windows.get()) {
    w->units_0 = *shown_0_;
    w->units_1 = *shown_1_;
  }
}

void gwn_booty::Start() {
  sc_info* info = gwn::Info(script_info, script_global_windows.get());
  for (const auto& inv : {inventory_0, inventory_1})
    if (inv && info) inv->script_info = info;
}

void gwn_booty::Activate() {
  global_windows* w = script_global_windows.get();
  sc_info* info = gwn::Info(script_info, w);
  if (!w || !info) return eng::LogError("gwn_booty: opened without the window manager or the campaign database");
  w->inventory_type = EnumGwnInventoryType::booty;
  ActivateWindow(0);
  SetText(lab_inventory_0, LanguageText(language.get(), &sc_language::other, 14, "inventory"));
  SetText(lab_inventory_1, LanguageText(language.get(), &sc_language::inventory, 2, "booty"));
  ClassBooty* booty = Booty();
  // Several roads lead here for one booty: its money is credited on the first opening only.
  if (booty && booty->money != 0) {
    // Remembered apart from the booty so the label survives reopening. With 250 in the booty, the
    // first opening pays 250 and zeroes it; the next pays nothing but still shows +250, until
    // Leave resets the sum.
    money_credited = booty->money;
    info->AddMoney(booty->money);
    booty->money = 0;
  }
  SetText(lab_money, "+" + std::to_string(money_credited));
  for (const auto& inv : {inventory_0, inventory_1})
    if (inv) {
      inv->script_info = info;
      inv->script_windows = w;
    }
  if (inventory_0 && !info->inventory.empty() && info->inventory[0]) {
    const std::shared_ptr<ClassInventory>& bag = info->inventory[0];
    // Passes the address of the bag's own vector, the same one that ItemButtons edits.
    inventory_0->SetObjects(HeldList<Item>(bag, &bag->item), nullptr, false);
    inventory_0->ReScale(info->inventory_max.empty() ? 0 : info->inventory_max[0]);
    w->SelectObject(0, bag->item, 0);
  }
  if (inventory_1 && booty) {
    // Fight() needs no test here: the booty was reached through it, so it cannot be null.
    const std::shared_ptr<ClassBooty> owner = Fight()->booty;
    inventory_1->SetObjects(HeldList<Item>(owner, &owner->objects), nullptr, false);
    // A pile of 7 items gets 17 slots.
    inventory_1->ReScale(static_cast<int>(booty->objects.size()) + kPileSpare);
    w->SelectObject(1, booty->objects, 0);
  }
  // Page 0's squad bar reads the prisoner counts: they are this booty's from the start.
  SyncLists();
  ColculateSolders();
}

void gwn_booty::ActivateWindow(int index) {
  window_index = index;
  for (size_t i = 0; i < window.size(); ++i)
    if (window[i]) window[i]->gameObject()->SetActive(static_cast<int>(i) == index);
  if (index == 1) PrisonActivate();
}

void gwn_booty::PrisonActivate() {
  global_windows* w = script_global_windows.get();
  if (!w) return;
  w->body_screen_interior = 0;
  w->unit_price = kUnitPrice;
  SyncLists();
  // A row click left over from before is dropped, so PrisonerButtons does not react to it.
  w->select_list_0 = false;
  w->select_list_1 = false;
  for (auto [list, held, index] : {std::tuple{units_list_0, shown_0_, 0}, std::tuple{units_list_1, shown_1_, 1}}) {
    if (!list) continue;
    list->Reset();
    list->unit = held;
    list->select_index = index;
    list->script_global_windows = w;
    list->script_info = script_info;
  }
  unit = nullptr;
  sc_body_screen* body = w->body_screen.get();
  if (body) body->DestroyUnit();
  const Groups& battle = BattlePrisoners();
  const Groups& army = ArmyPrisoners();
  // The battle's first group is previewed, else the army's first, else none.
  std::shared_ptr<ClassGlobalTypeUnit> first = !battle.empty() ? battle.front() : !army.empty() ? army.front() : nullptr;
  // The preview is switched on before ShowUnit builds the figure in it.
  if (body) body->Activate(true, 0, 1, 0, 0);
  if (first) ShowUnit(first);
  if (window_info) window_info->gameObject()->SetActive(!battle.empty() || !army.empty());
  w->SetWindowSettings(true, 1, false, false);
  ColculateSolders();
}

// Strictly less, so true means room for at least one more: with a capacity of 10, 9 prisoners pass
// and 10 do not.
bool gwn_booty::CheckMaxPrisoners() { return Sum(ArmyPrisoners()) < Capacity(); }

// Takes a single prisoner from the given battle row. False means a bad row or a full army, and the
// callers that loop use it to stop.
bool gwn_booty::AddPrisoner(int index) {
  Groups& battle = BattlePrisoners();
  if (index < 0 || static_cast<size_t>(index) >= battle.size()) return false;
  if (!CheckMaxPrisoners()) {
    sc_info* info = script_info.get();
    const std::string factor = "1/" + std::to_string(info ? info->GetPrisonerFactor() : 10);
    if (global_windows* w = script_global_windows.get())
      w->Help(LanguageText(language.get(), &sc_language::gwn_help_simple, 5), factor, "*", "", "");
    return false;
  }
  Functions::ReplaceGlobalTypeUnit(ArmyPrisoners(), battle, index, true);
  return true;
}

bool gwn_booty::AddPrisonerType(int index) {
  const Groups& battle = BattlePrisoners();
  if (index < 0 || static_cast<size_t>(index) >= battle.size() || !battle[static_cast<size_t>(index)]) return false;
  // The count is copied first, because it falls with each prisoner moved and the row may vanish.
  // For a group of 5 with room for 3, three move, the fourth attempt shows the help and the loop
  // ends with false.
  const int n = battle[static_cast<size_t>(index)]->count;
  for (int i = 0; i < n; ++i)
    if (!AddPrisoner(index)) return false;
  return true;
}

void gwn_booty::AddPrisonerAll() {
  // Always takes row 0, counting on an emptied row to leave the list so that the next one moves
  // up. The first refusal ends it, so the help appears once.
  const size_t rows = BattlePrisoners().size();
  for (size_t i = 0; i < rows; ++i)
    if (!AddPrisonerType(0)) return;
}

void gwn_booty::GivePrisoner(int index) {
  Groups& army = ArmyPrisoners();
  if (index < 0 || static_cast<size_t>(index) >= army.size()) return;
  // No limit is checked in this direction; the battle list's 1000 serves only as the maximum of
  // its bar.
  Functions::ReplaceGlobalTypeUnit(BattlePrisoners(), army, index, true);
}

void gwn_booty::GivePrisonerType(int index) {
  const Groups& army = ArmyPrisoners();
  if (index < 0 || static_cast<size_t>(index) >= army.size() || !army[static_cast<size_t>(index)]) return;
  // Copied before the loop, since the group shrinks as its prisoners leave.
  const int n = army[static_cast<size_t>(index)]->count;
  for (int i = 0; i < n; ++i) GivePrisoner(index);
}

void gwn_booty::GivePrisonerAll() {
  const size_t rows = ArmyPrisoners().size();
  for (size_t i = 0; i < rows; ++i) GivePrisonerType(0);
}

// Run after any move of prisoners: the bars and captions use these stored counts, not the live
// lists.
void gwn_booty::ColculateSolders() {
  SyncLists();
  unit_count_0 = Sum(*shown_0_);
  unit_count_1 = Sum(*shown_1_);
  const sc_language* lang = language.get();
  const std::string captives = LanguageText(lang, &sc_language::gwn_other, 38, "Captives");
  SetText(lab_units_0, LanguageText(lang, &sc_language::other, 37, "Your") + " " + captives + " (" +
                           std::to_string(unit_count_0) + ")");
  SetText(lab_units_1, captives + " (" + std::to_string(unit_count_1) + ")");
}

void gwn_booty::Leave() {
  global_windows* w = script_global_windows.get();
  sc_global_game* game = Game();
  sc_info* info = gwn::Info(script_info, w);
  if (ClassBooty* booty = Booty()) booty->active = false;
  // Cleared so that a later booty without money does not show this one's sum.
  money_credited = 0;
  if (game) game->AddInfo();
  if (!w) return;
  w->ActivateWindow(false, 0, true);
  if (w->body_screen) w->body_screen->Activate(false, 0, 0, 0, 0);
  // When a level was gained the skills window opens and no save is started here. Otherwise the
  // visual save runs at once and the named Save call follows after a delay of 0.1.
  if (info && info->add_level) {
    w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_skills), true);
  } else {
    if (game) game->VisualSave();
    if (info) info->Invoke("Save", 0.1f);
  }
}

void gwn_booty::ItemButtons() {
  global_windows* w = script_global_windows.get();
  sc_info* info = gwn::Info(script_info, w);
  ClassBooty* booty = Booty();
  if (!w || !info || !booty || info->inventory.empty() || !info->inventory[0] || info->inventory_max.empty()) return;
  std::vector<Item>& bag = info->inventory[0]->item;
  std::vector<Item>& pile = booty->objects;
  // Each item takes one slot, so the number of items is compared with the bag's size.
  const auto bag_full = [&] { return static_cast<int>(bag.size()) >= info->inventory_max[0]; };
  const auto pile_slots = [&] {
    if (inventory_1) inventory_1->ReScale(static_cast<int>(pile.size()) + kPileSpare);
  };
  if (TakeDownPressed(but_take) && w->object_index1 != 0) {
    if (bag_full()) return w->Help(2, false);
    // Called before the row is read, so that a selection changed by this call is the one used.
    if (inventory_1) inventory_1->SelectObject();
    const int row = w->select_index1;
    if (row < 0 || static_cast<size_t>(row) >= pile.size()) return;
    // Added before the erase, which would invalidate the reference to the pile's item.
    info->AddInventory(0, pile[static_cast<size_t>(row)]);
    pile.erase(pile.begin() + row);
    // The same row is selected again; after the erase it holds the item that followed.
    w->SelectObject(1, pile, row);
  } else if (TakeDownPressed(but_take_all)) {
    const size_t n = pile.size();
    // Takes from the front until the pile is empty or the bag is full. With 5 items and 2 free
    // slots, 2 move and 3 stay in the pile.
    for (size_t i = 0; i < n && !pile.empty(); ++i) {
      if (bag_full()) {
        w->Help(2, false);
        break;
      }
      info->AddInventory(0, pile.front());
      pile.erase(pile.begin());
    }
    w->SelectObject(0, bag, w->select_index);
    w->SelectObject(1, pile, 0);
  } else if (TakeDownPressed(but_give) && w->object_index != 0) {
    if (inventory_0) inventory_0->SelectObject();
    const int row = w->select_index;
    if (row < 0 || static_cast<size_t>(row) >= bag.size()) return;
    // The pile has no limit of its own; its slots are enlarged afterwards to keep the spare ones.
    pile.push_back(bag[static_cast<size_t>(row)]);
    bag.erase(bag.begin() + row);
    w->SelectObject(0, bag, row);
    pile_slots();
  } else if (TakeDownPressed(but_give_all)) {
    // Fixed before the loop because the bag shrinks with every step.
    const size_t n = bag.size();
    for (size_t i = 0; i < n; ++i) {
      pile.push_back(bag.front());
      bag.erase(bag.begin());
    }
    w->SelectObject(0, bag, 0);
    w->SelectObject(1, pile, w->select_index1);
    pile_slots();
  }
}

void gwn_booty::PrisonerButtons() {
  global_windows* w = script_global_windows.get();
  if (!w) return;
  // A click on a list only changes the preview. Its flag is cleared once handled, so the figure is
  // not rebuilt on every update; if both flags are set, the second waits for the next call.
  if (w->select_list_0) {
    const Groups& army = ArmyPrisoners();
    if (w->list_index_0 >= 0 && static_cast<size_t>(w->list_index_0) < army.size())
      ShowUnit(army[static_cast<size_t>(w->list_index_0)]);
    w->select_list_0 = false;
  } else if (w->select_list_1) {
    const Groups& battle = BattlePrisoners();
    if (w->list_index_1 >= 0 && static_cast<size_t>(w->list_index_1) < battle.size())
      ShowUnit(battle[static_cast<size_t>(w->list_index_1)]);
    w->select_list_1 = false;
  }
  const int row_1 = units_list_1 ? units_list_1->select_num : 0;
  const int row_0 = units_list_0 ? units_list_0->select_num : 0;
  if (!BattlePrisoners().empty()) {
    bool acted = true;
    if (TakeDownPressed(but_take_prisoner)) AddPrisoner(row_1);
    else if (TakeDownPressed(but_take_prisoner_type)) AddPrisonerType(row_1);
    else if (TakeDownPressed(but_take_prisoner_all)) AddPrisonerAll();
    else acted = false;
    // Recounts and leaves, so one update carries out either a take or a give, not both.
    if (acted) return ColculateSolders();
  }
  if (!ArmyPrisoners().empty()) {
    bool acted = true;
    if (TakeDownPressed(but_give_prisoner)) GivePrisoner(row_0);
    else if (TakeDownPressed(but_give_prisoner_type)) GivePrisonerType(row_0);
    else if (TakeDownPressed(but_give_prisoner_all)) GivePrisonerAll();
    else acted = false;
    if (acted) ColculateSolders();
  }
}

void gwn_booty::Update() {
  global_windows* w = script_global_windows.get();
  if (!w) return;
  const sc_language* lang = language.get();
  if (but_back) but_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  // Read at every update, so the bar follows a change in the army's capacity.
  max_units_0 = Capacity();
  max_units_1 = kBattleListLimit;
  const std::string squad = LanguageText(lang, &sc_language::global_menu, 2, "Squad");
  for (auto [bar, count, max] : {std::tuple{bar_squad_0, unit_count_0, max_units_0},
                                 std::tuple{bar_squad_1, unit_count_1, max_units_1}}) {
    if (!bar) continue;
    bar->text = squad + "  " + std::to_string(count) + " / " + std::to_string(max);
    bar->count_0 = static_cast<float>(max);
    bar->count_1 = static_cast<float>(count);
  }
  if (unit) {
    // Level times price index times the unit price that PrisonActivate sets to 30: level 3 with
    // index 2 shows 180.
    SetText(price, std::to_string(unit->level * unit->price_index * w->unit_price));
    SetText(lab_level, std::to_string(unit->level) + " - " + LanguageText(lang, &sc_language::window_level, 0, "level"));
    SetText(lab_price, LanguageText(lang, &sc_language::other, 4, "price"));
  }
  if (TakeDownPressed(but_back)) {
    if (window_index == 1) return Leave();
    return ActivateWindow(1);
  }
  ItemButtons();
  if (window_index == 1) PrisonerButtons();
}
