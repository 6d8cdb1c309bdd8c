// The clans' wars, their respect for one another, the alliance table and the gifts.
#include "campaign/windows/gwn_clans.h"

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace clans_parts {


// The static empty list stands in when there is no database or no current mod, so callers can loop
// over the result or test its size without a null check of their own. It has to be static because
// a reference to it is returned.
const std::vector<int>& AllClans(const sc_info* info) {
  static const std::vector<int> none;
  return info && info->current_mod ? info->current_mod->all_clans : none;
}

// `index` carries the clan's own index, not its place in the list. A row can thus be traced back
// to its clan even where rows were left out, as the gifts window does.
std::shared_ptr<ClassGUIList> Row(const ClassClan& c, const std::string& name) {
  auto r = std::make_shared<ClassGUIList>();
  r->name = name;
  r->_color = c.color;
  r->index = c.index;
  return r;
}

// The clan of `all_clans` the list's choice names; null outside it.
const ClassClan* Chosen(const sc_info* info, const gui_list_box* list) {
  const auto& all = AllClans(info);
  // A negative choice is ruled out before the cast, which would turn it into a huge unsigned
  // number. Without a database the list of clans is empty and every choice ends here, so a
  // non-null result also tells the caller that `info` is not null.
  if (!list || list->select_num < 0 || static_cast<size_t>(list->select_num) >= all.size()) return nullptr;
  return politics::ClanAt(info, all[static_cast<size_t>(list->select_num)]);
}

// Gives the list box the window manager unless it already has one. The windows of wars and of
// respect pass 0 and then watch the manager's select_list_0 for a new choice.
void Listen(gui_list_box* list, global_windows* w, int index) {
  if (!list) return;
  if (!list->script_global_windows && w) list->script_global_windows = w;
  list->select_index = index;
}

}  // namespace clans_parts

// ---- 63: the wars of a clan ----

void gwn_clans::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  clans_parts::Listen(list_0.get(), w, 0);
  // The old enemies are cleared before the test of list_0, so they do not stay on screen when the
  // method ends early.
  if (list_1) list_1->element.clear();
  if (!list_0) return;
  list_0->element.clear();
  for (int c : clans_parts::AllClans(info))
    if (const ClassClan* k = politics::ClanAt(info, c)) list_0->element.push_back(clans_parts::Row(*k, k->name_text));
  LoadEnemies();
}

// Rebuilds list_1 from the clan chosen in list_0. Runs when the window opens and again from Update
// whenever the manager reports a choice.
void gwn_clans::LoadEnemies() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  // The flag is dropped ahead of the early returns. Otherwise a missing list or an invalid choice
  // would make Update repeat the rebuild in every frame.
  if (w) w->select_list_0 = false;
  if (!list_1) return;
  list_1->element.clear();
  const ClassClan* chosen = clans_parts::Chosen(info, list_0.get());
  if (!chosen) return;
  for (int c : clans_parts::AllClans(info)) {
    const ClassClan* k = politics::ClanAt(info, c);
    if (k && politics::PairState(info, chosen->index, c, 0) == static_cast<int>(EnumClanRespectType::War))
      list_1->element.push_back(clans_parts::Row(*k, k->name_text));
  }
}

void gwn_clans::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  // The captions are looked up anew in each frame and come before the test of the manager, which
  // only the choice and the button need.
  if (button_back) button_back->text = politics::BackCaption(lang);
  if (label_0)
    if (const ClassClan* chosen = clans_parts::Chosen(info, list_0.get()))
      label_0->text = chosen->name_text + LanguageText(lang, &sc_language::gwn_other, 28, " is at war with");
  if (!w) return;
  if (w->select_list_0) LoadEnemies();
  if (TakeDownPressed(button_back)) w->Back();
}

// ---- 64: the respect of a clan ----

void gwn_respect_clans::Start() {
  // The caption is set once here; this window's Update does not renew it.
  global_windows* w = gwn::Manager(script_windows);
  if (button_back) button_back->text = politics::BackCaption(gwn::Language(language, w));
}

