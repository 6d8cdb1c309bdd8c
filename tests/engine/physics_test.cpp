// Colliders and ray casts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::MeshCollider;
using eng::Object;
using eng::Quaternion;
using eng::RaycastHit;
using eng::SphereCollider;
using eng::Vector3;
namespace Physics = eng::Physics;

// The two non-finite values feed the refusal cases: NaN must be refused wherever it turns up,
// while infinity is a fair reach for a ray but not a fair origin or box size.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Bullet's convex casts land within about 1e-3 of the surface.
constexpr float kTol = 2e-3f;

// A miss leaves the collider null, so it reads as "(none)" and a table can state "no hit" as just
// another expected name.
std::string NameOf(const RaycastHit& h) { return h.collider ? h.collider->gameObject()->name : "(none)"; }

// The tolerance holds for each axis on its own, not for the distance between the points. A NaN
// component fails the check whatever the tolerance is, because no comparison with NaN is true.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// A quad of side 20 at y = 0 (two triangles).
const std::vector<Vector3> kQuad{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
// Both triangles share the diagonal from corner 0 to corner 2, and with this order the cross
// product of their edges points up. kRamp lists its corners in the same order, so the same indices
// fit both meshes.
const std::vector<int> kQuadIndices{0, 1, 2, 0, 2, 3};
// A ramp rising half a unit per unit of x.
const std::vector<Vector3> kRamp{{-10, -5, -10}, {-10, -5, 10}, {10, 5, 10}, {10, 5, -10}};

// The helpers build one named object with one collider and hand back the collider. Tests tell hits
// apart by the object's name or by that pointer.
class PhysicsTest : public test::EngineTest {
 protected:
  // The size is the full edge length, not half of it: a unit box at y = 3 spans 2.5 to 3.5. The
  // expected heights in the tests follow from this.
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1}, int layer = 0) {
    Object* o = Make(name);
    o->layer = layer;
    o->transform().SetPosition(position);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  // The object stays where Make puts it, so the vertices serve as world coordinates until a test
  // poses the object. A mesh that SetTriangles refuses is not reported here; tests look at the log
  // and at triangles() for that.
  MeshCollider* Mesh(const std::string& name, const std::vector<Vector3>& vertices,
                     const std::vector<int>& indices = kQuadIndices) {
    auto* m = Make(name)->AddComponent<MeshCollider>();
    m->SetTriangles(vertices, indices);
    return m;
  }
  // What the game's ground probe does: straight down from `rise` above pos, the hit point
  // or pos itself.
  static Vector3 GroundBelow(const Vector3& pos, float rise, float reach) {
    RaycastHit hit;
    // The reach counts from the raised start, so ground is found only down to reach - rise below
    // pos: with a rise of 1 and a reach of 10, that is 9 units.
    if (Physics::Raycast(Vector3(pos.x, pos.y + rise, pos.z), Vector3::down(), &hit, reach)) return hit.point;
    return pos;
  }
};

// Three unit boxes stand in a column at y = 0, 3 and 6. Rays from outside and from the gaps
// between them must stop at the first face in their own direction, whichever box was added first.
TEST_F(PhysicsTest, NearestOfSeveralHits) {
  // Made out of order, so the nearest is not simply the first or the last added.
  Box("middle", {0, 3, 0});
  Box("low", {0, 0, 0});
  Box("high", {0, 6, 0});
  struct Case {
    const char* name;
    Vector3 origin, direction;
    const char* hit;
    float y;
  };
  // Each y is the box's middle plus or minus half its size. A ray going up from y = 1 starts above
  // the low box, whose top is at 0.5, and so meets the middle box's underside at 2.5.
  const Case cases[] = {
      {"down from above", {0.2f, 10, 0.1f}, Vector3::down(), "high", 6.5f},
      {"up from below", {0.2f, -10, 0.1f}, Vector3::up(), "low", -0.5f},
      {"down from between", {0.2f, 5, 0.1f}, Vector3::down(), "middle", 3.5f},
      {"up from between", {0.2f, 1, 0.1f}, Vector3::up(), "middle", 2.5f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit)) << c.name;
    EXPECT_EQ(NameOf(hit), c.hit) << c.name;
    ExpectNear(hit.point, Vector3(c.origin.x, c.y, c.origin.z), kTol, c.name);
    // The rays run square onto the faces, so the normal is exactly the reversed direction. This
    // would not hold for a slanting ray.
    ExpectNear(hit.normal, -c.direction, 1e-4f, c.name);
    EXPECT_NEAR(hit.distance, std::fabs(c.origin.y - c.y), kTol) << c.name;
    EXPECT_EQ(hit.transform(), hit.collider->transform()) << c.name;
  }
}

