// The bot drivers of the siege engines: what they write into the engine (throttle, steer,
// aim point) and whether they fire it, for catapults, ballistas, rams and wall towers. The
// engine component itself is switched off, so only the driver acts on its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../engine/net/client_fixture.h"
#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/siege/sc_balista.h"
#include "battle/siege/sc_catapult.h"
#include "battle/siege/sc_ram.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_tower.h"
#include "engine/assets/resources.h"
#include "engine/io/paths.h"
#include "engine/net/network.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace {

using eng::Vector3;

// An engine at the origin facing +z, loaded and idle, its own update off; a soldier is a
// parked (inactive) object whose fields the driver reads.
struct Rig {
  // The owning fixture's Make, handed in so that Rig can build objects under different fixtures;
  // it must be set before Engine or Soldier is called.
  std::function<eng::Object*(const std::string&, eng::Transform*)> make;
  // May stay null: the online tower test never sets it, and Engine passes it on as it is.
  sc_game* game = nullptr;

  // Builds the engine without its driver. Each test adds sc_catapult, sc_balista, sc_ram or
  // sc_tower itself, and fills in the enemy, target and timers it needs before the first frame.
  sc_siege* Engine(EnumSiegeType type) {
    eng::Object* o = make("Engine", nullptr);
    auto* s = o->AddComponent<sc_siege>();
    s->SetEnabled(false);
    s->type = type;
    s->script_game = game;
    s->controlled = true;
    // Counts as fully manned; the crew cases lower this share to see the stop distance shrink.
    s->mans_throttle = 1;
    s->target_point = &make("target_point", &o->transform())->transform();
    s->shot_point = &make("shot_point", &o->transform())->transform();
    return s;
  }
  // The bot flag decides who drives: with script_bot set the driver acts for this soldier, without
  // it he counts as the player's own and the driver keeps its hands off.
  sc_man* Soldier(const Vector3& at, bool bot, int team = 0) {
    eng::Object* o = make("Soldier", nullptr);
    // Switched off before the components go on, so neither sc_man nor sc_bot gets an update that
    // could move him or change the fields under test.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* m = o->AddComponent<sc_man>();
    m->team = team;
    if (bot) m->script_bot = o->AddComponent<sc_bot>();
    return m;
  }
  // A bot seated in the controlling place.
  sc_man* Crew(sc_siege* s) {
    sc_man* m = Soldier(s->transform()->position() + Vector3(0, 0, -2), true);
    s->controll_man = m;
    return m;
  }
};

// Firing puts the engine in the fire condition. Its own update is off, so nothing moves the cycle
// on and the condition can still be read after the frame.
bool Fired(const sc_siege* s) { return s->condition == sc_siege::EnumCondition::fire; }

class SiegeDriverTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game = Make("Game")->AddComponent<sc_game>();
    // The game object only supplies fields such as game_setting and team; inactive, it runs no
    // battle of its own.
    game->gameObject()->SetActive(false);
    rig.make = [this](const std::string& n, eng::Transform* p) { return Make(n, p); };
    rig.game = game;
  }
  sc_game* game = nullptr;
  Rig rig;
};

// ---- catapult ----

