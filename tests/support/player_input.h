#pragma once
// A player's hands on the real window: keys, clicks and mouse movement pushed into SDL's
// event queue, each step a frame apart, as the window reads them in play.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/window/window.h"

namespace test {

// The mouse id of the events a test pushes, so that the window tests can drop every other
// mouse event (see IgnoreFocusChanges).
inline constexpr Uint32 kTestMouse = 0x7e57;

// Single events into the queue; the next frame reads them.
namespace input {

inline Uint32 WindowId() { return SDL_GetWindowID(eng::Window::sdlWindow()); }
inline void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// The pointer at a window pixel (origin top left), moved by (dx, dy) since the last place.
inline void Motion(float x, float y, int dx = 0, int dy = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = kTestMouse;
  e.motion.windowID = WindowId();
  e.motion.x = static_cast<int>(x);
  e.motion.y = static_cast<int>(y);
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  Push(e);
}
inline void Button(bool down, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = kTestMouse;
  e.button.windowID = WindowId();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  Push(e);
}
// The wheel turned by `steps` (positive: away from the user) at the pointer.
inline void Wheel(float steps) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = kTestMouse;
  e.wheel.windowID = WindowId();
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.y = static_cast<Sint32>(steps);
  e.wheel.preciseY = steps;
  Push(e);
}
// Typed text, as the keyboard's text input gives it to a focused field.
inline void Text(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
  Push(e);
}

inline void Key(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
}

}  // namespace input

// The same with a frame after each event, as a player's hands give them.
class PlayerInput {
 public:
  explicit PlayerInput(double dt = 1.0 / 30) : dt_(dt) {}

  void Frames(int n) const {
    for (int i = 0; i < n; ++i) eng::Window::Frame(dt_);
  }

  void KeyDown(SDL_Keycode key) const {
    input::Key(key, true);
    Frames(1);
  }
  void KeyUp(SDL_Keycode key) const {
    input::Key(key, false);
    Frames(1);
  }
  // A press and its release.
  void Key(SDL_Keycode key) const {
    KeyDown(key);
    KeyUp(key);
  }

  void Move(float x, float y, int dx = 0, int dy = 0) const {
    input::Motion(x, y, dx, dy);
    Frames(1);
  }
  void ButtonDown(float x, float y, Uint8 button = SDL_BUTTON_LEFT) const {
    input::Button(true, x, y, button);
    Frames(1);
  }
  void ButtonUp(float x, float y, Uint8 button = SDL_BUTTON_LEFT) const {
    input::Button(false, x, y, button);
    Frames(1);
  }
  void Wheel(float steps) const {
    input::Wheel(steps);
    Frames(1);
  }
  void Type(const std::string& text) const {
    input::Text(text);
    Frames(1);
  }
  // The pointer there, a press and a release, and a frame for the owner to read the press.
  void Click(float x, float y, Uint8 button = SDL_BUTTON_LEFT) const {
    Move(x, y);
    ButtonDown(x, y, button);
    ButtonUp(x, y, button);
    Frames(1);
  }
  // A click in the middle of what a control drew last (window pixels, origin top left).
  void Click(const eng::Rect& drawn) const {
    ASSERT_GT(drawn.width, 0) << "the control was not drawn";
    Click(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
  }

  static eng::Vector2 Centre(const eng::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

 private:
  double dt_;
};

}  // namespace test
