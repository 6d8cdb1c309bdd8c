// Battlefield landscapes and castle dressing over the generated content: the field builder
// builds landscape n once (its template, a ground variant and the tree switch), follows the
// replicated level record, refuses indexes outside its table with one log line; the weather
// choice and the sun; the castle builder and the castle's materials, roof and cauldron.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_landscape.h"
#include "battle/game/scenery/sc_ls_castle.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_tower.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/io/settings.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/read_file.h"

// Stand-ins for the weather and the cauldron, which answer by name.
class landscape_test_weather : public eng::Behaviour {
  ENG_COMPONENT(landscape_test_weather, eng::Behaviour)
 public:
  // SetLight reads this number for the sun's strength: the tests below expect full light at 0,
  // half at 1 and a quarter at 2.
  int weather = 0;
  // Each entry joins the kind of call and the landscape's family, as in "sunny 1", so one string
  // comparison checks both, and the size shows how often the builder asked.
  std::vector<std::string> calls;
  void LandScapeWeather(int type) { calls.push_back("random " + std::to_string(type)); }
  void LandScapeWeatherSunny(int type) { calls.push_back("sunny " + std::to_string(type)); }
  void LandScapeWeatherNotsunny(int type) { calls.push_back("notsunny " + std::to_string(type)); }
  static void Reflect(eng::TypeBuilder<landscape_test_weather>& t) {
    using T = landscape_test_weather;
    // The strings registered here are what a caller finds the field and methods by, so renaming a
    // C++ member alone does not change what the builder reaches.
    t.Field("weather", &T::weather)
        .Method("LandScapeWeather", &T::LandScapeWeather)
        .Method("LandScapeWeatherSunny", &T::LandScapeWeatherSunny)
        .Method("LandScapeWeatherNotsunny", &T::LandScapeWeatherNotsunny);
  }
};
ENG_DEFINE_COMPONENT(landscape_test_weather)

class landscape_test_katel : public eng::Behaviour {
  ENG_COMPONENT(landscape_test_katel, eng::Behaviour)
 public:
  // Stays -1 until SetTeam is called, which lets the castle test tell an untouched cauldron from
  // one given to a team.
  int team = -1;
  void SetTeam(int _team) { team = _team; }
  static void Reflect(eng::TypeBuilder<landscape_test_katel>& t) {
    t.Field("team", &landscape_test_katel::team).Method("SetTeam", &landscape_test_katel::SetTeam);
  }
};
ENG_DEFINE_COMPONENT(landscape_test_katel)

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using nlohmann::json;

// A null reference gives an empty path, so a mesh without a material can be compared with "" and
// needs no check of its own.
std::string PathOf(const eng::AssetRef<eng::Material>& m) { return m ? m->path : ""; }

