// The main menu scene ("MenuNew"): a swaying camera over a road whose ground and tree blocks
// slide under it, a camp fire and snow that the graphics level allows, a castle on a hill
// far ahead, the menu controller with its canvas, the main panel shown at start, the message
// line, one language caption per language and the music.
#include "ads_parts.h"
#include "battle.h"
#include "battle_hud.h"
#include "menu_windows.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using battle::RefTo;

Json V2(float x, float y) { return Json::array({R(x), R(y)}); }

// The language list's names, in language order (the text tables hold the first eleven). The
// Arabic name is turned round, as every Arabic text the game draws left to right is stored.
const char* const kLanguages[12] = {"English", "Русский", "中國",     "日本の",   "Português", "Español",
                                    "هيبرعلا", "Türkçe",  "Deutsch", "Français", "Italiano",  "ไทย"};

Obj MenuController() {
  Obj menu = Point("Menu", {}, {});
  menu.id = "menu";
  Obj canvas = Point("MenuCanvas", {}, {});
  canvas.id = "menu_canvas";
  canvas.components.push_back(Component("RectTransform"));
  canvas.components.push_back(Component("Canvas", {{"sortingOrder", 10}}));
  canvas.components.push_back(
      Component("CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", V2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));
  // Window 0 is in the scene, shown from the start; the others come from their templates.
  Obj panel = menu::MainPanel();
  // The message line across the bottom, off until a message comes.
  Obj log = Point("LogLabel", {0.62f, 0.93f, 0});
  log.id = "log_label";
  log.scale = {0.6f, 0.06f, 1};
  Json log_style = {{"base", "label"},
                    {"alignment", "MiddleCenter"},
                    {"wordWrap", true},
                    {"normal", {{"textColor", Col(eng::Color::white())}, {"background", battle::kHud + "bar_fill"}}}};
  Json log_label = Component("gui_label", {{"center", true}, {"font_size", 2.4}, {"depth", -10}, {"text", ""},
                                           {"gui_style", log_style}});
  log_label["enabled"] = false;
  log.components.push_back(log_label);
  canvas.Add(std::move(log));
  // The current language's name by the language button, one object per language, shown
  // with the panel.
  Json language_gui = Json::array();
  for (int i = 0; i < 12; ++i) {
    Obj o = Point("Language_" + std::to_string(i), {0.37f, 0.552f, 0});
    o.id = "language_" + std::to_string(i);
    o.scale = {0.16f, 0.05f, 1};
    o.active = false;
    o.components.push_back(Component("gui_label", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 2.2},
                                                   {"text", kLanguages[i]},
                                                   {"gui_style", {{"base", "label"}, {"alignment", "MiddleLeft"}}}}));
    language_gui.push_back(Ref(o.id));
    panel.Add(std::move(o));
  }
  canvas.Add(std::move(panel));
  // The money window and its button in the bottom right corner.
  canvas.Add(ads::MoneyWindow("menu_"));
  canvas.Add(ads::MoneyButton("menu_", 0.95f, 0.06f));
  menu.Add(std::move(canvas));

  Json window = Json::array(), window_res = Json::array();
  for (int id = 0; id < menu::kWindowCount; ++id) {
    window.push_back(id == 0 ? Ref("window") : Json());
    const std::string path = menu::WindowTemplate(id);
    window_res.push_back(path.empty() ? Json() : Json{{"path", path}});
  }
  // The menu's music: the player of the campaign map's tracks waits for one to end.
  menu.components.push_back(Component("AudioSource", {{"loop", false}, {"play_on_awake", false}, {"music", true}}));
  menu.components.push_back(MusicComponent(0, RefTo("menu", "AudioSource")));
  menu.components.push_back(Component(
      "sc_main_menu", {{"language", RefTo("language", "sc_language")},
                       {"script_info_simple", RefTo("info_simple", "sc_info_simple")},
                       {"ub_version", 1},
                       {"current_clans", Json::array({0, 0, 0})},
                       // The automatic mode's maps and the modes every map offers.
                       {"ac_map", Json::array({0, 1, 2, 3, 4})},
                       {"ac_mod", Json::array({1, 2})},
                       {"window", window},
                       {"window_res", window_res},
                       {"language_gui", language_gui},
                       {"log_label", RefTo("log_label", "gui_label")},
                       {"menu_controll", RefTo("menu_effects", "sc_menu_controll")},
                       {"audio_source", RefTo("menu", "AudioSource")},
                       {"canvas", Ref("menu_canvas")},
                       {"main_menu", Ref("plate")},
                       {"color_log_red", Col({0.75f, 0.12f, 0.08f, 0.92f})},
                       {"color_log_text_red", Col(eng::Color::white())},
                       {"color_log_green", Col({0.12f, 0.5f, 0.18f, 0.92f})},
                       {"color_log_text_green", Col(eng::Color::white())}}));
  menu.components.push_back(Component("QuitOnEscapeOrBack"));
  return menu;
}

