// Trigger and collision calls: enter, stay and exit per fixed step, who gets them, in which
// order, what a collision holds, and destroying things from inside a call.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::Collider;
using eng::Collision;
using eng::Object;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Vector3;

// Writes "object: event other" for every call it gets.
class Recorder : public eng::Behaviour, public eng::ContactReceiver {
 public:
  std::vector<std::string>* out = nullptr;
  std::function<void(Recorder&, const std::string& event, Collider& other)> then;
  Collision last;

  void OnTriggerEnter(Collider& o) override { Note("trigger enter", o); }
  void OnTriggerStay(Collider& o) override { Note("trigger stay", o); }
  void OnTriggerExit(Collider& o) override { Note("trigger exit", o); }
  void OnCollisionEnter(const Collision& c) override { Hit("collision enter", c); }
  void OnCollisionStay(const Collision& c) override { Hit("collision stay", c); }
  void OnCollisionExit(const Collision& c) override { Hit("collision exit", c); }

 private:
  void Hit(const std::string& event, const Collision& c) {
    if (event == "collision enter") last = c;
    Note(event, *c.collider);
  }
  void Note(const std::string& event, Collider& other) {
    out->push_back(gameObject()->name.str() + ": " + event + " " + other.gameObject()->name.str());
    if (then) then(*this, event, other);
  }
};

// A Recorder that takes only the calls it names, into its own list.
class Picky : public Recorder {
 public:
  uint32_t events = 0;
  uint32_t contactEvents() const override { return events; }
};

class PhysicsContactsTest : public test::EngineTest {
 protected:
  Recorder* Listen(Object* o) {
    auto* r = o->AddComponent<Recorder>();
    r->out = &calls;
    return r;
  }
  Object* TriggerBox(const std::string& name, const Vector3& at) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->is_trigger = true;
    return o;
  }
  // A kinematic body with a small solid ball, moved by its transform.
  Object* Blade(const std::string& name, const Vector3& at) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<SphereCollider>()->radius = 0.1f;
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    return o;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& c : calls) n += c == line;
    return n;
  }
  std::vector<std::string> calls;
};

TEST_F(PhysicsContactsTest, ATriggerOverlappedForFiveStepsStaysFiveTimesInTheSameOrderEachRun) {
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    eng::Runtime::Reset();
    calls.clear();
    Object* gate = TriggerBox("gate", {0, 0, 0});
    Object* post = TriggerBox("post", {0.6f, 0, 0});  // overlaps the gate's edge
    Object* blade = Blade("blade", {-5, 0, 0});
    Listen(gate);
    Listen(post);
    Listen(blade);
    Frames(2, 0.02);
    for (int i = 0; i < 5; ++i) {
      blade->transform().SetPosition({0.3f, 0, 0});  // inside both
      Frames(1, 0.02);
    }
    blade->transform().SetPosition({-5, 0, 0});
    Frames(3, 0.02);
    run = calls;
  }
  const std::vector<std::string>& calls = runs[0];
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(Count("gate: trigger enter blade"), 1);
  EXPECT_EQ(Count("gate: trigger stay blade"), 5);
  EXPECT_EQ(Count("gate: trigger exit blade"), 1);
  EXPECT_EQ(Count("blade: trigger enter gate"), 1);
  EXPECT_EQ(Count("blade: trigger stay gate"), 5);
  EXPECT_EQ(Count("blade: trigger exit gate"), 1);
  EXPECT_EQ(Count("blade: trigger stay post"), 5);
  EXPECT_EQ(Count("gate: trigger stay post"), 0) << "two static triggers never meet";
  // The first step: each pair its enter then its first stay, pairs in creation order.
  ASSERT_GE(calls.size(), 8u);
  const std::vector<std::string> first(calls.begin(), calls.begin() + 8);
  EXPECT_EQ(first, (std::vector<std::string>{"gate: trigger enter blade", "blade: trigger enter gate",
                                             "gate: trigger stay blade", "blade: trigger stay gate",
                                             "post: trigger enter blade", "blade: trigger enter post",
                                             "post: trigger stay blade", "blade: trigger stay post"}));
}

