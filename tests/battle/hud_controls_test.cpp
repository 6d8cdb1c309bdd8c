// The movement stick, the drag area, the swipe attack area and the fire button, driven by
// scripted touches frame by frame on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/in_joystick.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/io/settings.h"
#include "support/gui_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector2;
using test::TouchAt;
using Script = std::vector<std::vector<TouchAt>>;

::testing::AssertionResult Near(Vector2 got, Vector2 want, float e = 0.01f) {
  // The limit is inclusive and applies to each axis separately, so a tolerance of 0 asks for exact
  // equality. A NaN fails both comparisons and is reported as a mismatch.
  if (std::fabs(got.x - want.x) <= e && std::fabs(got.y - want.y) <= e) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", "
                                       << want.y << ")";
}

class HudControlsTest : public test::GuiFixture {
 protected:
  // Events are queued in list order before the one step, so two fingers listed together land in
  // the same frame, and the order in a script matters to tests about which finger is followed.
  void Play(const std::vector<TouchAt>& events, double dt = kDt) {
    for (const TouchAt& e : events) Feed({e});
    eng::Runtime::Get().Step(dt);
  }
  // Removes the whole game object at once rather than just the component, so the next row's widget
  // does not share the screen with the old one.
  void Destroy(eng::Component* c) { eng::Runtime::Get().DestroyNow(c->gameObject()); }
};

// ---- the movement stick: scale 300 px, home at (480, 810) ----

constexpr Vector2 kHome{480, 810};

class JoystickTest : public HudControlsTest {
 protected:
  in_joystick* MakeStick(bool statical, float min_magnitude, float radius_max) {
    // Widget positions are fractions of the screen with y counted from the top: 0.25 x 1920 = 480
    // and 0.75 x 1080 = 810, which is kHome. Canvas anchors count y from the bottom instead.
    auto* j = Widget<in_joystick>("stick", {0.25f, 0.75f, 0});
    j->statical = statical;
    j->min_magnitude = min_magnitude;
    j->radius_max = radius_max;
    Frame();  // the first frame has no scale yet
    return j;
  }
};