// SetUp makes an inactive sc_game as the record holder; a test then calls FieldBuilder, writes to
// game->level_info and runs frames, and the builder reacts to the record. Table tests call Fresh
// before each case. The log, the three pointers below and the static quality record are the shared
// state.
class LandscapeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    MakeGame();
  }
  // A clean scene for the next case of a table.
  void Fresh() {
    // Pointers taken before the reset must not be used after it. MakeGame renews game, but weather
    // and fon_castle stay stale until FieldBuilder runs again.
    eng::Runtime::Reset();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    // Count works on the whole log, so lines from the case before would spoil an expected count of
    // one.
    log.clear();
    MakeGame();
  }
  void MakeGame() {
    // The quality record is static and outlives a test, so a fresh one replaces it here and in
    // TearDown; a test that turns trees off does not affect the next.
    sc_info_simple::current_quality = std::make_shared<ClassQuality>();
    sc_info_simple::current_quality->trees = true;
    // The battle manager only as the record holder: its object stays inactive.
    eng::Object* g = Make("Game");
    // Switched off before sc_game is added, so the component never sits on an active object.
    g->SetActive(false);
    game = g->AddComponent<sc_game>();
    // In this mode the builder honours the stored weather setting; in Battle it asks for random
    // weather whatever is stored.
    game->game_mod = EnumGameMod::CustomBattle;
  }
  void TearDown() override {
    sc_info_simple::current_quality = std::make_shared<ClassQuality>();
    EngineTest::TearDown();
  }

  // The field builder with the content's table, a sun, a weather, a bloom and a horizon castle.
  sc_landscape* FieldBuilder() {
    // The tests read expected values from this same table. A content edit therefore moves both
    // sides, and what is checked is that the builder applies the row, not what the row says.
    const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/landscapes.json"));
    eng::Object* o = Make("Landscape");
    auto* b = o->AddComponent<sc_landscape>();
    // The builder reads the level record through this link, so it has to be set before the first
    // frame runs.
    b->script_game = game;
    for (const json& row : table["landscape"]) {
      auto r = std::make_shared<ClassLandscape>();
      r->name = row["name"];
      r->landscape_name = row["landscape_name"];
      r->material_name = row["material_name"];
      r->camera_height = row["camera_height"];
      r->light_intensity = row["light_intensity"];
      r->weather_type = row["weather_type"];
      b->landscape.push_back(r);
    }
    b->direction_light = Make("Sun")->AddComponent<eng::Light>();
    weather = Make("Weather")->AddComponent<landscape_test_weather>();
    b->script_weather = weather;
    b->post_process = Make("Camera")->AddComponent<sc_post_process>();
    eng::Object* fon = Make("FonCastle");
    fon_castle = fon->AddComponent<sc_fon_castle>();
    eng::Object* child = Make("child", &fon->transform());
    fon_castle->child = &child->transform();
    eng::Object* castle = Make("Castle", &child->transform());
    // Starts hidden, so finding it active after a build proves that the builder switched it on.
    castle->SetActive(false);
    fon_castle->mesh_castle = castle->AddComponent<eng::MeshRenderer>();
    fon_castle->mesh_ground = Make("Ground", &child->transform())->AddComponent<eng::MeshRenderer>();
    // Three textures make 0 to 2 the valid silhouettes; the silhouette test uses 7 as an index
    // past the end.
    for (int i = 0; i < 3; ++i)
      fon_castle->tex_castle.push_back(
          eng::Resources::Load<eng::Texture>("terrain/castle/fon_castle_" + std::to_string(i)));
    b->fon_castle = fon_castle;
    return b;
  }

  int Count(const std::string& part) const {
    int n = 0;
    // The comparison adds 1 for each log line that contains the text, so a line holding it twice
    // still counts once.
    for (const auto& l : log) n += l.find(part) != std::string::npos;
    return n;
  }
  int LiveTerrains() const {
    int n = 0;
    for (const auto& o : eng::Runtime::Get().objects())
      if (o->GetComponent<sc_terrain_fight>() && o->activeInHierarchy() && !o->destroyPending()) ++n;
    return n;
  }

  sc_game* game = nullptr;
  landscape_test_weather* weather = nullptr;
  sc_fon_castle* fon_castle = nullptr;
};

