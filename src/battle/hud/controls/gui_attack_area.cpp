#include "battle/hud/controls/gui_attack_area.h"

#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"

void gui_attack_area::IsPressed() {}
void gui_attack_area::StartArrow(eng::Vector2) {}
void gui_attack_area::EndArrow() {}
void gui_attack_area::Reset() {}
void gui_attack_area::Update() {}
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

eng::Vector2 gui_button_fire::IsPressed() { return {}; }
void gui_button_fire::CheckPressed() {}
void gui_button_fire::Start() {}
void gui_button_fire::Update() {}
void gui_button_fire::OnEnable() {}
void gui_button_fire::OnDisable() {}
void gui_button_fire::Reflect(eng::TypeBuilder<gui_button_fire>& t) {
  using T = gui_button_fire;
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
