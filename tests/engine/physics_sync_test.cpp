// Bringing the world up to date: a query or step sees every move and collider change made
// since the last one, and one after no change hands nothing to Bullet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::Object;
using eng::RaycastHit;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Vector3;
namespace Physics = eng::Physics;

// Bullet's convex casts land within about 1e-3 of the surface.
constexpr float kTol = 2e-3f;

class PhysicsSyncTest : public test::EngineTest {
 protected:
  Object* At(const std::string& name, const Vector3& p, eng::Transform* parent = nullptr) {
    Object* o = Make(name, parent);
    o->transform().SetPosition(p);
    return o;
  }
  // The top of what a ray straight down at x finds, or -100 for nothing.
  static float TopAt(float x, int mask = Physics::kDefaultRaycastLayers) {
    RaycastHit hit;
    return Physics::Raycast({x, 20, 0}, Vector3::down(), &hit, 40, mask) ? hit.point.y : -100;
  }
  static Physics::SyncCounts Since(const Physics::SyncCounts& before) {
    Physics::SyncCounts now = Physics::syncCounts();
    return {now.passes - before.passes, now.colliders - before.colliders, now.bodies - before.bodies};
  }
};

// With autoSyncTransforms on, the next query after a change sees it, with no step between.
TEST_F(PhysicsSyncTest, TheNextQuerySeesEachChange) {
  ASSERT_TRUE(Physics::autoSyncTransforms);
  // A floor under everything, so a collider that leaves shows as the floor's top.
  At("floor", {0, -1, 0})->AddComponent<BoxCollider>()->size = {100, 1, 100};
  Object* holder = At("holder", {0, 0, 0});
  Object* box_object = At("box", {0, 0, 0}, &holder->transform());
  auto* box = box_object->AddComponent<BoxCollider>();
  auto* sphere = At("sphere", {5, 0, 0})->AddComponent<SphereCollider>();
  auto* capsule = At("capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();
  Object* body_object = At("body", {15, 0, 0});
  auto* body_box = body_object->AddComponent<BoxCollider>();
  body_object->AddComponent<Rigidbody>()->SetKinematic(true);
  ASSERT_NEAR(TopAt(0), 0.5f, kTol);

  struct Case {
    const char* name;
    std::function<void()> change;
    float x;
    float top;
    int mask = Physics::kDefaultRaycastLayers;
  };
  const Case cases[] = {
      {"own transform moved",
       [&] {
         box_object->transform().SetLocalPosition({0, 1, 0});
       },
       0, 1.5f},
      {"parent moved",
       [&] {
         holder->transform().SetPosition({0, 2, 0});
       },
       0, 3.5f},
      {"box size",
       [&] {
         box->size = {1, 3, 1};
       },
       0, 4.5f},
      {"box centre",
       [&] {
         box->center = {0, 1, 0};
       },
       0, 5.5f},
      {"box disabled", [&] { box->SetEnabled(false); }, 0, -0.5f},
      {"box enabled again", [&] { box->SetEnabled(true); }, 0, 5.5f},
      {"object made inactive", [&] { box_object->SetActive(false); }, 0, -0.5f},
      {"object active again", [&] { box_object->SetActive(true); }, 0, 5.5f},
      {"sphere radius", [&] { sphere->radius = 2; }, 5, 2},
      {"capsule height", [&] { capsule->height = 6; }, 10, 3},
      {"capsule radius", [&] { capsule->radius = 1; }, 10.9f, 3 - 1 + std::sqrt(1 - 0.81f)},
      {"capsule laid along x", [&] { capsule->direction = 0; }, 10, 1},
      {"made a trigger, queries skip triggers",
       [&] {
         Physics::queries_hit_triggers = false;
         box->is_trigger = true;
       },
       0, -0.5f},
      {"solid again", [&] { box->is_trigger = false; }, 0, 5.5f},
      {"layer left out of the mask", [&] { box_object->layer = 9; }, 0, -0.5f, ~(1 << 9)},
      {"body's transform moved",
       [&] {
         body_object->transform().SetPosition({15, 3, 0});
       },
       15, 3.5f},
      {"body's collider resized",
       [&] {
         body_box->size = {1, 2, 1};
       },
       15, 4},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_NEAR(TopAt(c.x, c.mask), c.top, kTol) << c.name;
  }
}

// Nothing written since the last pass: queries and steps hand nothing to Bullet and do not
// look at the colliders; one move hands over that one collider.
TEST_F(PhysicsSyncTest, OnlyWhatChangedIsSynced) {
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 50; ++i) boxes.push_back(At("box", {2.0f * i, 0, 0})->AddComponent<BoxCollider>());
  Object* loose = At("not a collider", {0, 0, 0});
  loose->transform().position();  // read once: its next write counts as a move
  Frames(1);
  ASSERT_NEAR(TopAt(0), 0.5f, kTol);

  struct Case {
    const char* name;
    std::function<void()> change;
    uint64_t passes, colliders;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0, 0},
      {"a step", [&] { Frames(1); }, 0, 0},
      {"one box moved",
       [&] {
         boxes[7]->transform()->SetPosition({14, 1, 0});
       },
       1, 1},
      {"one box resized",
       [&] {
         boxes[3]->size = {2, 2, 2};
       },
       1, 1},
      {"a size written with its own value", [&] { boxes[3]->size = boxes[3]->size; }, 1, 0},
      {"an object without colliders moved",
       [&] {
         loose->transform().SetPosition({1, 1, 1});
       },
       1, 0},
      {"two boxes moved",
       [&] {
         boxes[1]->transform()->SetPosition({2, 2, 0});
         boxes[2]->transform()->SetPosition({4, 2, 0});
       },
       1, 2},
  };
  for (const Case& c : cases) {
    c.change();
    Physics::SyncCounts before = Physics::syncCounts();
    for (int k = 0; k < 20; ++k) TopAt(static_cast<float>(k));
    Frames(1);
    Physics::SyncCounts done = Since(before);
    EXPECT_EQ(done.passes, c.passes) << c.name;
    EXPECT_EQ(done.colliders, c.colliders) << c.name;
    EXPECT_EQ(done.bodies, 0u) << c.name;
  }
  EXPECT_NEAR(TopAt(14), 1.5f, kTol);
  EXPECT_NEAR(TopAt(6), 1, kTol);
}