TEST_F(LandscapeTest, LandscapeNIsBuiltOnceWithItsGroundVariantAndTrees) {
  const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/landscapes.json"));
  // The loop below indexes rows 0 to 10, so a table of another size must stop the test here.
  ASSERT_EQ(table["landscape"].size(), 11u);
  for (int n = 0; n < 11; ++n) {
    SCOPED_TRACE(n);
    Fresh();
    sc_landscape* b = FieldBuilder();
    game->level_info->landscape = n;
    // The index is already valid, yet nothing may be built: the field builder waits for
    // start_game, unlike the castle builder further down.
    Frames(2);
    EXPECT_EQ(b->script_landscape.get(), nullptr) << "built before the battle started";
    game->start_game = true;
    // Cleared just before the frames that build, so the count of one covers all three frames and
    // would show a rebuild on the second or third.
    log.clear();
    Frames(3);
    EXPECT_EQ(Count("CreateLandscape"), 1);
    sc_terrain_fight* t = b->script_landscape.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(b->landscape_index, n);
    EXPECT_EQ(LiveTerrains(), 1);
    const json& row = table["landscape"][n];
    // The template's object is named after its path without the eight characters of "terrain/":
    // "terrain/NoSuchLand" would give "NoSuchLand".
    EXPECT_EQ(t->gameObject()->name, row["landscape_name"].get<std::string>().substr(8));
    // The drawn ground variant is the record's and is on the terrain and the plane.
    const int m = game->level_info->landscape_material;
    // The variant is chosen during the build and not by the test, so it is checked against the
    // list's length before it is used as an index into the JSON.
    ASSERT_GE(m, 0);
    ASSERT_LT(m, static_cast<int>(row["res_mat_terrain"].size()));
    EXPECT_EQ(t->material_index, m);
    // The ground variant replaces material slot 0; the other two slots stay as the template has
    // them.
    EXPECT_EQ(PathOf(t->mesh_terrain->sharedMaterials().at(0)), row["res_mat_terrain"][m].get<std::string>());
    EXPECT_EQ(t->mesh_terrain->sharedMaterials().size(), 3u) << "rock and road keep their materials";
    // The plane has its own material list but shares the index m, so both lists in a row need an
    // entry for every variant that can be drawn.
    EXPECT_EQ(PathOf(t->mesh_terrain_plane->sharedMaterial()), row["res_mat_terrain_plane"][m].get<std::string>());
    // Trees stand as the record says.
    ASSERT_NE(t->trees.get(), nullptr);
    // Compared with the record and not with a fixed value, since the build itself decides whether
    // this landscape has trees.
    EXPECT_EQ(t->trees->gameObject()->activeSelf(), game->level_info->trees);
    // The weather was asked for the landscape's family; the horizon castle shows.
    ASSERT_EQ(weather->calls.size(), 1u);
    EXPECT_EQ(weather->calls[0], "random " + std::to_string(row["weather_type"].get<int>()));
    EXPECT_TRUE(fon_castle->mesh_castle->gameObject()->activeSelf());
  }
}

TEST_F(LandscapeTest, FollowsTheReplicatedRecordAndRebuildsOnAnotherIndex) {
  sc_landscape* b = FieldBuilder();
  // Set before the build, because quality is consulted when the record's tree switch is drawn.
  sc_info_simple::current_quality->trees = false;
  game->start_game = true;
  game->level_info->landscape = 3;
  Frames(2);
  sc_terrain_fight* first = b->script_landscape.get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(game->level_info->trees) << "no trees drawn with tree quality off";
  // The master client's values win, trees included.
  game->level_info->landscape_material = 1;
  // Written after the build, as a replicated value would arrive. It wins although the local tree
  // quality is still off.
  game->level_info->trees = true;
  Frames(1);
  EXPECT_EQ(first->material_index, 1);
  EXPECT_TRUE(first->trees->gameObject()->activeSelf());
  // A variant past the list is clamped, and asks for no work every frame.
  game->level_info->landscape_material = 9;
  Frames(2);
  // The terrain keeps the clamped index 1 while the builder remembers the 9 it was asked for.
  // Comparing the next frame's record with 9 finds no change, so the material is not set again.
  EXPECT_EQ(first->material_index, 1);
  EXPECT_EQ(b->material_index, 9);
  // A new round's landscape replaces the old template.
  log.clear();
  game->level_info->landscape = 6;
  Frames(2);
  EXPECT_EQ(Count("CreateLandscape"), 1);
  ASSERT_NE(b->script_landscape.get(), nullptr);
  EXPECT_EQ(b->script_landscape->gameObject()->name, "Mountains");
  EXPECT_EQ(LiveTerrains(), 1);
}

