#pragma once
// Input of the frame: touches, mouse, keys, axes and typed text. Backends (the SDL window,
// or tests through InputFeed) queue events; the Input phase turns them into this frame's
// state. Positions are in pixels with the origin at the bottom left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace eng {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // bottom-left origin
  Vector2 deltaPosition;  // since its last report
  float deltaTime = 0;    // seconds since its last report
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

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

// One input event of the frame, in arrival order; the GUI pass replays these.
struct InputEvent {
  enum class Type { MouseDown, MouseUp, MouseMove, MouseDrag, Scroll, KeyDown, KeyUp, Text };
  Type type = Type::MouseMove;
  int button = 0;       // mouse button; touches act as button 0
  int fingerId = -1;    // the touch behind a pointer event, -1 for the mouse
  Vector2 position;     // bottom-left origin
  Vector2 delta;        // movement, or scroll amount
  KeyCode key = KeyCode::None;
  std::string text;     // Text: UTF-8 typed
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
// Text typed this frame (UTF-8).
const std::string& inputString();

// "Horizontal", "Vertical" (A/D, W/S and arrows, smoothed), "Mouse X", "Mouse Y",
// "Mouse ScrollWheel". Unknown names log once and read 0.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);

// The frame's events in order.
const std::vector<InputEvent>& events();

}  // namespace Input

namespace Cursor {
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
bool visible();
void SetVisible(bool on);
}  // namespace Cursor

// What backends and tests feed in. Takes effect at the next frame's Input phase.
namespace InputFeed {
void MouseDown(int button, Vector2 position);
void MouseUp(int button, Vector2 position);
void MouseMove(Vector2 position);
void Scroll(Vector2 amount);
void KeyDown(KeyCode k);
void KeyUp(KeyCode k);
void Text(std::string_view utf8);
void TouchBegin(int finger, Vector2 position);
void TouchMove(int finger, Vector2 position);
void TouchEnd(int finger, Vector2 position);
void TouchCancel(int finger);
// Drops all queued and held input (tests, focus loss).
void Clear();
}  // namespace InputFeed

}  // namespace eng