void gwn_respect_clans::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  clans_parts::Listen(list_0.get(), w, 0);
  if (!list_0) return;
  list_0->element.clear();
  // The clan of index 0 is listed by its `name`, the others by their `name_text`.
  for (int c : clans_parts::AllClans(info))
    if (const ClassClan* k = politics::ClanAt(info, c))
      list_0->element.push_back(clans_parts::Row(*k, k->index == 0 ? k->name : k->name_text));
  LoadEnemies();
}

// Fills list_1 with one bar for every other clan, showing the respect held in the record of the
// pair. The chosen clan itself is left out.
void gwn_respect_clans::LoadEnemies() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  if (w) w->select_list_0 = false;
  if (!list_1) return;
  list_1->element.clear();
  const ClassClan* chosen = clans_parts::Chosen(info, list_0.get());
  if (!chosen) return;
  for (int c : clans_parts::AllClans(info)) {
    const ClassClan* k = politics::ClanAt(info, c);
    if (!k || k->index == chosen->index) continue;
    // `info` needs no test here: a chosen clan cannot be found without it.
    const auto rel = info->GetRespectRecord(chosen->index, c);
    auto bar = std::make_shared<ClassGUIListBar>();
    bar->name = k->name_text;
    bar->_color = k->color;
    // A full bar stands for a respect of 100. A pair without a record shows 0.
    bar->bar_count_0 = 100;
    bar->bar_count_1 = rel ? rel->respect : 0;
    list_1->element.push_back(std::move(bar));
  }
}

void gwn_respect_clans::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  if (w->select_list_0) LoadEnemies();
  if (TakeDownPressed(button_back)) w->Back();
}

// ---- 40: the alliance table ----

void gwn_unions::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = politics::BackCaption(lang);
  const size_t n = clan.size();
  // The cells form an n by n table: i % n is the column and i / n the row. With 3 clans, cell 5
  // pairs clan[2] with clan[1]. Testing n first keeps an empty table from dividing by zero, and
  // labels beyond n * n are left alone.
  for (size_t i = 0; n > 0 && i < label.size() && i < n * n; ++i) {
    gui_label* cell = label[i].get();
    if (!cell) continue;
    const int a = clan[i % n], b = clan[i / n];
    // The diagonal would set a clan against itself, so it stays blank, as does a pair without a
    // record.
    if (a == b) {
      cell->text.clear();
      continue;
    }
    const auto rel = info ? info->GetRespectRecord(a, b) : nullptr;
    if (!rel) {
      cell->text.clear();
    } else if (rel->state == EnumClanRespectType::Union) {
      cell->text = LanguageText(lang, &sc_language::gwn_other, 3, "union");
      politics::TextColor(*cell, eng::Color::grey());
    } else if (rel->state == EnumClanRespectType::War) {
      cell->text = LanguageText(lang, &sc_language::gwn_other, 5, "war");
      politics::TextColor(*cell, eng::Color::red());
    } else {
      // Every state other than union and war ends up here as a truce.
      cell->text = LanguageText(lang, &sc_language::gwn_other, 4, "truce");
      politics::TextColor(*cell, eng::Color::blue());
    }
  }
  // The same name heads both the row and the column of a clan. A header whose clan is not found
  // keeps its text.
  for (size_t i = 0; i < n; ++i) {
    const ClassClan* k = politics::ClanAt(info, clan[i]);
    for (auto* headers : {&lab_clan_0, &lab_clan_1})
      if (k && i < headers->size() && (*headers)[i]) (*headers)[i]->text = k->name;
  }
  if (TakeDownPressed(button_back) && w) w->ActivateWindow(false, 0, true);
}

// ---- 67: the gifts ----

