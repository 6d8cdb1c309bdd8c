#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Object;
using eng::RaycastHit;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Transform;
using eng::Vector3;
namespace Physics = eng::Physics;

constexpr float kTol = 2e-3f;

// A pass after moves reads only the colliders and bodies whose transforms moved, with the
// same world as a pass that reads them all.
class PhysicsMovedSyncTest : public test::EngineTest {
 protected:
  Object* At(const std::string& name, const Vector3& p, Transform* parent = nullptr) {
    Object* o = Make(name, parent);
    o->transform().SetPosition(p);
    return o;
  }
  // The top of what a ray straight down at (x, z) finds, or -100 for nothing.
  static float TopAt(float x, float z = 0) {
    RaycastHit hit;
    return Physics::Raycast({x, 20, z}, Vector3::down(), &hit, 40) ? hit.point.y : -100;
  }
  static Physics::SyncCounts Since(const Physics::SyncCounts& b) {
    Physics::SyncCounts n = Physics::syncCounts();
    return {n.passes - b.passes,           n.colliders - b.colliders,           n.bodies - b.bodies,
            n.full_passes - b.full_passes, n.colliders_read - b.colliders_read, n.bodies_read - b.bodies_read};
  }
};

// Among thousands of colliders, a query after a move reads what moved: the object itself,
// or every collider under a moved parent.
TEST_F(PhysicsMovedSyncTest, AQueryAfterAMoveReadsOnlyWhatMoved) {
  constexpr int kSide = 50;  // 2500 boxes on a grid, 2 apart
  std::vector<Object*> boxes;
  for (int i = 0; i < kSide * kSide; ++i) {
    boxes.push_back(At("box", {2.0f * (i % kSide), 0, 2.0f * (i / kSide)}));
    boxes.back()->AddComponent<BoxCollider>();
  }
  Object* holder = At("holder", {0, 0, -10});
  std::vector<Object*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(At("child", {2.0f * i, 0, -10}, &holder->transform()));
    children.back()->AddComponent<SphereCollider>();
  }
  Object* body = At("body", {0, 0, -20});
  body->AddComponent<BoxCollider>();
  body->AddComponent<Rigidbody>()->SetKinematic(true);
  Object* loose = At("no collider", {0, 0, 0});
  Frames(1);
  ASSERT_NEAR(TopAt(0), 0.5f, kTol);
  loose->transform().position();

  struct Case {
    const char* name;
    std::function<void()> change;
    uint64_t full, colliders_read, bodies_read;
    float x, z, top;  // what a ray then finds
  };
  const Case cases[] = {
      {"nothing", [] {}, 0, 0, 0, 0, 0, 0.5f},
      {"one box moved", [&] { boxes[1234]->transform().SetPosition({68, 1, 48}); }, 0, 1, 0, 68, 48, 1.5f},
      {"the same box moved back", [&] { boxes[1234]->transform().SetPosition({68, 0, 48}); }, 0, 1, 0, 68, 48,
       0.5f},
      {"a parent of three moved", [&] { holder->transform().SetPosition({0, 2, -10}); }, 0, 3, 0, 4, -10, 2.5f},
      {"a body moved", [&] { body->transform().SetPosition({0, 3, -20}); }, 0, 1, 1, 0, -20, 3.5f},
      {"an object without colliders moved", [&] { loose->transform().SetPosition({1, 1, 1}); }, 0, 0, 0, 0, 0,
       0.5f},
      {"a field written", [&] { boxes[5]->GetComponent<BoxCollider>()->size = {1, 3, 1}; }, 1,
       kSide * kSide + 4, 1, 10, 0, 1.5f},
  };
  for (const Case& c : cases) {
    c.change();
    Physics::SyncCounts before = Physics::syncCounts();
    EXPECT_NEAR(TopAt(c.x, c.z), c.top, kTol) << c.name;
    for (int k = 0; k < 10; ++k) TopAt(static_cast<float>(k));
    Physics::SyncCounts done = Since(before);
    EXPECT_EQ(done.full_passes, c.full) << c.name;
    EXPECT_EQ(done.colliders_read, c.colliders_read) << c.name;
    EXPECT_EQ(done.bodies_read, c.bodies_read) << c.name;
  }
  EXPECT_NEAR(TopAt(2, -10), 2.5f, kTol) << "every child of the moved parent";
  EXPECT_EQ(Transform::movedCount(), 0u);
}

