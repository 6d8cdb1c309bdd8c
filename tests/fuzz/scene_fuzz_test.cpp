// Scene files with damaged bytes: a refused file leaves no object behind, an accepted one
// builds the same tree every time, and neither ever crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "support/fuzz_print.h"
#include "support/json_mutation.h"
#include "support/mutator.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// Every kind of field a scene file can fill, for the seed written here.
class fuzz_part : public eng::Behaviour {
  ENG_COMPONENT(fuzz_part, eng::Behaviour)
 public:
  int count = 0;
  float speed = 1;
  bool on = false;
  std::string title;
  eng::Vector3 home;
  eng::Quaternion turn;
  eng::Color tint;
  eng::Color32 flag;
  eng::Rect area;
  eng::LayerMask mask;
  std::vector<int> marks;
  std::vector<std::string> names;
  // The seed makes these references cross: "gate" names "post" before the file reaches it, and
  // "post" names "gate" back, so the loader has to resolve ids both forward and in a circle.
  eng::Ref<eng::Object> buddy;
  eng::Ref<fuzz_part> peer;
  eng::Ref<eng::Transform> hand;
  eng::Ref<eng::Object> prefab;
  eng::Event on_hit;
  // Not registered in Reflect, so it is no field for a scene file to fill; Hit is what changes it.
  int hits = 0;
  void Hit(int n) { hits += n; }
  // The strings are the keys kOwnSeed uses under "fields", and "Hit" is the method its on_hit
  // entry names. Rename them in both places.
  static void Reflect(eng::TypeBuilder<fuzz_part>& t) {
    t.Field("count", &fuzz_part::count)
        .Field("speed", &fuzz_part::speed)
        .Field("on", &fuzz_part::on)
        .Field("title", &fuzz_part::title)
        .Field("home", &fuzz_part::home)
        .Field("turn", &fuzz_part::turn)
        .Field("tint", &fuzz_part::tint)
        .Field("flag", &fuzz_part::flag)
        .Field("area", &fuzz_part::area)
        .Field("mask", &fuzz_part::mask)
        .Field("marks", &fuzz_part::marks)
        .Field("names", &fuzz_part::names)
        .Field("buddy", &fuzz_part::buddy)
        .Field("peer", &fuzz_part::peer)
        .Field("hand", &fuzz_part::hand)
        .Field("prefab", &fuzz_part::prefab)
        .Field("on_hit", &fuzz_part::on_hit)
        .Method("Hit", &fuzz_part::Hit);
  }
};
ENG_DEFINE_COMPONENT(fuzz_part)

const char* kOwnSeed = R"({"objects": [
  {"id": "gate", "name": "Gate", "tag": "Finish", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2], "survive": true,
   "components": [{"type": "fuzz_part", "enabled": true, "fields": {
     "count": 7, "speed": 2.5, "on": true, "title": "Sir \u00e9", "home": [4, 5, 6], "turn": [0, 45, 0],
     "tint": [1, 0, 0, 0.5], "flag": [10, 20, 30, 40], "area": [0, 0, 10, 5], "mask": 2048,
     "marks": [1, -2, 3], "names": ["a", ""], "buddy": {"ref": "post"}, "peer": {"ref": "post"},
     "hand": {"ref": "hand"}, "prefab": {"template": "templates/arrow"},
     "on_hit": [{"target": {"ref": "post", "component": "fuzz_part"}, "method": "Hit", "argument": {"int": 2}}]}}],
   "children": [
     {"id": "hand", "name": "Hand", "active": false, "children": [{"name": "Finger", "position": [0, 0, 1]}]},
     {"name": "Arm", "components": [{"type": "fuzz_part", "enabled": false}]}]},
  {"id": "post", "name": "Post", "components": [{"type": "fuzz_part", "fields": {"buddy": {"ref": "gate"}}}]}
]})";

