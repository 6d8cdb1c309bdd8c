// The road of a campaign battle, headless, through the real scenes and slot files: the
// player's army meets an enemy army on the map, the hand-over record is filled, the steps of
// the fight window are taken, the forest battle runs until the enemy is wiped out, the loss
// window's exit leads back to the map, the beaten army's loss is applied 0.2 s after the
// map starts, the booty awaits the player, and the next save holds the beaten army.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class EncounterFlowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    test::ReturningPlayer();
    eng::Random::InitState(5);
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
    eng::Settings::SetInt("save_index", 0);
    eng::Settings::SetInt("fight_scale", 100);
    eng::Settings::SetInt("fight_dis", 2);
    listener_ = eng::SceneManager::AddLoadedListener([this](const std::string& s) {
      loaded.push_back(s);
      // The booty is started by a delayed call soon after the map starts: watch it from
      // the start.
      if (s == "GlobalMap_2")
        if (eng::Object* o = eng::Object::Find("GlobalGame"))
          if (auto* g = o->GetComponent<sc_global_game>())
            g->routine_trace = [this](std::string_view r) { trace.emplace_back(r); };
    });
  }
  void TearDown() override {
    eng::SceneManager::RemoveLoadedListener(listener_);
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  bool Reaches(const std::string& scene, double dt, int frames = 600) {
    for (int i = 0; i < frames && eng::SceneManager::activeSceneName() != scene; ++i) Frames(1, dt);
    return eng::SceneManager::activeSceneName() == scene;
  }
  static sc_global_game* Map() {
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }

  std::vector<std::string> loaded, trace;
  int listener_ = -1;
};

