#pragma once
// The horse skeleton the models and the clips share. A horse model faces -z in its own
// space (the horse turns its body 180 degrees about y), so its left side (".L") is +x.
// The chain abdomen/thorax/spine_2/spine_3/neck/neck2 is what the horse component looks up,
// each under the previous one; the saddle point "bone" sits on spine_2.
#include <string>
#include <vector>

#include "assets.h"
#include "engine/math/math.h"

namespace assets::horse {

struct Bone {
  const char* name;
  int parent;           // index into the table, -1 for the model's own transform
  eng::Vector3 rest;    // local position under the parent
};

const std::vector<Bone>& Bones();
int BoneIndex(const std::string& name);  // -1 when missing
std::string BonePath(int bone);          // "abdomen/thorax/..." below the model

// The clip names in animal clip number order: index i is number i + 1 (none, 0, has no clip).
const std::vector<std::string>& ClipNames();
// Writes animation/horse/<name>.clip.json for every clip.
bool WriteClips(const Context& c);

}  // namespace assets::horse
