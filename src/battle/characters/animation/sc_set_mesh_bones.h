#pragma once
// An authoring command: binds the skinned meshes under this object (armour, clothes) to the
// bones of another skeleton by bone name, so outfit meshes made for one skeleton follow
// another. Nothing calls it while playing.
#include "engine/core/object.h"

class sc_set_mesh_bones : public eng::Behaviour {
  ENG_COMPONENT(sc_set_mesh_bones, eng::Behaviour)
 public:
  eng::Ref<eng::Object> target;  // holds the skinned meshes whose bones are taken

  // Each bone goes to the target's first bone of the same name; a name the target lacks is
  // logged and its place left empty.
  void SetBones();

  static void Reflect(eng::TypeBuilder<sc_set_mesh_bones>& t);
};
