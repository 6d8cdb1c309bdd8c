// Melee swings between two soldiers: starting a swing, the weapon trigger's contacts turning
// into one strike (a soldier, a shield, a clashing blade, scenery, a damageable object), the
// unseen strike, the lance charge, the contact sounds' tables and the body's own contacts.
#include <gtest/gtest.h>

#include "battle/characters/soldier/sc_unit.h"
#include "combat_fixture.h"
#include "engine/core/fields.h"
#include "engine/net/room_client.h"

namespace BANNERET_UNIT {

using combat_test::kSpear;
using eng::Vector3;

// A damageable object that notes the blows it takes.
class MeleeTestTarget : public sc_unit {
  ENG_COMPONENT(MeleeTestTarget, sc_unit)
 public:
  // The sum over blows, never reset, so a test that expects a single blow can compare it directly
  // with that blow's power.
  float taken = 0;
  int blows = 0;
  sc_man* by = nullptr;
  // Keeps the damage exactly as it arrives, with no roll, armour or height, so a test sees what
  // the striker handed over. The position and the integer argument are ignored.
  void Damage(float damage, const eng::Vector3&, int, sc_man* killer) override {
    taken += damage;
    ++blows;
    by = killer;
  }
  static void Reflect(eng::TypeBuilder<MeleeTestTarget>&) {}
};
ENG_DEFINE_COMPONENT(MeleeTestTarget)

class SoldierMeleeTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The attacker faces +z and the victim stands 1.2 ahead, turned back towards him. They are on
    // different teams, and the tests rely on both the distance and the enmity.
    attacker = Soldier("attacker", 0, {0, 0, 0}, 0);
    victim = Soldier("victim", 1, {0, 0, 1.2f}, 180);
  }
  sc_weapon_controller* Trigger(sc_man* m) { return m->WeaponTrigger(); }
  // The swing is in its damaging part with these contacts collected.
  void Touching(std::vector<eng::Transform*> touched) {
    // No frame runs in this helper, so the contact list holds what the test puts there, in the
    // order given. Kick refuses while a swing is still running: a test that strikes repeatedly
    // must see the last swing ended first, by KickFalse or by a blow that broke it off.
    attacker->Kick(1);
    attacker->StartKick();
    for (eng::Transform* t : touched) Trigger(attacker)->hit_objects.push_back(t);
  }

  sc_man* attacker = nullptr;
  sc_man* victim = nullptr;
};

