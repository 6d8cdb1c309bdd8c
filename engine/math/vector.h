/*
 * Supplies the float vector value types of two, three and four components that engine code
 * computes with. They are plain values with public components and no shared state. Small
 * operations are constexpr and inline, while the longer ones are only declared here. Length-based
 * operations go through magnitude, and each Lerp passes its factor through Mathf::Clamp01 and
 * hands over to LerpUnclamped. Members such as Normalize and the one-argument Scale change the
 * vector itself; the static functions return a new value.
 */
#pragma once
// Float vectors. Left-handed: x right, y up, z forward. Angles are in degrees.
//
// Conversions are explicit constructors:
//   Vector3(Vector2 v, float z = 0)   Vector2(Vector3 v) drops z
//   Vector4(Vector3 v, float w)       Vector3(Vector4 v) drops w
// == and != compare exactly; use the Distance or Mathf::Approximately for tolerance.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace eng {

// Declared ahead because the converting constructors of Vector2 and Vector3 take a larger type by
// reference before that type is complete.
struct Vector3;
struct Vector4;

struct Vector2 {
  // The initializers make a default-constructed vector the zero vector, never uninitialized
  // memory.
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Only declared here: the body reads v.x and v.y, so it has to wait until Vector3 is complete
  // further down.
  explicit constexpr Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  // The index must be 0 or 1. The member is picked by comparison because x and y are separate
  // members, not an array to step through with a pointer.
  float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  // Read-only form for const vectors and constant expressions; 0 reads x and every other index
  // reads y.
  constexpr float operator[](int i) const { return i == 0 ? x : y; }

  float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  // Avoids the square root, so it suits comparing lengths if the limit is squared too: for (3, 4)
  // it is 25, and "shorter than 6" becomes "less than 36".
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Unit length; vectors shorter than 1e-5 become zero.
  Vector2 normalized() const {
    float m = magnitude();
    // The threshold avoids dividing by zero or by a length too small to give a dependable
    // direction. (3, 4) has m = 5 and becomes (0.6, 0.8). A NaN length fails the comparison as
    // well, so it also yields zero.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }
  // Changes this vector in place; the static overload with two arguments returns the product
  // instead.
  void Scale(const Vector2& s) { x *= s.x, y *= s.y; }

  Vector2& operator+=(const Vector2& o) {
    x += o.x, y += o.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& o) {
    x -= o.x, y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s, y *= s;
    return *this;
  }
  // The divisor is not tested. With IEEE floats (1, 0) divided by 0 becomes (infinity, NaN), which
  // IsFinite below reports.
  Vector2& operator/=(float s) {
    x /= s, y /= s;
    return *this;
  }
  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
  // Componentwise, as game code expects for 2D.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Each component has its own divisor, so a single zero in b spoils only that component of the
  // result.
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  // Compares member by member with float rules: 0 equals -0, and a vector holding a NaN is unequal
  // even to itself. The compiler derives != from this.
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // t is used as given, so values outside 0..1 extrapolate: from (0, 0) to (10, 0) with t = 1.5
    // gives (15, 0). At t = 1 rounding can leave the result slightly off b, so don't test for
    // arrival with ==.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned, 0..180; 0 if either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Positive when turning counter-clockwise (x towards y), -180..180.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    // The normal must have unit length. Direction (1, -1) on normal (0, 1) has dot -1 and gives
    // (1, 1); with normal (0, 2) the same formula gives (1, 7).
    return direction - 2.0f * Dot(normal, direction) * normal;
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    // Together with Max this yields the corners of a bounding rectangle.
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // currentVelocity is a non-const reference, so the caller has to pass a variable; a temporary
  // will not bind.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

// Follows the pattern of Vector2 but has no operator for multiplying or dividing two vectors
// componentwise; use Scale for the product.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a braced pair such as {1, 2} converts to a Vector3 with z = 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  // Explicit, so a Vector2 never turns into a Vector3 unnoticed in a call or an assignment.
  explicit constexpr Vector3(const Vector2& v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  explicit constexpr Vector3(const Vector4& v);

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // The index must be 0, 1 or 2.
  float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  // Lets code loop over the axes of a const vector; every index other than 0 and 1 reads z.
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit length; vectors shorter than 1e-5 become zero.
  Vector3 normalized() const {
    float m = magnitude();
    // Same threshold and NaN behaviour as in Vector2: (0, 3, 4) has m = 5 and becomes (0, 0.6,
    // 0.8).
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  // Changes this vector, whereas the static Normalize(v) below leaves v alone and returns the unit
  // vector.
  void Normalize() { *this = normalized(); }
  void Scale(const Vector3& s) { x *= s.x, y *= s.y, z *= s.z; }

  Vector3& operator+=(const Vector3& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x, y -= o.y, z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s, y *= s, z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s, y /= s, z /= s;
    return *this;
  }
  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Swapping a and b flips the sign, and parallel inputs give zero. The length is twice the area
    // of the triangle spanned by a and b. For right and up only the last term survives, 1 * 1 - 0
    // * 0, giving (0, 0, 1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Rotates the direction along the great circle and interpolates the length linearly.
  // Opposite directions turn about an arbitrary perpendicular axis; a zero vector falls back to Lerp.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Turns current towards target by at most maxDegreesDelta (degrees, unlike the radians some engines use)
  // and moves its length by at most maxMagnitudeDelta. Negative deltas move away.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta);
  // Unsigned, 0..180; 0 if either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle(from, to) signed by which way it turns about axis (left-handed: SignedAngle(forward, right, up) == 90).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Zero if onNormal is (nearly) zero.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // Removes the part of v along the normal: (1, 2, 3) on the plane with normal up leaves (1, 0,
  // 3). For a nearly zero normal Project returns zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
  static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // As in Vector2, the normal must have unit length; for finite input a zero normal returns the
    // direction unchanged.
    return direction - 2.0f * Dot(normal, direction) * normal;
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // Critically damped spring as Mathf::SmoothDamp; maxSpeed limits the length of the change.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w has no default, so the caller must choose it; by the usual homogeneous convention that is 1
  // for a point and 0 for a direction.
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }

  // The index must be 0 to 3.
  float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const {
    float m = magnitude();
    // w counts towards the length like the other components, so this is no perspective divide: (0,
    // 0, 3, 4) becomes (0, 0, 0.6, 0.8).
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  Vector4& operator+=(const Vector4& o) {
    x += o.x, y += o.y, z += o.z, w += o.w;
    return *this;
  }
  Vector4& operator-=(const Vector4& o) {
    x -= o.x, y -= o.y, z -= o.z, w -= o.w;
    return *this;
  }
  Vector4& operator*=(float s) {
    x *= s, y *= s, z *= s, w *= s;
    return *this;
  }
  Vector4& operator/=(float s) {
    x /= s, y /= s, z /= s, w /= s;
    return *this;
  }
  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Same formula as in the smaller types, written with the operators above; t may lie outside
  // 0..1.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

// Placed after all three types because the bodies read members of the larger one. constexpr makes
// these definitions implicitly inline, so several source files can include them.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

// Every component a finite number (read from a save or a peer, or the result of a
// division by a length that can be 0).
inline bool IsFinite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// The conversion from Vector4 is explicit, so a Vector4 cannot slip in here and have its w
// ignored.
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// "(x, y, z)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
// Naming the stream by reference needs only its forward declaration, which is why <iosfwd> is
// enough for this header.
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace eng
