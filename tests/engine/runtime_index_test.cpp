// What the runtime keeps indexed for battle scale: the per-call lists, the heap of delayed
// calls, the name index behind Object::Find and the cached world poses.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Updates, with a script the test can run from inside the pass.
class Walker : public eng::Behaviour {
  ENG_COMPONENT(Walker, eng::Behaviour)
 public:
  std::string id;
  std::function<void()> during_update, during_hit;
  void Hit() {
    Note(id + ".Hit");
    if (during_hit) during_hit();
  }
  static void Reflect(eng::TypeBuilder<Walker>& t) { t.Method("Hit", &Walker::Hit); }

 private:  // overrides declared private, as ENG_COMPONENT leaves them
  void Update() override {
    Note(id + ".Update");
    if (during_update) during_update();
  }
};
ENG_DEFINE_COMPONENT(Walker)

// Only an after-update call of its own.
class Late : public eng::Behaviour {
  ENG_COMPONENT(Late, eng::Behaviour)
 public:
  void LateUpdate() override { Note("late.LateUpdate"); }
};
ENG_DEFINE_COMPONENT(Late)

// No ENG_COMPONENT of its own: it reports Late's description but adds calls.
class LateAndMore : public Late {
 public:
  void FixedUpdate() override { Note("more.FixedUpdate"); }
  void Update() override { Note("more.Update"); }
  void OnGUI() override { Note("more.OnGUI"); }
};

// Inherits Walker's Update through its own description.
class Runner : public Walker {
  ENG_COMPONENT(Runner, Walker)
};
ENG_DEFINE_COMPONENT(Runner)

class RuntimeIndexTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log = &log_;
  }
  void TearDown() override {
    EngineTest::TearDown();
    g_log = nullptr;
  }
  Walker* NewWalker(const std::string& id) {
    auto* w = Make(id)->AddComponent<Walker>();
    w->id = id;
    return w;
  }
  // The calls of one frame whose name ends with `what`.
  std::vector<std::string> Frame(const std::string& what = ".Update") {
    log_.clear();
    Frames(1);
    std::vector<std::string> out;
    for (const auto& s : log_)
      if (s.size() >= what.size() && s.compare(s.size() - what.size(), what.size(), what) == 0) out.push_back(s);
    return out;
  }
  std::vector<std::string> log_;
};

using Calls = std::vector<std::string>;

// Changes made from inside the Update pass: what that pass still calls, and that the next
// frame is back in creation order.
TEST_F(RuntimeIndexTest, UpdatePassFollowsChangesMadeDuringIt) {
  struct Case {
    const char* name;
    std::function<void(std::vector<Walker*>&)> before;  // before the frame
    std::function<void(std::vector<Walker*>&)> during;  // in b's Update
    Calls this_frame, next_frame;
  };
  const Calls all = {"a.Update", "b.Update", "c.Update", "d.Update"};
  const Case cases[] = {
      {"later one disabled",
       {},
       [](std::vector<Walker*>& w) { w[2]->SetEnabled(false); },
       {"a.Update", "b.Update", "d.Update"},
       {"a.Update", "b.Update", "d.Update"}},
      {"later one re-enabled", [](std::vector<Walker*>& w) { w[3]->SetEnabled(false); },
       [](std::vector<Walker*>& w) { w[3]->SetEnabled(true); }, all, all},
      {"earlier one re-enabled",
       [](std::vector<Walker*>& w) { w[0]->SetEnabled(false); },
       [](std::vector<Walker*>& w) { w[0]->SetEnabled(true); },
       {"b.Update", "c.Update", "d.Update"},
       all},
      {"itself disabled and re-enabled",
       {},
       [](std::vector<Walker*>& w) {
         w[1]->SetEnabled(false);
         w[1]->SetEnabled(true);
       },
       all,
       all},
      {"earlier one off and on, later one off",
       {},
       [](std::vector<Walker*>& w) {
         w[0]->SetEnabled(false);
         w[0]->SetEnabled(true);
         w[3]->SetEnabled(false);
       },
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"later one destroyed",
       {},
       [](std::vector<Walker*>& w) { eng::Destroy(w[2]); },
       {"a.Update", "b.Update", "d.Update"},
       {"a.Update", "b.Update", "d.Update"}},
      {"later object deactivated",
       {},
       [](std::vector<Walker*>& w) { w[3]->gameObject()->SetActive(false); },
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"one added: waits a frame, then comes last",
       {},
       [this](std::vector<Walker*>&) { NewWalker("e"); },
       all,
       {"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}},
      {"earlier object's component added",
       {},
       [](std::vector<Walker*>& w) {
         auto* x = w[0]->gameObject()->AddComponent<Walker>();
         x->id = "a2";
       },
       all,
       {"a.Update", "b.Update", "c.Update", "d.Update", "a2.Update"}},
  };
  for (const auto& c : cases) {
    eng::Runtime::Reset();
    std::vector<Walker*> w;
    for (const char* id : {"a", "b", "c", "d"}) w.push_back(NewWalker(id));
    Frames(1);
    if (c.before) c.before(w);
    bool once = true;
    w[1]->during_update = [&] {
      if (once) c.during(w);
      once = false;
    };
    EXPECT_EQ(Frame(), c.this_frame) << c.name;
    EXPECT_EQ(Frame(), c.next_frame) << c.name << " (next frame)";
  }
}

TEST_F(RuntimeIndexTest, ReEnabledComponentsReturnInCreationOrder) {
  std::vector<Walker*> w;
  for (const char* id : {"a", "b", "c", "d", "e"}) w.push_back(NewWalker(id));
  Frames(1);
  for (int i : {3, 0, 2}) w[i]->SetEnabled(false);
  Frames(1);
  for (int i : {2, 3, 0}) w[i]->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}));
  // Destroyed between frames while others toggle: no call to it, no stale entry.
  w[1]->SetEnabled(false);
  eng::Destroy(w[2]);
  w[1]->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "d.Update", "e.Update"}));
  EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "d.Update", "e.Update"}));
}

