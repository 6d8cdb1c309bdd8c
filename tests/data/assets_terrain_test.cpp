// The generated landscapes and scenes: the registered scenes load headless with their key
// objects, the landscape terrains answer with their named ground regions, the committed
// navmesh of Fight_forest is current and finds paths, and the scene rules of the content
// check pass on the content and catch broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "data/asset_check.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/nav/nav.h"
#include "engine/render/procedural.h"
#include "language/sc_language.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads the scenes and landscapes from the content folder and asks the running engine about them:
// which objects exist, what ground lies where, and whether a path joins the two armies. One test
// compares the stored navmesh with a new bake byte for byte. The last tests turn to the files
// themselves, running the scene rules first on the content and then on copies that are each
// damaged in one way. The menu test and the rule tests build their own content folder under the
// test folder, so the real one is read but not written.
class TerrainAssetsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }

  // Each call makes its own object with a new sc_info, so nothing filled in during one run can
  // colour the next. The object is switched off before the component is added; the other way
  // round, the component would start up in a live scene.
  content_db::asset_rules::Problems Check(const fs::path& root) {
    eng::Object* o = Make("Check");
    o->SetActive(false);  // only the rules read it
    content_db::asset_rules::Problems out;
    content_db::asset_rules::Scenes(*o->AddComponent<sc_info>(), root, out);
    return out;
  }
};

TEST_F(TerrainAssetsTest, RegisteredScenesLoadWithTheirKeyObjects) {
  for (const game::SceneFile& s : game::SceneFiles()) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.name));
    eng::Object* key = eng::Object::Find(s.key_object);
    ASSERT_NE(key, nullptr);
    EXPECT_NE(eng::Object::Find("Main Camera"), nullptr);
    // The test does not clear the log between scenes, so an error from one scene can also fail the
    // scenes after it. The first failing name is the one to look at.
    EXPECT_FALSE(LogHas("error: ")) << (log.empty() ? "" : log.back());
    if (s.key_object == "Info") {
      auto* info = key->GetComponent<sc_info>();
      ASSERT_NE(info, nullptr);
      EXPECT_FALSE(info->objects.empty());  // the content database was read
      for (const char* name : {"Game", "Landscape", "Weather", "Spawn", "NavMesh"})
        EXPECT_NE(eng::Object::Find(name), nullptr) << name;
    }
  }
}

// Without its file, or with a file short of a singleton, the menu still carries both.
TEST_F(TerrainAssetsTest, MenuMakesWhatItsFileLacks) {
  const struct {
    const char* what;
    bool file;
  } cases[] = {{"no menu file", false}, {"menu file without Language", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = dir_ / "content";
    fs::remove_all(root);
    fs::create_directories(root);
    // The scenes folder is left out on purpose: that is what makes the menu file missing in the
    // first case, while the data in these two folders is still there.
    for (const char* d : {"campaign", "language"})
      fs::copy(fs::path(BANNERET_CONTENT_DIR) / d, root / d, fs::copy_options::recursive);
    if (c.file) {
      fs::create_directories(root / "scenes");
      // The file has the profile but no Language object. The stream is a temporary that closes at
      // the end of this statement, so the text is on disk before the scene is loaded.
      std::ofstream(root / game::kMenuFile) << R"({"objects": [{"name": "Main Camera"},
          {"name": "InfoSimple", "active": false, "components": [{"type": "sc_info_simple"}]}]})";
    }
    eng::SetContentDir(root);
    // Both cases must log an error naming the file even though the load succeeds. Without this
    // line the second case could pass on the first one's message.
    log.clear();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    EXPECT_TRUE(LogHas("error: ") && LogHas("MenuNew.json"));
    std::vector<eng::Object*> all;
    // Going through all objects counts duplicates, which Find would hide by returning a single
    // match. In the second case the file brings its own InfoSimple, so the menu must not add
    // another, and none may be left from the first case.
    for (const auto& o : eng::Runtime::Get().objects())
      if (o->name == "InfoSimple") all.push_back(o.get());
    ASSERT_EQ(all.size(), 1u);
    auto* simple = all[0]->GetComponent<sc_info_simple>();
    ASSERT_NE(simple, nullptr);
    EXPECT_FALSE(simple->quality.empty());  // the profile got its lists before waking
    auto* lang = eng::Object::Find("Language");
    ASSERT_NE(lang, nullptr);
    EXPECT_NE(lang->GetComponent<sc_language>(), nullptr);
  }
}

