#pragma once
// Scene points with a size: the radius marker that stop points, formation places and
// campaign building points carry, and the plain editor marker.
#include "engine/core/object.h"
#include "engine/math/math.h"

// A zone of `radius` around its object: the catapults' and the older squads' stop points,
// formation places (radius 0.5), and a map unit's scale at a campaign building point.
class sc_point_radius : public eng::Behaviour {
  ENG_COMPONENT(sc_point_radius, eng::Behaviour)
 public:
  float radius = 10;
  eng::Color col = eng::Color::red();

  void OnDrawGizmos();  // a wire sphere of `radius` in `col`

  static void Reflect(eng::TypeBuilder<sc_point_radius>& t);
};

// Editor marker: a wire sphere of 0.5 m at its object.
class sc_draw_point : public eng::Behaviour {
  ENG_COMPONENT(sc_draw_point, eng::Behaviour)
 public:
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<sc_draw_point>& t);
};
