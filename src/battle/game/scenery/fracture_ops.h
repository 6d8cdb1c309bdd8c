#pragma once
// What the game asks of the scene's mesh-fracture effect: a broken shield's mesh flies apart
// in pieces along the shield's facing.
#include "engine/fracture/mesh_fracture.h"

namespace fracture_ops {

// Centres the effect on `o`, sets it for one small burst along `direction` and breaks what
// is marked explodable there (the caller marks `o`). Returns the number of pieces made.
int DestroyObject(eng::MeshFracture& kit, eng::Object* o, const eng::Vector3& direction);

}  // namespace fracture_ops
