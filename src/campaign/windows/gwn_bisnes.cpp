// The land businesses of a settlement.
#include "campaign/windows/gwn_bisnes.h"

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_menu_town.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Activate builds one list entry per business kind and Update shows the selected kind and sells
// it. The same index addresses the game's kinds, the settlement's bought flags and the list
// entries, so Activate must size the flags and entries before a purchase can rely on them.
void gwn_bisnes::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_global_game* game = gwn::Game(script_game);
  script_build = w ? town_menus::Build(*w) : nullptr;
  if (!script_build || !game || !inv_bisnes) return eng::LogWarning("land businesses: no settlement to show");
  // One flag per kind, however many the saved settlement had.
  script_build->old_buisness.resize(game->bisnes.size(), false);
  auto& entries = inv_bisnes->objects;
  entries.resize(game->bisnes.size());
  for (size_t i = 0; i < game->bisnes.size(); ++i) {
    // Entries from an earlier opening are reused and every displayed field is overwritten, so
    // nothing of the previous settlement remains.
    if (!entries[i]) entries[i] = std::make_shared<ClassISObject>();
    entries[i]->index = static_cast<int>(i);
    entries[i]->price = game->bisnes[i] ? game->bisnes[i]->price : 0;
    entries[i]->text_0 = script_build->old_buisness[i] ? LanguageText(lang, &sc_language::gwn_other, 29, "Bought") : "";
  }
}

void gwn_bisnes::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = gwn::Game(script_game);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, button_buy->text);
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  const int s = inv_bisnes ? inv_bisnes->select_num : -1;
  // A non-null kind also proves that the game exists and that the selection is not negative, which
  // the purchase below relies on. With nothing valid selected, the labels keep their last text.
  const ClassBisnes* kind = game && s >= 0 && static_cast<size_t>(s) < game->bisnes.size() ? game->bisnes[static_cast<size_t>(s)].get() : nullptr;
  if (kind) {
    if (lab_price) lab_price->text = LanguageText(lang, &sc_language::other, 4, "price") + " - " + std::to_string(kind->price);
    if (lab_name) lab_name->text = LanguageText(lang, &sc_language::gwn_bisnes, s);
    if (lab_profit) lab_profit->text = LanguageText(lang, &sc_language::other, 16, "profit") + " - " + std::to_string(kind->profit);
  }
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_buy)) {
    sc_global_build* b = script_build.get();
    // A kind already bought ends here, before the money check, so it is neither charged twice nor
    // answered with the help notice.
    if (!kind || !b || !info || static_cast<size_t>(s) >= b->old_buisness.size() || b->old_buisness[static_cast<size_t>(s)]) return;
    if (!info->CheckMoney(kind->price)) return w->Help(0, false);
    b->old_buisness[static_cast<size_t>(s)] = true;
    // The entry is marked by hand because the list is rebuilt only in Activate.
    if (static_cast<size_t>(s) < inv_bisnes->objects.size() && inv_bisnes->objects[static_cast<size_t>(s)])
      inv_bisnes->objects[static_cast<size_t>(s)]->text_0 = LanguageText(lang, &sc_language::gwn_other, 29, "Bought");
    // The price goes in as a negative amount: a business costing 300 adds -300.
    game->AddMoney(-kind->price, true);
  }
}
