// The older self-drawn touch controls: buttons pressed by landing or sliding on, the stick's
// capture circle and knob travel, and the input set's flags and look swipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/legacy/legacy_touch.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using test::TouchAt;
using Script = std::vector<std::vector<TouchAt>>;

// Each test builds a widget from screen fractions, feeds touches in drawing coordinates (y down)
// and reads the widget's public state after a frame. The screen is 1920 x 1080, so the fractions
// (0.25, 0.5) give kOn. Platform pixels count y from the bottom instead: 466 in drawing
// coordinates is 1080 - 466 = 614 there.
class LegacyTouchTest : public test::GuiFixture {
 protected:
  // Feeds the events one by one but steps the engine once, so the whole list belongs to a single
  // frame. An empty list is a frame in which fingers already down simply stay down.
  void Play(const std::vector<TouchAt>& events, double dt = kDt) {
    for (const TouchAt& e : events) Feed({e});
    eng::Runtime::Get().Step(dt);
  }
  // 150 x 150 px ((W + H) / 2 x 0.1) centred on (480, 540).
  template <class T>
  T* MakeButton(Vector2 at = {0.25f, 0.5f}) {
    return Widget<T>("button", {at.x, at.y, 0}, {0.1f, 0.1f, 1});
  }
  // DP marks the frame a finger lands, P a finger inside after that or one that slid on, and a dot
  // neither, so an idle frame still leaves a token in the joined string.
  template <class T>
  static std::string Flags(const T* b) {
    std::string s;
    if (b->IsDownPressed()) s += 'D';
    if (b->IsPressed()) s += 'P';
    return s.empty() ? "." : s;
  }
};

constexpr Vector2 kOn{480, 540};

TEST_F(LegacyTouchTest, ButtonsPressedByLandingOrSliding) {
  struct Row {
    const char* name;
    Script script;
    std::string flags;  // one token per frame
    Vector2 point;      // pointPressed after the last frame, platform pixels
  };
  // The button covers x 405 to 555. A slide from 900 to 554 enters it and gives P without D, since
  // nothing landed there, while a touch at exactly 555 is already outside and leaves the point at
  // zero. The frame that carries the End still reads P; the flag drops one frame later.
  const std::vector<Row> rows = {
      {"landing", {{Begin(kOn)}, {}, {End(kOn)}, {}}, "DP P P . ", {480, 540}},
      {"sliding on", {{Begin({900, 540})}, {Move(kOn + Vector2(74, -74))}}, ". P ", {554, 614}},
      {"two inside: the first listed", {{Begin(kOn - Vector2(50, 0), 0), Begin(kOn + Vector2(50, 10), 1)}}, "DP ",
       {430, 540}},
      {"edge outside", {{Begin(kOn + Vector2(75, 0))}}, ". ", {0, 0}},
  };
  // A generic lambda, so the same script and expectations run against three button types. The
  // blank added after each token is why the expected strings end in one.
  auto run = [&](auto* b, const Row& r) {
    std::string got;
    for (const auto& f : r.script) {
      Play(f);
      got += Flags(b) + " ";
    }
    EXPECT_EQ(got, r.flags);
    EXPECT_EQ(b->GetPointPressed(), r.point);
    // Some scripts end with a finger still down. Clearing the feed, running a frame and destroying
    // the button keep that finger and widget out of the next run at the same spot.
    eng::InputFeed::Clear();
    Frame();
    eng::Runtime::Get().DestroyNow(b->gameObject());
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    {
      SCOPED_TRACE("Button0");
      run(MakeButton<Button0>(), r);
    }
    {
      SCOPED_TRACE("in_button");
      run(MakeButton<in_button>(), r);
    }
    {
      SCOPED_TRACE("Button2");
      run(MakeButton<Button2>(), r);
    }
  }
}