TEST_F(SiegeDriverTest, CatapultLeadsItsEnemyAndFiresWithinTwoDegrees) {
  struct Case {
    const char* name;
    float mass;
    float yaw;  // the engine's heading; the enemy is straight ahead along +z
    // With a mass of 50 the lead is 1.667 s * 3 m/s = 5 m, so the aim point lands at z = 105. With
    // no mass there is no flight time to divide out and it stays at 100.
    float lead_z;  // where the aim point lands past the enemy
    // Steer is 0.3 per degree of heading error, against the engine's yaw and cut to the range -1
    // to 1: a yaw of 1.5 gives -0.45, a yaw of -10 gives 3, cut to 1. An error of 0.4 degrees lies
    // in the dead band and gives 0.
    float steer;
    bool fires;
  };
  // 100 m, force 60000, mass 50: (10000 * 5 + 10 * 5000) / (1200 * 50) = 1.667 s at 3 m/s.
  const Case cases[] = {
      {"lead of 1.67 s", 50, 0, 5.0f, 0, true},
      {"no mass: no lead, still aims at the enemy", 0, 0, 0, 0, true},
      {"1.5 degrees: turns and fires", 50, 1.5f, 5.0f, -0.45f, true},
      {"0.4 degrees: inside the dead band", 50, 0.4f, 5.0f, 0, true},
      {"3 degrees: turns, holds fire", 50, 3, 5.0f, -0.9f, false},
      {"-10 degrees: full turn the other way", 50, -10, 5.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_siege* s = rig.Engine(EnumSiegeType::catapult);
    s->gameObject()->AddComponent<sc_catapult>();
    s->transform()->SetEulerAngles({0, c.yaw, 0});
    s->projectile_mass = c.mass;
    // Pushes both searches far past the few frames of the case, so the driver works with the enemy
    // set by hand and finds no other.
    s->find_enemy_timer = s->find_target_timer = 100;
    rig.Crew(s);
    sc_man* enemy = rig.Soldier({0, 0, 100}, false, 1);
    enemy->current_velocity = {0, 0, 3};
    s->enemy_man = enemy;
    s->enemy = enemy->transform();
    // Starts at full throttle so that the 0 expected below can only come from the driver, which
    // halts the engine to shoot.
    s->throttle = 1;
    Frames(1);
    auto* d = s->GetComponent<sc_catapult>();
    EXPECT_NEAR(d->enemy_distance, 100, 1e-3);
    EXPECT_NEAR(s->target_point->position().z, 100 + c.lead_z, 0.01);
    EXPECT_NEAR(s->target_point->position().x, 0, 1e-3);
    EXPECT_EQ(s->throttle, 0);
    EXPECT_NEAR(s->steer, c.steer, 1e-3);
    EXPECT_EQ(Fired(s), c.fires);
    // Removed with a frame to let it go, so that this driver no longer runs beside the one of the
    // next case.
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeDriverTest, CatapultDrivesToItsTargetAndStopsShortByItsCrew) {
  struct Case {
    const char* name;
    // The cases bracket the stop distance from both sides: it lies between 3.9 and 4.1 m for a
    // full crew and between 1.9 and 2.1 m for half of one.
    float crew;  // share of manned places
    Vector3 target;
    bool stop_area;
    float throttle;
  };
  const Case cases[] = {
      {"full crew, 4.1 m", 1, {0, 0, 4.1f}, false, 1},
      {"full crew, 3.9 m", 1, {0, 0, 3.9f}, false, 0},
      {"half crew, 2.1 m", 0.5f, {0, 0, 2.1f}, false, 1},
      {"half crew, 1.9 m", 0.5f, {0, 0, 1.9f}, false, 0},
      {"target 30 degrees aside", 1, {10 * std::sin(0.5236f), 0, 10 * std::cos(0.5236f)}, false, 0},
      {"inside the stop area", 1, {0, 0, 30}, true, 0},
  };
  auto* area = Make("Stop")->AddComponent<sc_point_radius>();
  // The engine stands at the origin, 3 m from the centre and so inside the radius of 5. Its target
  // 30 m ahead would otherwise make it drive.
  area->transform()->SetPosition({0, 0, 3});
  area->radius = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in every case, null included, because the game settings outlive the engine of a
    // single case.
    game->game_setting->catapult_stop_point = c.stop_area ? area : nullptr;
    sc_siege* s = rig.Engine(EnumSiegeType::catapult);
    s->gameObject()->AddComponent<sc_catapult>();
    s->find_enemy_timer = s->find_target_timer = 100;
    s->mans_throttle = c.crew;
    rig.Crew(s);
    eng::Object* t = Make("Target");
    t->transform().SetPosition(c.target);
    s->target = &t->transform();
    Frames(1);
    EXPECT_EQ(s->throttle, c.throttle);
    // The signed heading error in degrees, negative for a target to the right.
    const float e = -std::atan2(c.target.x, c.target.z) * 57.29578f;
    // For the target 30 degrees aside e is -30, times 0.3 is -9, cut to -1, so steer is 1.
    // Throttle is 0 in that case: the engine turns on the spot before it rolls. The other targets
    // have x = 0 and need no steering.
    EXPECT_NEAR(s->steer, std::fabs(e) <= 1 ? 0 : -std::clamp(e * 0.3f, -1.0f, 1.0f), 1e-3);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeDriverTest, CatapultStandsAsideForThePlayerAndDropsADeadBot) {
  sc_siege* s = rig.Engine(EnumSiegeType::catapult);
  auto* d = s->gameObject()->AddComponent<sc_catapult>();
  s->find_enemy_timer = s->find_target_timer = 100;
  eng::Object* t = Make("Target");
  t->transform().SetPosition({0, 0, 50});
  s->target = &t->transform();

  // The player's own soldier: the controller drives, the driver writes nothing.
  s->controll_man = rig.Soldier({0, 0, -2}, false);
  // A value between the 0 and 1 that the driver gives this target, so any write by it would show.
  s->throttle = 0.3f;
  Frames(1);
  EXPECT_EQ(s->throttle, 0.3f);
  // Still at its initial 0: the driver did not even measure the way to the target, 50 m off.
  EXPECT_EQ(d->target_distance, 0);

  // Takes the player's place in controll_man; nothing else changes, so the driving below comes
  // from the bot alone.
  sc_man* bot = rig.Crew(s);
  Frames(1);
  EXPECT_EQ(s->throttle, 1);
  EXPECT_NEAR(d->target_distance, 50, 1e-3);

  bot->death = true;
  // Throttle is still 1 from the frame before and steer is set here, so both zeros below show that
  // the driver clears them when it drops the dead man.
  s->steer = 0.5f;
  Frames(1);
  EXPECT_FALSE(s->controll_man);
  EXPECT_EQ(s->throttle, 0);
  EXPECT_EQ(s->steer, 0);
}

TEST_F(SiegeDriverTest, HeldCatapultLetsGoOfAnEnemyThatWouldPullItOffItsTarget) {
  sc_siege* s = rig.Engine(EnumSiegeType::catapult);
  s->gameObject()->AddComponent<sc_catapult>();
  s->find_enemy_timer = s->find_target_timer = 100;
  s->projectile_mass = 50;
  rig.Crew(s);
  eng::Object* t = Make("Target");
  t->transform().SetPosition({0, 0, 10});
  s->target = &t->transform();
  // Dead ahead like the target, so the heading alone would not hold the shot back.
  sc_man* enemy = rig.Soldier({0, 0, 80}, false, 1);
  s->enemy_man = enemy;
  s->enemy = enemy->transform();
  s->other_doing = true;
  Frames(1);
  // The transform and the soldier behind it must go together; a leftover of either would still
  // name an enemy.
  EXPECT_FALSE(s->enemy);
  EXPECT_FALSE(s->enemy_man);
  EXPECT_FALSE(Fired(s));
}

// ---- ballista ----

// Without enemy or target a ballista on wheels looks for a soldier to drive at; one set in a
// defence slot keeps its place on the wall.
TEST_F(SiegeDriverTest, OnlyAFieldBallistaSeeksATargetToDriveAt) {
  // A spawn_defence_index of -1 means no slot, while 0 is already a valid one, so the pair tests
  // the very edge.
  for (int slot : {-1, 0}) {
    SCOPED_TRACE(slot < 0 ? "field ballista" : "defence slot");
    // Fresh lists for each case, or the soldier of the first would still be there to find in the
    // second.
    game->team = {std::make_shared<ClassTeam>(), std::make_shared<ClassTeam>()};
    sc_man* enemy = rig.Soldier({0, 0, 60}, false, 1);
    game->team[1]->man.push_back(enemy);
    sc_siege* s = rig.Engine(EnumSiegeType::balista);
    s->gameObject()->AddComponent<sc_balista>();
    s->rigid_body = s->gameObject()->AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity and contacts do not move the engine while the driver reads its body.
    s->rigid_body->SetKinematic(true);
    s->target_type = {EnumTarget::man};
    s->spawn_defence_index = slot;
    s->find_enemy_timer = 100;
    // Due at once, while the enemy search above stays put off: a target can come only from the
    // target search, and no enemy halts the engine first.
    s->find_target_timer = 0;
    sc_man* crew = rig.Crew(s);
    // Names the side whose list holds the soldier, the second entry of game->team.
    crew->team_enemy = 1;
    Frames(1);
    EXPECT_EQ(s->target.get(), slot < 0 ? enemy->transform() : nullptr);
    // Holds for the field ballista too: in the frame that finds the target it does not roll yet.
    EXPECT_EQ(s->throttle, 0);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeDriverTest, BallistaShootsSoldiersOnlyAndDrivesPastAnEngine) {
  struct Case {
    const char* name;
    bool soldier;  // else the enemy is only an engine
  };
  for (const Case& c : {Case{"enemy soldier", true}, Case{"enemy engine only", false}}) {
    SCOPED_TRACE(c.name);
    sc_siege* s = rig.Engine(EnumSiegeType::balista);
    s->gameObject()->AddComponent<sc_balista>();
    s->find_enemy_timer = s->find_target_timer = 100;
    rig.Crew(s);
    eng::Object* t = Make("Target");
    t->transform().SetPosition({0, 0, 30});
    s->target = &t->transform();
    // A marker value: it tells an aim point moved to the enemy at 60 m from one left alone at 40
    // m.
    s->target_point->SetPosition({0, 0, 40});
    s->steer = 0.4f;
    if (c.soldier) {
      sc_man* enemy = rig.Soldier({0, 0, 60}, false, 1);
      s->enemy_man = enemy;
      s->enemy = enemy->transform();
    } else {
      // A plain sc_unit is enough here, since what matters is that enemy is set while enemy_man
      // stays null.
      auto* other = Make("Other engine")->AddComponent<sc_unit>();
      other->transform()->SetPosition({0, 0, 60});
      s->enemy_siege = other;
      s->enemy = other->transform();
    }
    Frames(1);
    if (c.soldier) {
      EXPECT_EQ(s->throttle, 0);
      EXPECT_EQ(s->steer, 0.4f);  // a turn begun goes on
      EXPECT_NEAR(s->target_point->position().y, 1.5f, 1e-4);
      EXPECT_NEAR(s->target_point->position().z, 60, 1e-4);
      EXPECT_TRUE(Fired(s));
    } else {
      EXPECT_EQ(s->throttle, 1);
      // The target lies straight ahead, so driving at it overwrites the 0.4 set above, which
      // halting for a soldier does not.
      EXPECT_EQ(s->steer, 0);
      EXPECT_NEAR(s->target_point->position().z, 40, 1e-4);
      EXPECT_FALSE(Fired(s));
    }
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

// ---- ram ----

class SiegeRamTest : public SiegeDriverTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the game and fills in the rig that the lines below use.
    SiegeDriverTest::SetUp();
    s = rig.Engine(EnumSiegeType::ram);
    ram = s->gameObject()->AddComponent<sc_ram>();
    // The route, with indices 0 to 2 along +z; the ram starts on index 0.
    for (float z : {10.0f, 20.0f, 30.0f}) {
      eng::Object* p = Make("Point");
      p->transform().SetPosition({0, 0, z});
      ram->point.push_back(&p->transform());
    }
    gate = Make("Gate")->AddComponent<sc_unit>();
    gate->unit_type = sc_unit::EnumUnitType::gate;
    game->game_setting->gate = gate;
    s->enemy_siege = gate;
    // The gate distances in these tests sit around this value: 4.5 m brings a strike, 5.5 m none,
    // and 9.5 m, just under twice 5, makes the ram drive up.
    s->stop_distance = 5;
    rig.Crew(s);
  }
  // Moves the ram by hand, because with the engine component off its throttle turns into no
  // motion.
  void At(float z) { s->transform()->SetPosition({0, 0, z}); }

  sc_siege* s = nullptr;
  sc_ram* ram = nullptr;
  sc_unit* gate = nullptr;
};

TEST_F(SiegeRamTest, FollowsItsRouteWaitsAtTheEndAndStrikesTheGateFromClose) {
  gate->transform()->SetPosition({0, 0, 45});
  At(0);
  Frames(1);
  EXPECT_EQ(ram->current_point, 0);
  EXPECT_EQ(s->throttle, 1);
  At(9.5f);
  // Half a metre short of the point counts as reached, and the index moves on by one.
  Frames(1);
  EXPECT_EQ(ram->current_point, 1);
  At(19.5f);
  Frames(1);
  EXPECT_EQ(ram->current_point, 2);
  // At the last point, 15 m from the gate: it stands.
  At(29.5f);
  // Several frames, as an index that ran on or a throttle that came back would show only after the
  // first.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_EQ(ram->current_point, 2);
    EXPECT_EQ(s->throttle, 0);
  }
  // A direct call at the end of the route leaves the index on the last point, so it neither wraps
  // round nor leaves the list.
  ram->NextPoint();
  EXPECT_EQ(ram->current_point, 2);

  // The gate within twice the strike reach: it drives up, striking nothing yet.
  gate->transform()->SetPosition({0, 0, 39});
  Frames(1);
  EXPECT_EQ(s->throttle, 1);
  EXPECT_FALSE(Fired(s));
  // 5.5 m on the ground, however near in height: still no strike.
  gate->transform()->SetPosition({0, -3, 35});
  Frames(1);
  EXPECT_FALSE(Fired(s));
  // 4.5 m on the ground with the gate high above: it strikes.
  gate->transform()->SetPosition({0, 20, 34});
  // In a straight line the gate is about 20.5 m off, so only a distance taken on the ground plane
  // lets the ram strike.
  Frames(1);
  EXPECT_EQ(s->throttle, 0);
  EXPECT_TRUE(Fired(s));
}

TEST_F(SiegeRamTest, BacksOffTwentyMetresOnceTheGateFellAndTheCrewLeft) {
  gate->transform()->SetPosition({0, 0, 34});
  At(30);
  ram->current_point = 2;
  gate->death = true;
  // Rolling beforehand, so that the idle expected below is a change made by the driver.
  s->condition = sc_siege::EnumCondition::move;
  Frames(1);
  EXPECT_FALSE(s->activate);
  EXPECT_EQ(s->condition, sc_siege::EnumCondition::idle);  // stopped

  // The crew update sends the crew away; the ram drives back without it.
  s->controll_man = nullptr;
  // No one is left to push, yet the driver puts this share back to 1 itself when it reverses.
  s->mans_throttle = 0;
  Frames(1);
  EXPECT_EQ(s->throttle, -1);
  EXPECT_EQ(s->mans_throttle, 1);
  // The ram was at z = 30 when the gate fell: here it has backed 19.5 m and goes on, at 9.9 it has
  // backed 20.1 m and stops.
  At(10.5f);
  Frames(1);
  EXPECT_EQ(s->throttle, -1);
  At(9.9f);
  Frames(1);
  EXPECT_EQ(s->throttle, 0);
}

TEST_F(SiegeRamTest, WithoutAGateInTheSceneItPutsItselfOutOfUse) {
  // Only the setting is cleared and enemy_siege still holds the gate, so it is the setting that
  // decides. No frame has run since SetUp, so the driver starts without a gate.
  game->game_setting->gate = nullptr;
  At(0);
  Frames(1);
  EXPECT_FALSE(s->activate);
}

// ---- wall tower ----

TEST_F(SiegeDriverTest, TowerFiresOnlyWithinItsPitchLimits) {
  struct Case {
    const char* name;
    // Seen from the shot point at 10 m, with the aim 1.5 m above the enemy, the pitches are about
    // 12 degrees down (8.5 over 40), 77 down (8.5 over 2) and 69 up (51.5 over 20).
    Vector3 enemy;
    bool fires;
  };
  // Shot point 10 m up; limits 30 degrees upward to 60 degrees downward.
  const Case cases[] = {
      {"40 m out, slightly below", {0, 0, 40}, true},
      {"at the foot of the wall, steeper than the limit", {0, 0, 2}, false},
      {"high above, steeper upward than the limit", {0, 60, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_siege* s = rig.Engine(EnumSiegeType::tower);
    // A wall tower works without a crew, so no soldier is seated and controll_man stays null.
    s->controlled = false;
    s->shot_point->SetPosition({0, 10, 0});
    // Upward pitch is negative: x is the upper limit and y the lower one.
    s->angle_max = {-30, 60};
    s->gameObject()->AddComponent<sc_tower>();
    Frames(1);  // the start draws the first search delay
    // With about a second or more left, the search does not come due in the next frame and the
    // enemy set below stays.
    EXPECT_GE(s->find_enemy_timer, 0.99f);
    EXPECT_LE(s->find_enemy_timer, 3);
    sc_man* enemy = rig.Soldier(c.enemy, false, 1);
    s->enemy_man = enemy;
    s->enemy = enemy->transform();
    Frames(1);
    // The aim follows the enemy in every case; the pitch limits hold back only the shot.
    EXPECT_NEAR(s->target_point->position().y, c.enemy.y + 1.5f, 1e-4);
    EXPECT_EQ(Fired(s), c.fires);
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeDriverTest, TowerDressingHidesOrPaintsTheRoof) {
  auto body = std::make_shared<eng::Material>();
  auto roof_mat = std::make_shared<eng::Material>();
  for (int roof : {0, 1}) {
    SCOPED_TRACE(roof);
    sc_siege* s = rig.Engine(EnumSiegeType::tower);
    auto* tower = s->gameObject()->AddComponent<sc_tower>();
    tower->body = Make("Body", s->transform())->AddComponent<eng::MeshRenderer>();
    tower->roof = Make("Roof", s->transform())->AddComponent<eng::MeshRenderer>();
    tower->SetTowerMaterial(roof, eng::AssetRef<eng::Material>(body), eng::AssetRef<eng::Material>(roof_mat));
    EXPECT_EQ(tower->body->sharedMaterial().get(), body.get());
    // The body's material is kept for the wreck as well, whether or not the roof is shown.
    EXPECT_EQ(s->death_material.get(), body.get());
    EXPECT_EQ(tower->roof->gameObject()->activeSelf(), roof != 0);
    // With roof 0 the roof is hidden and left unpainted, though a roof material was passed in.
    EXPECT_EQ(tower->roof->sharedMaterial().get(), roof != 0 ? roof_mat.get() : nullptr);
    eng::Destroy(s->gameObject());
  }
  // Without body or roof there is nothing to dress.
  sc_siege* bare = rig.Engine(EnumSiegeType::tower);
  bare->gameObject()->AddComponent<sc_tower>()->SetTowerMaterial(1, eng::AssetRef<eng::Material>(body), {});
  EXPECT_FALSE(bare->death_material);
}

// The engine templates carry their driver; the wall tower's names its body for the dressing.
TEST_F(SiegeDriverTest, EngineTemplatesCarryTheirDrivers) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  struct Case {
    const char* path;
    // Checks the loaded template itself. The ram's must also come with an empty route, so its
    // points have to be supplied from elsewhere.
    std::function<bool(const eng::Object&)> has;
  };
  const Case cases[] = {
      {"catapult", [](const eng::Object& o) { return o.GetComponent<sc_catapult>() != nullptr; }},
      {"trebuchet", [](const eng::Object& o) { return o.GetComponent<sc_catapult>() != nullptr; }},
      {"ballista", [](const eng::Object& o) { return o.GetComponent<sc_balista>() != nullptr; }},
      {"ram", [](const eng::Object& o) { return o.GetComponent<sc_ram>() && o.GetComponent<sc_ram>()->point.empty(); }},
      {"covered_ram", [](const eng::Object& o) { return o.GetComponent<sc_ram>() != nullptr; }},
      {"wall_tower",
       [](const eng::Object& o) {
         const auto* t = o.GetComponent<sc_tower>();
         return t && t->body && t->body->gameObject()->name == "keep" && !t->roof;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const eng::Object* t = eng::Resources::LoadTemplate(std::string("figures/siege/") + c.path);
    ASSERT_TRUE(t);
    EXPECT_TRUE(c.has(*t));
  }
  // Clears the folder set above, which is global and would otherwise carry over into later tests.
  eng::SetContentDir({});
}

// Online, every copy runs the tower's driver, but only the owner's copy runs the fire cycle.
class SiegeTowerOnlineTest : public test::ClientTest {};

TEST_F(SiegeTowerOnlineTest, OnlyTheOwnersCopyFires) {
  HostHere();
  OtherJoins("Other");
  ASSERT_TRUE(Until([] { return eng::Network::PlayerList().size() == 2; }));
  // Zero stands for not found; the assertion below relies on real actor numbers being above it.
  int theirs = 0;
  for (const auto& p : eng::Network::PlayerList())
    if (!p->is_local) theirs = p->actor_number;
  ASSERT_GT(theirs, 0);
  Rig rig;
  rig.make = [this](const std::string& n, eng::Transform* p) { return Make(n, p); };
  sc_siege* s = rig.Engine(EnumSiegeType::tower);
  s->controlled = false;
  s->shot_point->SetPosition({0, 10, 0});
  auto* view = s->gameObject()->AddComponent<eng::NetworkView>();
  // The tower belongs to the other player at first, so the local copy is not the owner's.
  view->owner_actor = theirs;
  s->net_view = view;
  s->gameObject()->AddComponent<sc_tower>();
  sc_man* enemy = rig.Soldier({0, 0, 40}, false, 1);
  s->enemy_man = enemy;
  s->enemy = enemy->transform();
  // One frame for the driver to start and one more for it to act, so the missing shot is not just
  // a late start.
  Frames(2);
  EXPECT_FALSE(Fired(s));
  EXPECT_NEAR(s->target_point->position().z, 40, 1e-4);  // it still aims

  // Ownership is all that changes here: the same enemy and the same aim now lead to a shot within
  // one frame.
  view->owner_actor = eng::Network::LocalPlayer()->actor_number;
  Frames(1);
  EXPECT_TRUE(Fired(s));
}

}  // namespace
