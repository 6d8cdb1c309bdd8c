// The battle's windows and ways out as a player meets them at 1280x720: the scene is loaded
// by name as the game loads it, keys and clicks go through SDL's event queue onto the
// buttons' drawn rectangles, and the tests read what the window shows and where the player
// ends up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_interior.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "battle/hud/windows/win_menu.h"
#include "data/sc_info.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "menu/options/wn_options.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class BattleFlowWindowTest : public test::BattleSceneWindowFixture {
 public:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A returning English player in a custom battle, as the game starts one from the command line.
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", 9);
    eng::Settings::SetInt("landscape", 1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Window::Frame(1.0 / 30);
  }
  // The scene by name, as the game loads it, and its window manager.
  windows* Load(const std::string& scene) {
    eng::SceneManager::LoadScene(scene);
    Frames(4);
    PlayTheSetup();
    eng::Object* o = eng::Object::Find("Windows");
    return o ? o->GetComponent<windows>() : nullptr;
  }
  // Ends on the scene after `scene` or after a few seconds of frames.
  bool ReachScene(const std::string& scene, int frames = 30) {
    for (int i = 0; i < frames && eng::SceneManager::activeSceneName() != scene; ++i) Frames(1);
    return eng::SceneManager::activeSceneName() == scene;
  }

  void Key(SDL_Keycode key) {
    for (bool down : {true, false}) {
      test::input::Key(key, down);
      Frames(1);
    }
  }
  void Hold(SDL_Keycode key, bool down) {
    test::input::Key(key, down);
    Frames(1);
  }
  void Click(float x, float y) {
    test::input::Motion(x, y);
    for (bool down : {true, false}) {
      test::input::Button(down, x, y);
      Frames(1);
    }
    Frames(1);
  }
  // A click in the middle of what the button drew last.
  void Click(const gui_button2& b) {
    ASSERT_GT(b.rect.width, 0) << b.gameObject()->name << " was not drawn";
    Click(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2);
  }

  template <class Window>
  static Window* Shown(windows& w, EnumWindow id) {
    const auto& entry = w.window.at(static_cast<size_t>(id));
    if (!entry->window || !entry->window->gameObject()->activeInHierarchy()) return nullptr;
    return entry->window->gameObject()->GetComponent<Window>();
  }

  // Every text drawn in the last frame.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (!c.text.empty()) texts.push_back(c.text);
    return texts;
  }
  static bool Drawn(const std::string& text) {
    for (const std::string& t : Texts())
      if (t == text) return true;
    return false;
  }
};

// ---- the pause menu: each button's text and action ----

enum class Outcome { play, menu_stays, options, layout_editor, main_menu, quit };

TEST_F(BattleFlowWindowTest, EachPauseMenuButtonSaysWhatItDoesAndDoesIt) {
  const struct {
    size_t button;
    const char* text;
    Outcome outcome;
  } cases[] = {
      {0, "Continue", Outcome::play},
      {1, "Save", Outcome::play},
      {4, "Retreat", Outcome::menu_stays},  // grey and inert outside a campaign battle
      {6, "Options", Outcome::options},
      {5, "Control settings", Outcome::layout_editor},
      {2, "Menu", Outcome::main_menu},
      {3, "Exit", Outcome::quit},
  };
  eng::Ref<windows> w;  // empty again once a case leaves the scene
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (!w || w->current_window != EnumWindow::none || eng::SceneManager::activeSceneName() != "Fight_forest")
      w = Load("Fight_forest");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->current_window, EnumWindow::none);
    Key(SDLK_ESCAPE);
    Frames(1);
    ASSERT_EQ(w->current_window, EnumWindow::menu) << "Escape opens the menu";
    win_menu* menu = Shown<win_menu>(*w, EnumWindow::menu);
    ASSERT_NE(menu, nullptr);
    gui_button2& b = *menu->button.at(c.button);
    EXPECT_EQ(b.text, c.text);
    EXPECT_TRUE(Drawn(c.text));
    Click(b);
    switch (c.outcome) {
      case Outcome::play:
        EXPECT_EQ(w->current_window, EnumWindow::none);
        break;
      case Outcome::menu_stays:
        EXPECT_EQ(w->current_window, EnumWindow::menu);
        Key(SDLK_ESCAPE);
        EXPECT_EQ(w->current_window, EnumWindow::none) << "Escape closes the menu again";
        break;
      case Outcome::options: {
        ASSERT_EQ(w->current_window, EnumWindow::menu_options);
        auto* options = Shown<wn_options>(*w, EnumWindow::menu_options);
        ASSERT_NE(options, nullptr) << "the options window is on screen";
        Frames(1);
        EXPECT_TRUE(Drawn("Sensitivity"));
        EXPECT_EQ(options->slider_sensitivity->value, 50) << "the default sensitivity";
        // The far end of the slider, then save: the setting is stored.
        const eng::Rect& r = options->slider_sensitivity->rect;
        Click(r.x + r.width - 2, r.y + r.height / 2);
        EXPECT_EQ(options->slider_sensitivity->value, 100);
        Click(*options->button_save);
        EXPECT_EQ(eng::Settings::GetInt("sensitivity"), 100);
        EXPECT_EQ(w->current_window, EnumWindow::menu_options) << "saving keeps the window";
        Click(*options->button_back);
        EXPECT_EQ(w->current_window, EnumWindow::none) << "back returns to play";
        Key(SDLK_ESCAPE);
        EXPECT_EQ(w->current_window, EnumWindow::menu) << "after a window closed Escape opens the menu";
        Key(SDLK_ESCAPE);
        EXPECT_EQ(w->current_window, EnumWindow::none);
        break;
      }
      case Outcome::layout_editor:
        EXPECT_EQ(w->current_window, EnumWindow::button_opt);
        break;
      case Outcome::main_menu:
        EXPECT_TRUE(ReachScene("MenuNew")) << "ended on " << eng::SceneManager::activeSceneName();
        break;
      case Outcome::quit:
        EXPECT_TRUE(eng::Runtime::Get().quitRequested());
        break;
    }
  }
  Capture("battle_flow_menu_last.png");
}

