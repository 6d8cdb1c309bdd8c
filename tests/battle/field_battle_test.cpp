// Two small armies of computer soldiers on the generated forest field, dressed from the clans'
// unit records and walking the baked navigation mesh, fight until one side is wiped out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "support/engine_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

class FieldBattleTest : public test::EngineTest {
 protected:
  void TearDown() override {
    battle.Unload();
    EngineTest::TearDown();
  }
  test::FieldBattle battle;
};

TEST_F(FieldBattleTest, SwordsmenAndArchersFightUntilOneSideIsWipedOut) {
  eng::Random::InitState(5);
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  // Clan 1's swordsmen and archers against clan 2's, twenty paces apart.
  ASSERT_EQ(battle.Army(1, test::FieldBattle::Role::melee, 0, 4, 4, 0, -10, 0), 4);
  ASSERT_EQ(battle.Army(1, test::FieldBattle::Role::archer, 0, 2, 2, 0, -14, 0), 2);
  ASSERT_EQ(battle.Army(2, test::FieldBattle::Role::melee, 1, 4, 4, 0, 10, 180), 4);
  ASSERT_EQ(battle.Army(2, test::FieldBattle::Role::archer, 1, 2, 2, 0, 14, 180), 2);
  Frames(1, 0.02);
  ASSERT_EQ(battle.Alive(0), 6);
  ASSERT_EQ(battle.Alive(1), 6);

  int frames = 0;
  // A minute and a half: the last two archers of a side can trade shots from their places
  // for a while (seed 5 ends at 64 s).
  const int limit = 90 * 50;
  for (; frames < limit && battle.Alive(0) > 0 && battle.Alive(1) > 0; ++frames) Frames(1, 0.02);
  EXPECT_LT(frames, limit) << "alive after a minute and a half: " << battle.Alive(0) << " v " << battle.Alive(1);
  EXPECT_TRUE(battle.Alive(0) == 0 || battle.Alive(1) == 0);
  EXPECT_GT(battle.Alive(0) + battle.Alive(1), 0) << "somebody is left standing";
  // The archers shot: their arrows are kept under the battle's projectile object.
  ASSERT_TRUE(battle.game->game_setting && battle.game->game_setting->projectiles);
  EXPECT_GT(battle.game->game_setting->projectiles->childCount(), 0u);
}

}  // namespace