TEST_F(PhysicsTest, RaysAgainstOneBox) {
  Box("box", {0, 1, 0}, {2, 2, 2});  // x and z -1..1, y 0..2
  // The direction is deliberately not of unit length. From (4, 1.3, 0.5) the ray covers 3 units of
  // x to reach the side at x = 1 and climbs 0.3 on the way, which gives the expected point y =
  // 1.6.
  const Vector3 slant = Vector3(-1, 0.1f, 0);
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float reach;
    bool hit;
    Vector3 point, normal;
  };
  // From y = 5 the top at y = 2 is 3 away, so reaches of 2.99 and 3.01 lie on either side of the
  // limit. Starting at kMaxRayReach + 10 leaves the top kMaxRayReach + 8 away, so even an infinite
  // reach must miss it.
  const Case cases[] = {
      {"down onto the top", {0.3f, 5, 0.2f}, Vector3::down(), kInf, true, {0.3f, 2, 0.2f}, Vector3::up()},
      {"unnormalised direction", {0.3f, 5, 0.2f}, {0, -7, 0}, kInf, true, {0.3f, 2, 0.2f}, Vector3::up()},
      {"slanting onto a side", {4, 1.3f, 0.5f}, slant, kInf, true, {1, 1.6f, 0.5f}, Vector3::right()},
      {"reach just short", {0.3f, 5, 0.2f}, Vector3::down(), 2.99f, false, {}, {}},
      {"reach just enough", {0.3f, 5, 0.2f}, Vector3::down(), 3.01f, true, {0.3f, 2, 0.2f}, Vector3::up()},
      {"from far off", {0.3f, 5000, 0.2f}, Vector3::down(), kInf, true, {0.3f, 2, 0.2f}, Vector3::up()},
      {"infinity is cut to the longest reach",
       {0.3f, Physics::kMaxRayReach + 10, 0.2f},
       Vector3::down(),
       kInf,
       false,
       {},
       {}},
      {"pointing away", {0.3f, 5, 0.2f}, Vector3::up(), kInf, false, {}, {}},
      {"beside the box", {1.5f, 5, 0}, Vector3::down(), kInf, false, {}, {}},
      // Bullet reports nothing for a ray that starts inside a convex shape, in any direction.
      {"from inside, down", {0.3f, 1, 0.2f}, Vector3::down(), kInf, false, {}, {}},
      {"from inside, up", {0.3f, 1, 0.2f}, Vector3::up(), kInf, false, {}, {}},
      {"zero reach", {0.3f, 5, 0.2f}, Vector3::down(), 0, false, {}, {}},
      {"negative reach", {0.3f, 5, 0.2f}, Vector3::down(), -1, false, {}, {}},
      {"NaN reach", {0.3f, 5, 0.2f}, Vector3::down(), kNaN, false, {}, {}},
      {"zero direction", {0.3f, 5, 0.2f}, Vector3::zero(), kInf, false, {}, {}},
      {"NaN direction", {0.3f, 5, 0.2f}, {0, kNaN, 0}, kInf, false, {}, {}},
      {"NaN origin", {kNaN, 5, 0.2f}, Vector3::down(), kInf, false, {}, {}},
      {"infinite origin", {0.3f, kInf, 0.2f}, Vector3::down(), kInf, false, {}, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    hit.distance = 99;  // a miss resets it
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, &hit, c.reach), c.hit) << c.name;
    // The overload without a RaycastHit must give the same answer, including for the refused
    // inputs.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.reach), c.hit) << c.name;
    if (!c.hit) {
      EXPECT_EQ(hit.collider, nullptr) << c.name;
      EXPECT_EQ(hit.distance, 0) << c.name;
      continue;
    }
    ExpectNear(hit.point, c.point, kTol, c.name);
    ExpectNear(hit.normal, c.normal, 1e-4f, c.name);
    // Distance is in world units whatever the length of the direction: for the direction (0, -7,
    // 0) it must be 3, not 3 / 7.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, c.point), kTol) << c.name;
  }
}

