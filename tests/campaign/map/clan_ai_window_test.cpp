// The content campaign in the real window: a clan AI's operation sends its armies marching
// on an enemy town, and the picture over the town shows them coming; a war declared on the
// player's clan puts the relation line in the feed. Needs an X server like the other window
// tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/widgets/ui_feeds.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class ClanAIWindowTest : public test::BattleSceneWindowFixture {};

TEST_F(ClanAIWindowTest, AnOperationMarchesItsArmiesOnAnEnemyTown) {
  eng::Random::InitState(7);
  eng::Settings::SetInt("save_index", 0);
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  sc_global_game* game = o->GetComponent<sc_global_game>();
  const sc_info& info = *game->script_info;
  // The clans decide on their own within a minute or two of map time (undrawn frames).
  std::shared_ptr<ClassClanSquad> op;
  global_windows* windows = game->script_windows.get();
  for (int i = 0; i < 3000 && !op; ++i) {
    eng::Runtime::Get().Step(0.1);
    // A war or a report opens its window and pauses the map: the player reads it and goes back.
    if (windows && windows->current_window >= 0) windows->Back();
    for (const auto& ai : info.clan_ai)
      for (const auto& s : ai->squad)
        if (!op && s->target && s->target->global_unit->type != 0 &&
            s->doing == static_cast<int>(sc_global_move::EnumDoing::attack) && s->unit.size() >= 2)
          op = s;
  }
  ASSERT_TRUE(op) << "no clan sent two armies against a town";
  const sc_global_unit* town = op->target.get();
  // The armies' distances together: one may fall back to join the other before they march.
  const auto distance = [&] {
    float d = 0;
    for (const auto& u : op->unit)
      if (u) d += eng::Vector3::Distance(u->transform()->position(), town->transform()->position());
    return d;
  };
  const float before = distance();
  for (const auto& u : op->unit) EXPECT_EQ(u->script_move->enemy_siege.get(), town->script_build.get());
  // Drawn frames with the camera over the town while the armies come on.
  game->script_camera->target = town->transform();
  game->script_camera->distance = 150;
  for (int i = 0; i < 60; ++i) Window::Frame(1.0 / 30);
  EXPECT_GT(Capture("armies_marching_on_town.png").width, 0);
  for (int i = 0; i < 240; ++i) Window::Frame(1.0 / 30);
  EXPECT_LT(distance(), before) << "the armies draw nearer the town";
  EXPECT_GT(Capture("armies_at_town.png").width, 0);

  // A war declared on the player's clan lowers the relations, and the feed says so.
  const int mine = game->script_unit->global_unit->clan;
  int foe = -1;
  for (int c : info.current_mod->clans)
    if (const auto r = info.GetRespectRecord(mine, c); foe < 0 && r && r->state == EnumClanRespectType::Peace) foe = c;
  ASSERT_GE(foe, 0) << "no clan at peace with the player";
  game->AddDeclareWar(foe, mine, 5, "");
  for (int i = 0; i < 5; ++i) Window::Frame(1.0 / 30);
  EXPECT_TRUE(info.GetClanWar(foe, mine));
  const ui_info& feed = *game->script_global_input->info;
  const bool shown = std::any_of(feed.text.begin(), feed.text.end(), [&](const auto& e) {
    return e->text.find(info.clan[static_cast<size_t>(foe)]->name_text) != std::string::npos &&
           e->text.find("Relations") != std::string::npos;
  });
  EXPECT_TRUE(shown) << "the relation line in the feed";
  EXPECT_GT(Capture("relation_line.png").width, 0);
}

}  // namespace BANNERET_UNIT
