// The HUD canvas's touch buttons and small canvas helpers: toggles and flags frame by frame,
// the touch rectangle derived from the canvas element, pointer-driven buttons, width to
// fit a text and labels set once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/controls/gui_convas_button.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using test::TouchAt;
using Script = std::vector<std::vector<TouchAt>>;

// The two state colours differ from each other and from white, so an image's colour alone tells
// which state was painted last, or that a test's white was left untouched.
const eng::Color kNormal{0.2f, 0.3f, 0.4f, 1};
const eng::Color kPressing{1, 0, 0, 1};

class CanvasControlsTest : public test::GuiFixture {
 protected:
  // All of a frame's events are queued before the single step, so they belong to the same frame.
  // An empty list still steps, which is how a script lets a frame pass with the finger resting.
  void Play(const std::vector<TouchAt>& events, double dt = kDt) {
    for (const TouchAt& e : events) Feed({e});
    eng::Runtime::Get().Step(dt);
  }
  // A button of 100 x 100 canvas units anchored at (0.25, 0.75): 200 x 200 px centred on
  // (480, 270) from the top left.
  gui_convas_button* MakeButton(bool with_image = true) {
    eng::Object* o = Make("button");
    auto* rt = o->AddComponent<eng::RectTransform>();
    // Anchors count y from the bottom while touches count it from the top: 0.25 x 1920 = 480 and
    // (1 - 0.75) x 1080 = 270, the point kOn.
    rt->anchorMin = rt->anchorMax = {0.25f, 0.75f};
    rt->sizeDelta = {100, 100};
    if (with_image) o->AddComponent<eng::UI::Image>()->color = eng::Color::white();
    auto* b = o->AddComponent<gui_convas_button>();
    b->activate = true;
    b->color_normal = kNormal;
    b->color_pressing = kPressing;
    Frame();  // the first step paints the image
    return b;
  }
  // Letters are appended in the fixed order D, P, T, so a state has exactly one spelling and rows
  // can compare whole strings; "." stands for no flag.
  static std::string Flags(const gui_convas_button* b) {
    std::string s;
    if (b->down_pressed) s += 'D';
    if (b->pressed) s += 'P';
    if (b->pressing) s += 'T';
    return s.empty() ? "." : s;
  }
};

constexpr Vector2 kOn{480, 270};

TEST_F(CanvasControlsTest, ButtonFlagsAndToggle) {
  struct Row {
    const char* name;
    Script script;
    std::vector<std::string> flags;  // D down_pressed, P pressed, T pressing
  };
  // D lasts for the landing frame, and P is still set in the frame that carries the lift. T
  // outlives the finger: the first landing sets it, the lift leaves PT, the second landing clears
  // it. The rectangle spans x 380 to 580, so 581 misses while the corner (380, 170) still counts
  // as inside.
  const std::vector<Row> rows = {
      {"two landings flip twice",
       {{Begin(kOn)}, {End(kOn)}, {Begin(kOn)}, {End(kOn)}, {}},
       {"DPT", "PT", "DP", "P", "."}},
      {"sliding on sets pressed only", {{Begin({900, 270})}, {Move(kOn)}, {End(kOn)}}, {".", "P", "P"}},
      {"landing outside", {{Begin({581, 270})}, {}}, {".", "."}},
      {"the edge inside", {{Begin({380, 170})}}, {"DPT"}},
      {"second finger on it while the first is outside",
       {{Begin({900, 900}, 0), Begin(kOn, 1)}, {}},
       {"DPT", "PT"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new button for each row, because the toggle keeps its value after the finger is gone and
    // would carry over into the next script.
    gui_convas_button* b = MakeButton();
    for (size_t f = 0; f < r.script.size(); ++f) {
      Play(r.script[f]);
      EXPECT_EQ(Flags(b), r.flags[f]) << "frame " << f;
      EXPECT_EQ(b->image->color, b->pressing ? kPressing : kNormal) << "frame " << f;
    }
    EXPECT_EQ(b->rect, eng::Rect(380, 170, 200, 200));
    // Some scripts end with a finger still down. Clearing the feed and stepping once takes it away
    // before the next row's button appears under the same point.
    eng::InputFeed::Clear();
    Frame();
    eng::Runtime::Get().DestroyNow(b->gameObject());
  }
}

TEST_F(CanvasControlsTest, ImagePaintedOnlyWhenTheToggleChanges) {
  gui_convas_button* b = MakeButton();
  Frame();
  EXPECT_EQ(b->image->color, kNormal);  // the first step paints
  // White is neither state colour, so if it survives the next frame, the step did not paint while
  // the toggle stayed the same.
  b->image->color = eng::Color::white();
  Frame();
  EXPECT_EQ(b->image->color, eng::Color::white());
  // The toggle is written from outside, without a touch; the next step has to notice the change
  // and repaint.
  b->pressing = true;  // a reader shows a mode's state
  Frame();
  EXPECT_EQ(b->image->color, kPressing);
  // With activate off the toggle reads false after this frame, yet the image keeps the pressing
  // colour, so the change is not painted.
  b->activate = false;
  Frame({Begin(kOn)});
  EXPECT_FALSE(b->pressing);
  EXPECT_EQ(b->image->color, kPressing);
}

// A landing in the very first step flips the toggle onto the value the image was primed
// against; the image must still show it.
TEST_F(CanvasControlsTest, LandingInTheFirstStepPaintsTheToggle) {
  // The touch is queued before the button exists, so its first step already sees the landing.
  // MakeButton cannot be used here because it runs a frame of its own.
  Feed({Begin(kOn)});
  eng::Object* o = Make("button");
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.25f, 0.75f};
  auto* image = o->AddComponent<eng::UI::Image>();
  auto* b = o->AddComponent<gui_convas_button>();
  b->activate = true;
  b->color_normal = kNormal;
  b->color_pressing = kPressing;
  Frame();
  ASSERT_EQ(Flags(b), "DPT");
  EXPECT_EQ(image->color, kPressing);
}

TEST_F(CanvasControlsTest, TouchRectangleFromTheCanvasElement) {
  struct Row {
    const char* name;
    Vector2 anchored;
    bool with_canvas;
    eng::Rect rect;
  };
  // The canvas scale is 1920 / 1280 = 1.5, so (128, 72) becomes (192, 108) px. Canvas y points up:
  // the centre moves from (480, 270) to (672, 162) and the corner to (572, 62). The size is 200 px
  // with or without the canvas.
  const std::vector<Row> rows = {
      {"no canvas: the anchor", {128, 72}, false, {380, 170, 200, 200}},
      {"zero position on the canvas: the anchor", {0, 0}, true, {380, 170, 200, 200}},
      {"position in canvas units becomes pixels", {128, 72}, true, {572, 62, 200, 200}},
  };
  // A 1280 x 720 reference canvas on 1920 x 1080.
  auto* canvas = Make("hud")->AddComponent<eng::Canvas>();
  auto* scaler = canvas->gameObject()->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaler::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  auto* canvas_rect = canvas->GetComponent<eng::RectTransform>();
  if (!canvas_rect) canvas_rect = canvas->gameObject()->AddComponent<eng::RectTransform>();
  // The canvas has to get its 1280 x 720 size from a step before a button converts positions with
  // it; the assertion below stops the test if it did not.
  Frame();
  ASSERT_EQ(canvas_rect->rect().size(), Vector2(1280, 720));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui_convas_button* b = MakeButton();
    // MakeButton has already run a frame with the old position, so the rectangle is checked after
    // one more step.
    b->GetComponent<eng::RectTransform>()->anchoredPosition = r.anchored;
    if (r.with_canvas) b->canvas_transform = canvas_rect;
    Frame();
    EXPECT_EQ(b->rect, r.rect);
    eng::Runtime::Get().DestroyNow(b->gameObject());
  }
}

