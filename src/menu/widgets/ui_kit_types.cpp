// Type descriptions of the canvas widget kit, compiled once here.
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_kit.h"

// A described value for rect_transform does not last: Awake replaces it with the element's own
// rectangle.
void ui_element::Reflect(eng::TypeBuilder<ui_element>& t) {
  t.Field("scale", &ui_element::scale).Field("rect_transform", &ui_element::rect_transform);
}
ENG_DEFINE_COMPONENT(ui_element)

void ui_edit::Reflect(eng::TypeBuilder<ui_edit>& t) {
  using T = ui_edit;
  // The three switches are independent. size_to_posX and size_left drive the same left offset,
  // while size_right drives the other side, so both edges can move together.
  t.Field("target", &T::target)
      .Field("edit", &T::edit)
      .Field("size_to_posX", &T::size_to_posX)
      .Field("size_left", &T::size_left)
      .Field("size_right", &T::size_right)
      .Field("factor", &T::factor);
}
ENG_DEFINE_COMPONENT(ui_edit)

void ui_copy_params::Reflect(eng::TypeBuilder<ui_copy_params>& t) {
  using T = ui_copy_params;
  // `target` is the source and `current` the one written, each axis under its own switch.
  t.Field("current", &T::current)
      .Field("target", &T::target)
      .Field("sizeDeltaX", &T::sizeDeltaX)
      .Field("sizeDeltaY", &T::sizeDeltaY);
}
ENG_DEFINE_COMPONENT(ui_copy_params)

void ui_copy_params_start::Reflect(eng::TypeBuilder<ui_copy_params_start>& t) {
  using T = ui_copy_params_start;
  // These are the same four names as in ui_copy_params with the copy running the other way, so
  // exchanging one component for the other also means swapping the two references.
  t.Field("current", &T::current)
      .Field("target", &T::target)
      .Field("sizeDeltaX", &T::sizeDeltaX)
      .Field("sizeDeltaY", &T::sizeDeltaY);
}
ENG_DEFINE_COMPONENT(ui_copy_params_start)

void ui_rebuild_layout::Reflect(eng::TypeBuilder<ui_rebuild_layout>& t) {
  // The delayed call of its first frame.
  t.Method("Invoke", static_cast<void (ui_rebuild_layout::*)()>(&ui_rebuild_layout::Invoke));
}
// The cast in Reflect above picks the overload without arguments. The header's using-declaration
// also brings in the base class's Invoke, so the bare name would be ambiguous.
ENG_DEFINE_COMPONENT(ui_rebuild_layout)

void ui_scroll_content::Reflect(eng::TypeBuilder<ui_scroll_content>& t) {
  // With on_enable off, the content is reset only when ResetScroll is called, which its
  // registration allows by name.
  t.Field("on_enable", &ui_scroll_content::on_enable).Method("ResetScroll", &ui_scroll_content::ResetScroll);
}
ENG_DEFINE_COMPONENT(ui_scroll_content)

void ui_limit_size::Reflect(eng::TypeBuilder<ui_limit_size>& t) {
  using T = ui_limit_size;
  // The two SCREEN values are limits stored per component, 1024 and 768 by default, and are not
  // read from the real screen. No engine callback here runs ExpandImage, so something has to call
  // it.
  t.Field("image", &T::image)
      .Field("SCREEN_WIDTH", &T::SCREEN_WIDTH)
      .Field("SCREEN_HEIGHT", &T::SCREEN_HEIGHT)
      .Method("ExpandImage", &T::ExpandImage);
}
ENG_DEFINE_COMPONENT(ui_limit_size)

void ui_button_back::Reflect(eng::TypeBuilder<ui_button_back>&) {}
// Nothing to describe: the size step is read from the shared player settings on each showing and
// is not stored in the component.
ENG_DEFINE_COMPONENT(ui_button_back)

void ui_button::Reflect(eng::TypeBuilder<ui_button>& t) {
  using T = ui_button;
  // `pressed` is described as well as the method that sets it, so the latch can be read or reset
  // by name.
  t.Field("image", &T::image)
      .Field("text", &T::text)
      .Field("rect_select", &T::rect_select)
      .Field("pressed", &T::pressed)
      .Method("Pressed", &T::Pressed);
}
ENG_DEFINE_COMPONENT(ui_button)

