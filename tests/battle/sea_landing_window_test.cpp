// The landing ships of "Fight_sea" in a custom battle, in a real window: the first wave of the
// attackers rides them in on their places and, once the ramps are down, comes off them at the
// shore. Captured from beside the middle ship; needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_ship.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/window/window.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

using eng::Vector3;
namespace Window = eng::Window;

class SeaLandingWindowTest : public test::BattleSceneWindowFixture {
 protected:
  // A camera of the test's own, so the shot does not follow the player's soldier inland.
  static void ShotCamera(const Vector3& from, const Vector3& at) {
    if (eng::Camera* scene_camera = eng::Camera::main()) scene_camera->gameObject()->tag = "Untagged";
    eng::Object* cam = eng::Runtime::Get().CreateObject("shot camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(from);
    cam->transform().LookAt(at);
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->fieldOfView = 50;
    camera->farClipPlane = 400;
  }
  // Attackers standing on the ship: over its deck or its ramp, above the water.
  static int Aboard(const sc_game& game, const sc_ship& ship) {
    int n = 0;
    for (const auto& r : game.man) {
      const sc_man* m = r.get();
      if (!m || m->death || m->team != 1) continue;
      const Vector3 local = ship.transform()->InverseTransformPoint(m->transform()->position());
      n += std::abs(local.x) < 2.2f && local.z > -6 && local.z < 10 && m->transform()->position().y > 0.2f;
    }
    return n;
  }
};

TEST_F(SeaLandingWindowTest, TheAttackersRideTheShipsInAndComeDownTheRamps) {
  eng::Settings::SetInt("game_mod", 9);
  eng::Settings::SetInt("open_button_opt", 1);
  eng::Settings::SetInt("fight_scale", 40);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_sea"));
  PlayTheSetup();
  Window::Frame(0.1);
  auto* game = eng::Object::Find("Game")->GetComponent<sc_game>();
  ASSERT_TRUE(game && game->game_setting);
  std::vector<sc_ship*> ships;
  for (const auto& slot : game->game_setting->ship)
    if (auto* s = slot ? dynamic_cast<sc_ship*>(slot->ship.get()) : nullptr) ships.push_back(s);
  ASSERT_EQ(ships.size(), 3u);
  sc_ship* middle = ships[1];

  // Under way: soldiers stand on the middle ship as it sails in.
  for (int i = 0; i < 100; ++i) Window::Frame(0.1);
  ASSERT_FALSE(middle->open_platform);
  const Vector3 at = middle->transform()->position();
  ShotCamera(at + Vector3(14, 7, 6), at + Vector3(0, 1.5f, 1));
  Window::Frame(0.1);
  Capture("sea_ships_sailing.png");
  EXPECT_GT(Aboard(*game, *middle), 0) << "nobody rides the middle ship";

  // Ashore: the ramp is down over the beach and the riders come off it.
  for (int i = 0; i < 300 && !middle->open_platform; ++i) Window::Frame(0.1);
  ASSERT_TRUE(middle->open_platform);
  for (int i = 0; i < 20; ++i) Window::Frame(0.1);
  const Vector3 landed = middle->transform()->position();
  eng::Camera::main()->transform()->SetPosition(landed + Vector3(12, 6, 16));
  eng::Camera::main()->transform()->LookAt(landed + Vector3(0, 0.8f, 7));
  Window::Frame(0.1);
  Capture("sea_ships_landed.png");
  EXPECT_LT(middle->platform->localEulerAngles().x, 30.0f);
  // Down the ramp: riders pick their goals ashore and walk off the ship.
  const auto on_ramp = [&] {
    for (sc_ship* ship : ships)
      for (const auto& r : game->man) {
        const sc_man* m = r.get();
        if (!m || m->death || m->team != 1) continue;
        const Vector3 local = ship->transform()->InverseTransformPoint(m->transform()->position());
        if (std::abs(local.x) < 2 && local.z > 5.8f && local.z < 9.6f && m->transform()->position().y > 0.2f) return ship;
      }
    return static_cast<sc_ship*>(nullptr);
  };
  sc_ship* walked = nullptr;
  for (int i = 0; i < 400 && !(walked = on_ramp()); ++i) Window::Frame(0.1);
  ASSERT_NE(walked, nullptr) << "nobody came down a ramp";
  const Vector3 ramp = walked->transform()->position();
  eng::Camera::main()->transform()->SetPosition(ramp + Vector3(10, 5, 14));
  eng::Camera::main()->transform()->LookAt(ramp + Vector3(0, 0.8f, 7));
  Window::Frame(0.1);
  Capture("sea_ships_ramp.png");
}

}  // namespace BANNERET_UNIT
