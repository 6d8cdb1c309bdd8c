#pragma once
// A canvas's list of button rectangles. Its per-frame walk of the list (with the screen
// size) changed nothing, so it has no frame call.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

class sc_convas : public eng::Behaviour {
  ENG_COMPONENT(sc_convas, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::RectTransform>> buttons;

  static void Reflect(eng::TypeBuilder<sc_convas>& t);
};
