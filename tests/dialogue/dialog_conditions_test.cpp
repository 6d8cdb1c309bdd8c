// The condition kinds against fixture sides, and the lists that combine them.
#include <gtest/gtest.h>

#include <functional>

#include "battle/characters/ai/sc_bot_town.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/records/battle.h"
#include "dialog_fixture.h"

namespace BANNERET_UNIT {

using C = EnumAnswerCondition;
using Cmp = EnumCompareType;

// Adds what the condition kinds read beyond the two sides: an army for each side, tavern info, a
// townsman with a memory, a war between clans 0 and 1, and one difficulty. gtest builds a new
// fixture object for each test, so a test may change any of this in place without touching the
// next one.
class DialogConditions : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // No tree is loaded at this point, so no node is shown, but the call still sets
    // dialog->global_player and dialog->unit_respondent, which the table rows dereference.
    Open();  // sides: the player (clan 0) and the lord of clan 1
    windows_ = Make("GlobalWindows")->AddComponent<global_windows>();
    dialog->script_global_windows = windows_;
    mine = Make("mine")->AddComponent<sc_global_unit>();
    theirs = Make("theirs")->AddComponent<sc_global_unit>();
    // unit_0 is the player's side and unit_1 the opposing one. The power rows reach the armies as
    // element 0 of each list, so neither may be empty.
    windows_->unit_0 = {mine};
    windows_->unit_1 = {theirs};
    dialog->build_info = std::make_shared<ClassFIBuildInfo>();
    townsman = Make("townsman")->AddComponent<sc_bot_town>();
    dialog->script_talk_man = townsman;
    // Clans 0 and 1 are at war in the era's relations.
    info->current_mod = std::make_shared<ClassMod>();
    auto war = std::make_shared<ClassClanRespect>();
    war->clan1 = static_cast<EnumClanName>(0);
    war->clan2 = static_cast<EnumClanName>(1);
    war->state = EnumClanRespectType::War;
    // The war entry sits at position 1, behind a default entry at 0. The respect_clan list of clan
    // 0 holds that 1 at its own position 1, for clan 1, so moving an entry here means changing
    // those numbers too.
    info->current_mod->clan_respect = {std::make_shared<ClassClanRespect>(), war};
    info->clan[0]->respect_clan = {0, 1, 0};
    info->difficulties = {std::make_shared<ClassDifficulty>()};
    // The retreat row holds with unit_count 6 and compare greater, one above this 5.
    info->difficulties[0]->retreat = 5;
  }
  global_windows* windows_ = nullptr;
  sc_global_unit *mine = nullptr, *theirs = nullptr;
  sc_bot_town* townsman = nullptr;
};

// One row of the table: the loop resets the player, runs setup, builds an element from kind,
// value_bool, value_int and compare, and expects CheckConditionElement to return holds.
struct ConditionCase {
  const char* what;
  C kind;
  // The truth the row asks for, not the expected result: warlord with false and king = 2 fails
  // because the player is one, while at_peace with false holds during the war. player_male holds
  // even with false.
  bool value_bool;
  int value_int;
  // The side's value stands on the left and value_int on the right: a stored 2 against 3 with
  // greater_or_equal is 2 >= 3, which fails.
  Cmp compare;
  std::function<void(sc_dialog&, sc_info&)> setup;  // may be empty
  bool holds;
};

