// The soldier's and the horse's state streams, hand to hand: an owner's component writes,
// a copy's reads, and the copy's frame glides toward what it read. The room is the mirror's
// (no connection): we are actor 1, the other machine actor 2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_horse_network.h"
#include "battle/characters/soldier/sc_man_network.h"
#include "data/resources.h"
#include "engine/anim/animator.h"
#include "engine/net/network.h"
#include "support/soldier_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;

// Passed to Soldier() and Horse() as the owning actor, these choose the side under test: kHere
// makes the object that writes, kThere a copy that follows what it reads.
constexpr int kHere = 1, kThere = 2;
// Glide expectations are written as distance * kDt * 10, so one frame covers a fifth of the way:
// 0.02 * 10 = 0.2, and a target 2.9 off moves the copy 0.58.
constexpr double kDt = 0.02;

// Writer and reader meet without a connection: Written() takes the values out of an owner's
// component and Deliver() feeds them to a copy's. A test can therefore alter a packet in between,
// or skip the packet and set the component's targets by hand before running a frame.
class SoldierStreamTest : public test::SoldierFixture {
 protected:
  void SetUp() override {
    SoldierFixture::SetUp();
    auto here = std::make_shared<eng::NetworkPlayer>();
    here->actor_number = kHere;
    here->is_local = true;
    auto there = std::make_shared<eng::NetworkPlayer>();
    there->actor_number = kThere;
    // The room must be entered before a soldier is spawned, because offline the stream component
    // and the view are removed. The offline tests call Reset() first for that very effect.
    eng::NetworkMirror::EnterRoom({here, there}, kHere);
    // Content the outfit indices and the carried object index.
    for (int i = 0; i < 10; ++i) info->objects.push_back(std::make_shared<ClassObject>());
    // One entry with four paths makes 0 to 3 the usable hair and head indices. BusyOwner() stays
    // inside that with hair 1 and head 3, and the malformed hair index 4 is the first one past it.
    for (auto* list : {&info->res_head, &info->res_hair}) {
      list->push_back(std::make_shared<ResourcesTransforms>());
      list->back()->path.resize(4);
    }
    // Carried objects 0 to 2 exist, so BusyOwner()'s 2 is the last good index and 3 is refused.
    for (int i = 0; i < 3; ++i) game->take_object.push_back(std::make_shared<ClassTakeObject>());
    unit = AddUnit();
  }
  void TearDown() override {
    // The room is reached through static calls and not through the fixture object, so it has to be
    // left here or the next test would start inside it.
    eng::NetworkMirror::Reset();
    SoldierFixture::TearDown();
  }

  // A networked soldier owned by `owner`, started.
  sc_man* Soldier(int owner, Vector3 at = {}) {
    eng::Object* tpl = Template();
    // The check keeps a second soldier in the same test from adding another view and stream
    // component to a template that already has them.
    if (!tpl->GetComponent<sc_man_network>()) {
      tpl->GetComponent<sc_man>()->net_view = tpl->AddComponent<eng::NetworkView>();
      tpl->AddComponent<sc_man_network>();
    }
    sc_man* m = Spawn(unit, 0, at, "soldier " + std::to_string(++made_));
    if (m->net_view) m->net_view->owner_actor = owner;  // offline it is gone already
    // This frame lets the soldier settle as owner or copy before the test touches it. It also uses
    // up the owner's one release of its body, which TheOwnerFreesItsBodyOnlyOnce depends on.
    Frames(1, kDt);
    return m;
  }
  static sc_man_network* Net(sc_man* m) { return m->GetComponent<sc_man_network>(); }

  // A stream built with true is in writing mode, and the same OnSerializeNetworkView then fills
  // it. Being a template, this serves the soldier's and the horse's component alike.
  template <class N>
  static std::vector<eng::Value> Written(N* n) {
    eng::NetworkStream s(true);
    n->OnSerializeNetworkView(s);
    return s.values();
  }
  template <class N>
  static void Deliver(N* n, std::vector<eng::Value> values) {
    // A stream built from values is in reading mode. The vector is taken by value, so the caller's
    // packet survives the move and can be delivered again.
    eng::NetworkStream s(std::move(values));
    n->OnSerializeNetworkView(s);
  }

