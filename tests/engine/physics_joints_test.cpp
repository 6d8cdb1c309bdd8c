// Fixed and hinge joints (limits, motor, spring, breaking) and wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::FixedJoint;
using eng::HingeJoint;
using eng::Object;
using eng::Ref;
using eng::Rigidbody;
using eng::Vector3;
using eng::WheelCollider;

// Builds small scenes of jointed bodies and wheels, steps them in frames of 0.02 s and reads
// poses, hinge angles and break calls. Bodies come from the fixture's helpers; a test then pushes,
// twists or drives them and compares the outcome with a tolerance. The listener sits on the
// jointed object and keeps the force of each break call, while a Ref to the joint turns false once
// the joint is destroyed. Tests that loop over cases reset the runtime first, so that each case
// starts from its own scene.
class BreakListener : public eng::Behaviour, public eng::ContactReceiver {
 public:
  std::vector<float> breaks;
  void OnJointBreak(float force) override { breaks.push_back(force); }
};

class PhysicsJointsTest : public test::EngineTest {
 protected:
  // The size goes into the collider and the transform keeps its scale, so local anchors and
  // offsets are in world units.
  Rigidbody* Body(const std::string& name, const Vector3& at, const Vector3& size = {1, 1, 1}) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o->AddComponent<Rigidbody>();
  }
  // A gate leaf 2 wide, hinged to the world along its left edge (the y axis).
  HingeJoint* Leaf(const Vector3& at = {1, 1, 0}) {
    Rigidbody* leaf = Body("leaf", at, {2, 2, 0.2f});
    auto* h = leaf->gameObject()->AddComponent<HingeJoint>();
    // In the leaf's own space: half its width of 2 to the left. A leaf centred at x = 1 thus turns
    // about x = 0.
    h->anchor = {-1, 0, 0};
    h->axis = {0, 1, 0};
    return h;
  }
};

TEST_F(PhysicsJointsTest, AHingePulledBeyondItsBreakForceIsGoneAndItsBreakCallRan) {
  HingeJoint* hinge = Leaf();
  hinge->breakForce = 200;
  auto* listener = hinge->gameObject()->AddComponent<BreakListener>();
  // After the break only the Ref may be asked about the joint, which is also why the body is
  // fetched through the hinge now.
  Ref<HingeJoint> handle(hinge);
  Rigidbody* leaf = hinge->GetComponent<Rigidbody>();
  Frames(50, 0.02);
  EXPECT_TRUE(handle) << "gravity alone does not break it";
  EXPECT_NEAR(leaf->transform()->position().y, 1, 0.05f) << "held up";
  EXPECT_TRUE(listener->breaks.empty());
  leaf->AddForce({0, 0, 20}, eng::ForceMode::VelocityChange);  // a ram
  Frames(3, 0.02);
  EXPECT_FALSE(handle) << "destroyed";
  ASSERT_EQ(listener->breaks.size(), 1u);
  EXPECT_GT(listener->breaks[0], 200);
  Frames(50, 0.02);
  // There is no floor in this scene, so nothing but the joint ever held the leaf at y = 1.
  EXPECT_LT(leaf->transform()->position().y, 0) << "falls once free";
}

TEST_F(PhysicsJointsTest, AJointTwistedBeyondItsBreakTorqueBreaks) {
  struct Case {
    const char* name;
    float break_torque;
    bool breaks;
  };
  for (const Case& c : {Case{"weak", 50, true}, Case{"strong", 1e6f, false}}) {
    eng::Runtime::Reset();
    Rigidbody* post = Body("post", {0, 5, 0});
    // Without gravity the twist is the joint's only load, so the break torque alone decides the
    // case.
    post->SetUseGravity(false);
    auto* joint = post->gameObject()->AddComponent<FixedJoint>();
    joint->breakTorque = c.break_torque;
    Ref<FixedJoint> handle(joint);
    Frames(2, 0.02);
    post->AddTorque({0, 30, 0}, eng::ForceMode::VelocityChange);  // a twist, no pull
    Frames(3, 0.02);
    // The negation turns the Ref into a bool: true means that the joint is gone.
    EXPECT_EQ(!handle, c.breaks) << c.name;
  }
}

TEST_F(PhysicsJointsTest, HingeLimitsMotorAndSpring) {
  struct Case {
    const char* name;
    void (*set)(HingeJoint&);
    // The lower bound is for the final angle, the upper one for the widest angle on the way. Both
    // are compared without sign, so the direction of the turn does not matter.
    float lowest, highest;  // the angle after 2 s, degrees
  };
  const Case cases[] = {
      {"free, pushed", [](HingeJoint&) {}, 60, 1e9f},
      {"limited to 30", [](HingeJoint& h) {
         h.useLimits = true;
         h.limits = {-30, 30};
       }, 25, 33},
      {"motor at 45 per second, not pushed", [](HingeJoint& h) {
         h.useMotor = true;
         // 45 degrees a second over 2 s make 90, the middle of the allowed 80 to 100.
         h.motor = {45, 1000};
       }, 80, 100},
      {"spring to 20", [](HingeJoint& h) {
         h.useSpring = true;
         // As 25 also caps the widest swing, the spring may not overshoot its 20 degrees by more
         // than 5.
         h.spring = {50, 10, 20};
       }, 15, 25},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    HingeJoint* h = Leaf({1, 5, 0});
    h->GetComponent<Rigidbody>()->SetUseGravity(false);
    h->GetComponent<Rigidbody>()->SetAngularDrag(0);
    c.set(*h);
    Frames(1, 0.02);
    // Motor and spring have to move the leaf by themselves, so only the other two cases are
    // pushed.
    if (!h->useMotor && !h->useSpring) h->GetComponent<Rigidbody>()->AddForce({0, 0, 1}, eng::ForceMode::VelocityChange);
    // Comes on top of the push above: 1 + 3 = 4 units a second, to drive the leaf into its stop.
    if (h->useLimits) h->GetComponent<Rigidbody>()->AddForce({0, 0, 3}, eng::ForceMode::VelocityChange);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
      Frames(1, 0.02);
      // Sampled every frame, since a leaf that shot past its limit and swung back would look right
      // at the end.
      widest = std::max(widest, std::abs(h->angle()));
    }
    EXPECT_LE(widest, c.highest) << c.name;
    float angle = std::abs(h->angle());
    EXPECT_GE(angle, c.lowest) << c.name;
    // The leaf turns about its hinge: the hinged edge stays put.
    Vector3 edge = h->transform()->TransformPoint({-1, 0, 0});
    EXPECT_NEAR((edge - Vector3(0, 5, 0)).magnitude(), 0, 0.05f) << c.name;
  }
}

