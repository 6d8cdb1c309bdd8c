/*
 * Solves a ray against a sphere, capsule or box directly and feeds the result into Bullet's
 * broadphase ray walk. RayTestWorld builds a RayWalk, whose process handles an object the
 * broadphase finds: it moves the ray into the object's or child's space, asks RayShapeLocal for a
 * hit, and Report passes that to the caller's callback. Shapes without a closed form go to
 * rayTestSingle. The poses are rigid, so fractions from different objects compare directly, and
 * the callback's m_closestHitFraction lets an earlier hit rule out farther ones.
 */
#include "engine/physics/ray_shapes.h"

#include <cmath>

namespace eng::detail {

namespace {

// The comparison is exact: a shape scaled by 1.0001 on one axis already keeps Bullet's path.
bool UnitScale(const btCollisionShape& s) { return s.getLocalScaling() == btVector3(1, 1, 1); }

// The first t in [0, 1] where a + t d meets the sphere of radius r at c, from outside.
bool RaySphereAt(const btVector3& a, const btVector3& d, const btVector3& c, btScalar r, btScalar* t) {
  const btVector3 m = a - c;
  const btScalar cc = m.length2() - r * r;
  if (cc <= 0) return false;  // starts inside
  const btScalar dd = d.length2();
  if (dd <= 0) return false;
  const btScalar b = m.dot(d);
  if (b >= 0) return false;  // heading away
  const btScalar disc = b * b - dd * cc;
  if (disc < 0) return false;
  // The smaller root of dd s^2 + 2 b s + cc = 0 is the entry point. From (-3, 0, 0) with d = (4,
  // 0, 0) and r = 1 at the origin: cc = 8, dd = 16, b = -12, disc = 16, so s = (12 - 4) / 16 =
  // 0.5, at x = -1.
  const btScalar s = (-b - std::sqrt(disc)) / dd;
  if (s < 0 || s > 1) return false;
  *t = s;
  return true;
}

bool RaySphere(const btVector3& a, const btVector3& b, btScalar r, RayShapeHit* hit) {
  const btVector3 d = b - a;
  btScalar t;
  if (!RaySphereAt(a, d, btVector3(0, 0, 0), r, &t)) return false;
  hit->fraction = t;
  hit->normal = (a + d * t) / r;
  return true;
}

bool RayCapsule(const btVector3& a, const btVector3& b, btScalar r, btScalar half, int axis, RayShapeHit* hit) {
  const btVector3 d = b - a;
  // Starts inside: within r of the core segment.
  const btScalar along = btClamped(a[axis], -half, half);
  btVector3 core(0, 0, 0);
  core[axis] = along;
  if ((a - core).length2() <= r * r) return false;
  // 2 lies beyond any valid fraction, so it means no hit yet; the test after the caps relies on
  // that.
  btScalar best = 2;
  btVector3 normal(0, 0, 0);
  // The side: the infinite cylinder, then the part between the caps.
  btVector3 a2 = a, d2 = d;
  // Dropping the axis component turns the infinite cylinder into a circle in 2D. A ray parallel to
  // the axis leaves dd at 0 and can meet only the caps.
  a2[axis] = 0;
  d2[axis] = 0;
  const btScalar dd = d2.length2();
  if (dd > 0) {
    const btScalar bb = a2.dot(d2), cc = a2.length2() - r * r;
    const btScalar disc = bb * bb - dd * cc;
    // cc > 0 asks for a start outside the infinite cylinder. A start within it but past an end can
    // enter only through a cap.
    if (cc > 0 && bb < 0 && disc >= 0) {
      const btScalar t = (-bb - std::sqrt(disc)) / dd;
      const btScalar y = a[axis] + t * d[axis];
      if (t >= 0 && t <= 1 && y >= -half && y <= half) {
        best = t;
        normal = (a2 + d2 * t) / r;
      }
    }
  }
  // The caps, where the side did not catch it first.
  for (btScalar end : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    btScalar t;
    if (RaySphereAt(a, d, c, r, &t) && t < best) {
      const btVector3 p = a + d * t;
      // A cap counts only on its own side of the core's end.
      if ((end > 0 && p[axis] < end) || (end < 0 && p[axis] > end)) continue;
      best = t;
      normal = (p - c) / r;
    }
  }
  if (best > 1) return false;
  hit->fraction = best;
  hit->normal = normal;
  return true;
}

bool RayBox(const btVector3& a, const btVector3& b, const btVector3& e, RayShapeHit* hit) {
  if (std::abs(a.x()) <= e.x() && std::abs(a.y()) <= e.y() && std::abs(a.z()) <= e.z()) return false;
  const btVector3 d = b - a;
  // The ray is inside the box while it is between both planes on all three axes, so enter is the
  // latest entry and leave the earliest exit. With e = 1, a = (-3, 0, 0) and d = (4, 0, 0), x
  // gives 0.5 and 1: the hit is at 0.5 with normal -x.
  btScalar enter = 0, leave = 1;
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, and dividing by zero could give
    // NaN for a start on a plane.
    if (d[i] == 0) {
      if (std::abs(a[i]) > e[i]) return false;
      continue;
    }
    btScalar t0 = (-e[i] - a[i]) / d[i], t1 = (e[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (face < 0) return false;
  hit->fraction = enter;
  hit->normal = btVector3(0, 0, 0);
  hit->normal[face] = d[face] > 0 ? -1 : 1;
  return true;
}

// Bullet's broadphase walk of a ray, as btCollisionWorld::rayTest sets it up.
struct RayWalk : btBroadphaseRayCallback {
  btCollisionWorld::RayResultCallback& callback;
  btVector3 from, to;
  btTransform from_pose, to_pose;

  RayWalk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& cb)
      : callback(cb), from(f), to(t) {
    from_pose.setIdentity();
    from_pose.setOrigin(f);
    to_pose.setIdentity();
    to_pose.setOrigin(t);
    btVector3 dir = (t - f).normalized();
    for (int i = 0; i < 3; ++i) {
      // The tree walk multiplies by these inverses, so a zero component gets a huge finite value
      // instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(t - f);
  }

  // One closed-form hit, handed over as Bullet's own test would.
  void Report(const btCollisionObject* o, const RayShapeHit& h, const btTransform& pose, int child) {
    // A hit at the same fraction as the current nearest is dropped too, so the first one reported
    // stays.
    if (h.fraction >= callback.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    // The child's index travels in the triangle field, where World::ColliderOf callers read it to
    // find the collider within a compound.
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, pose.getBasis() * h.normal, h.fraction);
    callback.addSingleResult(r, true);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (callback.m_closestHitFraction == btScalar(0)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!callback.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* s = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    RayShapeHit h;
    if (HasClosedFormRay(*s)) {
      const btTransform inv = pose.inverse();
      if (RayShapeLocal(*s, inv * from, inv * to, &h)) Report(o, h, pose, -1);
      return true;
    }
    if (s->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(s);
      // A compound is taken whole or not at all: one child without a closed form sends all of it
      // to Bullet, so no child is reported twice. An empty compound reports nothing.
      bool closed = UnitScale(*s);
      for (int i = 0; closed && i < compound->getNumChildShapes(); ++i)
        closed = HasClosedFormRay(*compound->getChildShape(i));
      if (closed) {
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          const btTransform child = pose * compound->getChildTransform(i);
          const btTransform inv = child.inverse();
          if (RayShapeLocal(*compound->getChildShape(i), inv * from, inv * to, &h)) Report(o, h, child, i);
        }
        return true;
      }
    }
    btCollisionWorld::rayTestSingle(from_pose, to_pose, o, s, pose, callback);
    return true;
  }
};

}  // namespace

bool HasClosedFormRay(const btCollisionShape& s) {
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
    case BOX_SHAPE_PROXYTYPE:
      return UnitScale(s);
    default:
      return false;
  }
}

bool RayShapeLocal(const btCollisionShape& s, const btVector3& from, const btVector3& to, RayShapeHit* hit) {
  if (!HasClosedFormRay(s)) return false;
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(from, to, static_cast<const btSphereShape&>(s).getRadius(), hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(s);
      return RayCapsule(from, to, c.getRadius(), c.getHalfHeight(), c.getUpAxis(), hit);
    }
    case BOX_SHAPE_PROXYTYPE:
      // Bullet keeps a box's implicit half extents without the margin; the outer faces include it.
      return RayBox(from, to, static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(), hit);
    default:
      return false;
  }
}

void RayTestWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback) {
  RayWalk walk(from, to, callback);
  world.getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

}  // namespace eng::detail
