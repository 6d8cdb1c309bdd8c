#pragma once
// Value curves: keyframed floats evaluated at a point, with Hermite tangents between the
// keys and a wrap mode on each side outside them. Field-declared, so scene data and
// components hold one (an explosion's damage by relative distance).
#include <vector>

#include "engine/core/object.h"

namespace eng {

// How time runs past the ends of a clip or a curve. The values are the ones content files
// and scene data store.
enum class WrapMode {
  Default = 0,       // a player's state: the clip's own; a curve: ClampForever
  Once = 1,          // a clip plays to its end, rewinds to 0 and stops; a curve clamps
  Loop = 2,          // starts again from the beginning
  PingPong = 4,      // runs back and forth
  ClampForever = 8,  // holds the last pose and keeps playing
};
// The same as Once; the name older data uses.
inline constexpr WrapMode kWrapClamp = WrapMode::Once;

// Where a time t lands inside 0..length for the wrap mode (Default counts as Once).
// A length of 0 or less gives 0.
float WrapTime(float t, float length, WrapMode mode);

// One key: the value at a time and the slopes (value per second) coming in and going out.
// An infinite tangent holds the value up to the next key (a step).
struct Keyframe {
  ENG_RECORD(Keyframe)
 public:
  Keyframe() = default;
  Keyframe(float time_, float value_, float in_tangent_ = 0, float out_tangent_ = 0)
      : time(time_), value(value_), in_tangent(in_tangent_), out_tangent(out_tangent_) {}
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
  static void Reflect(TypeBuilder<Keyframe>& t);
};

struct AnimationCurve {
  ENG_RECORD(AnimationCurve)
 public:
  AnimationCurve() = default;
  // The keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys_);

  // Keys in time order; Evaluate copes with scene data that lists them out of order, at the
  // cost of a sorted copy per call (SortKeys once instead).
  std::vector<Keyframe> keys;
  // Before the first key and after the last: Once and ClampForever hold the end value,
  // Loop and PingPong repeat the span of the keys.
  WrapMode pre_wrap_mode = WrapMode::ClampForever;
  WrapMode post_wrap_mode = WrapMode::ClampForever;

  // The value at t: 0 without keys, the key's value with one. A non-finite t gives the
  // first key's value.
  float Evaluate(float t) const;

  // Adds a key in time order; -1 (and nothing added) when a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index` (kept in time order); returns its new index, -1 when out of range.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys.size()); }
  void SortKeys();
  // Sets key `index`'s tangents to the slope between its neighbours times 1 - `weight`
  // (weight 0..1: 0 the plain neighbour slope, 1 flat).
  void SmoothTangents(int index, float weight);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Flat at both ends, easing in and out between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    return a.keys == b.keys && a.pre_wrap_mode == b.pre_wrap_mode && a.post_wrap_mode == b.post_wrap_mode;
  }
  static void Reflect(TypeBuilder<AnimationCurve>& t);

 private:
  float EvaluateInside(float t) const;
};

// The Hermite value between two keys at t (k0.time <= t <= k1.time), by k0's out tangent
// and k1's in tangent; clips share it with curves.
float HermiteBetween(const Keyframe& k0, const Keyframe& k1, float t);

}  // namespace eng
