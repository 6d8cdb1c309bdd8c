// Horses: the drive, turning and reins, the hard-turn throttle limit, wandering after the
// rider fell, damage and who may send the horse's remote calls.
#include <limits>

#include "engine/net/room_client.h"
#include "horse_fixture.h"

namespace horse_test {
namespace BANNERET_UNIT {

// Horse() has already run one frame when the checks start, so both the values copied at creation
// and the body built afterwards can be read.
TEST_F(HorseTest, CreatedWithTheObjectsNumbersAndABody) {
  sc_horse* h = Horse({3, 0, 4}, 90);
  EXPECT_EQ(h->horse, kHorse);
  EXPECT_EQ(h->health, 500);
  EXPECT_EQ(h->health_max, 500);
  EXPECT_FLOAT_EQ(h->speed, 100);
  EXPECT_FLOAT_EQ(h->quckly, 10);
  ASSERT_TRUE(h->body);
  ASSERT_TRUE(h->spine_2);
  // The template hangs its saddle point directly under the root. Once the body exists it must sit
  // under the bone below spine_2, so that whatever is placed on it moves with the animated back.
  EXPECT_EQ(h->bone->parent(), h->spine_2->Find("bone"));
  EXPECT_EQ(game->horse.size(), 1u);
  // Index 99 lies beyond the object table. The caller gets a null horse and a log line, so code
  // that creates horses from received indexes has to test the result.
  EXPECT_EQ(game->CreateHorse(99, {}, {}), nullptr);
  EXPECT_TRUE(LogHas("no object 99"));
}

TEST_F(HorseTest, AcceleratesForwardUnderThrottle) {
  sc_horse* h = Horse({}, 90);
  h->SetThrottle(1, 0);
  // A hundred frames are one second, as a frame lasts 0.01 s. Yaw 90 turns forward onto +x, so the
  // drive shows in velocity.x while velocity.z stays near zero.
  Frames(100);
  const float after_one = h->velocity.x;
  Frames(100);
  EXPECT_GT(after_one, 1);
  EXPECT_GT(h->velocity.x, after_one);
  EXPECT_NEAR(h->velocity.z, 0, 0.01f);
  // It settles at half the asked velocity: throttle x speed x 0.2 against twice its own.
  EXPECT_LT(h->velocity.x, 10.01f);
}

TEST_F(HorseTest, ReversingIsSlowAndSteersTheOtherWay) {
  sc_horse* h = Horse();
  struct Case {
    // Reverse throttle is cut off at -0.3 and the steer is multiplied by -0.6: (-1, 1) gives
    // (-0.3, -0.6), and (-0.1, -0.5) gives (-0.1, 0.3). Zero throttle doesn't count as reversing,
    // so its steer passes unchanged.
    float throttle, steer, want_throttle, want_steer;
  } cases[] = {{1, 0.5f, 1, 0.5f}, {-1, 1, -0.3f, -0.6f}, {-0.1f, -0.5f, -0.1f, 0.3f}, {0, 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.throttle);
    h->SetThrottle(c.throttle, c.steer);
    EXPECT_FLOAT_EQ(h->throttle_temp, c.want_throttle);
    EXPECT_FLOAT_EQ(h->steer_temp, c.want_steer);
  }
  // NaN fails every comparison, so limits made of plain comparisons would let it through to the
  // physics. It has to come out as zero throttle.
  h->SetThrottle(std::numeric_limits<float>::quiet_NaN(), 0);
  EXPECT_FLOAT_EQ(h->throttle_temp, 0);
}

TEST_F(HorseTest, TurnsAtAConstantRateUpToSpeedFiveThenSlower) {
  struct Case {
    float forward_speed, degrees_per_second;
  } cases[] = {{0, 30}, {3, 30}, {5, 30}, {10, 15}, {20, 7.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forward_speed);
    sc_horse* h = Horse();
    // A kinematic body isn't driven by forces, so the forward speed written by the test is the one
    // the turn is worked out from.
    h->rigid_body->SetKinematic(true);
    h->current_speed = c.forward_speed;
    h->steer = h->steer_temp = 1;
    Frames(10);
    EXPECT_NEAR(h->transform()->eulerAngles().y, c.degrees_per_second * 0.1f, 0.05f);
    eng::Destroy(h->gameObject());
    Frames(1);
  }
}

TEST_F(HorseTest, AHardTurnAtSpeedEasesTheThrottleToAFifthInAboutTwoAndAHalfSeconds) {
  sc_horse* h = Horse();
  h->rigid_body->SetKinematic(true);
  h->magnitude = 8;
  h->SetThrottle(1, 1);
  // The drop from 1 to 0.2 must take between 2.5 and 2.7 s, which is a loss of about 0.3 a second.
  // The exact comparison afterwards shows that the value stops on the limit and doesn't run below
  // it.
  Frames(250);
  EXPECT_GT(h->steer_throttle, 0.2f);
  Frames(20);
  EXPECT_FLOAT_EQ(h->steer_throttle, 0.2f);
  h->magnitude = 6;  // slow enough: the throttle comes back
  // One second of recovery lifts the limit from 0.2 to 0.7, so it returns at 0.5 a second, faster
  // than it fell.
  Frames(100);
  EXPECT_NEAR(h->steer_throttle, 0.7f, 0.01f);
}

TEST_F(HorseTest, RiderlessAfterItsRiderDiesAndWandersNowAndThen) {
  // The wandering draws random numbers. A fixed seed makes every run of this test take the same
  // course.
  eng::Random::InitState(3);
  sc_horse* h = Horse();
  sc_man* rider = Soldier("rider", 0, {0.65f, 0, 0}, 0);
  rider->SetHorse(h, false);
  EXPECT_EQ(h->team, 0);
  rider->Damage(1e6f, {}, -1, nullptr, -2, EnumDamageType::none);
  // The link is held on both sides, and both ends must be cleared, or one would go on pointing at
  // a partner it no longer has.
  EXPECT_FALSE(h->script_man);
  EXPECT_FALSE(rider->script_horse);
  EXPECT_EQ(h->team, 2);
  EXPECT_EQ(h->collision->gameObject()->layer, 15);
  EXPECT_TRUE(h->IsInvoking("ResetThrottle"));
  // The steer of 0.4 is a marker: finding it at zero later proves that ResetThrottle really ran.
  // The throttle it picks is random, so standing (0) and walking on (1) both pass.
  h->SetThrottle(0, 0.4f);
  Frames(1600);  // past the 10..15 s first wait
  EXPECT_TRUE(h->throttle_temp == 0 || h->throttle_temp == 1);
  EXPECT_FLOAT_EQ(h->steer_temp, 0);
  // The call is pending again after it has run, so the horse keeps changing its mind for as long
  // as it has no rider.
  EXPECT_TRUE(h->IsInvoking("ResetThrottle"));
}

TEST_F(HorseTest, DamageTellsTheRiderAndKillsAtZero) {
  sc_horse* h = Horse();
  sc_man* rider = Soldier("rider", 0, {}, 0);
  rider->unit->hero = true;
  rider->unit->item[6] = std::make_shared<ClassInventoryItem>();
  rider->SetHorse(h, false);
  h->Damage(100, 0, nullptr);
  // A blow of 100 takes between 100 and 150 points, so the health is checked against a range. The
  // rider's item 6 then holds it in percent: 380 of 500 is 76.
  EXPECT_GE(h->health, 500 - 150);
  EXPECT_LE(h->health, 400);
  EXPECT_FLOAT_EQ(rider->unit->item[6]->health, static_cast<float>(h->health * 100 / 500));
  // Negative and infinite damage must be ignored: the first would heal the horse and the second
  // would kill it outright.
  h->Damage(-5, 0, nullptr);
  h->Damage(std::numeric_limits<float>::infinity(), 0, nullptr);
  EXPECT_LE(h->health, 400);
  EXPECT_FALSE(h->death);
  h->current_speed = 3;
  h->Damage(1000, 0, nullptr);
  EXPECT_TRUE(h->death);
  // The blow is larger than the health left, and the result stops at zero instead of going
  // negative.
  EXPECT_EQ(h->health, 0);
  EXPECT_EQ(h->anim, EnumAnimAnimal::death_1);
  EXPECT_FALSE(rider->script_horse);
  EXPECT_EQ(rider->use, sc_man::EnumUse::none);
  EXPECT_TRUE(game->horse.empty());
  ASSERT_FALSE(game->body_deaths.empty());  // offline the corpse stays with the corpse handling
}

TEST_F(HorseTest, DamageReachesTheOwnerOnceOnly) {
  EnterRoom();
  struct Case {
    const char* what;
    int owner;  // actor owning the horse's view; 1 is this machine
    int calls;  // DamageNet calls that leave
  } cases[] = {{"owned here", 1, 0}, {"owned elsewhere", 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc_horse* h = Horse();
    auto* view = h->gameObject()->AddComponent<eng::NetworkView>();
    view->owner_actor = c.owner;
    // The view is added after the horse has started, so the test connects it to the horse by hand.
    h->net_view = view;
    eng::detail::OutgoingCalls().clear();
    h->Damage(100, 0, nullptr);
    // The health drops on this machine in both cases. Only a horse owned elsewhere also sends the
    // blow, once and addressed to its owner alone; an owner that sent to itself would be struck
    // twice.
    EXPECT_GE(h->health, 350);
    EXPECT_LE(h->health, 400);  // struck once
    int sent = 0;
    for (const auto& call : eng::detail::OutgoingCalls())
      if (call.method == "DamageNet") {
        ++sent;
        EXPECT_EQ(call.target_actor, c.owner);
      }
    EXPECT_EQ(sent, c.calls);
  }
}

TEST_F(HorseTest, RemoteCallsComeOnlyFromTheRightfulSender) {
  EnterRoom();
  sc_horse* h = Horse();
  auto* view = h->gameObject()->AddComponent<eng::NetworkView>();
  view->owner_actor = 1;
  h->net_view = view;
  h->team = 0;
  // Player 2's soldier of the other team, beside the horse.
  GiveView(Soldier("rider", 1, h->transform()->position() + eng::Vector3(1, 0, 0), 0), 2, 77);
  // Player 2 runs both soldiers, so the rider (77, other team) and the mate (78, the horse's team)
  // differ only in whether they may hurt this horse. Player 3 runs neither.
  GiveView(Soldier("mate", 0, h->transform()->position() + eng::Vector3(-1, 0, 0), 0), 2, 78);
  struct Case {
    const char* what;
    const char* method;
    int sender;
    std::vector<eng::Value> args;
    bool applied;
  } cases[] = {
      {"damage from the attacker's machine", "DamageNet", 2, {10, 77}, true},
      {"damage naming a soldier another runs", "DamageNet", 3, {10, 77}, false},
      {"damage naming nobody", "DamageNet", 2, {10, 0}, false},
      {"a blade of the horse's own team", "DamageNet", 2, {10, 78}, false},
      {"a negative damage", "DamageNet", 2, {-10, 77}, false},
      {"a pain sound from the attacker's machine", "DamageALLNet", 2, {77}, true},
      {"a pain sound naming a soldier another runs", "DamageALLNet", 3, {77}, false},
      {"the rider from his owner", "SetViewIDNet", 2, {77}, true},
      {"the rider from another", "SetViewIDNet", 3, {77}, false},
      {"a negative view", "SetViewIDNet", 2, {-1}, false},
      {"ownership for someone else", "SetOwnerNet", 3, {eng::Value(eng::Network::FindPlayer(2))}, false},
      {"ownership for himself", "SetOwnerNet", 2, {eng::Value(eng::Network::FindPlayer(2))}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted case changes the health, the rider or the owner. All three are set back so that
    // the order of the table doesn't matter.
    h->health = 500;
    h->man_id = 0;
    view->owner_actor = 1;
    log.clear();
    eng::Runtime::Get().real_time += 1.5;  // past the refusal log's quiet second
    eng::detail::RunCall(h->gameObject(), c.method, c.args, eng::Network::FindPlayer(c.sender));
    const std::string m = c.method;
    if (m == "DamageNet") {
      // Damage that arrives by a remote call is taken exactly as sent, 500 - 10 = 490, without the
      // spread a local blow gets.
      EXPECT_EQ(h->health, c.applied ? 490 : 500);
    } else if (m == "SetViewIDNet") {
      EXPECT_EQ(h->man_id, c.applied ? 77 : 0);
    } else if (m == "DamageALLNet") {
      EXPECT_EQ(h->health, 500);  // only a sound: the log tells whether it was taken
    } else {
      EXPECT_EQ(view->owner_actor, c.applied ? 2 : 1);
    }
    // Each refusal must name its method in the log and an accepted call must not, which also
    // settles the sound cases, where no field changes.
    EXPECT_EQ(LogHas(m + " on horse"), !c.applied);
  }
}

}  // namespace
}  // namespace horse_test
