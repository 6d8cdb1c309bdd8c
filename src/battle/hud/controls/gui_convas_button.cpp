#include "battle/hud/controls/gui_convas_button.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"

void gui_convas_button::Enabled(bool _enabled) { SetEnabled(_enabled); }
void gui_convas_button::Awake() {}
void gui_convas_button::LateUpdate() {}
void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>& t) {
  using T = gui_convas_button;
  t.Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("pressing", &T::pressing)
      .Field("activate", &T::activate)
      .Field("color_normal", &T::color_normal)
      .Field("color_pressing", &T::color_pressing)
      .Field("touch_position", &T::touch_position)
      .Field("in_side_touch_position", &T::in_side_touch_position)
      .Field("pressing_old", &T::pressing_old)
      .Field("rect", &T::rect)
      .Field("image", &T::image)
      .Field("canvas_transform", &T::canvas_transform)
      .Method("Enabled", &T::Enabled);
}
ENG_DEFINE_COMPONENT(gui_convas_button)

void gui_button_ui::OnEnable() {}
void gui_button_ui::OnDisable() {}
void gui_button_ui::Reflect(eng::TypeBuilder<gui_button_ui>& t) {
  using T = gui_button_ui;
  t.Field("pressed", &T::pressed)
      .Method("PressedFalse", &T::PressedFalse);
}
ENG_DEFINE_COMPONENT(gui_button_ui)

void gui_canvas_button_event::LateUpdate() {}
void gui_canvas_button_event::Reflect(eng::TypeBuilder<gui_canvas_button_event>& t) {
  using T = gui_canvas_button_event;
  t.Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Method("Pressed", &T::Pressed)
      .Method("DownPressed", &T::DownPressed);
}
ENG_DEFINE_COMPONENT(gui_canvas_button_event)

void gui_convas_edit::Start() {}
void gui_convas_edit::Update() {}
void gui_convas_edit::Reflect(eng::TypeBuilder<gui_convas_edit>& t) {
  using T = gui_convas_edit;
  t.Field("rotate", &T::rotate)
      .Field("rect_transform", &T::rect_transform);
}
ENG_DEFINE_COMPONENT(gui_convas_edit)

void gui_convas_width_text::Update() {}
void gui_convas_width_text::Reflect(eng::TypeBuilder<gui_convas_width_text>& t) {
  using T = gui_convas_width_text;
  t.Field("rect_transform", &T::rect_transform)
      .Field("text", &T::text)
      .Field("minimal", &T::minimal)
      .Field("offset", &T::offset)
      .Field("scale", &T::scale)
      .Field("text_scale", &T::text_scale);
}
ENG_DEFINE_COMPONENT(gui_convas_width_text)

void gui_ui_label::SetText(const std::string& _text) { text = _text; }
void gui_ui_label::Activate(bool _activate) { activate = _activate; }
void gui_ui_label::SetColor(const eng::Color&) {}
void gui_ui_label::Reflect(eng::TypeBuilder<gui_ui_label>& t) {
  using T = gui_ui_label;
  t.Field("label", &T::label)
      .Field("label_shadow", &T::label_shadow)
      .Field("activate", &T::activate)
      .Field("text", &T::text)
      .Method("SetText", &T::SetText)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(gui_ui_label)
