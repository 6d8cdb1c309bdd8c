#include "engine/physics/world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/io/paths.h"
#include "engine/physics/capsule_mesh.h"
#include "engine/physics/joints.h"
#include "engine/physics/wheel.h"

namespace eng::detail {

namespace {

World* g_world = nullptr;
float g_last_step = 0.02f;

uint64_t PairKey(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

const PhysicMaterial& DefaultMaterial() {
  static const PhysicMaterial m("Default");
  return m;
}

float Combine(float a, float b, PhysicMaterialCombine mode) {
  switch (mode) {
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    case PhysicMaterialCombine::Average: break;
  }
  return (a + b) * 0.5f;
}

btVector3 VelocityAt(const btCollisionObject* o, const btVector3& point) {
  const btRigidBody* b = btRigidBody::upcast(o);
  if (!b) return btVector3(0, 0, 0);
  return b->getVelocityInLocalPoint(point - b->getCenterOfMassPosition());
}

// Materials: Bullet has one friction per contact; the static one is taken while the two
// surfaces barely slide, the dynamic one otherwise.
bool MixMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  Collider* c0 = World::ColliderOf(w0);
  Collider* c1 = World::ColliderOf(w1);
  const PhysicMaterial& m0 = c0 && c0->effectiveMaterial() ? *c0->effectiveMaterial() : DefaultMaterial();
  const PhysicMaterial& m1 = c1 && c1->effectiveMaterial() ? *c1->effectiveMaterial() : DefaultMaterial();
  btVector3 rel = VelocityAt(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                  VelocityAt(w1->getCollisionObject(), cp.getPositionWorldOnB());
  btVector3 tangential = rel - cp.m_normalWorldOnB * rel.dot(cp.m_normalWorldOnB);
  bool resting = tangential.length2() < 0.01f * 0.01f;
  auto friction_mode = std::max(m0.frictionCombine, m1.frictionCombine);
  auto bounce_mode = std::max(m0.bounceCombine, m1.bounceCombine);
  float f0 = resting ? m0.staticFriction : m0.dynamicFriction;
  float f1 = resting ? m1.staticFriction : m1.dynamicFriction;
  cp.m_combinedFriction = std::clamp(Combine(f0, f1, friction_mode), 0.0f, 10.0f);
  cp.m_combinedRestitution = std::clamp(Combine(m0.bounciness, m1.bounciness, bounce_mode), 0.0f, 1.0f);
  return true;
}

// Children of compounds are filtered one by one; Bullet asks before each child pair.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb || !g_world) return true;
  return g_world->MayTouch(*ca, *cb);
}

// Whole collision objects: the groups (no two static ones), then the colliders' filters
// for objects that hold one collider.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* c0 = static_cast<const Collider*>(o0->getCollisionShape()->getUserPointer());
    auto* c1 = static_cast<const Collider*>(o1->getCollisionShape()->getUserPointer());
    if (!c0 || !c1 || !g_world) return true;
    return g_world->MayTouch(*c0, *c1);
  }
};

// Whether two convex shapes touch or overlap: the distance between the shapes without
// their margins is within the margins. Penetration depth and contact points, which a
// collision needs, are not worked out.
bool ConvexOverlap(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1, const btTransform& t1) {
  if (s0->getShapeType() == BOX_SHAPE_PROXYTYPE && s1->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    int sure = BoxesOverlap(*static_cast<const btBoxShape*>(s0), t0, *static_cast<const btBoxShape*>(s1), t1);
    if (sure >= 0) return sure == 1;
  }
  // A weapon against a soldier's capsule.
  const btConvexShape* box = s0->getShapeType() == BOX_SHAPE_PROXYTYPE ? s0 : s1;
  const btConvexShape* capsule = box == s0 ? s1 : s0;
  if (box->getShapeType() == BOX_SHAPE_PROXYTYPE && capsule->getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
    return CapsuleBoxDistance(*static_cast<const btCapsuleShape*>(capsule), capsule == s0 ? t0 : t1,
                              *static_cast<const btBoxShape*>(box), box == s0 ? t0 : t1) <=
           box->getMargin() + capsule->getMargin();
  btGjkEpaSolver2::sResults r;
  if (!btGjkEpaSolver2::Distance(s0, t0, s1, t1, t1.getOrigin() - t0.getOrigin(), r))
    return true;  // inside, or GJK gave up on shapes that just touch
  return r.distance <= s0->getMargin() + s1->getMargin();
}

// Whether a convex part overlaps a triangle of a mesh, in the mesh's space: as ConvexOverlap,
// the triangle carrying the mesh's margin. Boxes (weapons) by separating axes and capsules
// by their core's distance; GJK only for other shapes and boxes within the margins.
bool TriangleOverlap(const btConvexShape* s, const btTransform& t, const btVector3 tri[3], btScalar margin) {
  if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    int sure = BoxTriangleOverlap(*static_cast<const btBoxShape*>(s), t, tri, margin);
    if (sure >= 0) return sure == 1;
  } else if (s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(s);
    const btVector3 half = t.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    btScalar at;
    btVector3 q;
    const btScalar reach = capsule->getRadius() + margin;
    return SegmentTriangleClosest(t.getOrigin() + half, t.getOrigin() - half, tri, &at, &q) <= reach * reach;
  }
  btTriangleShape triangle(tri[0], tri[1], tri[2]);
  triangle.setMargin(margin);
  return ConvexOverlap(s, t, &triangle, btTransform::getIdentity());
}

// Whether a convex part overlaps any triangle of a concave shape at `mesh_pose`.
bool MeshOverlap(const btConvexShape* s, const btTransform& pose, const btConcaveShape* mesh,
                 const btTransform& mesh_pose) {
  struct Callback : btTriangleCallback {
    const btConvexShape* shape;
    btTransform pose;
    btScalar margin;
    bool found = false;
    void processTriangle(btVector3* tri, int, int) override {
      if (!found) found = TriangleOverlap(shape, pose, tri, margin);
    }
  } callback;
  callback.shape = s;
  callback.pose = mesh_pose.inverseTimes(pose);
  callback.margin = mesh->getMargin();
  btVector3 lo, hi;
  s->getAabb(callback.pose, lo, hi);
  const btVector3 grow(callback.margin, callback.margin, callback.margin);
  mesh->processAllTriangles(&callback, lo - grow, hi + grow);
  return callback.found;
}

// Trigger pairs (one side without contact response) only need to know whether they
// overlap; World::TriggerPair answers that for convex shapes, the default path the rest.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((o0->hasContactResponse() && o1->hasContactResponse()) || !g_world || !g_world->TriggerPair(dispatcher, o0, o1))
    return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  // A pair that went the usual way before (a compound that had more parts) keeps no
  // manifold to be read as touching.
  if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
}

// Bullet gives every active object new bounds each step, and a static collision object
// counts as active. Fit gives static colliders theirs as it moves or changes them.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      const bool fixed = o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && o->isStaticObject() &&
                         !o->isKinematicObject();
      if (!fixed && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
    }
  }
};

// A body's frame in Bullet: the transform's pose moved to the centre of mass.
btTransform BodyFrame(const Vector3& position, const Quaternion& rotation, const Vector3& com) {
  Quaternion q = Quaternion::Normalize(rotation);
  return btTransform(ToBt(q), ToBt(position + q * com));
}

bool Near(const btTransform& a, const btTransform& b) {
  const float eps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1) < 1e-9f;
}