TEST_F(JoystickTest, DirectionPerPush) {
  struct Row {
    const char* name;
    bool statical;
    float min_magnitude;
    float radius_max;
    Script script;
    std::vector<Vector2> direction;  // after each frame
  };
  const Vector2 right300 = kHome + Vector2(300, 0);
  // Direction is the offset from the centre divided by 300 px, with each axis clamped to 1, so a
  // diagonal can be longer than 1. A push equal to min_magnitude still gives zero: 180 / 300 = 0.6
  // does not count, 183 / 300 = 0.61 does. The capture circle is radius_max x 300 px; with 3 it is
  // 900 px, which takes in the far corner at about 849 px. The lift frame still reports the last
  // direction.
  const std::vector<Row> rows = {
      {"full deflection right", true, 0.6f, 3, {{Begin(right300)}, {End(right300)}, {}}, {{1, 0}, {1, 0}, {0, 0}}},
      {"twice full deflection is still 1", true, 0.6f, 3, {{Begin(kHome + Vector2(600, 0))}}, {{1, 0}}},
      {"far corner reaches sqrt 2", true, 0.6f, 3, {{Begin(kHome + Vector2(600, 600))}}, {{1, 1}}},
      {"push up is negative y", true, 0.6f, 3, {{Begin(kHome - Vector2(0, 300))}}, {{0, -1}}},
      {"on foot: 0.6 is the dead zone", true, 0.6f, 3, {{Begin(kHome + Vector2(180, 0))}}, {{0, 0}}},
      {"on foot: just past it", true, 0.6f, 3, {{Begin(kHome + Vector2(183, 0))}}, {{0.61f, 0}}},
      {"on horseback: 0.1 is the dead zone", true, 0.1f, 3, {{Begin(kHome + Vector2(30, 0))}}, {{0, 0}}},
      {"on horseback: just past it", true, 0.1f, 3, {{Begin(kHome + Vector2(0, 33))}}, {{0, 0.11f}}},
      {"landing outside the capture circle", true, 0.1f, 1, {{Begin(kHome + Vector2(301, 0))}, {}}, {{0, 0}, {0, 0}}},
      // Held, the circle is 1.5 times wider: 450 px.
      {"held finger drifts out to 450 px",
       true,
       0.1f,
       1,
       {{Begin(kHome + Vector2(250, 0))}, {Move(kHome + Vector2(450, 0))}, {Move(kHome + Vector2(451, 0))}},
       {{0.83f, 0}, {1, 0}, {0, 0}}},
      {"sliding in from outside is taken", true, 0.1f, 1,
       {{Begin(kHome + Vector2(400, 0))}, {Move(kHome + Vector2(150, 0))}}, {{0, 0}, {0.5f, 0}}},
      // Floating: from the frame after the landing the centre is where the finger landed.
      {"floating: back to the landing point is no push",
       false,
       0.1f,
       3,
       {{Begin(kHome + Vector2(100, 0))}, {Move(kHome + Vector2(101, 0))}, {Move(kHome + Vector2(160, 0))}},
       {{0.33f, 0}, {0, 0}, {0.2f, 0}}},
      {"static: the centre stays home",
       true,
       0.1f,
       3,
       {{Begin(kHome + Vector2(100, 0))}, {Move(kHome + Vector2(101, 0))}, {Move(kHome + Vector2(160, 0))}},
       {{0.33f, 0}, {0.34f, 0}, {0.53f, 0}}},
      {"two fingers: the first listed is followed",
       true,
       0.1f,
       3,
       {{Begin(kHome + Vector2(0, 150), 0), Begin(kHome + Vector2(300, 0), 1)}, {}},
       {{0, 0.5f}, {0, 0.5f}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    in_joystick* j = MakeStick(r.statical, r.min_magnitude, r.radius_max);
    // The loop indexes direction by the script's frame number, so a row with uneven lists has to
    // stop here.
    ASSERT_EQ(r.script.size(), r.direction.size());
    for (size_t f = 0; f < r.script.size(); ++f) {
      Play(r.script[f]);
      EXPECT_TRUE(Near(j->direction, r.direction[f])) << "frame " << f;
    }
    // Many rows end with the finger still down. Without this the next row's stick would meet it in
    // its first frames.
    eng::InputFeed::Clear();
    Frame();
    Destroy(j);
  }
}

// The centre follows the landing from the next frame and goes home one frame after the
// first frame without a finger; a static stick never moves; the held flag and circle.
TEST_F(JoystickTest, CentreAndCaptureCircleOverAHold) {
  struct Row {
    const char* name;
    bool statical;
    std::vector<Vector2> centre;  // position1 after each frame
  };
  // The landing point is about 112 px from home, well inside the 300 px idle circle that
  // radius_max 1 gives.
  const Vector2 land = kHome + Vector2(100, -50);
  const Script script = {{Begin(land)}, {}, {End(land)}, {}, {}, {}};
  // The landing frame still reads home because the centre moves a frame later. The lift is in
  // frame 2; after frames 3 and 4 the floating centre is still at the landing point, and after
  // frame 5 it is home.
  const std::vector<Row> rows = {
      {"floating", false, {kHome, land, land, land, land, kHome}},
      {"static", true, {kHome, kHome, kHome, kHome, kHome, kHome}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    in_joystick* j = MakeStick(r.statical, 0.6f, 1);
    EXPECT_FLOAT_EQ(j->radius, 1);
    std::string held;
    for (size_t f = 0; f < script.size(); ++f) {
      Play(script[f]);
      EXPECT_TRUE(Near(j->position1, r.centre[f], 0.1f)) << "frame " << f;
      held += j->pressed ? 'H' : '.';
      // The lift frame counts as held, hence HHH. While held the circle is 1.5 times radius_max
      // and the touch position is the finger's; otherwise the circle is back at 1 and the position
      // reads zero.
      if (j->pressed) {
        EXPECT_FLOAT_EQ(j->radius, 1.5f);
        EXPECT_TRUE(Near(j->GetTouchPos(), land));
      } else {
        EXPECT_FLOAT_EQ(j->radius, 1);
        EXPECT_TRUE(Near(j->GetTouchPos(), {0, 0}));
      }
    }
    EXPECT_EQ(held, "HHH...");
    Destroy(j);
  }
}

TEST_F(JoystickTest, KnobImageFollowsTheFingerOnTheBottomUpCanvas) {
  in_joystick* j = MakeStick(true, 0.6f, 3);
  auto* knob = Make("knob")->AddComponent<eng::RectTransform>();
  j->image = knob;
  // The finger is 600 px out, inside the 900 px capture circle, so the stick takes it while the
  // knob stops at full deflection.
  Frame({Begin(kHome + Vector2(600, 0))});
  // Clamped to 300 px: (780, 810) from the top left.
  EXPECT_TRUE(Near(knob->anchorMin, {780.f / 1920, 1 - 810.f / 1080}, 1e-4f));
  // Both anchors sit on the same point, so the knob is moved and not stretched. Tolerance 0
  // demands that they are identical.
  EXPECT_TRUE(Near(knob->anchorMax, knob->anchorMin, 0));
  // The finger is still down here: disabling zeroes the direction and hides the knob at once,
  // without waiting for a step.
  j->SetEnabled(false);
  EXPECT_FALSE(knob->gameObject()->activeSelf());
  EXPECT_TRUE(Near(j->direction, {0, 0}));
  j->SetEnabled(true);
  EXPECT_TRUE(knob->gameObject()->activeSelf());
}

TEST_F(JoystickTest, TouchSwitchOffGivesNothingAndKeepsTheHold) {
  in_joystick* j = MakeStick(true, 0.6f, 3);
  Frame({Begin(kHome + Vector2(300, 0))});
  ASSERT_TRUE(Near(j->direction, {1, 0}));
  sc_info_simple::gui_enable = false;
  // The lift arrives while touches are switched off, so the stick does not see it. The direction
  // reads zero, but the hold ends only when a later frame with the switch on finds no finger.
  Frame({End(kHome + Vector2(300, 0))});
  Frame();
  EXPECT_TRUE(Near(j->direction, {0, 0}));
  EXPECT_TRUE(j->pressed);  // kept until the switch is on again
  sc_info_simple::gui_enable = true;
  Frame();
  EXPECT_FALSE(j->pressed);
}

// The layer's stick acts for the one the player controller reads.
TEST_F(JoystickTest, DoubleJoystickMirrorsTheOther) {
  auto* main_stick = Widget<in_joystick>("main", {0.75f, 0.5f, 0});
  main_stick->statical = true;
  main_stick->radius_max = 2;
  main_stick->SetEnabled(false);  // the player controller only reads it
  // The layer starts with a different position, floating mode and radius, so the matching values
  // after one frame must have been taken from the main stick.
  in_joystick* layer = MakeStick(false, 0.1f, 3);
  layer->double_joystick = main_stick;
  Frame();
  EXPECT_EQ(layer->transform()->localPosition(), main_stick->transform()->localPosition());
  EXPECT_TRUE(layer->statical);
  EXPECT_FLOAT_EQ(layer->radius_max, 2);
  // The main stick's position in pixels, 0.75 x 1920 and 0.5 x 1080. The layer was created
  // elsewhere and has to capture touches here.
  const Vector2 centre{1440, 540};
  const Script script = {{Begin(centre + Vector2(0, 200))}, {Move(centre + Vector2(-300, 300))}, {End(centre)}, {}};
  for (size_t f = 0; f < script.size(); ++f) {
    Play(script[f]);
    EXPECT_EQ(main_stick->direction, layer->direction) << "frame " << f;
    EXPECT_EQ(main_stick->in_side_touch_position, layer->in_side_touch_position) << "frame " << f;
    // The finger lands 200 px off the centre. Had the layer stayed floating, its centre would have
    // followed the landing by the second frame.
    EXPECT_TRUE(Near(layer->position1, centre, 0.1f)) << "frame " << f;
  }
  EXPECT_TRUE(Near(main_stick->direction, {0, 0}));
}

// The fixed test stick: size1 = 0.1 x 300 = 30 px, capture 90 px, full push 30 px, dead zone 0.5.
TEST_F(HudControlsTest, TestStickNeverFloatsAndDrawsItsDirection) {
  struct Row {
    const char* name;
    Vector2 push;  // from the centre
    Vector2 direction;
  };
  // Pushes are divided by 30 px: 15 / 30 = 0.5 equals the dead zone and gives zero, 16 / 30 = 0.53
  // passes. The corner at (60, 60) is about 85 px out, inside the 90 px circle, and each axis
  // clamps to 1; 91 px is outside.
  const std::vector<Row> rows = {
      {"full push", {30, 0}, {1, 0}},
      {"half push is the dead zone", {0, 15}, {0, 0}},
      {"past it", {0, -16}, {0, -0.53f}},
      {"corner", {60, 60}, {1, 1}},
      {"outside the capture circle", {91, 0}, {0, 0}},
  };
  auto* j = Widget<in_testjoystick>("test stick", {0.5f, 0.5f, 0}, {0.1f, 0.1f, 1});
  Frame();
  Frame();  // size1 comes from the scale of the frame before
  const Vector2 c{960, 540};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Frame({Begin(c + r.push)});
    EXPECT_TRUE(Near(j->GetDirection(), r.direction));
    // The centre stays put although each finger lands away from it, so every push in the table is
    // measured from the same point.
    EXPECT_TRUE(Near(j->position1, c));
    Frame({End(c + r.push)});
    // One empty frame after the lift lets the stick let go, so the next row begins with a fresh
    // landing.
    Frame();
  }
  Frame({Begin(c + Vector2(30, 0))});
  // The label is looked for by its text among all draw commands. The flag catches the case where
  // none matches, when the checks inside the loop would never run.
  bool labelled = false;
  for (const auto& cmd : Drawn().commands)
    if (cmd.text == "Direction(1.00, 0.00)") {
      labelled = true;
      EXPECT_EQ(cmd.rect, eng::Rect(1280, 540, 200, 100));
      EXPECT_EQ(cmd.text_color, eng::Color::black());
    }
  EXPECT_TRUE(labelled);
  sc_info_simple::gui_enable = false;
  Frame();
  EXPECT_TRUE(Near(j->GetDirection(), {0, 0}));
}

// ---- the drag area ----

TEST_F(HudControlsTest, TouchAreaReportsTheDragInsideOnly) {
  struct Row {
    const char* name;
    Script script;
    Vector2 last;  // move_delta after the last frame, y up
  };
  // Centred on (960, 540), 384 x 216.
  const Vector2 c{960, 540};
  // The delta is the finger's movement since the frame before, with y turned to point up: (12, 5)
  // on the screen reads (12, -5). When the finger leaves the rectangle the result is zero and not
  // the jump to the new place.
  const std::vector<Row> rows = {
      {"resting finger", {{Begin(c)}, {}}, {0, 0}},
      {"moving inside", {{Begin(c)}, {Move(c + Vector2(12, 5))}}, {12, -5}},
      {"moving outside the rectangle", {{Begin({100, 100})}, {Move({140, 100})}}, {0, 0}},
      {"moving out of it ends the drag", {{Begin(c)}, {Move({100, 100})}}, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* a = Widget<gui_touch_area>("area", {0.5f, 0.5f, 0}, {0.2f, 0.2f, 1});
    Frame();
    // Half the size off the centre gives the corner: 960 - 192 = 768 and 540 - 108 = 432.
    EXPECT_EQ(a->rect, eng::Rect(768, 432, 384, 216));
    for (const auto& f : r.script) Play(f);
    EXPECT_TRUE(Near(a->move_delta, r.last));
    eng::InputFeed::Clear();
    Frame();
    Destroy(a);
  }
}

TEST_F(HudControlsTest, TouchAreaPlacementAndSwitch) {
  auto* a = Widget<gui_touch_area>("area", {0.1f, 0.2f, 0}, {0.3f, 0.1f, 1});
  a->orintation = EnumOrintation::down_right;
  a->proporce = true;
  a->scale_axis = EnumGuiAxis::y;
  a->pixel_position = {10, 20};
  a->pixel_size = {4, 2};
  Frame();
  // Position (192 + 10, 216 + 20); size (0.3, 0.1) x 1080 + (4, 2); anchored at its lower right.
  EXPECT_TRUE(Near(a->size, {328, 110}));
  EXPECT_TRUE(Near(a->rect.position(), {202 - 328, 236 - 110}));
  // With no axis chosen both sides scale by this common length: 0.3 x 1000 + 4 = 304 and 0.1 x
  // 1000 + 2 = 102.
  a->scale_axis = EnumGuiAxis::none;  // (W + H) / 3 = 1000
  Frame();
  EXPECT_TRUE(Near(a->size, {304, 102}));
  a->orintation = EnumOrintation::top_left;
  // The new anchoring corner moves the rectangle in a step, so its centre is read after this frame
  // and not before.
  Frame();
  const Vector2 in = a->rect.center();
  Frame({Begin(in)});
  sc_info_simple::gui_enable = false;
  // The finger moves 5 px inside the rectangle, which would read (5, 0) with the switch on.
  Frame({Move(in + Vector2(5, 0))});
  EXPECT_TRUE(Near(a->move_delta, {0, 0}));
}

// ---- the swipe attack area: the right half, scale 1000 ----

class AttackAreaTest : public HudControlsTest {
 protected:
  gui_attack_area* MakeArea(float radius_max = 1) {
    // The area covers x from 960 to 1920 over the full height, so a landing at x 1200 is inside
    // and one at x 100 or 500 is not.
    auto* a = Widget<gui_attack_area>("attack", {0.5f, 0, 0}, {0.5f, 1, 1});
    a->radius_max = radius_max;
    Frame();  // the first frame has no rectangle yet
    return a;
  }
  // One token per frame: D down_pressed, P pressed, E pressed_end, '.' none.
  static std::string Flags(const gui_attack_area* a) {
    std::string s;
    if (a->down_pressed) s += 'D';
    if (a->pressed) s += 'P';
    if (a->pressed_end) s += 'E';
    return s.empty() ? "." : s;
  }
};

TEST_F(AttackAreaTest, SwipeFrameByFrame) {
  struct Row {
    const char* name;
    Script script;
    std::vector<std::string> flags;
    std::vector<Vector2> kick;
  };
  const Vector2 s{1200, 500};
  // D stays set for the whole swipe here, not just for the landing frame, and E joins it at the
  // lift. The kick is the finger minus the landing point in screen pixels with y down: (100, 900)
  // - (1200, 500) = (-1100, 400). Only the landing has to be inside the rectangle; a finger that
  // slides in later is not taken.
  const std::vector<Row> rows = {
      {"101 px: the kick comes one frame behind and holds through the lift",
       {{Begin(s)}, {Move(s + Vector2(101, 0))}, {}, {End(s + Vector2(101, 0))}, {}},
       {"DP", "DP", "DP", "DPE", "."},
       {{0, 0}, {0, 0}, {101, 0}, {101, 0}, {0, 0}}},
      {"100 px stays in the dead zone",
       {{Begin(s)}, {Move(s + Vector2(100, 0))}, {}, {End(s + Vector2(100, 0))}, {}},
       {"DP", "DP", "DP", "DPE", "."},
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"followed outside the rectangle",
       {{Begin(s)}, {Move({100, 900})}, {}, {End({100, 900})}},
       {"DP", "DP", "DP", "DPE"},
       {{0, 0}, {0, 0}, {-1100, 400}, {-1100, 400}}},
      {"landing outside starts nothing", {{Begin({100, 500})}, {Move(s)}, {}}, {".", ".", "."}, {{0, 0}, {0, 0}, {0, 0}}},
      {"a finger listed ahead that landed outside is passed over",
       {{Begin({100, 500}, 0)}, {Begin(s, 1)}, {Move({200, 500}, 0), Move(s - Vector2(0, 200), 1)}, {}},
       {".", "DP", "DP", "DP"},
       {{0, 0}, {0, 0}, {0, 0}, {0, -200}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui_attack_area* a = MakeArea();
    ASSERT_EQ(r.script.size(), r.flags.size());
    for (size_t f = 0; f < r.script.size(); ++f) {
      Play(r.script[f]);
      EXPECT_EQ(Flags(a), r.flags[f]) << "frame " << f;
      EXPECT_TRUE(Near(a->kick_direction, r.kick[f])) << "frame " << f;
    }
    // Rows can end with fingers down; they are dropped before the next area is made, so its first
    // script frame is a true landing.
    eng::InputFeed::Clear();
    Frame();
    Destroy(a);
  }
}

TEST_F(AttackAreaTest, PressTimerDelaysPressed) {
  gui_attack_area* a = MakeArea();
  a->press_timer_max = 0.25f;
  Frame();  // idle: the countdown is loaded
  const Vector2 s{1200, 500};
  std::string got;
  const Script script = {{Begin(s)}, {}, {}, {End(s)}, {}};
  // Steps of 0.125 s divide the 0.25 s timer exactly. D shows from the landing, P joins in the
  // third frame, two steps later, and the lift adds E.
  for (const auto& f : script) {
    Play(f, 0.125);
    got += Flags(a) + " ";
  }
  EXPECT_EQ(got, "D D DP DPE . ");
}

TEST_F(AttackAreaTest, ArrowFollowsTheSwipeAndHelpEndsAtTheFourth) {
  gui_attack_area* a = MakeArea();
  auto* arrow = Make("arrow")->AddComponent<eng::RectTransform>();
  auto* point = Make("point")->AddComponent<eng::RectTransform>();
  a->arrow = arrow;
  a->arrow_point = point;
  a->draw_help = true;
  const Vector2 s{1200, 500};
  // The first three swipes leave the help on and the stored fire_help at 0. The fourth turns the
  // help off and stores 1, and press_count stays at 3.
  for (int swipe = 1; swipe <= 4; ++swipe) {
    SCOPED_TRACE(swipe);
    Frame({Begin(s)});
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_TRUE(point->gameObject()->activeSelf());
    // The marker sits at the landing point, turned into bottom-up anchors: (1080 - 500) / 1080 =
    // 580 / 1080.
    EXPECT_TRUE(Near(point->anchorMin, {1200.f / 1920, 580.f / 1080}, 1e-4f));
    Frame({Move(s + Vector2(100, 0))});  // right on the screen: heading 90
    // The arrow reacts in the same frame as the move, while kick_direction lags one behind. The
    // 100 px swipe gives a length scale of 0.5, though the same distance is still in the kick's
    // dead zone. A positive z angle turns counter-clockwise, so pointing right is -90.
    EXPECT_NEAR(arrow->transform()->localScale().y, 0.5f, 1e-4f);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(arrow->transform()->localEulerAngles().z, -90), 0, 0.01f);
    Frame({End(s + Vector2(100, 0))});
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_EQ(a->draw_help, swipe < 4);
    EXPECT_EQ(eng::Settings::GetInt("fire_help"), swipe < 4 ? 0 : 1);
  }
  EXPECT_EQ(a->press_count, 3);
}

TEST_F(AttackAreaTest, ResetEndsTheSwipeAtOnce) {
  gui_attack_area* a = MakeArea();
  auto* arrow = Make("arrow")->AddComponent<eng::RectTransform>();
  a->arrow = arrow;
  const Vector2 s{1200, 500};
  Frame({Begin(s)});
  ASSERT_EQ(Flags(a), "DP");
  EXPECT_TRUE(Near(a->GetTouchPos(), s));
  // Reset works between frames: the flags and the arrow are already cleared when it returns, with
  // no step in between.
  a->Reset();
  EXPECT_EQ(Flags(a), ".");
  EXPECT_FALSE(a->draw_arrow);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  // The finger is no longer followed, so its lift ends nothing.
  Frame({End(s)});
  EXPECT_EQ(Flags(a), ".");
}

TEST_F(AttackAreaTest, TouchSwitchOffClearsFlagsAndKeepsTheSwipe) {
  gui_attack_area* a = MakeArea();
  const Vector2 s{1200, 500};
  Frame({Begin(s)});
  sc_info_simple::gui_enable = false;
  // The finger has not moved or lifted. The frame clears the landing flag, but the arrow state
  // stays on, so the swipe itself is kept.
  Frame();
  EXPECT_FALSE(a->down_pressed);
  EXPECT_TRUE(a->draw_arrow);
  sc_info_simple::gui_enable = true;
  // Once the switch is on again the same swipe is followed to its end, so the lift gives the usual
  // DPE and not a plain ".".
  Frame({End(s)});
  EXPECT_EQ(Flags(a), "DPE");
}

// ---- the fire button: centre (1536, 756), scale 300 ----

constexpr Vector2 kFire{1536, 756};

class FireButtonTest : public HudControlsTest {
 protected:
  gui_button_fire* MakeFire(float press_timer_max = 0, float radius_min = 1, float radius_max = 3) {
    auto* b = Widget<gui_button_fire>("fire", {0.8f, 0.7f, 0});
    b->press_timer_max = press_timer_max;
    b->radius_min = radius_min;
    b->radius_max = radius_max;
    // The loop is bounded, so a button that never becomes available leads to a failed expectation
    // and not to an endless test.
    for (int i = 0; i < 20 && !b->can_pressed; ++i) Frame();  // the first check comes after 0.3 s
    return b;
  }
  static std::string Flags(const gui_button_fire* b) {
    std::string s;
    if (b->down_pressed) s += 'D';
    if (b->pressed) s += 'P';
    if (b->pressed_end) s += 'E';
    return s.empty() ? "." : s;
  }
};

TEST_F(FireButtonTest, PressesPerScript) {
  struct Row {
    const char* name;
    float press_timer_max;
    double dt;
    Script script;
    std::vector<std::string> flags;
    std::vector<Vector2> kick;
  };
  // D marks just the landing frame here, and the kick follows the finger in the same frame.
  // Landing must be within radius_min x 300 = 300 px; once held, the limit is 1.5 x 3 x 300 = 1350
  // px, and one pixel more drops the press with no E. A timer of 0.5 at 0.125 per frame runs out
  // after four frames, so P comes in the fifth. A finger that slid on never gives P, yet its lift
  // gives E.
  const std::vector<Row> rows = {
      {"no timer: pressed as it lands",
       0,
       kDt,
       {{Begin(kFire)}, {Move(kFire + Vector2(150, 0))}, {End(kFire + Vector2(150, 0))}, {}},
       {"DP", "P", "PE", "."},
       {{0, 0}, {150, 0}, {150, 0}, {0, 0}}},
      {"within a third of the radius is no direction",
       0,
       kDt,
       {{Begin(kFire)}, {Move(kFire + Vector2(0, 100))}},
       {"DP", "P"},
       {{0, 0}, {0, 0}}},
      {"held far out within 1.5 x radius_max",
       0,
       kDt,
       {{Begin(kFire - Vector2(250, 0))}, {Move(kFire - Vector2(1350, 0))}, {Move(kFire - Vector2(1351, 0))}},
       {"DP", "P", "."},
       {{-250, 0}, {-1350, 0}, {0, 0}}},
      {"a countdown of 0.5: pressed in the frame after it runs out",
       0.5f,
       0.125,
       {{Begin(kFire)}, {}, {}, {}, {}, {End(kFire)}, {}},
       {"D", ".", ".", ".", "P", "PE", "."},
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"sliding on from outside",
       0,
       kDt,
       {{Begin(kFire + Vector2(0, 400))}, {Move(kFire + Vector2(150, 0))}, {End(kFire + Vector2(150, 0))}},
       {".", ".", "E"},
       {{0, 0}, {0, 0}, {0, 0}}},
      {"landing outside the idle circle", 0, kDt, {{Begin(kFire + Vector2(301, 0))}, {}}, {".", "."}, {{0, 0}, {0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui_button_fire* b = MakeFire(r.press_timer_max);
    // While can_pressed is false touches are ignored, so the flag checks below would fail for the
    // wrong reason.
    ASSERT_TRUE(b->can_pressed);
    for (size_t f = 0; f < r.script.size(); ++f) {
      Play(r.script[f], r.dt);
      EXPECT_EQ(Flags(b), r.flags[f]) << "frame " << f;
      EXPECT_TRUE(Near(b->kick_direction, r.kick[f])) << "frame " << f;
    }
    eng::InputFeed::Clear();
    Frame();
    Destroy(b);
  }
}

TEST_F(FireButtonTest, AvailabilityFollowsTheRepeatingCheck) {
  // Built by hand because MakeFire waits until the button is available, and this test needs the
  // time before that.
  auto* b = Widget<gui_button_fire>("fire", {0.8f, 0.7f, 0});
  Frame();
  Frame({Begin(kFire)});
  EXPECT_FALSE(b->can_pressed);
  EXPECT_EQ(Flags(b), ".");  // just shown: touches are ignored
  // The ignored finger is lifted first, so the wait runs without a touch and the later landing is
  // a new one.
  Frame({End(kFire)});
  int frames = 0;
  while (!b->can_pressed && frames < 30) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(b->can_pressed);
  // The number of frames waited, turned into seconds, must stay within the first check's delay;
  // the small margin absorbs rounding.
  EXPECT_LE(frames * kDt, 0.3 + 1e-6);
  Frame({Begin(kFire)});
  EXPECT_EQ(Flags(b), "DP");
  Frame({End(kFire)});
  // Hidden, the next check (within 1 s) turns it off; shown again it waits up to 0.3 s.
  b->gameObject()->SetActive(false);
  for (int i = 0; i < 51; ++i) Frame();
  // The flag changes although the object is inactive, so the repeating check goes on while the
  // button is hidden.
  EXPECT_FALSE(b->can_pressed);
  b->gameObject()->SetActive(true);
  frames = 0;
  while (!b->can_pressed && frames < 30) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(b->can_pressed);
  EXPECT_LE(frames * kDt, 0.3 + 1e-6);
}

TEST_F(FireButtonTest, RadiusMaxRaisedToRadiusMinFreezesTheKnob) {
  // The arguments are radius_min 2 and radius_max 1. The frames run inside MakeFire have already
  // raised the maximum to 2 when the helper returns.
  gui_button_fire* b = MakeFire(0, 2, 1);
  EXPECT_FLOAT_EQ(b->radius_max, 2);
  Frame({Begin(kFire + Vector2(100, 0))});
  // 400 px is within the held limit of 1.5 x 2 x 300 = 900 px, so the kick still follows the
  // finger while the knob's position2 stays on the centre.
  Frame({Move(kFire + Vector2(400, 0))});
  EXPECT_TRUE(Near(b->kick_direction, {400, 0}));
  EXPECT_TRUE(Near(b->position2, b->position1));
}

TEST_F(FireButtonTest, KnobImageAndEnableState) {
  gui_button_fire* b = MakeFire();
  auto* knob = Make("knob")->AddComponent<eng::RectTransform>();
  b->image = knob;
  // 600 px is outside the 300 px idle circle, so the landing is not taken and the knob rests at
  // the button's own place, (0.8, 0.3) in bottom-up anchors.
  Frame({Begin(kFire - Vector2(600, 0))});  // outside: no knob travel
  EXPECT_TRUE(Near(knob->anchorMin, {1536.f / 1920, 1 - 756.f / 1080}, 1e-4f));
  Frame({End(kFire - Vector2(600, 0))});
  Frame({Begin(kFire)});
  // The press started on the button, so at 500 px it is still held. The knob stops at 1536 - 300 =
  // 1236, while GetTouchPos below reports the finger's real position.
  Frame({Move(kFire - Vector2(500, 0))});  // clamped to 300 px
  EXPECT_TRUE(Near(knob->anchorMin, {1236.f / 1920, 1 - 756.f / 1080}, 1e-4f));
  EXPECT_TRUE(Near(b->GetTouchPos(), kFire - Vector2(500, 0)));
  b->SetEnabled(false);
  EXPECT_FALSE(b->pressed);
  EXPECT_FALSE(knob->gameObject()->activeSelf());
  b->SetEnabled(true);
  EXPECT_TRUE(knob->gameObject()->activeSelf());
}

TEST_F(FireButtonTest, TouchSwitchOffChangesNothing) {
  gui_button_fire* b = MakeFire();
  Frame({Begin(kFire)});
  ASSERT_EQ(Flags(b), "DP");
  sc_info_simple::gui_enable = false;
  // Unlike the attack area, which clears its flags in this state, the fire button keeps DP from
  // the frame before. The 200 px move is not read either, so the kick stays zero.
  Frame({Move(kFire + Vector2(200, 0))});
  EXPECT_EQ(Flags(b), "DP");  // last frame's flags stay
  EXPECT_TRUE(Near(b->kick_direction, {0, 0}));
}

}  // namespace