// A component gets the calls its class overrides, however it is declared.
TEST_F(RuntimeIndexTest, CallsFollowTheOverridesOfTheActualClass) {
  auto* o = Make("O");
  o->AddComponent<Late>();
  o->AddComponent<LateAndMore>();
  o->AddComponent<Runner>()->id = "runner";
  NewWalker("private");
  Frames(1);
  log_.clear();
  Frames(1, 0.02);
  auto has = [&](const std::string& s) { return std::count(log_.begin(), log_.end(), s); };
  EXPECT_EQ(has("late.LateUpdate"), 2);  // Late and LateAndMore
  EXPECT_EQ(has("more.FixedUpdate"), 1);
  EXPECT_EQ(has("more.Update"), 1);
  EXPECT_GE(has("more.OnGUI"), 1);
  EXPECT_EQ(has("runner.Update"), 1);
  EXPECT_EQ(has("private.Update"), 1);
}

// Many due at once, scheduled out of order over several components: by due time, ties in
// scheduling order, whatever the heap does with them.
TEST_F(RuntimeIndexTest, ManyDelayedCallsRunByDueThenScheduleOrder) {
  std::vector<Walker*> w;
  for (int i = 0; i < 40; ++i) w.push_back(NewWalker("w" + std::to_string(i)));
  struct Scheduled {
    float delay;
    int who;
  };
  std::vector<Scheduled> plan;
  for (int i = 0; i < 200; ++i) plan.push_back({0.01f * static_cast<float>((i * 7) % 3), (i * 13) % 40});
  for (const auto& p : plan) w[p.who]->Invoke("Hit", p.delay);
  std::vector<std::string> want;
  for (float delay : {0.0f, 0.01f, 0.02f})
    for (const auto& p : plan)
      if (p.delay == delay) want.push_back("w" + std::to_string(p.who) + ".Hit");
  log_.clear();
  Frames(1, 0.05);
  std::vector<std::string> got;
  for (const auto& s : log_)
    if (s.ends_with(".Hit")) got.push_back(s);
  EXPECT_EQ(got, want);
}