// The ray starts at the centre of the first box. That box must neither be reported nor end the
// search, so the hit is the underside of the box above, at 5 - 0.5 = 4.5.
TEST_F(PhysicsTest, RayFromInsideABoxGoesOnToTheNext) {
  Box("around", {0, 0, 0}, {2, 2, 2});
  Box("above", {0, 5, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::up(), &hit));
  EXPECT_EQ(NameOf(hit), "above");
  EXPECT_NEAR(hit.point.y, 4.5f, kTol);
}

TEST_F(PhysicsTest, LayerMasks) {
  BoxCollider* top = Box("top", {0, 6, 0}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  BoxCollider* middle = Box("middle", {0, 3, 0}, {1, 1, 1}, 5);
  Box("bottom", {0, 0, 0}, {1, 1, 1}, 0);
  struct Case {
    const char* name;
    int mask;
    std::function<void()> before;
    const char* hit;
  };
  // The ray comes from above, so the expected name is the highest box whose layer bit is in the
  // mask. Layer 31 uses the sign bit of the int, which makes that mask a negative number that must
  // still select its layer.
  const Case cases[] = {
      {"default skips the ignore-raycast layer", Physics::kDefaultRaycastLayers, nullptr, "middle"},
      {"every layer", ~0, nullptr, "top"},
      {"only the ignore-raycast layer", 1 << Physics::kIgnoreRaycastLayer, nullptr, "top"},
      {"only layer 0", 1 << 0, nullptr, "bottom"},
      {"layers 0 and 5", (1 << 0) | (1 << 5), nullptr, "middle"},
      {"no layer", 0, nullptr, "(none)"},
      {"layer changed after creation", Physics::kDefaultRaycastLayers,
       [&] { middle->gameObject()->layer = Physics::kIgnoreRaycastLayer; }, "bottom"},
      {"layer 31", 1 << 31, [&] { top->gameObject()->layer = 31; }, "top"},
  };
  // The cases change layers on shared boxes, so both layers are set back first; otherwise one case
  // would leak into the next. No frame runs between the write and the ray, so the query has to
  // work with the layer as it is now.
  for (const Case& c : cases) {
    top->gameObject()->layer = Physics::kIgnoreRaycastLayer;
    middle->gameObject()->layer = 5;
    if (c.before) c.before();
    RaycastHit hit;
    // The result is not checked here because a miss shows up as "(none)" in the name.
    Physics::Raycast({0, 10, 0}, Vector3::down(), &hit, kInf, c.mask);
    EXPECT_EQ(NameOf(hit), c.hit) << c.name;
  }
}

// The target hangs above the floor on the ray's path. While it counts it hides the floor, and once
// it is out of the world the ray falls through to "floor", so every case has a definite hit and
// none relies on a miss.
TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
  struct Case {
    const char* name;
    std::function<void(Object* holder, Object* target, BoxCollider* collider)> act;
    const char* hit;
  };
  const Case cases[] = {
      {"as made", [](Object*, Object*, BoxCollider*) {}, "target"},
      {"collider disabled", [](Object*, Object*, BoxCollider* c) { c->SetEnabled(false); }, "floor"},
      {"collider disabled and enabled again",
       [](Object*, Object*, BoxCollider* c) {
         c->SetEnabled(false);
         c->SetEnabled(true);
       },
       "target"},
      {"object inactive", [](Object*, Object* t, BoxCollider*) { t->SetActive(false); }, "floor"},
      {"parent inactive", [](Object* h, Object*, BoxCollider*) { h->SetActive(false); }, "floor"},
      {"parent inactive and active again",
       [](Object* h, Object*, BoxCollider*) {
         h->SetActive(false);
         h->SetActive(true);
       },
       "target"},
      // Destroy takes effect at the end of the frame, as everywhere in the engine.
      {"object destroyed, same frame", [](Object*, Object* t, BoxCollider*) { eng::Destroy(t); }, "target"},
      {"object destroyed, frame over",
       [this](Object*, Object* t, BoxCollider*) {
         eng::Destroy(t);
         // Running frames lets the pending destroy take effect. The same-frame case leaves this
         // out and still expects the target.
         Frames(2, 0.02);
       },
       "floor"},
      {"parent destroyed, frame over",
       [this](Object* h, Object*, BoxCollider*) {
         eng::Destroy(h);
         Frames(2, 0.02);
       },
       "floor"},
      {"collider destroyed, frame over",
       [this](Object*, Object*, BoxCollider* c) {
         eng::Destroy(c);
         Frames(2, 0.02);
       },
       "floor"},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    Box("floor", {0, 0, 0});
    Object* holder = Make("holder");
    BoxCollider* collider = Box("target", {0, 3, 0});
    // With the target under the holder, deactivating or destroying the holder has to reach the
    // collider through the hierarchy.
    collider->transform()->SetParent(&holder->transform());
    c.act(holder, collider->gameObject(), collider);
    RaycastHit hit;
    Physics::Raycast({0, 10, 0}, Vector3::down(), &hit);
    EXPECT_EQ(NameOf(hit), c.hit) << c.name;
  }
}

