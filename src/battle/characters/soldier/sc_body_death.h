#pragma once
// A corpse's controller: removes the body once it is marked and no camera sees it.
#include "engine/core/object.h"

class sc_body_death : public eng::Behaviour {
  ENG_COMPONENT(sc_body_death, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<sc_body_death>& t);
};