TEST_F(LegacyTouchTest, ButtonPlacementAndEnableClearsFlags) {
  auto* b = MakeButton<Button0>();
  EXPECT_EQ(b->GetCenter(), kOn);
  EXPECT_EQ(b->GetSize(), Vector2(150, 150));
  EXPECT_EQ(b->GetPixelInset(), eng::Rect(405, 465, 150, 150));
  Frame({Begin(kOn)});
  ASSERT_EQ(Flags(b), "DP");
  // No frame runs between the switch and the check, so disabling must clear the flags itself.
  b->SetEnabled(false);
  EXPECT_EQ(Flags(b), ".");
}

TEST_F(LegacyTouchTest, CaptionSizedByTheButton) {
  auto* b = MakeButton<Button0>();
  b->draw_text = true;
  b->text = "Fire";
  Frame();
  EXPECT_EQ(b->gui_style_0.fontSize, 30);  // ceil(sqrt(150 x 150) x 0.2)
  std::vector<eng::Rect> at;
  std::vector<eng::Color> colours;
  for (const auto& c : Drawn().commands)
    if (c.text == "Fire") {
      at.push_back(c.rect);
      colours.push_back(c.text_color);
    }
  // The caption is drawn twice, black copy first, so the tinted text lies over it. The assertion
  // guards the indexing below.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0].position(), Vector2(478, 526));  // the black copy, 2 px up and left
  EXPECT_EQ(at[1].position(), Vector2(480, 528));
  EXPECT_EQ(colours[0], eng::Color::black());
  EXPECT_FLOAT_EQ(colours[1].a, 0.5f);  // not pressed
}

TEST_F(LegacyTouchTest, CaptionTintPerButtonKind) {
  struct Row {
    const char* name;
    bool second_kind;  // Button2
    bool select;
    bool touched;
    eng::Color tint;
  };
  const std::vector<Row> rows = {
      {"plain, idle: half opaque", false, false, false, {1, 1, 1, 0.5f}},
      {"plain, pressed: opaque", false, false, true, {1, 1, 1, 1}},
      {"selectable, idle: white", true, false, false, {1, 1, 1, 1}},
      {"selectable, selected: grey", true, true, false, {0.5f, 0.5f, 0.5f, 1}},
      {"selectable, pressed: grey", true, false, true, {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Button2 is handled through its Button0 base; select exists only on Button2, so the cast is
    // made only in rows that created one.
    Button0* b = r.second_kind ? MakeButton<Button2>() : MakeButton<Button0>();
    if (r.second_kind) static_cast<Button2*>(b)->select = r.select;
    b->draw_text = true;
    b->text = "Go";
    Frame(r.touched ? std::initializer_list<TouchAt>{Begin(kOn)} : std::initializer_list<TouchAt>{});
    std::vector<eng::Color> colours;
    for (const auto& c : Drawn().commands)
      if (c.text == "Go") colours.push_back(c.text_color);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1], r.tint);
    eng::InputFeed::Clear();
    Frame();
    eng::Runtime::Get().DestroyNow(b->gameObject());
  }
}

