// A choice among stacked map units.
#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_many_units.h"
#include "campaign/windows/gwn_unit_info.h"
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

namespace many_units_window {

// The link is taken from the manager alone, with no search of the scene, so it may stay null.
sc_global_player* Player(eng::Ref<sc_global_player>& link, const global_windows* w) {
  if (!link && w) link = w->script_player;
  return link.get();
}

}  // namespace many_units_window

// ---- stacked map units ----

void gwn_many_units::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !list) return;
  // The list is tied to this manager before it is filled, unless it already has one.
  if (!list->script_global_windows) list->script_global_windows = w;
  list->Reset();
  for (const auto& u : w->unit_0) {
    // A missing unit still gets a row, shown as a question mark in white, so that row i keeps
    // matching unit_0[i], which the go button relies on. A present one shows its name and
    // strength, such as Name(25).
    const ClassGlobalMapUnit* r = u ? u->global_unit.get() : nullptr;
    list->names.push_back(r ? LanguageText(lang, &sc_language::unit_name, r->name_index) + "(" + std::to_string(r->unit_count) + ")"
                            : std::string("?"));
    list->colors.push_back(u ? u->color : eng::Color::white());
  }
  w->SelectList(0, 0);
}

void gwn_many_units::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  // The present text is the fallback, so a missing row leaves the caption alone.
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_go) button_go->text = LanguageText(lang, &sc_language::gwn_other, 6, button_go->text);
  if (!w) return;
  if (TakeDownPressed(button_back)) return void(w->ActivateWindow(false, 0, true));
  if (TakeDownPressed(button_go)) {
    // A negative index turns into a huge unsigned one and fails the range test below, leaving the
    // target null. The target is picked before the window closes, so the choice does not depend on
    // what closing does.
    const size_t i = static_cast<size_t>(w->list_index_0);
    sc_global_unit* target = i < w->unit_0.size() ? w->unit_0[i].get() : nullptr;
    w->ActivateWindow(false, 0, true);
    gwn_unit_info::SendPlayerTo(many_units_window::Player(script_player, w), gwn::Info(script_info, w), target);
  }
}
