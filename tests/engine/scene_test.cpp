// Instancing, scene files and the scene manager.
#include <cstdlib>

#include "engine/core/fields.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Exercises copying object trees, loading and dumping JSON scenes, switching scenes and running
// the headless program. The record and component types declared first list their fields in
// Reflect, and the copier, loader and dumper work from those lists. Unit's Awake stores the hp it
// finds, which lets later tests tell whether fields were filled before the creation calls ran.
// Refused scene files are judged by their error text and by the runtime's object count, which must
// be the same after the load as before it. The last test starts the built program through a shell
// and checks its exit code and output.
struct Stats {
  ENG_RECORD(Stats)
 public:
  int hp = 10;
  std::vector<int> marks;
  eng::Ref<eng::Object> owner;
  static void Reflect(eng::TypeBuilder<Stats>& t) {
    t.Field("hp", &Stats::hp).Field("marks", &Stats::marks).Field("owner", &Stats::owner);
  }
};

// Reflect here names mentor alone; the fields of Stats come in through the base given to
// ENG_RECORD_DERIVED. A default-built Veteran already owns a mentor, so tests can write through
// the pointer without setting it first.
struct Veteran : Stats {
  ENG_RECORD_DERIVED(Veteran, Stats)
 public:
  std::shared_ptr<Stats> mentor = std::make_shared<Stats>();
  static void Reflect(eng::TypeBuilder<Veteran>& t) { t.Field("mentor", &Veteran::mentor); }
};

ENG_DEFINE_RECORD(Stats)
ENG_DEFINE_RECORD(Veteran)

enum class Mood { Calm = 0, Angry = 3 };

// Holds one field of each kind the copier and loader have to handle: plain values, an enum, engine
// structs, references to an object, a component and a transform, and a record held directly, in a
// list and behind a shared pointer.
class Unit : public eng::Behaviour {
  ENG_COMPONENT(Unit, eng::Behaviour)
 public:
  float speed = 1;
  bool brave = false;
  Mood mood = Mood::Calm;
  std::string title;
  eng::Vector3 home;
  eng::Color tint = eng::Color::white();
  eng::Color32 flag{1, 2, 3, 4};
  eng::Rect area;
  eng::LayerMask mask;
  eng::AssetPath icon;
  eng::Ref<eng::Object> buddy;
  eng::Ref<Unit> leader;
  eng::Ref<eng::Transform> hand;
  Stats stats;
  std::vector<Stats> history;
  std::shared_ptr<Stats> shared;
  // No test gives hp the value -1, so finding it here means Awake has not run.
  int awake_seen_hp = -1;
  // Absent from Reflect, so a copy starts at 0 even when its source holds 9.
  int not_declared = 0;
  void Awake() override { awake_seen_hp = stats.hp; }
  // The names given here are the keys under "fields" in scene files and dumps. Renaming one breaks
  // the files that use it, since the loader refuses unknown keys.
  static void Reflect(eng::TypeBuilder<Unit>& t) {
    t.Field("speed", &Unit::speed)
        .Field("brave", &Unit::brave)
        .Field("mood", &Unit::mood)
        .Field("title", &Unit::title)
        .Field("home", &Unit::home)
        .Field("tint", &Unit::tint)
        .Field("flag", &Unit::flag)
        .Field("area", &Unit::area)
        .Field("mask", &Unit::mask)
        .Field("icon", &Unit::icon)
        .Field("buddy", &Unit::buddy)
        .Field("leader", &Unit::leader)
        .Field("hand", &Unit::hand)
        .Field("stats", &Unit::stats)
        .Field("history", &Unit::history)
        .Field("shared", &Unit::shared);
  }
};
ENG_DEFINE_COMPONENT(Unit)

using SceneTest = test::EngineTest;