TEST_F(DialogConditions, EachKindAgainstTheSides) {
  using D = sc_dialog;
  using I = sc_info;
  // An empty std::function, which the loop skips; calling it would throw std::bad_function_call.
  const auto none = std::function<void(D&, I&)>();
  const ConditionCase cases[] = {
      {"none", C::none, false, 0, Cmp::equal, none, true},
      {"kinds outside the table hold", static_cast<C>(77), false, 0, Cmp::equal, none, true},
      {"a male player is male whatever value_bool", C::player_male, false, 0, Cmp::equal, none, true},
      {"a male player is not female", C::player_female, true, 0, Cmp::equal, none, false},
      {"no title", C::no_title, true, 0, Cmp::equal, none, true},
      {"king", C::king, true, 0, Cmp::equal, [](D& d, I&) { d.global_player->king = 1; }, true},
      {"warlord", C::warlord, false, 0, Cmp::equal, [](D& d, I&) { d.global_player->king = 2; }, false},
      {"player clan unchanged", C::player_clan_unchanged, false, 0, Cmp::equal,
       [](D& d, I&) { d.global_player->old_clan = 2; }, true},
      {"respondent clan unchanged", C::respondent_clan_unchanged, true, 0, Cmp::equal, none, true},
      {"not the same clan", C::same_clan, false, 0, Cmp::equal, none, true},
      {"player clan 0", C::player_clan, true, 0, Cmp::equal, none, true},
      {"respondent clan 2", C::respondent_clan, true, 2, Cmp::equal, none, false},
      {">= holds on equal values", C::dialog_param, true, 2, Cmp::greater_or_equal,
       [](D& d, I&) { d.SetDialog(EnumInsertUnit::player, EnumDialogParam::acquainted, 2); }, true},
      {"<= holds on equal values", C::dialog_param, true, 2, Cmp::less_or_equal,
       [](D& d, I&) { d.SetDialog(EnumInsertUnit::player, EnumDialogParam::acquainted, 2); }, true},
      {">= fails below", C::dialog_param, true, 3, Cmp::greater_or_equal,
       [](D& d, I&) { d.SetDialog(EnumInsertUnit::player, EnumDialogParam::acquainted, 2); }, false},
      {"> fails on equal values", C::dialog_param, true, 2, Cmp::greater,
       [](D& d, I&) { d.SetDialog(EnumInsertUnit::player, EnumDialogParam::acquainted, 2); }, false},
      {"no home holds when value_bool is false", C::player_has_home, false, 0, Cmp::equal, none, true},
      {"no home fails when value_bool is true", C::respondent_has_home, true, 0, Cmp::equal, none, false},
      {"a home whose unit can be attacked", C::player_has_home, true, 0, Cmp::equal,
       [](D& d, I&) { d.global_player->home = 1; }, true},
      {"caught", C::player_caught_respondent, true, 0, Cmp::equal,
       [](D& d, I&) { d.script_global_windows->player_hit_unit = true; }, true},
      {"at war", C::at_war, true, 0, Cmp::equal, none, true},
      {"not at peace", C::at_peace, false, 0, Cmp::equal, none, true},
      {"not allied", C::allied, true, 0, Cmp::equal, none, false},
      {"an enemy of power 0", C::army_power_ratio, true, 0, Cmp::equal,
       [](D& d, I&) { d.script_global_windows->unit_0[0]->power = 500; }, true},
      {"a player weaker than the enemy", C::army_power_ratio, true, 0, Cmp::equal,
       [](D& d, I&) {
         d.script_global_windows->unit_0[0]->power = 100;
         // This power outlives the row, because the loop resets only the player's unit. The row
         // for an enemy of power 0 sets just unit_0, so it has to stay above this one.
         d.script_global_windows->unit_1[0]->power = 300;
       },
       true},
      {"a player 4 times stronger: 100 / 4 = 25 is not above 30", C::army_power_ratio, true, 0, Cmp::equal,
       [](D& d, I&) {
         d.script_global_windows->unit_0[0]->power = 400;
         d.script_global_windows->unit_1[0]->power = 100;
       },
       false},
      {"bot memory", C::bot_dialog_param, true, 4, Cmp::less,
       [](D& d, I&) { d.script_talk_man->dialog[0] = 5; }, false},
      {"bookseller", C::bookseller_in_tavern, true, 0, Cmp::equal, [](D& d, I&) { d.build_info->bookseller = true; },
       true},
      {"no traveller", C::traveller_in_tavern, false, 0, Cmp::equal, none, true},
      {"a hero", C::hero_in_tavern, true, 0, Cmp::equal, [](D& d, I&) { d.build_info->heroes = {4}; }, true},
      {"saw person 1", C::bot_saw_person, true, 0, Cmp::equal,
       [](D& d, I&) { d.script_talk_man->see_unit_tavern[0] = true; }, true},
      {"soldier count", C::soldier_count, true, 10, Cmp::greater,
       [](D& d, I&) { d.global_player->unit_count = 11; }, true},
      {"relation", C::relation, true, -5, Cmp::less, [](D& d, I&) { d.unit_respondent->relation[0] = -10; }, true},
      {"below the minimum", C::soldiers_vs_minimum, true, 0, Cmp::less, none, true},
      {"at the maximum", C::soldiers_vs_maximum, true, 0, Cmp::equal,
       [](D& d, I&) { d.global_player->unit_count = 30; }, true},
      {"fame for a king", C::fame_for_king, true, 0, Cmp::equal, [](D&, I& i) { i.fame = 501; }, true},
      {"respect for a warlord", C::respect_for_warlord, true, 0, Cmp::equal, [](D&, I& i) { i.respect = 100; }, false},
      {"bandit", C::bandit, true, 0, Cmp::equal, [](D& d, I&) { d.global_player->clan = 15; }, true},
      {"enough to retreat", C::soldiers_for_retreat, true, 0, Cmp::greater,
       [](D& d, I&) { d.global_player->unit_count = 6; }, true},
      {"persuasion with no skill never succeeds", C::player_persuaded, true, 0, Cmp::equal, none, false},
      {"can pay", C::player_paid, true, 1000, Cmp::equal, none, true},
      {"cannot pay, expected not to", C::player_paid, false, 1001, Cmp::equal, none, true},
  };
  // A copy by value taken before the first row, so king, clan, home, old_clan and unit_count do
  // not carry over. Army powers, tavern info, the townsman's memory and the respondent's relation
  // do carry over: a row that reads them must set them or stand before the rows that change them.
  const auto fresh = *dialog->global_player;
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.what);
    *dialog->global_player = fresh;
    dialog->SetDialog(EnumInsertUnit::player, EnumDialogParam::acquainted, 0);
    info->fame = info->respect = 0;
    // Exactly 1000, so the row with price 1000 can pay and the row with 1001 cannot.
    Money(1000);
    if (c.setup) c.setup(*dialog, *info);
    auto e = Test(c.kind, c.value_bool, c.value_int);
    // The Test helper takes neither compare nor value_float, so both are set on the finished
    // element.
    e->compare = c.compare;
    // The limit for the power ratio: 400 against 100 gives 4, and 100 / 4 = 25 stays below it.
    e->value_float = 30;
    EXPECT_EQ(dialog->CheckConditionElement(*e), c.holds);
    EXPECT_EQ(info->money, 1000) << "testing never charges";
  }
}