TEST_F(TerrainAssetsTest, LandscapeTerrainsCarryTheirGroundRegions) {
  const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/landscapes.json"));
  ASSERT_EQ(table["landscape"].size(), 11u);
  for (const json& row : table["landscape"]) {
    const std::string path = row["landscape_name"];
    SCOPED_TRACE(path);
    eng::Object* tpl = eng::Resources::LoadTemplate(path);
    ASSERT_NE(tpl, nullptr);
    eng::Object* land = eng::Instantiate(*tpl);
    eng::Transform* t = land->transform().Find("Terrain");
    ASSERT_NE(t, nullptr);
    auto* terrain = t->gameObject()->GetComponent<eng::Terrain>();
    ASSERT_NE(terrain, nullptr);
    // The armies' ground: off the road, on the landscape's own ground, about level with the centre.
    const eng::Vector3 spawn{0, 0, -40};
    EXPECT_EQ(terrain->RegionNameAt(spawn), row["tag"].get<std::string>());
    EXPECT_NEAR(terrain->SampleHeight({0, 0, 0}), 0, 0.5);
    EXPECT_NEAR(terrain->SampleHeight(spawn), 0, 6);
    // The road crosses every field from side to side.
    int road = 0;
    // Takes 15 columns, x from -140 to 140 in steps of 20, and looks along each for one road
    // sample. The break leaves the inner loop alone, so a column counts once however wide the road
    // is there. The total of 15 means no column was without road, while bends between them do not
    // matter.
    for (float x = -140; x <= 140; x += 20)
      for (float z = -60; z <= 60; z += 1)
        if (terrain->RegionNameAt({x, 0, z}) == "road") {
          ++road;
          break;
        }
    EXPECT_EQ(road, 15);
    EXPECT_NE(land->transform().Find("Trees"), nullptr);
    EXPECT_NE(land->transform().Find("fon_trees_1"), nullptr);
    eng::Runtime::Get().DestroyNow(land);
  }
}

TEST_F(TerrainAssetsTest, MountainsShowRockAndPlainsDoNot) {
  for (const auto& [path, rock] : {std::pair{"terrain/Mountains", true},
                                   {"terrain/SnowyMountains", true},
                                   {"terrain/Plain", false},
                                   {"terrain/DesertPlain", false}}) {
    SCOPED_TRACE(path);
    eng::Object* land = eng::Resources::InstantiateTemplate(path);
    ASSERT_NE(land, nullptr);
    auto* terrain = land->transform().Find("Terrain")->gameObject()->GetComponent<eng::Terrain>();
    int rocks = 0;
    // Region index 1 is what counts as rock. The comparison below works both ways: a mountain with
    // no such cell fails, and so does a plain with a single one.
    for (int r : terrain->regions) rocks += r == 1;
    EXPECT_EQ(rocks > 0, rock) << rocks;
  }
}

TEST_F(TerrainAssetsTest, FightForestNavMeshIsTheCommittedBakeAndFindsPaths) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  // The path checks that follow say something about the stored navmesh only if it was loaded, so a
  // bake at load time already counts as a failure.
  EXPECT_FALSE(LogHas("baking")) << "the committed navmesh did not load";
  const eng::Vector3 from = eng::Object::Find("team_0")->transform().position();
  const eng::Vector3 to = eng::Object::Find("team_1")->transform().position();
  eng::NavMeshPath path;
  ASSERT_TRUE(eng::NavMesh::CalculatePath(from, to, eng::NavMesh::AllAreas, path));
  // The status is checked apart from the return value, since a path that stops short of its goal
  // would not show the armies can meet.
  EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete);
  EXPECT_GE(path.corners.size(), 2u);
  // Trunks are left out of the walkable ground.
  eng::Transform* trees = &eng::Object::Find("Trees")->transform();
  ASSERT_GT(trees->childCount(), 0);
  eng::Transform* tree = trees->GetChild(0)->GetChild(0);
  eng::NavMeshHit hit;
  ASSERT_TRUE(eng::NavMesh::SamplePosition(tree->position(), hit, 3, eng::NavMesh::AllAreas));
  // Height is left out, so a slope cannot make up the distance. If the trunk's foot were walkable,
  // the nearest point would be about 0 away; a point 0.3 off along both x and z is 0.42 away and
  // passes.
  const eng::Vector3 d = hit.position - tree->position();
  EXPECT_GT(std::sqrt(d.x * d.x + d.z * d.z), 0.4f);

  // A fresh bake of the scene writes the same bytes: the committed file is not stale.
  auto* surface = eng::Object::Find("NavMesh")->GetComponent<eng::NavMeshSurface>();
  // The new bake comes last because the checks above are meant for the stored mesh. It is saved to
  // the test folder, and equal bytes require that baking the same scene gives the same result each
  // time.
  ASSERT_TRUE(surface->BuildNavMesh());
  const fs::path fresh = dir_ / "fresh.navmesh";
  ASSERT_TRUE(eng::NavMeshFile::Save(*surface->navMeshData(), fresh));
  // Comparing inside EXPECT_TRUE keeps two binary files out of the failure message, which
  // EXPECT_EQ would print.
  EXPECT_TRUE(test::ReadRaw(fresh) == test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "navmesh/Fight_forest.navmesh"))
      << "run banneret-navbake Fight_forest";
}

