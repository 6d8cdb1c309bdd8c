// A siege engine's crew and targets on the bots' flat field: counting the places, calling
// the nearest idle bot of its side (sight by the real line cast, walls on the static layer),
// and the searches for enemy soldiers, engines and the gate with their timers. The engines
// here are switched off, so only the steps a test calls run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "battle/siege/sc_siege.h"
#include "bot_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class SiegeCrewTest : public bot_test::BotFixture {
 public:
  // What the call table's cases do to the nearest bot's surroundings.
  void WallBetween() { Box("wall", {0, 2, -6}, {6, 4, 0.5f}); }
  void SendElsewhere(sc_man* m) { BotOf(m)->script_siege = Engine({20, 0, 20}, 1); }

 protected:
  // An engine of `team` at `at` with `places` crew places, its find point 2 m behind it.
  sc_siege* Engine(Vector3 at, int places, int team = 0) {
    eng::Object* o = Make("engine" + std::to_string(engines_++));
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<sc_siege>();
    s->SetEnabled(false);
    s->script_game = game;
    s->team = team;
    s->takeover = false;
    s->find_point = &Make("find_point", &o->transform())->transform();
    s->find_point->SetLocalPosition({0, 0, -2});
    for (int i = 0; i < places; ++i) {
      auto p = std::make_shared<sc_siege::ClassPlace>();
      p->point = &Make("place_" + std::to_string(i), &o->transform())->transform();
      s->place.push_back(p);
    }
    return s;
  }
  // Something an engine can see and hit: a body on the static layer.
  template <class U>
  U* Target(Vector3 at, int team) {
    eng::Object* o = Box("target" + std::to_string(engines_++), at, {3, 4, 3});
    auto* u = o->AddComponent<U>();
    u->SetEnabled(false);
    u->team = team;
    return u;
  }
  static void Seat(sc_siege* s, int i, sc_man* m) {
    s->place[static_cast<size_t>(i)]->man = m;
    s->place[static_cast<size_t>(i)]->busy_man = m;
    m->script_siege = s;
    m->siege_place = i;
  }
  // The bot called to the engine, if any: the one reserving one of its places.
  static sc_man* Called(const sc_siege* s) {
    for (const auto& p : s->place)
      if (p->busy_man && !p->man) return p->busy_man.get();
    return nullptr;
  }

 private:
  int engines_ = 0;
};

TEST_F(SiegeCrewTest, TheLowestMannedPlaceControlsAndGivesItsTeam) {
  sc_siege* s = Engine({0, 0, 0}, 2, 1);
  sc_man* first = Bot(1, {3, 0, 0});
  sc_man* second = Bot(0, {-3, 0, 0});
  Frames(1);

  Seat(s, 1, first);
  s->UpdatePlaces();
  EXPECT_EQ(s->controll_place, 1);
  EXPECT_EQ(s->controll_man.get(), first);
  EXPECT_FALSE(s->full);
  EXPECT_FLOAT_EQ(s->mans_throttle, 0.5f);

  // Taking a place recounts the crew at once: the bot of the other team takes place 0.
  second->UseSiege(s);
  EXPECT_EQ(second->siege_place, 0);
  EXPECT_EQ(s->controll_place, 0);
  EXPECT_EQ(s->controll_man.get(), second);
  EXPECT_EQ(s->team, 0);
  EXPECT_TRUE(s->full);
  EXPECT_FLOAT_EQ(s->mans_throttle, 1);

  // A dead crew member still counts in the pass that finds him, and is gone after it.
  second->death = true;
  s->UpdatePlaces();
  EXPECT_TRUE(s->full);
  EXPECT_FALSE(s->place[0]->man);
  s->UpdatePlaces();
  EXPECT_FALSE(s->full);
  EXPECT_EQ(s->controll_place, 1);
  EXPECT_EQ(s->team, 1);

  // Out of shots the crew leaves at the next update and nobody is called.
  s->projectile_count = 0;
  s->UpdatePlaces();
  EXPECT_FALSE(s->place[1]->man);
  EXPECT_FALSE(first->script_siege);
  EXPECT_FLOAT_EQ(s->mans_throttle, 0);
  s->FindNearMans();
  EXPECT_FALSE(Called(s));
}