// The camera sways about its heading; post-processing follows the level and the switch.
Obj MenuCamera() {
  Obj cam = SceneCamera({0, 6, -24}, {6, 0, 0}, {0.35f, 0.42f, 0.55f, 1}, 600);
  cam.id = "menu_camera";
  cam.components.push_back(Component("sc_menu_camera2", {{"offset", 6}, {"speed", 0.1}}));
  cam.components.push_back(Component("sc_post_process"));
  return cam;
}

// The ground slides back under the camera. Four blocks of road and trees, 50 apart, fill the
// 200-unit strip the recycling assumes: a block reaching z -50 (behind the camera) comes back
// at 150. Each tree turns to its own heading when the scene starts.
Obj MovingGround(Rng& rng) {
  Obj location = Point("Location", {});
  location.id = "menu_location";
  Obj ground = Shape("Ground", "plane", "terrain/materials/ls_g_plane_0", {0, 0, 0}, {800, 1, 800});
  ground.id = "menu_ground";
  location.Add(std::move(ground));
  const Tree kinds[] = {Tree::Oak, Tree::Pine, Tree::Birch, Tree::Bush};
  const char* const turns[] = {"rRotate_V1_Trees", "rRotate_V2_Trees", "rRotate_V3_Trees"};
  Json blocks = Json::array();
  for (int b = 0; b < 4; ++b) {
    Obj block = Point("Block_" + std::to_string(b), {0, 0, 50.0f * b});
    block.id = "menu_block_" + std::to_string(b);
    block.Add(Shape("Road", "box", "terrain/materials/road_0", {0, 0.02f, 0}, {6, 0.04f, 50}));
    for (int i = 0; i < 8; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      Obj t = TreeObject(kinds[rng.Int(0, 4)], 0, "tree_" + std::to_string(i));
      t.position = {static_cast<float>(R(side * rng.Range(7, 30), 2)), 0, static_cast<float>(R(rng.Range(-25, 25), 2))};
      const float sc = static_cast<float>(R(rng.Range(0.8, 1.3), 2));
      t.scale = {sc, sc, sc};
      t.components.push_back(Component(turns[i % 3]));
      block.Add(std::move(t));
    }
    blocks.push_back(Ref(block.id));
    location.Add(std::move(block));
  }
  location.components.push_back(
      Component("sc_menu_location", {{"speed", 4}, {"block", blocks}, {"ground", Ref("menu_ground")}}));
  return location;
}

// A camp fire by the road with its flickering light, and the snow over the scene; the menu's
// effects show them as the graphics level allows.
Obj CampFire() {
  Obj fire = Point("CampFire", {7, 0, -10});
  fire.id = "menu_fire";
  fire.Add(Shape("Mound", "sphere", "terrain/materials/rock_0", {0, -0.3f, 0}, {4, 1, 4}));
  for (int i = 0; i < 3; ++i)
    fire.Add(Shape("Log_" + std::to_string(i), "cylinder", "figures/scenery/materials/wood", {0, 0.3f, 0},
                   {0.25f, 0.6f, 0.25f}, {90, 60.0f * i, 0}));
  Obj flame = Point("Flame", {0, 0.4f, 0}, {-90, 0, 0});
  flame.components.push_back(Component("ParticleSystem", {{"main",
                                                           {{"loop", true},
                                                            {"playOnAwake", true},
                                                            {"startLifetime", Json::array({0.4, 0.8})},
                                                            {"startSpeed", Json::array({0.8, 1.6})},
                                                            {"startSize", Json::array({0.3, 0.6})},
                                                            {"maxParticles", 40}}},
                                                          {"emission", {{"rateOverTime", 30}}},
                                                          {"shape", {{"shapeType", 4}, {"radius", 0.3}}},
                                                          {"randomSeed", 11},
                                                          {"useAutoRandomSeed", false}}));
  flame.components.push_back(
      Component("ParticleSystemRenderer", {{"sharedMaterials", Json::array({"battle/materials/fire"})}}));
  fire.Add(std::move(flame));
  Obj light = Point("FireLight", {0, 1.2f, 0});
  light.id = "menu_fire_light";
  light.components.push_back(
      Component("Light", {{"type", 2}, {"range", 10}, {"intensity", 1.5}, {"color", Vec({1, 0.6f, 0.25f}, 3)}}));
  fire.Add(std::move(light));
  return fire;
}

