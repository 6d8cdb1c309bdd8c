// Input: touches, mouse, keys, axes, typed text and the frame's events, fed the way the
// window backend and the tests feed them.
#include "engine/input/input.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

#include "engine/input/sdl_input.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::InputEvent;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vector2;
namespace Feed = eng::InputFeed;
namespace Input = eng::Input;

// The fixture's reset starts each case with nothing queued or held.
class InputTest : public test::EngineTest {};

// One row describes the touch at the same index in the engine's list, so a table of rows fixes the
// order of touches as well as their values.
struct Expected {
  int finger;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
};

// Call this after a frame has run, since it reads the state that frame produced. The size check is
// fatal and comes first, because GetTouch throws for an index past the end. A fatal failure leaves
// just this helper, and the calling test carries on with its next statement.
void ExpectTouches(const std::vector<Expected>& want) {
  ASSERT_EQ(Input::touchCount(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("touch " + std::to_string(i));
    const eng::Touch& t = Input::GetTouch(static_cast<int>(i));
    EXPECT_EQ(t.fingerId, want[i].finger);
    EXPECT_EQ(t.phase, want[i].phase);
    EXPECT_EQ(t.position, want[i].position);
    EXPECT_EQ(t.deltaPosition, want[i].delta);
  }
}

// ---- touches

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  // A step is fed, then given one frame. The steps share one running input state, so each row's
  // expected touches build on the rows before it, and reordering or removing a row changes what
  // later rows should hold.
  struct Step {
    const char* name;
    std::function<void()> feed;
    std::vector<Expected> touches;
  };
  const std::vector<Step> steps = {
      {"lands",
       [] {
         Feed::TouchBegin(0, {10, 20});
       },
       {{0, TouchPhase::Began, {10, 20}, {0, 0}}}},
      {"held still", [] {}, {{0, TouchPhase::Stationary, {10, 20}, {0, 0}}}},
      {"moves",
       [] {
         // The delta is measured from the last frame's position: {15, 26} less {10, 20} gives {5,
         // 6}.
         Feed::TouchMove(0, {15, 26});
       },
       {{0, TouchPhase::Moved, {15, 26}, {5, 6}}}},
      {"two moves in a frame add up",
       [] {
         // Both moves fall in one frame, so the delta spans the pair: from {15, 26} to {20, 30} is
         // {5, 4}, not the {4, 4} of the second move alone.
         Feed::TouchMove(0, {16, 26});
         Feed::TouchMove(0, {20, 30});
       },
       {{0, TouchPhase::Moved, {20, 30}, {5, 4}}}},
      {"a move to where it is is no move",
       [] {
         // The phase follows the net displacement and not the arrival of a report, so a move to
         // the current position {20, 30} still reads Stationary.
         Feed::TouchMove(0, {20, 30});
       },
       {{0, TouchPhase::Stationary, {20, 30}, {0, 0}}}},
      {"second finger",
       [] {
         // Finger ids need not be consecutive. The new finger goes behind the one already down,
         // which keeps its place at index 0.
         Feed::TouchBegin(3, {100, 5});
       },
       {{0, TouchPhase::Stationary, {20, 30}, {0, 0}}, {3, TouchPhase::Began, {100, 5}, {0, 0}}}},
      {"first lifts where it moved to",
       [] {
         // The release carries its own position, so the last delta is {22, 31} less {20, 30}, or
         // {2, 1}. The Ended touch stays listed for this one frame and is gone in the next row.
         Feed::TouchEnd(0, {22, 31});
       },
       {{0, TouchPhase::Ended, {22, 31}, {2, 1}}, {3, TouchPhase::Stationary, {100, 5}, {0, 0}}}},
      {"lifted finger is gone, the other is cancelled",
       [] { Feed::TouchCancel(3); },
       {{3, TouchPhase::Canceled, {100, 5}, {0, 0}}}},
      {"nothing left", [] {}, {}},
      {"moves and ends of unknown fingers are ignored",
       [] {
         // Neither finger has begun. Listing them would give a reader a touch that moves or ends
         // without a Began.
         Feed::TouchMove(9, {1, 1});
         Feed::TouchEnd(8, {1, 1});
       },
       {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Feeding comes before the frame, since what is fed shows up in the state once the next frame
    // has taken it in.
    s.feed();
    Frames(1);
    ExpectTouches(s.touches);
  }
}

// deltaTime is the real time since the touch's previous report, not the length of the current
// frame. The second argument of Frames sets the frame length, which lets the sums below be worked
// out exactly.
TEST_F(InputTest, TouchDeltaTimeCountsFromItsLastReport) {
  Feed::TouchBegin(0, {0, 0});
  Frames(1, 0.01);
  EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f) << "no earlier report";
  // These two frames count towards the next deltaTime: 0.01 + 0.01 + 0.02 = 0.04 when the move
  // arrives.
  Frames(2, 0.01);  // held still: no reports
  Feed::TouchMove(0, {0, 4});
  Frames(1, 0.02);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.04f, 1e-5f) << "two still frames and this one";
  Feed::TouchMove(0, {0, 8});
  eng::Time::SetTimeScale(0);  // real time: a paused game still scrolls its lists
  // The previous report came in the frame just before, so the expected value is this frame's 0.05
  // alone. A time scale of 0 would turn it into 0 if scaled time were used.
  Frames(1, 0.05);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.05f, 1e-5f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
}

