// The main menu scene ("MenuNew"): a castle on a hill behind the menu windows, the menu
// controller with its canvas, the main panel shown at start, the message line, one language
// caption per language and the music source.
#include "ads_parts.h"
#include "battle.h"
#include "battle_hud.h"
#include "menu_windows.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using battle::RefTo;

Json V2(float x, float y) { return Json::array({R(x), R(y)}); }

// The language list's names, in language order (the text tables hold the first eleven).
const char* const kLanguages[12] = {"English", "Русский", "中國",     "日本の",   "Português", "Español",
                                    "العربيه", "Türkçe",  "Deutsch", "Français", "Italiano",  "ไทย"};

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
  menu.components.push_back(Component("AudioSource", {{"loop", true}, {"play_on_awake", false}, {"music", true}}));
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

}  // namespace

bool WriteMenu(const Context& c) {
  Json objects = Json::array();
  objects.push_back(SceneCamera({0, 6, -24}, {6, 0, 0}, {0.35f, 0.42f, 0.55f, 1}, 600).ToJson());
  objects.push_back(SceneSun(1.0f).ToJson());
  // A castle on a hill behind the menu windows.
  Obj bg = Point("Background", {}, {});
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
