// The map's menus as a player uses them in a real window: the market and player menus open
// their windows and prepare them, the game menu saves, leaves and quits, and the control
// settings scale the Back button and store the step, and the options' post-processing switch
// reaches the map camera.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_post_process.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/windows/gwn_menu.h"
#include "campaign/windows/gwn_open_window.h"
#include "data/save_slot.h"
#include "data/sc_info_simple.h"
#include "engine/io/files.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "menu/options/wn_options.h"
#include "campaign/windows/screens_fixture.h"

namespace BANNERET_UNIT {

class ScreensMenusWindowTest : public test::ScreensWindowFixture {
 protected:
  // The fame that save slot 0 holds (a new campaign's slot keeps its main record in the
  // stored settings).
  // The slot's main file as it lies on disk: a save with another fame rewrites it.
  static std::string SavedMain() { return eng::File::ReadText(save_slot::FileName("SM", 0)).value_or(""); }
};

TEST_F(ScreensMenusWindowTest, MarketMenuButtonsOpenTheirWindowForSaleWithTheirGoodsList) {
  eng::Object* window = Open(3);
  ASSERT_NE(window, nullptr);
  auto* menu = window->GetComponent<gwn_open_window>();
  ASSERT_NE(menu, nullptr);
  struct Case {
    std::string caption;
    int window;
    int goods;  // EnumInventoryType
  };
  const std::vector<Case> cases = {{"Armor", 17, 0},         {"Weapon", 19, 0},      {"Sell", 75, 0},
                                   {"Siege weapons", 34, 2}, {"Horse stable", 39, 5}, {"Trade", 51, 0},
                                   {"Diversity", 70, 4},     {"Provisions", 47, 1}};
  ASSERT_EQ(menu->button.size(), cases.size());
  ASSERT_TRUE(menu->button_back);
  EXPECT_EQ(menu->button_back->text, "Back");
  Capture("market_menu.png");
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].caption);
    // The menu shown again, the fields as another window left them.
    window->SetActive(true);
    manager->shop_sale = false;
    manager->inventory_index = -1;
    manager->inventory_type = EnumGwnInventoryType::booty;
    Frames(2);
    gui_button2* b = menu->button[i].get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text, cases[i].caption);
    hands.Click(b->rect);
    ASSERT_FALSE(manager->history.empty());
    EXPECT_EQ(manager->history.back(), cases[i].window);
    EXPECT_TRUE(manager->shop_sale) << "the inventory menu reached from here sells";
    EXPECT_EQ(manager->inventory_index, cases[i].goods);
    EXPECT_EQ(manager->inventory_type, EnumGwnInventoryType::shop);
  }
}

TEST_F(ScreensMenusWindowTest, PlayerMenuSquadShowsThePlayersOwnSquadAndBackLeaves) {
  eng::Object* window = Open(36);
  ASSERT_NE(window, nullptr);
  auto* menu = window->GetComponent<gwn_open_window>();
  ASSERT_TRUE(menu && menu->button.size() == 5);
  const char* captions[] = {"Level", "Info", "Flags", "Squad", "Character"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(menu->button[i]->text, captions[i]);
  manager->global_unit = nullptr;
  hands.Click(menu->button[3]->rect);
  EXPECT_EQ(manager->history.back(), 2) << "the squad window";
  ASSERT_TRUE(info->player_global_unit);
  EXPECT_EQ(manager->global_unit, info->player_global_unit);

  // Back from the menu: the menu leaves the history.
  window->SetActive(true);
  manager->history = {36};
  manager->ActivateWindow(true, 36, true);
  Frames(2);
  hands.Click(menu->button_back->rect);
  EXPECT_TRUE(manager->history.empty());
}

TEST_F(ScreensMenusWindowTest, GameMenuSavesLeavesAndQuits) {
  eng::Object* window = Open(0);
  ASSERT_NE(window, nullptr);
  auto* menu = window->GetComponent<gwn_menu>();
  ASSERT_TRUE(menu && menu->button.size() == 6);
  const char* captions[] = {"Continue", "Save", "Menu", "Exit", "Control settings", "Options"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(menu->button[i]->text, captions[i]) << "from the text tables";
  Capture("game_menu.png");

  // Control settings and options open over the menu.
  for (auto [entry, opened] : {std::pair{4, 76}, std::pair{5, 83}}) {
    Open(0);
    hands.Click(menu->button[static_cast<size_t>(entry)]->rect);
    EXPECT_EQ(manager->history.back(), opened);
  }

  // Save: the marker at once, the slot 0.1 s later.
  Open(0);
  info->fame = 321;
  const std::string before_save = SavedMain();
  ASSERT_TRUE(game->lab_save);
  game->lab_save->gameObject()->SetActive(false);
  hands.Click(menu->button[1]->rect);
  EXPECT_TRUE(game->lab_save->gameObject()->activeSelf()) << "the save marker";
  Frames(6);
  const std::string after_save = SavedMain();
  EXPECT_FALSE(after_save.empty());
  EXPECT_NE(after_save, before_save) << "saved by name after 0.1 s";

  // Exit saves before it quits.
  Open(0);
  info->fame = 654;
  hands.Click(menu->button[3]->rect);
  EXPECT_TRUE(eng::Runtime::Get().quitRequested());
  EXPECT_NE(SavedMain(), after_save) << "saved at once";
}

// The switch holds from the map's first frame and each Back of the options applies it.
TEST_F(ScreensMenusWindowTest, OptionsPostProcessingSwitchesTheMapCamerasEffectOnBack) {
  ASSERT_TRUE(game->script_camera);
  sc_post_process* post = game->script_camera->script_post_process.get();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(eng::Settings::GetInt("postprocessing"), 0);
  EXPECT_FALSE(post->enabled()) << "off as the player's switch is";
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "switched on" : "switched off");
    eng::Object* window = Open(0);
    ASSERT_NE(window, nullptr);
    hands.Click(window->GetComponent<gwn_menu>()->button.at(5)->rect);
    ASSERT_EQ(manager->history.back(), 83);
    const ClassGWSit* entry = manager->Entry(83);
    ASSERT_TRUE(entry && entry->window);
    auto* options = entry->window->gameObject()->GetComponent<wn_options>();
    ASSERT_TRUE(options && options->toggle_postprocessing);
    Frames(2);
    EXPECT_EQ(options->toggle_postprocessing->pressed, !on);
    hands.Click(options->toggle_postprocessing->rect);
    EXPECT_EQ(post->enabled(), !on) << "nothing applies before Back";
    hands.Click(options->button_back->rect);
    EXPECT_EQ(eng::Settings::GetInt("postprocessing"), on ? 1 : 0);
    EXPECT_EQ(post->enabled(), on);
  }
}

