// Stones: the area damage by distance, the direct hit on a damageable object, dust and
// splash, harmless copies, the return to the pool, and the side a pooled stone hurts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/siege/sc_stone.h"
#include "engine/audio/audio.h"
#include "engine/render/particles.h"
#include "horse_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// A damageable object that records the hits it takes.
class StoneTarget : public sc_unit {
 public:
  struct Blow {
    float damage;
    Vector3 force;
    int material;
    sc_man* killer;
  };
  std::vector<Blow> blows;
  void Damage(float damage, const Vector3& force, int material, sc_man* killer) override {
    blows.push_back({damage, force, material, killer});
  }
};

class StoneTest : public horse_test::HorseTest {
 protected:
  void SetUp() override {
    HorseTest::SetUp();
    projectiles = &Make("Projectiles")->transform();
    game->game_setting->projectiles = projectiles;
    game->res_projectile->path.assign(8, "");
    game->res_projectile->current_transform.resize(8);
    stone_template = StoneTemplate();
    game->res_projectile->current_transform[3] = &stone_template->transform();
    ground = Make("ground");
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = Vector3(200, 1, 200);
    box->center = Vector3(0, -0.5f, 0);
  }

  // A stone as the content makes one, with a dust and a splash effect.
  eng::Object* StoneTemplate() {
    eng::Object* tpl = Make("stone");
    tpl->SetActive(false);
    auto* body = tpl->AddComponent<eng::Rigidbody>();
    auto* ball = tpl->AddComponent<eng::SphereCollider>();
    ball->radius = 0.4f;
    auto* s = tpl->AddComponent<sc_stone>();
    s->rigid_body = body;
    s->collision = ball;
    for (const char* name : {"dust", "splash"}) {
      eng::Object* fx = Make(name);
      fx->SetActive(false);
      fx->AddComponent<eng::ParticleSystem>();
      fx->AddComponent<eng::AudioSource>()->play_on_awake = false;
      s->effect.emplace_back(&fx->transform());
    }
    return tpl;
  }

  // A stone of the pool set by hand (no throw) at `at`.
  sc_stone* Stone(const Vector3& at, int team, bool fake = false) {
    eng::Transform* t = game->CreateProjectile(EnumProjectile::stone, at, {});
    auto* s = t->gameObject()->GetComponent<sc_stone>();
    s->script_game = game;
    s->team = team;
    s->fake = fake;
    s->damage = 500;
    s->Activate();
    return s;
  }

  sc_man* Tough(const std::string& name, int team, const Vector3& at) {
    sc_man* m = Soldier(name, team, at, 0);
    m->armor = 0;
    m->health = m->health_max = 100000;
    return m;
  }

  eng::Transform* projectiles = nullptr;
  eng::Object* stone_template = nullptr;
  eng::Object* ground = nullptr;
};

// A soldier's loss for a power: the power to 1.5 times it, over the height factor of the
// blow (1 to 1 + his 1.8 m).
void ExpectLoss(const sc_man* m, float power) {
  const int loss = m->health_max - m->health;
  if (power <= 0) {
    EXPECT_EQ(loss, 0);
    return;
  }
  EXPECT_GE(loss, static_cast<int>(power / 2.8f) - 1);
  EXPECT_LE(loss, static_cast<int>(1.5f * power) + 1);
}

TEST_F(StoneTest, TheAreaDamageFallsWithDistanceAndReachesOnlyTheTargetTeam) {
  struct Case {
    float distance;
    float power;  // (3 - distance) x 500 x 3
  };
  const std::vector<Case> cases = {{0.5f, 3750}, {1, 3000}, {2, 1500}, {2.99f, 15}, {3, 0}, {5, 0}};
  std::vector<sc_man*> enemies, friends;
  for (size_t i = 0; i < cases.size(); ++i) {
    const float x = static_cast<float>(i) * 40;
    enemies.push_back(Tough("enemy " + std::to_string(i), 1, {x + cases[i].distance, 0, 0}));
    friends.push_back(Tough("friend " + std::to_string(i), 0, {x, 0, cases[i].distance}));
  }
  Frames(1);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].distance);
    sc_stone* s = Stone({static_cast<float>(i) * 40, 0, 0}, 1);
    s->Hit(ground);
    ExpectLoss(enemies[i], cases[i].power);
    ExpectLoss(friends[i], 0);  // never the own side, however near
    Frames(1);
  }
  // A burning stone's blow is fire; dead soldiers are left alone.
  sc_man* dead = Tough("dead", 1, {500, 0, 1});
  Frames(1);
  dead->death = true;
  const int before = dead->health;
  Stone({500, 0, 0}, 1)->Hit(ground);
  EXPECT_EQ(dead->health, before);
}

