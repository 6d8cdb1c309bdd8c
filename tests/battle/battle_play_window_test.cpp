// One custom field battle played through the real window as a new player meets it, step by
// step: the layout editor, walking, turning, a blow, every pause-menu entry that stays in
// the battle, the squad map, death, the spectator's camera, the end window and its way out.
// Each step checks what the player sees or what the game did, and leaves a picture in the
// build folder's "play" folder (BANNERET_PLAY_CAPTURES names another).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/layout/win_button_opt.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "battle/hud/windows/win_menu.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "interface/widgets/gui_button2.h"
#include "menu/options/wn_options.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

class BattlePlayWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A whole battle drawn in the window: well over the fixture's hang guard on a loaded machine.
    alarm(240);
    // A new English player's first custom battle, small so that it ends soon.
    eng::Settings::DeleteKey("open_button_opt");
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", 9);
    eng::Settings::SetInt("landscape", 1);
    eng::Settings::SetInt("fight_scale", 20);
    const char* keep = std::getenv("BANNERET_PLAY_CAPTURES");
    shots_ = keep && *keep ? fs::path(keep) : fs::path(BANNERET_BINARY).parent_path() / "play";
    fs::create_directories(shots_);
  }

  // A picture of the screen as it is now, kept in the build folder.
  void Shot(const std::string& name) {
    Capture(name);
    std::error_code ec;
    fs::copy_file(dir_ / name, shots_ / name, fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << name << ": " << ec.message();
  }

  sc_game* Game() const {
    eng::Object* o = eng::Object::Find("Game");
    return o ? o->GetComponent<sc_game>() : nullptr;
  }
  EnumWindow Shown() const { return game_->script_windows->current_window; }
  template <class Window>
  Window* Open(EnumWindow id) const {
    const auto& entry = game_->script_windows->window.at(static_cast<size_t>(id));
    if (!entry->window || !entry->window->gameObject()->activeInHierarchy()) return nullptr;
    return entry->window->gameObject()->GetComponent<Window>();
  }
  // Frames until `done` holds, at most `limit`.
  template <class Done>
  bool Until(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) in_.Frames(1);
    return done();
  }
  static bool Drawn(const std::string& text) {
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (c.text == text) return true;
    return false;
  }
  float GroundUnder(const sc_man& m) {
    const eng::Vector3 p = m.transform()->position();
    return p.y - Ground(p.x, p.z);
  }
  static void Kill(sc_man& m) { m.Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none); }
  // The pause menu through its key, then a click on its button `i`.
  void MenuButton(size_t i) {
    in_.Key(SDLK_ESCAPE);
    win_menu* menu = Open<win_menu>(EnumWindow::menu);
    ASSERT_NE(menu, nullptr) << "Escape opened the menu";
    in_.Click(menu->button.at(i)->rect);
  }

  test::PlayerInput in_;
  sc_game* game_ = nullptr;
  fs::path shots_;
};

