// The king's and warlord's menu, the army orders and the castle errands.
#include "campaign/windows/gwn_king.h"

#include <algorithm>
#include <string>

#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/lists/gui_clan_towns.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace king_parts {


// An empty link is passed over, so a window without one of the buttons still works.
void Enable(const eng::Ref<gui_button2>& b, bool on) {
  if (b) b->SetEnabled(on);
}

// The player's map unit record, null without one.
ClassGlobalMapUnit* PlayerRecord(const global_windows* w) {
  // A missing manager, game or player unit anywhere along the chain gives null, so callers need to
  // test only the result.
  const sc_global_game* game = w ? w->script_game.get() : nullptr;
  return game && game->script_unit ? game->script_unit->global_unit.get() : nullptr;
}

// Null when the clan has no record or no strategist. The army orders then close the window without
// sending anything.
sc_clan_ai* Strategist(const sc_info* info, int clan) {
  const ClassClan* k = politics::ClanAt(info, clan);
  return k ? k->clan_ai.get() : nullptr;
}

// The map unit of building `town` of clan `clan` in the list; null outside it.
sc_global_unit* ChosenBuilding(const gui_clan_towns& list, const sc_global_game* game, int* index = nullptr) {
  // The selection is two-level: select_num picks the clan in the list, select_num2 the place in
  // that clan's building list, and the value found there is a position in game->unit. With clan 0
  // chosen, place 1 and buildings {4, 9}, the result is unit 9. A selection outside either list,
  // or no game, gives null.
  if (list.select_num < 0 || static_cast<size_t>(list.select_num) >= list.clan.size() || !game) return nullptr;
  const auto& k = list.clan[static_cast<size_t>(list.select_num)];
  if (!k || list.select_num2 < 0 || static_cast<size_t>(list.select_num2) >= k->building.size()) return nullptr;
  const int b = k->building[static_cast<size_t>(list.select_num2)];
  // Written only once the selection has proved valid; on the returns above the caller's starting
  // value stays, which is why the castle errand starts from -1.
  if (index) *index = b;
  if (b < 0 || static_cast<size_t>(b) >= game->unit.size()) return nullptr;
  return game->unit[static_cast<size_t>(b)].get();
}

}  // namespace king_parts

namespace politics {

// PairState is asked about each clan of the campaign against the given one, and a clan without
// buildings is left out because there would be nothing in its row to choose.
void AddEnemyClans(gui_clan_towns& list, const sc_info& info, int clan) {
  if (!list.script_game) list.script_game = sc_global_game::instance;
  list.clan.clear();
  // The old selection may point past the end of the new list, so it goes back to the first clan
  // and its first building.
  list.select_num = list.select_num2 = 0;
  // Tested after the clearing, so without a campaign the list ends up empty instead of keeping its
  // old rows.
  if (!info.current_mod) return;
  for (int c : info.current_mod->clans) {
    const ClassClan* k = ClanAt(&info, c);
    // The null test on k also vouches for c as an index into info.clan, which the next line uses
    // unchecked.
    if (k && !k->building.empty() && PairState(&info, clan, c, 0) == static_cast<int>(EnumClanRespectType::War))
      list.clan.push_back(info.clan[static_cast<size_t>(c)]);
  }
}

void AddOwnClan(gui_clan_towns& list, const sc_info& info, int clan) {
  if (!list.script_game) list.script_game = sc_global_game::instance;
  list.clan.clear();
  list.select_num = list.select_num2 = 0;
  // Unlike an enemy, the own clan is listed even with no buildings; ChosenBuilding then finds
  // nothing and returns null.
  if (ClanAt(&info, clan)) list.clan.push_back(info.clan[static_cast<size_t>(clan)]);
}

}  // namespace politics

// ---- 29: the king's or warlord's menu ----

void gwn_king::Activate() {
  // The player's rank decides everything here: 1 is the king, 2 the warlord. Any other value, or
  // no player record (taken as 0), closes the window at once, before a button or picture is
  // touched.
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const ClassGlobalMapUnit* me = king_parts::PlayerRecord(w);
  const int king = me ? me->king : 0;
  if (king != 1 && king != 2) {
    if (w) w->ActivateWindow(false, 0, true);
    return;
  }
  const bool is_king = king == 1;
  // The two pairs are opposites: the king may abdicate or open diplomacy, the warlord may claim
  // the throne or resign his post. The army button is open to both.
  king_parts::Enable(button_throne, is_king);
  king_parts::Enable(button_diplomacy, is_king);
  king_parts::Enable(button_king, !is_king);
  king_parts::Enable(button_warlord, !is_king);
  if (label_name)
    label_name->text = is_king ? LanguageText(lang, &sc_language::gwn_other, 99, "King's Menu")
                               : LanguageText(lang, &sc_language::gwn_other, 100, "Warlord Menu");
  if (label_foto) label_foto->texture = is_king ? texture_king : texture_warlord;
}

