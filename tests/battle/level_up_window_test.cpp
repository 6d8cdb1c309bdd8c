// A level gained in a campaign battle at 1280x720: the kill that fills the player's
// experience opens the level panel over a stopped battle, it shows the new level, the skill
// points and the experience towards the next level, and its OK, clicked where it is drawn,
// gives the battle back. Later kills at the new level do not bring it back; a headless run
// leaves it by itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "data/sc_info.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/draw_list.h"
#include "engine/io/settings.h"
#include "engine/window/window.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

class LevelUpWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Window::Frame(1.0 / 30);
  }
  // A campaign battle as the map hands one over: the player's army against another.
  void LoadCampaignBattle() {
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("game_mod", 0);
    eng::Settings::SetInt("fight_scale", 20);
    eng::Settings::SetInt("fight_time", 0);
    eng::Settings::SetInt("landscape", 1);
    auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
    record->team = 0;
    for (int side = 0; side < 2; ++side) {
      auto army = std::make_shared<ClassGlobalMapUnit>();
      army->clan = side + 1;
      army->player = side == 0;
      auto stack = std::make_shared<ClassGlobalTypeUnit>();
      stack->clan = side + 1;
      stack->type = 1;
      stack->SetCount(6);
      army->unit.push_back(stack);
      (side == 0 ? record->FU_0 : record->FU_1) = {army};
      record->team_set.push_back(std::make_shared<ClassFightTeam>());
    }
    eng::Window::Frame(1.0 / 30);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Fight_forest"));
    Frames(4);
    game = eng::Object::Find("Game")->GetComponent<sc_game>();
    ASSERT_NE(game, nullptr);
    manager = eng::Object::Find("Windows")->GetComponent<windows>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(game->game_mod, EnumGameMod::Battle);
    for (int i = 0; i < 150 && !(game->script_man && Enemy()); ++i) Frames(1);
    ASSERT_NE(game->script_man, nullptr) << "the player has his soldier";
    ASSERT_NE(Enemy(), nullptr) << "the enemy stands";
    info = game->script_info.get();
    ASSERT_TRUE(info && info->player_unit && info->player_unit->skills && info->skill_info);
  }
  // A standing soldier of the other side.
  sc_man* Enemy() const {
    if (!game->script_man) return nullptr;
    for (const auto& r : game->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death && m->team != game->script_man->team) return m;
    return nullptr;
  }
  // The player's soldier strikes one down, as a blow of his does.
  void KillOne() {
    sc_man* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->Damage(100000, eng::Vector3::zero(), 0, game->script_man.get(), -2, EnumDamageType::none);
    ASSERT_TRUE(enemy->death);
  }
  int Threshold() const {
    const auto& steps = info->skill_info->experience_max;
    return steps.at(static_cast<size_t>(info->player_unit->level - 1));
  }
  win_level* Panel() const {
    const auto& entry = manager->window.at(static_cast<size_t>(EnumWindow::level));
    if (!entry->window || !entry->window->gameObject()->activeInHierarchy()) return nullptr;
    return entry->window->gameObject()->GetComponent<win_level>();
  }
  void Click(const gui_button2& b) {
    ASSERT_GT(b.rect.width, 0) << b.gameObject()->name << " was not drawn";
    test::PlayerInput hands;
    hands.Click(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2);
  }
  static bool Drawn(const std::string& text) {
    for (const auto& c : eng::GUI::LastFrameDrawList().commands)
      if (c.text == text) return true;
    return false;
  }

  sc_game* game = nullptr;
  windows* manager = nullptr;
  sc_info* info = nullptr;
};

TEST_F(LevelUpWindowTest, TheKillThatGainsALevelStopsTheBattleUnderThePanelAndItsOkGivesItBack) {
  LoadCampaignBattle();
  if (HasFatalFailure()) return;
  ASSERT_EQ(manager->current_window, EnumWindow::none);
  ASSERT_FLOAT_EQ(eng::Time::timeScale(), 1);
  const int level = info->player_unit->level;
  const int points = info->player_unit->skills->score;
  info->player_unit->skills->experience = Threshold() - 1;
  info->add_level = false;

  KillOne();
  Frames(3);
  ASSERT_EQ(manager->current_window, EnumWindow::level) << "the level-up opened its panel";
  win_level* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(info->player_unit->level, level + 1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0) << "the battle waits behind the panel";
  const int gained = points + info->skill_info->base_score_plus;
  EXPECT_EQ(info->player_unit->skills->score, gained);
  EXPECT_TRUE(Drawn(std::to_string(level + 1) + " - level"));
  EXPECT_TRUE(Drawn(std::to_string(gained) + " - score")) << "the points to spend in the campaign";
  const int left = info->player_unit->skills->experience;
  EXPECT_TRUE(Drawn(std::to_string(left) + "/" + std::to_string(Threshold()))) << "the way to the next level";
  ASSERT_TRUE(panel->bar_level);
  EXPECT_FLOAT_EQ(panel->bar_level->count_0, static_cast<float>(Threshold()));
  ASSERT_TRUE(panel->button_ok);
  EXPECT_TRUE(Drawn("OK"));
  Capture("level_up_panel.png");

  // The battle does not move while the panel waits.
  const eng::Vector3 at = Enemy()->transform()->position();
  Frames(10);
  EXPECT_EQ(Enemy()->transform()->position(), at);

  Click(*panel->button_ok);
  EXPECT_EQ(manager->current_window, EnumWindow::none) << "OK closed the panel";
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "and gave play back";
  const float before = eng::Time::time();
  Frames(10);
  EXPECT_GT(eng::Time::time(), before) << "the battle runs on";

  // The new level is kept for the campaign map's skills window; another kill short of the
  // next level leaves the panel shut.
  EXPECT_TRUE(info->add_level);
  KillOne();
  Frames(3);
  EXPECT_EQ(manager->current_window, EnumWindow::none) << "a kill without a new level reopened the panel";
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

  // The next level, with nobody at the controls (a headless run): the panel is left for him.
  EXPECT_FALSE(win_level::LeaveUnattended()) << "no panel is shown";
  info->player_unit->skills->experience = Threshold() - 1;
  KillOne();
  Frames(1);
  ASSERT_EQ(manager->current_window, EnumWindow::level);
  EXPECT_TRUE(win_level::LeaveUnattended());
  EXPECT_EQ(manager->current_window, EnumWindow::none);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
