#pragma once
// A rectangle marker centred on its object: x +- width and z +- height in world axes.
// Spawning draws places from it, riderless horses leave outside the deactivation area, and
// the field battle places reinforcing defenders in its support areas.
#include "engine/core/object.h"
#include "engine/math/math.h"

class sc_area : public eng::Behaviour {
  ENG_COMPONENT(sc_area, eng::Behaviour)
 public:
  float width = 50;
  float height = 50;
  int height_offset = 0;  // where the editor outline is drawn, above the object
  eng::Color gui_color = eng::Color::green();

  // A random point inside, at the object's height.
  eng::Vector3 RandomPoint() const;
  // Whether a point lies inside in x and z. A negative extent counts as its size, as in
  // RandomPoint.
  bool Contains(const eng::Vector3& point) const;

  // The outline, at the object's height + height_offset.
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<sc_area>& t);
};
