// Ranged shots: the spread, the ballistic aim point, what a projectile does to what it hits,
// the per-kind pools, the shot copies other players send, stones, and an archer's clip
// releasing a shot that strikes his target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/animation/sc_animator.h"
#include "battle/characters/soldier/sc_arrow.h"
#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/siege/sc_stone.h"
#include "combat_fixture.h"
#include "data/functions.h"
#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/net/room_client.h"
#include "menu/scenes.h"

namespace BANNERET_UNIT {

using eng::Quaternion;
using eng::Vector3;

constexpr int kBow = 5;       // object index of the bow
constexpr int kBowKind = 6;   // its attack kind
constexpr int kWall = 0;      // scenery layer

// Fires projectiles through the battle manager and follows them from the pool to the hit and back.
// A shot takes the front of its kind's pool or, when that is empty, copies the template under the
// projectiles object. It then flies frame by frame until it strikes something or its time runs
// out, and DeActivate puts it back in the pool. The helpers rest on that cycle: Fired finds the
// arrow a shot used, Fly runs it to its end, and Idle tells whether it came home.
class RangedTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Lists the layers a shot can strike. The walls of these tests lie on layer 0 and the horse on
    // layer 12, so without those bits the arrows would fly through them.
    game->layer_mask_kick = (1 << kWall) | (1 << 11) | (1 << 12) | (1 << 31);
    projectiles = &Make("Projectiles")->transform();
    game->game_setting->projectiles = projectiles;
    // Eight slots make the kinds 0 to 7 valid. Only arrow, bolt and javelin get a template here;
    // the others stay empty, which the tests use for a kind that exists but cannot be made.
    game->res_projectile->path.assign(8, "");
    game->res_projectile->current_transform.resize(8);
    for (EnumProjectile k : {EnumProjectile::arrow, EnumProjectile::bolt, EnumProjectile::javelin})
      game->res_projectile->current_transform[static_cast<size_t>(k)] = ArrowTemplate(k);
  }

  // A projectile template as the content makes one: the arrow on the root, the visual "root"
  // hidden, under it the flying, hit and stuck models.
  eng::Transform* ArrowTemplate(EnumProjectile kind) {
    eng::Object* o = Make("projectile " + std::to_string(static_cast<int>(kind)));
    o->SetActive(false);
    auto* a = o->AddComponent<sc_arrow>();
    a->projectile = kind;
    eng::Object* root = Make("root", &o->transform());
    // Hidden in the template; an arrow shows it from its first frame of flight and hides it on its
    // way back to the pool.
    root->SetActive(false);
    a->root = &root->transform();
    a->transform_0 = &Make("transform_0", &root->transform())->transform();
    // transform_1 is the model shown in scenery and transform_2 the one shown in a soldier. Both
    // start hidden, so just transform_0 is on while the arrow flies.
    for (auto* slot : {&a->transform_1, &a->transform_2}) {
      eng::Object* m = Make(slot == &a->transform_1 ? "transform_1" : "transform_2", &root->transform());
      m->SetActive(false);
      *slot = &m->transform();
    }
    return &o->transform();
  }

  static sc_arrow* ArrowOf(eng::Transform* t) { return t ? t->gameObject()->GetComponent<sc_arrow>() : nullptr; }
  std::vector<eng::Ref<eng::Transform>>& Pool(EnumProjectile k) { return game->ProjectilePool(k)->_transform; }

  // The arrow a shot fires: the front of the pool, else a new one.
  template <class F>
  sc_arrow* Fired(F fire) {
    auto& pool = Pool(EnumProjectile::arrow);
    // Has to be read before the shot, because firing takes the front out of the pool. With an
    // empty pool the new arrow is the last child of projectiles, and an unchanged child count
    // means that nothing was fired, which gives null.
    eng::Transform* reused = pool.empty() ? nullptr : pool.front().get();
    const int before = projectiles->childCount();
    fire();
    if (reused) return ArrowOf(reused);
    if (projectiles->childCount() == before) return nullptr;
    return ArrowOf(projectiles->GetChild(projectiles->childCount() - 1));
  }
  // A shot of `power` from `from` straight at `to`, spread-free.
  sc_arrow* ShootAt(sc_man* shooter, Vector3 from, Vector3 to, int power = 80) {
    // A skill of 100 leaves no spread, so the rotation from `from` to `to` is exactly the line the
    // arrow starts on.
    return Fired([&] { game->AttackArcher(shooter, from, Quaternion::LookRotation(to - from), power, 100, 0); });
  }
  // A projectile as a shot takes it, knowing its manager.
  eng::Transform* Take(EnumProjectile k) {
    eng::Transform* t = game->CreateProjectile(k, {}, {});
    if (sc_arrow* a = ArrowOf(t)) a->script_game = game;
    return t;
  }
  // Frames until the projectile has hit something or gone back to its pool.
  void Fly(sc_arrow* a, int frames = 60) {
    // Ends at a hit, which clears activate, or at a return, which switches the object off. The
    // frame limit keeps an arrow that meets nothing from holding up the test, so callers still
    // check how the flight ended.
    for (int i = 0; i < frames && a->activate && a->gameObject()->activeSelf(); ++i) Frames(1);
  }
  // True for an arrow that is both listed in its pool and switched off. One that is stuck
  // somewhere is in no pool and gives false.
  bool Idle(sc_arrow* a) {
    for (const auto& t : Pool(a->projectile))
      if (t.get() == a->transform()) return !a->gameObject()->activeSelf();
    return false;
  }

  eng::Transform* projectiles = nullptr;
};

