// Damage to a soldier: the roll through armour, height and difficulty, the hit reaction and
// its side, burning, the remote damage and reaction calls with their sender rules, and death.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/soldier/sc_body_death.h"
#include "combat_fixture.h"
#include "engine/net/room_client.h"
#include "engine/render/renderer.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class SoldierDamageTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    man = Soldier("man", 1, {0, 0, 0}, 0);
    foe = Soldier("foe", 0, {0, 0, 1}, 180);
  }
  sc_man* man = nullptr;
  sc_man* foe = nullptr;
};

TEST_F(SoldierDamageTest, TheRollIsCutByArmourHeightAndTheLocalPlayersDifficulty) {
  struct Case {
    const char* what;
    float power, armor;
    Vector3 at;
    bool player;
    int difficulty;
    float h;  // 0 at the top of the head .. 1.8 at the feet; 1 without a position
  } cases[] = {
      {"at the head", 100, 0, {0, 1.8f, 0.5f}, false, 0, 0},
      {"at the feet", 100, 0, {0, 0, 0.5f}, false, 0, 1.8f},
      {"above the head counts as the head", 100, 0, {0, 3, 0.5f}, false, 0, 0},
      {"without a position", 100, 0, {0, 0, 0}, false, 0, 1},
      {"armour 150", 100, 150, {0, 1.8f, 0.5f}, false, 0, 0},
      {"the player at difficulty 0", 300, 0, {0, 1.8f, 0.5f}, true, 0, 0},
      {"the player at difficulty 2", 300, 0, {0, 1.8f, 0.5f}, true, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->health = man->health_max = 100000;
    man->armor = c.armor;
    man->player = c.player;
    info->difficulty = c.difficulty;
    eng::Random::InitState(5);
    const int got = man->Damage(c.power, c.at, -1, nullptr, -2, EnumDamageType::none);
    eng::Random::InitState(5);
    float d = eng::Random::Range(c.power, 1.5f * c.power) / (c.armor / 100 + 1) / (c.h + 1);
    if (c.player) d *= static_cast<float>(c.difficulty + 1) * 0.3333f;
    EXPECT_EQ(got, static_cast<int>(d));
    EXPECT_EQ(100000 - man->health, static_cast<int>(d));
  }
  // At difficulty 2 the player takes 0.9999 of the roll.
  eng::Random::InitState(5);
  const float roll = eng::Random::Range(300.0f, 450.0f);
  eng::Random::InitState(5);
  man->health = 100000;
  EXPECT_EQ(man->Damage(300, {0, 1.8f, 0.5f}, -1, nullptr, -2, EnumDamageType::none), static_cast<int>(roll * (3.0f * 0.3333f)));
}

TEST_F(SoldierDamageTest, BadPowersDoNothing) {
  for (float power : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -10.0f}) {
    SCOPED_TRACE(power);
    EXPECT_EQ(man->Damage(power, {0, 1, 0}, -1, foe, -2, EnumDamageType::none), 0);
    EXPECT_EQ(man->health, 100);
    EXPECT_FALSE(man->hit);
  }
  EXPECT_TRUE(LogHas("Damage on man: a power of"));
}

