// Rigid bodies: falling and resting, kinematic and teleported bodies, forces by mode and
// frame rate, constraints, moves, sleep, centre of mass and refused input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::ForceMode;
using eng::Object;
using eng::Quaternion;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Vector3;
namespace Physics = eng::Physics;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds a force in each Update, as game code does, for the first second.
class Pusher : public eng::Behaviour {
 public:
  Rigidbody* body = nullptr;
  Vector3 force;
  ForceMode mode = ForceMode::Force;
  bool every_frame = true;
  int pushes = 0;
  void Update() override {
    if (eng::Time::time() > 1.0f + 1e-4f || (!every_frame && pushes > 0)) return;
    body->AddForce(force, mode);
    ++pushes;
  }
};

class PhysicsBodiesTest : public test::EngineTest {
 protected:
  Object* Ground(const Vector3& at = {0, -0.5f, 0}) {
    Object* o = Make("ground");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = {20, 1, 20};
    return o;
  }
  Rigidbody* Body(const std::string& name, const Vector3& at, const Vector3& size = {1, 1, 1}) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o->AddComponent<Rigidbody>();
  }
  // Steps frames of dt until at least one more fixed step has run.
  void UntilFixedStep(double dt) {
    long long before = eng::Runtime::Get().fixed_step_count;
    while (eng::Runtime::Get().fixed_step_count == before) Frames(1, dt);
  }
  int LinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : log) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(PhysicsBodiesTest, ABodyDroppedOnABoxComesToRestOnIt) {
  Ground();
  Rigidbody* body = Body("crate", {0, 4, 0});
  Frames(30, 1.0 / 60);
  EXPECT_LT(body->transform()->position().y, 3.5f) << "it falls";
  Frames(240, 1.0 / 60);
  Vector3 p = body->transform()->position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_LT(body->velocity().magnitude(), 0.05f);
  EXPECT_TRUE(body->IsSleeping());
  // The transform is what the simulation has.
  EXPECT_NEAR(body->position().y, p.y, 1e-5f);
}