// The order is by time of contact and not by id, and the mouse's touch takes its place among the
// fingers. An index can therefore shift when an earlier touch leaves, while fingerId stays with
// its contact.
TEST_F(InputTest, TouchesKeepTheOrderOfFirstContact) {
  Feed::TouchBegin(5, {1, 1});
  Feed::TouchBegin(2, {2, 2});
  Frames(1);
  Feed::MouseDown(0, {3, 3});
  Feed::TouchBegin(7, {4, 4});
  Frames(1);
  Feed::TouchEnd(2, {2, 2});
  // The first frame shows finger 2 as Ended and the second drops it, so the landing below starts a
  // new contact at the back of the list instead of reusing the old place.
  Frames(2);
  Feed::TouchBegin(2, {5, 5});  // a finger id lands again: it is the newest contact
  Frames(1);
  std::vector<int> order;
  for (const auto& t : Input::touches()) order.push_back(t.fingerId);
  EXPECT_EQ(order, (std::vector<int>{5, eng::kMouseFingerId, 7, 2}));
  // Four touches are listed, so the valid indexes are 0 to 3, and both 4 and -1 lie just outside.
  EXPECT_THROW(Input::GetTouch(4), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// A press and a release between two frames must both be seen: the release waits a frame.
TEST_F(InputTest, QuickTapsAreSeenAsPressThenRelease) {
  // Everything up to the first frame is queued together. The finger's press and release spread
  // over two frames, and the four mouse edges over four, since a button shows one edge a frame
  // here.
  Feed::TouchBegin(1, {50, 60});
  Feed::TouchMove(1, {52, 60});
  Feed::TouchEnd(1, {53, 61});
  Feed::MouseDown(0, {10, 10});
  Feed::MouseUp(0, {10, 10});
  Feed::MouseDown(0, {11, 11});  // a double click between two frames
  Feed::MouseUp(0, {11, 11});
  Feed::KeyDown(KeyCode::Space);
  Feed::KeyUp(KeyCode::Space);

  // One row holds what a reader sees in one frame. The held flag is already false in the frame
  // that reports the release, so held and up are not true together.
  struct Frame {
    TouchPhase finger1;
    bool mouse_down, mouse_held, mouse_up;
    bool space_down, space_up;
  };
  const Frame frames[] = {
      {TouchPhase::Began, true, true, false, true, false},
      {TouchPhase::Ended, false, false, true, false, true},
  };
  for (const Frame& f : frames) {
    Frames(1);
    SCOPED_TRACE("frame " + std::to_string(eng::Time::frameCount()));
    // At least one and not exactly one, because the left mouse button adds its own touch to the
    // list. Finger 1 was fed first and so sits at index 0.
    ASSERT_GE(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, f.finger1);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.mouse_down);
    EXPECT_EQ(Input::GetMouseButton(0), f.mouse_held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.mouse_up);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.space_down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.space_up);
  }
  // The move to {52, 60} and the release at {53, 61} are both behind us by the second frame, so
  // the touch ends where the finger lifted.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{53, 61}));
  // The third frame brings the second press, which had to wait until the first click's release had
  // been seen. The fourth frame brings its release.
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the second click of the pair";
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKey());
}

// ---- mouse