TEST_F(PhysicsTest, ResetRemovesEveryColliderAndTheWorldGoesOn) {
  Box("box", {0, 0, 0});
  // The first ray proves that the box can be hit at all; without it the miss after the reset would
  // prove nothing.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down()));
  eng::Runtime::Reset();
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down()));
  Box("again", {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(NameOf(hit), "again");
}

// A battle replayed after a reset, with the same seed, must fall out as it did the first
// time: the world keeps no counters or orders from the scene before.
TEST_F(PhysicsTest, AfterAResetThePilePlaysOutAsTheFirstTime) {
  // One run builds the scene from nothing, plays it and returns plain positions. The bodies
  // themselves can't be returned, because the reset between the runs removes them.
  const auto play = [this] {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<eng::Rigidbody*> pile;
    for (int i = 0; i < 24; ++i) {
      // The uneven offsets and growing turns keep the crates from forming a neat column, so the
      // result depends on many contacts. The crates start between y = 1 and 1 + 1.1 * 23 = 26.3.
      BoxCollider* b = Box("crate", {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 4)});
      b->transform()->SetRotation(Quaternion::Euler(7.0f * i, 13.0f * i, 0));
      pile.push_back(b->gameObject()->AddComponent<eng::Rigidbody>());
    }
    // 200 frames of 0.02 s make 4 s of play.
    Frames(200, 0.02);
    std::vector<Vector3> at;
    for (eng::Rigidbody* b : pile) at.push_back(b->transform()->position());
    return at;
  };
  const std::vector<Vector3> first = play();
  eng::Runtime::Reset();
  const std::vector<Vector3> second = play();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // The comparison is exact on purpose. A pile magnifies tiny differences in the order of
    // contacts or in rounding, and a tolerance could hide the first of them.
    EXPECT_EQ(first[i].x, second[i].x) << "crate " << i;
    EXPECT_EQ(first[i].y, second[i].y) << "crate " << i;
    EXPECT_EQ(first[i].z, second[i].z) << "crate " << i;
  }
}

