// The advisor: hiring, dismissal and the six kinds of advice.
#include "campaign/windows/gwn_advisor.h"

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text_scroll.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace advisor_parts {

// single precision, truncated: the advisor's own rounding of a change in possessions
int ChangePercent(int first, int change) {
  const float f = static_cast<float>(first), d = static_cast<float>(change);
  // For 8 possessions and a change of 2 this is 100 / (8 / 2) = 25; for 7 and 2 it is 28.57, cut
  // to 28. A first value of 0 would divide by zero, so Politic returns before calling with one.
  // Politic also passes the change as a positive difference, for losses as well as gains.
  return static_cast<int>(100.0f / (f / d));
}

std::shared_ptr<ClassClan> PlayerClanRecord(const global_windows* w, const sc_info* info) {
  const int c = politics::PlayerClan(w ? w->script_game.get() : nullptr, info);
  // ClanAt has to accept the number before it is used as an index; the caller receives null when
  // the player has no valid clan.
  if (!politics::ClanAt(info, c)) return nullptr;
  return info->clan[static_cast<size_t>(c)];
}

}  // namespace advisor_parts

// Looks for the language in the window's own reference, then in the manager, then in the global
// instance, so rows can be read even when the first two are empty.
std::string gwn_advisor::Row(int row) const {
  const global_windows* w = script_windows.get();
  const sc_language* lang = language ? language.get() : (w && w->language ? w->language.get() : sc_language::instance.get());
  return LanguageText(lang, &sc_language::gwn_advisor, row);
}

void gwn_advisor::Show(const std::string& text) {
  if (lab_info) lab_info->text = text;
}

// Sets the captions that stay fixed while the window lives. The changing numbers, money and the
// two prices, are written by Update.
void gwn_advisor::Start() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const auto other = [lang](int row, const char* english) {
    return LanguageText(lang, &sc_language::gwn_other, row, english);
  };
  if (button_back) button_back->text = politics::BackCaption(lang);
  if (button_recruit) button_recruit->text = other(1, "Recruit");
  if (button_politic) button_politic->text = other(79, "Foreign policy");
  if (button_trade)
    button_trade->text = gwn::Caption(lang, static_cast<int>(EnumLanguageType::gwn_open_windows), 5, 0, "Trade");
  if (button_booty) button_booty->text = other(80, "Trophies");
  if (button_clans) button_clans->text = LanguageText(lang, &sc_language::global_menu, 3, "States");
  if (button_tribute) button_tribute->text = other(81, "Tribute");
  if (button_kicks) button_kicks->text = other(54, "Sack");
  if (lab_price_text) lab_price_text->text = LanguageText(lang, &sc_language::other, 4, "price");
  if (lab_price_week_text) lab_price_week_text->text = LanguageText(lang, &sc_language::other, 30, "weekly salary");
  if (lab_buy_advisor)
    lab_buy_advisor->text = other(73, "the Adviser will give you various advice. Hire an Advisor? ");
}

// Shows either the advice panel or the hiring panel, never both, according to the saved advisor
// flag. Update calls it again after hiring to swap the panels. It also clears a dismissal that was
// begun but not confirmed.
void gwn_advisor::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const bool hired = info && info->save_info && info->save_info->advisor;
  if (win_advisor) win_advisor->gameObject()->SetActive(hired);
  if (win_buy_advisor) win_buy_advisor->gameObject()->SetActive(!hired);
  kick = false;
  Show(Row(0));
}

// Refreshes the numbers, then handles at most one button per frame, since each handled press
// returns. Back is tested before the hired checks, so it works in both states.
void gwn_advisor::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  if (lab_price) lab_price->text = std::to_string(price);
  if (lab_price_week) lab_price_week->text = std::to_string(price_week);
  if (!w || !info || !info->save_info) return;
  const bool hired = info->save_info->advisor;
  if (TakeDownPressed(button_back)) return w->Back();
  if (!hired && TakeDownPressed(button_recruit)) {
    // Too little money opens help row 0 and leaves both the flag and the purse unchanged.
    if (!info->CheckMoney(price)) return w->Help(0, false);
    // The payment goes through the game object when there is one, otherwise straight to the info
    // record, so the price is charged once in either case.
    info->save_info->advisor = true;
    if (sc_global_game* game = w->script_game.get())
      game->AddMoney(-price, false);
    else
      info->AddMoney(-price);
    return Activate();
  }
  if (!hired) return;
  if (TakeDownPressed(button_politic)) return Show(Politic());
  if (TakeDownPressed(button_trade)) return Show(Trade());
  if (TakeDownPressed(button_booty)) return Show(Booty());
  if (TakeDownPressed(button_clans)) return Show(Clans());
  if (TakeDownPressed(button_tribute)) return Show(Tribute());
  if (TakeDownPressed(button_kicks)) Kick();
}

// Dismissal takes two presses. The first shows row 1 as a warning and sets kick; the second clears
// the saved flag and leaves the window.
void gwn_advisor::Kick() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  if (!kick) {
    Show(Row(1));
    kick = true;
    return;
  }
  if (info && info->save_info) info->save_info->advisor = false;
  if (w) w->Back();
}

// Judges the realm by comparing the first and last entries of the clan's building history,
// together with the number of buildings owned now. Anyone who is not a king with a clan record
// gets row 8.
std::string gwn_advisor::Politic() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const sc_global_game* game = w ? w->script_game.get() : nullptr;
  const ClassGlobalMapUnit* me = game && game->script_unit ? game->script_unit->global_unit.get() : nullptr;
  const auto clan = advisor_parts::PlayerClanRecord(w, info);
  if (!me || me->king != 1 || !clan) return Row(8);
  const std::vector<int>& history = clan->stat_buildings;
  // The first entry is the divisor in ChangePercent, so an empty history or a start at 0 ends
  // here.
  if (history.empty() || history.front() == 0) return Row(9);
  const int f = history.front(), l = history.back();
  const int owned = static_cast<int>(clan->building.size());
  // A fall from 8 to 6 buildings passes 8 and 2, and the text reports 25%.
  if (l < f) return " " + Row(14) + " " + std::to_string(advisor_parts::ChangePercent(f, f - l)) + "%.";
  // Growth counts only from a gain of three: 10 to 12 does not qualify, 10 to 13 does. Smaller
  // gains fall through to the advice based on size alone.
  if (owned > 3 && l > f + 2) {
    std::string text = Row(10) + " " + Row(11) + " " + std::to_string(advisor_parts::ChangePercent(f, l - f)) + "%." +
                       " " + Row(12);
    if (const auto near = game->NearClanFriend(clan, 10)) text += " " + Row(13) + " " + near->name_text + ".";
    return text;
  }
  // From 4 to 15 buildings the answer is row 15, from 16 on row 16 is added, and with 3 or fewer
  // it is row 26.
  if (owned > 3) return owned > 15 ? Row(15) + " " + Row(16) : Row(15);
  return Row(26);
}

std::vector<gwn_advisor::ClassProductBuild> gwn_advisor::FindLowPrice() { return FindPrice(true); }
std::vector<gwn_advisor::ClassProductBuild> gwn_advisor::FindHighPrice() { return FindPrice(false); }

