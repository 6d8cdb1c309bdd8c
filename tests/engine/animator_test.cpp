// The animation controller: parameters, the state machine, layers and blend trees, state
// behaviours, clip events, the look-at pass, frame order, culling and controller files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"
#include "interface/windows/set_bool.h"
#include "support/bone_writer.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::AnimationClip;
using eng::Animator;
using eng::AnimatorConditionMode;
using eng::AnimatorController;
using eng::AnimatorControllerParameterType;
using eng::AssetRef;
using eng::ClipBuilder;
using eng::Quaternion;
using eng::Transform;
using eng::Vector3;
using eng::WrapMode;

// Every call a probe received, "tag.method:argument", in order.
std::vector<std::string> g_calls;

class animator_probe : public eng::Behaviour {
  ENG_COMPONENT(animator_probe, eng::Behaviour)
 public:
  std::string tag_name = "probe";
  void Strike() { g_calls.push_back(tag_name + ".Strike"); }
  void Mark(std::string s) { g_calls.push_back(tag_name + ".Mark:" + s); }
  static void Reflect(eng::TypeBuilder<animator_probe>& t) {
    t.Field("tag_name", &animator_probe::tag_name)
        .Method("Strike", &animator_probe::Strike)
        .Method("Mark", &animator_probe::Mark);
  }
};
ENG_DEFINE_COMPONENT(animator_probe)

// Sets the look-at in the IK pass, as the game's event relay does.
class look_probe : public eng::Behaviour {
  ENG_COMPONENT(look_probe, eng::Behaviour)
 public:
  Vector3 target;
  float weight = 1, body = 0, clamp = 0;
  std::vector<int> layers;
  void OnAnimatorIK(int layer) {
    layers.push_back(layer);
    auto* a = GetComponent<Animator>();
    a->SetLookAtPosition(target);
    a->SetLookAtWeight(weight, body, 1, 0, clamp);
  }
  static void Reflect(eng::TypeBuilder<look_probe>& t) { t.Method("OnAnimatorIK", &look_probe::OnAnimatorIK); }
};
ENG_DEFINE_COMPONENT(look_probe)

using test::bone_writer;

// Counts its state's calls.
class state_counter : public eng::StateMachineBehaviour {
  ENG_STATE_BEHAVIOUR(state_counter)
 public:
  int enters = 0, updates = 0, exits = 0;
  void OnStateEnter(Animator&, const eng::AnimatorStateInfo&, int) override { ++enters; }
  void OnStateUpdate(Animator&, const eng::AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator&, const eng::AnimatorStateInfo&, int) override { ++exits; }
  static void Reflect(eng::TypeBuilder<state_counter>& t) { t.Field("enters", &state_counter::enters); }
};
ENG_DEFINE_STATE_BEHAVIOUR(state_counter)

class AnimatorTest : public test::ResourceContentTest {
 protected:
  void SetUp() override {
    ResourceContentTest::SetUp();
    g_calls.clear();
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((content_ / rel).parent_path());
    std::ofstream(content_ / rel) << text;
  }
  // "Soldier" facing +z: Hips/Spine/Chest/Neck/Head up the middle, Chest/ArmR to the side.
  eng::Object* Rig() {
    eng::Object* rig = Make("Soldier");
    Transform* hips = &Make("Hips", &rig->transform())->transform();
    hips->SetLocalPosition({0, 1, 0});
    Transform* spine = &Make("Spine", hips)->transform();
    spine->SetLocalPosition({0, 0.2f, 0});
    Transform* chest = &Make("Chest", spine)->transform();
    chest->SetLocalPosition({0, 0.2f, 0});
    Transform* neck = &Make("Neck", chest)->transform();
    neck->SetLocalPosition({0, 0.2f, 0});
    Make("Head", neck)->transform().SetLocalPosition({0, 0.1f, 0});
    Make("ArmR", chest)->transform().SetLocalPosition({0.3f, 0, 0});
    return rig;
  }
  // Holds a bone's x (and optionally y) at a value; loops over 1 s.
  static AssetRef<AnimationClip> Hold(const std::string& name, float x, const char* bone = "Hips") {
    return ClipBuilder(name).Wrap(WrapMode::Loop).Length(1).Position(bone, 0, {x, 1, 0}).Build();
  }
  // The bone's x runs 0 -> 10 over `length` seconds, once.
  static AssetRef<AnimationClip> Slide(const std::string& name, float length) {
    return ClipBuilder(name).Position("Hips", 0, {0, 1, 0}).Position("Hips", length, {10, 1, 0}).Build();
  }
  static float X(eng::Object* rig, const char* path = "Soldier/Hips") {
    return rig->transform().Find(std::string(path).substr(8))->localPosition().x;
  }
  static Animator* Attach(eng::Object* rig, const AssetRef<AnimatorController>& c) {
    auto* a = rig->AddComponent<Animator>();
    a->runtimeAnimatorController = c;
    return a;
  }
  // idle <-> attack on the bool "attack"; attack goes back after its end, and its SetBool
  // puts the bool off as it ends.
  static AssetRef<AnimatorController> AttackController() {
    auto c = AnimatorController::Create("soldier");
    c->AddParameter("attack", AnimatorControllerParameterType::Bool);
    c->AddLayer("Base");
    c->AddState(0, "idle", Hold("idle", 0));
    auto& attack = c->AddState(0, "attack", Slide("attack", 0.5f));
    auto* reset = new SetBool();
    reset->bool_name = "attack";
    reset->bool_set = false;
    attack.behaviours.emplace_back(reset);
    attack.behaviours.push_back(std::make_shared<state_counter>());
    auto& in = c->AddTransition(c->layers[0].states[0], "attack");
    in.duration = 0.125f;
    AnimatorController::AddCondition(in, AnimatorConditionMode::If, "attack");
    auto& out = c->AddTransition(c->layers[0].states[1], "idle");
    out.hasExitTime = true;
    out.exitTime = 1;
    out.duration = 0.125f;
    return c;
  }
};

