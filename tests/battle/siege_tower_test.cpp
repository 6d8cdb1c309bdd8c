// The siege tower's driver: its route over the ground, the crew's push, the platform at the
// wall, the restart and the places it lists for its side.
#include <gtest/gtest.h>

#include <vector>

#include "battle/game/field/sc_fight.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_tower.h"
#include "combat_fixture.h"
#include "data/functions.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class SiegeTowerTest : public combat_test::CombatTest {
 protected:
  static constexpr int kGroundLayer = 8;

  void SetUp() override {
    CombatTest::SetUp();
    eng::Object* f = Make("Fight");
    fight = f->AddComponent<sc_fight>();
    fight->SetEnabled(false);  // only its place lists and flag are used
    fight->script_game = game;
    game->scrip_fight = fight;
    game->layer_mask_static = 1 << kGroundLayer;
    eng::Object* ground = Make("ground");
    ground->layer = kGroundLayer;
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = Vector3(400, 1, 400);
    ground->transform().SetPosition({0, -0.5f, 0});
  }

  struct Tower {
    sc_siege_tower* tower;
    sc_siege* engine;
    eng::NavMeshObstacle* obstacle;
  };
  // A tower at `start` facing +z with its route, platform, obstacle and two places a holder.
  // The engine's own frame is off: the tests set its crew share themselves.
  Tower MakeTower(const std::vector<std::pair<Vector3, float>>& route, const Vector3& start = {}) {
    eng::Object* o = Make("tower");
    o->transform().SetPosition(start);
    Tower t{nullptr, o->AddComponent<sc_siege>(), nullptr};
    t.engine->SetEnabled(false);
    t.engine->type = EnumSiegeType::siege_tower;
    t.engine->script_game = game;
    t.engine->speed = 4;
    t.engine->mobility = 10;
    t.engine->team = 1;
    t.engine->collision = o->AddComponent<eng::BoxCollider>();
    t.tower = o->AddComponent<sc_siege_tower>();
    t.tower->platform = &Make("platform", &o->transform())->transform();
    t.tower->platform_angle_open = 0;
    eng::Object* stop = Make("stop");
    t.obstacle = stop->AddComponent<eng::NavMeshObstacle>();
    t.tower->stop_ob = t.obstacle;
    for (auto* holder : {&t.tower->archer_points, &t.tower->swordsman_points}) {
      *holder = &Make("places", &o->transform())->transform();
      for (int i = 0; i < 2; ++i) Make("place", holder->get());
    }
    for (const auto& [p, yaw] : route) {
      eng::Object* w = Make("waypoint");
      w->transform().SetPosition(p);
      w->transform().SetEulerAngles({0, yaw, 0});
      t.tower->target_point.emplace_back(&w->transform());
    }
    Frames(1);
    return t;
  }

  size_t Places(int side) const {
    return fight->archer_point[static_cast<size_t>(side)]->_transform.size() +
           fight->sworder_point[static_cast<size_t>(side)]->_transform.size();
  }

  // Steps frames of `dt` until `done` or `limit` frames.
  bool Until(const std::function<bool()>& done, int limit, double dt = 0.02) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1, dt);
    return done();
  }

  sc_fight* fight = nullptr;
};

TEST_F(SiegeTowerTest, WithoutCrewTheTowerSlowsToAStopAndStopsTurning) {
  Tower t = MakeTower({{{40, 0, 40}, 0}, {{80, 0, 80}, 0}});
  t.tower->current_throttle = 0.5f;
  t.engine->mans_throttle = 0;
  Frames(50, 0.02);  // 1 s: the throttle falls by mobility x 0.01 a second
  EXPECT_NEAR(t.tower->current_throttle, 0.4f, 0.005f);
  EXPECT_GT(t.tower->transform()->position().magnitude(), 0.5f);
  EXPECT_GT(std::abs(Functions::AngleSingle180(t.tower->transform()->eulerAngles().y)), 1.0f);
  Frames(250, 0.02);
  EXPECT_EQ(t.tower->current_speed, 0);
  const Vector3 at = t.tower->transform()->position();
  const float yaw = t.tower->transform()->eulerAngles().y;
  Frames(50, 0.02);
  EXPECT_EQ(t.tower->transform()->position(), at);
  EXPECT_FLOAT_EQ(t.tower->transform()->eulerAngles().y, yaw);
  EXPECT_FALSE(t.tower->open_platform);
}