// A body asleep on a collider that goes away (switched off, destroyed, its object hidden)
// wakes and falls: nothing else would ever wake it.
TEST_F(PhysicsBodiesTest, ABodyAsleepOnAColliderThatGoesAwayFalls) {
  struct Case {
    const char* name;
    bool on_body;  // the floor belongs to a kinematic body (a ship's deck)
    std::function<void(Object*)> remove;
  };
  const Case cases[] = {
      {"floor switched off", false, [](Object* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"floor's object hidden", false, [](Object* o) { o->SetActive(false); }},
      {"floor destroyed", false, [](Object* o) { eng::Destroy(o); }},
      {"a kinematic body's floor switched off", true,
       [](Object* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    Ground({0, -10.5f, 0});
    Object* floor = Make("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {4, 1, 4};
    if (c.on_body) floor->AddComponent<Rigidbody>()->SetKinematic(true);
    Rigidbody* body = Body("crate", {0, 0.6f, 0});
    Frames(300, 1.0 / 60);
    // (On a kinematic body nothing sleeps: it never rests.)
    if (!c.on_body) {
      ASSERT_TRUE(body->IsSleeping()) << c.name;
    }
    c.remove(floor);
    Frames(60, 1.0 / 60);
    EXPECT_LT(body->transform()->position().y, -2.0f) << c.name << ": it falls";
    for (const auto& o : eng::Runtime::Get().objects()) eng::Destroy(o.get());
    Frames(1);
  }
}

TEST_F(PhysicsBodiesTest, KinematicBodiesFollowTheirTransformDynamicOnesAreTeleported) {
  Ground();
  Rigidbody* k = Body("kinematic", {-5, 3, 0});
  k->SetKinematic(true);
  Rigidbody* d = Body("dynamic", {5, 3, 0});
  Frames(10, 0.02);
  EXPECT_NEAR(k->transform()->position().y, 3, 1e-5f) << "no gravity on a kinematic body";
  EXPECT_LT(d->transform()->position().y, 3);

  k->transform()->SetPosition({-5, 6, 1});
  d->transform()->SetPosition({5, 8, 0});
  d->SetVelocity({0, 0, 0});
  Frames(1, 0.02);
  EXPECT_NEAR(k->position().y, 6, 1e-5f);
  EXPECT_NEAR(k->position().z, 1, 1e-5f);
  EXPECT_NEAR(d->position().y, 8, 0.01f) << "put there, then one step of falling";
  EXPECT_GT(d->position().y, 7.9f);

  // Back to dynamic: it falls from where it is; a dynamic body made kinematic stops.
  k->SetKinematic(false);
  d->SetKinematic(true);
  Frames(20, 0.02);
  EXPECT_LT(k->transform()->position().y, 5.5f);
  EXPECT_NEAR(d->transform()->position().y, d->position().y, 1e-5f);
  float held = d->transform()->position().y;
  Frames(5, 0.02);
  EXPECT_EQ(d->transform()->position().y, held);
}

TEST_F(PhysicsBodiesTest, ForcesAddUpOverFramesWhateverTheFrameRate) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    bool every_frame;  // else once
    float expected;    // velocity along x after 1 s
  };
  const Case cases[] = {
      {"acceleration", ForceMode::Acceleration, 2, true, 3},
      {"force, divided by the mass", ForceMode::Force, 2, true, 1.5f},
      {"impulse once", ForceMode::Impulse, 2, false, 1.5f},
      {"velocity change once", ForceMode::VelocityChange, 2, false, 3},
  };
  for (const Case& c : cases)
    for (int fps : {60, 20, 50, 144}) {
      eng::Runtime::Reset();
      Rigidbody* b = Body("puck", {0, 10, 0});
      b->SetUseGravity(false);
      b->SetMass(c.mass);
      auto* p = b->gameObject()->AddComponent<Pusher>();
      p->body = b;
      p->force = {3, 0, 0};
      p->mode = c.mode;
      p->every_frame = c.every_frame;
      const double dt = 1.0 / fps;
      Frames(fps, dt);
      UntilFixedStep(dt);  // the last frame's share
      EXPECT_EQ(p->pushes, c.every_frame ? fps : 1) << c.name << " at " << fps << " fps";
      EXPECT_NEAR(b->velocity().x, c.expected, c.expected * 0.01f) << c.name << " at " << fps << " fps";
      EXPECT_NEAR(b->velocity().y, 0, 1e-6f) << c.name;
    }
}

TEST_F(PhysicsBodiesTest, DragSlowsByItsFactorEachStep) {
  struct Case {
    float drag, angular_drag;
  };
  for (Case c : {Case{0, 0}, Case{1, 0.05f}, Case{4, 2}}) {
    eng::Runtime::Reset();
    Rigidbody* b = Body("puck", {0, 10, 0});
    b->SetUseGravity(false);
    b->SetDrag(c.drag);
    b->SetAngularDrag(c.angular_drag);
    b->SetVelocity({10, 0, 0});
    b->SetAngularVelocity({0, 2, 0});
    Frames(50, 0.02);
    EXPECT_NEAR(b->velocity().x, 10 / std::pow(1 + c.drag * 0.02f, 50), 0.01f) << "drag " << c.drag;
    EXPECT_NEAR(b->angularVelocity().y, 2 / std::pow(1 + c.angular_drag * 0.02f, 50), 0.01f)
        << "angular drag " << c.angular_drag;
  }
}

TEST_F(PhysicsBodiesTest, SceneFilesFillBodies) {
  const char* text = R"({ "objects": [
    { "name": "barrel", "position": [0, 5, 0], "components": [ { "type": "SphereCollider" },
      { "type": "Rigidbody", "fields": { "mass": 3, "drag": 0.5, "useGravity": false, "constraints": 14 } } ] },
    { "name": "bad", "position": [5, 5, 0], "components": [ { "type": "SphereCollider" },
      { "type": "Rigidbody", "fields": { "mass": -1 } } ] } ] })";
  eng::SceneFileResult r = eng::LoadSceneText(text, "bodies.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* barrel = Object::Find("barrel")->GetComponent<Rigidbody>();
  EXPECT_EQ(barrel->mass(), 3);
  EXPECT_EQ(barrel->drag(), 0.5f);
  EXPECT_FALSE(barrel->useGravity());
  EXPECT_EQ(barrel->constraints(), eng::kFreezePosition);
  EXPECT_EQ(Object::Find("bad")->GetComponent<Rigidbody>()->mass(), 1);
  EXPECT_TRUE(LogHas("Rigidbody on bad has mass -1"));
  Frames(10, 0.02);
  EXPECT_EQ(barrel->transform()->position().y, 5);
  EXPECT_LT(Object::Find("bad")->transform().position().y, 5);
}

