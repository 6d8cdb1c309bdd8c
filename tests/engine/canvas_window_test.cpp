// The canvas drawn by the window backend: nine-sliced and tiled images, radial fills and a
// text clipped by a mask, captured and checked by pixel. Needs an X server like the other
// window tests (scripts/test.sh starts Xvfb); skips without one unless
// BANNERET_REQUIRE_DISPLAY.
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

namespace BANNERET_UNIT {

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

TEST_F(CanvasWindowTest, TiledImageAndQuarterAndHalfRadialFills) {
  auto* canvas = Make("Canvas")->AddComponent<eng::Canvas>();
  // A 10 x 10 sprite in quarters: red top left, green top right, blue bottom left, white
  // bottom right.
  std::vector<uint8_t> px;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool top = y < 5, left = x < 5;
      const uint8_t r = top ? (left ? 255 : 0) : (left ? 0 : 255), g = top ? (left ? 0 : 255) : (left ? 0 : 255),
                    b = top ? 0 : 255;
      px.insert(px.end(), {r, g, b, 255});
    }
  auto quarters = eng::Resources::CreateTexture(10, 10, px);
  // 25 x 25: columns 10, 10, 5 from the left, rows 10, 10, 5 from the bottom.
  auto* tiled = At("tiled", canvas, 20, 100, 25, 25)->gameObject()->AddComponent<UI::Image>();
  tiled->sprite = eng::Resources::CreateSprite(quarters);
  tiled->type = UI::Image::Tiled;

  auto white = eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  auto* quarter = At("quarter", canvas, 100, 40, 40, 40)->gameObject()->AddComponent<UI::Image>();
  quarter->sprite = eng::Resources::CreateSprite(white);
  quarter->type = UI::Image::Filled;
  quarter->fillMethod = UI::Image::Radial90;
  quarter->fillOrigin = 0;
  quarter->fillAmount = 0.5f;  // from the bottom-left corner to the diagonal: the upper-left half
  auto* half = At("half", canvas, 180, 40, 40, 40)->gameObject()->AddComponent<UI::Image>();
  half->sprite = eng::Resources::CreateSprite(white);
  half->type = UI::Image::Filled;
  half->fillMethod = UI::Image::Radial180;
  half->fillOrigin = 0;
  half->fillAmount = 0.5f;  // from the bottom's middle, left to up: the left half

  eng::Window::Frame(1.0 / 60);
  eng::ScreenCapture::CaptureScreenshot("canvas_tiles.png");
  eng::Window::Frame(1.0 / 60);
  auto img = eng::LoadPng(dir_ / "canvas_tiles.png");
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, kW);

  struct Probe {
    int x, y;
    uint32_t rgba;
    const char* what;
  };
  const Probe probes[] = {
      {22, 117, Rgba(255, 0, 0), "lower-left tile, its top left"},
      {27, 122, Rgba(255, 255, 255), "lower-left tile, its bottom right"},
      {32, 107, Rgba(255, 0, 0), "second row repeats"},
      {22, 102, Rgba(0, 0, 255), "cut top row keeps the tile's bottom"},
      {42, 117, Rgba(255, 0, 0), "cut last column keeps the tile's left"},
      {42, 102, Rgba(0, 0, 255), "cut corner tile"},
      {47, 112, Rgba(0, 0, 0), "past the rectangle"},
      {105, 50, Rgba(255, 255, 255), "quarter: near the top-left corner"},
      {130, 70, Rgba(0, 0, 0), "quarter: past the diagonal"},
      {185, 60, Rgba(255, 255, 255), "half: left"},
      {215, 60, Rgba(0, 0, 0), "half: right"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(img->Rgba(p.x, p.y), p.rgba)) << p.what << " at " << p.x << "," << p.y;
}

}  // namespace
