// The screenshot camera in the real window: Q writes the numbered picture into the data
// folder's "Screens", logs its number and stores the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "menu/dressing/dev_utilities.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class ScreenshotWindowTest : public test::BattlefieldWindowFixture {
 protected:
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret screenshot", 640, 360);
  }
  test::PlayerInput hands{1.0 / 30};
};

TEST_F(ScreenshotWindowTest, QWritesTheNumberedPictureUnderScreens) {
  eng::Settings::SetInt("ScreenshotIndex", 7);
  auto* shot = Make("camera")->AddComponent<TakeScreenshot>();
  shot->resolution = 1;
  hands.Frames(1);
  hands.Key(SDLK_q);
  hands.Frames(2);
  const std::filesystem::path file = eng::DataDir() / "Screens" / "Screenshot_7.png";
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(LogHas("Screenshot saved: Screens/ --- Screenshot_7"));
  EXPECT_EQ(eng::Settings::GetInt("ScreenshotIndex"), 8);
  EXPECT_EQ(shot->index, 8);
}

}  // namespace BANNERET_UNIT
