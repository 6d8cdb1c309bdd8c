// Rays against spheres, capsules and boxes in closed form: checked against the shapes'
// exact distance functions on many random rays, against Bullet's own cast on plain cases,
// and through the world's ray casts for compounds and triggers.
#include <gtest/gtest.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/physics/ray_shapes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
using eng::detail::RayShapeHit;
using eng::detail::RayShapeLocal;

// Signed distance from p to the shape's surface (negative inside).
btScalar Distance(const btCollisionShape& s, const btVector3& p) {
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() - static_cast<const btSphereShape&>(s).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(s);
      btVector3 core(0, 0, 0);
      core[c.getUpAxis()] = btClamped(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
      return (p - core).length() - c.getRadius();
    }
    default: {
      const btVector3 e = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
      const btVector3 q(std::abs(p.x()) - e.x(), std::abs(p.y()) - e.y(), std::abs(p.z()) - e.z());
      const btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
      return out.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
    }
  }
}

struct ShapeCase {
  const char* name;
  std::shared_ptr<btCollisionShape> shape;
};

std::vector<ShapeCase> Shapes() {
  return {
      {"sphere", std::make_shared<btSphereShape>(0.7f)},
      {"capsule y", std::make_shared<btCapsuleShape>(0.4f, 1.0f)},
      {"capsule x", std::make_shared<btCapsuleShapeX>(0.3f, 1.4f)},
      {"capsule z", std::make_shared<btCapsuleShapeZ>(0.5f, 0.2f)},
      {"box", std::make_shared<btBoxShape>(btVector3(0.5f, 1.2f, 0.3f))},
  };
}

// Every random ray: a hit lies on the surface with the surface's normal and nothing of the
// shape before it; a miss crosses no part of the shape; a start inside never hits.
TEST(PhysicsRays, ClosedFormAgreesWithTheShapesDistance) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-2.5f, 2.5f);
  for (const ShapeCase& sc : Shapes()) {
    const btCollisionShape& s = *sc.shape;
    ASSERT_TRUE(eng::detail::HasClosedFormRay(s)) << sc.name;
    int hits = 0, misses = 0, inside = 0;
    for (int k = 0; k < 4000; ++k) {
      btVector3 a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng));
      if (k % 4 == 0) b = -a * 0.8f;  // through the middle: mostly hits
      if (k % 10 == 1) a *= 0.1f;     // near the middle: often inside
      RayShapeHit h;
      const bool hit = RayShapeLocal(s, a, b, &h);
      if (Distance(s, a) <= 0) {
        EXPECT_FALSE(hit) << sc.name << " ray " << k << " starts inside";
        ++inside;
        continue;
      }
      if (hit) {
        ++hits;
        const btVector3 p = a + (b - a) * h.fraction;
        EXPECT_NEAR(Distance(s, p), 0, 1e-4f) << sc.name << " ray " << k;
        const btScalar e = 1e-3f;
        const btVector3 grad(Distance(s, p + btVector3(e, 0, 0)) - Distance(s, p - btVector3(e, 0, 0)),
                             Distance(s, p + btVector3(0, e, 0)) - Distance(s, p - btVector3(0, e, 0)),
                             Distance(s, p + btVector3(0, 0, e)) - Distance(s, p - btVector3(0, 0, e)));
        // On a box edge the gradient is a blend: only its side must agree.
        EXPECT_GT(h.normal.dot(grad.normalized()), 0.7f) << sc.name << " ray " << k;
        EXPECT_NEAR(h.normal.length(), 1, 1e-4f) << sc.name << " ray " << k;
        for (int j = 0; j < 50; ++j)
          EXPECT_GT(Distance(s, a + (b - a) * (h.fraction * static_cast<btScalar>(j) / 50)), -1e-4f)
              << sc.name << " ray " << k << " passes through before its hit";
      } else {
        ++misses;
        for (int j = 0; j <= 200; ++j)
          EXPECT_GT(Distance(s, a + (b - a) * (static_cast<btScalar>(j) / 200)), -1e-4f)
              << sc.name << " ray " << k << " missed a shape it crosses";
      }
    }
    EXPECT_GT(hits, 500) << sc.name;
    EXPECT_GT(misses, 500) << sc.name;
    EXPECT_GT(inside, 20) << sc.name;
  }
}