TEST_F(BattlePlayWindowTest, AFirstCustomBattleFromTheEditorToTheMainMenu) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  game_ = Game();
  ASSERT_NE(game_, nullptr);

  // The custom battle opens on its set-up window with both sides; Play starts it.
  ASSERT_TRUE(Until([&] { return Shown() == EnumWindow::custom_battle; }, 10)) << "the set-up window";
  in_.Frames(8);  // its rows, one a frame
  Shot("play_00_custom_battle.png");
  PlayTheSetup();
  EXPECT_NE(Shown(), EnumWindow::custom_battle);

  // The layout editor then opens over a first battle; its Back returns to play.
  ASSERT_TRUE(Until([&] { return Shown() == EnumWindow::button_opt; }, 60)) << "the first battle opens the editor";
  in_.Frames(2);
  Shot("play_01_layout_editor.png");
  auto* editor = Open<win_button_opt>(EnumWindow::button_opt);
  ASSERT_NE(editor, nullptr);
  in_.Click(editor->but_back->rect);
  EXPECT_EQ(Shown(), EnumWindow::none);

  // The player's soldier stands on the ground and walks forward with W.
  ASSERT_TRUE(Until([&] { return game_->script_man && !game_->script_man->death; }, 200)) << "the player got a soldier";
  in_.Frames(10);
  sc_man& me = *game_->script_man;
  EXPECT_NEAR(GroundUnder(me), 0, 0.5f) << "on the ground";
  const eng::Vector3 start = me.transform()->position();
  const auto walked = [&] {
    const eng::Vector3 d = me.transform()->position() - start;
    return std::hypot(d.x, d.z);
  };
  in_.KeyDown(SDLK_w);
  EXPECT_TRUE(Until([&] { return walked() > 2.0f; }, 150)) << "W walked";
  in_.KeyUp(SDLK_w);
  EXPECT_NEAR(GroundUnder(me), 0, 0.5f) << "still on the ground after the walk";
  Shot("play_02_walked.png");

  // The mouse turns the view.
  sc_camera2* camera = game_->script_player->script_camera.get();
  ASSERT_NE(camera, nullptr);
  const float yaw = camera->rotate_x;
  for (int i = 0; i < 10; ++i) in_.Move(kW / 2.0f + 20 * (i + 1), kH / 2.0f, 20, 0);
  in_.Frames(3);
  const float turned = std::fabs(std::remainder(camera->rotate_x - yaw, 360.0f));
  EXPECT_GT(turned, 5.0f) << "200 px of mouse travel turned the view";
  EXPECT_LT(turned, 90.0f) << "but not by a quarter turn or more";
  Shot("play_03_turned.png");

  // A held and released left button strikes a blow.
  bool struck = false;
  in_.ButtonDown(kW / 2.0f, kH / 2.0f);
  for (int i = 0; i < 12; ++i) {
    in_.Frames(1);
    struck = struck || me.kick;
  }
  in_.ButtonUp(kW / 2.0f, kH / 2.0f);
  for (int i = 0; i < 20 && !struck; ++i) {
    in_.Frames(1);
    struck = me.kick;
  }
  EXPECT_TRUE(struck) << "the button struck";
  Shot("play_04_blow.png");

  // Every pause-menu entry that stays in the battle: Continue, Save, Retreat (grey in a
  // custom battle, so nothing), the control settings and the options, each back to play.
  MenuButton(0);
  EXPECT_EQ(Shown(), EnumWindow::none) << "Continue";
  MenuButton(1);
  EXPECT_EQ(Shown(), EnumWindow::none) << "Save";
  EXPECT_TRUE(eng::File::Exists("settings.json")) << "Save wrote the settings";
  MenuButton(4);
  EXPECT_EQ(Shown(), EnumWindow::menu) << "Retreat does nothing outside a campaign battle";
  Shot("play_05_pause_menu.png");
  in_.Key(SDLK_ESCAPE);
  EXPECT_EQ(Shown(), EnumWindow::none) << "Escape closes the menu";
  MenuButton(5);
  ASSERT_EQ(Shown(), EnumWindow::button_opt) << "Control settings";
  in_.Click(Open<win_button_opt>(EnumWindow::button_opt)->but_back->rect);
  EXPECT_EQ(Shown(), EnumWindow::none);
  MenuButton(6);
  ASSERT_EQ(Shown(), EnumWindow::menu_options) << "Options";
  auto* options = Open<wn_options>(EnumWindow::menu_options);
  ASSERT_NE(options, nullptr);
  in_.Frames(1);
  Shot("play_06_options.png");
  in_.Click(options->button_back->rect);
  EXPECT_EQ(Shown(), EnumWindow::none);

  // The squad map opens from its button and closes with its Back.
  sc_input* hud = game_->script_player->script_input.get();
  ASSERT_TRUE(hud && hud->ui_but_squad);
  ASSERT_TRUE(Until([&] { return hud->ui_but_squad->gameObject()->activeInHierarchy(); }, 200))
      << "the squad button shows once the army is deployed";
  in_.Frames(1);
  // The HUD's buttons take the pointer while Tab is held.
  in_.KeyDown(SDLK_TAB);
  in_.Click(hud->ui_but_squad->rect);
  in_.KeyUp(SDLK_TAB);
  auto* map = game_->script_player->squad_menu->GetComponent<sc_squad_controll>();
  ASSERT_TRUE(map && map->gameObject()->activeInHierarchy()) << "the squad map opened";
  in_.Frames(2);
  Shot("play_07_squad_map.png");
  in_.Click(map->but_back->rect);
  EXPECT_FALSE(map->gameObject()->activeInHierarchy()) << "Back closed the squad map";

  // Death: the player watches the battle from a camera that is neither inside a body nor
  // under the ground.
  Kill(me);
  ASSERT_TRUE(hud->input_spectator);
  ASSERT_TRUE(Until([&] { return hud->input_spectator->gameObject()->activeInHierarchy(); }, 100))
      << "the dead player spectates";
  in_.Frames(30);
  eng::Transform* eye = eng::Camera::main() ? eng::Camera::main()->transform() : nullptr;
  ASSERT_NE(eye, nullptr);
  EXPECT_GT(eye->position().y, Ground(eye->position().x, eye->position().z)) << "the camera is above the ground";
  ASSERT_TRUE(hud->bar_profile_health);
  EXPECT_GE(hud->bar_profile_health->localScale().x, 0) << "the watched soldier's health bar is not drawn backwards";
  Shot("play_08_spectating.png");
  // The spectator's buttons, with the pointer freed by Tab: the next soldier, then CAM.
  auto button = [&](const char* name) -> eng::Rect {
    for (eng::RectTransform* rt : hud->input_spectator->gameObject()->GetComponentsInChildren<eng::RectTransform>())
      if (rt->gameObject()->name == name) {
        const eng::Rect r = rt->screenRect();  // y up from the bottom
        return {r.x, kH - r.y - r.height, r.width, r.height};
      }
    ADD_FAILURE() << "no spectator button " << name;
    return {};
  };
  in_.KeyDown(SDLK_TAB);
  in_.Frames(1);
  in_.Click(button("spec_next"));
  sc_man* watched = camera->target_man.get();
  ASSERT_NE(watched, nullptr) << "the next soldier is watched";
  in_.Frames(20);
  const int preset = camera->index;
  in_.Click(button("spec_camera"));
  in_.KeyUp(SDLK_TAB);
  in_.Frames(20);
  EXPECT_NE(camera->index, preset) << "CAM changed the view";
  EXPECT_EQ(camera->target_man.get(), watched) << "and kept the soldier watched";
  EXPECT_GT(eye->position().y, Ground(eye->position().x, eye->position().z)) << "the camera is above the ground";
  Shot("play_09_spectator_camera.png");

  // The other side falls; the end window tells the result and leads to the main menu.
  const bool ended = Until(
      [&] {
        if (game_->team.size() > 1)
          for (const auto& r : game_->team[1]->man)
            if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) Kill(*m);
        return Shown() == EnumWindow::fight_loss;
      },
      900);
  ASSERT_TRUE(ended) << "the battle ended";
  in_.Frames(3);
  Shot("play_10_end_window.png");
  auto* end = Open<win_fight_loss>(EnumWindow::fight_loss);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(Drawn("VICTORY"));
  for (const auto& c : eng::GUI::LastFrameDrawList().commands)
    for (unsigned char ch : c.text) EXPECT_LT(ch, 0xD0) << "no Cyrillic on the end window: " << c.text;
  EXPECT_EQ(end->button_exit->text, "Exit");
  in_.Click(end->button_exit->rect);
  ASSERT_TRUE(Until([] { return eng::SceneManager::activeSceneName() == "MenuNew"; }, 60))
      << "ended on " << eng::SceneManager::activeSceneName();
  Shot("play_11_main_menu.png");
}

}  // namespace
