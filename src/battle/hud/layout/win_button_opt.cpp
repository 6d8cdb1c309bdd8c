#include "battle/hud/layout/win_button_opt.h"

#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/windows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_tumbler.h"

void win_button_opt::Activate() {}
void win_button_opt::DeActivate() {}
void win_button_opt::StartSaveButton() {}
void win_button_opt::ActivateInput() {}
void win_button_opt::DeActivateInput() {}
void win_button_opt::DeactivateElements(bool) {}
void win_button_opt::ActivateButtonComponents(bool) {}
void win_button_opt::SaveButton() {}
void win_button_opt::Start() {}
void win_button_opt::Update() {}
void win_button_opt::Reflect(eng::TypeBuilder<win_button_opt>& t) {
  using T = win_button_opt;
  t.Field("script_windows", &T::script_windows)
      .Field("but_back", &T::but_back)
      .Field("but_save", &T::but_save)
      .Field("but_default", &T::but_default)
      .Field("tumbler_fire", &T::tumbler_fire)
      .Field("tumbler_joystick", &T::tumbler_joystick)
      .Field("tumbler_attack", &T::tumbler_attack)
      .Field("info", &T::info)
      .Field("deactivate_elements", &T::deactivate_elements)
      .Field("deactivate_buttons", &T::deactivate_buttons)
      .Field("activate_input_man", &T::activate_input_man)
      .Field("activate_input_spectator", &T::activate_input_spectator)
      .Field("activate_input_horse", &T::activate_input_horse)
      .Field("activate_defence", &T::activate_defence)
      .Method("Activate", &T::Activate)
      .Method("DeActivate", &T::DeActivate)
      .Method("SaveButton", &T::SaveButton);
}
ENG_DEFINE_COMPONENT(win_button_opt)

void gui_move_button::Awake() {}
void gui_move_button::LateUpdate() {}
void gui_move_button::OnGUI() {}
void gui_move_button::Reflect(eng::TypeBuilder<gui_move_button>& t) {
  using T = gui_move_button;
  t.Field("texture", &T::texture)
      .Field("texture2", &T::texture2)
      .Field("normalColor", &T::normalColor)
      .Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("scale", &T::scale)
      .Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("transform_position", &T::transform_position)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("can_pressed", &T::can_pressed)
      .Field("rect", &T::rect)
      .Field("image", &T::image)
      .Field("rect_transform", &T::rect_transform)
      .Field("touch_pos", &T::touch_pos)
      .Field("touch_offset_pos", &T::touch_offset_pos);
}
ENG_DEFINE_COMPONENT(gui_move_button)
