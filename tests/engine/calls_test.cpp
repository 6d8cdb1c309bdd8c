// Delayed calls by name, calls by name, routines and scene-bound events.
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Components created by the engine or a scene file can't be handed the test's vector, so they
// record through this pointer. CallsTest aims it at its own member for the length of a test. It is
// null otherwise, and each writer checks it first. Sharing one list between component types lets a
// test compare the order of calls across them.
std::vector<std::string>* g_calls = nullptr;

class Caller : public eng::Behaviour {
  ENG_COMPONENT(Caller, eng::Behaviour)
 public:
  // Prefix of every note, so two Callers can be told apart in one list. It is registered as a
  // field, which lets a scene file set it.
  std::string id = "c";
  int count = 0;
  void A() { Note("A"); }
  void B() { Note("B"); }
  void Tick() { ++count; }
  void Take(int v) { Note("Take" + std::to_string(v)); }
  void Say(std::string s) { Note("Say:" + s); }
  void LoadNextLevel() { Note("LoadNextLevel"); }
  void Note(const std::string& s) {
    if (g_calls) g_calls->push_back(id + "." + s);
  }
  // Calls by name find a method through this list, so a new method has to be added here before
  // Invoke, CallByName or a bound event can reach it. The routines are left out because tests
  // start them directly.
  static void Reflect(eng::TypeBuilder<Caller>& t) {
    t.Field("id", &Caller::id)
        .Method("A", &Caller::A)
        .Method("B", &Caller::B)
        .Method("Tick", &Caller::Tick)
        .Method("Take", &Caller::Take)
        .Method("Say", &Caller::Say)
        .Method("LoadNextLevel", &Caller::LoadNextLevel);
  }

  // Routines write the time they resumed at.
  std::vector<float> stamps;
  // Waits on the scaled clock: at time scale 0.5 the 0.05 s take 0.1 s of real time. The stamp is
  // read from the same clock as the wait.
  eng::Routine Scaled() {
    co_await eng::WaitForSeconds{0.05f};
    stamps.push_back(eng::Time::time());
  }
  eng::Routine Real() {
    co_await eng::WaitForSecondsRealtime{0.05f};
    stamps.push_back(eng::Time::realtimeSinceStartup());
  }
  // Waits before it stamps, so the first entry belongs to the frame after the start, not to the
  // one it was started in. Frame numbers are stored as floats to share the list with the time
  // stamps.
  eng::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await eng::NextFrame{};
      stamps.push_back(static_cast<float>(eng::Time::frameCount()));
    }
  }
  bool flag = false;
  // The condition reads the flag through `this`, so the routine must not be resumed once the
  // component is gone. The two notes show which wait ended, and in what order.
  eng::Routine Until() {
    co_await eng::WaitUntil([this] { return flag; });
    Note("until");
    co_await eng::WaitForEndOfFrame{};
    Note("end-of-frame");
  }
};
ENG_DEFINE_COMPONENT(Caller)

// A method of every argument kind, as remote calls carry them.
class Hit : public eng::Behaviour {
  ENG_COMPONENT(Hit, eng::Behaviour)
 public:
  std::vector<std::string> got;
  // An empty name still leaves the separator behind, so a non-fatal hit from nobody ends in a
  // space: "Damage 4.000000 1 ".
  void Damage(float amount, int material, bool fatal, const std::string& by) {
    got.push_back("Damage " + std::to_string(amount) + " " + std::to_string(material) + " " + (fatal ? "fatal " : "") +
                  by);
  }
  // Takes a vector by value, one by const reference and an object pointer, which may be null and
  // is then written as "none".
  void Aim(eng::Vector2 dir, const eng::Vector3& at, eng::Object* who) {
    got.push_back("Aim " + std::to_string(dir.y) + " " + std::to_string(at.z) + " " + (who ? std::string(who->name) : "none"));
  }
  // A null player is recorded as 0.
  void Owner(eng::NetworkPlayerPtr p) { got.push_back("Owner " + std::to_string(p ? p->actor_number : 0)); }
  static void Reflect(eng::TypeBuilder<Hit>& t) {
    t.Method("Damage", &Hit::Damage).Method("Aim", &Hit::Aim).Method("Owner", &Hit::Owner);
  }
};
ENG_DEFINE_COMPONENT(Hit)