TEST_F(PhysicsTest, ShapesFollowTheirTransform) {
  const Quaternion tilt = Quaternion::Euler(0, 0, 30);
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  struct Case {
    const char* name;
    // The collider is added first and the object posed or the fields written afterwards in most
    // cases, so the shape must be brought up to date rather than fixed when it is added.
    std::function<void(Object*)> make;  // adds the collider and poses the object, after creation
    Vector3 origin;                     // the ray goes straight down
    bool hit;
    Vector3 point, normal;
    const char* log = nullptr;
  };
  const Case cases[] = {
      {"moved after creation",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         o->transform().SetPosition({5, 0, 0});
       },
       {5.2f, 10, 0},
       true,
       {5.2f, 0.5f, 0},
       Vector3::up()},
      {"moved away from the ray",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         o->transform().SetPosition({5, 0, 0});
       },
       {0, 10, 0},
       false,
       {},
       {}},
      {"moved after a query",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         // This query makes the world take in the old pose, so the later move has to replace a
         // shape that is already there.
         Physics::Raycast({0, 10, 0}, Vector3::down());
         o->transform().SetPosition({0, 2, 0});
       },
       {0, 10, 0},
       true,
       {0, 2.5f, 0},
       Vector3::up()},
      {"stood on end",
       [](Object* o) {
         o->AddComponent<BoxCollider>()->size = {4, 1, 1};
         o->transform().SetEulerAngles({0, 0, 90});
       },
       {0.1f, 10, 0},
       true,
       {0.1f, 2, 0},
       Vector3::up()},
      {"tilted plank",
       [&](Object* o) {
         // The plank is 0.1 thick on either side of its middle, measured along its own tilted
         // normal. Straight up, that grows to 0.1 / cos 30 degrees, about 0.115.
         o->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
         o->transform().SetRotation(tilt);
       },
       {0, 10, 0},
       true,
       {0, 0.1f / std::cos(30 * eng::Mathf::Deg2Rad), 0},
       tilt * Vector3::up()},
      {"scaled",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         o->transform().SetLocalScale({1, 4, 1});
       },
       {0, 10, 0},
       true,
       {0, 2, 0},
       Vector3::up()},
      {"mirrored",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         // A negative scale must count by its size: the half width becomes 0.5 * 3 = 1.5, so a ray
         // at x = 1.4 still hits.
         o->transform().SetLocalScale({-3, 1, 1});
       },
       {1.4f, 10, 0},
       true,
       {1.4f, 0.5f, 0},
       Vector3::up()},
      {"under a scaled, moved parent",
       [](Object* o) {
         Object* parent = eng::Runtime::Get().CreateObject("parent");
         o->transform().SetParent(&parent->transform(), false);
         o->transform().SetLocalPosition({0, 1, 0});
         o->AddComponent<BoxCollider>();
         // The parent changes after the child has its collider. The child's centre ends at 1 + 2 *
         // 1 = 3 and its half size at 1, so its top is at 4, and the ray at x = 0.9 would pass an
         // unscaled box.
         parent->transform().SetLocalScale({2, 2, 2});
         parent->transform().SetPosition({0, 1, 0});
       },
       {0.9f, 10, 0},
       true,
       {0.9f, 4, 0},
       Vector3::up()},
      {"centre offset, scaled",
       [](Object* o) {
         o->AddComponent<BoxCollider>()->center = {0, 1, 0};
         // The scale applies to the centre offset as well as to the size: the centre goes to y = 2
         // and the half height to 1, which puts the top at 3.
         o->transform().SetLocalScale({2, 2, 2});
       },
       {0, 10, 0},
       true,
       {0, 3, 0},
       Vector3::up()},
      {"centre offset, turned",
       [&](Object* o) {
         // The offset turns with the object. The expected values go through the same rotation, so
         // the test does not depend on which way a turn about y runs.
         o->AddComponent<BoxCollider>()->center = {3, 0, 0};
         o->transform().SetRotation(turn);
       },
       turn * Vector3(3, 10, 0), true, turn * Vector3(3, 0.5f, 0), Vector3::up()},
      {"sphere takes the largest scale axis",
       [](Object* o) {
         o->AddComponent<SphereCollider>();
         // A sphere can't become an ellipsoid, so the radius is 0.5 * 3 = 1.5 in every direction,
         // even along y where the scale is only 0.5.
         o->transform().SetLocalScale({1, 0.5f, 3});
       },
       {0, 10, 0},
       true,
       {0, 1.5f, 0},
       Vector3::up()},
      {"sphere off its middle",
       [](Object* o) {
         // At x = 1.2 a sphere of radius 2 is sqrt(4 - 1.44) = 1.6 high above its middle at y = 1,
         // hence 2.6. The normal is (1.2, 1.6) / 2.
         o->AddComponent<SphereCollider>()->radius = 2;
         o->transform().SetPosition({0, 1, 0});
       },
       {1.2f, 10, 0},
       true,
       {1.2f, 2.6f, 0},
       Vector3(0.6f, 0.8f, 0)},
      {"capsule along x, on its cap",
       [](Object* o) {
         // The height includes the caps, so the straight part ends at 2 - 0.5 = 1.5. The ray at x
         // = 1.8 is 0.3 beyond it and meets the cap at sqrt(0.25 - 0.09) = 0.4.
         auto* c = o->AddComponent<CapsuleCollider>();
         c->direction = 0;
         c->height = 4;
       },
       {1.8f, 10, 0},
       true,
       {1.8f, 0.4f, 0},
       Vector3(0.6f, 0.8f, 0)},
      {"capsule along y, scaled",
       [](Object* o) {
         o->AddComponent<CapsuleCollider>();
         // Scale along the capsule's axis stretches its height, here from 2 to 4, so the top is at
         // 2.
         o->transform().SetLocalScale({1, 2, 1});
       },
       {0, 10, 0},
       true,
       {0, 2, 0},
       Vector3::up()},
      {"capsule with a bad direction stands along y",
       [](Object* o) { o->AddComponent<CapsuleCollider>()->direction = 7; },
       {0, 10, 0},
       true,
       {0, 1, 0},
       Vector3::up(),
       "direction 7"},
      {"box with an infinite size is left out",
       [](Object* o) {
         o->AddComponent<BoxCollider>()->size = {1, kInf, 1};
       },
       {0, 10, 0},
       false,
       {},
       {},
       "BoxCollider on shape has a size that is not a finite number"},
      {"sphere with a NaN radius is left out",
       [](Object* o) { o->AddComponent<SphereCollider>()->radius = kNaN; },
       {0, 10, 0},
       false,
       {},
       {},
       "SphereCollider on shape has a size that is not a finite number"},
      {"NaN position is left out",
       [](Object* o) {
         o->AddComponent<BoxCollider>();
         o->transform().SetPosition({0, kNaN, 0});
       },
       {0, 10, 0},
       false,
       {},
       {},
       "BoxCollider on shape has a transform that is not finite"},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    // The log is emptied for each case, so that a message from an earlier one can't satisfy
    // LogHas.
    log.clear();
    Object* o = Make("shape");
    c.make(o);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, Vector3::down(), &hit), c.hit) << c.name;
    // This comes before the check for a miss because the shapes that are left out are expected
    // both to miss and to log why.
    if (c.log) {
      EXPECT_TRUE(LogHas(c.log)) << c.name;
    }
    if (!c.hit) continue;
    EXPECT_EQ(hit.collider->gameObject(), o) << c.name;
    ExpectNear(hit.point, c.point, kTol, c.name);
    ExpectNear(hit.normal, c.normal, 1e-3f, c.name);
  }
}

