// A person's battle, scripted: on the forest field with its HUD, the player's soldier walks
// up to a computer soldier with the keyboard and cuts him down with the mouse, the way a
// player on a desktop would. Headless, and in a real window with captures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "engine/canvas/graphics.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"
#include "language/sc_language.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

using Role = test::FieldBattle::Role;
using eng::Vector3;

// The duel: the player's swordsman at the south, a wounded enemy swordsman 6 m north of him.
struct Duel {
  test::FieldBattle battle;
  sc_man* player = nullptr;
  sc_man* enemy = nullptr;
  Vector3 start;

  bool Load(std::string* error) {
    eng::Settings::SetInt("aim", 1);  // auto-aim locks the nearest enemy ahead
    // The language the game keeps across scenes, for the HUD's captions.
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Runtime::Get().CreateObject("Language")->AddComponent<sc_language>();
    if (!battle.Load(error)) return false;
    const auto unit = battle.UnitFor(1, Role::melee);
    const auto foe = battle.UnitFor(2, Role::melee);
    if (!unit || !foe) {
      *error = "the clans have no swordsmen";
      return false;
    }
    start = {0, test::FieldBattle::Ground(0, -3) + 0.05f, -3};
    player = battle.game->CreateUnit(eng::Clone(*unit), unit->clan, unit->type, start, {0, 0, 0}, true, 0, nullptr,
                                     0, false, false);
    enemy = battle.Bot(foe, 1, {0, test::FieldBattle::Ground(0, 3) + 0.05f, 3}, 180);
    if (!player || !enemy) {
      *error = "the soldiers were not made";
      return false;
    }
    enemy->health = enemy->health_max / 5;  // a few blows fell him
    return true;
  }

  float Distance() const { return Vector3::Distance(player->transform()->position(), enemy->transform()->position()); }

  // Frames of `step` until the enemy falls or `seconds` pass: W held while farther than 1.6 m,
  // the left button held half a second and let go for a fifth, aimed at the middle of the screen.
  void Fight(const std::function<void(float)>& step, float seconds, const std::function<void(int)>& at_frame = {}) {
    const eng::Vector2 middle{eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
    bool walking = false, swinging = false;
    const float dt = 1.0f / 25;
    for (int frame = 0; frame * dt < seconds && !enemy->death; ++frame) {
      const bool walk = Distance() > 1.6f;
      if (walk != walking) (walk ? eng::InputFeed::KeyDown(eng::KeyCode::W) : eng::InputFeed::KeyUp(eng::KeyCode::W));
      walking = walk;
      const float t = std::fmod(frame * dt, 0.7f);
      const bool swing = !walk && t < 0.5f;
      if (swing != swinging) (swing ? eng::InputFeed::MouseDown(0, middle) : eng::InputFeed::MouseUp(0, middle));
      swinging = swing;
      step(dt);
      if (at_frame) at_frame(frame);
    }
    if (walking) eng::InputFeed::KeyUp(eng::KeyCode::W);
    if (swinging) eng::InputFeed::MouseUp(0, middle);
    step(dt);
  }
};

void ExpectTheHudShowsThePlayer(const test::FieldBattle& battle, const sc_man& player) {
  sc_input* hud = battle.game->script_input.get();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(hud->input_man);
  EXPECT_TRUE(hud->input_man->gameObject()->activeInHierarchy()) << "the soldier's controls are shown";
  ASSERT_TRUE(hud->img_health && hud->img_stamina);
  // His health as it is: the duel is fair, and the bot's blows may have told.
  EXPECT_GT(player.health, 0);
  EXPECT_NEAR(hud->img_health->fillAmount,
              static_cast<float>(player.health) / static_cast<float>(player.health_max), 1e-4f);
  EXPECT_GT(hud->img_stamina->fillAmount, 0.0f);
  ASSERT_TRUE(hud->text_level);
  EXPECT_NE(hud->text_level->text.find("-level"), std::string::npos) << hud->text_level->text;
}

class HudPlayTest : public test::EngineTest {
 protected:
  void TearDown() override {
    eng::InputFeed::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(HudPlayTest, TheKeyboardAndMouseWalkThePlayerUpAndCutDownABot) {
  eng::Random::InitState(3);
  Duel duel;
  std::string error;
  ASSERT_TRUE(duel.Load(&error)) << error;
  sc_player* controller = duel.battle.game->script_player.get();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->script_man.get(), duel.player) << "the battle manager handed the soldier over";
  EXPECT_FALSE(duel.battle.game->script_camera->mobile) << "no touch screen: the mouse drives the look";
  duel.Fight([](float dt) { eng::Runtime::Get().Step(dt); }, 40);
  EXPECT_GT(Vector3::Distance(duel.player->transform()->position(), duel.start), 2) << "the player walked";
  EXPECT_TRUE(duel.enemy->death) << "the player's blows felled the bot";
  EXPECT_FALSE(duel.player->death);
  ExpectTheHudShowsThePlayer(duel.battle, *duel.player);
  duel.battle.Unload();
}

class HudPlayWindowTest : public test::BattlefieldWindowFixture {};

TEST_F(HudPlayWindowTest, APlayerWalksUpSwingsAndKillsABotWithTheHudDrawn) {
  eng::Random::InitState(3);
  Duel duel;
  std::string error;
  ASSERT_TRUE(duel.Load(&error)) << error;
  eng::Window::Frame(1.0 / 25);
  Capture("play_start.png");
  bool swing_captured = false;
  duel.Fight([](float dt) { eng::Window::Frame(dt); }, 40, [&](int) {
    if (!swing_captured && duel.player->kick_index != 0) {
      Capture("play_swing.png");
      swing_captured = true;
    }
  });
  EXPECT_TRUE(duel.enemy->death) << "the player's blows felled the bot";
  EXPECT_TRUE(swing_captured) << "the player swung";
  for (int i = 0; i < 10; ++i) eng::Window::Frame(1.0 / 25);
  Capture("play_kill.png");
  ExpectTheHudShowsThePlayer(duel.battle, *duel.player);
  duel.battle.Unload();
}

}  // namespace
