#pragma once
// One row of the canvas save-slot window: the slot's shown name and its selection mark.
// The row is passive; the window writes both.
#include "engine/core/object.h"

namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI

class ui_save_slot : public eng::Behaviour {
  ENG_COMPONENT(ui_save_slot, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> txt_name;
  eng::Ref<eng::UI::Image> img_select;
  static void Reflect(eng::TypeBuilder<ui_save_slot>& t);
};
