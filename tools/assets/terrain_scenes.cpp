// The scene files: the main menu ("MenuNew"), the loading scene ("Loading") and the field
// battle "Fight_forest". The battle scene carries the objects the battle code finds by name
// ("Info", "Game", "Fight", "Landscape", "Weather", "Spawn") and a navmesh surface whose baked
// file is navmesh/Fight_forest.navmesh (banneret-navbake Fight_forest; outside the module's
// folders, so regenerating the scenes keeps it).
#include "battle.h"
#include "battle_modes.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

const std::string kMat = "terrain/materials/";

Obj CameraObject(const eng::Vector3& pos, const eng::Vector3& rot, int clear, const eng::Color& bg, float far_clip) {
  Obj o;
  o.name = "Main Camera";
  o.tag = "MainCamera";
  o.position = pos;
  o.rotation = rot;
  o.components.push_back(Component("Camera", {{"fieldOfView", 55},
                                              {"clearFlags", clear},
                                              {"backgroundColor", Col(bg)},
                                              {"nearClipPlane", 0.3},
                                              {"farClipPlane", far_clip}}));
  return o;
}

Obj SunObject(float intensity) {
  Obj o;
  o.name = "Sun";
  o.rotation = {50, -30, 0};
  o.components.push_back(Component(
      "Light", {{"type", 1}, {"intensity", R(intensity, 3)}, {"shadows", 2}, {"color", Vec({1, 0.96f, 0.9f}, 3)}}));
  return o;
}

Obj Empty(const std::string& name, const eng::Vector3& pos = {}) {
  Obj o;
  o.name = name;
  o.position = pos;
  return o;
}

// Rain and snow for the weather component, off until a weather switches them on.
Obj Precipitation(const std::string& name, const std::string& material, float speed, float size) {
  Obj o;
  o.name = name;
  o.active = false;
  o.position = {0, 18, 0};
  o.components.push_back(Component("ParticleSystem", {{"main",
                                                       {{"startLifetime", 4},
                                                        {"startSpeed", R(speed, 3)},
                                                        {"startSize", R(size, 3)},
                                                        {"gravityModifier", 0.2},
                                                        {"simulationSpace", 1},
                                                        {"maxParticles", 500}}},
                                                      {"emission", {{"rateOverTime", 250}}},
                                                      {"shape", {{"shapeType", 5}, {"scale", Vec({40, 1, 40})}}},
                                                      {"randomSeed", 7},
                                                      {"useAutoRandomSeed", false}}));
  o.components.push_back(Component("ParticleSystemRenderer", {{"sharedMaterials", {material}}}));
  return o;
}

Json SkyMaterial(const eng::Color& sky, const eng::Color& horizon, const eng::Color& ground) {
  return {{"shader", "Skybox/Gradient"},
          {"colors", {{"_SkyColor", Col(sky)}, {"_HorizonColor", Col(horizon)}, {"_GroundColor", Col(ground)}}}};
}

bool WriteFightForest(const Context& c) {
  Json objects = Json::array();
  objects.push_back(CameraObject({0, 28, -95}, {16, 0, 0}, 1, {0.62f, 0.74f, 0.88f, 1}, 1500).ToJson());
  objects.push_back(SunObject(1.0f).ToJson());

  Obj info = Empty("Info");
  info.id = "info";
  info.components.push_back(Component("sc_info", {{"content", "campaign"}}));
  objects.push_back(info.ToJson());
  // Where the two armies form up, facing each other along z; the round modes' spawn areas
  // and flag and bomb points join them.
  Obj spawn = Empty("Spawn");
  spawn.Add(Empty("team_0", {0, 0, -40}));
  Obj t1 = Empty("team_1", {0, 0, 40});
  t1.rotation = {0, 180, 0};
  spawn.Add(std::move(t1));
  // The battle manager with the tables and templates its soldiers read; the field landscape
  // builder attaches to "Landscape".
  Obj game = Empty("Game");
  game.components.push_back(battle::GameComponent());
  game.Add(battle::BoneAnimationObject());
  battle::AddProjectiles(game);
  battle::AddRoundModes(game, spawn);
  // The battle manager's own links to the game data and the field-battle driver.
  game.components[0]["fields"]["script_info"] = battle::RefTo("info", "sc_info");
  game.components[0]["fields"]["scrip_fight"] = battle::RefTo("fight", "sc_fight");
  objects.push_back(game.ToJson());
  // The field-battle driver: computer soldiers search enemies only when it is there.
  Obj fight = Empty("Fight");
  fight.id = "fight";
  fight.components.push_back(Component("sc_fight", Json::object()));
  objects.push_back(fight.ToJson());
  Obj landscape = Empty("Landscape");
  // The scene starts on the plain with trees; the builder swaps in the battle's landscape.
  landscape.Add(LandscapeObject(c, Landscapes()[0]));
  objects.push_back(landscape.ToJson());

  Obj weather = Empty("Weather");
  Obj fog = Shape("Fog", "plane", kMat + "fog", {0, 0.2f, 0}, {5, 1, 5});
  fog.active = false;  // the fog object follows the quality's fog flag
  weather.Add(std::move(fog));
  weather.Add(Precipitation("rain", kMat + "rain", 12, 0.08f));
  weather.Add(Precipitation("snow", kMat + "snow", 1.5f, 0.2f));
  objects.push_back(weather.ToJson());

  objects.push_back(spawn.ToJson());

  Obj nav = Empty("NavMesh");
  nav.components.push_back(Component(
      "NavMeshSurface",
      {{"data_path", "navmesh/Fight_forest"}, {"scene_id", "Fight_forest"}, {"cell_size", 0.4}, {"cell_height", 0.2}}));
  objects.push_back(nav.ToJson());
  return WriteJson(c, "scenes/Fight_forest.json", {{"objects", objects}});
}

