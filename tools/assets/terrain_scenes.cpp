// The scene files of the field battle "Fight_forest". The battle scene carries the objects the battle code finds by name
// ("Info", "Game", "Fight", "Landscape", "Weather", "Fog", "Spawn") and a navmesh surface whose baked
// file is navmesh/Fight_forest.navmesh (banneret-navbake Fight_forest; outside the module's
// folders, so regenerating the scenes keeps it).
#include <algorithm>
#include <cmath>
#include <vector>

#include "../png_file.h"
#include "battle.h"
#include "battle_hud.h"
#include "battle_modes.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

const std::string kMat = "terrain/materials/";
const std::string kFogRing = "terrain/textures/fog_ring";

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

// The scene's weather: the seven weathers' particles, sound, fog tints and skies. The weather
// object follows the camera, so its particles fall around the player.
Obj WeatherObject(bool castle_ground) {
  Obj weather = Empty("Weather");
  weather.id = "weather";
  Json clips = Json::array();
  for (const char* w : {"0_sunny", "1_rain", "2_rain_hight", "3_snow", "4_snow_hight", "5_storm", "6_storm_snow"})
    clips.push_back(std::string("audio/weather/") + w);
  // Fog tints by weather, thin on sunny days, thick in storms.
  Json fog_colors = Json::array();
  for (const eng::Color& c : {eng::Color(0.75f, 0.8f, 0.88f, 0.1f), eng::Color(0.6f, 0.63f, 0.68f, 0.3f),
                              eng::Color(0.5f, 0.52f, 0.56f, 0.45f), eng::Color(0.85f, 0.87f, 0.9f, 0.3f),
                              eng::Color(0.9f, 0.91f, 0.93f, 0.45f), eng::Color(0.62f, 0.56f, 0.46f, 0.5f),
                              eng::Color(0.92f, 0.93f, 0.95f, 0.6f)})
    fog_colors.push_back(Col(c));
  weather.components.push_back(Component(
      "sc_weather_new",
      {{"camera_transform", battle::RefTo("main_camera")},
       {castle_ground ? "script_landscape_castle" : "script_landscape",
        battle::RefTo("landscape", castle_ground ? "sc_ls_castle" : "sc_landscape")},
       {"particle_rain", battle::RefTo("rain", "ParticleSystem")},
       {"particle_snow", battle::RefTo("snow", "ParticleSystem")},
       {"particle_storm", battle::RefTo("storm", "ParticleSystem")},
       {"particle_storm_snow", battle::RefTo("storm_snow", "ParticleSystem")},
       {"fog", battle::RefTo("fog_plane", "MeshRenderer")},
       {"res_sunny_mat", {{"path", kMat + "sky_sunny"}}},
       {"res_rain_mat", {{"path", kMat + "sky_rain"}}},
       {"audio_source", battle::RefTo("weather", "AudioSource")},
       {"thunder_audio_source", battle::RefTo("thunder", "AudioSource")},
       {"audio_clip", clips},
       {"thunder_clip", Json::array({"audio/thunder/0", "audio/thunder/1"})},
       {"fog_color", fog_colors},
       // Entry 0 of each random list is the family's sunny choice.
       {"rain_weather_random", Json::array({0, 1, 2, 5})},
       {"snow_weather_random", Json::array({0, 3, 4, 6})},
       {"desert_weather_random", Json::array({0, 5})},
       {"rain_weather_notsunny", Json::array({1, 2, 5})},
       {"snow_weather_notsunny", Json::array({3, 4, 6})},
       {"desert_weather_notsunny", Json::array({5})},
       // The landscape builder picks the battle's weather; until then the day is clear.
       {"start_weather", 3}}));
  weather.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"loop", true}}));
  Obj thunder = Empty("Thunder");
  thunder.id = "thunder";
  thunder.components.push_back(Component("AudioSource", {{"play_on_awake", false}}));
  weather.Add(std::move(thunder));
  // Each particle object is linked by its name.
  const struct {
    const char* name;
    const char* material;
    float speed, size;
  } falls[] = {{"rain", "rain", 12, 0.08f}, {"snow", "snow", 1.5f, 0.2f}, {"storm", "storm", 6, 0.3f},
               {"storm_snow", "snow", 5, 0.25f}};
  for (const auto& f : falls) {
    Obj p = Precipitation(f.name, kMat + f.material, f.speed, f.size);
    p.id = f.name;
    weather.Add(std::move(p));
  }
  return weather;
}

