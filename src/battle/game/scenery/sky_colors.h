#pragma once
// Colour fades of the fog and the sky.
#include <cmath>

#include "engine/math/color.h"

namespace sky {

// A fade has arrived: every channel within a quarter of an 8-bit step. Lerping by a small
// factor each frame creeps toward the target and may never equal it exactly in floats.
inline bool Reached(const eng::Color& a, const eng::Color& b) {
  constexpr float kStep = 0.001f;
  return std::fabs(a.r - b.r) < kStep && std::fabs(a.g - b.g) < kStep && std::fabs(a.b - b.b) < kStep &&
         std::fabs(a.a - b.a) < kStep;
}

}  // namespace sky
