// The first siege tower driver: it steers the siege engine's own drive along its route while a
// soldier controls it, slides onto the landing place, lowers its platform there and lists its
// places for its side.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_tower_old.h"
#include "combat_fixture.h"
#include "data/functions.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Assembles a siege tower from bare objects and follows it through steering, landing, restart and
// loss. The tower writes throttle and steer into the engine, whose own drive moves the body; near
// the last waypoint the tower makes the body kinematic, slides itself into place and opens. Tests
// of single steering decisions turn the engine off and read what it was told, while the driving
// tests seat a soldier and let both run. Towers of one test share the fight's place lists and the
// game's log, so cases clear these before counting.
class SiegeTowerOldTest : public combat_test::CombatTest {
 protected:
  // Links the fight and the game both ways. With the fight's component disabled, its own update
  // does not touch the lists and the flag the tests read.
  void SetUp() override {
    CombatTest::SetUp();
    eng::Object* f = Make("Fight");
    fight = f->AddComponent<sc_fight>();
    fight->SetEnabled(false);  // only its place lists and flag are used
    fight->script_game = game;
    game->scrip_fight = fight;
  }

  // Plain pointers that own nothing. Those to the tower, engine and body are good until the test
  // destroys the tower's object; the driver and the obstacle sit on objects of their own.
  struct Tower {
    sc_siege_tower_old* tower;
    sc_siege* engine;
    eng::Rigidbody* body;
    eng::NavMeshObstacle* obstacle;
    sc_man* driver;
  };
  // A tower at `start` facing +z with its route (position and yaw), platform, obstacle, two
  // colliders and two places a holder. With `drive` the engine runs its own drive with one
  // seated soldier; without, the engine is off and the test sets its crew itself.
  Tower MakeTower(const std::vector<std::pair<Vector3, float>>& route, bool drive, const Vector3& start = {}) {
    eng::Object* o = Make("tower");
    o->transform().SetPosition(start);
    // The values follow the order of the struct's members. The tower's slot starts null because
    // its component is added further down, after the engine it steers has its type, speed, team
    // and crew.
    Tower t{nullptr, o->AddComponent<sc_siege>(), o->AddComponent<eng::Rigidbody>(), nullptr, nullptr};
    t.body->SetUseGravity(false);
    t.engine->type = EnumSiegeType::siege_tower;
    t.engine->script_game = game;
    t.engine->rigid_body = t.body;
    t.engine->speed = 2;
    t.engine->mobility = 100;
    t.engine->team = 1;
    t.engine->SetHealth(1000);
    eng::Object* m = Make("driver");
    m->SetActive(false);
    t.driver = m->AddComponent<sc_man>();
    t.driver->team = 1;
    if (drive) {
      auto seat = std::make_shared<sc_siege::ClassPlace>();
      seat->man = seat->busy_man = t.driver;
      t.engine->place.push_back(seat);
      // Called by hand once the seat is filled, so the engine takes account of its crew before the
      // first frame.
      t.engine->UpdatePlaces();
    } else {
      t.engine->SetEnabled(false);
    }
    t.tower = o->AddComponent<sc_siege_tower_old>();
    t.tower->script_siege = t.engine;
    t.tower->script_fight = fight;
    t.tower->_collider = Make("hull", &o->transform())->AddComponent<eng::MeshCollider>();
    t.tower->mesh_collider = Make("landing hull", &o->transform())->AddComponent<eng::MeshCollider>();
    // The two hulls change over on landing: this one starts off and is on once end_point is set,
    // while the other is off once the platform is open.
    t.tower->mesh_collider->SetEnabled(false);
    t.tower->platform = &Make("platform", &o->transform())->transform();
    // The open angle is 0, so a lowered platform shows in the tests as a local x angle near 0.
    t.tower->platform_angle_open = 0;
    eng::Object* stop = Make("stop");
    t.obstacle = stop->AddComponent<eng::NavMeshObstacle>();
    t.tower->stop_ob = &stop->transform();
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
    return t;
  }

  // Adds the archer and swordsman lists of one side. MakeTower puts two places under each holder,
  // so one listing by one tower counts 2 + 2 = 4.
  size_t Places(int side) const {
    return fight->archer_point[static_cast<size_t>(side)]->_transform.size() +
           fight->sworder_point[static_cast<size_t>(side)]->_transform.size();
  }

  // Tries the condition before each frame and once more at the end, so one that already holds runs
  // no frame and one met by the last frame still counts. The limit is in frames: 3000 at 0.02 s is
  // 60 s of game time.
  bool Until(const std::function<bool()>& done, int limit, double dt = 0.02) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1, dt);
    return done();
  }

  sc_fight* fight = nullptr;
};