// The fog plane's sheet, 300 m across at the scene's scale: clear within 40 m of the camera
// above it (the mist there would lie flat over the near ground), thickest in a ring and fading
// out before the plane's edge, so it reads as low mist in the valleys and never as a board.
constexpr int kFogRingPx = 64;
constexpr float kFogPlaneHalf = 150, kFogClear = 40;

std::string FogRing() {
  struct Px {
    uint8_t r, g, b, a;
  };
  std::vector<Px> px(static_cast<size_t>(kFogRingPx * kFogRingPx));
  const auto smooth = [](float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
  };
  for (int y = 0; y < kFogRingPx; ++y)
    for (int x = 0; x < kFogRingPx; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kFogRingPx * 2 - 1, v = (static_cast<float>(y) + 0.5f) / kFogRingPx * 2 - 1;
      const float r = std::sqrt(u * u + v * v);
      const float clear = kFogClear / kFogPlaneHalf;
      const float a = smooth(clear, clear + 0.3f, r) * (1 - smooth(0.7f, 1.0f, r));
      px[static_cast<size_t>(y * kFogRingPx + x)] = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
    }
  return png_file::Encode(kFogRingPx, kFogRingPx, &px.front().r);
}

// The fog plane, kept about the camera and shown by the quality's fog flag; its tint is also
// the scene's distance mist (sc_fog).
Obj FogObject() {
  Obj fog = Empty("Fog");
  fog.id = "fog";
  fog.components.push_back(Component("sc_fog", {{"target", battle::RefTo("main_camera")},
                                                {"fog", battle::RefTo("fog_plane")},
                                                {"mesh_renderer", battle::RefTo("fog_plane", "MeshRenderer")},
                                                // hundredths of the 1 m plane: 300 m across
                                                {"distance", static_cast<int>(kFogPlaneHalf * 2 * 100)}}));
  // Near the ground below the camera's starting height.
  Obj plane = Shape("Fog plane", "plane", kMat + "fog", {0, -27.8f, 0}, {5, 1, 5});
  plane.id = "fog_plane";
  plane.active = false;  // until the quality's fog flag says otherwise
  fog.Add(std::move(plane));
  return fog;
}

Json SkyMaterial(const eng::Color& sky, const eng::Color& horizon, const eng::Color& ground) {
  return {{"shader", "Skybox/Gradient"},
          {"colors", {{"_SkyColor", Col(sky)}, {"_HorizonColor", Col(horizon)}, {"_GroundColor", Col(ground)}}}};
}

// The field-battle driver with its spawn points: three pairs facing each other along z, near,
// middle and far apart, each side's formation state and reserve, and the battle horn.
Obj FightObject() {
  Obj fight = Empty("Fight");
  fight.id = "fight";
  constexpr float kApart[] = {20, 35, 50};  // half the distance of each pair
  Json points = Json::array(), pairs = Json::array();
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      const int n = i * 2 + side;
      Obj p = Empty("spawn_unit_" + std::to_string(n), {0, 0, side == 0 ? -kApart[i] : kApart[i]});
      p.id = "fight_spawn_" + std::to_string(n);
      if (side == 1) p.rotation = {0, 180, 0};
      points.push_back(Ref(p.id));
      fight.Add(std::move(p));
    }
    pairs.push_back({{"value", Json::array({i * 2, i * 2 + 1})}});
  }
  Obj horn = battle::SoundSource("fight_horn", {0, 8, 0}, 30, 400);
  horn.components[0]["fields"]["clip"] = "audio/horn/0";
  horn.components[0]["fields"]["spatial_blend"] = 0.0;
  fight.Add(std::move(horn));
  fight.components.push_back(Component("sc_fight", {{"spawn_unit", points},
                                                    {"spawn_combination", pairs},
                                                    {"fight_near_commbin", 1},
                                                    {"fight_far_commbin", 2},
                                                    {"fight_sit", Json::array({Json::object(), Json::object()})},
                                                    {"FU_all", Json::array({Json::object(), Json::object()})},
                                                    {"audio_horn", battle::RefTo("fight_horn", "AudioSource")}}));
  return fight;
}