// The Unity-style drag (the velocity falls by 1 / (1 + drag * dt) each step) as Bullet's
// damping (it keeps (1 - damping) ^ dt of the velocity).
float Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Before the first collider there is no world to step.
void StepWorld() {
  if (g_world) g_world->Step(Runtime::Get().fixed_delta_time);
}
void DeliverContacts() {
  if (g_world) g_world->Deliver();
}

}  // namespace

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far a body may drift from its transform before the write-back writes it: far below
// what a soldier or a crate shows or a game rule reads (a hundredth of a millimetre, about
// 0.0001 degrees).
constexpr float kWriteBackPosition = 1e-5f;
constexpr float kWriteBackRotation = 1e-6f;
bool Within(const Vector3& a, const Vector3& b, float d) {
  return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d && std::abs(a.z - b.z) <= d;
}
bool Within(const Quaternion& a, const Quaternion& b, float d) {
  return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d && std::abs(a.z - b.z) <= d &&
         std::abs(a.w - b.w) <= d;
}
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float LastStep() { return g_last_step; }

void Report(ColliderBody& b, const Collider& c, const std::string& problem) {
  if (b.reported) return;
  b.reported = true;
  LogError("physics: " + c.Info().name + " on " + DumpName(c.gameObject()) + " " + problem);
}

// Weapons are boxes, and a few hundred of their pairs are asked every step: separating
// axes settle nearly all of them for a tenth of GJK's work.
int BoxTriangleOverlap(const btBoxShape& box, const btTransform& tb, const btVector3 tri[3], btScalar margin) {
  const btVector3& e = box.getImplicitShapeDimensions();
  const btScalar reach = box.getMargin() + margin;
  // The triangle in the box's frame.
  const btVector3 v[3] = {tb.invXform(tri[0]), tb.invXform(tri[1]), tb.invXform(tri[2])};
  bool unsure = false;
  // One axis: the triangle's extent on it against the box's radius `r`.
  auto apart = [&](const btVector3& axis, btScalar r) {
    const btScalar length2 = axis.length2();
    if (length2 < 1e-12f) return false;  // parallel edges, or a triangle without a face
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    const btScalar gap = std::max(std::min({p0, p1, p2}) - r, -r - std::max({p0, p1, p2}));
    if (gap <= 0) return false;
    if (gap * gap > reach * reach * length2) return true;
    unsure = true;
    return false;
  };
  const btVector3 axes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
  for (int k = 0; k < 3; ++k)
    if (apart(axes[k], e[k])) return 0;
  const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  const btVector3 normal = edges[0].cross(edges[1]);
  auto radius = [&](const btVector3& axis) {
    return e[0] * std::abs(axis[0]) + e[1] * std::abs(axis[1]) + e[2] * std::abs(axis[2]);
  };
  if (apart(normal, radius(normal))) return 0;
  for (int k = 0; k < 3; ++k)
    for (const btVector3& edge : edges) {
      const btVector3 axis = axes[k].cross(edge);
      if (apart(axis, radius(axis))) return 0;
    }
  return unsure ? -1 : 1;
}

int BoxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3& ea = a.getImplicitShapeDimensions();
  const btVector3& eb = b.getImplicitShapeDimensions();
  const btScalar reach = a.getMargin() + b.getMargin();
  const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());  // r[i][j]: a's axis i . b's axis j
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();  // in a's frame
  // Widened a little, so rounding never parts boxes with nearly parallel edges.
  btScalar abs_r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs_r[i][j] = std::abs(r[i][j]) + 1e-6f;
  bool unsure = false;
  // One axis (of squared length `length2`): whether it keeps them apart beyond the margins.
  auto apart = [&](btScalar distance, btScalar ra, btScalar rb, btScalar length2) {
    const btScalar gap = distance - ra - rb;
    if (gap <= 0) return false;
    if (gap * gap > reach * reach * length2) return true;
    unsure = true;
    return false;
  };
  for (int i = 0; i < 3; ++i)
    if (apart(std::abs(t[i]), ea[i], eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2], 1)) return 0;
  for (int j = 0; j < 3; ++j)
    if (apart(std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]),
              ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j], eb[j], 1))
      return 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // a's axis i across b's axis j; nearly parallel axes are covered by the faces.
      const btScalar length2 = 1 - r[i][j] * r[i][j];
      if (length2 < 1e-6f) continue;
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      if (apart(std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]), ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j],
                eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1], length2))
        return 0;
    }
  return unsure ? -1 : 1;
}

btScalar CapsuleBoxDistance(const btCapsuleShape& c, const btTransform& tc, const btBoxShape& b, const btTransform& tb) {
  const btTransform local = tb.inverseTimes(tc);
  const btVector3 half = local.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
  return SegmentBoxDistance(local.getOrigin() + half, -2 * half, b.getImplicitShapeDimensions());
}

btScalar SegmentBoxDistance(const btVector3& p, const btVector3& d, const btVector3& e) {
  // Along the segment the squared distance to the box is convex, and between the places
  // where it passes the box's face planes it is one quadratic: each stretch's least is
  // found in closed form.
  btScalar cuts[8] = {0, 1};
  int n = 2;
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0) continue;
    for (btScalar plane : {-e[k], e[k]}) {
      const btScalar s = (plane - p[k]) / d[k];
      if (s > 0 && s < 1) cuts[n++] = s;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  btScalar best = BT_LARGE_FLOAT;
  for (int i = 0; i + 1 < n; ++i) {
    const btScalar lo = cuts[i], hi = cuts[i + 1];
    if (hi <= lo) continue;
    const btScalar mid = (lo + hi) * 0.5f;
    btScalar face[3];
    bool beyond[3];
    btScalar num = 0, den = 0;
    for (int k = 0; k < 3; ++k) {
      const btScalar x = p[k] + d[k] * mid;
      beyond[k] = x > e[k] || x < -e[k];
      face[k] = x > 0 ? e[k] : -e[k];
      if (beyond[k]) {
        num += d[k] * (face[k] - p[k]);
        den += d[k] * d[k];
      }
    }
    if (!beyond[0] && !beyond[1] && !beyond[2]) return 0;  // the core passes through the box
    const btScalar s = den > 0 ? std::clamp(num / den, lo, hi) : lo;
    btScalar f = 0;
    for (int k = 0; k < 3; ++k)
      if (beyond[k]) {
        const btScalar off = p[k] + d[k] * s - face[k];
        f += off * off;
      }
    best = std::min(best, f);
  }
  return std::sqrt(best);
}

void World::OverlapAs(Collider& c, bool (*skip)(const Collider*), std::vector<Collider*>* hits) {
  hits->clear();
  if (!c.transform()) return;
  QuerySync(Physics::kAllLayers);
  ColliderBody& cb = *c.body_;
  const Transform& t = *c.transform();
  if (!c.FitShape(cb, t.lossyScale()) || !cb.shape || !cb.shape->isConvex()) return;
  const auto* shape = static_cast<const btConvexShape*>(cb.shape.get());
  const btTransform pose(ToBt(Quaternion::Normalize(t.rotation())), ToBt(t.TransformPoint(c.center)));
  Rigidbody* own = FindBodyOf(c);
  btVector3 lo, hi;
  shape->getAabb(pose, lo, hi);
  struct Callback : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } near;
  world_->getBroadphase()->aabbTest(lo, hi, near);
  auto consider = [&](Collider* other, const btCollisionShape* part, const btTransform& part_pose) {
    if (!other || other == &c || (skip && skip(other)) || !LayersCollide(c.gameObject()->layer, other->gameObject()->layer) ||
        PairIgnored(c, *other) || (own && BodyOf(other) == own))
      return;
    bool touching = false;
    if (part->isConvex())
      touching = ConvexOverlap(shape, pose, static_cast<const btConvexShape*>(part), part_pose);
    else if (part->isConcave())
      touching = MeshOverlap(shape, pose, static_cast<const btConcaveShape*>(part), part_pose);
    if (touching && std::find(hits->begin(), hits->end(), other) == hits->end()) hits->push_back(other);
  };
  for (const btCollisionObject* o : near.objects) {
    const btCollisionShape* s = o->getCollisionShape();
    if (!s->isCompound()) {
      consider(ColliderOf(o, -1), s, o->getWorldTransform());
      continue;
    }
    const auto* compound = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      consider(ColliderOf(o, i), compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i));
  }
  std::sort(hits->begin(), hits->end(), [](const Collider* a, const Collider* b) { return SerialOf(a) < SerialOf(b); });
}