TEST_F(SoldierMeleeTest, ASwingIsRefusedWhileBusyTiredOrHoldingSomethingInBothHands) {
  // Only entry 2 has its doing flag set, which is what makes an object occupy both hands. Entry 1
  // keeps the default and serves as the one-handed object at the end of the test.
  auto carried = std::make_shared<ClassTakeObject>();
  carried->doing = true;
  game->take_object = {nullptr, std::make_shared<ClassTakeObject>(), carried};
  struct Case {
    const char* what;
    std::function<void(sc_man&)> set;
    int swing;
  } cases[] = {
      {"a swing runs", [](sc_man& m) { m.kick_index = 2; }, 1},
      {"a hit reaction plays", [](sc_man& m) { m.hit = true; }, 1},
      {"an action runs", [](sc_man& m) { m.doing = EnumDoing::eat_table_left; }, 1},
      {"no stamina", [](sc_man& m) { m.stamina = 0; }, 1},
      {"a two-handed object", [](sc_man& m) { m.current_take_object = 2; }, 1},
      {"a swing the weapon lacks", [](sc_man&) {}, 4},
      {"a kind without swings", [](sc_man& m) { m.current_weapon = m.weapon[0]; m.current_weapon->kick_type = Kind(EnumSkill::None, false, {}); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new soldier for each row keeps one row's obstacle from causing the next row's refusal.
    sc_man* m = Soldier(c.what, 0, {5, 0, 0}, 0);
    c.set(*m);
    // The first row starts with swing 2 already set, so a refusal means the number is unchanged,
    // not that it is zero. The kick flag was never raised in that row, so it shows too that Kick
    // gave up before touching the state.
    const int before = m->kick_index;
    m->Kick(c.swing);
    EXPECT_EQ(m->kick_index, before);
    EXPECT_FALSE(m->kick);
  }
  // Carrying something held in one hand does not stop a swing.
  attacker->current_take_object = 1;
  attacker->Kick(1);
  EXPECT_EQ(attacker->kick_index, 1);
  EXPECT_TRUE(attacker->kick && attacker->fight);
}

TEST_F(SoldierMeleeTest, TheSwingComesFromTheAttackDirectionOrAtRandom) {
  attacker->attack_direction = 1;  // the kind maps direction 1 to swing 3
  attacker->Kick(0);
  EXPECT_EQ(attacker->kick_index, 3);
  attacker->KickFalse();
  EXPECT_EQ(attacker->kick_index, 0);
  EXPECT_FALSE(attacker->kick);

  attacker->attack_direction = 0;
  // Slots 1 to 3 count the weapon's swings. Slot 0 would count calls that started nothing, which
  // is why it must stay empty.
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 60; ++i) {
    attacker->Kick(0);
    ++seen[static_cast<size_t>(attacker->kick_index)];
    // Without this the first swing would still be running and the other 59 calls would be refused,
    // counting the same number again and again.
    attacker->KickFalse();
  }
  EXPECT_EQ(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(SoldierMeleeTest, TheTriggerCollectsWhatTheBladeTouchesAndTheStrikeLandsOnce) {
  attacker->Kick(1);
  attacker->StartKick();
  EXPECT_TRUE(attacker->weapon_controller_enabled);
  EXPECT_LT(attacker->stamina, 100);  // the swing's stamina cost
  // Waits for physics to report the contact, ten frames at most. The strike may already be
  // resolved within a frame, so lost health ends the wait as well as a collected contact;
  // HitWeapon is called by hand only in the second case.
  for (int i = 0; i < 10 && Trigger(attacker)->hit_objects.empty() && victim->health == 100; ++i) Frames(1);
  if (victim->health == 100) {
    ASSERT_EQ(Trigger(attacker)->hit_objects.size(), 1u);
    EXPECT_EQ(Trigger(attacker)->hit_objects[0].get(), victim->transform());
    attacker->HitWeapon();
  }
  // A resting soldier struck by swing 1 of the sword: 20 base damage, within the roll,
  // through his (lack of) armour and the height of the tip (0.5 below the head).
  const float h = victim->transform()->position().y + 1.8f - Trigger(attacker)->hit_point->position().y;
  // The roll is not seeded here, so only its limits can be checked. With a power of 20 and h = 0.5
  // the loss lies between 20 / 1.5, cut to 13, and 30 / 1.5 = 20.
  const float power = SwingPower(*attacker);
  EXPECT_GE(100 - victim->health, static_cast<int>(power / (h + 1)));
  EXPECT_LE(100 - victim->health, static_cast<int>(1.5f * power / (h + 1)));
  EXPECT_TRUE(attacker->kick_hit);
  EXPECT_FALSE(attacker->weapon_controller_enabled);  // the trigger is off; the swing plays on
  EXPECT_EQ(attacker->kick_index, 1);

  // Later contacts of the same swing are thrown away.
  const int health = victim->health;
  // The swing is still running, so only kick_hit can stop this second contact. HitWeapon must
  // empty the list as well, or the stale contact would remain for a later strike.
  Trigger(attacker)->hit_objects.push_back(victim->transform());
  attacker->HitWeapon();
  EXPECT_EQ(victim->health, health);
  EXPECT_TRUE(Trigger(attacker)->hit_objects.empty());
}

TEST_F(SoldierMeleeTest, ARaisedShieldTakesTheBlowWhateverTheOrderOfContacts) {
  eng::Collider* shield = GiveShield(victim);
  // With the body first in the list, a strike that simply took the first contact would wound the
  // victim. HitWeapon therefore has to look for a shield among all the contacts before it settles
  // on a body.
  for (bool shield_first : {true, false}) {
    SCOPED_TRACE(shield_first ? "shield first" : "body first");
    // The first pass wore the shield down, so it is restored to make the second loss visible. The
    // swing needs no KickFalse, since the shield broke it off, but kick_hit is still set and
    // starting the next swing has to clear it.
    victim->shield_health = 60;
    victim->Shield(true, false);
    ASSERT_TRUE(shield->enabled());
    if (shield_first)
      Touching({shield->transform(), victim->transform()});
    else
      Touching({victim->transform(), shield->transform()});
    attacker->HitWeapon();
    EXPECT_EQ(victim->health, 100);
    EXPECT_LT(victim->shield_health, 60);
    // A blow on a shield breaks the swing off.
    EXPECT_EQ(attacker->kick_index, 0);
    EXPECT_FALSE(attacker->kick);
    EXPECT_TRUE(attacker->kick_hit);
  }
}

TEST_F(SoldierMeleeTest, BladesThatMeetBreakTheSwingWithoutDamageExceptInALanceCharge) {
  sc_man* parrier = Soldier("parrier", 1, {0.5f, 0, 1.2f}, 180, kSpear);
  parrier->Shield(true, false);  // a spear parries: its trigger is live
  ASSERT_TRUE(parrier->WeaponCollider()->enabled());
  EXPECT_TRUE(parrier->kick_hit);  // its own contacts are discarded

  // The victim is in the list too: his full health afterwards shows that the meeting of blades
  // cancels the whole strike rather than just being skipped.
  Touching({Trigger(parrier)->transform(), victim->transform()});
  attacker->HitWeapon();
  EXPECT_EQ(victim->health, 100);
  EXPECT_EQ(parrier->health, 100);
  EXPECT_EQ(attacker->kick_index, 0);
  EXPECT_TRUE(attacker->kick_hit);

  // A couched lance passes blades by and strikes the soldier, four times as hard for the charge.
  attacker->KickFalse();
  attacker->Knight();
  ASSERT_TRUE(attacker->knight_spear && attacker->weapon_controller_enabled);
  // The list is filled directly because Touching would start an ordinary swing. It holds the same
  // two contacts as before, so the different outcome comes from the charge alone.
  Trigger(attacker)->hit_objects = {Trigger(parrier)->transform(), victim->transform()};
  // Seeding before the strike and again before the expected roll gives both the same random
  // number. This holds only while the damage roll is the first number HitWeapon draws after the
  // seed.
  eng::Random::InitState(3);
  attacker->HitWeapon();
  eng::Random::InitState(3);
  const float power = SwingPower(*attacker) * 4;  // entry 0: the charge has no swing
  const float h = victim->transform()->position().y + 1.8f - Trigger(attacker)->hit_point->position().y;
  EXPECT_EQ(100 - victim->health, static_cast<int>(eng::Random::Range(power, 1.5f * power) / (h + 1)));
  // The charge is over and cannot come back for 2 s.
  EXPECT_FALSE(attacker->knight_spear);
  EXPECT_FLOAT_EQ(attacker->knight_timer, 2);
  EXPECT_EQ(attacker->doing_local, sc_man::EnumDoingLocal::none);
}

TEST_F(SoldierMeleeTest, AStrikeDealsTheRolledDamageThroughArmourHeightAndDifficulty) {
  struct Case {
    const char* what;
    float armor;
    float tip_height;  // where the blade lands
    bool player;
    int difficulty;
  } cases[] = {
      {"head height, no armour", 0, 1.8f, false, 0},
      {"chest, armour 100", 100, 1.3f, false, 0},
      {"feet, armour 50", 50, 0, false, 0},
      {"the player at difficulty 0", 0, 1.8f, true, 0},
      {"the player at difficulty 2", 0, 1.8f, true, 2},
  };
  attacker->power = 10;
  attacker->weapon_skill = 15;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Enough health that no row can kill him: a dead victim would take nothing in the rows that
    // follow.
    victim->health = victim->health_max = 10000;
    victim->armor = c.armor;
    victim->player = c.player;
    info->difficulty = c.difficulty;
    Trigger(attacker)->hit_point->SetPosition({0, c.tip_height, 1.2f});
    // A strike on a soldier leaves the swing running, so it must be ended here or Touching's Kick
    // would be refused from the second row on.
    attacker->KickFalse();
    Touching({victim->transform()});
    const float power = SwingPower(*attacker);
    eng::Random::InitState(11);
    attacker->HitWeapon();
    eng::Random::InitState(11);
    // Depth of the tip below the top of the head, held to the body's 1.8. At tip height 1.3 h is
    // 0.5, so with armour 100 a roll of 30 becomes 30 / 2 / 1.5 = 10.
    const float h = eng::Mathf::Clamp(1.8f - c.tip_height, 0.0f, 1.8f);
    float d = eng::Random::Range(power, 1.5f * power) / (c.armor / 100 + 1) / (h + 1);
    // A roll of 30 at the head gives 9.999 at difficulty 0 and 29.997 at difficulty 2. The cast
    // cuts these to 9 and 29, so rounding instead would fail the test.
    if (c.player) d *= static_cast<float>(c.difficulty + 1) * 0.3333f;
    EXPECT_EQ(10000 - victim->health, static_cast<int>(d));
  }
}

TEST_F(SoldierMeleeTest, DamageableObjectsTakeMeleeOnlyWhenMeleeHurtsThem) {
  eng::Object* gate = Make("gate");
  gate->transform().SetPosition({0, 0, 1.2f});
  auto* target = gate->AddComponent<MeleeTestTarget>();
  // The blade touches this child, while the damageable component sits on the gate above it, so
  // HitWeapon has to search up the parents.
  eng::Object* part = Make("panel", &gate->transform());
  for (bool melee : {false, true}) {
    SCOPED_TRACE(melee ? "melee hurts it" : "melee does not");
    target->damage_melee = melee;
    attacker->KickFalse();
    Touching({&part->transform()});
    attacker->HitWeapon();
    // The count carries over between passes, so the harmless pass must come first: it reads 0,
    // then the harmful one reads 1.
    EXPECT_EQ(target->blows, melee ? 1 : 0);
    EXPECT_TRUE(attacker->kick_hit);
  }
  EXPECT_EQ(target->by, attacker);
  // An object takes the plain swing power, without the random factor up to 1.5 that a soldier's
  // damage gets.
  EXPECT_FLOAT_EQ(target->taken, SwingPower(*attacker));
}

TEST_F(SoldierMeleeTest, ScenerySoundsByItsMaterialAndBreaksTheSwing) {
  eng::Object* wall = Make("wall");
  auto* box = wall->AddComponent<eng::BoxCollider>();
  box->SetSharedMaterial(std::make_shared<eng::PhysicMaterial>("Stone"));
  // Contact table "other": material row per surface, the weapon material picks the clip set.
  for (int i = 0; i < 4; ++i) {
    auto row = std::make_shared<ClassInt>();
    // Row i holds i in every column, so the surface alone decides the clip set: surface 1 gives
    // set 1 whatever the weapon's material.
    row->value = {i, i, i, i, i, i};
    game->other_material.push_back(row);
    game->sound_hit_other.push_back(std::make_shared<ClassAudioClip>());
  }
  Touching({&wall->transform()});
  attacker->HitWeapon();
  EXPECT_EQ(attacker->kick_index, 0);
  EXPECT_TRUE(attacker->kick_hit);
  EXPECT_EQ(attacker->ContactSound(sc_man::EnumWeaponHit::other, 1, 0), game->sound_hit_other[1].get());
}

TEST_F(SoldierMeleeTest, ContactSoundsTakeTheTableOfTheirKind) {
  auto table = [](std::vector<std::shared_ptr<ClassInt>>& materials, std::vector<std::shared_ptr<ClassAudioClip>>& clips) {
    auto row = std::make_shared<ClassInt>();
    // The values are crossed on purpose: column 0 leads to clip set 1 and column 1 to set 0. Code
    // that used the material as the clip index directly would return the wrong set.
    row->value = {1, 0};
    materials = {row};
    clips = {std::make_shared<ClassAudioClip>(), std::make_shared<ClassAudioClip>()};
  };
  table(game->damage_material, game->sound_damage);
  table(game->other_material, game->sound_hit_other);
  table(game->shield_material, game->sound_hit_shield);
  table(game->weapon_material, game->sound_hit_weapon);
  using H = sc_man::EnumWeaponHit;
  struct Case {
    H type;
    int m1, m2;
    const ClassAudioClip* want;
  } cases[] = {
      {H::man, 0, 0, game->sound_damage[1].get()},      {H::horse, 0, 1, game->sound_damage[0].get()},
      {H::siege, 0, 0, game->sound_hit_other[1].get()}, {H::other, 0, 0, game->sound_hit_other[1].get()},
      {H::shield, 0, 0, game->sound_hit_shield[1].get()}, {H::weapon, 0, 0, game->sound_hit_weapon[1].get()},
      {H::none, 0, 0, nullptr},                          {H::man, 1, 0, nullptr},
      {H::man, 0, 2, nullptr},                           {H::man, -1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.m1 * 10 + c.m2);
    EXPECT_EQ(attacker->ContactSound(c.type, c.m1, c.m2), c.want);
  }
  // The row and column are valid here, but the value 7 points past the two clip sets, so the
  // looked-up index needs a range check of its own.
  game->damage_material[0]->value = {7};  // a clip set the pool does not have
  EXPECT_EQ(attacker->ContactSound(H::man, 0, 0), nullptr);
}

TEST_F(SoldierMeleeTest, AnUnseenSwingStrikesTheEnemyInReachAndInFront) {
  struct Case {
    const char* what;
    Vector3 at;
    bool struck;
  } cases[] = {
      {"in front, in reach", {0, 0, 2.0f}, true},  // reach: 1 * 2 + 0.5
      {"beside, in reach", {1.5f, 0, 0.5f}, true},
      {"out of reach", {0, 0, 2.6f}, false},
      {"behind", {0, 0, -1.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    victim->health = 100;
    victim->transform()->SetPosition(c.at);
    // HitEnemy takes its target from this field, not from the trigger's contacts, and checks
    // distance and direction itself. The row behind him is only 1.0 away, so there the direction
    // alone refuses the blow.
    attacker->script_enemy = victim;
    attacker->KickFalse();
    attacker->Kick(1);
    attacker->HitEnemy();
    EXPECT_EQ(victim->health < 100, c.struck);
  }
  attacker->script_enemy = nullptr;
  attacker->HitEnemy();  // nobody to strike
}

TEST_F(SoldierMeleeTest, ACopyEndingASwingKeepsTheOwnersSwingNumber) {
  attacker->Kick(2);
  // On a copy KickFalse lowers the flag but leaves kick_index alone, whereas on the owner it also
  // sets the number to 0.
  attacker->is_mine = false;
  attacker->KickFalse();
  EXPECT_EQ(attacker->kick_index, 2);
  EXPECT_FALSE(attacker->kick);
}

TEST_F(SoldierMeleeTest, FallingObjectsHurtAFastContactAndTheDeadFeelNothing) {
  eng::Object* beam = Make("beam");
  beam->tag = "damage_object";
  auto* box = beam->AddComponent<eng::BoxCollider>();
  auto contact = [&](float speed) {
    eng::Collision c;
    c.collider = box;
    c.relativeVelocity = Vector3(0, -speed, 0);
    // The contact is at head height, where the height divisor is 1, so the damage checked below is
    // the bare roll of 1 to 1.5 times the power.
    c.contacts.push_back({Vector3(0, 1.8f, 1.2f), Vector3(0, -1, 0), 0, nullptr, box});
    victim->OnCollisionEnter(c);
  };
  victim->health = victim->health_max = 1000000;
  contact(5);
  EXPECT_EQ(victim->health, 1000000);
  // Even a contact too slow to hurt raises this timer, so it is set apart from the damage check.
  EXPECT_GE(victim->grounded_ray_timer, 2);
  contact(6);  // a power of 12000 at the head
  EXPECT_GE(1000000 - victim->health, 12000);
  EXPECT_LE(1000000 - victim->health, 18000);
  victim->health = 1;
  contact(6);
  ASSERT_TRUE(victim->death);
  // Health is put back to 1 so that a further loss would show; the death flag, not the health,
  // must make him ignore the much faster contact.
  victim->health = 1;
  contact(20);
  EXPECT_EQ(victim->health, 1);
}

TEST_F(SoldierMeleeTest, ContactSoundsComeOnlyFromTheSoldiersOwner) {
  EnterRoom();
  GiveView(attacker, 2);
  GiveView(victim, 1);
  struct Case {
    const char* what;
    int sender;
    std::vector<eng::Value> args;
    bool dropped;
  } cases[] = {
      {"from the owner", 2, {1, 0, 0}, false},
      {"from another", 3, {1, 0, 0}, true},
      {"from the master", 1, {1, 0, 0}, false},  // runs here: we are the master
      {"an unknown kind", 2, {9, 0, 0}, true},
      {"a negative material", 2, {1, -4, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row is judged by the log alone, so a refusal left from the row before would make an
    // accepted call look dropped.
    log.clear();
    eng::detail::RunCall(attacker->gameObject(), "HitWeaponVisualNet", c.args, eng::Network::FindPlayer(c.sender));
    EXPECT_EQ(LogHas("HitWeaponVisualNet on attacker: dropped"), c.dropped);
  }
}

}  // namespace
