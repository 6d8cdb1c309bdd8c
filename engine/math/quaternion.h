#pragma once
// Unit quaternions for rotations. Left-handed, angles in degrees:
// AngleAxis(90, up) * forward == right, Euler(90, 0, 0) * forward == down.
#include <cassert>
#include <iosfwd>

#include "engine/math/vector.h"

namespace eng {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }

  // Rotates about z, then x, then y (q = qy * qx * qz), the order game code assumes.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  // Angles in [0, 360) that give this rotation back through Euler. At x = +-90 (gimbal lock) z is 0.
  Vector3 eulerAngles() const;
  // eulerAngles().y bit for bit, for the many callers that only turn about y.
  float eulerAngleY() const;

  // A zero axis gives identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // degrees in [0, 360]; identity gives 0 about right().
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward gives
  // identity; a forward parallel to up gives the shortest turn from Vector3::forward().
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest rotation taking direction from to direction to; identity if either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // t clamped to 0..1, shortest path, normalised result.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta (negative turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  static Quaternion Inverse(const Quaternion& q);
  // Degrees of rotation between a and b, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // A (nearly) zero quaternion gives identity.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Composition: (a * b) * v == a * (b * v), so b is applied first.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
  }
  // Same rotation within a tiny tolerance; q and -q are the same rotation.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Mathf::Abs(Dot(a, b)) > 1.0f - 0.000001f; }
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace eng