TEST_F(LandscapeTest, IndexesOutsideTheTableAreRefusedWithOneLogLine) {
  // One index below zero, the first past the eleven rows (0 to 10) and one far outside.
  for (int bad : {-5, 11, 1000}) {
    SCOPED_TRACE(bad);
    Fresh();
    sc_landscape* b = FieldBuilder();
    game->start_game = true;
    game->level_info->landscape = bad;
    // Five frames with the same bad index may log one line, so the builder has to remember what it
    // refused; landscape_index cannot serve for that, as it stays -1.
    Frames(5);
    EXPECT_EQ(b->script_landscape.get(), nullptr);
    EXPECT_EQ(b->landscape_index, -1);
    EXPECT_EQ(Count("landscape " + std::to_string(bad) + " is not in the table"), 1);
    EXPECT_EQ(LiveTerrains(), 0);
    // A good index afterwards builds.
    game->level_info->landscape = 2;
    // One frame is enough: a refusal must not block a later valid index.
    Frames(1);
    ASSERT_NE(b->script_landscape.get(), nullptr);
    EXPECT_EQ(b->script_landscape->gameObject()->name, "DesertPlain");
  }
}

// The ground that stands stays.
TEST_F(LandscapeTest, MissingTemplateIsALogLineNotACrash) {
  sc_landscape* b = FieldBuilder();
  // Row 4 stays in the table, so the index check passes and the failure comes only when the
  // template is loaded.
  b->landscape[4]->landscape_name = "terrain/NoSuchLand";
  game->start_game = true;
  game->level_info->landscape = 0;
  Frames(1);
  sc_terrain_fight* plain = b->script_landscape.get();
  ASSERT_NE(plain, nullptr);
  game->level_info->landscape = 4;
  Frames(3);
  // The same pointer as before shows that the old ground was kept, not destroyed and built again.
  EXPECT_EQ(b->script_landscape.get(), plain);
  EXPECT_EQ(LiveTerrains(), 1);
  EXPECT_EQ(Count("CreateLandscape: landscape 4 template \"terrain/NoSuchLand\" is missing"), 1);
  // The index moves to 4 although landscape 0 still stands. The record and the builder then agree,
  // which is why three frames log one line.
  EXPECT_EQ(b->landscape_index, 4) << "not retried every frame";
}

TEST_F(LandscapeTest, HorizonCastleTakesTheRecordsSilhouette) {
  const struct {
    bool record;
    int fon_castle;
    int expect;  // texture shown; -1 the first one kept
  } cases[] = {{false, 0, 2}, {true, 1, 1}, {true, 0, 0}, {true, 7, -1}};
  // With a record its value is the texture index, so 1 shows tex_castle[1]. Without one the
  // expected texture is 2, whatever the case's own number. 7 is past the three textures and is
  // checked by its log line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fon_castle);
    Fresh();
    sc_landscape* b = FieldBuilder();
    // The record must exist before the frame that builds, since the silhouette is chosen during
    // the build.
    if (c.record) Make("FightInfo")->AddComponent<sc_fight_info>()->fon_castle = c.fon_castle;
    game->start_game = true;
    game->level_info->landscape = 0;
    Frames(1);
    ASSERT_NE(b->script_landscape.get(), nullptr);
    auto m = fon_castle->mesh_castle->material();
    const int shown = c.expect < 0 ? 0 : c.expect;
    if (c.expect >= 0) {
      ASSERT_TRUE(m);
      EXPECT_EQ(m->mainTexture().get(), fon_castle->tex_castle[static_cast<size_t>(shown)].get());
    } else {
      EXPECT_TRUE(LogHas("castle silhouette 7"));
    }
    // Scale and ground material are checked in every case, so a refused silhouette must not cut
    // the rest of the horizon's setup short.
    EXPECT_FLOAT_EQ(fon_castle->child->localScale().x, 1.5f);
    EXPECT_EQ(PathOf(fon_castle->mesh_ground->sharedMaterial()),
              PathOf(b->script_landscape->mesh_terrain_plane->sharedMaterial()));
  }
}

