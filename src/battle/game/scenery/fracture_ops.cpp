/*
 * Aims the fracture effect at one object and fires it, overwriting the radius, force and fragment
 * settings the kit held before.
 */
#include "battle/game/scenery/fracture_ops.h"

namespace fracture_ops {

int DestroyObject(eng::MeshFracture& kit, eng::Object* o, const eng::Vector3& direction) {
  // A null object makes no pieces and leaves the kit untouched.
  if (!o) return 0;
  kit.transform()->SetPosition(eng::MeshFracture::Centroid(*o));
  kit.radius = 1;
  kit.force_vector = direction;
  kit.force = 10;
  kit.fragments = 5;
  kit.explode_self = false;
  return kit.Explode();
}

}  // namespace fracture_ops
