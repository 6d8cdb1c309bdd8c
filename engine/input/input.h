#pragma once
// Input of the frame: touches, mouse, keys, axes and typed text. Backends (the SDL window,
// or tests through InputFeed) queue events; the Input phase turns them into this frame's
// state. Positions are in pixels with the origin at the bottom left, y up.
//
// Each key, mouse button and finger changes state at most once per frame: a release that
// arrives in the frame of its press (a quick tap between two frames) waits for the next
// frame, so every press is seen as down and every release as up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace eng {

class Component;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// The left mouse button acts as the touch with this finger id.
inline constexpr int kMouseFingerId = -1;

struct Touch {
  int fingerId = 0;
  Vector2 position;       // bottom-left origin
  Vector2 deltaPosition;  // since its last report
  float deltaTime = 0;    // real seconds since its last report (0 in the frame it began)
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // always 1
};

// clang-format off
enum class KeyCode {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// One input event of the frame, in arrival order; the GUI pass replays these.
struct InputEvent {
  enum class Type { MouseDown, MouseUp, MouseMove, MouseDrag, Scroll, KeyDown, KeyUp, Text };
  Type type = Type::MouseMove;
  int button = 0;     // mouse button; touches act as button 0
  int fingerId = -1;  // the touch behind a pointer event, -1 for the mouse
  Vector2 position;   // bottom-left origin
  Vector2 delta;      // movement (y up), or scroll amount (y > 0: wheel away from the user)
  KeyCode key = KeyCode::None;
  bool repeat = false;    // KeyDown of a key already held (auto-repeat)
  bool canceled = false;  // MouseUp of a cancelled touch: a release that must not click
  std::string text;       // Text: UTF-8 typed
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

namespace Input {

int touchCount();
const Touch& GetTouch(int index);  // throws std::out_of_range
const std::vector<Touch>& touches();

bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();  // bottom-left origin, z = 0

bool GetKey(KeyCode k);
bool GetKeyDown(KeyCode k);
bool GetKeyUp(KeyCode k);
bool anyKey();
bool anyKeyDown();
// Text typed this frame (UTF-8, no control characters: Backspace and Return come as keys;
// damaged bytes become U+FFFD).
const std::string& inputString();

// "Horizontal", "Vertical" (A/D, W/S and arrows; smoothed at 3 units per real second
// towards the keys' -1/0/1, snapping to 0 on reversal; raw gives the -1/0/1), "Mouse X",
// "Mouse Y" (this frame's movement times 0.1 per pixel), "Mouse ScrollWheel" (0.1 per
// wheel step). Unknown names log once and read 0.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);

// The frame's events in order.
const std::vector<InputEvent>& events();

// The device has a touch screen (a phone or tablet); false headless and on a desktop without
// one. Touch controls work either way; this only chooses what drives the look by default.
bool touchScreen();

// An InputCapture takes this frame's input (see below).
bool captured();
// `c` holds a capture in place, so its GUI calls get the GUI's events.
bool Holds(const Component& c);

// The whole input of the frame, captured or not: what the holders of a capture read.
namespace Holder {
const std::vector<Touch>& touches();
bool GetMouseButton(int button);
const std::vector<InputEvent>& events();
}  // namespace Holder

}  // namespace Input

// A full-screen panel over the game (an advert, the countdown before one) takes the input
// while it holds a capture. From the next frame's Input phase until the frame after the
// last capture lets go, the readers of Input::... (the game, the canvas, the GUI) see nothing
// go down, move, scroll or type: what they held when it began ends then (key and button
// releases, touches cancelled, none of which clicks), and what goes down under the capture
// stays unseen to them until it lifts. The GUI gives its events to the holder's GUI calls
// alone (none with no holder); Input::Holder reads the whole input.
class InputCapture {
 public:
  explicit InputCapture(const Component* holder = nullptr);
  ~InputCapture();
  InputCapture(const InputCapture&) = delete;
  InputCapture& operator=(const InputCapture&) = delete;

 private:
  long long id_;
};

namespace Cursor {
// Locked holds the pointer (relative mouse mode): it is hidden, stays at the centre of the
// window for clicks, and only its movement is reported.
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
// The state reaches a real pointer (a window is up); headless it is only kept.
bool lockApplies();
bool visible();
void SetVisible(bool on);
// Applies the state to the window (the window backend calls it once the window exists).
void Reapply();
}  // namespace Cursor

// What backends and tests feed in. Takes effect at the next frame's Input phase, so a
// backend feeds before Runtime::Step. Mouse buttons: 0 left, 1 right, 2 middle, 3, 4.
namespace InputFeed {
void MouseDown(int button, Vector2 position);
void MouseUp(int button, Vector2 position);
void MouseMove(Vector2 position);  // moved by the difference to the last position
// A move with the device's own movement (a locked cursor moves while its position stays).
void MouseMotion(Vector2 position, Vector2 delta);
void Scroll(Vector2 amount);
void KeyDown(KeyCode k);
void KeyUp(KeyCode k);
void Text(std::string_view utf8);
void TouchBegin(int finger, Vector2 position);
void TouchMove(int finger, Vector2 position);
void TouchEnd(int finger, Vector2 position);
void TouchCancel(int finger);
// Drops all queued and held input at once, without release edges (tests).
void Clear();
// What touchScreen() reports (the window backend, or tests).
void SetTouchScreen(bool on);
// Releases every held key and button and cancels every touch, in order after what is
// already queued (focus loss).
void ReleaseAll();
}  // namespace InputFeed

}  // namespace eng