TEST_F(SiegeCrewTest, ReservedButUnmannedIsFullBusyAndCallsNobody) {
  sc_siege* s = Engine({0, 0, 0}, 2);
  sc_man* a = Bot(0, {30, 0, 0});
  sc_man* b = Bot(0, {-30, 0, 0});
  sc_man* idle = Bot(0, {4, 0, 4});
  Frames(1);
  s->place[0]->busy_man = a;
  s->place[1]->busy_man = b;
  s->UpdatePlaces();
  EXPECT_TRUE(s->full_busy);
  EXPECT_FALSE(s->full);
  EXPECT_FLOAT_EQ(s->mans_throttle, 0);
  s->findman_timer_max = 5;
  s->FindNearMans();
  EXPECT_FALSE(BotOf(idle)->script_siege);
  EXPECT_GE(s->findman_timer, 5);
  EXPECT_LE(s->findman_timer, 7);

  // An engine without places has no share of crew, not 0 / 0.
  sc_siege* bare = Engine({20, 0, 20}, 0);
  bare->UpdatePlaces();
  EXPECT_EQ(bare->mans_throttle, 0);
}

TEST_F(SiegeCrewTest, TakeoverWithoutCrewBelongsToNobodyAndCallsEitherSide) {
  sc_siege* s = Engine({0, 0, 0}, 2, 0);
  s->takeover = true;
  sc_man* enemy = Bot(1, {0, 0, -8});
  sc_man* friend_far = Bot(0, {0, 0, 12});
  Frames(1);
  s->UpdatePlaces();
  EXPECT_EQ(s->team, -1);
  s->FindNearMans();
  EXPECT_EQ(Called(s), enemy);

  // Once he sits, the engine is his side's and calls only its bots.
  enemy->UseSiege(s);
  EXPECT_EQ(s->team, 1);
  s->FindNearMans();
  EXPECT_FALSE(BotOf(friend_far)->script_siege);
}

// The nearest bot is unfit in a different way each time; a fit bot stands further off.
struct CallCase {
  const char* what;
  int team;
  bool near_called;
  void (*prepare)(SiegeCrewTest&, sc_man* near, sc_siege* s);
  bool raycast = true;
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.what; }

class SiegeCallTest : public SiegeCrewTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(SiegeCallTest, OnlyAnIdleBotOfTheSideInSightIsCalled) {
  const CallCase& k = GetParam();
  sc_siege* s = Engine({0, 0, 0}, 2, 0);
  s->find_man_raycast = k.raycast;
  sc_man* near = Bot(k.team, {0, 0, -10});
  sc_man* far = Bot(0, {0, 0, 14});
  Frames(1);
  if (k.prepare) k.prepare(*this, near, s);
  s->FindNearMans();
  sc_man* called = k.near_called ? near : far;
  sc_man* passed = k.near_called ? far : near;
  EXPECT_EQ(Called(s), called);
  EXPECT_EQ(BotOf(called)->script_siege.get(), s);
  EXPECT_NE(BotOf(passed)->script_siege.get(), s);
}

