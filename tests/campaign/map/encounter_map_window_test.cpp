// The player's army meets an enemy army on the real campaign map in a real window: it
// marches there, stops, the hand-over record holds both armies and the encounter asks for
// the window that fits (a lord of a clan at war met on the road: the conversation).
#include <gtest/gtest.h>

#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class EncounterMapWindowTest : public test::BattleSceneWindowFixture {
 protected:
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }
};

TEST_F(EncounterMapWindowTest, ThePlayersArmyMarchesIntoAnEnemyArmyAndTheEncounterOpensItsWindow) {
  sc_global_game* game = Load();
  ASSERT_TRUE(game && game->script_unit && game->script_windows && game->script_fight && game->script_info);
  sc_info& info = *game->script_info;
  sc_global_unit* player = game->script_unit.get();
  // The nearest computer army, put at war with the player and stood 12 m off.
  sc_global_unit* enemy = nullptr;
  float best = 1e9f;
  for (const auto& u : game->unit)
    if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide && u->global_unit->attack) {
      const float d = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
      if (d < best) best = d, enemy = u.get();
    }
  ASSERT_NE(enemy, nullptr);
  const auto relation = info.GetRespectRecord(player->global_unit->clan, enemy->global_unit->clan);
  ASSERT_NE(relation, nullptr) << "clan " << enemy->global_unit->clan;
  relation->state = EnumClanRespectType::War;
  if (enemy->script_bot) enemy->script_bot->SetEnabled(false);
  if (enemy->script_move) enemy->script_move->SetEnabled(false);
  enemy->transform()->SetPosition(game->GetPosition(player->transform()->position() + eng::Vector3(12, 0, 4)));
  global_windows& w = *game->script_windows;
  ASSERT_EQ(w.dialog_kind, -1);

  game->script_unit_move->Go({}, enemy->transform());
  for (int i = 0; i < 600 && w.dialog_kind < 0; ++i) Window::Frame(1.0 / 60);
  ASSERT_EQ(w.dialog_kind, static_cast<int>(EnumDialog::Lord)) << "met on the road: the lord's conversation";
  EXPECT_EQ(w.dialog_unit.get(), enemy);
  EXPECT_TRUE(w.player_hit_unit);
  EXPECT_FALSE(game->script_unit_move->move) << "the army stopped at the enemy";
  EXPECT_LT(eng::Vector3::Distance(player->transform()->position(), enemy->transform()->position()), 8.0f);
  const sc_fight_info& record = *game->script_fight;
  ASSERT_FALSE(record.FU_0.empty());
  EXPECT_EQ(record.FU_0[0], player->global_unit);
  ASSERT_FALSE(record.FU_1.empty());
  EXPECT_EQ(record.FU_1[0], enemy->global_unit);
  EXPECT_EQ(record.global_map_player, game->player_global_unit);
  EXPECT_EQ(record.team_set.size(), 2u);
  EXPECT_EQ(w.level, 1) << "a field battle";
  const eng::Image img = Capture("encounter_map.png");
  ASSERT_GT(img.width, 0);

  // The defend-the-town window's call, ready to fight: the fight window.
  game->HitUnit(player, enemy, true);
  EXPECT_EQ(w.current_window, static_cast<int>(EnumGWN::fight));
}

}  // namespace BANNERET_UNIT
