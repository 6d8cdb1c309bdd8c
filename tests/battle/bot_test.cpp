// Computer soldiers: waking up, the enemy search one candidate a frame, strikes and their
// delays, aim, tactic points, goals of the round modes, walking along a baked mesh, horses,
// and a small battle fought to the last man.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_body_death.h"
#include "battle/game/field/sc_flag.h"
#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "engine/net/network.h"
#include "bot_fixture.h"

namespace bot_test {
namespace BANNERET_UNIT {

using eng::Vector3;

// Leaves out y, so a body that sinks or rises a little while standing does not count as having
// walked.
float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float Yaw(const sc_man* m) { return Functions::AngleSingle180(m->transform()->eulerAngles().y); }

// Shared ground for the tables below. gtest runs SetUp once per TEST_F, not once per table row, so
// a row that spawns soldiers ends with Fresh, or its soldiers would still be in the lists that the
// next row searches and indexes.
class BotTest : public BotFixture {
 protected:
  // The soldiers go and the battle's switches come back, for the next case of a table.
  void Fresh() {
    // A generic lambda, because game->man and the teams' man lists hold different handle types and
    // both have to be emptied.
    auto gone = [](const auto& m) {
      if (m) eng::Runtime::Get().Destroy(m->gameObject());
    };
    for (auto& m : game->man) gone(m);
    for (auto& t : game->team) {
      for (auto& m : t->man) gone(m);
      t->man.clear();
      t->script_flag = nullptr;
    }
    // Only what is named in this method is put back. Walls, flags, horses and other objects from
    // Make stay in the scene, and so do fight->can_attack, the angles and the room state; a row
    // that builds such things must not disturb the rows after it.
    game->man.clear();
    game->horse.clear();
    game->game_mod = EnumGameMod::Battle;
    fight->near_battle = false;
    fight->points_archer->clear();
    fight->points_sworder->clear();
    // The pause keeps the AIs from thinking or counting down in the one frame that passes between
    // two rows.
    game->pause = true;
    Frames(1, 0.02);
    game->pause = false;
  }
  // The starts run with the battle paused, so the set-up values stay as drawn.
  void StartPaused() {
    // Call this before writing timers by hand: the first frame is where find_enemy_timer,
    // find_target_timer and doing_timer are drawn, so values set earlier would be lost.
    game->pause = true;
    Frames(1, 0.02);
    game->pause = false;
  }
  // A soldier without an AI, held where it stands.
  sc_man* Dummy(int team, Vector3 at) {
    // The name holds only the team and x, so two dummies with the same x share it. Tests keep the
    // pointer or use the index in the team's list instead of the name.
    sc_man* m = Spawn(AddUnit(10), team, at, "dummy" + std::to_string(team) + "_" + std::to_string(at.x));
    Arm(m, kSword);
    // Kinematic bodies ignore gravity and pushes. This lets a test hang an enemy 3 or 20 above the
    // ground and find it there frames later.
    m->rigid_body->SetKinematic(true);
    return m;
  }
};

// ---- waking up ----

TEST_F(BotTest, WakesByBattleKindAndStaysStillWhilePaused) {
  struct Case {
    const char* what;
    EnumGameMod mod;
    bool support;
    float lo, hi;
  } cases[] = {
      {"campaign army", EnumGameMod::Battle, false, 0, 10},
      {"campaign support", EnumGameMod::Battle, true, 1, 3},
      {"round mode", EnumGameMod::Standard, false, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->game_mod = c.mod;
    std::vector<sc_man*> bots;
    for (int i = 0; i < 40; ++i) {
      // A grid of 8 by 5 with 2 between neighbours: x runs from -8 to 6 and z from 0 to 8, so no
      // two bodies overlap.
      bots.push_back(Bot(0, {static_cast<float>(i % 8) * 2 - 8, 0, static_cast<float>(i / 8) * 2}));
      // Set after Bot but before the first frame, because the wake-up delay is drawn in that frame
      // and depends on this flag.
      bots.back()->fight_unit->support = c.support;
    }
    game->pause = true;
    Frames(1, 0.02);
    float top = 0;
    for (sc_man* m : bots) {
      sc_bot* b = BotOf(m);
      EXPECT_GE(b->find_enemy_timer, c.lo);
      EXPECT_LE(b->find_enemy_timer, c.hi);
      top = std::max(top, b->find_enemy_timer);
      EXPECT_GE(b->find_target_timer, 3);
      EXPECT_LE(b->find_target_timer, 5);
      EXPECT_GE(b->doing_timer, 10);
      EXPECT_LE(b->doing_timer, 15);
      EXPECT_GE(b->update_timer_05, 0);
      EXPECT_LE(b->update_timer_05, 59);
      EXPECT_EQ(b->stop_distance, 1);
      EXPECT_EQ(b->direction_temp, Vector3(0, 0, 1));
    }
    // Guards against a draw stuck at the low end. For 0 to 10 the largest of 40 values must pass
    // 8.5; even draws would all stay below that about once in 700 runs, and the fixed seed makes
    // the outcome repeat.
    EXPECT_GT(top, c.hi - 1.5f) << "the draw spreads over the range";
    // Paused: nothing counts down.
    sc_bot* first = BotOf(bots.front());
    // Exact comparison is right here: a paused timer is not touched at all, while a running one
    // would lose 0.6 over the 30 frames.
    const float enemy_timer = first->find_enemy_timer, target_timer = first->find_target_timer;
    const int tick = first->update_timer_05;
    Frames(30, 0.02);
    EXPECT_EQ(first->find_enemy_timer, enemy_timer);
    EXPECT_EQ(first->find_target_timer, target_timer);
    EXPECT_EQ(first->update_timer_05, tick);
    Fresh();
  }
}

// Follows the links between soldier and AI through their life: made by hand, linked to the field
// battle in the first frame, released from a fixed place, and made by the soldier itself in a
// networked round mode.
TEST_F(BotTest, SoldierHooksLinkTheAi) {
  sc_man* m = Bot(0, {});
  sc_bot* bot = BotOf(m);
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->script_man.get(), m);
  EXPECT_EQ(bot->script_game.get(), game);
  m->AddScriptBot();  // a second call keeps the first AI
  EXPECT_EQ(BotOf(m), bot);
  Frames(1, 0.02);
  EXPECT_EQ(m->script_fight.get(), fight) << "found by name at the start";

  // The fixed place goes away: the AI walks again.
  eng::Object* place = Make("place");
  m->position_point = &place->transform();
  m->set_position = true;
  // Set by hand to stand for a soldier kept busy by his place. The first frame shows that an
  // active place leaves the flag alone, so the later change can only come from switching the place
  // off.
  bot->other_doing = true;
  Frames(1, 0.02);
  EXPECT_TRUE(bot->other_doing);
  place->SetActive(false);
  Frames(1, 0.02);
  EXPECT_FALSE(bot->other_doing);
  EXPECT_FALSE(m->set_position);

  // In a round mode the master client gives an AI to a soldier whose parameters arrived.
  game->game_mod = EnumGameMod::Standard;
  auto me = std::make_shared<eng::NetworkPlayer>();
  me->actor_number = 1;
  me->is_local = true;
  eng::NetworkMirror::SetConnected(true);
  eng::NetworkMirror::EnterRoom({me}, 1);
  // Spawned without Bot, which would add the AI itself. BotOf gives null while script_bot is
  // empty, since a dynamic_cast of a null pointer is null.
  sc_man* copy = Spawn(AddUnit(), 1, {5, 0, 0});
  Frames(1, 0.02);
  EXPECT_FALSE(BotOf(copy)) << "not before its parameters";
  copy->set_params = true;
  Frames(1, 0.02);
  ASSERT_TRUE(BotOf(copy));
  EXPECT_EQ(BotOf(copy)->script_man.get(), copy);
}

// ---- the enemy search ----

TEST_F(BotTest, SearchExaminesOneCandidateAFrame) {
  sc_man* m = Bot(0, {});
  // All five stand beyond the swordsman's 20, so none is taken and the search must run through the
  // whole list. The first, at (-4, 0, 40), is 40.2 away and the nearest; the last is 44.2 away.
  for (int i = 0; i < 5; ++i) Dummy(1, {static_cast<float>(i) * 2 - 4, 0, 40 + static_cast<float>(i)});
  StartPaused();
  sc_bot* bot = BotOf(m);
  // Parks the choice of a goal, so the bot does not walk off and change the distances while the
  // search is being watched.
  bot->find_target_timer = 1000;
  bot->find_enemy_timer = 0;
  std::vector<int> seen;
  for (int f = 0; f < 8; ++f) {
    Frames(1, 0.02);
    // Read after the frame, fe_index equals the number of candidates examined so far; -1 stands
    // for no search running.
    seen.push_back(bot->find_enemy_update ? bot->fe_index : -1);
  }
  // One more candidate each frame, then the search ends on the frame after the last.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, -1, -1, -1}));
  EXPECT_FALSE(bot->enemy);
  // The nearest could be in range after (its distance - 20) / (both speeds) s.
  const sc_man* nearest = dynamic_cast<sc_man*>(game->team[1]->man[0].get());
  const float wait = (Vector3::Distance(m->transform()->position(), nearest->transform()->position()) - 20) /
                     (m->potencial_speed + nearest->potencial_speed);
  // The 0.2 covers the time counted down since the timer was set: the search ends in the sixth
  // frame and two more follow, 0.04 s. The upper bound leaves up to 1 s of random delay.
  EXPECT_GE(bot->find_enemy_timer, wait - 0.2f);
  EXPECT_LE(bot->find_enemy_timer, wait + 1);
}

// Each row builds a scene round a bot at the origin facing +z. The 15.1 in two labels agrees with
// height counting five times: the root of 2 x 2 + 15 x 15 is 15.13, which lies inside the normal
// 20 but outside the 10 of a close battle.
TEST_F(BotTest, SearchFindsByRangeSightAndListOrder) {
  struct Case {
    const char* what;
    std::function<void()> scene;  // adds the enemies (and walls)
    int weapon;
    bool near_battle;
    int found;                     // index of the enemy taken, -1 none
    float next_lo, next_hi;        // the next search when none is taken
  } cases[] = {
      {"first visible in list order, though farther",
       [this] {
         // The farther one is added first and so has index 0. The nearer one stands right on the
         // line to him, and the row still expects index 0: list order decides, not distance.
         Dummy(1, {0, 0, 15});
         Dummy(1, {0, 0, 3});
       },
       kSword, false, 0, 0, 0},
      {"3 higher and 2 away counts 15.1: inside 20",
       [this] { Dummy(1, {0, 0, 2})->transform()->SetPosition({0, 3, 2}); }, kSword, false, 0, 0, 0},
      {"3 higher and 2 away counts 15.1: outside 10 in close battle",
       [this] { Dummy(1, {0, 0, 2})->transform()->SetPosition({0, 3, 2}); }, kSword, true, -1, 1, 2},
      {"an archer of skill 0 sees 30: 25 away", [this] { Dummy(1, {0, 0, 25}); }, kBow, true, 0, 0, 0},
      {"a swordsman sees 20: 25 away", [this] { Dummy(1, {0, 0, 25}); }, kSword, false, -1, 1, 2},
      {"in range behind a wall: next search 1 to 2 s",
       [this] {
         // The box stands on the ground, reaches 3 high and covers x from -3 to 3, so it cuts the
         // line to the enemy at 8. Fresh leaves it standing, which does no harm because the one
         // row after it has no enemies to see.
         Box("wall", {0, 1.5f, 4}, {6, 3, 0.5f});
         Dummy(1, {0, 0, 8});
       },
       kSword, false, -1, 1, 2},
      {"no enemies: next search 3 to 5 s", [] {}, kSword, false, -1, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Bot(0, {}, c.weapon);
    c.scene();
    fight->near_battle = c.near_battle;
    StartPaused();
    sc_bot* bot = BotOf(m);
    bot->find_target_timer = 1000;
    bot->find_enemy_timer = 0;
    // Enough for the largest scene: two candidates take two frames and the third ends the search.
    Frames(4, 0.02);
    const auto& enemies = game->team[1]->man;
    if (c.found >= 0) {
      ASSERT_TRUE(bot->enemy);
      EXPECT_EQ(bot->enemy.get(), enemies[static_cast<size_t>(c.found)].get());
      EXPECT_EQ(m->script_enemy.get(), bot->enemy.get()) << "the soldier is told";
      // The margin of 0.1 is for the frames run after the timer was set; four frames of 0.02 take
      // off at most 0.08.
      EXPECT_GE(bot->find_enemy_timer, 3 - 0.1f);
      EXPECT_LE(bot->find_enemy_timer, 5);
    } else {
      EXPECT_FALSE(bot->enemy);
      EXPECT_FALSE(bot->find_enemy_update);
      EXPECT_GE(bot->find_enemy_timer, c.next_lo - 0.1f);
      EXPECT_LE(bot->find_enemy_timer, c.next_hi);
    }
    Fresh();
  }
}

TEST_F(BotTest, KeepsAVisibleEnemyAndDropsAHiddenOne) {
  sc_man* m = Bot(0, {});
  sc_man* near = Dummy(1, {0, 0, 5});
  StartPaused();
  sc_bot* bot = BotOf(m);
  bot->find_target_timer = 1000;
  // The enemy is given by hand and the timer is run out, so the next frame has to decide about an
  // enemy already held instead of finding one.
  bot->enemy = near;
  bot->find_enemy_timer = 0;
  Frames(1, 0.02);
  EXPECT_EQ(bot->enemy.get(), near);
  EXPECT_FALSE(bot->find_enemy_update) << "CheckEnemy held, no new search";
  EXPECT_GE(bot->find_enemy_timer, 3 - 0.1f);

  // Halfway to the enemy and wide enough to hide him. The distance stays 5, so only the lost sight
  // can make the bot drop him.
  Box("wall", {0, 1.5f, 2.5f}, {6, 3, 0.5f});
  bot->find_enemy_timer = 0;
  Frames(1, 0.02);
  EXPECT_FALSE(bot->enemy);
  EXPECT_TRUE(bot->find_enemy_update) << "its one candidate examined";
  Frames(1, 0.02);
  EXPECT_FALSE(bot->find_enemy_update);
  // He is near but hidden, so the wait is the short 1 to 2 s of the wall row above, not the 3 to 5
  // s of a bot without enemies.
  EXPECT_GE(bot->find_enemy_timer, 1 - 0.1f);
  EXPECT_LE(bot->find_enemy_timer, 2);
}

TEST_F(BotTest, OfferedEnemyIsTakenOnlyByAFreeAi) {
  sc_man* m = Bot(0, {});
  sc_man* a = Dummy(1, {0, 0, 5});
  sc_man* b = Dummy(1, {2, 0, 5});
  m->SetEnemy(a);
  EXPECT_EQ(BotOf(m)->enemy.get(), a);
  EXPECT_EQ(m->script_enemy.get(), a);
  m->SetEnemy(b);
  EXPECT_EQ(BotOf(m)->enemy.get(), a) << "already has one";
  // Freed first, so that the refusal below can come only from the kind of distance and not from
  // the AI being taken.
  BotOf(m)->enemy = nullptr;
  b->fe_distance_type = 1;
  m->SetEnemy(b);
  EXPECT_FALSE(BotOf(m)->enemy) << "the enemy's kind of distance is above the soldier's";
}

// ---- strikes ----

TEST_F(BotTest, StrikeDelayFollowsTheLevel) {
  // The upper bound falls by 0.1 a level from 2.5 and the lower is half of it: level 10 gives 2.5
  // - 1.0 = 1.5 and 0.75. At level 25 it reaches 0, and level 30 shows that it does not go below.
  struct Case {
    int level;
    float lo, hi;
  } cases[] = {{0, 1.25f, 2.5f}, {10, 0.75f, 1.5f}, {25, 0, 0}, {30, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    sc_bot* bot = BotOf(Bot(0, {}, kSword, 0, c.level));
    float lo = 100, hi = -1;
    // With 300 draws both ends of the range are met within 0.1, so the four checks pin the range
    // itself and not just a part of it.
    for (int i = 0; i < 300; ++i) {
      bot->ResetKickTimer();
      lo = std::min(lo, bot->kick_timer);
      hi = std::max(hi, bot->kick_timer);
    }
    EXPECT_GE(lo, c.lo);
    EXPECT_LE(hi, c.hi);
    EXPECT_LT(lo, c.lo + 0.1f);
    EXPECT_GT(hi, c.hi - 0.1f);
  }
  sc_bot* bot = BotOf(Bot(0, {}));
  for (int i = 0; i < 50; ++i) {
    // The argument is the longest delay and half of it the shortest, the same proportion as in the
    // table above.
    bot->SetKickTimer(2);
    EXPECT_GE(bot->kick_timer, 1);
    EXPECT_LE(bot->kick_timer, 2);
  }
}

TEST_F(BotTest, WarnedBlowIsBlockedAndDelaysTheNextStrike) {
  // Level 27: a chance of 101 in a hundred.
  sc_man* m = Bot(0, {}, kSword, 0, 27);
  StartPaused();
  sc_bot* bot = BotOf(m);
  // Zeroed, so any delay seen afterwards was set by the block. The range checked is the one
  // SetKickTimer(2) draws from.
  bot->kick_timer = 0;
  m->DefenceEnemyTrue({1, 0});
  EXPECT_GE(bot->kick_timer, 1);
  EXPECT_LE(bot->kick_timer, 2);
  EXPECT_EQ(m->direction_defend, eng::Vector2(1, 0));
}

// The strike must begin before the enemy is in reach, because the blade lands time_kick_middle =
// 0.3 s later. Reach 1.5 plus 0.5 gives 2.0, and each unit of closing speed adds 0.3. Backing off
// at 3 would give 1.1, but the closing speed does not go below 0.
TEST_F(BotTest, StrikeStartsEarlyByTheClosingSpeed) {
  struct Case {
    const char* what;
    Vector3 own_velocity;
    float kick_distance;
  } cases[] = {
      {"charging at 4: 1.5 + 0.5 + 4 x 0.3", {0, 0, 4}, 3.2f},
      {"standing", {}, 2.0f},
      {"backing off counts as standing", {0, 0, -3}, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Bot(0, {});
    sc_man* e = Dummy(1, {0, 0, 10});
    StartPaused();
    sc_bot* bot = BotOf(m);
    bot->enemy = e;
    m->current_velocity = c.own_velocity;
    // CombatStep is called directly here, without a frame, so the test has to supply the length of
    // the step itself.
    game->DeltaTime = 0.02f;
    bot->CombatStep();
    EXPECT_NEAR(bot->kick_distance, c.kick_distance, 1e-4f);
    // The sword has three swings, numbered 0 to 2, and 0 also means no strike. The bot's
    // kick_index is the swing it has picked; the soldier's own kick_index changes only once the
    // strike starts.
    EXPECT_GE(bot->kick_index, 1);
    EXPECT_LE(bot->kick_index, 2);
    EXPECT_EQ(m->kick_index, 0) << "10 away: no strike yet";
    Fresh();
  }
}

TEST_F(BotTest, FirstStrikeComesAtOnceThenTheLevelDelay) {
  struct Case {
    int level;
    float lo, hi;
  } cases[] = {{0, 1.25f, 2.5f}, {30, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    sc_man* m = Bot(0, {}, kSword, 0, c.level);
    sc_man* e = Dummy(1, {0, 0, 12});
    StartPaused();
    sc_bot* bot = BotOf(m);
    bot->enemy = e;
    game->DeltaTime = 0.02f;
    bot->kick_timer = 3;  // from an earlier fight
    // At 12 the bot is out of engagement, and this step clears the leftover delay of 3. Without it
    // the strike below would not come at once.
    bot->CombatStep();
    EXPECT_EQ(m->kick_index, 0);
    // 1.8 is inside the standing strike distance of 1.5 + 0.5 = 2.0, and the enemy is straight
    // ahead of a bot that faces +z.
    e->transform()->SetPosition({0, 0, 1.8f});
    bot->CombatStep();
    EXPECT_NE(m->kick_index, 0) << "in reach and facing: the strike starts";
    // The picked swing has been handed to the soldier, so the bot's own pick is empty again, and
    // only now does the delay of the level begin.
    EXPECT_EQ(bot->kick_index, 0);
    EXPECT_GE(bot->kick_timer, c.lo);
    EXPECT_LE(bot->kick_timer, c.hi);
    Fresh();
  }
}

TEST_F(BotTest, OutOfEngagementTheDelayIsOff) {
  sc_man* m = Bot(0, {});
  sc_man* e = Dummy(1, {0, 0, 12});
  StartPaused();
  sc_bot* bot = BotOf(m);
  bot->enemy = e;
  bot->kick_timer = 2;
  game->DeltaTime = 0.02f;
  bot->CombatStep();
  EXPECT_EQ(bot->kick_timer, 0);
  // The bot's direction is in the soldier's own space, while direction_temp is in world space;
  // TransformDirection bridges the two.
  EXPECT_EQ(m->direction_temp, m->transform()->TransformDirection(bot->direction)) << "closes in";
}

TEST_F(BotTest, AttackingArcherGivesUpAFarEnemyAfterFiveSeconds) {
  sc_man* m = Bot(0, {}, kBow);
  sc_man* e = Dummy(1, {0, 0, 20});
  StartPaused();
  sc_bot* bot = BotOf(m);
  // Set by hand, since the rule under test belongs to an archer who is attacking.
  bot->doing = EnumBotDoing::attack;
  bot->enemy = e;
  game->DeltaTime = 0.02f;
  int steps = 0;
  // The cap ends the loop if the enemy is never given up; the step count then fails the check
  // instead of the test hanging.
  while (bot->enemy && steps < 1000) {
    bot->CombatStep();
    ++steps;
  }
  // 5 / 0.016 = 312.5, so the 313th step crosses the limit. The timer does not use DeltaTime: at
  // 0.02 a step it would take about 250.
  EXPECT_EQ(steps, 313) << "5 s at 0.016 a frame";
  EXPECT_EQ(bot->attack_timer, 0);
}

// In each row the enemy is 30 away in a straight line, so the common term is 900 / 870 = 1.034.
// Height 20 above scales it up to 1.085 and 20 below scales it down to 0.990; the fixed 1.5 is
// then added, giving 2.585 and 2.490.
TEST_F(BotTest, AimLiftsByDistanceAndHeight) {
  struct Case {
    const char* what;
    float height;
    float lift;
  } cases[] = {
      {"20 higher", 20, 900.0f / 870 * (20.0f / 410 + 1) + 1.5f},
      {"20 lower", -20, 900.0f / 870 / (20.0f / 450 + 1) + 1.5f},
      {"level", 0, 900.0f / 870 + 1.5f},
  };
  sc_man* m = Bot(0, {});
  sc_bot* bot = BotOf(m);
  // With a height of 20 this leaves 22.36 along the ground, so the straight distance stays 30 in
  // the uneven rows as well.
  const float across = std::sqrt(900.0f - 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* e = Dummy(1, {});
    e->transform()->SetPosition({0, c.height, c.height == 0 ? 30 : across});
    e->current_velocity = Vector3(1, 0, 0);
    bot->enemy = e;
    const Vector3 aim = bot->CalculateTargetPos();
    EXPECT_NEAR(aim.y - c.height, c.lift, 1e-3f);
    // The lead is distance times speed times 0.0165: 30 x 1 x 0.0165 = 0.495 to the side he moves
    // to.
    EXPECT_NEAR(aim.x, 30 * 0.0165f, 1e-3f) << "lead on the enemy's motion";
  }
  // These two lines do not call the bot. They hold the table's formula against plain numbers, so a
  // slip in the formula shows up here.
  EXPECT_NEAR(900.0f / 870 * (20.0f / 410 + 1) + 1.5f, 2.585f, 0.01f);
  EXPECT_NEAR(900.0f / 870 / (20.0f / 450 + 1) + 1.5f, 2.49f, 0.01f);
  bot->enemy = nullptr;
  m->target_position = Vector3(7, 8, 9);
  EXPECT_EQ(bot->CalculateTargetPos(), Vector3(7, 8, 9)) << "no enemy: the soldier's own aim";
}

// ---- tactics ----

TEST_F(BotTest, TacticPointsAreTakenByKindAndChance) {
  struct Case {
    const char* what;
    int weapon;
    int random, random_all;
    int archers_taken, sworders_taken;  // of 50 soldiers
    int spread;                          // allowed deviation
  } cases[] = {
      {"archers always take archer points", kBow, 100, 0, 50, 0, 0},
      {"swordsmen with random_all 0 take sworder points", kSword, 100, 0, 0, 50, 0},
      {"swordsmen with random_all 100 take archer points", kSword, 100, 100, 50, 0, 0},
      {"with 80 one in five takes none", kSword, 80, 0, 0, 40, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 60 points in each list for 50 soldiers, so no list runs dry and a soldier without a point is
    // due to chance alone.
    for (int i = 0; i < 60; ++i) {
      fight->points_archer->push_back({static_cast<float>(i), 0, 20});
      fight->points_sworder->push_back({static_cast<float>(i), 0, -20});
    }
    int archers = 0, sworders = 0;
    for (int i = 0; i < 50; ++i) {
      sc_man* m = Bot(0, {static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2}, c.weapon);
      // Set by hand because the soldier finds his field battle in his first frame, and none has
      // run yet.
      m->script_fight = fight;
      m->Defence(c.random, c.random_all);
      // Compares the lists themselves, not their contents: a soldier who took a point keeps a
      // handle to the list it came from. Each match adds 1.
      archers += m->target_points == fight->points_archer;
      sworders += m->target_points == fight->points_sworder;
    }
    // With a chance of 80, 40 of 50 are expected and the usual deviation is about 2.8, so 7 leaves
    // room. The other rows are certain and allow no deviation.
    EXPECT_NEAR(archers, c.archers_taken, c.spread);
    EXPECT_NEAR(sworders, c.sworders_taken, c.spread);
    EXPECT_EQ(fight->points_archer->size() + fight->points_sworder->size(),
              120u - static_cast<size_t>(archers + sworders))
        << "a taken point leaves its list";
    Fresh();
  }
}

TEST_F(BotTest, DefencePointIsHeldWalkedToAndGivenBack) {
  fight->defence_angle = 45;
  *fight->points_archer = {{5, 0, 5}, {6, 0, 6}};
  sc_man* placed = Bot(0, {}, kBow);
  sc_man* support = Bot(0, {2, 0, 0}, kBow);
  sc_man* late = Bot(0, {4, 0, 0}, kBow);
  support->fight_unit->support = true;
  // The order matters: points leave from the front of the list, so the first archer gets (5, 0,
  // 5), the second (6, 0, 6) and the third finds nothing. With a chance of 100 no draw can upset
  // this.
  for (sc_man* m : {placed, support, late}) {
    m->script_fight = fight;
    m->TacticDefence(100, 30);
  }
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 0, 5)) << "put on his point at once";
  EXPECT_EQ(support->transform()->position(), Vector3(2, 0, 0)) << "a support unit walks there";
  EXPECT_EQ(support->target_point, Vector3(6, 0, 6));
  EXPECT_TRUE(fight->points_archer->empty());
  EXPECT_NE(late->target_points, fight->points_archer) << "the lists ran empty: no tactic";
  EXPECT_EQ(BotOf(late)->doing, EnumBotDoing::none);

  sc_bot* bot = BotOf(support);
  EXPECT_EQ(bot->doing, EnumBotDoing::tactic_defence);
  EXPECT_EQ(bot->defence_angle, 45);
  EXPECT_EQ(bot->target_position, Vector3(6, 0, 6));
  EXPECT_EQ(bot->stop_distance, 1);
  EXPECT_EQ(placed->target_points.get(), fight->points_archer.get()) << "the very list of the field battle";

  // Death returns the point to the front of the list, removal afterwards not again.
  support->AddDeathController();
  ASSERT_EQ(fight->points_archer->size(), 1u);
  EXPECT_EQ(fight->points_archer->front(), Vector3(6, 0, 6));
  support->DestroyObjectNet();
  EXPECT_EQ(fight->points_archer->size(), 1u);
  // Removed without dying, and his point comes back as well, ahead of the one returned before it.
  placed->DestroyObjectNet();
  EXPECT_EQ(fight->points_archer->front(), Vector3(5, 0, 5));
  Frames(1, 0.02);
}

TEST_F(BotTest, AssaultPointAimsAtTheGroundBelowIt) {
  fight->attack_angle = -30;
  *fight->points_attack = {{3, 4, 3}, {8, 4, 8}};
  sc_man* castle = Bot(1, {});
  sc_man* round = Bot(1, {2, 0, 0});
  for (sc_man* m : {castle, round}) m->script_fight = fight;
  // A marker that neither point nor ground could produce, so an overwritten aim would show.
  round->target_position = Vector3(1, 1, 1);
  castle->TacticAttack(100);
  round->Attack(100);
  EXPECT_EQ(castle->target_position, Vector3(3, 4, 3));
  EXPECT_EQ(round->target_position, Vector3(1, 1, 1)) << "round modes leave the soldier's own aim";
  for (sc_man* m : {castle, round}) {
    sc_bot* bot = BotOf(m);
    EXPECT_EQ(bot->doing, EnumBotDoing::tactic_attack);
    EXPECT_EQ(bot->defence_angle, -30);
    // The points hang at a height of 4, while the walking goal of the AI has to lie on the field
    // at 0.
    EXPECT_NEAR(bot->target_position.y, 0, 0.01f) << "on the ground";
    EXPECT_EQ(m->target_points.get(), fight->points_attack.get());
  }
  EXPECT_TRUE(fight->points_attack->empty());
  // Attack once the field battle allows it, on a slow tick.
  fight->can_attack = true;
  castle->script_fight = fight;
  // The slow-tick counter starts somewhere from 0 to 59, so 62 frames take in a slow tick whatever
  // was drawn.
  Frames(62, 0.02);
  EXPECT_EQ(BotOf(castle)->doing, EnumBotDoing::attack);
}

TEST_F(BotTest, CombatStance) {
  sc_man* m = Bot(0, {});
  m->Fight(true);
  EXPECT_TRUE(m->fight);
  EXPECT_TRUE(m->can_attack);
  m->fight_timer = 2;
  m->FightFalse();
  EXPECT_FALSE(m->fight);
  EXPECT_EQ(m->fight_timer, 0);
  // Cleared by hand so that the refused call below would be seen if it set the flag again.
  m->can_attack = false;
  m->doing = EnumDoing::mounting;
  m->Fight(true);
  EXPECT_FALSE(m->fight) << "busy with an action";
  EXPECT_FALSE(m->can_attack);
}

// ---- goals ----

TEST_F(BotTest, GoalIsARandomEnemyWithARoomyStop) {
  sc_man* m = Bot(0, {});
  sc_man* e = Dummy(1, {0, 0, 25});
  StartPaused();
  sc_bot* bot = BotOf(m);
  bot->FindTarget();
  EXPECT_EQ(bot->target_enemy.get(), e);
  EXPECT_TRUE(bot->target);
  EXPECT_EQ(bot->target_position, e->transform()->position());
  // 5 is the roomy stop; a bot starts with 1, and close battle keeps that value, as the second
  // half shows.
  EXPECT_EQ(bot->stop_distance, 5);
  EXPECT_GE(bot->offset_angle, -30);
  EXPECT_LE(bot->offset_angle, 29);
  EXPECT_GE(bot->find_target_timer, 3);

  // Walks there straight (no mesh), and follows him on slow ticks.
  const float before = Vector3::Distance(m->transform()->position(), e->transform()->position());
  // Starts the ground rays, as Settle does, so that the soldier counts as standing and can walk.
  m->check_grounded_timer = 1;
  Frames(200, 0.02);
  EXPECT_LT(Vector3::Distance(m->transform()->position(), e->transform()->position()), before - 2);

  // A busy bot chooses no enemy; close battle keeps the stop distance.
  Fresh();
  // Must come after Fresh, which switches close battle off.
  fight->near_battle = true;
  sc_man* n = Bot(0, {});
  Dummy(1, {0, 0, 25});
  n->script_fight = fight;
  StartPaused();
  BotOf(n)->FindTarget();
  EXPECT_EQ(BotOf(n)->stop_distance, 1);
  // Wipes what the first decision left, so whatever is found after the second call was put there
  // by it.
  BotOf(n)->target = false;
  BotOf(n)->target_enemy = nullptr;
  BotOf(n)->other_doing = true;
  BotOf(n)->FindTarget();
  EXPECT_FALSE(BotOf(n)->target_enemy);
  EXPECT_FALSE(BotOf(n)->target);
}

// A flag goal is taken in 80 of 100 decisions; the rest fall through to the choice of a random
// enemy. No enemies are spawned here, so those decisions leave the goal untouched and can be told
// apart.
TEST_F(BotTest, CaptureTheFlagGoals) {
  using C = sc_flag::EnumCondition;
  struct Case {
    const char* what;
    bool carries;
    C own, theirs;
    Vector3 goal;  // of the 80 % flag goal
    float scatter;
  } cases[] = {
      {"a carrier takes it home", true, C::Taken, C::Taken, {-20, 0, 0}, 0},
      {"own flag at home: fetch theirs", false, C::Base, C::Base, {20, 0, 0}, 0},
      {"theirs carried by a mate: escort", false, C::Base, C::Taken, {20, 0, 0}, 5},
      {"own flag dropped: to it", false, C::Dropped, C::Base, {-10, 0, 5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->game_mod = EnumGameMod::CaptureFlag;
    sc_man* m = Bot(0, {});
    // The flags are added after this frame and no further one runs before Fresh, so their
    // condition stays as the row sets it.
    StartPaused();
    auto flag = [&](int team, C condition, Vector3 at, Vector3 base) {
      eng::Object* o = Make("flag" + std::to_string(team));
      o->transform().SetPosition(at);
      auto* f = o->AddComponent<sc_flag>();
      f->team = team;
      f->condition = condition;
      f->base_point = &Make("base" + std::to_string(team))->transform();
      f->base_point->SetPosition(base);
      game->team[static_cast<size_t>(team)]->script_flag = f;
      return f;
    };
    flag(0, c.own, {-10, 0, 5}, {-20, 0, 0});
    flag(1, c.theirs, {20, 0, 0}, {30, 0, 0});
    if (c.carries) m->script_flag = game->team[1]->script_flag;
    sc_bot* bot = BotOf(m);
    int goals = 0;
    for (int i = 0; i < 50; ++i) {
      bot->target = false;
      // A marker far outside the field: if it is still there after FindTarget, no goal was chosen.
      bot->target_position = Vector3(99, 99, 99);
      bot->FindTarget();
      if (bot->target_position == Vector3(99, 99, 99)) continue;  // the other 20 %: no enemies to choose
      ++goals;
      EXPECT_TRUE(bot->target);
      EXPECT_LE(std::fabs(bot->target_position.x - c.goal.x), c.scatter + 1e-4f);
      EXPECT_LE(std::fabs(bot->target_position.z - c.goal.z), c.scatter + 1e-4f);
    }
    // 50 decisions at 80 percent give 40, with a usual deviation of about 2.8.
    EXPECT_NEAR(goals, 40, 8);
    Fresh();
  }
}

// The bomb belongs to team 1, so a bot of team 1 attacks and one of team 0 defends. FindTargetBomb
// is called directly and its result tells whether it chose a goal, which keeps the shares free of
// goals from elsewhere.
TEST_F(BotTest, BombGoals) {
  using C = sc_bomb::EnumCondition;
  struct Case {
    const char* what;
    int team;  // the bomb's side is 1
    bool carries;
    C condition;
    int share;  // percent of decisions with a goal
    float scatter;
    Vector3 goal;
  } cases[] = {
      {"the carrier heads for his target point", 1, true, C::Taken, 100, 0, {-15, 0, 3}},
      {"defenders go to a planted bomb mostly", 0, false, C::Planted, 80, 0, {10, 0, 10}},
      {"defenders go to a dropped bomb now and then", 0, false, C::Dropped, 30, 0, {10, 0, 10}},
      {"defenders ignore a carried bomb", 0, false, C::Taken, 0, 0, {}},
      {"attackers escort its carrier", 1, false, C::Taken, 50, 5, {10, 0, 10}},
      {"attackers pick a dropped one up", 1, false, C::Dropped, 50, 0, {10, 0, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->game_mod = EnumGameMod::Bomb;
    sc_man* m = Bot(c.team, {});
    StartPaused();
    eng::Object* o = Make("bomb");
    o->transform().SetPosition({10, 0, 10});
    auto* bomb = o->AddComponent<sc_bomb>();
    bomb->team = 1;
    bomb->condition = c.condition;
    bomb->target_point_index = 1;
    game->game_setting->bomb = bomb;
    game->game_setting->bomb_target_point = {&Make("t0")->transform(), &Make("t1")->transform()};
    // Only the second target point is moved, and target_point_index is 1, so a carrier who read
    // the wrong entry would miss the expected goal.
    game->game_setting->bomb_target_point[1]->SetPosition({-15, 0, 3});
    if (c.carries) m->script_bomb = bomb;
    sc_bot* bot = BotOf(m);
    int goals = 0;
    for (int i = 0; i < 200; ++i) {
      bot->target_position = Vector3(99, 99, 99);
      if (!bot->FindTargetBomb()) {
        EXPECT_EQ(bot->target_position, Vector3(99, 99, 99)) << "no goal leaves it";
        continue;
      }
      ++goals;
      EXPECT_LE(std::fabs(bot->target_position.x - c.goal.x), c.scatter + 1e-4f);
      EXPECT_LE(std::fabs(bot->target_position.z - c.goal.z), c.scatter + 1e-4f);
    }
    // 200 decisions make each percent worth 2: a share of 30 means 60 goals. In the row with share
    // 0 a goal at the bomb already fails the position check, since the row expects the origin.
    EXPECT_NEAR(goals, c.share * 2, 25);
    Fresh();
  }
}

TEST_F(BotTest, CarriersStopFightingAtTheNextDecision) {
  struct Case {
    const char* what;
    EnumGameMod mod;
  } cases[] = {{"flag carrier", EnumGameMod::CaptureFlag}, {"bomb carrier", EnumGameMod::Bomb}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->game_mod = c.mod;
    sc_man* m = Bot(0, {});
    sc_man* e = Dummy(1, {0, 0, 8});
    StartPaused();
    sc_bot* bot = BotOf(m);
    eng::Object* carried = Make("carried");
    if (c.mod == EnumGameMod::Bomb)
      m->script_bomb = carried->AddComponent<sc_bomb>();
    else
      m->script_flag = carried->AddComponent<sc_flag>();
    bot->enemy = e;
    // Shorter than the step of 0.02, so this single CombatStep runs the timer out and reaches the
    // next decision.
    bot->doing_timer = 0.01f;
    game->DeltaTime = 0.02f;
    bot->CombatStep();
    EXPECT_FALSE(bot->enemy);
    // The enemy search is put off for half a minute; with a usual delay the carrier would soon
    // pick up a new enemy and stop again.
    EXPECT_GE(bot->find_enemy_timer, 30);
    EXPECT_LE(bot->find_enemy_timer, 35);
    EXPECT_GE(bot->doing_timer, 10);
    Fresh();
  }
}

// ---- walking ----

TEST_F(BotTest, PathEndsOnTheMeshNearTheGoal) {
  // Built before BakeMesh, because the mesh knows only the boxes that exist when it is baked.
  Box("wall", {0, 1, 5}, {12, 2, 1});
  BakeMesh();
  struct Case {
    const char* what;
    Vector3 goal;
    // An ASSERT inside such a function leaves only that function, not the test, and needs a void
    // return type.
    std::function<void(const eng::NavMeshPath&)> check;
  } cases[] = {
      {"1.5 above the mesh: the sampled point", {10, 1.5f, 10},
       [](const eng::NavMeshPath& p) {
         ASSERT_GE(p.corners.size(), 2u);
         EXPECT_NEAR(p.corners.back().x, 10, 0.3f);
         EXPECT_NEAR(p.corners.back().z, 10, 0.3f);
         EXPECT_LT(p.corners.back().y, 0.3f);
       }},
      {"the mesh 5 below: the closest edge", {20, 5, 0},
       [](const eng::NavMeshPath& p) {
         ASSERT_GE(p.corners.size(), 2u);
         // The ground ends at 60 / 2 = 30, and the mesh stops 0.5 short of it to leave room for
         // the walker's body.
         EXPECT_GT(p.corners.back().x, 28) << "the field's edge at 29.5";
       }},
      {"12 off the mesh: unchanged, no path", {42, 0, 0},
       [](const eng::NavMeshPath& p) { EXPECT_LT(p.corners.size(), 2u); }},
  };
  sc_man* m = Bot(0, {0, 0, -5});
  sc_bot* bot = BotOf(m);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bot->target_position = c.goal;
    // A leftover from an earlier path. GoNMA has to start again at corner 0, or the bot would skip
    // the first corners of the new path.
    bot->point = 3;
    bot->GoNMA();
    EXPECT_EQ(bot->point, 0);
    c.check(bot->path);
  }
}

TEST_F(BotTest, WalksRoundAWallAlongTheCorners) {
  Box("wall", {0, 1, 0}, {12, 2, 1});
  BakeMesh();
  sc_man* m = Bot(0, {0, 0, -5});
  StartPaused();
  sc_bot* bot = BotOf(m);
  ASSERT_TRUE(bot->nav_mesh);
  // Keeps the bot from choosing another goal during the walk.
  bot->find_target_timer = 1e6f;
  bot->target_position = Vector3(0, 0, 5);
  bot->Go();
  ASSERT_TRUE(bot->target);
  // The start, at least one corner at the wall's end, and the goal. A straight path would have
  // only two.
  ASSERT_GE(bot->path.corners.size(), 3u) << "round an end of the wall";
  m->check_grounded_timer = 1;
  float widest = 0;
  // The first frame runs unconditionally, because distance is not yet measured when the loop
  // begins. 1500 frames, 30 s, end a walk that does not arrive.
  for (int f = 0; f < 1500 && (f == 0 || bot->distance > bot->stop_distance); ++f) {
    Frames(1, 0.02);
    widest = std::max(widest, std::fabs(m->transform()->position().x));
  }
  EXPECT_LE(bot->distance, bot->stop_distance);
  // The wall covers x from -6 to 6, so crossing from z -5 to 5 on foot means passing beyond 6 on
  // one side.
  EXPECT_GT(widest, 6) << "went round the end";
  EXPECT_GT(bot->point, 0);
}

TEST_F(BotTest, StandsAtTheLastCornerShortOfItsGoal) {
  BakeMesh();
  sc_man* m = Bot(0, {});
  StartPaused();
  sc_bot* bot = BotOf(m);
  bot->find_target_timer = 1e6f;
  bot->target_position = Vector3(4, 1.9f, 0);  // sampled to the floor below, 1.8 away
  bot->Go();
  m->check_grounded_timer = 1;
  Frames(400, 0.02);
  const Vector3 at = m->transform()->position();
  EXPECT_NEAR(at.x, 4, 0.6f);
  // The distance is measured to the goal itself, not to the path's last corner, and the height
  // alone keeps it above the stop distance of 1. The bot therefore does not count as arrived and
  // keeps its goal.
  EXPECT_GT(bot->distance, bot->stop_distance);
  EXPECT_TRUE(bot->target);
  Frames(100, 0.02);
  EXPECT_LT(Flat(m->transform()->position() - at), 0.1f) << "no new goal, no new path: it stands";
}

TEST_F(BotTest, RiderTurnsOnTheSpotBeforeHeRides) {
  sc_man* m = Bot(0, {});
  StartPaused();
  sc_bot* bot = BotOf(m);
  eng::Object* horse = Make("horse");
  m->script_horse = horse->AddComponent<sc_horse>();
  game->DeltaTime = 0.02f;
  struct Case {
    const char* what;
    // Sideways 0.875 over 10 ahead is an angle of 5.0 degrees.
    Vector3 goal;
    bool rides;
  } cases[] = {{"goal behind", {0, 0, -10}, false}, {"goal 5 degrees off", {0.875f, 0, 10}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bot->target = true;
    bot->target_position = c.goal;
    // Cleared for each row, so that a direction left by the row before is not taken for this
    // one's.
    m->direction_temp = Vector3();
    m->direction_temp_simple = Vector3();
    bot->WalkStep();
    if (c.rides) {
      EXPECT_EQ(m->direction_temp, m->transform()->forward());
    } else {
      EXPECT_EQ(m->direction_temp, Vector3());
      // With the goal exactly behind, either way round is equally short, so only the size of the
      // steering is checked and not its side.
      EXPECT_EQ(std::fabs(m->direction_temp_simple.x), 1) << "the horse is steered round";
    }
  }
}

TEST_F(BotTest, SquadPointTurnsOnlyBeyondFiveDegrees) {
  sc_man* m = Bot(0, {});
  StartPaused();
  sc_bot* bot = BotOf(m);
  eng::Object* point = Make("squad point");
  bot->squad_target = &point->transform();
  game->DeltaTime = 0.02f;
  // One heading on each side of the limit of 5 degrees. The soldier is turned back to 0 each time,
  // so the two do not add up.
  for (float heading : {3.0f, 6.0f}) {
    SCOPED_TRACE(heading);
    m->transform()->SetEulerAngles({0, 0, 0});
    point->transform().SetEulerAngles({0, heading, 0});
    bot->target = true;
    bot->WalkStep();
    if (heading < 5)
      EXPECT_NEAR(Yaw(m), 0, 1e-3f);
    else
      EXPECT_GT(Yaw(m), 0.01f);
  }
}

// ---- horses ----

class BotHorseTest : public BotTest {
 protected:
  sc_horse* Horse(Vector3 at) {
    eng::Object* o = Make("horse");
    // Layer 12 is part of the fixture's layer_mask_unit, so a line of sight can meet the horse.
    // Its box is 1 high around 1.2 and spans 0.7 to 1.7 above the ground.
    o->layer = 12;
    o->transform().SetPosition(at);
    auto* h = o->AddComponent<sc_horse>();
    eng::Object* body = Make("horse body", &o->transform());
    body->layer = 12;
    body->transform().SetLocalPosition({0, 1.2f, 0});
    auto* box = body->AddComponent<eng::BoxCollider>();
    box->size = Vector3(0.8f, 1, 2);
    h->collision = box;
    // The list that the search for a horse goes through; Fresh empties it between rows.
    game->horse.push_back(h);
    return h;
  }
};

TEST_F(BotHorseTest, LooksForAFreeHorseWithinTen) {
  struct Case {
    const char* what;
    Vector3 at;
    bool ridden;
    bool taken;
    float next_lo, next_hi;
  } cases[] = {
      {"5 away and in sight", {5, 0, 0}, false, true, 0, 0},
      {"20 away: not walked to", {20, 0, 0}, false, false, 10, 15},
      {"every horse ridden", {5, 0, 0}, true, false, 60, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Bot(0, {});
    sc_horse* h = Horse(c.at);
    // The rider stands far off at (30, 0, 30): what matters is that script_man is set, not where
    // he is.
    if (c.ridden) h->script_man = Dummy(1, {30, 0, 30});
    StartPaused();
    sc_bot* bot = BotOf(m);
    // Outside both retry ranges, so an untouched timer cannot be mistaken for a new one.
    bot->find_horse_timer = 100;
    bot->FindHorse();
    EXPECT_EQ(bot->script_horse.get() == h, c.taken);
    if (c.taken) {
      // The horse is booked for this soldier while he is still walking to it; script_man stays for
      // the one who rides it.
      EXPECT_EQ(h->script_man_busy.get(), m);
      EXPECT_TRUE(bot->target);
      EXPECT_EQ(bot->find_horse_timer, 100) << "no new timer";
    } else {
      EXPECT_GE(bot->find_horse_timer, c.next_lo);
      EXPECT_LE(bot->find_horse_timer, c.next_hi);
    }
    Fresh();
  }
}

TEST_F(BotHorseTest, GivesUpAHorseFifteenAway) {
  sc_man* m = Bot(0, {});
  sc_horse* h = Horse({16, 0, 0});
  StartPaused();
  sc_bot* bot = BotOf(m);
  // GoToHorse itself accepts a horse 16 away. The limit of 15 is applied on the way, in the next
  // WalkStep, which drops the horse and the goal.
  bot->GoToHorse(h);
  ASSERT_EQ(bot->script_horse.get(), h);
  bot->WalkStep();
  EXPECT_FALSE(bot->script_horse);
  EXPECT_FALSE(bot->target);

  // Taken by someone else on the way: dropped, the goal stays.
  sc_horse* other = Horse({5, 0, 0});
  bot->GoToHorse(other);
  other->script_man = Dummy(1, {30, 0, 30});
  bot->WalkStep();
  EXPECT_FALSE(bot->script_horse);
  EXPECT_TRUE(bot->target);
}

TEST_F(BotTest, SiegeEngineWithoutAFreeSeatLeavesTheBotAsItWas) {
  sc_man* m = Bot(0, {});
  sc_man* crew = Dummy(0, {3, 0, 0});
  StartPaused();
  sc_bot* bot = BotOf(m);
  auto* engine = Make("engine")->AddComponent<sc_siege>();
  engine->find_point = &Make("find")->transform();
  engine->find_point->SetPosition({6, 0, 0});
  auto seat = std::make_shared<sc_siege::ClassPlace>();
  // The only seat is taken, so GoToSiege must change nothing: no engine, and the bot still takes
  // commands.
  seat->busy_man = crew;
  engine->place = {seat};
  bot->GoToSiege(engine);
  EXPECT_FALSE(bot->script_siege);
  EXPECT_TRUE(bot->can_command);

  auto free_seat = std::make_shared<sc_siege::ClassPlace>();
  // Added behind the busy one, so the bot has to look past the first seat to find it.
  engine->place.push_back(free_seat);
  bot->GoToSiege(engine);
  EXPECT_EQ(bot->script_siege.get(), engine);
  EXPECT_EQ(free_seat->busy_man.get(), m);
  EXPECT_FALSE(bot->can_command);
  EXPECT_TRUE(bot->target);
  EXPECT_EQ(bot->target_position, Vector3(6, 0, 0));
  // Seated on arrival (the seat itself is the riding work's).
  m->transform()->SetPosition({5, 0, 0});
  bot->WalkStep();
  EXPECT_FALSE(bot->script_siege);
  EXPECT_FALSE(bot->target);
  // The bot stays busy once seated, and a busy bot chooses no enemy as its goal.
  EXPECT_TRUE(bot->other_doing);
}

// ---- a battle ----

TEST_F(BotTest, FourAgainstFourFightToTheLastMan) {
  // A seed of its own, so the course of the battle does not depend on the fixture's seed.
  eng::Random::InitState(2024);
  BakeMesh();
  game->game_mod = EnumGameMod::Standard;  // everybody awake within 3 s
  for (int i = 0; i < 4; ++i) {
    // The rows face each other 16 apart. Even the two farthest corners are only 18.4 apart, inside
    // a swordsman's sight of 20, so each bot can find an enemy from where it starts.
    Bot(0, {static_cast<float>(i) * 3 - 4.5f, 0, -8}, kSword, 0, 5);
    Bot(1, {static_cast<float>(i) * 3 - 4.5f, 0, 8}, kSword, 180, 5);
  }
  Settle();
  auto alive = [&](int team) {
    int n = 0;
    // The team's list holds a more general type, and entries may be empty; the cast gives null for
    // those and they are not counted.
    for (const auto& m : game->team[static_cast<size_t>(team)]->man)
      if (auto* s = dynamic_cast<sc_man*>(m.get()); s && !s->death) ++n;
    return n;
  };
  int frames = 0;
  constexpr int kMaxFrames = 20000;  // 400 s of battle
  while (alive(0) > 0 && alive(1) > 0 && frames < kMaxFrames) {
    Frames(1, 0.02);
    ++frames;
  }
  EXPECT_LT(frames, kMaxFrames) << "left " << alive(0) << " against " << alive(1);
  // Not an exclusive or: the last two may fall in the same frame, which also ends the battle.
  EXPECT_TRUE(alive(0) == 0 || alive(1) == 0);
}

}  // namespace
}  // namespace bot_test