TEST_F(PhysicsBodiesTest, TorqueAndForceAtAPointTurnTheBody) {
  Rigidbody* b = Body("wheel", {0, 10, 0});
  b->SetUseGravity(false);
  b->SetAngularDrag(0);
  b->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  UntilFixedStep(0.02);
  EXPECT_NEAR(b->angularVelocity().y, 2, 1e-4f);
  b->SetAngularVelocity({0, 0, 0});
  // Pushed along x above the middle: it moves along x and turns about z.
  b->AddForceAtPosition({1, 0, 0}, {0, 10.5f, 0}, ForceMode::Impulse);
  UntilFixedStep(0.02);
  EXPECT_NEAR(b->velocity().x, 1, 1e-4f);
  EXPECT_LT(b->angularVelocity().z, -0.1f);
  // The velocity of a point on the rim has the spin in it.
  Vector3 top = b->GetPointVelocity(b->worldCenterOfMass() + Vector3(0, 0.5f, 0));
  EXPECT_GT(top.x, b->velocity().x);
}

TEST_F(PhysicsBodiesTest, ConstraintsFreezeAxesUnderAPushAndCanBeLifted) {
  struct Case {
    const char* name;
    int constraints;
    bool y_kept, turn_kept, x_kept;
  };
  const Case cases[] = {
      {"vertical position and all rotations", eng::kFreezePositionY | eng::kFreezeRotation, true, true, false},
      {"everything", eng::kFreezeAll, true, true, true},
      {"nothing", eng::kFreezeNone, false, false, false},
      {"rotation only", eng::kFreezeRotation, false, true, false},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    Rigidbody* b = Body("soldier", {0, 3, 0});
    b->SetConstraints(c.constraints);
    for (int i = 0; i < 50; ++i) {
      // A side push high on the body: it would slide and tip over.
      b->AddForceAtPosition({20, 0, 0}, b->transform()->position() + Vector3(0, 0.5f, 0));
      Frames(1, 0.02);
    }
    const eng::Transform& t = *b->transform();
    EXPECT_EQ(std::abs(t.position().y - 3) < 1e-4f, c.y_kept) << c.name << " y " << t.position().y;
    EXPECT_EQ(Quaternion::Angle(t.rotation(), Quaternion::identity()) < 0.01f, c.turn_kept) << c.name;
    EXPECT_EQ(std::abs(t.position().x) < 1e-4f, c.x_kept) << c.name << " x " << t.position().x;
  }
  // Lifted again: gravity takes it.
  Rigidbody* b = Body("held", {10, 3, 0});
  b->SetConstraints(eng::kFreezePosition);
  Frames(10, 0.02);
  EXPECT_NEAR(b->transform()->position().y, 3, 1e-5f);
  b->SetConstraints(eng::kFreezeNone);
  Frames(10, 0.02);
  EXPECT_LT(b->transform()->position().y, 2.9f);
}