  // An owner with every streamed field away from the copy's defaults.
  sc_man* BusyOwner() {
    sc_man* m = Soldier(kHere);
    m->transform()->SetPosition({4, 0, 5});
    m->transform()->SetEulerAngles({0, 30, 0});
    m->aim_point_parent->SetLocalEulerAngles({10, 0, 0});
    m->velocity = {1, 0, 2};
    m->current_velocity = {0.5f, 0, 1};
    m->direction_defend = {0.5f, -1};
    // From here to step_material, fields that are neighbours in the stream hold different numbers,
    // so reading two of them in swapped order would fail the comparison. The indices also have to
    // exist in the content from SetUp(), or the copy would drop the whole packet.
    m->health = 42;
    m->health_max = 500;
    m->shield_health = 7;
    m->team = 1;
    m->current_body = 3;
    m->current_helmet = 4;
    m->current_boot = 5;
    m->current_shield = 6;
    m->current_weapon_index = 7;
    m->current_take_object = 2;
    m->current_hair = 1;
    m->current_head = 3;
    m->kick_index = 2;
    m->step_material = 6;
    m->shielding = m->current_shield_inarm = m->fight = m->grounded = true;
    return m;
  }

  std::shared_ptr<ClassGlobalUnit> unit;
  // Gives each soldier and horse of a test its own number in its name.
  int made_ = 0;
};

TEST_F(SoldierStreamTest, ACopyTakesWhatTheOwnerWroteFieldByField) {
  sc_man* owner = BusyOwner();
  // Written before any frame, which would sample the owner's own velocity and aim again.
  const std::vector<eng::Value> values = Written(Net(owner));
  // Spawned far from the owner's (4, 0, 5), so the position found in the copy's component must
  // have come from the packet.
  sc_man* copy = Soldier(kThere, {40, 0, 0});
  // 24 values and the flag that says no animator part follows.
  ASSERT_EQ(values.size(), 25u);
  EXPECT_TRUE(std::holds_alternative<bool>(values.back()) && !std::get<bool>(values.back()));
  Deliver(Net(copy), values);

  // No frame runs after Deliver(), so this sees the raw result of reading. Pose, aim, velocities
  // and guard direction wait in the network component as targets for later frames, while the
  // numbers and flags below go straight into the soldier.
  sc_man_network* n = Net(copy);
  EXPECT_EQ(n->droppedPackets(), 0);
  EXPECT_EQ(n->correctPlayerPos, Vector3(4, 0, 5));
  EXPECT_NEAR(n->correctPlayerRot.y, 30, 1e-3);
  EXPECT_NEAR(n->aim_point_rot.x, 10, 1e-3);
  EXPECT_EQ(n->velocity, Vector3(1, 0, 2));
  EXPECT_EQ(n->current_velocity, Vector3(0.5f, 0, 1));
  EXPECT_EQ(n->direction_defend, Vector2(0.5f, -1));
  const int got[] = {copy->health, copy->health_max, copy->shield_health, copy->team, copy->current_body,
                     copy->current_helmet, copy->current_boot, copy->current_shield, copy->current_weapon_index,
                     copy->current_take_object, copy->current_hair, copy->current_head, copy->kick_index,
                     copy->step_material};
  EXPECT_EQ(std::vector<int>(std::begin(got), std::end(got)),
            (std::vector<int>{42, 500, 7, 1, 3, 4, 5, 6, 7, 2, 1, 3, 2, 6}));
  EXPECT_TRUE(copy->shielding && copy->current_shield_inarm && copy->fight && copy->grounded);
  // Each side knows which it is, and the copy is moved by the stream, not by physics.
  EXPECT_TRUE(owner->is_mine);
  EXPECT_FALSE(copy->is_mine);
  EXPECT_EQ(Net(owner)->is_mine, EnumBool::True);
  EXPECT_EQ(Net(copy)->is_mine, EnumBool::False);
  EXPECT_TRUE(copy->rigid_body->isKinematic());
  EXPECT_FALSE(owner->rigid_body->isKinematic());
}

