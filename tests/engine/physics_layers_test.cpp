// The layer collision matrix (run time and the project's file), ignored collider pairs and
// physics materials.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::BoxCollider;
using eng::Object;
using eng::PhysicMaterial;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::Vector3;
namespace Physics = eng::Physics;

// Checks which colliders touch and how they act on each other: through the layer matrix, set by
// calls or loaded from JSON, through ignored pairs and through materials. The layer and pair tests
// put a wide slab with its top at 0 above another with its top at -10 and drop bodies from y = 2.
// The height after 2 s then tells which slab stopped a body, 0.5 for the upper and -9.5 for the
// lower. The matrix belongs to the physics as a whole and not to a scene object, so a pair stays
// ignored until it is set back or the matrix is loaded again.
class PhysicsLayersTest : public test::EngineTest {
 protected:
  // The y given is the slab's centre. It is 1 thick, so its top lies at y + 0.5: -0.5 gives a top
  // at 0.
  BoxCollider* Slab(const std::string& name, float y, int layer = 0) {
    Object* o = Make(name);
    o->layer = layer;
    o->transform().SetPosition({0, y, 0});
    auto* b = o->AddComponent<BoxCollider>();
    b->size = {20, 1, 20};
    return b;
  }
  Rigidbody* Ball(const std::string& name, const Vector3& at, int layer = 0) {
    Object* o = Make(name);
    o->layer = layer;
    o->transform().SetPosition(at);
    // The radius is left at its default; the tests count on 0.5, the height at which a ball rests
    // above a slab's top.
    o->AddComponent<SphereCollider>();
    return o->AddComponent<Rigidbody>();
  }
  float Height(Rigidbody* b) const { return b->transform()->position().y; }
};

TEST_F(PhysicsLayersTest, IgnoredLayersPassThroughEachOtherAndCollideAgainWhenSetBack) {
  Slab("floor", -10.5f);  // catches whatever falls through
  Slab("wall", -0.5f, 13);
  // Needs a project matrix that lets 17 and 13 collide, as nothing in this test has touched the
  // pair yet.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(17, 13));
  Physics::IgnoreLayerCollision(17, 13, true);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(17, 13));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 17)) << "the matrix is symmetric";
  Rigidbody* player = Ball("player", {0, 2, 0}, 17);
  // The control: on a layer that is not ignored and 3 units aside, so the two balls never meet.
  Rigidbody* other = Ball("other", {3, 2, 0}, 11);
  Frames(100, 0.02);
  EXPECT_NEAR(Height(player), -9.5f, 0.05f) << "through the wall onto the floor";
  EXPECT_NEAR(Height(other), 0.5f, 0.05f);

  // Set back while the player lies below: it is pushed out of nothing, and a new drop lands.
  Physics::IgnoreLayerCollision(17, 13, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(13, 17));
  player->transform()->SetPosition({0, 2, 0});
  // Setting the position does not stand for a stop, so the speed is cleared to make this a fresh
  // drop from rest.
  player->SetVelocity({0, 0, 0});
  Frames(100, 0.02);
  EXPECT_NEAR(Height(player), 0.5f, 0.05f);

  // Ignoring while already resting on it drops it.
  Physics::IgnoreLayerCollision(13, 17);
  // The ball is neither moved nor pushed here: the change of the matrix alone has to end a contact
  // that already rests.
  Frames(100, 0.02);
  EXPECT_NEAR(Height(player), -9.5f, 0.05f);

  // Cleared so that the message looked for below can only come from the next call.
  log.clear();
  Physics::IgnoreLayerCollision(32, 1);
  EXPECT_TRUE(LogHas("layer 32, outside 0..31"));
}

TEST_F(PhysicsLayersTest, AnIgnoredColliderPairPassesThroughWhileAThirdStillCollides) {
  Slab("floor", -10.5f);
  BoxCollider* horse = Slab("horse", -0.5f);
  Rigidbody* weapon = Ball("own weapon", {0, 2, 0});
  Rigidbody* stranger = Ball("stranger", {3, 2, 0});
  Physics::IgnoreCollision(weapon->GetComponent<SphereCollider>(), horse);
  // Asked in the opposite order to the one it was set in: a pair has no first and second.
  EXPECT_TRUE(Physics::GetIgnoreCollision(horse, weapon->GetComponent<SphereCollider>()));
  EXPECT_FALSE(Physics::GetIgnoreCollision(horse, stranger->GetComponent<SphereCollider>()));
  Frames(100, 0.02);
  EXPECT_NEAR(Height(weapon), -9.5f, 0.05f);
  EXPECT_NEAR(Height(stranger), 0.5f, 0.05f);

  Physics::IgnoreCollision(weapon->GetComponent<SphereCollider>(), horse, false);
  weapon->transform()->SetPosition({0, 2, 0});
  weapon->SetVelocity({0, 0, 0});
  Frames(100, 0.02);
  EXPECT_NEAR(Height(weapon), 0.5f, 0.05f);
}

