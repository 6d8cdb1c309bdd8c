// The main menu in the real window at 1280x720, played with the mouse: the panel's buttons
// open the questions and No goes back; the player's name and avatar and the message line
// are seen.
#include <gtest/gtest.h>

#include <string>

#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "engine/render/particles.h"
#include "menu/dressing/sc_menu_dressing.h"
#include "menu/options/sc_menu_controll.h"
#include "menu/sc_main_menu.h"
#include "menu/sc_menu_window.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

// Each test starts from a freshly loaded menu scene and drives it through `hands`, whose clicks
// are aimed at widget rectangles. The usual round is click, check `window_num`, fetch the window
// with `Shown()`, run a frame or two, then read its widgets.
class MainMenuWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    // A fatal failure or skip inside the base `SetUp` only returns from that function, so it has
    // to be checked here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Reopen("banneret main menu", kW, kH);
    game::RegisterGameScenes();
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    // A few frames run before the menu object is looked up and any test reads its widgets.
    hands.Frames(3);
    eng::Object* o = eng::Object::Find("Menu");
    ASSERT_NE(o, nullptr);
    menu = o->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
  }

  // `window_num` doubles as the index into `window`, and `at` throws if it is out of range. The
  // result follows the current window, so call this again after each click that changes it.
  eng::Object* Shown() const { return menu->window.at(static_cast<size_t>(menu->window_num)).get(); }
  // Matches the name of the game object, not the caption, and returns the first hit among the
  // children. `window` must not be null.
  gui_button2* ButtonOf(eng::Object* window, const std::string& name) const {
    for (gui_button2* b : window->GetComponentsInChildren<gui_button2>())
      if (b->gameObject()->name == name) return b;
    // Unlike an `ASSERT`, this records the failure without leaving the test, and the caller
    // receives null.
    ADD_FAILURE() << "no " << name << " in " << window->name;
    return nullptr;
  }

  test::PlayerInput hands{1.0 / 30};
  sc_main_menu* menu = nullptr;
};

// Sums red, green and blue from the top three bytes and ignores the lowest one, giving 0 for black
// up to 765 for white.
int Brightness(uint32_t rgba) { return static_cast<int>((rgba >> 24) + ((rgba >> 16) & 255) + ((rgba >> 8) & 255)); }