// The builder bakes a swapped-in landscape on line (about 0.2 s): the armies' ground must
// join up on every one, mountains included.
TEST_F(TerrainAssetsTest, EveryLandscapeJoinsTheTwoArmies) {
  const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/landscapes.json"));
  for (const json& row : table["landscape"]) {
    const std::string path = row["landscape_name"];
    SCOPED_TRACE(path);
    eng::Object* land = eng::Resources::InstantiateTemplate(path);
    ASSERT_NE(land, nullptr);
    auto* terrain = land->transform().Find("Terrain")->gameObject()->GetComponent<eng::Terrain>();
    eng::Object* nav = Make("NavMesh");
    // The surface's fields must be set before it wakes, because switching it on is what starts the
    // bake. The data path names no file, so nothing is loaded in its place, and the mesh is there
    // for the path query without stepping a frame.
    nav->SetActive(false);
    auto* surface = nav->AddComponent<eng::NavMeshSurface>();
    surface->scene_id = row["name"];
    surface->data_path = "navmesh/not_baked";
    surface->cell_size = 0.4f;
    nav->SetActive(true);  // no file: bakes now
    eng::Vector3 a{0, 0, -40}, b{0, 0, 40};
    // The ends are lifted to the ground, since the terrain need not be level at z -40 and 40: on
    // ground 5 units up, a point at height 0 would lie 5 units under the surface.
    a.y = terrain->SampleHeight(a);
    b.y = terrain->SampleHeight(b);
    eng::NavMeshPath p;
    EXPECT_TRUE(eng::NavMesh::CalculatePath(a, b, eng::NavMesh::AllAreas, p));
    EXPECT_EQ(p.status, eng::NavMeshPathStatus::PathComplete);
    // Both are destroyed before the next round, so a path cannot be found on the previous
    // landscape's mesh.
    eng::Runtime::Get().DestroyNow(nav);
    eng::Runtime::Get().DestroyNow(land);
  }
}

TEST_F(TerrainAssetsTest, SceneRulesPassOnTheContent) {
  for (const auto& p : Check(BANNERET_CONTENT_DIR)) ADD_FAILURE() << p.Text();
}

// Edits a JSON file of the copied content.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
  // The whole file is read and parsed before it is opened for writing, because opening it with
  // trunc empties it. A file that is not JSON throws here and stays unchanged.
  json j = json::parse(test::ReadRaw(file));
  edit(j);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1);
}

// Looks at top-level objects alone, not at their children, and returns a reference into the
// document so that edits take effect. A missing name throws, which fails the test instead of
// leaving the file undamaged.
json& Root(json& j, const std::string& name) {
  for (json& o : j["objects"])
    if (o["name"] == name) return o;
  throw std::runtime_error("no " + name);
}

