// The designs window: the list of the clan's own soldier types, outfitting, recruiting them in
// a town and buying budget raises.
#include "campaign/windows/gwn_create_solders.h"

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace create_solders_window {

// Does nothing for a null transform, and skips SetActive when the object is already in the wanted
// state.
void Show(eng::Transform* t, bool on) {
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

}  // namespace create_solders_window

// Rebuilds the list from the player's clan each time the window opens. Slot 0 of the clan's units
// is skipped, so row r stands for design r + 1, and Update adds the 1 back when a row is edited.
void gwn_create_solders::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* db = gwn::Info(script_info, w);
  if (list) {
    if (!list->script_global_windows) list->script_global_windows = w;
    list->Reset();
    list->names.clear();
    list->colors.clear();
    if (db && !db->clan.empty() && db->clan[0]) {
      const ClassClan& own = *db->clan[0];
      const std::string& nation = own.nation;
      for (size_t i = 1; i < own.units.size(); ++i) {
        const ClassGlobalUnit* u = own.units[i].get();
        // An empty design slot still gets a row, named after type 0. Skipping it would shift the
        // later rows and make the edit button open the wrong design.
        const int type = u ? static_cast<int>(u->soldier_type) : 0;
        list->names.push_back(LanguageText(lang, &sc_language::unit_type, type) + "-" + nation);
      }
    }
    list->select_num = 0;
  }
  // The panel shows only while a raise is left: with max_price_level 5 it shows at level 4 and is
  // hidden at 5.
  if (db) create_solders_window::Show(up_level.get(), db->max_price_level < max_price_level);
}

void gwn_create_solders::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* db = gwn::Info(script_info, w);
  if (lab_money && db) lab_money->text = std::to_string(db->money);
  if (lab_price) lab_price->text = LanguageText(lang, &sc_language::other, 4, "price") + " - " + std::to_string(price);
  if (lab_info) lab_info->text = LanguageText(lang, &sc_language::gwn_other, 36, lab_info->text);
  if (lab_up_level) lab_up_level->text = LanguageText(lang, &sc_language::gwn_other, 37, lab_up_level->text);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_edit) button_edit->text = LanguageText(lang, &sc_language::other, 35, button_edit->text);
  if (button_recruit) button_recruit->text = LanguageText(lang, &sc_language::gwn_town, 0, button_recruit->text);
  if (button_up_level) button_up_level->text = LanguageText(lang, &sc_language::gwn_other, 2, button_up_level->text);
  // The labels above can be refreshed without a window manager, but every button below needs one.
  if (!w) return;
  if (TakeDownPressed(button_back)) w->Back();
  if (TakeDownPressed(button_edit) && list && !list->names.empty()) {
    // gwn_cs_inventory::Activate reads this index to choose the design, so it is set before the
    // window opens. Row 0 gives design 1.
    w->create_solder_type = list->select_num + 1;
    w->body_screen_interior = 1;
    w->ActivateWindow(true, static_cast<int>(EnumGWN::inventory_create_solders), true);
    return;
  }
  if (TakeDownPressed(button_recruit)) {
    sc_global_unit* first = !w->unit_1.empty() ? w->unit_1.front().get() : nullptr;
    // The town is the building component on the first object of unit_1. With no such object, no
    // building there or no soldiers in it, the help window opens instead.
    sc_global_build* town = first ? first->GetComponent<sc_global_build>() : nullptr;
    if (town && town->my_soldiers && !town->my_soldiers->unit.empty() && db) {
      w->global_unit = town->my_soldiers;
      w->unit_price = db->info ? db->info->create_solder_price : 0;
      w->body_screen_interior = 1;
      w->type_units = EnumGwnTypeUnits::tavern;
      w->ActivateWindow(true, static_cast<int>(EnumGWN::units), true);
    } else {
      w->help_index = 0;
      w->ActivateWindow(true, static_cast<int>(EnumGWN::help1), true);
    }
    return;
  }
  if (TakeDownPressed(button_up_level) && db && db->max_price_level < max_price_level) {
    // Having exactly the price is enough. Otherwise only the help is shown, and neither level nor
    // money changes.
    if (db->money < price) {
      w->Help(0, false);
    } else {
      ++db->max_price_level;
      if (db->max_price_level >= max_price_level) create_solders_window::Show(up_level.get(), false);
      // The price is charged once, through the campaign game when there is one and directly on the
      // player's data otherwise.
      if (sc_global_game* g = db->script_global_game.get())
        g->AddMoney(-price, false);
      else
        db->AddMoney(-price);
    }
  }
}