class Other : public eng::Behaviour {
  ENG_COMPONENT(Other, eng::Behaviour)
 public:
  void LoadNextLevel() {
    if (g_calls) g_calls->push_back("other.LoadNextLevel");
  }
  static void Reflect(eng::TypeBuilder<Other>& t) { t.Method("LoadNextLevel", &Other::LoadNextLevel); }
};
ENG_DEFINE_COMPONENT(Other)

// Leaves the scene from inside a call by name, as a kicked player's client does.
class Leaver : public eng::Behaviour {
  ENG_COMPONENT(Leaver, eng::Behaviour)
 public:
  void LoadNextLevel() {
    if (g_calls) g_calls->push_back("leaver.LoadNextLevel");
    // The scene is changed while CallByName is still going through this object's components, so
    // that loop has to cope with losing the object under it.
    eng::SceneManager::LoadScene("calls_next");
  }
  static void Reflect(eng::TypeBuilder<Leaver>& t) { t.Method("LoadNextLevel", &Leaver::LoadNextLevel); }
};
ENG_DEFINE_COMPONENT(Leaver)

class Button : public eng::Behaviour {
  ENG_COMPONENT(Button, eng::Behaviour)
 public:
  eng::Event onClick;
  static void Reflect(eng::TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }
};
ENG_DEFINE_COMPONENT(Button)

class CallsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls = &calls;
  }
  // The base tears down first, while the pointer still leads to a live vector, so a method run
  // during teardown can record. Clearing it afterwards keeps it from dangling once the fixture is
  // destroyed.
  void TearDown() override {
    EngineTest::TearDown();
    g_calls = nullptr;
  }
  Caller* NewCaller(const std::string& id = "c") {
    auto* c = Make(id)->AddComponent<Caller>();
    c->id = id;
    return c;
  }
  std::vector<std::string> calls;
};