Obj Snow() {
  Obj snow = Point("Snow", {0, 18, 10});
  snow.id = "menu_snow";
  snow.active = false;
  snow.components.push_back(Component("ParticleSystem", {{"main",
                                                          {{"loop", true},
                                                           {"startLifetime", 8},
                                                           {"startSpeed", 1.5},
                                                           {"startSize", 0.2},
                                                           {"gravityModifier", 0.1},
                                                           {"simulationSpace", 1},
                                                           {"maxParticles", 8}}},
                                                         {"emission", {{"rateOverTime", 4}}},
                                                         {"shape", {{"shapeType", 5}, {"scale", Vec({60, 1, 50})}}},
                                                         {"randomSeed", 7},
                                                         {"useAutoRandomSeed", false}}));
  snow.components.push_back(Component("ParticleSystemRenderer", {{"sharedMaterials", {"terrain/materials/snow"}}}));
  return snow;
}

Obj MenuEffects() {
  Obj o = Point("MenuEffects", {});
  o.id = "menu_effects";
  o.components.push_back(Component("sc_menu_controll", {{"post_process", RefTo("menu_camera", "sc_post_process")},
                                                         {"direction_light", RefTo("menu_sun", "Light")},
                                                         {"fire_light", RefTo("menu_fire_light", "Light")},
                                                         {"particle_snow", RefTo("menu_snow", "ParticleSystem")},
                                                         {"fire", Ref("menu_fire")}}));
  o.components.push_back(Component("FullScreenOption"));
  return o;
}

}  // namespace

bool WriteMenu(const Context& c) {
  Json objects = Json::array();
  objects.push_back(MenuCamera().ToJson());
  Obj sun = SceneSun(1.0f);
  sun.id = "menu_sun";
  objects.push_back(sun.ToJson());
  Rng rng(c.seed, 800);
  objects.push_back(MovingGround(rng).ToJson());
  // A castle on a hill far ahead, beyond the strip the ground recycles.
  Obj bg = Point("Background", {0, 0, 230});
  bg.scale = {2.5f, 2.5f, 2.5f};
  bg.Add(Shape("Hill", "sphere", "terrain/materials/ls_g_0", {0, -6, 0}, {60, 16, 40}));
  Obj wall = WallObject("Wall", 24);
  wall.position = {0, 1.5f, 0};
  bg.Add(std::move(wall));
  for (int i = 0; i < 2; ++i) {
    Obj tower = TowerObject("Tower_" + std::to_string(i));
    tower.position = {i == 0 ? -13.0f : 13.0f, 1.5f, 0};
    bg.Add(std::move(tower));
  }
  objects.push_back(bg.ToJson());
  objects.push_back(CampFire().ToJson());
  objects.push_back(Snow().ToJson());
  objects.push_back(MenuEffects().ToJson());
  // Off until the scene builder has given the profile its lists (see game::RegisterGameScenes).
  Obj simple = Point("InfoSimple", {}, {});
  simple.id = "info_simple";
  simple.active = false;
  simple.components.push_back(Component("sc_info_simple"));
  objects.push_back(simple.ToJson());
  Obj lang = Point("Language", {}, {});
  lang.id = "language";
  lang.active = false;
  lang.components.push_back(Component("sc_language"));
  objects.push_back(lang.ToJson());
  objects.push_back(MenuController().ToJson());
  // The advert manager lives from here on; the banner shows in the menu (build index 0).
  objects.push_back(ads::Manager(0).ToJson());
  objects.push_back(ads::RewardHolder().ToJson());
  return WriteJson(c, "scenes/MenuNew.json", {{"objects", objects}});
}

}  // namespace assets::terrain