TEST_F(SceneTest, InstantiateCopiesFieldsAndRepointsInnerReferences) {
  auto* outside = Make("Outside");
  auto* root = Make("Squad");
  root->transform().SetLocalPosition(eng::Vector3(5, 0, 0));
  auto* hand = Make("Hand", &root->transform());
  auto* u = root->AddComponent<Unit>();
  auto* follower = Make("Follower", &root->transform())->AddComponent<Unit>();
  u->speed = 7;
  u->stats.hp = 42;
  // References are set at several depths: in a nested record, in a list element and directly on
  // the component. Each one that points into the tree must lead to the copy's own object, not back
  // to the source.
  u->stats.owner = root;
  u->history = {Stats{}};
  u->history[0].owner = hand;
  u->shared = std::make_shared<Stats>();
  u->shared->hp = 5;
  u->buddy = outside;
  u->hand = &hand->transform();
  u->not_declared = 9;
  // This reference goes from a child up to a component on the root, so it can be repointed only
  // with knowledge of the whole copied tree, not just of the child's own part.
  follower->leader = u;

  eng::Object* copy = eng::Instantiate(*root);
  auto* cu = copy->GetComponent<Unit>();
  ASSERT_NE(cu, nullptr);
  EXPECT_NE(cu, u);
  EXPECT_EQ(cu->speed, 7);
  EXPECT_EQ(cu->awake_seen_hp, 42);  // fields are in place before the creation calls
  EXPECT_EQ(cu->not_declared, 0);
  EXPECT_EQ(cu->buddy.get(), outside);  // outside the tree: kept
  EXPECT_EQ(cu->stats.owner.get(), copy);
  EXPECT_EQ(cu->hand.get(), copy->transform().Find("Hand"));
  EXPECT_EQ(cu->history[0].owner.get(), copy->transform().Find("Hand")->gameObject());
  auto* cf = copy->transform().Find("Follower")->gameObject()->GetComponent<Unit>();
  EXPECT_EQ(cf->leader.get(), cu);
  // Records are deep copies.
  ASSERT_TRUE(cu->shared);
  EXPECT_NE(cu->shared.get(), u->shared.get());
  // Writing through the copy shows whether the record is shared: with a common pointer the source
  // would now read 99 instead of 5.
  cu->shared->hp = 99;
  EXPECT_EQ(u->shared->hp, 5);
  // Poses: kept, given, or local zero under a parent.
  EXPECT_EQ(copy->transform().position(), eng::Vector3(5, 0, 0));
  auto* placed = eng::Instantiate(*root, eng::Vector3(1, 2, 3), eng::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(placed->transform().position(), eng::Vector3(1, 2, 3));
  // Given just a parent, the copy drops the source's local position of (5, 0, 0) and sits at the
  // parent's origin.
  auto* under = eng::Instantiate(*root, &outside->transform());
  EXPECT_EQ(under->transform().localPosition(), eng::Vector3::zero());
  EXPECT_EQ(under->transform().parent(), &outside->transform());
  // A component instance returns the copy's matching component.
  Unit* fc = eng::Instantiate(*follower);
  // Passing a component copies the object that carries it, and the copy keeps the name with
  // nothing added to it.
  EXPECT_NE(fc, follower);
  EXPECT_EQ(fc->gameObject()->name, "Follower");
}

TEST_F(SceneTest, CloneDeepCopiesDerivedRecords) {
  Veteran v;
  v.hp = 3;
  v.mentor->hp = 4;
  // Clone has to copy the inherited part as well as the derived one: hp 3 comes from Stats, while
  // mentor must be a new record holding the same 4.
  auto c = eng::Clone(v);
  EXPECT_EQ(c->hp, 3);
  ASSERT_NE(c->mentor, v.mentor);
  EXPECT_EQ(c->mentor->hp, 4);
  std::vector<std::string> names;
  for (auto* f : Veteran::StaticInfo().AllFields()) names.push_back(f->name);
  // AllFields puts the base's fields before the derived record's own.
  EXPECT_EQ(names, (std::vector<std::string>{"hp", "marks", "owner", "mentor"}));
}

TEST_F(SceneTest, SceneFileFillsEveryFieldKind) {
  // Object a refers to h and b, which both come later in the text, so references cannot be
  // resolved in one pass that builds objects as it reads. The mask 2048 is 1 << 11, the bit of
  // layer 11, which is what Contains(11) looks for below.
  const char* text = R"({"objects": [
    {"id": "a", "name": "Alpha", "tag": "Player", "layer": 11, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Unit", "fields": {
       "speed": 2.5, "brave": true, "mood": 3, "title": "Sir", "home": [4, 5, 6], "tint": [1, 0, 0],
       "flag": [10, 20, 30, 40], "area": [0, 0, 10, 5], "mask": 2048, "icon": "textures/icon",
       "buddy": {"ref": "b"}, "leader": {"ref": "b"}, "hand": {"ref": "h"},
       "stats": {"hp": 3, "marks": [1, 2], "owner": {"ref": "a"}},
       "history": [{"hp": 1}, {"hp": 2}], "shared": {"hp": 8}}}],
     "children": [{"id": "h", "name": "Hand", "active": false}]},
    {"id": "b", "name": "Beta", "components": [{"type": "Unit", "enabled": false}]}]})";
  auto r = eng::LoadSceneText(text, "kinds.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Hand is nested under Alpha and so is not a root. This check stops the test before roots[1] is
  // read from a shorter list.
  ASSERT_EQ(r.roots.size(), 2u);
  auto* a = r.roots[0];
  auto* u = a->GetComponent<Unit>();
  auto* b = r.roots[1]->GetComponent<Unit>();
  EXPECT_EQ(a->tag, "Player");
  EXPECT_EQ(a->layer, 11);
  EXPECT_EQ(a->transform().localPosition(), eng::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(u->speed, 2.5f);
  EXPECT_TRUE(u->brave);
  EXPECT_EQ(u->mood, Mood::Angry);
  EXPECT_EQ(u->title, "Sir");
  EXPECT_EQ(u->home, eng::Vector3(4, 5, 6));
  // tint defaults to white, so a green of 0 shows that the file's value arrived. The file gives
  // three numbers for it, where flag takes four.
  EXPECT_EQ(u->tint.g, 0.0f);
  EXPECT_EQ(u->flag.a, 40);
  EXPECT_EQ(u->area.width, 10.0f);
  EXPECT_TRUE(u->mask.Contains(11));
  EXPECT_EQ(u->icon.path, "textures/icon");
  EXPECT_EQ(u->buddy.get(), r.roots[1]);
  // buddy and leader both name id b in the file. The field's type decides what they receive: the
  // object itself or the Unit on it.
  EXPECT_EQ(u->leader.get(), b);
  EXPECT_EQ(u->hand.get(), a->transform().Find("Hand"));
  EXPECT_EQ(u->stats.owner.get(), a);
  EXPECT_EQ(u->stats.marks, (std::vector<int>{1, 2}));
  EXPECT_EQ(u->history.size(), 2u);
  EXPECT_EQ(u->shared->hp, 8);
  EXPECT_EQ(u->awake_seen_hp, 3);
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(a->transform().Find("Hand")->gameObject()->activeSelf());
  // The dump names references by path.
  eng::Json d = eng::DumpObject(*a);
  EXPECT_EQ(d["components"][0]["fields"]["hand"]["ref"], "Alpha/Hand");
  EXPECT_EQ(d["children"][0]["name"], "Hand");
}

// message is a part of the expected error, not all of it. text may be null, in which case the
// depth test supplies a generated scene instead.
struct BadCase {
  const char* what;
  const char* text;
  const char* message;
};

TEST_F(SceneTest, BadSceneFilesAreRefusedWithTheirPlaceAndLeaveNothing) {
  // Paths count from zero, so objects[0].children[0].children[1] is the object named d. The two
  // bad layers lie on either side of 0..31, and 1e39 fits a double but is beyond the largest
  // float, about 3.4e38.
  const BadCase cases[] = {
      {"not json", "{\"objects\": [", "bad.json: not valid JSON"},
      {"unknown component", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       "bad.json: objects[0].components[0]: unknown component \"Nope\""},
      {"unknown field", R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"sped": 1}}]}]})",
       "bad.json: objects[0].components[0].fields: unknown field \"sped\" of Unit"},
      {"dangling ref",
       R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"buddy": {"ref": "ghost"}}}]}]})",
       "objects[0].components[0].fields.buddy: dangling reference: no object with id \"ghost\""},
      {"ref without the component",
       R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "Unit", "fields": {"leader": {"ref": "y"}}}]},
                       {"id": "y", "name": "Y"}]})",
       "fields.leader: dangling reference: Y has no Unit"},
      {"wrong kind", R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"home": [1, 2]}}]}]})",
       "fields.home: expected a list of 3 numbers"},
      {"nested record field",
       R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"history": [{"hp": 1}, {"hq": 2}]}}]}]})",
       "fields.history[1]: unknown field \"hq\" of Stats"},
      {"unknown object key", R"({"objects": [{"name": "X", "colour": 1}]})", "objects[0]: unknown key \"colour\""},
      {"duplicate id", R"({"objects": [{"id": "a", "name": "X"}, {"id": "a", "name": "Y"}]})", "duplicate id \"a\""},
      {"bad layer", R"({"objects": [{"name": "X", "layer": 40}]})", "objects[0].layer: a layer is 0..31"},
      {"int from fraction",
       R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"mood": 1.5}}]}]})",
       "expected a whole number"},
      {"float beyond range", R"({"objects": [{"name": "X", "rotation": [1e39, 0, 0]}]})",
       "bad.json: objects[0].rotation[0]: number out of range"},
      // The clean-up frees a root with its children, then must not touch those children again.
      {"bad root after a tree", R"({"objects": [{"name": "a", "children": [{"name": "b"}]}, 1]})",
       "bad.json: objects[1]: expected an object, found a whole number"},
      {"bad grandchild",
       R"({"objects": [{"name": "a", "children": [{"name": "b", "children": [{"name": "c"}, {"name": "d", "layer": -1}]}]}]})",
       "bad.json: objects[0].children[0].children[1].layer: a layer is 0..31"},
      {"bad field deep down",
       R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Unit"}, {"type": "Unit", "fields": {"speed": "x"}}]}]}]})",
       "bad.json: objects[0].children[0].components[1].fields.speed: expected a number"},
  };
  for (const auto& c : cases) {
    // Counted afresh for each case, so objects left behind by one refused file are charged to that
    // file and not to the next.
    size_t before = eng::Runtime::Get().objects().size();
    auto r = eng::LoadSceneText(c.text, "bad.json");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    EXPECT_TRUE(r.roots.empty()) << c.what;
    EXPECT_EQ(eng::Runtime::Get().objects().size(), before) << c.what;
  }
}

