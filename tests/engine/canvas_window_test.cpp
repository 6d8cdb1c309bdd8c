// The canvas drawn by the window backend: a nine-sliced image, a radial fill and a text
// clipped by a mask, captured and checked by pixel. Needs an X server like the other window
// tests (scripts/test.sh starts Xvfb); skips without one unless BANNERET_REQUIRE_DISPLAY.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/window/capture.h"
#include "engine/window/quality.h"
#include "engine/window/window.h"
#include "support/window_fixture.h"

namespace {

using eng::Color;
using eng::Vector2;
namespace UI = eng::UI;

using test::Near;
using test::Rgba;

class CanvasWindowTest : public test::WindowFixture {
 protected:
  // An element whose top-left corner is at (left, top) in window pixels (canvas scale 1).
  eng::RectTransform* At(const std::string& name, eng::Component* parent, float left, float top, float w, float h) {
    auto* rt = Make(name, parent->transform())->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {left, -top};
    rt->sizeDelta = {w, h};
    return rt;
  }
};

TEST_F(CanvasWindowTest, NineSliceRadialFillAndClippedText) {
  auto* canvas = Make("Canvas")->AddComponent<eng::Canvas>();
  // A 12 x 12 texture: red 4 x 4 corners, green edges, a blue middle.
  std::vector<uint8_t> px;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const int edges = (x >= 4 && x < 8) + (y >= 4 && y < 8);
      px.insert(px.end(), {uint8_t(edges == 0 ? 255 : 0), uint8_t(edges == 1 ? 255 : 0), uint8_t(edges == 2 ? 255 : 0), 255});
    }
  auto nine_tex = eng::Resources::CreateTexture(12, 12, px);
  auto nine = eng::Resources::CreateSprite(nine_tex, {0, 0, 12, 12}, {0.5f, 0.5f});
  nine->border = {4, 4, 4, 4};
  auto* sliced = At("sliced", canvas, 20, 50, 100, 60)->gameObject()->AddComponent<UI::Image>();
  sliced->sprite = nine;
  sliced->type = UI::Image::Sliced;

  auto white = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  auto* radial = At("radial", canvas, 180, 40, 80, 80)->gameObject()->AddComponent<UI::Image>();
  radial->sprite = eng::Resources::CreateSprite(white);
  radial->color = Color(1, 1, 0, 1);
  radial->type = UI::Image::Filled;
  radial->fillMethod = UI::Image::Radial360;
  radial->fillOrigin = 0;
  radial->fillAmount = 0.625f;  // clockwise from the bottom: the left half and the wedge up to the top-right corner

  auto* mask = At("mask", canvas, 10, 170, 120, 40);
  mask->gameObject()->AddComponent<eng::UI::RectMask2D>();
  auto* text = At("text", mask, 0, 0, 120, 40)->gameObject()->AddComponent<UI::Text>();
  text->text = "WWWWWWWWWWWWWWWW";
  text->fontSize = 24;
  text->horizontalOverflow = UI::Text::Overflow;

  eng::Window::Frame(1.0 / 60);
  eng::ScreenCapture::CaptureScreenshot("canvas.png");
  eng::Window::Frame(1.0 / 60);
  auto img = eng::LoadPng(dir_ / "canvas.png");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, kW);

  struct Probe {
    int x, y;
    uint32_t rgba;
    const char* what;
  };
  const Probe probes[] = {
      {21, 51, Rgba(255, 0, 0), "corner keeps its size"},   {118, 108, Rgba(255, 0, 0), "opposite corner"},
      {40, 51, Rgba(0, 255, 0), "top edge stretched"},      {21, 80, Rgba(0, 255, 0), "left edge stretched"},
      {70, 80, Rgba(0, 0, 255), "middle"},                  {190, 80, Rgba(255, 255, 0), "filled half"},
      {250, 110, Rgba(0, 0, 0), "unfilled lower right"},    {219, 45, Rgba(255, 255, 0), "top left of centre"},
      {245, 50, Rgba(255, 255, 0), "wedge before the diagonal"}, {250, 75, Rgba(0, 0, 0), "past the diagonal"},
      {5, 5, Rgba(0, 0, 0), "background"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(img->Rgba(p.x, p.y), p.rgba)) << p.what << " at " << p.x << "," << p.y;
  // The text has ink inside its mask and none past it.
  int inside = 0, past = 0;
  for (int y = 170; y < 210; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t p = img->Rgba(x, y);
      const bool ink = ((p >> 24) & 0xff) > 128;
      if (ink && x >= 10 && x < 130) ++inside;
      if (ink && x >= 131) ++past;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(past, 0);
}

}  // namespace