TEST_F(LandscapeTest, WeatherChoiceFollowsTheStoredSettingAndFamily) {
  const struct {
    EnumGameMod mode;
    int stored;
    int family;
    const char* call;  // "" none
    float bloom;
  } cases[] = {
      {EnumGameMod::CustomBattle, 0, 0, "random 0", 0.365f},  {EnumGameMod::CustomBattle, 1, 1, "sunny 1", 0.6f},
      {EnumGameMod::CustomBattle, 2, 2, "notsunny 2", 0.6f},  {EnumGameMod::CustomBattle, 5, 3, "", 0.365f},
      {EnumGameMod::Battle, 2, 1, "random 1", 0.6f},          {EnumGameMod::Battle, 5, 2, "random 2", 0.6f},
  };
  // In a custom battle the stored value picks the call: 1 with family 1 gives "sunny 1", and 5
  // gives no call and a bloom of 0.365. In Battle the stored 2 is ignored and family 1 gives
  // "random 1".
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + c.call);
    Fresh();
    sc_landscape* b = FieldBuilder();
    game->game_mod = c.mode;
    eng::Settings::SetInt("weather", c.stored);
    // The family is written into row 0, so every case builds the same landscape and differs only
    // in mode, setting and family.
    b->landscape[0]->weather_type = c.family;
    // Called directly with no frame run, so the first recorded call comes from this build.
    b->CreateLandscape(0);
    EXPECT_EQ(weather->calls.empty() ? "" : weather->calls[0], c.call);
    EXPECT_FLOAT_EQ(b->post_process->bloom_threshold, c.bloom);
  }
}

TEST_F(LandscapeTest, SunFollowsTheWeather) {
  sc_landscape* b = FieldBuilder();
  // Without a built landscape there is no row to take the light from, so the intensity must keep
  // the light's starting value of 1.
  b->SetLight();  // nothing built: nothing set
  EXPECT_FLOAT_EQ(b->direction_light->intensity, 1);
  b->CreateLandscape(2);  // desert, light 1.1
  const float row = b->landscape[2]->light_intensity;
  for (const auto& [w, factor] : {std::pair{0, 1.0f}, {1, 0.5f}, {2, 0.25f}, {3, 1.0f}}) {
    SCOPED_TRACE(w);
    weather->weather = w;
    // The field's sun has a random part, so the value is drawn twenty times and checked against a
    // range.
    for (int i = 0; i < 20; ++i) {
      b->SetLight();
      const float v = b->direction_light->intensity;
      // The random part takes off at most 1 before the weather's factor applies. For a row of 1.1
      // in weather 1 the range is (1.1 - 1) * 0.5 = 0.05 to 1.1 * 0.5 = 0.55.
      EXPECT_GE(v, (row - 1) * factor - 1e-5f);
      EXPECT_LE(v, row * factor + 1e-5f);
    }
  }
}

