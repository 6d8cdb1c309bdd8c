#include "battle/hud/controls/in_joystick.h"

#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_scroll_window.h"

eng::Vector2 in_joystick::IsPressed() { return {}; }
void in_joystick::Update() {}
void in_joystick::OnEnable() {}
void in_joystick::OnDisable() {}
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

eng::Vector2 in_testjoystick::IsPressed() { return {}; }
void in_testjoystick::Update() {}
void in_testjoystick::OnGUI() {}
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

eng::Vector2 gui_touch_area::GetOrintation(eng::Vector2) const { return {}; }
eng::Vector2 gui_touch_area::GetMoved() const { return {}; }
float gui_touch_area::GetTouchDeltaTime(const eng::Touch&) { return 1; }
void gui_touch_area::Update() {}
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
