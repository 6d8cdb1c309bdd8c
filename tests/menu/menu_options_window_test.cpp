// The options window opened from the main menu in the real window: the level slider spans
// the quality table and names the level, a switch and a slider changed by the mouse are
// stored by Back, the frame-rate target of the menu stays, and Default keeps the kills list
// and the frame-rate choices; the menu's music follows the music slider and its effects the
// level.
#include <gtest/gtest.h>

#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_post_process.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "engine/ads/ads.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"
#include "engine/render/particles.h"
#include "menu/dressing/sc_menu_dressing.h"
#include "menu/options/sc_menu_controll.h"
#include "menu/options/wn_options.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class MenuOptionsWindowTest : public test::BattlefieldWindowFixture {
 protected:
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret options", 1280, 720);
    game::RegisterGameScenes();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    StartMenu();
  }
  void StartMenu() {
    hands.Frames(3);
    menu = eng::Object::Find("Menu")->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
  }
  // Clicks a slider's left or right end.
  void SlideToEnd(const gui_slider* s, bool right) {
    const eng::Rect r = s->rect;
    hands.Click(right ? r.x + r.width - 2 : r.x + 2, r.y + r.height / 2);
  }
  gui_button2* PanelButton(const std::string& name) const {
    for (gui_button2* b : menu->window.at(0)->GetComponentsInChildren<gui_button2>())
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }
  wn_options* OpenOptions() {
    gui_button2* b = PanelButton("button_options");
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    hands.Click(b->rect);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::options);
    eng::Object* w = menu->window.at(4).get();
    hands.Frames(2);
    return w ? w->GetComponent<wn_options>() : nullptr;
  }

  test::PlayerInput hands{1.0 / 30};
  sc_main_menu* menu = nullptr;
};

TEST_F(MenuOptionsWindowTest, BackStoresTheControlsAndTheMenuKeepsItsFrameRate) {
  const int target = eng::Application::targetFrameRate();
  eng::Settings::SetInt("k_list_s", 0);
  eng::Settings::SetInt("fps_type", 1);
  wn_options* o = OpenOptions();
  ASSERT_NE(o, nullptr);
  const int levels = static_cast<int>(menu->script_info_simple->quality.size());
  ASSERT_GT(levels, 1);
  EXPECT_EQ(o->slider_graphics->min, 1);
  EXPECT_EQ(o->slider_graphics->max, levels);
  EXPECT_EQ(o->slider_graphics->value, eng::Settings::GetInt("graphics") + 1);
  EXPECT_EQ(o->text_graphics->text.rfind("Graphics - ", 0), 0u) << o->text_graphics->text;
  EXPECT_GT(o->text_graphics->text.size(), std::string("Graphics - ").size()) << "the level has a name";
  EXPECT_FALSE(o->toggle_kills_list->pressed);
  // The bottom row stands clear of the menu's advert banner along the screen's foot.
  const eng::Ads::StandIn::Box banner = eng::Ads::StandIn::BannerRect(eng::Ads::BannerPosition::Bottom);
  for (const gui_button2* b : {o->button_default.get(), o->button_save.get(), o->button_back.get()})
    EXPECT_LE(b->rect.y + b->rect.height, banner.y) << b->gameObject()->name;
  Capture("menu_options_window.png");

  // The level slider's left end, then the shadows switch, then Back.
  const eng::Rect g = o->slider_graphics->rect;
  hands.Click(g.x + 2, g.y + g.height / 2);
  EXPECT_EQ(o->slider_graphics->value, 1);
  EXPECT_EQ(o->text_graphics->text, "Graphics - " + menu->language->GetText(menu->language->menu_options,
                                                                             menu->script_info_simple->quality[0]->name_index));
  const bool shadows = o->toggle_shadows->pressed;
  hands.Click(o->toggle_shadows->rect);
  EXPECT_NE(o->toggle_shadows->pressed, shadows);
  hands.Click(o->toggle_kills_list->rect);
  hands.Click(o->button_back->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
  EXPECT_EQ(eng::Settings::GetInt("graphics"), 0);
  EXPECT_EQ(sc_info_simple::current_quality, menu->script_info_simple->quality[0]);
  EXPECT_EQ(eng::Settings::GetInt("shadows"), shadows ? 0 : 1);
  EXPECT_EQ(eng::Settings::GetInt("k_list_s"), 1);
  EXPECT_EQ(eng::Settings::GetInt("fps_type"), 1);
  EXPECT_EQ(eng::Application::targetFrameRate(), target) << "the menu's frame-rate target stays";

  // Default: the canvas window's level 14 and optimisation 3; the kills list and frame-rate
  // choices stay.
  o = OpenOptions();
  ASSERT_NE(o, nullptr);
  hands.Click(o->button_default->rect);
  EXPECT_EQ(eng::Settings::GetInt("graphics"), 14);
  EXPECT_EQ(eng::Settings::GetInt("fight_opt"), 3);
  EXPECT_EQ(o->slider_graphics->value, 15) << "the controls show the reset values";
  EXPECT_EQ(eng::Settings::GetInt("k_list_s"), 1);
  EXPECT_EQ(eng::Settings::GetInt("fps_type"), 1);
}

// The menu's music as the player hears it: a campaign map track 10 s after the menu starts,
// silenced by the music slider while it moves and still silent at the next start; the level
// slider's ends put out and light the camp fire and the snow.
TEST_F(MenuOptionsWindowTest, MusicFollowsItsSliderAndTheEffectsTheLevel) {
  auto* music = menu->GetComponent<musicScript>();
  ASSERT_NE(music, nullptr);
  eng::AudioSource* source = menu->audio_source.get();
  ASSERT_TRUE(source && music->audio_source.get() == source);
  sc_menu_controll* fx = menu->menu_controll.get();
  ASSERT_TRUE(fx && fx->fire && fx->particle_snow && fx->direction_light && fx->fire_light && fx->post_process);
  const auto wait = [](double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) eng::Window::Frame(0.1);
  };
  EXPECT_FALSE(source->isPlaying());
  wait(10.5);
  ASSERT_TRUE(source->isPlaying()) << "the first track 10 s after the start";
  EXPECT_EQ(music->current_music->audio.path.rfind("audio/music/0_global_map/", 0), 0u) << music->current_music->audio.path;
  EXPECT_FLOAT_EQ(source->volume, eng::Settings::GetInt("music_volume") * 0.01f * music->current_music->volume);

  wn_options* o = OpenOptions();
  ASSERT_NE(o, nullptr);
  SlideToEnd(o->slider_music_volume.get(), false);
  EXPECT_EQ(o->slider_music_volume->value, 0);
  hands.Frames(1);
  EXPECT_EQ(source->volume, 0) << "the music is silent while the slider is down";
  SlideToEnd(o->slider_graphics.get(), false);
  hands.Click(o->button_back->rect);
  EXPECT_EQ(eng::Settings::GetInt("music_volume"), 0);
  EXPECT_FALSE(fx->fire->activeSelf()) << "the lowest level has no fire";
  EXPECT_FALSE(fx->particle_snow->gameObject()->activeSelf());
  EXPECT_FALSE(fx->fire_light->enabled());
  EXPECT_FALSE(fx->post_process->enabled());

  // The next start keeps both.
  ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
  StartMenu();
  if (HasFatalFailure()) return;
  music = menu->GetComponent<musicScript>();
  source = menu->audio_source.get();
  fx = menu->menu_controll.get();
  ASSERT_TRUE(music && source && fx);
  EXPECT_FALSE(fx->fire->activeSelf());
  wait(10.5);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->volume, 0);

  o = OpenOptions();
  ASSERT_NE(o, nullptr);
  SlideToEnd(o->slider_music_volume.get(), true);
  hands.Frames(1);
  EXPECT_FLOAT_EQ(source->volume, 1.0f * music->current_music->volume);
  SlideToEnd(o->slider_graphics.get(), true);
  hands.Click(o->button_back->rect);
  EXPECT_EQ(eng::Settings::GetInt("music_volume"), 100);
  EXPECT_TRUE(fx->fire->activeSelf());
  ASSERT_TRUE(fx->particle_snow->gameObject()->activeSelf());
  const int rain_snow = menu->script_info_simple->quality.back()->rain_snow;
  EXPECT_EQ(fx->particle_snow->main.maxParticles, fx->max_particles * rain_snow);
  EXPECT_TRUE(fx->fire_light->enabled());
  wait(1);
  Capture("menu_fire_and_snow.png");
}

