/*
 * Smooths values and angles towards a target over repeated steps, and rounds integers to powers of
 * two. The caller keeps currentVelocity between steps, since it carries the motion on.
 */
#include "engine/math/mathf.h"

namespace eng::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  // Keeps the division below away from zero.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Cheap approximation of exp(-x) that stays accurate for the step sizes games use.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Limits speed by pulling the target closer: from 0 to 10 with smoothTime 1 and maxSpeed 2, the
  // step aims at 2. originalTo keeps the real target for the final check.
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Stop at the target rather than spring past it.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Picks the equivalent target nearest to current: 350 towards 10 becomes 370, so the result may
  // leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value > (1 << 30)) return 1 << 30;
  // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 5 becomes 4, then 7, and returns 8.
  unsigned v = static_cast<unsigned>(value) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1);
}

int ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value >= (1 << 30)) return 1 << 30;
  int next = NextPowerOfTwo(value);
  int prev = next >> 1;
  // For 6 both distances are 2, so the tie gives 8; 5 gives 4.
  return value - prev < next - value ? prev : next;
}

}  // namespace eng::Mathf