// The battle scene as generated: the builder takes over the placed plain, and another
// landscape gets a navmesh of its own that joins the two armies.
TEST_F(LandscapeTest, FightForestBuildsTheBattlesLandscape) {
  // The scenes have to be registered before LoadScene can find one by name.
  game::RegisterGameScenes();
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  auto* b = eng::Object::Find("Landscape")->GetComponent<sc_landscape>();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->landscape.size(), 11u);
  ASSERT_NE(b->script_landscape.get(), nullptr);
  EXPECT_NE(b->fon_castle.get(), nullptr);
  EXPECT_NE(b->direction_light.get(), nullptr);
  EXPECT_NE(b->post_process.get(), nullptr);
  ASSERT_NE(b->nav_surface.get(), nullptr);
  // The loaded scene brings its own sc_game, and the builder follows that one; writing to the
  // fixture's game would change nothing here.
  sc_game* scene_game = b->script_game.get();
  ASSERT_NE(scene_game, nullptr);
  // The flags are set by hand, so the builder runs without the battle being set up by a player.
  scene_game->start_game = scene_game->create_game = scene_game->start_mod_all = true;
  scene_game->level_info->landscape = 4;
  log.clear();
  Frames(2);
  ASSERT_NE(b->script_landscape.get(), nullptr);
  EXPECT_EQ(b->script_landscape->gameObject()->name, "SnowyHills");
  EXPECT_EQ(LiveTerrains(), 1);
  EXPECT_EQ(b->baked_landscape, 4);
  eng::Vector3 from = eng::Object::Find("team_0")->transform().position();
  eng::Vector3 to = eng::Object::Find("team_1")->transform().position();
  auto* terrain = b->script_landscape->mesh_terrain->gameObject()->GetComponent<eng::Terrain>();
  ASSERT_NE(terrain, nullptr);
  // The army markers' heights are replaced by the new terrain's, so that both ends of the path lie
  // on the ground the navmesh was baked for.
  from.y = terrain->SampleHeight(from);
  to.y = terrain->SampleHeight(to);
  eng::NavMeshPath path;
  ASSERT_TRUE(eng::NavMesh::CalculatePath(from, to, eng::NavMesh::AllAreas, path));
  // The status is checked as well as the return value, because a path that stops short of the goal
  // would not join the armies.
  EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete);
  // The flag and bomb points stand on the hills, not where the plain was.
  const ClassGameSetting& gs = *scene_game->game_setting;
  std::vector<eng::Transform*> points;
  for (const auto& area : gs.spawn_area)
    if (area && area->flag_point) points.push_back(area->flag_point.get());
  if (gs.bomb_base_point) points.push_back(gs.bomb_base_point.get());
  // Areas without a flag point were skipped above, so this keeps the loop below from passing on an
  // empty or nearly empty list.
  ASSERT_GE(points.size(), 3u);
  bool off_the_plain = false;
  for (eng::Transform* t : points) {
    const float ground = terrain->SampleHeight(t->position());
    EXPECT_NEAR(t->position().y, ground, 0.05f) << t->gameObject()->name;
    // A point left at the plain's height would also pass where the hills happen to be level with
    // it. At least one point with ground more than 0.5 from zero makes the height check mean
    // something.
    off_the_plain = off_the_plain || std::fabs(ground) > 0.5f;
  }
  EXPECT_TRUE(off_the_plain) << "the hills should lift or sink at least one point";
}

// ---- castle scenes ----

class CastleTest : public LandscapeTest {
 protected:
  // Builds the castle scene's counterpart of FieldBuilder. It links no weather; a test that needs
  // one adds it afterwards.
  sc_ls_castle* CastleBuilder() {
    const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/castle/landscapes.json"));
    eng::Object* o = Make("LandscapeCastle");
    auto* b = o->AddComponent<sc_ls_castle>();
    b->script_game = game;
    for (const json& row : table["land_scape"]) {
      auto r = std::make_shared<ClassLSCastle>();
      r->name = row["name"];
      r->trees_name = row["trees_name"];
      r->terrain_name = row["terrain_name"];
      r->material_name = row["material_name"];
      r->floor_name = row["floor_name"];
      r->light_intensity = row["light_intensity"];
      r->weather_type = row["weather_type"];
      // Only the path is filled in; the test later expects a surface of that name on the ground's
      // collider, so the dressing has to resolve it.
      r->physic_material.path = row["physic_material"];
      b->land_scape.push_back(r);
    }
    eng::Object* ground = Make("Ground");
    ground->AddComponent<eng::MeshRenderer>();
    // The surface material goes on a collider, so the ground needs one besides its renderer.
    ground->AddComponent<eng::BoxCollider>();
    b->mesh = &ground->transform();
    eng::Object* floor = Make("Floor");
    floor->AddComponent<eng::MeshRenderer>();
    b->floor = &floor->transform();
    b->direction_light = Make("Sun")->AddComponent<eng::Light>();
    return b;
  }
};

