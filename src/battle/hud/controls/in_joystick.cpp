/*
 * Turns touches into stick directions and drag amounts, working in pixels counted from the top
 * left. Each control converts its transform's screen fractions to pixels every Update. The two
 * sticks then measure the finger's offset from their centre and derive from it a clamped knob
 * position and a direction with a dead zone. They refresh their scale after using it, so each pass
 * works with the previous frame's value. The touch area instead builds its rectangle first and
 * reads the drag last.
 */
#include "battle/hud/controls/in_joystick.h"

#include <cmath>
#include <cstdio>

#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_scroll_window.h"
#include "battle/hud/touch_screen.h"

namespace {

using touch_screen::ScreenH;
using touch_screen::ScreenPoint;
using touch_screen::ScreenW;

// Each component clamped on its own, so a corner push reaches length sqrt(2).
eng::Vector2 SquareClamp(eng::Vector2 v) {
  return {eng::Mathf::Clamp(v.x, -1.f, 1.f), eng::Mathf::Clamp(v.y, -1.f, 1.f)};
}

// The knob image sits on a canvas that measures from the bottom.
void PlaceKnob(eng::RectTransform* image, eng::Vector2 centre) {
  if (!image) return;
  // Only the anchors move, so any offset the image has from its anchor is kept. The centre (480,
  // 270) on a 1920x1080 screen gives the anchor (0.25, 0.75).
  eng::Vector2 a(centre.x / ScreenW(), 1 - centre.y / ScreenH());
  image->anchorMin = a;
  image->anchorMax = a;
}

void ShowKnob(eng::RectTransform* image, bool on, const eng::Object* own) {
  // Never switch off the control's own object through its image.
  if (image && image->gameObject() != own) image->gameObject()->SetActive(on);
}

}  // namespace

// Returns the offset from position1 of the first touch within reach, and zero when there is none.
// A finger that slides in counts as well as one that lands, but only a landing can move the
// stick's centre.
eng::Vector2 in_joystick::IsPressed() {
  if (!sc_info_simple::gui_enable) return {};
  const float w = ScreenW(), h = ScreenH();
  const eng::Vector3& lp = transform()->localPosition();
  for (const eng::Touch& t : eng::Input::touches()) {
    eng::Vector2 p = ScreenPoint(t);
    touch_pos = p;
    eng::Vector2 v = p - position1;
    if (v.magnitude() > radius * scale) continue;
    in_side_touch_position = p;
    // Stores how far home lies from the finger, as a screen fraction, which Update subtracts next
    // frame. With home at (0.2, 0.7) on 1920x1080, a landing at (480, 810) stores (-0.05, -0.05),
    // and the centre moves to (480, 810). On the landing frame the offset is still measured from
    // the old centre.
    if (t.phase == eng::TouchPhase::Began && !statical)
      offset_position = {(lp.x * w - p.x) / w, (lp.y * h - p.y) / h};
    pressed = true;
    // A held stick reaches half as far again, so a finger that overshoots the edge does not let go
    // of it.
    radius = 1.5f * radius_max;
    return v;
  }
  // Home one frame after the finger lifts: the offset holds through the first empty frame.
  if (!pressed) offset_position = {};
  in_side_touch_position = {};
  pressed = false;
  radius = radius_max;
  return {};
}

void in_joystick::Update() {
  const float w = ScreenW(), h = ScreenH();
  const eng::Vector3& lp = transform()->localPosition();
  // Must come before IsPressed, which measures every touch from this centre.
  position1 = {(lp.x - offset_position.x) * w, (lp.y - offset_position.y) * h};
  eng::Vector2 v = IsPressed();
  touch_position = v;
  const float full = radius_min * scale;
  // The knob is held within a circle, while `direction` below is clamped per axis, so the two can
  // differ on diagonals.
  joystick_position = eng::Vector2::ClampMagnitude(v, full);
  direction = {};
  // A zero radius_min or scale would make v / full a division by zero.
  if (full > 0) {
    // With `full` at 300, an offset of (600, 150) becomes (2, 0.5) and is clamped to (1, 0.5).
    // Values past the dead zone are not rescaled, so the direction jumps from zero straight to
    // min_magnitude or more.
    eng::Vector2 d = SquareClamp(v / full);
    if (d.magnitude() > min_magnitude) direction = d;
  }
  scale = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 10);
  position2 = position1 + joystick_position;
  // Links two sticks: the direction and touch point go to the other one, while its place and
  // settings come back and take effect at the next Update. The other's own Update also writes its
  // direction, so if both run, the later one decides.
  if (in_joystick* other = double_joystick.get(); other && other != this) {
    other->direction = direction;
    other->in_side_touch_position = in_side_touch_position;
    transform()->SetLocalPosition(other->transform()->localPosition());
    statical = other->statical;
    radius_max = other->radius_max;
  }
  PlaceKnob(image.get(), position2);
}

