/*
 * Moves, turns, blends, measures and smooths 2, 3 and 4 component vectors. The turning methods
 * split a vector into length and unit direction, let SlerpDirection turn the direction, and scale
 * the result back. Vectors too short to have a direction are handled as plain points or yield
 * zero. The one value carried between calls is the velocity of SmoothDamp, which the caller owns
 * and passes back in each step.
 */
#include "engine/math/vector.h"

#include <cmath>
#include <ostream>

namespace eng {

namespace {

// Below this length a vector has no usable direction.
constexpr float kTinyLength = 1e-6f;

// Expects unit length. Crossing with right, or with up when the input is nearly along x, keeps the
// product well away from zero: (0, 0, 1) gives (0, 1, 0).
Vector3 AnyPerpendicular(const Vector3& unit) {
  Vector3 other = Mathf::Abs(unit.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(unit, other).normalized();
}

// Great-circle interpolation between unit vectors a and b; t may leave 0..1.
Vector3 SlerpDirection(const Vector3& a, const Vector3& b, float t) {
  float dot = Vector3::Dot(a, b);
  // Removes from b its part along a. What remains is square to a and has length sin of the angle
  // between them.
  Vector3 perp = b - a * dot;
  float perpLength = perp.magnitude();
  if (perpLength < kTinyLength) {
    if (dot > 0.0f) return Vector3::LerpUnclamped(a, b, t).normalized();
    // perpLength keeps its tiny value here, so atan2 below still sees an angle of about 180
    // degrees.
    perp = AnyPerpendicular(a);  // opposite: any great circle will do
  } else {
    perp /= perpLength;
  }
  float angle = std::atan2(perpLength, dot) * t;
  // a and perp are perpendicular unit vectors, so the result has unit length for any t. Right to
  // up at t 0.5 gives (0.707, 0.707, 0).
  return a * std::cos(angle) + perp * std::sin(angle);
}

}  // namespace

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 delta = target - current;
  float sqrDistance = delta.sqrMagnitude();
  // The sign test matters because squaring hides it: with distance 3 and delta -5, 9 <= 25 would
  // jump to the target instead of stepping 5 away. The zero test prevents a division by zero.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // atan2 keeps precision at small angles where acos of the dot does not.
  float cross = from.x * to.y - from.y * to.x;
  // Cross and dot both grow with the two lengths, so the inputs need not be unit vectors.
  return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

// Positive is counterclockwise with y up: (1, 0) to (0, 1) has cross 1 and gives 90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  float cross = from.x * to.y - from.y * to.x;
  return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  float sqr = v.sqrMagnitude();
  // (3, 4) limited to 2 has squared length 25 > 4 and becomes (1.2, 1.6). The square root is taken
  // only when shortening.
  if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
  return v;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  Vector3 velocity(currentVelocity);
  Vector3 result = Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity, smoothTime, maxSpeed, deltaTime);
  // The 3D version updates a local copy, so without this line the caller's velocity would never
  // change.
  currentVelocity = Vector2(velocity);
  return Vector2(result);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Direction and length are blended separately: from length 2 to length 4 at t 0.5 the result has
// length 3, halfway round the arc.
Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  float lengthA = a.magnitude();
  float lengthB = b.magnitude();
  if (lengthA < kTinyLength || lengthB < kTinyLength) return LerpUnclamped(a, b, t);
  return SlerpDirection(a / lengthA, b / lengthB, t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float sqrDistance = delta.sqrMagnitude();
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
  float lengthA = current.magnitude();
  float lengthB = target.magnitude();
  // A direction is needed to turn, so a near-zero vector moves in a straight line, limited by the
  // magnitude step alone.
  if (lengthA < kTinyLength || lengthB < kTinyLength) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 a = current / lengthA;
  Vector3 b = target / lengthB;
  float length = Mathf::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
  float angle = Angle(a, b);
  // Directions already agree, so only the length changes; dividing by this angle would fail.
  if (angle <= 0.0f) return a * length;
  float t = Mathf::Min(1.0f, maxDegreesDelta / angle);
  // At 60 degrees apart the lower limit is -2, a turn of -120 degrees, which ends exactly 180 from
  // the target.
  t = Mathf::Max(t, (angle - 180.0f) / angle);  // turning away stops when pointing opposite
  return SlerpDirection(a, b, t) * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // atan2 keeps precision at small angles where acos of the dot does not.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

// Only the side of the axis the cross product falls on counts. The size is the full angle between
// the vectors, not one measured around the axis.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = onNormal.sqrMagnitude();
  if (sqr < kTinyLength * kTinyLength) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6
  // / 4 = 1.5, so (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sqr = v.sqrMagnitude();
  if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
  return v;
}

// Follows a critically damped spring towards the target, using its closed solution for one time
// step. The caller must keep currentVelocity between calls.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN step also returns here, with the velocity untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: at x = 1 it gives 1 / 2.715 = 0.3683 against 0.3679.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees is what limits its speed. The true target stays in
  // originalTo for the overshoot test.
  change = ClampMagnitude(change, maxChange);
  Vector3 clampedTarget = current - change;
  // Must be computed before the next line overwrites the velocity it reads.
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = clampedTarget + (change + temp) * exp;
  // Stop at the target rather than spring past it.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    // The positive dot product means the output lies beyond the target as seen from the start.
    // Clearing the velocity keeps the next call from carrying on past it.
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

// w counts towards the distance like the other components.
Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  Vector4 delta = target - current;
  float sqrDistance = delta.sqrMagnitude();
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace eng
