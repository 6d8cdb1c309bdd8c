// The battle's ground on each of the eleven landscapes: the terrain is drawn where the
// camera looks across the field, its collider agrees with its heights, every soldier
// stands on it, and one pushed through its thin mesh comes back up onto it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/game/scenery/sc_landscape.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using eng::Vector3;
using Role = test::FieldBattle::Role;

// The stored landscape, 1 to 11 (0 draws one at random).
class GroundHoldTest : public test::EngineTest, public ::testing::WithParamInterface<int> {};

void RunFor(float seconds) {
  for (float t = 0; t < seconds; t += 0.03f) eng::Runtime::Get().Step(0.03);
}

TEST_P(GroundHoldTest, SoldiersStayOnTheDrawnGround) {
  eng::Settings::SetInt("landscape", GetParam());
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  RunFor(0.1f);
  auto* builder = eng::Object::Find("Landscape")->GetComponent<sc_landscape>();
  ASSERT_EQ(builder->landscape_index, GetParam() - 1) << "the stored landscape is built";
  auto* terrain = eng::Runtime::Get().FindObjectOfType<eng::Terrain>();
  ASSERT_NE(terrain, nullptr);

  // Collider and drawn heights agree over the middle of the field (the triangles and the
  // bilinear heights part by a few centimetres inside a cell).
  for (float x = -60; x <= 60; x += 15)
    for (float z = -60; z <= 60; z += 15) {
      eng::RaycastHit hit;
      ASSERT_TRUE(eng::Physics::Raycast({x, 300, z}, Vector3::down(), &hit, 600, battle.game->layer_mask_static_default));
      if (hit.collider->gameObject() == terrain->gameObject()) {
        EXPECT_NEAR(hit.point.y, test::FieldBattle::Ground(x, z), 0.3f) << x << ", " << z;
      }
    }

  ASSERT_EQ(battle.Army(1, Role::melee, 0, 6, 3, 0, -10, 0), 6);
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 6, 3, 0, 10, 180), 6);
  RunFor(0.5f);
  // A shove through the mesh: 3 m under the ground.
  auto* pushed = dynamic_cast<sc_man*>(battle.game->man.at(0).get());
  ASSERT_NE(pushed, nullptr);
  const Vector3 at = pushed->transform()->position();
  pushed->SetPosition({at.x, test::FieldBattle::Ground(at.x, at.z) - 3, at.z});
  pushed->GroundedFalse();
  if (pushed->rigid_body) pushed->rigid_body->SetVelocity({0, -5, 0});

  // A camera across the field, as the battle camera looks.
  eng::Camera* camera = eng::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto* ground_renderer = terrain->gameObject()->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(ground_renderer, nullptr);
  float worst = 0;
  std::string who;
  for (int f = 0; f < 60; ++f) {
    eng::Runtime::Get().Step(0.03);
    for (const auto& r : battle.game->man) {
      auto* m = dynamic_cast<sc_man*>(r.get());
      if (!m || m->death) continue;
      const Vector3 p = m->transform()->position();
      const float over = p.y - test::FieldBattle::Ground(p.x, p.z);
      // The first half second after the shove is his way back.
      if (m == pushed && f < 20) continue;
      if (std::fabs(over) > std::fabs(worst)) worst = over, who = m->gameObject()->name.str();
    }
  }
  EXPECT_LT(std::fabs(worst), 0.5f) << who << " is " << worst << " m over the ground";
  EXPECT_FALSE(pushed->death) << "the pushed soldier came back instead of falling to his death";

  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    camera->transform()->SetPosition({0, test::FieldBattle::Ground(0, 0) + 2, 0});
    camera->transform()->SetRotation(eng::Quaternion::Euler(10, yaw, 0));
    eng::Runtime::Get().Step(0.03);
    EXPECT_TRUE(ground_renderer->isVisible()) << "the ground is drawn looking at " << yaw;
  }
  battle.Unload();
}

INSTANTIATE_TEST_SUITE_P(Landscapes, GroundHoldTest, ::testing::Range(1, 12));

}  // namespace