class SceneFuzz : public test::ResourceContentTest {
 protected:
  // Objects outside the template registry's holder: templates a file names stay loaded.
  size_t Live() const {
    size_t n = 0;
    // The name is tested on the root, so an object at any depth below the holder is skipped too.
    // Without this, the first load of a file that names a template would look like a leak.
    for (const auto& o : eng::Runtime::Get().objects())
      n += o->transform().root()->gameObject()->name != "[object templates]";
    return n;
  }
  // Counts the root and everything below it. The explicit stack keeps a deeply nested tree from
  // using up the call stack.
  static size_t TreeSize(const eng::Object& root) {
    size_t n = 0;
    std::vector<const eng::Object*> stack{&root};
    while (!stack.empty()) {
      const eng::Object* o = stack.back();
      stack.pop_back();
      ++n;
      for (eng::Transform* t : o->transform().children()) stack.push_back(t->gameObject());
    }
    return n;
  }
  static eng::Json Dump(const eng::SceneFileResult& r) {
    eng::Json d = eng::Json::array();
    for (eng::Object* o : r.roots) d.push_back(eng::DumpObject(*o));
    return d;
  }
  // Check counts live objects right after this, so the trees have to go at once and not at the end
  // of a frame.
  void DestroyAll(const eng::SceneFileResult& r) {
    for (eng::Object* o : r.roots) eng::Runtime::Get().DestroyNow(o);
  }

  // What is wrong with loading `text`, or nothing.
  std::string Check(const std::string& text, bool awake) {
    const size_t before = Live();
    const eng::SceneFileOptions opt{.awake = awake};
    eng::SceneFileResult r = eng::LoadSceneText(text, "fuzz.json", opt);
    if (!r.ok()) {
      if (!r.roots.empty()) return "refused, but roots returned";
      if (Live() != before) return "refused, but " + std::to_string(Live() - before) + " objects left behind";
      // A starts-with test against the name passed to LoadSceneText above; the two must stay the
      // same.
      if (r.error.rfind("fuzz.json: ", 0) != 0) return "the error does not name the file: " + r.error;
      return "";
    }
    size_t made = 0;
    for (eng::Object* o : r.roots) made += TreeSize(*o);
    // Must match exactly. The undamaged own seed makes Gate, Hand, Finger, Arm and Post, so made
    // is 5 and Live must have risen by 5.
    if (Live() - before != made) return "objects made outside the returned trees";
    // Taken before the second load and before any frame runs, so it records the tree as built.
    const eng::Json first = Dump(r);
    eng::SceneFileResult again = eng::LoadSceneText(text, "fuzz.json", opt);
    if (!again.ok()) return "accepted once, refused the second time: " + again.error;
    // Compared while the second trees still exist, and kept in a bool so that they are destroyed
    // whether or not they match.
    const bool same = Dump(again) == first;
    DestroyAll(again);
    if (!same) return "a second load built another tree";
    // Has to follow the comparison, since the components' calls may change the values that were
    // dumped.
    Frames(1);  // the calls of the new components, on whatever values got in
    DestroyAll(r);
    if (Live() != before) return "objects left after destroying the trees";
    return "";
  }
};

TEST_F(SceneFuzz, DamagedFilesAreRefusedCleanlyOrLoadTheSameTwice) {
  // Unit is declared by scene_test.cpp and res_probe by resources_test.cpp, in this binary.
  std::vector<std::pair<std::string, std::string>> seeds;
  for (const fs::path& p : {fs::path(BANNERET_TEST_DATA) / "two_units.json", content_ / "templates/arrow.json",
                            content_ / "templates/quiver.json"})
    seeds.emplace_back(p.filename().string(), *eng::File::ReadText(p));
  seeds.emplace_back("own seed", kOwnSeed);

  // Counted per seed: with four seeds, 300 runs are 1200 mutations.
  const int runs = test::FuzzRuns(300);
  for (size_t s = 0; s < seeds.size(); ++s) {
    const auto& [name, seed] = seeds[s];
    {
      // The undamaged seed must load, or its mutations would say little about accepted files.
      eng::SceneFileResult r = eng::LoadSceneText(seed, "fuzz.json");
      ASSERT_TRUE(r.ok()) << name << ": " << r.error;
      DestroyAll(r);
    }
    // Each seed file gets its own mutation stream, fixed by its place in the list; inserting one
    // earlier shifts the streams of those after it.
    test::Mutator mutator(test::FuzzSeed() + static_cast<uint32_t>(s));
    for (int i = 0; i < runs; ++i) {
      // Bytes and the JSON tree by turns.
      const std::string text = i % 4 < 2 ? mutator.Mutate(seed) : test::MutateJson(seed, mutator);
      log.clear();
      // Four runs cover each pairing: 0 is bytes with awake on, 1 bytes with it off, 2 the tree
      // with it on, 3 the tree with it off.
      const std::string problem = Check(text, i % 2 == 0);
      if (!problem.empty()) {
        ADD_FAILURE() << name << ", mutation " << i << ": " << problem << "\ninput:\n" << test::Printable(text);
        // Ends this seed only. A failed Check can leave objects alive, but the next one takes its
        // own starting count.
        break;
      }
    }
  }
}

}  // namespace
