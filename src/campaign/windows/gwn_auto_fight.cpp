// The automatic battle window: bursts of the simulation's dice model, the tallies and the
// end of the battle.
#include "campaign/windows/gwn_auto_fight.h"

#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace auto_fight_window {

// A press on a burst button drives this window: war is declared on the first press after opening,
// the simulation fights that button's number of exchanges, and the returned losses go into the
// tallies. The tallies live inside the two loss lists and grow over the whole battle, so the
// captions, spirit and stamina are worked out afresh from the totals after each burst. The burst
// then settles the armies, ends their map markers and, when a side is empty, puts up the closing
// notice. Activate has to run at each opening, because it binds the lists to the manager's armies
// and clears the tallies and the war flag.
void Bind(gui_units_info* list, global_windows& w, global_windows::UnitList& side, sc_info* info, sc_language* lang) {
  if (!list) return;
  list->Reset();
  // The manager's list, which outlives the window: the panel shows the armies as they fall.
  list->global_unit = std::shared_ptr<global_windows::UnitList>(std::shared_ptr<void>(), &side);
  if (!list->script_global_windows) list->script_global_windows = &w;
  if (!list->script_info) list->script_info = info;
  if (!list->language) list->language = lang;
}

void Link(gui_list_loss* list, global_windows& w, sc_info* info, sc_language* lang) {
  if (!list) return;
  if (!list->script_global_windows) list->script_global_windows = &w;
  if (!list->script_info) list->script_info = info;
  if (!list->language) list->language = lang;
}

}  // namespace auto_fight_window

sc_global_game* gwn_auto_fight::Game() {
  // The manager's game is preferred and the global instance is the fallback. The result is kept,
  // and an empty result is looked up again on the next call.
  if (!script_game) {
    const global_windows* w = script_windows.get();
    script_game = w && w->script_game ? w->script_game : sc_global_game::instance;
  }
  return script_game.get();
}

// The tallies have no store of their own here: they sit in the loss list that displays them.
// Without that widget the result is null, so callers must test it. Missing entries are created on
// the way, kind 0 for the killed and 1 for the wounded.
ClassGlobalTypeUnitSimpleArray* gwn_auto_fight::Tally(int side, int kind) {
  gui_list_loss* list = (side == 0 ? list_loss_0 : list_loss_1).get();
  if (!list) return nullptr;
  while (list->units.size() < 2) list->units.push_back(std::make_shared<ClassGlobalTypeUnitSimpleArray>());
  auto& t = list->units[static_cast<size_t>(kind)];
  if (!t) t = std::make_shared<ClassGlobalTypeUnitSimpleArray>();
  return t.get();
}

// Only the contents are cleared. The tally objects stay in the lists, so a pointer to one remains
// good.
void gwn_auto_fight::ResetTallies() {
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 2; ++kind)
      if (ClassGlobalTypeUnitSimpleArray* t = Tally(side, kind)) t->units.clear();
}

void gwn_auto_fight::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  declare_war = false;
  if (w) {
    auto_fight_window::Bind(list_info_0.get(), *w, w->unit_0, info, lang);
    auto_fight_window::Bind(list_info_1.get(), *w, w->unit_1, info, lang);
    auto_fight_window::Link(list_loss_0.get(), *w, info, lang);
    auto_fight_window::Link(list_loss_1.get(), *w, info, lang);
  }
  ResetTallies();
  // Shows the heading without numbers; CalculateLoss adds the counts after the first burst that
  // returns losses.
  const auto caption = [lang](gui_new_label* l, int row) {
    if (!l) return;
    l->text = LanguageText(lang, &sc_language::gwn_other, row, l->text);
    l->text_shadow = l->text;
  };
  caption(lab_loss_0.get(), 9);
  caption(lab_loss_1.get(), 10);
}

// Own losses weigh one and a half times the enemy's, rounded down before the subtraction. With 5
// lost here and 20 there, 5 * 1.5 gives 7 and the result is (20 - 7) * 2 = 26; with 10 on each
// side it is (10 - 15) * 2 = -10.
int gwn_auto_fight::Spirit(int k0, int w0, int k1, int w1) {
  return ((k1 + w1) - static_cast<int>(static_cast<float>(k0 + w0) * 1.5f)) * 2;
}

// Enemy losses times five, divided by how many times the player's own army fits into the joint
// force. The division is in integers: 40 own and 100 friendly men give 140 / 40 = 3, so 20 enemy
// losses yield 33. With no friends the share is 1 and the same losses yield 100.
int gwn_auto_fight::Stamina(int player_count, int friend_count, int k1, int w1) {
  // An encounter whose own army counted nobody would divide by zero: its share counts as whole.
  int share = player_count != 0 ? (player_count + friend_count) / player_count : 1;
  // A zero share would make the division below infinite, which cannot be converted to int.
  if (share == 0) share = 1;
  return static_cast<int>(1.0f / static_cast<float>(share) * static_cast<float>(k1 + w1) * 5.0f);
}