TEST_F(CanvasControlsTest, EnabledHidesTheImageAndFreezesTheFlags) {
  gui_convas_button* b = MakeButton();
  Frame({Begin(kOn)});
  ASSERT_EQ(Flags(b), "DPT");
  b->Enabled(false);
  EXPECT_FALSE(b->image->enabled());
  // Both the lift and the new landing arrive while the button is disabled. Had either been read, D
  // would have dropped or T would have flipped back.
  Frame({End(kOn)});
  Frame({Begin(kOn)});
  EXPECT_EQ(Flags(b), "DPT");  // the last frame's flags stay
  b->Enabled(true);
  EXPECT_TRUE(b->image->enabled());

  eng::InputFeed::Clear();
  Frame();
  // This button has no Image, so Enabled has to work without one and still switch the component
  // off.
  gui_convas_button* bare = MakeButton(false);
  bare->Enabled(false);
  EXPECT_FALSE(bare->enabled());
  Frame({Begin(kOn, 3)});
  EXPECT_EQ(Flags(bare), ".");
}

TEST_F(CanvasControlsTest, TouchSwitchOffRaisesNoFlags) {
  gui_convas_button* b = MakeButton();
  sc_info_simple::gui_enable = false;
  Frame({Begin(kOn)});
  EXPECT_EQ(Flags(b), ".");
  EXPECT_EQ(b->GetTouchPos(), Vector2(0, 0));
  sc_info_simple::gui_enable = true;
  // The finger landed while the switch was off and is still down. The button now reports it as
  // held, but the landing itself has passed, so there is neither D nor a flip of the toggle.
  Frame();
  EXPECT_EQ(Flags(b), "P");
  EXPECT_EQ(b->GetTouchPos(), kOn);
}

