/*
 * Turns an engine clip into per-frame bone poses by sampling it on a rig template, and reports
 * clips and masks that cannot be used. Awake calls Record, which loads both assets and passes them
 * to RecordClipFrames. That builds one parent-first list of rig nodes, then composes local poses
 * into root-relative ones frame by frame. A recording that failed leaves the frame list empty,
 * which is what Start tests.
 */
#include "battle/characters/animation/sc_animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "battle/characters/animation/sc_animation_man.h"
#include "engine/anim/clip.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace {

// The position in this table is the bone's index in every recorded frame, so reordering it would
// put poses on the wrong bones. Index 11, the default fade_bone, is hand.R.
const char* const kBoneNames[16] = {"abdomen",    "spine",      "thorax",    "head",      "shoulder.L", "shoulder.R",
                                    "upperarm.L", "upperarm.R", "forearm.L", "forearm.R", "hand.L",     "hand.R",
                                    "thigh.L",    "thigh.R",    "calf.L",    "calf.R"};

// Depth-first, without testing `t` itself: a child is compared, then everything below it, then its
// next sibling. Of two equal names the first met wins.
const eng::Transform* FindByName(const eng::Transform& t, const char* name) {
  for (const eng::Transform* c : t.children()) {
    if (std::string(c->gameObject()->name) == name) return c;
    if (const eng::Transform* f = FindByName(*c, name)) return f;
  }
  return nullptr;
}

// The slash path of `t` below `root` ("abdomen/spine"), the form clips name bones by.
std::string PathBelow(const eng::Transform& root, const eng::Transform* t) {
  std::string path;
  for (; t && t != &root; t = t->parent()) {
    const std::string name = t->gameObject()->name;
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

}  // namespace

bool RecordClipFrames(const eng::AnimationClip& clip, const eng::Transform& rig_root,
                      std::vector<std::shared_ptr<ClassAnimFrame>>& out) {
  out.clear();
  // Every transform on a bone's chain up to the root, with the clip's curves if it has them.
  struct Node {
    const eng::Transform* t;
    const eng::BoneCurves* curves;
    int parent;  // index into nodes, -1: the root
  };
  std::vector<Node> nodes;
  std::array<int, 16> bone_node{};
  // Returns the node index of a transform, adding its ancestors first; an ancestor shared by
  // several bones is stored once. The recursion ends at the rig root, which has no node of its own
  // and is given as -1.
  std::function<int(const eng::Transform*)> node_of = [&](const eng::Transform* t) -> int {
    if (t == &rig_root) return -1;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].t == t) return static_cast<int>(i);
    const int parent = node_of(t->parent());
    const int b = clip.FindBone(PathBelow(rig_root, t));
    nodes.push_back({t, b >= 0 ? &clip.bones[static_cast<size_t>(b)] : nullptr, parent});
    return static_cast<int>(nodes.size()) - 1;
  };
  for (int i = 0; i < 16; ++i) {
    const eng::Transform* t = FindByName(rig_root, kBoneNames[i]);
    if (!t) return false;
    bone_node[static_cast<size_t>(i)] = node_of(t);
  }

  // A clip of 0.5 s gives 30 frames, sampled from 0 to 29/60 s. One of zero length still gives a
  // single frame.
  const int count = std::max(1, static_cast<int>(std::lround(clip.length * sc_animation_clip::kFramesPerSecond)));
  std::vector<eng::Vector3> local_p(nodes.size()), world_p(nodes.size());
  std::vector<eng::Quaternion> local_q(nodes.size()), world_q(nodes.size());
  out.reserve(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) {
    const float t = std::min(clip.length, static_cast<float>(f) / sc_animation_clip::kFramesPerSecond);
    // Nodes were added parents first, so one pass in order composes the chain.
    for (size_t i = 0; i < nodes.size(); ++i) {
      const Node& n = nodes[i];
      local_p[i] = n.curves && !n.curves->position.empty() ? n.curves->position.Sample(t) : n.t->localPosition();
      local_q[i] = n.curves && !n.curves->rotation.empty() ? n.curves->rotation.Sample(t) : n.t->localRotation();
      if (n.parent < 0) {
        world_p[i] = local_p[i];
        world_q[i] = local_q[i];
      } else {
        const auto p = static_cast<size_t>(n.parent);
        // The parent's rotation turns the child's offset before it is added. With an unturned
        // parent at (0, 1, 0), a child at (0, 0.5, 0) lands at (0, 1.5, 0).
        world_p[i] = world_p[p] + world_q[p] * local_p[i];
        world_q[i] = world_q[p] * local_q[i];
      }
    }
    auto frame = std::make_shared<ClassAnimFrame>();
    frame->bone.reserve(16);
    for (int b = 0; b < 16; ++b) {
      const auto i = static_cast<size_t>(bone_node[static_cast<size_t>(b)]);
      auto bone = std::make_shared<ClassAnimClipBone>();
      bone->position = local_p[i];
      bone->rotation = local_q[i].eulerAngles();
      bone->scale = eng::Vector3{1, 1, 1};
      bone->g_position = world_p[i];
      bone->g_rotation = world_q[i].eulerAngles();
      frame->bone.push_back(std::move(bone));
    }
    out.push_back(std::move(frame));
  }
  return true;
}

void sc_animation_clip::Awake() {
  // Stored frames win: a clip that has some is not recorded again, even when it names a source.
  if (frame.empty() && !source.empty()) Record();
}

void sc_animation_clip::Start() {
  if (frame.empty())
    eng::LogWarning("sc_animation_clip \"" + gameObject()->name.str() + "\": refused, it has no frames");
}

void sc_animation_mask::Start() {
  if (static_cast<int>(bones.size()) < kBones)
    eng::LogWarning("sc_animation_mask \"" + gameObject()->name.str() + "\": refused, " +
                    std::to_string(bones.size()) + " of " + std::to_string(kBones) + " bones");
}

void sc_animation_mask::CommandSetBones() {
  if (const sc_animation_man* player = gameObject()->GetComponent<sc_animation_man>()) {
    const size_t n = std::min(player->bone.size(), bones.size());
    for (size_t i = 0; i < n; ++i) {
      if (!player->bone[i]) continue;
      if (!bones[i]) bones[i] = std::make_shared<ClassAnimMaskBone>();
      bones[i]->name = player->bone[i]->name;
    }
  }
  eng::LogInfo("CommandSetBones");
}

bool sc_animation_clip::Record() {
  // Cleared before anything can fail, so no failure leaves old frames behind.
  frame.clear();
  auto clip = eng::Resources::Load<eng::AnimationClip>(source.path);
  const std::string rig_path = rig.empty() ? kDefaultRig : rig.path;
  eng::Object* rig_object = eng::Resources::LoadTemplate(rig_path);
  if (!clip || !rig_object) {
    eng::LogWarning("sc_animation_clip: cannot record \"" + source.path + "\" on \"" + rig_path + "\"");
    return false;
  }
  if (!RecordClipFrames(*clip, rig_object->transform(), frame)) {
    eng::LogWarning("sc_animation_clip: the rig \"" + rig_path + "\" lacks a bone");
    return false;
  }
  // Taken from the frame count, not the source's length: 0.51 s rounds to 31 frames, so time
  // becomes about 0.517.
  time = static_cast<float>(frame.size()) / kFramesPerSecond;
  return true;
}
