#pragma once
// A scene point with a radius (spawn points, building markers).
#include "engine/core/object.h"

class sc_point_radius : public eng::Behaviour {
  ENG_COMPONENT(sc_point_radius, eng::Behaviour)
 public:
  float radius = 1;
  static void Reflect(eng::TypeBuilder<sc_point_radius>& t);
};
