// The tactical squad map opened from the HUD's squad button over two armies on the forest
// field, in a real window: the view from above with the slot row, the strips, the zoom and
// back buttons, and then placement mode with its pad. Needs an X server like the other
// window tests.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/ai/sc_squad_controll.h"
#include "battle/characters/ai/sc_squad_list.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "interface/lists/gui_list_squad_type.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/window/window.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;
using Role = test::FieldBattle::Role;

class SquadMapWindowTest : public test::BattlefieldWindowFixture {};

TEST_F(SquadMapWindowTest, TheSquadButtonOpensTheMapOverTheField) {
  eng::Random::InitState(5);
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  ASSERT_EQ(battle.Army(1, Role::melee, 0, 8, 4, 0, -20, 0), 8);
  ASSERT_EQ(battle.Army(1, Role::archer, 0, 4, 4, 0, -26, 0), 4);
  ASSERT_EQ(battle.Army(2, Role::melee, 1, 8, 4, 0, 20, 180), 8);
  sc_input* hud = battle.game->script_input.get();
  ASSERT_TRUE(hud && hud->ui_but_squad && battle.game->script_player);
  auto* map = battle.game->script_player->squad_menu->GetComponent<sc_squad_controll>();
  ASSERT_NE(map, nullptr);

  Window::Frame(1.0 / 25);
  hud->ui_but_squad->down_pressed = true;
  Window::Frame(1.0 / 25);
  ASSERT_TRUE(map->gameObject()->activeSelf());
  for (int i = 0; i < 10; ++i) Window::Frame(1.0 / 25);
  Capture("squad_map.png");

  // The first slot picked, then the hold command: the pad shows.
  map->list_squad->select_num = 0;
  map->list_squad->select = true;
  Window::Frame(1.0 / 25);
  EXPECT_FALSE(map->list_squad->select);
  EXPECT_EQ(map->list_squad->objects[0]->image_active.path.empty(), false) << "the slot shows its badge";
  auto* squad = dynamic_cast<sc_squad_soldiers*>(map->list_squad->objects[0]->squad.get());
  ASSERT_NE(squad, nullptr) << "the all-troops slot made its squad";
  EXPECT_EQ(squad->man.size(), 12u);
  // The hold command from its strip: placement mode, the marker stays where it is put.
  map->list_squad_command->select_index = sc_squad_soldiers::kHold;
  map->list_squad_command->select = true;
  Window::Frame(1.0 / 25);
  ASSERT_TRUE(map->target_pos);
  for (int i = 0; i < 5; ++i) Window::Frame(1.0 / 25);
  // A press on the ground ahead of side 0, dragged to the right: the arrow faces east.
  const eng::Vector2 press{300, 300};
  eng::InputFeed::TouchBegin(0, press);
  Window::Frame(1.0 / 25);
  eng::InputFeed::TouchMove(0, press + eng::Vector2{60, 0});
  Window::Frame(1.0 / 25);
  eng::InputFeed::TouchMove(0, press + eng::Vector2{120, 0});
  Window::Frame(1.0 / 25);
  EXPECT_TRUE(map->target_arrow->gameObject()->activeSelf());
  EXPECT_NEAR(map->target_arrow->rotation().eulerAngles().y, 90, 1);
  Capture("squad_map_placement.png");
  eng::InputFeed::TouchEnd(0, press + eng::Vector2{120, 0});
  Window::Frame(1.0 / 25);
  EXPECT_FALSE(map->target_arrow->gameObject()->activeSelf()) << "placed";
  ASSERT_TRUE(squad->target_point);
  EXPECT_LT((squad->target_point->position() - map->start_mouse_pos).magnitude(), 0.01f);
  EXPECT_NEAR(squad->target_point->eulerAngles().y, 90, 1);
  battle.Unload();
}

}  // namespace