// The capture circle is three times the knob's travel: a touch 225 px out is still taken, but the
// offset is cut to 75 px, and GetOffset gives just its direction, here (1, 0).
TEST_F(LegacyTouchTest, JoystickCaptureCircleAndKnobTravel) {
  struct Row {
    const char* name;
    Vector2 touch;  // from the centre
    bool pressed;
    Vector2 offset;
  };
  // 150 x 150 px: u = 75, capture 225 px, travel 75 px.
  const std::vector<Row> rows = {
      {"on the capture circle", {225, 0}, true, {75, 0}},
      {"just outside", {226, 0}, false, {0, 0}},
      {"inside the travel", {0, -40}, true, {0, -40}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* j = Widget<Joystick>("stick", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
    Frame({Begin(Vector2(960, 540) + r.touch)});
    EXPECT_EQ(j->IsPressed(), r.pressed);
    EXPECT_EQ(j->offset, r.offset);
    EXPECT_EQ(j->GetOffset(), r.offset.normalized());
    eng::InputFeed::Clear();
    Frame();
    EXPECT_FALSE(j->IsPressed());
    eng::Runtime::Get().DestroyNow(j->gameObject());
  }
  // By now the feed is cleared, so the static lookup finds no touch near the centre and returns an
  // empty optional.
  EXPECT_FALSE(Joystick::IsPressed({960, 540}, 10).has_value());
}

// A drag from (900, 500) to (904, 495) turns by (4, 5), because y flips to point up. One frame
// later view.x is 4 x 400 / 1920 = 0.83 and view.y is 5 x 100 / 1080 = 0.46. The same kind of drag
// starting in an outer fifth still sets touch but turns nothing.
TEST_F(LegacyTouchTest, InputManagerTurnsOnlyOnTheMiddleThreeFifths) {
  struct Row {
    const char* name;
    Vector2 from, to;  // drawing coordinates
    Vector2 rotation;  // platform orientation
  };
  // W / 5 = 384: the middle runs from 385 to 1535.
  const std::vector<Row> rows = {
      {"left fifth", {100, 500}, {104, 500}, {0, 0}},
      {"left edge", {380, 500}, {384, 500}, {0, 0}},
      {"middle", {900, 500}, {904, 495}, {4, 5}},
      {"right fifth", {1600, 500}, {1604, 500}, {0, 0}},
  };
  auto* m = Make("input")->AddComponent<InputManager>();
  m->mobile = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Frame({Begin(r.from)});
    EXPECT_TRUE(m->touch);
    Frame({Move(r.to)});
    EXPECT_EQ(m->rotation, eng::Vector3(r.rotation.x, r.rotation.y, 0));
    EXPECT_FALSE(m->touch);
    Frame({End(r.to)});
    // The next frame's view carries it, 400 per width and 100 per height.
    EXPECT_NEAR(InputManager::view.x, r.rotation.x * 400 / 1920, 1e-5f);
    EXPECT_NEAR(InputManager::view.y, r.rotation.y * 100 / 1080, 1e-5f);
    EXPECT_EQ(InputManager::touch_position, ToTouch(r.to));
  }
  // Extreme rotations come back bounded to 2 in either direction.
  m->rotation = {-2000, 30000, 0};
  EXPECT_EQ(m->GetRotation(), Vector2(-2, 2));
}

// The fingers land at 0.1 and 0.9 of the width and both stay down for the second frame. Fire
// remains set because it follows the hold, while pause follows the landing.
TEST_F(LegacyTouchTest, InputManagerGathersItsButtons) {
  auto* fire = MakeButton<Button0>({0.1f, 0.5f});
  auto* pause = MakeButton<Button0>({0.9f, 0.5f});
  auto* m = Make("input")->AddComponent<InputManager>();
  m->fireButton = fire;
  m->pauseButton = pause;
  Frame({Begin({192, 540}, 0), Begin({1728, 540}, 1)});
  EXPECT_TRUE(m->fire);
  EXPECT_TRUE(m->pause);
  EXPECT_FALSE(m->up);  // no button: never set
  Frame();
  EXPECT_TRUE(m->fire);
  EXPECT_FALSE(m->pause);  // a landing lasts one frame
}

// With mobile left at its default, the left button acts as the touch: touch is set for the press
// frame and gone in the next, though the button is still held.
TEST_F(LegacyTouchTest, InputManagerWithTheMouse) {
  auto* m = Make("input")->AddComponent<InputManager>();
  eng::InputFeed::MouseMove({300, 200});
  Frame();
  eng::InputFeed::MouseDown(0, {300, 200});
  Frame();
  EXPECT_TRUE(m->touch);
  EXPECT_EQ(InputManager::touch_position, Vector2(300, 200));
  Frame();
  EXPECT_FALSE(m->touch);
}

}  // namespace
