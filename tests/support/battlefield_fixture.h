#pragma once
// A larger real window over the generated content, for the tests that show a battlefield:
// the ground height under a point, and captures kept in BANNERET_KEEP_CAPTURES when set.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/procedural.h"
#include "engine/window/capture.h"
#include "battle/game/manager/sc_game.h"
#include "engine/canvas/canvas.h"
#include "menu/scenes.h"
#include "menu/widgets/wn_custom_battle.h"
#include "support/player_input.h"
#include "support/window_fixture.h"

namespace test {

class BattlefieldWindowFixture : public WindowFixture {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Larger than the fixture's, so the figures are more than a few pixels.
    Reopen("banneret battlefield", kWidth, kHeight);
    if (HasFatalFailure()) return;
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    ReturningPlayer();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    WindowFixture::TearDown();
  }

  // The window again at another size (a suite's own layout size).
  void Reopen(const char* title, int width, int height) {
    eng::Window::Close();
    eng::Window::Options o;
    o.title = title;
    o.width = width;
    o.height = height;
    ASSERT_TRUE(eng::Window::Open(o));
    IgnoreFocusChanges();
  }

  float Ground(float x, float z) {
    auto* terrain = eng::Runtime::Get().FindObjectOfType<eng::Terrain>();
    return terrain ? terrain->SampleHeight({x, 0, z}) : 0;
  }

  // A custom battle opens on its set-up window: a click on its Play button where it is
  // drawn starts the battle as composed. Nothing when the window is not open.
  void PlayTheSetup() {
    eng::Object* game = eng::Object::Find("Game");
    const sc_game* manager = game ? game->GetComponent<sc_game>() : nullptr;
    if (!manager) return;
    // Its mode is known once the battle manager has started (the scene may leave it to the
    // stored choice).
    for (int i = 0; i < 5 && !wn_custom_battle::Open() && !(manager->start_game && manager->game_mod != EnumGameMod::CustomBattle);
         ++i)
      eng::Window::Frame(1.0 / 30);
    wn_custom_battle* setup = wn_custom_battle::Open();
    if (!setup) return;
    eng::Transform* play = setup->transform()->Find("button_play");
    ASSERT_NE(play, nullptr);
    const eng::Rect r = play->gameObject()->GetComponent<eng::RectTransform>()->screenRect();
    PlayerInput hands;
    hands.Click(r.x + r.width / 2, static_cast<float>(eng::Window::drawableHeight()) - (r.y + r.height / 2));
    ASSERT_EQ(wn_custom_battle::Open(), nullptr) << "Play did not start the battle";
  }

  eng::Image Capture(const std::string& name) {
    eng::ScreenCapture::CaptureScreenshot(name);
    eng::Window::Frame(1.0 / 30);
    auto img = eng::LoadPng(dir_ / name);
    EXPECT_TRUE(img) << name;
    if (const char* keep = std::getenv("BANNERET_KEEP_CAPTURES"); keep && img) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir_ / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return img ? *img : eng::Image{};
  }
};

// The game's scenes by name, as the game loads them, in a window of the size the battle's
// windows are laid out for.
class BattleSceneWindowFixture : public BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;

  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret battle scene", kW, kH);
    if (HasFatalFailure()) return;
    game::RegisterGameScenes();
  }
};

}  // namespace test
