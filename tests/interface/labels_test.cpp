// The axis-placed button and label, their text sizes and shadows, the new button's flags
// in and out of a dragged scroll area, and the one-line input, plain and masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_new_button.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Rect;
using eng::Vector2;
using test::TouchAt;

// Widgets are run through whole frames, and the tests then read either their public fields, such
// as rect and temp_text_size, or the draw commands of the last frame. Frame takes the touches of
// that frame in drawing coordinates, y growing downwards, so a press, a move and a release are
// separate calls. The expected numbers assume a 1920 x 1080 screen, whose centre is this point.
// Rows of a table share one scene, so a widget made for a row is destroyed before the next row
// starts.
constexpr Vector2 kOn{960, 540};

class LabelsTest : public test::GuiFixture {};

// Size and position take their units separately: axis picks the pixels that ls is multiplied by,
// axis_position those for lp. The anchor then shifts the corner by a part of the finished size:
// the centred row has a size of 192 x 108, so its corner is 960 - 96 = 864 and 540 - 54 = 486. In
// the last row both the size and the offset count in half-sums, 0.1 x 1500 = 150.
TEST_F(LabelsTest, AxisPlacement) {
  struct Row {
    const char* name;
    EnumGuiAxis axis, axis_position;
    EnumOrintation anchor;
    Vector2 lp, ls;
    Vector2 offset_xy;
    Rect rect;
  };
  // 1920 x 1080: half-sum 1500.
  const std::vector<Row> rows = {
      {"screen fractions",
       EnumGuiAxis::none,
       EnumGuiAxis::none,
       EnumOrintation::top_left,
       {0.5f, 0.5f},
       {0.1f, 0.1f},
       {0, 0},
       Rect(960, 540, 192, 108)},
      {"centred",
       EnumGuiAxis::none,
       EnumGuiAxis::none,
       EnumOrintation::center,
       {0.5f, 0.5f},
       {0.1f, 0.1f},
       {0, 0},
       Rect(864, 486, 192, 108)},
      {"sized by the height",
       EnumGuiAxis::y,
       EnumGuiAxis::none,
       EnumOrintation::top_left,
       {0, 0},
       {0.1f, 0.1f},
       {0, 0},
       Rect(0, 0, 108, 108)},
      {"placed by the width",
       EnumGuiAxis::none,
       EnumGuiAxis::x,
       EnumOrintation::top_left,
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       Rect(960, 960, 0, 0)},
      {"half-sum offset",
       EnumGuiAxis::xy,
       EnumGuiAxis::none,
       EnumOrintation::top_left,
       {0, 0},
       {0.1f, 0.1f},
       {0.1f, 0},
       Rect(150, 0, 150, 150)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* label = Widget<gui_new_label>("label", {r.lp.x, r.lp.y, 0}, {r.ls.x, r.ls.y, 1});
    label->axis = r.axis;
    label->axis_position = r.axis_position;
    label->orintation = r.anchor;
    label->offset_xy_position = r.offset_xy;
    Frame();
    EXPECT_NEAR(label->rect.x, r.rect.x, 1e-3);
    EXPECT_NEAR(label->rect.y, r.rect.y, 1e-3);
    EXPECT_NEAR(label->rect.width, r.rect.width, 1e-3);
    EXPECT_NEAR(label->rect.height, r.rect.height, 1e-3);
    eng::Runtime::Get().DestroyNow(label->gameObject());
  }
}

TEST_F(LabelsTest, TextSizesAndDerivedRectangles) {
  auto* parent = Make("panel");
  parent->transform().SetLocalPosition({0.1f, 0, 0});
  auto* label = Widget<gui_new_label>("label", {0.2f, 0.2f, 0}, {0.1f, 0.1f, 1}, &parent->transform());
  label->parent = true;
  label->text = "price";
  label->text_params->size = 4;  // hundredths of the base: W here
  label->text_params->shadow_offset = {10, 10};
  label->axis = EnumGuiAxis::x;
  label->shadow_image_offset = {1, 2};
  label->text_position = {0.5f, 0};
  Frame();
  EXPECT_NEAR(label->rect.x, 0.3f * 1920, 1e-2);  // its parent's position added
  EXPECT_FLOAT_EQ(label->temp_text_size, 1920 * 4 * 0.01f);
  EXPECT_NEAR(label->rect_shadow.x - label->rect.x, 19.2f, 1e-3);
  EXPECT_NEAR(label->rect_shadow.y - label->rect.y, 38.4f, 1e-3);
  // text_position is a fraction of the label's own size: half of 0.1 x 1920 = 192 is 96.
  EXPECT_NEAR(label->rect_text.x - label->rect.x, 96, 1e-3);
  // The text shadow is measured in hundredths of the text size, not of the screen: 10 x 76.8 / 100
  // = 7.68.
  EXPECT_NEAR(label->rect_text_shadow.x - label->rect_text.x, 7.68f, 1e-4);
  // The label always sizes its own parameters' style.
  EXPECT_EQ(label->text_params->gui_style->fontSize, 76);
  // The computed size is 76.8, but a style holds whole pixels, so the drawn text has 76: the
  // fraction is cut off, not rounded.
  const auto* text = Drawn().Find(eng::GUI::DrawKind::Label, "price");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->font_size, 76);

  // A font setting's parameters are the ones in force.
  auto* font = Make("font")->AddComponent<sc_gui_setting_font>();
  font->text_params->size = 2;
  label->font_setting = font;
  Frame();
  EXPECT_FLOAT_EQ(label->temp_text_size, 1920 * 2 * 0.01f);
}

