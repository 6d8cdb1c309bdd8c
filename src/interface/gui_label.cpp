// Type description of gui_label, compiled once here.
#include "interface/gui_label.h"

#include "data/records/interface.h"
#include "engine/core/fields.h"

void gui_label::Reflect(eng::TypeBuilder<gui_label>& t) {
  using T = gui_label;
  t.Field("text", &T::text).Field("gui_style", &T::gui_style).Field("rotate", &T::rotate).Field("alpha", &T::alpha);
}
ENG_DEFINE_COMPONENT(gui_label)
