/*
 * Creates, converts, blends and measures rotations held as float quaternions. Most of the
 * trigonometry runs in double: ToUnit64 widens and normalises the input, and results are narrowed
 * to float at the end. Euler and eulerAngles are a pair built on the same y, x, z factor order, so
 * a change to one must be matched in the other. LookRotation goes through FromBasis, or through
 * FromToRotation when up gives no sideways direction. Input without a usable length or direction
 * mostly falls back to identity.
 */
#include "engine/math/quaternion.h"

#include <cmath>
#include <ostream>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

struct Quat64 {
  double x, y, z, w;
};

// Lets the callers accept quaternions that have drifted from unit length; one too short to
// normalise counts as identity.
Quat64 ToUnit64(const Quaternion& q) {
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12) return {0, 0, 0, 1};
  return {x / n, y / n, z / n, w / n};
}

// Angle wrapped into [0, 360) as a float (rounding must not produce 360).
float WrapDegrees(double radians) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
  double d = std::fmod(radians * kRadToDeg, 360.0);
  if (d < 0) d += 360.0;
  // The narrowing can round up: a double just below 360, as from -1e-9 degrees, becomes 360.0f,
  // which the return turns into 0.
  float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f + 0.0f;  // + 0 turns -0 into 0
}

// Quaternion of the rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
  // mRC is row R, column C, so each input vector fills one column.
  double m00 = c0.x, m10 = c0.y, m20 = c0.z;
  double m01 = c1.x, m11 = c1.y, m21 = c1.z;
  double m02 = c2.x, m12 = c2.y, m22 = c2.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // Divide by the largest component to stay accurate for every rotation.
  if (trace > 0) {
    // For a rotation matrix trace + 1 is 4 * w * w, so s is 4w. Identity has trace 3, giving s = 4
    // and qw = 1.
    double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    // Here s is 4x. A half turn about x has diagonal 1, -1, -1, so s = 4, qx = 1 and qw = 0, where
    // dividing by w would fail.
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  // The columns come in as rounded floats, so the length is only close to 1 until this step.
  return Quaternion::Normalize(
      Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)));
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // qy * qx * qz expanded, with half angles in double.
  double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
  // The angles need no wrapping: 450 degrees gives the negated quaternion of 90, which is the same
  // rotation.
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  return {static_cast<float>(sx * cy * cz + cx * sy * sz), static_cast<float>(cx * sy * cz - sx * cy * sz),
          static_cast<float>(cx * cy * sz - sx * sy * cz), static_cast<float>(cx * cy * cz + sx * sy * sz)};
}

namespace {
// The rotation matrix entries that split R = Ry * Rx * Rz.
struct EulerParts {
  // rRC is row R, column C. For this order r12 is -sin x, r10 and r11 are cos x times sin z and
  // cos z, and r02 and r22 are cos x times sin y and cos y. cosX has to be declared after r10 and
  // r11, because members are initialised in declaration order.
  double r00, r02, r10, r11, r12, r20, r22, cosX;
  explicit EulerParts(const Quat64& q)
      : r00(1 - 2 * (q.y * q.y + q.z * q.z)),
        r02(2 * (q.x * q.z + q.w * q.y)),
        r10(2 * (q.x * q.y + q.w * q.z)),
        r11(1 - 2 * (q.x * q.x + q.z * q.z)),
        r12(2 * (q.y * q.z - q.w * q.x)),
        r20(2 * (q.x * q.z - q.w * q.y)),
        r22(1 - 2 * (q.x * q.x + q.y * q.y)),
        cosX(std::sqrt(r10 * r10 + r11 * r11)) {}
  // Near x = +-90 y and z turn about the same axis; float noise would split it arbitrarily, so put it all in y.
  bool locked() const { return !(cosX > 1e-5); }
  // Normally the shared factor cos x cancels inside atan2. When locked, r02 and r22 are almost 0,
  // so y comes from r20 and r00, which are -sin y and cos y once z is taken as 0.
  double Y() const { return locked() ? std::atan2(-r20, r00) : std::atan2(r02, r22); }
};
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const EulerParts e(ToUnit64(*this));
  // cosX is not negative, so x lies in -90..90 before wrapping. Angles beyond that come back in
  // another form: Euler(100, 0, 0) reads as (80, 180, 180).
  const double ax = std::atan2(-e.r12, e.cosX);
  const double az = e.locked() ? 0 : std::atan2(e.r10, e.r11);
  return {WrapDegrees(ax), WrapDegrees(e.Y()), WrapDegrees(az)};
}

