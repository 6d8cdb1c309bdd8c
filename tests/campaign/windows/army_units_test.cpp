// The army window on the campaign map: recruiting within money, leadership and level in that
// order, the army size limit, a volunteer list recruited empty, and upgrades spending the
// group's pooled experience.
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/windows/gwn_units.h"
#include "data/sc_info.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_label.h"

namespace BANNERET_UNIT {

// Drives window 2, the army window: each test sets types, money and skill in the campaign data,
// hands the window a group list with its kind and unit price, presses buttons by name and reads
// back the lists, the money and the widget texts. The same window serves for recruiting from a
// pool into the player's army and for upgrading groups of that army, and the kind given to
// OpenUnits tells it which. After a test edits the army's list by hand it calls ColculateSolders
// before the window is used again.
class ArmyUnitsTest : public test::ArmyWindowsTest {};

TEST_F(ArmyUnitsTest, RecruitingRefusesMoneyThenAFullSquadThenTheLevelCap) {
  const int type = PlainType(1);
  ClassGlobalUnit& t = TypeOf(1, type);
  t.price_index = 2;
  info->difficulty = 3;
  info->clan[0]->units[0]->level = 10;  // recruits up to level 10 + 8 - 6 = 12
  struct Case {
    const char* what;
    int level;
    int money;
    int leadership;  // 1: a squad of 1, full with the player alone
    const char* toast;
  };
  // The later cases break several rules at once, so the toast shows which one is checked first. In
  // the last, a level 13 soldier costs 2 x 13 x 5 = 130 against 119 in hand, the squad is full and
  // the level is too high, yet the answer is about money.
  const Case cases[] = {
      {"level 12 joins", 12, 1000000, 30, ""},
      {"level 13 is refused", 13, 1000000, 30, "You can not recruit soldiers with this level. Increase your level"},
      {"a full squad before the level", 13, 1000000, 1, "The squad is full. Increase leadership."},
      {"money before everything", 13, 2 * 12 * 5 - 1, 1, "No money."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.level = c.level;
    info->money = c.money;
    SetSkill(EnumSkill::Leadership, c.leadership);
    auto pool = Pool({Make(1, type, 3)});
    OpenUnits(pool, EnumGwnTypeUnits::volunteers, 5);
    // A toast left by the case before would otherwise be read as this one's answer, above all
    // where none is expected.
    ClearToast();
    const int before = ArmyCount();
    Press(2, "button_recruit");
    EXPECT_EQ(Toast(), c.toast);
    const bool joined = std::string(c.toast).empty();
    EXPECT_EQ(ArmyCount(), before + (joined ? 1 : 0));
    EXPECT_EQ(pool->unit.at(0)->count, joined ? 2 : 3);
    // The price is taken for a recruit who joined: at level 12 that is 2 x 12 x 5 = 120. A refusal
    // must leave the money as it was.
    EXPECT_EQ(info->money, c.money - (joined ? gwn_army::RecruitPrice(info, t, 5) : 0));
    w->Close();
  }
  // The type still has level 13 from the last case, so the price here is 130.
  EXPECT_EQ(gwn_army::RecruitPrice(info, t, 5), 2 * 13 * 5) << "price_index x level x unit price, no equipment outside clan 0";
}

TEST_F(ArmyUnitsTest, TheArmyHoldsWhatLeadershipAllows) {
  const int type = PlainType(1);
  TypeOf(1, type).level = 1;
  struct Case {
    int leadership;
    int limit;
  };
  // The limit counts the player too: at leadership 10 nine recruits join and 31 of the 40 stay in
  // the pool. The pool is larger than the highest limit, 23, so it is the limit that stops the
  // recruiting and not a lack of volunteers.
  for (const Case c : {Case{10, 10}, Case{15, 23}, Case{1, 1}}) {
    SCOPED_TRACE(c.leadership);
    SetSkill(EnumSkill::Leadership, c.leadership);
    auto pool = Pool({Make(1, type, 40)});
    OpenUnits(pool, EnumGwnTypeUnits::volunteers, 5);
    auto* units = Widget<gwn_units>(2);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->max_units, c.limit);
    Press(2, "button_recruit_all");
    EXPECT_EQ(ArmyCount(), c.limit) << "the player and the recruits";
    Frames(1, 1.0 / 60);
    EXPECT_EQ(units->bar_squad->text, "Squad  " + std::to_string(c.limit) + " / " + std::to_string(c.limit));
    EXPECT_EQ(Toast(), "The squad is full. Increase leadership.");
    w->Close();
    // Recruits are of clan 1, so dropping what is not clan 0 takes them out again and the next
    // case starts with room in the squad.
    std::erase_if(Army().unit, [](const Group& g) { return g->clan != 0; });
    game->script_unit->ColculateSolders();
  }
}

TEST_F(ArmyUnitsTest, AnEmptiedVolunteerListHidesTheRecruitPanelAndThePortrait) {
  const int a = PlainType(1, 0), b = PlainType(1, 1);
  TypeOf(1, a).level = TypeOf(1, b).level = 1;
  TypeOf(1, a).price_index = 1;
  TypeOf(1, b).price_index = 3;
  auto pool = Pool({Make(1, a, 2), Make(1, b, 1)});
  OpenUnits(pool, EnumGwnTypeUnits::tavern, 50);
  auto* units = Widget<gwn_units>(2);
  ASSERT_NE(units, nullptr);
  ASSERT_TRUE(units->recruit->gameObject()->activeSelf());
  EXPECT_EQ(units->label_count->text, "Tavern (3)");
  // Row 1 is the single soldier of type b. Recruiting him empties his group, the group is erased,
  // and the selected index 1 would point past the end of a list of one.
  Select(1);
  Press(2, "button_recruit");
  EXPECT_EQ(pool->unit.size(), 1u) << "the emptied group goes";
  EXPECT_EQ(w->list_index_0, 0) << "never past the last group";
  EXPECT_EQ(units->list->select_num, 0);
  // Read after b has been paid for, so the difference below covers the two soldiers of type a: 2 x
  // (1 x 1 x 50) = 100. Priced as b they would cost 300.
  const int money = info->money;
  Press(2, "button_recruit_all");
  EXPECT_TRUE(pool->unit.empty());
  EXPECT_EQ(info->money, money - 2 * (1 * TypeOf(1, a).level * 50)) << "each priced by its own type";
  EXPECT_FALSE(units->recruit->gameObject()->activeSelf());
  EXPECT_EQ(units->unit, nullptr);
  sc_body_screen* body = w->body_screen.get();
  ASSERT_NE(body, nullptr);
  for (const auto& spot : body->create_point) {
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->childCount(), 0) << "the portrait is cleared";
  }
  EXPECT_EQ(units->label_count->text, "Tavern (0)");
  EXPECT_EQ(CountOf(Army().unit, 1, a), 2);
  EXPECT_EQ(CountOf(Army().unit, 1, b), 1);

