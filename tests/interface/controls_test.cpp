// The display widgets and option controls: the fill bar (an empty full value included),
// the text shadow and the centred picture, the slider's whole-number rule and its hold in a
// dragged scroll area, the toggles' touch timelines, the drop-down's open, scroll and
// choice, and the early label and the mesh grid tool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_scroll_window.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_text.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/legacy_label.h"
#include "interface/widgets/plane_editor.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
using eng::Vector3;
namespace GUI = eng::GUI;
using GUI::DrawKind;

// Near-equality is needed because the rectangles come from float products such as 0.04f x 500. A
// failure is reported at these lines, so looping callers add SCOPED_TRACE to tell which row broke.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

// Positions and scales given to Widget are fractions of the screen. Unless a test calls SetScreen,
// that is 1920 x 1080, so a position of {0.1, 0.5} lands at (192, 540).
class ControlsTest : public test::GuiFixture {
 protected:
  static eng::AssetRef<eng::Texture> Tex(int w, int h) {
    // Four bytes a pixel, so an 8 x 8 texture takes 256 of them, and 255 throughout makes it
    // opaque white.
    return eng::Resources::CreateTexture(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
  }
  // Keeps the order in which the commands were drawn. Tests that index the result rely on it: a
  // later entry lies over an earlier one.
  static std::vector<GUI::DrawCommand> Drawn(DrawKind kind) {
    std::vector<GUI::DrawCommand> out;
    // The qualified name is required, since the overload above hides the fixture's own Drawn.
    for (const GUI::DrawCommand& c : GuiFixture::Drawn().commands)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // Texts come in drawing order, so back() is the last label drawn and front() the first.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const GUI::DrawCommand& c : Drawn(DrawKind::Label)) out.push_back(c.text);
    return out;
  }
  static std::shared_ptr<eng::GUIStyle> Style() {
    auto s = std::make_shared<eng::GUIStyle>();
    s->name = "text";
    return s;
  }
  // A skin whose slider, thumb and button styles have no padding or margins.
  static eng::AssetRef<eng::GuiSkin> PlainSkin() {
    return eng::AssetRef<eng::GuiSkin>(std::make_shared<eng::GuiSkin>());
  }
  // The touch begins and ends in two separate frames. The tap's last frame is the one that handles
  // the lift, so flags that live for one frame, such as down_pressed, can still be read right
  // after it.
  void Tap(Vector2 at) {
    Frame({Begin(at)});
    Frame({End(at)});
  }
};

// ---- bar ----

TEST_F(ControlsTest, BarFillIsTheValuesPartOfTheFullValue) {
  // The round size gives whole pixels: 0.1 x 1000 and 0.2 x 500 both put the bar at 100.
  SetScreen(1000, 500);
  struct Row {
    const char* name;
    // count_0 is the full value and count_1 the current one; width is the expected fill in pixels.
    float count_0, count_1, width;
  };
  const std::vector<Row> rows = {
      {"half", 100, 50, 88},
      {"over the full value fills it", 100, 150, 176},
      {"below 0 is empty", 100, -5, 0},
      {"no full value is an empty bar", 0, 50, 0},
      {"a negative full value too", -10, 50, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // 200 x 20 at (100, 100).
    auto* bar = Widget<gui_bar>("bar", {0.1f, 0.2f, 0}, {0.2f, 0.04f, 1});
    // bar_scale is a percentage cut from each side and border adds pixels to it. Across, 5% of 200
    // plus 2 is 12, so the fill starts at 112 and has 200 - 24 = 176 px. Down, 10% of 20 plus 1 is
    // 3, which leaves 14 px from 103.
    bar->bar_scale = {5, 10};
    bar->border = {2, 1};
    bar->count_0 = r.count_0;
    bar->count_1 = r.count_1;
    Frame();
    ExpectRect(bar->rect, Rect(100, 100, 200, 20));
    // Only the width follows the value: 50 of 100 gives 88 of the 176 px, and 150 stops at 176.
    // The inset corner and the height stay the same even for an empty bar.
    ExpectRect(bar->rect1, Rect(112, 103, r.width, 14));
    eng::Runtime::Get().DestroyNow(bar->gameObject());
  }
}

TEST_F(ControlsTest, BarDrawsTheFillUnderOrOverTheBackground) {
  SetScreen(1000, 500);
  // Two separate textures, so that the checks below can tell fill from background by identity.
  auto fill = Tex(4, 4), back = Tex(8, 8);
  for (bool front : {false, true}) {
    SCOPED_TRACE(front ? "front" : "behind");
    auto* bar = Widget<gui_bar>("bar", {0.1f, 0.2f, 0}, {0.2f, 0.04f, 1});
    bar->front = front;
    bar->texture = fill;
    bar->texture_back = back;
    bar->alpha1 = 0.25f;
    bar->count_1 = 50;
    Frame();
    auto tex = Drawn(DrawKind::Texture);
    // Must stop the test on a mismatch, because the next lines index both entries.
    ASSERT_EQ(tex.size(), 2u);
    // The list runs from bottom to top, so a fill in front is the second command and one behind is
    // the first.
    const GUI::DrawCommand& f = front ? tex[1] : tex[0];
    const GUI::DrawCommand& b = front ? tex[0] : tex[1];
    EXPECT_TRUE(f.texture == fill);
    EXPECT_TRUE(b.texture == back);
    // alpha1 reaches the fill through its tint.
    EXPECT_FLOAT_EQ(f.tint.a, 0.25f);
    ExpectRect(f.rect, bar->rect1);
    ExpectRect(b.rect, bar->rect);
    // The next pass counts exactly two textures, so this bar must be gone before then.
    eng::Runtime::Get().DestroyNow(bar->gameObject());
  }
  // With skins alone: boxes in the fill rectangle and the bar's.
  auto* bar = Widget<gui_bar>("bar", {0.1f, 0.2f, 0}, {0.2f, 0.04f, 1});
  bar->gui_skin = PlainSkin();
  bar->gui_skin_back = PlainSkin();
  bar->count_1 = 25;
  Frame();
  auto boxes = Drawn(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 2u);
  // front is left unset here, and the fill box comes first, under the bar's own box.
  ExpectRect(boxes[0].rect, bar->rect1);
  ExpectRect(boxes[1].rect, bar->rect);
}

// ---- text and picture ----

TEST_F(ControlsTest, TextShadowLiesAFractionOfAPixelAway) {
  auto* text = Widget<gui_text>("text", {0.5f, 0.5f, 0}, {0.2f, 0.1f, 1});
  text->gui_style = Style();
  text->Shadow = true;
  text->font_size = 20;
  text->text = "Hello";
  Frame();
  auto labels = Drawn(DrawKind::Label);
  // A shadowed text is two labels. The shadow goes first so that the text covers it.
  ASSERT_EQ(labels.size(), 2u);
  // The shadow lies 0.45 px right of the text and the same distance down, a tolerance of 1e-4
  // being tight enough to catch rounding to whole pixels.
  EXPECT_NEAR(labels[0].rect.x - labels[1].rect.x, 0.45f, 1e-4);
  EXPECT_NEAR(labels[0].rect.y - labels[1].rect.y, 0.45f, 1e-4);
  EXPECT_EQ(labels[1].font_size, 210);  // (20 + 1) x 1000 / 100
}

// Both divisions drop the remainder: 3002 / 100 is still 30 and 1921 / 2 is still 960. That is why
// the odd screen expects the same rectangle as the even one.
TEST_F(ControlsTest, PictureIsCentredInHalvesOfTheScreen) {
  struct Row {
    int w, h;
  };
  // e = (W + H) / 100 = 30 and the halves are 960 and 540 on both screens.
  for (Row s : {Row{1920, 1080}, Row{1921, 1081}}) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    SetScreen(s.w, s.h);
    auto* image = Widget<gui_image>("image", {1, 1, 0}, {0.01f, 0.01f, 1});
    image->texture = Tex(256, 128);
    image->texture2 = Tex(2, 2);
    Frame();
    // The size is texture pixels x scale x e: 256 x 0.01 x 30 = 76.8 and 128 x 0.01 x 30 = 38.4.
    // Half of each is taken off the centre at (960, 540).
    const Rect want(960 - 38.4f, 540 - 19.2f, 76.8f, 38.4f);
    auto tex = Drawn(DrawKind::Texture);
    ASSERT_EQ(tex.size(), 2u);
    ExpectRect(tex[0].rect, want);
    // The overlay is stretched to the picture's rectangle, whatever its own 2 x 2 size.
    ExpectRect(tex[1].rect, want);
    EXPECT_TRUE(tex[1].texture == image->texture2);
    // Without the picture the overlay is not drawn either.
    image->texture = {};
    Frame();
    EXPECT_TRUE(Drawn(DrawKind::Texture).empty());
    eng::Runtime::Get().DestroyNow(image->gameObject());
  }
}

// ---- slider ----

TEST_F(ControlsTest, SliderKeepsWholeNumbersWithinItsRange) {
  struct Row {
    float slider;
    int min, max, value;
  };
  // Fractions are cut towards zero, not rounded or floored: -3.7 gives -3, where a floor would
  // give -4. Values outside the range stop at its nearer end.
  const std::vector<Row> rows = {
      {42.9f, 0, 100, 42}, {-3.7f, -10, 100, -3}, {150, 0, 100, 100}, {-20, -10, 100, -10}, {99.99f, 0, 100, 99},
  };
  for (const Row& r : rows) EXPECT_EQ(gui_slider::ToValue(r.slider, r.min, r.max), r.value) << r.slider;
}

TEST_F(ControlsTest, SliderTapCutsTheThumbsNumberAndTheLabelShowsIt) {
  // 960 x 54 at (192, 540): the thumb is 288 wide, so it travels 672 px.
  auto* slider = Widget<gui_slider>("slider", {0.1f, 0.5f, 0}, {0.5f, 0.05f, 1});
  slider->skin = PlainSkin();
  slider->gui_style_text = Style();
  slider->text = " men";
  struct Row {
    const char* name;
    int min, max;
    float t;  // where the thumb's centre lands, a fraction of the travel
    int value;
  };
  const std::vector<Row> rows = {
      {"between 42 and 43", 0, 100, 0.429f, 42},
      {"between -4 and -3", -10, 10, 0.315f, -3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    slider->min = r.min;
    slider->max = r.max;
    // Starting at the minimum puts the thumb over x 192 to 480. Both taps, at about 624 and 548,
    // then land on the bare track and make the thumb jump there.
    slider->value = r.min;
    Frame();
    // 336 is the thumb's centre at the minimum. For t = 0.429 the slider reads 42.9 and keeps 42;
    // for t = 0.315 it reads -10 + 20 x 0.315 = -3.7 and keeps -3.
    Tap({192 + 144 + 672 * r.t, 567});
    EXPECT_EQ(slider->value, r.value);
    EXPECT_EQ(Texts().back(), std::to_string(r.value) + " men");
  }
  slider->min = 0;
  slider->max = 100;
  slider->value = 150;
  Frame();
  // A plain frame without a touch is enough to write the clamped value back.
  EXPECT_EQ(slider->value, 100);
  EXPECT_EQ(Texts().back(), "100 men");
  slider->draw_value = false;
  Frame();
  EXPECT_EQ(Texts().back(), " men");
  slider->draw_value = true;
  slider->text = "";
  Frame();
  EXPECT_EQ(Texts().back(), "100");
}

TEST_F(ControlsTest, SliderInAScrollAreaHoldsStillWhileTheAreaIsDraggedUpOrDown) {
  struct Row {
    const char* name;
    // The direction of this first move decides whether the gesture belongs to the slider or to the
    // area.
    Vector2 first;  // the finger's first move
    int value;
  };
  const std::vector<Row> rows = {
      {"sideways: follows", {336, 0}, 50},
      {"up first: held", {0, -40}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* area = Widget<gui_scroll_window>("area", {0, 0, 0});
    area->content_size = {1, 5};
    auto* slider = Widget<gui_slider>("slider", {0.1f, 0.5f, 0}, {0.5f, 0.05f, 1});
    slider->skin = PlainSkin();
    slider->scroll_window = area;
    Frame();
    // On the thumb at value 0, then the move, then on to the middle of the travel.
    Vector2 at{192 + 144, 567};
    Frame({Begin(at)});
    at = at + r.first;
    Frame({Move(at)});
    // Only x changes, to half of the 672 px travel. In the held row the finger thus ends where the
    // slider would read 50, and a value of 0 shows that the hold lasts for the whole touch.
    at = Vector2(192 + 144 + 336, at.y);
    Frame({Move(at)});
    Frame({End(at)});
    EXPECT_EQ(slider->value, r.value);
    eng::Runtime::Get().DestroyNow(area->gameObject());
    eng::Runtime::Get().DestroyNow(slider->gameObject());
  }
}

// ---- toggles ----

TEST_F(ControlsTest, ToggleTextPartAndCheckBox) {
  SetScreen(1000, 500);
  auto* toggle = Widget<gui_tumbler>("toggle", {0.1f, 0.2f, 0}, {0.3f, 0.12f, 1});  // 300 x 60
  Frame();
  // The box is a square as high as the toggle, at its right end: 400 - 60 = 340. The text gets the
  // remaining 240 px, while the press area covers both.
  ExpectRect(toggle->rect, Rect(100, 100, 240, 60));
  ExpectRect(toggle->rect_press, Rect(100, 100, 300, 60));
  ExpectRect(toggle->rect_box, Rect(340, 100, 60, 60));
}

TEST_F(ControlsTest, ToggleFlipsOnATapThatBeginsAndEndsOnIt) {
  // 576 x 108 at (192, 540), in a scroll area or not.
  const Vector2 on{300, 594}, box{740, 594}, off{1500, 594};
  using Frames = std::vector<std::vector<test::TouchAt>>;
  struct Row {
    const char* name;
    bool in_area;
    bool gui_enable;
    Frames frames;
    // Index of the frame in which down_pressed must be seen; it also decides whether pressed ends
    // up true.
    int flip_frame;  // -1: never
  };
  // Each inner list is one frame's touches, and an empty one is a frame without events. In a
  // scroll area a 20 px move still counts as a tap, while 40 px either way is a drag and flips
  // nothing, even though the finger lifts on the toggle.
  const std::vector<Row> rows = {
      {"tap on the text", false, true, {{Begin(on)}, {End(on)}}, 1},
      {"tap on the box", false, true, {{Begin(box)}, {}, {End(box)}}, 2},
      {"held, not lifted", false, true, {{Begin(on)}, {Move(on + Vector2(5, 0))}, {}}, -1},
      {"ends elsewhere", false, true, {{Begin(on)}, {Move(off)}, {End(off)}}, -1},
      {"switch off", false, false, {{Begin(on)}, {End(on)}}, -1},
      {"tap in a scroll area", true, true, {{Begin(on)}, {Move(on + Vector2(0, -20))}, {End(on + Vector2(0, -20))}}, 2},
      {"drag of the area",
       true,
       true,
       {{Begin(on)}, {Move(on + Vector2(0, -40))}, {}, {End(on + Vector2(0, -40))}},
       -1},
      {"sideways drag", true, true, {{Begin(on)}, {Move(on + Vector2(40, 0))}, {}, {End(on + Vector2(40, 0))}}, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // This switch is static and shared by all widgets, so it is set for each row and turned on
    // again at the row's end.
    sc_info_simple::gui_enable = r.gui_enable;
    gui_scroll_window* area = nullptr;
    if (r.in_area) {
      area = Widget<gui_scroll_window>("area", {0, 0, 0});
      area->content_size = {1, 5};
    }
    auto* toggle = Widget<gui_tumbler>("toggle", {0.1f, 0.5f, 0}, {0.3f, 0.1f, 1});
    toggle->scroll_window = area;
    Frame();
    int flipped = -1;
    for (size_t f = 0; f < r.frames.size(); ++f) {
      for (const test::TouchAt& e : r.frames[f]) Feed({e});
      Frame();
      if (toggle->down_pressed) {
        // down_pressed may be true in one frame only. If it lingered into the next, this would
        // fail.
        EXPECT_EQ(flipped, -1) << "flipped twice";
        flipped = static_cast<int>(f);
      }
    }
    EXPECT_EQ(flipped, r.flip_frame);
    EXPECT_EQ(toggle->pressed, r.flip_frame >= 0);
    Frame();
    // Covers the rows that flip in their last frame, where the loop has no later frame to see the
    // flag drop.
    EXPECT_FALSE(toggle->down_pressed);
    sc_info_simple::gui_enable = true;
    // The row that holds its touch never ends it, and without this the finger would still be down
    // in the next row.
    eng::InputFeed::Clear();
    eng::Runtime::Get().DestroyNow(toggle->gameObject());
    if (area) eng::Runtime::Get().DestroyNow(area->gameObject());
  }
}

TEST_F(ControlsTest, ToggleStaysArmedAfterAFlip) {
  auto* toggle = Widget<gui_tumbler>("toggle", {0.1f, 0.5f, 0}, {0.3f, 0.1f, 1});
  Frame();
  Tap({300, 594});
  EXPECT_TRUE(toggle->pressed);
  // A later touch that began off the toggle and ends on it flips it again.
  Frame({Begin({1500, 594})});
  Frame({Move({300, 594})});
  Frame({End({300, 594})});
  // The second flip turns pressed back off, yet down_pressed is true again: it marks a flip in
  // either direction, not the state.
  EXPECT_FALSE(toggle->pressed);
  EXPECT_TRUE(toggle->down_pressed);
}

TEST_F(ControlsTest, LockFlipsAsATouchBegins) {
  auto* lock = Widget<gui_tumbler_new>("lock", {0.1f, 0.5f, 0}, {0.3f, 0.1f, 1});
  Frame();
  Frame({Begin({300, 594})});
  // Unlike the toggle above, the lock acts in the frame of the touch's start, so where the finger
  // goes or lifts has no say.
  EXPECT_TRUE(lock->locked);
  EXPECT_TRUE(lock->down_pressed);
  Frame({Move({1500, 594})});  // sliding off changes nothing
  EXPECT_TRUE(lock->locked);
  EXPECT_FALSE(lock->down_pressed);
  Frame({End({1500, 594})});
  EXPECT_TRUE(lock->locked);
  lock->EnabledFalse();
  // Disabling through EnabledFalse also clears the lock, so it is not just a change of the enabled
  // flag.
  EXPECT_FALSE(lock->locked);
  EXPECT_FALSE(lock->enabled());
}

// ---- drop-down ----

class DropDownTest : public ControlsTest {
 protected:
  // At (192, 108); slots 192 x 108 in two columns; the grid area 576 x 324 plus thin bars.
  gui_drop_down* Make(int names) {
    auto* d = Widget<gui_drop_down>("drop", {0.1f, 0.1f, 0}, {0.3f, 0.3f, 1});
    // x is the number of columns. y starts at 0 because the drop-down fills in the number of rows
    // itself.
    d->scale = {2, 0};
    d->scroll_size = {0.01f, 0.01f};
    d->gui_style_text = Style();
    for (int i = 0; i < names; ++i) d->names.push_back("n" + std::to_string(i));
    covered = ControlsTest::Make("covered");
    d->deactivate_elements.push_back(&covered->transform());
    Frame();
    return d;
  }
  // The centre of cell i of the open grid at scroll offset 0, `rows_down` slots lower with
  // the no-choice slot.
  static Vector2 Cell(int i, int rows_down = 0) {
    // Cells run along a row first. Cell 3 is column 1, row 1: (192 + 192 + 96, 108 + 108 + 54) =
    // (480, 270).
    return {192 + static_cast<float>(i % 2) * 192 + 96, 108 + static_cast<float>(i / 2 + rows_down) * 108 + 54};
  }
  // Centre of the closed slot, which is also the centre of cell 0 once the grid is open without a
  // no-choice slot.
  static constexpr Vector2 kClosed{288, 162};
  // Stands for an element beneath the drop-down: inactive while it is open, active again after a
  // choice. Each Make replaces it.
  eng::Object* covered = nullptr;
};

TEST_F(DropDownTest, OpensAndChooses) {
  auto* d = Make(5);
  // Closed, it shows just the chosen name, and the choice starts at index 0.
  EXPECT_EQ(Texts(), std::vector<std::string>{"n0"});
  Tap(kClosed);
  ASSERT_TRUE(d->open);
  EXPECT_FALSE(covered->activeSelf());
  // 5 names in 2 columns: 2.5 rows, three drawn.
  EXPECT_FLOAT_EQ(d->scale.y, 2.5f);
  // One button for each name: the sixth slot of the three drawn rows stays empty.
  EXPECT_EQ(Drawn(DrawKind::Button).size(), 5u);
  EXPECT_EQ(Texts().size(), 5u);
  Frame({Begin(Cell(3))});
  Frame({End(Cell(3))});
  EXPECT_FALSE(d->open);
  EXPECT_EQ(d->select_index, 3);
  EXPECT_TRUE(d->down_pressed);  // for the holder's update of the next frame
  EXPECT_TRUE(covered->activeSelf());
  Frame();
  EXPECT_FALSE(d->down_pressed);
  EXPECT_EQ(Texts(), std::vector<std::string>{"n3"});
}

TEST_F(DropDownTest, NoChoiceSlotGivesMinusOne) {
  auto* d = Make(3);
  d->none = true;
  d->colors = {eng::Color(1, 0, 0, 1)};
  Tap(kClosed);
  ASSERT_TRUE(d->open);
  // The grid starts one slot lower.
  EXPECT_FLOAT_EQ(d->rect.y, 216);
  EXPECT_EQ(Texts().front(), "X");
  Tap(kClosed);
  EXPECT_FALSE(d->open);
  EXPECT_EQ(d->select_index, -1);
  Frame();
  auto labels = Drawn(DrawKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "X");
  // An index of -1 has no entry in colors, so the label is white and not the red of the first
  // entry.
  EXPECT_EQ(labels[0].text_color, eng::Color::white());
}

TEST_F(DropDownTest, DragScrollsTheGridAndChoosesNothing) {
  auto* d = Make(12);  // 6 rows: 648 px of content in a 324 px view
  Tap(kClosed);
  ASSERT_TRUE(d->open);
  Vector2 at = Cell(2);
  Frame({Begin(at)});
  for (int i = 0; i < 3; ++i) {
    // The finger moves up 60 px in all, and the offset grows as the content follows it.
    at.y -= 20;
    Frame({Move(at)});
  }
  Frame({End(at)});
  EXPECT_GT(d->scrollPosition.y, 50);
  EXPECT_TRUE(d->open);
  // Still the initial choice: a release that ends a drag neither picks the cell under the finger
  // nor closes the grid.
  EXPECT_EQ(d->select_index, 0);
  EXPECT_FALSE(d->down_pressed);
  // The next tap chooses again.
  for (int i = 0; i < 30 && d->update_scroll->move_delta != 0; ++i) Frame();
  // Read only after the loop above has let the scroll run out, since a moving grid would shift the
  // cell away from the computed point.
  const float scrolled = d->scrollPosition.y;
  // Cells are drawn higher by the offset: with 60 px scrolled, the centre of cell 5 goes from y
  // 378 to 318.
  const Vector2 cell = Cell(5) - Vector2(0, scrolled);
  Tap(cell);
  EXPECT_FALSE(d->open);
  EXPECT_EQ(d->select_index, 5);
}

TEST_F(DropDownTest, ClampsAStoredChoicePastTheNames) {
  struct Row {
    const char* name;
    int names;
    int stored;
    bool open;
    int after;
    std::vector<std::string> shown;
  };
  // An index past the end falls back to the last name, 7 of 3 names giving 2. An empty list gives
  // 0 rather than -1, and draws no label.
  const std::vector<Row> rows = {
      {"no names, closed", 0, 0, false, 0, {}},
      {"no names, open", 0, 0, true, 0, {}},
      {"shrunk list, closed", 3, 7, false, 2, {"n2"}},
      {"shrunk list, open", 3, 7, true, 2, {"n0", "n1", "n2"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* d = Make(r.names);
    d->select_index = r.stored;
    // Set directly, without a tap, so the first open frame meets the stored index as it is.
    d->open = r.open;
    Frame();
    EXPECT_EQ(d->select_index, r.after);
    EXPECT_EQ(Texts(), r.shown);
    eng::Runtime::Get().DestroyNow(d->gameObject());
  }
}

TEST_F(DropDownTest, ArrowOnlyWithMoreThanOneName) {
  for (int names : {1, 2}) {
    auto* d = Make(names);
    d->texture_arrow = Tex(2, 2);
    Frame();
    // With one name there is nothing to choose from, so no arrow is drawn.
    EXPECT_EQ(Drawn(DrawKind::Texture).size(), names > 1 ? 1u : 0u) << names;
    // The arrow is a square of the slot's height at its right end, from x 276 to 384.
    if (names > 1) ExpectRect(Drawn(DrawKind::Texture)[0].rect, Rect(192 + 192 - 108, 108, 108, 108));
    eng::Runtime::Get().DestroyNow(d->gameObject());
  }
}

TEST_F(DropDownTest, ColumnCountsOutOfRangeStillLayEveryName) {
  struct Row {
    float columns;
    float last_x, last_y;  // the third cell, in the grid's own coordinates
  };
  // A count below 1 acts as one column, which puts the third cell in the third row, 2 x 108 = 216
  // down. A huge count leaves all three in one row, the third 2 x 192 = 384 across.
  for (Row r : {Row{0, 0, 216}, Row{-2, 0, 216}, Row{1e9f, 384, 0}}) {
    SCOPED_TRACE(r.columns);
    auto* d = Make(3);
    d->scale.x = r.columns;
    d->open = true;
    Frame();
    auto cells = Drawn(DrawKind::Button);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FLOAT_EQ(cells[2].rect.x - d->rect.x, r.last_x);
    EXPECT_FLOAT_EQ(cells[2].rect.y - d->rect.y, r.last_y);
    eng::Runtime::Get().DestroyNow(d->gameObject());
  }
}

// ---- early label and the mesh tool ----

TEST_F(ControlsTest, EarlyLabelPlacementAndTouch) {
  auto* label = Widget<Label>("label", {0, 0, 0}, {0.1f, 0.05f, 1});
  label->proporce = true;
  label->font_size = 1;
  label->gui_stile = Style();
  label->text = "a";
  Frame();
  // With proporce both sides use one scale of 1500 px, 0.1 giving 150 and 0.05 giving 75, so the
  // shape does not depend on the screen's. Plain fractions of the screen would give 192 x 54.
  ExpectRect(label->rect, Rect(0, 0, 150, 75));
  EXPECT_EQ(Drawn(DrawKind::Label).at(0).font_size, 60);

  SetScreen(1000, 500);
  label->proporce = false;
  label->center = true;
  label->transform()->SetLocalPosition({0.5f, 0.5f, 0});
  label->transform()->SetLocalScale({0.2f, 0.1f, 1});
  Frame();
  // With center the position is the middle: 500 - 200 / 2 = 400 and 250 - 50 / 2 = 225.
  ExpectRect(label->rect, Rect(400, 225, 200, 50));

  Frame({Begin({450, 250})});
  EXPECT_FALSE(label->IsPressed());  // not a button
  label->button = true;
  Frame({Move({460, 240})});
  EXPECT_TRUE(label->IsPressed());
  // The touch began in an earlier frame, so it counts as pressed but not as newly pressed. The
  // fresh touch at the end gives the second kind.
  EXPECT_FALSE(label->IsDownPressed());
  // Touch coordinates count y from the bottom, while the test feeds it from the top: 500 - 240 =
  // 260.
  EXPECT_EQ(label->pointPressed, Vector2(460, 260));  // touch coordinates, not turned over
  Frame({End({460, 240})});
  Frame({Begin({450, 250})});
  EXPECT_TRUE(label->IsDownPressed());
}

TEST_F(ControlsTest, MeshGridToolLaysPointsAndPullsVerticesToTheGround) {
  auto* tool = ControlsTest::Make("plane")->AddComponent<PlaneEditor>();
  tool->RecPoints();
  // Three by three points with z running fastest, so point i has x = i / 3 and z = i % 3.
  ASSERT_EQ(tool->points.size(), 9u);
  EXPECT_EQ(tool->points[0], Vector3(0, 0, 0));
  EXPECT_EQ(tool->points[1], Vector3(0, 0, 1));
  EXPECT_EQ(tool->points[3], Vector3(1, 0, 0));
  EXPECT_EQ(tool->points[8], Vector3(2, 0, 2));

  // The ground's top 3 below the points, under the grid's first column only.
  auto* ground = ControlsTest::Make("ground");
  ground->transform().SetPosition({0, -3.5f, 1});
  // The box is centred at y -3.5 and 1 high, so its top is at -3. It spans x -0.25 to 0.25 and z
  // -1 to 3, which takes in the points with x = 0 and none with x = 1.
  ground->AddComponent<eng::BoxCollider>()->size = {0.5f, 1, 4};
  auto mesh = eng::Mesh::Create("flat");
  mesh->vertices = {{0, 0, 0}, {0.3f, 0, 0.2f}, {0, 0, 0.7f}, {1, 0, 1}};
  auto* filter = tool->gameObject()->AddComponent<eng::MeshFilter>();
  filter->sharedMesh = mesh;
  Frame();
  tool->DeformMesh();
  // Read through the filter, because DeformMesh leaves the changed vertices in another mesh there
  // and does not touch the one first assigned.
  const auto& moved = filter->sharedMesh->vertices;
  ASSERT_EQ(moved.size(), 4u);
  auto near = [](Vector3 got, Vector3 want) { return Vector3::Distance(got, want) < 1e-4f; };
  EXPECT_TRUE(near(moved[0], {0, -3, 0}));         // on a point: to its hit
  // The vertex takes the hit's whole position, not just its height. It is about 0.36 from the
  // point, sqrt(0.09 + 0.04), and loses its x and z offsets.
  EXPECT_TRUE(near(moved[1], {0, -3, 0}));         // within 0.5 of the same point
  EXPECT_TRUE(near(moved[2], {0, -3, 1}));         // 0.3 from the next one
  EXPECT_EQ(moved[3], Vector3(1, 0, 1));           // that point's ray misses the ground
  EXPECT_EQ(mesh->vertices[0], Vector3(0, 0, 0));  // the shared mesh is kept
}

}  // namespace