// Uses the same Y() and WrapDegrees as eulerAngles; a separate shortcut formula could differ in
// the last bits.
float Quaternion::eulerAngleY() const { return WrapDegrees(EulerParts(ToUnit64(*this)).Y()); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  double ax = axis.x, ay = axis.y, az = axis.z;
  double length = std::sqrt(ax * ax + ay * ay + az * az);
  if (length < 1e-12) return identity();
  double half = degrees * kDegToRad * 0.5;
  // Dividing by the length lets the axis have any length: 90 degrees about (0, 2, 0) gives s =
  // 0.3536 and y = 0.7071.
  double s = std::sin(half) / length;
  return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
          static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quat64 q = ToUnit64(*this);
  double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // s is not negative, so atan2 gives 0..180 and doubling gives 0..360. Negating q therefore
  // reports 360 minus the angle, about the opposite axis.
  degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRadToDeg);
  if (s < 1e-9) {
    axis = Vector3::right();
  } else {
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
  }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  // The operand order sets the handedness: up (0, 1, 0) crossed with forward (0, 0, 1) gives right
  // (1, 0, 0).
  Vector3 right = Vector3::Cross(up, f);
  float rightLength = right.magnitude();
  // Reached when up is parallel to forward, and also when up is zero.
  if (rightLength < 1e-6f) return FromToRotation(Vector3::forward(), f);
  right /= rightLength;
  // Up is rebuilt from the other two axes because FromBasis needs perpendicular unit columns,
  // while the caller's up may lean.
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  double dot = Vector3::Dot(a, b);
  Vector3 axis = Vector3::Cross(a, b);
  // The cross product of unit vectors has length sin of the angle, near 0 both for equal and for
  // opposite directions; the sign of dot tells them apart.
  if (axis.magnitude() < 1e-6f) {
    if (dot > 0) return identity();
    // Opposite: half a turn about any perpendicular axis.
    Vector3 other = Mathf::Abs(a.x) < 0.9f ? Vector3::right() : Vector3::up();
    // The helper axis is chosen away from a so this cross product keeps a usable length. w = 0
    // below makes the turn 180 degrees.
    Vector3 perpendicular = Vector3::Cross(a, other).normalized();
    return {perpendicular.x, perpendicular.y, perpendicular.z, 0.0f};
  }
  // The half-angle quaternion is (axis, 1 + cos) normalised.
  return Normalize({axis.x, axis.y, axis.z, static_cast<float>(1.0 + dot)});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quat64 p = ToUnit64(a);
  Quat64 q = ToUnit64(b);
  double dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
  if (dot < 0) {  // shortest path
    // Negating all four components keeps the rotation but brings q to the near side of p.
    q = {-q.x, -q.y, -q.z, -q.w};
    dot = -dot;
  }
  double s0, s1;
  if (dot > 0.9999995) {
    s0 = 1.0 - t;  // nearly equal: lerp is exact enough and avoids 0/0
    s1 = t;
  } else {
    double omega = std::acos(dot);
    double sinOmega = std::sin(omega);
    // omega is half the angle between the rotations. For omega 60 degrees and t 0.5 both weights
    // are 0.577, and the sum has unit length.
    s0 = std::sin((1.0 - t) * omega) / sinOmega;
    s1 = std::sin(t * omega) / sinOmega;
  }
  return Normalize({static_cast<float>(s0 * p.x + s1 * q.x), static_cast<float>(s0 * p.y + s1 * q.y),
                    static_cast<float>(s0 * p.z + s1 * q.z), static_cast<float>(s0 * p.w + s1 * q.w)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends components directly, so the turning speed varies with t. The inputs are not normalised
// first: a longer one pulls the result its way.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float s0 = 1.0f - t, s1 = t * sign;
  return Normalize({s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle == 0.0f) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float sqr = Dot(q, q);
  if (sqr < 1e-12f) return identity();
  // Dividing by the squared length makes this a true inverse for non-unit input too: w = 2 becomes
  // 0.5, and their product is 1.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  Quat64 p = ToUnit64(a);
  Quat64 q = ToUnit64(b);
  // Compares with the nearer of q and -q, which keeps the result within 180.
  if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  // |p - q| and |p + q| give the half angle accurately even for tiny angles, unlike acos.
  double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z, dw = p.w - q.w;
  double sx = p.x + q.x, sy = p.y + q.y, sz = p.z + q.z, sw = p.w + q.w;
  double diff = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  double sum = std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw);
  // For a rotation difference of d, the lengths are 2 sin(d/4) and 2 cos(d/4), so atan2 yields d/4
  // and the factor is 4.
  return static_cast<float>(4.0 * std::atan2(diff, sum) * kRadToDeg);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float length = std::sqrt(Dot(q, q));
  if (length < 1e-6f) return identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng
