// The campaign map as a player first meets it in a real window: a fresh data folder starts
// a new campaign in slot 0, the map and its armies show under the top bar, and the top bar's
// clock runs a minute a frame. Headless, the game runs the map for 3,000 frames and exits
// cleanly. Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class GlobalMapWindowTest : public test::BattleSceneWindowFixture {
 protected:
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Window::Frame(1.0 / 60);
    for (int i = 0; i < 3; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }
};

TEST_F(GlobalMapWindowTest, NewCampaignShowsTheMapAndTheClockRuns) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->lab_time_0 && game->lab_time_1);
  EXPECT_TRUE(game->input_ob->gameObject()->activeInHierarchy()) << "the top bar shows once the campaign loaded";
  ASSERT_TRUE(game->script_unit) << "the player's army is bound";
  EXPECT_TRUE(game->script_unit->player);
  eng::Transform* army = game->script_unit->transform();
  ASSERT_TRUE(game->script_camera && game->script_global_player);
  EXPECT_EQ(game->script_camera->target.get(), army) << "the camera follows the player's army";
  EXPECT_EQ(game->script_global_player->player.get(), army);
  EXPECT_EQ(game->_camera->position(), army->position());
  EXPECT_EQ(game->player_global_unit, game->script_unit->global_unit);
  EXPECT_FALSE(game->sector.empty());
  EXPECT_TRUE(game->script_global_builds) << "the era's buildings set is on the map";

  // New campaigns begin at noon of the first day in the era's year.
  const ClassTime& t = *game->time;
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.year, 1250);
  EXPECT_EQ(game->lab_time_1->text, "Mo 1 Jan 1250");
  const std::string before = game->lab_time_0->text;
  const int minute = t.minute;
  for (int i = 0; i < 30; ++i) Window::Frame(1.0 / 60);
  EXPECT_EQ(t.minute, minute + 30) << "a minute a frame";
  // The bar is written before the frame's minute passes: it shows the minute before.
  EXPECT_EQ(game->lab_time_0->text, "12 : " + std::to_string(minute + 29));
  EXPECT_NE(game->lab_time_0->text, before);

  // The picture: the land around the army below the bar, the bar itself dark.
  const eng::Image img = Capture("global_map.png");
  ASSERT_GT(img.width, 0);
  const auto at = [&](int x, int y) { return static_cast<int>((img.Rgba(x, y) >> 16) & 0xff); };  // green
  EXPECT_LT(at(480, 50), 90) << "the top bar";
  EXPECT_GT(at(200, 600), 60) << "green land";
}

TEST_F(GlobalMapWindowTest, HeadlessRunOfThreeThousandFramesExitsCleanly) {
  std::filesystem::create_directories(dir_ / "run");
  const test::GameRun run = test::RunGame("", dir_ / "run", "--headless --scene GlobalMap_2 --frames 3000");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
