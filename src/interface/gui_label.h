#pragma once
// The screen-scaled text label that most windows hold. So far only the fields its holders
// write; its placement and drawing come with the label widgets.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/gui/style.h"

class gui_label : public eng::Behaviour {
  ENG_COMPONENT(gui_label, eng::Behaviour)
 public:
  std::string text;
  std::shared_ptr<eng::GUIStyle> gui_style;
  float rotate = 0;  // degrees about its centre
  float alpha = 1;   // of its tint

  static void Reflect(eng::TypeBuilder<gui_label>& t);
};