TEST_F(PhysicsBodiesTest, MovesSleepAndCentreOfMass) {
  Ground();
  // A kinematic pusher moved with MovePosition shoves a dynamic crate.
  Rigidbody* pusher = Body("pusher", {-3, 0.5f, 0});
  pusher->SetKinematic(true);
  Rigidbody* crate = Body("crate", {0, 0.5f, 0});
  Frames(5, 0.02);
  for (int i = 0; i < 60; ++i) {
    pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
    Frames(1, 0.02);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-3f);
  EXPECT_GT(crate->transform()->position().x, 0.8f) << "pushed out of the way";

  // MoveRotation turns a kinematic body.
  pusher->MoveRotation(Quaternion::Euler(0, 90, 0));
  Frames(1, 0.02);
  EXPECT_LT(Quaternion::Angle(pusher->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

  // Sleep and wake.
  Rigidbody* ball = Body("ball", {5, 4, 0});
  ball->Sleep();
  EXPECT_TRUE(ball->IsSleeping());
  Frames(10, 0.02);
  EXPECT_NEAR(ball->transform()->position().y, 4, 1e-5f) << "asleep in the air";
  ball->WakeUp();
  EXPECT_FALSE(ball->IsSleeping());
  Frames(10, 0.02);
  EXPECT_LT(ball->transform()->position().y, 3.9f);

  // The centre of mass: by default the middle of the colliders, or where it is set.
  Object* o = Make("club");
  o->transform().SetPosition({0, 20, 0});
  o->AddComponent<BoxCollider>()->center = {0, 1, 0};
  auto* club = o->AddComponent<Rigidbody>();
  club->SetUseGravity(false);
  Frames(1, 0.02);
  EXPECT_NEAR(club->centerOfMass().y, 1, 1e-4f);
  EXPECT_NEAR(club->worldCenterOfMass().y, 21, 1e-4f);
  club->SetCenterOfMass({0, 0.25f, 0});
  Frames(1, 0.02);
  EXPECT_NEAR(club->worldCenterOfMass().y, 20.25f, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 20, 1e-4f) << "moving the centre moves nothing";
  club->ResetCenterOfMass();
  Frames(1, 0.02);
  EXPECT_NEAR(club->worldCenterOfMass().y, 21, 1e-4f);
}

TEST_F(PhysicsBodiesTest, NonFiniteInputIsRefusedAndTheWorldGoesOn) {
  Ground();
  Rigidbody* victim = Body("victim", {0, 3, 0});
  Rigidbody* other = Body("other", {3, 3, 0});
  Frames(5, 0.02);
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* line;
  };
  const Case cases[] = {
      {"NaN force", [&] { victim->AddForce({kNaN, 0, 0}); }, "AddForce on victim"},
      {"infinite impulse", [&] { victim->AddForce({0, kInf, 0}, ForceMode::Impulse); }, "AddForce on victim"},
      {"NaN torque", [&] { victim->AddTorque({0, kNaN, 0}); }, "AddTorque on victim"},
      {"NaN point", [&] { victim->AddForceAtPosition({1, 0, 0}, {kNaN, 0, 0}); }, "AddForceAtPosition on victim"},
      {"NaN velocity", [&] { victim->SetVelocity({kNaN, 0, 0}); }, "SetVelocity on victim"},
      {"infinite spin", [&] { victim->SetAngularVelocity({kInf, 0, 0}); }, "SetAngularVelocity on victim"},
      {"NaN mass", [&] { victim->SetMass(kNaN); }, "SetMass on victim"},
      {"zero mass", [&] { victim->SetMass(0); }, "SetMass on victim refused mass 0"},
      {"negative mass", [&] { victim->SetMass(-2); }, "SetMass on victim refused mass -2"},
      {"NaN move", [&] { victim->MovePosition({0, kNaN, 0}); }, "MovePosition on victim"},
      {"NaN rotation", [&] { victim->MoveRotation({kNaN, 0, 0, 1}); }, "MoveRotation on victim"},
      {"NaN transform", [&] { victim->transform()->SetPosition({kNaN, 0, 0}); }, "Rigidbody on victim"},
  };
  for (const Case& c : cases) {
    log.clear();
    Vector3 before = victim->transform()->position();
    c.act();
    Frames(3, 0.02);
    EXPECT_EQ(LinesWith(c.line), 1) << c.name;
    EXPECT_EQ(victim->mass(), 1) << c.name;
    Vector3 p = victim->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
    EXPECT_LT((p - before).magnitude(), 0.5f) << c.name;
    Vector3 q = other->position();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) << c.name;
    if (c.name == std::string("NaN transform")) victim->transform()->SetPosition(before);
  }
}

}  // namespace

