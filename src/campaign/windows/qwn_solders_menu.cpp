// The soldier sources menu of a town.
#include "campaign/windows/qwn_solders_menu.h"

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// Turns presses in a town's soldier menu into the window for the chosen source. Update refreshes
// the captions, then acts on at most one button per call; volunteers and tavern go through
// OpenRecruits, while the other buttons are handled in place. For units that carry a price, the
// source, price and interior are written to the shared global_windows object before
// ActivateWindow, and an empty source opens a help row instead.
constexpr int kNoVolunteersRow = 0;  // "There are no volunteers who want to join you."
constexpr int kNoPrisonersRow = 15;  // "You don't have prisoners"

// The table is a pointer to member, so one helper serves several text tables. A null button is
// skipped.
void SourceCaption(gui_button2* b, const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  if (b) b->text = LanguageText(lang, table, row, b->text);
}

}  // namespace

void qwn_solders_menu::OpenRecruits(bool mercenary) {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  sc_global_unit* place = !w->unit_1.empty() ? w->unit_1.front().get() : nullptr;
  // A null place gives a null build and then a null pool, so the single test below covers them
  // all.
  sc_global_build* build = place ? (place->script_build ? place->script_build.get() : place->GetComponent<sc_global_build>()) : nullptr;
  const std::shared_ptr<ClassGlobalMapUnit> pool = build ? (mercenary ? build->mercenary : build->recruit) : nullptr;
  // The flag alone picks the pool: empty volunteers do not fall back to the tavern, and both cases
  // show the same help row.
  if (!pool || pool->unit.empty()) {
    w->OpenHelp(kNoVolunteersRow);
    return;
  }
  w->global_unit = pool;
  w->type_units = mercenary ? EnumGwnTypeUnits::tavern : EnumGwnTypeUnits::volunteers;
  // With mercenary true the price is 50, otherwise 5; prisoners get 30 in Update.
  w->unit_price = mercenary ? 50 : 5;
  w->body_screen_interior = 1;
  w->ActivateWindow(true, static_cast<int>(EnumGWN::units), true);
}

void qwn_solders_menu::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (label_name) label_name->text = LanguageText(lang, &sc_language::gwn_town, 0, label_name->text);
  SourceCaption(button_back.get(), lang, &sc_language::menu_button, 2);
  SourceCaption(button_recruit.get(), lang, &sc_language::gwn_town, 14);
  SourceCaption(button_mercenary.get(), lang, &sc_language::gwn_town, 1);
  SourceCaption(button_trainer.get(), lang, &sc_language::gwn_town, 9);
  SourceCaption(button_prisoners.get(), lang, &sc_language::gwn_other, 38);
  SourceCaption(button_create_soldiers.get(), lang, &sc_language::gwn_town, 10);
  // Captions are set before this test, so they refresh even without a manager; the presses below
  // need one.
  if (!w) return;
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_recruit)) return OpenRecruits(false);
  if (TakeDownPressed(button_mercenary)) return OpenRecruits(true);
  if (TakeDownPressed(button_trainer)) {
    w->ActivateWindow(true, static_cast<int>(EnumGWN::trener), true);
    return;
  }
  if (TakeDownPressed(button_create_soldiers)) {
    w->ActivateWindow(true, static_cast<int>(EnumGWN::create_solders), true);
    return;
  }
  if (TakeDownPressed(button_prisoners)) {
    const auto& army = info ? info->player_global_unit : nullptr;
    if (!army || army->prisoner.empty()) {
      w->OpenHelp(kNoPrisonersRow);
      return;
    }
    w->unit_price = 30;
    w->body_screen_interior = 1;
    w->units_0 = army->prisoner;
    w->ActivateWindow(true, static_cast<int>(EnumGWN::units2), true);
  }
}
