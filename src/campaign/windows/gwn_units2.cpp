// The prisoners window: take into the army, sell, release.
#include "campaign/windows/gwn_units2.h"

#include <algorithm>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_units.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// Taking one prisoner costs both respect and spirit, and releasing one earns respect. Update
// prints these same constants in the captions, so the text and the effect change together. Two
// taken and one released gather -10 + 5 = -5 respect and -20 spirit.
constexpr int kTakeRespect = 5, kTakeSpirit = 10, kReleaseRespect = 5;  // per prisoner

// Used for the price label and for the sale itself, so the sum shown is the sum paid. Level 3 with
// price_index 2 and a unit_price of 10 gives 60.
int PrisonerSalePrice(const ClassGlobalUnit& u, int unit_price) { return u.level * u.price_index * unit_price; }

}  // namespace

// Points into the player's live record, not at a copy, so edits through it change the army. Null
// when there is no info or no player unit; a non-null result therefore also proves that both
// exist, which the callers rely on.
gwn_units2::Groups* gwn_units2::Prisoners() {
  sc_info* info = gwn::Info(script_info, gwn::Manager(script_windows));
  return info && info->player_global_unit ? &info->player_global_unit->prisoner : nullptr;
}

sc_body_screen* gwn_units2::Stage() {
  if (!body_screen)
    if (global_windows* w = gwn::Manager(script_windows)) body_screen = w->body_screen;
  return body_screen.get();
}

sc_global_game* gwn_units2::GameLink() { return gwn::Game(script_game); }

void gwn_units2::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  gwn::Language(language, w);
  // Each opening keeps its own tally. Taking and releasing only add to it, and ApplyGathered pays
  // it out.
  temp_respect = 0;
  temp_spirit = 0;
  Groups* p = Prisoners();
  if (!w || !p) return;
  // This copies the list of shared pointers: the groups are the same objects, but adding or
  // erasing one in the player's list does not show here until the copy is made again.
  w->units_0 = *p;
  unit.reset();
  if (!p->empty()) {
    unit = gwn_army::Template(info, p->front().get());
    if (sc_body_screen* body = Stage()) {
      body->Activate(true, 1, 0, 0, w->body_screen_interior);
      gwn_army::ShowArmed(body, unit);
    }
  }
  ColculateSolders();
  w->SelectList(0, 0);
  if (list) {
    // The pointer set below shares ownership with player_global_unit while aiming at its prisoner
    // list, so that list stays alive as long as the widget holds it.
    list->Reset();
    // Shown as it is: the list follows the army's own prisoners.
    list->unit = std::shared_ptr<Groups>(info->player_global_unit, p);
    list->select_index = 0;
    // Links the list already has are kept; the blank ones are filled from this window.
    if (!list->script_info) list->script_info = script_info;
    if (!list->language) list->language = language;
    if (!list->script_global_windows) list->script_global_windows = w;
  }
}

// Run after every take, sale or release: the map unit recounts first, then the manager's copy and
// the caption are refreshed from the player's list.
void gwn_units2::ColculateSolders() {
  if (sc_global_game* g = GameLink())
    if (g->script_unit) g->script_unit->ColculateSolders();
  Groups* p = Prisoners();
  if (global_windows* w = gwn::Manager(script_windows); w && p) w->units_0 = *p;
  if (label_count && p)
    label_count->text = gwn_army::Text(language.get(), &sc_language::gwn_other, 38) + " (" + std::to_string(gwn_army::Count(*p)) + ")";
}

// Brings the selection back into range after the list has shrunk: with the third of three groups
// gone, index 2 becomes 1. The manager and the list widget must hold the same index.
void gwn_units2::Reselect() {
  global_windows* w = gwn::Manager(script_windows);
  Groups* p = Prisoners();
  if (!w || !p) return;
  w->SelectList(w->list_index_0, 0);
  w->list_index_0 = std::clamp(w->list_index_0, 0, gwn_army::Last(*p));
  if (list) list->select_num = w->list_index_0;
}

// Clearing the tallies after use makes a second call harmless, so emptying the list and then
// pressing Back does not pay twice.
void gwn_units2::ApplyGathered() {
  sc_global_game* g = GameLink();
  if (g && temp_respect != 0) g->AddRespect(temp_respect);
  if (g && temp_spirit != 0) g->AddSpirit(temp_spirit);
  temp_respect = 0;
  temp_spirit = 0;
}

// Takes one prisoner out of the selected group, for a sale or a release. The callers settle money
// or respect before this call.
void gwn_units2::RemoveOne() {
  global_windows* w = gwn::Manager(script_windows);
  Groups* p = Prisoners();
  if (!w || !p || p->empty()) return;
  const size_t i = static_cast<size_t>(std::clamp(w->list_index_0, 0, gwn_army::Last(*p)));
  ClassGlobalTypeUnit& g = *(*p)[i];
  if (g.count > 0) {
    --g.count;
    // The living can't outnumber the group: 3 with 3 alive becomes 2 and 2, while 3 with 1 alive
    // becomes 2 and 1.
    g.count_alive = std::min(g.count_alive, g.count);
  }
  // The erase may destroy the object g refers to, so g must not be used below this line.
  if (g.count < 1) p->erase(p->begin() + static_cast<std::ptrdiff_t>(i));
  Reselect();
  if (p->empty()) {
    ApplyGathered();
    unit.reset();
    if (sc_body_screen* body = Stage()) body->DestroyUnit();
  }
}

