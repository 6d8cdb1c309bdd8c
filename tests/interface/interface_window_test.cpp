// A window built from the widgets, drawn by the real window: a scroll area with two
// buttons, a slider and a toggle, a bar and a drop-down, checked by pixel, and a tap on a
// button fed through the window's frame fires it. Needs an X server like the other window
// tests; skips without one unless BANNERET_REQUIRE_DISPLAY.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_scroll_window.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using eng::Vector3;
using test::Near;
using test::Rgba;

eng::AssetRef<eng::Texture> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(16, 255);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
  }
  return eng::Resources::CreateTexture(2, 2, px);
}

class InterfaceWindowTest : public test::WindowFixture {
 protected:
  template <class T>
  T* Widget(const std::string& name, Vector3 position, Vector3 scale) {
    eng::Object* o = Make(name);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    return o->AddComponent<T>();
  }
  static void Frame() { eng::Window::Frame(1.0 / 60); }
  // A finger event at a window pixel (origin top left), as SDL reports it, and a frame.
  static void Finger(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = at.x / kW;
    e.tfinger.y = at.y / kH;
    e.tfinger.windowID = SDL_GetWindowID(eng::Window::sdlWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
  }
};

TEST_F(InterfaceWindowTest, WindowOfWidgetsDrawsAndATapFiresItsButton) {
  sc_info_simple::gui_enable = true;
  // On 320 x 240.
  auto* area = Make("Area")->AddComponent<gui_scroll_window>();
  area->content_size = {1, 2};
  area->scroll_size = {0.05f, 0};
  auto button = [&](const char* name, float x, eng::AssetRef<eng::Texture> face) {
    auto* b = Widget<gui_button2>(name, {x, 0.2f, 0}, {0.3f, 0.15f, 1});  // 96 x 36 about (x W, 48)
    b->center = true;
    b->texture = face;
    b->scroll_window = area;
    return b;
  };
  auto* ok = button("Ok", 0.25f, Solid(255, 0, 0));
  auto* cancel = button("Cancel", 0.7f, Solid(0, 255, 0));

  auto* bar = Widget<gui_bar>("Bar", {0.1f, 0.4f, 0}, {0.8f, 0.08f, 1});  // (32, 96) 256 x 19.2
  bar->front = true;
  bar->texture = Solid(255, 255, 255);
  bar->texture_back = Solid(0, 0, 255);
  bar->count_1 = 50;

  auto* slider = Widget<gui_slider>("Slider", {0.1f, 0.55f, 0}, {0.8f, 0.08f, 1});
  slider->scroll_window = area;
  slider->value = 30;

  auto* toggle = Widget<gui_tumbler>("Toggle", {0.1f, 0.7f, 0}, {0.5f, 0.1f, 1});  // (32, 168) 160 x 24
  toggle->texture = Solid(255, 255, 0);
  toggle->texture_box = Solid(0, 255, 255);
  toggle->scroll_window = area;

  auto* drop = Widget<gui_drop_down>("Drop", {0.7f, 0.7f, 0}, {0.2f, 0.2f, 1});  // slot (224, 168) 64 x 24
  drop->scale = {1, 0};
  drop->slot_size = {0.2f, 0.1f};
  drop->scroll_size = {0.01f, 0.01f};
  drop->texture = Solid(255, 0, 255);
  drop->names = {"Forest", "Snow"};

  Frame();
  Frame();
  eng::ScreenCapture::CaptureScreenshot("widgets.png");
  Frame();
  auto img = eng::LoadPng(dir_ / "widgets.png");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, kW);
  struct Probe {
    int x, y;
    uint32_t rgba;
    const char* what;
  };
  const Probe probes[] = {
      {80, 48, Rgba(255, 0, 0), "first button"},
      {224, 48, Rgba(0, 255, 0), "second button"},
      {100, 105, Rgba(255, 255, 255), "bar: the filled half"},
      {220, 105, Rgba(0, 0, 255), "bar: the empty half"},
      {60, 180, Rgba(255, 255, 0), "toggle face"},
      {180, 180, Rgba(0, 255, 255), "toggle box"},
      {256, 210, Rgba(255, 0, 255), "drop-down background below its slot"},
      {160, 224, Rgba(0, 0, 0), "background"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(img->Rgba(p.x, p.y), p.rgba)) << p.what << " at " << p.x << "," << p.y;
  bool slider_drawn = false;
  for (const auto& c : eng::GUI::LastFrameDrawList().commands)
    slider_drawn |= c.kind == eng::GUI::DrawKind::SliderThumb;
  EXPECT_TRUE(slider_drawn);

  // A tap on the first button through the window's own events.
  Finger(SDL_FINGERDOWN, {80, 48});
  EXPECT_FALSE(ok->down_pressed);
  Finger(SDL_FINGERUP, {80, 48});
  EXPECT_TRUE(ok->down_pressed);
  EXPECT_FALSE(cancel->down_pressed);
  EXPECT_FALSE(toggle->pressed);
  // One on the toggle's box flips it.
  Finger(SDL_FINGERDOWN, {180, 180});
  Finger(SDL_FINGERUP, {180, 180});
  EXPECT_TRUE(toggle->pressed);
  EXPECT_EQ(slider->value, 30);
  // The drop-down opens into its grid, and a tap on the second slot chooses it.
  Finger(SDL_FINGERDOWN, {256, 180});
  Finger(SDL_FINGERUP, {256, 180});
  ASSERT_TRUE(drop->open);
  Finger(SDL_FINGERDOWN, {256, 204});
  Finger(SDL_FINGERUP, {256, 204});
  EXPECT_FALSE(drop->open);
  EXPECT_EQ(drop->select_index, 1);
}

}  // namespace
