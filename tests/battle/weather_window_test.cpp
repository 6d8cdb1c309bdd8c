// The battle's fog in a real window after weather changes: each weather's fog is what its
// entry gives however often the weather changes, and it reads as mist: the ground at the
// player's feet and soldiers near him stay as they are without fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_fog.h"
#include "battle/game/scenery/sc_weather_new.h"
#include "data/sc_info_simple.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

using EnumWeather = sc_weather_new::EnumWeather;

class FogWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("open_button_opt", 1);
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", 9);
    eng::Settings::SetInt("landscape", 1);
    eng::Settings::SetInt("fight_scale", 20);
  }
  test::PlayerInput in_;
};

// Channels 0..255 of a pixel, without alpha.
struct Rgb {
  int r, g, b;
  explicit Rgb(uint32_t p) : r(int(p >> 24) & 0xff), g(int(p >> 16) & 0xff), b(int(p >> 8) & 0xff) {}
  explicit Rgb(const eng::Color& c) : Rgb(eng::Color32(c).r, eng::Color32(c).g, eng::Color32(c).b) {}
  Rgb(int red, int green, int blue) : r(red), g(green), b(blue) {}
  int Diff(const Rgb& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

TEST_F(FogWindowTest, ManyWeatherChangesGiveTheFogOfOneAndItIsMistBeyondTheSoldiers) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  PlayTheSetup();
  sc_game* game = eng::Object::Find("Game")->GetComponent<sc_game>();
  for (int i = 0; i < 300 && !(game->script_man && !game->script_man->death); ++i) in_.Frames(1);
  ASSERT_TRUE(game->script_man) << "the player got a soldier";
  in_.Frames(20);
  auto* weather = eng::Runtime::Get().FindObjectOfType<sc_weather_new>();
  auto* fog = eng::Runtime::Get().FindObjectOfType<sc_fog>();
  ASSERT_TRUE(weather && fog);
  // A still picture: the battle held, no rain falling (the sky, sun and fog still change).
  game->pause = true;
  eng::Runtime::Get().time_scale = 0;
  sc_info_simple::current_quality->rain_snow = 0;
  const auto shoot = [&](const std::string& name) {
    in_.Frames(2);
    return Capture(name);
  };

  // Heavy rain once, without and with the quality's fog. The sun's strength is drawn at each
  // application, so the last one draws from the same state every time.
  eng::Random::InitState(5);
  weather->Weather(EnumWeather::rain_hight);
  sc_info_simple::current_quality->fog = false;
  fog->SetFog();
  const eng::Image clear = shoot("fog_0_quality_off.png");
  sc_info_simple::current_quality->fog = true;
  fog->SetFog();
  const eng::Image once = shoot("fog_1_one_change.png");
  // Thirteen more changes, back to heavy rain.
  for (int n = 0; n < 6; ++n) {
    weather->Weather(EnumWeather::storm_snow);
    weather->Weather(EnumWeather::rain_hight);
  }
  weather->Weather(EnumWeather::storm_snow);
  eng::Random::InitState(5);
  weather->Weather(EnumWeather::rain_hight);
  const eng::Image many = shoot("fog_2_fourteen_changes.png");
  ASSERT_EQ(once.width, kW);
  ASSERT_EQ(many.width, kW);

  int differing = 0;
  for (int y = 0; y < kH; y += 4)
    for (int x = 0; x < kW; x += 4) differing += Rgb(once.Rgba(x, y)).Diff(Rgb(many.Rgba(x, y))) > 3;
  // Give or take a stray pixel of something the held battle still moves.
  EXPECT_LE(differing, 10) << "the fog after fourteen changes is the fog after one";

  // Where the player and the soldiers within 30 m of him stand, the fog changes nothing; far
  // off, the field is misted towards the fog's colour.
  const eng::Camera* camera = eng::Camera::main();
  ASSERT_NE(camera, nullptr);
  const eng::Vector3 me = game->script_man->transform()->position();
  const auto pixel = [&](const eng::Vector3& at, int* x, int* y) {
    const eng::Vector3 p = camera->WorldToScreenPoint(at);
    *x = static_cast<int>(p.x);
    *y = kH - 1 - static_cast<int>(p.y);
    return p.z > 0 && *x >= 0 && *x < kW && *y >= 0 && *y < kH;
  };
  int near_seen = 0;
  const auto unchanged = [&](const eng::Vector3& at, const std::string& what) {
    int x = 0, y = 0;
    if (!pixel(at, &x, &y)) return;
    ++near_seen;
    EXPECT_LE(Rgb(clear.Rgba(x, y)).Diff(Rgb(once.Rgba(x, y))), 3) << what << " at " << x << ", " << y;
  };
  unchanged({me.x, Ground(me.x, me.z) + 0.05f, me.z}, "the ground at the player's feet");
  for (const auto& r : game->man) {
    const sc_man* m = r.get();
    if (!m || m->death || m == game->script_man.get()) continue;
    const eng::Vector3 p = m->transform()->position();
    if (eng::Vector3::Distance(p, me) < 30) unchanged(p + eng::Vector3(0, 1.2f, 0), "a soldier " + m->gameObject()->name.str());
  }
  EXPECT_GE(near_seen, 2) << "the player's ground and at least one soldier near him are in view";

  eng::Vector3 ahead = camera->transform()->forward();
  ahead.y = 0;
  ahead = ahead.normalized() * 250.0f;
  const eng::Vector3 far{camera->transform()->position().x + ahead.x, 0, camera->transform()->position().z + ahead.z};
  int x = 0, y = 0;
  ASSERT_TRUE(pixel({far.x, Ground(far.x, far.z), far.z}, &x, &y));
  const Rgb mist(eng::RenderSettings::fogColor);
  const Rgb before(clear.Rgba(x, y)), after(once.Rgba(x, y));
  EXPECT_GT(before.Diff(after), 10) << "the far field is misted";
  EXPECT_LT(after.Diff(mist), before.Diff(mist)) << "towards the fog's colour";
}

}  // namespace
