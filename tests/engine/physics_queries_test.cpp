// Ray, line, sphere and overlap queries: what they hit, in which order, and what a hit holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::Collider;
using eng::Object;
using eng::QueryTriggers;
using eng::RaycastHit;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Vector3;
namespace Physics = eng::Physics;

// Joins the object names with commas and keeps the order of the list, so that one string
// comparison checks both which colliders were found and in which order. An empty list gives an
// empty string, which is how the tables write "nothing found".
std::string Names(const std::vector<Collider*>& cs) {
  std::string s;
  for (Collider* c : cs) s += (s.empty() ? "" : ",") + c->gameObject()->name.str();
  return s;
}

// Does the same for hits. It reads the collider of each one without a check, so every hit in the
// list must have one.
std::string Names(const std::vector<RaycastHit>& hits) {
  std::string s;
  for (const RaycastHit& h : hits) s += (s.empty() ? "" : ",") + h.collider->gameObject()->name.str();
  return s;
}

// A small scene stacked along the y axis, so that expected distances can be worked out by hand:
// the floor's top is at 0, the crate spans 1.5 to 2.5 and the trigger 4.5 to 5.5. The cart stands
// aside at x = 3, out of the way of rays down the middle. Moving or resizing anything here changes
// the numbers in the tables below.
class PhysicsQueriesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    floor_ = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    crate_ = Box("crate", {0, 2, 0}, {1, 1, 1});
    // The masks built with 1 << 8 leave out this crate and nothing else in the scene.
    crate_->gameObject()->layer = 8;
    trigger_ = Box("trigger", {0, 5, 0}, {1, 1, 1});
    trigger_->is_trigger = true;
    cart_ = Make("cart");
    cart_->transform().SetPosition({3, 3, 0});
    body_ = cart_->AddComponent<Rigidbody>();
    body_->SetKinematic(true);
    // The collider sits on a child while the Rigidbody is on the parent, so a hit has to name two
    // different objects. The position set here is in world space: the ball's top is at 2.5, not
    // offset by the cart's 3.
    Object* wheel = Make("wheel", &cart_->transform());
    wheel->transform().SetPosition({3, 2, 0});
    wheel_ = wheel->AddComponent<SphereCollider>();
  }
  // The size is the full edge length, centred on the given point: the floor at y = -0.5 with
  // height 1 has its top at 0.
  BoxCollider* Box(const std::string& name, const Vector3& at, const Vector3& size) {
    Object* o = Make(name);
    o->transform().SetPosition(at);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  BoxCollider *floor_, *crate_, *trigger_;
  SphereCollider* wheel_;
  Object* cart_;
  Rigidbody* body_;
};