// Most calls cancelled while they wait: the stale keys are dropped on a later frame and
// the rest still run by due time, the in-order ones and the out-of-order ones alike.
TEST_F(RuntimeIndexTest, DelayedCallsAfterMostAreCancelled) {
  std::vector<Walker*> w;
  for (int i = 0; i < 300; ++i) w.push_back(NewWalker("w" + std::to_string(i)));
  for (int i = 0; i < 300; ++i) w[i]->Invoke("Hit", 1.0f + 0.001f * static_cast<float>(i % 2 ? i : 300 - i));
  std::vector<std::pair<float, int>> kept;
  for (int i = 0; i < 300; ++i) {
    if (i % 6 == 0)
      kept.push_back({1.0f + 0.001f * static_cast<float>(i % 2 ? i : 300 - i), i});
    else
      w[i]->CancelInvoke("Hit");
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> want;
  for (const auto& k : kept) want.push_back("w" + std::to_string(k.second) + ".Hit");
  log_.clear();
  Frames(5, 0.1);  // nothing due yet; the stale keys go
  Frames(20, 0.1);
  std::vector<std::string> got;
  for (const auto& s : log_)
    if (s.ends_with(".Hit")) got.push_back(s);
  EXPECT_EQ(got, want);
}

TEST_F(RuntimeIndexTest, DelayedCallsScheduledOrCancelledFromACall) {
  auto* a = NewWalker("a");
  auto* b = NewWalker("b");
  auto* c = NewWalker("c");
  a->Invoke("Hit", 0);
  b->InvokeRepeating("Hit", 0, 0);  // due again at once, but runs once per phase
  c->Invoke("Hit", 0);
  bool first = true;
  a->during_hit = [&] {
    if (!first) return;
    first = false;
    a->Invoke("Hit", 0);     // from inside the phase: waits for the next one
    c->CancelInvoke("Hit");  // due later in this phase: never runs
  };
  EXPECT_EQ(Frame(".Hit"), (Calls{"a.Hit", "b.Hit"}));
  EXPECT_TRUE(a->IsInvoking("Hit"));
  EXPECT_FALSE(c->IsInvoking("Hit"));
  EXPECT_EQ(Frame(".Hit"), (Calls{"b.Hit", "a.Hit"}));  // b's due time is the earlier one
  b->CancelInvoke();
  EXPECT_FALSE(b->IsInvoking());
  EXPECT_TRUE(Frame(".Hit").empty());
  // Dropped with a destroyed component, and not reported as a later one's.
  c->Invoke("Hit", 1);
  eng::Destroy(c->gameObject());
  Frames(1);
  auto* d = NewWalker("d");
  EXPECT_FALSE(d->IsInvoking());
  log_.clear();
  Frames(200);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "c.Hit"), 0);
}

// Find is "the first active object with the name, in creation order" through every change.
TEST_F(RuntimeIndexTest, FindFollowsRenamesActivationAndDestroys) {
  auto* a = Make("A");
  auto* b = Make("B");
  auto* c = Make("C", &b->transform());
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::pair<std::string, eng::Object*>> finds;
  };
  auto* late = Make("L");  // made last
  const Step steps[] = {
      {"as made", {}, {{"A", a}, {"B", b}, {"C", c}, {"D", nullptr}}},
      {"later one renamed to an earlier one's name", [&] { c->name = "A"; }, {{"A", a}, {"C", nullptr}}},
      {"earlier one renamed away", [&] { a->name = std::string("Z"); }, {{"A", c}, {"Z", a}}},
      {"renamed back: creation order again", [&] { a->name = "A"; }, {{"A", a}, {"Z", nullptr}}},
      {"first one deactivated", [&] { a->SetActive(false); }, {{"A", c}}},
      {"its parent deactivated", [&] { b->SetActive(false); }, {{"A", nullptr}, {"B", nullptr}}},
      {"both back",
       [&] {
         a->SetActive(true);
         b->SetActive(true);
       },
       {{"A", a}, {"B", b}}},
      {"appended to", [&] { a->name += "1"; }, {{"A1", a}, {"A", c}}},
      {"copied from another's name", [&] { b->name = a->name; }, {{"A1", a}, {"B", nullptr}}},
      {"destroyed: found until the end of the frame", [&] { eng::Destroy(a); }, {{"A1", a}}},
      {"after the frame", [&] { Frames(1); }, {{"A1", b}, {"A", c}}},
      {"the last-made object takes the name: comes after the older one",
       [&] { late->name = "A1"; },
       {{"A1", b}, {"L", nullptr}}},
      {"the parent and its child destroyed",
       [&] {
         eng::Destroy(b);
         Frames(1);
       },
       {{"A1", late}, {"A", nullptr}}},
  };
  for (const auto& s : steps) {
    if (s.change) s.change();
    for (const auto& [name, want] : s.finds) EXPECT_EQ(eng::Object::Find(name), want) << s.name << ": " << name;
  }
}

