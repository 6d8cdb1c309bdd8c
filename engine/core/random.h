#pragma once
// The game's random numbers: one global xoshiro128** generator. The same seed gives the same sequence on
// every machine and library version (only integer and IEEE arithmetic, no std distributions, no libm).
// Until InitState is called the generator is seeded once from the clock. Main thread only.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng::Random {

void InitState(uint32_t seed);

// The full generator state, for saving and restoring a sequence.
struct State {
  uint32_t s[4] = {};
};
State GetState();
// An all-zero state is invalid (the generator would only give zeros): returns false and changes nothing.
bool SetState(const State& state);

// Next raw 32 bits.
uint32_t NextUInt();

// [min, max): max is exclusive. Swapped bounds are swapped back first; min == max gives min.
int Range(int min, int max);
// [min, max], both inclusive. Swapped bounds allowed.
float Range(float min, float max);
// [0, 1], both inclusive.
float value();

Vector2 insideUnitCircle();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
// Uniformly distributed rotation.
Quaternion rotation();

}  // namespace eng::Random
