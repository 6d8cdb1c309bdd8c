/*
 * Polls the touches once per Update for two attack controls and turns them into flags and a
 * direction for other code to read. In both, Update calls IsPressed to read the fingers and then
 * derives kick_direction. The swipe area follows one finger by its id, even outside its rectangle,
 * while the button drops a finger that leaves its radius. The rectangle and both `scale` values
 * are recomputed after IsPressed, so touches are tested against the previous frame's sizes.
 */
#include "battle/hud/controls/gui_attack_area.h"

#include <cmath>

#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "battle/hud/touch_screen.h"

namespace {

using touch_screen::ScreenH;
using touch_screen::ScreenW;

// The owner check keeps EndArrow from deactivating the object that carries the control when an
// image reference points at that same object.
void Show(eng::RectTransform* e, bool on, const eng::Object* own) {
  if (e && e->gameObject() != own) e->gameObject()->SetActive(on);
}

// A point in platform pixels on the HUD canvas, which measures from the bottom left.
void PlaceAt(eng::RectTransform* e, eng::Vector2 platform) {
  if (!e) return;
  eng::Vector2 a(platform.x / ScreenW(), platform.y / ScreenH());
  // Both anchors collapse to one point and the offset is zeroed, so the element sits exactly
  // there: (480, 270) on a 1920x1080 screen gives the anchor (0.25, 0.25).
  e->anchorMin = a;
  e->anchorMax = a;
  e->anchoredPosition = {};
}

// Clockwise from up, 0..360.
float Heading(eng::Vector2 d) {
  if (d.x == 0 && d.y == 0) return 0;
  // Passing x before y puts zero at up and makes the angle grow clockwise: (1, 0) gives 90, and
  // (-1, 0) gives -90, returned as 270.
  float a = std::atan2(d.x, d.y) * eng::Mathf::Rad2Deg;
  return a < 0 ? a + 360 : a;
}

}  // namespace

void gui_attack_area::IsPressed() {
  pressed_end = false;
  down_pressed = false;
  if (!sc_info_simple::gui_enable) return;
  const float h = ScreenH();
  for (const eng::Touch& t : eng::Input::touches()) {
    const eng::Vector2 r = t.position;
    const eng::Vector2 p(r.x, h - r.y);
    if (t.phase == eng::TouchPhase::Began && rect.Contains(p)) {
      // A new landing restarts the swipe and takes it over.
      StartArrow(r);
      touch_id = t.fingerId;
    }
    if (!draw_arrow || t.fingerId != touch_id) continue;
    // On the lifting frame pressed_end and down_pressed are both true; `pressed` keeps its value
    // until the next pass finds no matching touch.
    if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
      EndArrow();
      pressed_end = true;
    }
    touch_position = r;
    touch_invert_position = p;
    in_side_touch_position = p;
    down_pressed = true;
    return;
  }
  // Reached only when no touch belongs to a swipe. This is the one place that reloads the hold
  // timer.
  in_side_touch_position = {};
  pressed = false;
  press_timer = press_timer_max;
}

void gui_attack_area::StartArrow(eng::Vector2 _pos) {
  draw_arrow = true;
  start_position = _pos;
  PlaceAt(arrow.get(), _pos);
  PlaceAt(arrow_point.get(), _pos);
  Show(arrow.get(), true, gameObject());
  Show(arrow_point.get(), true, gameObject());
  // The test comes before the increment, so three swipes are counted and the fourth one turns the
  // help off and stores that in the settings.
  if (press_count > 2) {
    draw_help = false;
    eng::Settings::SetInt("fire_help", 1);
  } else {
    ++press_count;
  }
}

void gui_attack_area::EndArrow() {
  draw_arrow = false;
  Show(arrow.get(), false, gameObject());
  Show(arrow_point.get(), false, gameObject());
}

// Drops a running swipe without raising pressed_end. With draw_arrow off, a finger still on the
// screen is ignored until a new landing.
void gui_attack_area::Reset() {
  EndArrow();
  pressed = false;
  pressed_end = false;
  down_pressed = false;
}

void gui_attack_area::Update() {
  IsPressed();
  const int w = eng::Screen::width(), h = eng::Screen::height();
  // Whole-number division: 1920x1080 gives 1000, so a radius_max of 0.5 makes a dead zone of 50
  // pixels.
  scale = static_cast<float>((w + h) / 3);
  const eng::Vector3& lp = transform()->localPosition();
  const eng::Vector3& ls = transform()->localScale();
  // The transform holds fractions of the screen, not pixels: a local x of 0.5 with a scale of 0.5
  // covers the right half.
  position = {lp.x * w, lp.y * h};
  size = {ls.x * w, ls.y * h};
  rect = eng::Rect(position, size);
  // `delta` is still last frame's, so the lifting frame reports the finished swipe.
  kick_direction = delta.magnitude() > radius_max * scale / 10 ? delta : eng::Vector2();
  if (!draw_arrow) {
    delta = {};
    return;
  }
  // The start is flipped to top-left pixels to match the touch, so an upward swipe has a negative
  // y.
  delta = touch_invert_position - eng::Vector2(start_position.x, static_cast<float>(h) - start_position.y);
  if (eng::RectTransform* a = arrow.get()) {
    eng::Vector2 d = touch_position - start_position;
    eng::Vector3 e = a->transform()->localEulerAngles();
    // Heading needs y growing upward, hence the platform-pixel difference above. It counts
    // clockwise, so the z rotation takes the opposite sign.
    e.z = -Heading(d);
    a->transform()->SetLocalEulerAngles(e);
    // Only the length stretches: a 300-pixel swipe gives a y scale of 1.5.
    a->transform()->SetLocalScale({1, d.magnitude() / 200, 1});
  }
  // `pressed` means a held swipe: it turns true on the first swipe frame that finds the timer
  // already run out.
  if (press_timer > 0)
    press_timer -= eng::Time::deltaTime();
  else
    pressed = true;
}