// `levels` objects, each the only child of the one before; the deepest carries a Unit.
std::string NestedScene(int levels, int inactive_level = -1) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) {
    // Each further object opens inside the one before, whose brace is still open. The components
    // text added after the loop therefore lands in the deepest object.
    if (i) text += R"(, "children": [)";
    text += R"({"name": "L)" + std::to_string(i) + "\"";
    // The default inactive_level of -1 matches no level, so the whole chain is then active.
    if (i == inactive_level) text += R"(, "active": false)";
  }
  text += R"(, "components": [{"type": "Unit", "fields": {"stats": {"hp": 5}}}])";
  // Closes from the inside out, and all but the outermost object also close the children list they
  // stand in. With two levels this adds "}]" and then "}", and the return adds "]}" for the
  // objects list and the file.
  for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
  return text + "]}";
}

TEST_F(SceneTest, TooDeepFilesAreRefusedWithTheirPlace) {
  // The limit is 5000 levels; JSON nested deeper anywhere else is refused by the readers too.
  std::string arrays = R"({"objects": [)" + std::string(30000, '[') + std::string(30000, ']') + "]}";
  std::string deep_field = R"({"objects": [{"name": "X", "components": [{"type": "Unit", "fields": {"history": )" +
                           std::string(30000, '[') + std::string(30000, ']') + "}}]}]}";
  const BadCase cases[] = {
      {"one level too deep", nullptr, ".children[0].children: objects nest more than 5000 levels deep"},
      {"30,000 levels", nullptr,
       "bad.json: objects[0].children[0].children[0].children[0]...(4993 more)...children[0].children[0]"},
      {"nested lists", arrays.c_str(), "bad.json: objects[0]: expected an object, found a list"},
      {"nested lists in a field", deep_field.c_str(), "bad.json: objects[0].components[0].fields.history[0]"},
  };
  // Indexed by the same i as cases, so the two cases with null text must stay first and in this
  // order.
  const std::string texts[] = {NestedScene(5001), NestedScene(30000)};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BadCase& c = cases[i];
    size_t before = eng::Runtime::Get().objects().size();
    auto r = eng::LoadSceneText(c.text ? std::string(c.text) : texts[i], "bad.json");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    // Written out in full, a path of some 5000 steps at 12 characters for each ".children[0]"
    // would take about 60,000 characters.
    EXPECT_LT(r.error.size(), 400u) << c.what << ": the message names both ends of the path";
    EXPECT_TRUE(r.roots.empty()) << c.what;
    EXPECT_EQ(eng::Runtime::Get().objects().size(), before) << c.what;
  }
}

