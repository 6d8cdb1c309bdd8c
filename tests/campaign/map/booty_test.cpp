// Booty: the money of the enemy's soldiers, the objects they drop and the prisoners taken
// (seeded counts against their odds), who is never taken, clearing; the booty window after
// a pause, the window of a taken town and the king's paid recruiting.
#include <gtest/gtest.h>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/map_fixture.h"
#include "campaign/windows/global_windows.h"

namespace BANNERET_UNIT {

// Battles are set up as records in the fight info, FU_0 for the player's side and FU_1 for the
// enemy's. Booty then fills the money, objects and prisoners that the tests compare with their
// odds. The later tests use the same map to check which window opens and what recruiting costs.
class BootyTest : public test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    ASSERT_TRUE(game->script_fight);
    fight = game->script_fight.get();
    // Shared with the game, so a change to its booting skill in a test reaches the next call of
    // Booty.
    player = std::make_shared<ClassGlobalMapUnit>();
    game->player_global_unit = player;
    // The enemy's foot soldiers can drop two objects; the riders none.
    *info->clan[2]->units[1]->booty = {5, 6};
  }

  // Index 0 marks the player's own record; other indices on his side count as allies. The soldiers
  // are summed only after the entries are in place, since before that there is nothing to count.
  static std::shared_ptr<ClassGlobalMapUnit> Record(int index, std::vector<std::shared_ptr<ClassGlobalTypeUnit>> entries) {
    auto r = std::make_shared<ClassGlobalMapUnit>();
    r->index = index;
    r->unit = std::move(entries);
    r->ColculateSolders();
    return r;
  }

  global_windows* windows = nullptr;
  sc_fight_info* fight = nullptr;
  std::shared_ptr<ClassGlobalMapUnit> player;
};

TEST_F(BootyTest, TenMoneyForEveryEnemySoldierWhateverTheSkills) {
  const struct {
    int booting, difficulty, own, allies;
  } cases[] = {{0, 0, 10, 0}, {500, 0, 10, 10}, {0, 3, 0, 10}, {100, 1, 0, 0}};
  for (const auto& c : cases) {
    player->booting = c.booting;
    info->difficulty = c.difficulty;
    fight->FU_0 = {Record(0, {Entry(0, 1, c.own)}), Record(3, {Entry(1, 1, c.allies)})};
    // 20 + 10 + 12 make 42 soldiers, so 420 money in each case, even where the player brought
    // nobody.
    fight->FU_1 = {Record(5, {Entry(2, 1, 20), Entry(2, 2, 10)}), Record(6, {Entry(2, 1, 12)})};
    game->Booty();
    EXPECT_TRUE(fight->booty->active);
    EXPECT_EQ(fight->booty->money, 420) << c.booting << " " << c.difficulty;
    EXPECT_EQ(fight->info->player_count, c.own);
    EXPECT_EQ(fight->info->friend_count, c.allies);
    // Covers 0 of 10 as well as 0 of 0, where the share would have a zero divisor.
    if (c.own == 0) {
      EXPECT_TRUE(fight->booty->objects.empty()) << "no share of the player's own: no drops";
      EXPECT_TRUE(fight->prisoner.empty()) << "and no prisoners";
    }
  }
}

// Share is the player's own soldiers out of all on his side: 50 beside 50 allies is a half.
// Booting 100 at difficulty 0 gives b = 20 + 25 = 45; m = 55 is raised to 100, so 0.45. Booting
// 5000 gives b = 1025 over the capped m of 1000, so every foot soldier drops something.
TEST_F(BootyTest, DropsAndPrisonersFollowTheSkillDifficultyAndShare) {
  // Drops: share x b / m, b = booting / 5 - 5 x difficulty + 25, m = b + 10 within
  // 100..1000. Prisoners: share / (5 x difficulty + 5).
  const struct {
    const char* name;
    int booting, difficulty, own, allies;
    double drop, prisoner;
  } cases[] = {
      {"booting 100, difficulty 0: b 45, m 100", 100, 0, 50, 0, 0.45, 0.2},
      {"booting 500, difficulty 0: b 125, m 135", 500, 0, 50, 0, 125.0 / 135, 0.2},
      {"booting 0, difficulty 2: b 15, m 100", 0, 2, 50, 0, 0.15, 1.0 / 15},
      {"allies as many as the player's own halve both", 100, 0, 50, 50, 0.225, 0.1},
      {"booting 5000 stops at m 1000", 5000, 0, 50, 0, 1.0, 0.2},
  };
  // Large enough that the tolerances below are about three standard deviations or more, while a
  // wrong formula still shows.
  constexpr int kSoldiers = 2000;
  for (const auto& c : cases) {
    player->booting = c.booting;
    info->difficulty = c.difficulty;
    fight->FU_0 = {Record(0, {Entry(0, 1, c.own)}), Record(3, {Entry(1, 1, c.allies)})};
    fight->FU_1 = {Record(5, {Entry(2, 1, kSoldiers), Entry(2, 2, 300)})};
    game->Booty();
    int foot_drops = 0;
    for (const auto& item : fight->booty->objects) {
      ASSERT_TRUE(item->index == 5 || item->index == 6) << "only from the foot soldiers' list";
      EXPECT_GE(item->condition, 0);
      EXPECT_LE(item->condition, 49);
      EXPECT_GE(item->health, 0);
      EXPECT_LE(item->health, 49);
      ++foot_drops;
    }
    // Riders are left out of the divisor because their list is empty; the prisoners' odds further
    // down count all 2300.
    EXPECT_NEAR(foot_drops / static_cast<double>(kSoldiers), c.drop, 0.035) << c.name;
    // Riders are prisoners too, though they drop nothing.
    int prisoners = 0;
    for (const auto& p : fight->prisoner) {
      EXPECT_EQ(p->clan, 2);
      EXPECT_EQ(p->count_alive, 0) << "prisoners count as wounded";
      // An entry stands for many soldiers, so the counts are summed, not the entries.
      prisoners += p->count;
    }
    EXPECT_NEAR(prisoners / static_cast<double>(kSoldiers + 300), c.prisoner, 0.03) << c.name;
  }
}

