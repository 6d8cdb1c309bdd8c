// Hit volumes: a blade swept past capsules, spheres and boxes of two sides, outside the
// dynamic world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/hit_volumes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::HitVolumes::Blade;
using eng::Vector3;

// Fixture that builds listed volumes and sweeps a blade past them, running a frame before each
// sweep.
class HitVolumesTest : public test::EngineTest {
 protected:
  // Places the object before listing its collider, and returns the collider so that tests can
  // compare hits by pointer. The side given here is the one a sweep of the same side passes over.
  template <class C>
  C* Volume(const std::string& name, Vector3 at, int side) {
    eng::Object* o = Make(name);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<C>();
    eng::HitVolumes::Add(c, side);
    return c;
  }
  // Returns the hits in the order Sweep reports them, from a fresh vector each time. The step also
  // makes moves, disabling and destruction since the last sweep count.
  std::vector<eng::Collider*> Sweep(const Blade& from, const Blade& to, int side) {
    std::vector<eng::Collider*> hits;
    eng::Runtime::Get().Step(0.02);  // a new frame: the grid is built again
    eng::HitVolumes::Sweep(from, to, side, &hits);
    return hits;
  }
};

// A blade 1 long along x at height y, moved along z.
Blade At(float z, float y = 1, float radius = 0.05f) { return {{-0.5f, y, z}, {0.5f, y, z}, radius}; }

TEST_F(HitVolumesTest, ASweptBladeMeetsEachShapeOnItsWayInCreationOrderAndSkipsItsOwnSide) {
  auto* capsule = Volume<eng::CapsuleCollider>("capsule", {0, 1, 2}, 1);  // radius 0.5, 2 tall
  auto* sphere = Volume<eng::SphereCollider>("sphere", {0, 1, 4}, 1);
  auto* box = Volume<eng::BoxCollider>("box", {0, 1, 6}, 1);
  // Turned by 45 degrees, the unit box reaches 0.707 along z instead of 0.5, so its near corner is
  // at z 5.293. A blade of radius 0.05 reaches it from 5.25 (5.30) but not from 5.1 (5.15).
  box->transform()->SetEulerAngles({0, 45, 0});
  auto* friend_box = Volume<eng::BoxCollider>("friend", {0, 1, 3}, 0);

  struct Case {
    const char* what;
    Blade from, to;
    std::vector<eng::Collider*> hits;
  } cases[] = {
      {"resting inside the capsule", At(2), At(2), {capsule}},
      {"resting short of the capsule", At(1.4f), At(1.4f), {}},
      {"just touching the capsule", At(1.46f), At(1.46f), {capsule}},
      {"through all three, the friend passed", At(0), At(8), {capsule, sphere, box}},
      {"back through them", At(8), At(0), {capsule, sphere, box}},
      {"between sphere and box", At(4.7f), At(5.1f), {}},
      {"the box's corner reached", At(5.25f), At(5.25f), {box}},
      {"above them all", At(0, 3), At(8, 3), {}},
      {"a blade point (no length) through the sphere", {{0, 1, 3.2f}, {0, 1, 3.2f}, 0.05f},
       {{0, 1, 4.8f}, {0, 1, 4.8f}, 0.05f}, {sphere}},
  };
  // The capsule's near side is at z 1.5: a blade at 1.4 reaches 1.45 and misses, one at 1.46
  // reaches 1.51 and touches. Sweeping backwards gives the same list, since hits come in creation
  // order and not in the order met.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sweep(c.from, c.to, 0), c.hits);
  }
  // The other side's sweep meets the friend and not its own.
  EXPECT_EQ(Sweep(At(0), At(8), 1), std::vector<eng::Collider*>{friend_box});
  EXPECT_TRUE(eng::HitVolumes::Contains(box));
}

TEST_F(HitVolumesTest, OffDestroyedOrBadVolumesAndBadBladesFindNothing) {
  auto* capsule = Volume<eng::CapsuleCollider>("capsule", {0, 0, 2}, 1);
  capsule->SetEnabled(false);
  EXPECT_TRUE(Sweep(At(0), At(4), 0).empty());
  // Disabling does not unlist the volume: it is met again without another Add.
  capsule->SetEnabled(true);
  EXPECT_EQ(Sweep(At(0), At(4), 0).size(), 1u);
  eng::Destroy(capsule->gameObject());
  EXPECT_TRUE(Sweep(At(0), At(4), 0).empty());
  EXPECT_FALSE(eng::HitVolumes::Contains(capsule));

  eng::Object* ground = Make("ground");
  auto* mesh = ground->AddComponent<eng::MeshCollider>();
  eng::HitVolumes::Add(mesh, 1);
  EXPECT_FALSE(eng::HitVolumes::Contains(mesh));
  // Guards the call to back() on the next line, which needs a log that is not empty.
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("not a capsule, sphere or box; refused"), std::string::npos);

  Volume<eng::SphereCollider>("sphere", {0, 1, 2}, 1);
  const float nan = std::nanf("");
  // The sphere lies on this path, so the empty result comes from the NaN, here in the position and
  // next in the radius.
  EXPECT_TRUE(Sweep(At(nan), At(4), 0).empty());
  EXPECT_TRUE(Sweep(At(0), At(4, 1, nan), 0).empty());
  // A blade thrown across the world still meets what lies on its way, once.
  EXPECT_EQ(Sweep(At(-1e30f), At(1e30f), 0).size(), 1u);
}

TEST_F(HitVolumesTest, ABladeOutOfTheWorldIsNoContactOrQueryAndAsksTheWorldAsItsTrigger) {
  eng::Object* wall = Make("wall");
  wall->transform().SetPosition({0, 1, 1});
  wall->AddComponent<eng::BoxCollider>();
  eng::Object* listed = Make("listed");
  listed->transform().SetPosition({0.3f, 1, 1});
  eng::HitVolumes::Add(listed->AddComponent<eng::SphereCollider>(), 1);

  eng::Object* blade = Make("blade");
  blade->transform().SetPosition({0, 1, 0});
  auto* box = blade->AddComponent<eng::BoxCollider>();
  box->is_trigger = true;
  // With the centre shifted by 0.75, the box spans z 0 to 1.5 from its object and so runs into the
  // wall, which starts at z 0.5.
  box->size = Vector3(0.1f, 0.1f, 1.5f);
  box->center = Vector3(0, 0, 0.75f);
  box->SetInDynamicWorld(false);
  // The ray drops at z 0.2, short of the wall and the sphere, which both begin at z 0.5. The blade
  // is all it could hit, so the result tells whether the blade is in the world.
  EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0.2f}, {0, -1, 0}, 10));  // not in the world
  std::vector<eng::Collider*> hits;
  eng::HitVolumes::OverlapWorld(box, &hits);
  EXPECT_EQ(hits, std::vector<eng::Collider*>{wall->GetComponent<eng::Collider>()});  // the listed sphere left out
  eng::Physics::IgnoreCollision(box, wall->GetComponent<eng::Collider>());
  // The vector still holds the wall from the first call, so an empty result also shows that the
  // call clears it.
  eng::HitVolumes::OverlapWorld(box, &hits);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0.2f}, {0, -1, 0}, 10));  // still out after the pair was noted
  box->SetInDynamicWorld(true);
  EXPECT_TRUE(eng::Physics::Raycast({0, 5, 0.2f}, {0, -1, 0}, 10));
}

}  // namespace