TEST_F(InputTest, LeftMouseButtonActsAsOneTouch) {
  // The left button is mirrored as a touch under kMouseFingerId, so code written for touches also
  // works with a mouse. Other buttons show up in the button state alone.
  Feed::MouseMove({100, 50});
  Feed::MouseDown(1, {100, 50});  // the right button is no touch
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));

  Feed::MouseDown(0, {100, 50});
  Frames(1);
  ExpectTouches({{eng::kMouseFingerId, TouchPhase::Began, {100, 50}, {0, 0}}});
  // One frame after its press the right button is still held, but its down edge is over.
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));

  Feed::MouseMove({110, 40});
  Frames(1);
  ExpectTouches({{eng::kMouseFingerId, TouchPhase::Moved, {110, 40}, {10, -10}}});
  EXPECT_EQ(Input::mousePosition(), (eng::Vector3{110, 40, 0}));

  // The release moves the pointer too: {110, 40} to {111, 40} gives the ending touch a delta of
  // {1, 0} although no MouseMove was fed.
  Feed::MouseUp(0, {111, 40});
  Feed::MouseUp(1, {111, 40});
  Frames(1);
  ExpectTouches({{eng::kMouseFingerId, TouchPhase::Ended, {111, 40}, {1, 0}}});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "buttons out of range read as not held";
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

// The mouse axes are the frame's summed movement times 0.1, and they are not smoothed: GetAxis and
// GetAxisRaw agree on them.
TEST_F(InputTest, MouseAxesReadThisFramesMovementAndWheel) {
  // This frame uses up the first jump to {100, 100}, so that it does not count in the movement
  // measured next.
  Feed::MouseMove({100, 100});
  Frames(1);
  Feed::MouseMove({104, 100});
  // From {100, 100} to {110, 80} the two moves add up to {10, -20}, which reads as 1.0 and -2.0.
  // The scroll of 2 reads as 0.2.
  Feed::MouseMove({110, 80});
  Feed::Scroll({0, 2});
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 1.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
  // A frame with no new movement must read 0, otherwise a camera steered by the axis would keep
  // turning after the mouse stopped.
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);

  // A locked cursor reports movement while its position stays.
  Feed::MouseMotion({110, 80}, {-30, 5});
  // The axes come from the reported movement {-30, 5}, giving -3.0 and 0.5, while the position
  // stays at {110, 80}. Taking the difference of positions would give 0 here.
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), -3.0f, 1e-6f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 0.5f, 1e-6f);
  EXPECT_EQ(Input::mousePosition(), (eng::Vector3{110, 80, 0}));

  // The name is read twice on purpose. An unknown axis reads 0 both times, and the count below
  // shows that a lookup repeated each frame would not flood the log.
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  int lines = 0;
  for (const auto& l : log) lines += l.find("unknown axis 'Jump'") != std::string::npos;
  EXPECT_EQ(lines, 1) << "an unknown axis logs once";
}

// ---- keys and axes

