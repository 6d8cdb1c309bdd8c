#pragma once
// The bone player's data: a recorded clip (16 bone poses per frame at 60 frames a second,
// an event grid, fade settings), a mask (per bone and level of detail, what a layer
// writes) and a clip-selection tree. Scene objects shared by every player; players only
// read them. The player itself is sc_animation_man.
#include <memory>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "engine/core/object.h"

namespace eng {
class AnimationClip;
}

class sc_animation_clip : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_clip, eng::Behaviour)
 public:
  static constexpr int kFramesPerSecond = 60;

  float speed = 1;
  int fade_frames = 40;
  int fade_bone = 11;  // handR
  float time = 0;      // recorded seconds
  bool loop = false;
  std::vector<std::shared_ptr<ClassAnimFrame>> frame;
  std::vector<int> event_frame;
  // The frames are not stored in the scenes: an engine clip and the rig it is recorded on.
  // The rig is a template whose transforms carry the 16 bone names; empty: the shared
  // stand-in rig.
  eng::AssetPath source;
  eng::AssetPath rig;

  static constexpr const char* kDefaultRig = "animation/man/rig";

  // Records the frames when none are stored and a source is named.
  void Awake() override;
  // A clip still without frames when its scene starts is refused with a log line; players
  // treat it as absent.
  void Start() override;
  // Records `source` on `rig` into `frame` and sets `time`; false (frames left empty) when
  // either does not load or the rig lacks a bone.
  bool Record();

  static void Reflect(eng::TypeBuilder<sc_animation_clip>& t);
};

// The poses of `clip` on the rig below `rig_root`, at 60 a second for round(length × 60)
// frames (at least one): local position and Euler angles from the clip where it keys
// them, else the rig's rest; scale 1; position and angles relative to `rig_root`. Bones
// are found by name below the root in EnumAnimBone order; false when one is missing.
bool RecordClipFrames(const eng::AnimationClip& clip, const eng::Transform& rig_root,
                      std::vector<std::shared_ptr<ClassAnimFrame>>& out);

class sc_animation_mask : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_mask, eng::Behaviour)
 public:
  bool empty = false;                                     // the layer does not play at all while this mask is selected
  std::vector<std::shared_ptr<ClassAnimMaskBone>> bones;  // 16, in bone order
  static constexpr int kBones = 16;

  // A mask short of bones when its scene starts is refused with a log line; players treat
  // it as absent.
  void Start() override;
  // Editor command: each bone entry takes the name of the bone at the same place in the
  // bone list of the layered player on this object (entries past either list stay).
  void CommandSetBones();
  static void Reflect(eng::TypeBuilder<sc_animation_mask>& t);
};

class sc_animation_tree : public eng::Behaviour {
  ENG_COMPONENT(sc_animation_tree, eng::Behaviour)
 public:
  std::shared_ptr<ClassAnimTree> tree = std::make_shared<ClassAnimTree>();
  static void Reflect(eng::TypeBuilder<sc_animation_tree>& t);
};