// Names emptied by destroy passes stay in the index until a sweep; neither the kept
// empty entries nor the sweep may lose or misplace a live object.
TEST_F(RuntimeIndexTest, FindAcrossManyDestroyedAndReusedNames) {
  auto name = [](int i) { return "U " + std::to_string(i); };
  auto* keep = Make("Keep");
  std::vector<eng::Object*> made;
  for (int i = 0; i < 300; ++i) made.push_back(Make(name(i)));
  for (int batch = 0; batch < 3; ++batch) {  // past the sweep threshold on the way
    for (int i = batch * 100; i < (batch + 1) * 100; ++i) eng::Destroy(made[static_cast<size_t>(i)]);
    Frames(1);
  }
  EXPECT_EQ(eng::Object::Find("Keep"), keep);
  for (int i : {0, 150, 299}) EXPECT_EQ(eng::Object::Find(name(i)), nullptr) << name(i);
  auto* again = Make(name(7));
  keep->name = name(150);  // an emptied name taken by a rename
  auto* later = Make(name(150));
  EXPECT_EQ(eng::Object::Find(name(7)), again);
  EXPECT_EQ(eng::Object::Find(name(150)), keep);  // made first
  keep->name = "Keep";
  EXPECT_EQ(eng::Object::Find(name(150)), later);
  EXPECT_EQ(eng::Object::Find("Keep"), keep);
}

// Objects destroyed from OnDestroy of another tree in the same pass, and trees that
// contain each other in the destroy queue.
class Chain : public eng::Behaviour {
  ENG_COMPONENT(Chain, eng::Behaviour)
 public:
  eng::Ref<eng::Object> next;
  void OnDestroy() override {
    Note("destroy " + gameObject()->name);
    if (next) eng::Destroy(next);
  }
};
ENG_DEFINE_COMPONENT(Chain)

TEST_F(RuntimeIndexTest, DestroyPassesWithNestedAndChainedTrees) {
  auto* root = Make("root");
  auto* kid = Make("kid", &root->transform());
  auto* other = Make("other");
  auto* last = Make("last");
  root->AddComponent<Chain>()->next = other;
  kid->AddComponent<Chain>();
  other->AddComponent<Chain>()->next = last;
  last->AddComponent<Chain>();
  auto* keep = Make("keep");
  eng::Destroy(kid);  // queued before its ancestor
  eng::Destroy(root);
  log_.clear();
  Frames(1);
  EXPECT_EQ(log_, (Calls{"destroy kid", "destroy root", "destroy other", "destroy last"}));
  ASSERT_EQ(eng::Runtime::Get().objects().size(), 1u);
  EXPECT_EQ(eng::Runtime::Get().objects()[0].get(), keep);
  EXPECT_EQ(eng::Object::Find("other"), nullptr);
  EXPECT_EQ(eng::Object::Find("keep"), keep);
  EXPECT_EQ(keep->transform().GetSiblingIndex(), 0);
}

