// The campaign map under a player's mouse in a real window: the zoom hint on a first start,
// a click on open ground that sends the army there under the destination marker, a click
// on a top-bar button that sends nobody, the wheel that zooms and brings the rotate hint,
// and W that tilts the camera until no hint is left. Needs an X server like the other
// window tests.
#include <gtest/gtest.h>

#include "battle/hud/controls/gui_convas_button.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class GlobalMapPlayerWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("save_index", 0);
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Window::Frame(1.0 / 60);
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_unit && game->script_unit_move && game->script_camera &&
                game->script_global_input && game->script_global_player);
    camera = game->script_camera.get();
    input = game->script_global_input.get();
    player = game->script_global_player.get();
    move = game->script_unit_move.get();
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
  }
  // Which hint element shows: 1 zoom, 2 rotate, -1 none.
  int Hint() const {
    for (int i = 1; i < static_cast<int>(input->rect_transform_help.size()); ++i)
      if (input->rect_transform_help[static_cast<size_t>(i)]->gameObject()->activeInHierarchy()) return i;
    return -1;
  }
  // Where a click at the window pixel (top left origin) meets the map.
  bool Ground(float x, float y, eng::Vector3* point) const {
    const eng::Ray ray = player->main_camera->ScreenPointToRay({x, static_cast<float>(kH) - y, 0});
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, &hit, 5000, game->lm_global_unit.value)) return false;
    *point = hit.point;
    return true;
  }

  test::PlayerInput hands;
  sc_global_game* game = nullptr;
  sc_global_camera* camera = nullptr;
  sc_global_input* input = nullptr;
  sc_global_player* player = nullptr;
  sc_global_move* move = nullptr;
};

TEST_F(GlobalMapPlayerWindowTest, ClicksSendTheArmyAndTheWheelAndKeysTeachTheHints) {
  hands.Frames(40);  // the hints load a second after the map
  EXPECT_EQ(Hint(), 1) << "a first start shows the zoom hint";
  Capture("global_map_hint_zoom.png");

  // A top-bar button is no map tap: the campaign windows get its number.
  ASSERT_GE(input->ignore_elements.size(), 2u);
  auto* bar_button = input->ignore_elements[1]->gameObject()->GetComponent<eng::RectTransform>();
  ASSERT_NE(bar_button, nullptr);
  const eng::Rect r = bar_button->screenRect();
  hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  EXPECT_EQ(game->script_windows->last_button, 1) << "the \"Map\" button";
  EXPECT_EQ(game->script_windows->current_window, static_cast<int>(EnumGWN::map)) << "the world map opened";
  EXPECT_FALSE(move->move);
  // Back to the map: the clock runs again and the map takes taps.
  game->script_windows->Back();
  hands.Frames(2);
  EXPECT_EQ(game->script_windows->current_window, -1);

  // A click on the land right of the army: it marches there, the marker over the spot.
  const float x = 900, y = 470;
  eng::Vector3 spot;
  ASSERT_TRUE(Ground(x, y, &spot));
  hands.Click(x, y);
  EXPECT_TRUE(move->move) << "the army marches";
  EXPECT_LT(eng::Vector3::Distance(move->target_position, spot), 0.5f);
  ASSERT_TRUE(player->target);
  EXPECT_TRUE(player->target->gameObject()->activeInHierarchy());
  EXPECT_LT(eng::Vector3::Distance(player->target->position(), spot + eng::Vector3(0, 1, 0)), 0.5f);
  Capture("global_map_click.png");
  hands.Frames(15);
  Capture("global_map_march.png");

  // The wheel: 50 m/s closer while it turns, and past 20 m the rotate hint.
  const float far = camera->distance;
  hands.Move(640, 400);
  for (int i = 0; i < 14; ++i) hands.Wheel(1);
  EXPECT_NEAR(camera->distance, far - 14 * 50.0f / 30, 0.05f);
  EXPECT_EQ(eng::Settings::GetInt("InputHelp"), 1);
  EXPECT_EQ(Hint(), 2);
  Capture("global_map_hint_rotate.png");

  // W tilts the camera 50 degrees a second; past 20 no hint is left, and at the limit the
  // map is seen straight down, not turned over past the vertical.
  const float pitch = camera->GetAngle();
  hands.KeyDown(SDLK_w);
  hands.Frames(30);
  hands.KeyUp(SDLK_w);
  EXPECT_GT(camera->GetAngle(), pitch + 20);
  EXPECT_EQ(eng::Settings::GetInt("InputHelp"), 2);
  EXPECT_EQ(Hint(), -1);
  EXPECT_GE(camera->GetAngle(), 90);
  EXPECT_LT(camera->GetAngle(), 92) << "one frame's step past 90 at most";
  EXPECT_LT(player->main_camera->transform()->forward().y, -0.99f) << "looking straight down";
  Capture("global_map_no_hint.png");
}

}  // namespace
