// The first-generation siege set: landing ships, the first ram, the wheeled ram prototype,
// the health component's wreck, and the first-generation catapult and wall tower.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/siege/sc_catapult_old.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_ship.h"
#include "battle/siege/sc_stone.h"
#include "battle/siege/sc_tower_old.h"
#include "battle/siege/sc_tower_shoot.h"
#include "battle/siege/sc_wall_crusher2.h"
#include "battle/siege/sc_well_crusher.h"
#include "combat_fixture.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/io/paths.h"
#include "engine/nav/nav.h"
#include "engine/render/particles.h"
#include "engine/physics/wheel.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// A gate that records its blows; `death` as the real gate sets it.
class OldGate : public sc_unit {
 public:
  // One entry per blow in the order they land, so a test can check both how many there were and
  // how hard each one was.
  std::vector<float> blows;
  // Only the amount is kept and `death` is left alone, so this gate falls when a test sets the
  // flag and not from the blows themselves.
  void Damage(float damage, const Vector3&, int, sc_man*) override { blows.push_back(damage); }
};

// Builds machines by hand on bare objects and steps time explicitly. The fight component is
// switched off, so its lists and flags change only when a machine under test or the test itself
// writes to them.
class SiegeOldTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    eng::Object* f = Make("Fight");
    fight = f->AddComponent<sc_fight>();
    fight->SetEnabled(false);  // only its fields are read here
    fight->script_game = game;
    // The link is made in both directions, because machines are handed either the game or the
    // fight and may have to get from one to the other.
    game->scrip_fight = fight;
  }

  sc_siege_old* Health(eng::Object* o, int team) {
    auto* h = o->AddComponent<sc_siege_old>();
    h->team = team;
    h->script_game = game;
    return h;
  }

  // Raw pointers into the scene, owned by the engine. They go stale once the ship is destroyed, so
  // a loop that destroys its ship must not carry this struct over into the next turn.
  struct Ship {
    sc_ship* ship;
    sc_siege_old* health;
    eng::NavMeshObstacle* obstacle;
    eng::Collider* collider;
  };
  // A ship at the origin with its waypoints, a ramp, an obstacle and two places a holder.
  Ship MakeShip(const std::vector<Vector3>& route, const Vector3& start = {}) {
    eng::Object* o = Make("ship");
    o->transform().SetPosition(start);
    // Braced initialisers run from left to right, so the components are added in the order ship,
    // health, collider. `obstacle` stays null until the separate stop object exists further down.
    Ship s{o->AddComponent<sc_ship>(), Health(o, 1), nullptr, o->AddComponent<eng::BoxCollider>()};
    s.ship->script_fight = fight;
    s.ship->script_siege = s.health;
    s.ship->_collider = s.collider;
    s.ship->platform_angle_open = 10;
    s.ship->platform = &Make("ramp", &o->transform())->transform();
    // Made without the ship as its parent, so it does not travel along while the ship sails.
    eng::Object* stop = Make("stop");
    s.obstacle = stop->AddComponent<eng::NavMeshObstacle>();
    s.ship->stop_ob = &stop->transform();
    // Two holders with two places each give four places per ship, the number the restart test
    // counts in.
    for (auto* holder : {&s.ship->archer_points, &s.ship->swordsman_points}) {
      *holder = &Make("places", &o->transform())->transform();
      for (int i = 0; i < 2; ++i) Make("place", holder->get());
    }
    // Waypoints are appended in route order; the last one is where the ship is expected to land.
    for (const Vector3& p : route) {
      eng::Object* w = Make("waypoint");
      w->transform().SetPosition(p);
      s.ship->target_point.emplace_back(&w->transform());
    }
    return s;
  }

  // Adds up both kinds of place for one side, with the team number as the index. It counts list
  // entries, so places added twice count twice.
  size_t Places(int side) const {
    return fight->archer_point[static_cast<size_t>(side)]->_transform.size() +
           fight->sworder_point[static_cast<size_t>(side)]->_transform.size();
  }

  // A stone template: fire ones are named so.
  eng::Transform* StoneTemplate(bool fire) {
    // The name matters: tests look a thrown copy up by it to tell which kind left the machine.
    eng::Object* o = Make(fire ? "fire stone" : "stone");
    // The template must stay inactive. Tests search by the same name and expect nothing for the
    // kind that was not thrown, so an active template would pass for a shot.
    o->SetActive(false);
    auto* body = o->AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    o->AddComponent<sc_stone>()->fire = fire;
    return &o->transform();
  }


  // Set in SetUp and owned by the scene; it is the same component that `game->scrip_fight` refers
  // to.
  sc_fight* fight = nullptr;
};

// ---- landing ships ----