TEST_F(SiegeTowerOldTest, TheDriveFacesEachWaypointBeforeItPushes) {
  struct Case {
    const char* what;
    Vector3 waypoint;
    bool controlled;
    float throttle, steer;  // what the engine is told
    int next_point;         // the waypoint current after the frame
  };
  const float s = std::sin(30 * eng::Mathf::Deg2Rad), c = std::cos(30 * eng::Mathf::Deg2Rad);
  // The tower stands at the origin facing +z, so x and z give the bearing. 0.17 rad is about 9.7
  // degrees, narrow enough to push while turning; 30 degrees is not, and 0.0087 rad, half a
  // degree, is too little to steer for. The point at (0, 0.5, 0.7) is sqrt(0.25 + 0.49) = 0.86 m
  // away, so the route moves on to index 1.
  const std::vector<Case> cases = {
      {"straight ahead", {0, 0, 20}, true, 1, 0, 0},
      {"a little to the right: pushes and turns right", {20 * std::sin(0.17f), 0, 20 * std::cos(0.17f)}, true, 1, 1, 0},
      {"30 degrees to the left: turns on the spot", {-20 * s, 0, 20 * c}, true, 0, -1, 0},
      {"half a degree off: no steering", {20 * std::sin(0.0087f), 0, 20 * std::cos(0.0087f)}, true, 1, 0, 0},
      {"behind, a little to the left: turns without pushing", {-1, 0, -20}, true, 0, -1, 0},
      {"within a metre: the next waypoint", {0, 0.5f, 0.7f}, true, 0.5f, 0, 1},
      {"nobody controls it: nothing changes", {0, 0, 20}, false, 0.5f, 0.25f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The second waypoint keeps the tested one from being the last, so reaching it moves the route
    // on and end_point stays empty.
    Tower t = MakeTower({{k.waypoint, 0}, {{0, 0, 40}, 0}}, false);
    t.engine->controll_man = k.controlled ? t.driver : nullptr;
    t.engine->mans_throttle = 1;
    // These starting values show what the tower wrote. With nobody in control both stay as they
    // are; on reaching a waypoint steer goes to 0 while throttle keeps its 0.5.
    t.engine->throttle = 0.5f;
    t.engine->steer = 0.25f;
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(t.engine->throttle, k.throttle);
    EXPECT_NEAR(t.engine->steer, k.steer, 1e-3f);
    EXPECT_EQ(t.tower->current_point, k.next_point);
    EXPECT_FALSE(t.tower->end_point);
    EXPECT_EQ(t.tower->transform()->position(), Vector3());  // only the engine's drive moves it
    // The tower's own throttle builds up with the engine's mobility: 0.02 s * 100 * 0.01 = 0.02
    // after one frame, still far below the crew's 1.
    EXPECT_FLOAT_EQ(t.tower->current_throttle, k.controlled ? 0.02f * 100 * 0.01f : 0);
    eng::Destroy(t.tower->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeTowerOldTest, TheEngineDrivesTheRouteThenTheTowerSlidesOntoTheWallAndOpens) {
  // Starts false, so the check after the landing can show that the tower set it.
  fight->can_attack = false;
  // The second leg asks for a 45 degree turn to the right. The last point also has a height of 0.5
  // and a yaw of 40, which the tower must match by the end of its slide.
  Tower t = MakeTower({{{0, 0, 8}, 0}, {{8, 0, 16}, 0}, {{8, 0.5f, 20}, 40}}, true);
  ASSERT_TRUE(Until([&] { return t.tower->end_point; }, 3000));
  // The drive ended within a metre of the landing place: the engine stops and its body no
  // longer drives.
  EXPECT_EQ(t.tower->end_point.get(), t.tower->target_point[2].get());
  EXPECT_EQ(t.tower->current_point, 2);
  EXPECT_LT(Vector3::Distance(t.tower->transform()->position(), {8, 0.5f, 20}), 1.0f);
  EXPECT_TRUE(t.body->isKinematic());
  EXPECT_TRUE(t.tower->mesh_collider->enabled());
  EXPECT_EQ(t.engine->throttle, 0);
  EXPECT_EQ(t.engine->steer, 0);
  EXPECT_FALSE(t.tower->open_platform);
  // The slide goes at the crew's throttle, a metre a second at most.
  const Vector3 before = t.tower->transform()->position();
  Frames(10, 0.02);
  // Ten frames of 0.02 s are 0.2 s, which at a metre a second is 0.2 m; the small extra allows for
  // float rounding.
  EXPECT_LE(Vector3::Distance(t.tower->transform()->position(), before), 0.2f + 1e-4f);
  ASSERT_TRUE(Until([&] { return t.tower->open_platform; }, 1000));
  EXPECT_EQ(t.tower->transform()->position(), Vector3(8, 0.5f, 20));
  EXPECT_NEAR(Functions::AngleSingle180(t.tower->transform()->eulerAngles().y), 40, 0.01f);
  EXPECT_FALSE(t.obstacle->enabled());
  EXPECT_FALSE(t.engine->enabled());
  EXPECT_FALSE(t.tower->_collider->enabled());
  EXPECT_TRUE(fight->can_attack);
  EXPECT_FALSE(t.tower->archer_points->gameObject()->activeSelf());
  EXPECT_FALSE(t.tower->swordsman_points->gameObject()->activeSelf());
  Frames(100, 0.02);
  EXPECT_NEAR(Functions::AngleSingle180(t.tower->platform->localEulerAngles().x), 0, 0.5f);
  EXPECT_EQ(t.tower->transform()->position(), Vector3(8, 0.5f, 20));  // it stays
}

TEST_F(SiegeTowerOldTest, ADeadEngineStandsStillWhileItsPlatformStillTurns) {
  Tower t = MakeTower({{{0, 0, 20}, 0}}, true);
  // Lets the tower start up first, so that its start does not overwrite the values set below.
  Frames(1, 0.02);
  t.engine->death = true;
  t.engine->throttle = 0;
  // Sets the angle the platform turns to without calling OpenPlatform. After 2 s the platform is
  // there while open_platform is still false, so the turning follows angle_temp and not that flag.
  t.tower->angle_temp = 0;
  Frames(100, 0.02);
  // A seated soldier and a waypoint 20 m straight ahead would otherwise call for throttle, so 0
  // shows that death stops the drive.
  EXPECT_EQ(t.engine->throttle, 0);
  EXPECT_NEAR(Functions::AngleSingle180(t.tower->platform->localEulerAngles().x), 0, 0.5f);
  EXPECT_FALSE(t.tower->open_platform);
}

TEST_F(SiegeTowerOldTest, ItRestartsAtSceneStartAndListsItsPlacesForItsSide) {
  struct Case {
    const char* what;
    int team, team_spawn;
    int side;  // where the places go
  };
  // A team of -1 means no side yet: then team_spawn decides, otherwise the team does.
  const std::vector<Case> cases = {
      {"a manned engine: its team", 1, -1, 1},
      {"an engine nobody took over: the side it was spawned for", -1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The fight outlives the towers, so the places of the previous case must go before the counts
    // start again from 0.
    for (int side : {0, 1}) {
      fight->archer_point[static_cast<size_t>(side)]->_transform.clear();
      fight->sworder_point[static_cast<size_t>(side)]->_transform.clear();
    }
    Tower t = MakeTower({{{0, 0, 2}, 0}}, false, {0, 0, -3});
    t.engine->team = k.team;
    t.engine->team_spawn = k.team_spawn;
    // Turned off before the first frame, so finding it on afterwards shows that the start restored
    // it.
    t.tower->_collider->SetEnabled(false);
    Frames(1, 0.02);
    EXPECT_TRUE(t.tower->_collider->enabled());
    EXPECT_EQ(t.tower->point.get(), t.tower->target_point[0].get());
    // The listing comes with a delay: nothing after the first 0.02 s, all four places by 0.14 s.
    EXPECT_EQ(Places(k.side), 0u);
    Frames(6, 0.02);
    EXPECT_EQ(Places(k.side), 4u);
    EXPECT_EQ(Places(1 - k.side), 0u);
    // Opened, then restarted: back at its start, closed, everything on again.
    t.tower->OpenPlatform();
    // Wrecks the engine by hand, so Restart has to clear death and bring health back to the 1000
    // set in MakeTower.
    t.engine->death = true;
    t.engine->health = 0;
    t.tower->Restart();
    EXPECT_EQ(t.tower->transform()->position(), Vector3(0, 0, -3));
    EXPECT_FALSE(t.tower->open_platform);
    EXPECT_FALSE(t.engine->death);
    EXPECT_EQ(t.engine->health, 1000);
    EXPECT_TRUE(t.tower->_collider->enabled());
    EXPECT_TRUE(t.tower->archer_points->gameObject()->activeSelf());
    EXPECT_EQ(t.tower->angle_temp, t.tower->platform_angle);
    // The ship's restart lists them at once.
    t.tower->RestartShip();
    EXPECT_EQ(Places(k.side), 8u);
    Frames(6, 0.02);
    EXPECT_EQ(Places(k.side), 12u);
    eng::Destroy(t.tower->gameObject());
    Frames(1);
  }
}

// Calls Death directly and runs no frames, so the log line comes from that call and not from an
// update.
TEST_F(SiegeTowerOldTest, DeathPostsTheTowerLostLineForItsSide) {
  struct Case {
    int team;
    eng::Color color;
  };
  for (const Case& k : {Case{0, eng::Color::red()}, Case{1, eng::Color::green()}}) {
    SCOPED_TRACE(k.team);
    Tower t = MakeTower({{{0, 0, 2}, 0}}, false);
    t.engine->team = k.team;
    game->all_log.clear();
    t.tower->Death();
    ASSERT_EQ(game->all_log.size(), 1u);
    EXPECT_EQ(game->all_log[0]->color, k.color);
  }
  // Without a manager: nothing, no fault.
  Tower t = MakeTower({{{0, 0, 2}, 0}}, false);
  // Cuts both links to a manager, the tower's fight and the engine's game. The fixture's game
  // still exists, so its empty log shows that the call did not reach it another way.
  t.tower->script_fight = nullptr;
  t.engine->script_game = nullptr;
  game->all_log.clear();
  t.tower->Death();
  EXPECT_TRUE(game->all_log.empty());
}

}  // namespace BANNERET_UNIT
