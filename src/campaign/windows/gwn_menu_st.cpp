// The menus of a settlement the player rules.
#include "campaign/windows/gwn_menu_st.h"

#include "campaign/map/sc_global_build.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_menu_town.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Runs the menu by polling: opening it shows or hides the arena label, then each frame rewrites
// the captions and acts on the first pressed button found. Most presses open another window, while
// leaving, waiting and recruiting go through the town_menus functions shared with the other
// settlement menu. Without a window manager the frame does nothing.
void gwn_menu_st::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_global_build* b = w ? town_menus::Build(*w) : nullptr;
  if (lab_arena) lab_arena->gameObject()->SetActive(b && b->arena > 0);
}

void gwn_menu_st::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  // The table is passed as a pointer to member so one lambda serves several language tables. A
  // button the layout lacks is skipped, and the current text is handed over as the fallback.
  const auto caption = [lang](const eng::Ref<gui_button2>& b, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
    if (b) b->text = LanguageText(lang, table, row, b->text);
  };
  caption(button_back, &sc_language::menu_button, 2);
  caption(button_recruit, &sc_language::gwn_town, 0);
  caption(button_mercenary, &sc_language::gwn_town, 1);
  caption(button_market, &sc_language::gwn_town, 2);
  caption(button_solders, &sc_language::global_menu, 2);
  caption(button_control, &sc_language::gwn_town, 6);
  caption(button_wait, &sc_language::gwn_town, 5);
  caption(button_town, &sc_language::gwn_town, 11);
  caption(button_solders1, &sc_language::gwn_town, 0);
  caption(button_ships, &sc_language::gwn_town, 7);
  caption(button_bis, &sc_language::gwn_town, 8);

  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = gwn::Game(script_game);
  const auto open = [w](EnumGWN id) { w->ActivateWindow(true, static_cast<int>(id), true); };
  // Each test returns, so at most one action runs a frame and the order of the tests decides
  // between two presses.
  if (TakeDownPressed(button_back)) return town_menus::LeaveToMap(*w, game, info);
  if (TakeDownPressed(button_solders1)) return open(EnumGWN::menu_soldiers_self);
  if (TakeDownPressed(button_recruit)) return town_menus::Recruits(*w, false);
  if (TakeDownPressed(button_mercenary)) return town_menus::Recruits(*w, true);
  // Both values are written before the window opens, so they are already in place while
  // ActivateWindow runs.
  if (TakeDownPressed(button_solders)) {
    w->back_level = 10;
    w->body_screen_interior = 1;
    return open(EnumGWN::units_town);
  }
  if (TakeDownPressed(button_market)) return open(EnumGWN::market);
  if (TakeDownPressed(button_control)) return open(EnumGWN::menu_town_control);
  if (TakeDownPressed(button_wait)) return town_menus::Wait(*w, game);
  if (TakeDownPressed(button_ships)) return open(EnumGWN::shop_ship);
  if (TakeDownPressed(button_bis)) return open(EnumGWN::menu_town_bisnes);
  if (TakeDownPressed(button_town)) return open(EnumGWN::menu_town2);
}
