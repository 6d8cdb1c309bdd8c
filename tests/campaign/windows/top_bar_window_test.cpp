// The campaign map's top bar under a player's mouse in a real window: the crown button's
// message and its question with Yes and Back, the warlord's confirmation, the world map
// button with a toast over its window, the task and save buttons. Needs an X server like
// the other window tests; BANNERET_KEEP_CAPTURES keeps the pictures.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_help.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

namespace Window = eng::Window;

// Clicks through the campaign map's top bar with a simulated mouse and checks what the window
// manager does with each click. SetUp loads the map and keeps plain pointers to its game, window
// manager and campaign data, which belong to the scene and hold only while it stays loaded. A test
// sets the campaign data, clicks a bar button at its place on the canvas, then reads the current
// window's number and the text of its help component. Closing a window must give the running map
// back.
class CampaignTopBarWindowTest : public test::BattleSceneWindowFixture {
 protected:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    // A skip or a fatal failure in the base SetUp leaves only that function, so without this check
    // the code below would run with no window.
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("save_index", 0);
    eng::Settings::SetInt("InputHelp", 2);  // no first-start hints over the pictures
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Window::Frame(1.0 / 60);
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_windows && game->script_info && game->script_global_input);
    w = game->script_windows.get();
    info = game->script_info.get();
    test::KeepArmiesHome(*game);
  }
  // A click on top-bar button n where the canvas drew it.
  void ClickBar(int n) {
    // The bar has no list of its own here; n is the position in the input's ignore list. The tests
    // use 1 for the world map, 6 for saving, 7 for the crown and 8 for the tasks.
    const auto& buttons = game->script_global_input->ignore_elements;
    ASSERT_LT(static_cast<size_t>(n), buttons.size());
    auto* rt = buttons[static_cast<size_t>(n)]->gameObject()->GetComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const eng::Rect r = rt->screenRect();
    // The canvas measures y from the bottom and the mouse from the top, so the centre is turned
    // over: a button with y 10 and height 20 is clicked at kH - 20.
    hands.Click(r.x + r.width / 2, static_cast<float>(kH) - (r.y + r.height / 2));
  }
  // Gives null when the current window has no entry, no window object or no gwn_help on it, so
  // callers check the window's number first.
  gwn_help* Message() const {
    const ClassGWSit* e = w->Entry(w->current_window);
    return e && e->window ? e->window->gameObject()->GetComponent<gwn_help>() : nullptr;
  }
  // A click on a button the open window drew.
  void ClickButton(gui_button2* b) {
    ASSERT_NE(b, nullptr);
    // Unlike in ClickBar, the rectangle goes to the mouse as it is, with no turning of y.
    hands.Click(b->rect);
  }

  // The step of 1/60 s turns frame counts into time: 60 frames make one second.
  test::PlayerInput hands{1.0 / 60};
  sc_global_game* game = nullptr;
  global_windows* w = nullptr;
  sc_info* info = nullptr;
};

TEST_F(CampaignTopBarWindowTest, TheCrownAsksThePlayerAndTheAnswerMakesHimWarlord) {
  ASSERT_EQ(game->script_global_input->ignore_elements.size(), 11u) << "ten buttons on the bar and the task panel";
  ASSERT_TRUE(w->button_king_ui);
  EXPECT_EQ(w->button_king_ui->sprite, w->icons_but_king.at(0)) << "not king: the grey crown";
  Capture("campaign_top_bar.png");

  // Too little fame: the message, and Back to the running map.
  info->fame = 0;
  ClickBar(7);
  // Window 12 is a plain message with Back; window 9, met below, is the question that also has
  // Yes.
  ASSERT_EQ(w->current_window, 12);
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Message()->label->text, "Need fame more than 150");
  EXPECT_TRUE(game->pause) << "the campaign waits behind the window";
  EXPECT_FALSE(game->script_global_input->gameObject()->activeInHierarchy()) << "the bar gives way to the window";
  ClickButton(Message()->button_back.get());
  EXPECT_EQ(w->current_window, -1);
  // The clock's scale and the game's pause flag are separate, and both must be released or the map
  // would stay frozen after Back.
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(game->pause);
  EXPECT_TRUE(game->script_global_input->gameObject()->activeInHierarchy());

  // Enough of everything: the question with Yes and Back.
  info->fame = 400;
  info->respect = 400;
  info->lord_support = 1000;
  ClickBar(7);
  ASSERT_EQ(w->current_window, 9);
  gwn_help* question = Message();
  ASSERT_TRUE(question && question->button_ok && question->button_back);
  EXPECT_EQ(question->label->text, "You have the support of many lords. Do you really want to become a warlord?");
  EXPECT_EQ(question->button_ok->text, "Yes");
  EXPECT_EQ(question->button_back->text, "Back");
  Capture("campaign_question.png");
  ClickButton(question->button_ok.get());
  // One more frame before the result is read, so an answer handled in the frame after the click
  // counts too.
  hands.Frames(1);
  EXPECT_EQ(info->global_unit.at(0)->king, 2) << "the player is warlord";
  // The answer leads from window 9 straight to window 12. Message() has to be asked again, because
  // `question` still points to the component of the window before.
  ASSERT_EQ(w->current_window, 12);
  EXPECT_EQ(Message()->label->text, "You became a warlord. Now you will be able to lead military campaigns.");
  ClickButton(Message()->button_back.get());
  EXPECT_EQ(w->current_window, -1);
}

TEST_F(CampaignTopBarWindowTest, AToastOverTheWorldMapClosesByItself) {
  ClickBar(1);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::map));
  // The toast does not become the current window: current_window still names the map after it has
  // gone.
  w->Help(3, false);
  hands.Frames(2);
  ASSERT_TRUE(w->help_simple);
  EXPECT_TRUE(w->help_simple->gameObject()->activeInHierarchy());
  EXPECT_EQ(w->help_simple->info->text, "The squad is full. Increase leadership.");
  EXPECT_FALSE(w->help_simple->info->rect.Overlaps(w->help_simple->button_back->rect))
      << "a long message would run under Back";
  Capture("campaign_toast.png");
  // 181 frames at 1/60 s are about 3.02 s, just past the toast's three seconds.
  hands.Frames(181);
  EXPECT_FALSE(w->help_simple->gameObject()->activeInHierarchy()) << "gone after about 3 s";
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::map)) << "the window under it stays";
  w->Back();
  hands.Frames(1);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(CampaignTopBarWindowTest, TheTaskAndSaveButtons) {
  info->save_info->task_info.clear();
  ClickBar(8);
  ASSERT_EQ(w->current_window, 12);
  EXPECT_EQ(Message()->label->text, "You have no tasks");
  ClickButton(Message()->button_back.get());
  EXPECT_EQ(w->current_window, -1);
  ClickBar(6);
  EXPECT_EQ(w->current_window, -1) << "saving opens no window";
  EXPECT_TRUE(game->lab_save && game->lab_save->gameObject()->activeSelf()) << "the save marker";
  // The save may still be waiting or may already have run by now, so either sign is accepted. The
  // key starts with 0 because SetUp chose save_index 0.
  EXPECT_TRUE(info->IsInvoking("Save") || eng::Settings::GetInt("0save", 0) == 1);
}

}  // namespace