TEST_F(SoldierStreamTest, TheOwnerFreesItsBodyOnlyOnce) {
  sc_man* owner = Soldier(kHere);
  // Held by something else after that (a placement, a seat): the stream leaves it be.
  owner->rigid_body->SetKinematic(true);
  // If the release were repeated each frame, either of these two would make the body non-kinematic
  // again.
  Frames(2, kDt);
  EXPECT_TRUE(owner->rigid_body->isKinematic());
}

// The two distances lie on either side of the jump limit. At 3.5 the copy stands on the target
// after one frame; at 2.9 it has moved 2.9 * 0.2 = 0.58.
TEST_F(SoldierStreamTest, ACopyJumpsFarAndGlidesNear) {
  struct Case {
    float distance;
    bool jumps;
  } cases[] = {{3.5f, true}, {2.9f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    sc_man* copy = Soldier(kThere);
    // Setting the target directly does what a packet would do, without needing an owner.
    Net(copy)->correctPlayerPos = Vector3(c.distance, 0, 0);
    Frames(1, kDt);
    const float x = copy->transform()->position().x;
    if (c.jumps)
      EXPECT_FLOAT_EQ(x, c.distance);
    else
      EXPECT_NEAR(x, c.distance * kDt * 10, 1e-3);
  }
}

// Angles of exactly (0, 0, 0) count as no heading received, so a copy is not turned to face zero
// before its first packet.
TEST_F(SoldierStreamTest, AllZeroAnglesLeaveTheCopysHeadingAlone) {
  sc_man* copy = Soldier(kThere);
  copy->transform()->SetEulerAngles({0, 40, 0});
  // With the target where the copy already stands, nothing but the heading can change in these
  // frames.
  Net(copy)->correctPlayerPos = copy->transform()->position();
  Frames(3, kDt);
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 40, 1e-3);
  Net(copy)->correctPlayerRot = Vector3(0, 90, 0);
  Frames(1, kDt);
  // The bound asks just for a visible turn from 40 toward 90 and does not fix the turning rate.
  EXPECT_GT(copy->transform()->eulerAngles().y, 40.5f);
}

// Death stops the pose and the aim but not the velocity glide: after one frame the targets 2 and 4
// give 0.4 and 0.8, while the position target 1 and the aim target 30 have no effect.
TEST_F(SoldierStreamTest, ADeadCopyTakesVelocitiesButNotItsPoseOrAim) {
  sc_man* copy = Soldier(kThere);
  copy->death = true;
  sc_man_network* n = Net(copy);
  n->correctPlayerPos = Vector3(1, 0, 0);
  n->aim_point_rot = Vector3(30, 0, 0);
  n->velocity = Vector3(0, 0, 2);
  n->current_velocity = Vector3(0, 0, 4);
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 0);
  EXPECT_NEAR(copy->aim_point_parent->localEulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(copy->velocity.z, 2 * kDt * 10, 1e-3);
  EXPECT_NEAR(copy->current_velocity.z, 4 * kDt * 10, 1e-3);
}