TEST_F(SiegeOldTest, AShipSailsItsWaypointsLandsAndLowersItsRamp) {
  struct Case {
    const char* what;
    std::vector<Vector3> route;
  };
  // The second route turns a corner and ends 1 m lower, so reaching a waypoint is also tried with
  // a change of heading and of height.
  const std::vector<Case> cases = {{"one waypoint", {{0, 0, 20}}},
                                   {"two waypoints, the second lower", {{10, 0, 0}, {10, -1, 10}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared first, so that finding it true later proves the landing set it.
    fight->can_attack = false;
    Ship s = MakeShip(c.route);
    Frames(1, 0.02);
    // The limit is 20000 steps of 0.02 s, or 400 s of game time; the wait ends as soon as the ramp
    // is released.
    ASSERT_TRUE(FramesUntil([&] { return s.ship->open_platform; }, 0.02, 20000));
    EXPECT_LT(Vector3::Distance(s.ship->transform()->position(), c.route.back()), s.ship->kReach);
    EXPECT_FALSE(s.obstacle->enabled());
    EXPECT_FALSE(s.health->enabled());
    EXPECT_FALSE(s.collider->enabled());
    EXPECT_TRUE(fight->can_attack);
    EXPECT_FALSE(s.ship->archer_points->gameObject()->activeSelf());
    EXPECT_FALSE(s.ship->swordsman_points->gameObject()->activeSelf());
    // Two more seconds, enough for the ramp to reach its 10 degrees and for any drift of the
    // landed ship to show.
    Frames(100, 0.02);
    EXPECT_NEAR(Functions::AngleSingle180(s.ship->platform->localEulerAngles().x), 10, 0.5f);  // the ramp is down
    EXPECT_LT(Vector3::Distance(s.ship->transform()->position(), c.route.back()), s.ship->kReach);  // it stays
    // A landed ship ignores damage.
    s.health->Damage(10000);
    // The landing has switched the health component off, and a disabled one takes no damage, so
    // even 10000 leaves it full.
    EXPECT_EQ(s.health->health, s.health->health_max);
    EXPECT_FALSE(s.health->death);
    // Removed before the next case, with a frame to let the removal go through, so that two ships
    // never share the fight.
    eng::Destroy(s.ship->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeOldTest, ARestartAddsTheShipsPlacesAtOnceOrAfterItsRestart) {
  // The start lies away from the origin, so going back to the start cannot be confused with a
  // reset to zero.
  Ship s = MakeShip({{0, 0, 50}}, {5, 0, 5});
  Frames(10, 0.02);
  const Vector3 sailing = s.ship->transform()->position();
  // Active without `ship`: nothing.
  s.ship->Restart();
  EXPECT_EQ(Places(1), 0u);
  // Active with `ship`: its places at once, and it does not move.
  s.ship->ship = true;
  s.ship->Restart();
  EXPECT_EQ(Places(1), 4u);
  EXPECT_EQ(s.ship->transform()->position(), sailing);
  // Inactive: back at its start and sailing, its places 0.1 s later.
  s.ship->gameObject()->SetActive(false);
  // Zero health and the death flag imitate a sunk ship, which gives the restart something to
  // repair.
  s.health->health = 0;
  s.health->death = true;
  s.ship->Restart();
  EXPECT_TRUE(s.ship->gameObject()->activeSelf());
  EXPECT_EQ(s.ship->transform()->position(), Vector3(5, 0, 5));
  EXPECT_EQ(s.health->health, s.health->health_max);
  EXPECT_FALSE(s.health->death);
  EXPECT_EQ(Places(1), 4u);
  // Four steps make 0.08 s, just short of the 0.1 s delay, so the count must not have moved yet.
  Frames(4, 0.02);
  EXPECT_EQ(Places(1), 4u);
  Frames(2, 0.02);
  // Two more steps reach 0.12 s. The four places from the earlier restart are still listed, and
  // the delayed four come on top: 4 + 4 = 8.
  EXPECT_EQ(Places(1), 8u);
  EXPECT_EQ(Places(0), 0u);
  // A side the battle lacks: logged, nothing added.
  s.health->team = 5;
  s.ship->AddPoints();
  EXPECT_EQ(Places(1), 8u);
}

// ---- the health component ----

TEST_F(SiegeOldTest, DamageIsDrawnUpToHalfAgainAndDeathLeavesAWreck) {
  // A hit of 100 must cost between 100 and 150 points and a hit of 1000 between 1000 and 1500.
  // Each is repeated three times because the loss is drawn at random.
  for (float hit : {100.0f, 1000.0f}) {
    eng::Object* o = Make("machine");
    sc_siege_old* h = Health(o, 0);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      const int before = h->health;
      h->Damage(hit);
      EXPECT_GE(before - h->health, static_cast<int>(hit));
      EXPECT_LE(before - h->health, static_cast<int>(1.5f * hit));
    }
    eng::Destroy(o);
  }
  // Bad damage and a disabled component change nothing.
  sc_siege_old* h = Health(Make("machine"), 0);
  Frames(1);
  // The negative and the NaN amount come while the component is still enabled, so their being
  // ignored does not depend on the switch. The huge blow comes only after it is off.
  h->Damage(-5);
  h->Damage(std::nanf(""));
  h->SetEnabled(false);
  h->Damage(100000);
  EXPECT_EQ(h->health, h->health_max);
  EXPECT_FALSE(h->death);
}

TEST_F(SiegeOldTest, AWreckFliesApartAndGoesOrKeepsItsPiecesWhenItAnimatesItself) {
  // One inactive template serves both turns of the loop, although each wreck is gone by the end of
  // its turn, so the machine has to place a copy and leave the template intact.
  eng::Object* wreck = Make("wreck");
  wreck->SetActive(false);
  for (const Vector3& at : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 1, -2)}) {
    eng::Object* piece = Make("piece", &wreck->transform());
    piece->transform().SetLocalPosition(at);
    // With gravity off, a piece that moves was pushed by the wreck and did not just fall.
    piece->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  }
  for (bool animates : {false, true}) {
    SCOPED_TRACE(animates);
    eng::Object* o = Make("machine");
    o->transform().SetPosition({10, 0, 10});
    sc_siege_old* h = Health(o, 0);
    h->death_ob = &wreck->transform();
    h->death_anim = animates;
    // The machine is hidden on death instead of destroyed, which keeps `h` valid for reading its
    // wreck afterwards.
    h->de_activate = true;
    Frames(1);
    h->Damage(100000);
    ASSERT_TRUE(h->death);
    EXPECT_FALSE(o->activeSelf());  // hidden, not destroyed
    eng::Transform* w = h->wreck.get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->position(), Vector3(10, 0, 10));
    Frames(10, 0.02);
    if (animates) {
      EXPECT_EQ(w->GetChild(0)->position(), Vector3(10, 0, 10));
    } else {
      // Every piece flies; the one at the centre goes up.
      EXPECT_GT(w->GetChild(0)->position().y, 10.0f - 10.0f + 0.01f);
      // The machine died at (10, 0, 10). The second piece therefore starts at x = 10 + 2 = 12 and
      // the third at z = 10 - 2 = 8; passing 12.01 and 7.99 means both moved away from the centre.
      EXPECT_GT(w->GetChild(1)->position().x, 12.01f);
      EXPECT_LT(w->GetChild(2)->position().z, 7.99f);
    }
    Frames(130, 0.02);  // 2.8 s: every piece still there
    ASSERT_TRUE(h->wreck);
    EXPECT_EQ(h->wreck->childCount(), 3);
    // 10 + 130 + 60 steps of 0.02 s make 4 s. Only the wreck that animates itself has its pieces
    // counted at this point, since it must keep them until the whole wreck goes.
    Frames(60, 0.02);  // 4 s
    if (animates) {
      EXPECT_EQ(h->wreck->childCount(), 3);
    }
    Frames(60, 0.02);  // 5.2 s: the wreck is gone
    EXPECT_FALSE(h->wreck);
  }
}