// ---- the state machine ----

TEST_F(AnimatorTest, MovesToAttackOnABoolAndBackAfterExitTime) {
  constexpr double dt = 1.0 / 16;  // exact in binary, so the counts below are exact
  eng::Object* rig = Rig();
  Animator* a = Attach(rig, AttackController());
  Frames(2, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.idle"));
  EXPECT_FALSE(a->IsInTransition(0));

  a->SetBool("attack", true);
  Frames(1, dt);  // the transition starts
  ASSERT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).length, 0.5f);
  Frames(2, dt);  // 0.125 s later it is done
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(X(rig), 2.5f);  // a quarter of the slide to 10
  EXPECT_TRUE(a->GetBool("attack"));

  Frames(5, dt);
  EXPECT_FALSE(a->IsInTransition(0));
  Frames(1, dt);  // the slide's end: the way back starts
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("idle"));
  Frames(2, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // The state's exit behaviour put the bool off, so it stays in idle.
  EXPECT_FALSE(a->GetBool("attack"));
  EXPECT_EQ(a->GetBehaviour<state_counter>()->exits, 1);
  Frames(20, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(a->GetBehaviour<state_counter>()->enters, 1);
  EXPECT_FLOAT_EQ(X(rig), 0);
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndBehavioursSeeEachCall) {
  auto c = AnimatorController::Create("hits");
  c->AddParameter("hit", AnimatorControllerParameterType::Trigger);
  c->AddLayer("Base");
  c->AddState(0, "idle", Hold("idle", 0));
  auto& hit = c->AddState(0, "hit", Slide("hit", 0.25f));
  hit.behaviours.push_back(std::make_shared<state_counter>());
  auto& any = c->AddAnyStateTransition(0, "hit");
  any.duration = 0;
  any.canTransitionToSelf = false;
  AnimatorController::AddCondition(any, AnimatorConditionMode::If, "hit");
  auto& back = c->AddTransition(c->layers[0].states[1], "idle");
  back.hasExitTime = true;
  back.exitTime = 1;
  back.duration = 0;

  eng::Object* rig = Rig();
  Animator* a = Attach(rig, c);
  constexpr double dt = 1.0 / 16;
  Frames(1, dt);
  a->SetTrigger("hit");
  Frames(1, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("hit"));
  Frames(10, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  auto* counter = a->GetBehaviour<state_counter>();
  EXPECT_EQ(counter->enters, 1);  // the trigger was used up by its transition
  EXPECT_EQ(counter->exits, 1);
  EXPECT_EQ(counter->updates, 4);  // 0.25 s at 1/16 s a frame

  // A trigger reset before the machine looks at it fires nothing.
  a->SetTrigger("hit");
  a->ResetTrigger("hit");
  Frames(3, dt);
  EXPECT_EQ(counter->enters, 1);
  // Any-state transitions are taken from any state, but not into the state itself here.
  a->SetTrigger("hit");
  Frames(1, dt);
  a->SetTrigger("hit");
  Frames(1, dt);
  EXPECT_EQ(counter->enters, 2);
}

TEST_F(AnimatorTest, ADampedFloatFollowsTheScalarSmoothDamp) {
  auto c = AnimatorController::Create("damped");
  c->AddParameter("speed", AnimatorControllerParameterType::Float).defaultFloat = 1;
  Animator* a = Attach(Rig(), c);
  struct Step {
    float target, damp, dt;
  };
  const Step steps[] = {{4, 0.3f, 0.02f}, {4, 0.3f, 0.02f}, {4, 0.3f, 0.1f},  {-2, 0.5f, 0.05f},
                        {-2, 0.5f, 0.05f}, {0, 10, 1},       {0, 0.1f, 0.016f}, {3, 0, 0.02f}};
  float value = 1, velocity = 0;
  for (const Step& s : steps) {
    a->SetFloat("speed", s.target, s.damp, s.dt);
    value = eng::Mathf::SmoothDamp(value, s.target, velocity, s.damp, eng::Mathf::Infinity, s.dt);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), value) << s.target << " " << s.damp << " " << s.dt;
  }
  // Set plainly, the value is there at once and the damping starts again from rest.
  a->SetFloat("speed", 7);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 7);
  a->SetFloat(Animator::StringToHash("speed"), 5, 0.3f, 0.02f);
  velocity = 0;
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), eng::Mathf::SmoothDamp(7, 5, velocity, 0.3f, eng::Mathf::Infinity, 0.02f));
}

