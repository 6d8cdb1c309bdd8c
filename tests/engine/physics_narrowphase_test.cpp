// The engine's closed-form narrow phase against Bullet's GJK: capsules on triangle meshes
// (contacts on the same configurations, and bodies resting, stacked and sliding on a mesh
// as they do with Bullet's path) and trigger boxes overlapping.
#include <gtest/gtest.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/capsule_mesh.h"
#include "engine/physics/world.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::CapsuleCollider;
using eng::Object;
using eng::Quaternion;
using eng::Rigidbody;
using eng::Vector3;

// ---- segment against triangle ----

// Whether q lies on the triangle, within `tolerance`: in its plane and inside its edges.
bool OnTriangle(const btVector3& q, const btVector3 tri[3], btScalar tolerance) {
  const btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]).normalized();
  if (std::abs(n.dot(q - tri[0])) > tolerance) return false;
  for (int i = 0; i < 3; ++i) {
    const btVector3 edge = tri[(i + 1) % 3] - tri[i];
    if (n.cross(edge).normalized().dot(q - tri[i]) < -tolerance) return false;
  }
  return true;
}

// Bullet's GJK stops early on some thin configurations, so it bounds the distance from
// above: the closed form must never be farther, and its points must be real ones.
TEST(CapsuleMeshClosest, GivesPointsOnBothAndIsNeverFartherThanGjk) {
  std::mt19937 rng(7);
  auto value = [&](float range) { return (static_cast<float>(rng()) / static_cast<float>(rng.max()) * 2 - 1) * range; };
  auto point = [&](float range) { return btVector3(value(range), value(range), value(range)); };
  int apart = 0, crossing = 0, same = 0;
  for (int k = 0; k < 2000; ++k) {
    btVector3 tri[3] = {point(1), point(1), point(1)};
    btVector3 p0 = point(1.5f), p1 = point(1.5f);
    if (k % 5 == 0) p1 = p0 + (tri[1] - tri[0]) * 0.7f;  // parallel to an edge and the face
    if ((tri[1] - tri[0]).cross(tri[2] - tri[0]).length() < 0.05f) continue;
    btScalar s;
    btVector3 q;
    const btScalar d = std::sqrt(eng::detail::SegmentTriangleClosest(p0, p1, tri, &s, &q));
    ASSERT_GE(s, 0);
    ASSERT_LE(s, 1);
    EXPECT_NEAR((p0 + (p1 - p0) * s - q).length(), d, 1e-5f) << k;
    EXPECT_TRUE(OnTriangle(q, tri, 1e-5f)) << k;
    btCapsuleShape core(0.1f, (p1 - p0).length());
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    // The capsule stands along y: turn y onto the segment.
    const btVector3 axis = (p1 - p0).normalized(), up(0, 1, 0);
    const btVector3 turn = up.cross(axis);
    const btQuaternion q_turn =
        turn.length2() < 1e-12f ? btQuaternion::getIdentity()
                                : btQuaternion(turn.normalized(), std::acos(std::clamp(up.dot(axis), -1.0f, 1.0f)));
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(&core, btTransform(q_turn, (p0 + p1) * 0.5f), &triangle, btTransform::getIdentity(),
                                  btVector3(1, 0, 0), r)) {
      ++apart;
      EXPECT_LT(d, r.distance + 2e-4f) << k;
      same += std::abs(d - r.distance) < 2e-4f;
    } else {
      ++crossing;
      EXPECT_LT(d, 2e-4f) << k;
    }
  }
  EXPECT_GT(apart, 1000);
  EXPECT_GT(crossing, 20);
  EXPECT_GT(same, apart * 99 / 100);
}

// ---- contacts against Bullet's ----

struct Point {
  btVector3 normal;   // from the mesh towards the capsule
  btVector3 on_mesh;  // world space
  btScalar depth;
};