// A body of one collider collides with that collider's shape itself; whatever takes the
// shape away, the body lets go of it first, and queries without auto sync stay sound.
TEST_F(PhysicsSyncTest, ABodyLetsGoOfItsOnlyShape) {
  struct Case {
    const char* name;
    std::function<void(Object*, BoxCollider*)> change;
    float top;  // of what a ray finds at the body, -100 for nothing
  };
  const Case cases[] = {
      {"resized",
       [](Object*, BoxCollider* b) {
         b->size = {1, 3, 1};
       },
       6.5f},
      {"centre moved off the body's middle",
       [](Object*, BoxCollider* b) {
         b->center = {0, 1, 0};
       },
       6.5f},
      {"made a trigger", [](Object*, BoxCollider* b) { b->is_trigger = true; }, -100},
      {"disabled", [](Object*, BoxCollider* b) { b->SetEnabled(false); }, -100},
      {"destroyed", [](Object*, BoxCollider* b) { eng::Destroy(b); }, -100},
      {"a second collider joins",
       [](Object* o, BoxCollider*) {
         o->AddComponent<SphereCollider>()->center = {0, 2, 0};
       },
       7.5f},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    Physics::autoSyncTransforms = false;
    Physics::queries_hit_triggers = false;
    Object* o = At("body", {0, 5, 0});
    auto* box = o->AddComponent<BoxCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    Frames(2, 0.02);
    ASSERT_NEAR(TopAt(0), 5.5f, kTol) << c.name;
    c.change(o, box);
    Frames(2, 0.02);
    EXPECT_NEAR(TopAt(0), c.top, kTol) << c.name;
  }
}

// Writes the trigger calls it gets.
class TriggerLog : public eng::Behaviour, public eng::ContactReceiver {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter(Collider& o) override { calls.push_back("enter " + o.gameObject()->name.str()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& o) override { calls.push_back("exit " + o.gameObject()->name.str()); }
  int stays = 0;
};

// A layer change is a plain write to the object; a step in which nothing moved still
// finds it for the contacts.
TEST_F(PhysicsSyncTest, AStepWithoutMovesSeesALayerChange) {
  Physics::IgnoreLayerCollision(17, 13, true);
  Object* gate = At("gate", {0, 0, 0});
  gate->layer = 13;
  gate->AddComponent<BoxCollider>()->is_trigger = true;
  auto* log = gate->AddComponent<TriggerLog>();
  Object* blade = At("blade", {0, 0.2f, 0});
  blade->AddComponent<SphereCollider>()->radius = 0.2f;
  blade->AddComponent<Rigidbody>()->SetKinematic(true);
  Frames(3, 0.02);
  ASSERT_EQ(log->calls, std::vector<std::string>{"enter blade"});
  ASSERT_EQ(log->stays, 3);

  Physics::SyncCounts before = Physics::syncCounts();
  blade->layer = 17;
  Frames(2, 0.02);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"enter blade", "exit blade"}));
  EXPECT_EQ(log->stays, 3);
  EXPECT_EQ(Since(before).passes, 1u);

  blade->layer = 0;
  Frames(1, 0.02);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"enter blade", "exit blade", "enter blade"}));
}

// Bullet's step gives only moving objects new bounds; a static collider the game moves
// gets its own from the step's pass. With queries reading only the last step's world,
// rays and bodies find it where it went.
TEST_F(PhysicsSyncTest, AMovedStaticColliderIsHitAndLandedOnAtItsNewPlace) {
  struct Case {
    const char* name;
    std::function<void(Object*)> make;  // a platform with its top at y = 0.1
  };
  const Case cases[] = {
      {"box", [](Object* o) { o->AddComponent<BoxCollider>()->size = {2, 0.2f, 2}; }},
      {"mesh",
       [](Object* o) {
         o->transform().SetPosition(o->transform().position() + Vector3(0, 0.1f, 0));
         o->AddComponent<eng::MeshCollider>()->SetTriangles({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}},
                                                             {0, 2, 1, 1, 2, 3});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Physics::autoSyncTransforms = false;
    Object* platform = At("platform", {0, 0, 0});
    c.make(platform);
    Frames(1, 0.02);
    ASSERT_NEAR(TopAt(0), 0.1f, kTol);
    platform->transform().SetPosition(platform->transform().position() + Vector3(10, 0, 0));
    EXPECT_NEAR(TopAt(0), 0.1f, kTol) << "not stepped yet";
    Frames(1, 0.02);
    EXPECT_NEAR(TopAt(10), 0.1f, kTol);
    EXPECT_EQ(TopAt(0), -100);
    Object* on = At("on", {10, 1.5f, 0});
    on->AddComponent<BoxCollider>();
    auto* landed = on->AddComponent<Rigidbody>();
    Object* off = At("off", {0, 1.5f, 0});
    off->AddComponent<BoxCollider>();
    auto* fell = off->AddComponent<Rigidbody>();
    Frames(75, 0.02);
    EXPECT_NEAR(landed->transform()->position().y, 0.6f, 0.03f);
    EXPECT_LT(fell->transform()->position().y, -1);
  }
}

}  // namespace