World& World::Get() {
  if (!g_world) {
    g_world = new World();
    Physics::LoadLayerMatrix(ContentDir() / Physics::kLayerMatrixFile);
  }
  return *g_world;
}

World* World::IfMade() { return g_world; }

void World::Discard() {
  delete g_world;
  g_world = nullptr;
}

World::World()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // A moving body's broadphase leaf is stretched by half its size along its motion, so a
  // walking soldier leaves it about every tenth step instead of every other one; each leaving
  // costs a search of the tree for his pairs, the largest part of the step in a crowd.
  broadphase_->setVelocityPrediction(1);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Only moved objects get new bounds; the static ones are updated as they are fitted.
  world_->setForceUpdateAllAabbs(false);
  UseCapsuleMeshContacts(*dispatcher_, true);
  gContactAddedCallback = MixMaterials;
  gCompoundChildShapePairCallback = ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
  dispatcher_->setNearCallback(NearCallback);
}

bool World::TriggerPair(btCollisionDispatcher& dispatcher, const btCollisionObject* o0, const btCollisionObject* o1) {
  // One collision object's convex parts: itself, or a compound's children.
  struct Part {
    const btConvexShape* shape;
    btTransform pose;
    Collider* collider;
  };
  auto parts = [](const btCollisionObject* o, Part* out, int most) {
    const btCollisionShape* s = o->getCollisionShape();
    if (!s->isCompound()) {
      if (!s->isConvex()) return -1;
      out[0] = {static_cast<const btConvexShape*>(s), o->getWorldTransform(), ColliderOf(o, -1)};
      return 1;
    }
    auto* compound = static_cast<const btCompoundShape*>(s);
    int n = compound->getNumChildShapes();
    if (n > most) return -1;
    for (int i = 0; i < n; ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      if (!child->isConvex()) return -1;
      out[i] = {static_cast<const btConvexShape*>(child), o->getWorldTransform() * compound->getChildTransform(i),
                ColliderOf(o, i)};
    }
    return n;
  };
  constexpr int kMostParts = 16;  // bigger compounds take the default path
  Part p0[kMostParts], p1[kMostParts];
  int n0 = parts(o0, p0, kMostParts), n1 = parts(o1, p1, kMostParts);
  // Both asleep: nothing moved, and what overlapped last step still does.
  const bool asleep = !dispatcher.needsCollision(o0, o1);
  const bool compound = o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound();
  // Convex parts against a triangle mesh (weapons over the ground): one overlapping
  // triangle settles a part, where Bullet's path works out every touching triangle's contact.
  if ((n0 < 0) != (n1 < 0)) {
    const btCollisionObject* mesh = n0 < 0 ? o0 : o1;
    const btCollisionShape* shape = mesh->getCollisionShape();
    if (shape->isCompound() || !shape->isConcave()) return false;
    Collider* cm = ColliderOf(mesh, -1);
    const Part* convex = n0 < 0 ? p1 : p0;
    const int n = std::max(n0, n1);
    for (int i = 0; i < n; ++i) {
      Collider* c = convex[i].collider;
      if (!c || !cm || (compound && !MayTouch(*c, *cm))) continue;
      if (asleep)
        trigger_kept_.push_back({c, cm});
      else if (MeshOverlap(convex[i].shape, convex[i].pose, static_cast<const btConcaveShape*>(shape),
                           mesh->getWorldTransform()))
        trigger_overlaps_.push_back({c, cm});
    }
    return true;
  }
  if (n0 < 0 || n1 < 0) return false;
  for (int i = 0; i < n0; ++i)
    for (int j = 0; j < n1; ++j) {
      Collider* c0 = p0[i].collider;
      Collider* c1 = p1[j].collider;
      if (!c0 || !c1 || (compound && !MayTouch(*c0, *c1))) continue;
      if (asleep)
        trigger_kept_.push_back({c0, c1});
      else if (ConvexOverlap(p0[i].shape, p0[i].pose, p1[j].shape, p1[j].pose))
        trigger_overlaps_.push_back({c0, c1});
    }
  return true;
}

Collider* World::ColliderOf(const btCollisionObject* o, int child_index) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(s);
    if (child_index < 0 || child_index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(child_index)->getUserPointer());
  }
  return static_cast<Collider*>(s->getUserPointer());
}