TEST_F(MainMenuWindowTest, ThePanelsButtonsOpenTheQuestionsAndNoGoesBack) {
  eng::Object* panel = menu->window.at(0).get();
  ASSERT_NE(panel, nullptr);
  // Only the current language's caption, and only with the panel.
  ASSERT_EQ(menu->language_gui.size(), 12u);
  eng::Object* english = menu->language_gui[0].get();
  EXPECT_TRUE(english->activeInHierarchy());
  // Index 0 is the English caption checked above, so the loop starts at 1 and covers the other
  // eleven.
  for (size_t i = 1; i < menu->language_gui.size(); ++i) EXPECT_FALSE(menu->language_gui[i]->activeSelf()) << i;
  // `question` is the index into `menu_question`. The second row, for instance, clicks
  // `button_continue`, expects the `continue_game` window and compares its label with question 1.
  const struct {
    const char* button;
    EnumMenuWindow window;
    int question;
  } cases[] = {{"button_new_game", EnumMenuWindow::new_game, 0},
               {"button_continue", EnumMenuWindow::continue_game, 1},
               {"button_exit", EnumMenuWindow::exit, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    gui_button2* b = ButtonOf(panel, c.button);
    ASSERT_NE(b, nullptr);
    hands.Click(b->rect);
    ASSERT_EQ(menu->window_num, c.window);
    eng::Object* question = Shown();
    // The window is fetched only after the click, because its slot is filled from a template.
    ASSERT_NE(question, nullptr) << "made from its template";
    EXPECT_TRUE(question->activeInHierarchy());
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(english->activeInHierarchy());
    hands.Frames(2);
    auto* q = question->GetComponent<sc_menu_question>();
    ASSERT_NE(q, nullptr);
    // The expected text comes from the menu's own language object, so rewording a question does
    // not break this check. The literal Yes and No below do depend on English.
    EXPECT_EQ(q->label->text, menu->language->GetText(menu->language->menu_question, c.question));
    EXPECT_GT(q->label->rect.width, 0) << "drawn";
    EXPECT_EQ(ButtonOf(question, "button_yes")->text, "Yes");
    gui_button2* no = ButtonOf(question, "button_no");
    EXPECT_EQ(no->text, "No");
    hands.Click(no->rect);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(question->activeInHierarchy());
    // Every round must end on the panel with an empty history, since the next one clicks a panel
    // button again.
    EXPECT_TRUE(menu->windows_history.empty());
  }
  // Yes to the exit question ends the game.
  hands.Click(ButtonOf(panel, "button_exit")->rect);
  hands.Frames(1);
  hands.Click(ButtonOf(Shown(), "button_yes")->rect);
  // Quitting is seen here as a request on the runtime, which the test can still read after the
  // click.
  EXPECT_TRUE(eng::Runtime::Get().quitRequested());
}

TEST_F(MainMenuWindowTest, TheBattlesButtonLeadsToTheRoomListOnlineAndBackToThePanel) {
  eng::Object* panel = menu->window.at(0).get();
  hands.Click(ButtonOf(panel, "button_battles")->rect);
  ASSERT_EQ(menu->window_num, EnumMenuWindow::online_ofline);
  eng::Object* choice = Shown();
  hands.Frames(1);
  gui_button2* online = ButtonOf(choice, "button_online");
  EXPECT_EQ(online->text, "Online");
  EXPECT_EQ(ButtonOf(choice, "button_single")->text, "Single");
  // Set to a different value first, so that `quick_battle` below can only be the result of the
  // click on Online.
  menu->game_type = EnumGameType::custom_battle;
  hands.Click(online->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::online);
  EXPECT_TRUE(menu->multiplayer);
  EXPECT_EQ(menu->game_type, EnumGameType::quick_battle);
  // Two steps away from the panel leave two entries, and the two Back clicks below undo them one
  // at a time.
  EXPECT_EQ(menu->windows_history, std::vector<int>({11, 12}));
  hands.Frames(1);
  // The room list's stand-in: its title and Back.
  hands.Click(ButtonOf(Shown(), "button_back")->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::online_ofline);
  hands.Frames(1);
  hands.Click(ButtonOf(Shown(), "button_back")->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
  EXPECT_TRUE(panel->activeInHierarchy());
}

// The tutorial is a canvas window: MenuWalkWindowTest plays it.
TEST_F(MainMenuWindowTest, TheOptionsAndTheNewsOpenWithTheirTitlesAndBackReturns) {
  eng::Object* panel = menu->window.at(0).get();
  // The title's object name differs between the two windows, so each row carries it along with the
  // expected text.
  const struct {
    const char* button;
    EnumMenuWindow window;
    const char* title_label;
    const char* title;
  } cases[] = {{"button_options", EnumMenuWindow::options, "label", "Options"},
               {"button_whats_new", EnumMenuWindow::whats_new, "label_title", "What's new"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    hands.Click(ButtonOf(panel, c.button)->rect);
    ASSERT_EQ(menu->window_num, c.window);
    eng::Object* w = Shown();
    ASSERT_NE(w, nullptr);
    hands.Frames(2);
    gui_label* title = nullptr;
    // The loop does not stop at a match, so the last label with that name is used; with none,
    // `title` stays null and the assertion below ends the test.
    for (gui_label* l : w->GetComponentsInChildren<gui_label>())
      if (l->gameObject()->name == c.title_label) title = l;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, c.title);
    gui_button2* back = ButtonOf(w, "button_back");
    EXPECT_EQ(back->text, "Back");
    hands.Click(back->rect);
    EXPECT_EQ(menu->window_num, EnumMenuWindow::menu);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(w->activeInHierarchy());
  }
}

TEST_F(MainMenuWindowTest, ThePlayersNameAndAvatarAreShownWithThePanel) {
  sc_info_simple* info = menu->script_info_simple.get();
  ASSERT_NE(info, nullptr);
  // The name is changed after the scene has loaded, so the plate has to pick it up during the
  // frames that follow.
  info->prifile_info->name = "Anna of Brask";
  hands.Frames(2);
  eng::Object* panel = menu->window.at(0).get();
  auto* plate = panel->GetComponent<sc_menu>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->text_name->text, "Anna of Brask");
  ASSERT_TRUE(plate->image_avatar->sprite) << "the profile's avatar";
  const eng::Image shot = Capture("main_menu.png");
  // The sample points below are worked out from `kW` and `kH`, so they only fit a picture of that
  // size.
  ASSERT_EQ(shot.width, kW);
  // The avatar's picture differs from the plate beside it, under the canvas's 1280x720 layout
  // (the plate centred at 86% across and 10% down, the avatar 18% into it).
  const int ax = static_cast<int>(0.86f * kW - 150 + 0.18f * 300), ay = static_cast<int>(0.1f * kH) + 20;
  // With these sizes the avatar point is (1004, 92) and the plate point is (1240, 36), about ten
  // pixels inside the plate's right edge at 1250.
  const int plate_x = static_cast<int>(0.86f * kW + 140), plate_y = static_cast<int>(0.1f * kH) - 36;
  // The difference is taken without sign, so the avatar may be lighter or darker than the plate,
  // but by more than 60 of the 765 steps.
  EXPECT_GT(std::abs(Brightness(shot.Rgba(ax, ay)) - Brightness(shot.Rgba(plate_x, plate_y))), 60);
  // A question hides the plate with the panel.
  hands.Click(ButtonOf(panel, "button_new_game")->rect);
  EXPECT_FALSE(plate->main_menu->activeInHierarchy());
}

TEST_F(MainMenuWindowTest, TheMessageLineShowsFiveSecondsInItsColours) {
  // The background holds still, so what lies under the line can be compared after it goes.
  eng::Runtime& rt = eng::Runtime::Get();
  if (auto* c = rt.FindObjectOfType<sc_menu_camera2>()) c->animate = false;
  if (auto* l = rt.FindObjectOfType<sc_menu_location>()) l->SetEnabled(false);
  if (sc_menu_controll* fx = menu->menu_controll.get()) {
    fx->SetEnabled(false);  // the fire's flicker
    if (fx->particle_snow) fx->particle_snow->gameObject()->SetActive(false);
  }
  // Draws a frame with the moving parts switched off before the reference picture is taken.
  hands.Frames(1);
  const eng::Image before = Capture("main_menu_no_message.png");
  menu->Log("You are banned", true);
  hands.Frames(2);
  const eng::Image shown = Capture("main_menu_message.png");
  gui_label* line = menu->log_label.get();
  ASSERT_GT(line->rect.width, 0) << "drawn";
  // A point of the red plate left of the text.
  const int x = static_cast<int>(line->rect.x + 12), y = static_cast<int>(line->rect.y + line->rect.height / 2);
  const uint32_t px = shown.Rgba(x, y);
  // Red must beat green by more than 30: 120 against 80 passes, 100 against 80 does not.
  EXPECT_GT(static_cast<int>(px >> 24), static_cast<int>((px >> 16) & 255) + 30) << "red";
  // Rules out a background that was already red at this point.
  EXPECT_NE(before.Rgba(x, y), px);
  // 160 frames of a thirtieth of a second make about 5.3 seconds, just past the five the line
  // stays up.
  for (int i = 0; i < 5 * 30 + 10; ++i) eng::Window::Frame(1.0 / 30);
  EXPECT_FALSE(line->enabled());
  const eng::Image after = Capture("main_menu_message_gone.png");
  // Compared with a tolerance of 12 rather than exactly, so a slight change in the background does
  // not fail the test.
  EXPECT_TRUE(test::Near(after.Rgba(x, y), before.Rgba(x, y), 12));
}

}  // namespace
