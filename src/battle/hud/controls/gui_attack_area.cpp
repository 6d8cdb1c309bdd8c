#include "battle/hud/controls/gui_attack_area.h"

#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"

void gui_attack_area::IsPressed() {}
void gui_attack_area::StartArrow(eng::Vector2) {}
void gui_attack_area::EndArrow() {}
void gui_attack_area::Reset() {}
void gui_attack_area::Update() {}
void gui_attack_area::Reflect(eng::TypeBuilder<gui_attack_area>&) {}
ENG_DEFINE_COMPONENT(gui_attack_area)

eng::Vector2 gui_button_fire::IsPressed() { return {}; }
void gui_button_fire::CheckPressed() {}
void gui_button_fire::Start() {}
void gui_button_fire::Update() {}
void gui_button_fire::OnEnable() {}
void gui_button_fire::OnDisable() {}
void gui_button_fire::Reflect(eng::TypeBuilder<gui_button_fire>&) {}
ENG_DEFINE_COMPONENT(gui_button_fire)