// Over a battle: the pause menu's Options, the corpses slider and the kills-list and shot
// switches changed with the mouse reach the battle manager when Back saves.
class BattleOptionsWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", 9);
    eng::Settings::SetInt("landscape", 1);
    eng::Settings::SetInt("graphics", 5);
  }
  test::PlayerInput hands{1.0 / 30};
};

TEST_F(BattleOptionsWindowTest, PauseMenuOptionsApplyToTheBattleOnBack) {
  game::RegisterGameScenes();
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  PlayTheSetup();
  hands.Frames(4);
  eng::Object* o = eng::Object::Find("Windows");
  ASSERT_NE(o, nullptr);
  windows* w = o->GetComponent<windows>();
  ASSERT_TRUE(w && w->script_game);
  sc_game* game = w->script_game.get();
  hands.Key(SDLK_ESCAPE);
  ASSERT_EQ(w->current_window, EnumWindow::menu);
  auto* pause = w->window.at(static_cast<size_t>(EnumWindow::menu))->window->gameObject()->GetComponent<win_menu>();
  ASSERT_NE(pause, nullptr);
  hands.Frames(1);
  hands.Click(pause->button.at(6)->rect);
  ASSERT_EQ(w->current_window, EnumWindow::menu_options);
  auto* opt = w->window.at(static_cast<size_t>(EnumWindow::menu_options))->window->gameObject()->GetComponent<wn_options>();
  ASSERT_NE(opt, nullptr);
  hands.Frames(2);
  Capture("battle_options_window.png");
  const bool kills = game->offline_kills_list, shot = game->weapon_drop_shot;
  const eng::Rect d = opt->slider_deaths->rect;
  hands.Click(d.x + 2, d.y + d.height / 2);
  EXPECT_EQ(opt->slider_deaths->value, 0);
  hands.Click(opt->toggle_kills_list->rect);
  hands.Click(opt->toggle_weapon_drop_shot->rect);
  EXPECT_EQ(game->deaths_count, 30) << "nothing applies before Back";
  hands.Click(opt->button_back->rect);
  EXPECT_EQ(w->current_window, EnumWindow::none) << "back to play";
  EXPECT_EQ(game->deaths_count, 0);
  EXPECT_EQ(game->offline_kills_list, !kills);
  EXPECT_EQ(game->weapon_drop_shot, !shot);
  EXPECT_EQ(eng::Settings::GetInt("deaths_count"), 0);
  EXPECT_EQ(eng::Settings::GetInt("k_list_s"), kills ? 0 : 1);
  EXPECT_EQ(eng::Settings::GetInt("graphics"), 5) << "a battle without the level table keeps the level";
}

}  // namespace BANNERET_UNIT