TEST_F(InputTest, KeyEdgesAndHeldState) {
  // As with the touch steps, the rows run on one state: the repeat row needs W to be down already,
  // and the free-key row needs it to be up.
  struct Step {
    const char* name;
    std::function<void()> feed;
    bool down, held, up, any, any_down;
  };
  const Step steps[] = {
      {"pressed", [] { Feed::KeyDown(KeyCode::W); }, true, true, false, true, true},
      {"held", [] {}, false, true, false, true, false},
      {"repeat is no new press", [] { Feed::KeyDown(KeyCode::W); }, false, true, false, true, false},
      {"released", [] { Feed::KeyUp(KeyCode::W); }, false, false, true, false, false},
      {"a release of a free key is nothing", [] { Feed::KeyUp(KeyCode::W); }, false, false, false, false, false},
      {"no key is ignored",
       [] {
         // None and Count are the ends of the enum and not real keys, so pressing them must not
         // set anyKey or anyKeyDown.
         Feed::KeyDown(KeyCode::None);
         Feed::KeyDown(KeyCode::Count);
       },
       false, false, false, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.feed();
    Frames(1);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::W), s.down);
    EXPECT_EQ(Input::GetKey(KeyCode::W), s.held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::W), s.up);
    EXPECT_EQ(Input::anyKey(), s.any);
    EXPECT_EQ(Input::anyKeyDown(), s.any_down);
  }
  // W is up by now, so the mouse button alone has to make both calls true.
  Feed::MouseDown(2, {0, 0});
  Frames(1);
  EXPECT_TRUE(Input::anyKey()) << "mouse buttons count as keys";
  EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyAxesSmoothAndSnapWhileRawJumps) {
  // Keys in press go down and keys in release go up before the row's single frame. Raw is the bare
  // direction held, -1, 0 or 1, while the other two values are smoothed and depend on the rows
  // before.
  struct Step {
    std::vector<KeyCode> press, release;
    float horizontal, raw_h, vertical;
  };
  // Frames of 0.1 s: the smoothed axis moves 0.3 a frame.
  const std::vector<Step> steps = {
      {{KeyCode::D}, {}, 0.3f, 1, 0},
      {{}, {}, 0.6f, 1, 0},
      {{KeyCode::W}, {}, 0.9f, 1, 0.3f},
      {{}, {}, 1.0f, 1, 0.6f},
      {{}, {KeyCode::D}, 0.7f, 0, 0.9f},            // falls back by gravity
      {{KeyCode::LeftArrow}, {}, -0.3f, -1, 1.0f},  // reversal snaps through zero
      {{KeyCode::D}, {}, -0.0f, 0, 1.0f},           // both ways held cancel out
      {{}, {KeyCode::LeftArrow, KeyCode::D, KeyCode::W}, 0, 0, 0.7f},
      {{KeyCode::S}, {}, 0, 0, -0.3f},
      {{KeyCode::DownArrow}, {KeyCode::S}, 0, 0, -0.6f},  // the arrow keeps the axis
  };
  // Holding D climbs 0.3, 0.6, 0.9 and then stops at 1.0 instead of 1.2. Letting go falls back to
  // 0.7. Pressing left from there starts at 0 and gives -0.3, where plain smoothing would give
  // 0.4.
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Presses are fed before releases. In the last row the down arrow is therefore down before S
    // lifts, and the axis goes on from -0.3 to -0.6.
    for (KeyCode k : steps[i].press) Feed::KeyDown(k);
    for (KeyCode k : steps[i].release) Feed::KeyUp(k);
    Frames(1, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].horizontal, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw_h);
    EXPECT_NEAR(Input::GetAxis("Vertical"), steps[i].vertical, 1e-5f);
  }
}

// Key smoothing advances by unscaled time, so menus can still be steered by keys while the game is
// paused. With scaled time the axis would stay at 0 here.
TEST_F(InputTest, KeyAxesRunOnRealTime) {
  eng::Time::SetTimeScale(0);
  Feed::KeyDown(KeyCode::RightArrow);
  Frames(1, 0.1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
}

// ---- typed text and the frame's events

TEST_F(InputTest, TypedTextIsThisFramesPrintableUtf8) {
  // Each string in typed is a separate Feed::Text call, and the calls of one frame are joined in
  // order: "ab" and "c" give "abc".
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::string expected;
  };
  const Case cases[] = {
      {"ascii", {"ab", "c"}, "abc"},
      {"cyrillic and CJK", {"Привет", "日本"}, "Привет日本"},
      {"control characters are dropped", {"a\bb\n\x7f"}, "ab"},
      {"malformed UTF-8 becomes U+FFFD", {"ok", "\xC3(", "!"}, "ok\xEF\xBF\xBD(!"},
      {"nothing typed", {}, ""},
  };
  // In the malformed row the byte C3 promises a second byte, but "(" cannot be one. The broken
  // byte alone turns into U+FFFD, written EF BF BD, and "(" is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& t : c.typed) Feed::Text(t);
    // The cases share one input without a reset, so the last row, which types nothing, also shows
    // that the previous frame's text does not linger.
    Frames(1);
    EXPECT_EQ(Input::inputString(), c.expected);
  }
}