// A soldier's colliders change layer as he fights and falls; only his body's pairs are
// looked at again, whether it collides through its one collider or a compound of parts.
TEST_F(PhysicsLayersTest, ABodyWhoseCollidersChangeLayerFallsThroughAndTheOthersStay) {
  Slab("floor", -10.5f);
  Slab("wall", -0.5f, 13);
  Physics::IgnoreLayerCollision(17, 13);
  Rigidbody* single = Ball("single", {0, 2, 0});
  Rigidbody* other = Ball("other", {3, 2, 0});
  Object* cart = Make("cart");
  cart->transform().SetPosition({-4, 2, 0});
  Object* parts[2] = {Make("left", &cart->transform()), Make("right", &cart->transform())};
  for (int i = 0; i < 2; ++i) {
    // Two unit boxes centred 0.6 to either side, with a gap of 0.2 between them. Their half height
    // of 0.5 makes the cart rest at the same height as the balls.
    parts[i]->transform().SetLocalPosition({i ? 0.6f : -0.6f, 0, 0});
    parts[i]->AddComponent<BoxCollider>();
  }
  Rigidbody* compound = cart->AddComponent<Rigidbody>();
  Frames(100, 0.02);
  // Stops the test at once if a body is not on the wall, because falling through it later would
  // then prove nothing.
  for (Rigidbody* b : {single, other, compound}) ASSERT_NEAR(Height(b), 0.5f, 0.05f) << b->gameObject()->name;

  single->gameObject()->layer = 17;
  // The layer that counts is that of the object holding the collider, so both parts must change.
  // One part left on layer 0 would hold the whole cart up.
  for (Object* p : parts) p->layer = 17;
  // Moved along the wall, still touching it: the layer is seen, the old pairs still stand.
  for (Rigidbody* b : {single, compound}) b->transform()->SetPosition(b->transform()->position() + Vector3{0, 0, 0.1f});
  Frames(100, 0.02);
  EXPECT_NEAR(Height(single), -9.5f, 0.05f);
  EXPECT_NEAR(Height(compound), -9.5f, 0.05f);
  EXPECT_NEAR(Height(other), 0.5f, 0.05f) << "its pairs were left alone";

  single->gameObject()->layer = 0;
  for (Object* p : parts) p->layer = 0;
  for (Rigidbody* b : {single, compound}) {
    // From -9.5 up by 11.5 is 2, the first drop height, with x and z kept.
    b->transform()->SetPosition(b->transform()->position() + Vector3{0, 11.5f, 0});
    b->SetVelocity({0, 0, 0});
  }
  Frames(100, 0.02);
  EXPECT_NEAR(Height(single), 0.5f, 0.05f);
  EXPECT_NEAR(Height(compound), 0.5f, 0.05f);
}

TEST_F(PhysicsLayersTest, TheMatrixFile) {
  EXPECT_TRUE(Physics::LoadLayerMatrix(eng::ContentDir() / Physics::kLayerMatrixFile)) << "the project's own file";
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    // Text that the log must hold after a refused file; null for a file that loads.
    const char* line;
  };
  const Case cases[] = {
      {"pairs", R"({"ignore": [[17, 13], [31, 31]]})", true, nullptr},
      {"empty", R"({})", true, nullptr},
      {"not JSON", R"({"ignore": [)", false, "is not JSON"},
      {"a list on top", R"([[1, 2]])", false, "the top level is not an object"},
      {"unknown key", R"({"ignored": []})", false, "unknown key \"ignored\""},
      {"not a list", R"({"ignore": 3})", false, "\"ignore\" is not a list"},
      {"three numbers", R"({"ignore": [[1, 2], [1, 2, 3]]})", false, "ignore[1] is not a pair of layer numbers"},
      {"layer 32", R"({"ignore": [[32, 0]]})", false, "ignore[0] names a layer outside 0..31"},
  };
  for (const Case& c : cases) {
    Physics::IgnoreLayerCollision(4, 5);  // gone after any load
    log.clear();
    auto file = dir_ / "layers.json";
    std::filesystem::create_directories(dir_);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(file) << c.text;
    EXPECT_EQ(Physics::LoadLayerMatrix(file), c.ok) << c.name;
    // Holds for refused files too: a failed load does not keep the matrix that was there before.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5)) << c.name;
    if (c.ok && std::string(c.name) == "pairs") {
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 17));
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));
      // The pair [31, 31] parts layer 31 from itself only, not from its neighbours.
      EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 30));
    }
    if (c.line) {
      EXPECT_TRUE(LogHas(file.string())) << c.name;
      EXPECT_TRUE(LogHas(c.line)) << c.name;
      EXPECT_FALSE(Physics::GetIgnoreLayerCollision(13, 17)) << c.name << ": every pair collides";
    }
  }
  // A reset reads the project's file again.
  Physics::IgnoreLayerCollision(4, 5);
  eng::Runtime::Reset();
  // Relies on the project's file not ignoring 4 and 5; a file that lists this pair would fail
  // here.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5));
}