TEST_F(RangedTest, TheSpreadShrinksWithSkillToNothingAtAHundred) {
  const Vector3 base(-10, 30, 0);
  const struct {
    int metkost;
    float most;
  } cases[] = {{100, 0}, {50, 1}, {0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metkost);
    // The same seed for each skill keeps the random sequence fixed, so the widest angles below do
    // not vary between runs.
    eng::Random::InitState(7);
    float widest_x = 0, widest_y = 0;
    for (int i = 0; i < 60; ++i) {
      game->AttackArcher(nullptr, {0, 2, 0}, Quaternion::Euler(base), 10, c.metkost, 0);
      // No frame runs in this loop, so no arrow returns to the pool, and each shot's arrow is the
      // newest child.
      eng::Transform* t = projectiles->GetChild(projectiles->childCount() - 1);
      const Vector3 e = t->eulerAngles();
      // The engine may report a pitch of -10 as 350. The plain difference is then 360, and
      // wrapping it to the half circle gives the true 0.
      const float dx = Functions::AngleSingle180(e.x - base.x), dy = Functions::AngleSingle180(e.y - base.y);
      EXPECT_LE(std::fabs(dx), c.most + 1e-3f);
      EXPECT_LE(std::fabs(dy), c.most + 1e-3f);
      widest_x = std::max(widest_x, std::fabs(dx));
      widest_y = std::max(widest_y, std::fabs(dy));
      // The flight starts along the spread direction at the projectile's speed.
      EXPECT_LT(Vector3::Distance(ArrowOf(t)->velocity, t->forward() * 100), 1e-3f);
    }
    if (c.most > 0) {
      // The upper limit alone would also pass with no spread at all. Over 60 shots the widest must
      // come to more than three quarters of the limit, 0.75 degrees for skill 50 and 1.5 for skill
      // 0.
      EXPECT_GT(widest_x, 0.75f * c.most);
      EXPECT_GT(widest_y, 0.75f * c.most);
    }
  }
}