Collider* World::ColliderOf(const btCollisionObjectWrapper* w) {
  for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
    if (void* p = x->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
  const btCollisionShape* s = w->getCollisionObject()->getCollisionShape();
  return s->isCompound() ? nullptr : static_cast<Collider*>(s->getUserPointer());
}

Rigidbody* World::BodyOf(const Collider* c) { return c && c->body_ ? c->body_->attached : nullptr; }

// ---- filters ----

void World::SetLayersCollide(int a, int b, bool collide) {
  if (ignore_layers_[a][b] == !collide) return;
  ignore_layers_[a][b] = ignore_layers_[b][a] = !collide;
  filters_changed_ = true;
}

void World::SetPairIgnored(Collider& a, Collider& b, bool ignore) {
  Add(a);  // gives both a serial; a collider not in the world is taken out again
  Add(b);
  ColliderBody& x = *a.body_;
  ColliderBody& y = *b.body_;
  if (!a.isActiveAndEnabled() || !a.in_dynamic_world_) Remove(a);
  if (!b.isActiveAndEnabled() || !b.in_dynamic_world_) Remove(b);
  uint64_t key = PairKey(x.serial, y.serial);
  if (ignore) {
    if (!ignored_pairs_.insert(key).second) return;
    x.ignored.push_back(y.serial);
    y.ignored.push_back(x.serial);
  } else {
    if (!ignored_pairs_.erase(key)) return;
    std::erase(x.ignored, y.serial);
    std::erase(y.ignored, x.serial);
  }
  filters_changed_ = true;
}

void World::SetGravity(const Vector3& g) {
  world_->setGravity(ToBt(g));
  for (BodyState* b : bodies_)
    if (b->owner->use_gravity_) b->body->setGravity(ToBt(g));
}

void World::ForgetPair(uint64_t a, uint64_t b) { ignored_pairs_.erase(PairKey(a, b)); }

bool World::PairIgnored(const Collider& a, const Collider& b) const {
  if (!a.body_ || !b.body_ || ignored_pairs_.empty()) return false;
  // An ignored pair is on both sides' lists (a forgotten one may linger on the survivor's).
  if (a.body_->ignored.empty() || b.body_->ignored.empty()) return false;
  return ignored_pairs_.count(PairKey(a.body_->serial, b.body_->serial)) != 0;
}

bool World::MayTouch(const Collider& a, const Collider& b) const {
  if (&a == &b) return false;
  if ((a.query_only_ && !a.body_->attached) || (b.query_only_ && !b.body_->attached)) return false;
  // Within Bullet's step no game code runs, and the step's sync left every collider in the
  // world on the layer its filters saw: that copy sits on a line the filter reads anyway.
  const bool seen = in_bullet_step_ && a.body_ && b.body_;
  const int la = seen ? a.body_->layer : a.gameObject()->layer;
  const int lb = seen ? b.body_->layer : b.gameObject()->layer;
  if (!LayersCollide(la, lb)) return false;
  if (PairIgnored(a, b)) return false;
  // A body's own colliders never meet each other.
  Rigidbody* ra = BodyOf(&a);
  return !ra || ra != BodyOf(&b);
}

// Bullet keeps pairs it has found; taking every object out and back in makes it ask the
// filters again. Changing the filters is rare (battle set-up, a rider mounting).
void World::RefreshFilters() {
  filters_changed_ = false;
  refilter_bodies_ = false;
  for (BodyState* b : bodies_) b->refilter = false;
  for (BodyState* b : bodies_)
    if (b->in_world) {
      RemoveBody(*b);
      AddBody(*b);
    }
  for (Collider* c : colliders_) {
    ColliderBody& cb = *c->body_;
    if (cb.in_world) {
      RemoveObject(cb);
      AddObject(cb, *c);
    }
  }
}

// After the bodies are rebuilt, so their pairs are found with the shapes they keep.
void World::RefilterBodies() {
  refilter_bodies_ = false;
  for (BodyState* b : bodies_)
    if (b->refilter) {
      b->refilter = false;
      if (b->in_world) {
        RemoveBody(*b);
        AddBody(*b);
      }
    }
}

// ---- colliders ----

uint64_t World::EnsureSerial(Collider& c) {
  if (!c.body_) {
    c.body_ = std::make_unique<ColliderBody>();
    c.body_->object.setUserPointer(&c);
    c.body_->serial = next_serial_++;
  }
  return c.body_->serial;
}

void World::Add(Collider& c) {
  if (c.registered_) return;
  ColliderChanged();
  EnsureSerial(c);
  c.registered_ = true;
  c.body_->pose_version = 0;
  c.body_->attach_epoch = 0;
  c.body_->order = next_order_++;
  colliders_.push_back(&c);
  c.body_->watch.owner = &c;
  c.body_->watch.kind = kWatchCollider;
  c.transform()->Watch(c.body_->watch);
}

void World::Remove(Collider& c) {
  if (!c.registered_) return;
  ColliderChanged();
  c.registered_ = false;
  std::erase(colliders_, &c);
  if (!unplaced_.empty()) std::erase(unplaced_, &c);
  ColliderBody& b = *c.body_;
  if (b.pending) {
    b.pending = false;
    std::erase(pending_, &c);
  }
  RemoveObject(b);
  Detach(c, b);
  b.attached = nullptr;
}

void World::AddObject(ColliderBody& cb, const Collider& c) {
  if (cb.in_world) return;
  bool on_body = cb.attached != nullptr;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body moves with it: kinematic, and never asleep, so its pairs are
  // looked at every step.
  flags |= on_body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  cb.object.setCollisionFlags(flags);
  cb.object.forceActivationState(on_body ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  int group = on_body ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
  int mask = on_body ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  world_->addCollisionObject(&cb.object, group, mask);
  cb.in_world = true;
  cb.was_trigger = c.is_trigger;
  cb.layer = c.gameObject()->layer;
}

void World::RemoveObject(ColliderBody& cb) {
  if (!cb.in_world) return;
  // Bodies asleep on it would float where it was: nothing else wakes them.
  if (cb.object.hasContactResponse()) WakeAround(cb.object);
  world_->removeCollisionObject(&cb.object);
  cb.in_world = false;
}

void World::WakeAround(const btCollisionObject& o) {
  const btBroadphaseProxy* p = o.getBroadphaseHandle();
  if (!p) return;
  struct Wake : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool process(const btBroadphaseProxy* q) override {
      auto* other = static_cast<btCollisionObject*>(q->m_clientObject);
      if (other != self && !other->isStaticOrKinematicObject() && !other->isActive()) other->activate(true);
      return true;
    }
  } wake;
  wake.self = &o;
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  world_->getBroadphase()->aabbTest(p->m_aabbMin - margin, p->m_aabbMax + margin, wake);
}

// Out of its body's compound, at once: the shape may be freed right after.
void World::Detach(Collider& c, ColliderBody& cb) {
  BodyState* b = cb.compound_of;
  if (!b) return;
  cb.compound_of = nullptr;
  std::erase(b->children, &c);
  for (btCollisionShape* s : {cb.shape.get(), cb.old_shape.get()})
    if (s) {
      if (b->body && b->body->getCollisionShape() == s) UseShape(*b, &b->compound);
      b->compound.removeChildShape(s);
    }
  b->rebuild = b->mass_dirty = true;
  if (b->body) b->body->activate(true);
}

// The nearest body up the parents that is in the world (one being destroyed has left).
// A body in the world is on its transform's entries, so no object's components are read.
Rigidbody* World::FindBody(const Collider& c) {
  for (const Transform* t = c.transform(); t; t = t->parent())
    for (const TransformWatch* w = t->watchers(); w; w = w->next)
      if (w->kind == kWatchBody) {
        const BodyState& b = *static_cast<const BodyState*>(w->owner);
        if (b.in_world && b.owner->isActiveAndEnabled()) return b.owner;
      }
  return nullptr;
}

Rigidbody* World::FindBodyOf(const Collider& c) const { return c.CanJoinBody() ? FindBody(c) : nullptr; }

void World::Fit(Collider& c) {
  ++g_sync_counts.colliders_read;
  ColliderBody& b = *c.body_;
  const Transform& t = b.watch.transform ? *b.watch.transform : *c.transform();
  bool moved = false;
  if (b.attach_epoch != attach_epoch_) {
    b.attach_epoch = attach_epoch_;
    Rigidbody* r = c.CanJoinBody() ? FindBody(c) : nullptr;
    if (r != b.attached) {
      RemoveObject(b);
      Detach(c, b);
      b.attached = r;
      b.pose_version = 0;  // read again: a body's writes may have skipped it
    }
  }
  if (t.poseVersion() != b.pose_version || !(c.center == b.pose_center)) {
    moved = true;
    b.pose_version = t.poseVersion();
    b.pose_center = c.center;
    b.pose_scale = t.lossyScale();
    b.pose_position = t.TransformPoint(c.center);
    b.pose_rotation = Quaternion::Normalize(t.rotation());
    b.pose_ok = Finite(b.pose_scale) && Finite(b.pose_position) && Finite(b.pose_rotation);
  }
  // Only transforms moved since the last pass: one in its place that did not move has
  // nothing new.
  if (!moved && !fields_changed_ && !b.replaced && (b.in_world || b.compound_of)) return;
  bool ok = b.pose_ok;
  if (!ok) Report(b, c, "has a transform that is not finite; it is left out of the world");
  ok = ok && c.FitShape(b, b.pose_scale);
  if (b.shape) b.shape->setUserPointer(&c);
  BodyState* body = b.attached && !c.is_trigger && ok ? b.attached->state_.get() : nullptr;

  if (body) {
    // A solid collider on a body: a child of its compound.
    RemoveObject(b);
    bool pushed = b.replaced;
    if (b.compound_of != body) {
      Detach(c, b);
      b.compound_of = body;
      body->children.push_back(&c);
      body->rebuild = body->mass_dirty = true;
      moved = pushed = true;
    }
    if (b.replaced) body->rebuild = body->mass_dirty = true;  // Rebuild swaps the shapes
    if (moved) {
      btTransform pose(ToBt(b.pose_rotation), ToBt(b.pose_position));
      const Transform& bt = *b.attached->transform();
      btTransform frame(ToBt(Quaternion::Normalize(bt.rotation())), ToBt(bt.position()));
      btTransform offset = frame.inverse() * pose;
      if (!Near(offset, b.offset)) {
        b.offset = offset;
        body->rebuild = pushed = true;
      }
    }
    if (pushed) ++g_sync_counts.colliders;
    if (c.gameObject()->layer != b.layer) {
      // Only this body's pairs can change their answer: it alone goes out and back in.
      b.layer = c.gameObject()->layer;
      body->refilter = refilter_bodies_ = true;
    }
    return;
  }

  // A collider of its own: static, or a trigger carried by its body.
  Detach(c, b);
  // The shape may have been replaced while the collider was a body's child.
  bool new_shape = b.replaced || b.object.getCollisionShape() != b.shape.get();
  if (b.in_world && (!ok || new_shape || b.was_trigger != c.is_trigger || b.layer != c.gameObject()->layer))
    RemoveObject(b);
  if (new_shape) {
    ++g_sync_counts.colliders;
    b.object.setCollisionShape(b.shape.get());
    b.old_shape.reset();
    b.old_mesh.reset();
    b.replaced = false;
  }
  if (!ok || !b.shape) return;
  if (moved || !b.in_world) {
    if (!new_shape) ++g_sync_counts.colliders;
    b.object.setWorldTransform(btTransform(ToBt(b.pose_rotation), ToBt(b.pose_position)));
    // The step about to run gives a trigger carried by a body its bounds anyway; a static
    // collider gets them only here.
    if (!b.in_world)
      AddObject(b, c);
    else if (!stepping_ || !b.object.isActive() || b.object.isStaticObject())
      world_->updateSingleAabb(&b.object);
  }
}

// ---- bodies ----

btRigidBody* BulletBody(Rigidbody& r) { return World::BulletOf(r); }

void World::Add(Rigidbody& r) {
  BodyState& b = r.State();
  if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end()) return;
  const Transform& t = *r.transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  if (!Finite(p) || !Finite(q)) {
    p = Vector3::zero();
    q = Quaternion::identity();
  }
  btTransform frame = BodyFrame(p, q, b.com);
  b.body->setWorldTransform(frame);
  b.body->setInterpolationWorldTransform(frame);
  b.pose_version = t.poseVersion();
  b.frozen_position = frame.getOrigin();
  b.frozen_rotation = frame.getRotation();
  b.rebuild = b.mass_dirty = true;
  b.listed = true;
  b.order = next_order_++;
  bodies_.push_back(&b);
  b.watch.owner = &b;
  b.watch.kind = kWatchBody;
  r.transform()->Watch(b.watch);
  ++attach_epoch_;
  ColliderChanged();
  UpdateMass(b);
  AddBody(b);
}