TEST_F(SoldierDamageTest, OnlyABlowOfATenthOfFullHealthMakesAReactionAndNotWhenBusyOrKilled) {
  struct Case {
    const char* what;
    int health_max, health;
    EnumDoing doing;
    bool reaction;
  } cases[] = {
      {"5 %", 1000, 1000, EnumDoing::none, false},
      {"10 %", 100, 100, EnumDoing::none, true},
      {"10 % during an action", 100, 100, EnumDoing::eat_table_left, false},
      {"a killing blow", 100, 5, EnumDoing::none, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_man* m = Soldier(c.what, 1, {3, 0, 0}, 0);
    m->health_max = c.health_max;
    m->health = c.health;
    m->doing = c.doing;
    m->hit_type = 0;
    // Power 50 at the head rolls 50..75: 5 to 7.5 % of 1000, 50 to 75 % of 100.
    m->Damage(50, m->transform()->position() + Vector3(0, 1.8f, 0.5f), -1, foe, -2, EnumDamageType::none);
    EXPECT_EQ(m->hit, c.reaction);
    // A big enough blow works out the reaction's side, a killing one too (for the death clip).
    EXPECT_EQ(m->hit_type != 0, c.health_max == 100);
  }
}

TEST_F(SoldierDamageTest, TheReactionSideAndHeightComeFromTheAttackerOrThePosition) {
  // Straight behind lies on the fold at 180, where a hair decides the side.
  const float kAnySide = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vector3 killer_at;  // none when zero
    Vector3 at;
    int direction;
    int type;
    float x, y;
  } cases[] = {
      {"from the front, a given side", {0, 0, 2}, {0, 1.35f, 0.5f}, 1, 1, 1, 3},
      {"from straight behind, a given side", {0, 0, -2}, {0, 0.9f, -0.5f}, 0, 2, 0, 2},
      {"from straight behind, the side worked out", {}, {0, 0.9f, -0.5f}, -2, 2, kAnySide, 2},
      {"from the left, worked out", {}, {-2, 1.8f, 0.1f}, -2, 1, 1, 4},
      {"from the right, worked out", {}, {2, 0, 0.1f}, -2, 1, -1, 0},
      // A damage without a position reacts from the world origin: here, behind on the left.
      {"without a position", {}, {0, 0, 0}, -2, 2, 1, 0},
  };
  man->transform()->SetPosition({5, 0, 5});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool origin = c.at == Vector3::zero();
    const Vector3 at = origin ? c.at : c.at + Vector3(5, 0, 5);
    foe->transform()->SetPosition(c.killer_at + Vector3(5, 0, 5));
    man->CalculateHit(at, c.killer_at == Vector3::zero() ? nullptr : foe, c.direction);
    EXPECT_EQ(man->hit_type, c.type);
    if (!std::isnan(c.x)) {
      EXPECT_FLOAT_EQ(man->hit_direction.x, c.x);
    }
    EXPECT_FLOAT_EQ(man->hit_direction.y, c.y);
  }
}

TEST_F(SoldierDamageTest, TheReactionEndsTheSwingLowersTheGuardAndEndsByItself) {
  man->Kick(1);
  man->HitVisual(2, {1, 3});
  EXPECT_TRUE(man->hit);
  EXPECT_EQ(man->hit_type, 2);
  EXPECT_EQ(man->hit_direction, eng::Vector2(1, 3));
  EXPECT_EQ(man->kick_index, 0);
  man->HitFalse();

  GiveShield(man);
  man->Shield(true, false);
  ASSERT_TRUE(man->shielding);
  man->HitVisual(1, {0, 0});
  EXPECT_FALSE(man->shielding);
  // Guard and swing wait for the reaction, which (with no animator running) ends after 0.5 s.
  man->Shield(true, false);
  man->Kick(1);
  EXPECT_FALSE(man->shielding);
  EXPECT_EQ(man->kick_index, 0);
  Frames(40);
  EXPECT_TRUE(man->hit);
  Frames(20);
  EXPECT_FALSE(man->hit);
}