// A capsule and a 4 x 4 quad of two triangles (a unit quad scaled by 2, as MeshCollider
// makes its shapes) in a collision world of their own: one detection pass, with Bullet's
// algorithm or the engine's.
std::vector<Point> Contacts(const btTransform& capsule_pose, const btTransform& mesh_pose, bool ours,
                            bool capsule_first) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  if (ours) eng::detail::UseCapsuleMeshContacts(dispatcher, true);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  std::vector<btScalar> points{-1, 0, -1, 1, 0, -1, -1, 0, 1, 1, 0, 1};
  std::vector<int> indices{0, 2, 1, 1, 2, 3};
  btTriangleIndexVertexArray array(2, indices.data(), 3 * sizeof(int), 4, points.data(), 3 * sizeof(btScalar));
  btBvhTriangleMeshShape tree(&array, true);
  btScaledBvhTriangleMeshShape mesh(&tree, btVector3(2, 1, 2));
  btCapsuleShape capsule(0.3f, 1.2f);
  btCollisionObject c, m;
  c.setCollisionShape(&capsule);
  c.setWorldTransform(capsule_pose);
  c.setCollisionFlags(0);  // not static, so the pair is looked at
  m.setCollisionShape(&mesh);
  m.setWorldTransform(mesh_pose);
  btCollisionObject* order[2] = {&c, &m};
  if (!capsule_first) std::swap(order[0], order[1]);
  for (btCollisionObject* o : order) world.addCollisionObject(o);
  world.performDiscreteCollisionDetection();
  std::vector<Point> out;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
    const bool mesh_second = pm->getBody1() == &m;
    for (int k = 0; k < pm->getNumContacts(); ++k) {
      const btManifoldPoint& p = pm->getContactPoint(k);
      out.push_back({mesh_second ? p.m_normalWorldOnB : -p.m_normalWorldOnB,
                     mesh_second ? p.getPositionWorldOnB() : p.getPositionWorldOnA(), p.getDistance()});
    }
  }
  for (btCollisionObject* o : order) world.removeCollisionObject(o);
  return out;
}

// A capsule given by its lower core end, in the quad's frame (y up, the quad at y = 0,
// its seam the line x + z = 0).
struct Case {
  const char* name;
  btVector3 lower_end;
  btVector3 axis;     // the core's direction, lower end to upper
  btScalar depth;     // expected, of the deepest point
  bool free_point;    // the closest point is anywhere along a line (parallel to the face)
};

const Case kCases[] = {
    {"resting", {-0.7f, 0.29f, -0.6f}, {0, 1, 0}, -0.01f, false},
    {"tilted", {-0.6f, 0.28f, -0.7f}, {-0.574f, 0.819f, 0}, -0.02f, false},
    {"on an edge", {2.2f, 0.15f, 0.4f}, {0, 1, 0}, 0.25f - 0.3f, false},
    {"on a vertex", {2.15f, 0.1f, 2.2f}, {0, 1, 0}, std::sqrt(0.0225f + 0.01f + 0.04f) - 0.3f, false},
    {"penetrating deeply", {-0.7f, -0.1f, -0.6f}, {0, 1, 0}, -0.4f, false},
    {"parallel to a face", {-1.2f, 0.295f, -1.0f}, {1, 0, 0}, -0.005f, true},
    {"lying across the seam", {-0.4f, 0.29f, 0.1f}, {1, 0, 0}, -0.01f, true},
    {"tilted across the seam", {-0.3f, 0.28f, 0.2f}, {0.7f, 0.3f, 0.648f}, -0.02f, false},
};

btTransform CapsulePose(const Case& c, const btTransform& mesh_pose) {
  const btVector3 axis = c.axis.normalized(), up(0, 1, 0);
  btQuaternion turn = btQuaternion::getIdentity();
  if ((axis - up).length2() > 1e-10f) turn = btQuaternion(up.cross(axis).normalized(), std::acos(up.dot(axis)));
  return mesh_pose * btTransform(turn, c.lower_end + axis * 0.6f);
}

// Distance from p to the segment a-b.
btScalar ToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar t = ab.length2() > 0 ? std::clamp((p - a).dot(ab) / ab.length2(), btScalar(0), btScalar(1)) : 0;
  return (p - (a + ab * t)).length();
}