// The world pose as the parents give it, by the plain walk up.
eng::Matrix4x4 Walked(const eng::Transform& t) {
  eng::Matrix4x4 m = eng::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  for (const eng::Transform* p = t.parent(); p; p = p->parent())
    m = eng::Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

TEST_F(RuntimeIndexTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
  auto* g = Make("G");
  auto* p = Make("P", &g->transform());
  auto* c = Make("C", &p->transform());
  auto* other = Make("Other");
  other->transform().SetLocalPosition({5, 0, 0});
  c->transform().SetLocalPosition({0, 0, 1});
  eng::Transform& t = c->transform();
  struct Step {
    const char* name;
    std::function<void()> change;
    int moves;  // whether C's world pose changes: 1 yes, 0 no, -1 not asked (rounding)
  };
  const Step steps[] = {
      {"nothing", [] {}, 0},
      {"grandparent moved",
       [&] { g->transform().SetLocalPosition(g->transform().localPosition() + eng::Vector3(2, 0, 0)); }, 1},
      {"parent turned", [&] { p->transform().SetLocalRotation(eng::Quaternion::Euler(0, 90, 0)); }, 1},
      {"grandparent scaled",
       [&] {
         g->transform().SetLocalScale({2, 2, 2});
       },
       1},
      {"own local changed",
       [&] {
         t.SetLocalPosition({t.localPosition().x, t.localPosition().y, 3});
       },
       1},
      {"a sibling tree moved",
       [&] {
         const eng::Vector3 at = other->transform().localPosition();
         other->transform().SetLocalPosition({at.x, 1, at.z});
       },
       0},
      {"parent moved by its setter",
       [&] {
         p->transform().SetPosition({1, 1, 1});
       },
       1},
      {"reparented keeping the world pose", [&] { t.SetParent(&other->transform()); }, -1},
      {"new parent moved",
       [&] {
         other->transform().Translate({0, 0, 1});
       },
       1},
      {"reparented keeping the local pose", [&] { t.SetParent(&g->transform(), false); }, 1},
      {"made a root keeping the local pose", [&] { t.SetParent(nullptr, false); }, 1},
      {"under the middle again", [&] { t.SetParent(&p->transform(), false); }, 1},
      {"same values written again",
       [&] {
         const eng::Vector3 same = p->transform().localPosition();
         p->transform().SetLocalPosition(same);
       },
       0},
  };
  for (const auto& s : steps) {
    t.position();  // the cache is filled before the change
    const eng::Vector3 before = t.position();
    const uint64_t version = t.poseVersion();
    s.change();
    const eng::Matrix4x4 want = Walked(t);
    const eng::Vector3 at = t.position();
    const eng::Vector3 want_at = want.MultiplyPoint3x4({0, 0, 0});
    EXPECT_NEAR((at - want_at).magnitude(), 0, 1e-4f) << s.name;
    const eng::Matrix4x4 m = t.localToWorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], want.m[i], 1e-4f) << s.name << " matrix " << i;
    EXPECT_NEAR((t.TransformDirection({0, 0, 1}) - want.MultiplyVector({0, 0, 1}).normalized()).magnitude(), 0, 1e-4f)
        << s.name << " rotation";
    if (s.moves >= 0) {
      EXPECT_EQ(t.poseVersion() != version, s.moves == 1) << s.name;
    }
    if (s.moves <= 0) {
      EXPECT_NEAR((at - before).magnitude(), 0, 1e-4f) << s.name;
    }
  }
}

