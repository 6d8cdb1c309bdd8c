/*
 * Holds the bone table as data and answers three questions about it: a name's index, a bone's path
 * and its place in the model. The table is a tree stored flat, in which a row gives its parent by
 * index. The path and the position both come from walking those indices upwards until -1. The
 * functions keep no state besides the table, which is built on the first call and shared from then
 * on.
 */
#include "skeleton.h"

namespace assets {

namespace {
using V = eng::Vector3;
}

// Parents are plain row numbers, so inserting or moving a row means renumbering the parents that
// point past it. Left and right rows mirror each other in x. The item rows have an empty shape:
// they are attachment points with nothing to draw.
const std::vector<Bone>& Humanoid() {
  // kind 0: a man 1.8 m tall; kind 1: a woman, 1.68 m and narrower.
  static const std::vector<Bone> bones = {
      {"abdomen", -1, {V{0, 1.0f, 0}, V{0, 0.94f, 0}}, "box", {V{0.32f, 0.16f, 0.2f}, V{0.32f, 0.16f, 0.18f}}, {V{0, 0, 0}, V{0, 0, 0}}},
      {"spine", 0, {V{0, 0.1f, 0}, V{0, 0.09f, 0}}, "box", {V{0.3f, 0.16f, 0.19f}, V{0.26f, 0.15f, 0.17f}}, {V{0, 0.08f, 0}, V{0, 0.07f, 0}}},
      {"thorax", 1, {V{0, 0.16f, 0}, V{0, 0.15f, 0}}, "box", {V{0.4f, 0.26f, 0.22f}, V{0.34f, 0.24f, 0.2f}}, {V{0, 0.12f, 0}, V{0, 0.11f, 0}}},
      {"head", 2, {V{0, 0.3f, 0}, V{0, 0.28f, 0}}, "sphere", {V{0.22f, 0.26f, 0.24f}, V{0.2f, 0.24f, 0.22f}}, {V{0, 0.12f, 0}, V{0, 0.11f, 0}}},
      {"shoulder.L", 2, {V{0.09f, 0.22f, 0}, V{0.08f, 0.2f, 0}}, "box", {V{0.1f, 0.08f, 0.1f}, V{0.09f, 0.07f, 0.09f}}, {V{0.05f, 0, 0}, V{0.045f, 0, 0}}},
      {"shoulder.R", 2, {V{-0.09f, 0.22f, 0}, V{-0.08f, 0.2f, 0}}, "box", {V{0.1f, 0.08f, 0.1f}, V{0.09f, 0.07f, 0.09f}}, {V{-0.05f, 0, 0}, V{-0.045f, 0, 0}}},
      {"upperarm.L", 4, {V{0.12f, 0, 0}, V{0.1f, 0, 0}}, "capsule", {V{0.1f, 0.3f, 0.1f}, V{0.085f, 0.28f, 0.085f}}, {V{0, -0.14f, 0}, V{0, -0.13f, 0}}},
      {"upperarm.R", 5, {V{-0.12f, 0, 0}, V{-0.1f, 0, 0}}, "capsule", {V{0.1f, 0.3f, 0.1f}, V{0.085f, 0.28f, 0.085f}}, {V{0, -0.14f, 0}, V{0, -0.13f, 0}}},
      {"forearm.L", 6, {V{0, -0.29f, 0}, V{0, -0.27f, 0}}, "capsule", {V{0.085f, 0.27f, 0.085f}, V{0.075f, 0.25f, 0.075f}}, {V{0, -0.13f, 0}, V{0, -0.12f, 0}}},
      {"forearm.R", 7, {V{0, -0.29f, 0}, V{0, -0.27f, 0}}, "capsule", {V{0.085f, 0.27f, 0.085f}, V{0.075f, 0.25f, 0.075f}}, {V{0, -0.13f, 0}, V{0, -0.12f, 0}}},
      {"hand.L", 8, {V{0, -0.26f, 0}, V{0, -0.24f, 0}}, "box", {V{0.06f, 0.1f, 0.08f}, V{0.055f, 0.09f, 0.07f}}, {V{0, -0.05f, 0}, V{0, -0.045f, 0}}},
      {"hand.R", 9, {V{0, -0.26f, 0}, V{0, -0.24f, 0}}, "box", {V{0.06f, 0.1f, 0.08f}, V{0.055f, 0.09f, 0.07f}}, {V{0, -0.05f, 0}, V{0, -0.045f, 0}}},
      {"thigh.L", 0, {V{0.1f, -0.06f, 0}, V{0.09f, -0.06f, 0}}, "capsule", {V{0.14f, 0.45f, 0.14f}, V{0.13f, 0.42f, 0.13f}}, {V{0, -0.22f, 0}, V{0, -0.2f, 0}}},
      {"thigh.R", 0, {V{-0.1f, -0.06f, 0}, V{-0.09f, -0.06f, 0}}, "capsule", {V{0.14f, 0.45f, 0.14f}, V{0.13f, 0.42f, 0.13f}}, {V{0, -0.22f, 0}, V{0, -0.2f, 0}}},
      {"calf.L", 12, {V{0, -0.44f, 0}, V{0, -0.41f, 0}}, "capsule", {V{0.11f, 0.46f, 0.11f}, V{0.1f, 0.43f, 0.1f}}, {V{0, -0.23f, 0}, V{0, -0.21f, 0}}},
      {"calf.R", 13, {V{0, -0.44f, 0}, V{0, -0.41f, 0}}, "capsule", {V{0.11f, 0.46f, 0.11f}, V{0.1f, 0.43f, 0.1f}}, {V{0, -0.23f, 0}, V{0, -0.21f, 0}}},
      {"item.L", 10, {V{0, -0.08f, -0.01f}, V{0, -0.075f, -0.01f}}, "", {V{}, V{}}, {V{}, V{}}},
      {"item.R", 11, {V{0, -0.08f, -0.01f}, V{0, -0.075f, -0.01f}}, "", {V{}, V{}}, {V{}, V{}}},
  };
  return bones;
}

// Exact, case-sensitive match. Test for -1 before passing the result on, since the functions below
// index the table with it directly.
int BoneIndex(const std::string& name) {
  const auto& b = Humanoid();
  for (size_t i = 0; i < b.size(); ++i)
    if (name == b[i].name) return static_cast<int>(i);
  return -1;
}

// Needs a valid index. Starts from the bone and puts each parent in front: for 3 the path grows
// from "head" to "thorax/head" and on to the abdomen, whose parent of -1 ends the loop.
std::string BonePath(int bone) {
  const auto& b = Humanoid();
  std::string path = b[bone].name;
  for (int p = b[bone].parent; p >= 0; p = b[p].parent) path = std::string(b[p].name) + "/" + path;
  return path;
}

// With no rotations at rest, the local offsets simply add up: the head of kind 0 is at y = 0.3 +
// 0.16 + 0.1 + 1.0 = 1.56. The kind must be 0 or 1, as it indexes a two-element array.
eng::Vector3 RestModelPosition(int bone, int kind) {
  const auto& b = Humanoid();
  eng::Vector3 p;
  for (int i = bone; i >= 0; i = b[i].parent) p = p + b[i].rest[kind];
  return p;
}

}  // namespace assets