TEST(CapsuleMeshContacts, MatchBulletsOwnOnTheSameConfigurations) {
  const btTransform poses[] = {
      btTransform::getIdentity(),
      btTransform(btQuaternion(btVector3(1, 2, 0.5f).normalized(), 0.45f), btVector3(3, -1, 2)),
  };
  constexpr btScalar kDepth = 1e-3f, kPlace = 2e-3f;
  for (const Case& c : kCases)
    for (const btTransform& mesh_pose : poses)
      for (bool capsule_first : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (capsule_first ? ", capsule first" : ", mesh first") +
                     (&mesh_pose == poses ? "" : ", mesh turned"));
        const btTransform pose = CapsulePose(c, mesh_pose);
        const std::vector<Point> bullet = Contacts(pose, mesh_pose, false, capsule_first);
        const std::vector<Point> ours = Contacts(pose, mesh_pose, true, capsule_first);
        ASSERT_FALSE(bullet.empty());
        ASSERT_FALSE(ours.empty());
        EXPECT_LE(ours.size(), 4u);
        auto deepest = [](const std::vector<Point>& v) {
          return *std::min_element(v.begin(), v.end(), [](const Point& a, const Point& b) { return a.depth < b.depth; });
        };
        const Point b = deepest(bullet), o = deepest(ours);
        EXPECT_NEAR(b.depth, c.depth, kDepth);
        EXPECT_NEAR(o.depth, b.depth, kDepth);
        EXPECT_GT(o.normal.dot(b.normal), 0.999f);
        // Where the closest point is not one point, Bullet's lies on the line of ours.
        btVector3 from = ours[0].on_mesh, to = ours[0].on_mesh;
        for (const Point& p : ours)
          for (const Point& q : ours)
            if ((p.on_mesh - q.on_mesh).length2() > (from - to).length2()) from = p.on_mesh, to = q.on_mesh;
        // Every point Bullet finds, ours has.
        for (const Point& p : bullet) {
          bool found = false;
          for (const Point& q : ours)
            found = found || (std::abs(p.depth - q.depth) < kDepth && p.normal.dot(q.normal) > 0.995f &&
                              (c.free_point || (p.on_mesh - q.on_mesh).length() < kPlace));
          EXPECT_TRUE(found) << "depth " << p.depth;
          if (c.free_point) {
            EXPECT_LT(ToSegment(p.on_mesh, from, to), kPlace);
          }
        }
      }
}

TEST(CapsuleMeshContacts, ACapsuleLyingOnAFaceTouchesAtBothEnds) {
  const btTransform pose = CapsulePose(kCases[5], btTransform::getIdentity());
  std::vector<Point> ours = Contacts(pose, btTransform::getIdentity(), true, true);
  ASSERT_EQ(ours.size(), 2u);
  std::sort(ours.begin(), ours.end(), [](const Point& a, const Point& b) { return a.on_mesh.x() < b.on_mesh.x(); });
  EXPECT_NEAR(ours[0].on_mesh.x(), -1.2f, 1e-4f);
  EXPECT_NEAR(ours[1].on_mesh.x(), 0.0f, 1e-4f);
  for (const Point& p : ours) {
    EXPECT_NEAR(p.depth, -0.005f, 1e-5f);
    EXPECT_NEAR(p.normal.y(), 1, 1e-6f);
    EXPECT_NEAR(p.on_mesh.y(), 0, 1e-6f);
  }
}

// ---- boxes overlapping ----

