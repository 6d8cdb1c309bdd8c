// The immediate-mode GUI, headless: passes, clicks, depth, disabled GUI, sliders, text
// fields, scroll views, styles, automatic layout, rich text and coordinates.
#include "engine/core/fields.h"
#include "engine/gui/gui.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/rich_text.h"
#include "engine/text/text.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::GUIStyle;
using eng::Rect;
using eng::TextAnchor;
using eng::Vector2;
namespace GUI = eng::GUI;
namespace GUILayout = eng::GUILayout;
namespace Feed = eng::InputFeed;
using GUI::DrawKind;

// Draws whatever the test hands it.
class Drawer : public eng::Behaviour {
  // OnGUI below hands control to a callable, so a test writes its GUI code inline. The base class
  // and the macro make it a component that Make(...)->AddComponent can attach, and the engine then
  // calls it on its GUI passes.
  ENG_COMPONENT(Drawer, eng::Behaviour)
 public:
  // An empty function is allowed: OnGUI checks it before the call.
  std::function<void()> gui;
  // Not owned. While it is null, OnGUI leaves GUI::skin as the pass set it up, which
  // StateIsResetForEachComponent relies on to see the default skin.
  eng::GuiSkin* skin = nullptr;
  // Runs once per pass, not once per frame: a quiet frame calls it for Layout and again for
  // Repaint, and each input event adds two more calls. Test lambdas must therefore count clicks on
  // a control's return value and not on the call itself. The skin goes in first, so the lambda can
  // still replace it.
  void OnGUI() override {
    if (skin) GUI::skin = skin;
    if (gui) gui();
  }
};
ENG_DEFINE_COMPONENT(Drawer)

constexpr int kW = 800, kH = 600;

// The name matters because draw commands report it as style_name, and tests tell styles apart by
// it. White text leaves the tint visible unchanged in text colours: a tint alpha of 0.4 gives a
// text alpha of 0.4.
GUIStyle Plain(const char* name) {
  GUIStyle s;
  s.name = name;
  s.normal.textColor = Color::white();
  return s;
}

// Fixture for the headless GUI tests. A test installs its GUI code with Draw, feeds input through
// helpers that each run a frame, then checks captured variables or the recorded draw list.
class GuiTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixes the height that Up flips against and that the screen-edge tests count on; one test
    // changes it midway.
    eng::Screen::SetSize(kW, kH);
    // No padding or margins unless a test sets them, so rectangles are easy to predict.
    skin.box = Plain("box");
    skin.button = Plain("button");
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.label = Plain("label");
    skin.textField = Plain("textField");
    skin.horizontalSlider = Plain("horizontalSlider");
    skin.horizontalSliderThumb = Plain("horizontalSliderThumb");
    // The slider test builds on this width: a 200 px track less a 20 px thumb leaves 180 px of
    // travel.
    skin.horizontalSliderThumb.fixedWidth = 20;
    skin.horizontalScrollbar = Plain("horizontalScrollbar");
    // The two bar thicknesses of 10 feed straight into the scroll view numbers: a 200 x 100 view
    // shows 190 across beside a vertical bar and 90 down above a horizontal one.
    skin.horizontalScrollbar.fixedHeight = 10;
    skin.horizontalScrollbarThumb = Plain("horizontalScrollbarThumb");
    skin.verticalScrollbar = Plain("verticalScrollbar");
    skin.verticalScrollbar.fixedWidth = 10;
    skin.verticalScrollbarThumb = Plain("verticalScrollbarThumb");
    skin.scrollView = Plain("scrollView");
  }
  // The callable is stored and run on later frames, so whatever it captures by reference must
  // outlive those frames. Nothing is drawn until the next Frames call, which lets a caller adjust
  // the returned Drawer first. The Drawer points at the fixture's own skin, so edits made through
  // GUI::skin persist between frames.
  Drawer* Draw(std::function<void()> gui) {
    auto* d = Make("gui")->AddComponent<Drawer>();
    d->skin = &skin;
    d->gui = std::move(gui);
    return d;
  }
  // Touch input takes GUI points (top-left origin) and feeds them bottom-up, as devices do.
  static Vector2 Up(Vector2 gui) { return {gui.x, static_cast<float>(eng::Screen::height()) - gui.y}; }
  // Feeds the touch and runs one frame, so its effect can be checked as soon as the call returns.
  // The flip uses the screen height at the time of the call: with height 600, GUI y 120 is fed as
  // 480.
  void Press(Vector2 p, int finger = 0) {
    Feed::TouchBegin(finger, Up(p));
    Frames(1);
  }
  void Move(Vector2 p, int finger = 0) {
    Feed::TouchMove(finger, Up(p));
    Frames(1);
  }
  void Release(Vector2 p, int finger = 0) {
    Feed::TouchEnd(finger, Up(p));
    Frames(1);
  }
  // Press and release fall in separate frames, so a tap costs two frames.
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }
  // The text reaches whichever field has focus during the one frame run here; with no focus it is
  // lost and is not kept for a later tap.
  void Type(const std::string& text) {
    Feed::Text(text);
    Frames(1);
  }
  // Holds the commands of the latest frame. After running more frames, tests look a command up
  // again instead of keeping the earlier pointer.
  static const GUI::DrawList& Drawn() { return GUI::LastFrameDrawList(); }

  // Shared by pointer with the Drawers that Draw makes, and rebuilt for each test because gtest
  // constructs a new fixture object per test.
  eng::GuiSkin skin;
};

// ---- passes

