// The menu's loading window (window 15) in a 1280x720 window: opened by the menu's window
// switch over the main menu scene, as room creation opens it, it shows the match facts.
#include <gtest/gtest.h>

#include <string>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/window/capture.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_loading.h"
#include "menu/scenes.h"
#include "support/window_fixture.h"
#include "support/menu_window_fixture.h"

namespace BANNERET_UNIT {

// Checks the loading window as it is really drawn, in two ways: its texts are looked up in the
// last frame's draw list, and its icons are judged by pixel colour in a captured picture. SetUp
// replaces the base fixture's window with one of fixed size, points the engine at the content,
// registers the scenes, loads the menu scene and keeps the menu pointer that the test works
// through. TearDown clears the resources and the content folder before the base fixture finishes.
class MenuLoadingPanelWindowTest : public test::WindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Window::Close();
    eng::Window::Options o;
    o.title = "banneret menu loading window";
    o.width = kW;
    o.height = kH;
    ASSERT_TRUE(eng::Window::Open(o));
    test::IgnoreFocusChanges();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("find_lang", 1);
    game::RegisterGameScenes();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    menu = test::MenuWithWindow(EnumMenuWindow::loading, "menu/windows/loading");
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    WindowFixture::TearDown();
  }
  // Matches the whole string of a draw command, not a part of it, and knows only the latest frame,
  // so a frame must be drawn after a change.
  static bool Drawn(const std::string& text) {
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (c.text == text) return true;
    return false;
  }
  eng::Image Capture(const std::string& name) {
    eng::ScreenCapture::CaptureScreenshot(name);
    // The request alone is not enough: a frame has to run before the picture is read back from the
    // test folder.
    eng::Window::Frame(1.0 / 30);
    auto img = eng::LoadPng(dir_ / name);
    EXPECT_TRUE(img) << name;
    if (const char* keep = std::getenv("BANNERET_KEEP_CAPTURES"); keep && img) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir_ / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // A picture that fails to load comes back empty, and the caller's width check then stops the
    // test before it reads a pixel.
    return img ? *img : eng::Image{};
  }
  sc_main_menu* menu = nullptr;
};

// Red enough to be the strike through a bow icon.
bool Struck(uint32_t rgba) {
  // Red is the top byte and green the next one: 0xC8280000 gives 200 and 40 and counts as struck,
  // while white gives 255 and 255 and does not. Blue is ignored.
  const int r = static_cast<int>(rgba >> 24), g = static_cast<int>((rgba >> 16) & 255);
  return r > 170 && g < 90;
}

TEST_F(MenuLoadingPanelWindowTest, TheMatchFactsShowAndTheBowIconsOnlyWhenBowsAreOff) {
  auto& info = *menu->loading_info;
  info = sc_main_menu::ClassMenuLoadingInfo();
  info.map = 2;
  info.game_mod = 5;
  info.players = 3;
  info.players_max = 8;
  info.bots = 4;
  info.horses = 2;
  info.catapults = 1;
  info.clan = {10, 12};
  for (bool bows : {true, false}) {
    SCOPED_TRACE(bows ? "bows allowed" : "no bows");
    info.bows = bows;
    // Going through the plain menu first makes the second pass open the loading window anew with
    // the changed bows value.
    menu->ActivateWindow(EnumMenuWindow::menu, 0, true);
    menu->ActivateWindow(EnumMenuWindow::loading, 0, true);
    for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 30);
    for (const char* text : {"Castle", "Capture the flag", "Players - 3/8", "Bots - 4", "Horses - 2", "catapults - 1",
                             "FRANCE", "GERMANY"})
      EXPECT_TRUE(Drawn(text)) << text;
    const eng::Image img = Capture(bows ? "menu_loading_window.png" : "menu_loading_window_no_bows.png");
    ASSERT_EQ(img.width, kW);
    auto* w = menu->window.at(static_cast<size_t>(EnumMenuWindow::loading))->GetComponent<sc_menu_loading>();
    ASSERT_NE(w, nullptr);
    for (const gui_label* icon : {w->label_bows.get(), w->label_crossbows.get()}) {
      // The middle of the icon's red strike: its centre, placed in screen fractions.
      const eng::Vector3 at = icon->transform()->localPosition();
      // The icon's position is a fraction of the screen, so x 0.5 and y 0.25 would be pixel (640,
      // 180). The strike must be there exactly when bows are off.
      EXPECT_EQ(Struck(img.Rgba(static_cast<int>(at.x * kW), static_cast<int>(at.y * kH))), !bows)
          << icon->gameObject()->name;
    }
  }
}

}  // namespace