TEST(TriggerBoxes, SeparatingAxesAgreeWithGjk) {
  std::mt19937 rng(11);
  auto value = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng()) / static_cast<float>(rng.max()); };
  auto turn = [&] {
    btQuaternion q(value(-1, 1), value(-1, 1), value(-1, 1), value(-1, 1));
    return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
  };
  int counts[3] = {0, 0, 0};  // unsure, apart, overlapping
  for (int k = 0; k < 4000; ++k) {
    // Blades and crates, turned every way or lined up (parallel edges).
    const bool lined_up = k % 4 == 0;
    btBoxShape a(btVector3(value(0.02f, 0.6f), value(0.02f, 0.6f), value(0.02f, 0.6f)));
    btBoxShape b(btVector3(value(0.02f, 0.6f), value(0.02f, 0.6f), value(0.02f, 0.6f)));
    const btTransform ta(lined_up ? btQuaternion::getIdentity() : turn(), btVector3(value(-1, 1), 0, 0));
    const btTransform tb(lined_up ? btQuaternion::getIdentity() : turn(),
                         btVector3(value(-1, 1), value(-1, 1), value(-1, 1)));
    const int sure = eng::detail::BoxesOverlap(a, ta, b, tb);
    ++counts[sure + 1];
    if (sure < 0) continue;
    btGjkEpaSolver2::sResults r;
    const bool inside = !btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), r);
    const btScalar reach = a.getMargin() + b.getMargin();
    if (!inside && std::abs(r.distance - reach) < 1e-4f) continue;  // on the edge: either is right
    EXPECT_EQ(sure == 1, inside || r.distance <= reach) << k << " distance " << r.distance;
  }
  EXPECT_GT(counts[1], 1000);
  EXPECT_GT(counts[2], 500);
  EXPECT_LT(counts[0], 4000 / 20) << "GJK is asked for few pairs";
}

// GJK can stop early and so overstate a distance; the closed form never may.
TEST(TriggerBoxes, CapsuleToBoxDistanceIsNeverMoreThanGjks) {
  std::mt19937 rng(13);
  auto value = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng()) / static_cast<float>(rng.max()); };
  auto turn = [&] {
    btQuaternion q(value(-1, 1), value(-1, 1), value(-1, 1), value(-1, 1));
    return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
  };
  int apart = 0, same = 0, inside = 0;
  for (int k = 0; k < 4000; ++k) {
    const bool lined_up = k % 4 == 0;  // the core parallel to a face, or along an axis
    btCapsuleShape capsule(value(0.05f, 0.4f), value(0, 1.5f));
    btBoxShape box(btVector3(value(0.02f, 0.6f), value(0.02f, 0.6f), value(0.02f, 0.6f)));
    const btTransform tc(lined_up ? btQuaternion::getIdentity() : turn(), btVector3(value(-1.5f, 1.5f), 0, 0));
    const btTransform tb(lined_up ? btQuaternion::getIdentity() : turn(),
                         btVector3(value(-1, 1), value(-1, 1), value(-1, 1)));
    const btScalar d = eng::detail::CapsuleBoxDistance(capsule, tc, box, tb);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(&capsule, tc, &box, tb, tb.getOrigin() - tc.getOrigin(), r)) {
      ++apart;
      EXPECT_LT(d, r.distance + 2e-4f) << k;
      same += std::abs(d - r.distance) < 2e-4f;
    } else {
      ++inside;
      EXPECT_LT(d, 2e-4f) << k;
    }
  }
  EXPECT_GT(apart, 1000);
  EXPECT_GT(inside, 100);
  EXPECT_GT(same, apart * 99 / 100);
}

