// Blocking: raising and lowering the guard (shield or parrying weapon), warnings to computer
// soldiers, shield damage with its draw, the shield breaking, and the remote shield calls.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "combat_fixture.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/fracture/mesh_fracture.h"
#include "engine/io/paths.h"
#include "engine/net/room_client.h"
#include "engine/physics/physics.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"

namespace BANNERET_UNIT {

using combat_test::kHands;
using combat_test::kSpear;
using eng::Vector3;

// Stands in for a computer soldier's AI, which comes later.
class ShieldTestBot : public eng::Behaviour {
  ENG_COMPONENT(ShieldTestBot, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<ShieldTestBot>&) {}
};
ENG_DEFINE_COMPONENT(ShieldTestBot)

class SoldierShieldTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    man = Soldier("man", 1, {0, 0, 0}, 0);
    shield = GiveShield(man);
    foe = Soldier("foe", 0, {0, 0, 2}, 180);
  }
  static void Bot(sc_man* m, int level) {
    m->script_bot = m->gameObject()->AddComponent<ShieldTestBot>();
    m->unit->level = level;
  }
  sc_man* man = nullptr;
  sc_man* foe = nullptr;
  eng::Collider* shield = nullptr;
};

TEST_F(SoldierShieldTest, TheGuardNeedsAShieldOrAParryingWeaponAndNoActionOrReaction) {
  man->Shield(true, false);
  EXPECT_TRUE(man->shielding && man->old_shielding);
  EXPECT_TRUE(shield->enabled());
  EXPECT_TRUE(man->fight);
  man->direction_defend = {1, 2};
  man->Shield(false, true);  // toggle: the first argument does not count
  EXPECT_FALSE(man->shielding);
  EXPECT_FALSE(shield->enabled());
  EXPECT_EQ(man->direction_defend, eng::Vector2(0, 0));

  // During a reaction a toggle lowers a raised guard but cannot raise a lowered one.
  man->Shield(true, false);
  man->hit = true;
  man->Shield(false, true);
  EXPECT_FALSE(man->shielding);
  man->Shield(false, true);
  EXPECT_FALSE(man->shielding);
  man->hit = false;

  man->doing = EnumDoing::drink_table_left;
  man->Shield(true, false);
  EXPECT_FALSE(man->shielding);
  man->doing = EnumDoing::none;

  // No shield, bare hands that cannot parry: nothing changes.
  sc_man* unarmed = Soldier("unarmed", 1, {4, 0, 0}, 0, kHands);
  unarmed->Shield(true, false);
  EXPECT_FALSE(unarmed->shielding);
  EXPECT_FALSE(unarmed->fight);
}

TEST_F(SoldierShieldTest, AParryingWeaponLiveForOtherBladesAndRaisingEndsASwing) {
  sc_man* spearman = Soldier("spearman", 1, {4, 0, 0}, 0, kSpear);
  spearman->Kick(1);
  ASSERT_EQ(spearman->kick_index, 1);
  spearman->Shield(true, false);
  EXPECT_EQ(spearman->kick_index, 0);
  EXPECT_TRUE(spearman->WeaponCollider()->enabled());
  EXPECT_TRUE(spearman->weapon_controller_enabled && spearman->kick_hit);
  spearman->Shield(false, false);
  EXPECT_FALSE(spearman->WeaponCollider()->enabled());
  EXPECT_FALSE(spearman->weapon_controller_enabled || spearman->kick_hit);
  // A guard that arrived in the state stream is applied the same way.
  spearman->ShieldNetwork(true);
  EXPECT_TRUE(spearman->shielding && spearman->old_shielding && spearman->WeaponCollider()->enabled());
  man->ShieldNetwork(true);
  EXPECT_TRUE(shield->enabled());
}

