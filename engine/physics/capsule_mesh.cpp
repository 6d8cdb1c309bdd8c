#include "engine/physics/capsule_mesh.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace eng::detail {

namespace {

// Below this the core touches the triangle and the direction between them means nothing.
constexpr btScalar kTouching = 1e-5f;
// Twice the area of a triangle too thin to have a face: only its edges count.
constexpr btScalar kThin = 1e-12f;

// The point of triangle abc nearest to p, by the region p lies in.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar inv = 1 / (va + vb + vc);
  return a + ab * (vb * inv) + ac * (vc * inv);
}

// The closest points of segments p1-q1 and p2-q2: the squared distance, and the places
// on each (0 at p, 1 at q).
btScalar SegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2, btScalar* s,
                        btScalar* t) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  constexpr btScalar kPoint = 1e-12f;
  if (a <= kPoint && e <= kPoint) {
    *s = *t = 0;
  } else if (a <= kPoint) {
    *s = 0;
    *t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kPoint) {
      *t = 0;
      *s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      // Parallel: any place will do, the ends are tried on their own.
      *s = denom > 0 ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      *t = (b * *s + f) / e;
      if (*t < 0) {
        *t = 0;
        *s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (*t > 1) {
        *t = 1;
        *s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * *s) - (p2 + d2 * *t)).length2();
}

// One capsule against one concave shape: Bullet's query gives the triangles near the
// capsule, and each one touching it adds its closest point, plus the capsule's ends when
// they too are within the breaking threshold (a capsule lying on a face rests on two
// points at once instead of gathering them over steps).
class CapsuleMeshAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  CapsuleMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* capsule,
                       const btCollisionObjectWrapper* mesh, bool swapped)
      : btActivatingCollisionAlgorithm(ci, capsule, mesh), swapped_(swapped) {
    manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), mesh->getCollisionObject());
  }
  ~CapsuleMeshAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo& info, btManifoldResult* out) override;
  // The dynamics world sweeps bodies itself; the dispatcher's continuous mode is unused.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleMeshAlgorithm));
      return m_swapped ? new (mem) CapsuleMeshAlgorithm(ci, w1, w0, true)
                       : new (mem) CapsuleMeshAlgorithm(ci, w0, w1, false);
    }
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool swapped_;
};

// The triangles of one query, in the mesh's space (scaled).
struct TriangleContacts : btTriangleCallback {
  btVector3 p0, p1;        // the capsule's core
  btVector3 lo, hi;        // the core's bounds grown by `reach`
  btScalar rounding = 0;   // capsule radius plus the mesh's margin
  btScalar reach = 0;      // rounding plus the breaking threshold
  btScalar threshold = 0;  // Bullet's contact breaking threshold for the pair
  btTransform mesh_pose;
  bool mesh_first = false;  // the mesh is body 0 of `out`
  btManifoldResult* out = nullptr;
  btScalar margin = 0;

  void Add(const btVector3& normal, const btVector3& on_triangle, btScalar depth, int part, int index) {
    // The mesh's margin lifts its surface along the normal, as GJK with margins has it.
    const btVector3 point = mesh_pose * (on_triangle + normal * margin);
    if (mesh_first)
      out->setShapeIdentifiersA(part, index);
    else
      out->setShapeIdentifiersB(part, index);
    out->addContactPoint(mesh_pose.getBasis() * normal, point, depth);
  }

  void processTriangle(btVector3* tri, int part, int index) override {
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar a = tri[0][axis], b = tri[1][axis], c = tri[2][axis];
      if (std::min({a, b, c}) > hi[axis] || std::max({a, b, c}) < lo[axis]) return;
    }
    btScalar s;
    btVector3 q;
    const btScalar d2 = SegmentTriangleClosest(p0, p1, tri, &s, &q);
    if (d2 > reach * reach) return;
    const btVector3 face = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const bool thin = face.length2() <= kThin;
    btVector3 normal;
    btScalar depth;
    if (d2 > kTouching * kTouching) {
      const btScalar d = std::sqrt(d2);
      normal = (p0 + (p1 - p0) * s - q) / d;
      depth = d - rounding;
    } else {
      // The core reaches the triangle: out along the face, to the side that needs the
      // shorter push, as deep as the end beyond it.
      if (thin) return;
      const btVector3 n = face.normalized();
      const btScalar dp = n.dot(p0 - tri[0]), dq = n.dot(p1 - tri[0]);
      const btScalar low = std::min(dp, dq), high = std::max(dp, dq);
      const bool up = -low <= high;
      normal = up ? n : -n;
      depth = (up ? low : -high) - rounding;
      const bool first = up ? dp <= dq : dp >= dq;
      s = first ? 0 : 1;
      q = ClosestOnTriangle(first ? p0 : p1, tri[0], tri[1], tri[2]);
    }
    Add(normal, q, depth, part, index);
    if (thin) return;
    const btScalar length = (p1 - p0).length();
    for (int end = 0; end < 2; ++end) {
      if (std::abs(static_cast<btScalar>(end) - s) * length <= threshold) continue;
      const btVector3& e = end ? p1 : p0;
      if (std::abs(face.dot(e - tri[0])) > reach * std::sqrt(face.length2())) continue;  // off the plane
      const btVector3 qe = ClosestOnTriangle(e, tri[0], tri[1], tri[2]);
      const btScalar de2 = (e - qe).length2();
      if (de2 > reach * reach || de2 <= kTouching * kTouching) continue;
      const btScalar de = std::sqrt(de2);
      const btVector3 ne = (e - qe) / de;
      if (ne.dot(normal) <= 0) continue;  // the far side of a triangle the core crosses
      Add(ne, qe, de - rounding, part, index);
    }
  }
};