TEST_F(StoneTest, ARiderAndHisHorseBothTakeTheBlow) {
  sc_man* rider = Tough("rider", 1, {1, 0, 0});
  sc_horse* horse = Horse({1, 0, 0});
  horse->health = horse->health_max = 100000;
  Frames(1);
  rider->SetHorse(horse, false);
  ASSERT_EQ(rider->use, sc_man::EnumUse::horse);
  Stone({}, 1)->Hit(ground);
  ExpectLoss(rider, 3000);
  const int horse_loss = horse->health_max - horse->health;
  EXPECT_GE(horse_loss, 3000);
  EXPECT_LE(horse_loss, 4500);
}

TEST_F(StoneTest, ADirectHitStrikesTheObjectWithoutAPushAndSoldiersOnlyByTheArea) {
  eng::Object* gate = Make("Gate");
  auto* unit = gate->AddComponent<StoneTarget>();
  unit->unit_type = sc_unit::EnumUnitType::gate;
  eng::Object* leaf = Make("gate_0", &gate->transform());
  sc_man* crew = Tough("crew", 0, {0, 0, -40});
  sc_man* standing = Tough("standing", 1, {0, 0, 1});
  Frames(1);
  sc_stone* s = Stone({}, 1);
  s->killer = crew;
  s->Hit(leaf);  // the topmost object above the leaf carries the gate
  ASSERT_EQ(unit->blows.size(), 1u);
  EXPECT_EQ(unit->blows[0].damage, 500);
  EXPECT_EQ(unit->blows[0].force, Vector3::zero());
  EXPECT_EQ(unit->blows[0].material, 2);
  EXPECT_EQ(unit->blows[0].killer, crew);
  ExpectLoss(standing, 3000);
  // Hitting a soldier's own body deals no direct blow besides the area.
  sc_man* under = Tough("under", 1, {100, 0, 0});
  Frames(1);
  Stone({100, 0, 0}, 1)->Hit(under->gameObject());
  ExpectLoss(under, 4500);
}

TEST_F(StoneTest, AnImpactShowsDustOrASplashAndReusesItsEffect) {
  eng::Object* water = Make("water");
  water->layer = sc_stone::kWaterLayer;
  struct Case {
    const char* what;
    eng::Object* hit;
    int entry;
  };
  const std::vector<Case> cases = {{"ground", ground, 0}, {"water", water, 1}, {"ground again", ground, 0}};
  std::vector<eng::Transform*> made(2, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_stone* s = Stone({3, 1, 4}, 1);
    s->Hit(c.hit);
    EXPECT_EQ(s->effect_index, c.entry);
    EXPECT_FALSE(s->gameObject()->activeSelf());  // hidden at once
    eng::Transform* fx = s->current_effect[static_cast<size_t>(c.entry)]->transform.get();
    ASSERT_NE(fx, nullptr);
    if (made[static_cast<size_t>(c.entry)]) {
      EXPECT_EQ(fx, made[static_cast<size_t>(c.entry)]);  // reused
    }
    made[static_cast<size_t>(c.entry)] = fx;
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->parent(), projectiles);
    EXPECT_LT(Vector3::Distance(fx->position(), {3, 1, 4}), 1e-4f);
    EXPECT_TRUE(dynamic_cast<eng::ParticleSystem*>(s->current_effect[static_cast<size_t>(c.entry)]->particle_system.get())->isPlaying());
    // Back in the pool 2 s later, its effect hidden.
    Frames(150, 0.02);
    EXPECT_EQ(game->ProjectilePool(EnumProjectile::stone)->_transform.size(), 1u);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
  }
}