TEST_F(PhysicsTest, TriggersAreHitUnlessQueriesSkipThem) {
  Box("trigger", {0, 3, 0})->is_trigger = true;
  Box("solid", {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(NameOf(hit), "trigger");
  // The switch acts on the query, not on the collider: the same two boxes give a different answer
  // with nothing else changed.
  Physics::queries_hit_triggers = false;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(NameOf(hit), "solid");
}

TEST_F(PhysicsTest, MeshGround) {
  const Quaternion tilt = Quaternion::Euler(0, 0, 30);
  // The ramp climbs 0.5 per unit of x, so its normal leans back by the same 0.5 against 1 upwards.
  const Vector3 ramp_normal = Vector3(-0.5f, 1, 0).normalized();
  struct Case {
    const char* name;
    // This is a reference, so a case must name a vector that outlives the table, as kQuad and
    // kRamp do.
    const std::vector<Vector3>& vertices;
    std::function<void(Object*)> pose;
    Vector3 origin, direction;
    Vector3 point, normal;
  };
  const Case cases[] = {
      {"flat, from above", kQuad, nullptr, {3, 5, 4}, Vector3::down(), {3, 0, 4}, Vector3::up()},
      // Triangles are hit from both sides; the normal faces the ray.
      {"flat, from below", kQuad, nullptr, {3, -5, 4}, Vector3::up(), {3, 0, 4}, Vector3::down()},
      {"ramp", kRamp, nullptr, {2, 20, 1}, Vector3::down(), {2, 1, 1}, ramp_normal},
      {"ramp stretched along x",
       kRamp,
       [](Object* o) {
         // Stretching halves the slope to 0.25, so the ground at x = 2 is at 0.5 and the normal is
         // (-0.25, 1, 0). Scaling the old normal along with the vertices would give the wrong
         // lean.
         o->transform().SetLocalScale({2, 1, 1});
       },
       {2, 20, 1},
       Vector3::down(),
       {2, 0.5f, 1},
       Vector3(-0.25f, 1, 0).normalized()},
      {"flat, tilted and raised",
       kQuad,
       [&](Object* o) {
         o->transform().SetPosition({0, 3, 0});
         // The ray passes through the point the quad turns about, so the hit stays at y = 3 and
         // only the normal shows the tilt.
         o->transform().SetRotation(tilt);
       },
       {0, 10, 0},
       Vector3::down(),
       {0, 3, 0},
       tilt * Vector3::up()},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    MeshCollider* m = Mesh("ground", c.vertices);
    if (c.pose) c.pose(m->gameObject());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit)) << c.name;
    EXPECT_EQ(hit.collider, m) << c.name;
    ExpectNear(hit.point, c.point, 1e-4f, c.name);
    ExpectNear(hit.normal, c.normal, 1e-4f, c.name);
  }
}