// Hundreds of pairs met in one step (the pair index grows while the step's pairs are
// gathered): each gets its one enter and a stay every step, none is merged with another.
TEST_F(PhysicsContactsTest, HundredsOfPairsInOneStepEachGetTheirOwnCalls) {
  constexpr int kBlades = 300;
  Object* gate = TriggerBox("gate", {0, 0, 0});
  gate->GetComponent<BoxCollider>()->size = {200, 1, 200};
  Listen(gate);
  for (int i = 0; i < kBlades; ++i) Blade("blade" + std::to_string(i), {-60.0f + 0.4f * i, 0, 0});
  Frames(3, 0.02);
  std::set<std::string> entered;
  int enters = 0;
  for (const auto& c : calls)
    if (c.rfind("gate: trigger enter ", 0) == 0) {
      entered.insert(c);
      ++enters;
    }
  EXPECT_EQ(enters, kBlades);
  EXPECT_EQ(entered.size(), static_cast<size_t>(kBlades)) << "one enter for each blade";
  EXPECT_EQ(Count("gate: trigger stay blade7"), 3);
  EXPECT_EQ(Count("gate: trigger stay blade299"), 3);
}

TEST_F(PhysicsContactsTest, ChildCollidersReportToTheirObjectAndToTheBodys) {
  Object* rider = Make("rider");
  rider->transform().SetPosition({-5, 0, 0});
  rider->AddComponent<Rigidbody>()->SetKinematic(true);
  Object* sword = Make("sword", &rider->transform());
  sword->transform().SetPosition({-4, 0, 0});
  sword->AddComponent<BoxCollider>()->is_trigger = true;
  Object* enemy = Make("enemy");
  enemy->transform().SetPosition({0, 0, 0});
  enemy->AddComponent<BoxCollider>();
  Listen(rider);
  Listen(sword);
  Listen(enemy);
  Frames(1, 0.02);
  rider->transform().SetPosition({-1, 0, 0});  // the sword reaches the enemy, the rider not
  Frames(1, 0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"sword: trigger enter enemy", "rider: trigger enter enemy",
                                             "enemy: trigger enter sword", "sword: trigger stay enemy",
                                             "rider: trigger stay enemy", "enemy: trigger stay sword"}));
}

TEST_F(PhysicsContactsTest, ACollisionGivesTheOtherColliderRelativeVelocityAndContactPoints) {
  Object* ground = Make("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
  Object* ball = Make("ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->AddComponent<SphereCollider>();
  auto* body = ball->AddComponent<Rigidbody>();
  Recorder* on_ball = Listen(ball);
  Recorder* on_ground = Listen(ground);
  float speed = 0;
  while (Count("ball: collision enter ground") == 0 && eng::Time::time() < 3) {
    speed = body->velocity().y;
    Frames(1, 0.02);
  }
  ASSERT_EQ(Count("ball: collision enter ground"), 1);
  ASSERT_EQ(Count("ground: collision enter ball"), 1);
  const Collision& c = on_ball->last;
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject(), ground);
  // The ball's speed as the step began, before the ground stopped it.
  EXPECT_NEAR(c.relativeVelocity.y, speed, 1e-4f);
  EXPECT_LT(speed, -6.5f);
  EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-4f);
  ASSERT_FALSE(c.contacts.empty());
  for (const eng::ContactPoint& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.1f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "from the ground towards the ball";
    EXPECT_EQ(p.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(p.otherCollider, ground->GetComponent<BoxCollider>());
  }
  const Collision& g = on_ground->last;
  EXPECT_EQ(g.rigidbody, body);
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
  ASSERT_FALSE(g.contacts.empty());
  EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-3f);

  Frames(10, 0.02);
  EXPECT_GE(Count("ball: collision stay ground"), 10);
  ball->transform().SetPosition({0, 5, 0});
  Frames(1, 0.02);
  EXPECT_EQ(Count("ball: collision exit ground"), 1);
  EXPECT_EQ(Count("ground: collision exit ball"), 1);
}

// Calls may destroy or disable anything; a pair whose collider left gets no more calls,
// and every other pair still gets its own.
TEST_F(PhysicsContactsTest, DestroyingInsideACallLeavesTheOtherCallsIntact) {
  Object* blade = Blade("blade", {-5, 0, 0});
  std::vector<Object*> targets;
  for (const char* name : {"suicidal", "victim", "disabler", "bystander"}) {
    Object* t = TriggerBox(name, {0, 0, 0});
    targets.push_back(t);
    Listen(t);
  }
  Listen(blade);
  Object* victim = targets[1];
  targets[0]->GetComponent<Recorder>()->then = [](Recorder& self, const std::string& e, Collider&) {
    if (e == "trigger enter") eng::Destroy(self.gameObject());
  };
  blade->GetComponent<Recorder>()->then = [victim](Recorder&, const std::string& e, Collider& other) {
    if (e == "trigger enter" && other.gameObject() == victim) {
      eng::Destroy(victim);
      // Components added during a call do not upset the delivery either.
      victim->AddComponent<Recorder>()->out = nullptr;
    }
  };
  bool disabled_once = false;
  targets[2]->GetComponent<Recorder>()->then = [&](Recorder&, const std::string& e, Collider& other) {
    if (e == "trigger enter" && !disabled_once) {
      disabled_once = true;
      other.SetEnabled(false);
    }
  };
  Frames(1, 0.02);
  blade->transform().SetPosition({0, 0, 0});
  Frames(1, 0.02);
  // The blade was made first, so each pair calls the blade's side first.
  // The suicidal target destroys itself in its enter: its pair stops there.
  EXPECT_EQ(Count("blade: trigger enter suicidal"), 1);
  EXPECT_EQ(Count("suicidal: trigger enter blade"), 1);
  EXPECT_EQ(Count("blade: trigger stay suicidal"), 0);
  // The blade destroyed the victim before the victim's own call.
  EXPECT_EQ(Count("blade: trigger enter victim"), 1);
  EXPECT_EQ(Count("victim: trigger enter blade"), 0);
  // The disabler took the blade's collider out: nothing more for the blade this step.
  EXPECT_EQ(Count("disabler: trigger enter blade"), 1);
  EXPECT_EQ(Count("blade: trigger stay disabler"), 0);
  EXPECT_EQ(Count("bystander: trigger enter blade"), 0);
  Frames(2, 0.02);
  EXPECT_EQ(Count("bystander: trigger enter blade"), 0) << "the blade's collider is out";
  EXPECT_EQ(Count("blade: trigger exit disabler"), 0) << "a collider that leaves gets no exits";
  blade->GetComponent<SphereCollider>()->SetEnabled(true);
  Frames(1, 0.02);
  EXPECT_EQ(Count("bystander: trigger enter blade"), 1);
  EXPECT_EQ(Count("disabler: trigger enter blade"), 2);
  EXPECT_EQ(Count("blade: trigger enter suicidal"), 1) << "destroyed at the end of its frame";
  EXPECT_EQ(Count("blade: trigger enter victim"), 1);
}

}  // namespace

namespace BANNERET_UNIT {

// Which pairs make calls at all.
TEST_F(PhysicsContactsTest, WhoMeetsWhom) {
  struct Side {
    bool body, kinematic, trigger;
  };
  struct Case {
    const char* name;
    Side a, b;
    const char* call;  // what `a` gets, or null for nothing
  };
  const Case cases[] = {
      {"dynamic on static", {true, false, false}, {false, false, false}, "a: collision enter b"},
      {"kinematic on static", {true, true, false}, {false, false, false}, nullptr},
      {"kinematic on kinematic", {true, true, false}, {true, true, false}, nullptr},
      {"kinematic on dynamic", {true, true, false}, {true, false, false}, "a: collision enter b"},
      {"static trigger, static collider", {false, false, true}, {false, false, false}, nullptr},
      {"static trigger, kinematic body", {false, false, true}, {true, true, false}, "a: trigger enter b"},
      {"two triggers on bodies", {true, true, true}, {true, true, true}, "a: trigger enter b"},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    calls.clear();
    Object* objects[2];
    const Side* sides[2] = {&c.a, &c.b};
    for (int i = 0; i < 2; ++i) {
      objects[i] = Make(i == 0 ? "a" : "b");
      objects[i]->transform().SetPosition({0, i * 0.9f, 0});  // overlapping a little
      objects[i]->AddComponent<BoxCollider>()->is_trigger = sides[i]->trigger;
      if (sides[i]->body) {
        auto* r = objects[i]->AddComponent<Rigidbody>();
        r->SetKinematic(sides[i]->kinematic);
        r->SetUseGravity(false);
      }
      Listen(objects[i]);
    }
    Frames(1, 0.02);
    if (c.call) {
      EXPECT_EQ(Count(c.call), 1) << c.name;
    } else {
      EXPECT_TRUE(calls.empty()) << c.name << ": " << (calls.empty() ? "" : calls[0]);
    }
  }
}

}  // namespace

