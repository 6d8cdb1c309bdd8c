// The diplomacy menu, the clan choice for war or peace, its confirmation and the war report.
#include "campaign/windows/gwn_diplomacy.h"

#include <algorithm>
#include <string>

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

namespace politics {

// The unit on the map comes first; the stored player record is used when the game, its unit or the
// unit's data is missing. A result of -1 is harmless to ClanAt, which answers null for it.
int PlayerClan(const sc_global_game* game, const sc_info* info) {
  if (game && game->script_unit && game->script_unit->global_unit) return game->script_unit->global_unit->clan;
  if (info && info->player_global_unit) return info->player_global_unit->clan;
  return -1;
}

ClassClan* ClanAt(const sc_info* info, int c) {
  // The negative test must come before the cast, since a negative index cast to size_t becomes a
  // huge number. A slot inside the range may still hold null, so callers test the result.
  if (!info || c < 0 || static_cast<size_t>(c) >= info->clan.size()) return nullptr;
  return info->clan[static_cast<size_t>(c)].get();
}

int PairState(const sc_info* info, int a, int b, int fallback) {
  const auto r = info ? info->GetRespectRecord(a, b) : nullptr;
  return r ? static_cast<int>(r->state) : fallback;
}

int PeacePrice(int buildings, int money) {
  if (buildings < 6) return 0;
  // With 6 buildings, 90000 in hand costs 30000, 600000 is capped at 100000, and 12000 is raised
  // from 4000 to the minimum 10000. A poor player can thus be asked for more than he has, which
  // Apply checks before paying.
  return std::clamp(money / 3, 10000, 100000);
}

std::string BackCaption(const sc_language* language) {
  return LanguageText(language, &sc_language::menu_button, 2, "Back");
}

void TextColor(gui_label& label, const eng::Color& color) {
  // A label without a style gets a fresh one here, otherwise the next line would write through a
  // null pointer.
  if (!label.gui_style) label.gui_style = std::make_shared<eng::GUIStyle>();
  label.gui_style->normal.textColor = color;
}

}  // namespace politics

namespace diplomacy_parts {

constexpr int kNoState = 99;  // a pair without a relation record is in neither list

std::string Row(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row,
                const std::string& english) {
  return LanguageText(lang, table, row, english);
}

void Caption(const eng::Ref<gui_button2>& b, const std::string& text) {
  if (b) b->text = text;
}

}  // namespace diplomacy_parts

// ---- 62: the menu ----

void gwn_diplomacy::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  // Captions are rewritten on every update and before the manager test, so they follow the chosen
  // language and appear even without a manager.
  diplomacy_parts::Caption(button_back, politics::BackCaption(lang));
  diplomacy_parts::Caption(button_war, diplomacy_parts::Row(lang, &sc_language::gwn_king, 1, "Declare a war"));
  diplomacy_parts::Caption(button_peace, diplomacy_parts::Row(lang, &sc_language::gwn_king, 2, "Make peace"));
  diplomacy_parts::Caption(button_tribute, diplomacy_parts::Row(lang, &sc_language::gwn_king, 7, "Impose a tribute"));
  diplomacy_parts::Caption(button_respect, diplomacy_parts::Row(lang, &sc_language::gwn_king, 8, "Improve relations"));
  if (!w) return;
  if (TakeDownPressed(button_back)) return w->Back();
  const bool war = TakeDownPressed(button_war);
  if (war || TakeDownPressed(button_peace)) {
    // One window serves both choices. The flag has to be set before its second activation, because
    // that is where it decides which clans to list.
    politics::OpenWith<gwn_war_peace>(*w, static_cast<int>(EnumGWN::war_peace), [war](gwn_war_peace& c) { c.war = war; });
    return;
  }
  if (TakeDownPressed(button_tribute)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::tribute), true));
  if (TakeDownPressed(button_respect))
    w->ActivateWindow(true, static_cast<int>(EnumGWN::respect_clan_menu), true);
}

// ---- 31: the clan to declare war on or make peace with ----