TEST_F(AnimatorTest, PlayCrossFadeSpeedAndExitTimesInEachLoop) {
  auto c = AnimatorController::Create("moves");
  c->AddParameter("go", AnimatorControllerParameterType::Bool);
  c->AddParameter("pace", AnimatorControllerParameterType::Float).defaultFloat = 1;
  c->AddLayer("Base");
  c->AddState(0, "walk", Hold("walk", 0)).speedParameter = "pace";
  c->AddState(0, "run", Hold("run", 10));
  // With an exit time below 1 the condition is looked at from that point of every loop.
  auto& t = c->AddTransition(c->layers[0].states[0], "run");
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  t.duration = 0;
  AnimatorController::AddCondition(t, AnimatorConditionMode::If, "go");

  eng::Object* rig = Rig();
  Animator* a = Attach(rig, c);
  Frames(7, 0.1);  // walk at 0.7
  a->SetBool("go", true);
  Frames(1, 0.1);  // 0.8: inside this loop's window
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("run"));

  a->SetBool("go", false);
  a->Play("walk", 0, 0);
  Frames(1, 0.1);
  a->SetBool("go", true);
  Frames(2, 0.1);  // 0.3: before the exit time
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("walk"));
  Frames(3, 0.1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("run"));

  // Play at a normalised time; the speed parameter and the Animator's speed multiply.
  a->SetBool("go", false);
  a->Play("walk", 0, 0.25f);
  a->SetFloat("pace", 0.5f);
  a->speed = 0.5f;
  Frames(1, 0.2);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 0.2f * 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
  a->speed = 1;
  a->SetFloat("pace", 1);

  // CrossFade blends over a share of the current state's length; in fixed time, seconds.
  a->CrossFade("run", 0.5f, 0);
  Frames(1, 0.1);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);
  Frames(2, 0.1);
  EXPECT_NEAR(X(rig), 6, 1e-4f);  // 0.3 of 0.5 s toward 10
  Frames(3, 0.1);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("run"));
  a->CrossFadeInFixedTime("walk", 0.2f, 0, 0.5f);
  Frames(1, 0.1);
  EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  EXPECT_NEAR(X(rig), 5, 1e-4f);
  Frames(1, 0.1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("walk"));
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("run")));
}

TEST_F(AnimatorTest, OverrideLayersTakeTheirWeightOverTheirMaskAndBlendTreesMixByThreshold) {
  auto c = AnimatorController::Create("layers");
  c->AddParameter("speed", AnimatorControllerParameterType::Float);
  c->AddLayer("Base");
  auto& move = c->AddState(0, "move");
  move.blend_parameter = "speed";
  move.blend_children = {{Hold("stand", 0), 0}, {Hold("walk", 4), 1}, {Hold("run", 10), 3}};
  auto& upper = c->AddLayer("Upper", 0.5f);
  upper.mask = {"Hips/Spine/Chest/ArmR"};
  c->AddState(1, "raise",
              ClipBuilder("raise").Wrap(WrapMode::Loop).Length(1)
                  .Position("Hips/Spine/Chest/ArmR", 0, {0.3f, 0.8f, 0})
                  .Position("Hips", 0, {100, 1, 0})
                  .Build());

  eng::Object* rig = Rig();
  Transform* arm = rig->transform().Find("Hips/Spine/Chest/ArmR");
  Animator* a = Attach(rig, c);
  struct Case {
    float speed, x;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {1, 4}, {2, 7}, {3, 10}, {9, 10}};
  for (const Case& k : cases) {
    a->SetFloat("speed", k.speed);
    Frames(1, 0.05);
    // The upper layer's hips key is outside its mask.
    EXPECT_NEAR(X(rig), k.x, 1e-4f) << k.speed;
    // Half of the upper layer over the arm's rest pose, every frame alike.
    EXPECT_NEAR(arm->localPosition().y, 0.4f, 1e-5f) << k.speed;
  }
  a->SetLayerWeight(1, 0);
  Frames(1, 0.05);
  EXPECT_NEAR(arm->localPosition().y, 0, 1e-5f);
  a->SetLayerWeight(1, 1);
  Frames(1, 0.05);
  EXPECT_NEAR(arm->localPosition().y, 0.8f, 1e-5f);
  EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1);
}