TEST_F(SceneTest, DeepTreeAtTheLimitLoadsWithItsActiveState) {
  // The chain is built to the deepest level accepted, with level 1000 switched off. Levels 0 to
  // 999 are then active in the hierarchy and 1000 to 4999 are not.
  constexpr int kLevels = 5000, kOff = 1000;
  auto r = eng::LoadSceneText(NestedScene(kLevels, kOff), "deep.json");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.roots.size(), 1u);
  std::vector<eng::Object*> chain;
  for (eng::Object* o = r.roots[0]; o;
       o = o->transform().childCount() ? o->transform().GetChild(0)->gameObject() : nullptr)
    chain.push_back(o);
  ASSERT_EQ(chain.size(), static_cast<size_t>(kLevels));
  for (int i : {0, kOff - 1, kOff, kLevels - 1}) EXPECT_EQ(chain[i]->activeInHierarchy(), i < kOff) << "level " << i;
  Unit* bottom = chain.back()->GetComponent<Unit>();
  EXPECT_EQ(bottom->awake_seen_hp, -1) << "no Awake below an inactive level";

  // Everything above this level is already active, so switching it on activates the rest of the
  // chain. The deepest Unit's Awake runs within this call, with no frame in between, and finds the
  // hp of 5 from the file.
  chain[kOff]->SetActive(true);
  EXPECT_TRUE(chain.back()->activeInHierarchy());
  EXPECT_EQ(bottom->awake_seen_hp, 5);
  chain[0]->SetActive(false);
  EXPECT_FALSE(chain.back()->activeInHierarchy());
  chain[0]->SetActive(true);

  // Instancing, dumping and destroying walk the whole depth too.
  size_t before = eng::Runtime::Get().objects().size();
  eng::Object* copy = eng::Instantiate(*chain[0]);
  EXPECT_EQ(eng::Runtime::Get().objects().size(), before + kLevels);
  eng::Json dump = eng::DumpObject(*copy);
  // Walks the dump with a pointer into it, so dump must stay alive and unchanged until the last
  // check. depth starts at 1 because the root counts as a level.
  const eng::Json* level = &dump;
  int depth = 1;
  while (!(*level)["children"].empty()) {
    level = &(*level)["children"][0];
    ++depth;
  }
  EXPECT_EQ(depth, kLevels);
  EXPECT_EQ((*level)["components"][0]["fields"]["stats"]["hp"], 5);
  // DestroyNow takes effect without a frame. before already included the original chain, so
  // removing the copy and the original leaves 5000 fewer than that.
  eng::Runtime::Get().DestroyNow(copy);
  eng::Runtime::Get().DestroyNow(chain[0]);
  EXPECT_EQ(eng::Runtime::Get().objects().size(), before - kLevels);
}