INSTANTIATE_TEST_SUITE_P(
    Bots, SiegeCallTest,
    ::testing::Values(
        CallCase{"idle", 0, true, nullptr}, CallCase{"of the other side", 1, false, nullptr},
        CallCase{"mounted", 0, false, [](SiegeCrewTest&, sc_man* m, sc_siege* s) { m->script_horse = s; }},
        CallCase{"posted", 0, false, [](SiegeCrewTest&, sc_man* m, sc_siege* s) { m->position_point = s->find_point; }},
        CallCase{"on his way to another engine", 0, false,
                 [](SiegeCrewTest& t, sc_man* m, sc_siege*) { t.SendElsewhere(m); }},
        CallCase{"hidden behind a wall", 0, false, [](SiegeCrewTest& t, sc_man*, sc_siege*) { t.WallBetween(); }},
        CallCase{"behind a wall, sight not asked", 0, true,
                 [](SiegeCrewTest& t, sc_man*, sc_siege*) { t.WallBetween(); }, false}),
    [](const ::testing::TestParamInfo<CallCase>& i) {
      std::string n = i.param.what;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// The find point stands behind the engine: its own body between the point and a bot does not
// hide him, while a wall beyond the body still does.
TEST_F(SiegeCrewTest, TheEnginesOwnBodyDoesNotHideItsCrew) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "a wall beyond the body" : "only the body between");
    sc_siege* s = Engine({0, 0, wall ? 40.0f : 0.0f}, 2, 0);
    Box("body", s->transform()->position() + Vector3(0, 2, 0), {3, 4, 3})->transform().SetParent(s->transform());
    if (wall) Box("wall", s->transform()->position() + Vector3(0, 2, 5), {6, 4, 0.5f});
    sc_man* ahead = Bot(0, s->transform()->position() + Vector3(0, 0, 10));
    Frames(1);
    s->FindNearMans();
    EXPECT_EQ(Called(s), wall ? nullptr : ahead);
  }
}

// The soldier search: range, pitch and sight decide; the estimate counts everyone.
TEST_F(SiegeCrewTest, AnEnemySoldierIsEngagedOnlyInRangePitchAndSight) {
  const struct {
    const char* what;
    Vector3 at;
    bool wall;
    bool engaged;
  } cases[] = {
      {"in the field", {0, 0, 50}, false, true},         {"nearer than range_min", {0, 0, 15}, false, false},
      {"beyond range", {0, 0, 120}, false, false},       {"behind a wall", {0, 0, 50}, true, false},
      {"too high to aim at", {0, 40, 45}, false, false},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case on its own strip of the field.
    const Vector3 base(-25.0f + 12.0f * static_cast<float>(n++), 0, -25);
    sc_siege* s = Engine(base, 1, 0);
    s->range = 100;
    s->range_min = 20;
    s->angle_max = {-30, 90};
    s->speed = 2;
    // The eye is the see point over the engine; the shot leaves from it too.
    s->see_point = s->shot_point = &Make("eye", s->transform())->transform();
    s->see_point->SetLocalPosition({0, 3, 0});
    game->team[1]->man.clear();
    sc_man* foe = Bot(1, base + k.at);
    auto* body = foe->GetComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    if (k.wall) Box("wall", base + Vector3(0, 2, 25), {4, 6, 0.5f});
    Frames(1);
    const float r = s->FindManEnemy();
    EXPECT_EQ(s->enemy_man.get() == foe, k.engaged);
    EXPECT_EQ(s->current_target_type, k.engaged ? EnumTarget::man : EnumTarget::none);
    const float d = Vector3::Distance(base, foe->transform()->position());
    EXPECT_NEAR(r, (d - 100) / (2 + foe->potencial_speed), 0.05f);
    if (k.engaged) {
      EXPECT_FLOAT_EQ(s->FindManEnemy(), 3);  // kept
    }
    eng::Destroy(foe->gameObject());
    Frames(1);
  }
}

// An engine of nobody (team -1) has no enemy team, not the third team |-1 - 1| = 2: its
// soldier searches find nothing.
TEST_F(SiegeCrewTest, AnEngineOfNoTeamFindsNoSoldiers) {
  game->team.push_back(std::make_shared<ClassTeam>());
  sc_siege* s = Engine({0, 0, 0}, 1, -1);
  s->main_target_type = EnumTarget::man;
  s->target_type = {EnumTarget::man};
  for (int t : {0, 1, 2})
    Bot(t, {-10.0f + 10.0f * static_cast<float>(t), 0, 50})->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  Frames(1);
  ASSERT_EQ(game->team[2]->man.size(), 1u);
  EXPECT_FALSE(s->CheckMainTarget());
  EXPECT_FLOAT_EQ(s->FindManEnemy(), 1000);
  s->FindEnemy();
  EXPECT_FALSE(s->enemy);
  EXPECT_GE(s->find_enemy_timer, 5);
  EXPECT_LE(s->find_enemy_timer, 10);
}