TEST_F(TerrainAssetsTest, SceneRulesCatchBrokenFiles) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* rule;
  } cases[] = {
      {"battle scene without Info",
       [](const fs::path& r) {
         EditJson(r / "scenes/Fight_forest.json", [](json& j) { Root(j, "Info")["name"] = "Inf0"; });
       },
       "no root object \"Info\""},
      {"menu profile without its component",
       [](const fs::path& r) {
         EditJson(r / "scenes/MenuNew.json", [](json& j) { Root(j, "InfoSimple")["components"] = json::array(); });
       },
       "carries no sc_info_simple"},
      {"loading scene missing", [](const fs::path& r) { fs::remove(r / "scenes/Loading.json"); }, "file is missing"},
      {"scene not JSON",
       [](const fs::path& r) { std::ofstream(r / "scenes/Loading.json", std::ios::trunc) << "{\"objects\": ["; },
       "not valid JSON"},
      {"navmesh cut short", [](const fs::path& r) { fs::resize_file(r / "navmesh/Fight_forest.navmesh", 100); },
       "does not load"},
      {"navmesh of another scene",
       [](const fs::path& r) {
         // The navmesh file stays whole here and the scene asks for another id. The expected text
         // is the same as for the file cut to 100 bytes.
         EditJson(r / "scenes/Fight_forest.json",
                  [](json& j) { Root(j, "NavMesh")["components"][0]["fields"]["scene_id"] = "Fight_sea"; });
       },
       "does not load"},
      {"terrain region renamed",
       [](const fs::path& r) {
         EditJson(r / "terrain/Hills.json", [](json& j) {
           j["objects"][0]["children"][0]["components"][0]["fields"]["regionNames"][0] = "grass";
         });
       },
       "main ground region is named \"ls_em_g\""},
      {"template without its trees",
       [](const fs::path& r) {
         EditJson(r / "terrain/Plain2.json", [](json& j) {
           json& c = j["objects"][0]["children"];
           // The size is read again on each pass, so the loop still ends correctly after an erase:
           // with a match at 2 of 5 children, 4 remain and it stops at i = 4.
           for (size_t i = 0; i < c.size(); ++i)
             if (c[i]["name"] == "fon_trees_1") c.erase(i);
         });
       },
       "no child \"fon_trees_1\""},
      {"ground variant missing", [](const fs::path& r) { fs::remove(r / "terrain/materials/ls_d_1.mat.json"); },
       "ls_d_1\" is missing"},
      {"table one landscape short",
       [](const fs::path& r) { EditJson(r / "terrain/landscapes.json", [](json& j) { j["landscape"].erase(10); }); },
       "the table has 10"},
      {"field builder one row short",
       [](const fs::path& r) {
         EditJson(r / "scenes/Fight_forest.json", [](json& j) {
           for (json& c : Root(j, "Landscape")["components"])
             if (c["type"] == "sc_landscape") c["fields"]["landscape"].erase(3);
         });
       },
       "sc_landscape.landscape"},
      {"template without its builder handle",
       [](const fs::path& r) {
         EditJson(r / "terrain/Mountains.json", [](json& j) { j["objects"][0]["components"] = json::array(); });
       },
       "carries no sc_terrain_fight"},
      {"castle table one row short",
       [](const fs::path& r) {
         EditJson(r / "terrain/castle/landscapes.json", [](json& j) { j["land_scape"].erase(0); });
       },
       "the table has 10"},
      {"castle terrain piece missing", [](const fs::path& r) { fs::remove(r / "terrain/castle/SnowyHills.json"); },
       "SnowyHills.json"},
      {"castle physics surface missing",
       [](const fs::path& r) { fs::remove(r / "terrain/castle/physics/ground_2.json"); }, "ground_2 is missing"},
      {"castle roof material missing",
       [](const fs::path& r) { fs::remove(r / "terrain/castle/materials/roof_3.mat.json"); }, "roof_3\" is missing"},
      {"button without text or picture",
       [](const fs::path& r) {
         EditJson(r / "scenes/NewArena.json", [](json& j) {
           // A std::function is used because the lambda calls itself to reach buttons at any
           // depth. The type is tested first, so the text is read from gui_button2 components
           // alone.
           std::function<void(json&)> blank = [&](json& o) {
             for (json& c : o["components"])
               if (c["type"] == "gui_button2" && c["fields"].value("text", "") == "Exit") c["fields"]["text"] = "";
             if (o.contains("children"))
               for (json& child : o["children"]) blank(child);
           };
           for (json& o : j["objects"]) blank(o);
         });
       },
       "button \"but_exit\" has neither a text nor a picture"},
      {"silhouette missing", [](const fs::path& r) { fs::remove(r / "terrain/castle/fon_castle_2.png"); },
       "fon_castle_2\" is missing"},
      {"music clip missing", [](const fs::path& r) { fs::remove(r / "audio/music/1_battle/2.wav"); },
       "music clip \"audio/music/1_battle/2\" is missing"},
      {"music player without tracks of its type",
       [](const fs::path& r) {
         EditJson(r / "scenes/MenuNew.json", [](json& j) {
           for (json& c : Root(j, "Menu")["components"])
             if (c["type"] == "musicScript") c["fields"]["music"][0]["audios"] = json::array();
         });
       },
       "no track of the player's music type 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = dir_ / "content";
    fs::remove_all(root);
    fs::create_directories(root);
    // The recursive copy creates the target folder but not its parents, so audio must exist before
    // audio/music is copied into it.
    fs::create_directories(root / "audio");
    for (const char* d : {"scenes", "terrain", "navmesh", "audio/music"})
      fs::copy(fs::path(BANNERET_CONTENT_DIR) / d, root / d, fs::copy_options::recursive);
    // The undamaged copy has to pass first. Otherwise a problem found below could come from an
    // incomplete copy and not from the damage.
    ASSERT_TRUE(Check(root).empty());
    c.damage(root);
    bool found = false;
    std::string all;
    for (const auto& p : Check(root)) {
      all += p.Text() + "\n";
      // One matching problem is enough, since a single damaged file may break several rules. On
      // failure the full list is printed.
      found = found || p.Text().find(c.rule) != std::string::npos;
    }
    EXPECT_TRUE(found) << all;
  }
}

}  // namespace
