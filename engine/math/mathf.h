#pragma once
// Scalar helpers with the usual game-engine semantics. Angles are in degrees.
#include <climits>
#include <cmath>
#include <limits>

namespace eng::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal), as game code expects; not FLT_EPSILON.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float f) { return std::fabs(f); }
// Abs(INT_MIN) stays INT_MIN instead of overflowing.
inline int Abs(int v) { return static_cast<int>(v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v)); }
inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr int Min(int a, int b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline constexpr int Max(int a, int b) { return a > b ? a : b; }

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float p) { return std::exp(p); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }

// Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> 0), independent of the FPU rounding mode.
inline float Round(float f) {
  float lower = std::floor(f);
  float diff = f - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

// Float to int without undefined behaviour: NaN gives 0, out of range saturates.
inline int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}
// Toward zero, for amounts where an infinite value means nothing usable: NaN and the
// infinities give 0, finite values saturate.
inline int TruncOrZero(float f) { return std::isfinite(f) ? SaturateToInt(f) : 0; }
// a + b held at INT_MAX or INT_MIN instead of overflowing.
inline int AddSaturated(int a, int b) {
  int r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT_MAX : INT_MIN;
  return r;
}
inline int RoundToInt(float f) { return SaturateToInt(Round(f)); }
inline int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
inline int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

// 1 for zero and positives (including -0), -1 for negatives.
inline constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline constexpr float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
inline constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
inline constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// t wrapped into [0, length). A length <= 0 gives 0.
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (tiny negative t); that is the same point as 0.
  return (r >= length || r < 0.0f) ? 0.0f : r;
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// Shortest signed difference target - current, folded into (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}
// Interpolates along the shortest way round; the result is not wrapped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target. Never passes the target; deltaTime <= 0 changes nothing.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// Equal within a relative tolerance of 1e-6 (the usual engine's definition).
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// True for 1, 2, 4, ...; false for 0 and negatives.
inline constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
// Smallest power of two >= value; values <= 1 give 1, values above 2^30 give 2^30.
int NextPowerOfTwo(int value);
// Nearest power of two (ties go up); values <= 1 give 1, values above 2^30 give 2^30.
int ClosestPowerOfTwo(int value);

}  // namespace eng::Mathf