// Each frame the texts are refilled first, then a changed selection is shown, then the buttons are
// handled. Without a manager, info or player unit nothing is done.
void gwn_units2::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  Groups* p = Prisoners();
  if (!w || !info || !p) return;
  // 1.
  if (!p->empty()) {
    w->list_index_0 = std::clamp(w->list_index_0, 0, gwn_army::Last(*p));
    if (auto t = gwn_army::Template(info, (*p)[static_cast<size_t>(w->list_index_0)].get())) unit = t;
    if (label_money) label_money->text = std::to_string(info->money);
    if (unit) {
      if (label_price) label_price->text = std::to_string(PrisonerSalePrice(*unit, w->unit_price));
      if (label_level) label_level->text = std::to_string(unit->level) + " - " + gwn_army::Text(lang, &sc_language::window_level, 0);
      gwn_army::ShowStats(lang, label, bar, *unit, armor);
    }
    if (lab_price) lab_price->text = gwn_army::Text(lang, &sc_language::other, 4);
    if (label_recruit)
      label_recruit->text = gwn_army::Text(lang, &sc_language::gwn_info, 1) + " -" + std::to_string(kTakeRespect) + " " +
                            gwn_army::Text(lang, &sc_language::gwn_info, 3) + " -" + std::to_string(kTakeSpirit) + " ";
    if (label_out) label_out->text = gwn_army::Text(lang, &sc_language::gwn_info, 1) + " +" + std::to_string(kReleaseRespect);
    if (button_back) button_back->text = gwn_army::Text(lang, &sc_language::menu_button, 2);
    if (button_recruit) button_recruit->text = gwn_army::Text(lang, &sc_language::gwn_other, 1);
    if (button_sale) button_sale->text = gwn_army::Text(lang, &sc_language::other, 7);
    if (button_out) button_out->text = gwn_army::Text(lang, &sc_language::gwn_other, 39);
  }
  // 2.
  const int prisoners = gwn_army::Count(*p);
  int capacity = 0;
  // If the capacity can't be worked out it stays 0, and the bar still shows the number of
  // prisoners.
  try {
    capacity = info->GetPrisonersCount();
  } catch (const std::exception&) {
  }
  gwn_army::SetBar(bar_squad.get(),
                   gwn_army::Text(lang, &sc_language::gwn_other, 38) + "  " + std::to_string(prisoners) + " / " + std::to_string(capacity),
                   static_cast<float>(prisoners), static_cast<float>(capacity));
  // 3.
  if (w->select_list_0) {
    // Lowering the flag makes the armour sums and the preview run once per selection instead of
    // every frame.
    w->select_list_0 = false;
    armor = gwn_army::Armor(info, unit, false);
    defence = gwn_army::Armor(info, unit, true);
    if (sc_body_screen* body = Stage(); body && unit) {
      gwn_army::ShowArmed(body, unit);
      if (body->buttons) body->buttons->gameObject()->SetActive(true);
    }
  }
  // 4.
  if (TakeDownPressed(button_back)) {
    if (list) list->Reset();
    if (sc_body_screen* body = Stage()) body->Activate(false, 1, 0, 0, 0);
    if (sc_global_game* g = GameLink()) g->CheckExperience(false);
    ApplyGathered();
    w->Back();
    // The window has been left, so the other buttons must not act in this frame.
    return;
  }
  // 5.
  if (TakeDownPressed(button_recruit)) {
    if (!p->empty()) {
      const ClassGlobalMapUnit* army = info->player_global_unit.get();
      // A full army is refused before anything is charged: with a limit of 50, a count of 49
      // passes and 50 does not.
      if (army->unit_count >= info->GetLidership()) {
        w->Help(3, false);
        return;
      }
      temp_respect -= kTakeRespect;
      temp_spirit -= kTakeSpirit;
      Functions::ReplaceGlobalTypeUnit(info->player_global_unit->unit, *p,
                                       std::clamp(w->list_index_0, 0, gwn_army::Last(*p)), true);
      Reselect();
      // This path doesn't go through RemoveOne, so it has to clear the unit and the stage itself.
      if (p->empty()) {
        unit.reset();
        if (sc_body_screen* body = Stage()) body->DestroyUnit();
      }
    }
    ColculateSolders();
  }
  // 6.
  if (TakeDownPressed(button_sale)) {
    if (!p->empty() && unit) {
      // The price is worked out before RemoveOne, which drops the unit when the last prisoner
      // goes.
      const int price = PrisonerSalePrice(*unit, w->unit_price);
      if (sc_global_game* g = GameLink()) g->AddMoney(price, true);
      else info->money += price;
      RemoveOne();
    }
    ColculateSolders();
  }
  // 7.
  if (TakeDownPressed(button_out)) {
    if (!p->empty()) {
      // Added before RemoveOne, because that call pays the tally out when the list runs empty and
      // must find this prisoner's respect in it.
      temp_respect += kReleaseRespect;
      RemoveOne();
    }
    ColculateSolders();
  }
}

void gwn_units2::OnDisable() {
  // Reads the stored link and not Stage(), so closing doesn't look up a stage this window has not
  // used. One already put away is left alone.
  if (sc_body_screen* body = body_screen.get(); body && body->activate) body->Activate(false, 1, 0, 0, 0);
}
