// The generated siege content: engines load with the parts the siege engine looks up, their
// clips play on the clip player and move those parts, the gate's leaves hang on hinges that
// hold until pushed hard, and the siege rules pass on the content and catch broken copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_tower.h"
#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/anim.h"
#include "engine/assets/resources.h"
#include "engine/io/paths.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "support/asset_rules_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Loads the siege templates from the content folder and measures what they do, then damages copies
// of the same files to see that the siege rules notice. The first fixture points the engine at the
// content folder for the length of a test, and its tests step time by hand and compare transforms
// before and after. The rule fixture further down works on JSON instead: it copies folders, edits
// one file, runs the check and searches the text that comes back. Part names, clip names and even
// array positions in the content are therefore things these tests rely on.
class SiegeAssetsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  }
  // The content folder is a setting outside the fixture object, so it would outlast the test if it
  // were not cleared here. The order is the reverse of SetUp.
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // Searches depth first, the transform itself before its children, and returns the first match at
  // any depth or nullptr. This is looser than the slash-separated paths given to Find further
  // down.
  static eng::Transform* Named(eng::Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* f = Named(t->GetChild(i), name)) return f;
    return nullptr;
  }
};

TEST_F(SiegeAssetsTest, TemplatesLoadWithTheirNamedParts) {
  const std::vector<std::string> engine = {"shot_point",   "camera_point",  "target_point", "find_point", "see_point",
                                           "center_point", "health_parent", "health_mesh",  "place_0"};
  struct Case {
    const char* path;
    std::vector<std::string> parts;
  } cases[] = {
      {"catapult", {"arm", "visual_projectile", "shot_point_parent", "wheel_fl"}},
      {"trebuchet", {"arm", "visual_projectile", "shot_point_parent", "wheel_br"}},
      {"ballista", {"turret_horizontal", "turret_vertical", "bow_l", "visual_projectile"}},
      {"ram", {"ram", "wheel_fl"}},
      {"covered_ram", {"ram", "roof", "place_5"}},
      {"siege_tower", {"platform", "archer_points", "swordsman_points"}},
      {"wall_tower", {"turret_horizontal", "turret_vertical"}},
      {"gate", {"gate_0", "gate_0_damage", "gate_1", "gate_1_damage", "stop_object", "health_mesh"}},
      {"bomb", {"mesh", "mesh_destroy", "fuse", "rope", "health_mesh"}},
      {"explosion_effect", {"flash", "smoke"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    eng::Object* t = eng::Resources::LoadTemplate(std::string("figures/siege/") + c.path);
    ASSERT_TRUE(t);
    std::vector<std::string> parts = c.parts;
    // Whatever is not named here counts as an engine and needs the nine shared parts, an Animation
    // and a second template such as figures/siege/ram_wreck. The catapult is thus searched for 4 +
    // 9 = 13 names.
    const bool is_engine =
        std::string(c.path) != "gate" && std::string(c.path) != "bomb" && std::string(c.path) != "explosion_effect";
    if (is_engine) parts.insert(parts.end(), engine.begin(), engine.end());
    for (const auto& p : parts) EXPECT_TRUE(Named(&t->transform(), p)) << p;
    if (is_engine) {
      EXPECT_TRUE(t->GetComponent<eng::Animation>());
      EXPECT_TRUE(eng::Resources::LoadTemplate(std::string("figures/siege/") + c.path + "_wreck"));
    }
  }
  // The siege tower's archer and swordsman holders give places by their children.
  eng::Object* tower = eng::Resources::LoadTemplate("figures/siege/siege_tower");
  ASSERT_TRUE(tower);
  EXPECT_GE(tower->transform().Find("archer_points")->childCount(), 2);
  EXPECT_GE(tower->transform().Find("swordsman_points")->childCount(), 2);
  // Its driver moves the tower's own platform and lists the tower's own places.
  eng::Object* made = eng::Resources::InstantiateTemplate("figures/siege/siege_tower");
  ASSERT_TRUE(made);
  auto* driver = made->GetComponent<sc_siege_tower>();
  ASSERT_TRUE(driver);
  // Pointers are compared with parts found under the new instance. A driver still pointing into
  // the template would see parts of the same names and yet fail here.
  EXPECT_EQ(driver->script_siege.get(), made->GetComponent<sc_siege>());
  EXPECT_EQ(driver->platform.get(), made->transform().Find("platform"));
  EXPECT_EQ(driver->archer_points.get(), made->transform().Find("archer_points"));
  EXPECT_EQ(driver->swordsman_points.get(), made->transform().Find("swordsman_points"));
  EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

// Each engine's "fire" moves its working part and ends rewound; the other clips are there.
TEST_F(SiegeAssetsTest, FireClipsMoveTheWorkingPart) {
  struct Case {
    const char* path;
    const char* part;
  } cases[] = {
      {"catapult", "arm"},
      {"trebuchet", "arm"},
      {"ram", "ram"},
      {"ballista", "turret_horizontal/turret_vertical/head/bow_l"},
      {"wall_tower", "turret_horizontal/turret_vertical/head/bow_r"},
      {"siege_tower", "hatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    eng::Object* e = eng::Resources::InstantiateTemplate(std::string("figures/siege/") + c.path);
    ASSERT_TRUE(e);
    auto* anim = e->GetComponent<eng::Animation>();
    ASSERT_TRUE(anim);
    Frames(2);
    for (const char* n : {"idle", "move", "load", "fire"}) EXPECT_TRUE(anim->has(n)) << n;
    eng::Transform* part = e->transform().Find(c.part);
    ASSERT_TRUE(part);
    const eng::Quaternion turn = part->localRotation();
    const eng::Vector3 at = part->localPosition();
    anim->CrossFade("fire", 0);
    Frames(30, 0.01);  // part way through every fire clip
    // Either more than 10 degrees of turn or more than 0.3 units of travel will do, so one check
    // serves parts that swing and parts that slide. The sample falls 30 x 0.01 = 0.3 s in, so a
    // clip with a longer pause at its start would fail.
    EXPECT_TRUE(eng::Quaternion::Angle(turn, part->localRotation()) > 10.0f ||
                (part->localPosition() - at).magnitude() > 0.3f);
    // This brings the total to 2.3 s, by which time each fire clip in the table must have run out
    // and gone back to exactly 0.
    Frames(200, 0.01);
    EXPECT_FALSE(anim->IsPlaying("fire"));
    EXPECT_EQ(anim->operator[]("fire")->time, 0.0f);
  }
  EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

// The wheels turn on "move" and the catapult's arm goes back on "load".
TEST_F(SiegeAssetsTest, MoveTurnsWheelsAndLoadCocksTheArm) {
  eng::Object* e = eng::Resources::InstantiateTemplate("figures/siege/catapult");
  ASSERT_TRUE(e);
  auto* anim = e->GetComponent<eng::Animation>();
  eng::Transform* wheel = e->transform().Find("wheel_fl");
  eng::Transform* arm = e->transform().Find("arm");
  eng::Transform* stone = e->transform().Find("arm/visual_projectile");
  Frames(1);
  const eng::Quaternion loaded = arm->localRotation();
  EXPECT_LT(stone->position().z, arm->position().z);  // cocked back, away from the target
  anim->CrossFade("move", 0);
  Frames(50, 0.01);
  // Angle gives the shorter way round, at most 180 degrees: a wheel that had rolled 340 degrees
  // would read as 20 and fail. The half second stepped above has to suit the clip's speed, and
  // changing either can upset this line.
  EXPECT_GT(eng::Quaternion::Angle(eng::Quaternion::identity(), wheel->localRotation()), 45.0f);
  anim->CrossFade("fire", 0);
  Frames(150, 0.01);
  EXPECT_GT(eng::Quaternion::Angle(loaded, arm->localRotation()), 60.0f);  // thrown
  EXPECT_GT(stone->position().z, arm->position().z);                       // towards +z, the shot
  anim->CrossFade("load", 0);
  Frames(300, 0.01);
  EXPECT_LT(eng::Quaternion::Angle(loaded, arm->localRotation()), 1.0f);
}

// The ram's log swings back, then strikes ahead of where it hangs at half its "fire" clip.
TEST_F(SiegeAssetsTest, RamStrikesForward) {
  eng::Object* e = eng::Resources::InstantiateTemplate("figures/siege/ram");
  ASSERT_TRUE(e);
  auto* anim = e->GetComponent<eng::Animation>();
  eng::Transform* head = e->transform().Find("ram/head");
  Frames(1);
  const float rest = head->position().z;
  anim->CrossFade("fire", 0);
  // The samples fall at 0.4 s and 0.6 s. The head must go from over 0.5 behind its rest to over
  // 0.3 ahead, more than 0.8 units in 0.2 s, so retiming the clip means changing these frame
  // counts too.
  Frames(40, 0.01);
  EXPECT_LT(head->position().z, rest - 0.5f);
  Frames(20, 0.01);
  EXPECT_GT(head->position().z, rest + 0.3f);
}

// Both leaves stand on their hinges and take a ram's push; a steady harder push tears one off.
TEST_F(SiegeAssetsTest, GateLeavesHoldOnHingesUntilPushedHard) {
  eng::Object* g = eng::Resources::InstantiateTemplate("figures/siege/gate");
  ASSERT_TRUE(g);
  for (const char* n : {"gate_0", "gate_1"}) {
    SCOPED_TRACE(n);
    eng::Transform* leaf = g->transform().Find(n);
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->gameObject()->GetComponent<eng::Rigidbody>());
    auto* hinge = leaf->gameObject()->GetComponent<eng::HingeJoint>();
    ASSERT_TRUE(hinge);
    // With an infinite break force the leaf would never come off, and the last part of this test
    // could not succeed.
    EXPECT_TRUE(std::isfinite(hinge->breakForce));
    EXPECT_FALSE(g->transform().Find(std::string(n) + "_damage")->gameObject()->activeSelf());
  }
  eng::Transform* leaf = g->transform().Find("gate_0");
  const eng::Vector3 start = leaf->position();
  // In these 100 x 0.02 = 2 s a leaf in free fall would drop about 20 units under ordinary
  // gravity, so the 0.1 limit clearly tells held from falling.
  Frames(100, 0.02);
  EXPECT_LT((leaf->position() - start).magnitude(), 0.1f);  // the hinge carries its weight
  // The joint is looked up afresh each time and not kept in a pointer, because a broken hinge is
  // recognised by its absence from the object.
  ASSERT_TRUE(leaf->gameObject()->GetComponent<eng::HingeJoint>());
  auto* body = leaf->gameObject()->GetComponent<eng::Rigidbody>();
  body->AddForce({0, 0, 60000});  // one ram strike's push
  Frames(10, 0.02);
  ASSERT_TRUE(leaf->gameObject()->GetComponent<eng::HingeJoint>());
  // The push is added anew before each step and is about 33 times the single 60000 above. The loop
  // ends once the hinge is gone; if it holds for 20 steps, 0.4 s, the check after the loop fails.
  for (int i = 0; i < 20 && leaf->gameObject()->GetComponent<eng::HingeJoint>(); ++i) {
    body->AddForce({0, 0, 2e6f});
    eng::Runtime::Get().Step(0.02);
  }
  EXPECT_FALSE(leaf->gameObject()->GetComponent<eng::HingeJoint>());
}

class SiegeRulesTest : public test::AssetRulesTest {
 protected:
  std::string Check(const fs::path& root) { return Run(content_db::asset_rules::Siege, root); }
  // A copy of the siege folders under the test folder.
  fs::path Copy() { return CopyFolders({"figures/siege", "animation/siege"}); }
  // Returns a pointer into the document, so writing through it changes what gets saved. An object
  // without a name is passed over but its children are still searched. The edits below dereference
  // the result directly and must name an object the content has.
  static Json* Named(Json& o, const std::string& name) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      for (Json& c : o["children"])
        if (Json* f = Named(c, name)) return f;
    return nullptr;
  }
};

TEST_F(SiegeRulesTest, PassOnTheContent) { EXPECT_EQ(Check(BANNERET_CONTENT_DIR), ""); }

TEST_F(SiegeRulesTest, CatchBrokenCopies) {
  // The problem text is a piece of the expected report, so other problems may stand beside it.
  // Some edits reach their target by position: in the ram, components[3] is the Animation and its
  // clip 3 is fire. Reordering those arrays makes the edit hit something else.
  struct Case {
    const char* what;
    const char* file;
    std::function<void(Json&)> edit;
    const char* problem;
  } cases[] = {
      {"catapult without its arm", "figures/siege/catapult.json",
       [](Json& j) { (*Named(j["objects"][0], "arm"))["name"] = "beam"; },
       "figures/siege/catapult.json: arm: named child missing"},
      {"ram without a fire clip", "figures/siege/ram.json",
       [](Json& j) { (*Named(j["objects"][0], "Battering ram"))["components"][3]["fields"]["clips"].erase(3); },
       "figures/siege/ram.json: Animation.clips: no \"fire\" clip"},
      {"clip keys a part the model lacks", "animation/siege/ram/fire.clip.json",
       [](Json& j) { j["bones"][0]["path"] = "ram/hook"; },
       "animation/siege/ram/fire.clip.json: bones ram/hook: no such part"},
      {"gate leaf without a hinge", "figures/siege/gate.json",
       [](Json& j) {
         auto& comps = (*Named(j["objects"][0], "gate_1"))["components"];
         comps.erase(2);
       },
       "figures/siege/gate.json: gate_1: a leaf hangs on a hinge joint"},
      {"broken form shown at start", "figures/siege/gate.json",
       [](Json& j) { (*Named(j["objects"][0], "gate_0_damage")).erase("active"); },
       "figures/siege/gate.json: gate_0_damage: the broken form starts hidden"},
      {"bomb without its fuse", "figures/siege/bomb.json",
       [](Json& j) { (*Named(j["objects"][0], "rope"))["name"] = "cord"; },
       "figures/siege/bomb.json: rope: named child missing"},
      {"wreck piece without a renderer", "figures/siege/ram_wreck.json",
       [](Json& j) { j["objects"][0]["children"][0].erase("components"); },
       "figures/siege/ram_wreck.json: piece_0: each wreck piece"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one case's damage out of the next. The check below is an
    // EXPECT, which carries on after a failure, so the copy is removed either way.
    const fs::path root = Copy();
    Edit(root / c.file, c.edit);
    const std::string text = Check(root);
    EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    fs::remove_all(root);
  }
  // The engine component: the clips it plays without looking, the sound lists it draws from,
  // and a catapult's stone, which it aims by its mass.
  const auto engine = [](Json& j) -> Json& {
    for (Json& c : j["objects"][0]["components"])
      if (c["type"] == "sc_siege") return c["fields"];
    throw std::runtime_error("no sc_siege");
  };
  // The spelled-out Json& matters here and in the lambda above: a deduced return type would hand
  // back a copy, and the edit would be lost. The clips are stored as idle, move, load, fire, which
  // is why erase(0) takes idle and erase(2) takes load.
  const auto clips = [](Json& j) -> Json& {
    for (Json& c : j["objects"][0]["components"])
      if (c["type"] == "Animation") return c["fields"]["clips"];
    throw std::runtime_error("no Animation");
  };
  struct EngineCase {
    const char* what;
    const char* file;
    std::function<void(Json&)> edit;
    const char* problem;  // empty: none of the engine rules speaks
  } engine_cases[] = {
      {"a ballista without an idle clip", "figures/siege/ballista.json", [&](Json& j) { clips(j).erase(0); },
       "figures/siege/ballista.json: Animation.clips: no \"idle\" clip"},
      {"a ram without a move clip", "figures/siege/ram.json", [&](Json& j) { clips(j).erase(1); },
       "figures/siege/ram.json: Animation.clips: no \"move\" clip"},
      {"no death sound", "figures/siege/ram.json", [&](Json& j) { engine(j)["sound_death"]["sound"] = Json::array(); },
       "figures/siege/ram.json: Battering ram.sc_siege.sound_death: no clip"},
      {"no load sound beside a load clip", "figures/siege/ballista.json",
       [&](Json& j) { engine(j)["sound_load"]["sound"] = Json::array(); },
       "figures/siege/ballista.json: Ballista.sc_siege.sound_load: no clip beside a \"load\" clip"},
      {"no load sound and no load clip", "figures/siege/ballista.json",
       [&](Json& j) {
         // With the sound alone removed, the case before this one expects a complaint. Removing
         // the load clip as well lifts the demand for a sound.
         engine(j)["sound_load"]["sound"] = Json::array();
         clips(j).erase(2);
       },
       ""},
      {"a stone without a body", "figures/projectiles/stone.json",
       [](Json& j) { j["objects"][0]["components"].erase(0); },
       "figures/siege/catapult.json: Mangonel.sc_siege.projectile: the projectile template figures/projectiles/stone "
       "has no rigid body"},
      {"a stone without mass", "figures/projectiles/stone.json",
       [](Json& j) { j["objects"][0]["components"][0]["fields"]["mass"] = 0; },
       "figures/siege/trebuchet.json: Trebuchet.sc_siege.projectile: the projectile template figures/projectiles/stone "
       "has no mass"},
  };
  for (const EngineCase& c : engine_cases) {
    SCOPED_TRACE(c.what);
    // The stone cases edit figures/projectiles, so the copy needs that folder too. Their problems
    // are listed under the engine that throws the stone, catapult.json or trebuchet.json, and not
    // under the edited stone.json.
    const fs::path root = CopyFolders({"figures/siege", "animation/siege", "figures/projectiles", "scenes"});
    Edit(root / c.file, c.edit);
    const std::string text = Check(root);
    // Searching for an empty text would succeed in any report, so a case without a problem text
    // compares the whole report instead.
    if (*c.problem)
      EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    else
      EXPECT_EQ(text, "");
    fs::remove_all(root);
  }
  // A missing template is named, and an object whose model is gone.
  const fs::path root = Copy();
  fs::remove(root / "figures/siege/trebuchet.json");
  const std::string text = Check(root);
  EXPECT_NE(text.find("figures/siege/trebuchet.json: : missing or not JSON"), std::string::npos) << text;
  // The 92 is the row's place in the objects table counted from 0, so adding or removing a row
  // ahead of it changes this text.
  EXPECT_NE(text.find("campaign/objects.json: objects[92].res_objects: no template figures/siege/trebuchet"),
            std::string::npos)
      << text;
}

}  // namespace