// ---- the first ram and the wheeled prototype ----

TEST_F(SiegeOldTest, TheFirstRamDrivesToTheGateBattersItEveryFiveSecondsAndBacksOffWhenItFalls) {
  eng::Object* g = Make("Gate");
  auto* gate = g->AddComponent<OldGate>();
  eng::Object* o = Make("ram");
  // Thirty metres short of the gate, which stands at the origin, so there is a real approach
  // before any battering.
  o->transform().SetPosition({0, 0, -30});
  auto* body = o->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  auto* ram = o->AddComponent<sc_wall_crusher2>();
  ram->gate_script = gate;
  ram->script_siege = Health(o, 1);
  // A distance of 0 would meet the upper limit on its own, so the lower one keeps the wait from
  // ending before a distance has been measured.
  ASSERT_TRUE(FramesUntil([&] { return ram->distance > 0 && ram->distance <= ram->gate_distance; }, 0.02, 5000));
  EXPECT_TRUE(gate->blows.empty());
  Frames(1, 0.02);
  EXPECT_TRUE(body->isKinematic());
  // With the step above this comes to 241 steps, or 4.82 s. Ten more reach 5.02 s, just past the
  // first five-second blow, and the next 250 bring the second.
  Frames(240, 0.02);  // 4.8 s of battering
  EXPECT_TRUE(gate->blows.empty());
  Frames(10, 0.02);
  ASSERT_EQ(gate->blows.size(), 1u);
  Frames(250, 0.02);
  ASSERT_EQ(gate->blows.size(), 2u);
  // Each blow is drawn anew, so the test checks the range, both ends included, and not a fixed
  // amount.
  for (float b : gate->blows) {
    EXPECT_GE(b, 100);
    EXPECT_LE(b, 199);
  }
  // The gate falls: it backs off to 15 m, then stops there.
  gate->death = true;
  Frames(1, 0.02);
  // The body was kinematic while battering; it has to be released before the ram can drive
  // backwards.
  EXPECT_FALSE(body->isKinematic());
  // `rotate` falling back to false is the sign that the retreat has ended.
  ASSERT_TRUE(FramesUntil([&] { return !ram->rotate; }, 0.02, 5000));
  // One further second shows that the ram really stays put. The upper limit leaves it 2 m beyond
  // the 15 m for rolling out.
  Frames(50, 0.02);
  EXPECT_GE(ram->distance, 15);
  EXPECT_LT(ram->distance, 17);
  // Still the same two blows, so nothing was struck during the retreat.
  EXPECT_EQ(gate->blows.size(), 2u);
}