// The kinds an engine engages, in order, and the timer of its next search.
TEST_F(SiegeCrewTest, TheSearchOrderAndItsTimers) {
  sc_siege* s = Engine({0, 0, 0}, 1, 0);
  s->range = 100;
  s->speed = 1;
  sc_man* foe = Bot(1, {0, 0, 60});
  foe->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  Frames(1);

  // (siege, man) without enemy engines: the engine search estimates nothing, the soldier
  // is engaged, and the timer follows the soldier's estimate, (60 - 100) / 4.5 < 3.
  s->target_type = {EnumTarget::siege, EnumTarget::man};
  s->FindEnemy();
  EXPECT_EQ(s->enemy_man.get(), foe);
  EXPECT_EQ(s->current_target_type, EnumTarget::man);
  EXPECT_GE(s->find_enemy_timer, 3);
  EXPECT_LE(s->find_enemy_timer, 5);

  // (gate, man) while the soldier is engaged: the gate entry searches nothing and counts 0.
  s->target_type = {EnumTarget::gate, EnumTarget::man};
  for (int i = 0; i < 5; ++i) {
    s->FindEnemy();
    EXPECT_EQ(s->enemy_man.get(), foe);
    EXPECT_GE(s->find_enemy_timer, 3);
    EXPECT_LE(s->find_enemy_timer, 5);
  }

  // The engaged soldier walks out of range: the gate entry still counts 0, so the search
  // comes back after 3 to 5 s rather than after his estimate.
  foe->transform()->SetPosition({0, 0, 170});
  s->FindEnemy();
  EXPECT_FALSE(s->enemy);
  ASSERT_GT((170 - 100) / (1 + foe->potencial_speed), 7);
  EXPECT_GE(s->find_enemy_timer, 3);
  EXPECT_LE(s->find_enemy_timer, 5);

  // Nobody left to estimate: 5 to 10 s.
  foe->death = true;
  s->target_type = {EnumTarget::man};
  s->FindEnemy();
  EXPECT_FALSE(s->enemy);
  EXPECT_GE(s->find_enemy_timer, 5);
  EXPECT_LE(s->find_enemy_timer, 10);

  // A far soldier: his estimate sets the timer, cut to 30 s at most.
  sc_man* far = Bot(1, {0, 0, 250});
  far->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  Frames(1);
  s->FindEnemy();
  EXPECT_FALSE(s->enemy);
  const float t = std::min(30.0f, (250 - 100) / (1 + far->potencial_speed));
  EXPECT_GT(t, 5);
  EXPECT_GE(s->find_enemy_timer, t);
  EXPECT_LE(s->find_enemy_timer, t + 2);
}

// An ordered gate is searched alone while it stands; after it falls the list is used again.
TEST_F(SiegeCrewTest, AnOrderedGateIsTheOnlyTargetUntilItFalls) {
  sc_siege* s = Engine({0, 0, 0}, 1, 0);
  s->target_type = {EnumTarget::man};
  sc_unit* gate = Target<sc_unit>({0, 1.5f, 70}, 1);
  gate->unit_type = sc_unit::EnumUnitType::gate;
  game->game_setting->gate = gate;
  sc_man* foe = Bot(1, {10, 0, 40});
  foe->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  Frames(1);

  s->FindEnemy();
  EXPECT_EQ(s->enemy_man.get(), foe) << "without an order the soldier comes first";
  s->NullEnemy();
  s->main_target_type = EnumTarget::gate;
  for (int i = 0; i < 2; ++i) {
    s->FindEnemy();
    EXPECT_EQ(s->enemy_siege.get(), gate);
    EXPECT_EQ(s->enemy.get(), gate->transform());
    EXPECT_EQ(s->current_target_type, EnumTarget::gate);
    EXPECT_FALSE(s->enemy_man);
  }
  gate->death = true;
  s->FindEnemy();
  EXPECT_EQ(s->enemy_man.get(), foe);
  EXPECT_EQ(s->current_target_type, EnumTarget::man);

  // A gate of the engine's own side is no target.
  gate->death = false;
  gate->team = 0;
  EXPECT_FALSE(s->CheckMainTarget());
  EXPECT_FLOAT_EQ(s->FindGateEnemy(), 1000);
}