TEST_F(AnimatorTest, DisablingKeepsTheStateOnlyWhenAskedAndRootMotionStaysOff) {
  auto c = AttackController();
  eng::Object* rig = Rig();
  Animator* a = Attach(rig, c);
  a->SetBool("attack", true);
  Frames(5, 1.0 / 16);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;

  a->keepAnimatorStateOnDisable = true;
  a->SetEnabled(false);
  Frames(3, 0.05);
  a->SetEnabled(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  EXPECT_TRUE(a->GetBool("attack"));

  a->keepAnimatorStateOnDisable = false;
  rig->SetActive(false);
  rig->SetActive(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FALSE(a->GetBool("attack"));

  // A clip that moves the root: the object stays where the game put it.
  auto walker = AnimatorController::Create("walker");
  walker->AddLayer("Base");
  walker->AddState(0, "walk", ClipBuilder("walk").Position("", 0, {0, 0, 0}).Position("", 1, {0, 0, 5}).Build());
  eng::Object* other = Rig();
  other->transform().SetPosition({3, 0, 0});
  Attach(other, walker);
  Frames(5, 0.1);
  EXPECT_EQ(other->transform().position(), Vector3(3, 0, 0));
}

// ---- bad input ----

TEST_F(AnimatorTest, UnknownNamesLogOnceAndAControllerWithoutStatesStaysIdle) {
  eng::Object* rig = Rig();
  Animator* a = Attach(rig, AttackController());
  a->SetBool("atack", true);
  a->SetBool("atack", true);
  a->SetFloat("attack", 1);  // a bool, not a float
  a->Play("jump");
  EXPECT_FALSE(a->GetBool("atack"));
  int missing = 0, mismatch = 0;
  for (const auto& l : log) {
    missing += l.find("no parameter \"atack\"") != std::string::npos;
    mismatch += l.find("\"attack\" of controller \"soldier\" is a bool, not a float") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(mismatch, 1);
  EXPECT_TRUE(LogHas("no state \"jump\""));
  Frames(2, 0.05);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));

  auto empty = AnimatorController::Create("empty");
  empty->AddParameter("x", AnimatorControllerParameterType::Int);
  empty->AddLayer("Base");
  eng::Object* idle = Rig();
  idle->transform().Find("Hips")->SetLocalPosition({5, 5, 5});
  Animator* b = Attach(idle, empty);
  b->SetInteger("x", 3);
  Frames(3, 0.05);
  EXPECT_EQ(b->GetInteger("x"), 3);
  EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_FALSE(b->IsInTransition(0));
  EXPECT_EQ(idle->transform().Find("Hips")->localPosition(), Vector3(5, 5, 5));
}

// ---- events ----

TEST_F(AnimatorTest, EventsReachEveryComponentTwiceWhileBlendingAndNeverAtWeightZero) {
  auto swing =
      ClipBuilder("swing").Wrap(WrapMode::Loop).Length(1).Position("Hips", 0, {0, 1, 0}).Event(0.5f, "Strike").Build();
  auto wave = ClipBuilder("wave").Wrap(WrapMode::Loop).Length(1).Position("Hips/Spine/Chest/ArmR", 0, {0, 0, 0})
                  .Event(0.25f, "Mark", std::string("wave")).Build();
  auto c = AnimatorController::Create("events");
  c->AddLayer("Base");
  c->AddState(0, "a", swing);
  c->AddState(0, "b", swing);
  c->AddLayer("Upper", 0);
  c->AddState(1, "wave", wave);

  constexpr double dt = 1.0 / 8;
  eng::Object* rig = Rig();
  rig->AddComponent<animator_probe>()->tag_name = "p1";
  rig->AddComponent<animator_probe>()->tag_name = "p2";
  Animator* a = Attach(rig, c);
  Frames(3, dt);  // a at 0.375; the upper layer at weight 0 stays silent
  EXPECT_TRUE(g_calls.empty());

  // Both blending states pass 0.5 in one step: each component hears it twice.
  a->CrossFadeInFixedTime("b", 1, 0, 0.375f);
  Frames(1, dt);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p1.Strike", "p2.Strike", "p1.Strike", "p2.Strike"}));
  g_calls.clear();
  Frames(7, dt);  // the fade ends with both at 1.375
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(a->IsInTransition(0));

  // A state that fades out over this very step has weight 0 at its end: b passes 1.5 silently.
  a->CrossFadeInFixedTime("a", 0.125f, 0, 0);
  Frames(1, dt);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("a"));
  EXPECT_TRUE(g_calls.empty());

  // The upper layer at some weight speaks, once a loop.
  a->SetLayerWeight(1, 0.3f);
  Frames(8, dt);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p1.Mark:wave"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p2.Mark:wave"), 1);
}