TEST_F(InputTest, EventsComeInArrivalOrderWithBottomUpPositions) {
  // The pointer starts at {0, 0} after the reset, so this first move reports a delta of {5, 5}.
  Feed::MouseMove({5, 5});
  // The press takes the pointer to {10, 700} without a move event of its own. The text and key
  // events that follow carry that position, and the next move is measured from it: {12, 690} gives
  // {2, -10}.
  Feed::MouseDown(0, {10, 700});
  Feed::Text("x");
  Feed::KeyDown(KeyCode::Backspace);
  Feed::MouseMove({12, 690});
  Feed::Scroll({0, -1});
  // Fingers use the same event types as the mouse, and fingerId tells them apart: -1 for the
  // mouse, the finger's own id otherwise.
  Feed::TouchBegin(0, {300, 20});
  Feed::TouchMove(0, {300, 25});
  Feed::MouseUp(0, {12, 690});  // released in the frame of its press: next frame
  Frames(1);
  using T = InputEvent::Type;
  // A move with the button held is expected as MouseDrag, not MouseMove. For Scroll the delta
  // field holds the wheel amount instead of a distance.
  struct Want {
    T type;
    int finger;
    Vector2 position, delta;
  };
  const Want want[] = {
      {T::MouseMove, -1, {5, 5}, {5, 5}}, {T::MouseDown, -1, {10, 700}, {}},       {T::Text, -1, {10, 700}, {}},
      {T::KeyDown, -1, {10, 700}, {}},    {T::MouseDrag, -1, {12, 690}, {2, -10}}, {T::Scroll, -1, {12, 690}, {0, -1}},
      {T::MouseDown, 0, {300, 20}, {}},   {T::MouseDrag, 0, {300, 25}, {0, 5}},
  };
  const auto& ev = Input::events();
  // This check is fatal because the loop indexes want by the size of ev.
  ASSERT_EQ(ev.size(), std::size(want));
  for (size_t i = 0; i < ev.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(ev[i].type, want[i].type);
    EXPECT_EQ(ev[i].fingerId, want[i].finger);
    EXPECT_EQ(ev[i].position, want[i].position);
    EXPECT_EQ(ev[i].delta, want[i].delta);
  }
  EXPECT_EQ(ev[2].text, "x");
  EXPECT_EQ(ev[3].key, KeyCode::Backspace);

  // The held-back release arrives alone in the second frame, and the third shows that it is
  // delivered once.
  Frames(1);
  ASSERT_EQ(Input::events().size(), 1u);
  EXPECT_EQ(Input::events()[0].type, T::MouseUp);
  Frames(1);
  EXPECT_TRUE(Input::events().empty());
}

// ReleaseAll lets go of what is held as if releases had been fed: keys and buttons get their up
// edge, the mouse's touch ends, and real fingers are cancelled.
TEST_F(InputTest, ReleaseAllGivesReleasesAndCancels) {
  Feed::KeyDown(KeyCode::A);
  Feed::MouseDown(0, {1, 1});
  Feed::TouchBegin(4, {9, 9});
  // The presses need a frame of their own first, since a release fed in the frame of its press
  // waits for the next one.
  Frames(1);
  Feed::ReleaseAll();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ExpectTouches({{eng::kMouseFingerId, TouchPhase::Ended, {1, 1}, {0, 0}}, {4, TouchPhase::Canceled, {9, 9}, {0, 0}}});
  // Among the events a cancelled finger shows as a MouseUp with canceled set, so a button under it
  // can let go without acting on a click.
  bool cancel_seen = false;
  for (const auto& e : Input::events())
    if (e.type == InputEvent::Type::MouseUp && e.fingerId == 4) cancel_seen = e.canceled;
  EXPECT_TRUE(cancel_seen) << "a cancelled touch releases without a click";
  Frames(1);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
}

// ---- input captures

// What the game's readers see of the frame, in a few words.
std::vector<std::string> Seen() {
  std::vector<std::string> seen;
  // Events are listed first and held state after them, which fixes the order of the words a case
  // can expect. Finger events share the mouse's words, so a cancelled finger also reads "cancelled
  // release".
  for (const InputEvent& e : Input::events()) {
    switch (e.type) {
      case InputEvent::Type::MouseDown: seen.push_back("press"); break;
      case InputEvent::Type::MouseUp: seen.push_back(e.canceled ? "cancelled release" : "release"); break;
      case InputEvent::Type::MouseMove: seen.push_back("move"); break;
      case InputEvent::Type::MouseDrag: seen.push_back("drag"); break;
      case InputEvent::Type::Scroll: seen.push_back("wheel"); break;
      case InputEvent::Type::KeyDown: seen.push_back("key down"); break;
      case InputEvent::Type::KeyUp: seen.push_back("key up"); break;
      case InputEvent::Type::Text: seen.push_back("text"); break;
    }
  }
  if (Input::GetKey(KeyCode::W)) seen.push_back("W held");
  if (Input::GetMouseButton(0)) seen.push_back("button held");
  // The mouse's touch has a negative id and is skipped here, because "button held" already stands
  // for it. Ended and cancelled touches are still listed for a frame but are no longer held.
  for (const eng::Touch& t : Input::touches())
    if (t.fingerId >= 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) seen.push_back("finger held");
  // The axis is checked apart from the events since it could jump on its own. In the case where
  // the pointer moves under the capture only "move" is expected, so the axis has to read 0 there.
  if (Input::GetAxis("Mouse X") != 0) seen.push_back("mouse x");
  return seen;
}