TEST_F(PhysicsLayersTest, MaterialsShareOrCopy) {
  auto grass = std::make_shared<PhysicMaterial>("Grass");
  grass->dynamicFriction = 0.4f;
  BoxCollider* a = Slab("a", 0);
  BoxCollider* b = Slab("b", 5);
  a->SetSharedMaterial(grass);
  b->SetSharedMaterial(grass);
  // The first call makes the collider's own copy of the shared material, and later calls return
  // that one. Held by reference, so do not read it after the shared material is set again below,
  // which drops the copy.
  const eng::PhysicMaterialPtr& own = a->material();
  EXPECT_EQ(own->name, "Grass (Instance)");
  EXPECT_EQ(a->material(), own) << "made once";
  own->dynamicFriction = 0.9f;
  EXPECT_EQ(grass->dynamicFriction, 0.4f) << "the shared one keeps its value";
  EXPECT_EQ(a->sharedMaterial(), grass);
  // Nobody asked b for its own material, so it still uses the shared one and sees none of the
  // changes made to a's copy.
  EXPECT_EQ(b->effectiveMaterial(), grass);
  EXPECT_EQ(a->effectiveMaterial(), own);
  // A collider with no material copies the default.
  EXPECT_EQ(Slab("c", 10)->material()->name, "Default (Instance)");
  a->SetSharedMaterial(grass);
  EXPECT_EQ(a->effectiveMaterial(), grass) << "a new shared material drops the copy";
}

// Friction and bounciness reach the simulation, mixed by the combine modes.
TEST_F(PhysicsLayersTest, MaterialsActOnContacts) {
  struct Case {
    const char* name;
    float friction, ground_friction;
    eng::PhysicMaterialCombine mode;
    bool slides_far;
  };
  const Case cases[] = {
      {"ice on ice", 0, 0, eng::PhysicMaterialCombine::Average, true},
      {"rubber on rubber", 1, 1, eng::PhysicMaterialCombine::Average, false},
      {"ice takes the minimum of rubber", 0, 1, eng::PhysicMaterialCombine::Minimum, true},
      {"ice takes the maximum of rubber", 0, 1, eng::PhysicMaterialCombine::Maximum, false},
  };
  for (const Case& c : cases) {
    eng::Runtime::Reset();
    BoxCollider* ground = Slab("ground", -0.5f);
    // Going through material() changes this slab's copy only and leaves the default as it is for
    // other colliders. Static and dynamic friction are set alike, so it does not matter which of
    // them acts.
    ground->material()->dynamicFriction = ground->material()->staticFriction = c.ground_friction;
    Object* o = Make("sled");
    // Starting at x = -5, the sled has slid more than 5 units once x is above 0, which is the test
    // for sliding far.
    o->transform().SetPosition({-5, 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->material()->dynamicFriction = box->material()->staticFriction = c.friction;
    // Set on the sled alone, so its mode must win over the ground's. From 0 and 1, Minimum makes 0
    // and the sled slides on; Maximum makes 1 and it stops.
    box->material()->frictionCombine = c.mode;
    auto* body = o->AddComponent<Rigidbody>();
    // Keeps friction at the underside from tipping the box, so that it can only slide.
    body->SetConstraints(eng::kFreezeRotation);
    Frames(5, 0.02);
    body->SetVelocity({5, 0, 0});
    Frames(100, 0.02);  // 5 units unbraked; rubber stops within 1.5
    EXPECT_EQ(o->transform().position().x > 0, c.slides_far) << c.name << " x " << o->transform().position().x;
  }

  // Bouncy balls come back up; dead ones stay down.
  float peaks[2];
  for (int bouncy = 0; bouncy < 2; ++bouncy) {
    eng::Runtime::Reset();
    BoxCollider* ground = Slab("ground", -0.5f);
    ground->material()->bounciness = static_cast<float>(bouncy);
    Rigidbody* ball = Ball("ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->material()->bounciness = static_cast<float>(bouncy);
    // The ball falls 2.5 units before it touches, about 0.7 s at usual gravity, and this waits 0.8
    // s. Any shorter and the height of the drop itself could count as the peak.
    Frames(40, 0.02);  // past the first touch
    peaks[bouncy] = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1, 0.02);
      peaks[bouncy] = std::max(peaks[bouncy], Height(ball));
    }
  }
  // A ball at rest reads 0.5, so this allows a rebound of less than 0.1.
  EXPECT_LT(peaks[0], 0.6f);
  EXPECT_GT(peaks[1], 2.0f);
}

}  // namespace