void gui_attack_area::Reflect(eng::TypeBuilder<gui_attack_area>& t) {
  using T = gui_attack_area;
  t.Field("area", &T::area)
      .Field("arrow", &T::arrow)
      .Field("arrow_point", &T::arrow_point)
      .Field("pressed", &T::pressed)
      .Field("pressed_end", &T::pressed_end)
      .Field("down_pressed", &T::down_pressed)
      .Field("draw_help", &T::draw_help)
      .Field("press_timer_max", &T::press_timer_max)
      .Field("radius_max", &T::radius_max)
      .Field("kick_direction", &T::kick_direction)
      .Field("draw_arrow", &T::draw_arrow)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("touch_position", &T::touch_position)
      .Field("touch_invert_position", &T::touch_invert_position)
      .Field("in_side_touch_position", &T::in_side_touch_position)
      .Field("start_position", &T::start_position)
      .Field("delta", &T::delta)
      .Field("press_count", &T::press_count)
      .Field("touch_id", &T::touch_id)
      .Field("scale", &T::scale)
      .Field("press_timer", &T::press_timer)
      .Field("rect", &T::rect)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_attack_area)

eng::Vector2 gui_button_fire::IsPressed() {
  // Gives the finger's offset from the button's centre, or zero when no finger that landed on the
  // button is held there.
  if (!sc_info_simple::gui_enable) return {};
  pressed_end = false;
  down_pressed = false;
  if (can_pressed) {
    const float h = ScreenH();
    for (const eng::Touch& t : eng::Input::touches()) {
      const eng::Vector2 p(t.position.x, h - t.position.y);
      const eng::Vector2 v = p - position1;
      if (v.magnitude() > radius * scale) continue;
      in_side_touch_position = p;
      if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
        pressed_end = true;
      } else if (t.phase == eng::TouchPhase::Began) {
        start_pressed = true;
        down_pressed = true;
      }
      // A finger that slid on from outside neither presses nor steers.
      if (press_timer > 0) {
        press_timer -= eng::Time::deltaTime();
        if (!start_pressed) return {};
      } else {
        if (!start_pressed) return {};
        pressed = true;
      }
      // Once pressed, the reach grows so the finger can slide past the knob's range. With
      // radius_max 3 and a scale of 300 it is 1350 pixels, against 300 at rest for radius_min 1.
      radius = 1.5f * radius_max;
      return v;
    }
  }
  // With start_pressed cleared, a finger that left the reach must land again before it counts.
  in_side_touch_position = {};
  press_timer = press_timer_max;
  radius = radius_min;
  pressed = false;
  start_pressed = false;
  return {};
}

// Reschedules itself, and is the only code here that sets can_pressed, so a change of visibility
// reaches the touch test with a delay.
void gui_button_fire::CheckPressed() {
  can_pressed = gameObject()->activeInHierarchy();
  Invoke("CheckPressed", can_pressed ? 1.f : 0.3f);
}

void gui_button_fire::Start() { Invoke("CheckPressed", 0.3f); }

void gui_button_fire::Update() {
  const int w = eng::Screen::width(), h = eng::Screen::height();
  const eng::Vector3& lp = transform()->localPosition();
  position1 = {lp.x * w, lp.y * h};
  const eng::Vector2 v = IsPressed();
  touch_position = v;
  // The dead zone is a third of the knob's travel, 100 pixels when radius_min is 1 and `scale` is
  // 300.
  kick_direction = v.magnitude() > radius_min * scale / 3 ? v : eng::Vector2();
  if (radius_min < radius_max)
    joystick_position = eng::Vector2::ClampMagnitude(v, radius_min * scale);
  else
    radius_max = radius_min;
  scale = static_cast<float>((w + h) / 10);
  position2 = position1 + joystick_position;
  if (eng::RectTransform* knob = image.get()) {
    // Anchors measure from the bottom and position2 from the top, so y is turned over.
    eng::Vector2 a(position2.x / w, 1 - position2.y / h);
    knob->anchorMin = a;
    knob->anchorMax = a;
  }
}

void gui_button_fire::OnEnable() {
  pressed = false;
  Show(image.get(), true, gameObject());
}

// The knob may be a separate object, so it has to be hidden along with the button.
void gui_button_fire::OnDisable() {
  pressed = false;
  Show(image.get(), false, gameObject());
}

void gui_button_fire::Reflect(eng::TypeBuilder<gui_button_fire>& t) {
  using T = gui_button_fire;
  // The registered name "CheckPressed" is the string that Start and CheckPressed hand to Invoke,
  // so the two must change together.
  t.Field("radius_min", &T::radius_min)
      .Field("radius_max", &T::radius_max)
      .Field("press_timer_max", &T::press_timer_max)
      .Field("image", &T::image)
      .Field("pressed", &T::pressed)
      .Field("pressed_end", &T::pressed_end)
      .Field("down_pressed", &T::down_pressed)
      .Field("can_pressed", &T::can_pressed)
      .Field("start_pressed", &T::start_pressed)
      .Field("kick_direction", &T::kick_direction)
      .Field("in_side_touch_position", &T::in_side_touch_position)
      .Field("radius", &T::radius)
      .Field("scale", &T::scale)
      .Field("press_timer", &T::press_timer)
      .Field("position1", &T::position1)
      .Field("position2", &T::position2)
      .Field("touch_position", &T::touch_position)
      .Field("joystick_position", &T::joystick_position)
      .Method("CheckPressed", &T::CheckPressed);
}
ENG_DEFINE_COMPONENT(gui_button_fire)