// The flag at index 24 tells the reader whether animator values follow, so a difference between
// the two sides is no error: the part is skipped or missed and the rest of the packet still
// counts.
TEST_F(SoldierStreamTest, AnAnimatorPartIsReadOnlyWhenBothSidesHaveIt) {
  sc_man* plain_owner = BusyOwner();
  sc_man* animated_owner = BusyOwner();
  animated_owner->animator = animated_owner->gameObject()->AddComponent<eng::Animator>();
  const std::vector<eng::Value> plain = Written(Net(plain_owner));
  const std::vector<eng::Value> animated = Written(Net(animated_owner));
  // 24 values, the flag, and eight animator values at indices 25 to 32.
  ASSERT_EQ(animated.size(), 33u);
  EXPECT_TRUE(std::holds_alternative<bool>(animated[24]) && std::get<bool>(animated[24]));

  sc_man* plain_copy = Soldier(kThere);
  sc_man* animated_copy = Soldier(kThere);
  animated_copy->animator = animated_copy->gameObject()->AddComponent<eng::Animator>();
  struct Case {
    const char* what;
    sc_man* copy;
    const std::vector<eng::Value>* values;
  } cases[] = {
      {"no animator here, the owner has one", plain_copy, &animated},
      {"an animator here, the owner has none", animated_copy, &plain},
      {"both have one", animated_copy, &animated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // animated_copy is used twice, so its health is moved off 42 first; otherwise the second
    // delivery could pass on the result of the first.
    c.copy->health = 100;
    Deliver(Net(c.copy), *c.values);
    EXPECT_EQ(Net(c.copy)->droppedPackets(), 0);
    EXPECT_EQ(c.copy->health, 42);
  }
}

// A packet is checked in full before any of it is stored. One bad value, even near the end, must
// leave the copy as it was.
TEST_F(SoldierStreamTest, AMalformedPacketChangesNothing) {
  sc_man* owner = BusyOwner();
  owner->animator = owner->gameObject()->AddComponent<eng::Animator>();
  const std::vector<eng::Value> good = Written(Net(owner));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each case is the good packet with one value replaced, so the refusal can be laid to that value
  // alone. The index is the place in the order the owner writes: 0 is the position, 6 the health,
  // 24 the animator flag.
  auto with = [&](size_t i, eng::Value v) {
    std::vector<eng::Value> out = good;
    out.at(i) = std::move(v);
    return out;
  };
  // Several indices are the first one past the content: weapon 10 of ten objects, carried object 3
  // of three. The packet cut to 28 values still has its flag set but holds three of the eight
  // animator values, so a length check up to the flag would not catch it.
  struct Case {
    const char* what;
    std::vector<eng::Value> values;
  } cases[] = {
      {"empty", {}},
      {"cut short", std::vector<eng::Value>(good.begin(), good.begin() + 12)},
      {"a text for the health", with(6, std::string("100"))},
      {"a number for a flag", with(20, 1)},
      {"a position not finite", with(0, Vector3(nan, 0, 0))},
      {"a velocity not finite", with(3, Vector3(0, inf, 0))},
      {"a guard direction not finite", with(5, Vector2(nan, 0))},
      {"health past any bound", with(6, 1000001)},
      {"health far below death", with(6, -1000001)},
      {"full health of zero", with(7, 0)},
      {"a team the battle lacks", with(9, 2)},
      {"a team far below none", with(9, -7)},
      {"a body the content lacks", with(10, 99)},
      {"a negative helmet", with(11, -1)},
      {"a weapon the content lacks", with(14, 10)},
      {"a carried object the table lacks", with(15, 3)},
      {"hair past every list", with(16, 4)},
      {"a negative swing", with(18, -1)},
      {"a step material past the last", with(19, 8)},
      {"the animator part cut short", std::vector<eng::Value>(good.begin(), good.begin() + 28)},
      {"an aim angle not finite", with(25, inf)},
      {"an activity past the last", with(31, 14)},
  };
  sc_man* copy = Soldier(kThere, {1, 0, 1});
  // The copy needs an animator of its own, or the animator part would not be read and its bad
  // values would go unnoticed.
  copy->animator = copy->gameObject()->AddComponent<eng::Animator>();
  sc_man_network* n = Net(copy);
  const int health = copy->health;
  int dropped = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(n, c.values);
    // The count must rise by exactly one for each packet, however many of its values are bad.
    EXPECT_EQ(n->droppedPackets(), ++dropped);
    // The position is first in the packet, so it shows early storing best: with the bad activity
    // at index 31, a reader that stored as it went would already have set (4, 0, 5) here.
    EXPECT_EQ(n->correctPlayerPos, Vector3::zero());
    EXPECT_EQ(n->velocity, Vector3::zero());
    EXPECT_EQ(copy->health, health);
    EXPECT_EQ(copy->team, 0);
    EXPECT_EQ(copy->current_body, 0);
    EXPECT_FALSE(copy->shielding);
  }
  EXPECT_TRUE(LogHas("a stream packet dropped whole"));
  // One line for the flood, not one a packet.
  int lines = 0;
  for (const auto& l : log) lines += l.find("a stream packet dropped whole") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // And the good packet still goes through, as does a hero's stored health above his full.
  Deliver(n, good);
  EXPECT_EQ(copy->health, 42);
  // Health 600 against a full health of 500 is accepted and kept, not cut down to the full value.
  Deliver(n, with(6, 600));
  EXPECT_EQ(copy->health, 600);
  EXPECT_EQ(n->droppedPackets(), dropped);
}