TEST_F(InputTest, ACaptureTakesEveryEventFromTheGameAndEndsWhatItHeld) {
  using Strings = std::vector<std::string>;
  // A case has three stages: before is what the game holds when the capture starts, under is input
  // meant for the holder, and later is what the player does once the capture has let go.
  struct Case {
    const char* name;
    std::function<void()> before;  // fed, then a frame, before the capture
    std::function<void()> under;   // fed while it holds
    Strings first;                 // seen in the capture's first frame
    Strings after;                 // seen in the frame after it let go, `later` fed before it
    std::function<void()> later;
  };
  const std::vector<Case> cases = {
      {"a held key ends with a release",
       [] { Feed::KeyDown(KeyCode::W); }, [] {}, {"key up"}, {}, [] { Feed::KeyUp(KeyCode::W); }},
      {"a held mouse press is cancelled, so it clicks nothing",
       [] { Feed::MouseDown(0, {5, 5}); }, [] {}, {"cancelled release"}, {}, [] { Feed::MouseUp(0, {5, 5}); }},
      {"a held finger is cancelled",
       [] { Feed::TouchBegin(2, {5, 5}); }, [] {}, {"cancelled release"}, {}, [] { Feed::TouchEnd(2, {5, 5}); }},
      {"presses, moves, the wheel and typing under it are unseen",
       [] {},
       [] {
         // None of these are released before the capture ends. The empty lists therefore also
         // require that the button and finger still down do not show up as held afterwards.
         Feed::KeyDown(KeyCode::Space);
         Feed::MouseMove({40, 40});
         Feed::MouseDown(0, {40, 40});
         Feed::TouchBegin(1, {7, 7});
         Feed::Scroll({0, 1});
         Feed::Text("x");
       },
       {}, {}, [] {}},
      {"a key pressed under it stays unseen while held after it",
       [] {}, [] { Feed::KeyDown(KeyCode::W); }, {}, {}, [] {}},
      {"a press under it released after it clicks nothing",
       [] {}, [] { Feed::MouseDown(0, {5, 5}); }, {}, {}, [] { Feed::MouseUp(0, {5, 5}); }},
      {"a finger landed under it and moved after it drags nothing",
       [] {}, [] { Feed::TouchBegin(1, {5, 5}); }, {}, {}, [] { Feed::TouchMove(1, {50, 5}); }},
      {"the pointer moved under it gives no jump after it",
       [] { Feed::MouseMove({10, 10}); }, [] { Feed::MouseMove({300, 10}); }, {}, {"move"},
       [] { Feed::MouseMove({301, 10}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may end with keys, buttons or fingers still down, and those would leak into the next
    // one without this reset.
    eng::Runtime::Reset();
    c.before();
    Frames(1);
    // The capture lasts as long as this object. Creating it changes nothing in the current frame,
    // so code that runs later in the same frame still gets its input.
    auto capture = std::make_unique<eng::InputCapture>();
    EXPECT_FALSE(Input::captured()) << "it takes the frames from the next one";
    c.under();
    Frames(1);
    EXPECT_TRUE(Input::captured());
    EXPECT_EQ(Seen(), c.first);
    // A second captured frame must be empty: the releases made for the game are given once and not
    // repeated while the capture holds.
    Frames(1);
    EXPECT_EQ(Seen(), Strings{});
    // The change again waits for the next frame. Otherwise the input that closed a dialog could
    // reach the game behind it in the same frame.
    capture.reset();
    EXPECT_TRUE(Input::captured()) << "the frame it lets go in stays taken";
    c.later();
    Frames(1);
    EXPECT_FALSE(Input::captured());
    EXPECT_EQ(Seen(), c.after);
  }
}

// Input::Holder reads the full input while the plain Input calls read what is left for the game.
// The game gets its input back when no capture remains, whichever of them was created first.
TEST_F(InputTest, TheHoldersSeeEverythingAndTheInputComesBackWhenTheLastCaptureLetsGo) {
  auto* holder = Make("panel")->AddComponent<eng::Behaviour>();
  auto first = std::make_unique<eng::InputCapture>(holder);
  auto second = std::make_unique<eng::InputCapture>();
  Feed::MouseDown(0, {20, 30});
  Feed::KeyDown(KeyCode::Return);
  Frames(1);
  EXPECT_TRUE(Input::Holds(*holder));
  EXPECT_TRUE(Input::Holder::GetMouseButton(0));
  // The two events are the mouse press and the Return key. The touch checked next is the left
  // button's, which the holder's view mirrors as usual.
  EXPECT_EQ(Input::Holder::events().size(), 2u);
  ASSERT_EQ(Input::Holder::touches().size(), 1u);
  EXPECT_EQ(Input::Holder::touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(Input::events().empty());
  EXPECT_FALSE(Input::GetMouseButton(0));

  first.reset();
  // Holds answers for the one holder and changes at once, with no frame in between, unlike
  // captured().
  EXPECT_FALSE(Input::Holds(*holder));
  Frames(1);
  EXPECT_TRUE(Input::captured()) << "the other capture still holds";
  second.reset();
  Frames(1);
  EXPECT_FALSE(Input::captured());
  Feed::KeyDown(KeyCode::W);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));

  // A capture whose holder is destroyed lets go.
  auto orphan = std::make_unique<eng::InputCapture>(holder);
  Frames(1);
  EXPECT_TRUE(Input::captured());
  // The orphan object itself stays alive to the end of the test, so the capture must be let go
  // because its holder is gone. Nothing reads holder after this line.
  eng::Destroy(holder->gameObject());
  Frames(2);
  EXPECT_FALSE(Input::captured());
}

// A reset runtime starts a new run: nothing stays held, and input still arrives.
TEST_F(InputTest, ResetDropsHeldInputAndKeepsWorking) {
  Feed::KeyDown(KeyCode::Escape);
  Feed::TouchBegin(0, {1, 2});
  Frames(3);
  // The reset takes effect without a frame: the key and the touch are gone as soon as it returns.
  eng::Runtime::Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  // The expected list holds this finger alone, so finger 0 from before the reset must not come
  // back with the first new frame.
  Feed::TouchBegin(1, {3, 4});
  Frames(1);
  ExpectTouches({{1, TouchPhase::Began, {3, 4}, {0, 0}}});
}

TEST_F(InputTest, CursorStateRoundTrips) {
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);
  EXPECT_TRUE(eng::Cursor::visible());
  // Frames run before the change, but none between setting and reading, so the new state must read
  // back at once.
  Frames(1);
  eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
  eng::Cursor::SetVisible(false);
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked);
  EXPECT_FALSE(eng::Cursor::visible());
  eng::Runtime::Reset();
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None) << "a new run starts unlocked";
}

