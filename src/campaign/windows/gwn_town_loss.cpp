// The taken-town report with its garrison modes, and the defence request.
#include "campaign/windows/gwn_town_loss.h"

#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// Fills in the report of a captured town and runs the request to defend a town the player's army
// stands in. The report reads the town from the manager's global_town_loss through TownOf:
// Activate writes its names, picture and clan once, while Update handles the garrison tumblers and
// the Back button. Back leads to the booty window while booty is still active, otherwise to the
// map with a save. In the defence request both answers go through Leave, which closes the windows
// and brings the army back on the map. Defend then hands the two units to HitUnit.
constexpr int kGarrisonModes = 3;

ClassGlobalMapUnit* TownOf(const global_windows* w) {
  return w && w->global_town_loss && w->global_town_loss->global_unit ? w->global_town_loss->global_unit.get()
                                                                        : nullptr;
}

}  // namespace

// town.owner is a position in the list held by the former clan's first map unit, not in the
// campaign's own unit list. With old_clan 2 and owner 3 the unit is
// clan[2]->global_unit[0]->global_unit[3], shown as "Owner - Name(120)" for a unit_count of 120.
std::string gwn_town_loss::OwnerLine(const sc_info* info, const sc_language* language, const ClassGlobalMapUnit& town) {
  if (town.owner < 0 || !info || town.old_clan < 0 || static_cast<size_t>(town.old_clan) >= info->clan.size())
    return "";
  const auto& clan = info->clan[static_cast<size_t>(town.old_clan)];
  if (!clan || clan->global_unit.empty() || !clan->global_unit[0]) return "";
  const auto& list = clan->global_unit[0]->global_unit;
  // A damaged record's owner past the list names nobody, as a negative one does.
  if (static_cast<size_t>(town.owner) >= list.size() || !list[static_cast<size_t>(town.owner)]) return "";
  const ClassGlobalMapUnit& owner = *list[static_cast<size_t>(town.owner)];
  return LanguageText(language, &sc_language::gwn_other, 97, "Owner") + " - " + owner.name_text + "(" +
         std::to_string(owner.unit_count) + ")";
}

void gwn_town_loss::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  const ClassGlobalMapUnit* town = TownOf(w);
  // TownOf gives a town only when the manager exists, so past this point w is used without another
  // test.
  if (!town) return eng::LogError("gwn_town_loss: opened without the taken town");
  if (lab_loss) lab_loss->text = LanguageText(lang, &sc_language::gwn_other, 17, "You captured the") + " " + town->name_text;
  if (lab_name) lab_name->text = town->name_text + "(" + std::to_string(town->unit_count) + ")";
  if (lab_photo && info && !info->res_unit_photo.empty() && info->res_unit_photo[0])
    lab_photo->texture = info->res_unit_photo[0]->LoadAsync(town->photo);
  // This line takes the clan from the manager's town_loss_clan, while OwnerLine takes it from the
  // town's old_clan. Whoever opens the window must set both to the same clan for the two lines to
  // agree.
  if (lab_clan && info && w->town_loss_clan >= 0 && static_cast<size_t>(w->town_loss_clan) < info->clan.size() &&
      info->clan[static_cast<size_t>(w->town_loss_clan)]) {
    const ClassClan& clan = *info->clan[static_cast<size_t>(w->town_loss_clan)];
    lab_clan->text = Functions::GetColorText(clan.name_text, clan.color);
    // The shadow gets the bare name, so the colouring from GetColorText stays out of it.
    lab_clan->text_shadow = clan.name_text;
  }
  if (lab_name_owner) lab_name_owner->text = OwnerLine(info, lang, *town);
}

void gwn_town_loss::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  ClassGlobalMapUnit* town = TownOf(w);
  for (int i = 0; i < kGarrisonModes; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (k < tumb_recruit.size() && tumb_recruit[k]) {
      tumb_recruit[k]->text = LanguageText(lang, &sc_language::gwn_town_loss_button, i);
      // The mode goes into the town record at the press, so Back has nothing left to apply and
      // cannot undo a choice.
      if (TakeDownPressed(tumb_recruit[k]) && town) town->recruit = i;
    }
    if (k < lab_recruit.size() && lab_recruit[k]) lab_recruit[k]->text = LanguageText(lang, &sc_language::gwn_town_loss, i);
  }
  // Runs after the presses are handled, so the tumblers act as one radio group whatever state a
  // click left them in. With mode 0 stored and the third tumbler pressed, recruit becomes 2, then
  // the first two are released and the third held. Without a town all three are released.
  for (size_t k = 0; k < tumb_recruit.size() && k < static_cast<size_t>(kGarrisonModes); ++k)
    if (tumb_recruit[k]) tumb_recruit[k]->pressed = town && town->recruit == static_cast<int>(k);
  if (!TakeDownPressed(button_back) || !w) return;
  sc_global_game* game = gwn::Game(script_game);
  sc_info* info = gwn::Info(script_info, w);
  if (game && game->script_unit) game->script_unit->ActivateKing();
  const bool booty = game && game->script_fight && game->script_fight->booty && game->script_fight->booty->active;
  // Returning here skips the step back and both saves below, as the booty has yet to be handed
  // out.
  if (booty) return (void)w->ActivateWindow(true, static_cast<int>(EnumGWN::booty), true);
  w->Back();
  if (game) game->VisualSave();
  if (info) info->Invoke("Save", 0.1f);
}

// ---- the defence request ----

sc_global_unit* gwn_defence_town::Leave() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return nullptr;
  // The windows close even when no army is found below. The caller then gets null and has to test
  // it.
  w->Close();
  // The request is about the player's army; a manager that never met an encounter names it
  // through the simulation.
  sc_global_unit* army = w->global_unit_0.get();
  if (!army && w->script_game) army = w->script_game->script_unit.get();
  // The unit's own current target is passed back in, so showing the army again does not choose a
  // new one.
  if (army && army->script_move) army->script_move->Hide(false, army->script_move->target.get());
  return army;
}

void gwn_defence_town::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_defend) button_defend->text = LanguageText(lang, &sc_language::gwn_other, 24, "Defend");
  if (label) label->text = LanguageText(lang, &sc_language::gwn_other, 23);
  if (TakeDownPressed(button_back)) {
    Leave();
  } else if (TakeDownPressed(button_defend) && w) {
    // Read before Leave closes the windows, so the meeting does not depend on what Close does to
    // the manager's units.
    sc_global_unit* attacker = w->global_unit_1.get();
    sc_global_unit* army = Leave();
    sc_global_game* game = w->script_game.get();
    // By now the windows are closed, so a missing unit or game leaves the player on the map with a
    // log entry and no battle.
    if (!army || !attacker || !game) return eng::LogError("gwn_defence_town: no army or no attacker to meet");
    game->HitUnit(army, attacker, true);
  }
}