void World::AddBody(BodyState& b) {
  if (b.in_world) return;
  Rigidbody& r = *b.owner;
  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (r.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  if (r.kinematic_)
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
    b.body->forceActivationState(ACTIVE_TAG);
  int group = r.kinematic_ ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  world_->addRigidBody(b.body.get(), group, btBroadphaseProxy::AllFilter);
  // addRigidBody sets the world's gravity; a body without gravity keeps none.
  if (!r.use_gravity_) b.body->setGravity(btVector3(0, 0, 0));
  b.in_world = true;
  if (b.vehicle) world_->addAction(b.vehicle.get());
}

void World::RemoveBody(BodyState& b) {
  if (!b.in_world) return;
  if (b.vehicle) world_->removeAction(b.vehicle.get());
  world_->removeRigidBody(b.body.get());
  b.in_world = false;
}

void World::Remove(Rigidbody& r) {
  if (!r.state_) return;
  BodyState& b = *r.state_;
  auto it = std::find(bodies_.begin(), bodies_.end(), &b);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  b.listed = false;
  // Joints to it break now: Bullet must not keep a constraint on a body that is gone.
  for (Joint* j : std::vector<Joint*>(joints_))
    if (j->Connects(r)) j->Break(0);
  RemoveBody(b);
  b.vehicle.reset();
  b.raycaster.reset();
  for (WheelCollider* w : b.wheels) {
    w->body_ = nullptr;
    w->index_ = -1;
  }
  b.wheels.clear();
  for (Collider* c : std::vector<Collider*>(b.children)) Detach(*c, *c->body_);
  for (Collider* c : colliders_)
    if (c->body_->attached == &r) {
      RemoveObject(*c->body_);
      c->body_->attached = nullptr;
    }
  b.children.clear();
  ++attach_epoch_;
  ColliderChanged();
}

void World::UpdateMass(BodyState& b) {
  b.mass_dirty = false;
  Rigidbody& r = *b.owner;
  btVector3 inertia(0, 0, 0);
  if (b.compound.getNumChildShapes() > 0)
    b.compound.calculateLocalInertia(r.mass_, inertia);
  else
    inertia = btVector3(1, 1, 1) * (0.1f * r.mass_);  // a ball of half a unit
  if (r.kinematic_)
    b.body->setMassProps(0, btVector3(0, 0, 0));
  else
    b.body->setMassProps(r.mass_, inertia);
  b.body->updateInertiaTensor();
}

void World::Rebuild(BodyState& b) {
  b.rebuild = false;
  Vector3 old_com = b.com;
  if (b.com_set) {
    b.com = b.pending_com;
  } else if (b.mass_dirty) {
    // The volume-weighted middle of the children.
    btVector3 sum(0, 0, 0);
    btScalar volume = 0;
    for (Collider* c : b.children) {
      btVector3 lo, hi;
      c->body_->shape->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 e = hi - lo;
      btScalar v = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
      sum += c->body_->offset.getOrigin() * v;
      volume += v;
    }
    b.com = volume > 0 ? FromBt(sum / volume) : Vector3::zero();
  }
  while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
  btVector3 com = ToBt(b.com);
  for (Collider* c : b.children) {
    btTransform local = c->body_->offset;
    local.setOrigin(local.getOrigin() - com);
    b.compound.addChildShape(local, c->body_->shape.get());
  }
  b.compound.recalculateLocalAabb();
  // A body of one collider that sits at its centre of mass collides with that collider's
  // own shape: going through a compound costs Bullet a good part of each pair's work.
  // The compound still gives the mass properties.
  btCollisionShape* use = &b.compound;
  if (b.children.size() == 1) {
    const btTransform& local = b.compound.getChildTransform(0);
    const btMatrix3x3& m = local.getBasis();
    bool straight = local.getOrigin().length2() < 1e-10f;
    for (int i = 0; i < 3 && straight; ++i)
      for (int j = 0; j < 3 && straight; ++j) straight = std::abs(m[i][j] - (i == j ? 1 : 0)) < 1e-5f;
    if (straight) use = b.compound.getChildShape(0);
  }
  UseShape(b, use);  // before the replaced shapes go
  for (Collider* c : b.children) {
    ColliderBody& cb = *c->body_;
    cb.old_shape.reset();
    cb.old_mesh.reset();
    cb.replaced = false;
  }
  if (!(old_com == b.com)) {
    btTransform f = b.body->getWorldTransform();
    f.setOrigin(f.getOrigin() + f.getBasis() * (com - ToBt(old_com)));
    b.body->setWorldTransform(f);
    b.body->setInterpolationWorldTransform(f);
  }
  if (b.mass_dirty) UpdateMass(b);
  if (b.in_world) {
    world_->updateSingleAabb(b.body.get());
    // A changed shape wakes the body; its first one leaves it as it is (asleep if told so).
    if (b.built) b.body->activate(true);
  }
  b.built = true;
}

// Pairs Bullet keeps for the body were made for its old shape's kind.
void World::UseShape(BodyState& b, btCollisionShape* s) {
  if (b.body->getCollisionShape() == s) return;
  if (b.in_world) world_->getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), dispatcher_.get());
  b.body->setCollisionShape(s);
  if (b.in_world) world_->updateSingleAabb(b.body.get());
}

