#pragma once
// What the animation files share among themselves and with the resource registry.
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/anim/clip.h"
#include "engine/math/math.h"

namespace eng::detail {

// The normalised blend of a and b at t, taking the shorter way round.
inline Quaternion NlerpShortest(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
  const float u = 1 - t, v = t * sign;
  Quaternion q(a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v);
  const float len2 = Quaternion::Dot(q, q);
  if (len2 < 1e-12f) return a;
  const float inv = 1.0f / std::sqrt(len2);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// q at unit length. One already there is kept bit for bit, so a saved clip loads back
// with the same keys.
inline Quaternion UnitRotation(const Quaternion& q) {
  // In doubles: the square of a large float component overflows a float.
  const double len2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
  if (std::fabs(len2 - 1) <= 1e-6) return q;
  if (!(len2 > 1e-16)) return Quaternion::identity();
  const double inv = 1 / std::sqrt(len2);
  return {float(q.x * inv), float(q.y * inv), float(q.z * inv), float(q.w * inv)};
}

// The .clip.json decoder of the resource registry.
std::shared_ptr<Asset> DecodeAnimationClip(const AssetSource& src, std::string& error);

// Players the Animation phase runs now (tests read it).
int AnimationPlayerCount();

// The clip's file for messages: its resource path with the extension, or its name.
std::string ClipFileName(const AnimationClip& clip);

}  // namespace eng::detail