TEST_F(SoldierShieldTest, AWarnedBotRaisesItsGuardMoreOftenTheHigherItsLevel) {
  Bot(man, 10);
  foe->script_enemy = man;
  foe->Kick(2);
  struct Case {
    const char* what;
    Vector3 foe_at;
    bool warned;
  } cases[] = {
      {"in front, near", {0, 0, 2}, true},
      {"59 degrees aside", {std::sin(59 * eng::Mathf::Deg2Rad) * 2, 0, std::cos(59 * eng::Mathf::Deg2Rad) * 2}, true},
      {"61 degrees aside", {std::sin(61 * eng::Mathf::Deg2Rad) * 2, 0, std::cos(61 * eng::Mathf::Deg2Rad) * 2}, false},
      {"behind", {0, 0, -2}, false},
      {"too far", {0, 0, 10.5f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->direction_defend = {};
    foe->transform()->SetPosition(c.foe_at);
    foe->DefenceEnemy();
    EXPECT_EQ(man->direction_defend, c.warned ? eng::Vector2(2, 0) : eng::Vector2(0, 0));  // swing 2's guard
  }

  // Level 10: 50 in 100; level 27: always. The player's own soldier is never warned.
  foe->transform()->SetPosition({0, 0, 2});
  auto raised = [&](int tries) {
    int n = 0;
    for (int i = 0; i < tries; ++i) {
      man->Shield(false, false);
      foe->DefenceEnemy();
      n += man->shielding;
    }
    return n;
  };
  const int at_10 = raised(400);
  EXPECT_GT(at_10, 160);
  EXPECT_LT(at_10, 240);
  man->unit->level = 27;
  EXPECT_EQ(raised(50), 50);
  man->script_bot = nullptr;
  EXPECT_EQ(raised(50), 0);
}

TEST_F(SoldierShieldTest, ShieldDamageDrawsAboveAThirdUpToThePowerSoWeakBlowsDoNothing) {
  struct Case {
    int power;
    std::set<int> damage;  // every value the draw gives, as p / 4
  } cases[] = {
      {0, {0}}, {1, {0}}, {3, {0}},
      {8, {0, 1, 2}},  // p in 3..8: the power itself is drawn
      {9, {1, 2}},     // p in 4..9: a third (3) is not
      {40, {3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      man->have_shield = true;
      man->shield_health = 1000000;
      man->ShieldDamage(c.power, -1, foe);
      seen.insert(1000000 - man->shield_health);
    }
    EXPECT_EQ(seen, c.damage);
  }
}

TEST_F(SoldierShieldTest, AShieldBreaksAtZeroAndTheLocalPlayerSeesItsState) {
  game->game_mod = EnumGameMod::Battle;
  man->player = true;
  foe->player = false;
  man->Shield(true, false);
  man->ApplyShieldDamage(20, -1);
  EXPECT_EQ(man->shield_health, 40);
  ASSERT_EQ(player_display->element.size(), 1u);
  EXPECT_EQ(player_display->element[0]->icon, 2);
  EXPECT_EQ(player_display->element[0]->text, "34%");
  const auto& skill = *man->unit->skills->skill[static_cast<size_t>(EnumSkill::ShieldMastery)];
  EXPECT_GE(skill.experience, 5);
  EXPECT_LE(skill.experience, 9);

  eng::Transform* model = man->shield.get();
  eng::Transform* piece = model->Find("root/root/default");
  eng::Ref<eng::Object> piece_object(piece->gameObject());
  man->ApplyShieldDamage(40, -1);
  EXPECT_EQ(man->shield_health, 0);
  EXPECT_FALSE(man->have_shield);
  EXPECT_FALSE(man->shielding);
  EXPECT_FALSE(shield->enabled());
  EXPECT_EQ(player_display->element.back()->icon, 3);
  // In a scene without the shattering effect the mesh piece comes away and goes a moment
  // after the shield.
  EXPECT_EQ(piece->parent(), nullptr);
  EXPECT_EQ(piece->gameObject()->tag, eng::MeshFracture::kExplodableTag);
  Frames(1);
  EXPECT_FALSE(man->shield);
  EXPECT_TRUE(piece_object);
  Frames(310);
  EXPECT_FALSE(piece_object);
  // Without a shield the soldier takes no more shield damage and cannot raise a guard.
  man->ShieldDamage(40, -1, foe);
  EXPECT_EQ(man->shield_health, 0);
  man->Shield(true, false);
  EXPECT_FALSE(man->shielding);
}

// With the scene's shattering effect the broken shield's mesh flies apart: a few pieces that
// together hold its triangles, thrown along the shield's facing, gone after a while.
TEST_F(SoldierShieldTest, ABrokenShieldFliesApartAlongItsFacing) {
  game->game_mod = EnumGameMod::Battle;
  eng::Object* kit = Make("Shatter", nullptr);
  kit->AddComponent<eng::MeshFracture>();
  eng::Object* piece = man->shield->Find("root/root/default")->gameObject();
  const eng::AssetRef<eng::Mesh> mesh = eng::Procedural::Box({0.7f, 0.9f, 0.05f});
  piece->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
  piece->AddComponent<eng::MeshRenderer>();
  const eng::Vector3 facing = man->shield->forward();
  const eng::Vector3 at = piece->transform().position();
  eng::Ref<eng::Object> piece_ref(piece);

  man->ApplyShieldDamage(1000, -1);
  EXPECT_FALSE(man->have_shield);
  std::vector<eng::Ref<eng::Object>> pieces;
  int triangles = 0;
  for (const auto& o : eng::Runtime::Get().objects())
    if (o && o->name.str().starts_with("default fragment") && !o->destroyPending()) {
      pieces.emplace_back(o.get());
      triangles += o->GetComponent<eng::MeshFilter>()->sharedMesh->triangleCount();
      EXPECT_NE(o->GetComponent<eng::Rigidbody>(), nullptr);
    }
  EXPECT_GE(pieces.size(), 2u);
  EXPECT_LE(pieces.size(), 5u);
  EXPECT_EQ(triangles, mesh->triangleCount());
  Frames(20);
  EXPECT_FALSE(piece_ref);
  for (const auto& p : pieces) {
    ASSERT_TRUE(p);
    EXPECT_GT(eng::Vector3::Dot(p->transform().position() - at, facing), 0.1f) << p->name.str();
  }
  Frames(300);
  for (const auto& p : pieces) EXPECT_FALSE(p);
}

// The breaking sound passes the same distance gate as every other sound of the soldier: his
// level of detail must allow sound.
TEST_F(SoldierShieldTest, AShieldBreakIsHeardOnlyWhereTheCarriersSoundsAre) {
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  eng::Resources::Clear();
  game->sound_destroy_shield = {eng::AssetPath{"audio/round_hit/0"}};
  // The battle's options: sound at the two nearest levels of detail.
  eng::Object* services = Make("Options");
  services->SetActive(false);
  auto* options = services->AddComponent<sc_info_simple>();
  options->current_fight_opt = std::make_shared<ClassFightOpt>();
  for (bool audio : {true, true, false, false}) {
    options->current_fight_opt->lod_man.push_back(std::make_shared<ClassFOLodMan>());
    options->current_fight_opt->lod_man.back()->audio = audio;
  }
  game->script_info_simple = options;
  const auto one_shots = [] {
    int n = 0;
    for (const auto& o : eng::Runtime::Get().objects())
      n += o && !o->destroyPending() && o->name == "One shot audio";
    return n;
  };
  const struct {
    int lod_visible;
    bool heard;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {-1, false}};
  float x = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lod_visible);
    sc_man* m = Soldier("carrier", 1, {x += 3, 0, 5}, 0);
    GiveShield(m);
    m->lod_visible = c.lod_visible;
    const int before = one_shots();
    m->ApplyShieldDamage(1e6f, -1);
    EXPECT_FALSE(m->have_shield);
    EXPECT_EQ(one_shots() - before, c.heard ? 1 : 0);
  }
  eng::Resources::Clear();
  eng::SetContentDir({});
}

TEST_F(SoldierShieldTest, TheAttackerOfTheLocalPlayerSeesTheShieldStruckAndBroken) {
  foe->player = true;
  man->shield_health = man->shield_health_max = 10;
  man->ShieldDamage(12, -1, foe);  // 5..12 drawn: 1 to 3 damage
  ASSERT_EQ(enemy_display->element.size(), 1u);
  EXPECT_EQ(enemy_display->element[0]->icon, 2);
  man->ShieldDamage(100000, -1, foe);
  EXPECT_EQ(enemy_display->element.back()->icon, 3);
}

TEST_F(SoldierShieldTest, AShieldGoneOnTheOwnerGoesOnTheCopy) {
  man->DestroyShield();
  EXPECT_FALSE(man->have_shield);
  Frames(1);
  EXPECT_FALSE(man->shield);
  man->DestroyShield();  // nothing left to remove
}

// A shield takes a blow from either team (an arrow of one's own side too) but only from
// the machine that runs the attacker it names, and only near him or with his shot in flight.
TEST_F(SoldierShieldTest, RemoteShieldDamageNeedsTheAttackersMachineAndSaneValues) {
  EnterRoom();
  GiveView(man, 1);
  const int attacker = GiveView(foe, 2, 601)->view_id;
  const int mate = GiveView(Soldier("mate", man->team, man->transform()->position() + Vector3(1, 0, 0), 0), 2, 602)->view_id;
  const int far_off = GiveView(Soldier("far", foe->team, man->transform()->position() + Vector3(0, 0, 50), 0), 2, 603)->view_id;
  struct Case {
    const char* what;
    int sender;
    std::vector<eng::Value> args;
    bool applied;
  } cases[] = {
      {"from the attacker's machine", 2, {5.0f, 5, attacker}, true},
      {"a team-mate's blow", 2, {5.0f, -1, mate}, true},
      {"naming a soldier another runs", 3, {5.0f, -1, attacker}, false},
      {"naming an attacker far off", 2, {5.0f, -1, far_off}, false},
      {"a NaN damage", 2, {std::numeric_limits<float>::quiet_NaN(), -1, attacker}, false},
      {"a negative damage", 2, {-5.0f, -1, attacker}, false},
      {"an unknown material", 2, {5.0f, 17, attacker}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    man->shield_health = 60;
    log.clear();
    eng::Runtime::Get().real_time += 1.5;  // past the refusal log's quiet second
    eng::detail::RunCall(man->gameObject(), "ShieldDamageNet", c.args, eng::Network::FindPlayer(c.sender));
    EXPECT_EQ(man->shield_health, c.applied ? 55 : 60);
    EXPECT_EQ(LogHas("ShieldDamageNet on man"), !c.applied);
  }
}

}  // namespace