TEST_F(SiegeOldTest, TheWheeledRamStopsOnceTheGateObjectIsGone) {
  eng::Object* g = Make("Gate");
  g->AddComponent<OldGate>();
  g->transform().SetPosition({0, 0, 30});
  eng::Object* o = Make("wheeled ram");
  o->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  eng::Object* w = Make("wheel", &o->transform());
  auto* wheel = w->AddComponent<eng::WheelCollider>();
  auto* ram = o->AddComponent<sc_well_crusher>();
  ram->wheel_collider.emplace_back(wheel);
  Frames(2, 0.02);
  // The test never hands the gate over; by now the ram has found it by itself.
  ASSERT_TRUE(ram->gate);
  EXPECT_EQ(ram->throttle, ram->torque);
  EXPECT_EQ(wheel->motorTorque, ram->torque);
  // The whole object goes away here, unlike in the first ram's test, where the gate stays and only
  // its `death` is set.
  eng::Destroy(g);
  Frames(2, 0.02);
  // Losing the gate has to cut the drive and apply the brake as well, or the ram would roll on
  // with its remaining speed.
  EXPECT_EQ(ram->throttle, 0);
  EXPECT_TRUE(ram->stop);
  EXPECT_EQ(wheel->brakeTorque, 500);
}

// ---- the first-generation catapult and tower ----