// Enemy engines: only standing ones of the other side, in sight; a bot operator picks a
// soldier of his enemies to drive at.
TEST_F(SiegeCrewTest, EnemyEnginesAndTheDriversTarget) {
  sc_siege* s = Engine({0, 0, 0}, 1, 0);
  s->target_type = {EnumTarget::siege};
  sc_siege* ours = Target<sc_siege>({-10, 1.5f, 50}, 0);
  sc_siege* theirs = Target<sc_siege>({10, 1.5f, 60}, 1);
  sc_siege* nobodys = Target<sc_siege>({0, 1.5f, 40}, -1);
  game->unit = {s, ours, theirs, nobodys};
  s->main_target_type = EnumTarget::siege;
  EXPECT_TRUE(s->CheckMainTarget());
  s->FindEnemy();
  EXPECT_EQ(s->enemy_siege.get(), theirs);
  EXPECT_EQ(s->current_target_type, EnumTarget::siege);
  theirs->death = true;
  EXPECT_FALSE(s->CheckMainTarget());
  s->FindEnemy();
  EXPECT_FALSE(s->enemy);

  // The driver's movement target: a soldier of the operator's enemies, only for a bot.
  sc_man* op = Bot(0, {0, 0, -3});
  sc_man* foe = Bot(1, {30, 0, 30});
  Frames(1);
  s->target_type = {EnumTarget::man};
  Seat(s, 0, op);
  s->UpdatePlaces();
  s->FindTarget();
  EXPECT_EQ(s->target.get(), foe->transform());
  EXPECT_GE(s->find_target_timer, 5);
  EXPECT_LE(s->find_target_timer, 10);
  s->target = nullptr;
  op->script_bot = nullptr;
  s->FindTarget();
  EXPECT_FALSE(s->target);
}

// ---- the crew on the way and at the end of a battle ----

