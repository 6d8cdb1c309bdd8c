#pragma once
// Poses: the transforms a set of clips animate below one root, resolved from the clips'
// bone paths once and cached; a pose of local positions, rotations and scales per bound
// transform; sampling a clip into a pose, mixing poses by weight and bone mask, and
// writing a pose to the transforms. The clip player and the animation controller share it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/object.h"

namespace eng {

// Which channels of a bone a pose sets.
enum PoseChannel : uint8_t {
  kPosePosition = 1,
  kPoseRotation = 2,
  kPoseScale = 4,
  kPoseAll = 7,
};

struct BonePose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3(1, 1, 1);
  uint8_t channels = 0;  // PoseChannel bits
};

// One BonePose per slot of a PoseLayout.
struct Pose {
  std::vector<BonePose> bones;
  // `slots` bones with no channel set.
  void Clear(int slots);
};

// A weight per slot, 0..1; an empty mask lets every bone through.
struct BoneMask {
  std::vector<float> weights;
  bool empty() const { return weights.empty(); }
  float at(int slot) const {
    return weights.empty() ? 1.0f : (slot < static_cast<int>(weights.size()) ? weights[slot] : 0.0f);
  }
};

// The transforms below a root that clips animate, one slot each, in the order first bound.
class PoseLayout {
 public:
  PoseLayout() = default;
  explicit PoseLayout(Transform* root) { SetRoot(root); }

  // Forgets every slot and cached binding.
  void SetRoot(Transform* root);
  Transform* root() const { return root_.get(); }

  // The slot of a path ("" is the root), added on first use; -1 when the root lacks it.
  int SlotOf(std::string_view path);
  // The slot of a path already bound, or -1.
  int FindSlot(std::string_view path) const;
  int size() const { return static_cast<int>(slots_.size()); }
  // The slot's transform; null once it was destroyed.
  Transform* transformAt(int slot) const { return slots_[slot].transform.get(); }
  const std::string& pathAt(int slot) const { return slots_[slot].path; }
  // The transform's local pose when its slot was made (every channel set): what a bone
  // weighted below 1 is mixed with, so a half-weighted clip stays half way each frame.
  const BonePose& restPose(int slot) const { return slots_[slot].rest; }
  // Takes the transforms' current local poses as their rest poses.
  void CaptureRestPoses();

  // The slot of each of the clip's bones (-1 for a path the root lacks, logged once per clip
  // and path with the clip's file and the path), cached per clip and its version.
  const std::vector<int>& Bind(const AnimationClip& clip);

  // A mask letting through the given paths (and, with `with_children`, every slot below
  // them) at full weight, the others at 0.
  BoneMask MakeMask(std::span<const std::string> paths, bool with_children = true) const;

 private:
  struct Slot {
    std::string path;
    Ref<Transform> transform;
    BonePose rest;
  };
  struct Binding {
    uint64_t version = 0;
    std::vector<int> slots;
  };
  Ref<Transform> root_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> by_path_;
  std::unordered_map<const AnimationClip*, Binding> bindings_;
};

// Samples the clip at its own time `local_time` (see AnimationClip::LocalTime) into `out`,
// setting the channels the clip has for each bound bone (`slots` from PoseLayout::Bind).
// `out` must have a bone per slot of the layout.
void SampleClip(const AnimationClip& clip, float local_time, std::span<const int> slots, Pose& out);

// Mixes poses by weight. Per bone and channel the weights of the poses that set it add up;
// past 1 they are scaled to 1, below 1 the rest comes from the base (the pose handed to
// Resolve where it sets the channel, else the layout's rest pose).
class PoseAccumulator {
 public:
  void Begin(int slots);
  // Adds `pose` at `weight` times the mask's weight per bone.
  void Add(const Pose& pose, float weight, const BoneMask& mask = {});
  // The mix into `out`. Bones no pose set stay unset; partly weighted ones are filled from
  // the layout's rest poses.
  void Resolve(const PoseLayout& layout, Pose& out) const;
  // The same, filling the rest from `base` (where base sets the channel; else the layout).
  void Resolve(const PoseLayout& layout, const Pose& base, Pose& out) const;
  int slots() const { return static_cast<int>(acc_.size()); }

 private:
  struct Acc {
    Vector3 position;
    Quaternion rotation = Quaternion(0, 0, 0, 0);
    Vector3 scale;
    float wp = 0, wr = 0, ws = 0;
  };
  std::vector<Acc> acc_;
};

// Lays `layer` over `base` at `weight` times the mask's weight per bone (an override
// layer): each channel the layer sets moves from base's value (or the rest pose, when base
// lacks it) toward the layer's.
void OverridePose(Pose& base, const Pose& layer, float weight, const PoseLayout& layout, const BoneMask& mask = {});

// Writes every set channel of the pose to its slot's transform (local pose).
void WritePose(const Pose& pose, const PoseLayout& layout);

}  // namespace eng