// The button covers y from 486 to 594, and the longest drag ends at 540 - 40 = 500, so the finger
// never leaves the place where the button was drawn at first. What withholds the firing in the
// third row is therefore the scrolling of the area, and the limit for that lies somewhere between
// 20 and 40 px.
TEST_F(LabelsTest, NewButtonFlags) {
  struct Row {
    const char* name;
    bool in_area;
    float step;  // px up per frame, four frames
    // One letter per frame: the press, four moves, the release. F is fired, P is pressed only, a
    // dot is neither.
    const char* flags;
  };
  const std::vector<Row> rows = {
      {"tap", false, 0, "PPPPPF"},
      {"dragged 40 px outside an area", false, 10, "PPPPPF"},
      {"dragged 40 px in an area: pressed, never fired", true, 10, "PPPPPP"},
      {"dragged 20 px in an area", true, 5, "PPPPPF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui_scroll_window* area = nullptr;
    if (r.in_area) {
      area = Widget<gui_scroll_window>("area", {0, 0, 0});
      area->content_size = {1, 3};
    }
    auto* b = Widget<gui_new_button>("button", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
    b->orintation = EnumOrintation::center;
    b->scroll_window = area;
    int events = 0;
    // The listener refers to a local of this pass, so the button must be destroyed before the pass
    // ends.
    b->event_down_pressed.AddListener([&] { ++events; });
    Frame();
    std::string out;
    Vector2 at = kOn;
    auto step = [&](std::initializer_list<TouchAt> e) {
      Frame(e);
      // down_pressed is looked at first, because on the frame of the release pressed may still be
      // set as well, as the third row shows.
      out += b->down_pressed ? 'F' : b->pressed ? 'P' : '.';
    };
    step({Begin(at)});
    for (int i = 0; i < 4; ++i) {
      at.y -= r.step;
      step({Move(at)});
    }
    step({End(at)});
    EXPECT_EQ(out, r.flags);
    // The event has to agree with the flag: one call if the release fired, none if the drag
    // cancelled it.
    EXPECT_EQ(events, r.flags[5] == 'F' ? 1 : 0);
    EXPECT_FALSE(b->touched);
    eng::Runtime::Get().DestroyNow(b->gameObject());
    if (area) eng::Runtime::Get().DestroyNow(area->gameObject());
    Frame();
  }
}

// It spins without end; touches are tested on the upright rectangle.
TEST_F(LabelsTest, NewButtonSpins) {
  auto* b = Widget<gui_new_button>("spin", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  b->rotate_speed = 90;
  for (int i = 0; i < 16; ++i) Frame({}, 0.25);
  // Sixteen frames of 0.25 s at 90 degrees a second make 360, and the angle is not wrapped back to
  // 0.
  EXPECT_NEAR(b->rotate, 360, 1e-3);
  EXPECT_EQ(b->rect, Rect(960, 540, 192, 108));
  // The point lies inside the upright rectangle, which spans 960 to 1152 across and 540 to 648
  // down.
  Frame({Begin({1100, 600})});
  EXPECT_TRUE(b->pressed);
}

// Without angles an animator stays at rest and its pulse is off, unless a button's animator
// drives its state; with angles it swings the label on its own.
TEST_F(LabelsTest, AShadowedLabelShadowsItsShadowTextWhenGivenElseItsText) {
  auto* label = Widget<gui_label>("label", {0.1f, 0.1f, 0}, {0.3f, 0.1f, 1});
  label->gui_style = std::make_shared<eng::GUIStyle>();
  label->Shadow = true;
  label->text = "loss (<color=#FF0000FF>2</color>)";
  Frame();
  auto labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  // The caption's colour tags do not appear in the drawn shadow, so it reads as plain text.
  EXPECT_EQ(labels[0]->text, "loss (2)") << "without a shadow text the shadow repeats the caption";
  label->text_shadow = "shadow (2)";
  Frame();
  labels = Drawn().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text, "shadow (2)") << "the shadow, drawn first";
  EXPECT_EQ(labels[1]->text, "loss (2)");
  EXPECT_GT(labels[0]->rect.x, labels[1]->rect.x);
}

TEST_F(LabelsTest, LabelAnimators) {
  auto* label = Widget<gui_label>("label", {0.1f, 0.1f, 0}, {0.1f, 0.1f, 1});
  auto* anim = Make("anim")->AddComponent<gui_label_animation>();
  anim->label = label;
  anim->alpha = {1, 0.5f};
  anim->rotate_timer = 0.1f;
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(anim->condition, EnumRBCondition::none);
  EXPECT_EQ(label->alpha, 1);

  auto* driver = Make("driver")->AddComponent<gui_button_animation2>();
  // The state is set by hand, and with nothing to change it the driver passes the same one on in
  // every frame.
  driver->condition = EnumRBCondition::left;  // no button, no angles: it holds the state
  anim->target = driver;
  float lowest = 1;
  for (int i = 0; i < 50; ++i) {
    Frame();
    // The pulse goes down and up again, so the lowest value is collected over all frames; the last
    // frame alone could show any point of it.
    lowest = std::min(lowest, label->alpha);
  }
  EXPECT_EQ(anim->condition, EnumRBCondition::left);
  EXPECT_EQ(label->rotate, 0);
  EXPECT_FLOAT_EQ(lowest, 0.5f);

  auto* new_label = Widget<gui_new_label>("new", {0.3f, 0.3f, 0}, {0.1f, 0.1f, 1});
  auto* swing = Make("swing")->AddComponent<gui_new_label_animation>();
  swing->label = new_label;
  swing->rotate_angle = {15, -15};
  swing->alpha = {1, 0.4f};
  swing->rotate_timer = 0.1f;
  // Both extremes start at 0, so the checks pass only if the label has swung to each side. Exact
  // equality also means that it stops at 15 and -15 without overshooting.
  float most = 0, least = 0, faintest = 1;
  for (int i = 0; i < 200; ++i) {
    Frame();
    most = std::max(most, new_label->rotate);
    least = std::min(least, new_label->rotate);
    // This label has its pulse in the alpha of color_normal, unlike gui_label with its separate
    // alpha field.
    faintest = std::min(faintest, new_label->color_normal.a);
  }
  EXPECT_FLOAT_EQ(most, 15);
  EXPECT_FLOAT_EQ(least, -15);
  EXPECT_FLOAT_EQ(faintest, 0.4f);
}

class MobileLabelTest : public test::GuiFixture {
 protected:
  // Returns a field that already has the focus, so typing can follow at once. It covers 192 to 768
  // across and 108 to 216 down, which holds the tap at (300, 150).
  gui_mobile_label* MakeField(bool masked) {
    auto* field = Widget<gui_mobile_label>("field", {0.1f, 0.1f, 0}, {0.3f, 0.1f, 1});
    field->gui_style = std::make_shared<eng::GUIStyle>();
    field->text_default = "password";
    field->masked = masked;
    Frame();
    // A tap focuses it.
    Frame({Begin({300, 150})});
    Frame({End({300, 150})});
    return field;
  }
  void Type(const std::string& s) {
    eng::InputFeed::Text(s);
    Frame();
  }
  // The key goes down and up in separate frames, so one call is one complete keystroke and leaves
  // no key held.
  void Backspace() {
    eng::InputFeed::KeyDown(eng::KeyCode::Backspace);
    Frame();
    eng::InputFeed::KeyUp(eng::KeyCode::Backspace);
    Frame();
  }
  // Without a drawn text field it returns a marker text, so a comparison fails with a readable
  // message instead of following a null pointer.
  static std::string FieldText() {
    const auto* f = Drawn().Find(eng::GUI::DrawKind::TextField);
    return f ? f->text : "<none>";
  }
};

TEST_F(MobileLabelTest, PlaceholderTypingAndLimit) {
  auto* field = MakeField(false);
  // The field is focused by now, yet the placeholder still shows: it goes away with the first
  // character, not with the focus.
  EXPECT_NE(Drawn().Find(eng::GUI::DrawKind::Label, "password"), nullptr);
  Type("abc");
  EXPECT_EQ(field->text, "abc");
  EXPECT_EQ(Drawn().Find(eng::GUI::DrawKind::Label, "password"), nullptr);
  // With abc already there, 20 more would make 23; only 17 of them fit.
  Type(std::string(20, 'x'));
  EXPECT_EQ(eng::Utf16Length(field->text), 20u);  // the 21st character is refused
  field->edit = false;
  field->text = "fixed";
  Type("y");
  EXPECT_EQ(field->text, "fixed");
}

// A password field shows a mark per character; the entered text is unchanged.
TEST_F(MobileLabelTest, MaskedFieldKeepsTheTextAndShowsMarks) {
  auto* field = MakeField(true);
  Type("s3cr");
  EXPECT_EQ(field->text, "s3cr");
  EXPECT_EQ(FieldText(), "****");
  // The accented letter takes two bytes but counts as one character, and the typed star is real
  // text: four characters plus two give six marks.
  Type("é*");
  EXPECT_EQ(field->text, "s3cré*");
  EXPECT_EQ(FieldText(), "******");
  Backspace();
  EXPECT_EQ(field->text, "s3cré");
  // Looks through every draw command, not just the field, so a shadow or label showing the entered
  // text would be caught too.
  for (const auto& c : Drawn().commands) EXPECT_EQ(c.text.find("s3cr"), std::string::npos);
  field->masked = false;
  Frame();
  EXPECT_EQ(FieldText(), "s3cré");
}

// Unmask carries an edit of the marks over to the real text. From *** to *x** one mark remains
// before the x and two after it, so the a stays in front, bc behind, and abc becomes axbc. This
// needs one mark per character; otherwise the text is returned unchanged.
TEST_F(MobileLabelTest, UnmaskTable) {
  struct Row {
    std::string text, shown, edited, want;
  };
  const std::vector<Row> rows = {
      {"abc", "***", "***", "abc"},    // unchanged
      {"abc", "***", "****", "abc*"},  // a typed mark is a character too
      {"abc", "***", "***d", "abcd"},  // typed at the end
      {"abc", "***", "*x**", "axbc"},  // typed in the middle
      {"abc", "***", "**", "ab"},      // erased at the end (the caret's side)
      {"abc", "***", "", ""},          // cleared
      {"", "", "new", "new"},          // from empty
      {"ab", "*", "*z", "ab"},         // not a mask of this text: kept
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.edited);
    EXPECT_EQ(gui_mobile_label::Unmask(r.text, r.shown, r.edited), r.want);
  }
}

}  // namespace
