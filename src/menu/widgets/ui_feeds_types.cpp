// Type descriptions of the canvas feeds, compiled once here.
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_feeds.h"

// The quoted name is separate from the C++ member, so renaming the member does not rename the
// described field.
void ui_info_element::Reflect(eng::TypeBuilder<ui_info_element>& t) { t.Field("text", &ui_info_element::text); }
ENG_DEFINE_COMPONENT(ui_info_element)

void ui_info::Reflect(eng::TypeBuilder<ui_info>& t) {
  using T = ui_info;
  // The live queue, line pool and timer are described next to the settings, so they are visible
  // under these names as well.
  t.Field("max_timer", &T::max_timer)
      .Field("element_template", &T::element_template)
      .Field("parent", &T::parent)
      .Field("button_clear", &T::button_clear)
      .Field("element", &T::element)
      .Field("text", &T::text)
      .Field("timer", &T::timer);
  // The clear button's handler.
  t.Method("Clear", &T::Clear);
}
ENG_DEFINE_COMPONENT(ui_info)

void ui_kill_list_element::Reflect(eng::TypeBuilder<ui_kill_list_element>& t) {
  using T = ui_kill_list_element;
  // A line has fields but no methods: ui_kills_list::Update writes into it, and a reference left
  // unset is skipped there.
  t.Field("weapon", &T::weapon)
      .Field("horse", &T::horse)
      .Field("name_left", &T::name_left)
      .Field("name_right", &T::name_right);
}
ENG_DEFINE_COMPONENT(ui_kill_list_element)

void ui_kills_list::Reflect(eng::TypeBuilder<ui_kills_list>& t) {
  using T = ui_kills_list;
  // min_elements is described like the other settings, so its value can differ from the default of
  // 5. Update counts anything below 1 as 1.
  t.Field("max_timer", &T::max_timer)
      .Field("min_elements", &T::min_elements)
      .Field("element_template", &T::element_template)
      .Field("parent", &T::parent)
      .Field("button_clear", &T::button_clear)
      .Field("element", &T::element)
      .Field("element_info", &T::element_info)
      .Field("timer", &T::timer);
  // The clear button's handler.
  t.Method("Clear", &T::Clear);
}
ENG_DEFINE_COMPONENT(ui_kills_list)

void ui_log::Reflect(eng::TypeBuilder<ui_log>& t) {
  using T = ui_log;
  // `color` and `color_text` are parallel lists. Log uses an index only if both have it, so a new
  // colour needs an entry in each.
  t.Field("image", &T::image)
      .Field("text", &T::text)
      .Field("color", &T::color)
      .Field("color_text", &T::color_text)
      .Field("timer", &T::timer);
  // CloseLog takes no arguments and can end the line before its time.
  t.Method("CloseLog", &T::CloseLog);
}
ENG_DEFINE_COMPONENT(ui_log)