TEST_F(CallsTest, DelayedCallsRunByDueTimeInEitherScheduleOrder) {
  for (bool a_first : {true, false}) {
    calls.clear();
    auto* c = NewCaller();
    if (a_first) {
      c->Invoke("A", 0.002f);
      c->Invoke("B", 0.001f);
    } else {
      c->Invoke("B", 0.001f);
      c->Invoke("A", 0.002f);
    }
    // One frame of 0.01 s passes both due times, so the order within that frame can come only from
    // the delays.
    Frames(1, 0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.B", "c.A"})) << "A scheduled first: " << a_first;
  }
}

TEST_F(CallsTest, TiesRunInScheduleOrderAndZeroDelayRunsThisFrame) {
  auto* c = NewCaller();
  c->Invoke("B", 0);
  // A negative delay counts as zero: A does not overtake the B scheduled before it.
  c->Invoke("A", -1);
  c->Invoke("B", 0);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.B", "c.A", "c.B"}));
}

TEST_F(CallsTest, UnknownNameLogsOnceAndDoesNothing) {
  auto* c = NewCaller();
  c->Invoke("Missing", 0);
  c->Invoke("Missing", 0);
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("\"Missing\"") != std::string::npos; }),
            1);
  // A refused name leaves nothing pending.
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(CallsTest, FrozenAtTimeScaleZeroAndRunWhileDisabled) {
  auto* c = NewCaller();
  c->Invoke("A", 0.05f);
  c->SetEnabled(false);
  c->gameObject()->SetActive(false);
  eng::Time::SetTimeScale(0);
  // 0.2 s of real time is four times the delay, yet none of it counts at time scale 0.
  Frames(20, 0.01);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(c->IsInvoking("A"));
  eng::Time::SetTimeScale(1);
  // 0.06 s, one frame more than the delay needs, so rounding in the summed frame times can't hold
  // the call back.
  Frames(6, 0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.A"}));
}

TEST_F(CallsTest, RepeatingCancelAndIsPending) {
  auto* c = NewCaller();
  c->InvokeRepeating("Tick", 0.0f, 0.1f);
  c->Invoke("A", 0.5f);
  Frames(10, 0.1);  // t = 0.1 .. 1.0
  // A range, because 0.1 has no exact binary form and a tick may land on either side of a frame's
  // edge.
  EXPECT_GE(c->count, 9);
  EXPECT_LE(c->count, 10);
  c->CancelInvoke("Tick");
  EXPECT_FALSE(c->IsInvoking("Tick"));
  int n = c->count;
  // Due well within the 2 s that follow, so its absence from the list shows that CancelInvoke
  // without a name drops every pending call.
  c->Invoke("B", 1);
  EXPECT_TRUE(c->IsInvoking());
  c->CancelInvoke();
  Frames(20, 0.1);
  EXPECT_EQ(c->count, n);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.A"}));
}

TEST_F(CallsTest, DroppedWithTheirObjectAndKeptBySurvivors) {
  eng::SceneManager::Register("CallsEmpty", [] {});
  auto* gone = NewCaller("gone");
  auto* kept = NewCaller("kept");
  kept->gameObject()->SurviveSceneChanges();
  gone->Invoke("A", 0.05f);
  kept->Invoke("A", 0.05f);
  eng::SceneManager::LoadScene("CallsEmpty");
  Frames(10, 0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept.A"}));
}

TEST_F(CallsTest, CallByNameReachesEveryEnabledComponentWithTheMethod) {
  auto* o = Make("Level");
  auto* c = o->AddComponent<Caller>();
  o->AddComponent<Other>();
  auto* off = o->AddComponent<Caller>();
  off->id = "off";
  off->SetEnabled(false);
  // Two components answer: the first Caller and Other. The disabled Caller has the method too but
  // is neither called nor counted.
  EXPECT_EQ(o->CallByName("LoadNextLevel"), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.LoadNextLevel", "other.LoadNextLevel"}));
  EXPECT_EQ(o->CallByName("NoSuchMethod"), 0);
  calls.clear();
  o->CallByName("Take", 4);
  // Take wants an int; text is not converted, so the method does not run.
  o->CallByName("Take", std::string("wrong kind"));
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Take4"}));
  (void)c;
}

TEST_F(CallsTest, ACallThatChangesTheSceneEndsTheCallsOfItsObject) {
  eng::SceneManager::Register("calls_next", [] {});
  auto* o = Make("Level");
  o->AddComponent<Leaver>();
  o->AddComponent<Other>();  // gone with the scene before its turn
  // The count covers Leaver alone, and the object is already gone below without a frame being run.
  EXPECT_EQ(o->CallByName("LoadNextLevel"), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"leaver.LoadNextLevel"}));
  EXPECT_EQ(eng::Object::Find("Level"), nullptr);
}

TEST_F(CallsTest, CallsWithSeveralArgumentsAreCheckedAgainstTheMethod) {
  auto* o = Make("Soldier");
  auto* hit = o->AddComponent<Hit>();
  auto player = std::make_shared<eng::NetworkPlayer>();
  player->actor_number = 7;
  o->CallByName("Damage", {2.5f, 3, true, std::string("arrow")});
  o->CallByName("Damage", {4, 1.9f, false, std::string("")});  // an int and a float stand for each other
  // The object travels as a Ref and reaches the method as a plain pointer.
  o->CallByName("Aim", {eng::Vector2(0, 1), eng::Vector3(1, 2, 3), eng::Ref<eng::Object>(o)});
  o->CallByName("Owner", {player});
  EXPECT_EQ(hit->got, (std::vector<std::string>{"Damage 2.500000 3 fatal arrow", "Damage 4.000000 1 ",
                                                "Aim 1.000000 3.000000 Soldier", "Owner 7"}));
  hit->got.clear();
  // Each row breaks the count or the kind of the arguments, and `why` is the part of the log line
  // that must name the problem.
  struct Case {
    const char* method;
    std::vector<eng::Value> args;
    const char* why;
  } bad[] = {
      {"Damage", {2.5f, 3, true}, "takes 4 arguments, given 3"},
      {"Damage", {2.5f, 3, true, std::string("a"), 1}, "takes 4 arguments, given 5"},
      {"Damage", {std::string("2.5"), 3, true, std::string("a")}, "argument 1 should be float, given text"},
      {"Aim", {eng::Vector3(0, 1, 0), eng::Vector3(), eng::Value{}}, "argument 1 should be two floats"},
      {"Owner", {7}, "argument 1 should be player, given int"},
      {"Owner", {}, "takes 1 arguments, given 0"},
  };
  for (const Case& c : bad) {
    // The result counts the components that have the method, even when the arguments are refused
    // and it never runs.
    EXPECT_EQ(o->CallByName(c.method, c.args), 1) << c.method;
    EXPECT_TRUE(LogHas(c.why)) << c.why;
  }
  EXPECT_TRUE(hit->got.empty());
}

TEST_F(CallsTest, RoutinesOnScaledAndRealTime) {
  auto* c = NewCaller();
  c->StartRoutine(c->Scaled());
  c->StartRoutine(c->Real());
  eng::Time::SetTimeScale(0.5f);
  Frames(7, 0.01);  // real 0.07, scaled 0.035
  ASSERT_EQ(c->stamps.size(), 1u);
  EXPECT_GE(c->stamps[0], 0.0499f);  // the real-time one, at the first frame past 0.05
  // The upper bound leaves room for resuming one frame late, at 0.06, if the summed time falls
  // just short of 0.05.
  EXPECT_LE(c->stamps[0], 0.0601f);
  // Eleven frames in all, each worth 0.005 s of scaled time.
  Frames(4, 0.01);  // scaled 0.055
  ASSERT_EQ(c->stamps.size(), 2u);
  EXPECT_GE(c->stamps[1], 0.05f);
}

TEST_F(CallsTest, RoutineFramesConditionsAndEndOfFrame) {
  auto* c = NewCaller();
  // Moves the frame count to 1 before the start, which is why the stamps begin at 2.
  Frames(1);
  c->StartRoutine(c->Frames(3));
  Frames(3);
  EXPECT_EQ(c->stamps, (std::vector<float>{2, 3, 4}));
  c->StartRoutine(c->Until());
  Frames(2);
  EXPECT_TRUE(calls.empty());
  c->flag = true;
  // One frame is enough for both notes: the condition is met during it and the second wait ends at
  // its close.
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.until", "c.end-of-frame"}));
}

TEST_F(CallsTest, RoutinesStopOnDeactivationDestroyAndStop) {
  auto* c = NewCaller();
  auto id = c->StartRoutine(c->Frames(100));
  Frames(2);
  c->StopRoutine(id);
  Frames(2);
  EXPECT_EQ(c->stamps.size(), 2u);
  c->StartRoutine(c->Frames(100));
  Frames(1);
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  Frames(3);
  // Two stamps from the stopped routine and one from before the deactivation.
  EXPECT_EQ(c->stamps.size(), 3u);  // not restarted on reactivation
  c->StartRoutine(c->Frames(100));
  eng::Destroy(c->gameObject());
  // The routine still has most of its 100 frames to go and writes to the component's own list, so
  // resuming it now would write to freed memory.
  Frames(3);  // must not touch the freed component
  // Inactive objects cannot start routines.
  auto* d = NewCaller("d");
  d->gameObject()->SetActive(false);
  EXPECT_FALSE(d->StartRoutine(d->Frames(1)));
}

TEST_F(CallsTest, EventRunsBoundCallsWithArgumentsThenListeners) {
  auto* target = NewCaller("t");
  auto* b = Make("Btn")->AddComponent<Button>();
  b->onClick.AddBound(target, "Take", 3);
  b->onClick.AddBound(target, "A");
  int heard = 0;
  b->onClick.AddListener([&] {
    ++heard;
    calls.push_back("listener");
  });
  b->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"t.Take3", "t.A", "listener"}));
  // Dead targets are skipped.
  eng::Destroy(target->gameObject());
  // Lets the destruction take effect before the event is invoked again.
  Frames(1);
  calls.clear();
  b->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"listener"}));
  EXPECT_EQ(heard, 2);
}

TEST_F(CallsTest, EventFromSceneFile) {
  // The two ids differ in role: the object's "t" is what the references point to, while the one
  // under fields fills Caller::id and so prefixes the notes.
  const char* scene = R"({"objects": [
    {"id": "t", "name": "Target", "components": [{"type": "Caller", "fields": {"id": "t"}}]},
    {"name": "Btn", "components": [{"type": "Button", "fields": {"onClick": [
       {"target": {"ref": "t", "component": "Caller"}, "method": "Say", "argument": {"string": "hi"}},
       {"target": {"ref": "t", "component": "Caller"}, "method": "B"}]}}]}]})";
  auto r = eng::LoadSceneText(scene, "events.json");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* b = r.roots[1]->GetComponent<Button>();
  // Added in code after loading, on top of the calls the scene bound, and it runs after them.
  b->onClick.AddListener([&] { calls.push_back("listener"); });
  b->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"t.Say:hi", "t.B", "listener"}));
}

}  // namespace
