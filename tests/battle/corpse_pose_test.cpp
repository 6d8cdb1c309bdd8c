// A fallen soldier on the forest field: he ends lying in his death clip's last pose (not
// with his arms spread like a scarecrow), keeps it once his soldier component is gone, and
// stops being a solid body the living bump into.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_body_death.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using eng::Vector3;

// The fall on the back (hit from the front, 1) and on the face (from behind, 2); a case a
// fixture, as the field loads once a runtime.
class CorpsePoseTest : public test::EngineTest, public ::testing::WithParamInterface<int> {};

// The size of the skinned body's box, from its drawn vertices.
Vector3 BodySize(const eng::SkinnedMeshRenderer& body) {
  std::vector<Vector3> at;
  body.SkinnedPositions(at);
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const Vector3& p : at) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return hi - lo;
}

void RunFor(float seconds) {
  for (float t = 0; t < seconds; t += 0.03f) eng::Runtime::Get().Step(0.03);
}

TEST_P(CorpsePoseTest, TheDeadLieInTheirDeathPoseAndStopBeingSolid) {
  {
    const int hit_type = GetParam();
    SCOPED_TRACE(hit_type == 1 ? "on the back" : "on the face");
    test::FieldBattle battle;
    std::string error;
    ASSERT_TRUE(battle.Load(&error)) << error;
    ASSERT_EQ(battle.Army(1, test::FieldBattle::Role::melee, 0, 1, 1, 0, -5, 0), 1);
    RunFor(0.3f);
    auto* man = dynamic_cast<sc_man*>(battle.game->man.at(0).get());
    ASSERT_NE(man, nullptr);
    eng::Object* body_object = man->gameObject();
    auto* body = body_object->GetComponentInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    const Vector3 standing = BodySize(*body);
    ASSERT_GT(standing.y, 1.4f) << "he stands before the blow";

    man->hit_type = hit_type;
    man->Damage(1e7f, Vector3(), 0, nullptr, -2, EnumDamageType::none);
    ASSERT_TRUE(man->death);
    RunFor(3);
    const Vector3 lying = BodySize(*body);
    EXPECT_LT(lying.y, 0.5f) << "he lies on the ground";
    // Lying, the body is about as long as he is tall and, arms along it, far narrower.
    EXPECT_LT(std::min(lying.x, lying.z), 1.0f) << "arms spread out: " << lying.x << " x " << lying.z;
    EXPECT_GT(std::max(lying.x, lying.z), 1.3f);

    // No rigid body or solid capsule left to push the living about.
    for (const eng::Collider* c : body_object->GetComponents<eng::Collider>())
      EXPECT_TRUE(!c->enabled() || c->is_trigger || dynamic_cast<const eng::CapsuleCollider*>(c) == nullptr)
          << "a solid capsule stays on the corpse";
    EXPECT_EQ(body_object->GetComponent<eng::Rigidbody>(), nullptr);

    // The soldier component and the player go after 5 s; the corpse keeps its pose.
    RunFor(3);
    EXPECT_EQ(body_object->GetComponent<sc_man>(), nullptr);
    EXPECT_NE(body_object->GetComponent<sc_body_death>(), nullptr);
    const Vector3 later = BodySize(*body);
    EXPECT_NEAR(later.x, lying.x, 0.01f);
    EXPECT_NEAR(later.y, lying.y, 0.01f);
    EXPECT_NEAR(later.z, lying.z, 0.01f);
    battle.Unload();
  }
}

INSTANTIATE_TEST_SUITE_P(Falls, CorpsePoseTest, ::testing::Values(1, 2));

}  // namespace