TEST_F(SoldierStreamTest, OfflineTheStreamAndTheViewGoAndTheSoldierIsOurs) {
  // SetUp() has already entered the room, so it is left before the soldier is made. Though its
  // owner is given as actor 2, it must end up ours.
  eng::NetworkMirror::Reset();
  sc_man* m = Soldier(kThere);
  Frames(1, kDt);
  EXPECT_TRUE(m->is_mine);
  EXPECT_FALSE(m->net_view);
  EXPECT_EQ(m->GetComponent<sc_man_network>(), nullptr);
  EXPECT_EQ(m->GetComponent<eng::NetworkView>(), nullptr);
}

// ---- the horse ----

class HorseStreamTest : public SoldierStreamTest {
 protected:
  sc_horse* Horse(int owner, Vector3 at = {}) {
    eng::Object* o = Make("horse " + std::to_string(++made_));
    // The horse stays inactive while it is put together, so that its view, owner and game are all
    // set by the time SetActive(true) lets its components start.
    o->SetActive(false);
    o->transform().SetPosition(at);
    // Without gravity the body does not fall during the frames, and the position checks see the
    // stream's movement alone.
    o->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    auto* h = o->AddComponent<sc_horse>();
    auto* view = o->AddComponent<eng::NetworkView>();
    view->owner_actor = owner;
    h->net_view = view;
    h->script_game = game;
    o->AddComponent<sc_horse_network>();
    o->SetActive(true);
    Frames(1, kDt);
    return h;
  }
  // This hides the base fixture's Net(sc_man*), so in the horse tests the name takes horses.
  static sc_horse_network* Net(sc_horse* h) { return h->GetComponent<sc_horse_network>(); }
  void SetUp() override {
    SoldierStreamTest::SetUp();
    // Two entries match the spawn teams used below: 1 is accepted and 2 is refused.
    game->team_controll.resize(2);
  }
};

