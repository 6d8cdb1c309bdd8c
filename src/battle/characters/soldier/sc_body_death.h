#pragma once
// A corpse's controller: removes the body once it is marked and no camera sees it.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Renderer;
}

class sc_body_death : public eng::Behaviour {
  ENG_COMPONENT(sc_body_death, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Renderer>> lod_mesh;  // the body's renderers, one per level of detail
  static void Reflect(eng::TypeBuilder<sc_body_death>& t);
};
