// The bomb of bomb mode: who picks it up, dropping, planting at any target point, the fuse,
// destruction by blows and the burst with its round result; online the master deciding its
// damage and a copy dropping a bad stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_explosion.h"
#include "combat_fixture.h"

namespace {

using C = sc_bomb::EnumCondition;

// Offline bomb scene in metres: the base at the origin, two target points 30 m ahead and 20 m to
// either side, and soldiers added by each test. The bomb belongs to team 0 here, so team 1 plays
// the enemy.
class BombTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // the effect template
    game->res_explosion_effect->path = {"figures/siege/explosion_effect"};
    game->res_explosion_effect->current_transform.resize(1);
    game->game_mod = EnumGameMod::Bomb;
    game->round_condition = EnumRoundCondition::play;
    // Starting above zero lets a lost point show: the burst tests expect the losing team to go
    // from 10 to 9.
    for (auto& t : game->team) t->score = 10;
    game->layer_mask_static_default = 1;
    // Flat ground a metre below the field.
    eng::Object* ground = Make("ground");
    // The box is 1 m high and centred at -1.5, so its top is at y -1. A bomb dropped from y 0
    // therefore has to come down a metre.
    ground->transform().SetPosition({0, -1.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {200, 1, 200};
    base = Make("base");
    base->transform().SetPosition({0, 0, 0});
    for (float x : {-20.0f, 20.0f}) {
      eng::Object* p = Make("target");
      p->transform().SetPosition({x, 0, 30});
      game->game_setting->bomb_target_point.push_back(&p->transform());
    }
    game->game_setting->bomb_base_point = &base->transform();
    // The burst's damage object and its effect.
    eng::Object* shelf = Make("templates");
    // Under an inactive parent the template stays inactive in the scene, so it does not act as a
    // burst itself.
    shelf->SetActive(false);
    eng::Object* tpl = Make("explosion template", &shelf->transform());
    auto* burst = tpl->AddComponent<sc_explosion>();
    burst->curve_damage = eng::AnimationCurve({eng::Keyframe(0, 1), eng::Keyframe(1, 0)});
    game->explosion = {&tpl->transform()};
    eng::Object* bomb_object = Make("bomb");
    bomb = bomb_object->AddComponent<sc_bomb>();
    bomb->script_game = game;
    bomb->unit_type = sc_unit::EnumUnitType::bomb;
    Frames(1);
  }

  // Seconds of play in 0.05 s frames.
  void Play(float seconds) {
    // The small slack absorbs float rounding in the summed steps, which could otherwise add a
    // frame: 1.2 s is meant to be 24 frames.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
      game->DeltaTime = 0.05f;
      Frames(1, 0.05);
    }
  }

  void TearDown() override {
    eng::SetContentDir({});
    CombatTest::TearDown();
  }
  // Returns void because the ASSERT macros inside need it. They leave this helper alone, not the
  // calling test, so nothing should follow the call there.
  void PlantAndBurst(int point);

  eng::Object* base = nullptr;
  sc_bomb* bomb = nullptr;
};

TEST_F(BombTest, TheEarlierOfTwoSoldiersOfItsTeamTakesItAndTheOtherTeamNever) {
  EXPECT_EQ(bomb->condition, C::Dropped) << "the first frame puts it at its base";
  sc_man* enemy = Soldier("enemy", 1, {0.5f, 0, 0}, 0);
  Play(1.5f);
  EXPECT_EQ(bomb->condition, C::Dropped) << "the other team stands on it";
  // The first soldier stands farther off (2.5 m against 1 m), so his getting the bomb shows that
  // order decides and not distance.
  sc_man* first = Soldier("first", 0, {2.5f, 0, 0}, 0);
  sc_man* second = Soldier("second", 0, {1, 0, 0}, 0);
  Play(1.2f);
  EXPECT_EQ(bomb->condition, C::Taken);
  EXPECT_EQ(bomb->owner.get(), first);
  EXPECT_EQ(first->script_bomb.get(), bomb);
  EXPECT_FALSE(second->script_bomb);
  (void)enemy;
  // Carried along.
  first->transform()->SetPosition({5, 0, 5});
  Play(0.1f);
  EXPECT_EQ(bomb->transform()->position(), eng::Vector3(5, 0, 5));
}