TEST_F(ScreensMenusWindowTest, GameMenuMainMenuLeavesWithoutSaving) {
  eng::Object* window = Open(0);
  ASSERT_NE(window, nullptr);
  auto* menu = window->GetComponent<gwn_menu>();
  ASSERT_TRUE(menu && menu->button.size() == 6);
  const std::string saved = SavedMain();
  info->fame += 987;
  eng::Settings::SetInt("LoadLevel", 5);
  hands.Click(menu->button[2]->rect);
  EXPECT_EQ(SavedMain(), saved) << "the main menu does not save";
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", 0), -1);
  EXPECT_NE(eng::SceneManager::activeSceneName(), "GlobalMap_2") << "the loading scene took over";
  EXPECT_FALSE(eng::Runtime::Get().quitRequested());
}

TEST_F(ScreensMenusWindowTest, ControlSettingsStepTheBackButtonWithinItsRangeAndStoreOnBack) {
  const auto shared = sc_info_simple::controll_info;
  const int kept = shared->bb_scale;
  eng::Object* window = Open(76);
  ASSERT_NE(window, nullptr);
  auto* settings = window->GetComponent<gwn_controll_settings>();
  ASSERT_TRUE(settings && settings->but_bb_scale_plus && settings->but_bb_scale_minus && settings->button_back);
  EXPECT_EQ(settings->controll_info, shared) << "the shared settings";
  struct Case {
    int from;
    bool plus;
    int to;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{{5, true, 5, "scale 1.5"},
                                         {-5, false, -5, "scale 0.5"},
                                         {0, true, 1, "scale 1.1"},
                                         {-2, false, -3, "scale 0.7"}}) {
    SCOPED_TRACE(c.label);
    shared->bb_scale = c.from;
    Frames(1);
    hands.Click(c.plus ? settings->but_bb_scale_plus->rect : settings->but_bb_scale_minus->rect);
    Frames(1);  // the label and the preview follow in the next frame
    EXPECT_EQ(shared->bb_scale, c.to);
    EXPECT_EQ(settings->lab_bb_sc->text, c.label);
    const float want = 0.08f + 0.01f * static_cast<float>(c.to);
    EXPECT_FLOAT_EQ(settings->button_back->transform()->localScale().x, want) << "the preview";
  }

  // Back stores the step even when nothing changed since it was stored.
  shared->bb_scale = 2;
  eng::Settings::DeleteKey("bb_sc");
  manager->history = {0, 76};
  manager->ActivateWindow(true, 76, true);
  Frames(2);
  hands.Click(settings->button_back->rect);
  EXPECT_TRUE(eng::Settings::HasKey("bb_sc"));
  EXPECT_EQ(eng::Settings::GetInt("bb_sc", 0), 2);
  EXPECT_EQ(manager->current_window, 0) << "back to the game menu";
  EXPECT_TRUE(manager->history.empty()) << "window 0 starts the history afresh";
  shared->bb_scale = kept;
}

}  // namespace
