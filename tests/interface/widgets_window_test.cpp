// Widgets in a real window: a scroll area holding two touch buttons is drawn on screen, and
// a finger tapped through SDL fires the one under it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "data/sc_info_simple.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_scroll_window.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Vector3;
using test::Near;
using test::Rgba;

class WidgetsWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The switch is static and keeps the value that earlier code left, so it is set before each
    // test here.
    sc_info_simple::gui_enable = true;
  }
  gui_button2* Button(const char* name, float x, Color tint, gui_scroll_window* area) {
    eng::Object* o = Make(name);
    // With center set, this is the middle of the button as a fraction of the window: 0.25 x 320 =
    // 80 and 0.5 x 240 = 120.
    o->transform().SetLocalPosition(Vector3(x, 0.5f, 0));
    o->transform().SetLocalScale(Vector3(0.2f, 0.2f, 1));
    auto* b = o->AddComponent<gui_button2>();
    b->center = true;
    // White pixels take on the tint unchanged, so the screenshot can be compared with pure red and
    // green.
    b->texture = eng::AssetRef<eng::Texture>(white_);
    b->normalColor = tint;
    b->scroll_window = area;
    return b;
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window, from 0 to 1, so pixels are divided by
    // its size.
    e.tfinger.x = x / kW;
    e.tfinger.y = y / kH;
    e.tfinger.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error. A failed ASSERT leaves this helper, not the whole test.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    eng::Window::Frame(1.0 / 60);
  }

  std::shared_ptr<eng::Texture> white_ = [] {
    auto t = std::make_shared<eng::Texture>();
    t->name = "white";
    t->width = t->height = 2;
    t->pixels.assign(2 * 2 * 4, 255);
    return t;
  }();
};

TEST_F(WidgetsWindowTest, ScrollAreaButtonsDrawAndATapFires) {
  auto* area = Make("area")->AddComponent<gui_scroll_window>();
  area->content_size = {1, 3};
  gui_button2* ok = Button("ok", 0.25f, Color(1, 0, 0, 1), area);
  gui_button2* no = Button("no", 0.75f, Color(0, 1, 0, 1), area);
  int ok_fired = 0, no_fired = 0;
  ok->event_down_pressed.AddListener([&] { ++ok_fired; });
  no->event_down_pressed.AddListener([&] { ++no_fired; });
  for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 60);  // past the lock after enabling

  eng::ScreenCapture::CaptureScreenshot("widgets.png");
  // The capture above is a request; this frame has to run before the file is read.
  eng::Window::Frame(1.0 / 60);
  auto img = eng::LoadPng(dir_ / "widgets.png");
  ASSERT_TRUE(img);
  // 320 x 240: each button 64 x 48 about (80, 120) and (240, 120).
  EXPECT_TRUE(Near(img->Rgba(80, 120), Rgba(255, 0, 0)));
  // Near the top left corner of the red button, which spans 48 to 112 and 96 to 144, so this
  // checks its size as well as its place.
  EXPECT_TRUE(Near(img->Rgba(50, 100), Rgba(255, 0, 0)));
  EXPECT_TRUE(Near(img->Rgba(240, 120), Rgba(0, 255, 0)));
  EXPECT_TRUE(Near(img->Rgba(160, 120), Rgba(0, 0, 0)));
  EXPECT_TRUE(Near(img->Rgba(80, 40), Rgba(0, 0, 0)));

  Finger(SDL_FINGERDOWN, 80, 120);
  Finger(SDL_FINGERUP, 80, 120);
  eng::Window::Frame(1.0 / 60);
  EXPECT_EQ(ok_fired, 1);
  EXPECT_EQ(no_fired, 0);
}

}  // namespace