TEST_F(StoneTest, AShownCopyHurtsNobody) {
  eng::Object* gate = Make("Gate");
  auto* unit = gate->AddComponent<StoneTarget>();
  sc_man* enemy = Tough("enemy", 1, {0.5f, 0, 0});
  Frames(1);
  sc_stone* s = Stone({}, 1, true);
  s->Hit(gate);
  EXPECT_TRUE(unit->blows.empty());
  ExpectLoss(enemy, 0);
  EXPECT_TRUE(s->current_effect[0]->transform->gameObject()->activeSelf());  // the dust still shows
}

TEST_F(StoneTest, AThrownStoneLandsHurtsAndReturnsAndAnUntouchedOneReturnsAfterTenSeconds) {
  sc_man* enemy = Tough("enemy", 1, {1, 0, 0});
  eng::Object* engine = Make("catapult");
  auto* unit = engine->AddComponent<StoneTarget>();
  unit->team = 0;
  Frames(1);
  eng::Transform* t = game->CreateProjectile(3, {0, 3, 0}, {}, {}, {}, 500, unit, nullptr);
  ASSERT_NE(t, nullptr);
  auto* s = t->gameObject()->GetComponent<sc_stone>();
  ASSERT_TRUE(FramesUntil([&] { return !t->gameObject()->activeSelf(); }));
  EXPECT_LT(enemy->health, enemy->health_max);  // it fell by the soldier
  EXPECT_EQ(s->effect_index, 0);
  ASSERT_TRUE(FramesUntil([&] { return game->ProjectilePool(EnumProjectile::stone)->_transform.size() == 1; }));

  // Thrown far off the ground and never touching anything: back 10 s after its launch.
  ground->SetActive(false);
  t = game->CreateProjectile(3, {0, 500, 0}, {}, {}, {}, 500, unit, nullptr);
  eng::Rigidbody* body = s->rigid_body.get();
  body->SetUseGravity(false);
  Frames(495, 0.02);
  EXPECT_TRUE(t->gameObject()->activeSelf());
  Frames(10, 0.02);
  EXPECT_FALSE(t->gameObject()->activeSelf());
  EXPECT_EQ(game->ProjectilePool(EnumProjectile::stone)->_transform.size(), 1u);
}

TEST_F(StoneTest, ALaunchGivesTheSameSpeedWhateverTheFrameTime) {
  ground->SetActive(false);
  for (double dt : {0.01, 0.02, 0.04}) {
    SCOPED_TRACE(dt);
    Frames(1, dt);
    eng::Transform* t = game->CreateProjectile(3, {0, 50, 0}, {}, {0, 0, 1000}, {}, 500, nullptr, nullptr);
    auto* s = t->gameObject()->GetComponent<sc_stone>();
    s->rigid_body->SetUseGravity(false);
    Frames(3, dt);
    // One fixed step (0.02 s) of the force on its mass.
    EXPECT_NEAR(s->rigid_body->velocity().z, 1000 * 0.02f / s->rigid_body->mass(), 1e-3f);
    s->DeActivate();
  }
}

TEST_F(StoneTest, APooledStoneThrownWithoutAShooterHurtsTheEnginesEnemies) {
  eng::Object* engine = Make("tower");
  auto* unit = engine->AddComponent<StoneTarget>();
  sc_man* crew = Tough("crew", 0, {0, 0, -40});
  Frames(1);
  // Its last use was a shot of team 0's crew: it hurt team 1.
  eng::Transform* t = game->CreateProjectile(3, {0, 50, 0}, {}, {}, {}, 500, unit, crew);
  auto* s = t->gameObject()->GetComponent<sc_stone>();
  EXPECT_EQ(s->team, 1);
  s->DeActivate();
  struct Case {
    int engine_team;
    int hurts;
  };
  for (const Case c : {Case{1, 0}, Case{0, 1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.engine_team);
    unit->team = c.engine_team;
    EXPECT_EQ(game->CreateProjectile(3, {0, 50, 0}, {}, {}, {}, 500, unit, nullptr), t);
    EXPECT_EQ(s->team, c.hurts);
    s->DeActivate();
  }
  // A shown copy keeps whatever: it hurts nobody.
  game->CreateProjectileFake(3, {0, 50, 0}, {}, {}, {}, unit);
  EXPECT_TRUE(s->fake);
}

}  // namespace BANNERET_UNIT
