// The squad's upkeep as a player meets it in a real window: a new campaign at a difficulty
// that feeds the squad, with nothing to eat, shows the hunger and the lost fighting spirit
// on the map's info feed when the half-minute step comes round; camping at full stamina costs
// spirit every 10 s. Needs an X server like the other window tests.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"
#include "menu/widgets/ui_feeds.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

class UpkeepMapWindowTest : public test::BattleSceneWindowFixture {
 protected:
  sc_global_game* Load() {
    eng::Settings::SetInt("save_index", 0);
    eng::Settings::SetInt("0difficulty", 3);  // "Hard": food, stamina and spirit count
    for (const char* s : {"wn_food", "wn_an_food", "wn_stamina"}) eng::Settings::SetInt(s, 0);
    EXPECT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    for (int i = 0; i < 4; ++i) Window::Frame(1.0 / 60);
    eng::Object* o = eng::Object::Find("GlobalGame");
    return o ? o->GetComponent<sc_global_game>() : nullptr;
  }
  // The lines the canvas feed holds, oldest first.
  static bool FeedHas(sc_global_game& game, const std::string& part) {
    ui_info* feed = game.script_global_input ? game.script_global_input->info.get() : nullptr;
    if (!feed) return false;
    for (const auto& l : feed->text)
      if (l && l->text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(UpkeepMapWindowTest, AnEmptyLarderShowsHungerAndCostsSpirit) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->script_info && game->script_unit);
  sc_info& info = *game->script_info;
  ASSERT_EQ(info.difficulty, 3);
  info.GetInventory(static_cast<int>(EnumInventoryType::Provisions)).clear();
  const int spirit = info.spirit;
  game->timer30 = 29.9f;  // the half-minute step is due
  bool shown = false;
  for (int i = 0; i < 4 * 60 && !shown; ++i) {
    Window::Frame(1.0 / 60);
    shown = FeedHas(*game, "Squad has nothing to eat");
  }
  EXPECT_TRUE(shown) << "the hunger line is on the feed";
  EXPECT_TRUE(FeedHas(*game, "Fighting spirit")) << "and the spirit it cost";
  EXPECT_TRUE(info.global_unit_info->hunger);
  EXPECT_LT(info.spirit, spirit);
  EXPECT_GE(info.spirit, spirit - 29);
  for (int i = 0; i < 10; ++i) Window::Frame(1.0 / 60);  // the feed makes a line object a frame
  Capture("upkeep_hunger.png");
}

TEST_F(UpkeepMapWindowTest, CampAtFullStaminaCostsSpiritEveryTenSeconds) {
  sc_global_game* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->script_info && game->script_unit_move);
  sc_info& info = *game->script_info;
  info.squad_stamina = 1000;
  game->script_unit_move->camp = true;
  const int spirit = info.spirit;
  game->timer10 = 9.95f;
  for (int i = 0; i < 4 * 60 && info.spirit == spirit; ++i) Window::Frame(1.0 / 60);
  EXPECT_GE(spirit - info.spirit, 5);
  EXPECT_LE(spirit - info.spirit, 10);
  EXPECT_TRUE(FeedHas(*game, "Fighting spirit"));
}

}  // namespace BANNERET_UNIT