// A setter marks its subtree dirty and stops at a node already dirty, so the order of writes
// and reads decides which nodes are clean when the next write comes. Each case starts from
// a tree read in full: R > M > G, R > S, and a second root O.
TEST_F(RuntimeIndexTest, WritesMarkTheWholeSubtreeForTheNextRead) {
  struct Case {
    const char* name;
    std::function<void(eng::Transform& r, eng::Transform& m, eng::Transform& g, eng::Transform& s, eng::Transform& o)>
        change;
    int moves;  // whether G's world pose changes: 1 yes, 0 no, -1 not asked (rounding)
  };
  using T = eng::Transform;
  const eng::Quaternion turn = eng::Quaternion::Euler(0, 90, 0);
  const Case cases[] = {
      {"root moved",
       [](T& r, T&, T&, T&, T&) {
         r.SetLocalPosition({3, 0, 0});
       },
       1},
      {"root moved twice, nothing read between",
       [](T& r, T&, T&, T&, T&) {
         r.SetLocalPosition({3, 0, 0});
         r.SetLocalPosition({0, 0, 7});
       },
       1},
      {"middle read between two root moves",
       [&](T& r, T& m, T&, T&, T&) {
         r.SetLocalPosition({3, 0, 0});
         m.position();  // R and M clean again, G and S still dirty
         r.SetLocalRotation(turn);
       },
       1},
      {"sibling read between two root moves",
       [&](T& r, T&, T&, T& s, T&) {
         r.SetLocalScale({2, 2, 2});
         s.position();
         r.SetLocalRotation(turn);
       },
       1},
      {"child set, then its parent",
       [&](T&, T& m, T& g, T&, T&) {
         g.SetLocalPosition({0, 0, 4});
         m.SetLocalRotation(turn);
       },
       1},
      {"setters inside an already dirty subtree",
       [](T& r, T& m, T& g, T&, T&) {
         r.SetLocalScale({2, 1, 1});
         m.SetLocalPosition({0, 5, 0});
         g.SetLocalScale({1, 3, 1});
       },
       1},
      {"reparented keeping the local pose, new parent moved after a read",
       [](T&, T&, T& g, T&, T& o) {
         g.SetParent(&o, false);
         g.position();
         o.SetLocalPosition({0, -2, 0});
       },
       1},
      {"reparented under a dirty parent, which moves again",
       [&](T&, T&, T& g, T&, T& o) {
         o.SetLocalPosition({0, -2, 0});
         g.SetParent(&o, false);
         o.SetLocalRotation(turn);
       },
       1},
      {"middle made a root keeping the world pose, old root moved",
       [](T& r, T& m, T&, T&, T&) {
         m.SetParent(nullptr);
         r.SetLocalPosition({9, 9, 9});
       },
       -1},
      {"value written back unchanged", [](T& r, T&, T&, T&, T&) { r.SetLocalPosition(r.localPosition()); }, 0},
      {"root moved and back before a read",
       [](T& r, T&, T&, T&, T&) {
         const eng::Vector3 was = r.localPosition();
         r.SetLocalPosition({3, 0, 0});
         r.SetLocalPosition(was);
       },
       0},
      {"sibling moved",
       [](T&, T&, T&, T& s, T&) {
         s.SetLocalPosition({0, 0, -3});
       },
       0},
  };
  for (const Case& c : cases) {  // a new tree each
    T& r = Make("R")->transform();
    r.SetLocalPosition({1, 2, 3});
    T& m = Make("M", &r)->transform();
    m.SetLocalPosition({0, 1, 0});
    m.SetLocalScale({1, 2, 1});
    T& g = Make("G", &m)->transform();
    g.SetLocalPosition({1, 0, 0});
    T& s = Make("S", &r)->transform();
    T& o = Make("O")->transform();
    o.SetLocalRotation(eng::Quaternion::Euler(30, 0, 0));
    for (T* t : {&g, &s, &o}) t->position();
    const eng::Vector3 before = g.position();
    const uint64_t version = g.poseVersion();
    c.change(r, m, g, s, o);
    for (T* t : {&g, &m, &s, &r, &o}) {  // the deepest first: it recomputes its ancestors
      const std::string at = std::string(c.name) + ": " + t->gameObject()->name.str();
      const eng::Matrix4x4 want = Walked(*t);
      EXPECT_NEAR((t->position() - want.MultiplyPoint3x4({0, 0, 0})).magnitude(), 0, 1e-4f) << at;
      EXPECT_NEAR((t->TransformDirection({0, 0, 1}) - want.MultiplyVector({0, 0, 1}).normalized()).magnitude(), 0,
                  1e-4f)
          << at << " rotation";
      eng::Vector3 scale = t->localScale();
      for (const T* p = t->parent(); p; p = p->parent()) scale = eng::Vector3::Scale(scale, p->localScale());
      EXPECT_NEAR((t->lossyScale() - scale).magnitude(), 0, 1e-5f) << at << " scale";
      const eng::Matrix4x4 got = t->localToWorldMatrix();
      for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << at << " matrix " << i;
    }
    if (c.moves >= 0) {
      EXPECT_EQ(g.poseVersion() != version, c.moves == 1) << c.name;
    }
    if (c.moves <= 0) {
      EXPECT_NEAR((g.position() - before).magnitude(), 0, 1e-4f) << c.name;
    }
  }
}