// ---- the SDL backend's translation

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  // SDL puts SDL_TOUCH_MOUSEID here when it made the mouse event out of a touch. The default 0
  // stands for an ordinary mouse.
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, counted from the top left.
// SDL_MOUSE_TOUCHID as the touch device marks a touch that SDL made out of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL counts y down from the top and the engine counts it up from the bottom, so positions become
// h - y and vertical movement changes sign.
TEST_F(InputTest, SdlCoordinatesArriveBottomUp) {
  const int w = 800, h = 600;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 30;
  motion.motion.xrel = 4;
  motion.motion.yrel = 10;  // SDL: downwards
  eng::FeedSdlEvent(motion, w, h);
  eng::FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 30), w, h);
  eng::FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 30), w, h);
  // A finger 1/4 across and 1/4 down; SDL's mouse copy of it is skipped.
  eng::FeedSdlEvent(Finger(SDL_FINGERDOWN, 777, 0.25f, 0.25f), w, h);
  // Taking the copy as well would report one contact twice. Button 2 would then read as held,
  // which is checked below.
  eng::FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 200, 60, SDL_TOUCH_MOUSEID), w, h);
  eng::FeedSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), w, h);  // touch copy of the mouse
  Frames(1);
  // 600 - 30 gives 570 for the mouse. The finger lands at 0.25 * 800 = 200 and 600 - 0.25 * 600 =
  // 450.
  EXPECT_EQ(Input::mousePosition(), (eng::Vector3{100, 570, 0}));
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-6f) << "moving down the screen is negative";
  EXPECT_TRUE(Input::GetMouseButton(1)) << "SDL's right button is button 1";
  EXPECT_FALSE(Input::GetMouseButton(2));
  ExpectTouches(
      {{eng::kMouseFingerId, TouchPhase::Began, {100, 570}, {0, 0}}, {0, TouchPhase::Began, {200, 450}, {0, 0}}});

  // Fingers get small ids, the lowest free one; SDL's ids stay SDL's.
  eng::FeedSdlEvent(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f), w, h);
  // Finger 777 still answers to its small id 0. A y of 0.0 is the top edge, so it arrives as the
  // full height, 600.
  eng::FeedSdlEvent(Finger(SDL_FINGERMOTION, 777, 0.5f, 0.0f), w, h);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{400, 600}));
  EXPECT_EQ(Input::GetTouch(2).fingerId, 1);
  eng::FeedSdlEvent(Finger(SDL_FINGERUP, 777, 0.5f, 0.0f), w, h);
  // One frame shows the finger as Ended and the next drops it, which frees id 0 for the landing
  // below.
  Frames(2);
  eng::FeedSdlEvent(Finger(SDL_FINGERDOWN, 555, 0, 1), w, h);
  Frames(1);
  // The newest contact is at the back of the list even though its id is the lowest. SDL's y of 1
  // is the bottom edge, hence {0, 0}.
  EXPECT_EQ(Input::touches().back().fingerId, 0) << "the freed id is taken again";
  EXPECT_EQ(Input::touches().back().position, (Vector2{0, 0}));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  eng::FeedSdlEvent(focus, w, h);
  // Both mouse buttons and two fingers are down when the focus goes. The first frame reports the
  // releases and the second leaves the list empty.
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKey()) << "focus loss lets go of everything";
}

