// Online play in the real window at 1280x720: Ann hosts a round battle from her menu, Bob
// (a second game process, headless) joins and writes in the chat; Ann opens the chat from
// her HUD's button, sends her own line through the window, and opens the player list from
// its button. Both windows are pictured.
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/windows/win_shop.h"
#include "battle/hud/windows/win_units.h"
#include "engine/gui/draw_list.h"
#include "engine/window/window.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_text_scroll.h"
#include "menu/online/win_chat.h"
#include "online_battle_fixture.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

using namespace online_battle;

class OnlineBattleWindowTest : public OnlineHost<test::BattleSceneWindowFixture> {
 protected:
  void Step(double dt) override { eng::Window::Frame(dt); }
  // The HUD's buttons take the pointer while Tab is held.
  void ClickHud(const gui_convas_button& b) {
    hands.KeyDown(SDLK_TAB);
    hands.Frames(1);
    hands.Click(b.rect);
    hands.KeyUp(SDLK_TAB);
  }
  template <class T>
  static T* Opened(EnumWindow id) {
    const auto& entry = Game()->script_windows->window.at(static_cast<size_t>(id));
    return entry->window ? entry->window->gameObject()->GetComponent<T>() : nullptr;
  }
  test::PlayerInput hands{1.0 / 30};
};

TEST_F(OnlineBattleWindowTest, ChatAndThePlayerListInARound) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(kMenu));
  ASSERT_TRUE(MenuOnline("Ann"));
  ASSERT_EQ(Ask("lobby"), "ok");
  Host("Hall", "Secret", 6, {1, 2, 3});
  ASSERT_TRUE(Until(InBattle));
  ASSERT_EQ(Ask("join"), "ok");
  ASSERT_TRUE(Until([] { return Records() == std::pair{8, 2}; })) << Records().first;
  ASSERT_EQ(Ask("chat Good luck, Ann!"), "ok");
  sc_game* game = Game();
  ASSERT_TRUE(Until([&] { return game->chat.size() == 1; }));
  EXPECT_EQ(game->chat[0], "<color=Green>Bob: </color>Good luck, Ann!");

  sc_input* hud = game->script_input.get();
  ASSERT_TRUE(hud && hud->ui_but_chat && hud->ui_but_list);
  // The round opens with the unit choice; Play goes to the battle and its HUD.
  ASSERT_TRUE(Until([&] { return game->script_windows->current_window == EnumWindow::units; }));
  win_units* units = Opened<win_units>(EnumWindow::units);
  ASSERT_TRUE(units && units->button_play);
  hands.Frames(2);
  // The side tabs stand in a strip on the screen above the unit list, each caption inside
  // its tab: one per team and the spectators'.
  ASSERT_TRUE(units->list_teams && units->list);
  ASSERT_EQ(units->list_teams->element.size(), game->team.size() + 1);
  const float list_top = units->list->rect_temp.y;
  for (const auto& tab : units->list_teams->element) {
    SCOPED_TRACE(tab->text);
    int drawn = 0;
    for (const eng::GUI::DrawCommand& c : eng::GUI::LastFrameDrawList().commands) {
      if (c.kind != eng::GUI::DrawKind::Label || c.text != tab->text || c.lines.empty()) continue;
      ++drawn;
      EXPECT_GE(c.rect.x, 0);
      EXPECT_GE(c.rect.y, 0);
      EXPECT_LE(c.rect.y + c.rect.height, list_top + 1) << "the tab reaches into the unit list";
      for (const eng::GUI::TextLine& line : c.lines) EXPECT_LE(line.height, c.rect.height + 2) << "font " << c.font_size;
    }
    EXPECT_GT(drawn, 0);
  }
  hands.Click(units->button_play->rect);
  // Then the shop: Play again.
  ASSERT_TRUE(Until([&] { return game->script_windows->current_window == EnumWindow::shop; }));
  win_shop* shop = Opened<win_shop>(EnumWindow::shop);
  ASSERT_TRUE(shop && shop->button_play);
  hands.Frames(2);
  hands.Click(shop->button_play->rect);
  ASSERT_TRUE(Until([&] { return hud->ui_but_chat->gameObject()->activeInHierarchy() && hud->ui_but_chat->rect.width > 0; }))
      << "a round shows the chat button";
  hands.Frames(10);
  ClickHud(*hud->ui_but_chat);
  ASSERT_TRUE(Until([&] { return game->script_windows->current_window == EnumWindow::chat; }));
  win_chat* chat = Opened<win_chat>(EnumWindow::chat);
  ASSERT_TRUE(chat && chat->label_input && chat->but_send && chat->list_chat);
  hands.Frames(2);
  chat->label_input->text = "Thanks, Bob";
  hands.Click(chat->but_send->rect);
  ASSERT_TRUE(Until([&] { return game->chat.size() == 2 && chat->list_chat->element.size() == 2; }));
  EXPECT_EQ(game->chat[1], "<color=Green>Ann: </color>Thanks, Bob");
  EXPECT_TRUE(chat->label_input->text.empty());
  hands.Frames(2);
  Capture("online_chat.png");
  hands.Click(chat->but_back->rect);
  EXPECT_EQ(game->script_windows->current_window, EnumWindow::none);

  hands.Frames(2);
  ClickHud(*hud->ui_but_list);
  ASSERT_TRUE(Until([&] { return game->script_windows->current_window == EnumWindow::player_list; }));
  const win_list* list = Opened<win_list>(EnumWindow::player_list);
  ASSERT_TRUE(list && list->player_list);
  int listed = 0;
  for (const auto& team : list->player_list->element) listed += static_cast<int>(team->element.size());
  EXPECT_EQ(listed, 8);
  hands.Frames(3);
  Capture("online_player_list.png");
  bob_.Send("quit");
  EXPECT_EQ(bob_.Wait(kWait), 0);
}

}  // namespace