void gwn_war_peace::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  // The player's clan must be known before the list is built, since AddClans looks up each
  // relation against it.
  player_clan = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  if (war)
    AddFriendClan();
  else
    AddEnemyClan();
  if (list && !list->script_global_windows && w) list->script_global_windows = w;
  // The choice goes back to row 0 because the rows were just rebuilt and an old index could name
  // another clan.
  if (w) w->SelectList(0, 0);
  if (list) list->select_num = 0;
}

void gwn_war_peace::AddFriendClan() { AddClans(static_cast<int>(EnumClanRespectType::Peace)); }
void gwn_war_peace::AddEnemyClan() { AddClans(static_cast<int>(EnumClanRespectType::War)); }

// Rebuilds the rows from the campaign's clans whose relation to the player equals `state`. Old
// rows are cleared before the early return, so missing campaign data gives an empty list and not a
// stale one.
void gwn_war_peace::AddClans(int state) {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  clan.clear();
  if (list) {
    list->names.clear();
    list->colors.clear();
  }
  if (!info || !info->current_mod) return;
  for (int c : info->current_mod->all_clans) {
    const ClassClan* k = politics::ClanAt(info, c);
    // A pair without a record yields 99, which matches neither war (-1) nor peace (0), so such a
    // clan is skipped.
    if (!k || politics::PairState(info, player_clan, c, diplomacy_parts::kNoState) != state) continue;
    // The index is stored in step with the name and colour: if clans 3 and 7 qualify, row 1 stands
    // for clan 7. Adding to one list alone would make the button act on the wrong clan.
    clan.push_back(c);
    if (list) {
      list->names.push_back(k->name_text);
      list->colors.push_back(k->color);
    }
  }
}

void gwn_war_peace::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  diplomacy_parts::Caption(button_back, politics::BackCaption(lang));
  diplomacy_parts::Caption(button_go, war ? diplomacy_parts::Row(lang, &sc_language::gwn_king, 1, "Declare a war")
                         : diplomacy_parts::Row(lang, &sc_language::gwn_king, 2, "Make peace"));
  if (!w) return;
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_go)) {
    const int row = w->list_index_0;
    // With an empty list row 0 is already out of range, so the press is used up and nothing opens.
    if (row < 0 || static_cast<size_t>(row) >= clan.size()) return;
    // The target is stored before the confirmation opens, because its activation reads clan_1 to
    // work out the price.
    w->clan_1 = clan[static_cast<size_t>(row)];
    const bool mode = war;
    politics::OpenWith<gwn_wp_aply>(*w, static_cast<int>(EnumGWN::war_peace_aply), [mode](gwn_wp_aply& c) { c.war = mode; });
  }
}

// ---- 32: the confirmation ----

void gwn_wp_aply::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  player_clan = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  // The price is cleared and its label hidden first, so a window opened again does not show the
  // sum of an earlier peace.
  money = 0;
  if (lab_money) lab_money->SetEnabled(false);
  if (!button_ok) return;
  if (war) {
    button_ok->SetEnabled(true);
    return;
  }
  const ClassClan* target = w ? politics::ClanAt(info, w->clan_1) : nullptr;
  // Peace is possible only at a war_time of exactly 0; until then the button stays disabled and no
  // price is worked out.
  if (!target || target->war_time != 0) {
    button_ok->SetEnabled(false);
    return;
  }
  button_ok->SetEnabled(true);
  // The price is fixed at activation. Apply charges this same figure, so the player pays what the
  // label showed even if his money changes meanwhile.
  money = politics::PeacePrice(static_cast<int>(target->building.size()), info ? info->money : 0);
  if (money > 0 && lab_money) lab_money->SetEnabled(true);
}

