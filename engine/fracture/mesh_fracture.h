#pragma once
// Breaking meshes into flying fragments (broken shields). An object tagged "explodable"
// within `radius` of the fracture object's position is replaced by up to `fragments`
// pieces of its meshes, each a small rigid body pushed along `force_vector` (or away from
// the centre when that is zero) and gone after `fragment_life` seconds.
#include <string>

#include "engine/core/object.h"

namespace eng {

class MeshFracture : public Behaviour {
  ENG_COMPONENT(MeshFracture, Behaviour)
 public:
  static constexpr const char* kExplodableTag = "explodable";

  float radius = 1;
  Vector3 force_vector;  // zero: each fragment flies away from the centre
  float force = 10;      // the push, as a speed change of a fragment (m/s) over 4
  int fragments = 5;     // the most pieces an object breaks into (1..64)
  bool explode_self = false;
  float fragment_life = 3;  // seconds
  int fragment_layer = 0;

  // The middle of an object: the centre of the world boxes of its meshes (and its
  // children's), or its position when it has none.
  static Vector3 Centroid(const Object& o);

  // Breaks every active explodable object whose centroid lies within `radius`; the broken
  // objects are destroyed. Returns the number of fragments made.
  int Explode();

  static void Reflect(TypeBuilder<MeshFracture>& t);

 private:
  int Break(Object& o, const Vector3& centre);
};

}  // namespace eng
