#pragma once
// The humanoid skeleton every generated soldier body shares: bone names, parents and rest
// positions for the two body kinds. The clips, the masks, the bodies and everything hung on
// bones are made from this one table.
//
// A body model faces -z in its own space (the soldier instances it turned 180 degrees about
// y), so its left side (".L") is +x. Rest pose: standing, arms hanging.
#include <array>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace assets {

struct Bone {
  const char* name;        // the transform name
  int parent;              // index into the table, -1 for the model's own transform
  eng::Vector3 rest[2];    // local position under the parent, per body kind
  // The piece drawn for the bone: a capsule or a box, centred at `offset` in the bone's space.
  const char* shape;
  eng::Vector3 size[2];
  eng::Vector3 offset[2];
};

// The 16 animated bones in their player order (abdomen ... calf.R), then the two item
// points under the hands ("item.L", "item.R") which the outfit turns and renames.
constexpr int kAnimatedBones = 16;
const std::vector<Bone>& Humanoid();
int BoneIndex(const std::string& name);  // -1 when missing
// The slash path of a bone below the model ("abdomen/spine/thorax/head").
std::string BonePath(int bone);
// A bone's rest position in the model's space (no rotations at rest).
eng::Vector3 RestModelPosition(int bone, int kind);

}  // namespace assets