TEST_F(CastleTest, CastleGroundIsDressedAtTheFirstFrame) {
  const json table = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/castle/landscapes.json"));
  ASSERT_EQ(table["land_scape"].size(), 11u);
  // A sample of rows that includes the first and the last.
  for (int n : {0, 4, 8, 10}) {
    SCOPED_TRACE(n);
    Fresh();
    sc_ls_castle* b = CastleBuilder();
    game->level_info->landscape = n;
    Frames(2);  // no wait for the battle start
    const json& row = table["land_scape"][n];
    EXPECT_EQ(b->landscape_index, n);
    EXPECT_EQ(PathOf(b->mesh->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial()),
              row["material_name"].get<std::string>());
    EXPECT_EQ(PathOf(b->floor->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial()),
              row["floor_name"].get<std::string>());
    const auto& surface = b->mesh->gameObject()->GetComponent<eng::Collider>()->sharedMaterial();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->name, row["physic_material"].get<std::string>());
    ASSERT_NE(b->landscape.get(), nullptr);
    EXPECT_EQ(b->landscape->parent(), b->transform());
    // Trees follow the record: the piece's groups and the row's trees.
    for (bool t : {true, false, true}) {
      // On, off and on again: the last step shows that trees come back after they were removed.
      game->level_info->trees = t;
      Frames(1);
      EXPECT_EQ(b->trees, t);
      EXPECT_EQ(b->landscape->Find("Trees")->gameObject()->activeSelf(), t);
      EXPECT_EQ(b->landscape->Find("fon_trees_1")->gameObject()->activeSelf(), t);
      // The groups inside the piece are only switched on and off, but the row's own tree reference
      // must be null while trees are off, so code using it has to check it.
      EXPECT_EQ(b->tree.get() != nullptr, t);
    }
  }
}

TEST_F(CastleTest, CastleIndexesOutsideTheTableAreRefused) {
  sc_ls_castle* b = CastleBuilder();
  // The table has eleven rows, so 11 is the first index outside it.
  game->level_info->landscape = 11;
  Frames(4);
  EXPECT_EQ(b->landscape_index, -1);
  EXPECT_EQ(b->landscape.get(), nullptr);
  EXPECT_EQ(Count("sc_ls_castle: landscape 11 is not in the table"), 1);
}

TEST_F(CastleTest, CastleSunIgnoresTheRandomPartAndHalvesInRain) {
  sc_ls_castle* b = CastleBuilder();
  weather = Make("Weather")->AddComponent<landscape_test_weather>();
  b->script_weather = weather;
  b->CreateLandscape(1);
  const float row = b->land_scape[1]->light_intensity;
  for (const auto& [w, factor] : {std::pair{0, 1.0f}, {1, 0.5f}, {2, 0.25f}}) {
    weather->weather = w;
    b->SetLight();
    // An exact value and not a range, since no random part is taken off: in weather 2 the light is
    // a quarter of the row's.
    EXPECT_FLOAT_EQ(b->direction_light->intensity, row * factor);
  }
  // With this flag off SetLight must leave the light alone, so the odd value 7 survives the call.
  b->edit_light_intensity = false;
  b->direction_light->intensity = 7;
  b->SetLight();
  EXPECT_FLOAT_EQ(b->direction_light->intensity, 7);
}