TEST_F(BombTest, TheCarriersDeathDropsItOntoTheGroundBelow) {
  sc_man* carrier = Soldier("carrier", 0, {1, 0, 0}, 0);
  Play(1.2f);
  ASSERT_EQ(bomb->condition, C::Taken);
  carrier->transform()->SetPosition({8, 0, 8});
  Play(0.1f);
  carrier->death = true;
  Play(0.05f);
  EXPECT_EQ(bomb->condition, C::Dropped);
  EXPECT_FALSE(bomb->owner);
  EXPECT_FALSE(carrier->script_bomb);
  EXPECT_NEAR(bomb->transform()->position().y, -1.0f, 1e-3f) << "on the ground below";
  EXPECT_NEAR(bomb->transform()->position().x, 8.0f, 1e-3f);
}

// Planted at target point `point` while the round's chosen one is the other.
void BombTest::PlantAndBurst(int point) {
  bomb->target_point_index = 1 - point;
  // Point 0 gives x -20 and point 1 gives x 20, matching the order in which SetUp lists the
  // points.
  const float x = -20.0f + 40.0f * static_cast<float>(point);
  sc_man* carrier = Soldier("carrier", 0, {1, 0, 0}, 0);
  sc_man* near = Soldier("near", 1, {x, 0, 31}, 0);
  // The bomb lies on the ground (y -1) 2 m past the point: this one is exactly 30 m from it.
  sc_man* edge = Soldier("edge", 1, {x, -1, 62}, 0);
  Play(1.2f);
  ASSERT_EQ(bomb->condition, C::Taken);
  carrier->transform()->SetPosition({x, 0, 32});
  Play(1.2f);
  ASSERT_EQ(bomb->condition, C::Planted);
  EXPECT_FALSE(carrier->script_bomb);
  // Planting happened somewhere within the last 1.2 s, so the fuse has burnt at most 1.2 + 18.5 =
  // 19.7 s here.
  Play(18.5f);
  EXPECT_EQ(bomb->condition, C::Planted) << "the fuse burns 20 s";
  ASSERT_EQ(eng::Object::Find("Explosion effect"), nullptr);
  // Even if planted in the very last frame, the fuse has now burnt 18.5 + 1.6 = 20.1 s. The burst
  // is at most 1.3 s old, so the 2 s wait for the result is still running below.
  Play(1.6f);
  EXPECT_EQ(bomb->condition, C::Explode);
  eng::Object* effect = eng::Object::Find("Explosion effect");
  ASSERT_NE(effect, nullptr) << "offline the effect plays here";
  EXPECT_LT(eng::Vector3::Distance(effect->transform().position(), bomb->transform()->position()), 1e-3f);
  const int health = bomb->health;
  bomb->Damage(500, {}, 0, near);
  EXPECT_EQ(bomb->health, health) << "damage after the burst is ignored";
  EXPECT_LT(near->health, 100) << "within the radius";
  EXPECT_EQ(edge->health, 100) << "30 m away is outside it";
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play) << "the result waits 2 s";
  Play(2.05f);
  EXPECT_EQ(game->team_winner, 0);
  // The loser pays for the round: team 1 drops a point.
  EXPECT_EQ(game->team[1]->score, 9);
  EXPECT_EQ(bomb->condition, C::Dropped) << "back at its base";
}

TEST_F(BombTest, PlantedAtTheFirstTargetPointItGoesOffAndItsTeamWins) { PlantAndBurst(0); }
TEST_F(BombTest, PlantedAtTheSecondTargetPointItGoesOffAndItsTeamWins) { PlantAndBurst(1); }

TEST_F(BombTest, DestroyedBeforeItsFuseRunsOutTheOtherTeamWinsWithoutABurst) {
  sc_man* carrier = Soldier("carrier", 0, {1, 0, 0}, 0);
  Play(1.2f);
  carrier->transform()->SetPosition({20, 0, 30});
  Play(1.2f);
  ASSERT_EQ(bomb->condition, C::Planted);
  sc_man* enemy = Soldier("enemy", 1, {20, 0, 31}, 0);
  const int before = bomb->health;
  bomb->Damage(10, {}, 0, enemy);
  // The two bounds allow an offline blow of 10 to cost between 10 and 15 health, so an exact value
  // can't be expected.
  EXPECT_LE(bomb->health, before - 10) << "offline the hit is applied at once";
  EXPECT_GE(bomb->health, before - 15);
  bomb->Damage(1000, {}, 0, carrier);  // either team's blows count
  EXPECT_TRUE(bomb->death);
  EXPECT_EQ(bomb->condition, C::Destroy);
  EXPECT_EQ(game->team_winner, 1);
  // Past the fuse's end: a destroyed bomb never goes off.
  EXPECT_EQ(enemy->health, 100);
  Play(21);
  EXPECT_EQ(eng::Object::Find("Explosion effect"), nullptr) << "no burst";
}

