// Touch scrolling: drags and glides, the 30 px press gate, content that fits, the two
// frame-time rules while time stands still, a second finger, the switch, the bar strips
// and the end marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "interface/widgets/gui_scroll_window.h"
#include "interface/widgets/gui_text_scroll.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;

constexpr Vector2 kStart{960, 700};

class ScrollViewTest : public test::GuiFixture {
 protected:
  // The whole screen, content `pages` screens high.
  gui_scroll_window* MakeArea(float pages) {
    auto* area = Widget<gui_scroll_window>("area", {0, 0, 0});
    area->content_size = {1, pages};
    Frame();
    return area;
  }
  // Begin, then `frames` moves of `step` px up the screen (negative: down), then release;
  // returns the finger's last point.
  Vector2 Drag(float step, int frames, double dt = kDt, bool release = true) {
    Vector2 at = kStart;
    Frame({Begin(at)}, dt);
    for (int i = 0; i < frames; ++i) {
      at.y -= step;
      Frame({Move(at)}, dt);
    }
    if (release) Frame({End(at)}, dt);
    return at;
  }
};

TEST_F(ScrollViewTest, DragsAndGlides) {
  struct Row {
    const char* name;
    float step;
    double dt;
    float start;       // offset before the drag
    int glide_frames;  // frames from the release (included) until it stands
    float travel;      // offset moved in all
  };
  const std::vector<Row> rows = {
      {"20 px a frame at 50 fps", 20, 0.02, 0, 10, 60 + 90},
      {"10 px a frame at 50 fps", 10, 0.02, 0, 5, 30 + 20},
      {"20 px a frame at 25 fps", 20, 0.04, 0, 5, 60 + 40},
      {"downwards", -20, 0.02, 1000, 10, -(60 + 90)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* area = MakeArea(5);
    area->global_position.y = r.start;
    Drag(r.step, 3, r.dt, false);
    EXPECT_FLOAT_EQ(area->update_scroll->move_delta, r.step);
    EXPECT_FLOAT_EQ(area->update_scroll->move_delta_temp, r.step);
    int frames = 0;
    Frame({End(kStart - Vector2(0, 3 * r.step))}, r.dt);
    ++frames;
    while (area->update_scroll->move_delta != 0 && frames < 100) {
      Frame({}, r.dt);
      ++frames;
    }
    EXPECT_EQ(frames, r.glide_frames);
    EXPECT_NEAR(area->global_position.y - r.start, r.travel, 1e-3);
    EXPECT_FLOAT_EQ(area->update_scroll->move_delta_temp, 0);
    eng::Runtime::Get().DestroyNow(area->gameObject());
  }
}

TEST_F(ScrollViewTest, PressGateThresholds) {
  struct Row {
    const char* name;
    Vector2 move;  // from where the finger began, drawing coordinates
    bool can_press, can_press_ver;
  };
  const std::vector<Row> rows = {
      {"31 px diagonally", {21.93f, -21.93f}, false, true},
      {"29 px diagonally", {20.5f, -20.5f}, true, true},
      {"40 px sideways", {40, 0}, false, true},
      {"31 px up", {0, -31}, false, false},
      {"29 px down", {0, 29}, true, true},
  };
  auto* area = MakeArea(5);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Frame({Begin(kStart)});
    EXPECT_TRUE(area->update_scroll->can_press);
    EXPECT_EQ(area->update_scroll->start_touch, ToTouch(kStart));
    Frame({Move(kStart + r.move)});
    EXPECT_EQ(area->update_scroll->can_press, r.can_press);
    EXPECT_EQ(area->update_scroll->can_press_ver, r.can_press_ver);
    EXPECT_TRUE(area->update_scroll->can_press_hor);
    Frame({End(kStart + r.move)});  // lifting the finger arms both again
    EXPECT_TRUE(area->update_scroll->can_press);
    EXPECT_TRUE(area->update_scroll->can_press_ver);
    for (int i = 0; i < 20; ++i) Frame();  // let it glide out
  }
}

TEST_F(ScrollViewTest, ContentThatFitsStaysAtZero) {
  auto* area = MakeArea(0.5f);
  Frame({Begin(kStart)});
  for (int i = 1; i <= 5; ++i) {
    Frame({Move(kStart - Vector2(0, 25.0f * i))});
    EXPECT_EQ(area->global_position, Vector2(0, 0));
  }
  Frame({End(kStart - Vector2(0, 125))});
  EXPECT_EQ(area->global_position, Vector2(0, 0));
}

// The area glides on its last speed while time stands still (the clamp ends it); the
// other widgets glide on 0.016 s frames and stop.
TEST_F(ScrollViewTest, FrameTimeRulesWhileTimeStandsStill) {
  auto* area = MakeArea(2);
  auto* text = Widget<gui_box_scroll>("text", {0, 0, 0}, {1, 1, 1});
  text->scroll_size = {0.1f, 0.1f};
  eng::Time::SetTimeScale(0);
  Drag(20, 3, kDt, false);
  // The touch moved 20 px in 0.02 s of real time, measured on a 0.016 s frame.
  EXPECT_FLOAT_EQ(area->update_scroll->move_delta, 16);
  EXPECT_FLOAT_EQ(text->update_scroll->move_delta, 16);
  Frame({End(kStart - Vector2(0, 60))});
  int frames = 1;
  while (text->update_scroll->move_delta != 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 10, 1);  // 1.6 px less each frame, give or take a float step
  EXPECT_FLOAT_EQ(area->update_scroll->move_delta, 16);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FLOAT_EQ(area->update_scroll->move_delta, 16);
  const float end = area->global_position.y;
  EXPECT_GT(end, 900);  // the clamp at the content's end holds it
  Frame();
  EXPECT_FLOAT_EQ(area->global_position.y, end);
}