// A synced layer plays its source's states in step, under its own weight and mask: the
// pose takes both, the state machine runs once and the events go out once at any split.
TEST_F(AnimatorTest, ASyncedLayerPlaysItsSourcesStatesWithItsOwnWeightAndMaskAndOneSetOfEvents) {
  auto c = AnimatorController::Create("synced");
  c->AddParameter("attack", AnimatorControllerParameterType::Bool);
  c->AddLayer("Base");
  c->AddState(0, "idle", Hold("idle", 0));
  c->AddLayer("Action", 1);
  c->AddState(1, "none");
  auto& swing = c->AddState(1, "swing",
                            ClipBuilder("swing").Wrap(WrapMode::Loop).Length(1)
                                .Position("Hips", 0, {6, 1, 0})
                                .Position("Hips/Spine/Chest/ArmR", 0, {0.3f, 0.8f, 0})
                                .Event(0.5f, "Strike").Build());
  swing.behaviours.push_back(std::make_shared<state_counter>());
  auto& start = c->AddTransition(c->layers[1].states[0], "swing");
  start.duration = 0;
  AnimatorController::AddCondition(start, AnimatorConditionMode::If, "attack");
  auto& upper = c->AddLayer("Upper", 0);
  upper.mask = {"Hips/Spine/Chest/ArmR"};
  upper.syncedLayer = "Action";

  eng::Object* rig = Rig();
  Transform* arm = rig->transform().Find("Hips/Spine/Chest/ArmR");
  rig->AddComponent<animator_probe>();
  Animator* a = Attach(rig, c);
  a->SetBool("attack", true);
  struct Case {
    float action, upper;
    float hips_x, arm_y;  // the whole-body layer moves the hips, both move the arm
  } cases[] = {{1, 0, 6, 0.8f}, {0.5f, 0.5f, 3, 0.6f}, {0.3f, 0.7f, 1.8f, 0.632f}, {0, 1, 0, 0.8f}, {0, 0.5f, 0, 0.4f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.action) + " / " + std::to_string(k.upper));
    a->SetLayerWeight(1, k.action);
    a->SetLayerWeight(2, k.upper);
    g_calls.clear();
    Frames(8, 1.0 / 8);  // one loop of the swing
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Strike"}));
    EXPECT_NEAR(X(rig), k.hips_x, 1e-4f);
    EXPECT_NEAR(arm->localPosition().y, k.arm_y, 1e-4f);
    // The synced layer reports its source's state.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(2).IsName("swing"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(2).normalizedTime, a->GetCurrentAnimatorStateInfo(1).normalizedTime);
  }
  EXPECT_EQ(a->GetBehaviour<state_counter>()->enters, 1);
  // Asking the synced layer for a state asks its source.
  EXPECT_TRUE(a->HasState(2, Animator::StringToHash("none")));
  a->SetBool("attack", false);
  a->Play("none", 2);
  Frames(1, 1.0 / 8);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("none"));
  EXPECT_FALSE(LogHas("warning"));

  // Synced to nothing usable, or with states of its own: refused with the place.
  struct Bad {
    const char* what;
    std::function<void(AnimatorController&)> edit;
    const char* place;
  } bad[] = {
      {"no such layer", [](AnimatorController& k) { k.layers[2].syncedLayer = "Acton"; },
       "layers[2].syncedLayer: no layer \"Acton\""},
      {"itself", [](AnimatorController& k) { k.layers[2].syncedLayer = "Upper"; },
       "layers[2].syncedLayer: \"Upper\" is not a layer with states of its own"},
      {"a synced layer", [](AnimatorController& k) {
         k.layers[1].syncedLayer = "Base";
         k.layers[1].states.clear();
         k.layers[1].anyStateTransitions.clear();
       },
       "layers[2].syncedLayer: \"Action\" is not a layer with states of its own"},
      {"the first layer", [](AnimatorController& k) { k.layers[0].syncedLayer = "Action"; },
       "layers[0].syncedLayer: the first layer plays states of its own"},
      {"states of its own", [](AnimatorController& k) { k.AddState(2, "wave"); },
       "layers[2]: a synced layer plays the states of \"Action\" and has none of its own"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    auto copy = AnimatorController::Create("bad");
    copy->parameters = c->parameters;
    copy->layers = c->layers;
    b.edit(*copy);
    std::string error;
    EXPECT_FALSE(copy->Prepare(&error));
    EXPECT_EQ(error, b.place);
  }
}