int gwn_respect_clans_menu::GiftGain(int thousands) {
  // Without this a gift of nothing would ask for a random number from an empty range.
  if (thousands <= 0) return 0;
  // A gift of 5 thousand gives trunc(3.5) = 3 as the lower end, so the gain is 3 or 4.
  return eng::Random::Range(static_cast<int>(0.7f * static_cast<float>(thousands)), thousands);
}

void gwn_respect_clans_menu::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const int mine = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  clans_parts::Listen(list_0.get(), w, 0);
  // Reset before any early return: when no clan is at peace with the player, current_clan stays
  // null and Pay does nothing.
  current_clan.reset();
  if (!list_0 || !info || !info->current_mod) return;
  list_0->element.clear();
  list_0->select_num = 0;
  // Offers only clans of the mod's `clans` list that are at peace with the player's clan, which is
  // itself skipped.
  for (int c : info->current_mod->clans) {
    const ClassClan* k = politics::ClanAt(info, c);
    if (!k || c == mine || politics::PairState(info, mine, c, 99) != static_cast<int>(EnumClanRespectType::Peace))
      continue;
    list_0->element.push_back(clans_parts::Row(*k, k->name_text));
  }
  // Matches the select_num of 0 set above. The row's index leads back to the clan, since skipped
  // clans make row numbers and clan indices differ.
  if (!list_0->element.empty()) current_clan = info->clan[static_cast<size_t>(list_0->element[0]->index)];
}

void gwn_respect_clans_menu::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = politics::BackCaption(lang);
  if (button_pay) button_pay->text = LanguageText(lang, &sc_language::gwn_other, 60, "Pay out");
  if (lab_pay) lab_pay->text = LanguageText(lang, &sc_language::gwn_other, 61, "Size of payments");
  if (lab_money2) lab_money2->text = LanguageText(lang, &sc_language::gwn_other, 62, "Amount of payment");
  const int thousands = slider_money ? slider_money->value : 0;
  if (lab_money) lab_money->text = std::to_string(thousands * 1000);
  const int mine = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  if (current_clan && bar_respect && info) {
    const auto rel = info->GetRespectRecord(mine, current_clan->index);
    const int r = rel ? rel->respect : 0;
    // Both limits are exclusive: -33 and 33 themselves are still yellow.
    bar_respect->_color = r < -33 ? eng::Color::red() : r > 33 ? eng::Color::green() : eng::Color::yellow();
    bar_respect->count_0 = 200;
    // Respect can be negative, so it is shifted by 100 to fit a bar of 200: -40 fills 60 and shows
    // red, 0 fills exactly half.
    bar_respect->count_1 = static_cast<float>(r + 100);
    bar_respect->text = std::to_string(r);
  }
  if (!w) return;
  if (list_0 && list_0->select) {
    // The flag is cleared as soon as it is seen, so one choice is handled once.
    list_0->select = false;
    const int row = list_0->select_num;
    if (row >= 0 && static_cast<size_t>(row) < list_0->element.size() && info)
      if (const ClassClan* k = politics::ClanAt(info, list_0->element[static_cast<size_t>(row)]->index))
        current_clan = info->clan[static_cast<size_t>(k->index)];
  }
  if (TakeDownPressed(button_pay)) Pay();
  if (TakeDownPressed(button_back)) w->Back();
}

// Pays the slider's sum to the chosen clan. Each test that can refuse the gift comes before
// respect or money changes, so a refused gift costs nothing.
void gwn_respect_clans_menu::Pay() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = w ? w->script_game.get() : nullptr;
  if (!current_clan || !info || !game) return;
  const int thousands = slider_money ? slider_money->value : 0;
  if (!info->CheckMoney(thousands * 1000)) return w->Help(0, false);
  const int mine = politics::PlayerClan(game, info);
  const auto rel = info->GetRespectRecord(mine, current_clan->index);
  // Respect of 100 or more cannot be bought any higher; the gift ends here without a message.
  if (!rel || rel->respect >= 100) return;
  game->AddClanRespect(mine, current_clan->index, GiftGain(thousands));
  game->AddMoney(-thousands * 1000, true);
}
