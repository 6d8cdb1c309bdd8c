// The encounter's two roads, headless, through the real scenes and slot files: an enemy army
// met on the campaign map opens the pre-battle window; the automatic battle fought there runs
// to its victory notice and on to the booty; a real battle chosen through the battle settings
// loads the encounter's battle scene, and the loss window's exit comes back to the map with
// the armies the battle saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/windows_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

class FightRoadTest : public test::CampaignWindowsTest {
 protected:
  // The nearest computer army with soldiers, at war with the player and stood beside him.
  sc_global_unit* Enemy() {
    sc_global_unit* player = game->script_unit.get();
    sc_global_unit* best = nullptr;
    float d = 1e9f;
    for (const auto& u : game->unit)
      if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide && u->global_unit->attack &&
          u->global_unit->unit_count > 0) {
        const float e = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
        if (e < d) d = e, best = u.get();
      }
    if (!best) return nullptr;
    const auto r = info->GetRespectRecord(player->global_unit->clan, best->global_unit->clan);
    if (!r) return nullptr;
    r->state = EnumClanRespectType::War;
    best->transform()->SetPosition(game->GetPosition(player->transform()->position() + eng::Vector3(12, 0, 4)));
    return best;
  }
  bool Reaches(const std::string& scene, double dt, int frames = 600) {
    for (int i = 0; i < frames && eng::SceneManager::activeSceneName() != scene; ++i) Frames(1, dt);
    return eng::SceneManager::activeSceneName() == scene;
  }
};

TEST_F(FightRoadTest, TheAutomaticBattleRunsToVictoryAndItsNoticeLeadsToTheBooty) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  sc_global_unit* enemy = Enemy();
  ASSERT_NE(enemy, nullptr);
  sc_global_unit* player = game->script_unit.get();
  // Two hundred of the enemy's own kind join the player, so the battle is his.
  std::shared_ptr<ClassGlobalTypeUnit> g = eng::Clone(*enemy->global_unit->unit.back());
  g->count = g->count_alive = 200;
  player->global_unit->unit.push_back(g);
  player->ColculateSolders();
  const int enemy_soldiers = enemy->global_unit->unit_count;

  game->HitUnit(player, enemy, true);
  ASSERT_EQ(w->current_window, 5) << "the pre-battle window";
  Press(5, "button_auto_fight");
  ASSERT_EQ(w->current_window, 6);
  for (int i = 0; i < 20 && w->current_window == 6; ++i) Press(6, "button_fight_2");
  ASSERT_EQ(w->current_window, 12) << "the notice";
  EXPECT_EQ(w->help_index, 4) << "You won the battle.";
  EXPECT_LT(enemy->global_unit->unit_count, enemy_soldiers);
  EXPECT_TRUE(game->script_fight->booty->active) << "the booty drawn before the battle";
  const int money = info->money, booty_money = game->script_fight->booty->money;
  info->add_level = false;  // no level-up window between the booty and the save
  Press(12, "button_back");
  ASSERT_EQ(w->current_window, 14) << "the booty window";

  // The booty handed over: the money credited, then both pages left, and the slot saved.
  EXPECT_EQ(info->money, money + booty_money);
  Press(14, "but_take_all");
  Press(14, "button_back");
  Press(14, "but_take_prisoner_all");
  Press(14, "button_back");
  EXPECT_EQ(w->current_window, -1);
  Frames(10, 1.0 / 30);  // the save 0.1 s later
  const int money_after = info->money;
  const int soldiers = player->global_unit->unit_count;
  const size_t prisoners = player->global_unit->prisoner.size();
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
  info = game->script_info.get();
  EXPECT_EQ(info->money, money_after) << "the next load has the booty's money";
  ASSERT_TRUE(game->script_unit && game->script_unit->global_unit);
  EXPECT_EQ(game->script_unit->global_unit->unit_count, soldiers) << "and the army as the battle left it";
  EXPECT_EQ(game->script_unit->global_unit->prisoner.size(), prisoners) << "with the prisoners taken";
}

TEST_F(FightRoadTest, ARealBattleLoadsTheEncountersSceneAndTheLossWindowsExitComesBackWithTheArmiesSaved) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  sc_global_unit* enemy = Enemy();
  ASSERT_NE(enemy, nullptr);
  const int enemy_index = enemy->index;
  const int enemy_fit = enemy->global_unit->unit_alive_count;
  eng::Settings::SetInt("fight_scale", 100);
  sc_global_unit* player = game->script_unit.get();

  game->HitUnit(player, enemy, true);
  ASSERT_EQ(w->current_window, 5);
  ASSERT_EQ(w->level, 1) << "met in the open: the field battle";
  Press(5, "button_fight");
  ASSERT_EQ(w->current_window, 13) << "the battle settings";
  sc_fight_info* record = game->script_fight.get();
  Press(13, "button_fight");
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 1);
  EXPECT_EQ(eng::Settings::GetInt("game_mod", -1), 0);
  EXPECT_EQ(eng::Settings::GetInt("fight_scale", -1), 100) << "the stored scale kept";
  ASSERT_TRUE(Reaches("Fight_forest", 1.0 / 30));
  Frames(2, 0.02);

  // Every enemy falls; the loss window's exit goes back to the map.
  eng::Object* go = eng::Object::Find("Game");
  ASSERT_NE(go, nullptr);
  sc_game* battle = go->GetComponent<sc_game>();
  ASSERT_TRUE(battle && battle->scrip_fight);
  auto* fight = dynamic_cast<sc_fight*>(battle->scrip_fight.get());
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->script_fight_info.get(), record) << "the hand-over record came along";
  for (int i = 0; i < 400 && !fight->FU.empty(); ++i) Frames(1, 0.02);
  Frames(50, 0.02);
  ASSERT_GE(battle->team.size(), 2u);
  for (int i = 0; i < 400 && !fight->restart; ++i) {
    for (const auto& r : battle->team[1]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death)
        m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
    Frames(1, 0.02);
  }
  ASSERT_TRUE(fight->restart) << "the battle ran to its end";
  windows* bw = battle->script_windows.get();
  ASSERT_NE(bw, nullptr);
  for (int i = 0; i < 700 && bw->current_window != EnumWindow::fight_loss; ++i) Frames(1, 0.02);
  ASSERT_EQ(bw->current_window, EnumWindow::fight_loss);
  auto* loss_window =
      bw->window.at(static_cast<size_t>(EnumWindow::fight_loss))->window->gameObject()->GetComponent<win_fight_loss>();
  ASSERT_TRUE(loss_window && loss_window->button_exit);
  loss_window->button_exit->down_pressed = true;
  Frames(1, 0.02);
  ASSERT_TRUE(Reaches("GlobalMap_2", 1.0 / 30));
  Frames(4, 1.0 / 30);

  // The map loaded the armies the battle saved.
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  game = o->GetComponent<sc_global_game>();
  ASSERT_TRUE(game && static_cast<size_t>(enemy_index) < game->unit.size());
  const auto& beaten = game->unit[static_cast<size_t>(enemy_index)]->global_unit;
  ASSERT_TRUE(beaten);
  EXPECT_LT(beaten->unit_alive_count, enemy_fit) << "the slot holds the enemy's losses";
}

}  // namespace BANNERET_UNIT
