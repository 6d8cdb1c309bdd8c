#pragma once
// The soldier motions as key poses on the shared skeleton: each of the 95 named motions
// (EnumAnimLegasy without none) is a few poses at fractions of its length, which the
// engine interpolates.
#include <array>
#include <string>
#include <vector>

#include "assets.h"
#include "engine/math/math.h"

namespace assets::clips {

// Local Euler angles (degrees) of the 16 animated bones and the abdomen's local position.
struct Pose {
  std::array<eng::Vector3, 16> rot{};
  eng::Vector3 hip{0, 1.0f, 0};
};

struct Key {
  float at;  // fraction of the length
  Pose pose;
};

struct Motion {
  std::string name;
  float length = 1;  // seconds
  std::vector<Key> keys;
  bool keys_hip = false;  // the abdomen's position moves
};

// Every named motion in enum order (value 1 first).
std::vector<Motion> Motions();

// The weapon draw, upper body only: the right hand reaches back to the hip and brings the
// weapon forward. Not a named motion: only the animator plays it.
constexpr const char* kDrawWeapon = "draw_weapon";
Motion DrawWeapon();

// The bone player's clip objects (root "bone_clips", one child per motion) and masks (root
// "masks", children layer<L>_current<C>_doing<D>), as the clips module writes them and the
// battle scenes carry them.
Obj BoneClipsObject(const std::vector<Motion>& motions);
Obj MasksObject();

// Where a seated rider's abdomen sits above the saddle point the soldier stands on.
constexpr float kSeatHeight = 0.09f;
// Height of the stand-in horse's saddle above the ground, for the mounting climb.
constexpr float kSaddleHeight = 1.3f;

}  // namespace assets::clips
