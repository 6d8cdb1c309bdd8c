/*
 * Turns queued device events into per-frame input state. InputFeed appends a Raw to the queues of
 * two views: one sees all input, the other loses what a capture withholds. Once per frame the
 * Input phase runs Step on both, which clears the last frame's edges, puts events through Apply
 * and rebuilds the touch reports and smoothed axes. An event that would change a button, key or
 * finger twice in one frame stays queued for the next. The Input readers use the open view,
 * Input::Holder the whole one. A single State behind S() holds the views, captures and cursor
 * settings.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/io/utf.h"

namespace eng {
namespace {

constexpr int kButtons = 5;
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr float kMouseSensitivity = 0.1f;
constexpr float kScrollSensitivity = 0.1f;
constexpr float kKeyAxisSpeed = 3;  // gravity and sensitivity of the key axes, per second
// A backend that feeds without frames running must not grow the queue without bound.
constexpr size_t kMaxQueued = 4096;

// Built by position in InputFeed and Apply, so the field order matters; a new field belongs at the
// end with a default, as canceled does.
struct Raw {
  enum class Kind {
    MouseDown,
    MouseUp,
    MouseMotion,
    Scroll,
    KeyDown,
    KeyUp,
    Text,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    ReleaseAll,
    CancelAll  // a capture began: ends what is held, clicking nothing
  };
  Kind kind = Kind::Text;
  int id = 0;  // button, key or finger
  Vector2 position;
  Vector2 delta;
  bool has_delta = false;
  std::string text;
  bool canceled = false;  // MouseUp: a release that must not click
};

// A finger's public Touch with its bookkeeping. Movement is measured from the last report, so that
// position is kept apart from touch.position, which changes with every event.
struct TouchRec {
  Touch touch;
  Vector2 reported;           // position at its last report
  double reported_at = 0;     // real time of its last report
  bool transitioned = false;  // began, ended or was cancelled this frame
};

// The input as one kind of reader sees it: the whole of it, or what a capture leaves to the
// others. Each view runs the same queue through its own state.
struct View {
  // Holds the events Step left waiting, then those fed since, so older ones run first.
  std::vector<Raw> queue;

  // Held state.
  std::vector<TouchRec> live;  // by first contact
  std::array<bool, kButtons> button_held{};
  std::array<bool, kKeys> key_held{};
  Vector2 mouse;
  float horizontal = 0, vertical = 0;

  // This frame.
  std::vector<Touch> touches;
  // button_changed limits a button to one edge a frame: Apply makes a second one wait while it is
  // set, so button_down and button_up are not both true for one button.
  std::array<bool, kButtons> button_down{}, button_up{}, button_changed{};
  std::array<bool, kKeys> key_down{}, key_up{}, key_changed{};
  std::string typed;
  std::vector<InputEvent> events;
  Vector2 mouse_delta;
  Vector2 scroll;

  bool captured = false;     // this frame went to a capture (the open view only)
  bool mouse_stale = false;  // the pointer moved unseen: its next move is no movement
};

// has_holder tells a capture made without a holder, which RunInputPhase must keep, from one whose
// holder has gone; the reference alone is empty in both cases.
struct Hold {
  long long id = 0;
  Ref<const Component> holder;
  bool has_holder = false;
};

struct State {
  View whole, open;
  bool touch_screen = false;  // kept across runs: it is the device's
  CursorLockMode lock = CursorLockMode::None;
  bool cursor_visible = true;
  std::vector<Hold> holds;
  long long next_hold = 1;
};

State& S();

void ApplyCursor(const State& s) {
  // Without SDL video there is no pointer to set. The values stay in State until Cursor::Reapply
  // or a later change applies them.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_SetRelativeMouseMode(s.lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  // The grab goes to the window with keyboard focus. With none focused it is skipped, while
  // relative mode and visibility are still set.
  if (SDL_Window* w = SDL_GetKeyboardFocus())
    SDL_SetWindowGrab(w, s.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(s.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
}

// Clears the current frame as well as the queue, so nothing reads as held and no release edge
// appears. A field added to View needs its reset here.
void DropAll(View& s) {
  s.queue.clear();
  s.live.clear();
  s.button_held = {};
  s.key_held = {};
  s.mouse = {};
  s.horizontal = s.vertical = 0;
  s.touches.clear();
  s.button_down = s.button_up = s.button_changed = {};
  s.key_down = s.key_up = s.key_changed = {};
  s.typed.clear();
  s.events.clear();
  s.mouse_delta = s.scroll = {};
  s.captured = s.mouse_stale = false;
}

// None is 0 and Count is one past the last key, so both are refused. Check this before indexing
// the key arrays.
bool ValidKey(int k) { return k > static_cast<int>(KeyCode::None) && k < kKeys; }

TouchRec* FindTouch(View& s, int finger) {
  for (auto& t : s.live)
    if (t.touch.fingerId == finger) return &t;
  return nullptr;
}

bool Gone(const TouchRec& t) { return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled; }

// Takes the position from s.mouse, so a case that moves the pointer has to store the new position
// before calling this.
InputEvent MakeEvent(const View& s, InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  e.position = s.mouse;
  return e;
}

// Sends a touch out as a mouse event of button 0. s.mouse is left alone, so fingers do not move
// mousePosition().
void PointerEvent(View& s, InputEvent::Type type, int finger, Vector2 position, Vector2 delta = {},
                  bool canceled = false) {
  InputEvent e = MakeEvent(s, type);
  e.button = 0;
  e.fingerId = finger;
  e.position = position;
  e.delta = delta;
  e.canceled = canceled;
  s.events.push_back(std::move(e));
}

void TouchMove(View& s, int finger, Vector2 p) {
  TouchRec* t = FindTouch(s, finger);
  if (!t || Gone(*t) || t->touch.position == p) return;
  t->touch.position = p;
  // A finger that lands and moves in one frame still reads as Began, or readers would miss its
  // start.
  if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

// Touch transitions; false when the change must wait for the next frame.
bool TouchBegin(View& s, int finger, Vector2 p, double now) {
  if (TouchRec* t = FindTouch(s, finger)) {
    if (!Gone(*t)) {  // a second begin of a held finger is a move
      TouchMove(s, finger, p);
      return true;
    }
    return false;  // lifted this frame: lands again next frame
  }
  TouchRec r;
  r.touch.fingerId = finger;
  r.touch.position = p;
  r.touch.phase = TouchPhase::Began;
  r.reported = p;
  r.reported_at = now;
  r.transitioned = true;
  s.live.push_back(r);
  return true;
}

// A finger that landed this frame makes the lift wait, so it is seen as Began first. The ended
// record stays in live for the rest of the frame for readers to see, and the next Step removes it.
bool TouchEnd(View& s, int finger, Vector2 p, bool cancel) {
  TouchRec* t = FindTouch(s, finger);
  if (!t || Gone(*t)) return true;  // nothing to end
  if (t->transitioned) return false;
  t->touch.position = p;
  t->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  t->transitioned = true;
  return true;
}

int LowestHeldButton(const View& s) {
  for (int b = 0; b < kButtons; ++b)
    if (s.button_held[b]) return b;
  return -1;
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(View& s, const Raw& r, double now, std::vector<Raw>& expand) {
  using K = Raw::Kind;
  switch (r.kind) {
    case K::MouseDown: {
      // A press of a button already held is dropped; one that follows a release in the same frame
      // waits.
      if (r.id < 0 || r.id >= kButtons || s.button_held[r.id]) return true;
      if (s.button_changed[r.id]) return false;
      // The touch goes first because it can refuse. A waiting event is applied again whole next
      // frame, so nothing may have changed before false is returned.
      if (r.id == 0 && !TouchBegin(s, kMouseFingerId, r.position, now)) return false;
      s.mouse = r.position;
      s.button_held[r.id] = s.button_down[r.id] = s.button_changed[r.id] = true;
      InputEvent e = MakeEvent(s, InputEvent::Type::MouseDown);
      e.button = r.id;
      s.events.push_back(std::move(e));
      return true;
    }
    case K::MouseUp: {
      // Releases of buttons not held are dropped, among them those whose press a capture
      // swallowed.
      if (r.id < 0 || r.id >= kButtons || !s.button_held[r.id]) return true;
      if (s.button_changed[r.id]) return false;
      if (r.id == 0 && !TouchEnd(s, kMouseFingerId, r.position, r.canceled)) return false;
      s.mouse = r.position;
      s.button_held[r.id] = false;
      s.button_up[r.id] = s.button_changed[r.id] = true;
      InputEvent e = MakeEvent(s, InputEvent::Type::MouseUp);
      e.button = r.id;
      e.canceled = r.canceled;
      s.events.push_back(std::move(e));
      return true;
    }
    case K::MouseMotion: {
      // The device's own movement wins. Otherwise the delta is the step from the last position:
      // from (100, 50) to (130, 50) gives (30, 0), which "Mouse X" reads as 3. After moves
      // swallowed by a capture the last position is out of date, so the delta is zero instead of a
      // jump.
      const Vector2 delta = r.has_delta ? r.delta : s.mouse_stale ? Vector2{} : r.position - s.mouse;
      s.mouse = r.position;
      s.mouse_stale = false;
      s.mouse_delta += delta;
      // With buttons 1 and 2 held the drag is reported as button 1. With none held it is a plain
      // move, and the -1 becomes button 0 below.
      const int held = LowestHeldButton(s);
      InputEvent e = MakeEvent(s, held >= 0 ? InputEvent::Type::MouseDrag : InputEvent::Type::MouseMove);
      e.button = std::max(held, 0);
      e.delta = delta;
      s.events.push_back(std::move(e));
      if (s.button_held[0]) TouchMove(s, kMouseFingerId, r.position);
      return true;
    }
    case K::Scroll: {
      s.scroll += r.delta;
      InputEvent e = MakeEvent(s, InputEvent::Type::Scroll);
      e.delta = r.delta;
      s.events.push_back(std::move(e));
      return true;
    }
    case K::KeyDown: {
      if (!ValidKey(r.id)) return true;
      InputEvent e = MakeEvent(s, InputEvent::Type::KeyDown);
      e.key = static_cast<KeyCode>(r.id);
      // A press of a held key is auto-repeat: it makes an event but no key_down edge.
      if (s.key_held[r.id]) {
        e.repeat = true;
      } else {
        if (s.key_changed[r.id]) return false;
        s.key_held[r.id] = s.key_down[r.id] = s.key_changed[r.id] = true;
      }
      s.events.push_back(std::move(e));
      return true;
    }
    case K::KeyUp: {
      if (!ValidKey(r.id) || !s.key_held[r.id]) return true;
      if (s.key_changed[r.id]) return false;
      s.key_held[r.id] = false;
      s.key_up[r.id] = s.key_changed[r.id] = true;
      InputEvent e = MakeEvent(s, InputEvent::Type::KeyUp);
      e.key = static_cast<KeyCode>(r.id);
      s.events.push_back(std::move(e));
      return true;
    }
    case K::Text: {
      s.typed += r.text;
      InputEvent e = MakeEvent(s, InputEvent::Type::Text);
      e.text = r.text;
      s.events.push_back(std::move(e));
      return true;
    }
    case K::TouchBegin:
      if (!TouchBegin(s, r.id, r.position, now)) return false;
      PointerEvent(s, InputEvent::Type::MouseDown, r.id, r.position);
      return true;
    case K::TouchMove: {
      TouchRec* t = FindTouch(s, r.id);
      if (!t || Gone(*t)) return true;
      const Vector2 delta = r.position - t->touch.position;
      TouchMove(s, r.id, r.position);
      if (delta != Vector2{}) PointerEvent(s, InputEvent::Type::MouseDrag, r.id, r.position, delta);
      return true;
    }
    case K::TouchEnd:
    case K::TouchCancel: {
      const bool cancel = r.kind == K::TouchCancel;
      TouchRec* t = FindTouch(s, r.id);
      if (!t || Gone(*t)) return true;
      // A cancel carries no position, so it is reported where the finger last was.
      const Vector2 p = cancel ? t->touch.position : r.position;
      if (!TouchEnd(s, r.id, p, cancel)) return false;
      PointerEvent(s, InputEvent::Type::MouseUp, r.id, p, {}, cancel);
      return true;
    }
    case K::ReleaseAll:
    case K::CancelAll: {
      // Both kinds turn into single releases of what is held at this point in the queue, and those
      // still obey the one change per frame. Only CancelAll marks the mouse releases as cancelled;
      // fingers are cancelled either way.
      const bool cancel = r.kind == K::CancelAll;
      for (int k = 0; k < kKeys; ++k)
        if (s.key_held[k]) expand.push_back(Raw{K::KeyUp, k, {}, {}, false, {}});
      for (int b = 0; b < kButtons; ++b)
        if (s.button_held[b]) expand.push_back(Raw{K::MouseUp, b, s.mouse, {}, false, {}, cancel});
      // The mouse's touch is left out, since the MouseUp of button 0 ends it together with the
      // button.
      for (const auto& t : s.live)
        if (t.touch.fingerId != kMouseFingerId && !Gone(t))
          expand.push_back(Raw{K::TouchCancel, t.touch.fingerId, {}, {}, false, {}});
      return true;
    }
  }
  return true;
}

// Which ordered stream an event belongs to: once one of its events waits, the later ones
// of the same stream wait too, so their order holds.
int Stream(const Raw& r) {
  using K = Raw::Kind;
  // Buttons and motion share one stream, so a move queued behind a waiting release waits too.
  // Valid keys give 2 to kKeys and finger 0 gives kKeys + 2, so the ranges do not meet.
  switch (r.kind) {
    case K::MouseDown:
    case K::MouseUp:
    case K::MouseMotion:
      return -1;
    case K::KeyDown:
    case K::KeyUp:
      return 1 + r.id;
    case K::TouchBegin:
    case K::TouchMove:
    case K::TouchEnd:
    case K::TouchCancel:
      return 1 + kKeys + (r.id - kMouseFingerId);  // fingers are >= 0
    default:
      return -2;  // never waits
  }
}

float KeyAxis(const View& s, KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2) {
  auto held = [&](KeyCode k) { return s.key_held[static_cast<int>(k)]; };
  // Two keys of one side count once and opposite sides cancel: D with RightArrow gives 1, D with A
  // gives 0.
  return (held(pos1) || held(pos2) ? 1.0f : 0.0f) - (held(neg1) || held(neg2) ? 1.0f : 0.0f);
}

// At 3 per second a frame of 0.02 s moves the value by 0.06, so going from 0 to 1 takes a third of
// a second. From 0.5 with raw -1, the value snaps to 0 and ends the frame at -0.06.
void Smooth(float& value, float raw, float dt) {
  if (raw != 0) {
    if (value != 0 && Mathf::Sign(value) != Mathf::Sign(raw)) value = 0;  // snap on reversal
    value = Mathf::MoveTowards(value, raw, kKeyAxisSpeed * dt);
  } else {
    value = Mathf::MoveTowards(value, 0, kKeyAxisSpeed * dt);
  }
}

// What a capture keeps from the readers it leaves out: everything that goes down, moves,
// scrolls or types (releases stay; they end nothing those readers hold).
bool Swallowed(const Raw& r) {
  using K = Raw::Kind;
  switch (r.kind) {
    case K::MouseDown:
    case K::MouseMotion:
    case K::Scroll:
    case K::KeyDown:
    case K::Text:
    case K::TouchBegin:
    case K::TouchMove:
      return true;
    default:
      return false;
  }
}

// Runs the view's queue into this frame's state; `captured`: a capture takes the frame.
void Step(View& s, double now, float dt, bool captured) {
  // Start the frame: lifted fingers go, the others stand still until an event moves them.
  std::erase_if(s.live, [](const TouchRec& t) { return Gone(t); });
  for (auto& t : s.live) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
    // reported_at is not touched here, so for a resting finger this time grows each frame until it
    // moves or lifts.
    t.touch.deltaTime = static_cast<float>(now - t.reported_at);
    t.transitioned = false;
  }
  // Clearing the changed flags is what lets waiting events in. A key tapped between two frames
  // goes down in the first, where its release waits on key_changed, and goes up in the second.
  s.button_down = s.button_up = s.button_changed = {};
  s.key_down = s.key_up = s.key_changed = {};
  s.typed.clear();
  s.events.clear();
  s.mouse_delta = s.scroll = {};

  std::vector<Raw> pending;
  pending.swap(s.queue);
  // A capture that begins ends what was held first of all.
  if (captured && !s.captured) pending.insert(pending.begin(), Raw{Raw::Kind::CancelAll, 0, {}, {}, false, {}});
  // Stored only after the test above, which needs last frame's value to add CancelAll on the first
  // captured frame alone. CancelAll runs on freshly cleared flags, so none of its releases has to
  // wait.
  s.captured = captured;
  std::vector<Raw> waiting;
  std::vector<int> blocked;
  // Walks by index because pending can grow inside the loop, and an insertion invalidates
  // iterators.
  for (size_t i = 0; i < pending.size(); ++i) {
    const Raw r = pending[i];
    // Swallowed events are dropped and not left waiting, so what was done under a capture does not
    // replay when it lifts.
    if (captured && Swallowed(r)) {
      if (r.kind == Raw::Kind::MouseMotion) s.mouse_stale = true;
      continue;
    }
    const int stream = Stream(r);
    const bool is_blocked = stream != -2 && std::find(blocked.begin(), blocked.end(), stream) != blocked.end();
    std::vector<Raw> expand;
    // A blocked event must not reach Apply, which might accept it too early. With a press, a
    // release and a move in one frame the release waits; the move, applied now, would come out as
    // a drag.
    if (is_blocked || !Apply(s, r, now, expand)) {
      waiting.push_back(r);
      if (stream != -2 && !is_blocked) blocked.push_back(stream);
    }
    // The releases go directly behind the event that made them, ahead of later input. With A held,
    // ReleaseAll and then a new press of A give the release this frame and the press in the next.
    pending.insert(pending.begin() + static_cast<long>(i) + 1, expand.begin(), expand.end());
  }
  s.queue = std::move(waiting);

  // Reports of the frame.
  s.touches.clear();
  for (auto& t : s.live) {
    // Began reports no movement and leaves reported at the landing point, so early movement is
    // carried over. A finger that lands at x 10, slides to 14 in that frame and to 20 in the next
    // reports 0, then 10.
    if (t.touch.phase == TouchPhase::Began) {
      t.touch.deltaPosition = {};
      t.touch.deltaTime = 0;
    } else if (t.touch.phase != TouchPhase::Stationary) {
      t.touch.deltaPosition = t.touch.position - t.reported;
      t.touch.deltaTime = static_cast<float>(now - t.reported_at);
      t.reported = t.touch.position;
      t.reported_at = now;
    }
    s.touches.push_back(t.touch);
  }

  // Runs after the queue, so keys that changed this frame already count.
  Smooth(s.horizontal, KeyAxis(s, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow), dt);
  Smooth(s.vertical, KeyAxis(s, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow), dt);
}

void RunInputPhase() {
  State& s = S();
  Runtime& rt = Runtime::Get();
  // A capture whose holder is gone lets go.
  std::erase_if(s.holds, [](const Hold& h) { return h.has_holder && !h.holder; });
  // The whole view is never stepped as captured, so holders keep reading everything. Dead holds
  // are erased first, so a capture whose holder has gone no longer affects this frame.
  Step(s.whole, rt.real_time, rt.unscaled_delta_time, false);
  Step(s.open, rt.real_time, rt.unscaled_delta_time, !s.holds.empty());
}

State& S() {
  static State* s = new State;  // never destroyed: safe from static destructors
  return *s;
}

void Queue(Raw r) {
  State& s = S();
  // Either both views get the event or neither does, which keeps them fed alike. Events left
  // waiting count towards the limit.
  if (s.whole.queue.size() >= kMaxQueued || s.open.queue.size() >= kMaxQueued) {
    LogOnce(LogLevel::Warning, "input: too many events queued without a frame; later ones dropped");
    return;
  }
  s.whole.queue.push_back(r);
  s.open.queue.push_back(std::move(r));
}

// Typed text keeps printable characters only.
std::string Printable(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    // Unsigned, because bytes of multi-byte UTF-8 characters are 0x80 or more and would compare as
    // negative where char is signed. They pass through whole, while "a", tab, "b" becomes "ab".
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) out.push_back(c);
  }
  return out;
}

}  // namespace

namespace Input {

namespace {
// What the readers of Input see.
const View& O() { return S().open; }
}  // namespace

int touchCount() { return static_cast<int>(O().touches.size()); }

// The reference points into the frame's vector, which the next Step refills, so copy a Touch to
// keep it longer.
const Touch& GetTouch(int index) {
  const auto& t = O().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("touch index " + std::to_string(index) + " of " + std::to_string(t.size()));
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& touches() { return O().touches; }

bool touchScreen() { return S().touch_screen; }

// The range test comes before the indexing, so an unknown button reads as not pressed.
bool GetMouseButton(int button) { return button >= 0 && button < kButtons && O().button_held[button]; }
bool GetMouseButtonDown(int button) { return button >= 0 && button < kButtons && O().button_down[button]; }
bool GetMouseButtonUp(int button) { return button >= 0 && button < kButtons && O().button_up[button]; }
Vector3 mousePosition() { return Vector3(O().mouse, 0); }

bool GetKey(KeyCode k) { return ValidKey(static_cast<int>(k)) && O().key_held[static_cast<int>(k)]; }
bool GetKeyDown(KeyCode k) { return ValidKey(static_cast<int>(k)) && O().key_down[static_cast<int>(k)]; }
bool GetKeyUp(KeyCode k) { return ValidKey(static_cast<int>(k)) && O().key_up[static_cast<int>(k)]; }

bool anyKey() {
  const View& s = O();
  return std::ranges::any_of(s.key_held, [](bool b) { return b; }) ||
         std::ranges::any_of(s.button_held, [](bool b) { return b; });
}

bool anyKeyDown() {
  const View& s = O();
  return std::ranges::any_of(s.key_down, [](bool b) { return b; }) ||
         std::ranges::any_of(s.button_down, [](bool b) { return b; });
}

const std::string& inputString() { return O().typed; }

namespace {
// Names match by exact case. Only the two key axes differ between raw and smoothed; the mouse axes
// give the same value for both. Two wheel steps of y 1 in one frame read 0.2.
float Axis(std::string_view name, bool raw) {
  const View& s = O();
  if (name == "Horizontal")
    return raw ? KeyAxis(s, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow) : s.horizontal;
  if (name == "Vertical")
    return raw ? KeyAxis(s, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow) : s.vertical;
  if (name == "Mouse X") return s.mouse_delta.x * kMouseSensitivity;
  if (name == "Mouse Y") return s.mouse_delta.y * kMouseSensitivity;
  if (name == "Mouse ScrollWheel") return s.scroll.y * kScrollSensitivity;
  LogOnce(LogLevel::Warning, "input: unknown axis '" + std::string(name) + "' reads 0");
  return 0;
}
}  // namespace

float GetAxis(std::string_view name) { return Axis(name, false); }
float GetAxisRaw(std::string_view name) { return Axis(name, true); }

const std::vector<InputEvent>& events() { return O().events; }

// Set by Step, so it follows a new or ended capture only at the next Input phase, whereas Holds
// below reads the list and changes at once.
bool captured() { return O().captured; }

bool Holds(const Component& c) {
  return std::ranges::any_of(S().holds, [&c](const Hold& h) { return h.has_holder && h.holder == &c; });
}

const std::vector<Touch>& Holder::touches() { return S().whole.touches; }
bool Holder::GetMouseButton(int button) { return button >= 0 && button < kButtons && S().whole.button_held[button]; }
const std::vector<InputEvent>& Holder::events() { return S().whole.events; }

}  // namespace Input

// Each capture adds its own entry, so several can overlap, and the open view stays captured until
// the list is empty.
InputCapture::InputCapture(const Component* holder) : id_(S().next_hold++) {
  Hold h;
  h.id = id_;
  h.holder = holder;
  h.has_holder = holder != nullptr;
  S().holds.push_back(std::move(h));
}

// The entry may be gone already, erased with its holder or by ResetInput; then nothing matches and
// nothing happens.
InputCapture::~InputCapture() {
  std::erase_if(S().holds, [this](const Hold& h) { return h.id == id_; });
}

namespace Cursor {
CursorLockMode lockState() { return S().lock; }
void SetLockState(CursorLockMode mode) {
  State& s = S();
  s.lock = mode;
  ApplyCursor(s);
}
bool visible() { return S().cursor_visible; }
void SetVisible(bool on) {
  State& s = S();
  s.cursor_visible = on;
  ApplyCursor(s);
}
void Reapply() { ApplyCursor(S()); }
bool lockApplies() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace Cursor

namespace InputFeed {
using K = Raw::Kind;
void MouseDown(int button, Vector2 position) { Queue({K::MouseDown, button, position, {}, false, {}}); }
void MouseUp(int button, Vector2 position) { Queue({K::MouseUp, button, position, {}, false, {}}); }
// has_delta is false here, so Apply works out the movement; MouseMotion below passes its own.
void MouseMove(Vector2 position) { Queue({K::MouseMotion, 0, position, {}, false, {}}); }
void MouseMotion(Vector2 position, Vector2 delta) { Queue({K::MouseMotion, 0, position, delta, true, {}}); }
void Scroll(Vector2 amount) { Queue({K::Scroll, 0, {}, amount, false, {}}); }
void KeyDown(KeyCode k) { Queue({K::KeyDown, static_cast<int>(k), {}, {}, false, {}}); }
void KeyUp(KeyCode k) { Queue({K::KeyUp, static_cast<int>(k), {}, {}, false, {}}); }
void Text(std::string_view utf8) {
  // Damaged text shows as U+FFFD, as everywhere else in the engine.
  if (!IsValidUtf8(utf8)) LogOnce(LogLevel::Warning, "input: typed text is not valid UTF-8; bad bytes become U+FFFD");
  // Text made of control characters alone ends up empty and queues no event.
  std::string text = Printable(SanitizeUtf8(utf8));
  if (!text.empty()) Queue({K::Text, 0, {}, {}, false, std::move(text)});
}
void TouchBegin(int finger, Vector2 position) {
  // -1 is the mouse's own touch, and from -2 down the ids would fall into the key streams of
  // Stream.
  if (finger < 0) {
    LogOnce(LogLevel::Warning, "input: touch finger ids are 0 or more; negative ones are ignored");
    return;
  }
  Queue({K::TouchBegin, finger, position, {}, false, {}});
}
void TouchMove(int finger, Vector2 position) {
  if (finger >= 0) Queue({K::TouchMove, finger, position, {}, false, {}});
}
void TouchEnd(int finger, Vector2 position) {
  if (finger >= 0) Queue({K::TouchEnd, finger, position, {}, false, {}});
}
void TouchCancel(int finger) {
  if (finger >= 0) Queue({K::TouchCancel, finger, {}, {}, false, {}});
}
// Captures and cursor settings stay as they are; only the two views are emptied.
void Clear() {
  DropAll(S().whole);
  DropAll(S().open);
}
void SetTouchScreen(bool on) { S().touch_screen = on; }
void ReleaseAll() { Queue({K::ReleaseAll, 0, {}, {}, false, {}}); }
}  // namespace InputFeed

void services::InstallInput(Runtime& rt) { rt.AddPhaseHook(Phase::Input, RunInputPhase, "input"); }

// A new run starts with nothing held and a free, visible cursor.
void services::ResetInput() {
  State& s = S();
  DropAll(s.whole);
  DropAll(s.open);
  // next_hold is not reset, so a capture left from the earlier run cannot remove a new one's entry
  // when it is destroyed.
  s.holds.clear();
  s.lock = CursorLockMode::None;
  s.cursor_visible = true;
  ApplyCursor(s);
}

}  // namespace eng