TEST_F(PhysicsTest, GroundProbeFindsTheGroundOrKeepsThePosition) {
  Mesh("ground", kRamp);
  // The ramp is at y = 1 where x = 2. From y = 31 a reach of 100 gets there, while a reach of 10
  // ends at 21 and must return the position untouched, which is why the misses are compared
  // exactly.
  ExpectNear(GroundBelow({2, 0, 1}, 50, 100), {2, 1, 1}, 1e-4f, "ground below");
  ExpectNear(GroundBelow({2, 30, 1}, 1, 100), {2, 1, 1}, 1e-4f, "ground far below");
  EXPECT_EQ(GroundBelow({2, 30, 1}, 1, 10), Vector3(2, 30, 1)) << "out of reach";
  EXPECT_EQ(GroundBelow({50, 0, 0}, 50, 100), Vector3(50, 0, 0)) << "off the ground";
}

TEST_F(PhysicsTest, BadMeshInputIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    const char* log;
  };
  const Case cases[] = {
      {"count not divisible by 3", kQuad, {0, 1, 2, 0}, "not a multiple of 3"},
      {"negative index", kQuad, {0, 1, -1}, "index 2 is -1"},
      {"index past the end", kQuad, {0, 1, 4}, "out of range for 4 vertices"},
      {"NaN vertex", {{0, 0, 0}, {1, kNaN, 0}, {0, 0, 1}}, {0, 1, 2}, "vertex 1 is not finite"},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    log.clear();
    // Each bad input is tried twice: on a collider without a mesh, which must stay empty, and on
    // one with a good mesh, which must keep it.
    MeshCollider* empty = Mesh("empty", {}, {});
    empty->SetTriangles(c.vertices, c.indices);
    EXPECT_TRUE(LogHas("refused its mesh")) << c.name;
    EXPECT_TRUE(LogHas(c.log)) << c.name;
    EXPECT_TRUE(empty->triangles().empty()) << c.name;
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, Vector3::down())) << c.name;

    MeshCollider* ground = Mesh("ground", kQuad);
    // Moving the ground to x = 30 keeps it clear of the empty collider at the origin, so the ray
    // there can only be answered by the ground.
    ground->transform()->SetPosition({30, 0, 0});
    ASSERT_TRUE(Physics::Raycast({30, 5, 0}, Vector3::down())) << c.name;
    ground->SetTriangles(c.vertices, c.indices);
    EXPECT_EQ(ground->triangles(), kQuadIndices) << c.name;
    EXPECT_TRUE(Physics::Raycast({30, 5, 0}, Vector3::down())) << c.name << ": the old mesh is kept";
  }
}

