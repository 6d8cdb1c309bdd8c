// A soldier's contacts with horses: a blade striking a horse (three times as hard on the
// head, and the swing plays on without hurting again), being run down by a horse of the
// other side or a riderless one, and a rider's horse changing sides with him.
#include "horse_fixture.h"

namespace horse_test {
namespace BANNERET_UNIT {

using eng::Vector3;

class HorseContactTest : public HorseTest {
 protected:
  // A soldier of team 0 a metre in front of a standing horse, swinging with `touched` collected.
  sc_man* Swinging(sc_horse* h, eng::Transform* touched) {
    sc_man* m = Soldier("attacker", 0, h->transform()->position() + Vector3(0, 0, -1.2f), 0);
    m->Kick(1);
    m->StartKick();
    m->WeaponTrigger()->hit_objects.push_back(touched);
    return m;
  }

  // The body of a soldier touched by `collider` at `speed`.
  static void Contact(sc_man* m, eng::Collider* collider, float speed) {
    eng::Collision c;
    c.collider = collider;
    c.relativeVelocity = Vector3(speed, 0, 0);
    // At the head, where a blow counts in full.
    c.contacts.push_back({m->transform()->position() + Vector3(0, 1.8f, 0), Vector3(-1, 0, 0), 0, nullptr, collider});
    m->OnCollisionEnter(c);
  }
};

TEST_F(HorseContactTest, ABladeHurtsAHorseThreeTimesAsHardOnTheHeadAndOnlyOnce) {
  struct Case {
    const char* where;
    bool head;
    float factor;
  } cases[] = {{"body", false, 1}, {"head", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    eng::Random::InitState(7);
    sc_horse* h = Horse({0, 0, static_cast<float>(10 * (&c - cases))});
    h->health = h->health_max = 100000;
    sc_man* m = Swinging(h, (c.head ? h->collision_head : h->collision)->transform());
    const float d = SwingPower(*m) * c.factor;
    m->HitWeapon();
    const int lost = 100000 - h->health;
    EXPECT_GE(lost, static_cast<int>(d));
    EXPECT_LE(lost, static_cast<int>(1.5f * d));
    // The swing plays on, its blade off and deaf to what it touches next.
    EXPECT_TRUE(m->kick_hit);
    EXPECT_TRUE(m->kick);
    EXPECT_NE(m->kick_index, 0);
    EXPECT_FALSE(m->weapon_controller_enabled);
    EXPECT_TRUE(m->WeaponTrigger()->hit_objects.empty());
    m->WeaponTrigger()->hit_objects.push_back(h->collision->transform());
    m->HitWeapon();
    EXPECT_EQ(100000 - h->health, lost);
    eng::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(HorseContactTest, AKillingBlowFellsTheHorse) {
  sc_horse* h = Horse();
  h->health = 1;
  sc_man* m = Swinging(h, h->collision->transform());
  m->HitWeapon();
  EXPECT_TRUE(h->death);
  EXPECT_TRUE(m->kick_hit);
}

TEST_F(HorseContactTest, AHorseOfTheOtherSideOrNoSideRunsASoldierDown) {
  struct Case {
    int horse_team, soldier_team;
    float speed;
    bool hurt;
  } cases[] = {
      {1, 0, 12, true},  {2, 0, 12, true},   {2, 1, 12, true},  // the enemy's and a riderless horse
      {0, 0, 12, false}, {1, 1, 30, false},                      // his own side's rides by
      {1, 0, 10, false}, {1, 0, 6, false},                       // not fast enough
  };
  sc_horse* h = Horse({5, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.horse_team) + " on " + std::to_string(c.soldier_team) + " at " +
                 std::to_string(c.speed));
    h->SetTeam(c.horse_team);
    sc_man* m = Soldier("walker", c.soldier_team, {}, 0);
    m->health = m->health_max = 100000;
    Contact(m, h->collision.get(), c.speed);
    const int lost = 100000 - m->health;
    if (c.hurt) {
      // A hit of ten times the speed, before the roll.
      EXPECT_GE(lost, static_cast<int>(c.speed * 10));
      EXPECT_LE(lost, static_cast<int>(c.speed * 15));
    } else {
      EXPECT_EQ(lost, 0);
    }
    eng::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(HorseContactTest, TheRidersHorseTakesHisNewSide) {
  sc_horse* h = Horse();
  sc_man* m = Soldier("rider", 0, Vector3(1, 0, 0), 0);
  m->Mounting(h);
  Frames(1);
  ASSERT_EQ(h->script_man.get(), m);
  EXPECT_EQ(h->team, 0);
  m->SetTeam(1);
  EXPECT_EQ(h->team, 1);
  EXPECT_EQ(h->collision->gameObject()->layer, 12);
  // Both now on team 1: the horse does not run down its own side.
  sc_man* friend_ = Soldier("friend", 1, {4, 0, 0}, 0);
  friend_->health = friend_->health_max = 1000;
  Contact(friend_, h->collision.get(), 15);
  EXPECT_EQ(friend_->health, 1000);
}

}  // namespace
}  // namespace horse_test
