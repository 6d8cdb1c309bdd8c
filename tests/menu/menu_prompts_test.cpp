// The older rating panel's stars, the new-feature hint's blinking, and the what's new
// window's Back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/gui/screen.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_new_button.h"
#include "menu/sc_menu_prompts.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class MenuPromptsTest : public test::EngineTest {};

TEST_F(MenuPromptsTest, OlderRatingPanelStoresTheStarAndSendsHighRatingsToTheStore) {
  struct Case {
    int star;  // position pressed, 0..4
    bool opens_store;
  } cases[] = {{3, true}, {4, true}, {2, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    // The last opened URL outlives a case, so a neutral one is opened first. Without it, star 2
    // would still find the store link left by star 4.
    eng::Device::OpenUrl("https://example.org/none");
    eng::Object* o = Make("rate");
    auto* panel = o->AddComponent<sc_menu_rate>();
    panel->link = "https://example.org/banneret";
    // Buttons go in from left to right, so a button's index is the star value that gets stored.
    for (int i = 0; i < 5; ++i) panel->button_star.push_back(Make("star", &o->transform())->AddComponent<gui_new_button>());
    Frames(1);
    panel->button_star[static_cast<size_t>(c.star)]->down_pressed = true;
    Frames(1);
    // The stored value counts from 0: pressing position 3 stores 3 and leaves four stars selected,
    // 0 to 3.
    EXPECT_EQ(eng::Settings::GetInt("rate1"), c.star);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->button_star[static_cast<size_t>(i)]->selected, i <= c.star) << i;
    EXPECT_EQ(eng::Device::Headless::lastOpenedUrl(), c.opens_store ? "https://example.org/banneret" : "https://example.org/none");
    Frames(9, 0.1);  // 0.9 s
    EXPECT_TRUE(o->activeSelf());
    Frames(2, 0.1);
    EXPECT_FALSE(o->activeSelf()) << "gone 1 s after the press";
    // A new panel shows the stored rating from its first frame.
    auto* again = Make("rate again")->AddComponent<sc_menu_rate>();
    for (int i = 0; i < 5; ++i) again->button_star.push_back(Make("star")->AddComponent<gui_new_button>());
    Frames(1);
    EXPECT_EQ(again->button_star[static_cast<size_t>(c.star)]->selected, true);
    // Position 4 is the last star, so there is no next button to look at; index 5 would be past
    // the end.
    if (c.star < 4) {
      EXPECT_FALSE(again->button_star[static_cast<size_t>(c.star) + 1]->selected);
    }
  }
}

TEST_F(MenuPromptsTest, NewFeatureHintBlinksForEarlierPlayersUntilPressed) {
  eng::Screen::SetSize(1280, 720);
  auto* canvas = Make("Canvas")->AddComponent<eng::Canvas>();
  struct Case {
    float min_ver;  // -1: none stored
    bool seen;      // the hint's key stored already
    bool blinks;
  } cases[] = {{1.0f, false, true}, {1.5f, false, false}, {-1, false, true}, {1.0f, true, false}, {2.0f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min_ver);
    // Both keys would leak from case to case: the first one stores the hint's key through
    // Pressed(), which would silence the third, and the second leaves 1.5 where the third needs no
    // version at all.
    eng::Settings::DeleteKey("min_ver");
    eng::Settings::DeleteKey("help_units1.5");
    if (c.min_ver >= 0) eng::Settings::SetFloat("min_ver", c.min_ver);
    if (c.seen) eng::Settings::SetInt("help_units1.5", 1);
    eng::Object* o = Make("hint", canvas->transform());
    o->AddComponent<eng::RectTransform>();
    auto* image = o->AddComponent<eng::UI::Image>();
    auto* hint = o->AddComponent<ui_button_help>();
    hint->key_name = "help_units";
    hint->image = image;
    // Half a second a state, switched at 0.5, 1.0, 1.5 s.
    std::vector<bool> states;
    // Sixteen frames of 0.1 s make 1.6 s, enough for the switches at 0.5, 1.0 and 1.5 s but short
    // of the one at 2.0 s, hence three flips.
    for (int f = 0; f < 16; ++f) {
      Frames(1, 0.1);
      states.push_back(image->enabled());
    }
    int flips = 0;
    // Only changes between neighbouring frames count, so the result does not depend on whether the
    // image starts on or off.
    for (size_t i = 1; i < states.size(); ++i) flips += states[i] != states[i - 1];
    EXPECT_EQ(flips, c.blinks ? 3 : 0);
    if (c.blinks) {
      hint->Pressed();
      EXPECT_EQ(eng::Settings::GetInt("help_units1.5"), 1);
      Frames(10, 0.1);
      EXPECT_FALSE(image->enabled()) << "pressed: off for good";
    }
    // The old hint goes before the next case makes its own; the frame after it advances no game
    // time.
    eng::Runtime::Get().Destroy(o);
    Frames(1, 0);
  }
}

}  // namespace BANNERET_UNIT
