// The town logic: the siege clock from Siege to Attack and back, the refills of the recruit
// pools and the arena, the market roll and its price counters, and bad content indexes.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_fight.h"
#include "data/sc_info_simple.h"
#include "engine/core/runtime.h"

namespace test {
namespace {

class MapTownTest : public MapTest {
 protected:
  // A besiegeable town of `clan` with 30 foot soldiers, started by the next frame.
  sc_global_unit* Town(int clan = 1, int type = 1) {
    sc_global_unit* t = Unit(clan, type, {Entry(clan, 1, 30)}, {20, 0, 20});
    t->script_build->build->siege = true;
    return t;
  }
  // An army whose bot is taken off, so nothing but the test moves it; started, as its
  // squad skills are set at its start.
  sc_global_unit* Army(int clan, int engineering = 0) {
    sc_global_unit* a = Unit(clan, 0, {Entry(clan, 1, 10)}, {-120, 0, -120});
    eng::Destroy(a->script_bot.get());
    Frames(1);
    a->global_unit->engineering = engineering;
    return a;
  }
  // Seconds of 0.1 s frames until `done`, at most `limit`.
  float RunUntil(const std::function<bool()>& done, float limit) {
    float t = 0;
    while (!done() && t < limit) {
      Frames(1, 0.1);
      t += 0.1f;
    }
    return t;
  }
};

TEST_F(MapTownTest, SiegeReachesTheAttackByTheBesiegersEngineering) {
  const struct {
    int engineering;
    float seconds;
  } cases[] = {{0, 100.0f}, {50, 50.0f}, {100, 33.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.engineering);
    sc_global_unit* town = Town();
    sc_global_unit* army = Army(2, c.engineering);
    Frames(1);
    sc_global_build& b = *town->script_build;
    b.Siege(army);
    EXPECT_EQ(b.status, EnumBuildStatus::Siege);
    EXPECT_EQ(b.siege->clan, 2);
    EXPECT_EQ(b.siege->unit, army->index);
    const float t = RunUntil([&] { return b.status != EnumBuildStatus::Siege; }, 200);
    EXPECT_EQ(b.status, EnumBuildStatus::Attack);
    EXPECT_NEAR(t, c.seconds, 0.15f);
    EXPECT_EQ(b.siege->process, 0.0f);
    b.SiegeFalse();
  }
}

TEST_F(MapTownTest, SecondSiegeChangesNothingAndTheOwnerHearsOnce) {
  sc_global_unit* town = Town();
  sc_global_unit* first = Army(2, 0);
  sc_global_unit* second = Army(2, 100);
  // Two armies of the owners, free to relieve the town.
  for (float z : {60.0f, 80.0f}) Unit(1, 0, {Entry(1, 1, 20)}, {-100, 0, z});
  Frames(1);
  sc_global_build& b = *town->script_build;
  auto* owners = Make("clan ai")->AddComponent<sc_clan_ai>();
  owners->clan = info->clan[1];
  owners->script_game = game;
  owners->script_info = info;
  info->clan[1]->clan_ai = owners;
  b.Siege(first);
  Frames(10, 0.1);
  const float process = b.siege->process;
  b.Siege(second);
  EXPECT_EQ(b.siege->unit, first->index);
  EXPECT_EQ(b.siege->speed, 1.0f);
  EXPECT_EQ(b.siege->process, process);
  ASSERT_EQ(owners->squad.size(), 1u) << "the owners hear of the siege once";
  EXPECT_EQ(owners->squad[0]->doing, static_cast<int>(sc_global_move::EnumDoing::defence));
  EXPECT_EQ(owners->squad[0]->target.get(), town);
  // Nor does a siege start while the storm is on.
  b.SiegeAttack();
  b.Siege(second);
  EXPECT_EQ(b.status, EnumBuildStatus::Attack);
  EXPECT_EQ(b.siege->unit, first->index);
}

TEST_F(MapTownTest, StormEndsAfterThirtySecondsHeldDuringAMapBattle) {
  sc_global_unit* town = Town();
  sc_global_unit* army = Army(2);
  Frames(1);
  sc_global_build& b = *town->script_build;
  b.Siege(army);
  b.SiegeAttack();
  Frames(200, 0.1);  // 20 s of storm
  ASSERT_EQ(b.status, EnumBuildStatus::Attack);
  // A map battle at the walls holds the clock at 0.
  // (A marker that stands still: a running one with no sides would end at once.)
  eng::Object* marker = Make("fight");
  town->fight = marker->AddComponent<sc_global_fight>();
  town->fight->SetEnabled(false);
  Frames(400, 0.1);
  EXPECT_EQ(b.status, EnumBuildStatus::Attack);
  EXPECT_EQ(b.siege->process, 0.0f);
  town->fight = nullptr;
  EXPECT_GT(RunUntil([&] { return b.status != EnumBuildStatus::Attack; }, 60), 29.8f);
  EXPECT_EQ(b.status, EnumBuildStatus::Normal);
  EXPECT_EQ(b.siege->clan, 0);
  EXPECT_EQ(b.siege->unit, 0);
}

TEST_F(MapTownTest, StormEndsOnceTheBesiegersOwnTheTown) {
  sc_global_unit* town = Town();
  sc_global_unit* army = Army(2);
  Frames(1);
  sc_global_build& b = *town->script_build;
  b.Siege(army);
  b.SiegeAttack();
  Frames(5, 0.1);
  ASSERT_EQ(b.status, EnumBuildStatus::Attack);
  town->NewClan(2);
  Frames(1, 0.1);
  EXPECT_EQ(b.status, EnumBuildStatus::Normal);
}

TEST_F(MapTownTest, PausedCampaignStopsTheSiegeClock) {
  sc_global_unit* town = Town();
  sc_global_unit* army = Army(2, 100);
  Frames(1);
  sc_global_build& b = *town->script_build;
  b.Siege(army);
  game->pause = true;
  Frames(500, 0.1);
  EXPECT_EQ(b.siege->process, 0.0f);
  game->pause = false;
  Frames(10, 0.1);
  EXPECT_NEAR(b.siege->process, 3.0f, 0.01f);
}

// Refill odds over seeded runs: clans with many unit types, so that a refill that runs gives
// at least one entry all but surely and the pool's odds are the step's.
TEST_F(MapTownTest, EmptyPoolsRefillWithTheirOdds) {
  for (int c : {0, 1})
    for (int i = 3; i < 24; ++i) info->clan[static_cast<size_t>(c)]->units.push_back(Type(c, i, 1, false));
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  constexpr int kRuns = 6000;
  int volunteers = 0, mercenaries = 0, mine = 0, lo = 100, hi = 0, merc_lo = 100, merc_hi = 0;
  for (int k = 0; k < kRuns; ++k) {
    b.recruit->unit.clear();
    b.mercenary->unit.clear();
    b.my_soldiers->unit.clear();
    b.Timer300();
    EXPECT_GE(b.timer_300, 290.0f);
    EXPECT_LE(b.timer_300, 310.0f);
    if (!b.recruit->unit.empty()) {
      ++volunteers;
      const ClassGlobalTypeUnit& e = *b.recruit->unit[0];
      EXPECT_EQ(e.clan, 1);
      EXPECT_EQ(e.type, 0);
      EXPECT_EQ(e.count, e.count_alive);
      lo = std::min(lo, e.count);
      hi = std::max(hi, e.count);
    }
    mercenaries += !b.mercenary->unit.empty();
    mine += !b.my_soldiers->unit.empty();
    for (const auto& e : b.mercenary->unit) {
      EXPECT_EQ(e->clan, 1);
      merc_lo = std::min(merc_lo, e->count);
      merc_hi = std::max(merc_hi, e->count);
    }
    for (const auto& e : b.my_soldiers->unit) {
      EXPECT_EQ(e->clan, 0);
      EXPECT_NE(e->type, 0);  // the player's lord type is never for hire
    }
  }
  EXPECT_NEAR(volunteers / double(kRuns), 2.0 / 3, 0.025);
  EXPECT_NEAR(mercenaries / double(kRuns), 2.0 / 3, 0.025);
  EXPECT_NEAR(mine / double(kRuns), 0.5, 0.025);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 9);
  EXPECT_EQ(merc_lo, 1);
  EXPECT_EQ(merc_hi, 4);
}

TEST_F(MapTownTest, FullPoolsAreNotRefilled) {
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  for (int k = 0; k < 50; ++k) {
    b.recruit->unit = {Entry(1, 0, 1)};
    b.mercenary->unit = {Entry(1, 1, 1)};
    b.my_soldiers->unit = {Entry(0, 1, 1)};
    b.Timer300();
    EXPECT_EQ(b.recruit->unit.size(), 1u);
    EXPECT_EQ(b.mercenary->unit.size(), 1u);
    EXPECT_EQ(b.my_soldiers->unit.size(), 1u);
  }
}

TEST_F(MapTownTest, FirstFrameRefillsAndPoolsWaitAbout300Seconds) {
  sc_global_unit* town = Town();
  Frames(2);
  const float next = town->script_build->timer_300;
  EXPECT_GT(next, 289.0f);
  EXPECT_LE(next, 310.0f);
}

// The template gives armies the town logic too; switched on again with the other map
// components it still keeps no pools.
TEST_F(MapTownTest, ArmiesCopyOfTheTownLogicStaysIdle) {
  sc_global_unit* army = Unit(1, 0, {Entry(1, 1, 10)}, {-120, 0, -120});
  auto* logic = army->gameObject()->AddComponent<sc_global_build>();
  Frames(1);
  EXPECT_FALSE(logic->enabled());
  logic->SetEnabled(true);
  Frames(10, 0.1);
  EXPECT_EQ(logic->timer_300, 0.0f);
  EXPECT_TRUE(logic->recruit->unit.empty());
}

TEST_F(MapTownTest, ArenaIsDrawnInTownsAndKindFour) {
  const struct {
    int type;
    double odds;  // of an arena: 1/3 x 4/5
  } cases[] = {{1, 4.0 / 15}, {2, 0}, {3, 0}, {4, 4.0 / 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    sc_global_unit* town = Town(1, c.type);
    Frames(1);
    sc_global_build& b = *town->script_build;
    constexpr int kRuns = 3000;
    int held = 0, top = 0;
    for (int k = 0; k < kRuns; ++k) {
      b.arena = 3;
      b.AddRecruit();
      held += b.arena > 0;
      top = std::max(top, b.arena);
    }
    EXPECT_NEAR(held / double(kRuns), c.odds, 0.025);
    EXPECT_LE(top, 4);
  }
}

class MapTownMarketTest : public MapTownTest {
 protected:
  void SetUp() override {
    MapTownTest::SetUp();
    // Category i holds `count` 10; clan 1 sells objects 10 and 11 (grain) in category 5 and
    // object 12 (vegetables) in category 9; nothing elsewhere.
    for (int i = 0; i < 22; ++i) {
      auto p = std::make_shared<ClassProduct>();
      p->count = 10;
      info->product.push_back(p);
      info->clan[1]->product.push_back(std::make_shared<ClassListInt>());
    }
    info->objects[10]->price_type = info->objects[11]->price_type = EnumProductPriceType::Grain;
    info->objects[12]->price_type = EnumProductPriceType::Vegetables;
    info->clan[1]->product[5]->value = {10, 11};
    info->clan[1]->product[9]->value = {12};
    eng::Object* o = Make("InfoSimple");
    o->SetActive(false);  // only its lists are read
    profile = o->AddComponent<sc_info_simple>();
    profile->buy_products.assign(22, nullptr);
    profile->buy_products[3] = std::make_shared<ClassListInt>();
    profile->buy_products[3]->value = {40, 41};
    info->script_info_simple = profile;
  }
  sc_info_simple* profile = nullptr;
};

TEST_F(MapTownMarketTest, CategoryOfCountTenRollsFiveToFifteenItems) {
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  int lo = 100, hi = 0;
  for (int k = 0; k < 400; ++k) {
    b.product_price.assign(22, 0);
    b.AddProducts();
    ASSERT_EQ(b.product.size(), 22u);
    const auto& grain = b.product[5]->item;
    lo = std::min(lo, static_cast<int>(grain.size()));
    hi = std::max(hi, static_cast<int>(grain.size()));
    for (const auto& it : grain) {
      EXPECT_TRUE(it->index == 10 || it->index == 11);
      EXPECT_GE(it->condition, 50.0f);
      EXPECT_LT(it->condition, 100.0f);
      EXPECT_EQ(it->health, 100.0f);
    }
    // Each item rolled counts once toward its price type; extra products do not.
    EXPECT_EQ(b.product_price[5], static_cast<int>(grain.size()));
    EXPECT_EQ(b.product_price[1], static_cast<int>(b.product[9]->item.size()));
    // A category the clan does not sell holds only the profile's extra goods.
    ASSERT_EQ(b.product[3]->item.size(), 2u);
    EXPECT_EQ(b.product[3]->item[0]->index, 40);
    EXPECT_EQ(b.product[3]->item[0]->condition, 100.0f);
    EXPECT_TRUE(b.product[0]->item.empty());
  }
  // The whole part of a float in [5, 15]: 15 only at the very end of the range.
  EXPECT_EQ(lo, 5);
  EXPECT_GE(hi, 14);
  EXPECT_LE(hi, 15);
}

TEST_F(MapTownMarketTest, MarketIsRolledShortlyAfterTheStart) {
  sc_global_unit* town = Town();
  Frames(3);
  EXPECT_TRUE(town->script_build->product[5] == nullptr);  // not before 0.05 s
  Frames(30);
  ASSERT_TRUE(town->script_build->product[5] != nullptr);
  EXPECT_GE(town->script_build->product[5]->item.size(), 5u);
}

TEST_F(MapTownMarketTest, TestMarketHoldsOneOfEachAtFullCondition) {
  game->all_products = true;
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  b.AddProducts();
  ASSERT_EQ(b.product[5]->item.size(), 2u);
  EXPECT_EQ(b.product[5]->item[1]->index, 11);
  EXPECT_EQ(b.product[5]->item[1]->condition, 100.0f);
  EXPECT_EQ(b.product_price[5], 2);
  EXPECT_TRUE(b.product[3]->item.empty());
}

TEST_F(MapTownMarketTest, SoldAndBoughtGoodsMoveTheirPriceCounter) {
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  b.product_price.assign(22, 4);
  auto grain = std::make_shared<ClassInventoryItem>();
  grain->index = 10;
  b.AddProductPrice(grain, -1);
  EXPECT_EQ(b.product_price[5], 3);
  b.AddProduct(grain);
  EXPECT_EQ(b.product_price[5], 4);
  // The object's global type (0 here, armour and weapons) picks the list.
  ASSERT_TRUE(b.product[0] != nullptr);
  EXPECT_EQ(b.product[0]->item.back(), grain);
}

// Bad indexes of the content stop the routine with a log line and change nothing else.
TEST_F(MapTownMarketTest, BadContentIndexesStopTheRoutineLogged) {
  sc_global_unit* town = Town();
  Frames(1);
  sc_global_build& b = *town->script_build;
  const std::vector<int> before = b.product_price;
  auto stray = std::make_shared<ClassInventoryItem>();
  stray->index = 500;
  b.AddProductPrice(stray, 1);
  b.AddProduct(stray);
  EXPECT_EQ(b.product_price, before);
  EXPECT_TRUE(LogHas("no object 500"));

  town->global_unit->old_clan = 9;
  b.recruit->unit.clear();
  b.mercenary->unit.clear();
  for (int k = 0; k < 20; ++k) b.Timer300();
  b.AddProducts();
  EXPECT_TRUE(b.recruit->unit.empty());
  EXPECT_TRUE(b.mercenary->unit.empty());
  EXPECT_TRUE(LogHas("no clan 9"));

  // A clan without unit type 0 gives no volunteers.
  town->global_unit->old_clan = 1;
  info->clan[1]->units[0] = nullptr;
  for (int k = 0; k < 20; ++k) b.AddRecruit();
  EXPECT_TRUE(b.recruit->unit.empty());
  EXPECT_TRUE(LogHas("has no unit type 0"));
}

}  // namespace
}  // namespace test