Obj BattleGame(Obj& spawn) {
  // The battle manager with the tables and templates its soldiers read; the field landscape
  // builder attaches to "Landscape".
  Obj game = Empty("Game");
  game.id = "game";
  game.components.push_back(battle::GameComponent());
  battle::AddInterfaceSound(game);
  game.Add(battle::BoneAnimationObject());
  game.Add(battle::ShatterObject());
  battle::AddProjectiles(game);
  battle::AddRoundModes(game, spawn);
  // The battle manager's own links to the game data and the field-battle driver.
  game.components[0]["fields"]["script_info"] = battle::RefTo("info", "sc_info");
  game.components[0]["fields"]["scrip_fight"] = battle::RefTo("fight", "sc_fight");
  game.components[0]["fields"]["script_weather"] = battle::RefTo("weather", "sc_weather_new");
  game.components[0]["fields"]["script_fog"] = battle::RefTo("fog", "sc_fog");

  // The battle mode is the stored "game_mod": the menu's choice, or a custom battle started
  // straight into this scene.
  game.components[0]["fields"]["game_mod"] = -1;
  // The battle window manager: the end of a field battle opens its window there.
  game.Add(battle::WindowsObject());
  game.components[0]["fields"]["script_windows"] = battle::RefTo("windows", "windows");
  battle::AddPlayer(game, "windows", "fight");
  for (Json& comp : game.components)
    if (comp["type"] == "sc_player") comp["fields"]["squad_menu"] = Ref(battle::kSquadMapId);
  return game;
}

bool WriteFightForest(const Context& c) {
  Json objects = Json::array();
  Obj camera = CameraObject({0, 14, -52}, {14, 0, 0}, 1, {0.62f, 0.74f, 0.88f, 1}, 1500);
  camera.components.push_back(Component("sc_post_process"));  // the bloom the landscape sets
  // The camera rig carries it; without a target the view is the one above.
  objects.push_back(battle::CameraRig(camera, true).ToJson());
  Obj sun = SunObject(1.0f);
  sun.id = "sun";
  objects.push_back(sun.ToJson());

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
  objects.push_back(BattleGame(spawn).ToJson());
  objects.push_back(battle::HudCanvas(true).ToJson());
  // The tactical squad map the squad button opens, and the factory of its squads.
  objects.push_back(battle::SquadMap().ToJson());
  objects.push_back(battle::SquadFactory().ToJson());
  // The field-battle driver: computer soldiers search enemies only when it is there.
  objects.push_back(FightObject().ToJson());
  Obj landscape = Empty("Landscape");
  landscape.id = "landscape";
  // The scene starts on the plain with trees; the builder swaps in the battle's landscape
  // once the battle starts (none built yet: -1), baking the navmesh anew for any other.
  landscape.Add(LandscapeObject(c, Landscapes()[0]));
  Json rows = Json::array();
  for (const Landscape& l : Landscapes()) rows.push_back(LandscapeRow(l));
  landscape.components.push_back(Component("sc_landscape", {{"script_game", battle::RefTo("game", "sc_game")},
                                                            {"script_weather", battle::RefTo("weather", "sc_weather_new")},
                                                            {"fon_castle", battle::RefTo("fon_castle", "sc_fon_castle")},
                                                            {"post_process", battle::RefTo("main_camera", "sc_post_process")},
                                                            {"direction_light", battle::RefTo("sun", "Light")},
                                                            {"landscape_index", -1},
                                                            {"landscape", rows},
                                                            {"script_landscape", battle::RefTo("ls_root", "sc_terrain_fight")},
                                                            {"nav_surface", battle::RefTo("navmesh", "NavMeshSurface")},
                                                            {"baked_landscape", 0}}));
  objects.push_back(landscape.ToJson());
  objects.push_back(FonCastleObject().ToJson());

  objects.push_back(WeatherObject(false).ToJson());
  objects.push_back(FogObject().ToJson());
  objects.push_back(SceneMusic(1).ToJson());  // the battle's tracks

  objects.push_back(spawn.ToJson());

  objects.push_back(SceneNavMesh("Fight_forest").ToJson());
  return WriteJson(c, "scenes/Fight_forest.json", {{"objects", objects}});
}

}  // namespace

