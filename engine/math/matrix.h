#pragma once
// 4x4 float matrix, column-major: m[column * 4 + row]. Vectors are columns, so A * B applies B first.
#include <iosfwd>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  static Matrix4x4 Scale(const Vector3& scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }
  // Clip-space projections with the OpenGL conventions (depth -1..1, the camera looking down -z),
  // as the usual engine's Matrix4x4.Ortho/Perspective. fov is vertical, in degrees.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

  // A singular (or non-finite) matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // Rotation part, ignoring scale (assumes no shear or mirroring).
  Quaternion rotation() const;

  Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
  void SetColumn(int i, const Vector4& v) {
    m[i * 4] = v.x, m[i * 4 + 1] = v.y, m[i * 4 + 2] = v.z, m[i * 4 + 3] = v.w;
  }
  Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  void SetRow(int i, const Vector4& v) { m[i] = v.x, m[4 + i] = v.y, m[8 + i] = v.z, m[12 + i] = v.w; }
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full transform with the perspective divide; a zero w skips the divide.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform (ignores the bottom row); cheaper for TRS matrices.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction: no translation.
  Vector3 MultiplyVector(const Vector3& v) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // exact
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix);

}  // namespace eng