TEST_F(SoldierDamageTest, FireOrOilLightsOnlyAStrongBlowAndLightingAgainOnlyRestartsTheClock) {
  eng::Object* fire = Make("fire");
  fire->SetActive(false);
  game->fire_man = &fire->transform();
  eng::Object* oil = Make("oil");
  oil->SetActive(false);
  game->smola_man = &oil->transform();
  man->health = man->health_max = 1000000;
  for (int seed = 1; seed <= 20; ++seed) {
    eng::Random::InitState(static_cast<uint32_t>(seed));
    man->Damage(2000, {}, 0, nullptr, -2, EnumDamageType::fire);
  }
  EXPECT_FALSE(man->fire_man);

  int lit_seed = 0;
  for (int seed = 1; seed <= 20 && !lit_seed; ++seed) {
    eng::Random::InitState(static_cast<uint32_t>(seed));
    man->Damage(2001, {}, 0, nullptr, -2, EnumDamageType::oil);
    if (man->fire_man) lit_seed = seed;
  }
  ASSERT_NE(lit_seed, 0);
  EXPECT_EQ(man->fire_man->parent(), man->transform());
  EXPECT_EQ(man->fire_man->localPosition(), Vector3::zero());
  EXPECT_FLOAT_EQ(man->fire_man_damage, 800);

  eng::Transform* burning = man->fire_man.get();
  man->fire_man_timer = 3;
  man->CreateFireMan();  // fire does not turn oil into fire
  EXPECT_EQ(man->fire_man.get(), burning);
  EXPECT_FLOAT_EQ(man->fire_man_timer, 0);
  EXPECT_FLOAT_EQ(man->fire_man_damage, 800);
  // The start step sets his health from his unit: give it back, so the burns kill nobody.
  Frames(1);
  man->health = man->health_max = 1000000;
  Frames(1009);  // the effect goes by itself after 10 s
  ASSERT_FALSE(man->death);
  EXPECT_FALSE(man->fire_man);
}

TEST_F(SoldierDamageTest, AnExplosionShakesTheLocalPlayersCamera) {
  auto* camera = Make("camera")->AddComponent<sc_camera2>();
  game->script_camera = camera;
  man->health = man->health_max = 100000;
  man->ApplyDamage(300, -1, static_cast<int>(EnumDamageType::explosion));
  EXPECT_FLOAT_EQ(camera->explosion_effect, 0);
  man->player = true;
  man->ApplyDamage(300, -1, static_cast<int>(EnumDamageType::explosion));
  EXPECT_FLOAT_EQ(camera->explosion_effect, 0.15f);
  man->ApplyDamage(3000, -1, static_cast<int>(EnumDamageType::explosion));
  EXPECT_FLOAT_EQ(camera->explosion_effect, 0.3f);
}