// Field changes are seen without any move, by the next query.
TEST_F(PhysicsMovedSyncTest, AChangedShapeWithoutAMoveIsSeenByTheNextRay) {
  At("floor", {0, -1, 0})->AddComponent<BoxCollider>()->size = {100, 1, 100};
  auto* capsule = At("capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
  Frames(1);
  ASSERT_NEAR(TopAt(0), 1, kTol);
  struct Case {
    const char* name;
    std::function<void()> change;
    float top;
  };
  const Case cases[] = {
      {"centre raised", [&] { capsule->center = {0, 1, 0}; }, 2},
      {"taller", [&] { capsule->height = 4; }, 3},
      {"centre back, shorter", [&] {
         capsule->center = {0, 0, 0};
         capsule->height = 3;
       }, 1.5f},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_NEAR(TopAt(0), c.top, kTol) << c.name;
  }
}

// Moved and then destroyed, disabled or freed at once: the moved list never keeps one, and
// stays as long as the watched transforms that moved however many moves come between syncs.
TEST_F(PhysicsMovedSyncTest, DestroyedMovedObjectsLeaveNothingBehind) {
  Physics::autoSyncTransforms = false;  // no sync between the moves below
  At("floor", {0, -1, 0})->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
  std::vector<Object*> objects;
  for (int i = 0; i < 300; ++i) {
    Object* o = At("box", {2.0f * i, 0, 0});
    o->AddComponent<BoxCollider>();
    At("child", {2.0f * i, 0, 2}, &o->transform())->AddComponent<SphereCollider>();
    objects.push_back(o);
  }
  Frames(1, 0.02);
  for (int round = 0; round < 5; ++round)
    for (Object* o : objects) {
      o->transform().SetPosition(o->transform().position() + Vector3(0, 0.1f, 0));
      o->transform().position();  // a reader between moves
    }
  EXPECT_LE(Transform::movedCount(), 600u);
  // Over half go at once, a quarter at the end of the frame, a few only lose a collider.
  for (int i = 0; i < 160; ++i) eng::Runtime::Get().DestroyNow(objects[i]);
  for (int i = 160; i < 225; ++i) eng::Destroy(objects[i]);
  for (int i = 225; i < 230; ++i) objects[i]->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_LE(Transform::movedCount(), 280u);
  Physics::autoSyncTransforms = true;
  EXPECT_NEAR(TopAt(0), -0.5f, kTol) << "the floor: the box there is gone";
  Frames(1, 0.02);
  EXPECT_EQ(Transform::movedCount(), 0u);
  EXPECT_NEAR(TopAt(2 * 240.0f), 1, kTol);
  EXPECT_NEAR(TopAt(2 * 240.0f, 2), 1, kTol);
  EXPECT_NEAR(TopAt(2 * 200.0f), -0.5f, kTol);
  EXPECT_NEAR(TopAt(2 * 226.0f), -0.5f, kTol) << "its collider is off";
  EXPECT_NEAR(TopAt(2 * 226.0f, 2), 1, kTol) << "its child's is on";
  objects[226]->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_NEAR(TopAt(2 * 226.0f), 1, kTol);
}

// A moving scene (bodies falling on each other, a kinematic pusher, a static wall moved,
// a collider that leaves the world with a bad pose and comes back): after each pass that
// read only what moved, a full pass finds nothing left to hand to Bullet.
TEST_F(PhysicsMovedSyncTest, AFullPassAfterMovesFindsNothingLeft) {
  At("floor", {0, -1, 0})->AddComponent<BoxCollider>()->size = {100, 1, 100};
  for (int i = 0; i < 12; ++i) {
    Object* o = At("falling", {0.3f * (i % 4), 1.0f + 1.2f * i, 0.25f * (i % 3)});
    if (i % 2)
      o->AddComponent<SphereCollider>()->radius = 0.4f;
    else
      o->AddComponent<BoxCollider>();
    At("part", o->transform().position() + Vector3(0, 0, 0.6f), &o->transform())
        ->AddComponent<SphereCollider>()
        ->radius = 0.2f;
    o->AddComponent<Rigidbody>();
  }
  Object* pusher = At("pusher", {-3, 0.5f, 0});
  pusher->AddComponent<BoxCollider>()->size = {1, 1, 3};
  pusher->AddComponent<Rigidbody>()->SetKinematic(true);
  Object* wall = At("wall", {4, 1, 0});
  wall->AddComponent<BoxCollider>()->size = {0.5f, 2, 4};
  Object* lost = At("lost", {0, 5, 5});
  auto* lost_box = lost->AddComponent<BoxCollider>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Physics::SyncCounts moved_only{}, left_over{};
  auto add = [](Physics::SyncCounts& sum, const Physics::SyncCounts& d) {
    sum.passes += d.passes;
    sum.full_passes += d.full_passes;
    sum.colliders += d.colliders;
    sum.bodies += d.bodies;
  };
  Physics::SyncTransforms();  // the colliders joining: a full pass
  for (int f = 0; f < 120; ++f) {
    pusher->transform().SetPosition({-3 + 0.04f * f, 0.5f, 0});
    wall->transform().SetPosition({4 - 0.01f * f, 1, 0});
    lost->transform().SetPosition(f >= 30 && f < 40 ? Vector3(nan, 0, 0) : Vector3(0.01f * f, 5, 5));
    Physics::SyncCounts before = Physics::syncCounts();
    const float top = TopAt(0.01f * f, 5);
    EXPECT_NEAR(top, f >= 30 && f < 40 ? -0.5f : 5.5f, kTol) << f;
    add(moved_only, Since(before));
    before = Physics::syncCounts();
    lost_box->size = lost_box->size.get();  // noted: the next pass reads everything
    Physics::SyncTransforms();
    add(left_over, Since(before));
    wall->transform().SetPosition({4 - 0.01f * f, 1, 0.001f * f});
    Frames(1, 0.02);
  }
  EXPECT_EQ(moved_only.full_passes, 0u);
  EXPECT_GE(moved_only.colliders, 120u * 3);
  EXPECT_GE(moved_only.bodies, 119u);  // the pusher, from its second frame
  EXPECT_EQ(left_over.full_passes, 120u);
  EXPECT_EQ(left_over.colliders, 0u);
  EXPECT_EQ(left_over.bodies, 0u);
  EXPECT_TRUE(LogHas("not finite"));
}

// Query-only colliders (pick volumes on many moving objects) wait for a query of their
// layer: other queries and steps never refit them, one that asks sees them where they are
// now, and nothing touches them.
TEST_F(PhysicsMovedSyncTest, QueryOnlyCollidersMoveForTheirLayersQueriesOnly) {
  constexpr int kPick = 9;
  Object* ground = At("ground", {0, -1, 0});
  ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
  std::vector<Object*> picks;
  for (int i = 0; i < 200; ++i) {
    picks.push_back(At("pick", {2.0f * i, 0, 0}));
    picks.back()->layer = kPick;
    picks.back()->AddComponent<SphereCollider>()->SetQueryOnly(true);
  }
  Frames(1);
  RaycastHit hit;
  auto ground_at = [&](float x, float z) {
    return Physics::Raycast({x, 20, z}, Vector3::down(), &hit, 40, 1) ? hit.point.y : -100;
  };
  auto pick_at = [&](float x, float z) {
    return Physics::Raycast({x, 20, z}, Vector3::down(), &hit, 40, 1 << kPick) ? hit.collider->gameObject() : nullptr;
  };
  ASSERT_EQ(pick_at(20, 0), picks[10]);

  for (Object* p : picks) p->transform().SetPosition(p->transform().position() + Vector3(0, 0, 10));
  Physics::SyncCounts before = Physics::syncCounts();
  EXPECT_NEAR(ground_at(20, 10), -0.5f, kTol);
  Frames(3);
  EXPECT_EQ(Since(before).colliders_read, 0u) << "neither a ground query nor a step refits them";
  EXPECT_EQ(pick_at(20, 10), picks[10]) << "a query of their layer sees them where they are";
  EXPECT_EQ(pick_at(20, 0), nullptr);
  EXPECT_EQ(Since(before).colliders_read, 200u);

  // Destroyed while waiting: gone from the wait, and from the world.
  picks[11]->transform().SetPosition({22, 0, 30});
  EXPECT_NEAR(ground_at(0, 50), -0.5f, kTol);
  eng::Destroy(picks[11]);
  Frames(1);
  EXPECT_EQ(pick_at(22, 30), nullptr);
  EXPECT_EQ(pick_at(22, 10), nullptr);

  // Nothing lands on one; turned off, it is solid again.
  Object* ball = At("ball", {20, 5, 10});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  ball->AddComponent<Rigidbody>();
  Frames(120);
  EXPECT_LT(ball->transform().position().y, 0.0f) << "fell through the pick volume";
  picks[10]->GetComponent<SphereCollider>()->SetQueryOnly(false);
  ball->transform().SetPosition({20, 3, 10});
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3());
  Frames(150);
  EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.05f) << "rests on the solid sphere";
}

}  // namespace