// Weapon boxes over the ground: separating axes against the triangle, GJK only between.
TEST(TriggerBoxes, BoxAgainstTriangleAgreesWithGjk) {
  std::mt19937 rng(17);
  auto value = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng()) / static_cast<float>(rng.max()); };
  auto turn = [&] {
    btQuaternion q(value(-1, 1), value(-1, 1), value(-1, 1), value(-1, 1));
    return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
  };
  int counts[3] = {0, 0, 0};  // unsure, apart, overlapping
  for (int k = 0; k < 4000; ++k) {
    // Ground-like triangles, flat or tilted, and every fourth box lined up with the axes.
    const bool lined_up = k % 4 == 0;
    btVector3 tri[3] = {btVector3(value(-1, 0), value(-0.2f, 0.2f), value(-1, 0)),
                        btVector3(value(-1, 0), value(-0.2f, 0.2f), value(0, 1)),
                        btVector3(value(0, 1), value(-0.2f, 0.2f), value(-1, 1))};
    if (k % 7 == 0) tri[1] = tri[0] + (tri[2] - tri[0]) * 0.5f;  // no face: a line
    const btScalar margin = k % 3 == 0 ? 0.04f : 0;
    btBoxShape box(btVector3(value(0.02f, 0.6f), value(0.02f, 0.6f), value(0.02f, 0.6f)));
    const btTransform tb(lined_up ? btQuaternion::getIdentity() : turn(),
                         btVector3(value(-1, 1), value(-0.8f, 0.8f), value(-1, 1)));
    const int sure = eng::detail::BoxTriangleOverlap(box, tb, tri, margin);
    ++counts[sure + 1];
    if (sure < 0) continue;
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(margin);
    btGjkEpaSolver2::sResults r;
    const bool inside = !btGjkEpaSolver2::Distance(&box, tb, &triangle, btTransform::getIdentity(),
                                                   btVector3(0, 1, 0), r);
    const btScalar reach = box.getMargin() + margin;
    if (!inside && std::abs(r.distance - reach) < 1e-4f) continue;  // on the edge: either is right
    EXPECT_EQ(sure == 1, inside || r.distance <= reach) << k << " distance " << r.distance;
  }
  EXPECT_GT(counts[1], 1000);
  EXPECT_GT(counts[2], 500);
  EXPECT_LT(counts[0], 4000 / 10) << "GJK is asked for few pairs";
}

// ---- bodies on a mesh ----

// The same scene run with the engine's contacts and with Bullet's own.
class CapsuleMeshBodiesTest : public test::EngineTest {
 protected:
  void TearDown() override {
    UseOurs(true);
    test::EngineTest::TearDown();
  }
  static void UseOurs(bool on) {
    auto* dispatcher = static_cast<btCollisionDispatcher*>(eng::detail::World::Get().world().getDispatcher());
    eng::detail::UseCapsuleMeshContacts(*dispatcher, on);
  }
  // A flat mesh ground of 4 x 4 cells of 2.5, turned about z by `slope` degrees.
  Object* Ground(float slope = 0, float friction = 0.6f) {
    std::vector<Vector3> v;
    std::vector<int> idx;
    for (int z = 0; z <= 4; ++z)
      for (int x = 0; x <= 4; ++x) v.push_back({x * 2.5f - 5, 0, z * 2.5f - 5});
    for (int z = 0; z < 4; ++z)
      for (int x = 0; x < 4; ++x) {
        int a = z * 5 + x, b = a + 1, c = a + 5, d = c + 1;
        idx.insert(idx.end(), {a, c, b, b, c, d});
      }
    Object* o = Make("ground");
    o->transform().SetRotation(Quaternion::Euler(0, 0, slope));
    auto* mesh = o->AddComponent<eng::MeshCollider>();
    mesh->SetTriangles(v, idx);
    auto m = std::make_shared<eng::PhysicMaterial>("ground");
    m->staticFriction = m->dynamicFriction = friction;
    m->frictionCombine = eng::PhysicMaterialCombine::Minimum;
    mesh->SetSharedMaterial(m);
    return o;
  }
  // A soldier's capsule (radius 0.3, 1.8 tall, standing on its transform) or a lying one
  // (direction 0 or 2, its transform at the middle).
  Rigidbody* Capsule(const Vector3& at, int direction = 1, int constraints = eng::kFreezeRotation) {
    Object* o = Make("capsule");
    o->transform().SetPosition(at);
    auto* cap = o->AddComponent<CapsuleCollider>();
    cap->radius = 0.3f;
    cap->height = 1.8f;
    cap->direction = direction;
    cap->center = direction == 1 ? Vector3(0, 0.9f, 0) : Vector3::zero();
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(70);
    body->SetConstraints(constraints);
    return body;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }
};