TEST_F(DialogConditions, ListsOfOneOrAll) {
  auto one = Guard({}, EnumDialogConditionType::one);
  auto all = Guard({}, EnumDialogConditionType::all);
  // Without elements, "one" finds none that holds and fails, while "all" finds none that fails and
  // holds. An empty "one" list therefore serves as a guard that never holds.
  EXPECT_FALSE(dialog->CheckCondition(one));
  EXPECT_TRUE(dialog->CheckCondition(all));
  // In both lists the deciding element comes second, so a check that looked at the first element
  // alone would give the opposite result.
  one->element = {Test(C::player_female), Test(C::player_male)};
  all->element = {Test(C::player_male), Test(C::player_female)};
  EXPECT_TRUE(dialog->CheckCondition(one));
  EXPECT_FALSE(dialog->CheckCondition(all));
  all->type = static_cast<EnumDialogConditionType>(5);
  EXPECT_FALSE(dialog->CheckCondition(all)) << "another list type";
  EXPECT_TRUE(dialog->CheckCondition(nullptr)) << "no guard";
}

// A priced reply is offered for nothing and charged once, when pressed and affordable.
TEST_F(DialogConditions, APricedReplyChargesOnlyWhenPressed) {
  auto root = Node(EnumDialogType::normal, {45});
  auto paid = Node(EnumDialogType::normal, {26}, {50});
  // This one condition works twice: when the replies are listed it only tests the price, and when
  // the button is pressed it takes the money.
  paid->condition = Guard({Test(C::player_paid, true, 300)});
  auto unpaid = Node(EnumDialogType::normal, {14}, {51});
  unpaid->condition = Guard({Test(C::player_paid, false, 300)});  // only a player who cannot pay
  root->element = {paid, unpaid, Node(EnumDialogType::back)};
  paid->element = {Node(EnumDialogType::back)};
  Tree({root});
  Open();
  // With 1000 the player can pay 300, so the guard that expects false fails. The paid reply is
  // left at position 0 and Back at position 1.
  ASSERT_EQ(Captions().size(), 2u) << "the unpaid reply is not offered to a player who can pay";
  EXPECT_EQ(info->money, 1000) << "offering the reply charged nothing";
  Press(0);
  EXPECT_EQ(dialog->answer, Row(26) + " ");
  // 1000 - 300 = 700.
  EXPECT_EQ(info->money, 700);
  ASSERT_FALSE(dialog->feed.empty());
  EXPECT_EQ(dialog->feed.back(), Functions::GetColorText("-", eng::Color::red()) + Slot("300", 4));
  // Position 0 now means the paid node's own Back button, not the paid reply pressed before.
  // Listing the root again tests the price a second time, which must leave the 700 alone.
  Press(0);  // back: the first node's replies are listed again
  EXPECT_EQ(info->money, 700);

  // The melody list's buttons pay through their own condition, with the fallback.
  Money(50);
  // The node has no children, so its six buttons come from the node type.
  auto musician = Node(EnumDialogType::melody_list, {174});
  Tree({musician});
  Open();
  ASSERT_EQ(dialog->button_dialog.size(), 6u);
  Press(2);
  EXPECT_EQ(info->money, 50);
  // Several refusals are possible, so whichever row is picked passes. These texts carry no
  // trailing blank, unlike an answer built from a node's groups, such as Row(26) + " " above.
  EXPECT_TRUE(dialog->answer == Row(20) || dialog->answer == Row(163) || dialog->answer == Row(165)) << dialog->answer;
  Money(150);
  Open();
  Press(2);
  // The melody costs 100: 150 - 100 = 50 here, while the 50 of the first attempt was too little
  // and stayed untouched.
  EXPECT_EQ(info->money, 50);
  EXPECT_EQ(dialog->answer, Row(175));
}

}  // namespace BANNERET_UNIT
