// The boiling-oil cauldron on its own (no castle): reloading and searching, how many living
// attackers it takes to pour, who the oil reaches and how hard, and the generated cauldron
// whose pour animation starts and stops the oil.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game/scenery/sc_katel.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/io/paths.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "horse_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// Bits 0, 11 and 12. combat_fixture.h puts a soldier's root on layer 11 + team, so 11 and 12 are
// the two sides' bodies and 0 takes in objects left on the first layer.
constexpr int kCover = (1 << 0) | (1 << 11) | (1 << 12);

// The content directory is set and the resource cache emptied around each test, so a template
// loaded by one test cannot reach the next.
class CauldronTest : public horse_test::HorseTest {
 protected:
  void SetUp() override {
    HorseTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    HorseTest::TearDown();
  }

  // A cauldron defending `side`, whose search and landing points are both at `landing`.
  sc_katel* Cauldron(int side, Vector3 landing = {0, 0, 0}) {
    eng::Object* o = Make("katel");
    auto* k = o->AddComponent<sc_katel>();
    k->script_game = game;
    k->hit_point = &Make("hit_point", &o->transform())->transform();
    k->fire_point = &Make("fire_point", &o->transform())->transform();
    k->hit_point->SetPosition(landing);
    k->fire_point->SetPosition(landing);
    k->layer_mask = kCover;
    k->SetTeam(side);
    return k;
  }
  // A soldier of `team` standing at `at`, started, who survives any scald.
  sc_man* Tough(const std::string& name, int team, Vector3 at) {
    sc_man* m = Soldier(name, team, at, 0);
    // The frame runs before health is raised, so start-up code that writes health cannot undo the
    // large value set below.
    Frames(1);
    m->health = m->health_max = 1000000;
    return m;
  }
  static void Kill(sc_man* m) {
    // 1e7 is ten times the health Tough gives, so this kills a toughened soldier as well as an
    // ordinary one.
    m->Damage(1e7f, Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
    EXPECT_TRUE(m->death);
  }
  // Steps are 0.02 s. Adding 0.5 rounds to the nearest count, because 0.3 / 0.02 may come out just
  // under 15 and the cast alone would drop a step.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }
};

TEST_F(CauldronTest, ItReloadsThenPoursOnlyOnceEnoughLivingAttackersStandInRange) {
  struct Case {
    const char* what;
    int side;  // defended
    // Offsets from the landing point of that case's cauldron. The limit lies between 3.5 m, which
    // counts, and 4 m, which does not.
    std::vector<Vector3> alive, dead, far;
    bool pours;
  } cases[] = {
      {"two attackers in range", 0, {{1, 0, 0}, {0, 0, 2}}, {}, {}, false},
      {"three attackers in range", 0, {{1, 0, 0}, {0, 0, 2}, {-3.5f, 0, 0}}, {}, {}, true},
      {"a dead third does not count", 0, {{1, 0, 0}, {0, 0, 2}}, {{-1, 0, 0}}, {}, false},
      {"a third at the edge of the range does not count", 0, {{1, 0, 0}, {0, 0, 2}}, {}, {{4, 0, 0}}, false},
      {"a cauldron of side 1 looks for side 0", 1, {{1, 0, 0}, {0, 0, 2}, {-3.5f, 0, 0}}, {}, {}, true},
  };
  // Every case at once, each cauldron 100 m from the next.
  std::vector<sc_katel*> cauldrons;
  // Runs on through all the cases, which keeps every soldier's name unique in the shared scene.
  int n = 0;
  for (const Case& c : cases) {
    const Vector3 at(100.0f * static_cast<float>(cauldrons.size()), 0, 0);
    sc_katel* k = Cauldron(c.side, at);
    EXPECT_EQ(k->team_enemy, 1 - c.side) << c.what;
    const int attackers = 1 - c.side;
    for (const Vector3& p : c.alive) Soldier("alive " + std::to_string(n++), attackers, at + p, 0);
    for (const Vector3& p : c.dead) Kill(Soldier("dead " + std::to_string(n++), attackers, at + p, 0));
    for (const Vector3& p : c.far) Soldier("far " + std::to_string(n++), attackers, at + p, 0);
    // Defenders under the spout never count.
    for (int i = 0; i < 3; ++i) Soldier("defender " + std::to_string(n++), c.side, at + Vector3(0, 0, -0.5f * i), 0);
    cauldrons.push_back(k);
  }
  // Before the reload nobody can fire; after it everybody can, until the first search clears
  // can_fire for the cases marked as pouring. With both flags true, "three attackers in range"
  // must read false and "two attackers in range" still true.
  const auto expect = [&](bool reloaded, bool searched, const char* when) {
    for (size_t i = 0; i < cauldrons.size(); ++i)
      EXPECT_EQ(cauldrons[i]->can_fire, reloaded && !(searched && cases[i].pours)) << cases[i].what << ", " << when;
  };
  // The checks fall at 9.9, 10.1, 15.0, 15.2 and 20.2 s, close on either side of the 10 s reload
  // and of the search 5 s later.
  Seconds(9.9f);
  expect(false, false, "still reloading");
  Seconds(0.2f);
  expect(true, false, "reloaded");
  Seconds(4.9f);
  expect(true, false, "no search before 5 s");
  Seconds(0.2f);
  expect(true, true, "the first search");
  Seconds(5);
  expect(true, true, "the next search changes nothing");
}

TEST_F(CauldronTest, AThirdAttackerStartsThePourAtTheNextSearch) {
  sc_katel* k = Cauldron(0);
  // Loading it by hand skips the 10 s reload, so searches fall at about 5 and 10 s. The checks
  // stand at 5.1, 9.9 and 10.2 s, and the third man arrives just after the first search.
  k->can_fire = true;
  Soldier("a", 1, {1, 0, 0}, 0);
  Soldier("b", 1, {0, 0, 1}, 0);
  Seconds(5.1f);
  EXPECT_TRUE(k->can_fire);
  Soldier("c", 1, {0, 0, -1}, 0);
  Seconds(4.8f);
  EXPECT_TRUE(k->can_fire) << "the search runs every 5 s, not when he arrives";
  Seconds(0.3f);
  EXPECT_FALSE(k->can_fire);
  EXPECT_TRUE(LogHas("no pour animation")) << "this one has no animator to start";
}

TEST_F(CauldronTest, TheOilScaldsUncoveredLivingAttackersHarderFurtherFromWhereItLands) {
  sc_katel* k = Cauldron(1, {0, 0, 0});
  sc_man* near = Tough("near", 0, {1, 0, 0});
  sc_man* far = Tough("far", 0, {0, 0, 3});
  sc_man* centre = Tough("centre", 0, {0, 0, 0});
  sc_man* outside = Tough("outside", 0, {4.2f, 0, 0});
  sc_man* covered = Tough("covered", 0, {-2, 0, 0});
  sc_man* defender = Tough("defender", 1, {0, 0, -2});
  sc_man* dead = Tough("dead", 0, {-1, 0, -1});
  eng::Object* roof = Make("roof");
  roof->transform().SetPosition({-2, 4, 0});
  // The roof spans x from -3 to -1 and z from -1 to 1, about 4 m up, so it shades the covered
  // soldier but neither the near nor the far one.
  roof->AddComponent<eng::BoxCollider>()->size = Vector3(2, 0.2f, 2);
  // A rider: his horse is scalded with him.
  sc_man* rider = Tough("rider", 0, {0, 0, -0.4f});
  // The horse stands some 28 m away, far outside the oil, so it can lose health only through the
  // rider's script_horse link.
  sc_horse* horse = Horse({20, 0, 20});
  rider->use = sc_man::EnumUse::horse;
  rider->script_horse = horse;
  const int horse_health = horse->health;
  Kill(dead);

  // Tough gives every soldier the same health, so this one reading is the baseline for all of
  // them.
  const int full = near->health;
  k->Damage();
  EXPECT_LT(near->health, full);
  // The scald grows by 500 to 750 per metre from the landing point. The two ranges do not overlap,
  // so the random roll cannot reverse this order.
  EXPECT_LT(far->health, near->health) << "3 m out takes 1500 to 2250, 1 m out 500 to 750";
  EXPECT_LT(rider->health, full);
  EXPECT_LT(horse->health, horse_health);
  EXPECT_EQ(centre->health, full) << "no power where the oil lands";
  EXPECT_EQ(outside->health, full);
  EXPECT_EQ(covered->health, full) << "under the roof";
  EXPECT_EQ(defender->health, full);
}

TEST_F(CauldronTest, TheGeneratedCauldronPoursThroughItsAnimationAndReloadsAfter) {
  eng::Object* tpl = eng::Resources::LoadTemplate("battle/scenery/katel");
  ASSERT_TRUE(tpl);
  EXPECT_FALSE(tpl->activeSelf()) << "off until the castle dressing chooses it";
  eng::Object* o = eng::Runtime::Get().Instantiate(*tpl, Vector3(0, 8, 0), eng::Quaternion::identity());
  auto* k = o->GetComponent<sc_katel>();
  // The rest of the test dereferences these pointers, so a missing one has to end it here.
  ASSERT_TRUE(k && k->animator && k->particle && k->particle2 && k->hit_point && k->fire_point);
  k->script_game = game;
  k->layer_mask = kCover;
  // Switched on only after the battle manager and layer mask are assigned, so its first frame
  // already finds them.
  o->SetActive(true);
  k->SetTeam(1);
  const Vector3 landing = k->fire_point->position();
  // The pot hangs at height 8, yet the oil must land at ground level, 2 m along z.
  EXPECT_LT(Vector3::Distance(landing, {0, 0, 2}), 0.01f);
  std::vector<sc_man*> attackers;
  // They stand 1, 2 and 3 m from the landing point: inside the range, and none at the centre,
  // where the oil has no power.
  for (int i = 0; i < 3; ++i)
    attackers.push_back(Tough("attacker " + std::to_string(i), 0, landing + Vector3(1.0f + i, 0, 0)));
  const int full = attackers[0]->health;

  Seconds(15.1f);  // reloaded at 10 s, found them at 15 s
  EXPECT_FALSE(k->can_fire);
  // Three flags follow one another: the search clears can_fire and sets the animator's "fire", and
  // k->fire turns true only later, once the animation has tipped the pot.
  EXPECT_TRUE(k->animator->GetBool("fire"));
  EXPECT_FALSE(k->fire) << "the pot is still tipping over";
  EXPECT_FALSE(k->particle->emission.enabled);
  Seconds(1);
  EXPECT_TRUE(k->fire);
  EXPECT_TRUE(k->particle->emission.enabled);
  EXPECT_TRUE(k->particle2->emission.enabled);
  EXPECT_EQ(attackers[0]->health, full) << "the first scald comes 2 s into the pour";
  // This reaches 18.1 s. The pour began between 15.1 and 16.1 s, so a first scald 2 s into it has
  // landed by now.
  Seconds(2);
  for (sc_man* m : attackers) EXPECT_LT(m->health, full);
  Seconds(6);
  EXPECT_FALSE(k->fire) << "the pour has ended";
  EXPECT_FALSE(k->animator->GetBool("fire"));
  EXPECT_FALSE(k->particle->emission.enabled);
  // At 24.1 s only about 9 s have passed since the search that started the pour, less than a 10 s
  // reload.
  EXPECT_FALSE(k->can_fire) << "reloading again";
}

}  // namespace
