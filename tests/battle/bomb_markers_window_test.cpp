// The bomb mode's round markers in a real window: the bomb's icon over the bomb while the
// player looks for it, and the target points' markers over them once he carries it.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_bomb.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class BombMarkersWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("open_button_opt", 1);
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", static_cast<int>(EnumGameMod::Bomb));
    eng::Settings::SetInt("team_0", 1);
    eng::Settings::SetInt("team_1", 2);
    eng::Settings::SetInt("bots", 0);
    eng::Settings::SetInt("max_bots", 8);
    eng::Settings::SetInt("landscape", 1);
  }
  test::PlayerInput in_;
};

// Where a marker's anchor puts it on the screen, in pixels from the bottom left.
eng::Vector2 Anchor(const eng::RectTransform& r, int w, int h) {
  return {r.anchorMin.x * static_cast<float>(w), r.anchorMin.y * static_cast<float>(h)};
}

TEST_F(BombMarkersWindowTest, TheBombAndThenItsTargetsAreMarkedOnTheScreen) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
  sc_game* game = eng::Object::Find("Game")->GetComponent<sc_game>();
  for (int i = 0; i < 400 && game->round_condition != EnumRoundCondition::play; ++i) in_.Frames(1);
  ASSERT_EQ(game->round_condition, EnumRoundCondition::play);
  auto* bomb = dynamic_cast<sc_bomb*>(game->game_setting->bomb.get());
  ASSERT_TRUE(bomb && game->player_info && game->script_input);
  sc_input* hud = game->script_input.get();
  ASSERT_TRUE(hud->bomb);
  ASSERT_EQ(hud->bomb_target.size(), game->game_setting->bomb_target_point.size());
  // The player joins the bomb's team and plays, as the units window's Play does.
  game->SetTeam(bomb->team);
  game->SpawnMe();
  for (int i = 0; i < 100 && !game->player_info->script_man; ++i) in_.Frames(1);
  sc_man* me = game->player_info->script_man.get();
  ASSERT_TRUE(me) << "the player got a soldier";
  const eng::Camera* camera = eng::Camera::main();
  ASSERT_NE(camera, nullptr);

  // Far from the bomb, its icon stands over it.
  const eng::Vector3 base = bomb->transform()->position();
  me->transform()->SetPosition(base + eng::Vector3(0, 0, -35));
  in_.Frames(30);
  Capture("bomb_1_find_the_bomb.png");
  ASSERT_TRUE(hud->bomb->gameObject()->activeInHierarchy()) << "the bomb is marked";
  for (const auto& t : hud->bomb_target) EXPECT_FALSE(t->gameObject()->activeInHierarchy());
  const eng::Vector3 seen = camera->WorldToScreenPoint(bomb->transform()->position());
  if (seen.z > 0 && seen.x >= 0 && seen.x < kW && seen.y >= 0 && seen.y < kH) {
    const eng::Vector2 at = Anchor(*hud->bomb->rectTransform(), kW, kH);
    EXPECT_NEAR(at.x, seen.x, 2);
    EXPECT_NEAR(at.y, seen.y, 2);
  }

  // Carrying it, the player sees where to plant it instead.
  me->transform()->SetPosition(base);
  for (int i = 0; i < 90 && bomb->condition != sc_bomb::EnumCondition::Taken; ++i) in_.Frames(1);
  ASSERT_EQ(bomb->condition, sc_bomb::EnumCondition::Taken) << "the player picked the bomb up";
  in_.Frames(10);
  Capture("bomb_2_targets.png");
  for (size_t i = 0; i < hud->bomb_target.size(); ++i) {
    SCOPED_TRACE(i);
    const eng::RectTransform& marker = *hud->bomb_target[i];
    ASSERT_TRUE(marker.gameObject()->activeInHierarchy()) << "each target point is marked";
    const eng::Vector2 at = Anchor(marker, kW, kH);
    EXPECT_TRUE(at.x >= 0 && at.x <= kW && at.y >= 0 && at.y <= kH) << "on the screen: " << at.x << ", " << at.y;
  }
  EXPECT_FALSE(hud->bomb->gameObject()->activeInHierarchy()) << "the carrier needs no bomb icon";
}

}  // namespace
