#include "engine/core/random.h"

#include <chrono>

namespace eng::Random {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State StateFromSeed(uint64_t seed) {
  // SplitMix spreads neighbouring seeds far apart; xoshiro needs a well-mixed, non-zero state.
  uint64_t a = SplitMix64(seed);
  uint64_t b = SplitMix64(seed);
  State st;
  st.s[0] = static_cast<uint32_t>(a);
  st.s[1] = static_cast<uint32_t>(a >> 32);
  st.s[2] = static_cast<uint32_t>(b);
  st.s[3] = static_cast<uint32_t>(b >> 32);
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}

State& Current() {
  static State state =
      StateFromSeed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return state;
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Uniform in [-1, 1] with 24-bit steps.
float Signed() { return value() * 2.0f - 1.0f; }

}  // namespace

void InitState(uint32_t seed) { Current() = StateFromSeed(seed); }

State GetState() { return Current(); }

bool SetState(const State& state) {
  if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) return false;
  Current() = state;
  return true;
}

uint32_t NextUInt() {
  // xoshiro128** (Blackman and Vigna).
  uint32_t* s = Current().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Range(int min, int max) {
  if (min > max) {
    int t = min;
    min = max;
    max = t;
  }
  if (min == max) return min;
  // The span can need all 32 bits (INT_MIN..INT_MAX), so work unsigned.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float value() {
  // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 reaches 1 exactly.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Range(float min, float max) {
  if (min > max) {
    float t = min;
    min = max;
    max = t;
  }
  float t = value();
  // This form hits both ends exactly and cannot overflow for wide ranges.
  float r = min * (1.0f - t) + max * t;
  return Mathf::Clamp(r, min, max);
}

Vector2 insideUnitCircle() {
  // Rejection keeps it to plain arithmetic, so it is the same on every machine.
  for (;;) {
    Vector2 v(Signed(), Signed());
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 insideUnitSphere() {
  for (;;) {
    Vector3 v(Signed(), Signed(), Signed());
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    float sqr = v.sqrMagnitude();
    if (sqr > 1e-4f) return v / Mathf::Sqrt(sqr);
  }
}

Quaternion rotation() {
  // A point uniform in the 4D ball, pushed to its surface, is a uniform rotation.
  for (;;) {
    Quaternion q(Signed(), Signed(), Signed(), Signed());
    float sqr = Quaternion::Dot(q, q);
    if (sqr <= 1.0f && sqr > 1e-4f) {
      float length = Mathf::Sqrt(sqr);
      return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
  }
}

}  // namespace eng::Random