namespace BANNERET_UNIT {

using eng::CapsuleCollider;
using eng::RaycastHit;

// A body's colliders and its children's make one shape that moves with it.
TEST_F(PhysicsBodiesTest, CollidersOnABodyAndItsChildrenMoveWithIt) {
  Ground();
  Object* root = Make("horse");
  root->transform().SetPosition({0, 3, 0});
  root->AddComponent<BoxCollider>()->size = {1, 1, 2};
  auto* body = root->AddComponent<Rigidbody>();
  body->SetConstraints(eng::kFreezeRotation);
  Object* head = Make("head", &root->transform());
  head->transform().SetPosition({0, 3.75f, 1.25f});
  auto* head_box = head->AddComponent<BoxCollider>();
  head_box->size = {0.5f, 0.5f, 0.5f};
  Object* weapon = Make("weapon", &head->transform());
  weapon->transform().SetPosition({0, 3.75f, 2.5f});
  auto* blade = weapon->AddComponent<BoxCollider>();
  blade->is_trigger = true;

  Frames(150, 1.0 / 60);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f) << "rests on its own box";
  EXPECT_NEAR(head->transform().position().y, 1.25f, 0.03f) << "the head came down with it";
  EXPECT_NEAR(weapon->transform().position().z, 2.5f, 1e-3f);

  struct Case {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    eng::Collider* collider;
  };
  const Case cases[] = {
      {"the body's own box", {0, 5, 0}, Vector3::down(), root->GetComponent<BoxCollider>()},
      {"the child's box", {0, 5, 1.25f}, Vector3::down(), head_box},
      {"the trigger, carried along", {0, 5, 2.5f}, Vector3::down(), blade},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit)) << c.name;
    EXPECT_EQ(hit.collider, c.collider) << c.name;
    EXPECT_EQ(hit.rigidbody, body) << c.name;
    EXPECT_EQ(hit.root(), &root->transform()) << c.name;
    EXPECT_EQ(c.collider->attachedRigidbody(), body) << c.name;
  }

  // A disabled child leaves the body's shape at once; enabled again it is back.
  head_box->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 1.25f}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "ground");
  head_box->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 5, 1.25f}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, head_box);

  // Without the body the colliders are static again and stay where they are.
  body->SetEnabled(false);
  EXPECT_EQ(head_box->attachedRigidbody(), nullptr);
  ASSERT_TRUE(Physics::Raycast({0, 5, 1.25f}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, head_box);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Back on, the body takes its colliders again; a body on the weapon takes the blade.
  body->SetEnabled(true);
  EXPECT_EQ(head_box->attachedRigidbody(), body);
  EXPECT_EQ(blade->attachedRigidbody(), body);
  auto* weapon_body = weapon->AddComponent<Rigidbody>();
  weapon_body->SetKinematic(true);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(blade->attachedRigidbody(), weapon_body);
  EXPECT_EQ(head_box->attachedRigidbody(), body);
  eng::Runtime::Get().Destroy(weapon_body);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(blade->attachedRigidbody(), body);
}

TEST_F(PhysicsBodiesTest, CollidersChangeAtRunTime) {
  Ground();
  Object* o = Make("soldier");
  o->transform().SetPosition({0, 1, 0});
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 2;
  auto* body = o->AddComponent<Rigidbody>();
  body->SetConstraints(eng::kFreezeRotation);
  Frames(60, 1.0 / 60);
  EXPECT_NEAR(o->transform().position().y, 1, 0.03f);

  // Death: the capsule shrinks and the body sinks to its new height.
  capsule->height = 1;
  Frames(60, 1.0 / 60);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
  // Its centre moves up: the body rises on it.
  capsule->center = {0, 0.5f, 0};
  Frames(60, 1.0 / 60);
  EXPECT_NEAR(o->transform().position().y, 0, 0.03f);
  // Made a trigger, it falls through the ground.
  capsule->is_trigger = true;
  Frames(30, 1.0 / 60);
  EXPECT_LT(o->transform().position().y, -0.5f);
}