// The find point stands behind the engine's body: a bot called from in front walks round the
// body and takes his seat instead of pressing against it for good.
TEST_F(SiegeCrewTest, ABotCalledFromInFrontWalksRoundTheBody) {
  const struct {
    const char* what;
    Vector3 from;
  } cases[] = {{"straight ahead", {0, 0, 6}}, {"ahead to the left", {-1, 0, 7}}, {"beside it", {3, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_siege* s = Engine({12.0f * static_cast<float>(&c - cases), 0, 0}, 1);
    s->find_point->SetLocalPosition({0, 0, -2.6f});
    eng::Object* body = Box("body", s->transform()->position() + Vector3(0, 1, 0), {2.4f, 2, 4.2f});
    body->transform().SetParent(s->transform());
    s->collision = body->GetComponent<eng::BoxCollider>();
    sc_man* m = Bot(0, s->transform()->position() + c.from);
    Settle();
    BotOf(m)->GoToSiege(s);
    for (int i = 0; i < 1500 && !m->script_siege; ++i) Frames(1, 0.02);
    EXPECT_EQ(m->script_siege.get(), s);
  }
}

// Hemmed in where he cannot come nearer, a bot gives the seat up after a while, and that
// engine calls him no more.
TEST_F(SiegeCrewTest, ABotThatCannotComeNearerGivesTheSeatUp) {
  sc_siege* s = Engine({0, 0, 0}, 1);
  sc_man* m = Bot(0, {0, 0, 8});
  Box("pen_front", {0, 1, 6.5f}, {4, 2, 0.4f});
  Box("pen_back", {0, 1, 9.5f}, {4, 2, 0.4f});
  Box("pen_left", {-1.8f, 1, 8}, {0.4f, 2, 3});
  Box("pen_right", {1.8f, 1, 8}, {0.4f, 2, 3});
  Settle();
  s->find_man_raycast = false;
  s->FindNearMans();
  ASSERT_EQ(BotOf(m)->script_siege.get(), s);
  Frames(300, 0.02);  // about 5 s of the bots' clock: still on his way
  EXPECT_EQ(BotOf(m)->script_siege.get(), s);
  Frames(500, 0.02);
  EXPECT_FALSE(BotOf(m)->script_siege);
  EXPECT_TRUE(BotOf(m)->can_command);
  EXPECT_FALSE(s->place[0]->busy_man);
  s->FindNearMans();
  EXPECT_FALSE(Called(s));
}

// Both sides' last men sit on their engines: nobody would ever fall. Once nobody else of a
// side is off the engines, its crew gets off for good and fights, and the battle ends.
TEST_F(SiegeCrewTest, TheLastMenGetOffTheEnginesAndTheBattleEnds) {
  eng::Random::InitState(7);
  game->game_mod = EnumGameMod::Standard;  // everybody awake within 3 s
  sc_siege* ours = Engine({0, 0, -8}, 2, 0);
  sc_siege* theirs = Engine({0, 0, 8}, 1, 1);
  sc_man* crew[] = {Bot(0, {-1, 0, -10}), Bot(0, {1, 0, -10})};
  sc_man* mate = Bot(0, {6, 0, -8});
  sc_man* foe = Bot(1, {0, 0, 10}, bot_test::kSword, 180, 5);
  Settle();
  for (sc_man* m : crew) m->UseSiege(ours);
  foe->UseSiege(theirs);
  ASSERT_TRUE(ours->full);
  ASSERT_TRUE(theirs->full);

  // A soldier of the side still on foot keeps its crew seated.
  ours->LeaveIfNobodyElse();
  EXPECT_TRUE(ours->full);
  mate->Death();
  ASSERT_TRUE(mate->death);
  for (sc_siege* s : {ours, theirs}) s->LeaveIfNobodyElse();
  for (sc_man* m : {crew[0], crew[1], foe}) {
    EXPECT_FALSE(m->script_siege);
    EXPECT_TRUE(BotOf(m)->crew_no_more);
  }
  ours->UpdatePlaces();
  ours->FindNearMans();
  EXPECT_FALSE(Called(ours));

  auto alive = [&](int team) {
    int n = 0;
    for (const auto& r : game->team[static_cast<size_t>(team)]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) ++n;
    return n;
  };
  int frames = 0;
  while (alive(0) > 0 && alive(1) > 0 && frames < 20000) {
    Frames(1, 0.02);
    ++frames;
  }
  EXPECT_TRUE(alive(0) == 0 || alive(1) == 0) << "left " << alive(0) << " against " << alive(1);
}

// The last two men stand on either side of an engine's body, nearer than a bot stops short of
// his chosen enemy: neither sees the other through the body, so neither would ever strike.
// One walks round it, they fight, and one falls.
TEST_F(SiegeCrewTest, TheLastMenOnEitherSideOfAnEnginesBodyMeetAndFight) {
  const struct {
    const char* what;
    Vector3 ours, theirs;
  } cases[] = {{"beside it", {-1.9f, 0, 0}, {1.9f, 0, 0}},
               {"pressed against its ends", {0.7f, 0, 2.4f}, {-0.1f, 0, -2.4f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Random::InitState(7);
    game->game_mod = EnumGameMod::Standard;  // everybody awake within 3 s
    const Vector3 at(20.0f * static_cast<float>(&c - cases), 0, 0);
    sc_siege* s = Engine(at, 1);
    eng::Object* body = Box("body", at + Vector3(0, 1, 0), {2.4f, 2, 4.2f});
    body->transform().SetParent(s->transform());
    s->collision = body->GetComponent<eng::BoxCollider>();
    game->siege.push_back(s);
    sc_man* ours = Bot(0, at + c.ours, bot_test::kSword, 90);
    sc_man* theirs = Bot(1, at + c.theirs, bot_test::kSword, 270);
    Settle();
    int frames = 0;
    while (!ours->death && !theirs->death && frames < 20000) {
      Frames(1, 0.02);
      ++frames;
    }
    EXPECT_TRUE(ours->death || theirs->death) << "both standing after " << frames << " frames";
    for (sc_man* m : {ours, theirs})
      if (!m->death) m->Death();
  }
}

}  // namespace BANNERET_UNIT