bool WriteMenu(const Context& c) {
  Json objects = Json::array();
  objects.push_back(CameraObject({0, 6, -24}, {6, 0, 0}, 1, {0.35f, 0.42f, 0.55f, 1}, 600).ToJson());
  objects.push_back(SunObject(1.0f).ToJson());
  // A castle on a hill behind the menu windows.
  Obj bg = Empty("Background");
  bg.Add(Shape("Ground", "plane", "terrain/materials/ls_g_plane_0", {0, 0, 0}, {400, 1, 400}));
  Obj wall = WallObject("Wall", 24);
  wall.position = {0, 0, 30};
  bg.Add(std::move(wall));
  for (int i = 0; i < 2; ++i) {
    Obj tower = TowerObject("Tower_" + std::to_string(i));
    tower.position = {i == 0 ? -13.0f : 13.0f, 0, 30};
    bg.Add(std::move(tower));
  }
  Rng rng(c.seed, 800);
  Obj trees = TreeRing("Trees", 0, 20, 32, 14, rng, [](float, float) { return 0.0f; });
  trees.position = {0, 0, 42};
  bg.Add(std::move(trees));
  objects.push_back(bg.ToJson());
  // Off until the scene builder has given the profile its lists (see game::RegisterGameScenes).
  Obj simple = Empty("InfoSimple");
  simple.active = false;
  simple.components.push_back(Component("sc_info_simple"));
  objects.push_back(simple.ToJson());
  Obj lang = Empty("Language");
  lang.active = false;
  lang.components.push_back(Component("sc_language"));
  objects.push_back(lang.ToJson());
  return WriteJson(c, "scenes/MenuNew.json", {{"objects", objects}});
}

bool WriteLoading(const Context& c) {
  Json objects = Json::array();
  objects.push_back(CameraObject({0, 0, -10}, {}, 2, {0.05f, 0.05f, 0.06f, 1}, 100).ToJson());
  // The loading component attaches here and survives into the scene it loads.
  objects.push_back(Empty("Loading").ToJson());
  return WriteJson(c, "scenes/Loading.json", {{"objects", objects}});
}

}  // namespace

bool WriteScenes(const Context& c) {
  bool ok = WriteJson(c, kMat + "sky_sunny.mat.json",
                      SkyMaterial({0.33f, 0.55f, 0.86f, 1}, {0.75f, 0.82f, 0.9f, 1}, {0.4f, 0.38f, 0.34f, 1}));
  ok = WriteJson(c, kMat + "sky_rain.mat.json",
                 SkyMaterial({0.36f, 0.39f, 0.43f, 1}, {0.55f, 0.57f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1})) &&
       ok;
  ok = WriteJson(
           c, kMat + "fog.mat.json",
           {{"shader", "Particles/Alpha Blended"}, {"colors", {{"_TintColor", Col({0.7f, 0.74f, 0.8f, 0.3f})}}}}) &&
       ok;
  ok = WriteJson(c, kMat + "rain.mat.json", MaterialJson("Unlit/Transparent", {0.7f, 0.75f, 0.85f, 0.5f})) && ok;
  ok = WriteJson(c, kMat + "snow.mat.json", MaterialJson("Unlit/Transparent", {1, 1, 1, 0.9f})) && ok;
  ok = WriteFightForest(c) && ok;
  ok = WriteMenu(c) && ok;
  ok = WriteLoading(c) && ok;
  ok = WriteTown(c) && ok;
  return ok;
}

}  // namespace assets::terrain