TEST_F(SceneTest, SceneFileFromTheContentFolder) {
  auto r = eng::LoadSceneFile(std::filesystem::path(BANNERET_TEST_DATA) / "two_units.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // The two units are separate roots, so the reference crosses from one tree to another.
  EXPECT_EQ(r.roots[0]->GetComponent<Unit>()->leader.get(), r.roots[1]->GetComponent<Unit>());
  auto missing = eng::LoadSceneFile(dir_ / "missing.json");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("missing.json"), std::string::npos);
}

TEST_F(SceneTest, SceneSwitchKeepsSurvivorsAndRunsAtTheEndOfTheFrame) {
  eng::SceneManager::Register("TestA", [] { eng::Runtime::Get().CreateObject("FromA"); });
  eng::SceneManager::Register("TestB",
                              [] { eng::Runtime::Get().CreateObject("FromB")->AddComponent<Unit>()->stats.hp = 77; });
  ASSERT_TRUE(eng::SceneManager::LoadScene("TestA"));  // outside a frame: at once
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "TestA");
  EXPECT_EQ(eng::SceneManager::activeSceneIndex(), eng::SceneManager::IndexOf("TestA"));
  auto* keep = Make("Keep");
  keep->SurviveSceneChanges();
  struct Loader : eng::Behaviour {
    // The switch is asked for in the middle of the Update pass by an object that the switch itself
    // destroys. The single frame below covers both the request and the change.
    void Update() override { eng::SceneManager::LoadScene("TestB"); }
  };
  Make("Loader")->AddComponent<Loader>();
  Frames(1);  // asks for the switch in Update
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "TestB");
  EXPECT_EQ(eng::Object::Find("FromA"), nullptr);
  EXPECT_EQ(eng::Object::Find("Loader"), nullptr);
  EXPECT_EQ(eng::Object::Find("Keep"), keep);
  auto* fromb = eng::Object::Find("FromB");
  ASSERT_NE(fromb, nullptr);
  // The builder sets hp after AddComponent returns, yet Awake saw 77. Had Awake run inside
  // AddComponent, it would have stored the default of 10.
  EXPECT_EQ(fromb->GetComponent<Unit>()->awake_seen_hp, 77);  // built, then woken
  // An unknown name and an index with no scene both report failure through the return value.
  EXPECT_FALSE(eng::SceneManager::LoadScene("NoSuchScene"));
  EXPECT_FALSE(eng::SceneManager::LoadScene(9999));
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFrames) {
  eng::SceneManager::Register("AsyncTarget", [] { eng::Runtime::Get().CreateObject("Arrived"); });
  auto op = eng::SceneManager::LoadSceneAsync("AsyncTarget");
  ASSERT_TRUE(op);
  std::vector<float> progress;
  // The limit of five frames makes a load that never completes fail the isDone check instead of
  // hanging the test.
  for (int i = 0; i < 5 && !op->isDone; ++i) {
    Frames(1);
    progress.push_back(op->progress);
  }
  EXPECT_TRUE(op->isDone);
  // More than one sample means the load was spread over at least two frames. The order check below
  // accepts equal neighbours, so progress may stand still but not go back.
  EXPECT_GT(progress.size(), 1u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_NE(eng::Object::Find("Arrived"), nullptr);
  EXPECT_EQ(eng::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, QuitEndsTheLoopAndEditingIsOff) {
  EXPECT_FALSE(eng::Application::IsEditingScene());
  eng::Application::Quit();
  // Quit is judged by the request it leaves in the runtime; no frame is run here.
  EXPECT_TRUE(eng::Runtime::Get().quitRequested());
}

// The executable: flags, exit codes and headless runs.
struct RunCase {
  const char* args;
  int code;
  const char* output;
};

TEST_F(SceneTest, HeadlessExecutable) {
  // A good run exits with 0 and a bad command line with 2. An empty output accepts whatever was
  // printed, because find returns 0 for an empty string.
  const RunCase cases[] = {
      {"--headless --scene MenuNew --frames 100", 0, ""},
      {"--headless --scene MenuNew --frames 3 --dt 0.5", 0, ""},
      {"--headless --scene Nowhere --frames 1", 2, "unknown scene \"Nowhere\""},
      {"--headless --frobnicate", 2, "unknown flag \"--frobnicate\""},
      {"--headless --frames -4", 2, "--frames takes a whole number"},
      {"--headless --frames 1 --dt abc", 2, "--dt takes seconds"},
      {"--headless --scene", 2, "--scene needs a value"},
  };
  for (const auto& c : cases) {
    std::string out = (dir_ / "out.txt").string();
    // The data folder is the test's own. Standard error is sent to the same file as standard
    // output, so a message is found whichever stream it was written to; "2>&1" has to follow the
    // file redirection for that.
    std::string cmd =
        std::string(BANNERET_BINARY) + " --data-dir " + dir_.string() + " " + c.args + " >" + out + " 2>&1";
    int status = std::system(cmd.c_str());
    // WEXITSTATUS has a meaning only when the process ended normally, so this check has to come
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args;
    auto text = eng::File::ReadText(out);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(c.output), std::string::npos) << c.args << ": " << *text;
  }
  // The environment variable moves the data folder too.
  auto env_dir = dir_ / "from-env";
  // The assignment in front of the command sets the variable for that one run, and --data-dir is
  // left out so that the variable alone picks the folder. The test does not create the folder, so
  // finding log.txt in it shows that the program did.
  std::string cmd = "BANNERET_DATA_DIR=" + env_dir.string() + " " + BANNERET_BINARY + " --headless --frames 1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(env_dir / "log.txt"));
}

}  // namespace