TEST_F(PhysicsJointsTest, AFixedJointCarriesABodyAndBreaksWhenItsBodyIsDestroyed) {
  Rigidbody* carrier = Body("carrier", {0, 5, 0});
  carrier->SetKinematic(true);
  // Its top is at 3.75 and the carrier's underside at 4.5, so they never touch and only the joint
  // can carry it.
  Rigidbody* load = Body("load", {0, 3.5f, 0}, {0.5f, 0.5f, 0.5f});
  auto* joint = load->gameObject()->AddComponent<FixedJoint>();
  joint->connectedBody = carrier;
  auto* listener = load->gameObject()->AddComponent<BreakListener>();
  Ref<FixedJoint> handle(joint);
  for (int i = 0; i < 50; ++i) {
    // 50 steps of 0.04 move the carrier by 2, the x expected of the load.
    carrier->MovePosition(carrier->position() + Vector3(0.04f, 0, 0));
    Frames(1, 0.02);
  }
  EXPECT_NEAR(load->transform()->position().x, 2, 0.1f) << "carried along";
  EXPECT_NEAR(load->transform()->position().y, 3.5f, 0.1f);
  eng::Destroy(carrier->gameObject());
  Frames(2, 0.02);
  EXPECT_FALSE(handle);
  ASSERT_EQ(listener->breaks.size(), 1u);
  // Losing the connected body still runs the break call, once, with a force of 0 because no load
  // broke the joint.
  EXPECT_EQ(listener->breaks[0], 0);
  Frames(30, 0.02);
  Vector3 p = load->transform()->position();
  // The fall check below reads y alone; a NaN in x or z would slip past it.
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_LT(p.y, 3) << "it falls";
}

// A cart of four wheels on the ground: motor torque drives it forward, brake torque stops it.
TEST_F(PhysicsJointsTest, AWheelDrivesABodyForwardAndBrakesItToRest) {
  Object* ground = Make("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
  Rigidbody* cart = Body("cart", {0, 1, 0}, {1.5f, 0.5f, 3});
  cart->SetMass(500);
  std::vector<WheelCollider*> wheels;
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.2f, 1.2f}) {
      Object* w = Make("wheel", cart->transform());
      // World position, 0.2 below the cart's centre. The wheel objects get no Rigidbody of their
      // own: the one on their parent is what they drive.
      w->transform().SetPosition({x, 0.8f, z});
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = 0.4f;
      wheel->suspensionDistance = 0.3f;
      wheels.push_back(wheel);
    }
  Frames(100, 0.02);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
  // Settled on its springs, the box clear of the ground. (Between steps Bullet's vehicle
  // leaves one step of gravity's speed in the body: read the pose, not the velocity.)
  float rest = cart->transform()->position().y;
  Frames(20, 0.02);
  EXPECT_NEAR(cart->transform()->position().y, rest, 2e-3f);
  // The box is 0.5 high, so a centre above 0.5 leaves more than 0.25 under it.
  EXPECT_GT(rest, 0.5f);
  // Filters changing take every body out and back in: the vehicle stays one.
  eng::Physics::IgnoreLayerCollision(5, 6);
  Frames(1, 0.02);
  float start = cart->transform()->position().z;
  for (WheelCollider* w : wheels) w->motorTorque = 100;
  Frames(100, 0.02);
  EXPECT_GT(cart->transform()->position().z - start, 1) << "driven forward";
  EXPECT_GT(cart->velocity().z, 0.5f);
  EXPECT_NEAR(cart->transform()->position().x, 0, 0.1f) << "straight on";
  for (WheelCollider* w : wheels) {
    w->motorTorque = 0;
    w->brakeTorque = 400;
  }
  Frames(100, 0.02);
  float stop = cart->transform()->position().z;
  Frames(20, 0.02);
  EXPECT_NEAR(cart->transform()->position().z, stop, 1e-3f) << "braked to rest";
  EXPECT_LT(std::abs(cart->velocity().z), 0.01f);

  // Front wheels turned right, it drives off to the right.
  for (WheelCollider* w : wheels) {
    w->brakeTorque = 0;
    w->motorTorque = 100;
    // Picks the front pair by world z, which works only while the cart still faces along +z, as it
    // does after the straight run.
    if (w->transform()->position().z > cart->transform()->position().z) w->steerAngle = 25;
  }
  float x = cart->transform()->position().x;
  Frames(150, 0.02);
  EXPECT_GT(cart->transform()->position().x - x, 0.5f);
}

}  // namespace
