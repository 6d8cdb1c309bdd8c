#include "battle/hud/controls/gui_convas_button.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"

void gui_convas_button::Enabled(bool _enabled) { SetEnabled(_enabled); }
void gui_convas_button::Awake() {}
void gui_convas_button::LateUpdate() {}
void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>&) {}
ENG_DEFINE_COMPONENT(gui_convas_button)

void gui_button_ui::OnEnable() {}
void gui_button_ui::OnDisable() {}
void gui_button_ui::Reflect(eng::TypeBuilder<gui_button_ui>&) {}
ENG_DEFINE_COMPONENT(gui_button_ui)

void gui_canvas_button_event::LateUpdate() {}
void gui_canvas_button_event::Reflect(eng::TypeBuilder<gui_canvas_button_event>&) {}
ENG_DEFINE_COMPONENT(gui_canvas_button_event)

void gui_convas_edit::Start() {}
void gui_convas_edit::Update() {}
void gui_convas_edit::Reflect(eng::TypeBuilder<gui_convas_edit>&) {}
ENG_DEFINE_COMPONENT(gui_convas_edit)

void gui_convas_width_text::Update() {}
void gui_convas_width_text::Reflect(eng::TypeBuilder<gui_convas_width_text>&) {}
ENG_DEFINE_COMPONENT(gui_convas_width_text)

void gui_ui_label::SetText(const std::string& _text) { text = _text; }
void gui_ui_label::Activate(bool _activate) { activate = _activate; }
void gui_ui_label::SetColor(const eng::Color&) {}
void gui_ui_label::Reflect(eng::TypeBuilder<gui_ui_label>&) {}
ENG_DEFINE_COMPONENT(gui_ui_label)