// The write-back leaves a transform alone while its body stays within a hair of it: a body
// at rest marks nothing (no write counted, nothing below it on the moved list), one that
// creeps is written once it is that far off, and one that moves is written every step.
class PhysicsWriteBackTest : public test::EngineTest {};

TEST_F(PhysicsWriteBackTest, ABodyWithinAHairOfItsTransformWritesNothing) {
  struct Case {
    const char* name;
    float speed;         // units per second along x, gravity off
    bool writes_a_step;  // every step writes the transform
    bool ever_writes;    // some step of the 50 writes it
  };
  const Case cases[] = {
      {"at rest", 0, false, false},
      {"creeping 1e-4 a second", 1e-4f, false, true},
      {"walking", 1.5f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Object* o = Make("body");
    o->transform().SetPosition({0, 5, 0});
    o->AddComponent<eng::CapsuleCollider>();
    Object* hand = Make("hand", &o->transform());
    hand->AddComponent<SphereCollider>()->is_trigger = true;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    eng::Runtime::Get().Step(0.02);
    rb->SetVelocity({c.speed, 0, 0});
    eng::Runtime::Get().Step(0.02);
    int writing_steps = 0;
    for (int step = 0; step < 50; ++step) {
      (void)hand->transform().position();  // read, as the sync reads the hand's trigger
      const uint64_t writes = eng::Transform::writeCount();
      std::vector<eng::Transform*> moved;
      eng::Transform::TakeMoved(moved);
      eng::Runtime::Get().Step(0.02);
      const bool wrote = eng::Transform::writeCount() != writes;
      writing_steps += wrote;
      if (c.writes_a_step) {
        EXPECT_TRUE(wrote) << "step " << step;
      }
      EXPECT_LE(std::abs(o->transform().position().x - rb->position().x), 1e-5f) << "step " << step;
      EXPECT_FALSE(rb->IsSleeping());
    }
    EXPECT_EQ(writing_steps > 0, c.ever_writes);
    if (!c.writes_a_step) {
      EXPECT_LT(writing_steps, 25);
    }
    EXPECT_NEAR(o->transform().position().x, rb->position().x, 1e-5f);
  }
}

// A body's own capsule keeps its place in the body's shape while the body moves, without
// being read again; made a trigger, it stands where the body is now, not where it was last
// read: moved by the write-back, or by game code writing the transform.
TEST_F(PhysicsWriteBackTest, ABodysCapsuleMadeATriggerStandsWhereTheBodyIsNow) {
  struct Case {
    const char* name;
    float speed;     // along x, gravity off
    float moved_to;  // x the transform is written to, or 0
  };
  const Case cases[] = {
      {"moved by the write-back", 5, 0},
      {"moved by its transform", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Object* o = Make("soldier");
    o->transform().SetPosition({0, 5, 0});
    auto* capsule = o->AddComponent<eng::CapsuleCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(eng::kFreezeRotation);
    eng::Runtime::Get().Step(0.02);
    rb->SetVelocity({c.speed, 0, 0});
    for (int step = 0; step < 10; ++step) eng::Runtime::Get().Step(0.02);
    if (c.moved_to != 0) {
      o->transform().SetPosition({c.moved_to, 5, 0});
      Physics::SyncTransforms();
    }
    const float x = o->transform().position().x;
    ASSERT_GT(x, 0.9f);
    capsule->is_trigger = true;
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, &hit, 20, Physics::kAllLayers, eng::QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 6, 1e-2f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, Physics::kAllLayers, eng::QueryTriggers::Collide))
        << "nothing is left where the body started";
  }
}

}  // namespace