void World::SyncBody(BodyState& b) {
  ++g_sync_counts.bodies_read;
  const Transform& t = b.watch.transform ? *b.watch.transform : *b.owner->transform();
  uint64_t v = t.poseVersion();
  if (v == b.pose_version) return;
  b.pose_version = v;
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  if (!Finite(p) || !Finite(q)) {
    LogError("physics: Rigidbody on " + DumpName(b.owner->gameObject()) +
             " has a transform that is not finite; the body stays where it was");
    return;
  }
  btTransform frame = BodyFrame(p, q, b.com);
  ++g_sync_counts.bodies;
  b.body->setWorldTransform(frame);
  if (!b.owner->kinematic_) {
    // A dynamic body is put there: no sweep, no velocity from the jump.
    b.body->setInterpolationWorldTransform(frame);
    b.body->activate(true);
  }
  b.frozen_position = frame.getOrigin();
  b.frozen_rotation = frame.getRotation();
  if (b.in_world) world_->updateSingleAabb(b.body.get());
  KeepOwnChildren(b, t);
}

// Colliders on the body's own transform, with the centre and scale they were fitted at, keep
// their place in its shape when that transform moves: working the offset out again would
// only give it new rounding (and a rebuild of the shape for it). Their world pose is kept
// current for the day one leaves the shape (turned into a trigger, say).
void World::KeepOwnChildren(BodyState& b, const Transform& t) {
  for (Collider* c : b.children) {
    ColliderBody& cb = *c->body_;
    if (cb.watch.transform != &t || !(cb.pose_center == c->center)) continue;
    if (!(cb.pose_scale == t.lossyScale())) continue;
    cb.pose_version = b.pose_version;
    cb.pose_position = t.TransformPoint(c->center);
    cb.pose_rotation = Quaternion::Normalize(t.rotation());
    cb.pose_ok = Finite(cb.pose_position) && Finite(cb.pose_rotation);
  }
}

void World::Sync() {
  synced_once_ = true;
  // Every transform a pass reads is left clean, and a clean transform bumps the count as
  // it is next written: an unchanged count means none of them moved.
  if (!filters_changed_ && Transform::writeCount() == synced_writes_ && collider_changes == synced_changes_) return;
  ++g_sync_counts.passes;
  fields_changed_ = filters_changed_ || collider_changes != synced_changes_;
  if (fields_changed_)
    SyncAll();
  else
    SyncMoved();
  if (filters_changed_) RefreshFilters();
  if (refilter_bodies_) RefilterBodies();
  synced_writes_ = Transform::writeCount();
  synced_changes_ = collider_changes;
}

// After a noted change: every body and collider, as anything may have changed.
void World::SyncAll() {
  ++g_sync_counts.full_passes;
  if (filters_changed_) RefreshFilters();
  for (BodyState* b : bodies_) SyncBody(*b);
  for (Collider* c : colliders_) Fit(*c);
  for (Collider* c : pending_) c->body_->pending = false;
  pending_.clear();
  pending_layers_ = 0;
  for (BodyState* b : bodies_)
    if (b->rebuild) Rebuild(*b);
  // Every watched transform was read, so every one is clean: what moves from here on
  // goes on the list again.
  Transform::TakeMoved(moved_);
  unplaced_.clear();
  for (Collider* c : colliders_)
    if (!c->body_->in_world && !c->body_->compound_of) unplaced_.push_back(c);
}

// After moves only: the bodies and colliders whose transforms moved (the rest would read
// an unchanged pose and do nothing), in the order of the world's lists, so Bullet sees the
// same calls in the same order as in a full pass. Bodies change shape only through their
// colliders' fits here; every other reason is a noted change.
void World::SyncMoved() {
  Transform::TakeMoved(moved_);
  touched_.clear();
  fit_.assign(unplaced_.begin(), unplaced_.end());
  // Through the transforms' entries: looking through each moved object's components
  // read a line per component, most of them not physics'.
  for (size_t i = 0; i < moved_.size(); ++i) {
    // The list's transforms are far apart: ask for the ones a few places on early.
    if (i + 4 < moved_.size()) __builtin_prefetch(moved_[i + 4]);
    const Transform* t = moved_[i];
    for (const TransformWatch* w = t->watchers(); w; w = w->next)
      if (w->kind == kWatchCollider) {
        auto* c = static_cast<Collider*>(w->owner);
        if (c->registered_) fit_.push_back(c);
      } else if (w->kind == kWatchBody) {
        auto* b = static_cast<BodyState*>(w->owner);
        if (b->listed) touched_.push_back(b);
      }
  }
  SortByOrder(touched_, [](const BodyState* b) { return b->order; });
  SortByOrder(fit_, [](const Collider* c) { return c->body_->order; });
  for (BodyState* b : touched_) SyncBody(*b);
  // The bodies a fit can flag for a rebuild: the one the collider leaves and the one it joins.
  rebuilt_.clear();
  unplaced_.clear();
  for (Collider* c : fit_) {
    ColliderBody& cb = *c->body_;
    if (c->query_only_ && cb.in_world && !cb.attached && !cb.compound_of && cb.attach_epoch == attach_epoch_) {
      // Nothing but a query of its layer reads its bounds: the fit waits for one.
      if (!cb.pending) {
        cb.pending = true;
        pending_.push_back(c);
      }
      pending_layers_ |= LayerBit(c->gameObject()->layer);
      continue;
    }
    if (cb.compound_of) rebuilt_.push_back(cb.compound_of);
    Fit(*c);
    if (cb.compound_of) rebuilt_.push_back(cb.compound_of);
    if (!cb.in_world && !cb.compound_of) unplaced_.push_back(c);
  }
  SortByOrder(rebuilt_, [](const BodyState* b) { return b->order; });
  for (BodyState* b : rebuilt_)
    if (b->listed && b->rebuild) Rebuild(*b);
}

