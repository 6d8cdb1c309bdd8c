#pragma once
// A corpse's controller, added to a fallen soldier's or horse's body. The battle manager
// marks the oldest corpses beyond its limit; a marked corpse goes at the first check after
// no camera sees any of its level-of-detail renderers. Unmarked ones stay for the battle.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Renderer;
}

class sc_body_death : public eng::Behaviour {
  ENG_COMPONENT(sc_body_death, eng::Behaviour)
 public:
  static constexpr int kCheckFrames = 15;  // visibility is looked at every 15th frame

  bool delete_ = false;  // may be removed once unseen; "delete" in files, the name is a keyword here
  std::vector<eng::Ref<eng::Renderer>> lod_mesh;  // one renderer per level of detail
  int timer = 0;                                  // frames since the last check

  void Update() override;
  // Removes the body when it is marked and none of its renderers is visible.
  void CheckVisible();

  static void Reflect(eng::TypeBuilder<sc_body_death>& t);
};
