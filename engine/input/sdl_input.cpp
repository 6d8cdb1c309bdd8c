/*
 * Turns each SDL event into at most one InputFeed call, converting top-left window units into
 * bottom-left pixels on the way. Feed picks a branch by event type, and for mouse positions and
 * touches ScreenFor works out the scale first. Touches also go through a table of finger slots
 * that lives between calls: a down claims a slot, moves and ups look it up, and an up or a focus
 * loss frees it. The table has no lock, so events must be fed from one thread at a time, in the
 * order SDL delivered them.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// SDL finger ids are large and device-made; the game sees small ids, the lowest free one
// for each new finger.
struct Finger {
  SDL_TouchID touch = 0;
  SDL_FingerID finger = 0;
  // The slot's index is the id the game holds, so a lifted finger is only marked unused; erasing
  // its entry would shift the ids of fingers still down.
  bool used = false;
};
// Allocated on first use and not deleted, so the table stays valid even for calls made during
// static destruction.
std::vector<Finger>& Fingers() {
  static auto* f = new std::vector<Finger>;
  return *f;
}

// Compares the device as well as the finger, as two devices may use the same finger id. Unused
// slots still hold their old ids after a lift, hence the check of the flag. Returns -1 for a
// finger that is not held.
int FindFinger(SDL_TouchID t, SDL_FingerID f) {
  auto& v = Fingers();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].used && v[i].touch == t && v[i].finger == f) return static_cast<int>(i);
  return -1;
}

// A repeated down for a held finger returns its id again instead of taking a second slot. With ids
// 0, 1 and 2 down and 1 lifted, the next new finger becomes 1 and the one after it grows the table
// with 3.
int TakeFinger(SDL_TouchID t, SDL_FingerID f) {
  if (int id = FindFinger(t, f); id >= 0) return id;
  auto& v = Fingers();
  for (size_t i = 0; i < v.size(); ++i)
    if (!v[i].used) {
      v[i] = {t, f, true};
      return static_cast<int>(i);
    }
  v.push_back({t, f, true});
  return static_cast<int>(v.size()) - 1;
}

struct Screen {
  // In pixels. The width stays zero or negative when neither the caller nor a window supplies one,
  // which Feed checks before it places a touch.
  float width = 0, height = 0;
  float sx = 1, sy = 1;  // pixels per SDL window unit
};

// The window id sits in a different union member for each event type, so only the member that
// matches e.type may be read. SDL does not use 0 as a window id, so it can mean none here.
Uint32 WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return e.tfinger.windowID;
    default:
      return 0;
  }
}

// Given 2560x1440 pixels and a 1280x720 window, both factors become 2. Given only the height 1440,
// sy = 1440 / 720 = 2 comes first, then the width 1280 * 2 = 2560, then sx = 2.
Screen ScreenFor(const SDL_Event& e, int width, int height) {
  Screen s;
  s.width = static_cast<float>(width);
  s.height = static_cast<float>(height);
  SDL_Window* w = WindowOf(e) ? SDL_GetWindowFromID(WindowOf(e)) : nullptr;
  // Covers events without a window id and windows that no longer exist. The result may still be
  // null; ww and wh then stay 0 and both factors stay 1.
  if (!w) w = SDL_GetKeyboardFocus();
  int ww = 0, wh = 0;
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  if (wh > 0) s.sy = s.height / static_cast<float>(wh);
  // Has to follow the line that sets sy: a missing width is derived from the vertical scale,
  // taking pixels as square.
  if (width <= 0 && ww > 0) s.width = static_cast<float>(ww) * s.sy;
  s.sx = ww > 0 && s.width > 0 ? s.width / static_cast<float>(ww) : s.sy;
  return s;
}

// A held pointer (relative mouse mode) clicks at the centre of the window: SDL keeps adding
// the movement to a position stuck at an edge, where a click would land on whatever is there.
Vector2 MousePoint(const Screen& s, int x, int y) {
  if (SDL_GetRelativeMouseMode()) return {s.width / 2, s.height / 2};
  // At scale 2 and height 1440, a click at y = 100 lands at 1440 - 200 = 1240.
  return {static_cast<float>(x) * s.sx, s.height - static_cast<float>(y) * s.sy};
}

// SDL counts the middle button before the right one and the feed counts them the other way round,
// so subtracting 1 would swap the two. Feed ignores a button that gives -1.
int Button(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

void Feed(const SDL_Event& e, int width, int height) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      const Screen s = ScreenFor(e, width, height);
      // Movement is a difference, so it is scaled and its y negated but not measured from the
      // height. It comes from the relative fields and so stays real while MousePoint pins the
      // position to the centre.
      InputFeed::MouseMotion(MousePoint(s, e.motion.x, e.motion.y),
                             {static_cast<float>(e.motion.xrel) * s.sx, -static_cast<float>(e.motion.yrel) * s.sy});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int b = Button(e.button.button);
      if (b < 0) return;
      const Vector2 p = MousePoint(ScreenFor(e, width, height), e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        InputFeed::MouseDown(b, p);
      else
        InputFeed::MouseUp(b, p);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its values with the opposite sign, so -1 turns them back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputFeed::Scroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode k = KeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (k == KeyCode::None) return;
      if (e.type == SDL_KEYDOWN)
        InputFeed::KeyDown(k);  // repeats too: the text field's backspace repeats
      else
        InputFeed::KeyUp(k);
      return;
    }
    case SDL_TEXTINPUT:
      InputFeed::Text(e.text.text);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const Screen s = ScreenFor(e, width, height);
      // Touch positions are fractions and need a width to become pixels. A down dropped here
      // claims no slot, so later moves and the up of that finger find no id and are ignored too.
      if (s.width <= 0) {
        LogOnce(LogLevel::Warning, "input: a touch came without a window to size it; touches are skipped");
        return;
      }
      // On a screen 1000 pixels high, a touch at y = 0.25 becomes 750.
      const Vector2 p{e.tfinger.x * s.width, (1.0f - e.tfinger.y) * s.height};
      if (e.type == SDL_FINGERDOWN) {
        InputFeed::TouchBegin(TakeFinger(e.tfinger.touchId, e.tfinger.fingerId), p);
        return;
      }
      const int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
      // Reached when the down was skipped or when a focus loss has since cleared the table.
      if (id < 0) return;
      if (e.type == SDL_FINGERMOTION) {
        InputFeed::TouchMove(id, p);
      } else {
        InputFeed::TouchEnd(id, p);
        Fingers()[static_cast<size_t>(id)].used = false;
      }
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Feed and table are reset together, because after the clear new fingers get ids from 0
        // again.
        InputFeed::ReleaseAll();
        Fingers().clear();
      }
      return;
    default:
      return;
  }
}

}  // namespace

// The range checks rely on KeyCode keeping A to Z, Alpha0 to Alpha9 and F1 to F12 in unbroken
// runs: SDLK_d is SDLK_a + 3 and so gives KeyCode::A + 3. Reordering the enum inside a run breaks
// the mapping.
KeyCode KeyFromSdl(int keycode, int scancode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + keycode - SDLK_0);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + keycode - SDLK_F1);
  switch (keycode) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      break;
  }
  // A letter of a non-Latin layout: the key at that place (W of WASD on a Russian layout).
  if (keycode >= 0x80 && !(keycode & SDLK_SCANCODE_MASK)) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 and then 0, so this run starts at Alpha1 and 0 gets its own test.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
  }
  return KeyCode::None;
}

void FeedSdlEvent(const SDL_Event& e, int window_width, int window_height) { Feed(e, window_width, window_height); }
// A width of 0 makes ScreenFor derive it from the window.
void FeedSdlEvent(const SDL_Event& e, int window_height) { Feed(e, 0, window_height); }

}  // namespace eng