// Sorts the list by the orders and drops repeats. The keys are read once each: a comparison
// that read them would touch the far-apart entries again and again.
template <typename T, typename Order>
void World::SortByOrder(std::vector<T*>& list, Order order) {
  if (list.size() < 2) return;
  by_order_.clear();
  for (T* x : list) by_order_.emplace_back(order(x), x);
  std::sort(by_order_.begin(), by_order_.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  list.clear();
  for (size_t i = 0; i < by_order_.size(); ++i)
    if (i == 0 || by_order_[i].second != by_order_[i - 1].second) list.push_back(static_cast<T*>(by_order_[i].second));
}

void World::FitPending(uint32_t layer_mask) {
  uint32_t left = 0;
  size_t kept = 0;
  for (Collider* c : pending_) {
    const uint32_t bit = LayerBit(c->gameObject()->layer);
    if (bit & layer_mask) {
      c->body_->pending = false;
      Fit(*c);
    } else {
      left |= bit;
      pending_[kept++] = c;
    }
  }
  pending_.resize(kept);
  pending_layers_ = left;
}

void World::QueryOnlyChanged(Collider&) {
  // Its pairs change answer: the filters are asked again, and the full pass that follows
  // fits every pending collider.
  filters_changed_ = true;
}

// An object's layer is a plain field: a change is found by looking. Queries read layers as
// they go, so only the step's filters need this.
void World::NoteLayerChanges() {
  for (Collider* c : colliders_) {
    const ColliderBody& b = *c->body_;
    if ((b.in_world || b.compound_of) && b.layer != c->gameObject()->layer) {
      ColliderChanged();
      return;
    }
  }
}

void World::ApplyForces(BodyState& b, float dt) {
  Rigidbody& r = *b.owner;
  btRigidBody& body = *b.body;
  if (b.move_position || b.move_rotation) {
    btTransform f = body.getWorldTransform();
    Quaternion now_q = FromBt(f.getRotation());
    Quaternion q = b.move_rotation ? b.target_rotation : now_q;
    Vector3 p = b.move_position ? b.target_position : FromBt(f.getOrigin()) - now_q * b.com;
    btTransform to = BodyFrame(p, q, b.com);
    body.setWorldTransform(to);
    if (!r.kinematic_) body.setInterpolationWorldTransform(to);
    b.frozen_position = to.getOrigin();
    b.frozen_rotation = to.getRotation();
    b.move_position = b.move_rotation = false;
    b.moved = true;
    body.activate(true);
    if (b.in_world) world_->updateSingleAabb(&body);
  }
  if (b.damping_dt != dt) {
    b.damping_dt = dt;
    body.setDamping(Damping(r.drag_, dt), Damping(r.angular_drag_, dt));
  }
  if (!r.kinematic_) {
    bool pushed = !b.impulse.isZero() || !b.velocity_change.isZero() || !b.angular_impulse.isZero() ||
                  !b.angular_change.isZero();
    if (pushed) {
      body.activate(true);
      body.applyCentralImpulse(b.impulse);
      body.applyTorqueImpulse(b.angular_impulse);
      body.setLinearVelocity(body.getLinearVelocity() + b.velocity_change * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() + b.angular_change * body.getAngularFactor());
    }
  }
  b.impulse = b.velocity_change = b.angular_impulse = b.angular_change = btVector3(0, 0, 0);
  b.pre_velocity = body.getLinearVelocity();
}

void World::WriteBack(BodyState& b) {
  Rigidbody& r = *b.owner;
  if (!b.in_world) return;
  btRigidBody& body = *b.body;
  bool moved = b.moved;
  b.moved = false;
  if (r.kinematic_ ? !moved : !body.isActive()) return;
  btTransform f = body.getWorldTransform();
  int frozen = r.constraints_;
  if (frozen) {
    // Bullet's factors stop the solver's pushes; gravity and drift are undone here.
    btVector3 o = f.getOrigin(), v = body.getLinearVelocity(), w = body.getAngularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
      if (frozen & (kFreezePositionX << axis)) {
        o[axis] = b.frozen_position[axis];
        v[axis] = 0;
      }
      if (frozen & (kFreezeRotationX << axis)) w[axis] = 0;
    }
    f.setOrigin(o);
    if ((frozen & kFreezeRotation) == kFreezeRotation) f.setRotation(b.frozen_rotation);
    body.setWorldTransform(f);
    body.setInterpolationWorldTransform(f);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
  Quaternion q = FromBt(f.getRotation());
  Transform& t = b.watch.transform ? *b.watch.transform : *r.transform();
  const Vector3 p = FromBt(f.getOrigin()) - q * b.com;
  // A body at rest within a hair of its transform writes nothing, so the transform, and
  // everything below and watching it, is not marked. The transform lags the body by at
  // most the threshold; the body keeps its own pose, as the transform did not move.
  if (b.pose_version == t.poseVersion() && Within(t.position(), p, kWriteBackPosition) &&
      Within(t.rotation(), q, kWriteBackRotation))
    return;
  t.SetPosition(p);
  t.SetRotation(q);
  b.pose_version = t.poseVersion();
  // Colliders on the body's own object keep their place in its shape: no need to read
  // them again for this write.
  KeepOwnChildren(b, t);
}

void World::Step(float dt) {
  g_last_step = dt;
  NoteLayerChanges();
  stepping_ = true;
  Sync();
  stepping_ = false;
  if (!wheels_.empty()) AttachWheels();
  for (BodyState* b : bodies_) {
    ApplyForces(*b, dt);
    SyncWheels(*b, dt);
  }
  PrepareJoints(dt);
  in_bullet_step_ = true;
  world_->stepSimulation(dt, 0, dt);
  in_bullet_step_ = false;
  for (BodyState* b : bodies_) WriteBack(*b);
  StepJoints();
  GatherContacts();
}

// ---- contacts ----

void World::PairIndex::Clear() {
  count_ = 0;
  if (++stamp_ == 0) {  // wrapped: no slot may look used
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
}

std::pair<size_t, bool> World::PairIndex::TryEmplace(uint64_t key, size_t value) {
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  const size_t mask = keys_.size() - 1;
  for (size_t i = ((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask) {
    if (stamps_[i] != stamp_) {
      stamps_[i] = stamp_;
      keys_[i] = key;
      values_[i] = static_cast<uint32_t>(value);
      ++count_;
      return {value, true};
    }
    if (keys_[i] == key) return {values_[i], false};
  }
}

void World::PairIndex::Grow() {
  std::vector<uint64_t> keys;
  std::vector<uint32_t> values;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (stamps_[i] == stamp_) {
      keys.push_back(keys_[i]);
      values.push_back(values_[i]);
    }
  const size_t size = std::max<size_t>(256, keys_.size() * 2);
  keys_.assign(size, 0);
  values_.assign(size, 0);
  stamps_.assign(size, 0);
  stamp_ = 1;
  count_ = 0;
  for (size_t i = 0; i < keys.size(); ++i) TryEmplace(keys[i], values[i]);
}

void World::GatherContacts() {
  previous_.swap(contacts_);
  contacts_.clear();
  contact_index_.Clear();
  auto dynamic = [](Collider* c) {
    Rigidbody* r = BodyOf(c);
    return r && !r->kinematic_;
  };
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // A manifold's points nearly always name one pair: it is looked at once per run of
    // points with the same two colliders.
    const bool compound0 = o0->getCollisionShape()->isCompound();
    const bool compound1 = o1->getCollisionShape()->isCompound();
    Collider* c0 = compound0 ? nullptr : ColliderOf(o0, -1);
    Collider* c1 = compound1 ? nullptr : ColliderOf(o1, -1);
    Collider *pair0 = nullptr, *pair1 = nullptr;
    bool usable = false, trigger = false, swap = false;
    Contact* it = nullptr;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (compound0) c0 = ColliderOf(o0, p.m_index0);
      if (compound1) c1 = ColliderOf(o1, p.m_index1);
      if (k == 0 || c0 != pair0 || c1 != pair1) {
        pair0 = c0;
        pair1 = c1;
        it = nullptr;
        usable = c0 && c1 && c0 != c1 && c0->registered_ && c1->registered_ && !c0->gameObject()->destroyPending() &&
                 !c1->gameObject()->destroyPending();
        if (!usable) continue;
        trigger = c0->is_trigger || c1->is_trigger;
        // A collision needs a dynamic body on one side; a kinematic one meeting the
        // ground is no collision.
        usable = trigger || dynamic(c0) || dynamic(c1);
        swap = c1->body_->serial < c0->body_->serial;
      }
      if (!usable) continue;
      if (trigger && (it || p.getDistance() > 0)) continue;  // triggers count only true overlaps, once
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      if (!it) {
        uint64_t as = a->body_->serial, bs = b->body_->serial;
        auto [slot, added] = contact_index_.TryEmplace((as << 32) | bs, contacts_.size());
        if (added) {
          Contact fresh{as, bs, a, b, trigger, true, btVector3(0, 0, 0), {}};
          if (!trigger) {
            fresh.points.reserve(4);  // a manifold's most; one allocation instead of three
            auto pre = [](Collider* c) {
              Rigidbody* r = BodyOf(c);
              return r && r->state_ ? r->state_->pre_velocity : btVector3(0, 0, 0);
            };
            fresh.relative = pre(a) - pre(b);
          }
          contacts_.push_back(std::move(fresh));
        }
        it = &contacts_[slot];
      }
      if (!trigger) {
        // Bullet's normal points from body 1 towards body 0.
        btVector3 normal = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
        btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        it->points.push_back({FromBt(point), FromBt(normal), p.getDistance(), a, b});
      }
    }
  }
  // Pairs asleep on both sides touch while they touched in the last step.
  for (const auto& [c0, c1] : trigger_kept_) {
    uint64_t as = std::min(c0->body_->serial, c1->body_->serial), bs = std::max(c0->body_->serial, c1->body_->serial);
    auto it = std::lower_bound(previous_.begin(), previous_.end(), std::pair(as, bs),
                               [](const Contact& x, auto key) { return std::pair(x.a_serial, x.b_serial) < key; });
    if (it != previous_.end() && it->a_serial == as && it->b_serial == bs) trigger_overlaps_.push_back({c0, c1});
  }
  trigger_kept_.clear();
  for (const auto& [c0, c1] : trigger_overlaps_) {
    if (c0 == c1 || !c0->registered_ || !c1->registered_) continue;
    if (c0->gameObject()->destroyPending() || c1->gameObject()->destroyPending()) continue;
    bool swap = c1->body_->serial < c0->body_->serial;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    uint64_t as = a->body_->serial, bs = b->body_->serial;
    if (contact_index_.TryEmplace((as << 32) | bs, contacts_.size()).second)
      contacts_.push_back({as, bs, a, b, true, true, btVector3(0, 0, 0), {}});
  }
  trigger_overlaps_.clear();
  // Sorted by their keys, then moved once: swapping whole contacts costs more than the sort.
  order_.clear();
  for (size_t i = 0; i < contacts_.size(); ++i)
    order_.push_back({(contacts_[i].a_serial << 32) | contacts_[i].b_serial, static_cast<uint32_t>(i)});
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (const auto& [key, i] : order_) sorted_.push_back(std::move(contacts_[i]));
  contacts_.swap(sorted_);
}

namespace {

enum class Event { Enter, Stay, Exit };

// One number tells whether the object's components changed since the last look; only
// then is each cast again.
const ColliderBody::Receivers& ReceiversOf(Object* o, ColliderBody::Receivers& cache) {
  if (cache.stamp == o->componentsStamp()) return cache;
  cache.stamp = o->componentsStamp();
  cache.events = 0;
  cache.list.clear();
  for (const auto& c : o->components())
    if (auto* r = dynamic_cast<ContactReceiver*>(c.get())) {
      const uint32_t events = r->contactEvents();
      cache.list.push_back({c.get(), r, events});
      cache.events |= events;
    }
  return cache;
}

}  // namespace

// Calls for one side of a pair: to the collider's object, then to its body's object if
// that is another one, each receiver that takes the call. The receivers are copied
// first: a call may add components.
void World::CallSide(Collider& self, Collider& other, bool trigger, int event, const Contact& contact, bool is_a) {
  Object* objects[2] = {self.gameObject(), nullptr};
  if (Rigidbody* r = BodyOf(&self))
    if (r->gameObject() != self.gameObject()) objects[1] = r->gameObject();
  ColliderBody& cb = *self.body_;
  const auto& own = ReceiversOf(objects[0], cb.own_receivers);
  const auto* more = objects[1] ? &ReceiversOf(objects[1], cb.body_receivers) : nullptr;
  const uint32_t bit = 1u << ((trigger ? 0 : 3) + event);
  if (!((own.events | (more ? more->events : 0)) & bit)) return;
  std::vector<std::pair<Component*, ContactReceiver*>> receivers;
  for (const auto* list : {&own, more})
    if (list)
      for (const auto& e : list->list)
        if (e.events & bit) receivers.push_back({e.component, e.receiver});
  Collision col;
  if (!trigger) {
    col.collider = &other;
    col.rigidbody = BodyOf(&other);
    col.relativeVelocity = FromBt(is_a ? contact.relative : -contact.relative);
    col.contacts = contact.points;
    if (!is_a)
      for (ContactPoint& p : col.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }
  static const char* const kTrigger[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  static const char* const kCollision[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  const char* what = (trigger ? kTrigger : kCollision)[event];
  Runtime& rt = Runtime::Get();
  Ref<Collider> self_alive(&self), other_alive(&other);
  Ref<Object> owners[2] = {objects[0], objects[1]};
  for (const auto& [c, receiver] : receivers) {
    ContactReceiver* r = receiver;  // Clang 14 lets no lambda capture a structured binding
    // A destroyed object's components stay until the end of the frame, but an object
    // removed at once (a loader undoing its work) takes them with it.
    if (!other_alive || !self_alive || !(owners[0] || owners[1])) return;
    rt.SafeCall(*c, what, [&] {
      switch (event) {
        case 0: trigger ? r->OnTriggerEnter(other) : r->OnCollisionEnter(col); break;
        case 1: trigger ? r->OnTriggerStay(other) : r->OnCollisionStay(col); break;
        default: trigger ? r->OnTriggerExit(other) : r->OnCollisionExit(col); break;
      }
    });
  }
}

void World::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  DeliverJointBreaks();
  // Both lists are sorted by serials: one merge gives enters and stays (now) and exits
  // (before but not now), pair by pair in that order.
  struct Call {
    const Contact* c;
    Event first;
    bool stay;
  };
  std::vector<Call> calls;
  size_t i = 0, j = 0;
  auto less = [](const Contact& x, const Contact& y) {
    return x.a_serial != y.a_serial ? x.a_serial < y.a_serial : x.b_serial < y.b_serial;
  };
  while (i < contacts_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < contacts_.size() && less(contacts_[i], previous_[j]))) {
      calls.push_back({&contacts_[i++], Event::Enter, true});
    } else if (i == contacts_.size() || less(previous_[j], contacts_[i])) {
      calls.push_back({&previous_[j++], Event::Exit, false});
    } else {
      calls.push_back({&contacts_[i++], Event::Stay, false});
      ++j;
    }
  }
  // A call may take colliders out of the world; such a pair gets no more calls.
  auto live = [](const Contact& c) {
    return c.a && c.b && c.a->registered_ && c.b->registered_ && !c.a->gameObject()->destroyPending() &&
           !c.b->gameObject()->destroyPending();
  };
  for (const Call& call : calls) {
    const Contact& c = *call.c;
    // A new pair gets its enter and its first stay in the same step.
    Event events[2] = {call.first, Event::Stay};
    int count = call.stay ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      if (!live(c)) break;
      CallSide(*c.a, *c.b, c.trigger, static_cast<int>(events[k]), c, true);
      if (!live(c)) break;
      CallSide(*c.b, *c.a, c.trigger, static_cast<int>(events[k]), c, false);
    }
  }
  delivering_ = false;
}

void World::Reset() {
  contacts_.clear();
  previous_.clear();
  broken_joints_.clear();
  ignored_pairs_.clear();
  ignore_layers_ = {};
  filters_changed_ = false;
  world_->setGravity(btVector3(0, -9.81f, 0));
  Physics::LoadLayerMatrix(ContentDir() / Physics::kLayerMatrixFile);
}

}  // namespace eng::detail

namespace eng {

// Each fixed step: bring bodies and colliders up to date, step the simulation and write
// moved bodies back (PhysicsStep); then the contact calls (Contacts).
void services::InstallPhysics(Runtime& rt) {
  rt.AddPhaseHook(Phase::PhysicsStep, detail::StepWorld, "physics");
  rt.AddPhaseHook(Phase::Contacts, detail::DeliverContacts, "physics");
}

// The colliders and bodies left with their objects. An empty world is let go and the next
// use makes a new one: Bullet's broadphase and solver keep counters and orders that would
// otherwise make the next scene play out differently from the same scene in a fresh process.
void services::ResetPhysics() {
  Physics::queries_hit_triggers = true;
  Physics::autoSyncTransforms = true;
  if (detail::World* w = detail::World::IfMade()) {
    if (w->Empty())
      detail::World::Discard();
    else
      w->Reset();
  }
}

}  // namespace eng