TEST_F(SiegeTowerTest, TheTowerFollowsItsRouteAndOpensAtTheLastWaypoint) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vector3, float>> route;
  };
  const std::vector<Case> cases = {
      {"one waypoint, straight there with its height", {{{0, 3, 10}, 30}}},
      {"a waypoint above the ground counts on the ground plane", {{{0, 4, 10}, 0}, {{0, 0, 20}, 0}}},
      {"a waypoint below the ground counts on the ground plane", {{{0, -3, 10}, 0}, {{5, 1, 20}, 90}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fight->can_attack = false;
    Tower t = MakeTower(c.route);
    t.engine->mans_throttle = 1;
    const bool one = c.route.size() == 1;
    bool halfway_checked = false;
    ASSERT_TRUE(Until(
        [&] {
          const Vector3 p = t.tower->transform()->position();
          if (one && !halfway_checked && p.z > 5) {
            // A straight line: half the way on the ground plane is half the climb.
            EXPECT_NEAR(p.y, 3 * p.z / 10, 0.1f);
            halfway_checked = true;
          }
          if (!one && t.tower->current_point == 0) {
            EXPECT_NEAR(p.y, 0, 0.05f);  // hugs the ground
          }
          return t.tower->open_platform;
        },
        5000));
    EXPECT_EQ(t.tower->current_point, static_cast<int>(c.route.size()) - 1);
    EXPECT_LT(Vector3::Distance(t.tower->transform()->position(), c.route.back().first), 1e-3f);
    EXPECT_NEAR(Functions::AngleSingle180(t.tower->transform()->eulerAngles().y), c.route.back().second, 0.01f);
    if (one) {
      EXPECT_TRUE(halfway_checked);
    }
    t.tower->gameObject()->SetActive(false);
  }
}

TEST_F(SiegeTowerTest, AnOpenTowerLowersItsPlatformAndLeavesTheFight) {
  Tower t = MakeTower({{{0, 0, 2}, 0}});
  fight->can_attack = false;
  t.engine->mans_throttle = 1;
  ASSERT_TRUE(Until([&] { return t.tower->open_platform; }, 2000));
  Frames(100, 0.02);
  EXPECT_FALSE(t.obstacle->enabled());
  EXPECT_FALSE(t.engine->activate);
  EXPECT_TRUE(t.engine->unkillable);
  EXPECT_TRUE(fight->can_attack);
  EXPECT_FALSE(t.tower->archer_points->gameObject()->activeSelf());
  EXPECT_FALSE(t.tower->swordsman_points->gameObject()->activeSelf());
  EXPECT_FALSE(t.engine->collision->enabled());
  EXPECT_NEAR(Functions::AngleSingle180(t.tower->platform->localEulerAngles().x), 0, 0.5f);

  // A tower whose platform does not open the castle leaves the flag alone.
  fight->can_attack = false;
  Tower quiet = MakeTower({{{10, 0, 2}, 0}}, {10, 0, 0});
  quiet.tower->can_attack = false;
  quiet.engine->mans_throttle = 1;
  ASSERT_TRUE(Until([&] { return quiet.tower->open_platform; }, 2000));
  EXPECT_FALSE(fight->can_attack);
}

TEST_F(SiegeTowerTest, RestartPutsTheTowerBackAndListsItsPlacesForItsSideLater) {
  Tower t = MakeTower({{{0, 0, 3}, 0}}, {0, 0, -2});
  t.engine->mans_throttle = 1;
  ASSERT_TRUE(Until([&] { return t.tower->open_platform; }, 2000));
  Frames(50, 0.02);
  // An unmanned engine that can be taken over has no team: the places go to the side given.
  t.engine->team = -1;
  t.tower->side = 1;
  t.engine->death = true;
  t.engine->health = 0;
  t.tower->Restart();
  EXPECT_FALSE(t.engine->death);
  EXPECT_EQ(t.engine->health, t.engine->health_max);
  EXPECT_EQ(t.tower->transform()->position(), Vector3(0, 0, -2));
  EXPECT_FALSE(t.tower->open_platform);
  EXPECT_EQ(t.tower->current_point, 0);
  EXPECT_TRUE(t.engine->collision->enabled());
  EXPECT_TRUE(t.tower->archer_points->gameObject()->activeSelf());
  EXPECT_TRUE(t.tower->swordsman_points->gameObject()->activeSelf());
  EXPECT_EQ(Places(1), 0u);
  t.engine->mans_throttle = 0;
  t.tower->current_throttle = 0;
  Frames(4, 0.02);
  EXPECT_EQ(Places(1), 0u);
  Frames(2, 0.02);
  EXPECT_EQ(Places(1), 4u);
  EXPECT_EQ(Places(0), 0u);
  // The platform swings back to its closed angle.
  Frames(100, 0.02);
  EXPECT_NEAR(Functions::AngleSingle180(t.tower->platform->localEulerAngles().x), t.tower->platform_angle, 0.5f);
}

}  // namespace BANNERET_UNIT
