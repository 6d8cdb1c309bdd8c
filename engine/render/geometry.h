#pragma once
// Boxes, rays and planes of the renderers and cameras: world bounds, screen rays and the
// frustum planes, with the tests the visibility pass runs.
#include <array>

#include "engine/math/math.h"

namespace eng {

// An axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  static Bounds MinMax(const Vector3& min, const Vector3& max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max);
  // Grows to hold the point or the box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount) { extents = extents + Vector3(amount, amount, amount) * 0.5f; }
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Every coordinate a finite number.
  bool IsFinite() const;
  // The box around this one carried through an affine matrix (the local-to-world of its
  // transform): the eight corners' box, worked out from the centre and the absolute matrix.
  Bounds Transformed(const Matrix4x4& m) const;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// A half line; the direction is kept unit length.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance = 0; the normal is unit length and the positive
// side is the one it points to.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0;

  Plane() = default;
  Plane(const Vector3& normal_, const Vector3& point);
  Plane(const Vector3& normal_, float distance_) : normal(normal_), distance(distance_) {}
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
  // Where the ray meets the plane, as a distance along it; false when parallel or behind
  // (the distance is then the one along the line, or 0 when parallel).
  bool Raycast(const Ray& ray, float* enter) const;
};

// Left, right, bottom, top, near, far; each plane's normal points into the frustum.
using FrustumPlanes = std::array<Plane, 6>;

namespace GeometryUtility {
// The planes of a clip-space matrix (projection x world-to-camera).
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& world_to_clip);
// Whether the box is at least partly inside all six planes. A box with a NaN or
// infinite coordinate is never inside.
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
}  // namespace GeometryUtility

}  // namespace eng
