// The tributes a king imposes and the demands he answers.
#include "campaign/windows/gwn_tribute.h"

#include <algorithm>
#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace tribute_parts {

// Lets the king set tributes for other clans and answer a demand made of him. In the first window
// Activate copies the clans' tributes into two arrays, old and current, indexed by clan.
// CalculateTribute loads the selected clan into the slider, Update stores the slider's value in
// the current array, and Back runs Apply, which compares the arrays and settles respect, war or
// the new rate. The second window copies the terms of the demand from the manager, and either
// answer changes relations with the demanding clan.
std::string Other(const sc_language* lang, int row, const std::string& english) {
  return LanguageText(lang, &sc_language::gwn_other, row, english);
}

}  // namespace tribute_parts

// ---- 65: imposing tributes ----

int gwn_tribute::ApproximateProfit(const sc_info& info, const ClassClan& clan) {
  // The division is done per building, so remainders are lost before the sum: two buildings with a
  // profit of 150 give 1 + 1 = 2, not 3.
  int sum = 0;
  for (int b : clan.building)
    if (b >= 0 && static_cast<size_t>(b) < info.global_unit.size() && info.global_unit[static_cast<size_t>(b)])
      sum += info.global_unit[static_cast<size_t>(b)]->profit / 100;
  return sum;
}

void gwn_tribute::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const int mine = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  if (list_0) {
    list_0->element.clear();
    list_0->select_num = 0;
    if (!list_0->script_global_windows && w) list_0->script_global_windows = w;
  }
  if (!info) return;
  if (info->current_mod && list_0)
    for (int c : info->current_mod->clans) {
      // Left out of the list are the player's own clan, clans he already pays (tribute_my is not
      // 0) and clans not at peace with him.
      const ClassClan* k = politics::ClanAt(info, c);
      if (!k || c == mine || k->tribute_my != 0 ||
          politics::PairState(info, mine, c, 99) != static_cast<int>(EnumClanRespectType::Peace))
        continue;
      auto row = std::make_shared<ClassGUIList>();
      row->name = k->name_text;
      row->_color = k->color;
      // The row keeps the clan's index because skipped clans make row numbers and clan numbers
      // differ; CalculateTribute finds the clan through it.
      row->index = k->index;
      list_0->element.push_back(std::move(row));
    }
  // The window's data sizes the cells; every clan index of the campaign needs one.
  const size_t cells = std::max(old_tribute.size(), info->clan.size());
  old_tribute.assign(cells, 0);
  current_tribute.assign(cells, 0);
  // Clans missing from the list get their values too. Both arrays then hold the same number for
  // them, and Apply passes them over.
  for (size_t i = 0; i < info->clan.size(); ++i)
    if (info->clan[i]) old_tribute[i] = current_tribute[i] = info->clan[i]->tribute;
  // Has to come last, as it reads both the finished list and current_tribute.
  CalculateTribute();
}

void gwn_tribute::CalculateTribute() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  if (!list_0 || list_0->element.empty() || !info) {
    // With no current clan, Update writes no slider value into the array.
    current_clan.reset();
    return;
  }
  const int row = std::clamp(list_0->select_num, 0, static_cast<int>(list_0->element.size()) - 1);
  const int c = list_0->element[static_cast<size_t>(row)]->index;
  if (!politics::ClanAt(info, c)) {
    current_clan.reset();
    return;
  }
  current_clan = info->clan[static_cast<size_t>(c)];
  profit = ApproximateProfit(*info, *current_clan);
  // Clearing the flag keeps Update from loading the slider again until the list sets it once more.
  list_0->select = false;
  if (slider_tribute && static_cast<size_t>(c) < current_tribute.size())
    slider_tribute->value = current_tribute[static_cast<size_t>(c)];
}

void gwn_tribute::Tribute() {
  if (!current_clan || !slider_tribute) return;
  // Switches the clan's record directly between 0 and the slider's value, while a moved slider
  // waits in current_tribute for Apply.
  current_clan->tribute = current_clan->tribute != 0 ? 0 : slider_tribute->value;
  CalculateTribute();
}

void gwn_tribute::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (lab_info) lab_info->text = tribute_parts::Other(lang, 63, "The amount of profit depends on the number of cities, castles and villages.");
  if (lab_money2) lab_money2->text = tribute_parts::Other(lang, 64, "The approximate profit");
  if (lab_tribute_size) lab_tribute_size->text = tribute_parts::Other(lang, 65, "The size of the tribute");
  const int value = slider_tribute ? slider_tribute->value : 0;
  // profit is already in hundredths, so multiplying by a percentage gives money: a building profit
  // of 20000 counts as 200, and a tribute of 15 shows 3000, which is 15% of 20000.
  if (lab_money) lab_money->text = std::to_string(profit * value);
  if (list_0 && list_0->select) CalculateTribute();
  if (current_clan && current_clan->index >= 0 && static_cast<size_t>(current_clan->index) < current_tribute.size()) {
    current_tribute[static_cast<size_t>(current_clan->index)] = value;
    if (lab_tribute) {
      const bool taxed = value != 0;
      lab_tribute->text = taxed ? tribute_parts::Other(lang, 56, "Tribute is taxed") : tribute_parts::Other(lang, 55, "Tribute is not subject to");
      politics::TextColor(*lab_tribute, taxed ? eng::Color::red() : eng::Color::green());
    }
  }
  if (TakeDownPressed(button_back)) {
    // Apply runs on this button alone; until then slider changes stay in the window's array.
    Apply();
    if (w) w->Back();
  }
}

void gwn_tribute::Apply() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = w ? w->script_game.get() : nullptr;
  if (!info || !game) return;
  const int mine = politics::PlayerClan(game, info);
  const ClassClan* own = politics::ClanAt(info, mine);
  // If the player's clan is not found this is 0, and any clan with a building counts as larger.
  const size_t mine_buildings = own ? own->building.size() : 0;
  for (size_t c = 0; c < old_tribute.size() && c < current_tribute.size(); ++c) {
    ClassClan* k = politics::ClanAt(info, static_cast<int>(c));
    const int old_value = old_tribute[c], new_value = current_tribute[c];
    if (!k || old_value == new_value) continue;
    if (old_value < new_value) {
      // A raise costs half its size plus 10 in respect, with the fraction dropped: from 10 to 30
      // it is 20 * 0.5 + 10 = 20, and a raise of 5 costs 12.
      game->AddClanRespect(mine, static_cast<int>(c),
                           -static_cast<int>(static_cast<float>(new_value - old_value) * 0.5f + 10));
      int roll = eng::Random::Range(0, 100);
      // A larger clan never takes a tribute: the roll is forced to 0.
      if (k->building.size() > mine_buildings) roll = 0;
      // The chance of war follows the whole new rate, not the raise: at 30 a roll of 0 to 29 means
      // war, whether the old rate was 0 or 25. The forced 0 is below any positive rate. When war
      // comes, the clan's old tribute stays in its record.
      if (roll < new_value)
        game->AddDeclareWar(static_cast<int>(c), mine, 2, "");
      else
        k->tribute = new_value;
    } else {
      // Lowering wins back a quarter of the difference: from 30 to 10 gives 5 points, while a cut
      // of 3 rounds down to nothing.
      game->AddClanRespect(mine, static_cast<int>(c), static_cast<int>(static_cast<float>(old_value - new_value) * 0.25f));
      k->tribute = new_value;
    }
  }
}

// ---- 66: a demand ----

void gwn_tribute_aply::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  money = w->tribute_money;
  tribute = w->tribute_rate;
  // If the manager names no clan, the index from before stays in place.
  if (w->tribute_clan) clan = w->tribute_clan->index;
}

void gwn_tribute_aply::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = tribute_parts::Other(lang, 59, "Refuse");
  if (button_ok) button_ok->text = tribute_parts::Other(lang, 58, "Agree");
  if (lab_money) lab_money->text = std::to_string(money);
  ClassClan* demanding = politics::ClanAt(info, clan);
  if (label && demanding)
    label->text = demanding->name_text + " " +
                  tribute_parts::Other(lang, 57, "they want to impose a tribute on you. You will be forced to pay this amount every week.");
  sc_global_game* game = w ? w->script_game.get() : nullptr;
  if (!w || !game || !info) return;
  const int mine = politics::PlayerClan(game, info);
  if (TakeDownPressed(button_back)) {
    w->Back();
    // A roll of 0 turns the refusal into war; other rolls cost respect instead.
    if (eng::Random::Range(0, 3) != 0)
      game->AddClanRespect(mine, clan, -eng::Random::Range(30, 60));
    else
      game->DeclareWarSingle(clan, mine, true, 3, "");
    // One answer per Update: after a refusal the Agree button is not looked at.
    return;
  }
  if (TakeDownPressed(button_ok)) {
    w->ActivateWindow(false, 0, true);
    // Agreeing costs respect as well, between a quarter and a half of the rate: a demand of 20
    // draws from the range 5 to 10.
    game->AddClanRespect(mine, clan, -eng::Random::Range(tribute / 4, tribute / 2));
    // No money is paid here, just the rate recorded. A rate other than 0 also keeps this clan out
    // of the list in gwn_tribute::Activate.
    if (demanding) demanding->tribute_my = tribute;
  }
}