void in_joystick::OnEnable() {
  // Cleared on both enabling and disabling, so a push held when the stick is switched off does not
  // keep steering.
  direction = {};
  ShowKnob(image.get(), true, gameObject());
}

void in_joystick::OnDisable() {
  direction = {};
  ShowKnob(image.get(), false, gameObject());
}

void in_joystick::Reflect(eng::TypeBuilder<in_joystick>& t) {
  using T = in_joystick;
  t.Field("statical", &T::statical)
      .Field("min_magnitude", &T::min_magnitude)
      .Field("direction", &T::direction)
      .Field("radius_min", &T::radius_min)
      .Field("radius_max", &T::radius_max)
      .Field("image", &T::image)
      .Field("position1", &T::position1)
      .Field("position2", &T::position2)
      .Field("touch_position", &T::touch_position)
      .Field("in_side_touch_position", &T::in_side_touch_position)
      .Field("joystick_position", &T::joystick_position)
      .Field("offset_position", &T::offset_position)
      .Field("touch_pos", &T::touch_pos)
      .Field("radius", &T::radius)
      .Field("scale", &T::scale)
      .Field("pressed", &T::pressed)
      .Field("double_joystick", &T::double_joystick);
}
ENG_DEFINE_COMPONENT(in_joystick)

eng::Vector2 in_testjoystick::IsPressed() {
  // Unlike in_joystick, this keeps no state between frames: the reach stays the same during a
  // hold, and any touch inside it counts, however it got there.
  if (!sc_info_simple::gui_enable) return {};
  for (const eng::Touch& t : eng::Input::touches()) {
    eng::Vector2 v = ScreenPoint(t) - position1;
    if (v.magnitude() <= radius_max * size1) return v;
  }
  return {};
}

void in_testjoystick::Update() {
  const eng::Vector3& lp = transform()->localPosition();
  position1 = {lp.x * ScreenW(), lp.y * ScreenH()};
  eng::Vector2 v = IsPressed();
  touch_position = v;
  const float full = radius_min * size1;
  joystick_position = eng::Vector2::ClampMagnitude(v, full);
  direction = {};
  if (full > 0) {
    eng::Vector2 d = SquareClamp(v / full);
    // Fixed dead zone: with `full` at 150, an offset of 60 pixels gives 0.4 and reads as zero,
    // while 90 pixels gives 0.6 and passes.
    if (d.magnitude() > 0.5f) direction = d;
  }
  scale = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 10);
  // The transform's x scale sizes the whole stick: 0.5 at a scale of 300 gives a base 150 pixels
  // wide, and size_diff then sets the knob's share of that.
  size1 = transform()->localScale().x * scale;
  size2 = size1 * size_diff;
  position2 = position1 + joystick_position;
}

void in_testjoystick::OnGUI() {
  // Both textures are drawn from their top-left corner, so half the size is taken off to centre
  // them on the stick and knob positions.
  eng::GUI::DrawTexture(eng::Rect(position1.x - size1 / 2, position1.y - size1 / 2, size1, size1), tex_joystick_back);
  eng::GUI::DrawTexture(eng::Rect(position2.x - size2 / 2, position2.y - size2 / 2, size2, size2), tex_joystick);
  char buf[96];
  // snprintf cuts the text at the buffer's end instead of running past it.
  std::snprintf(buf, sizeof buf, "Direction(%.2f, %.2f)", direction.x, direction.y);
  eng::GUIStyle style = eng::GUI::CurrentSkin().label;
  style.normal.textColor = eng::Color::black();
  eng::GUI::Label(eng::Rect(ScreenW() / 1.5f, ScreenH() / 2, 200, 100), buf, style);
}

