// Boxes, rays, planes and the frustum tests.
#include "engine/render/geometry.h"

#include <cmath>

namespace eng {

Bounds Bounds::MinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  center = (mn + mx) * 0.5f;
  extents = (mx - mn) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
  SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IsFinite() const {
  return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) && std::isfinite(extents.x) &&
         std::isfinite(extents.y) && std::isfinite(extents.z);
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Bounds out;
  out.center = m.MultiplyPoint3x4(center);
  // Each new half size is the sum of the old ones weighted by the matrix's absolute entries.
  for (int r = 0; r < 3; ++r)
    out.extents[r] = std::fabs(m(r, 0)) * extents.x + std::fabs(m(r, 1)) * extents.y + std::fabs(m(r, 2)) * extents.z;
  return out;
}

Plane::Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float* enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  float from = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-12f) {
    if (enter) *enter = 0;
    return false;
  }
  float t = from / along;
  if (enter) *enter = t;
  return t > 0;
}

namespace GeometryUtility {

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& m) {
  // Each plane is the last row of the clip matrix plus or minus one of the others.
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  const Vector4 rows[6] = {
      {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},  // left
      {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},  // right
      {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},  // bottom
      {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},  // top
      {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},  // near
      {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},  // far
  };
  FrustumPlanes out;
  for (int i = 0; i < 6; ++i) {
    Vector3 n(rows[i].x, rows[i].y, rows[i].z);
    float len = n.magnitude();
    float inv = len > 0 ? 1.0f / len : 0.0f;
    out[i] = Plane(n * inv, rows[i].w * inv);
  }
  return out;
}

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
  if (!b.IsFinite()) return false;
  for (const Plane& p : planes) {
    // The box's corner furthest along the normal is behind: the whole box is.
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace GeometryUtility

}  // namespace eng