void gwn_auto_fight::CalculateLoss(const ClassAutoFightUnit& unit) {
  const auto add = [](ClassGlobalTypeUnitSimpleArray* tally, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& list) {
    if (!tally) return;
    for (const auto& u : list)
      if (u) tally->Add(u->clan, u->type);
  };
  add(Tally(0, 0), unit.unit_0);
  add(Tally(1, 0), unit.unit_1);
  add(Tally(0, 1), unit.wounded_unit_0);
  add(Tally(1, 1), unit.wounded_unit_1);
  const auto total = [this](int side, int kind) {
    const ClassGlobalTypeUnitSimpleArray* t = Tally(side, kind);
    return t ? t->GetCount() : 0;
  };
  // Read after this burst has been added, so the numbers cover every burst since Activate cleared
  // the tallies.
  const int k0 = total(0, 0), w0 = total(0, 1), k1 = total(1, 0), w1 = total(1, 1);
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const eng::Color killed = !color_loss.empty() ? color_loss[0] : eng::Color::white();
  const eng::Color wounded = color_loss.size() > 1 ? color_loss[1] : eng::Color::white();
  const auto caption = [&](gui_new_label* l, int row, int k, int wd) {
    if (!l) return;
    const std::string head = LanguageText(lang, &sc_language::gwn_other, row);
    // The shadow takes the bare numbers; only the front text passes them through GetColorText.
    l->text_shadow = head + " (" + std::to_string(k) + "/" + std::to_string(wd) + ")";
    l->text = head + " (" + Functions::GetColorText(std::to_string(k), killed) + "/" +
              Functions::GetColorText(std::to_string(wd), wounded) + ")";
  };
  caption(lab_loss_0.get(), 9, k0, w0);
  caption(lab_loss_1.get(), 10, k1, w1);
  sc_global_game* game = Game();
  // Without a battle record the tallies and captions are still up to date; only the results are
  // left out.
  if (!game || !game->script_fight) return;
  if (!game->script_fight->info) game->script_fight->info = std::make_shared<ClassFIInfo>();
  ClassFIInfo& info = *game->script_fight->info;
  // Assigned, not added: the totals already contain the earlier bursts, and adding would count
  // those again.
  info.spirit = Spirit(k0, w0, k1, w1);
  info.stamina = Stamina(info.player_count, info.friend_count, k1, w1);
}

void gwn_auto_fight::ResetFights() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  // Copies: ending a marker may change the lists.
  for (const global_windows::UnitList* side : {&w->unit_all_0, &w->unit_all_1})
    for (const auto& ref : global_windows::UnitList(*side))
      if (sc_global_unit* u = ref.get(); u && u->fight) u->fight->End();
}

void gwn_auto_fight::OpenWindow() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  w->history.clear();
  // The other side is tested first, so a battle that empties both sides takes this branch. While
  // both still have armies no notice opens, though the window history has been cleared all the
  // same.
  if (w->unit_1.empty()) {
    // Chooses where the notice leads on to: the town loss window keeps its own number, any other
    // window leads to the booty.
    w->back_level = w->window_num == static_cast<int>(EnumGWN::town_loss) ? static_cast<int>(EnumGWN::town_loss)
                                                                          : static_cast<int>(EnumGWN::booty);
    w->help_index = 4;
    w->OpenWindow(static_cast<int>(EnumGWN::help1));
  } else if (w->unit_0.empty()) {
    w->back_level = -1;
    w->help_index = 5;
    w->OpenWindow(static_cast<int>(EnumGWN::help1));
  }
}

void gwn_auto_fight::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_global_game* game = Game();
  if (!w || !game) return;
  if (TakeDownPressed(button_back)) {
    // The last argument is true only here, on leaving; after a burst it is false.
    game->EndFight(w->unit_0, w->unit_1, w->unit_all_0, w->unit_all_1, nullptr, true);
    w->Back();
    if (const sc_info* info = gwn::Info(script_info, w); info && info->add_level)
      w->OpenWindow(static_cast<int>(EnumGWN::menu_skills));
    return;
  }
  for (size_t i = 0; i < button_fight.size(); ++i) {
    if (!TakeDownPressed(button_fight[i])) continue;
    // War waits for the first burst, so opening the window and going back declares nothing from
    // here. The first army of the player's side declares it on the whole other side.
    if (!declare_war) {
      if (!w->unit_0.empty()) game->DeclareWar(w->unit_0[0].get(), w->unit_1);
      declare_war = true;
    }
    // Button and scale are matched by position; a button beyond the end of the scale list fights 0
    // exchanges.
    const int exchanges = i < fight_scale.size() ? fight_scale[i] : 0;
    if (auto loss = game->GlobalFight(w->unit_0, w->unit_1, exchanges)) CalculateLoss(*loss);
    game->EndFight(w->unit_0, w->unit_1, w->unit_all_0, w->unit_all_1, nullptr, false);
    ResetFights();
    OpenWindow();
    if (w->current_window != static_cast<int>(EnumGWN::auto_fight)) break;  // the notice took over
  }
}
