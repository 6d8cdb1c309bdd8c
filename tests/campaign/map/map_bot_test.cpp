// The army bots: attack or retreat by the strength on both sides, sieges by the allied sum,
// the truce with one unit, a garrison that waits to be whole, the retreat without a refuge,
// rests after orders, and the bots the content database gives the computer armies.
#include <gtest/gtest.h>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_global_fight.h"
#include "engine/core/runtime.h"
#include "support/campaign_fixture.h"

namespace test {
namespace {

using Doing = sc_global_move::EnumDoing;

class MapBotTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // Clan 1 stands by itself: its own army counts in its allied sum.
    auto self = std::make_shared<ClassClanRespect>();
    self->clan1 = self->clan2 = static_cast<EnumClanName>(1);
    self->state = EnumClanRespectType::Union;
    info->current_mod->clan_respect.push_back(self);
    info->clan[1]->respect_clan[1] = static_cast<int>(info->current_mod->clan_respect.size()) - 1;
  }
  // An army of `soldiers` foot soldiers (power 1 each).
  sc_global_unit* Army(int clan, int soldiers, const eng::Vector3& at) {
    return Unit(clan, 0, {Entry(clan, 1, soldiers)}, at);
  }
  sc_global_unit* Building(int clan, int soldiers, const eng::Vector3& at, bool besiegeable = true) {
    sc_global_unit* b = Unit(clan, 1, {Entry(clan, 1, soldiers)}, at);
    b->script_build->build->siege = besiegeable;
    return b;
  }
  // Takes an army's bot off, so it neither moves nor decides.
  static void Still(sc_global_unit* u) { eng::Destroy(u->script_bot.get()); }
  // The bots' own look-arounds cancelled, so the test runs them.
  void Quiet() {
    for (const auto& u : game->unit)
      if (u && u->script_bot) u->script_bot->CancelInvoke();
  }
  // Files everyone in the sectors and quiets the bots.
  void Settle() {
    Frames(1);
    Quiet();
  }
  void Look(sc_global_unit* u) {
    u->script_bot->FindEnemy();
    u->script_bot->CancelInvoke();
  }
  static bool HeadsFor(const sc_global_unit* army, const sc_global_unit* target) {
    return army->script_move->move && army->script_move->target.get() == target->transform();
  }
};

TEST_F(MapBotTest, AttacksWhenSevenTenthsOfTheEnemyIsNoMoreThanItsAllies) {
  const struct {
    int enemy;
    bool attacks;
  } cases[] = {{14, true}, {15, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enemy);
    sc_global_unit* bot = Army(1, 6, {20, 0, 20});
    Army(1, 4, {25, 0, 20});  // an ally within sight: the sum is 10
    sc_global_unit* foe = Army(2, c.enemy, {30, 0, 20});
    sc_global_unit* refuge = Building(1, 5, {20, 0, 80});
    Still(foe);
    Settle();
    Look(bot);
    if (c.attacks) {
      EXPECT_EQ(bot->script_bot->enemy.get(), foe);
      EXPECT_TRUE(HeadsFor(bot, foe));
    } else {
      EXPECT_EQ(bot->script_bot->enemy.get(), nullptr);
      EXPECT_TRUE(HeadsFor(bot, refuge));
    }
    // The next case is far from this one.
    for (sc_global_unit* u : {bot, foe, refuge}) eng::Destroy(u->gameObject());
    Frames(1);
    for (auto& s : game->sector) s->unit.clear();
  }
}

TEST_F(MapBotTest, TownOfPowerNinetyIsBesiegedBySixtyThreeNotSixtyTwo) {
  for (int second : {23, 22}) {
    SCOPED_TRACE(second);
    sc_global_unit* bot = Army(1, 40, {20, 0, 20});
    Army(1, second, {22, 0, 25});
    sc_global_unit* town = Building(2, 30, {35, 0, 20});
    Settle();
    ASSERT_EQ(town->power, 90);
    Look(bot);
    sc_global_build& b = *town->script_build;
    if (second == 23) {
      EXPECT_EQ(bot->script_bot->enemy.get(), town);
      EXPECT_EQ(bot->script_move->doing, Doing::siege);
      EXPECT_EQ(bot->script_move->enemy_siege.get(), &b);
      EXPECT_EQ(b.status, EnumBuildStatus::Siege);
      EXPECT_EQ(b.siege->clan, 1);
      EXPECT_EQ(b.siege->unit, bot->index);
    } else {
      // Too weak for the town: the army neither besieges nor runs.
      EXPECT_EQ(bot->script_bot->enemy.get(), nullptr);
      EXPECT_EQ(bot->script_move->doing, Doing::idle);
      EXPECT_FALSE(bot->script_move->move);
      EXPECT_EQ(b.status, EnumBuildStatus::Normal);
    }
    for (auto& u : game->unit) eng::Destroy(u->gameObject());
    Frames(1);
    game->unit.clear();
    game->buildings.clear();
    for (auto& s : game->sector) s->unit.clear();
  }
}