TEST_F(PhysicsQueriesTest, SingleHitQueries) {
  const int no_crates = ~(1 << 8);
  struct Case {
    const char* name;
    std::function<bool(RaycastHit*)> query;
    const char* hit;  // null: a miss
    Vector3 point, normal;
    // Zero marks a hit for which only the height of the point is compared.
    float distance;
  };
  // Distances are measured from the start of the query. The trigger's top is 4.5 below y = 10, so
  // a ray of length 4 misses it, as does a line that ends at y = 6.
  const Case cases[] = {
      {"ray meets the trigger first",
       [](RaycastHit* h) { return Physics::Raycast({0, 10, 0}, Vector3::down(), h); }, "trigger", {0, 5.5f, 0},
       Vector3::up(), 4.5f},
      {"ray skips triggers when told",
       [](RaycastHit* h) {
         return Physics::Raycast({0, 10, 0}, Vector3::down(), h, 100, Physics::kDefaultRaycastLayers,
                                 QueryTriggers::Ignore);
       },
       "crate", {0, 2.5f, 0}, Vector3::up(), 7.5f},
      {"ray with the crate masked out",
       [&](RaycastHit* h) {
         return Physics::Raycast({0, 10, 0}, Vector3::down(), h, 100, no_crates, QueryTriggers::Ignore);
       },
       "floor", {0, 0, 0}, Vector3::up(), 10},
      {"ray too short", [](RaycastHit* h) { return Physics::Raycast({0, 10, 0}, Vector3::down(), h, 4); }, nullptr,
       {}, {}, 0},
      {"ray sideways into the crate",
       [](RaycastHit* h) { return Physics::Raycast({-5, 2, 0}, Vector3::right(), h); }, "crate", {-0.5f, 2, 0},
       Vector3::left(), 4.5f},
      {"line stops short of the trigger",
       [](RaycastHit* h) { return Physics::Linecast({0, 10, 0}, {0, 6, 0}, h); }, nullptr, {}, {}, 0},
      {"line into the trigger", [](RaycastHit* h) { return Physics::Linecast({0, 10, 0}, {0, 4, 0}, h); },
       "trigger", {0, 5.5f, 0}, Vector3::up(), 4.5f},
      {"line with triggers off by the global flag",
       [](RaycastHit* h) {
         // The flag is global, so the result is kept in a variable and the flag put back before
         // returning; otherwise later queries would run with triggers off.
         Physics::queries_hit_triggers = false;
         bool r = Physics::Linecast({0, 10, 0}, {0, 0, 0}, h);
         Physics::queries_hit_triggers = true;
         return r;
       },
       "crate", {0, 2.5f, 0}, Vector3::up(), 7.5f},
      {"line of no length", [](RaycastHit* h) { return Physics::Linecast({0, 10, 0}, {0, 10, 0}, h); }, nullptr, {},
       {}, 0},
      {"ray onto the body's child", [](RaycastHit* h) { return Physics::Raycast({3, 10, 0}, Vector3::down(), h); },
       "wheel", {3, 2.5f, 0}, Vector3::up(), 7.5f},
      {"sphere onto the body's child",
       [](RaycastHit* h) { return Physics::SphereCast({3, 10, 0}, 0.5f, Vector3::down(), h); }, "wheel",
       {3, 2.5f, 0}, Vector3::up(), 7},
      {"sphere grazing the crate's edge",
       [](RaycastHit* h) { return Physics::SphereCast({0.9f, 10, 0}, 0.5f, Vector3::down(), h, 100,
                                                      Physics::kDefaultRaycastLayers, QueryTriggers::Ignore); },
       "crate", {0.5f, 2.5f, 0}, Vector3(0.6f, 0.8f, 0), 0},
      {"sphere masked past everything but the floor",
       [&](RaycastHit* h) {
         // The distance is how far the sphere's centre travels, so the radius comes off: 10 - 0.5
         // = 9.5 down to the floor.
         return Physics::SphereCast({0, 10, 0}, 0.5f, Vector3::down(), h, 100, no_crates, QueryTriggers::Ignore);
       },
       "floor", {0, 0, 0}, Vector3::up(), 9.5f},
      {"sphere of no radius", [](RaycastHit* h) { return Physics::SphereCast({0, 10, 0}, 0, Vector3::down(), h); },
       nullptr, {}, {}, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // No real distance is negative, so a hit that leaves this field unwritten fails the comparison
    // below.
    hit.distance = -1;
    bool got = c.query(&hit);
    // This has to be an ASSERT: it ends the test on a wrong answer, before the lines below read a
    // collider that a missed query did not set.
    ASSERT_EQ(got, c.hit != nullptr) << c.name;
    if (!c.hit) {
      EXPECT_EQ(hit.collider, nullptr) << c.name << ": a miss resets the hit";
      continue;
    }
    EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << c.name;
    if (c.distance > 0) {
      EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
      EXPECT_NEAR((hit.point - c.point).magnitude(), 0, 2e-3f) << c.name;
      EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 2e-3f) << c.name;
    } else {
      EXPECT_NEAR(hit.point.y, c.point.y, 0.05f) << c.name;
    }
    EXPECT_EQ(hit.transform(), hit.collider->transform()) << c.name;
    // Only the wheel belongs to a body. Its hit reports the cart's body and the cart's transform
    // as root, while transform() stays the wheel's own; for the others the root is the collider's
    // own transform and the body is null.
    bool on_cart = std::string(c.hit) == "wheel";
    EXPECT_EQ(hit.rigidbody, on_cart ? body_ : nullptr) << c.name;
    EXPECT_EQ(hit.root(), on_cart ? &cart_->transform() : hit.collider->transform()) << c.name;
  }
}

