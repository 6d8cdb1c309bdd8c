// Objects, components and the frame: creation calls, order, enable/disable, destroy.
#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Borrowed pointer to the running fixture's trace vector. It is null except between the end of the
// fixture's SetUp and the end of its TearDown, and while it is null Trace drops what it is given.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

// Records each engine callback as "tag.Callback". The tag is read when the callback runs, so one
// component can appear in a trace under two names if the tag changes between calls.
class Tracer : public eng::Behaviour {
  ENG_COMPONENT(Tracer, eng::Behaviour)
 public:
  std::string tag = "t";
  void Awake() override { Trace(tag + ".Awake"); }
  void OnEnable() override { Trace(tag + ".OnEnable"); }
  void Start() override { Trace(tag + ".Start"); }
  void FixedUpdate() override { Trace(tag + ".FixedUpdate"); }
  void Update() override { Trace(tag + ".Update"); }
  void LateUpdate() override { Trace(tag + ".LateUpdate"); }
  void OnGUI() override { Trace(tag + ".OnGUI"); }
  void OnDisable() override { Trace(tag + ".OnDisable"); }
  void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};
ENG_DEFINE_COMPONENT(Tracer)

class Thrower : public eng::Behaviour {
  ENG_COMPONENT(Thrower, eng::Behaviour)
 public:
  // The exception text matters: the logging test looks for "index 7" at the end of the logged
  // line.
  void Update() override { throw std::out_of_range("index 7"); }
};
ENG_DEFINE_COMPONENT(Thrower)

class Derived : public Tracer {
  // Names Tracer, not eng::Behaviour, as its base. The lookup test relies on this when it asks for
  // a Tracer and expects to get a Derived.
  ENG_COMPONENT(Derived, Tracer)
};
ENG_DEFINE_COMPONENT(Derived)

class LifecycleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace = &trace;
  }
  // The base teardown runs first, while g_trace still points at a live vector, so callbacks made
  // during it have somewhere to write. The pointer is cleared before the fixture, and trace with
  // it, goes away.
  void TearDown() override {
    EngineTest::TearDown();
    g_trace = nullptr;
  }
  // On an active object AddComponent runs Awake and OnEnable before it returns, so those two are
  // traced with the default tag "t" and later calls use the given one. Under an inactive object
  // neither has run yet, so they carry the given tag when they come.
  Tracer* AddTracer(eng::Object* o, const std::string& tag) {
    auto* t = o->AddComponent<Tracer>();
    t->tag = tag;
    return t;
  }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, FrameOrderAndStartOnce) {
  auto* o = Make("A");
  trace.clear();
  AddTracer(o, "a");  // Awake/OnEnable ran with the default tag
  // The fixed step equals the frame time passed below, which gives one FixedUpdate per frame.
  eng::Runtime::Get().fixed_delta_time = 0.02f;
  Frames(1, 0.02);
  Frames(1, 0.02);
  // The GUI pass runs the GUI calls once per GUI event, so fold repeats.
  std::vector<std::string> folded;
  // An entry is dropped only when it and the last kept entry are both a.OnGUI. The GUI calls of
  // the two frames stay apart because other callbacks come between them.
  for (const auto& t : trace)
    if (folded.empty() || t != "a.OnGUI" || folded.back() != "a.OnGUI") folded.push_back(t);
  // The first frame runs from a.Start to the first a.OnGUI. The second begins again at
  // a.FixedUpdate, which shows that Start did not repeat.
  std::vector<std::string> want = {"t.Awake", "t.OnEnable",    "a.Start",  "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                   "a.OnGUI", "a.FixedUpdate", "a.Update", "a.LateUpdate",  "a.OnGUI"};
  EXPECT_EQ(folded, want);
}

// Starts come once a component is enabled on an active object, however late, and in the
// order the components were made, whatever order they turned ready in.
TEST_F(LifecycleTest, StartsWaitForReadinessAndKeepCreationOrder) {
  // Picks out the entries ending in ".Start", which is six characters long. The size test comes
  // first because size() - 6 is unsigned and would wrap round on a shorter entry.
  auto starts = [&] {
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (t.size() > 6 && t.compare(t.size() - 6, 6, ".Start") == 0) out.push_back(t);
    return out;
  };
  auto* hidden = Make("hidden");
  hidden->SetActive(false);
  AddTracer(hidden, "first");
  auto* shown = Make("shown");
  auto* second = AddTracer(shown, "second");
  // The component was enabled when added, so it was ready for a moment. Disabling it before the
  // frame must still hold its Start back.
  second->SetEnabled(false);
  AddTracer(Make("third"), "third");
  Frames(1);
  EXPECT_EQ(starts(), std::vector<std::string>{"third.Start"});
  trace.clear();
  second->SetEnabled(true);  // ready again after it left the list
  // The two become ready in the reverse of creation order, second and then first, yet the starts
  // are expected as first, second.
  hidden->SetActive(true);
  Frames(1);
  EXPECT_EQ(starts(), (std::vector<std::string>{"first.Start", "second.Start"}));
  trace.clear();
  // Switching a started component's object off and on makes it ready again, but must not bring a
  // second Start.
  hidden->SetActive(false);
  hidden->SetActive(true);
  Frames(2);
  EXPECT_TRUE(starts().empty());
  // Made ready and destroyed before the next frame: never started, nothing left behind.
  auto* gone = Make("gone");
  AddTracer(gone, "gone");
  // The tracer is waiting for its Start when it is destroyed. An entry left in the waiting list
  // would show up as gone.Start in the next frame.
  eng::Runtime::Get().DestroyNow(gone);
  Frames(1);
  EXPECT_TRUE(starts().empty());
}

TEST_F(LifecycleTest, FixedStepsCatchUpAndStopAtTimeScaleZero) {
  auto* o = Make("A");
  AddTracer(o, "a");
  // Counts afresh from trace on each call, so clearing trace also resets the count.
  auto count = [&] { return std::count(trace.begin(), trace.end(), "a.FixedUpdate"); };
  Frames(1, 0.1);  // five steps of 0.02
  EXPECT_EQ(count(), 5);
  eng::Time::SetTimeScale(0);
  trace.clear();
  // At normal scale these ten frames would owe 50 fixed steps. With the scale at zero they owe
  // none, while the unscaled delta keeps running.
  Frames(10, 0.1);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
  EXPECT_GT(eng::Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(LifecycleTest, DisabledComponentAndInactiveObjectGetNoCalls) {
  auto* o = Make("A");
  auto* t = AddTracer(o, "a");
  auto* p = Make("P");
  auto* child = Make("C", &p->transform());
  AddTracer(child, "c");
  Frames(1);
  // Two separate ways to fall silent: a is disabled itself, while c stays enabled but sits under
  // an inactive parent. The trace is cleared afterwards because the switches themselves cause
  // OnDisable calls.
  t->SetEnabled(false);
  p->SetActive(false);
  trace.clear();
  Frames(2);
  // The streamed message is evaluated only if the check fails, and then trace has an entry, so
  // front() is not called on an empty vector.
  EXPECT_TRUE(trace.empty()) << trace.front();
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, EnableDisableCallsFollowEffectiveState) {
  auto* p = Make("P");
  p->SetActive(false);
  auto* c = Make("C", &p->transform());
  trace.clear();
  auto* t = AddTracer(c, "c");
  EXPECT_TRUE(trace.empty());  // no Awake under an inactive parent
  t->tag = "c";
  p->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  trace.clear();
  // Only the first of these four changes alters whether the component is effectively on. The
  // second repeats it, and switching the parent makes no difference to a component that is itself
  // disabled.
  t->SetEnabled(false);
  t->SetEnabled(false);
  p->SetActive(false);
  p->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable"}));
  trace.clear();
  // Reparenting under an inactive object disables.
  t->SetEnabled(true);
  auto* off = Make("Off");
  off->SetActive(false);
  // The component's own flag stays on. The move alone makes it effectively off, so exactly one
  // OnDisable follows the OnEnable.
  c->transform().SetParent(&off->transform());
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnEnable", "c.OnDisable"}));
}

// The cached activeInHierarchy against the walk up the parents it stands for, after each
// change that can move it.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChange) {
  auto* a = Make("A");
  auto* b = Make("B", &a->transform());
  auto* c = Make("C", &b->transform());
  auto* d = Make("D", &c->transform());
  auto* off = Make("Off");
  off->SetActive(false);
  AddTracer(d, "d");
  // Works out the expected state by combining activeSelf from the object up to its root, and does
  // so for each object the runtime holds, so copies made by a step are checked too.
  auto check = [&](const std::string& step) {
    for (const auto& o : eng::Runtime::Get().objects()) {
      bool want = true;
      for (eng::Transform* t = &o->transform(); t; t = t->parent()) want = want && t->gameObject()->activeSelf();
      EXPECT_EQ(o->activeInHierarchy(), want) << step << ": " << o->name;
    }
  };
  // The steps build on each other: each one starts from the hierarchy the previous one left, so
  // changing their order changes what they test.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"middle off", [&] { b->SetActive(false); }},
      {"child made under an inactive one", [&] { Make("E", &c->transform()); }},
      {"moved out from under it", [&] { c->transform().SetParent(&a->transform()); }},
      {"moved under an inactive root", [&] { c->transform().SetParent(&off->transform(), false); }},
      {"root on", [&] { off->SetActive(true); }},
      {"a copy of an inactive object", [&] { eng::Instantiate(*b); }},
      {"a copy under an inactive parent", [&] { eng::Instantiate(*c, &b->transform()); }},
      {"leaf off", [&] { d->SetActive(false); }},
      {"its parent off", [&] { c->SetActive(false); }},
      {"leaf on under an inactive parent", [&] { d->SetActive(true); }},
      {"made a root", [&] { c->transform().SetParent(nullptr); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    check(name);
  }
  // After the first pair, the calls on d come from middle off, moved out, moved under Off, root on
  // and leaf off. The other steps leave d's effective state alone, and the copies stay silent
  // because they are inactive from the start.
  EXPECT_EQ(trace, (std::vector<std::string>{"t.Awake", "t.OnEnable", "d.OnDisable", "d.OnEnable", "d.OnDisable",
                                             "d.OnEnable", "d.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsGoEmpty) {
  auto* o = Make("A");
  auto* child = Make("B", &o->transform());
  auto* t = AddTracer(child, "b");
  eng::Ref<eng::Object> ro = o;
  eng::Ref<Tracer> rt = t;
  Frames(1);
  trace.clear();
  // Only the parent is passed, yet the child's component must go too, which is why rt is expected
  // to empty along with ro.
  eng::Destroy(o);
  EXPECT_TRUE(ro);  // until the end of the frame
  EXPECT_EQ(eng::Object::Find("A"), o);
  Frames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rt);
  EXPECT_EQ(rt.get(), nullptr);
  EXPECT_EQ(eng::Object::Find("A"), nullptr);
  // A destroy asked outside the frame does not get this frame's calls either.
  EXPECT_EQ(trace, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyComponentWithDelay) {
  auto* o = Make("A");
  auto* t = AddTracer(o, "a");
  eng::Ref<Tracer> r = t;
  eng::Destroy(t, 0.05f);
  // Four frames reach 0.04, short of the 0.05 delay, and two more reach 0.06. Five frames would
  // land right on the limit, where float rounding could decide.
  Frames(4, 0.01);
  EXPECT_TRUE(r);
  Frames(2, 0.01);
  EXPECT_FALSE(r);
  EXPECT_EQ(o->GetComponent<Tracer>(), nullptr);
  EXPECT_NE(o->GetComponent<eng::Transform>(), nullptr);
}

TEST_F(LifecycleTest, ExceptionInOneComponentIsLoggedAndFrameGoesOn) {
  auto* o = Make("Boom");
  o->AddComponent<Thrower>();
  // The tracer sits on another object and is made after the throwing one, so x.Update shows that
  // the frame carried on.
  AddTracer(Make("Other"), "x");
  Frames(1);
  EXPECT_TRUE(LogHas("Boom Thrower.Update: index 7"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "x.Update"), trace.end());
}

TEST_F(LifecycleTest, FindByNameTagAndComponentLookups) {
  auto* a = Make("Game");
  a->tag = "Player";
  auto* inactive = Make("Game2");
  // Two objects now share the name, and Find is expected to return the active one.
  inactive->name = "Game";
  inactive->SetActive(false);
  auto* child = Make("Kid", &a->transform());
  auto* d = child->AddComponent<Derived>();
  EXPECT_EQ(eng::Object::Find("Game"), a);
  EXPECT_EQ(eng::Object::Find("nobody"), nullptr);
  EXPECT_EQ(eng::Object::FindWithTag("Player"), a);
  EXPECT_EQ(child->GetComponent<Tracer>(), d);  // base type matches
  EXPECT_EQ(a->GetComponentInChildren<Tracer>(), d);
  // The search upwards begins at the object itself, so the child's own transform is found before
  // its parent's.
  EXPECT_EQ(child->GetComponentInParent<eng::Transform>(), &child->transform());
  EXPECT_EQ(a->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(eng::Runtime::Get().FindObjectOfType<Derived>(), d);
}

TEST_F(LifecycleTest, TransformHierarchyAndPoses) {
  auto* p = Make("P");
  p->transform().SetLocalPosition(eng::Vector3(1, 0, 0));
  p->transform().SetLocalRotation(eng::Quaternion::Euler(0, 90, 0));
  p->transform().SetLocalScale(eng::Vector3(2, 2, 2));
  auto* c = Make("C", &p->transform());
  c->transform().SetLocalPosition(eng::Vector3(0, 0, 1));
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
  // then moved by the parent's (1, 0, 0) to (3, 0, 0).
  eng::Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 3, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
  EXPECT_NEAR(p->transform().InverseTransformPoint(w).z, 1, 1e-5);
  // Reparent keeping the world pose, then not keeping it.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().localPosition().x, 3, 1e-5);
  EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
  // With false the local values stay as they are and the world pose changes instead, so local x is
  // still 3.
  c->transform().SetParent(&p->transform(), false);
  EXPECT_NEAR(c->transform().localPosition().x, 3, 1e-5);
  // Sibling order and find by path.
  auto* d = Make("D", &p->transform());
  Make("E", &d->transform());
  // D was added after C. Moving it to the front pushes C from index 0 to 1.
  d->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->transform().GetChild(0), &d->transform());
  EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(p->transform().Find("D/E")->gameObject()->name, "E");
  EXPECT_EQ(p->transform().Find("D/X"), nullptr);
  EXPECT_EQ(d->transform().root(), &p->transform());
  // No cycles.
  p->transform().SetParent(&d->transform());
  // D is a child of P, so the request would close a loop. It is refused and P stays a root.
  EXPECT_EQ(p->transform().parent(), nullptr);
}

}  // namespace
