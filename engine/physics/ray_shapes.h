#pragma once
// Rays against the convex primitives in closed form. Bullet casts a ray at a sphere,
// capsule or box with an iterative GJK search; a battle's line-of-sight checks make that
// most of their cost, and the closed form is exact. Meshes and other shapes keep Bullet's
// path. A ray that starts inside a shape does not hit it (as Bullet's cast behaves).
#include <btBulletCollisionCommon.h>

namespace eng::detail {

struct RayShapeHit {
  btScalar fraction;  // of the way from the ray's start to its end
  btVector3 normal;   // in the space the ray was given in
};

// Whether the shape has a closed form here (a sphere, capsule or box without extra scaling).
bool HasClosedFormRay(const btCollisionShape& shape);
// The ray from `from` to `to`, both in the shape's own space, against the shape; false on a
// miss or when the shape has no closed form.
bool RayShapeLocal(const btCollisionShape& shape, const btVector3& from, const btVector3& to, RayShapeHit* hit);

// btCollisionWorld::rayTest with the primitives (alone or as compound children) done in
// closed form: every other object goes through Bullet's own single-object test, and the
// callback sees the same calls it would from Bullet.
void RayTestWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

}  // namespace eng::detail
