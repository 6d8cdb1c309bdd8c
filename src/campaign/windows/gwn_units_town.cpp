// The garrison exchange: giving and taking soldiers between the army and a garrison.
#include "campaign/windows/gwn_units_town.h"

#include <algorithm>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_units.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

using GarrisonGroups = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;

// Lets callers chain from a missing unit: no unit gives no record. The record stays owned by the
// unit.
ClassGlobalMapUnit* GarrisonRecord(sc_global_unit* u) { return u ? u->global_unit.get() : nullptr; }

// True for a row that exists and holds a group. With three groups, rows 0 to 2 can pass, while -1
// and 3 fail.
bool GarrisonValid(const GarrisonGroups& g, int index) { return index >= 0 && static_cast<size_t>(index) < g.size() && g[static_cast<size_t>(index)]; }

// The index here is the side and not a row: Activate passes 0 for the army and 1 for the garrison,
// matching the second argument of SelectList.
void GarrisonBind(gui_units* list, sc_global_unit* side, global_windows* w, int index) {
  if (!list) return;
  list->Reset();
  list->global_unit = side ? side->global_unit : nullptr;
  list->select_index = index;
  if (w) {
    if (!list->script_info) list->script_info = w->script_info;
    if (!list->language) list->language = w->language;
    if (!list->script_global_windows) list->script_global_windows = w;
  }
}

}  // namespace

// Asked from the manager on each call and not stored, so a change of the manager's unit is
// followed at once. Garrison does the same with the other slot.
sc_global_unit* gwn_units_town::Army() {
  global_windows* w = gwn::Manager(script_windows);
  return w ? w->global_unit_0.get() : nullptr;
}

sc_global_unit* gwn_units_town::Garrison() {
  global_windows* w = gwn::Manager(script_windows);
  return w ? w->global_unit_1.get() : nullptr;
}

sc_body_screen* gwn_units_town::Stage() {
  if (!body_screen)
    if (global_windows* w = gwn::Manager(script_windows)) body_screen = w->body_screen;
  return body_screen.get();
}

// The callers read true as "leave this group where it is".
bool gwn_units_town::Character(const std::shared_ptr<ClassGlobalTypeUnit>& group) {
  const auto t = gwn_army::Template(gwn::Info(script_info, gwn::Manager(script_windows)), group.get());
  // A type the content lacks is not moved either: nothing tells it is not a character.
  return !t || t->character;
}

void gwn_units_town::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  gwn::Language(language, w);
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!w) return;
  // TakeSoldiers measures the army against this limit; Update reads it again every frame.
  if (info) max_units = info->GetLidership();
  unit_0.reset();
  unit_1.reset();
  // With no army groups the stage isn't opened here and unit_0 stays empty.
  if (army && !army->unit.empty()) {
    unit_0 = gwn_army::Template(info, army->unit.front().get());
    if (sc_body_screen* body = Stage()) {
      body->Activate(true, 1, 0, 0, w->body_screen_interior);
      gwn_army::ShowArmed(body, unit_0);
    }
  }
  w->SelectList(0, 0);
  w->SelectList(0, 1);
  GarrisonBind(list_0.get(), Army(), w, 0);
  GarrisonBind(list_1.get(), Garrison(), w, 1);
  // A garrison with recruit at 0 gives no one up, so the three take buttons are switched off.
  // TakeSoldiers checks the same value itself, since it can be called without a button.
  const bool can_take = garrison && garrison->recruit != 0;
  for (auto* b : {&button_take, &button_take_type, &button_take_all})
    if (*b) (*b)->SetEnabled(can_take);
}

// Passes the garrison's list as the target and the army's as the source. A bad row or a character
// ends the call silently, before either list is touched.
void gwn_units_town::GiveSoldiers(int index) {
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!army || !garrison || !GarrisonValid(army->unit, index) || Character(army->unit[static_cast<size_t>(index)])) return;
  Functions::ReplaceGlobalTypeUnit(garrison->unit, army->unit, index, true);
}

// Has the same guards as GiveSoldiers, but hands the row to AddGlobalTypeUnit, which deals with
// the group as a whole.
void gwn_units_town::GiveSoldiersType(int index) {
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!army || !garrison || !GarrisonValid(army->unit, index) || Character(army->unit[static_cast<size_t>(index)])) return;
  Functions::AddGlobalTypeUnit(garrison->unit, army->unit, index, true);
}

void gwn_units_town::GiveSoldiersAll() {
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!army || !garrison) return;
  // One mark for each army row. The marks share their index with army->unit, so that list must
  // keep its length during the first loop; emptied groups are dropped in the second.
  std::vector<char> moved(army->unit.size(), 0);
  for (size_t i = 0; i < army->unit.size(); ++i)
    if (army->unit[i] && !Character(army->unit[i])) {
      Functions::AddGlobalTypeUnit(garrison->unit, army->unit, static_cast<int>(i), false);
      moved[i] = 1;
    }
  // Only the emptied groups go: a character's entry stays whatever its count.
  GarrisonGroups kept;
  // Empty slots are dropped as well, and a group that was handed over but still has soldiers is
  // kept. A character beside 12 archers who all moved leaves the character alone in the list.
  for (size_t i = 0; i < army->unit.size(); ++i)
    if (army->unit[i] && (!moved[i] || army->unit[i]->count > 0)) kept.push_back(army->unit[i]);
  army->unit = std::move(kept);
}

// False means a limit stopped the move, and the repeating callers give up on it. True means no
// limit was hit, which includes a bad row or a character, where nobody moves.
bool gwn_units_town::TakeSoldiers(int index) {
  global_windows* w = gwn::Manager(script_windows);
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!w || !army || !garrison) return false;
  // The army's limit is tested before the garrison's, so when both would refuse, the player sees
  // Help 3 and not Help 1.
  if (army->unit_count >= max_units) {
    w->Help(3, false);
    return false;
  }
  // Keeps the last soldier in place. A single group of 2 can give one and is then refused at 1;
  // two groups of 1 can still give one, because another group remains.
  if (garrison->recruit == 0 || garrison->unit.empty() ||
      (garrison->unit.size() == 1 && garrison->unit.front() && garrison->unit.front()->count <= 1)) {
    w->Help(1, false);
    return false;
  }
  if (GarrisonValid(garrison->unit, index) && !Character(garrison->unit[static_cast<size_t>(index)]))
    Functions::ReplaceGlobalTypeUnit(army->unit, garrison->unit, index, true);
  // The limit above reads unit_count, and TakeSoldiersType calls this method in a loop. Without a
  // recount after each move, the loop would test an old number and could overfill the army.
  if (sc_global_unit* a = Army()) a->ColculateSolders();
  return true;
}

bool gwn_units_town::TakeSoldiersType(int index) {
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  // A bad row still goes through TakeSoldiers, so the player gets the same help messages about the
  // limits.
  if (!garrison || !GarrisonValid(garrison->unit, index)) return TakeSoldiers(index);
  // Read before the loop because the count falls with each move. Exactly this many passes also
  // keeps the loop from starting on the group that follows once this one is used up.
  const int n = garrison->unit[static_cast<size_t>(index)]->count;
  for (int i = 0; i < n; ++i)
    if (!TakeSoldiers(index)) return false;
  return true;
}

void gwn_units_town::TakeSoldiersAll() {
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  if (!garrison) return;
  // The number of passes is fixed at the start, since the list can shrink on the way. The first
  // refusal ends the whole run.
  const size_t n = garrison->unit.size();
  for (size_t i = 0; i < n; ++i)
    if (!TakeSoldiersType(0)) return;
}

// Both sides are recounted, because a move changes both and the captions in Update print
// unit_count.
void gwn_units_town::CalculateSoldiers() {
  if (sc_global_unit* a = Army()) a->ColculateSolders();
  if (sc_global_unit* g = Garrison()) g->ColculateSolders();
}

// Selects the army's current row again after a give, as its group may have changed or gone.
// UpdateTeakeList does this for the garrison's row after a take.
void gwn_units_town::UpdateGiveList() {
  if (global_windows* w = gwn::Manager(script_windows)) w->SelectList(w->list_index_0, 0);
  CalculateSoldiers();
}