TEST_F(BombTest, NothingMovesOnOutsideThePlayPhase) {
  Soldier("carrier", 0, {1, 0, 0}, 0);
  // The carrier stands where the other tests pick the bomb up within 1.2 s, so 3 s without a
  // pickup comes from the round's phase.
  game->round_condition = EnumRoundCondition::cheer;
  Play(3);
  EXPECT_EQ(bomb->condition, C::Dropped);
}

class BombOnlineTest : public BombTest {
 protected:
  // Player 1 is this side: passing 1 makes the bomb here the master's, passing 2 makes it a copy.
  // Call it before anything that should run online.
  void Join(int master) {
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false)}, master);
    auto* view = bomb->gameObject()->AddComponent<eng::NetworkView>();
    bomb->net_view = view;
  }
  void TearDown() override {
    eng::NetworkMirror::Reset();
    BombTest::TearDown();
  }
};

TEST_F(BombOnlineTest, TheMasterTakesNonNegativeBlowsFromParticipants) {
  Join(1);
  struct Case {
    // The cases share one bomb and build on each other: the first takes it from 100 to 80, and the
    // negative, outsider's and zero blows must leave it at 80.
    int amount, sender, health_after;
  } cases[] = {{20, 2, 80}, {-20, 2, 80}, {20, 7, 80}, {0, 2, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " from " + std::to_string(c.sender));
    std::vector<eng::Value> args{eng::Value(c.amount)};
    eng::NetworkPlayerPtr from = eng::Network::FindPlayer(c.sender);
    if (!from) from = Player(c.sender, false);  // someone outside the room
    eng::detail::RunCall(bomb->gameObject(), "DamageNet", args, from);
    EXPECT_EQ(bomb->health, c.health_after);
  }
}

TEST_F(BombOnlineTest, ACopySendsItsBlowsToTheMasterAndDropsABadStream) {
  Join(2);
  // Clears whatever joining may have queued, so the count below covers the blow alone.
  eng::detail::OutgoingCalls().clear();
  bomb->Damage(10, {}, 0, nullptr);
  EXPECT_EQ(bomb->health, 100);
  ASSERT_EQ(eng::detail::OutgoingCalls().size(), 1u);
  EXPECT_EQ(eng::detail::OutgoingCalls()[0].method, "DamageNet");
  struct Case {
    int condition, team;
    bool taken;
  } cases[] = {{3, 1, true}, {6, 0, false}, {-1, 0, false}, {3, 2, false}, {3, -1, false}, {5, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.condition) + " " + std::to_string(c.team));
    // Without this reset the 40 left by an accepted stream would make the next refused one look
    // taken.
    bomb->condition = C::Dropped;
    bomb->team = 0;
    bomb->health = 100;
    // The values must stand in the order the bomb reads them: position, condition, team, health.
    // Health 40 differs from the reset 100 and so marks an accepted stream.
    eng::NetworkStream in(std::vector<eng::Value>{eng::Value(eng::Vector3(1, 2, 3)), eng::Value(c.condition),
                                                  eng::Value(c.team), eng::Value(40)});
    bomb->OnSerializeNetworkView(in);
    EXPECT_EQ(bomb->health == 40, c.taken);
    if (c.taken) {
      EXPECT_EQ(static_cast<int>(bomb->condition), c.condition);
    }
  }
}

TEST_F(BombOnlineTest, ReleasingEExplodesItOnlyWithTheDeveloperSwitchWhereTheRulesRun) {
  struct Case {
    const char* what;
    bool developer;
    int master;  // 0: offline
    bool explodes;
  } cases[] = {
      {"a player's game", false, 0, false},
      {"developer switch, offline", true, 0, true},
      {"developer switch, the master", true, 1, true},
      {"developer switch, a copy", true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::NetworkMirror::Reset();
    if (c.master) Join(c.master);
    eng::Settings::SetInt("developer_keys", c.developer ? 1 : 0);
    // Readies the bomb again: the last case follows one that ended in Explode and expects to find
    // it in another condition.
    bomb->SetTeam(0);
    Frames(1);
    eng::InputFeed::KeyDown(eng::KeyCode::E);
    // Press and release fall in separate frames, so the release is seen as a change of its own.
    Frames(1);
    eng::InputFeed::KeyUp(eng::KeyCode::E);
    Frames(1);
    EXPECT_EQ(bomb->condition == C::Explode, c.explodes);
    // Join adds a new view each time, so the old one goes first; the offline cases have none to
    // remove.
    if (auto* view = bomb->gameObject()->GetComponent<eng::NetworkView>()) eng::Destroy(view);
    bomb->net_view = nullptr;
    Frames(1);
  }
}

}  // namespace
