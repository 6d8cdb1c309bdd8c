// A castle battle with a ram, towers and catapults, looked at in the window at its moments: the
// ram at the end of its route before the gate, a siege tower with its platform down on the
// wall (from outside, in profile and from above), a catapult stone landing with its dust, the
// gate fallen. Ram and tower are put where their routes end: their crews take longer than
// the bots take to bring the gate down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/siege/sc_gate.h"
#include "battle/siege/sc_ram.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_tower.h"
#include "battle/siege/sc_stone.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;

class SiegeCastleWindowTest : public test::BattleSceneWindowFixture {
 protected:
  template <class Done>
  bool Skip(Done done, int limit, double dt = 0.05) {
    for (int i = 0; i < limit && !done(); ++i) eng::Runtime::Get().Step(dt);
    return done();
  }
  void Look(const Vector3& from, const Vector3& at) {
    if (game->script_camera) game->script_camera->SetEnabled(false);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->transform()->SetPosition(from);
    cam->transform()->LookAt(at);
  }
  sc_game* game = nullptr;
};

// The player holds the castle (a campaign hand-over, gate level 3) against bots with a ram, two
// towers and two catapults. BANNERET_KEEP_CAPTURES=DIR keeps the pictures.
TEST_F(SiegeCastleWindowTest, TheRamAtTheGateATowerOnTheWallStonesLandingAndTheGateFallen) {
  eng::Random::InitState(11);
  test::ReturningPlayer();
  eng::Settings::SetInt("game_mod", 0);
  eng::Settings::SetInt("fight_scale", 40);
  for (const char* key : {"rams_active", "towers_active", "catapults_active"}) eng::Settings::SetInt(key, 1);
  auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
  record->team = 0;  // the player holds the castle; the attackers are all bots
  record->gate = 3;
  record->type_castle = {1, 0, 1};
  record->tower = {2, 2, 2, 2, 0, 0};
  const auto item = [](int index) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = index;
    return i;
  };
  for (int side = 0; side < 2; ++side) {
    auto army = std::make_shared<ClassGlobalMapUnit>();
    army->clan = side + 1;
    army->player = side == 0;
    for (int type : {1, 2}) {
      auto stack = std::make_shared<ClassGlobalTypeUnit>();
      stack->clan = side + 1;
      stack->type = type;
      stack->SetCount(20);
      army->unit.push_back(stack);
    }
    (side == 0 ? record->FU_0 : record->FU_1) = {army};
    auto kit = std::make_shared<ClassFightTeam>();
    if (side == 1) {
      kit->siege_ram2 = {item(85)};
      kit->siege_tower = {item(86), item(86)};
    }
    record->team_set.push_back(kit);
  }
  record->siege_weapon_1 = {item(91), item(92)};
  eng::Window::Frame(1.0 / 30);
  ASSERT_TRUE(eng::SceneManager::LoadScene("FightCastleNew"));
  game = eng::Object::Find("Game")->GetComponent<sc_game>();
  ASSERT_TRUE(game && game->game_setting);
  eng::Ref<sc_gate> gate = dynamic_cast<sc_gate*>(game->game_setting->gate.get());
  ASSERT_NE(gate, nullptr);
  const Vector3 g = gate->transform()->position();
  sc_siege* ram = nullptr;
  ASSERT_TRUE(Skip([&] {
    ram = game->game_setting->ram ? dynamic_cast<sc_siege*>(game->game_setting->ram->ram.get()) : nullptr;
    return ram != nullptr;
  }, 100));
  // The defenders take their places: archers on the wall walk from the scene's tactic points.
  auto* fight = eng::Object::Find("Fight")->GetComponent<sc_fight>();
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(Skip([&] {
    for (const auto& o : eng::Runtime::Get().objects()) {
      auto* m = o->activeInHierarchy() ? o->GetComponent<sc_man>() : nullptr;
      if (m && m->team == 0 && m->target_points == fight->points_archer && o->transform().position().y > 7) return true;
    }
    return false;
  }, 300)) << "no defender on the wall walk";
  // The ram where its route ends, before the gate (its crew would take a while).
  auto* driver = ram->gameObject()->GetComponent<sc_ram>();
  ASSERT_TRUE(driver && !driver->point.empty());
  ram->transform()->SetPosition(driver->point.back()->position());
  ram->transform()->LookAt({g.x, driver->point.back()->position().y, g.z});
  Skip([] { return false; }, 10, 0.02);
  const Vector3 r = ram->transform()->position();
  Look(r + Vector3(9, 5, -7), (r + g) * 0.5f + Vector3(0, 1.5f, 0));
  for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 30);
  Capture("castle_01_ram_at_gate.png");
  if (game->script_camera) game->script_camera->SetEnabled(true);

  // A tower at the end of its route, its platform down on the wall.
  sc_siege_tower* open = nullptr;
  for (const auto& slot : game->game_setting->siege_towers)
    if (auto* t = slot ? dynamic_cast<sc_siege_tower*>(slot->tower.get()) : nullptr) open = t;
  ASSERT_NE(open, nullptr);
  open->OpenPlatform();
  {
    const Vector3 t = open->transform()->position();
    const Vector3 f = open->transform()->forward(), side = open->transform()->right();
    Look(t - f * 10 + side * 12 + Vector3(0, 13, 0), t + f * 2 + Vector3(0, 8, 0));
    for (int i = 0; i < 30; ++i) eng::Window::Frame(1.0 / 30);
    Capture("castle_04_tower_platform_down.png");
    ASSERT_TRUE(open->platform);
    EXPECT_NEAR(open->platform->localEulerAngles().x, open->platform_angle_open, 0.5f) << "the platform swung down";
    Look(t + side * 18 + f * 2 + Vector3(0, 8, 0), t + f * 2 + Vector3(0, 8, 0));
    for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 30);
    Capture("castle_05_tower_profile.png");
    Look(t + Vector3(0.01f, 30, 0) + f * 2, t + f * 2);
    for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 30);
    Capture("castle_06_tower_above.png");
    if (game->script_camera) game->script_camera->SetEnabled(true);
  }

  sc_stone* stone = nullptr;
  const bool landing = Skip([&] {
    for (const auto& o : eng::Runtime::Get().objects()) {
      if (!o->activeInHierarchy()) continue;
      auto* s = o->GetComponent<sc_stone>();
      if (s && !s->fake && o->transform().position().y < 3 && o->transform().position().y > 0.5f) {
        stone = s;
        return true;
      }
    }
    return false;
  }, 6000, 0.02);
  ASSERT_TRUE(landing) << "the attackers' catapults throw";
  {
    const Vector3 s = stone->transform()->position();
    Look(s + Vector3(8, 5, -8), s);
    for (int i = 0; i < 12; ++i) eng::Window::Frame(1.0 / 30);
    Capture("castle_02_stone_landing.png");
    if (game->script_camera) game->script_camera->SetEnabled(true);
  }

  // The picture of the fallen gate: how long the attackers take is the battle's business.
  gate->Damage(static_cast<float>(gate->health_max * 2), {}, 0, nullptr);
  ASSERT_TRUE(Skip([&] { return gate->death; }, 100)) << "the gate falls";
  {
    Look(g + Vector3(6, 4, -16), g + Vector3(0, 2, 0));
    for (int i = 0; i < 30; ++i) eng::Window::Frame(1.0 / 30);
    Capture("castle_03_gate_fallen.png");
  }
}

}  // namespace BANNERET_UNIT
