// The menu's two ways into play, clicked through in the real window from a fresh store: the
// campaign (Global Map, an era, a slot, New game) onto the campaign map, and a custom battle
// (Battles, Single, a map, Next, Play) onto the map's battle scene, each through the loading
// scene's bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "menu/widgets/wn_custom_battle.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class MenuWalkWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret menu walk", kW, kH);
    game::RegisterGameScenes();
    listener_ = eng::SceneManager::AddLoadedListener([this](const std::string& s) { loaded.push_back(s); });
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("Menu");
    ASSERT_NE(o, nullptr);
    menu = o->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    if (listener_ >= 0) eng::SceneManager::RemoveLoadedListener(listener_);
    BattlefieldWindowFixture::TearDown();
  }

  eng::Object* Shown() const { return menu->window.at(static_cast<size_t>(menu->window_num)).get(); }
  static eng::Transform* Deep(eng::Object* window, const std::string& name) {
    for (eng::Transform* t : window->GetComponentsInChildren<eng::Transform>(true))
      if (t->gameObject()->name == name) return t;
    return nullptr;
  }
  // A click on a button as the player sees it: an immediate-mode button by its drawn
  // rectangle, a canvas button by its screen rectangle (y up).
  void Press(const std::string& name) {
    eng::Object* w = Shown();
    ASSERT_NE(w, nullptr) << "window " << static_cast<int>(menu->window_num);
    eng::Transform* t = Deep(w, name);
    ASSERT_NE(t, nullptr) << "no " << name << " in " << w->name;
    if (auto* b = t->GetComponent<gui_button2>()) {
      hands.Click(b->rect);
    } else {
      const eng::Rect r = t->GetComponent<eng::RectTransform>()->screenRect();
      ASSERT_GT(r.width, 0) << name;
      hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
    }
    hands.Frames(2);
  }
  // Frames until the scene is active, at most about 20 s of game time.
  bool Reaches(const std::string& scene) {
    for (int i = 0; i < 600 && eng::SceneManager::activeSceneName() != scene; ++i) hands.Frames(1);
    return eng::SceneManager::activeSceneName() == scene;
  }

  test::PlayerInput hands{1.0 / 30};
  sc_main_menu* menu = nullptr;
  std::vector<std::string> loaded;
  int listener_ = -1;
};

TEST_F(MenuWalkWindowTest, GlobalMapAnEraAndASlotLeadOntoTheCampaignMap) {
  Press("button_global_map");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::mods);
  Press("but_play");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::save_slot);
  Press("button_play");
  EXPECT_EQ(eng::Settings::GetInt("save_index", -1), 0) << "a fresh store's first empty slot";
  ASSERT_TRUE(Reaches("GlobalMap_2")) << ::testing::PrintToString(loaded);
  ASSERT_GE(loaded.size(), 2u);
  EXPECT_EQ(loaded[loaded.size() - 2], "Loading") << "through the loading bar";
  hands.Frames(5);
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  auto* game = o->GetComponent<sc_global_game>();
  ASSERT_NE(game, nullptr);
  // The new campaign's wizard: Next through its pages, then a start history; the skills
  // window it opens, then Back onto the map.
  global_windows* windows = game->script_windows.get();
  ASSERT_NE(windows, nullptr);
  ASSERT_EQ(windows->current_window, static_cast<int>(EnumGWN::player_menu)) << "the wizard takes the new campaign";
  const auto click = [&](int id, const std::string& name) {
    const ClassGWSit* e = windows->Entry(id);
    ASSERT_TRUE(e && e->window) << "window " << id;
    eng::Transform* t = Deep(e->window->gameObject(), name);
    ASSERT_NE(t, nullptr) << name;
    if (auto* b = t->GetComponent<gui_button2>()) {
      hands.Click(b->rect);
    } else {
      const eng::Rect r = t->GetComponent<eng::RectTransform>()->screenRect();
      hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
    }
    hands.Frames(2);
  };
  for (int page = 0; page < 3; ++page) click(static_cast<int>(EnumGWN::player_menu), "button_ok");
  click(static_cast<int>(EnumGWN::player_menu), "button_history_0");
  ASSERT_EQ(windows->current_window, static_cast<int>(EnumGWN::menu_skills));
  click(static_cast<int>(EnumGWN::menu_skills), "button_back");
  EXPECT_EQ(windows->current_window, -1);
  ASSERT_TRUE(game->script_unit) << "the new campaign started: the player's army is on the map";
  EXPECT_TRUE(game->script_unit->player);
  Capture("menu_walk_campaign.png");
}

TEST_F(MenuWalkWindowTest, BattlesSingleAMapAndPlayLeadIntoItsBattle) {
  Press("button_battles");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::online_ofline);
  Press("button_single");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::maps);
  Press("but_next");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::cb_settings) << "a custom battle's settings after the map";
  Press("button_play");
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -2), 1) << "the field map's number";
  ASSERT_TRUE(Reaches("Fight_forest")) << ::testing::PrintToString(loaded);
  ASSERT_GE(loaded.size(), 2u);
  EXPECT_EQ(loaded[loaded.size() - 2], "Loading");
  // The custom battle opens on its set-up window; Play starts it.
  for (int i = 0; i < 10 && !wn_custom_battle::Open(); ++i) hands.Frames(1);
  ASSERT_NE(wn_custom_battle::Open(), nullptr) << "the set-up window";
  PlayTheSetup();
  Capture("menu_walk_battle.png");
}

// The main panel's tutorial, a canvas window, left by its Back.
TEST_F(MenuWalkWindowTest, TheTutorialOpensFromThePanelAndBackLeavesIt) {
  Press("button_tutorial");
  ASSERT_EQ(menu->window_num, EnumMenuWindow::toturials);
  Capture("menu_tutorial.png");
  Press("button_back");
  EXPECT_EQ(menu->window_num, EnumMenuWindow::main);
}

}  // namespace BANNERET_UNIT