TEST_F(EncounterFlowTest, AnEncounterIsFoughtInTheForestAndItsDefeatComesBackToTheMap) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  sc_global_game* map = Map();
  ASSERT_TRUE(map && map->script_unit && map->script_windows && map->script_fight && map->script_info);
  sc_info& info = *map->script_info;
  sc_global_unit* player = map->script_unit.get();
  sc_global_unit* enemy = nullptr;
  float best = 1e9f;
  for (const auto& u : map->unit)
    if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide && u->global_unit->attack &&
        u->global_unit->unit_count > 0) {
      const float d = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
      if (d < best) best = d, enemy = u.get();
    }
  ASSERT_NE(enemy, nullptr);
  const int enemy_index = enemy->index;
  const auto relation = info.GetRespectRecord(player->global_unit->clan, enemy->global_unit->clan);
  ASSERT_NE(relation, nullptr);
  relation->state = EnumClanRespectType::War;
  if (enemy->script_bot) enemy->script_bot->SetEnabled(false);
  if (enemy->script_move) enemy->script_move->SetEnabled(false);
  enemy->transform()->SetPosition(map->GetPosition(player->transform()->position() + eng::Vector3(12, 0, 4)));
  global_windows& w = *map->script_windows;

  // The march and the meeting.
  map->script_unit_move->Go({}, enemy->transform());
  for (int i = 0; i < 300 && w.dialog_kind < 0; ++i) Frames(1, 1.0 / 30);
  ASSERT_EQ(w.dialog_kind, static_cast<int>(EnumDialog::Lord));
  sc_fight_info* record = map->script_fight.get();
  ASSERT_FALSE(record->FU_0.empty());
  EXPECT_EQ(record->FU_0[0], player->global_unit);
  ASSERT_FALSE(record->FU_1.empty());
  EXPECT_EQ(record->FU_1[0], enemy->global_unit);
  // Armies near the player at war with him joined the enemy.
  std::vector<int> beaten_armies;
  for (const auto& r : record->FU_1) beaten_armies.push_back(r->index);
  EXPECT_EQ(w.level, 1);
  const int enemy_soldiers = enemy->global_unit->unit_count;
  ASSERT_GT(enemy_soldiers, 0);

  // The fight window's and the battle settings' steps.
  map->Booty();
  map->FightInfo();
  EXPECT_GT(record->info->fame, 0);
  map->SetLandscape();
  info.Save();
  // The conversation window stopped the clock; the hand-over to the loading scene runs it again.
  w.LoadLevel(w.level);
  EXPECT_EQ(eng::Settings::GetInt("game_mod", -1), 0);
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 1);
  ASSERT_TRUE(Reaches("Fight_forest", 1.0 / 30)) << ::testing::PrintToString(loaded);
  Frames(2, 0.02);

  eng::Object* go = eng::Object::Find("Game");
  ASSERT_NE(go, nullptr);
  sc_game* battle = go->GetComponent<sc_game>();
  ASSERT_TRUE(battle && battle->scrip_fight);
  auto* fight = dynamic_cast<sc_fight*>(battle->scrip_fight.get());
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->script_fight_info.get(), record) << "the hand-over record came along";
  for (int i = 0; i < 400 && !fight->FU.empty(); ++i) Frames(1, 0.02);
  ASSERT_TRUE(fight->FU.empty()) << "both sides deployed";
  Frames(50, 0.02);
  ASSERT_GE(battle->team.size(), 2u);
  for (int i = 0; i < 400 && !fight->restart; ++i) {
    for (const auto& r : battle->team[1]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death)
        m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
    Frames(1, 0.02);
  }
  ASSERT_TRUE(fight->restart) << "the battle ran to its end";
  EXPECT_TRUE(fight->winner);
  windows* bw = battle->script_windows.get();
  ASSERT_NE(bw, nullptr);
  for (int i = 0; i < 700 && bw->current_window != EnumWindow::fight_loss; ++i) Frames(1, 0.02);
  ASSERT_EQ(bw->current_window, EnumWindow::fight_loss);
  const ClassWindow& entry = *bw->window.at(static_cast<size_t>(EnumWindow::fight_loss));
  ASSERT_TRUE(entry.window);
  auto* loss_window = entry.window->gameObject()->GetComponent<win_fight_loss>();
  ASSERT_TRUE(loss_window && loss_window->button_exit);
  loss_window->button_exit->down_pressed = true;
  Frames(1, 0.02);
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 0) << "back to the map";
  EXPECT_TRUE(record->booty->active) << "every enemy fell: booty awaits";

  // The map again: the beaten army is applied 0.2 s after start and the booty opens.
  ASSERT_TRUE(Reaches("GlobalMap_2", 1.0 / 30)) << ::testing::PrintToString(loaded);
  map = Map();
  ASSERT_TRUE(map && map->script_info);
  for (int i = 0; i < 5 && map->unit.empty(); ++i) Frames(1, 0.01);
  ASSERT_LT(static_cast<size_t>(enemy_index), map->unit.size());
  sc_global_unit* beaten = map->unit[static_cast<size_t>(enemy_index)].get();
  ASSERT_TRUE(beaten && beaten->global_unit);
  EXPECT_GE(beaten->global_unit->start_loss, 0) << "the battle marked it beaten";
  // The booty window opens at once and stops the clock; the loss comes due once the player
  // has left it.
  ASSERT_TRUE(map->script_windows);
  for (int i = 0; i < 10 && map->script_windows->current_window != static_cast<int>(EnumGWN::booty); ++i)
    Frames(1, 0.01);
  ASSERT_EQ(map->script_windows->current_window, static_cast<int>(EnumGWN::booty));
  const std::vector<int>& shown = map->script_windows->history;
  EXPECT_NE(std::find(shown.begin(), shown.end(), static_cast<int>(EnumGWN::booty)), shown.end())
      << "the booty window opened";
  map->script_windows->Back();
  Frames(7, 0.05);
  for (int index : beaten_armies) {
    const auto& r = map->unit.at(static_cast<size_t>(index))->global_unit;
    EXPECT_EQ(r->start_loss, -1) << "army " << index << ": the loss was applied";
    int soldiers = 0;
    for (const auto& e : r->unit)
      if (e && !map->script_info->GetClanUnit(*e)->character) soldiers += e->count;
    EXPECT_EQ(soldiers, 0) << "army " << index << ": only its lords are left";
  }

  // The next save holds the beaten army.
  map->script_info->Save();
  const auto kept = beaten->global_unit->unit.size();
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  map = Map();
  ASSERT_TRUE(map && static_cast<size_t>(enemy_index) < map->unit.size());
  const auto& again = map->unit[static_cast<size_t>(enemy_index)]->global_unit;
  ASSERT_TRUE(again);
  EXPECT_EQ(again->unit.size(), kept);
  EXPECT_EQ(again->start_loss, -1);
  EXPECT_LT(again->unit_count, enemy_soldiers);
}

}  // namespace BANNERET_UNIT