TEST_F(InputTest, SdlKeysWheelAndText) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The scancode stays at zero, so the arrow has to be recognised from the key symbol alone.
  key.key.keysym.sym = SDLK_LEFT;
  eng::FeedSdlEvent(key, 600);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1;
  // With the flipped direction the wheel amount is negated: 1 becomes -1, and the axis scale of
  // 0.1 makes it -0.1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  eng::FeedSdlEvent(wheel, 600);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text lives in a fixed array inside the event, so the copy is bounded by that array's size
  // and always ends in a NUL.
  SDL_strlcpy(text.text.text, "ё", sizeof text.text.text);
  eng::FeedSdlEvent(text, 600);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.1f, 1e-6f) << "a flipped wheel is turned back";
  EXPECT_EQ(Input::inputString(), "ё");
}

// The layout's symbol is tried first, and the physical scancode decides when the symbol names no
// known key. This needs no running engine, so the test goes without the fixture.
TEST(InputSdlKeys, KeysMapByLayoutThenByPlace) {
  struct Case {
    const char* name;
    int sym, scancode;
    KeyCode key;
  };
  const Case cases[] = {
      {"letter", SDLK_a, SDL_SCANCODE_A, KeyCode::A},
      {"AZERTY's Z where QWERTY has W", SDLK_z, SDL_SCANCODE_W, KeyCode::Z},
      {"Russian layout's W key", 0x0446 /* ц */, SDL_SCANCODE_W, KeyCode::W},
      {"Russian layout's 1 key", 0x0031, SDL_SCANCODE_1, KeyCode::Alpha1},
      {"digit 0", SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
      {"keypad enter is return", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, KeyCode::F12},
      {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, KeyCode::RightAlt},
      {"a key we do not have", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KeyCode::None},
      {"keypad digit is not a digit", SDLK_KP_4, SDL_SCANCODE_KP_4, KeyCode::None},
  };
  // On AZERTY the symbol z wins over the scancode W. The Cyrillic symbol matches no key, so its
  // scancode gives W, and shortcuts keep working on that layout. The keypad 4 matches neither way
  // and stays None.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::KeyFromSdl(c.sym, c.scancode), c.key);
  }
}

}  // namespace