void in_testjoystick::Reflect(eng::TypeBuilder<in_testjoystick>& t) {
  using T = in_testjoystick;
  t.Field("radius_min", &T::radius_min)
      .Field("radius_max", &T::radius_max)
      .Field("size_diff", &T::size_diff)
      .Field("tex_joystick", &T::tex_joystick)
      .Field("tex_joystick_back", &T::tex_joystick_back)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("position1", &T::position1)
      .Field("position2", &T::position2)
      .Field("touch_position", &T::touch_position)
      .Field("joystick_position", &T::joystick_position)
      .Field("direction", &T::direction)
      .Field("size1", &T::size1)
      .Field("size2", &T::size2)
      .Field("scale", &T::scale);
}
ENG_DEFINE_COMPONENT(in_testjoystick)

eng::Vector2 gui_touch_area::GetOrintation(eng::Vector2 _size) const {
  // Gives the step from the anchor position to the rectangle's top-left corner. For a size of
  // (200, 100), down_right gives (-200, -100), so the rectangle ends at the position; an unlisted
  // value acts like top_left.
  const float x = _size.x, y = _size.y;
  switch (orintation) {
    case EnumOrintation::center: return {-x / 2, -y / 2};
    case EnumOrintation::top_left: return {0, 0};
    case EnumOrintation::top_right: return {-x, 0};
    case EnumOrintation::down_left: return {0, -y};
    case EnumOrintation::down_right: return {-x, -y};
    case EnumOrintation::top_center: return {-x / 2, 0};
    case EnumOrintation::down_center: return {-x / 2, -y};
    case EnumOrintation::left_center: return {0, -y / 2};
    case EnumOrintation::right_center: return {-x, -y / 2};
    default: return {0, 0};
  }
}

eng::Vector2 gui_touch_area::GetMoved() const {
  if (!sc_info_simple::gui_enable) return {};
  for (const eng::Touch& t : eng::Input::touches()) {
    // Only a touch that moved this frame and is inside the rectangle counts, and the first such
    // touch decides alone. Its delta stays in the touch's own axes, as it does not go through
    // ScreenPoint.
    if (t.phase != eng::TouchPhase::Moved || !rect.Contains(ScreenPoint(t))) continue;
    return t.deltaPosition * GetTouchDeltaTime(t);
  }
  return {};
}

float gui_touch_area::GetTouchDeltaTime(const eng::Touch& _touch) {
  // Rescales the movement from the touch's own time step to the frame's: a 16 ms frame and an 8 ms
  // touch step double it. A zero step gives 1 and avoids the division.
  return _touch.deltaTime > 0 ? eng::Time::deltaTime() / _touch.deltaTime : 1.f;
}

void gui_touch_area::Update() {
  const float w = ScreenW(), h = ScreenH();
  // The window's scroll offset is subtracted from the position below, so the area moves with the
  // content. Without a window, global_position keeps the value it has.
  if (gui_scroll_window* s = scroll_window.get()) global_position = s->global_position;
  if (scale_axis == EnumGuiAxis::y)
    scale_temp = h;
  else if (scale_axis == EnumGuiAxis::x)
    scale_temp = w;
  else
    scale_temp = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 3);
  const eng::Vector3& lp = transform()->localPosition();
  const eng::Vector3& ls = transform()->localScale();
  position = eng::Vector2(lp.x * w, lp.y * h) + eng::Vector2(offset_position.x * w, offset_position.y * h) -
             global_position + pixel_position;
  // With `proporce` both sides use one scale, so equal fractions stay square: (0.2, 0.2) on the y
  // axis at 1920x1080 gives 216x216, where the other branch gives 384x216.
  size = proporce ? eng::Vector2(ls.x * scale_temp, ls.y * scale_temp) + pixel_size
                  : eng::Vector2(ls.x * w, ls.y * h) + pixel_size;
  center_pos = GetOrintation(size);
  rect = eng::Rect(position + center_pos, size);
  // Comes last because GetMoved tests the touches against the rectangle just built.
  move_delta = GetMoved();
}

void gui_touch_area::Reflect(eng::TypeBuilder<gui_touch_area>& t) {
  using T = gui_touch_area;
  t.Field("scroll_window", &T::scroll_window)
      .Field("orintation", &T::orintation)
      .Field("scale_axis", &T::scale_axis)
      .Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("offset_position", &T::offset_position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("move_delta", &T::move_delta)
      .Field("rect", &T::rect)
      .Field("global_position", &T::global_position)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale_temp", &T::scale_temp);
}
ENG_DEFINE_COMPONENT(gui_touch_area)
