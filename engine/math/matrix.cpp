/*
 * Builds, inverts, combines and applies 4x4 transforms held as sixteen floats, column after
 * column. TRS and the two projections fill in a fresh matrix, operator* chains such matrices, and
 * the Multiply methods carry points or directions through the result. Results are returned as new
 * values, so assigning a product back to one of its own factors works. The rotation is recovered
 * by handing two columns to Quaternion::LookRotation rather than by solving for it here.
 */
#include "engine/math/matrix.h"

#include <cmath>
#include <ostream>

namespace eng {

// The first three columns are where the scaled axes end up: with identity rotation and scale (2,
// 3, 4) they are (2, 0, 0), (0, 3, 0) and (0, 0, 4). The rotation must have unit length, since it
// is not normalised here and would otherwise distort the axes.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Vector3 x = rotation * Vector3(scale.x, 0, 0);
  Vector3 y = rotation * Vector3(0, scale.y, 0);
  Vector3 z = rotation * Vector3(0, 0, scale.z);
  Matrix4x4 r;
  r.SetColumn(0, Vector4(x, 0));
  r.SetColumn(1, Vector4(y, 0));
  r.SetColumn(2, Vector4(z, 0));
  // With w 0 in the axes and 1 here the bottom row is 0 0 0 1, which MultiplyPoint3x4 takes for
  // granted.
  r.SetColumn(3, Vector4(position, 1));
  return r;
}

// Maps each range linearly onto -1..1: left 0 and right 200 give scale 0.01 and offset -1, so x =
// 0 lands on -1 and x = 200 on 1. Opposite planes must differ, as their distance is the divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  // Negative because points in view have negative z: -zNear has to land on -1 and -zFar on 1.
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // 90 degrees gives tan(45) = 1 and f = 1; a narrower fov gives a larger f and so magnifies.
  float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // For zNear 1 and zFar 3 the two depth entries are -2 and -3: z = -1 gives -1 over w 1, z = -3
  // gives 3 over w 3, so depths -1 and 1.
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Puts -z into w, so the divide in MultiplyPoint shrinks distant points. Entry (3, 3) must stay
  // 0 for that.
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion in double; float loses too much for matrices with large translations.
  double a[16], inv[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  // inv collects the signed 3x3 minors already transposed, so only the division by the determinant
  // remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Expands along the first column, reusing the minors just computed for the inverse's first row.
  double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Compared with exact zero on purpose of scale: a uniform scale of 0.001 has a determinant of
  // only 1e-9 yet inverts well, so a tolerance would reject usable matrices.
  if (det == 0.0 || !std::isfinite(det)) return zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
  return r;
}

// Expands along row 0 with alternating signs, in float, so it can differ slightly from the double
// value inverse() tests. Scale (2, 3, 4) gives 2 * 12 = 24.
float Matrix4x4::determinant() const {
  auto minor3 = [this](int c0, int c1, int c2) {  // rows 1..3
    const Matrix4x4& a = *this;
    return a(1, c0) * (a(2, c1) * a(3, c2) - a(3, c1) * a(2, c2)) -
           a(1, c1) * (a(2, c0) * a(3, c2) - a(3, c0) * a(2, c2)) +
           a(1, c2) * (a(2, c0) * a(3, c1) - a(3, c0) * a(2, c1));
  };
  const Matrix4x4& a = *this;
  return a(0, 0) * minor3(1, 2, 3) - a(0, 1) * minor3(0, 2, 3) + a(0, 2) * minor3(0, 1, 3) - a(0, 3) * minor3(0, 1, 2);
}

// Columns 2 and 1 are the transformed forward and up axes. LookRotation normalises them and
// rebuilds right by a cross product, which drops the scale; column 0 is not read.
Quaternion Matrix4x4::rotation() const {
  return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  if (r.w == 0.0f) return Vector3(r);
  return Vector3(r.x / r.w, r.y / r.w, r.z / r.w);
}

// Agrees with MultiplyPoint only while the bottom row is 0 0 0 1, so projections need the other
// method.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Scale still applies, so a unit direction can come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      r(row, column) = sum;
    }
  return r;
}

// v.w weights the translation column: 1 moves a point, 0 leaves a direction unmoved.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// A matrix holding a NaN is unequal even to itself, while 0 and -0 match.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

// Prints by rows although storage runs by columns, so the translation shows at the right edge.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix) {
  for (int row = 0; row < 4; ++row) {
    os << (row == 0 ? "[" : " ");
    for (int column = 0; column < 4; ++column) os << (column ? ", " : "") << matrix(row, column);
    os << (row == 3 ? "]" : "\n");
  }
  return os;
}

}  // namespace eng