TEST_F(AnimatorTest, EventsAStepSpansAreRaisedInTimeOrder) {
  auto clip = ClipBuilder("combo")
                  .Wrap(WrapMode::Loop)
                  .Length(1)
                  .Position("Hips", 0, {0, 1, 0})
                  .Event(0.27f, "Mark", std::string("c"))
                  .Event(0.1f, "Mark", std::string("a"))
                  .Event(0.2f, "Mark", std::string("b"))
                  .Event(0.9f, "Mark", std::string("d"))
                  .Build();
  auto c = AnimatorController::Create("combo");
  c->AddLayer("Base");
  c->AddState(0, "combo", clip);
  eng::Object* rig = Rig();
  rig->AddComponent<animator_probe>();
  Attach(rig, c);
  eng::Runtime::Get().maximum_delta_time = 1;  // long frames
  Frames(1, 0.3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Mark:a", "probe.Mark:b", "probe.Mark:c"}));
  g_calls.clear();
  Frames(1, 0.5);  // to 0.8
  EXPECT_TRUE(g_calls.empty());
  Frames(1, 0.45);  // to 1.25, over the loop's end
  EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Mark:d", "probe.Mark:a", "probe.Mark:b"}));
}

// ---- IK, frame order, culling ----

TEST_F(AnimatorTest, TheLookAtTurnsTheHeadTowardAPointWithinItsLimit) {
  auto c = AnimatorController::Create("look");
  c->AddLayer("Base").iKPass = true;
  c->AddState(0, "idle", Hold("idle", 0));
  eng::Object* rig = Rig();
  Transform* head = rig->transform().Find("Hips/Spine/Chest/Neck/Head");
  Transform* spine = rig->transform().Find("Hips/Spine");
  auto* probe = rig->AddComponent<look_probe>();
  Animator* a = Attach(rig, c);
  EXPECT_EQ(a->GetBoneTransform(eng::HumanBodyBones::Head), head);

  struct Case {
    Vector3 target;
    float weight, body, clamp;
    float head_to_target;  // degrees left between the head's facing and the point
    float head_turn;       // degrees the head faces away from the body
  } cases[] = {
      {{5, 1.7f, 0}, 1, 0, 0, 0, 90},        // to the right, free
      {{-5, 1.7f, 5}, 1, 0, 0, 0, 45},       // ahead to the left
      {{5, 1.7f, -5}, 1, 0, 0.5f, 45, 90},   // behind: within 90 degrees
      {{5, 1.7f, 0}, 0.5f, 0, 0, 45, 45},    // half weight, half way
      {{5, 1.7f, 0}, 1, 1, 0, 0, 90},        // the body helps, the head still gets there
      {{5, 1.7f, 0}, 0, 0, 0, 90, 0},        // no weight: nothing
  };
  for (const Case& k : cases) {
    probe->target = k.target;
    probe->weight = k.weight;
    probe->body = k.body;
    probe->clamp = k.clamp;
    Frames(2, 0.05);  // the same answer frame after frame
    const Vector3 to = k.target - head->position();
    EXPECT_NEAR(Vector3::Angle(head->forward(), to), k.head_to_target, 0.05f) << k.target.x << " " << k.weight;
    EXPECT_NEAR(Vector3::Angle(head->forward(), rig->transform().forward()), k.head_turn, 0.05f) << k.target.x;
    const float spine_turn = Vector3::Angle(spine->forward(), rig->transform().forward());
    if (k.body > 0) EXPECT_GT(spine_turn, 10);
    else EXPECT_NEAR(spine_turn, 0, 0.01f);
  }
  ASSERT_FALSE(probe->layers.empty());
  EXPECT_EQ(probe->layers.back(), 0);
  EXPECT_EQ(probe->layers.size(), 12u);  // once a frame for the one IK layer
}

TEST_F(AnimatorTest, AfterUpdateBoneWritesWinAndCulledControllersWriteNoPoseButRunOn) {
  auto c = AnimatorController::Create("order");
  c->AddLayer("Base");
  c->AddState(0, "pose", ClipBuilder("pose").Wrap(WrapMode::Loop).Length(1).Position("Hips", 0, {5, 1, 0})
                             .Event(0.5f, "Strike").Build());
  eng::Object* rig = Rig();
  rig->AddComponent<animator_probe>();
  Animator* a = Attach(rig, c);
  auto* writer = rig->AddComponent<bone_writer>();
  writer->bone = rig->transform().Find("Hips");

  writer->in_update = true;  // before the Animation phase: the pose overwrites it
  Frames(1, 0.05);
  EXPECT_FLOAT_EQ(X(rig), 5);
  writer->in_late_update = true;  // after it: the component's write stays for the frame
  Frames(1, 0.05);
  EXPECT_FLOAT_EQ(X(rig), -2);
  writer->in_update = writer->in_late_update = false;

  // No renderer under it visible: time, transitions and events go on, no pose is written.
  eng::Object* body = eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, nullptr, false);
  body->transform().SetParent(&rig->transform());
  auto* renderer = body->GetComponent<eng::MeshRenderer>();
  renderer->ForceVisible(false);
  a->Rebind();  // the body is new
  a->cullingMode = eng::AnimatorCullingMode::CullUpdateTransforms;
  Frames(1, 0.05);
  rig->transform().Find("Hips")->SetLocalPosition({7, 1, 0});
  const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  g_calls.clear();
  Frames(10, 0.1);
  EXPECT_TRUE(a->culled());
  EXPECT_FALSE(a->wrotePose());
  EXPECT_FLOAT_EQ(X(rig), 7);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 1, 1e-4f);
  EXPECT_EQ(g_calls, std::vector<std::string>{"probe.Strike"});
  // Culled completely: no events either.
  a->cullingMode = eng::AnimatorCullingMode::CullCompletely;
  g_calls.clear();
  Frames(10, 0.1);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FLOAT_EQ(X(rig), 7);
  // Seen again: the pose is back.
  renderer->ForceVisible(true);
  Frames(1, 0.05);
  EXPECT_TRUE(a->wrotePose());
  EXPECT_FLOAT_EQ(X(rig), 5);
  // Animating always ignores the renderers.
  renderer->ForceVisible(false);
  a->cullingMode = eng::AnimatorCullingMode::AlwaysAnimate;
  rig->transform().Find("Hips")->SetLocalPosition({7, 1, 0});
  Frames(1, 0.05);
  EXPECT_FLOAT_EQ(X(rig), 5);
}

// ---- controller files ----

TEST_F(AnimatorTest, AControllerFileLoadsWithItsClipsAndBehavioursAndAScenePlaysIt) {
  ASSERT_TRUE(eng::SaveClip(*Hold("idle", 0), content_ / "anim/idle.clip.json"));
  ASSERT_TRUE(eng::SaveClip(*Slide("strike", 0.5f), content_ / "anim/strike.clip.json"));
  Write("anim/soldier.controller.json", R"({
    "parameters": [{"name": "attack", "type": "bool"}, {"name": "doing", "type": "int", "default": 2},
                   {"name": "speed", "type": "float", "default": 0.5}, {"name": "hit", "type": "trigger"}],
    "humanBones": {"head": "Hips/Spine/Chest/Neck/Head"},
    "layers": [{"name": "Base", "ikPass": true, "defaultState": "idle", "states": [
      {"name": "idle", "clip": "anim/idle",
       "transitions": [{"to": "attack", "duration": 0, "conditions": [{"parameter": "attack", "mode": "if"}]}]},
      {"name": "attack", "clip": "anim/strike", "tag": "fight",
       "behaviours": [{"type": "SetBool", "fields": {"bool_name": "attack", "bool_set": false}}],
       "transitions": [{"to": "idle", "exitTime": 1, "duration": 0}]},
      {"name": "move", "blendTree": {"parameter": "speed", "children": [
        {"clip": "anim/idle", "threshold": 0}, {"clip": "anim/strike", "threshold": 1, "timeScale": 2}]}}],
      "anyState": [{"to": "move", "canTransitionToSelf": false, "conditions": [{"parameter": "doing", "mode": "equals", "threshold": 7}]}]}]
  })");
  Write("scenes/soldier.json", R"({"objects": [{"name": "Soldier", "components": [
    {"type": "Animator", "fields": {"runtimeAnimatorController": "anim/soldier", "cullingMode": 1}}],
    "children": [{"name": "Hips"}]}]})");
  auto result = eng::LoadSceneFile("scenes/soldier.json");
  ASSERT_TRUE(result.ok()) << result.error;
  Animator* a = result.roots[0]->GetComponent<Animator>();
  ASSERT_TRUE(a->runtimeAnimatorController);
  EXPECT_EQ(a->cullingMode, eng::AnimatorCullingMode::CullUpdateTransforms);
  a->cullingMode = eng::AnimatorCullingMode::AlwaysAnimate;
  EXPECT_EQ(a->GetInteger("doing"), 2);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);
  EXPECT_EQ(a->parameterCount(), 4);

  a->SetBool("attack", true);
  Frames(2, 0.05);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("fight"));
  Frames(12, 0.05);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FALSE(a->GetBool("attack"));  // the file's SetBool ran on the way out
  a->SetInteger("doing", 7);
  Frames(1, 0.05);
  EXPECT_TRUE(a->IsInTransition(0));
  Frames(10, 0.05);
  const auto move = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(move.IsName("move"));
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(move.length, 0.5f * 1 + 0.5f * 0.25f);  // half of 1 s and half of 0.5 s at 2x
}

