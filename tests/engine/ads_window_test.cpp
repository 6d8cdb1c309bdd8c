// The stand-in advert panel in the real window takes every click, tap, key and wheel turn
// while it is up: the canvas button under its close button, a GUI button under the panel
// and the game's own reading of the keys and pointer get nothing, and all get input again
// once it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "support/player_input.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

namespace Ads = eng::Ads;
namespace StandIn = eng::Ads::StandIn;
// What lies under the panel: a GUI button, and what the game reads of the input each frame.
class under_panel : public eng::Behaviour {
  ENG_COMPONENT(under_panel, eng::Behaviour)
 public:
  static constexpr eng::Rect kButton{40, 100, 120, 40};  // window pixels, origin top left
  int gui_clicks = 0;
  std::vector<std::string> seen;  // what reached the game, one entry a frame and kind

  void Update() override {
    if (eng::Input::anyKeyDown()) seen.push_back("a key or button went down");
    if (eng::Input::GetAxis("Mouse ScrollWheel") != 0) seen.push_back("the wheel");
    for (const eng::Touch& t : eng::Input::touches())
      if (t.phase == eng::TouchPhase::Began) seen.push_back("a touch began");
  }
  void OnGUI() override {
    const eng::GUI::EventType t = eng::GUI::CurrentEvent().type;
    if (t == eng::GUI::EventType::KeyDown || t == eng::GUI::EventType::MouseDown) seen.push_back("a GUI press");
    if (eng::GUI::Button(kButton, "under")) ++gui_clicks;
  }
  static void Reflect(eng::TypeBuilder<under_panel>&) {}
};
ENG_DEFINE_COMPONENT(under_panel)

class AdsPanelWindowTest : public test::WindowFixture {
 protected:
  // A canvas button over the top-right corner of the window, where the panel's close button is.
  eng::UI::PushButton* CornerButton() {
    auto* canvas = Make("Canvas")->AddComponent<eng::Canvas>();
    auto* rt = Make("corner", canvas->transform())->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->sizeDelta = {80, 50};
    rt->gameObject()->AddComponent<eng::UI::Image>();
    auto* button = rt->gameObject()->AddComponent<eng::UI::PushButton>();
    button->onClick.AddListener([this] { ++corner_clicks; });
    return button;
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 10 + 0.5); i < n; ++i) eng::Window::Frame(0.1);
  }
  // A finger's tap at a window pixel (origin top left), a frame after each event.
  void Tap(eng::Vector2 at) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 3;
      e.tfinger.x = at.x / kW;
      e.tfinger.y = at.y / kH;
      e.tfinger.windowID = test::input::WindowId();
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      hands.Frames(1);
    }
    hands.Frames(1);
  }

  int corner_clicks = 0;
  test::PlayerInput hands{1.0 / 30};
};

TEST_F(AdsPanelWindowTest, NothingUnderTheAdvertPanelSeesInputAndEverythingDoesAgainOnceItCloses) {
  CornerButton();
  auto* under = Make("under")->AddComponent<under_panel>();
  hands.Frames(2);
  // Both buttons take clicks before the advert.
  hands.Click(under_panel::kButton);
  ASSERT_EQ(under->gui_clicks, 1);
  const StandIn::Box x = StandIn::CloseButtonRect();
  hands.Click(x.x + x.w / 2, x.y + x.h / 2);
  ASSERT_EQ(corner_clicks, 1) << "the canvas button lies under the close button";

  Ads::Advertisement::Initialize("game", true, nullptr);
  hands.Frames(1);
  Ads::Advertisement::Load("video", nullptr);
  Seconds(0.6);
  Ads::Advertisement::Show("video", nullptr);
  hands.Frames(2);
  ASSERT_TRUE(StandIn::showing());
  under->seen.clear();

  struct Case {
    const char* name;
    std::function<void()> play;
  };
  const std::vector<Case> cases = {
      {"a click on the GUI button", [&] { hands.Click(under_panel::kButton); }},
      {"a click on the canvas button beside the close button", [&] { hands.Click(x.x - 20, x.y + 40); }},
      {"a tap on the canvas button", [&] { Tap({x.x - 20, x.y + 40}); }},
      {"a tap on the GUI button", [&] { Tap({100, 120}); }},
      {"a key", [&] { hands.Key(SDLK_SPACE); }},
      {"the wheel", [&] { hands.Wheel(2); }},
      {"a right click", [&] { hands.Click(100, 120, SDL_BUTTON_RIGHT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    ASSERT_TRUE(StandIn::showing());
    EXPECT_EQ(under->gui_clicks, 1);
    EXPECT_EQ(corner_clicks, 1);
    EXPECT_EQ(under->seen, std::vector<std::string>{});
    under->seen.clear();
  }

  Seconds(5.2);
  ASSERT_TRUE(StandIn::closeButtonShown());
  hands.Click(x.x + x.w / 2, x.y + x.h / 2);
  EXPECT_FALSE(StandIn::showing()) << "the close button takes its own click";
  EXPECT_EQ(corner_clicks, 1) << "and the button under it gets none";
  EXPECT_EQ(under->seen, std::vector<std::string>{});

  // The panel gone, the game has its input back.
  under->seen.clear();
  hands.Click(under_panel::kButton);
  EXPECT_EQ(under->gui_clicks, 2);
  hands.Click(x.x + x.w / 2, x.y + x.h / 2);
  EXPECT_EQ(corner_clicks, 2);
  EXPECT_FALSE(under->seen.empty());
}

}  // namespace BANNERET_UNIT