// Marking and recomputing use stacks of their own: a chain at the scene files' depth limit.
TEST_F(RuntimeIndexTest, DeepChainFollowsItsRootAndMiddle) {
  constexpr int kLevels = 5000;
  std::vector<eng::Transform*> chain;
  for (int i = 0; i < kLevels; ++i) {
    chain.push_back(&Make("L" + std::to_string(i), i ? chain.back() : nullptr)->transform());
    chain.back()->SetLocalPosition({0, 1, 0});
  }
  eng::Transform& leaf = *chain.back();
  EXPECT_FLOAT_EQ(leaf.position().y, kLevels);
  chain[0]->SetLocalPosition({0, 2, 0});
  EXPECT_FLOAT_EQ(leaf.position().y, kLevels + 1);
  chain[kLevels / 2]->SetLocalPosition({0, 3, 0});
  chain[0]->SetLocalPosition({0, 1, 0});  // the middle's subtree is dirty already
  EXPECT_FLOAT_EQ(chain[kLevels / 2 + 1]->position().y, kLevels / 2 + 4);
  EXPECT_FLOAT_EQ(leaf.position().y, kLevels + 2);
}

// Physics reads a collider's pose only when its version moved; moves through parents and a
// changed centre must still reach the next query.
TEST_F(RuntimeIndexTest, PhysicsSeesMovesThroughTheParents) {
  auto* parent = Make("Parent");
  auto* o = Make("Box", &parent->transform());
  auto* box = o->AddComponent<eng::BoxCollider>();
  auto hit_x = [] {
    eng::RaycastHit hit;
    return eng::Physics::Raycast({-100, 0, 0}, {1, 0, 0}, &hit) ? hit.point.x : NAN;
  };
  EXPECT_NEAR(hit_x(), -0.5f, 2e-3f);
  struct Step {
    const char* name;
    std::function<void()> change;
    float x;
  };
  const Step steps[] = {
      {"parent moved",
       [&] {
         parent->transform().SetLocalPosition({3, 0, 0});
       },
       2.5f},
      {"parent scaled",
       [&] {
         parent->transform().SetLocalScale({2, 1, 1});
       },
       2.0f},
      {"own local moved",
       [&] {
         o->transform().SetLocalPosition({1, 0, 0});
       },
       4.0f},
      {"centre moved",
       [&] {
         box->center = {1, 0, 0};
       },
       6.0f},
      {"unchanged", [] {}, 6.0f},
      {"moved in a frame",
       [&] {
         parent->transform().SetLocalPosition({0, 0, 0});
         Frames(1);
       },
       3.0f},
  };
  for (const auto& s : steps) {
    s.change();
    EXPECT_NEAR(hit_x(), s.x, 2e-3f) << s.name;
  }
}

}  // namespace

namespace BANNERET_UNIT {

// Objects and components come from the per-size pools: over-aligned classes get their
// alignment, freed slots serve the next object of the same size, and sizes past the
// pools still work.
TEST(ObjectPool, AlignmentReuseAndLargeRequests) {
  struct Case {
    std::size_t size, align;
  };
  for (Case c : {Case{8, 16}, Case{48, 16}, Case{100, 64}, Case{264, 64}, Case{2048, 16}, Case{5000, 16}}) {
    SCOPED_TRACE(c.size);
    void* a = eng::pool::Allocate(c.size, c.align);
    void* b = eng::pool::Allocate(c.size, c.align);
    ASSERT_NE(a, b);
    for (void* p : {a, b}) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.align, 0u);
    std::memset(a, 0xab, c.size);
    std::memset(b, 0xcd, c.size);
    eng::pool::Free(a, c.size, c.align);
    void* again = eng::pool::Allocate(c.size, c.align);
    if (eng::pool::Pooled() && c.size <= 2048) {
      EXPECT_EQ(again, a);
    }
    eng::pool::Free(again, c.size, c.align);
    eng::pool::Free(b, c.size, c.align);
  }
}

TEST_F(RuntimeIndexTest, TransformsKeepTheirLineAlignedThroughCreateAndDestroy) {
  auto& rt = eng::Runtime::Get();
  for (int round = 0; round < 3; ++round) {
    std::vector<eng::Object*> made;
    for (int i = 0; i < 200; ++i) {
      eng::Object* o = rt.CreateObject("o", i % 2 && !made.empty() ? &made.back()->transform() : nullptr);
      o->AddComponent<Walker>()->id = "w";
      made.push_back(o);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&o->transform()) % alignof(eng::Transform), 0u);
    }
    for (eng::Object* o : made)
      if (!o->transform().parent()) eng::Destroy(o);
    rt.Step(0.02);
    EXPECT_EQ(eng::Object::Find("o"), nullptr);
  }
}

}  // namespace