  // Groups emptied on the way out of the list skip none of the others.
  const int c = PlainType(1, 2);
  TypeOf(1, c).level = 1;
  // Three groups of one soldier each, so every recruit empties a group and shortens the list while
  // it is being walked. Stepping on after an erase would pass over a neighbour.
  auto three = Pool({Make(1, a, 1), Make(1, b, 1), Make(1, c, 1)});
  w->Close();
  OpenUnits(three, EnumGwnTypeUnits::volunteers, 5);
  Press(2, "button_recruit_all");
  EXPECT_TRUE(three->unit.empty());
  EXPECT_EQ(CountOf(Army().unit, 1, c), 1);
}

TEST_F(ArmyUnitsTest, UpgradesNeedMoreExperienceThanTheMaximumAndSpendOneMaximumEach) {
  // A type with somewhere to go, in the player's own army behind the player himself.
  int from = -1;
  const auto& units = info->clan[1]->units;
  // Takes the first ordinary soldier type, neither hero nor character, that has a type to upgrade
  // to; the null test comes first because the list may have gaps.
  for (size_t i = 1; i < units.size() && from < 0; ++i)
    if (units[i] && !units[i]->hero && !units[i]->character && units[i]->next_solder && !units[i]->next_solder->empty())
      from = static_cast<int>(i);
  ASSERT_GE(from, 0) << "the content has an upgradable soldier type";
  const int to = TypeOf(1, from).next_solder->front();
  struct Case {
    const char* what;
    int row;
    int experience;
    bool enabled;
  };
  // With a maximum of 100 the comparison is strict: 100 leaves the buttons off and 101 turns them
  // on. The last case has plenty of experience, so its place at entry 0 is the one thing that can
  // keep them off.
  const Case cases[] = {{"equal is not enough", 1, 100, false}, {"one more is", 1, 101, true}, {"entry 0 never", 0, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Army().unit.resize(1);
    auto g = Make(1, from, 4, c.experience);
    if (c.row == 0) {
      Army().unit.insert(Army().unit.begin(), g);
    } else {
      Army().unit.push_back(g);
    }
    game->script_unit->ColculateSolders();
    OpenUnits(info->player_global_unit, EnumGwnTypeUnits::squad, 5);
    Select(c.row);
    auto* w2 = Widget<gwn_units>(2);
    EXPECT_EQ(w2->button_upgrade->enabled(), c.enabled);
    EXPECT_EQ(w2->button_upgrade_type_random->enabled(), c.enabled);
    w->Close();
  }
  // 350 experience upgrades three soldiers of four: each takes one maximum, and the group
  // goes on while what is left reaches the maximum.
  Army().unit.resize(1);
  auto g = Make(1, from, 4, 350);
  Army().unit.push_back(g);
  game->script_unit->ColculateSolders();
  OpenUnits(info->player_global_unit, EnumGwnTypeUnits::squad, 5);
  Select(1);
  const int money = info->money;
  Press(2, "button_upgrade");
  auto* u = Widget<gwn_units>(2);
  ASSERT_TRUE(u->upgrade_window->gameObject()->activeSelf());
  Press(2, "button_window_upgrade_all");
  EXPECT_EQ(g->count, 1);
  // 350 - 3 x 100 = 50, which is below the maximum, so the fourth soldier keeps his type.
  EXPECT_EQ(g->experience, 50);
  EXPECT_EQ(CountOf(Army().unit, 1, to), 3);
  // An upgrade is charged at the price of the type reached, not of the type left.
  EXPECT_EQ(info->money, money - 3 * TypeOf(1, to).price_index * TypeOf(1, to).level * 5);
  EXPECT_FALSE(u->upgrade_window->gameObject()->activeSelf()) << "closed when the experience ran out";
  EXPECT_FALSE(u->button_upgrade->enabled());
}

}  // namespace BANNERET_UNIT

namespace BANNERET_UNIT {

// After a town's volunteers, the player menu's Squad shows the player's own army, not a
// recruit panel over it.
TEST_F(ArmyUnitsTest, ThePlayerMenusSquadShowsTheOwnArmyAfterATownsVolunteers) {
  // Opened first on a pool so that the window manager is left holding the volunteers' list and
  // kind. The menu's Squad button has to replace both, or the recruit panel would come up again.
  OpenUnits(Pool({Make(1, PlainType(1), 3)}), EnumGwnTypeUnits::volunteers, 5);
  w->Close();
  w->OpenWindow(static_cast<int>(EnumGWN::player));
  Frames(1, 1.0 / 60);
  Press(36, "button_3");
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::units));
  auto* units = Widget<gwn_units>(2);
  EXPECT_EQ(units->global_unit, info->player_global_unit);
  EXPECT_FALSE(units->recruit->gameObject()->activeSelf());
  EXPECT_EQ(units->label_count->text, Army().name_text + " (" + std::to_string(ArmyCount()) + ")");
}

}  // namespace BANNERET_UNIT
