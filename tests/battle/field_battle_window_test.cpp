// Computer soldiers of two clans, on foot, with bows and on horseback, meet on the forest
// field: the armies closing in and their first blows are captured from a real window. Needs
// an X server like the other window tests.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/window/window.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;
using Role = test::FieldBattle::Role;

class FieldBattleWindowTest : public test::BattlefieldWindowFixture {};

TEST_F(FieldBattleWindowTest, TwoArmiesCloseInAndFight) {
  eng::Random::InitState(9);
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  ASSERT_EQ(battle.Army(1, Role::melee, 0, 6, 6, 0, -6, 0), 6);
  ASSERT_EQ(battle.Army(1, Role::archer, 0, 2, 2, 0, -12, 0), 2);
  ASSERT_EQ(battle.Army(1, Role::rider, 0, 2, 2, 8, -8, 0), 2);
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 6, 6, 0, 6, 180), 6);
  ASSERT_EQ(battle.Army(2, Role::archer, 1, 2, 2, 0, 12, 180), 2);
  ASSERT_EQ(battle.Army(2, Role::rider, 1, 2, 2, -8, 8, 180), 2);

  if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
  eng::Object* cam = eng::Runtime::Get().CreateObject("battle camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({16, test::FieldBattle::Ground(16, -16) + 7, -16});
  cam->transform().LookAt(Vector3{0, test::FieldBattle::Ground(0, 0) + 1, 0});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 400;

  Window::Frame(1.0 / 25);
  EXPECT_EQ(battle.Horses(), 4) << "the riders came on their horses";
  for (int i = 0; i < 50; ++i) Window::Frame(1.0 / 25);
  Capture("battle_close_in.png");
  for (int i = 0; i < 100; ++i) Window::Frame(1.0 / 25);
  Capture("battle_melee.png");
  int fighting = 0;
  for (const auto& r : battle.game->man)
    if (auto* b = r ? dynamic_cast<sc_bot*>(r->script_bot.get()) : nullptr; b && b->enemy) ++fighting;
  EXPECT_GT(fighting, 0) << "bots found enemies";
  battle.Unload();
}

}  // namespace
