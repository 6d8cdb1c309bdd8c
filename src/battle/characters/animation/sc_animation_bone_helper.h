#pragma once
// Corrects single bones of a model after the frame's animation has been written (it runs in
// LateUpdate, after the controller and the clip players): holds a bone's local rotation,
// turns a bone to look at a target, or copies a target's world rotation, each with an
// offset in Euler degrees. Set up on models by hand.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class sc_animation_bone_helper : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_bone_helper, eng::Behaviour)
 public:
  // The bone's local angles = the target's local angles + vector (just vector without a target).
  class Freeze {
    ENG_RECORD(Freeze)
   public:
    bool activate = false;
    eng::Ref<eng::Transform> target;
    eng::Vector3 vector;
    static void Reflect(eng::TypeBuilder<Freeze>& t);
  };
  // The bone's world angles = those of the look from the bone to the target + offset.
  class LookRotation {
    ENG_RECORD(LookRotation)
   public:
    bool activate = false;
    eng::Ref<eng::Transform> target;
    eng::Vector3 offset;
    static void Reflect(eng::TypeBuilder<LookRotation>& t);
  };
  // The bone's world angles = the target's world angles + offset.
  class SetRotation {
    ENG_RECORD(SetRotation)
   public:
    bool activate = false;
    eng::Ref<eng::Transform> target;
    eng::Vector3 offset;
    static void Reflect(eng::TypeBuilder<SetRotation>& t);
  };
  // One corrected bone; the steps run in this order, a later one overwriting an earlier.
  class ClassBone {
    ENG_RECORD(ClassBone)
   public:
    eng::Ref<eng::Transform> bone;  // empty: the entry is skipped
    std::shared_ptr<Freeze> freeze_local_rot = std::make_shared<Freeze>();
    std::shared_ptr<LookRotation> look_rotation = std::make_shared<LookRotation>();
    std::shared_ptr<SetRotation> set_rotation = std::make_shared<SetRotation>();
    static void Reflect(eng::TypeBuilder<ClassBone>& t);
  };

  std::vector<std::shared_ptr<ClassBone>> bone;

  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<sc_animation_bone_helper>& t);
};