TEST_F(PhysicsQueriesTest, AllAndOverlapQueries) {
  // A twin of the crate in the same place: equal distances go in creation order.
  Box("twin", {0, 2, 0}, {1, 1, 1});
  struct Case {
    const char* name;
    std::function<std::string()> query;
    const char* found;
  };
  // OverlapBox takes half extents. The long box at z = 1.2 with half length 1 spans z from 0.2 to
  // 2.2 and meets the wheel, which ends at 0.5. Turned by 90 degrees about y, its length runs
  // along x, it spans only 1.1 to 1.3 in z, and it finds nothing. The sphere at y = 0.75 with
  // radius 0.8 reaches from -0.05 to 1.55, just into both the floor and the crates.
  const Case cases[] = {
      {"ray through everything", [] { return Names(Physics::RaycastAll({0, 10, 0}, Vector3::down())); },
       "trigger,crate,twin,floor"},
      {"ray through everything, from below",
       [] { return Names(Physics::RaycastAll({0, -10, 0}, Vector3::up(), 100, ~0, QueryTriggers::Ignore)); },
       "floor,crate,twin"},
      {"ray through all but triggers and layer 8",
       [] {
         // The twin shares the crate's place but not its layer, so it is still found when the
         // crate is masked out.
         return Names(Physics::RaycastAll({0, 10, 0}, Vector3::down(), 100, ~(1 << 8), QueryTriggers::Ignore));
       },
       "twin,floor"},
      {"ray missing", [] { return Names(Physics::RaycastAll({9, 10, 9}, Vector3::up())); }, ""},
      {"sphere round the crates", [] { return Names(Physics::OverlapSphere({0, 2, 0}, 1)); }, "crate,twin"},
      {"sphere touching the floor and the crates", [] { return Names(Physics::OverlapSphere({0, 0.75f, 0}, 0.8f)); },
       "floor,crate,twin"},
      {"sphere in the air", [] { return Names(Physics::OverlapSphere({5, 8, 5}, 1)); }, ""},
      {"sphere with layer 8 masked out", [] { return Names(Physics::OverlapSphere({0, 2, 0}, 1, ~(1 << 8))); },
       "twin"},
      {"box round the trigger", [] { return Names(Physics::OverlapBox({0, 5, 0}, {1, 1, 1})); }, "trigger"},
      {"box skipping the trigger",
       [] {
         return Names(Physics::OverlapBox({0, 5, 0}, {1, 1, 1}, eng::Quaternion::identity(), ~0,
                                          QueryTriggers::Ignore));
       },
       ""},
      {"turned box reaching the wheel",
       [] { return Names(Physics::OverlapBox({3, 2, 1.2f}, {0.1f, 0.1f, 1}, eng::Quaternion::Euler(0, 90, 0))); },
       ""},
      {"long box reaching the wheel", [] { return Names(Physics::OverlapBox({3, 2, 1.2f}, {0.1f, 0.1f, 1})); },
       "wheel"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.query(), c.found) << c.name;
  // The same answers a second time.
  for (const Case& c : cases) EXPECT_EQ(c.query(), c.found) << c.name << ", again";
}

}  // namespace

namespace BANNERET_UNIT {

// Queries against mesh ground find the mesh by its triangles.
TEST_F(PhysicsQueriesTest, SweepsAndOverlapsOnMeshGround) {
  // The meadow lies far below the fixture's floor, and the queries start below that floor too, so
  // nothing else is in reach.
  Object* g = Make("meadow");
  g->transform().SetPosition({0, -20, 0});
  g->AddComponent<eng::MeshCollider>()->SetTriangles({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                                     {0, 1, 2, 0, 2, 3});
  // The point x = z = 5 is on the diagonal shared by the two triangles, yet the mesh must be
  // listed once. The sphere reaches down to -20.1; the next one stops at -18.6, above the ground.
  EXPECT_EQ(Names(Physics::OverlapSphere({5, -19.5f, 5}, 0.6f)), "meadow");
  EXPECT_EQ(Names(Physics::OverlapSphere({5, -18, 5}, 0.6f)), "");
  EXPECT_EQ(Names(Physics::OverlapBox({5, -20, 5}, {1, 0.1f, 1})), "meadow");
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({5, -10, 5}, 0.5f, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "meadow");
  EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
  EXPECT_NEAR(hit.point.y, -20, 2e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