// The besieged castle: walls, roof, cauldron and towers from the hand-over record.
TEST_F(CastleTest, CastleTakesTheRecordsMaterialsRoofAndCauldron) {
  const json dressing = json::parse(test::ReadRaw(fs::path(BANNERET_CONTENT_DIR) / "terrain/castle/dressing.json"));
  const struct {
    bool record;
    std::vector<int> type_castle;
    int gate_weapon;
    int body, roof_mat, roof;  // expected; -1: refused, the scene's look kept
  } cases[] = {
      {false, {}, 0, 0, 0, 0},
      {true, {1, 2, 1, 0}, 1, 1, 2, 1},
      {true, {3, 3, 2, 0}, 0, 3, 3, 2},
      {true, {9, -1, 5, 0}, 1, -1, -1, -1},
  };
  // The first three entries of type_castle pick wall material, roof material and roof piece: {1,
  // 2, 1, 0} gives body 1, roof material 2 and piece 1. In {9, -1, 5, 0} all three are out of
  // range and nothing is dressed.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.type_castle));
    Fresh();
    Make("Fight")->AddComponent<sc_fight>()->tactic_team = 1;
    if (c.record) {
      auto* fi = Make("FightInfo")->AddComponent<sc_fight_info>();
      fi->type_castle = c.type_castle;
      fi->gate_weapon = c.gate_weapon;
      fi->team = 1;  // the defenders, which the driver takes as its tactic side
    }
    eng::Object* o = Make("Castle");
    // Kept inactive until every field is filled, because the castle dresses itself when it starts;
    // activating it earlier would run that on empty lists.
    o->SetActive(false);
    auto* castle = o->AddComponent<sc_castle>();
    castle->script_game = game;
    for (const json& m : dressing["mat_body"]) castle->mat_body.push_back(m);
    for (const json& m : dressing["mat_roof"]) castle->mat_roof.push_back(m);
    castle->castle_mesh = Make("Walls", &o->transform())->AddComponent<eng::MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
      eng::Object* r = Make("Roof_" + std::to_string(i), &o->transform());
      r->SetActive(false);
      castle->roof.push_back(&r->transform());
      castle->roof_mesh.push_back(r->AddComponent<eng::MeshRenderer>());
    }
    eng::Object* k = Make("Katel", &o->transform());
    k->SetActive(false);
    auto* katel = k->AddComponent<landscape_test_katel>();
    castle->katel = katel;
    // A wall tower in the first defence slot, dressed 0.1 s after the start.
    eng::Object* t = Make("Tower");
    auto* siege = t->AddComponent<sc_siege>();
    siege->type = EnumSiegeType::tower;
    auto* tower = t->AddComponent<sc_tower>();
    tower->body = Make("Body", &t->transform())->AddComponent<eng::MeshRenderer>();
    tower->roof = Make("TowerRoof", &t->transform())->AddComponent<eng::MeshRenderer>();
    auto slot = std::make_shared<ClassGSSiegeDefence>();
    slot->siege = siege;
    game->game_setting->siege_defence.push_back(slot);

    o->SetActive(true);
    Frames(1);
    // The meshes were made without a material, so for a refused index the look that is kept has an
    // empty path.
    const std::string body = c.body < 0 ? "" : dressing["mat_body"][c.body].get<std::string>();
    const std::string roof = c.roof_mat < 0 ? "" : dressing["mat_roof"][c.roof_mat].get<std::string>();
    EXPECT_EQ(PathOf(castle->castle_mesh->sharedMaterial()), body);
    EXPECT_EQ(PathOf(castle->material_roof), roof);
    // Piece 0 means that no roof piece shows: all three start hidden, and for a value above 0 just
    // the one with that index is switched on.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(castle->roof[static_cast<size_t>(i)]->gameObject()->activeSelf(), c.roof > 0 && i == c.roof) << i;
    if (c.roof > 0) {
      EXPECT_EQ(PathOf(castle->roof_mesh[static_cast<size_t>(c.roof)]->sharedMaterial()), roof);
    }
    if (c.body < 0 || c.roof_mat < 0 || c.roof < 0) {
      EXPECT_TRUE(LogHas("sc_castle: "));
    }
    EXPECT_EQ(k->activeSelf(), c.gate_weapon == 1);
    // The cauldron gets the defenders' team, 1, when the gate weapon is chosen; otherwise SetTeam
    // is not called and -1 remains.
    EXPECT_EQ(katel->team, c.gate_weapon == 1 ? 1 : -1);
    Frames(15);  // past the delayed tower dressing
    EXPECT_EQ(PathOf(tower->body->sharedMaterial()), body);
    EXPECT_EQ(PathOf(siege->death_material), body);  // the debris wears the wall
    // A tower's roof depends just on the value being other than zero. The 5 that the castle
    // refuses as a roof piece still shows the tower's roof, and a missing entry counts as 0.
    const int r = c.type_castle.size() > 2 ? c.type_castle[2] : 0;
    EXPECT_EQ(tower->roof->gameObject()->activeSelf(), r != 0);
  }
}

}  // namespace