void ui_slider::Reflect(eng::TypeBuilder<ui_slider>& t) {
  using T = ui_slider;
  // The order of `images` matters, because the slider's whole part is the index. Four pictures
  // cover values from 0 up to but not including 4.
  t.Field("slider", &T::slider).Field("text_value", &T::text_value).Field("image", &T::image).Field("images", &T::images);
}
ENG_DEFINE_COMPONENT(ui_slider)

void ui_slider_value::Reflect(eng::TypeBuilder<ui_slider_value>&) {}
ENG_DEFINE_COMPONENT(ui_slider_value)

void ui_drop_down_controller::ClassElement::Reflect(eng::TypeBuilder<ClassElement>& t) {
  t.Field("text_color", &ClassElement::text_color);
}
// Defined as a record, not a component: it is plain data that the controller owns through shared
// pointers, matching ENG_RECORD in the class.
ENG_DEFINE_RECORD(ui_drop_down_controller::ClassElement)

void ui_drop_down_controller::Reflect(eng::TypeBuilder<ui_drop_down_controller>& t) {
  // AddElement takes four plain floats, so a call by name needs no colour object.
  t.Field("element", &ui_drop_down_controller::element).Method("AddElement", &ui_drop_down_controller::AddElement);
}
ENG_DEFINE_COMPONENT(ui_drop_down_controller)

void ui_drop_down_element::Reflect(eng::TypeBuilder<ui_drop_down_element>& t) {
  using T = ui_drop_down_element;
  // Start needs both `controller` and `text`; with either unset the item keeps its colour. The two
  // images are not touched by this class.
  t.Field("controller", &T::controller)
      .Field("text", &T::text)
      .Field("backround", &T::backround)
      .Field("check_mark", &T::check_mark);
}
ENG_DEFINE_COMPONENT(ui_drop_down_element)

void ui_avatar_element::Reflect(eng::TypeBuilder<ui_avatar_element>& t) {
  using T = ui_avatar_element;
  // `index` is what a press sends to SelectAvatar. It defaults to 0, so each tile must be given
  // its own number or it selects avatar 0.
  t.Field("script_profile", &T::script_profile)
      .Field("index", &T::index)
      .Field("button", &T::button)
      .Field("avatar", &T::avatar)
      .Field("apply", &T::apply)
      .Field("shop_red", &T::shop_red)
      .Field("shop_green", &T::shop_green)
      .Field("text", &T::text)
      .Method("PressButton", &T::PressButton);
}
ENG_DEFINE_COMPONENT(ui_avatar_element)

void ui_skill::Reflect(eng::TypeBuilder<ui_skill>& t) {
  using T = ui_skill;
  // A press passes through two of these entries: PressButtonPlus is the method to call, and it
  // fires event_button_plus, where the owner's handler is attached. Without a handler there, the
  // row itself changes nothing.
  t.Field("text_name", &T::text_name)
      .Field("text_score", &T::text_score)
      .Field("text_bar_score", &T::text_bar_score)
      .Field("text_bar_experience", &T::text_bar_experience)
      .Field("bar_score", &T::bar_score)
      .Field("bar_experience", &T::bar_experience)
      .Field("but_plus", &T::but_plus)
      .Field("event_button_plus", &T::event_button_plus)
      .Method("PressButtonPlus", &T::PressButtonPlus);
}
ENG_DEFINE_COMPONENT(ui_skill)

void ui_skill_info::Reflect(eng::TypeBuilder<ui_skill_info>& t) {
  using T = ui_skill_info;
  // Text references only: the panel has no behaviour of its own, and whatever it shows must be
  // written from outside.
  t.Field("text_name", &T::text_name)
      .Field("text_info", &T::text_info)
      .Field("text_type", &T::text_type)
      .Field("text_experience", &T::text_experience);
}
ENG_DEFINE_COMPONENT(ui_skill_info)