// Captions are set on every call, even without a manager; the presses need one, since all of them
// open or close windows through it.
void gwn_king::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const auto caption = [&](const eng::Ref<gui_button2>& b, int row, const char* english) {
    if (b) b->text = LanguageText(lang, &sc_language::gwn_king, row, english);
  };
  if (button_back) button_back->text = politics::BackCaption(lang);
  caption(button_army, 0, "Army");
  caption(button_throne, 3, "To give up the throne");
  caption(button_warlord, 4, "To give up the post");
  caption(button_king, 5, "Become king");
  caption(button_diplomacy, 6, "Diplomacy");
  if (!w) return;
  // The text row and the action to apply are stored before the help window opens, so that it finds
  // both in place. Nothing is given up here; the action is left to that window.
  const auto confirm = [w](int help, int apply) {
    w->help_index = help;
    w->apply_index = apply;
    w->ActivateWindow(true, static_cast<int>(EnumGWN::help), true);
  };
  // A press on a disabled button is taken and dropped.
  const auto enabled = [](const eng::Ref<gui_button2>& b) { return b && b->enabled(); };
  if (TakeDownPressed(button_back)) return w->ActivateWindow(false, 0, true), void();
  if (TakeDownPressed(button_army)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::army), true));
  if (TakeDownPressed(button_diplomacy) && enabled(button_diplomacy))
    return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_diplomacy), true));
  if (TakeDownPressed(button_throne) && enabled(button_throne)) return confirm(12, 5);
  if (TakeDownPressed(button_warlord) && enabled(button_warlord)) return confirm(21, 7);
  if (TakeDownPressed(button_king) && enabled(button_king)) BecomeKing();
}

// Tests fame, then respect, then throne, and stops at the first one that falls short with a window
// naming the needed amount. Only when all three suffice does it ask for confirmation, with action
// 4.
void gwn_king::BecomeKing() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  if (!w || !info) return;
  // This menu closes first, so that the window opened below is not the one being closed.
  w->ActivateWindow(false, 0, true);
  const auto need = [w](int row, int threshold) {
    w->help_index = row;
    w->help_text_1 = " " + std::to_string(threshold);
    w->ActivateWindow(true, static_cast<int>(EnumGWN::help1), true);
  };
  const ClassGlobalMapUnit* me = king_parts::PlayerRecord(w);
  const ClassClan* own = me ? politics::ClanAt(info, me->clan) : nullptr;
  // The count is capped before the cast to int, which also keeps the multiplication below from
  // overflowing. Without a clan record it is 0, and the throne requirement is 0 too.
  const int lords = own ? static_cast<int>(std::min<size_t>(own->unit.size(), 1000)) : 0;
  // Ten points for each unit of the clan, at most 1000: 12 units ask for 120, while 100 units or
  // more ask for 1000.
  const int throne = std::clamp(10 * lords, 0, 1000);
  // The comparison is strict, so having exactly the required amount is enough. The same holds for
  // the two tests after it.
  if (info->fame < info->info_king_fame) return need(7, info->info_king_fame);
  if (info->respect < info->info_king_respect) return need(8, info->info_king_respect);
  if (info->throne < throne) return need(9, throne);
  w->help_index = 10;
  w->apply_index = 4;
  w->ActivateWindow(true, static_cast<int>(EnumGWN::help), true);
}

// ---- 30: the army orders ----

void gwn_army::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  // Must come before the list is filled, because both AddEnemy and AddCastles read player_clan.
  // The attack mode itself is kept from the last time the window was used.
  player_clan = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  if (attack)
    AddEnemy();
  else
    AddCastles();
}

void gwn_army::AddEnemy() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  if (list && info) politics::AddEnemyClans(*list, *info, player_clan);
  // The manager's own list selection is reset together with the list's, even when the list could
  // not be filled.
  if (w) w->SelectList(0, 0);
}

void gwn_army::AddCastles() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  if (list && info) politics::AddOwnClan(*list, *info, player_clan);
  if (w) w->SelectList(0, 0);
}

// The order matters: the slider is bounded and the mode switched first, then the captions that
// depend on the mode are written, and only then are the orders read.
void gwn_army::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  const auto army = [&](int row, const char* english) { return LanguageText(lang, &sc_language::gwn_army, row, english); };
  if (button_back) button_back->text = politics::BackCaption(lang);
  if (button_here) button_here->text = army(1, "Meet here");
  if (button_attack) button_attack->text = army(0, "Attack");
  if (button_ac) button_ac->text = army(0, "Attack");
  if (button_dc) button_dc->text = LanguageText(lang, &sc_language::gwn_other, 24, "Defend");
  if (label_count) label_count->text = army(4, "The number of Lords");
  if (lab_info) lab_info->text = army(5, "If the Lord in battle or has not enough soldiers, it will not come.");
  if (lab_info2) lab_info2->text = army(8, "Leadership increases the number of lords.");
  if (slider_count) {
    // The Leadership skill is the most lords that can be called. It is held at 0 or above because
    // std::clamp needs its upper bound not to lie below the lower one. With a skill of 3, a slider
    // left at 5 drops to 3.
    const int leadership = info ? std::max(0, info->GetSkill(EnumSkill::Leadership)) : 0;
    slider_count->min = 0;
    slider_count->max = leadership;
    slider_count->value = std::clamp(slider_count->value, 0, leadership);
  }
  // A press for the mode already in force changes nothing, so the list keeps its selection. A real
  // switch refills the list at once, because the two modes list different clans.
  if (TakeDownPressed(button_dc) && attack) {
    attack = false;
    AddCastles();
  }
  if (TakeDownPressed(button_ac) && !attack) {
    attack = true;
    AddEnemy();
  }
  if (button_attack_castle) button_attack_castle->text = attack ? army(2, "Attack castle") : army(6, "Defend castle");
  if (list) list->text = attack ? army(3, "Enemy castles") : army(7, "Your castles");
  // Written on every update, so exactly one of the two mode buttons looks pressed whatever the
  // player clicked.
  if (button_ac) button_ac->pressed = attack;
  if (button_dc) button_dc->pressed = !attack;
  if (!w) return;
  const int count = slider_count ? slider_count->value : 0;
  sc_global_game* game = w->script_game.get();
  sc_clan_ai* ai = king_parts::Strategist(info, player_clan);
  using Doing = sc_clan_ai::EnumDoing;
  if (TakeDownPressed(button_back)) return w->Back();
  // Calls the lords to the player's own position with no target unit. The order is an attack in
  // either mode; the mode counts only for the castle button.
  if (TakeDownPressed(button_here)) {
    w->ActivateWindow(false, 0, true);
    const sc_global_unit* me = game ? game->script_unit.get() : nullptr;
    if (ai && me) ai->Attack(false, me->transform()->position(), Doing::attack, count, nullptr, true, 0);
    return;
  }
  if (TakeDownPressed(button_attack)) {
    w->ActivateWindow(false, 0, true);
    // This order uses neither the slider's count nor the chosen castle.
    if (ai) ai->TargetAttacked(nullptr);
    return;
  }
  if (TakeDownPressed(button_attack_castle)) {
    w->ActivateWindow(false, 0, true);
    if (!list || list->clan.empty()) return;
    // The position is left at zero since the target unit is passed instead. The window has already
    // closed, so a selection that yields no unit simply sends no order.
    if (sc_global_unit* target = king_parts::ChosenBuilding(*list, game); target && ai)
      ai->Attack(false, eng::Vector3::zero(), attack ? Doing::attack : Doing::defence, count, target, true, 0);
  }
}

// ---- 68: the castle errand ----

void gwn_gocastle::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = w ? w->script_info.get() : nullptr;
  player_clan = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  // The mode chooses the list, and whichever function runs also notes it in `listed`, which Update
  // compares with the mode.
  if (attack)
    AddEnemy();
  else
    AddCastles();
}

void gwn_gocastle::AddEnemy() {
  global_windows* w = gwn::Manager(script_windows);
  // Noted even when there is no manager or list to fill; otherwise Update would see a mismatch and
  // activate the window again on every call.
  listed = 1;
  if (list && w && w->script_info) politics::AddEnemyClans(*list, *w->script_info, player_clan);
  if (w) w->SelectList(0, 0);
}

void gwn_gocastle::AddCastles() {
  global_windows* w = gwn::Manager(script_windows);
  listed = 0;
  if (list && w && w->script_info) politics::AddOwnClan(*list, *w->script_info, player_clan);
  if (w) w->SelectList(0, 0);
}

void gwn_gocastle::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  // An opener may set the mode only after the window's first activation.
  if (listed != (attack ? 1 : 0)) Activate();
  if (button_back) button_back->text = politics::BackCaption(lang);
  if (button_go) button_go->text = LanguageText(lang, &sc_language::gwn_other, 6, "Go");
  if (list)
    list->text = attack ? LanguageText(lang, &sc_language::gwn_army, 3, "Enemy castles")
                        : LanguageText(lang, &sc_language::gwn_army, 7, "Your castles");
  if (label_title) label_title->text = title;
  if (!w) return;
  if (TakeDownPressed(button_go)) {
    int building = -1;
    if (list) king_parts::ChosenBuilding(*list, w->script_game.get(), &building);
    // The errand goes to the manager's global_unit_1 and needs a bot on that unit. If the lord,
    // his bot or a chosen building is missing, no order is given, but the window still goes back.
    sc_global_unit* lord = w->global_unit_1.get();
    if (lord && lord->script_bot && building >= 0) lord->script_bot->GoToBuild(building);
    w->Back();
    return;
  }
  if (TakeDownPressed(button_back)) w->Back();
}
