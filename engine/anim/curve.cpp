// Value curves: Hermite segments between keys and the wraps outside them.
#include "engine/anim/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

// Folds times into a range and evaluates keyframed values as cubic Hermite segments. Evaluate
// settles the wrap for times outside the keys, then hands the folded time to EvaluateInside, which
// finds the segment by binary search and leaves the arithmetic to HermiteBetween. Those searches
// need keys in time order: the constructor sorts and AddKey inserts in place, but keys is public,
// so code that appends to it directly must call SortKeys before AddKey or MoveKey.
float WrapTime(float t, float length, WrapMode mode) {
  if (!(length > 0) || !std::isfinite(t)) return 0;
  switch (mode) {
    case WrapMode::Loop:
      return Mathf::Repeat(t, length);
    case WrapMode::PingPong:
      return Mathf::PingPong(t, length);
    default:
      return std::clamp(t, 0.0f, length);
  }
}

float HermiteBetween(const Keyframe& k0, const Keyframe& k1, float t) {
  const float dt = k1.time - k0.time;
  // Two keys at one time leave no segment to divide by; the later key's value wins.
  if (!(dt > 0)) return k1.value;
  // An infinite tangent on either side of the segment means a step.
  if (!std::isfinite(k0.out_tangent) || !std::isfinite(k1.in_tangent)) return t >= k1.time ? k1.value : k0.value;
  const float s = std::clamp((t - k0.time) / dt, 0.0f, 1.0f);
  const float s2 = s * s, s3 = s2 * s;
  // The tangent weights h10 and h11 are scaled by dt because tangents are per second while s runs
  // 0..1. With flat tangents, values 0 and 10 and s = 0.25, h01 is 0.15625 and the result 1.5625.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) { SortKeys(); }

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), ByTime); }

float AnimationCurve::EvaluateInside(float t) const {
  // Finds the first key strictly after t, so a time exactly on a key uses the segment that starts
  // there.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (it == keys.begin()) return keys.front().value;
  if (it == keys.end()) return keys.back().value;
  return HermiteBetween(*(it - 1), *it, t);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (!std::is_sorted(keys.begin(), keys.end(), ByTime)) return AnimationCurve(keys).Evaluate(t);
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (keys.size() == 1 || !std::isfinite(t)) return first.value;
  const float span = last.time - first.time;
  if (!(span > 0)) return first.value;
  auto wrap = [&](WrapMode mode, float fallback) -> float {
    // Folding is relative to the first key, not to 0. With keys from 1 to 3 and t = 4.5, Loop
    // evaluates at 2.5 and PingPong at 1.5.
    if (mode == WrapMode::Loop) return EvaluateInside(first.time + Mathf::Repeat(t - first.time, span));
    if (mode == WrapMode::PingPong) return EvaluateInside(first.time + Mathf::PingPong(t - first.time, span));
    return fallback;
  };
  if (t < first.time) return wrap(pre_wrap_mode, first.value);
  if (t > last.time) return wrap(post_wrap_mode, last.value);
  return EvaluateInside(t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  for (const Keyframe& k : keys)
    if (k.time == key.time) return -1;
  auto it = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
  it = keys.insert(it, key);
  return static_cast<int>(it - keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before the erase, so a refused move leaves the curve unchanged.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys[i].time == key.time) return -1;
  keys.erase(keys.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length() || length() < 2) return;
  // An end key stands in for its missing neighbour, which makes its slope one-sided.
  const Keyframe& a = keys[std::max(index - 1, 0)];
  const Keyframe& b = keys[std::min(index + 1, length() - 1)];
  const float dt = b.time - a.time;
  const float slope = dt > 0 ? (b.value - a.value) / dt : 0;
  keys[index].in_tangent = keys[index].out_tangent = slope * (1 - Mathf::Clamp01(weight));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // The outer tangents can stay 0, since no segment reads them.
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

}  // namespace eng