TEST_F(SoldierDamageTest, AKilledSoldierLeavesTheListsAndLeavesACorpse) {
  auto* lod = Make("lod0", man->transform())->AddComponent<eng::MeshRenderer>();
  man->lod_mesh = {lod};
  eng::Collider* shield = GiveShield(man);
  man->Shield(true, false);
  man->player = true;
  game->body_deaths.push_back(nullptr);  // an older corpse
  man->health = 10;
  man->Damage(100, {0, 1.8f, 0.5f}, -1, foe, 0, EnumDamageType::none);

  EXPECT_TRUE(man->death);
  EXPECT_FALSE(man->enabled());
  EXPECT_FALSE(man->hit);  // no reaction for a killing blow
  EXPECT_TRUE(player_controller->IsInvoking("ShowDeathAdvert"));  // the player was told
  EXPECT_EQ(game->man.size(), 1u);
  EXPECT_EQ(game->man[0].get(), foe);
  EXPECT_TRUE(game->team[1]->man.empty());
  ASSERT_EQ(game->all_deaths.size(), 1u);
  EXPECT_EQ(game->all_deaths[0].get(), man->transform());
  EXPECT_FALSE(shield->enabled());
  EXPECT_FALSE(man->capsule_collider->is_trigger);
  EXPECT_FLOAT_EQ(man->capsule_collider->height, 0.3f);
  EXPECT_FALSE(man->rigid_body->isKinematic());

  auto* corpse = man->gameObject()->GetComponent<sc_body_death>();
  ASSERT_NE(corpse, nullptr);
  ASSERT_EQ(game->body_deaths.size(), 2u);
  EXPECT_EQ(game->body_deaths[0].get(), corpse);
  ASSERT_EQ(corpse->lod_mesh.size(), 1u);
  EXPECT_EQ(corpse->lod_mesh[0].get(), lod);

  // The dead take nothing more.
  EXPECT_EQ(man->Damage(100, {0, 1, 0}, -1, foe, -2, EnumDamageType::none), 0);
  man->ApplyDamage(50, -1, 0);
  EXPECT_LE(man->health, 0);
  const int health = man->health;
  man->DamageNet(50, -1, 0, 0);
  EXPECT_EQ(man->health, health);

  // The body at rest loses its physics after 1 s; the soldier component goes at 5 s.
  eng::Object* body = man->gameObject();
  Frames(110);
  EXPECT_EQ(body->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(body->GetComponent<eng::CapsuleCollider>(), nullptr);
  Frames(400);
  EXPECT_EQ(body->GetComponent<sc_man>(), nullptr);
  EXPECT_NE(body->GetComponent<sc_body_death>(), nullptr);
}

TEST_F(SoldierDamageTest, TheOwnerOfADyingSoldierLeavesNoCorpseOfItsOwn) {
  EnterRoom();
  GiveView(man, 1);
  man->health = 1;
  man->Damage(100, {}, -1, foe, -2, EnumDamageType::none);
  ASSERT_TRUE(man->death);
  EXPECT_EQ(man->gameObject()->GetComponent<sc_body_death>(), nullptr);
  EXPECT_TRUE(game->body_deaths.empty());
}

// A blow resolved on another machine names its attacker: taken only from the machine that
// runs him, when he is of the other team and near, or his announced shot still flies.
TEST_F(SoldierDamageTest, RemoteDamageNeedsTheAttackersMachineAndSaneValues) {
  EnterRoom();
  GiveView(man, 1);
  const int near_foe = GiveView(foe, 2, 501)->view_id;
  const int ally = GiveView(Soldier("ally", 1, {1, 0, 0}, 0), 2, 502)->view_id;
  const int far_foe = GiveView(Soldier("far", 0, {0, 0, 40}, 180), 2, 503)->view_id;
  const int bot = GiveView(Soldier("bot", 0, {0, 0, -1}, 0), 0, 504)->view_id;  // the room's: the master runs it
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int sender;  // 0: called by name here
    std::vector<eng::Value> args;
    bool applied;
    const char* log;  // what the log says of a refusal
  } cases[] = {
      {"from the attacker's machine", 2, {10.0f, -1, 0, near_foe}, true, ""},
      {"naming a soldier another runs", 3, {10.0f, -1, 0, near_foe}, false, "is not the sender's"},
      {"naming a team-mate", 2, {10.0f, -1, 0, ally}, false, "is of the same team"},
      {"naming an attacker far off", 2, {10.0f, -1, 0, far_foe}, false, "with no shot in flight"},
      {"naming nobody", 2, {10.0f, -1, 0, 0}, false, "names no attacker"},
      {"naming no soldier", 2, {10.0f, -1, 0, 4321}, false, "is no soldier here"},
      {"naming a room soldier, not from the master", 2, {10.0f, -1, 0, bot}, false, "is not the sender's"},
      {"from here", 0, {10.0f, -1, 0, 0}, true, ""},
      {"a NaN damage", 0, {nan, -1, 0, 0}, false, "dropped, damage"},
      {"an infinite damage", 2, {std::numeric_limits<float>::infinity(), -1, 0, near_foe}, false, "dropped, damage"},
      {"a negative damage", 2, {-30.0f, -1, 0, near_foe}, false, "dropped, damage"},
      {"an unknown material", 2, {10.0f, 6, 0, near_foe}, false, "dropped, damage"},
      {"an unknown type", 2, {10.0f, -1, 4, near_foe}, false, "dropped, damage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->health = 100;
    log.clear();
    eng::Runtime::Get().real_time += 1.5;  // past the refusal log's quiet second
    if (c.sender)
      eng::detail::RunCall(man->gameObject(), "DamageNet", c.args, eng::Network::FindPlayer(c.sender));
    else
      man->gameObject()->CallByName("DamageNet", c.args);
    EXPECT_EQ(man->health, c.applied ? 90 : 100);
    EXPECT_EQ(LogHas("DamageNet on man"), !c.applied);
    if (!c.applied) {
      EXPECT_TRUE(LogHas(c.log));
    }
  }

  // The far soldier's arrow: his machine announced the shot, so the blow is taken while the
  // projectile may still fly, and refused after its life.
  man->health = 100;
  blow::NoteShot(*game, far_foe, 2);
  eng::detail::RunCall(man->gameObject(), "DamageNet", std::vector<eng::Value>{10.0f, 5, 0, far_foe},
                       eng::Network::FindPlayer(2));
  EXPECT_EQ(man->health, 90);
  eng::Runtime::Get().real_time += 3.5;
  eng::detail::RunCall(man->gameObject(), "DamageNet", std::vector<eng::Value>{10.0f, 5, 0, far_foe},
                       eng::Network::FindPlayer(2));
  EXPECT_EQ(man->health, 90);

  // Refusals from one sender log once a second, then say how many were quiet.
  log.clear();
  eng::Runtime::Get().real_time += 1.5;
  for (int i = 0; i < 3; ++i)
    eng::detail::RunCall(man->gameObject(), "DamageNet", std::vector<eng::Value>{10.0f, -1, 0, 0},
                         eng::Network::FindPlayer(3));
  EXPECT_EQ(LogCount("DamageNet on man from player 3 refused"), 1);
  eng::Runtime::Get().real_time += 1.5;
  eng::detail::RunCall(man->gameObject(), "DamageNet", std::vector<eng::Value>{10.0f, -1, 0, 0},
                       eng::Network::FindPlayer(3));
  EXPECT_TRUE(LogHas("(and 2 more refused)"));
  EXPECT_EQ(man->health, 90);
}

TEST_F(SoldierDamageTest, OfflineTheRemoteCallsGoThroughTheViewAndStillCheckTheirValues) {
  auto* view = GiveView(man, 0);
  view->RPC("DamageNet", eng::RpcTarget::All, {std::numeric_limits<float>::quiet_NaN(), -1, 0, 0});
  EXPECT_EQ(man->health, 100);
  view->RPC("DamageNet", eng::RpcTarget::All, {25.0f, -1, 0, 0});
  EXPECT_EQ(man->health, 75);
  view->RPC("HitVisualNet", eng::RpcTarget::All, {3, eng::Vector2(0, 1), 0});
  EXPECT_FALSE(man->hit);
  view->RPC("HitVisualNet", eng::RpcTarget::All, {1, eng::Vector2(0, 9), 0});
  EXPECT_FALSE(man->hit);
  view->RPC("HitVisualNet", eng::RpcTarget::All, {1, eng::Vector2(std::numeric_limits<float>::quiet_NaN(), 1), 0});
  EXPECT_FALSE(man->hit);
  EXPECT_TRUE(LogHas("HitVisualNet on man: dropped"));
  view->RPC("HitVisualNet", eng::RpcTarget::All, {1, eng::Vector2(-1, 4), 0});
  EXPECT_TRUE(man->hit);
}

TEST_F(SoldierDamageTest, ARemoteReactionNeedsTheSameSendersAsRemoteDamage) {
  EnterRoom();
  GiveView(man, 1);
  const int attacker = GiveView(foe, 2, 501)->view_id;
  for (int sender : {3, 2}) {
    SCOPED_TRACE(sender);
    eng::detail::RunCall(man->gameObject(), "HitVisualNet", std::vector<eng::Value>{1, eng::Vector2(0, 2), attacker},
                         eng::Network::FindPlayer(sender));
    EXPECT_EQ(man->hit, sender == 2);
  }
}

TEST_F(SoldierDamageTest, TheBodySinksStepByStepWhenTheDeathClipAsks) {
  man->DeathProcess();
  EXPECT_FLOAT_EQ(man->transform()->position().y, -0.005f);
  Frames(25);  // two more steps 0.1 s apart
  EXPECT_NEAR(man->transform()->position().y, -0.015f, 1e-5f);
}

}  // namespace