void CapsuleMeshAlgorithm::processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                            const btDispatcherInfo&, btManifoldResult* out) {
  const btCollisionObjectWrapper* capsule = swapped_ ? w1 : w0;
  const btCollisionObjectWrapper* mesh = swapped_ ? w0 : w1;
  const auto* shape = static_cast<const btCapsuleShape*>(capsule->getCollisionShape());
  const auto* concave = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
  out->setPersistentManifold(manifold_);
  manifold_->setBodies(capsule->getCollisionObject(), mesh->getCollisionObject());

  TriangleContacts t;
  t.mesh_pose = mesh->getWorldTransform();
  const btTransform local = t.mesh_pose.inverseTimes(capsule->getWorldTransform());
  const btVector3 half = local.getBasis().getColumn(shape->getUpAxis()) * shape->getHalfHeight();
  t.p0 = local.getOrigin() + half;
  t.p1 = local.getOrigin() - half;
  t.margin = concave->getMargin();
  t.rounding = shape->getRadius() + t.margin;
  t.threshold = manifold_->getContactBreakingThreshold();
  t.reach = t.rounding + t.threshold + out->m_closestPointDistanceThreshold;
  const btVector3 grow(t.reach, t.reach, t.reach);
  t.lo = t.p0;
  t.lo.setMin(t.p1);
  t.lo -= grow;
  t.hi = t.p0;
  t.hi.setMax(t.p1);
  t.hi += grow;
  t.mesh_first = out->getBody0Internal() == mesh->getCollisionObject();
  t.out = out;
  concave->processAllTriangles(&t, t.lo, t.hi);
  out->refreshContactPoints();
}

CapsuleMeshAlgorithm::CreateFunc g_create;
CapsuleMeshAlgorithm::CreateFunc g_create_swapped = [] {
  CapsuleMeshAlgorithm::CreateFunc f;
  f.m_swapped = true;
  return f;
}();

// The concave shapes the engine makes: MeshCollider's scaled mesh, and the mesh under it.
constexpr int kMeshTypes[] = {SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE};

}  // namespace

btScalar SegmentTriangleClosest(const btVector3& p0, const btVector3& p1, const btVector3 tri[3], btScalar* s,
                                btVector3* on_triangle) {
  const btVector3 &a = tri[0], &b = tri[1], &c = tri[2];
  const btVector3 n = (b - a).cross(c - a);
  btScalar best = BT_LARGE_FLOAT;
  if (n.length2() > kThin) {
    const btScalar dp = n.dot(p0 - a), dq = n.dot(p1 - a);
    auto inside = [&](const btVector3& x) {
      return n.dot((b - a).cross(x - a)) >= 0 && n.dot((c - b).cross(x - b)) >= 0 && n.dot((a - c).cross(x - c)) >= 0;
    };
    if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0)) {
      // Both ends on one side: no point of the segment is nearer the plane than the nearer
      // end, so when that end is over the face its foot is the answer (a soldier standing
      // on a triangle).
      const bool first = std::abs(dp) <= std::abs(dq);
      const btVector3 foot = (first ? p0 : p1) - n * ((first ? dp : dq) / n.length2());
      if (inside(foot)) {
        *s = first ? 0 : 1;
        *on_triangle = foot;
        return ((first ? p0 : p1) - foot).length2();
      }
    } else if (dp != dq) {
      // Where the segment passes the face's plane, if that is inside the triangle.
      const btScalar u = dp / (dp - dq);
      const btVector3 x = p0 + (p1 - p0) * u;
      if (inside(x)) {
        *s = u;
        *on_triangle = x;
        return 0;
      }
    }
    // Otherwise the nearest points are an end against the triangle or the segment
    // against an edge.
    for (int end = 0; end < 2; ++end) {
      const btVector3& e = end ? p1 : p0;
      const btVector3 q = ClosestOnTriangle(e, a, b, c);
      const btScalar d = (e - q).length2();
      if (d < best) {
        best = d;
        *s = static_cast<btScalar>(end);
        *on_triangle = q;
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    const btVector3 &u = tri[i], &v = tri[(i + 1) % 3];
    btScalar ss, tt;
    const btScalar d = SegmentSegment(p0, p1, u, v, &ss, &tt);
    if (d < best) {
      best = d;
      *s = ss;
      *on_triangle = u + (v - u) * tt;
    }
  }
  return best;
}

void UseCapsuleMeshContacts(btCollisionDispatcher& dispatcher, bool on) {
  btCollisionConfiguration* config = dispatcher.getCollisionConfiguration();
  for (int mesh : kMeshTypes) {
    dispatcher.registerCollisionCreateFunc(
        CAPSULE_SHAPE_PROXYTYPE, mesh,
        on ? &g_create : config->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, mesh));
    dispatcher.registerCollisionCreateFunc(
        mesh, CAPSULE_SHAPE_PROXYTYPE,
        on ? &g_create_swapped : config->getCollisionAlgorithmCreateFunc(mesh, CAPSULE_SHAPE_PROXYTYPE));
  }
}

}  // namespace eng::detail