TEST_F(ScrollViewTest, SecondFingerRestartsTheGate) {
  auto* area = MakeArea(5);
  Drag(20, 2, kDt, false);
  ASSERT_FALSE(area->update_scroll->can_press);
  const Vector2 second{300, 300};
  Frame({Begin(second, 1)});
  EXPECT_TRUE(area->update_scroll->can_press);
  EXPECT_EQ(area->update_scroll->start_touch, ToTouch(second));
  Frame();  // the first finger is far from where the second began
  EXPECT_FALSE(area->update_scroll->can_press);
}

TEST_F(ScrollViewTest, SwitchOffMeasuresNothingAndGatesPresses) {
  auto* area = MakeArea(5);
  Drag(20, 2, kDt, false);
  sc_info_simple::gui_enable = false;
  const float before = area->global_position.y;
  Frame({Move(kStart - Vector2(0, 80))});
  EXPECT_FLOAT_EQ(area->update_scroll->move_delta_temp, 0);
  EXPECT_FLOAT_EQ(area->update_scroll->move_delta, 18);  // gliding, not following
  EXPECT_NEAR(area->global_position.y, before + 18, 1e-3);
  EXPECT_FALSE(area->update_scroll->can_press);
  EXPECT_FALSE(area->update_scroll->can_press_ver);
}

TEST_F(ScrollViewTest, BarStripsLeaveTheDragArea) {
  auto* area = MakeArea(5);
  EXPECT_EQ(area->update_scroll->rect_without_scroll, area->rect);  // no bars set
  area->scroll_size = {0.01f, 0.02f};
  Frame();
  EXPECT_EQ(area->update_scroll->rect_without_scroll, Rect(0, 0, 1920 - 19.2f, 1080 - 21.6f));

  auto* text = Widget<gui_box_scroll>("text", {0.1f, 0.1f, 0}, {0.5f, 0.5f, 1});
  text->scroll_size = {0.1f, 0.1f};
  Frame();
  EXPECT_FLOAT_EQ(text->BarSize().x, 19.2f);
  EXPECT_NEAR(text->rect.width - text->update_scroll->rect_without_scroll.width, 19.2f, 1e-4);
}

// The marker's lower right corner is the content size, less the bar sizes.
TEST_F(ScrollViewTest, EndElementSetsTheContent) {
  auto* area = MakeArea(1);
  area->scroll_size = {0.01f, 0};
  auto* end = Widget<gui_scroll_end_element>("end", {0.5f, 2.5f, 0}, {0, 0, 1});
  end->scroll_window = area;
  area->end_element = end;
  Frame();
  Frame();
  EXPECT_EQ(end->end_pixel_position, Vector2(960, 2700));
  const float bh = eng::GUI::CurrentSkin().verticalScrollbar.fixedHeight;
  EXPECT_EQ(area->content_size_temp, Vector2(960 - 19.2f, 2700 - bh));
  // It follows the offset: its end rises as the content scrolls.
  area->global_position.y = 100;
  Frame();
  EXPECT_EQ(end->end_pixel_position, Vector2(960, 2600));
  // Gone, the area falls back on content_size.
  eng::Runtime::Get().DestroyNow(end->gameObject());
  Frame();
  EXPECT_NEAR(area->content_size_temp.x, 1920 - 19.2f - 1, 1e-3);
}

// The chat lines: one label per line in the line's colour, the list font step, nothing
// without a style; Reset empties the lines and keeps the offset.
TEST_F(ScrollViewTest, InfoScrollLines) {
  auto* chat = Widget<gui_info_scroll>("chat", {0.1f, 0.1f, 0}, {0.5f, 0.5f, 1});
  for (auto [text, color] :
       {std::pair{"red line", eng::Color(1, 0, 0, 0.5f)}, std::pair{"blue line", eng::Color(0, 0, 1, 1)}}) {
    auto line = std::make_shared<ClassGLS>();
    line->text = text;
    line->color = color;
    chat->element.push_back(line);
  }
  Frame();
  EXPECT_TRUE(Drawn().All(eng::GUI::DrawKind::Label).empty());  // no style yet
  chat->gui_style_text = std::make_shared<eng::GUIStyle>();
  chat->font_size = 2;
  Frame();
  const auto* red = Drawn().Find(eng::GUI::DrawKind::Label, "red line");
  const auto* blue = Drawn().Find(eng::GUI::DrawKind::Label, "blue line");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(red->font_size, 30);  // (2 + 1) * 10
  EXPECT_EQ(red->text_color, eng::Color(1, 0, 0, 1));
  EXPECT_LT(red->rect.y, blue->rect.y);
  EXPECT_EQ(chat->rect, Rect(192, 108, 960, 540));
  EXPECT_EQ(chat->temp_scroll_size, Vector2(19.2f, 10.8f));
  chat->scroll = {0, 5};
  chat->Reset();
  EXPECT_TRUE(chat->element.empty());
  EXPECT_EQ(chat->scroll, Vector2(0, 5));
}

// The long text is drawn twice: a black shadow pass, then the text itself.
TEST_F(ScrollViewTest, BoxScrollDrawsAShadowPass) {
  auto* box = Widget<gui_box_scroll>("advice", {0.1f, 0.1f, 0}, {0.5f, 0.5f, 1});
  box->scroll_size = {0.1f, 0.1f};
  box->gui_style = std::make_shared<eng::GUIStyle>();
  box->text = "advice";
  Frame();
  const auto labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text_color.r, 0);
  EXPECT_NEAR(labels[0]->rect.x - labels[1]->rect.x, 0.45f, 1e-3);
  EXPECT_EQ(labels[0]->font_size, 10);  // (0 + 1) * 1000 / 100
}

}  // namespace