TEST_F(GuiTest, OnePassPerEventEachAfterItsLayout) {
  // Collects the event type of each OnGUI call, so the vector is the exact pass sequence.
  std::vector<GUI::EventType> seen;
  Draw([&] { seen.push_back(GUI::CurrentEvent().type); });
  Frames(1);
  using T = GUI::EventType;
  EXPECT_EQ(seen, (std::vector<T>{T::Layout, T::Repaint}));
  seen.clear();
  Feed::TouchBegin(0, {10, 10});
  Feed::Text("a");
  Frames(1);
  // Two events in one frame are not merged: each gets its own Layout pass just before it, and the
  // frame still ends with one Layout and Repaint pair. That makes six calls in all.
  EXPECT_EQ(seen, (std::vector<T>{T::Layout, T::MouseDown, T::Layout, T::TextInput, T::Layout, T::Repaint}));
  EXPECT_EQ(GUI::CurrentEvent().type, T::None);  // outside the pass
}

// The first component changes the GUI globals and restores none of them. The second draws with
// whatever it is given, so a value leaking across would show up in its box.
TEST_F(GuiTest, StateIsResetForEachComponent) {
  eng::GuiSkin other = skin;
  other.box.name = "other box";
  Draw([&] {
    GUI::color = Color::red();
    GUI::enabled = false;
    GUI::depth = 4;
    GUI::skin = &other;
    GUI::RotateAroundPivot(30, {10, 10});
    GUI::Box({0, 0, 10, 10}, "first");
  });
  auto* second = Draw([] { GUI::Box({0, 0, 10, 10}, "second"); });
  second->skin = nullptr;  // takes whatever the pass gives it
  Frames(1);
  const auto* a = Drawn().Find(DrawKind::Box, "first");
  const auto* b = Drawn().Find(DrawKind::Box, "second");
  ASSERT_TRUE(a && b);
  // Red tint with alpha 1, halved because GUI::enabled was false when the box was drawn.
  EXPECT_EQ(a->tint, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(a->style_name, "other box");
  EXPECT_EQ(a->depth, 4);
  EXPECT_NEAR(a->angle, 30, 1e-3);
  EXPECT_EQ(b->tint, Color::white());
  EXPECT_EQ(b->style_name, GUI::DefaultSkin().box.name);
  EXPECT_EQ(b->depth, 0);
  EXPECT_EQ(b->angle, 0);
  EXPECT_TRUE(b->matrix == eng::Matrix4x4::identity());
}

// ---- clicks

TEST_F(GuiTest, ButtonFiresOnPressAndReleaseInsideIt) {
  const Rect button{100, 100, 200, 50};
  // The button covers x 100..300 and y 100..150, so the first two points lie inside it and the
  // third is clear of it.
  const Vector2 in{150, 120}, in2{280, 140}, out{400, 300};
  struct Case {
    const char* name;
    std::function<void()> input;
    int clicks;
  };
  // What decides a click is where the press began and where the release happens; the path between
  // them does not matter. A press outside cannot become a click by sliding in, and a cancelled
  // touch counts as no release.
  const Case cases[] = {
      {"tap", [&] { Tap(in); }, 1},
      {"press, move inside, release inside", [&] { Press(in), Move(in2), Release(in2); }, 1},
      {"drag that leaves", [&] { Press(in), Move(out), Release(out); }, 0},
      {"drag that leaves and comes back", [&] { Press(in), Move(out), Move(in2), Release(in2); }, 1},
      {"press outside, release inside", [&] { Press(out), Move(in), Release(in); }, 0},
      {"cancelled touch", [&] { Press(in), Feed::TouchCancel(0), Frames(2); }, 0},
      {"mouse click",
       [&] {
         Feed::MouseDown(0, Up(in)), Frames(1);
         Feed::MouseUp(0, Up(in)), Frames(1);
       },
       1},
      {"right mouse button",
       [&] {
         // Button index 1 goes through the same press and release inside the rectangle as the
         // mouse case above, yet must not click.
         Feed::MouseDown(1, Up(in)), Frames(1);
         Feed::MouseUp(1, Up(in)), Frames(1);
       },
       0},
      {"two taps", [&] { Tap(in), Tap(in2); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Drawer of the previous case captured that iteration's variables by reference, so it has
    // to be gone, along with input still queued, before new frames run.
    eng::Runtime::Reset();
    Feed::Clear();
    int clicks = 0;
    Draw([&] {
      if (GUI::Button(button, "")) ++clicks;
    });
    Frames(1);
    c.input();
    // Extra quiet frames after the input would expose a click that is reported twice or arrives
    // late.
    Frames(3);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// The return value is true in the very frame that handles the release, with no frame of delay: the
// count is 0 after the press and 1 straight after Release.
TEST_F(GuiTest, ButtonFiresInTheFrameOfTheRelease) {
  int clicks = 0;
  Draw([&] {
    if (GUI::Button({0, 0, 100, 100}, "ok")) ++clicks;
  });
  Frames(1);
  Press({50, 50});
  EXPECT_EQ(clicks, 0);
  Release({50, 50});
  EXPECT_EQ(clicks, 1);
  // The frame that reports the click still draws the button.
  ASSERT_TRUE(Drawn().Find(DrawKind::Button, "ok"));
}

TEST_F(GuiTest, FrontMostOfOverlappingButtonsTakesTheClick) {
  // A at (100, 100, 200, 100), B at (200, 150, 200, 100): they overlap in (200..300, 150..200).
  struct Case {
    const char* name;
    int depth_a, depth_b;
    bool b_first;  // call order
    bool same_component;
    Vector2 tap;
    const char* fired;  // "", "A" or "B"
  };
  // The shared tap point (250, 175) lies in both rectangles, so just one may fire. A lower depth
  // wins whatever the call order; at equal depth the later call wins, since it is drawn on top.
  // The point (350, 230) is beyond A's right and bottom edges, so B gets it although A is in
  // front.
  const Case cases[] = {
      {"lower depth in front, drawn first", 0, 1, false, true, {250, 175}, "A"},
      {"lower depth in front, drawn last", 1, 0, false, true, {250, 175}, "B"},
      {"negative depth", -3, 0, true, true, {250, 175}, "A"},
      {"equal depth: the one drawn last", 0, 0, false, true, {250, 175}, "B"},
      {"equal depth, other order", 0, 0, true, true, {250, 175}, "A"},
      {"across components", 0, 5, true, false, {250, 175}, "A"},
      {"the part of the back one not covered", 0, 1, false, true, {350, 230}, "B"},
      {"neither", 0, 1, false, true, {50, 50}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Feed::Clear();
    std::string fired;
    // Each lambda sets its own depth before drawing, because GUI::depth stays in force for later
    // controls of the same component.
    const auto a = [&] {
      GUI::depth = c.depth_a;
      if (GUI::Button({100, 100, 200, 100}, "A")) fired += "A";
    };
    const auto b = [&] {
      GUI::depth = c.depth_b;
      if (GUI::Button({200, 150, 200, 100}, "B")) fired += "B";
    };
    if (c.same_component) {
      Draw([&] { c.b_first ? (b(), a()) : (a(), b()); });
    } else {
      // The two lambdas have different types, so one branch is wrapped in std::function to give
      // the conditional a common type. Both lambdas live to the end of the iteration, past the
      // frames that use their captures.
      Draw(c.b_first ? std::function<void()>(b) : a);
      Draw(c.b_first ? std::function<void()>(a) : b);
    }
    Frames(1);
    Tap(c.tap);
    EXPECT_EQ(fired, c.fired);
  }
}

// Commands are stored in call order, and DrawOrder gives indices into them sorted for painting.
// Depth 2 comes first (a, c), then 0 (b, e), then -1 (d), with call order kept inside each depth:
// "acbed".
TEST_F(GuiTest, DrawOrderIsBackToFrontByDepthThenCallOrder) {
  Draw([] {
    for (auto [d, t] : {std::pair{2, "a"}, {0, "b"}, {2, "c"}, {-1, "d"}, {0, "e"}}) {
      GUI::depth = d;
      GUI::Box({0, 0, 1, 1}, t);
    }
  });
  Frames(1);
  std::string order;
  for (size_t i : Drawn().DrawOrder()) order += Drawn().commands[i].text;
  EXPECT_EQ(order, "acbed");
}

// Sends each kind of control the input that would change it when enabled, then checks that the
// values stay put and the drawing is dimmed.
TEST_F(GuiTest, DisabledGuiTakesNoInputAndDrawsAtHalfOpacity) {
  bool on = false;
  int clicks = 0;
  float value = 0;
  std::string text;
  Draw([&] {
    // Read on every pass, so flipping the flag between frames enables or disables the GUI without
    // building a new Drawer.
    GUI::enabled = on;
    GUI::color = Color(1, 1, 1, 0.8f);
    if (GUI::Button({0, 0, 100, 50}, "b")) ++clicks;
    value = GUI::HorizontalSlider({0, 100, 200, 20}, value, 0, 100);
    text = GUI::TextField({0, 200, 200, 30}, text, 20);
  });
  Frames(1);
  Tap({50, 25});
  // Enabled, this drag would take the slider to its end: grabbed 10 px into the thumb and moved
  // 180 px, which is the full travel of 200 less 20.
  Press({10, 110}), Move({190, 110}), Release({190, 110});
  Tap({50, 215});
  Type("abc");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(text, "");
  const auto* b = Drawn().Find(DrawKind::Button, "b");
  ASSERT_TRUE(b);
  // The tint's own alpha 0.8 times one half for the disabled state gives 0.4. The same factor must
  // reach the style's text colour and each rich text run.
  EXPECT_FLOAT_EQ(b->tint.a, 0.4f);
  EXPECT_FLOAT_EQ(b->text_color.a, 0.4f);
  ASSERT_FALSE(b->lines.empty());
  EXPECT_FLOAT_EQ(b->lines[0].runs[0].color.a, 0.4f);

  // A press begun while enabled does not fire once the GUI is disabled before the release.
  on = true;
  Press({50, 25});
  on = false;
  Release({50, 25});
  EXPECT_EQ(clicks, 0);
  on = true;
  Tap({50, 25});
  // The press that was cut off leaves nothing behind: one full tap afterwards gives exactly one
  // click.
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Drawn().Find(DrawKind::Button, "b")->tint.a, 0.8f);
}

// ---- slider

TEST_F(GuiTest, SliderFollowsTheDragWithinItsRange) {
  // Track 200 wide, thumb 20 wide: the thumb's left edge travels x 100..280.
  float value = 25;
  // The range is captured by reference, so it can be reversed later in the test while the same
  // Drawer keeps running.
  float left = 0, right = 100;
  Draw([&] { value = GUI::HorizontalSlider({100, 100, 200, 20}, value, left, right); });
  Frames(1);
  const auto* thumb = Drawn().Find(DrawKind::SliderThumb);
  ASSERT_TRUE(thumb);
  // Value 25 of 0..100 is a quarter of the way: 100 + 45 = 145 for the thumb's left edge.
  EXPECT_FLOAT_EQ(thumb->rect.x, 100 + 0.25f * 180);

  // Grab the thumb 5 px from its left edge: it does not jump, then follows the finger.
  const float grab = thumb->rect.x + 5;
  Press({grab, 110});
  EXPECT_FLOAT_EQ(value, 25);
  // Moving 90 of the 180 px of travel adds half the range, 25 + 50 = 75. The offset inside the
  // thumb is kept during the drag, otherwise the 5 px grab would shift the result.
  Move({grab + 90, 115});
  EXPECT_FLOAT_EQ(value, 75);
  Move({grab + 400, 300});  // far past the end and off the track: still dragging
  EXPECT_FLOAT_EQ(value, 100);
  Move({0, 110});
  EXPECT_FLOAT_EQ(value, 0);
  Release({0, 110});
  Move({300, 110});
  EXPECT_FLOAT_EQ(value, 0);  // released: no longer follows

  // A press on the track centres the thumb under the finger.
  Press({100 + 10 + 90, 105});
  // The finger is at x 200, so a centred thumb has its left edge at 190. That is 90 of 180 px
  // along, hence 50.
  EXPECT_FLOAT_EQ(value, 50);
  Release({200, 105});

  // A reversed range runs right to left; values outside come back into it.
  left = 10, right = -10, value = 50;
  // No input is needed here: the call itself brings 50 into the range -10..10, at the nearer end,
  // 10.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 10);
  Tap({100 + 10 + 180, 105});
  // The tap at x 290 puts the thumb's left edge at 280, the end of its travel, which stands for
  // the right value, -10.
  EXPECT_FLOAT_EQ(value, -10);
}

// ---- text field

TEST_F(GuiTest, TextFieldTakesFocusByTapAndEdits) {
  // The fields hold no text of their own between calls: each string is passed in and replaced by
  // the result on every pass.
  std::string a, b;
  Draw([&] {
    a = GUI::TextField({0, 0, 300, 30}, a, 20);
    b = GUI::TextField({0, 100, 300, 30}, b, -1);
  });
  Frames(1);
  Type("ignored");  // nothing focused
  EXPECT_EQ(a, "");
  Press({10, 10});
  EXPECT_FALSE(Drawn().All(DrawKind::TextField)[0]->focused);  // a tap: press and release
  Release({10, 10});
  ASSERT_TRUE(Drawn().All(DrawKind::TextField)[0]->focused);
  // Nineteen ASCII letters and one Cyrillic letter of two bytes, which together fill the limit of
  // 20 exactly.
  Type("0123456789abcdefghi\xD0\x96");
  Feed::KeyDown(eng::KeyCode::Backspace);
  Frames(1);
  EXPECT_EQ(a, "0123456789abcdefghi");  // the whole two-byte letter went
  // This release is queued without a frame of its own and is handled in the frame that Type runs
  // next.
  Feed::KeyUp(eng::KeyCode::Backspace);
  Type("j\n\tk");  // one line: control characters are dropped; "k" would be the 21st
  EXPECT_EQ(a, "0123456789abcdefghij");
  EXPECT_EQ(b, "");
  const auto* drawn = Drawn().All(DrawKind::TextField)[0];
  EXPECT_EQ(drawn->text, a);
  // The caret sits after the last character. The text is plain ASCII here, so bytes and characters
  // give the same number.
  EXPECT_EQ(drawn->caret, a.size());
  EXPECT_TRUE(drawn->clipped);
  EXPECT_EQ(drawn->clip, Rect(0, 0, 300, 30));
}

// The limit counts neither bytes nor code points. A Cyrillic letter takes two UTF-8 bytes but one
// unit, so it fits after 19 letters; an emoji takes two units, would make 21, and is refused
// whole. Typed text is cut where the limit is reached, so "yz" adds its "y", and a limit of -1
// takes everything.
TEST_F(GuiTest, TextFieldLimitCountsUtf16Units) {
  struct Case {
    const char* name;
    std::string start, typed, result;
    int limit;
  };
  const std::string nineteen(19, 'x'), twenty(20, 'x');
  const Case cases[] = {
      {"21st letter refused", twenty, "y", twenty, 20},
      {"fills up to the limit", nineteen, "yz", nineteen + "y", 20},
      {"emoji needs two units", nineteen, "\xF0\x9F\x98\x80", nineteen, 20},
      {"Cyrillic is one unit", nineteen, "\xD0\x96", nineteen + "\xD0\x96", 20},
      {"no limit", twenty, "yz", twenty + "yz", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Feed::Clear();
    std::string text = c.start;
    Draw([&] { text = GUI::TextField({0, 0, 300, 30}, text, c.limit); });
    Frames(1);
    // Each case starts from a reset runtime, so the field must be given focus again. The tap is
    // near the left edge, yet the typed text lands at the end.
    Tap({5, 5});
    Type(c.typed);
    EXPECT_EQ(text, c.result);
  }
}

// Focus moves from a to b with the second tap and is dropped by the third, which hits neither
// field. Each typed digit shows who had focus at that moment, and "3" ends up nowhere.
TEST_F(GuiTest, TextFieldLosesFocusToAPressElsewhere) {
  std::string a, b;
  Draw([&] {
    a = GUI::TextField({0, 0, 300, 30}, a, 20);
    b = GUI::TextField({0, 100, 300, 30}, b, 20);
  });
  Frames(1);
  Tap({5, 5});
  Type("1");
  Tap({5, 105});
  Type("2");
  Tap({500, 500});
  Type("3");
  EXPECT_EQ(a, "1");
  EXPECT_EQ(b, "2");
  for (const auto* f : Drawn().All(DrawKind::TextField)) EXPECT_FALSE(f->focused);
}

// ---- scroll views

TEST_F(GuiTest, ScrollViewClampsItsOffset) {
  // View 200 x 100; bars 10 thick.
  struct Case {
    const char* name;
    Rect content;
    Vector2 asked;
    bool force_h, force_v, no_v_bar;
    Vector2 offset;
    bool bar_h, bar_v;
  };
  // The largest offset is the content size less the visible size on each axis, after the bars have
  // taken their room. With both bars the 200 x 100 view shows 190 x 90, so content of 195 x 300
  // scrolls up to (5, 210). Offsets are in content coordinates: a content rect starting at y 50
  // has 50 as its smallest offset, so asking for 0 gives 50.
  const Case cases[] = {
      {"content fits: always 0", {0, 0, 150, 80}, {30, 40}, false, false, false, {0, 0}, false, false},
      {"taller: up to content minus visible", {0, 0, 150, 300}, {0, 1000}, false, false, false, {0, 200}, false, true},
      {"negative: 0", {0, 0, 150, 300}, {-5, -50}, false, false, false, {0, 0}, false, true},
      {"in range: kept", {0, 0, 150, 300}, {0, 123}, false, false, false, {0, 123}, false, true},
      // The vertical bar narrows the view to 190, so content 195 wide needs the other bar too.
      {"the vertical bar brings the horizontal one",
       {0, 0, 195, 300},
       {99, 999},
       false,
       false,
       false,
       {5, 210},
       true,
       true},
      {"forced bars take room", {0, 0, 150, 80}, {99, 99}, true, true, false, {0, 0}, true, true},
      {"forced bars on taller content", {0, 0, 150, 300}, {0, 999}, true, true, false, {0, 210}, true, true},
      {"an empty bar style: no bar, full height",
       {0, 0, 150, 300},
       {0, 999},
       false,
       false,
       true,
       {0, 200},
       false,
       false},
      {"content rect with an origin", {0, 50, 150, 300}, {0, 0}, false, false, false, {0, 50}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Vector2 got;
    Draw([&] {
      // The conditional yields a temporary copy in both cases, and binding it to a const reference
      // keeps it alive until the lambda returns, past the call that uses it.
      const GUIStyle& v = c.no_v_bar ? GUIStyle() : skin.verticalScrollbar;
      // The raw requested offset goes in on every pass instead of the returned one, so the
      // clamping is exercised each time.
      got = GUI::BeginScrollView({50, 50, 200, 100}, c.asked, c.content, c.force_h, c.force_v, skin.horizontalScrollbar,
                                 v);
      GUI::EndScrollView();
    });
    Frames(1);
    EXPECT_EQ(got, c.offset);
    int h = 0, v = 0;
    // The conditional picks which counter to increment, so one loop counts both directions of
    // track.
    for (const auto* t : Drawn().All(DrawKind::ScrollbarTrack)) ++(t->vertical ? v : h);
    EXPECT_EQ(h, c.bar_h ? 1 : 0);
    EXPECT_EQ(v, c.bar_v ? 1 : 0);
  }
}

// Inside the view, controls use content coordinates, and a point lands on screen at view origin
// plus point less scroll offset. The label's y is 50 + 100 - 60 = 90 and its x is 50 + 10 = 60.
TEST_F(GuiTest, ScrollViewClipsAndPlacesContentInContentCoordinates) {
  Vector2 scroll{0, 60};
  int clicks = 0;
  Draw([&] {
    scroll = GUI::BeginScrollView({50, 50, 200, 100}, scroll, {0, 0, 150, 400});
    GUI::Label({10, 100, 50, 20}, "inside");
    // Content y 20..100 shows at screen y 10..90: its top part is above the view.
    if (GUI::Button({0, 20, 150, 80}, "partly hidden")) ++clicks;
    GUI::EndScrollView();
    GUI::Label({0, 0, 10, 10}, "after");
  });
  Frames(1);
  const auto* inside = Drawn().Find(DrawKind::Label, "inside");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->rect, Rect(60, 90, 50, 20));
  EXPECT_TRUE(inside->clipped);
  // The clip is the view less the 10 px vertical bar. Content 150 wide fits in the remaining 190,
  // so there is no horizontal bar and the full height of 100 stays.
  EXPECT_EQ(inside->clip, Rect(50, 50, 190, 100));
  // EndScrollView must undo both the clip and the offset, or later controls would be cut and
  // moved.
  EXPECT_FALSE(Drawn().Find(DrawKind::Label, "after")->clipped);

  Tap({100, 30});  // on the button, but above the view
  EXPECT_EQ(clicks, 0);
  Tap({100, 70});  // on the visible part
  EXPECT_EQ(clicks, 1);
  Tap({245, 70});  // on the scroll bar, which covers the button's right end
  EXPECT_EQ(clicks, 1);
}

// One pixel of thumb travel is worth 300 / 75 = 4 px of offset. Dragging 30 px from the grab point
// gives 120, and dragging far beyond the track stops at 300, where the thumb's top is 100 - 25 =
// 75.
TEST_F(GuiTest, ScrollBarThumbDragsTheOffset) {
  // Visible 100 of 400: the thumb is 25 long and travels 75 px for 300 px of offset.
  Vector2 scroll;
  Draw([&] {
    scroll = GUI::BeginScrollView({0, 0, 200, 100}, scroll, {0, 0, 100, 400});
    GUI::EndScrollView();
  });
  Frames(1);
  const auto* thumb = Drawn().Find(DrawKind::ScrollbarThumb);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->rect, Rect(190, 0, 10, 25));
  Press({195, 10});
  Move({195, 40});
  EXPECT_FLOAT_EQ(scroll.y, 120);
  Move({195, 400});
  EXPECT_FLOAT_EQ(scroll.y, 300);
  Release({195, 400});
  EXPECT_EQ(Drawn().Find(DrawKind::ScrollbarThumb)->rect.y, 75);

  // The wheel acts on the view under the pointer, so the mouse is placed over it first. Two wheel
  // units take 40 off the offset, from 300 to 260.
  Feed::MouseMove(Up({100, 50}));
  Feed::Scroll({0, 2});  // wheel away from the user: back towards the top
  Frames(1);
  EXPECT_FLOAT_EQ(scroll.y, 260);
}

// ---- styles, labels, rich text

TEST_F(GuiTest, AReplacedStyleChangesLaterDraws) {
  // Selects what the lambda does: in frame 0 the style is untouched, in frame 1 it is replaced
  // between the two buttons, and in frame 2 the replacement must still hold.
  int frame = 0;
  Draw([&] {
    GUI::Button({0, 0, 50, 20}, "before");
    // Replacing during Repaint is what separates the two buttons. If it happened in the Layout
    // pass, the first button would already be red by the time it is drawn.
    if (frame == 1 && GUI::CurrentEvent().type == GUI::EventType::Repaint) {
      GUIStyle copy = GUI::skin->button;  // a new copy replaces the skin's style
      copy.name = "red button";
      copy.normal.textColor = Color::red();
      copy.fontSize = 30;
      // Assigns into the fixture's skin through the global pointer, which is why the change
      // survives into the next frame.
      GUI::skin->button = copy;
    }
    GUI::Button({0, 30, 50, 20}, "after");
  });
  Frames(1);
  EXPECT_EQ(Drawn().Find(DrawKind::Button, "after")->style_name, "button");
  frame = 1;
  Frames(1);
  const auto* before = Drawn().Find(DrawKind::Button, "before");
  const auto* after = Drawn().Find(DrawKind::Button, "after");
  EXPECT_EQ(before->style_name, "button");
  EXPECT_EQ(after->style_name, "red button");
  EXPECT_EQ(after->text_color, Color::red());
  EXPECT_EQ(after->font_size, 30);
  frame = 2;
  Frames(1);  // stays replaced
  EXPECT_EQ(Drawn().Find(DrawKind::Button, "before")->style_name, "red button");
}

// A rectangle of zero size serves as an anchor point: the text is drawn whole, starting at the
// point or centred on it. Expected positions come from the same Text functions, so the test does
// not depend on the metrics of a particular font.
TEST_F(GuiTest, LabelsDrawUnclippedFromTheirCorner) {
  GUIStyle upper = skin.label, centred = skin.label;
  centred.alignment = TextAnchor::MiddleCenter;
  const float lh = eng::Text::LineHeight(nullptr, 0, eng::FontStyle::Normal);
  const float w = eng::Text::Measure(nullptr, 0, eng::FontStyle::Normal, "Hello there").x;
  Draw([&] {
    GUI::Label({50, 60, 0, 0}, "Hello there", upper);
    GUI::Label({50, 160, 0, 0}, "Hello there", centred);
    GUI::Label({300, 300, 10, 5}, "", upper);
  });
  Frames(1);
  const auto labels = Drawn().All(DrawKind::Label);
  ASSERT_EQ(labels.size(), 3u);
  ASSERT_EQ(labels[0]->lines.size(), 1u);
  EXPECT_FALSE(labels[0]->clipped);
  EXPECT_EQ(labels[0]->lines[0].position, Vector2(50, 60));
  EXPECT_EQ(labels[0]->lines[0].runs[0].text, "Hello there");
  EXPECT_FLOAT_EQ(labels[0]->lines[0].width, w);
  EXPECT_FLOAT_EQ(labels[1]->lines[0].position.x, 50 - w / 2);
  EXPECT_FLOAT_EQ(labels[1]->lines[0].position.y, 160 - lh / 2);
  EXPECT_TRUE(labels[2]->lines.empty());
}

// A tag's colour replaces the style's text colour for its run, and GUI::color is then multiplied
// in. Black times the tagged red gives black but keeps the tag's alpha of 0x80, 128 of 255, which
// is what a shadow needs.
TEST_F(GuiTest, RichTextColoursRuns) {
  GUIStyle plain_text = skin.label;
  plain_text.richText = false;
  Draw([&] {
    GUI::Label({0, 0, 400, 20}, "<color=lime>go</color> on");
    GUI::color = Color::black();  // a shadow pass tints every run
    GUI::Label({0, 50, 400, 20}, "<color=#FF000080>x</color>y");
    GUI::color = Color::white();
    GUI::Label({0, 100, 400, 20}, "<color=lime>raw</color>", plain_text);
  });
  Frames(1);
  const auto labels = Drawn().All(DrawKind::Label);
  ASSERT_EQ(labels.size(), 3u);
  // The recorded text has the tags removed, while the style with richText off, checked last, keeps
  // them as typed.
  EXPECT_EQ(labels[0]->text, "go on");
  const auto& runs = labels[0]->lines.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "go");
  EXPECT_EQ(runs[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(runs[1].text, " on");
  EXPECT_EQ(runs[1].color, Color::white());
  // A run's x is measured from the start of its line, so the second run begins where "go" ends.
  EXPECT_FLOAT_EQ(runs[1].x, eng::Text::Measure(nullptr, 0, eng::FontStyle::Normal, "go").x);
  const auto& shadow = labels[1]->lines.at(0).runs;
  ASSERT_EQ(shadow.size(), 2u);
  EXPECT_EQ(shadow[0].color, Color(0, 0, 0, 128 / 255.0f));
  EXPECT_EQ(shadow[1].color, Color::black());
  EXPECT_EQ(labels[2]->text, "<color=lime>raw</color>");
}

TEST(GuiRichText, ColourValues) {
  struct Case {
    const char* value;
    bool ok;
    eng::Color32 rgba;
  };
  // Names ignore case and must match whole, so "reddish" fails. Three hex digits are doubled (#F0A
  // is FF 00 AA, or 255, 0, 170), six mean opaque, and eight carry alpha last. Quotes around a
  // value are accepted; a wrong digit count or a digit that is not hex is refused.
  const Case cases[] = {
      {"lime", true, {0, 255, 0, 255}},
      {"LIME", true, {0, 255, 0, 255}},
      {"Green", true, {0, 128, 0, 255}},
      {"red", true, {255, 0, 0, 255}},
      {"yellow", true, {255, 255, 0, 255}},
      {"grey", true, {128, 128, 128, 255}},
      {"#00FF7F", true, {0, 255, 127, 255}},
      {"#ff00ff80", true, {255, 0, 255, 128}},
      {"#F0A", true, {255, 0, 170, 255}},
      {"\"#102030\"", true, {16, 32, 48, 255}},
      {"#12345", false, {}},
      {"#GGGGGG", false, {}},
      {"reddish", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto got = GUI::ParseColor(c.value);
    // Stops the test on a mismatch, so the dereference below is reached with a value present.
    ASSERT_EQ(got.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(eng::Color32(*got), c.rgba);
    }
  }
}

TEST(GuiRichText, TagsAndWhatStaysLiteral) {
  struct Case {
    const char* text;
    const char* plain;
    size_t spans;
  };
  // A tag that is not understood stays in the text, together with its closing tag. An opening
  // colour tag without an end is still removed and colours the rest, whereas a lone closing tag
  // stays literal.
  const Case cases[] = {
      {"plain", "plain", 1},
      {"", "", 0},
      {"a<color=red>b<color=#00f>c</color>d</color>e", "abcde", 5},
      {"<color=nope>x</color>", "<color=nope>x</color>", 1},
      {"1 < 2 > 0", "1 < 2 > 0", 1},
      {"</color>", "</color>", 1},
      {"<color=red>open", "open", 1},
      {"<b>bold</b>", "<b>bold</b>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GUI::RichText rt = GUI::ParseRichText(c.text);
    EXPECT_EQ(rt.plain, c.plain);
    EXPECT_EQ(rt.spans.size(), c.spans);
  }
  const GUI::RichText nested = GUI::ParseRichText("a<color=red>b<color=#00f>c</color>d</color>e");
  ASSERT_EQ(nested.spans.size(), 5u);
  // Text outside a tag has no colour set, which leaves it to the style.
  EXPECT_FALSE(nested.spans[0].color);
  EXPECT_EQ(*nested.spans[1].color, Color::red());
  EXPECT_EQ(*nested.spans[2].color, Color::blue());
  // Closing the inner tag goes back to the outer colour and not to none, so open tags behave as a
  // stack.
  EXPECT_EQ(*nested.spans[3].color, Color::red());
  EXPECT_FALSE(nested.spans[4].color);
}

// ---- coordinates

TEST_F(GuiTest, InputArrivesBottomUpWhileDrawingIsTopDown) {
  int top = 0, bottom = 0;
  Draw([&] {
    if (GUI::Button({0, 0, 100, 50}, "top")) ++top;
    // Reads the screen height on each pass, so the button moves up when the screen shrinks later
    // in the test.
    if (GUI::Button({0, static_cast<float>(eng::Screen::height()) - 50, 100, 50}, "bottom")) ++bottom;
  });
  Frames(1);
  EXPECT_EQ(Drawn().Find(DrawKind::Button, "top")->rect.y, 0);
  // A touch near the top of the screen has a large y.
  Feed::TouchBegin(0, {50, kH - 10.0f});
  Frames(1);
  Feed::TouchEnd(0, {50, kH - 10.0f});
  Frames(1);
  EXPECT_EQ(top, 1);
  // The mouse counts the same way.
  Feed::MouseDown(0, {50, 10});
  Frames(1);
  Feed::MouseUp(0, {50, 10});
  Frames(1);
  EXPECT_EQ(bottom, 1);
  // A smaller screen mid-run: the same bottom-up point is now lower on the screen.
  eng::Screen::SetSize(kW, 300);
  // With the new height of 300, y 290 becomes GUI y 10 and hits "top". Against the old height of
  // 600 it would be 310 and hit neither button.
  Feed::TouchBegin(0, {50, 290});
  Frames(1);
  Feed::TouchEnd(0, {50, 290});
  Frames(1);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(Drawn().screen_height, 300);
}

// The rectangle is recorded unturned, with angle and pivot beside it, while the pointer is turned
// back before the hit check. The tap at (115, 150) turns back to (150, 85), inside the button; a
// tap at (150, 85) itself turns back to (85, 50), outside it.
TEST_F(GuiTest, RotationIsRecordedAndThePointerFollowsIt) {
  int clicks = 0;
  Draw([&] {
    GUI::RotateAroundPivot(90, {100, 100});
    // Turned a quarter clockwise about (100, 100): covers x 100..130, y 100..200 on screen.
    if (GUI::Button({100, 70, 100, 30}, "turned")) ++clicks;
  });
  Frames(1);
  const auto* b = Drawn().Find(DrawKind::Button, "turned");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rect, Rect(100, 70, 100, 30));
  EXPECT_NEAR(b->angle, 90, 1e-3);
  EXPECT_NEAR(b->pivot.x, 100, 1e-3);
  EXPECT_NEAR(b->pivot.y, 100, 1e-3);
  Tap({150, 85});  // inside the unturned rectangle only
  EXPECT_EQ(clicks, 0);
  Tap({115, 150});
  EXPECT_EQ(clicks, 1);
}

// ---- automatic layout

TEST_F(GuiTest, LayoutGroupsPlaceWrappedLabels) {
  // Long enough to wrap at the label width. The check for at least two lines further down keeps
  // the test from passing without any wrapping.
  const std::string long_text = "one two three four five six seven eight nine ten eleven twelve";
  GUIStyle wrap = skin.label;
  wrap.wordWrap = true;
  // The first pair is the left and right margin, the second top and bottom. In the area of 200
  // this leaves a width of 200 - 6 = 194 starting at x 103.
  wrap.margin = {3, 3, 2, 2};
  GUIStyle group = Plain("group");
  group.margin = {7, 7, 7, 7};
  group.padding = {5, 5, 4, 4};
  Draw([&] {
    GUILayout::BeginArea({100, 50, 200, 400});
    GUILayout::BeginVertical();
    GUILayout::Label(long_text, wrap);
    GUILayout::Label("short", wrap);
    GUILayout::EndVertical();
    GUILayout::BeginVertical(group);
    GUILayout::Label("in a group", wrap);
    GUILayout::EndVertical();
    GUILayout::BeginHorizontal();
    GUILayout::Label("a", wrap, {GUILayout::Width(50)});
    GUILayout::Label("b", wrap, {GUILayout::Width(60)});
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
  });
  Frames(1);
  const float lh = eng::Text::LineHeight(nullptr, 0, eng::FontStyle::Normal);
  // Wraps at the expected label width, so the height checks below follow whatever font is in use.
  const size_t lines = eng::Text::Wrap(nullptr, 0, eng::FontStyle::Normal, long_text, 194).size();
  ASSERT_GE(lines, 2u);
  const auto* first = Drawn().Find(DrawKind::Label, long_text);
  const auto* second = Drawn().Find(DrawKind::Label, "short");
  const auto* grouped = Drawn().Find(DrawKind::Label, "in a group");
  const auto* bg = Drawn().Find(DrawKind::Group);
  const auto* a = Drawn().Find(DrawKind::Label, "a");
  const auto* b = Drawn().Find(DrawKind::Label, "b");
  ASSERT_TRUE(first && second && grouped && bg && a && b);
  EXPECT_EQ(first->rect, Rect(103, 52, 194, lh * lines));
  EXPECT_EQ(first->lines.size(), lines);
  for (const auto& l : first->lines) EXPECT_LE(l.width, 194);
  // Neighbouring margins overlap instead of adding up: between two labels with vertical margins of
  // 2 the gap is 2, not 4.
  EXPECT_EQ(second->rect, Rect(103, 52 + lh * lines + 2, 194, lh));
  // The styled group: below the first group, whose last label keeps its bottom margin inside
  // it, and inset by its own margin; its content by its padding.
  const float group_y = second->rect.yMax() + 2 + 7;
  // The width is 200 less the margins of 7 on each side. The height is padding 4, label margin 2,
  // one line, margin 2 and padding 4, so here the label's margins stay inside the group.
  EXPECT_EQ(bg->rect, Rect(107, group_y, 186, 4 + 2 + lh + 2 + 4));
  EXPECT_EQ(grouped->rect, Rect(107 + 5 + 3, group_y + 4 + 2, 186 - 10 - 6, lh));
  // The group's bottom margin of 7, then the top margin of 2 of the labels in the row. Across the
  // row the side margins overlap as well, leaving a gap of 3 between the two labels.
  const float row_y = bg->rect.yMax() + 7 + 2;
  EXPECT_EQ(a->rect, Rect(103, row_y, 50, lh));
  EXPECT_EQ(b->rect, Rect(103 + 50 + 3, row_y, 60, lh));
}

// The caller gives no content size; the view has to add it up from its ten labels. The huge
// starting offset then comes back as the real maximum, ten line heights less the 100 visible, and
// the last line ends at the view's bottom edge, 30 + 100 = 130.
TEST_F(GuiTest, LayoutScrollViewTakesItsContentSizeFromTheLayout) {
  Vector2 scroll{0, 10000};
  GUIStyle line = skin.label;
  Draw([&] {
    GUILayout::BeginArea({20, 30, 200, 100});
    scroll = GUILayout::BeginScrollView(scroll);
    for (int i = 0; i < 10; ++i) GUILayout::Label("line " + std::to_string(i), line);
    GUILayout::EndScrollView();
    GUILayout::EndArea();
  });
  Frames(1);
  const float lh = eng::Text::LineHeight(nullptr, 0, eng::FontStyle::Normal);
  EXPECT_FLOAT_EQ(scroll.y, 10 * lh - 100);
  const auto* last = Drawn().Find(DrawKind::Label, "line 9");
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->clipped);
  EXPECT_EQ(last->clip, Rect(20, 30, 190, 100));
  EXPECT_FLOAT_EQ(last->rect.yMax(), 130);  // scrolled to the end
  EXPECT_FLOAT_EQ(last->rect.width, 190);   // the content is as wide as the view less the bar
  EXPECT_EQ(Drawn().All(DrawKind::ScrollbarTrack).size(), 1u);
}

// Rectangles are handed out in the Layout pass and picked up by position in later passes. The
// second label has none waiting in Repaint, so it gets an empty rectangle and a warning is logged,
// and drawing goes on.
TEST_F(GuiTest, LayoutMismatchDrawsAtZeroSizeAndWarns) {
  int passes = 0;
  Draw([&] {
    // Draws one more label outside the Layout pass than in it.
    GUILayout::Label("always");
    if (GUI::CurrentEvent().type != GUI::EventType::Layout) GUILayout::Label("sometimes");
    ++passes;
  });
  Frames(1);
  // One Layout and one Repaint: the mismatch does not cause another pass.
  EXPECT_EQ(passes, 2);
  const auto* extra = Drawn().Find(DrawKind::Label, "sometimes");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->rect, Rect());
  EXPECT_TRUE(LogHas("GUILayout calls differ"));
}

}  // namespace