namespace BANNERET_UNIT {

// A receiver that names the calls it takes gets those and no others, while the other
// side's receivers (taking all) get every call as before.
TEST_F(PhysicsContactsTest, AReceiverGetsOnlyTheCallsItTakes) {
  using R = eng::ContactReceiver;
  const std::pair<const char*, uint32_t> cases[] = {
      {"enters", R::kTriggerEnter | R::kCollisionEnter},
      {"stays", R::kTriggerStay | R::kCollisionStay},
      {"exits", R::kTriggerExit | R::kCollisionExit},
      {"triggers", R::kTriggerEnter | R::kTriggerStay | R::kTriggerExit},
      {"collision enters and exits", R::kCollisionEnter | R::kCollisionExit},
      {"nothing", 0},
  };
  const std::pair<const char*, uint32_t> events[] = {
      {"trigger enter", R::kTriggerEnter},     {"trigger stay", R::kTriggerStay},
      {"trigger exit", R::kTriggerExit},       {"collision enter", R::kCollisionEnter},
      {"collision stay", R::kCollisionStay},   {"collision exit", R::kCollisionExit},
  };
  for (const auto& [name, mask] : cases) {
    eng::Runtime::Reset();
    calls.clear();
    std::vector<std::string> picked;
    Object* ground = Make("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    Object* gate = TriggerBox("gate", {10, 0.5f, 0});
    Object* ball = Make("ball");
    ball->transform().SetPosition({0, 1, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Listen(ground);
    Listen(gate);
    auto* picky = ball->AddComponent<Picky>();
    picky->out = &picked;
    picky->events = mask;
    Frames(40, 0.02);  // lands and rests
    gate->transform().SetPosition({0, 0.5f, 0});
    Frames(3, 0.02);
    gate->transform().SetPosition({10, 0.5f, 0});
    Frames(1, 0.02);
    ball->transform().SetPosition({0, 5, 0});
    Frames(1, 0.02);
    // The other sides saw every call once each way.
    ASSERT_EQ(Count("ground: collision enter ball"), 1) << name;
    ASSERT_EQ(Count("ground: collision exit ball"), 1) << name;
    ASSERT_GE(Count("ground: collision stay ball"), 10) << name;
    ASSERT_EQ(Count("gate: trigger enter ball"), 1) << name;
    ASSERT_EQ(Count("gate: trigger exit ball"), 1) << name;
    ASSERT_GE(Count("gate: trigger stay ball"), 1) << name;
    for (const auto& [event, bit] : events) {
      const std::string other = event[0] == 't' ? "gate" : "ground";
      const int all = Count(other + ": " + event + " ball");
      const int got = static_cast<int>(std::count(picked.begin(), picked.end(), "ball: " + std::string(event) + " " + other));
      EXPECT_EQ(got, (mask & bit) ? all : 0) << name << ": " << event;
    }
  }
}

// The world's list of an object's receivers follows the components joining and leaving
// while a pair stays in touch.
TEST_F(PhysicsContactsTest, ReceiversThatJoinOrLeaveMidContactAreSeenAtTheNextStep) {
  Object* ground = Make("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
  Object* ball = Make("ball");
  ball->transform().SetPosition({0, 0.49f, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  Frames(5, 0.02);
  ASSERT_TRUE(calls.empty());
  Recorder* first = Listen(ball);
  Frames(3, 0.02);
  EXPECT_EQ(Count("ball: collision stay ground"), 3);
  EXPECT_EQ(Count("ball: collision enter ground"), 0) << "the pair met before";
  // One leaves and another takes its place in the same frame.
  eng::Destroy(first);
  Frames(1, 0.02);
  calls.clear();
  auto* second = ball->AddComponent<Picky>();
  second->out = &calls;
  second->events = eng::ContactReceiver::kCollisionExit;
  Frames(3, 0.02);
  EXPECT_TRUE(calls.empty()) << calls.front();
  ball->transform().SetPosition({0, 5, 0});
  Frames(1, 0.02);
  EXPECT_EQ(calls, std::vector<std::string>{"ball: collision exit ground"});
}

}  // namespace