// Plain cases where Bullet's GJK cast is exact give the same fraction and normal.
TEST(PhysicsRays, SameAsBulletOnPlainCases) {
  struct Case {
    btVector3 from, to;
  };
  const Case cases[] = {{{-3, 0, 0}, {3, 0, 0}},         {{-3, 0, 0}, {0, 0, 0}},    {{0, 3, 0.2f}, {0, -3, 0.2f}},
                        {{-2, 2, 0.1f}, {2, -1, 0.1f}}, {{0.1f, 0, 4}, {0.1f, 0, -4}}, {{0, 0, 0}, {3, 0, 0}},
                        {{5, 5, 5}, {6, 6, 6}}};
  for (const ShapeCase& sc : Shapes()) {
    btCollisionObject o;
    o.setCollisionShape(sc.shape.get());
    btTransform id;
    id.setIdentity();
    o.setWorldTransform(id);
    for (const Case& c : cases) {
      btCollisionWorld::ClosestRayResultCallback bullet(c.from, c.to);
      bullet.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      btTransform f(btQuaternion::getIdentity(), c.from), t(btQuaternion::getIdentity(), c.to);
      btCollisionWorld::rayTestSingle(f, t, &o, sc.shape.get(), id, bullet);
      RayShapeHit h;
      const bool ours = RayShapeLocal(*sc.shape, c.from, c.to, &h);
      const std::string what = std::string(sc.name) + " from " + std::to_string(c.from.x()) + "," +
                               std::to_string(c.from.y()) + "," + std::to_string(c.from.z());
      ASSERT_EQ(ours, bullet.hasHit()) << what;
      if (!ours) continue;
      EXPECT_NEAR(h.fraction, bullet.m_closestHitFraction, 2e-3f) << what;
      EXPECT_GT(h.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.99f) << what;
    }
  }
}

class PhysicsRaysWorldTest : public test::EngineTest {};

// A body of two colliders (a compound), a turned box and a trigger: the world's casts find
// the right collider at the right distance, skip triggers when asked, and see through
// nothing.
TEST_F(PhysicsRaysWorldTest, WorldCastsOnCompoundsTurnedShapesAndTriggers) {
  auto* soldier = Make("Soldier");
  soldier->transform().SetPosition({0, 0, 0});
  soldier->AddComponent<eng::Rigidbody>()->SetKinematic(true);
  auto* body = soldier->AddComponent<eng::CapsuleCollider>();
  body->center = {0, 1, 0};
  body->radius = 0.3f;
  body->height = 1.8f;
  auto* head = Make("Head", &soldier->transform());
  head->transform().SetLocalPosition({0, 2.1f, 0});
  auto* helmet = head->AddComponent<eng::SphereCollider>();
  helmet->radius = 0.2f;
  auto* wall = Make("Wall");
  wall->transform().SetPosition({5, 1, 0});
  wall->transform().SetRotation(eng::Quaternion::Euler(0, 45, 0));
  wall->AddComponent<eng::BoxCollider>()->size = {1, 2, 1};
  auto* zone = Make("Zone");
  zone->transform().SetPosition({-3, 1, 0});
  auto* zone_box = zone->AddComponent<eng::BoxCollider>();
  zone_box->is_trigger = true;
  Frames(1);

  struct Case {
    const char* name;
    Vector3 from, dir;
    bool triggers;
    eng::Collider* want;
    float distance;
  };
  const float diagonal = std::sqrt(0.5f);  // the turned cube's corner is this far out
  const Case cases[] = {
      {"capsule side", {-2, 1, 0}, {1, 0, 0}, false, body, 1.7f},
      {"helmet from above", {0, 5, 0}, {0, -1, 0}, false, helmet, 2.7f},
      {"capsule seen past the trigger", {-6, 1, 0}, {1, 0, 0}, false, body, 5.7f},
      {"trigger when asked", {-6, 1, 0}, {1, 0, 0}, true, zone_box, 2.5f},
      {"turned box corner", {2, 1, 0}, {1, 0, 0}, false, wall->GetComponent<eng::BoxCollider>(), 3 - diagonal},
      {"over everything", {-6, 3, 0}, {1, 0, 0}, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    eng::RaycastHit hit;
    const bool got = eng::Physics::Raycast(c.from, c.dir, &hit, 20, eng::Physics::kDefaultRaycastLayers,
                                           c.triggers ? eng::QueryTriggers::Collide : eng::QueryTriggers::Ignore);
    ASSERT_EQ(got, c.want != nullptr) << c.name;
    if (!got) continue;
    EXPECT_EQ(hit.collider, c.want) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
  }
  auto all = eng::Physics::RaycastAll({-6, 1, 0}, {1, 0, 0}, 20);
  ASSERT_EQ(all.size(), 3u);  // the trigger, the capsule, the wall
  EXPECT_NEAR(all[1].distance, 5.7f, 1e-4f);
  EXPECT_NEAR(all[2].distance, 11 - diagonal, 1e-4f);
}

}  // namespace
