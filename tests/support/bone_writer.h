#pragma once
// A component that writes a bone in Update or LateUpdate, for the tests of whose write
// lasts in a frame with an animation player.
#include "engine/core/object.h"

namespace test {

class bone_writer : public eng::Behaviour {
  ENG_COMPONENT(bone_writer, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> bone;
  bool in_update = false, in_late_update = false;
  void Update() override;
  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<bone_writer>&) {}
};

}  // namespace test