TEST_F(MapBotTest, SiegeCampBreaksWhenTheTownIsStormedAndTheArmyMarchesOnIt) {
  sc_global_unit* bot = Army(1, 80, {20, 0, 20});
  sc_global_unit* town = Building(2, 30, {35, 0, 20});
  Settle();
  Look(bot);
  ASSERT_EQ(town->script_build->status, EnumBuildStatus::Siege);
  // The camp stays while the siege runs.
  Look(bot);
  EXPECT_EQ(bot->script_move->doing, Doing::siege);
  town->script_build->SiegeAttack();
  Look(bot);
  EXPECT_EQ(bot->script_move->enemy_siege.get(), nullptr);
  EXPECT_EQ(bot->script_bot->enemy.get(), town);
  EXPECT_TRUE(HeadsFor(bot, town));
}

TEST_F(MapBotTest, BattlesAndSiegesBetweenItsEnemiesAreLeftAlone) {
  // Clan 0 is at war with clan 1 here too, and clan 2 at war with both.
  auto war = std::make_shared<ClassClanRespect>();
  war->clan1 = static_cast<EnumClanName>(0);
  war->clan2 = static_cast<EnumClanName>(1);
  war->state = EnumClanRespectType::War;
  info->current_mod->clan_respect.push_back(war);
  info->clan[0]->respect_clan[1] = info->clan[1]->respect_clan[0] =
      static_cast<int>(info->current_mod->clan_respect.size()) - 1;
  const struct {
    const char* name;
    int besiegers;  // -1: the town is not besieged
    int other_side;  // clan of the first unit of the town's map battle; -1: no battle
    bool picked;
  } cases[] = {{"a town at peace", -1, -1, true},
               {"a town besieged by another enemy", 0, -1, false},
               {"a town besieged by its own clan", 1, -1, true},
               {"a town fighting another enemy", -1, 0, false},
               {"a town fighting an ally", -1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sc_global_unit* bot = Army(1, 50, {20, 0, 20});
    sc_global_unit* town = Building(2, 10, {30, 0, 20});
    sc_global_unit* other = Army(c.other_side < 0 ? 0 : c.other_side, 1, {-120, 0, -120});
    Still(other);
    Settle();
    if (c.besiegers >= 0) {
      town->script_build->status = EnumBuildStatus::Siege;
      town->script_build->siege->clan = c.besiegers;
    }
    eng::Object* marker = Make("fight");
    if (c.other_side >= 0) {
      auto* f = marker->AddComponent<sc_global_fight>();
      f->units_all_1 = {other};
      f->units_all_2 = {town};
      town->fight = f;
    }
    Look(bot);
    EXPECT_EQ(bot->script_bot->enemy.get() == town, c.picked);
    for (eng::Object* o : {bot->gameObject(), town->gameObject(), other->gameObject(), marker}) eng::Destroy(o);
    Frames(1);
    game->unit.clear();
    game->buildings.clear();
    for (auto& s : game->sector) s->unit.clear();
  }
}

TEST_F(MapBotTest, TruceUnitIsNeverPickedUntilTheTruceEnds) {
  sc_global_unit* bot = Army(1, 20, {20, 0, 20});
  sc_global_unit* foe = Army(2, 1, {30, 0, 20});
  foe->index = 17;
  Still(foe);
  Frames(1);
  bot->SetIgnoreUnit(17);
  bool picked = false;
  float t = 0;
  for (; t < 118; t += 0.1f) {
    Frames(1, 0.1);
    picked = picked || bot->script_bot->enemy.get() == foe;
  }
  EXPECT_FALSE(picked);
  for (; t < 126 && !picked; t += 0.1f) {
    Frames(1, 0.1);
    picked = bot->script_bot->enemy.get() == foe;
  }
  EXPECT_TRUE(picked);
  EXPECT_EQ(bot->global_unit->ignore_unit, -1);
}

TEST_F(MapBotTest, GarrisonWaitsInsideUntilWholeAndHealed) {
  const struct {
    int count, alive, min_units;
    bool leaves;
  } cases[] = {{10, 5, 5, false}, {4, 4, 5, false}, {10, 10, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << "/" << c.alive << " min " << c.min_units);
    sc_global_unit* home = Building(1, 10, {20, 0, 20});
    sc_global_unit* bot = Unit(1, 0, {Entry(1, 1, c.count, c.alive)}, {20, 0, 20});
    bot->global_unit->min_units = c.min_units;
    Frames(1);
    bot->timer_10_hide = 1e9f;  // no refills or healing during the test
    bot->script_move->Hide(true, home->transform());
    bool left = false;
    for (int k = 0; k < 2000 && !left; ++k) {
      Frames(1, 0.1);
      left = !bot->hide;
    }
    EXPECT_EQ(left, c.leaves);
    for (sc_global_unit* u : {home, bot}) eng::Destroy(u->gameObject());
    Frames(1);
    game->unit.clear();
    game->buildings.clear();
    for (auto& s : game->sector) s->unit.clear();
  }
}

TEST_F(MapBotTest, RetreatGoesToTheNearestBuildingNotAtWarWithinAHundredMetres) {
  const struct {
    const char* name;
    int clan;
    float distance;
    bool refuge;
  } cases[] = {{"an own town at 60 m", 1, 60, true},
               {"a neutral town at 99 m", 0, 99, true},
               {"an own town at 101 m", 1, 101, false},
               {"an enemy town at 60 m", 2, 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sc_global_unit* bot = Army(1, 5, {20, 0, 20});
    sc_global_unit* foe = Army(2, 50, {30, 0, 20});
    sc_global_unit* town = Building(c.clan, 1, {20, 0, 20 + c.distance});
    Still(foe);
    Settle();
    const eng::Vector3 at = bot->transform()->position();
    Look(bot);
    sc_global_bot& ai = *bot->script_bot;
    EXPECT_EQ(HeadsFor(bot, town), c.refuge);
    EXPECT_EQ(ai.move_timer, 0.0f);
    EXPECT_GE(ai.move_timer_max, 10.0f);
    EXPECT_LE(ai.move_timer_max, 20.0f);
    if (!c.refuge) {
      EXPECT_FALSE(bot->script_move->move);
      Frames(20, 0.1);
      EXPECT_EQ(bot->transform()->position(), at);
    }
    for (sc_global_unit* u : {bot, foe, town}) eng::Destroy(u->gameObject());
    Frames(1);
    game->unit.clear();
    game->buildings.clear();
    for (auto& s : game->sector) s->unit.clear();
  }
}

TEST_F(MapBotTest, WanderDecisionWaitsTenToTwentySecondsAfterARetreatWithoutRefuge) {
  sc_global_unit* bot = Army(1, 5, {20, 0, 20});
  sc_global_unit* foe = Army(2, 50, {30, 0, 20});
  Still(foe);
  Settle();
  Look(bot);
  const float wait = bot->script_bot->move_timer_max;
  ASSERT_GE(wait, 10.0f);
  // Nothing is decided before the wait is over; the look-arounds are off, so only the
  // wander clock runs.
  Frames(static_cast<int>(wait * 10) - 2, 0.1);
  EXPECT_GT(bot->script_bot->move_timer, wait - 0.5f);
  Frames(5, 0.1);
  EXPECT_LT(bot->script_bot->move_timer, 1.0f);
}

TEST_F(MapBotTest, TaskOfTheClanSuspendsLookingAndWandering) {
  sc_global_unit* bot = Army(1, 50, {20, 0, 20});
  sc_global_unit* foe = Army(2, 1, {30, 0, 20});
  Still(foe);
  Settle();
  bot->script_move->doing = Doing::defence;
  Look(bot);
  EXPECT_EQ(bot->script_bot->enemy.get(), nullptr);
  // The task ends when the army arrives: the bot rests 20 to 30 s.
  bot->script_move->Stop();
  EXPECT_EQ(bot->script_move->doing, Doing::idle);
  EXPECT_GE(bot->script_bot->move_timer_max, 20.0f);
  EXPECT_LE(bot->script_bot->move_timer_max, 30.0f);
}

TEST_F(MapBotTest, GoToBuildSendsTheArmyAndRests) {
  sc_global_unit* bot = Army(1, 5, {20, 0, 20});
  sc_global_unit* castle = Building(1, 5, {-60, 0, 20});
  Settle();
  info->global_unit_transform.clear();
  for (const auto& u : game->unit) info->global_unit_transform.emplace_back(u->transform());
  bot->script_bot->GoToBuild(castle->index);
  EXPECT_TRUE(HeadsFor(bot, castle));
  EXPECT_GE(bot->script_bot->move_timer_max, 20.0f);
  // An index of no building is logged and changes nothing.
  bot->script_move->Stop();
  bot->script_bot->GoToBuild(40);
  EXPECT_FALSE(bot->script_move->move);
  EXPECT_TRUE(LogHas("no building 40"));
}

TEST_F(MapBotTest, PlayersArmyIsNotDriven) {
  sc_global_unit* player = Army(0, 5, {20, 0, 20});
  Building(1, 5, {25, 0, 20});
  Frames(1);
  EXPECT_FALSE(player->script_bot->enabled());
  // Re-enabled with the other map units, it still leaves the army to the player.
  player->script_bot->SetEnabled(true);
  Frames(300, 0.1);
  EXPECT_FALSE(player->script_move->move);
}

// The content database gives every computer army a bot, and none to the player's army or
// the buildings.
class MapBotCreationTest : public CampaignTest {};

TEST_F(MapBotCreationTest, ComputerArmiesGetBotsWhereTheDatabaseCreatesThem) {
  map_life = true;
  Build();
  StartScene();
  Frames(2);
  ASSERT_GE(info->global_unit_transform.size(), 3u);
  const auto bot_of = [&](size_t i) { return info->global_unit_transform[i]->gameObject()->GetComponent<sc_global_bot>(); };
  EXPECT_EQ(bot_of(0), nullptr);  // the player's army
  ASSERT_NE(bot_of(1), nullptr);  // the enemy king's army
  EXPECT_TRUE(bot_of(1)->enabled());
  EXPECT_EQ(bot_of(1)->script_unit->index, 1);
  EXPECT_EQ(bot_of(2), nullptr);  // the town
}

}  // namespace
}  // namespace test