TEST_F(SiegeOldTest, TheCatapultsMovementTargetFallsBackFromSoldiersToEnginesToTheGate) {
  struct Case {
    const char* what;
    bool soldiers, engines, gate;
    int type;             // after the search
    const char* target;   // name of its movement target's object, "" none
  };
  // Each row takes away one more kind of target, so the search has to fall one step further. With
  // nothing left the type returns to 0, ready to look for soldiers again.
  const std::vector<Case> cases = {
      {"soldiers", true, true, true, 0, "enemy"},
      {"no soldiers: an engine", false, true, true, 2, "engine"},
      {"no soldiers or engines: the gate", false, false, true, 3, "Gate"},
      {"nothing: back to soldiers", false, false, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* o = Make("catapult");
    auto* cat = o->AddComponent<sc_catapult_old>();
    cat->script_game = game;
    cat->script_siege = Health(o, 0);
    std::vector<eng::Object*> made;
    if (c.soldiers) made.push_back(Soldier("enemy", 1, {0, 0, 50}, 0)->gameObject());
    if (c.engines) {
      eng::Object* e = Make("engine");
      auto* s = e->AddComponent<sc_siege>();
      s->team = 1;
      // The search goes through the game's own list of engines, so one that is merely in the scene
      // has to be entered by hand.
      game->siege.emplace_back(s);
      made.push_back(e);
    }
    if (c.gate) {
      eng::Object* g = Make("Gate");
      game->game_setting->gate = g->AddComponent<OldGate>();
      made.push_back(g);
    }
    Frames(1);
    cat->FindTarget();
    EXPECT_EQ(cat->target_type, c.type);
    // An empty name ends at its first character, which makes this test false for the row that
    // expects no target.
    if (*c.target) {
      ASSERT_TRUE(cat->target_enemy);
      // Compared by the root's name, because the target may be a part further down in the object.
      EXPECT_EQ(cat->target_enemy->root()->gameObject()->name.str(), c.target);
      EXPECT_TRUE(cat->target);
    } else {
      EXPECT_FALSE(cat->target_enemy);
    }
    for (eng::Object* m : made) eng::Destroy(m);
    eng::Destroy(o);
    // The list and the gate pointer live in the shared game. Left as they are, the next case would
    // search among destroyed objects.
    game->siege.clear();
    game->game_setting->gate = nullptr;
    Frames(1);
  }
}

TEST_F(SiegeOldTest, NoShotAtATargetWithAFriendNearby) {
  struct Case {
    const char* what;
    int tower_type;  // -1 the catapult
    float friend_distance;
    bool shot;
  };
  // Each pair straddles the limit by 0.1 m: 5 m for the catapult's stone and 10 m for the stone
  // tower's.
  const std::vector<Case> cases = {
      {"catapult, friend at 4.9 m", -1, 4.9f, false}, {"catapult, friend at 5.1 m", -1, 5.1f, true},
      {"stone tower, friend at 9.9 m", 1, 9.9f, false}, {"stone tower, friend at 10.1 m", 1, 10.1f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Object* o = Make("machine");
    sc_siege_old* h = Health(o, 0);
    h->team_enemy = 1;
    sc_man* enemy = Soldier("enemy", 1, {0, 0, 50}, 0);
    // The friend stands level with the enemy and is shifted only along x, so the gap between the
    // two is exactly `friend_distance`.
    sc_man* mate = Soldier("mate", 0, {c.friend_distance, 0, 50}, 0);
    Frames(1);
    eng::Transform* target = nullptr;
    if (c.tower_type < 0) {
      auto* cat = o->AddComponent<sc_catapult_old>();
      cat->script_game = game;
      cat->script_siege = h;
      cat->target_type = 1;
      cat->FindEnemy();
      target = cat->enemy.get();
    } else {
      auto* tower = o->AddComponent<sc_tower_old>();
      tower->script_game = game;
      tower->script_siege = h;
      tower->type = c.tower_type;
      tower->FindEnemy();
      target = tower->enemy.get();
    }
    EXPECT_EQ(target == enemy->transform(), c.shot);
    // Not aiming at the enemy is not enough: the machine must hold no target at all, and the
    // friend in particular must not be picked.
    if (!c.shot) {
      EXPECT_EQ(target, nullptr);
    }
    for (eng::Object* m : {o, enemy->gameObject(), mate->gameObject()}) eng::Destroy(m);
    Frames(1);
  }
}

TEST_F(SiegeOldTest, ALevelThrowAtAHundredMetresPitchesTheShootPointDown) {
  eng::Object* o = Make("tower");
  auto* tower = o->AddComponent<sc_tower_old>();
  tower->type = 1;
  tower->script_game = game;
  tower->script_siege = Health(o, 0);
  // Both kinds share one template, so the choice between plain and burning stones has no bearing
  // on this test.
  tower->bullet = tower->bullet_fire = StoneTemplate(false);
  eng::Object* sp = Make("shoot_point", &o->transform());
  sp->transform().SetLocalPosition({0, 10, 0});
  tower->shoot_point = &sp->transform();
  eng::Object* target = Make("target");
  // At the same height as the shoot point, 10 m up, which makes the throw level and the distance
  // exactly 100 m.
  target->transform().SetPosition({0, 10, 100});
  tower->enemy = &target->transform();
  Frames(1);
  tower->Shoot();
  // The shoot point takes the computed angle with its sign reversed: `SetAngle` gives 31.333 and
  // the local x rotation becomes -31.333.
  EXPECT_NEAR(Functions::AngleSingle180(sp->transform().localEulerAngles().x), -31.333f, 0.01f);
  EXPECT_NEAR(tower->SetAngle({0, 0, 0}, {0, 0, 100}), 31.333f, 0.01f);
  // From above: 7.5 x dh / sqrt(d) less.
  EXPECT_NEAR(tower->SetAngle({0, 20, 0}, {0, 0, std::sqrt(100 * 100 - 400.0f)}), 31.333f - 15, 0.01f);
  // A target at the shoot point itself: the last pitch stays.
  target->transform().SetPosition(sp->transform().position());
  tower->Shoot();
  // The direct call above made 16.333 the last computed angle. A shoot point still at -31.333
  // therefore shows that `Shoot` left its rotation untouched.
  EXPECT_NEAR(Functions::AngleSingle180(sp->transform().localEulerAngles().x), -31.333f, 0.01f);
  // Identical points have no distance to divide by, so the last computed angle comes back, here
  // 16.333. That value is already in place from the earlier call, so it does not matter which
  // argument is evaluated first.
  EXPECT_FLOAT_EQ(tower->SetAngle({1, 2, 3}, {1, 2, 3}), tower->SetAngle({0, 20, 0}, {0, 0, std::sqrt(9600.0f)}));
}

TEST_F(SiegeOldTest, AfterLosingItsTargetTheCatapultWaitsTenSecondsBeforeDrivingOn) {
  eng::Object* o = Make("catapult");
  auto* body = o->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  auto* cat = o->AddComponent<sc_catapult_old>();
  cat->script_game = game;
  cat->script_siege = Health(o, 0);
  eng::Object* far = Make("far");
  far->transform().SetPosition({0, 0, 300});
  eng::Object* shot = Make("shot at");
  shot->transform().SetPosition({0, 0, 50});
  Frames(1);
  cat->CancelInvoke();  // its searches are driven here
  cat->target = true;
  // Two separate targets: `target_enemy` is where the catapult drives and `enemy` is what it
  // shoots at. Only the second is lost below.
  cat->target_enemy = &far->transform();
  cat->enemy = &shot->transform();
  Frames(5, 0.02);
  // While there is something to shoot at, the timer is held at its full ten seconds, so the wait
  // counts from the moment the target is lost.
  EXPECT_FLOAT_EQ(cat->noenemy_timer, 10);
  cat->enemy = nullptr;
  Frames(495, 0.02);  // 9.9 s
  EXPECT_LT(body->velocity().magnitude(), 0.01f);
  EXPECT_NEAR(o->transform().position().z, 0, 0.01f);
  // This brings the wait to 10.1 s, just over the limit, so the catapult has had about 0.1 s in
  // which to get moving.
  Frames(10, 0.02);
  EXPECT_EQ(cat->noenemy_timer, 0);
  EXPECT_GT(body->velocity().z, 9);  // driving towards its movement target
}

TEST_F(SiegeOldTest, WhichStoneAMachineThrows) {
  struct Case {
    const char* what;
    bool record;      // a hand-over record
    int fire_stones;  // its side's count in the record
    bool player, fire_stone_active;
    bool fire;  // thrown a burning stone
    // Read only in the rows with a record.
    int left;
  };
  // With a record the side's stock decides, and a burning stone uses one up: 2 becomes 1, while 0
  // gives a plain stone and stays 0. Without a record stones burn, except for a player whose fire
  // stones are off.
  const std::vector<Case> cases = {
      {"no record, not the player's", false, 0, false, false, true, 0},
      {"no record, the player's, fire stones off", false, 0, true, false, false, 0},
      {"no record, the player's, fire stones on", false, 0, true, true, true, 0},
      {"record with stones", true, 2, false, false, true, 1},
      {"record without stones", true, 0, false, false, false, 0},
  };
  eng::Transform* plain = StoneTemplate(false);
  eng::Transform* burning = StoneTemplate(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_fight_info* record = nullptr;
    if (c.record) {
      record = Make("FightInfo")->AddComponent<sc_fight_info>();
      record->team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
      record->team_set[0]->fire_stone = c.fire_stones;
    }
    // Assigned in every turn, null included, so a case without a record does not inherit the
    // previous one.
    game->script_fight_info = record;
    fight->fire_stone_active = c.fire_stone_active;
    eng::Object* o = Make("catapult");
    auto* cat = o->AddComponent<sc_catapult_old>();
    cat->script_game = game;
    cat->script_siege = Health(o, 0);
    cat->script_siege->player = c.player;
    cat->bullet = plain;
    cat->bullet_fire = burning;
    cat->damage = 321;
    cat->shoot_point = &Make("shoot_point", &o->transform())->transform();
    // The throw goes to this remembered position; no `enemy` is set, so a shot does not need a
    // living target at the moment of release.
    cat->enemy_old_position = {0, 0, 60};
    Frames(1);
    cat->Shoot();
    eng::Object* thrown = eng::Object::Find(c.fire ? "fire stone" : "stone");
    ASSERT_NE(thrown, nullptr);
    auto* s = thrown->GetComponent<sc_stone>();
    EXPECT_EQ(s->fire, c.fire);
    // The catapult is on side 0, so the stone carries the number of the side it is thrown at, not
    // of its thrower.
    EXPECT_EQ(s->team, 1);
    EXPECT_EQ(s->damage, 321);
    EXPECT_EQ(s->script_game.get(), game);
    EXPECT_EQ(eng::Object::Find(c.fire ? "stone" : "fire stone"), nullptr);
    if (record) {
      EXPECT_EQ(record->team_set[0]->fire_stone, c.left);
    }
    // The stone must be gone before the next case, whose search by name would otherwise find this
    // one.
    eng::Destroy(thrown);
    eng::Destroy(o);
    if (record) eng::Destroy(record->gameObject());
    Frames(1);
  }
}

TEST_F(SiegeOldTest, TheRelayReleasesTheShotAndShowsTheArmsStoneAgain) {
  eng::Object* o = Make("tower");
  auto* tower = o->AddComponent<sc_tower_old>();
  tower->type = 1;
  tower->script_game = game;
  tower->script_siege = Health(o, 0);
  tower->bullet = tower->bullet_fire = StoneTemplate(false);
  tower->shoot_point = &Make("shoot_point", &o->transform())->transform();
  tower->enemy_old_position = {0, 0, 50};
  eng::Object* model = Make("model", &o->transform());
  auto* relay = model->AddComponent<sc_tower_shoot>();
  // The relay sits on the model below the tower and needs this link to pass the release on to it.
  relay->script_tower = tower;
  relay->bullet = &Make("arm stone", &model->transform())->transform();
  Frames(1);
  // Called by name on the model object, so the call reaches the relay without the caller knowing
  // its type.
  model->CallByName("Shoot");
  EXPECT_NE(eng::Object::Find("stone"), nullptr);
  // The arm's own stone disappears as the thrown one appears, so that only one is seen. It returns
  // with the separate `ShootFalse` call.
  EXPECT_FALSE(relay->bullet->gameObject()->activeSelf());
  model->CallByName("ShootFalse");
  EXPECT_TRUE(relay->bullet->gameObject()->activeSelf());
}

TEST_F(SiegeOldTest, TheTowerTurnsItsTurretToTheTargetAndShootsWhenAligned) {
  eng::Object* o = Make("tower");
  auto* tower = o->AddComponent<sc_tower_old>();
  tower->type = 1;
  tower->script_game = game;
  tower->script_siege = Health(o, 0);
  tower->bullet = tower->bullet_fire = StoneTemplate(false);
  tower->turret = &Make("turret", &o->transform())->transform();
  // The parts are nested, turret then turret2 then shoot point, so turning the turret also swings
  // the shoot point round.
  tower->turret2 = &Make("turret2", tower->turret.get())->transform();
  tower->shoot_point = &Make("shoot_point", tower->turret2.get())->transform();
  tower->see_point = tower->shoot_point;
  tower->angle_correct = Vector3(0, 0, 0);
  sc_man* enemy = Soldier("enemy", 1, {50, 0, 0}, 0);
  Frames(1);
  tower->CancelInvoke();
  tower->FindEnemy();
  ASSERT_EQ(tower->enemy.get(), enemy->transform());
  // Holding the shot back gives the turret time to turn, so its heading can be checked before any
  // stone exists.
  tower->can_fire = false;
  tower->shoot_timer = -1;  // still reloading for a while
  Frames(3, 0.02);
  // The enemy stands on the x axis and the tower starts facing along z, so the turret has to come
  // round by 90 degrees.
  EXPECT_NEAR(tower->turret->eulerAngles().y, 90, 0.5f);
  EXPECT_EQ(eng::Object::Find("stone"), nullptr);
  ASSERT_TRUE(FramesUntil([] { return eng::Object::Find("stone") != nullptr; }, 0.02, 3000));
  // The shot uses up the readiness, so the next one has to wait for a reload; the target itself is
  // kept.
  EXPECT_FALSE(tower->can_fire);
  EXPECT_EQ(tower->enemy.get(), enemy->transform());
}

TEST_F(SiegeOldTest, AnArcherTowerTakesTheNearestSoldierItCanSee) {
  game->layer_mask_unit = (1 << 0) | (1 << 11) | (1 << 12);
  eng::Object* o = Make("tower");
  auto* tower = o->AddComponent<sc_tower_old>();
  tower->type = 0;
  tower->script_game = game;
  tower->script_siege = Health(o, 0);
  eng::Object* eye = Make("see_point", &o->transform());
  eye->transform().SetLocalPosition({0, 2, 0});
  tower->see_point = tower->shoot_point = &eye->transform();
  sc_man* hidden = Soldier("hidden", 1, {0, 0, 15}, 0);
  sc_man* seen = Soldier("seen", 1, {0, 0, -30}, 0);
  // At 10 m the dead soldier is nearer than the others, so only his `death` flag can rule him out.
  Soldier("dead", 1, {0, 0, -10}, 0)->death = true;
  Soldier("beyond range", 1, {5, 0, -101}, 0);
  eng::Object* wall = Make("wall");
  auto* box = wall->AddComponent<eng::BoxCollider>();
  box->size = Vector3(10, 10, 1);
  // The box fills z from 7.5 to 8.5 and reaches 5 m up and to each side. It cuts the line from the
  // eye at 2 m to the soldier at 15 m and leaves the one behind the tower in view.
  box->center = Vector3(0, 0, 8);
  Frames(1);
  tower->CancelInvoke();
  tower->FindEnemy();
  EXPECT_EQ(tower->enemy.get(), seen->transform());
  wall->SetActive(false);
  Frames(1);
  tower->FindEnemy();
  EXPECT_EQ(tower->enemy.get(), hidden->transform());  // nearer, now in the open
}

// ---- the generated templates ----

class SiegeOldContentTest : public SiegeOldTest {
 protected:
  void SetUp() override {
    SiegeOldTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game->game_setting->projectiles = &Make("Projectiles")->transform();
    // The position in this list is the projectile kind, so plain stones are kind 3 and burning
    // ones kind 4.
    game->res_projectile->path = {"", "", "", "figures/projectiles/stone", "figures/projectiles/fire_stone", "", "", ""};
    ground = Make("ground");
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = Vector3(150, 1, 150);
    // One metre thick and centred at -0.5, so the surface lies at height 0. It ends 75 m out,
    // which leaves room for water at x = 100.
    box->center = Vector3(0, -0.5f, 0);
  }
  void TearDown() override {
    // Reset so that tests running later in the same process do not inherit this content folder.
    eng::SetContentDir({});
    SiegeOldTest::TearDown();
  }
  // A missing template is recorded as a failure together with the log, and null is returned, so
  // callers must check the result before using it.
  eng::Object* Spawn(const std::string& name, const Vector3& at = {}) {
    eng::Object* t = eng::Resources::LoadTemplate("figures/siege_old/" + name);
    EXPECT_TRUE(t) << name << testing::PrintToString(log);
    if (!t) return nullptr;
    eng::Object* o = eng::Instantiate(*t, at, eng::Quaternion::identity());
    o->SetActive(true);
    return o;
  }
  eng::Object* ground = nullptr;
};

TEST_F(SiegeOldContentTest, TheStonesOfTheContentRaiseDustOnTheGroundAndASplashOnWater) {
  eng::Object* water = Make("water");
  water->layer = sc_stone::kWaterLayer;
  auto* sea = water->AddComponent<eng::BoxCollider>();
  sea->size = Vector3(20, 1, 20);
  sea->center = Vector3(100, -0.5f, 0);
  for (int kind : {3, 4}) {
    // The same drop is made at x = 0 over the ground, expecting effect entry 0, and at x = 100
    // over the water, expecting entry 1.
    for (const auto& [x, entry, name] : {std::tuple{0.0f, 0, "stone_dust"}, std::tuple{100.0f, 1, "stone_splash"}}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(kind));
      eng::Transform* t = game->CreateProjectile(kind, {x, 3, 0}, {}, {}, {}, 500, nullptr, nullptr);
      ASSERT_NE(t, nullptr);
      auto* s = t->gameObject()->GetComponent<sc_stone>();
      EXPECT_EQ(s->fire, kind == 4);
      // The stone hides itself when it strikes, which marks the impact.
      ASSERT_TRUE(FramesUntil([&] { return !t->gameObject()->activeSelf(); }));
      EXPECT_EQ(s->effect_index, entry);
      eng::Transform* fx = s->current_effect[static_cast<size_t>(entry)]->transform.get();
      ASSERT_NE(fx, nullptr);
      EXPECT_EQ(fx->gameObject()->name.str(), name);
      EXPECT_TRUE(dynamic_cast<eng::ParticleSystem*>(s->current_effect[static_cast<size_t>(entry)]->particle_system.get())
                      ->isPlaying());
      EXPECT_TRUE(s->current_effect[static_cast<size_t>(entry)]->audio_source);
      // Waits until the stone is back in its pool, so each turn starts with the previous throw
      // fully finished.
      ASSERT_TRUE(FramesUntil([&] { return !game->ProjectilePool(static_cast<EnumProjectile>(kind))->_transform.empty(); }));
    }
  }
}

TEST_F(SiegeOldContentTest, TheLandingShipSailsAshoreAndLowersItsRamp) {
  eng::Object* o = Spawn("ship", {0, 0, -40});
  ASSERT_TRUE(o);
  auto* ship = o->GetComponent<sc_ship>();
  ASSERT_TRUE(ship && ship->platform && ship->archer_points && ship->swordsman_points && ship->stop_ob && ship->_collider);
  ASSERT_TRUE(ship->script_siege);
  ship->script_fight = fight;
  eng::Object* shore = Make("shore");
  ship->target_point.emplace_back(&shore->transform());
  ASSERT_TRUE(FramesUntil([&] { return ship->open_platform; }, 0.05, 20000));
  // Three seconds for the ramp to come down after its release.
  Frames(60, 0.05);
  EXPECT_TRUE(fight->can_attack);
  EXPECT_NEAR(Functions::AngleSingle180(ship->platform->localEulerAngles().x), ship->platform_angle_open, 1);
  ship->ship = true;
  ship->Restart();
  // The expected number comes from the template's own children, so the test still holds if places
  // are added to the model.
  EXPECT_EQ(Places(ship->script_siege->team),
            static_cast<size_t>(ship->archer_points->childCount() + ship->swordsman_points->childCount()));
  // Its wreck scatters on bodies.
  ship->script_siege->SetEnabled(true);
  ship->script_siege->Death();
  ASSERT_TRUE(ship->script_siege->wreck);
  EXPECT_TRUE(ship->script_siege->wreck->GetChild(0)->gameObject()->GetComponent<eng::Rigidbody>());
}

TEST_F(SiegeOldContentTest, TheCatapultsThrowClipReleasesAStoneAndReloadsTheArm) {
  Soldier("enemy", 1, {0, 0, 60}, 0);
  eng::Object* o = Spawn("catapult_old");
  ASSERT_TRUE(o);
  auto* cat = o->GetComponent<sc_catapult_old>();
  ASSERT_TRUE(cat->animator && cat->shoot_point && cat->bullet && cat->bullet_fire && cat->script_siege);
  auto* relay = o->GetComponentInChildren<sc_tower_shoot>();
  ASSERT_TRUE(relay && relay->bullet);
  cat->target_type = 1;
  Frames(1);
  // From here on the only search is the explicit one below, so the target cannot change while the
  // clip plays.
  cat->CancelInvoke();
  cat->FindEnemy();
  ASSERT_TRUE(cat->enemy);
  // The arm's stone vanishing is the moment of release, so the thrown stone must exist right
  // afterwards.
  ASSERT_TRUE(FramesUntil([&] { return !relay->bullet->gameObject()->activeSelf(); }, 0.02, 3000));
  eng::Object* stone = eng::Object::Find("fire_stone");  // not the player's, no record: burning
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->GetComponent<sc_stone>()->team, 1);
  // Released from the raised arm, so it has to start well above the ground.
  EXPECT_GT(stone->transform().position().y, 2);
  ASSERT_TRUE(FramesUntil([&] { return relay->bullet->gameObject()->activeSelf(); }, 0.02, 3000));
}

