#pragma once
// Inside the physics facility: capsules against triangle meshes in closed form. Bullet's
// own path runs GJK for every triangle near a capsule; a battle's soldiers standing on the
// ground made that half of each step.
#include <btBulletCollisionCommon.h>

namespace eng::detail {

// The closest points of the segment p0-p1 and the triangle `tri`: returns the squared
// distance, *s the place on the segment (0 at p0, 1 at p1) and *on_triangle the point on
// the triangle. A segment crossing the triangle gives 0 at the crossing.
btScalar SegmentTriangleClosest(const btVector3& p0, const btVector3& p1, const btVector3 tri[3], btScalar* s,
                                btVector3* on_triangle);

// Capsule against triangle mesh contacts, for both orders of the pair, on `dispatcher`
// (on), or the configuration's own algorithm again (off). Pairs already met keep the
// algorithm they were given.
void UseCapsuleMeshContacts(btCollisionDispatcher& dispatcher, bool on);

}  // namespace eng::detail