void gwn_wp_aply::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  diplomacy_parts::Caption(button_back, politics::BackCaption(lang));
  diplomacy_parts::Caption(button_ok, diplomacy_parts::Row(lang, &sc_language::menu_button, 0, "Yes"));
  if (lab_money) lab_money->text = std::to_string(money);
  const ClassClan* target = w ? politics::ClanAt(info, w->clan_1) : nullptr;
  // The cases go in order: the war question, the refusal while war_time is above 0, the peace that
  // must be paid for, and the free peace.
  if (label) {
    const std::string peace = diplomacy_parts::Row(lang, &sc_language::gwn_king, 2, "Make peace");
    if (war)
      label->text = diplomacy_parts::Row(lang, &sc_language::gwn_king, 1, "Declare a war") + "?";
    else if (target && target->war_time > 0)
      label->text = target->name_text + diplomacy_parts::Row(lang, &sc_language::gwn_other, 46, " do not want to make peace with you");
    else if (money > 0)
      label->text = diplomacy_parts::Row(lang, &sc_language::gwn_other, 25, "You will have to pay.") + " " + peace + "?";
    else
      label->text = peace + "?";
  }
  if (!w) return;
  if (TakeDownPressed(button_back)) return w->Back();
  // A press on the disabled button is taken too, so it cannot fire once the peace is possible.
  if (TakeDownPressed(button_ok) && button_ok->enabled()) Apply();
}

void gwn_wp_aply::Apply() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = w ? w->script_game.get() : nullptr;
  if (!w || !game || !info) return;
  // The target is copied before the window closes, so everything below works on the clan that was
  // confirmed.
  const int target = w->clan_1;
  // Closing comes first so that a window opened further down, such as the help page for too little
  // money, is not hit by this call.
  w->ActivateWindow(false, 0, true);
  if (war) {
    game->AddRespect(-50);
    game->DeclareWarSingle(player_clan, target, true, 0, "");
    return;
  }
  const ClassClan* other = politics::ClanAt(info, target);
  // The condition from activation is tested again at the moment of acting, before anything is
  // charged.
  if (!other || other->war_time != 0) return;
  // A free peace goes out with reason 8 and no text; a paid one replaces this with reason 0 and a
  // sentence naming the payer.
  int reason = 8;
  std::string reason_text;
  if (money > 0) {
    // The money is checked before respect or funds change, so a player who cannot pay gets the
    // help page and the war goes on as it was.
    if (!info->CheckMoney(money)) return w->Help(0, false);
    game->AddRespect(30);
    game->AddMoney(-money, true);
    const ClassClan* mine = politics::ClanAt(info, player_clan);
    reason = 0;
    reason_text = (mine ? mine->name_text : std::string()) + " " + diplomacy_parts::Row(lang, &sc_language::gwn_war_reason, 9, "paid off");
  }
  game->MakesPeaceSingle(player_clan, target, reason, reason_text);
}

// ---- 22: the report ----

void gwn_war::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  diplomacy_parts::Caption(button_back, politics::BackCaption(lang));
  if (!w) return;
  if (lab_0) lab_0->text = diplomacy_parts::Row(lang, &sc_language::gwn_war, w->war_index, "");
  const auto party = [&](const eng::Ref<gui_label>& l, int c) {
    const ClassClan* k = politics::ClanAt(info, c);
    if (!l || !k) return;
    // The clan with index 0 is shown by `name`, the others by `name_text`. An unknown clan leaves
    // the label as it was.
    l->text = k->index == 0 ? k->name : k->name_text;
    politics::TextColor(*l, k->color);
  };
  party(lab_fra_0, w->clan_0);
  party(lab_fra_1, w->clan_1);
  if (lab_info)
    lab_info->text = diplomacy_parts::Row(lang, &sc_language::gwn_war_reason, 12, "Reason:") + " " +
                     (!w->war_reason_text.empty() ? w->war_reason_text
                                                  : diplomacy_parts::Row(lang, &sc_language::gwn_war_reason, w->war_reason, ""));
  if (TakeDownPressed(button_back)) {
    w->ActivateWindow(false, 0, true);
    if (sc_global_game* game = w->script_game.get()) game->VisualSave();
    // The save is called by name after a delay of 0.1 and not within this update, so the string
    // has to match the method's registered name.
    if (info) info->Invoke("Save", 0.1f);
  }
}