TEST_F(SiegeOldContentTest, TheOtherMachinesLoadWithTheirParts) {
  for (const char* name : {"wall_crusher2", "well_crusher", "tower_old_archer", "tower_old_stone"}) {
    SCOPED_TRACE(name);
    eng::Object* o = Spawn(name, {50, 0, 50});
    ASSERT_TRUE(o);
    // The component found tells which machine this is; the last branch is left for the wheeled
    // ram.
    if (auto* tower = o->GetComponent<sc_tower_old>()) {
      EXPECT_TRUE(tower->turret && tower->turret2 && tower->shoot_point && tower->see_point && tower->roof && tower->body);
      EXPECT_TRUE(tower->bullet && tower->bullet_fire);
      // The last argument becomes the side of the tower's health component, and this call also
      // hides the roof.
      tower->SetTower(0, {}, {}, 1);
      EXPECT_FALSE(tower->roof->gameObject()->activeSelf());
      EXPECT_EQ(tower->script_siege->team, 1);
    } else if (auto* ram = o->GetComponent<sc_wall_crusher2>()) {
      EXPECT_TRUE(ram->script_siege && ram->rigid_body && !ram->sound_hit.empty());
    } else {
      auto* wheeled = o->GetComponent<sc_well_crusher>();
      ASSERT_TRUE(wheeled);
      EXPECT_EQ(wheeled->wheel_collider.size(), 4u);
    }
    // Checked only where there is a health component, so a machine without one still passes.
    if (auto* h = o->GetComponent<sc_siege_old>()) {
      EXPECT_TRUE(h->death_ob && h->body && h->target_point);
    }
    eng::Destroy(o);
    Frames(1);
  }
}

}  // namespace BANNERET_UNIT