TEST_F(CapsuleMeshBodiesTest, SoldiersRestOnTheGroundWhereverTheyStand) {
  // In a cell, on a cell's seam, on a grid line and on a grid vertex.
  const Vector3 places[] = {{0.8f, 0.3f, 1.1f}, {3.75f, 0.3f, 3.75f}, {-2.5f, 0.3f, 0.7f}, {0, 0.3f, -2.5f}};
  std::vector<float> heights[2];
  for (bool ours : {false, true}) {
    eng::Runtime::Reset();
    UseOurs(ours);
    Ground();
    std::vector<Rigidbody*> bodies;
    for (const Vector3& p : places) bodies.push_back(Capsule(p));
    // One with a shield: the capsule is a child of the body's compound.
    Rigidbody* shielded = Capsule({-3.2f, 0.3f, -3.3f});
    Object* shield = Make("shield", shielded->transform());
    shield->transform().SetLocalPosition({0, 1.2f, 0.4f});
    shield->AddComponent<eng::BoxCollider>()->size = {0.6f, 0.8f, 0.05f};
    bodies.push_back(shielded);
    Seconds(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
      SCOPED_TRACE(std::string(ours ? "ours " : "Bullet's ") + std::to_string(i));
      Vector3 p = bodies[i]->transform()->position();
      heights[ours].push_back(p.y);
      EXPECT_NEAR(p.y, 0, 0.02f);
      if (i < std::size(places)) {
        EXPECT_NEAR(p.x, places[i].x, 5e-3f);
        EXPECT_NEAR(p.z, places[i].z, 5e-3f);
      }
      EXPECT_LT(bodies[i]->velocity().magnitude(), 0.05f);
    }
  }
  for (size_t i = 0; i < heights[0].size(); ++i) EXPECT_NEAR(heights[1][i], heights[0][i], 5e-3f) << i;
}

// Notes the colliders its triggers stayed in, as a weapon does.
class StayRecorder : public eng::Behaviour, public eng::ContactReceiver {
 public:
  std::vector<std::string> stays;
  void OnTriggerStay(eng::Collider& other) override { stays.push_back(other.gameObject()->name.str()); }
};