TEST_F(HorseStreamTest, ACopyTakesWhatTheOwnerWroteAndGlides) {
  sc_horse* owner = Horse(kHere, {2, 0, 1});
  owner->transform()->SetEulerAngles({0, 45, 0});
  owner->velocity = {0, 0, 3};
  owner->horse = 5;
  owner->health = 300;
  owner->health_max = 400;
  // Team 2 passes in the horse's stream, although the soldier's stream refuses it.
  owner->team = 2;
  owner->team_spawn = 1;
  owner->man_id = 1003;
  owner->anim_speed = 1.5f;
  owner->anim_network = EnumAnimAnimal::forward_1;
  const std::vector<eng::Value> values = Written(Net(owner));
  // Unlike the soldier's, this packet has a fixed length: no flag and no optional part at the end.
  ASSERT_EQ(values.size(), 12u);

  sc_horse* copy = Horse(kThere);
  Deliver(Net(copy), values);
  sc_horse_network* n = Net(copy);
  EXPECT_EQ(n->droppedPackets(), 0);
  EXPECT_EQ(n->correctPlayerPos, Vector3(2, 0, 1));
  EXPECT_NEAR(n->correctPlayerRot.y, 45, 1e-3);
  EXPECT_EQ(n->velocity, Vector3(0, 0, 3));
  EXPECT_EQ(n->body_rotation, Vector3::zero());  // no body model
  const int got[] = {copy->horse, copy->health, copy->health_max, copy->team, copy->team_spawn, copy->man_id};
  EXPECT_EQ(std::vector<int>(std::begin(got), std::end(got)), (std::vector<int>{5, 300, 400, 2, 1, 1003}));
  EXPECT_FLOAT_EQ(copy->anim_speed, 1.5f);
  EXPECT_EQ(copy->anim_network, EnumAnimAnimal::forward_1);

  // 2.2 away: it glides, its velocity follows, and it is kinematic.
  Frames(1, kDt);
  EXPECT_NEAR(copy->transform()->position().x, 2 * kDt * 10, 1e-3);
  EXPECT_NEAR(copy->velocity.z, 3 * kDt * 10, 1e-3);
  EXPECT_TRUE(copy->rigid_body->isKinematic());
  EXPECT_EQ(n->is_mine, EnumBool::False);
  EXPECT_EQ(Net(owner)->is_mine, EnumBool::True);
  // Farther than 3: it jumps. Dead: it stays.
  n->correctPlayerPos = Vector3(10, 0, 0);
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 10);
  // The target 20 is 10 away and would make a living copy jump, so staying at 10 shows that death
  // stops the jump as well as the glide.
  copy->death = true;
  n->correctPlayerPos = Vector3(20, 0, 0);
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 10);
}

TEST_F(HorseStreamTest, AMalformedPacketChangesNothing) {
  sc_horse* owner = Horse(kHere);
  owner->health = 300;
  const std::vector<eng::Value> good = Written(Net(owner));
  auto with = [&](size_t i, eng::Value v) {
    std::vector<eng::Value> out = good;
    out.at(i) = std::move(v);
    return out;
  };
  // The last two cases test the clip's range and its type: kAnimCount is one past the last clip,
  // and a bool is refused where a number belongs instead of being read as 1.
  struct Case {
    const char* what;
    std::vector<eng::Value> values;
  } cases[] = {
      {"cut short", std::vector<eng::Value>(good.begin(), good.begin() + 11)},
      {"a position not finite", with(0, Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0))},
      {"a model the content lacks", with(4, 99)},
      {"health past any bound", with(5, 1000001)},
      {"full health of zero", with(6, 0)},
      {"a spawn team the battle lacks", with(8, 2)},
      {"a negative rider view", with(9, -5)},
      {"a clip speed not finite", with(10, std::numeric_limits<float>::infinity())},
      {"a clip past the last", with(11, sc_horse::kAnimCount)},
      {"a flag for the clip", with(11, true)},
  };
  sc_horse* copy = Horse(kThere);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Net(copy), c.values);
    // 500 is what a new horse has and the good packet carries 300, so a refused packet that was
    // partly stored would show here.
    EXPECT_EQ(copy->health, 500);
    EXPECT_EQ(copy->horse, 0);
    EXPECT_EQ(copy->anim_network, EnumAnimAnimal::none);
  }
  // Counted once after the loop: every one of the ten packets was dropped, and none was counted
  // twice.
  EXPECT_EQ(Net(copy)->droppedPackets(), static_cast<int>(std::size(cases)));
  Deliver(Net(copy), good);
  EXPECT_EQ(copy->health, 300);
}

TEST_F(HorseStreamTest, OfflineTheStreamAndTheViewGo) {
  // Horse() still gives the view an owner, which works because the horse is inactive then; the
  // view and the stream component go once it is active.
  eng::NetworkMirror::Reset();
  sc_horse* h = Horse(kThere);
  Frames(1, kDt);
  EXPECT_FALSE(h->net_view);
  EXPECT_EQ(h->GetComponent<sc_horse_network>(), nullptr);
  EXPECT_EQ(h->GetComponent<eng::NetworkView>(), nullptr);
}

}  // namespace