TEST_F(RangedTest, TheAimPointLiftsForDistanceAndHeightAndLeadsARunningSoldier) {
  sc_man* runner = Soldier("runner", 1, {0, 0, 100}, 0);
  runner->current_velocity = Vector3(2, 0, 1);
  eng::Transform* post = &Make("post")->transform();
  const struct {
    const char* what;
    eng::Transform* enemy;
    float dy;
    float factor;  // of the plain d^2/870 lift
  } cases[] = {
      {"a soldier at equal height", runner->transform(), 0, 1},
      {"well above", post, 20, 0},
      {"a little above: no change", post, 15, 0},
      {"a little below: no change", post, -5, 0},
      {"well below", post, -30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 from(0, 0, 0);
    if (c.enemy == post) post->SetPosition({0, c.dy, 100});
    const Vector3 at = c.enemy->position();
    const float d = Vector3::Distance(from, at);
    float lift = d * d / 870;
    // Traced for 20 above at 100 away: d squared is 10400, so the lift is 11.95, and the factor
    // 20/410 + 1 raises it to 12.54. The bounds are strict, so exactly 15 above or 5 below keeps
    // the plain lift.
    if (c.dy > 15) lift *= std::fabs(c.dy) / 410 + 1;
    if (c.dy < -5) lift /= std::fabs(c.dy) / 450 + 1;
    // A soldier is led by 1.65 seconds of his velocity: (2, 0, 1) moves the aim by (3.3, 0, 1.65).
    // A bare transform such as the post has no velocity and gets no lead.
    const Vector3 lead = c.enemy == post ? Vector3() : runner->current_velocity * 1.65f;
    const Vector3 aim = game->CalcArrow(from, c.enemy, false);
    EXPECT_LT(Vector3::Distance(aim, at + lead + Vector3(0, lift + 1.5f, 0)), 1e-3f);
    // With true the same call gives Euler angles instead of a point. They are compared as a
    // direction, since different angles can describe the same one.
    const Vector3 angles = game->CalcArrow(from, c.enemy, true);
    EXPECT_LT(Vector3::Angle(Quaternion::Euler(angles) * Vector3::forward(), aim - from), 0.01f);
  }
  // The numbers themselves: 100 away at equal height aims about 13 above him.
  EXPECT_NEAR(game->CalcArrow({}, runner->transform(), false).y, 100.0f * 100 / 870 + 1.5f, 1e-3f);
  EXPECT_NEAR(game->CalcArrow({0, 0, 0}, post, false).y - post->position().y, 100.0f * 100 / 870 + 1.5f,
              2.0f);  // the well-below post: less lift than on flat ground
}

TEST_F(RangedTest, WhatAProjectileHitsDecidesDamageStickingAndReturn) {
  sc_man* archer = Soldier("archer", 0, {0, 0, 0}, 0);
  const Vector3 from(0, 1.2f, 0.5f), chest(0, 1.2f, 10);
  struct Case {
    const char* what;
    int team;
    bool shield, local_victim, local_shooter, fake, tower;
    // What must follow. shield_hurt is checked only where the case has a shield; sticks means that
    // the arrow stays on the soldier himself.
    bool hurt, shield_hurt, sticks;
  } cases[] = {
      {"a friend: back at once, unhurt", 0, false, false, false, false, false, false, false, false},
      {"a friend's shield is damaged", 0, true, false, false, false, false, false, true, false},
      {"an enemy is hit and the arrow goes", 1, false, false, false, false, false, true, false, false},
      {"an enemy hit by the local player keeps it", 1, false, false, true, false, false, true, false, true},
      {"the local player keeps the arrow that hit him", 1, false, true, false, false, false, true, false, true},
      {"a copy never hurts but sticks in the local player", 1, false, true, false, true, false, false, false, true},
      {"a copy never hurts a shield", 1, true, false, false, true, false, false, false, false},
      {"a tower hits a soldier of either side", 0, false, false, false, false, true, true, false, false},
      {"a tower hits the other side too", 1, false, false, false, false, true, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own lane, 5 apart, so an arrow left sticking in one lane is not in the way
    // of the next.
    const float x = static_cast<float>(n++) * 5;
    archer->transform()->SetPosition({x, 0, 0});
    archer->player = c.local_shooter;
    sc_man* target = Soldier(std::string("target ") + c.what, c.team, {x, 0, 10}, 180);
    target->player = c.local_victim;
    if (c.shield) {
      GiveShield(target);
      target->Shield(true, false);
    }
    const Vector3 a = from + Vector3(x, 0, 0), b = chest + Vector3(x, 0, 0);
    const Quaternion aim = Quaternion::LookRotation(b - a);
    // The three ways to shoot differ in who answers for the arrow: a copy has no power, a tower
    // shot has no shooter to compare teams with, and an ordinary shot carries the archer.
    sc_arrow* arrow = Fired([&] {
      if (c.fake)
        game->AttackArcherFake(a, aim, 0);
      else if (c.tower)
        game->AttackTowerArrow(0, a, aim, 80, 100);
      else
        game->AttackArcher(archer, a, aim, 80, 100, 0);
    });
    ASSERT_NE(arrow, nullptr);
    Fly(arrow);
    EXPECT_FALSE(arrow->activate && arrow->gameObject()->activeSelf()) << "still flying";
    // A soldier starts with 100 health and his shield with 60, so any loss shows as a value below
    // those.
    EXPECT_EQ(target->health < 100, c.hurt);
    if (c.shield) {
      EXPECT_EQ(target->shield_health < 60, c.shield_hurt);
    }
    if (c.sticks) {
      EXPECT_TRUE(arrow->gameObject()->activeSelf());
      // The arrow becomes a child of what it struck and so moves with it. The model for soldiers
      // is shown and the one for scenery stays off.
      EXPECT_TRUE(arrow->transform()->IsChildOf(target->transform()));
      EXPECT_TRUE(arrow->transform_2->gameObject()->activeSelf());
      EXPECT_FALSE(arrow->transform_1->gameObject()->activeSelf());
    } else if (c.shield) {
      // In the shield until its time is up.
      EXPECT_TRUE(arrow->gameObject()->activeSelf());
      EXPECT_TRUE(arrow->transform()->IsChildOf(target->shield.get()));
    } else {
      EXPECT_TRUE(Idle(arrow));
    }
    if (c.shield) target->Shield(false, false);
    target->transform()->SetPosition({x, -50, 10});  // out of the next shots' way
  }
}

TEST_F(RangedTest, AnArrowMeetingNothingFallsAndComesBackAfterItsLifeTime) {
  sc_arrow* a = ShootAt(nullptr, {0, 100, 0}, {0, 100, 10});
  ASSERT_NE(a, nullptr);
  // d_timer is what runs down and deactivate_timer is what it is refilled from. Setting both
  // shortens this flight and lets the last check see the refill.
  a->deactivate_timer = a->d_timer = 0.5f;
  Frames(1);
  EXPECT_TRUE(a->root->gameObject()->activeSelf());  // shown from its first frame of flight
  // Twenty frames of 0.01 s have now passed, which gives a fall speed of 8 x 0.2 = 1.6.
  Frames(19);
  // Gravity of 8: 0.2 s of fall.
  EXPECT_NEAR(a->velocity.y, -8 * 0.2f, 0.02f);
  EXPECT_NEAR(a->velocity.z, 100, 1e-3f);
  EXPECT_LT(a->transform()->position().y, 100);
  // The arrow turns with its flight, so its nose keeps pointing along the velocity as it drops.
  EXPECT_GT(Vector3::Dot(a->transform()->forward(), a->velocity.normalized()), 0.9999f);
  // This makes 51 frames, or 0.51 s, just past the life time of 0.5.
  Frames(31);
  EXPECT_TRUE(Idle(a));
  EXPECT_FALSE(a->root->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->d_timer, 0.5f);
}

TEST_F(RangedTest, SceneryStopsTheArrowWhichStaysUntilItsTimeAndMovingThingsCarryIt) {
  for (const char* tag : {"Untagged", "dinamic"}) {
    SCOPED_TRACE(tag);
    eng::Object* wall = Make(std::string("wall ") + tag);
    wall->layer = kWall;
    wall->tag = tag;
    wall->transform().SetPosition({0, 1, 8});
    wall->AddComponent<eng::BoxCollider>()->size = Vector3(4, 4, 0.2f);
    sc_arrow* a = ShootAt(nullptr, {0, 1, 0}, {0, 1, 8});
    Fly(a);
    EXPECT_FALSE(a->activate);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The wall is 0.2 thick around z = 8, so its near face is at 7.9. The arrow must stop there
    // and not at the end of its last step.
    EXPECT_NEAR(a->transform()->position().z, 7.9f, 0.01f);
    EXPECT_TRUE(a->transform_1->gameObject()->activeSelf());
    // Only scenery tagged "dinamic" becomes the parent, so that a moving thing takes the arrow
    // with it; on the other wall the arrow keeps its place in the world.
    EXPECT_EQ(a->transform()->parent() == &wall->transform(), std::string(tag) == "dinamic");
    const float left = a->d_timer;
    Frames(5);
    // A stuck arrow still uses up its time: five frames take 0.05 s.
    EXPECT_NEAR(a->d_timer, left - 0.05f, 1e-4f);
    eng::Destroy(wall);
    Frames(1);
  }
}

TEST_F(RangedTest, AHorseTakesThreeTimesOnTheHeadThenHalfInWholeNumbers) {
  const struct {
    int power;
    bool head;
    // Traced: 10 on the head is 30, halved to 15; 7 on the head is 21, halved to 10; 7 on the body
    // gives 3. The last entry would overflow when tripled, so the product is held at the largest
    // int and half of that remains.
    int damage;
  } numbers[] = {{10, true, 15}, {7, true, 10}, {7, false, 3}, {1, false, 0}, {0x7fffffff, true, 0x3fffffff}};
  for (const auto& c : numbers) EXPECT_EQ(sc_arrow::HorseDamage(c.power, c.head), c.damage) << c.power;

  eng::Object* horse = Make("horse");
  horse->layer = 12;
  horse->transform().SetPosition({0, 0, 10.5f});  // faces off the 1 m steps of the rays
  horse->AddComponent<sc_horse>();
  horse->AddComponent<eng::BoxCollider>()->size = Vector3(1, 1, 2);
  eng::Object* head = Make("collider_head", &horse->transform());
  // A collider of its own, centred 2 above the body's. The body box ends at height 0.5 and the
  // head starts at 1.75, so a level shot at height 2 or 0 can meet just one of them.
  head->layer = 12;
  head->transform().SetLocalPosition({0, 2, 0});
  head->AddComponent<eng::BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
  for (bool at_head : {true, false}) {
    SCOPED_TRACE(at_head ? "head" : "body");
    sc_arrow* a = ShootAt(nullptr, {0, at_head ? 2.0f : 0.0f, 0}, {0, at_head ? 2.0f : 0.0f, 10}, 30);
    Fly(a);
    EXPECT_FALSE(a->activate);
    // A head hit triples the power kept on the arrow, 30 to 90. The halving is not seen here, as
    // it belongs to the damage alone.
    EXPECT_EQ(a->power, at_head ? 90 : 30);
  }
}

TEST_F(RangedTest, PoolsHandOutTheOldestReturnFirstAndKeepABoundedNumber) {
  std::vector<eng::Transform*> shots;
  for (int i = 0; i < 3; ++i) shots.push_back(Take(EnumProjectile::bolt));
  for (eng::Transform* t : shots) EXPECT_EQ(t->parent(), projectiles);
  // Returned in the order 1, 0, 2, unlike the order they were taken, so the checks below can tell
  // the oldest return from the oldest shot.
  ArrowOf(shots[1])->DeActivate();
  ArrowOf(shots[0])->DeActivate();
  ArrowOf(shots[2])->DeActivate();
  ArrowOf(shots[2])->DeActivate();  // a second return does not list it twice
  ASSERT_EQ(Pool(EnumProjectile::bolt).size(), 3u);
  eng::Transform* first = game->CreateProjectile(EnumProjectile::bolt, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(first, shots[1]);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_LT(Vector3::Distance(first->position(), {1, 2, 3}), 1e-4f);
  // An idle one that went with what it stuck in is passed over.
  eng::Destroy(shots[0]->gameObject());
  Frames(1);
  // The pool held the destroyed shots[0] and then shots[2]. The dead entry is dropped along the
  // way, which is why the pool is empty afterwards.
  EXPECT_EQ(game->CreateProjectile(EnumProjectile::bolt, {}, {}), shots[2]);
  EXPECT_TRUE(Pool(EnumProjectile::bolt).empty());

  // A kind without a template or outside the list makes nothing.
  EXPECT_EQ(game->CreateProjectile(EnumProjectile::stone, {}, {}), nullptr);
  EXPECT_EQ(game->CreateProjectile(static_cast<EnumProjectile>(8), {}, {}), nullptr);
  EXPECT_EQ(game->CreateProjectile(EnumProjectile::none, {}, {}), nullptr);

  // At most kMaxIdleProjectiles wait; the rest are destroyed as they come back.
  std::vector<eng::Ref<eng::Transform>> many;
  for (size_t i = 0; i < sc_game::kMaxIdleProjectiles + 2; ++i)
    many.emplace_back(Take(EnumProjectile::javelin));
  for (auto& t : many) ArrowOf(t.get())->DeActivate();
  Frames(1);
  EXPECT_EQ(Pool(EnumProjectile::javelin).size(), sc_game::kMaxIdleProjectiles);
  // The limit turns away the latecomers and leaves the ones already waiting, so the first to
  // return is still first in line.
  EXPECT_EQ(Pool(EnumProjectile::javelin).front().get(), many.front().get());
  EXPECT_FALSE(many.back());
  EXPECT_FALSE(many[many.size() - 2]);
}

TEST_F(RangedTest, ShotCopiesComeFromTheRoomWithAKindTheyCanShowAndNotInFloods) {
  EnterRoom();
  // Runs the call as if it came from the room and returns how many projectiles it made. Player 9
  // is built by hand, because a sender outside the room cannot be found in it.
  auto send = [&](int sender, std::vector<eng::Value> args) {
    const int before = projectiles->childCount();
    eng::detail::RunCall(game->gameObject(), "AttackArcherFake", args,
                         sender == 9 ? Player(9, false) : eng::Network::FindPlayer(sender));
    return projectiles->childCount() - before;
  };
  const float nan = std::nanf("");
  const struct {
    const char* what;
    int sender;
    std::vector<eng::Value> args;
    int made;
  } cases[] = {
      {"a shot copy", 2, {Vector3(0, 5, 0), Vector3(0, 90, 0), 0, 0}, 1},
      {"a kind below the list", 2, {Vector3(0, 5, 0), Vector3(), -1, 0}, 0},
      {"a kind above the list", 2, {Vector3(0, 5, 0), Vector3(), 8, 0}, 0},
      {"a kind without a template", 2, {Vector3(0, 5, 0), Vector3(), 3, 0}, 0},
      {"a position not finite", 2, {Vector3(nan, 5, 0), Vector3(), 0, 0}, 0},
      {"a rotation not finite", 3, {Vector3(0, 5, 0), Vector3(0, INFINITY, 0), 0, 0}, 0},
      {"a sender outside the room", 9, {Vector3(0, 5, 0), Vector3(), 0, 0}, 0},
      {"the wrong arguments", 2, {Vector3(0, 5, 0), 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(send(c.sender, c.args), c.made);
  }
  // Of all the cases just one made a projectile, so child 0 is that copy.
  sc_arrow* copy = ArrowOf(projectiles->GetChild(0));
  EXPECT_TRUE(copy->fake);
  EXPECT_EQ(copy->power, 0);
  EXPECT_FALSE(copy->script_man);
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 90, 1e-3f);

  // A flood from one player is cut to the burst, with one line; others still get through,
  // and the budget comes back with time.
  log.clear();
  int made = 0;
  // Must ask for more shots than the burst allows. Player 2 sent six calls above, but the one with
  // the wrong arguments is not charged, which leaves five to take off.
  for (int i = 0; i < 150; ++i) made += send(2, {Vector3(0, 5, 0), Vector3(), 0, 0});
  // Player 2 spent five on the cases above, refused ones too.
  EXPECT_EQ(made, static_cast<int>(sc_game::kFakeShotBurst) - 5);
  auto lines = [&] {
    int n = 0;
    for (const auto& l : log) n += l.find("faster than anyone") != std::string::npos;
    return n;
  };
  EXPECT_EQ(lines(), 1);
  // The budget is kept for each sender, so player 3 still gets through while player 2 is cut off.
  EXPECT_EQ(send(3, {Vector3(0, 5, 0), Vector3(), 0, 0}), 1);
  // 0.11 x 50 is 5.5, of which five whole shots can be used.
  Frames(11);  // 0.11 s at 50 a second: five more
  made = 0;
  for (int i = 0; i < 10; ++i) made += send(2, {Vector3(0, 5, 0), Vector3(), 0, 0});
  EXPECT_EQ(made, 5);
  EXPECT_EQ(lines(), 2);  // a new burst, a new line
}

TEST_F(RangedTest, ARealShotSendsItsCopyToTheOthers) {
  EnterRoom();
  // The call to the others goes out through this view.
  game->net_view = game->gameObject()->AddComponent<eng::NetworkView>();
  // Empties the record of outgoing calls, so the one counted below comes from this shot.
  eng::detail::OutgoingCalls().clear();
  game->AttackArcher(nullptr, {0, 5, 0}, Quaternion::Euler(0, 45, 0), 10, 100, 0);
  ASSERT_EQ(eng::detail::OutgoingCalls().size(), 1u);
  const auto& call = eng::detail::OutgoingCalls()[0];
  EXPECT_EQ(call.method, "AttackArcherFake");
  EXPECT_EQ(call.target, eng::RpcTarget::Others);
  ASSERT_EQ(call.args.size(), 4u);
  EXPECT_EQ(projectiles->childCount(), 1);  // the copy does not run here
}

// A copy names its shooter: a shot of a soldier the sender runs, from where he stands, is
// noted for its projectile's life, so the blow it deals far off is taken (sc_blow_check.h).
TEST_F(RangedTest, AShotCopyNotesItsShooterOnlyForTheSendersSoldierWhereHeStands) {
  EnterRoom();
  // Gives the soldier view 700 owned by player 2. The cases name that id as the shooter and change
  // the sender, the place or the id, one at a time.
  GiveView(Soldier("shooter", 0, {0, 0, 0}, 0), 2, 700);
  const struct {
    const char* what;
    int sender;
    Vector3 from;
    int shooter;
    bool noted;
  } cases[] = {
      {"another's soldier", 3, {0, 1.5f, 0}, 700, false},
      {"far from the shooter", 2, {0, 1.5f, 60}, 700, false},
      {"no soldier", 2, {0, 1.5f, 0}, 701, false},
      {"the sender's soldier where he stands", 2, {0, 1.5f, 0}, 700, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Notes outlast the call that made them, so each case starts with none.
    game->announced_shots.clear();
    eng::detail::RunCall(game->gameObject(), "AttackArcherFake",
                         std::vector<eng::Value>{c.from, Vector3(), 0, c.shooter}, eng::Network::FindPlayer(c.sender));
    EXPECT_EQ(blow::ShotLive(game, 700), c.noted);
  }
  // Past the projectile's life and the margin it is forgotten.
  eng::Runtime::Get().real_time += 60;
  EXPECT_FALSE(blow::ShotLive(game, 700));
}

TEST_F(RangedTest, StonesAreThrownWithForceAndIgnoreTheirEngine) {
  eng::Object* tpl = Make("stone");
  tpl->SetActive(false);
  auto* body = tpl->AddComponent<eng::Rigidbody>();
  auto* ball = tpl->AddComponent<eng::SphereCollider>();
  auto* stone = tpl->AddComponent<sc_stone>();
  stone->rigid_body = body;
  stone->collision = ball;
  stone->deactivate_timer = 0.3f;
  // Fills the stone's slot, which the fixture leaves empty.
  game->res_projectile->current_transform[3] = &tpl->transform();
  eng::Object* engine = Make("catapult");
  auto* unit = engine->AddComponent<sc_unit>();
  unit->collision = engine->AddComponent<eng::BoxCollider>();
  sc_man* crew = Soldier("crew", 0, {0, 0, -5}, 0);

  Frames(1);  // forces act over the frame's time step
  eng::Transform* t = game->CreateProjectile(3, {0, 20, 0}, {}, {0, 0, 1000}, {}, 250, unit, crew);
  ASSERT_NE(t, nullptr);
  auto* s = t->gameObject()->GetComponent<sc_stone>();
  EXPECT_EQ(s->damage, 250);
  EXPECT_EQ(s->team, 1);  // the crew's enemies' side
  EXPECT_FALSE(s->fake);
  EXPECT_EQ(s->killer.get(), crew);
  // The stone starts where its engine stands, so the two colliders must ignore each other or the
  // throw would end on the engine itself.
  EXPECT_TRUE(eng::Physics::GetIgnoreCollision(unit->collision.get(), s->collision.get()));
  Frames(5);
  EXPECT_GT(t->position().z, 0);  // the force threw it
  // With the five frames before, this is 0.35 s, past the stone's life time of 0.3.
  Frames(30);
  EXPECT_FALSE(t->gameObject()->activeSelf());
  ASSERT_EQ(Pool(EnumProjectile::stone).size(), 1u);

  // The pool gives back the very stone thrown before, so the checks below also show that its
  // damage, killer and speed were wiped and do not pass into the copy.
  eng::Transform* copy = game->CreateProjectileFake(3, {0, 20, 0}, {}, {}, {}, unit);
  EXPECT_EQ(copy, t);  // from the pool
  EXPECT_TRUE(s->fake);
  EXPECT_EQ(s->damage, 0);
  EXPECT_FALSE(s->killer);
  EXPECT_LT(s->rigid_body->velocity().magnitude(), 1e-3f);  // at rest before its throw
  // An arrow kind has no stone to throw.
  EXPECT_EQ(game->CreateProjectile(0, {}, {}, {}, {}, 1, unit, nullptr), nullptr);
}

// An archer whose bow clip nocks, draws and shoots through the model's event relay.
TEST_F(RangedTest, AnArchersBowClipShootsAnArrowThatStrikesHisTarget) {
  // The push has to land at index 5, the value of kBow, because the archer below is given his
  // weapon by that index.
  info->objects.push_back(Item(4, kBowKind, {10, 0}));
  game->kick_type.resize(kBowKind + 1);
  game->kick_type[kBowKind] = Kind(EnumSkill::None, false, {1.0f});
  game->kick_type[kBowKind]->type = EnumWeaponType::bow;
  game->kick_type[kBowKind]->direction[1]->time_kick_full = 10;  // no shot by the unseen clock here
  sc_man* archer = Soldier("archer", 0, {0, 0, 0}, 0, kBow);
  archer->unit->skills->base_skill[static_cast<size_t>(EnumBaseSkill::Agility)]->score = 4;  // taken at his start
  archer->weapon_skill = 100;
  sc_man* target = Soldier("target", 1, {0, 0, 12}, 180);
  archer->target_position = Vector3(0, 1.2f, 12);

  eng::Object* model = Make("archer body", archer->transform());
  auto* relay = model->AddComponent<sc_animator>();
  // The clip's events arrive on the model, and the relay passes them to this archer. Without the
  // link the clip would play and nothing would be shot.
  relay->script_man = archer;
  auto clip = eng::ClipBuilder("shot")
                  .Length(1)
                  .Event(0.1f, "ActivateArrow")
                  .Event(0.35f, "BowReleaseSound")
                  .Event(0.7f, "Shoot")
                  .Build();
  auto c = eng::AnimatorController::Create("archer");
  c->AddLayer("Base");
  c->AddState(0, "shot", std::move(clip));
  auto* animator = model->AddComponent<eng::Animator>();
  animator->runtimeAnimatorController = c;
  archer->Kick(1);

  // Half a second lies between BowReleaseSound at 0.35 and Shoot at 0.7; the next 25 frames bring
  // it to 0.75, just past the shot.
  Frames(50);
  EXPECT_TRUE(archer->update_arrow);  // drawn, not yet loosed
  EXPECT_FALSE(archer->shoot);
  Frames(25);
  EXPECT_TRUE(archer->shoot);
  EXPECT_FALSE(archer->update_arrow);
  ASSERT_EQ(projectiles->childCount(), 1);
  sc_arrow* a = ArrowOf(projectiles->GetChild(0));
  // Skill + 2.8 x 10 + agility.
  EXPECT_EQ(a->power, archer->weapon_skill + 28 + archer->agility);
  // Keeps the power check honest: with an agility of 0 the formula would hold even if that term
  // were left out.
  EXPECT_GT(archer->agility, 0);
  EXPECT_EQ(a->script_man.get(), archer);
  // At 100 a second, 0.2 s covers 20, enough for a target 12 away.
  Frames(20);
  EXPECT_LT(target->health, 100);
  EXPECT_TRUE(Idle(a));
}

// The generated battle scene: every kind's template shoots or throws from the manager's pools.
class RangedContentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::ReturningPlayer();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
  // The content directory is a global setting, so it is put back for the tests that run afterwards
  // in this process.
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
};

TEST_F(RangedContentTest, EveryKindOfTheBattleSceneFliesFromItsTemplate) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  eng::Object* g = eng::Object::Find("Game");
  ASSERT_NE(g, nullptr);
  auto* game = g->GetComponent<sc_game>();
  ASSERT_NE(game->game_setting->projectiles.get(), nullptr);
  EXPECT_NE(game->layer_mask_kick, 0);
  Frames(1);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const Vector3 from(static_cast<float>(k) * 3, 60, 0);
    // Kinds 3 and 4 carry an sc_stone and are thrown with a force through CreateProjectile; the
    // other six are arrows and go through AttackArcher.
    if (k == 3 || k == 4) {
      eng::Transform* t = game->CreateProjectile(k, from, {}, {0, 0, 100}, {}, 10, nullptr, nullptr);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(static_cast<int>(t->gameObject()->GetComponent<sc_stone>()->projectile), k);
      EXPECT_NE(t->gameObject()->GetComponent<sc_stone>()->rigid_body.get(), nullptr);
      continue;
    }
    game->AttackArcher(nullptr, from, {}, 10, 100, k);
    // Read from the scene's own settings, since the parent belongs to the loaded scene. The newest
    // child is the arrow just shot.
    eng::Transform* parent = game->game_setting->projectiles.get();
    sc_arrow* a = parent->GetChild(parent->childCount() - 1)->gameObject()->GetComponent<sc_arrow>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<int>(a->projectile), k);
    // Its references point into the copy, not the template.
    for (eng::Transform* part : {a->root.get(), a->transform_0.get(), a->transform_1.get()}) {
      ASSERT_NE(part, nullptr);
      EXPECT_TRUE(part->IsChildOf(a->transform()));
    }
    ASSERT_NE(a->audio_source.get(), nullptr);
    EXPECT_TRUE(a->audio_source->transform()->IsChildOf(a->transform()));
    EXPECT_FALSE(a->sound_fly->sound.empty());
    // Two frames of 0.01 s at 35 a second cover 0.7, which leaves room above the 0.5 asked for
    // below.
    Frames(2);
    EXPECT_TRUE(a->activate_visual);
    EXPECT_GT(a->transform()->position().z, 0.5f);  // the slowest, the axe, flies 35 a second
  }
}

}  // namespace
