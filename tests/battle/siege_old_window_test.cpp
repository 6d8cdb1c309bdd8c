// The first-generation catapult on the forest field throws at soldiers and its stone lands in
// a cloud of dust among them; a landing ship runs ashore and lowers its ramp. Captured from a
// real window; needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/siege/sc_catapult_old.h"
#include "battle/siege/sc_ship.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_stone.h"
#include "data/functions.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/window/window.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;
using Role = test::FieldBattle::Role;

class SiegeOldWindowTest : public test::BattlefieldWindowFixture {
 protected:
  // Returns null without a message when the template is missing; the test asserts on the result.
  static eng::Object* Spawn(const std::string& name, const Vector3& at, float yaw) {
    eng::Object* t = eng::Resources::LoadTemplate("figures/siege_old/" + name);
    if (!t) return nullptr;
    eng::Object* o = eng::Instantiate(*t, at, eng::Quaternion::Euler(0, yaw, 0));
    o->SetActive(true);
    return o;
  }
  static void Camera(const Vector3& from, const Vector3& at) {
    // The previous main camera loses its tag first, so that `Camera::main` finds the new one and
    // not the old.
    if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
    eng::Object* cam = eng::Runtime::Get().CreateObject("shot camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(from);
    cam->transform().LookAt(at);
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 400;
  }
};

TEST_F(SiegeOldWindowTest, TheOldCatapultsStoneLandsInDustAmongItsTargetsAndAShipLands) {
  // A fixed seed makes the random draws repeat, so the captured pictures stay comparable between
  // runs.
  eng::Random::InitState(5);
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 6, 3, 0, 10, 180), 6);
  const float g = test::FieldBattle::Ground(0, -30);
  // The field is not flat, so the height is sampled at the spot, and the catapult is set 0.1 m
  // above it to keep it from starting inside the ground.
  eng::Object* o = Spawn("catapult_old", {0, g + 0.1f, -30}, 0);
  ASSERT_TRUE(o);
  auto* cat = o->GetComponent<sc_catapult_old>();
  cat->script_siege->team = 0;
  cat->target_type = 1;
  cat->other_doing = true;  // it holds its place and throws
  Camera({22, test::FieldBattle::Ground(22, -14) + 9, -14}, {0, test::FieldBattle::Ground(0, -5) + 1, -5});

  eng::Object* stone = nullptr;
  // At most 400 frames, 16 s of game time. The loop stops on the first frame with a stone, so the
  // picture shows it just after its release.
  for (int i = 0; i < 400 && !stone; ++i) {
    Window::Frame(1.0 / 25);
    stone = eng::Object::Find("fire_stone");
  }
  ASSERT_NE(stone, nullptr) << "the catapult threw";
  Capture("old_catapult_throw.png");
  auto* s = stone->GetComponent<sc_stone>();
  for (int i = 0; i < 200 && stone->activeSelf(); ++i) Window::Frame(1.0 / 25);
  ASSERT_FALSE(stone->activeSelf()) << "the stone landed";
  // Entry 0 is the dust raised on ground, as opposed to the splash on water.
  ASSERT_TRUE(s->current_effect[0]->transform);
  EXPECT_TRUE(s->current_effect[0]->transform->gameObject()->activeSelf());
  // Taken from the effect, because the stone itself is already hidden and may be reused.
  const Vector3 landed = s->current_effect[0]->transform->position();
  std::printf("stone landed at %.1f %.1f %.1f\n", landed.x, landed.y, landed.z);
  if (eng::Camera* c = eng::Camera::main()) {
    c->transform()->SetPosition(landed + Vector3(14, 7, -14));
    c->transform()->LookAt(landed + Vector3(0, 1, 0));
  }
  // A fifth of a second lets the dust spread before the picture is taken.
  for (int i = 0; i < 5; ++i) Window::Frame(1.0 / 25);
  Capture("old_catapult_stone_dust.png");
  // Measured on the ground plane from the catapult's place, leaving height out. The limit is wide,
  // as it only has to catch a stone that flew far off.
  EXPECT_LT(eng::Vector2::Distance({landed.x, landed.z}, {0, -30}), 120);

  // A ship runs up a stretch of the field and lowers its ramp.
  const float gs = test::FieldBattle::Ground(30, -20);
  // Start and shore share one height and lie 15 m apart along z, so the run is level and straight
  // ahead.
  eng::Object* ship_object = Spawn("ship", {30, gs, -40}, 0);
  ASSERT_TRUE(ship_object);
  auto* ship = ship_object->GetComponent<sc_ship>();
  ship->script_fight = battle.fight;
  eng::Object* shore = eng::Runtime::Get().CreateObject("shore");
  shore->transform().SetPosition({30, gs, -25});
  ship->target_point.emplace_back(&shore->transform());
  // Eight seconds at most to reach the shore, followed by 1.2 s for the ramp to come down.
  for (int i = 0; i < 200 && !ship->open_platform; ++i) Window::Frame(1.0 / 25);
  ASSERT_TRUE(ship->open_platform);
  for (int i = 0; i < 30; ++i) Window::Frame(1.0 / 25);
  if (eng::Camera* c = eng::Camera::main()) {
    c->transform()->SetPosition({45, gs + 8, -8});
    c->transform()->LookAt(Vector3{30, gs + 1, -25});
  }
  Window::Frame(1.0 / 25);
  Capture("old_ship_landed.png");
  EXPECT_NEAR(Functions::AngleSingle180(ship->platform->localEulerAngles().x), ship->platform_angle_open, 1);
  // Comes last, because the ship still refers to the battle's fight while its ramp is being
  // checked.
  battle.Unload();
}

}  // namespace BANNERET_UNIT