TEST_F(BootyTest, LordsAndCharactersAreNeverPrisonersAndATypeMakesOneEntry) {
  // With difficulty 0 and no allies the odds are 1 / (5 x 0 + 5), one in five.
  info->difficulty = 0;
  fight->FU_0 = {Record(0, {Entry(0, 1, 10)})};
  fight->FU_1 = {Record(5, {Entry(2, 0, 50), Entry(2, 1, 30, 30, true), Entry(2, 1, 100), Entry(2, 2, 100)}),
                 Record(6, {Entry(2, 1, 100)})};
  game->Booty();
  ASSERT_EQ(fight->prisoner.size(), 2u) << "one entry for the foot soldiers of both records, one for the riders";
  // Entries follow the order in which the types first appear among the enemy's records.
  EXPECT_EQ(fight->prisoner[0]->type, 1);
  EXPECT_EQ(fight->prisoner[1]->type, 2);
  // 200 foot soldiers at 1 in 5; the lord's entry of 30 and the 50 characters add none.
  EXPECT_NEAR(fight->prisoner[0]->count, 40, 18);
  // 100 riders at one in five give 20 on average, and 13 either way is about three standard
  // deviations.
  EXPECT_NEAR(fight->prisoner[1]->count, 20, 13);

  // A second battle starts afresh; clearing empties everything.
  fight->FU_1 = {Record(5, {Entry(2, 0, 50)})};
  game->Booty();
  EXPECT_TRUE(fight->prisoner.empty());
  EXPECT_TRUE(fight->booty->objects.empty()) << "characters' type drops nothing";
  // 50 x 10: characters do bring money, and the first battle's 3800 is replaced, not added to.
  EXPECT_EQ(fight->booty->money, 500);
  game->BootyClear();
  EXPECT_FALSE(fight->booty->active);
  EXPECT_EQ(fight->booty->money, 0);
}

TEST_F(BootyTest, AnUnknownUnitTypeBringsOnlyItsMoney) {
  fight->FU_0 = {Record(0, {Entry(0, 1, 10)})};
  // Money needs only the head count: 40 + 5 soldiers make 450 though neither entry yields anything
  // else.
  fight->FU_1 = {Record(5, {Entry(2, 9, 40), Entry(7, 1, 5)})};
  game->Booty();
  EXPECT_EQ(fight->booty->money, 450);
  EXPECT_TRUE(fight->booty->objects.empty());
  EXPECT_TRUE(fight->prisoner.empty());
  EXPECT_TRUE(LogHas("booty: no unit type 9 of clan 2"));
}

TEST_F(BootyTest, APausedMapOpensTheBootyWindowOnceThePauseEnds) {
  // Paused before the booty starts, so the wait meets the pause from its first look.
  game->pause = true;
  game->StartBooty();
  Frames(300);
  EXPECT_EQ(windows->current_window, -1) << "waits through the pause";
  game->pause = false;
  Frames(6);  // the next look comes within 0.05 s
  EXPECT_EQ(windows->current_window, 14);
  EXPECT_EQ(windows->history, std::vector<int>{14});
}

TEST_F(BootyTest, TheKingIsAskedAboutATownHisClanTook) {
  sc_global_unit* king = Unit(0, 0, {Entry(0, 1, 30)});
  king->global_unit->king = 1;
  sc_global_unit* town = Unit(2, 1, {Entry(2, 1, 5)}, {20, 0, 0});
  Frames(1);
  // Earlier windows are put into the history so that its reset can be seen.
  windows->history = {8, 5};
  town->Loss(king->global_unit);
  EXPECT_EQ(windows->current_window, 21);
  EXPECT_EQ(windows->history, std::vector<int>{21}) << "the history starts anew";
  EXPECT_EQ(windows->global_town_loss.get(), town);
  // The town already belongs to clan 0 by now, so the clan that lost it has to be kept separately.
  EXPECT_EQ(windows->town_loss_clan, 2);
  EXPECT_EQ(town->global_unit->clan, 0);
}

// Level 3 and 6 soldiers cost 10 x 3 x 6 = 180. Exactly 180 is enough; with 179 the recruiting is
// refused and nothing is taken.
TEST_F(BootyTest, PaidRecruitingCostsTenPerLevelAndSoldier) {
  info->clan[1]->units[2]->level = 3;
  const struct {
    int money;
    bool paid;
    int left;
  } cases[] = {{180, true, 0}, {179, false, 179}, {1000, true, 820}};
  for (const auto& c : cases) {
    info->money = c.money;
    info->money_current.clear();
    EXPECT_EQ(game->AddSoldersOldClan(Entry(1, 2, 6)), c.paid) << c.money;
    EXPECT_EQ(info->money, c.left) << c.money;
  }
  EXPECT_FALSE(game->AddSoldersOldClan(Entry(1, 7, 6))) << "no such unit type";
  EXPECT_TRUE(LogHas("recruits of no unit type"));
}

}  // namespace BANNERET_UNIT
