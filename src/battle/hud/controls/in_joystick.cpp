#include "battle/hud/controls/in_joystick.h"

#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "interface/widgets/gui_scroll_window.h"

eng::Vector2 in_joystick::IsPressed() { return {}; }
void in_joystick::Update() {}
void in_joystick::OnEnable() {}
void in_joystick::OnDisable() {}
void in_joystick::Reflect(eng::TypeBuilder<in_joystick>&) {}
ENG_DEFINE_COMPONENT(in_joystick)

eng::Vector2 in_testjoystick::IsPressed() { return {}; }
void in_testjoystick::Update() {}
void in_testjoystick::OnGUI() {}
void in_testjoystick::Reflect(eng::TypeBuilder<in_testjoystick>&) {}
ENG_DEFINE_COMPONENT(in_testjoystick)

eng::Vector2 gui_touch_area::GetOrintation(eng::Vector2) const { return {}; }
eng::Vector2 gui_touch_area::GetMoved() const { return {}; }
float gui_touch_area::GetTouchDeltaTime(const eng::Touch&) { return 1; }
void gui_touch_area::Update() {}
void gui_touch_area::Reflect(eng::TypeBuilder<gui_touch_area>&) {}
ENG_DEFINE_COMPONENT(gui_touch_area)