// An int condition compares with its threshold cut to an int; a threshold no int can hold
// (a damaged file's) equals no value, not the value a plain cast happens to give.
TEST_F(AnimatorTest, AnIntConditionPastTheIntRangeEqualsNoValue) {
  constexpr int kLowest = std::numeric_limits<int>::min();
  const struct {
    AnimatorConditionMode mode;
    float threshold;
    int value;
    bool moves;
  } cases[] = {
      {AnimatorConditionMode::Equals, 1e30f, kLowest, false},
      {AnimatorConditionMode::Equals, -1e30f, kLowest, false},
      {AnimatorConditionMode::Equals, INFINITY, kLowest, false},
      {AnimatorConditionMode::Equals, NAN, kLowest, false},
      {AnimatorConditionMode::NotEqual, 3e9f, kLowest, true},
      {AnimatorConditionMode::Equals, -2147483648.f, kLowest, true},
      {AnimatorConditionMode::Equals, 7.9f, 7, true},
      {AnimatorConditionMode::NotEqual, 7.9f, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " for " << c.value);
    auto ctl = AnimatorController::Create("guard");
    ctl->AddParameter("doing", AnimatorControllerParameterType::Int);
    ctl->AddLayer("Base");
    ctl->AddState(0, "idle", Hold("idle", 0));
    ctl->AddState(0, "guard", Hold("guard", 1));
    auto& to_guard = ctl->AddTransition(ctl->layers[0].states[0], "guard");
    to_guard.duration = 0;
    AnimatorController::AddCondition(to_guard, c.mode, "doing", c.threshold);
    eng::Object* rig = Rig();
    Animator* a = Attach(rig, ctl);
    a->SetInteger("doing", c.value);
    Frames(2, 0.05);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("guard"), c.moves);
    eng::Runtime::Get().DestroyNow(rig);
  }
}

TEST_F(AnimatorTest, AMalformedControllerFileIsRefusedNamingTheFileAndThePlace) {
  ASSERT_TRUE(eng::SaveClip(*Hold("idle", 0), content_ / "anim/idle.clip.json"));
  struct Case {
    const char* text;
    const char* place;
  } cases[] = {
      {R"({"layers": [{"states": [{"name": "idle", "clip": "anim/idle", "transitions": [{"to": "attak"}]}]}]})",
       "layers[0].states[0].transitions[0].to: no state \"attak\""},
      {R"({"layers": [{"states": [{"name": "idle", "clip": "anim/nothing"}]}]})",
       "layers[0].states[0].clip: no clip at \"anim/nothing\""},
      {R"({"parameters": [{"name": "a", "type": "colour"}]})", "parameters[0].type: unknown parameter type"},
      {R"({"parameters": [{"name": "a", "type": "float"}], "layers": [{"states": [{"name": "s",
          "transitions": [{"to": "s", "conditions": [{"parameter": "a", "mode": "if"}]}]}]}]})",
       "layers[0].states[0].transitions[0].conditions[0].mode: does not fit the parameter \"a\""},
      {R"({"layers": [{"states": [{"name": "s", "behaviours": [{"type": "SetBool", "fields": {"bool_nam": "x"}}]}]}]})",
       "layers[0].states[0].behaviours[0].fields: unknown field \"bool_nam\""},
      {R"({"layers": [{"states": [{"name": "s", "speed": "fast"}]}]})", "layers[0].states[0].speed: expected a number"},
      {R"({"layers": [{"stats": []}]})", "layers[0]: unknown key \"stats\""},
      {R"({"layers": [)", "not JSON"},
  };
  int i = 0;
  for (const Case& k : cases) {
    const std::string path = "anim/bad" + std::to_string(i++);
    Write(path + ".controller.json", k.text);
    log.clear();
    EXPECT_FALSE(eng::Resources::Load<AnimatorController>(path)) << k.text;
    EXPECT_TRUE(LogHas(path + ".controller.json")) << k.text;
    EXPECT_TRUE(LogHas(k.place)) << k.place << "\n" << (log.empty() ? "" : log.back());
  }
}

}  // namespace