// Works in two passes: first it gathers, for each product, all places whose price deviates enough,
// then it keeps the one nearest to the player. The result follows the order of products and has no
// entry for a product without a match.
std::vector<gwn_advisor::ClassProductBuild> gwn_advisor::FindPrice(bool low) {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const sc_global_game* game = w ? w->script_game.get() : nullptr;
  std::vector<ClassProductBuildArray>& lists = low ? low_product_build : high_product_build;
  // One list per product, at the same index as in products. Resetting before the early return
  // below means old candidates do not survive a call that finds no game.
  lists.assign(products.size(), ClassProductBuildArray{});
  std::vector<ClassProductBuild> picks;
  if (!info || !game || !game->script_unit) return picks;
  const int mine = politics::PlayerClan(game, info);
  for (const auto& place : game->buildings) {
    const ClassGlobalMapUnit* u = place ? place->global_unit.get() : nullptr;
    if (!u || !place->script_build || !u->attack) continue;
    if (u->type == static_cast<int>(EnumGlobalUnitType::Village) || u->type == static_cast<int>(EnumGlobalUnitType::Port))
      continue;
    // Places whose clan is at war with the player's are left out of the trading advice.
    if (politics::PairState(info, u->clan, mine, 0) == static_cast<int>(EnumClanRespectType::War)) continue;
    for (size_t j = 0; j < products.size(); ++j) {
      const int deviation =
          info->GetPricePercent(place->script_build.get(), static_cast<EnumProductPriceType>(products[j]));
      // The band is strict: a deviation of -6 counts as low and 6 as high, while exactly -5 or 5
      // enters neither list.
      if (low ? deviation < -5 : deviation > 5) lists[j].product_build.push_back({place, products[j]});
    }
  }
  const eng::Vector3 at = game->script_unit->transform()->position();
  for (const ClassProductBuildArray& list : lists) {
    float best = 100000;
    const ClassProductBuild* pick = nullptr;
    for (const ClassProductBuild& c : list.product_build) {
      const float d = eng::Vector3::Distance(at, c.build->transform()->position());
      // On equal distances the earlier place wins. The starting value is also a limit, so a place
      // 100000 or more away is not chosen.
      if (d < best) {
        best = d;
        pick = &c;
      }
    }
    if (pick) picks.push_back(*pick);
  }
  return picks;
}

std::string gwn_advisor::Trade() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  // Spaces set the layout of the single text: headings get 48 and entries 56, so the products
  // stand further in than their headings.
  const std::string indent(48, ' '), item(56, ' ');
  const auto list = [&](const std::vector<ClassProductBuild>& picks) {
    std::string text;
    for (const ClassProductBuild& p : picks)
      text += item + LanguageText(lang, &sc_language::product_type, p.product) + " - " +
              (p.build && p.build->global_unit ? p.build->global_unit->name_text : std::string()) + ", ";
    return text;
  };
  const auto low = FindLowPrice();
  const auto high = FindHighPrice();
  return Row(2) + " " + Row(3) + indent + Row(4) + list(low) + indent + Row(5) + list(high);
}

std::string gwn_advisor::Booty() { return Row(6); }

std::string gwn_advisor::Clans() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const sc_global_game* game = w ? w->script_game.get() : nullptr;
  const auto clan = advisor_parts::PlayerClanRecord(w, info);
  if (!game || !clan) return Row(17);
  const int n = game->ClanEnemyCount(clan);
  std::string text = n == 0 ? Row(17) : std::string();
  // The clan suggestions do not depend on the enemy count, so with no enemies row 17 can still be
  // followed by a name. Row 19 is added from four enemies on.
  if (const auto weak = game->LowClanFriend(clan)) text += " " + Row(18) + " " + weak->name_text + ".";
  if (n > 3) text += " " + Row(19);
  if (const auto strong = game->HighClanEnemy(clan)) text += " " + Row(20) + " " + strong->name_text + ".";
  return text;
}

std::string gwn_advisor::Tribute() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_info* info = gwn::Info(script_info, w);
  const sc_global_game* game = w ? w->script_game.get() : nullptr;
  const auto clan = advisor_parts::PlayerClanRecord(w, info);
  std::string text = Row(21);
  if (!game || !clan) return text;
  if (const auto t = game->ClanTribute(clan)) {
    // Row 23 needs more than 5 buildings and more than the other clan has: 6 against 5 qualifies,
    // while 6 against 6 or 5 against 2 gives row 22.
    const bool strong = clan->building.size() > 5 && clan->building.size() > t->building.size();
    text += " " + Row(strong ? 23 : 22) + " " + Row(24) + " " + t->name_text + "." + " " + Row(25);
  }
  return text;
}