TEST_F(CapsuleMeshBodiesTest, TriggersOverTheGroundStayInItOnlyWhereTheyReachIt) {
  struct Case {
    const char* name;
    int shape;  // 0 box 0.1 x 1 x 0.1, 1 capsule radius 0.2 height 1, 2 sphere radius 0.2
    Vector3 at;
    Vector3 euler;
    bool stays;
  };
  const Case cases[] = {
      {"a blade above the ground", 0, {0.3f, 0.6f, 0.2f}, {0, 0, 0}, false},
      {"a blade into the ground", 0, {0.3f, 0.45f, 0.2f}, {0, 0, 0}, true},
      {"a blade lying on it", 0, {0.3f, 0.04f, 0.2f}, {0, 0, 90}, true},
      {"a blade lying just above it", 0, {0.3f, 0.07f, 0.2f}, {0, 0, 90}, false},
      {"a tilted blade's corner in it, over a seam", 0, {2.5f, 0.44f, 2.5f}, {0, 45, 30}, true},
      {"a tilted blade's corner just above", 0, {2.5f, 0.48f, 2.5f}, {0, 45, 30}, false},
      {"a blade off the edge of the ground", 0, {6, 0.3f, 0}, {0, 0, 0}, false},
      {"a blade below the ground", 0, {0.3f, -0.6f, 0.2f}, {0, 0, 0}, false},
      {"a capsule standing in it", 1, {0.3f, 0.45f, 0.2f}, {0, 0, 0}, true},
      {"a capsule above it", 1, {0.3f, 0.55f, 0.2f}, {0, 0, 0}, false},
      {"a ball in it", 2, {-1, 0.15f, -1}, {0, 0, 0}, true},
      {"a ball above it", 2, {-1, 0.25f, -1}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Runtime::Reset();
    Ground();
    // Carried by a kinematic body, as a soldier's weapon is.
    Object* holder = Make("holder");
    holder->transform().SetPosition(c.at);
    holder->transform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
    holder->AddComponent<Rigidbody>()->SetKinematic(true);
    Object* part = Make("part", &holder->transform());
    eng::Collider* collider = nullptr;
    if (c.shape == 0) {
      auto* box = part->AddComponent<eng::BoxCollider>();
      box->size = {0.1f, 1, 0.1f};
      collider = box;
    } else if (c.shape == 1) {
      auto* cap = part->AddComponent<CapsuleCollider>();
      cap->radius = 0.2f;
      cap->height = 1;
      collider = cap;
    } else {
      auto* ball = part->AddComponent<eng::SphereCollider>();
      ball->radius = 0.2f;
      collider = ball;
    }
    collider->is_trigger = true;
    auto* recorder = part->AddComponent<StayRecorder>();
    Frames(3, 0.02);
    EXPECT_EQ(recorder->stays, c.stays ? std::vector<std::string>(3, "ground") : std::vector<std::string>());
  }
}

TEST_F(CapsuleMeshBodiesTest, ACrateRestsOnTwoLyingCapsules) {
  Vector3 end[2][3];
  for (bool ours : {false, true}) {
    SCOPED_TRACE(ours ? "ours" : "Bullet's");
    eng::Runtime::Reset();
    UseOurs(ours);
    Ground();
    Rigidbody* left = Capsule({-0.6f, 0.32f, 0.3f}, 2, eng::kFreezeNone);
    Rigidbody* right = Capsule({0.6f, 0.32f, 0.3f}, 2, eng::kFreezeNone);
    Object* crate = Make("crate");
    crate->transform().SetPosition({0, 0.75f, 0.3f});
    crate->AddComponent<eng::BoxCollider>()->size = {2, 0.2f, 1};
    crate->AddComponent<Rigidbody>()->SetMass(20);
    Seconds(3);
    end[ours][0] = left->transform()->position();
    end[ours][1] = right->transform()->position();
    end[ours][2] = crate->transform().position();
    EXPECT_NEAR(end[ours][0].y, 0.3f, 0.02f);
    EXPECT_NEAR(end[ours][1].y, 0.3f, 0.02f);
    EXPECT_NEAR(end[ours][2].y, 0.7f, 0.03f);
    EXPECT_NEAR(end[ours][2].x, 0, 0.05f) << "the crate stays on the logs";
    // Still lying along z.
    EXPECT_LT(std::abs((left->transform()->rotation() * Vector3(0, 0, 1)).y), 0.05f);
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
  }
  for (int i = 0; i < 3; ++i) EXPECT_LT((end[1][i] - end[0][i]).magnitude(), 0.03f) << i;
}

TEST_F(CapsuleMeshBodiesTest, ASoldierSlidesDownASlipperySlopeAndStaysOnARoughOne) {
  const float slope = 20;
  const Vector3 down_slope = Quaternion::Euler(0, 0, slope) * Vector3(-1, 0, 0);
  float slid[2] = {0, 0};
  for (bool ours : {false, true}) {
    for (float friction : {0.1f, 1.0f}) {
      SCOPED_TRACE(std::string(ours ? "ours" : "Bullet's") + " friction " + std::to_string(friction));
      eng::Runtime::Reset();
      UseOurs(ours);
      Ground(slope, friction);
      const Vector3 start = Quaternion::Euler(0, 0, slope) * Vector3(1, 0.31f, 0.5f);
      Rigidbody* body = Capsule(start);
      Seconds(0.5f);  // settles on the slope
      const Vector3 settled = body->transform()->position();
      Seconds(1);
      const float along = Vector3::Dot(body->transform()->position() - settled, down_slope);
      if (friction > 0.5f) {
        EXPECT_LT(std::abs(along), 0.02f);
      } else {
        slid[ours] = along;
        EXPECT_GT(along, 0.5f);
      }
    }
  }
  EXPECT_NEAR(slid[1], slid[0], 0.05f * slid[0]);
}

}  // namespace
