// The map units at a clicked spot.
#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_many_units.h"
#include "campaign/windows/gwn_squad_menu.h"
#include "campaign/windows/gwn_unit_info.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Lists the map units standing at a clicked spot and lets the player open one unit's squad or
// march to the first unit. Activate copies the manager's unit_1 into the list; Update then reads
// list_index_0 from the manager to learn which row is meant, so both sides must keep the same
// order. Each press handler closes or opens windows through the manager and does nothing without
// it. Going ends in SendPlayerTo, which prefers the player's own mover, falls back to the one
// reached through the database, ignores a null target and logs a warning when no mover is found.
void gwn_unit_info::SendPlayerTo(sc_global_player* player, const sc_info* info, sc_global_unit* target) {
  if (!target) return;
  sc_global_move* move = player && player->script_move ? player->script_move.get() : nullptr;
  if (!move && info && info->script_global_player) move = info->script_global_player->script_move.get();
  if (!move) return eng::LogWarning("campaign window: the player's army has no mover; it stays");
  move->Go(eng::Vector3(), target->transform());
}

namespace unit_info_window {

sc_global_player* Player(eng::Ref<sc_global_player>& link, const global_windows* w) {
  // The player found through the manager is kept in the window's own link, so later calls skip the
  // manager. The result can still be null.
  if (!link && w) link = w->script_player;
  return link.get();
}

}  // namespace unit_info_window

// ---- the map units at a spot ----

void gwn_unit_info::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  if (list_info) {
    if (!list_info->script_global_windows) list_info->script_global_windows = w;
    // The list names the groups and totals from these; the template has no scene to point at.
    gwn::Info(list_info->script_info, w);
    gwn::Language(list_info->language, w);
    list_info->Reset();
    // Appended in unit_1 order, because Update uses the selected row directly as an index into
    // unit_1.
    for (const auto& u : w->unit_1) list_info->global_unit->push_back(u);
  }
  w->SelectList(0, 0);
}

void gwn_unit_info::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_units) button_units->text = LanguageText(lang, &sc_language::global_menu, 2, button_units->text);
  if (button_go) button_go->text = LanguageText(lang, &sc_language::gwn_other, 6, button_go->text);
  if (!w) return;
  if (TakeDownPressed(button_back)) {
    w->ActivateWindow(false, 0, true);
    w->Back();
    return;
  }
  if (TakeDownPressed(button_units)) {
    // A negative index becomes a huge size_t, so the single size test rejects -1 as well as a row
    // past the end.
    const size_t i = static_cast<size_t>(w->list_index_0);
    sc_global_unit* u = i < w->unit_1.size() ? w->unit_1[i].get() : nullptr;
    if (!u || !u->global_unit) return;
    // The army window reads type_units and global_unit in its Activate, so they are filled in
    // before it is opened.
    w->type_units = EnumGwnTypeUnits::squad_other;
    w->global_unit = u->global_unit;
    w->unit_price = 5;
    w->back_level = 4;
    w->ActivateWindow(true, static_cast<int>(EnumGWN::units), true);
    return;
  }
  if (TakeDownPressed(button_go)) {
    w->ActivateWindow(false, 0, true);
    // The target is the first unit at the spot, not the selected row; an empty spot passes null.
    SendPlayerTo(unit_info_window::Player(script_player, w), w->script_info.get(),
                                      w->unit_1.empty() ? nullptr : w->unit_1.front().get());
  }
}