Obj SceneCamera(const eng::Vector3& pos, const eng::Vector3& rot, const eng::Color& background, float far_clip,
                int clear_flags) {
  return CameraObject(pos, rot, clear_flags, background, far_clip);
}

Obj SceneSun(float intensity) { return SunObject(intensity); }

Obj SceneBattleGame(Obj& spawn) { return BattleGame(spawn); }
Obj SceneBattleWeather(bool castle_ground) { return WeatherObject(castle_ground); }
Obj SceneBattleFog() { return FogObject(); }

Obj SceneNavMesh(const std::string& scene) {
  Obj nav = Empty("NavMesh");
  nav.id = "navmesh";
  nav.components.push_back(Component("NavMeshSurface", {{"data_path", "navmesh/" + scene},
                                                        {"scene_id", scene},
                                                        {"cell_size", 0.4},
                                                        {"cell_height", 0.2}}));
  return nav;
}

Obj SceneWeather() {
  Obj weather = Empty("Weather");
  Obj fog = Shape("Fog", "plane", kMat + "fog", {0, 0.2f, 0}, {5, 1, 5});
  fog.active = false;  // the fog object follows the quality's fog flag
  weather.Add(std::move(fog));
  weather.Add(Precipitation("rain", kMat + "rain", 12, 0.08f));
  weather.Add(Precipitation("snow", kMat + "snow", 1.5f, 0.2f));
  return weather;
}

bool WriteScenes(const Context& c) {
  bool ok = WriteJson(c, kMat + "sky_sunny.mat.json",
                      SkyMaterial({0.33f, 0.55f, 0.86f, 1}, {0.75f, 0.82f, 0.9f, 1}, {0.4f, 0.38f, 0.34f, 1}));
  ok = WriteJson(c, kMat + "sky_rain.mat.json",
                 SkyMaterial({0.36f, 0.39f, 0.43f, 1}, {0.55f, 0.57f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1})) &&
       ok;
  ok = Write(c, kFogRing + ".png", FogRing()) && ok;
  ok = WriteJson(c, kMat + "fog.mat.json",
                 {{"shader", "Particles/Alpha Blended"},
                  {"colors", {{"_TintColor", Col({0.7f, 0.74f, 0.8f, 0.3f})}}},
                  {"textures", {{"_MainTex", {{"texture", kFogRing}}}}}}) &&
       ok;
  ok = WriteJson(c, kMat + "rain.mat.json", MaterialJson("Unlit/Transparent", {0.7f, 0.75f, 0.85f, 0.5f})) && ok;
  ok = WriteJson(c, kMat + "snow.mat.json", MaterialJson("Unlit/Transparent", {1, 1, 1, 0.9f})) && ok;
  ok = WriteJson(c, kMat + "storm.mat.json", MaterialJson("Unlit/Transparent", {0.66f, 0.58f, 0.45f, 0.6f})) && ok;
  ok = WriteFightForest(c) && ok;
  ok = WriteSiegeScenes(c) && ok;
  ok = WriteSeaScenes(c) && ok;
  ok = WriteMenu(c) && ok;
  ok = WriteLoading(c) && ok;
  ok = WriteArena(c) && ok;
  ok = WriteTown(c) && ok;
  ok = WriteRecorder(c) && ok;
  ok = WriteGlobalMap(c) && ok;
  return ok;
}

}  // namespace assets::terrain