void gwn_units_town::UpdateTeakeList() {
  if (global_windows* w = gwn::Manager(script_windows)) w->SelectList(w->list_index_1, 1);
  CalculateSoldiers();
}

void gwn_units_town::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !info) return;
  ClassGlobalMapUnit* army = GarrisonRecord(Army());
  ClassGlobalMapUnit* garrison = GarrisonRecord(Garrison());
  // 1.
  max_units = info->GetLidership();
  if (button_back) button_back->text = gwn_army::Text(lang, &sc_language::menu_button, 2);
  for (auto* b : {&button_give, &button_give_type, &button_give_all})
    if (*b) (*b)->text = gwn_army::Text(lang, &sc_language::gwn_other, 11);
  for (auto* b : {&button_take, &button_take_type, &button_take_all})
    if (*b) (*b)->text = gwn_army::Text(lang, &sc_language::gwn_other, 12);
  // 2.
  const std::string squad = gwn_army::Text(lang, &sc_language::global_menu, 2) + "  ";
  // Fills one side's caption and bar. A missing unit leaves both as they were.
  const auto side = [&](ClassGlobalMapUnit* u, gui_label* l, gui_bar* b, int full) {
    if (!u) return;
    if (l) l->text = u->name_text + " (" + std::to_string(u->unit_count) + ")";
    gwn_army::SetBar(b, squad + std::to_string(u->unit_count) + " / " + std::to_string(full),
                     static_cast<float>(u->unit_count), static_cast<float>(full));
  };
  // The two limits differ in source: the army's comes from info->GetLidership(), the garrison's
  // from its own record.
  side(army, label_count_0.get(), bar_squad_0.get(), max_units);
  side(garrison, label_count_1.get(), bar_squad_1.get(), garrison ? garrison->max_units : 0);
  // 3.
  const auto pick = [&](ClassGlobalMapUnit* u, int& index) -> std::shared_ptr<ClassGlobalUnit> {
    if (!u) return nullptr;
    // The index is the manager's own value, passed by reference, so the correction lasts. With
    // three groups, 5 becomes 2; with none it becomes -1, is put back to 0, and no unit is
    // returned.
    index = std::min(index, static_cast<int>(u->unit.size()) - 1);
    if (index < 0) {
      index = std::max(index, 0);
      return nullptr;
    }
    return gwn_army::Template(info, u->unit[static_cast<size_t>(index)].get());
  };
  unit_0 = pick(army, w->list_index_0);
  unit_1 = pick(garrison, w->list_index_1);
  // 4.
  if (w->select_list_0 && unit_0) {
    gwn_army::ShowArmed(Stage(), unit_0);
    w->select_list_0 = false;
  }
  if (w->select_list_1 && unit_1) {
    gwn_army::ShowArmed(Stage(), unit_1);
    w->select_list_1 = false;
  }
  // 5.
  if (TakeDownPressed(button_give)) {
    GiveSoldiers(w->list_index_0);
    UpdateGiveList();
  }
  if (TakeDownPressed(button_give_type)) {
    GiveSoldiersType(w->list_index_0);
    UpdateGiveList();
  }
  if (TakeDownPressed(button_give_all)) {
    GiveSoldiersAll();
    UpdateGiveList();
  }
  // The enabled test comes first, so a press on a switched-off take button isn't even asked for.
  const auto take_on = [](const eng::Ref<gui_button2>& b) { return b && b->enabled() && TakeDownPressed(b); };
  if (take_on(button_take)) {
    TakeSoldiers(w->list_index_1);
    UpdateTeakeList();
  }
  if (take_on(button_take_type)) {
    TakeSoldiersType(w->list_index_1);
    UpdateTeakeList();
  }
  if (take_on(button_take_all)) {
    TakeSoldiersAll();
    UpdateTeakeList();
  }
  if (TakeDownPressed(button_back)) {
    // Closes the preview before leaving. OnDisable covers the other ways of closing and skips a
    // stage that is already off.
    if (sc_body_screen* body = Stage()) body->Activate(false, 1, 0, 0, 0);
    w->Back();
  }
}

void gwn_units_town::OnDisable() {
  if (sc_body_screen* body = body_screen.get(); body && body->activate) body->Activate(false, 1, 0, 0, 0);
}