// Pressed from the pointer's down until 0.01 s after its up or exit.
TEST_F(CanvasControlsTest, PointerButtonHoldsUntilJustAfterRelease) {
  auto* canvas = Make("canvas")->AddComponent<eng::Canvas>();
  eng::Object* o = Make("ui", canvas->transform());
  o->AddComponent<eng::RectTransform>()->sizeDelta = {200, 200};
  o->AddComponent<eng::UI::Image>();
  auto* b = o->AddComponent<gui_button_ui>();
  struct Row {
    const char* name;
    Script script;
    std::string pressed;
  };
  const Vector2 centre{960, 540};
  // In both rows the release frame still reads pressed and the next one does not. In "exit" the
  // move to (100, 100) leaves the 200 px square around the centre, which releases the button
  // though the finger stays down; the later lift changes nothing.
  const std::vector<Row> rows = {
      {"up", {{Begin(centre)}, {}, {End(centre)}, {}, {}}, "PPP.."},
      {"exit", {{Begin(centre)}, {Move({100, 100})}, {}, {End({100, 100})}}, "PP.."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string got;
    for (const auto& f : r.script) {
      Play(f);
      got += b->pressed ? 'P' : '.';
    }
    EXPECT_EQ(got, r.pressed);
  }
  Frame({Begin(centre)});
  ASSERT_TRUE(b->pressed);
  // Disabling clears pressed at once, with the pointer still down and without waiting for the hold
  // time or a step.
  b->SetEnabled(false);
  EXPECT_FALSE(b->pressed);
}

TEST_F(CanvasControlsTest, ButtonEventFlagsLastUntilTheLateStep) {
  auto* e = Make("event")->AddComponent<gui_canvas_button_event>();
  e->Pressed();
  e->DownPressed();
  EXPECT_TRUE(e->pressed && e->down_pressed);
  Frame();
  EXPECT_FALSE(e->pressed || e->down_pressed);
}

TEST_F(CanvasControlsTest, EditSpinsItsElementAboutTheNormal) {
  eng::Object* o = Make("spinner");
  o->AddComponent<eng::RectTransform>();
  o->transform().SetLocalEulerAngles({0, 0, 10});
  auto* spin = o->AddComponent<gui_convas_edit>();
  // The rate is in degrees per second: 90 x 0.25 s = 22.5, added to the starting 10 gives 32.5. A
  // rate of 0 then leaves the angle there.
  spin->rotate = 90;
  Frame({}, 0.25);
  EXPECT_NEAR(eng::Mathf::DeltaAngle(o->transform().localEulerAngles().z, 32.5f), 0, 0.01f);
  spin->rotate = 0;
  Frame({}, 0.25);
  EXPECT_NEAR(eng::Mathf::DeltaAngle(o->transform().localEulerAngles().z, 32.5f), 0, 0.01f);
}

TEST_F(CanvasControlsTest, WidthFitsTheText) {
  struct Row {
    const char* name;
    std::string text;
    float width;
  };
  // The widths follow max(minimal, offset + scale x characters): 10 characters give 20 + 80 = 100,
  // raised to 120, and 20 give 20 + 160 = 180. Counting bytes would turn the accented row into 20
  // + 320 = 340.
  const std::vector<Row> rows = {
      {"10 characters: the minimum", "abcdefghij", 120},
      {"20 characters", "abcdefghijabcdefghij", 180},
      {"20 two-byte characters count as 20", "éééééééééééééééééééé", 180},
      {"empty", "", 120},
  };
  eng::Object* o = Make("field");
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->sizeDelta = {50, 30};
  auto* text = Make("text")->AddComponent<eng::UI::Text>();
  auto* w = o->AddComponent<gui_convas_width_text>();
  w->rect_transform = rt;
  w->text = text;
  w->offset = 20;
  w->scale = 8;
  w->minimal = 120;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    text->text = r.text;
    Frame();
    EXPECT_FLOAT_EQ(rt->rect().width, r.width);
    EXPECT_FLOAT_EQ(rt->rect().height, 30);
  }
}

TEST_F(CanvasControlsTest, LabelSetsItsTextsOnce) {
  auto* main_text = Make("label")->AddComponent<eng::UI::Text>();
  auto* shadow = Make("shadow")->AddComponent<eng::UI::Text>();
  auto* l = Make("ui_label")->AddComponent<gui_ui_label>();
  l->label = main_text;
  l->label_shadow = shadow;
  l->SetText("Swipe to attack");
  EXPECT_EQ(main_text->text, "Swipe to attack");
  EXPECT_EQ(shadow->text, "Swipe to attack");
  // The component is changed behind the label's back. The repeated SetText leaves it alone, so the
  // label compares with the string it was last given, not with what the component shows.
  main_text->text = "changed elsewhere";
  l->SetText("Swipe to attack");
  EXPECT_EQ(main_text->text, "changed elsewhere");  // the same text touches nothing
  l->SetText("Tap to attack");
  EXPECT_EQ(main_text->text, "Tap to attack");

  l->SetColor(kPressing);
  EXPECT_EQ(main_text->color, kPressing);
  // The colour goes to the main text alone; the shadow keeps its own, whereas SetText and Activate
  // reach both.
  EXPECT_NE(shadow->color, kPressing);
  l->Activate(false);
  EXPECT_FALSE(main_text->gameObject()->activeSelf());
  EXPECT_FALSE(shadow->gameObject()->activeSelf());

  // Missing texts are skipped.
  auto* bare = Make("bare")->AddComponent<gui_ui_label>();
  bare->SetText("x");
  bare->Activate(true);
  bare->SetColor(kNormal);
  // The string is remembered even when there is no component to show it.
  EXPECT_EQ(bare->text, "x");
}

}  // namespace