// ---- the end window: both sides' unit types, counts that add up, the result ----

std::shared_ptr<ClassGlobalTypeUnit> Soldier(int clan, int type) {
  auto s = std::make_shared<ClassGlobalTypeUnit>();
  s->clan = clan;
  s->type = type;
  return s;
}

TEST_F(BattleFlowWindowTest, TheEndWindowListsEachSidesLossesInThePlayersLanguage) {
  windows* w = Load("Fight_forest");
  ASSERT_NE(w, nullptr);
  auto* fight = eng::Object::Find("Fight")->GetComponent<sc_fight>();
  sc_info* info = w->script_info.get();
  ASSERT_TRUE(fight && info);
  ASSERT_GE(info->clan.size(), 3u);
  const auto type = [&](int clan, size_t k) { return info->clan.at(static_cast<size_t>(clan))->units.at(k)->type; };
  // Losses of two kinds on the player's side (clan 1) and one on the other (clan 2).
  const struct {
    int side, clan;
    size_t kind;
    int killed, wounded;
  } losses[] = {{0, 1, 0, 3, 1}, {0, 1, 1, 1, 0}, {1, 2, 0, 2, 2}};
  fight->unit_loss = std::make_shared<ClassAutoFightUnit>();
  for (const auto& l : losses) {
    for (int i = 0; i < l.killed; ++i)
      (l.side == 0 ? fight->unit_loss->unit_0 : fight->unit_loss->unit_1).push_back(Soldier(l.clan, type(l.clan, l.kind)));
    for (int i = 0; i < l.wounded; ++i)
      (l.side == 0 ? fight->unit_loss->wounded_unit_0 : fight->unit_loss->wounded_unit_1)
          .push_back(Soldier(l.clan, type(l.clan, l.kind)));
  }
  fight->winner = true;
  fight->OpenEndFightWin();  // what the driver calls 10 s after a side is gone
  Frames(3);
  auto* end = Shown<win_fight_loss>(*w, EnumWindow::fight_loss);
  ASSERT_NE(end, nullptr);
  const std::vector<std::string> texts = Texts();
  Capture("battle_flow_end_window.png");
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("Убитые"), std::string::npos) << t;
    EXPECT_EQ(t.find("Элитный"), std::string::npos) << t;
  }
  EXPECT_TRUE(Drawn("VICTORY"));
  EXPECT_TRUE(Drawn("your loss (4/1)")) << "the side's totals, killed then wounded";
  EXPECT_TRUE(Drawn("enemy loss (2/2)"));
  EXPECT_TRUE(Drawn("Killed (4)"));
  EXPECT_TRUE(Drawn("Wounded (1)"));
  EXPECT_TRUE(Drawn("Killed (2)"));
  EXPECT_TRUE(Drawn("Wounded (2)"));
  // Each row names its own clan's unit type with its count; the rows add up to the totals.
  for (const auto& l : losses) {
    SCOPED_TRACE(std::to_string(l.clan) + "/" + std::to_string(l.kind));
    for (int count : {l.killed, l.wounded}) {
      if (count == 0) continue;
      auto entry = std::make_shared<ClassGlobalTypeUnitSimple>();
      entry->clan = l.clan;
      entry->type = type(l.clan, l.kind);
      entry->count = count;
      EXPECT_TRUE(Drawn(info->GetUnitName(entry))) << info->GetUnitName(entry);
    }
  }
  for (gui_list_loss* list : {end->list_loss_0.get(), end->list_loss_1.get()}) {
    ASSERT_EQ(list->units.size(), 2u);
    int rows = 0;
    for (const auto& group : list->units)
      for (const auto& e : group->units) rows += e->count;
    const auto& loss = *fight->unit_loss;
    const size_t total = list == end->list_loss_0.get() ? loss.unit_0.size() + loss.wounded_unit_0.size()
                                                        : loss.unit_1.size() + loss.wounded_unit_1.size();
    EXPECT_EQ(static_cast<size_t>(rows), total);
  }
  // Both sides still stand: the way back into the battle is there too.
  EXPECT_EQ(end->button_fight->text, "Back");
  EXPECT_EQ(end->button_exit->text, "Exit");
  EXPECT_TRUE(Drawn("Exit"));
  Click(*end->button_exit);
  EXPECT_TRUE(ReachScene("MenuNew")) << "ended on " << eng::SceneManager::activeSceneName();
}