TEST_F(PhysicsTest, EmptyTrianglesClearTheMesh) {
  MeshCollider* m = Mesh("ground", kQuad);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
  m->SetTriangles({}, {});
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down()));
  // Empty lists are a valid way to remove the mesh, not bad input, so nothing may be logged.
  EXPECT_TRUE(log.empty());
  m->SetTriangles(kQuad, kQuadIndices);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down()));
}

TEST_F(PhysicsTest, InstancingCopiesColliderFields) {
  BoxCollider* box = Box("box", {0, 0, 0});
  box->size = {2, 2, 2};
  box->center = {0, 1, 0};
  box->is_trigger = true;
  MeshCollider* ground = Mesh("ground", kQuad);

  // The copies stand at x = 50, well beyond the original quad's edge at x = 10, so a ray there can
  // only hit copied colliders.
  Object* box_copy = eng::Instantiate(*box->gameObject(), Vector3(50, 0, 0), Quaternion::identity());
  Object* ground_copy = eng::Instantiate(*ground->gameObject(), Vector3(50, -5, 0), Quaternion::identity());
  auto* b = box_copy->GetComponent<BoxCollider>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->size, Vector3(2, 2, 2));
  EXPECT_EQ(b->center, Vector3(0, 1, 0));
  EXPECT_TRUE(b->is_trigger);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({50, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, b);
  // The copied centre and size put the box between y = 0 and 2. With either field left at its
  // default the top would come out lower.
  EXPECT_NEAR(hit.point.y, 2, kTol);
  Physics::queries_hit_triggers = false;
  ASSERT_TRUE(Physics::Raycast({50, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, ground_copy->GetComponent<MeshCollider>());
  EXPECT_NEAR(hit.point.y, -5, 1e-4f);
}

TEST_F(PhysicsTest, SceneFilesFillColliders) {
  const char* text = R"({ "objects": [
    { "name": "crate", "position": [0, 0, 0], "components": [ { "type": "BoxCollider",
      "fields": { "size": [2, 2, 2], "center": [0, 1, 0], "is_trigger": true } } ] },
    { "name": "ground", "position": [0, -5, 0], "components": [ { "type": "MeshCollider",
      "fields": { "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10]], "triangles": [0, 1, 2] } } ] },
    { "name": "broken", "position": [20, 0, 0], "components": [ { "type": "MeshCollider",
      "fields": { "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10]], "triangles": [0, 1, 3] } } ] } ] })";
  eng::SceneFileResult r = eng::LoadSceneText(text, "physics.json");
  // The broken mesh does not make the load fail; its collider is just missing from the world.
  ASSERT_TRUE(r.ok()) << r.error;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(NameOf(hit), "crate");
  EXPECT_NEAR(hit.point.y, 2, kTol);
  Physics::queries_hit_triggers = false;
  // At x = -5 the ray is clear of the crate and inside the single triangle, which covers only the
  // half of the square where z >= x. The ray at x = 15 would lie at the same place in the broken
  // mesh, so its miss shows that mesh was left out.
  ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, Vector3::down(), &hit));
  EXPECT_EQ(NameOf(hit), "ground");
  EXPECT_NEAR(hit.point.y, -5, 1e-4f);
  // The lists of a file do not pass SetTriangles; a bad one shows when the collider joins the world.
  EXPECT_FALSE(Physics::Raycast({15, 10, 0}, Vector3::down()));
  EXPECT_TRUE(LogHas("MeshCollider on broken has a bad mesh: index 2 is 3, out of range for 3 vertices"));
}

}  // namespace