// ---- every way out of a battle, the arena or a town reaches its scene through the loading bar ----

TEST_F(BattleFlowWindowTest, EveryWayOutReachesItsSceneThroughTheLoadingBar) {
  const struct {
    const char* what;
    const char* scene;
    const char* reached;  // the scene "LoadLevel" names
    std::function<void(BattleFlowWindowTest&, windows&)> leave;
  } ways[] = {
      {"the pause menu's Menu", "Fight_forest", "MenuNew",
       [](BattleFlowWindowTest& t, windows& w) {
         t.Key(SDLK_ESCAPE);
         t.Frames(1);
         win_menu* menu = Shown<win_menu>(w, EnumWindow::menu);
         ASSERT_NE(menu, nullptr);
         t.Click(*menu->button.at(2));
       }},
      {"the arena's exit", "NewArena", "GlobalMap_2",
       [](BattleFlowWindowTest&, windows&) {
         auto* arena = eng::Runtime::Get().FindObjectOfType<sc_arena>();
         ASSERT_NE(arena, nullptr);
         arena->Quit();  // what its exit and X buttons run
       }},
      {"the town's exit button", "TownInteriorNew", "GlobalMap_2",
       [](BattleFlowWindowTest& t, windows& w) {
         ASSERT_TRUE(w.script_input && w.script_input->ui_but_exit);
         const gui_convas_button& exit = *w.script_input->ui_but_exit;
         ASSERT_TRUE(exit.gameObject()->activeInHierarchy()) << "the town shows its way out";
         ASSERT_GT(exit.rect.width, 0) << "drawn";
         // The HUD's buttons take the pointer while Tab is held.
         t.Hold(SDLK_TAB, true);
         t.Frames(1);  // the freed pointer's own move comes first
         t.Click(exit.rect.x + exit.rect.width / 2, exit.rect.y + exit.rect.height / 2);
         t.Hold(SDLK_TAB, false);
       }},
      {"a stored campaign map", "Fight_forest", "GlobalMap_2",
       [](BattleFlowWindowTest&, windows& w) { w.LoadLevel(0); }},
  };
  bool captured = false;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    windows* w = Load(way.scene);
    ASSERT_NE(w, nullptr);
    way.leave(*this, *w);
    // The loading scene's bar counts up, then the scene comes with the bar still over it.
    bool caption = false, counted = false;
    for (int i = 0; i < 30 && eng::SceneManager::activeSceneName() != way.reached; ++i) {
      Frames(1);
      caption = caption || Drawn("Loading Now...");
      for (const std::string& t : Texts()) counted = counted || (t.size() > 1 && t.back() == '%');
      if (!captured && Drawn("Loading Now...")) {
        captured = true;
        const eng::Image img = Capture("loading_bar.png");
        ASSERT_EQ(img.width, kW);
        // The frame's light rim at the bar's left end, 100 pixels in, 420 down.
        EXPECT_TRUE(test::Near(img.Rgba(100, 432), test::Rgba(226, 206, 160), 12));
      }
    }
    EXPECT_EQ(eng::SceneManager::activeSceneName(), way.reached);
    EXPECT_TRUE(caption && counted) << "the bar was drawn with its percentage";
    Frames(2);
    EXPECT_TRUE(Drawn("100%")) << "over the new scene";
    if (way.reached == std::string("MenuNew")) Capture("loading_bar_over_menu.png");
    for (int i = 0; i < 45 && eng::Object::Find("Loading"); ++i) Frames(1);
    EXPECT_EQ(eng::Object::Find("Loading"), nullptr) << "the loading object goes a second later";
    EXPECT_EQ(eng::SceneManager::activeSceneName(), way.reached);
  }
  Capture("battle_flow_last_scene.png");
}

}  // namespace
