// The campaign window manager on the real map scene, headless: ActivateWindow's history,
// clock and map switches, lazy creation with one window shown, refused ids, the help
// routing of toasts and the popup, the toast's fixed step, and the help window's way out
// (its back_level, a pending level-up, the confirmation).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/windows/gwn_help.h"
#include "engine/canvas/canvas.h"
#include "engine/render/lighting.h"
#include "interface/widgets/gui_label.h"
#include "menu/widgets/wn_help.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

// Drives the window manager through opening, closing, going back and asking for help, then
// compares its history, current window and flags with the engine's clock and the scene objects
// that are switched on. The small table-driven tests reuse one loaded scene, so a row closes what
// the row before it left open. Frames are stepped by hand, since labels, timers and button presses
// are handled as frames run.
class CampaignManagerTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the next call would run on a scene that failed to load.
    if (!HasFatalFailure()) StopTheClockOnEveryWindow();
  }
  // A null reference reads as off: an expectation of true then fails cleanly instead of crashing
  // the run.
  bool On(const eng::Ref<eng::Transform>& t) const { return t && t->gameObject()->activeSelf(); }
  // The light is judged by its component's enabled flag, not by an active game object as in On.
  bool Light() const { return game->direction_light && game->direction_light->enabled(); }
};

// The values open and open_no_history use the case's id; close and back ignore it, so their rows
// carry 0.
enum class Op { open, open_no_history, close, back };

// One row: open the windows of before from a closed state, do one operation, compare. The pause
// flag and the number of shown windows are not stored, as both follow from current.
struct SwitchCase {
  const char* name;
  std::vector<int> before;  // opened in turn with history
  Op op;
  int id;
  std::vector<int> history;  // after
  int current;               // after; -1 nothing shown
  float time_scale;
};

// Histories are worked out by hand. Reopening 3 in {3, 9, 2} takes the old 3 out and appends it,
// which gives {9, 2, 3}. Opening 0 over {3, 9} leaves an empty list while 0 itself is shown, so a
// Back from there has nothing to return to and closes.
const SwitchCase kSwitchCases[] = {
    {"a window twice keeps one entry", {3, 9}, Op::open, 9, {3, 9}, 9, 0},
    {"Back from 9 returns to the window before it", {3, 9}, Op::back, 0, {3}, 3, 0},
    {"Back past the first window closes everything", {9}, Op::back, 0, {}, -1, 1},
    {"reopening an older window moves it last", {3, 9, 2}, Op::open, 3, {9, 2, 3}, 3, 0},
    {"opening without history leaves it as it was", {3}, Op::open_no_history, 9, {3}, 9, 0},
    {"window 0 with history empties the history", {3, 9}, Op::open, 0, {}, 0, 0},
    {"Back from window 0 closes everything", {3, 0}, Op::back, 0, {}, -1, 1},
    {"closing restores speed 1", {2, 15}, Op::close, 0, {}, -1, 1},
};

TEST_F(CampaignManagerTest, ActivateWindowKeepsTheHistoryAndTheClock) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.name);
    // The expected histories are complete lists, so a row has to start from the empty history that
    // Close leaves.
    w->Close();
    for (int id : c.before) w->OpenWindow(id);
    switch (c.op) {
      case Op::open: w->OpenWindow(c.id); break;
      // The last argument is the history flag: 9 is shown, yet the list stays {3}.
      case Op::open_no_history: w->ActivateWindow(true, c.id, false); break;
      case Op::close: w->Close(); break;
      case Op::back: w->Back(); break;
    }
    EXPECT_EQ(w->history, c.history);
    EXPECT_EQ(w->current_window, c.current);
    EXPECT_EQ(eng::Time::timeScale(), c.time_scale) << "an entry of time 0 stops the clock";
    // Window 0 is a real window, so the test for something being open is >= 0 and not > 0.
    EXPECT_EQ(game->pause, c.current >= 0);
    EXPECT_EQ(ShownCount(), c.current >= 0 ? 1 : 0) << "one campaign window at a time";
    if (c.current < 0) {
      // Closed: the map's camera, light and touches are back, the backdrop camera off.
      EXPECT_TRUE(On(w->camera_transform));
      EXPECT_TRUE(On(w->input));
      EXPECT_FALSE(On(w->empty_camera));
      EXPECT_TRUE(Light());
    }
  }
}

TEST_F(CampaignManagerTest, AnEntrysSwitchesApplyAndClosingTurnsTheMapBackOn) {
  // A reference, not a copy: the edits below go into the manager's own entry, which the opening
  // then reads.
  ClassGWSit& e = *w->window[5];
  // Neither 0 nor 1, so the check shows that the entry's own value reaches the clock, not just a
  // choice between stopped and running.
  e.time = 2;
  e._camera = false;
  e.empty_camera = true;
  e.light = false;
  e.input = true;
  w->OpenWindow(5);
  EXPECT_EQ(eng::Time::timeScale(), 2);
  EXPECT_FALSE(On(w->camera_transform));
  EXPECT_TRUE(On(w->empty_camera));
  EXPECT_FALSE(Light());
  EXPECT_TRUE(On(w->input));
  // Opened straight over window 5 without a Close between, so the camera, backdrop and touches
  // that 5 had switched must be set again by the entry of 2.
  w->OpenWindow(2);  // time 0: the map stays in view, its touches off
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_TRUE(On(w->camera_transform));
  EXPECT_FALSE(On(w->empty_camera));
  EXPECT_FALSE(On(w->input));
  w->Close();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(game->pause);
  EXPECT_TRUE(On(w->camera_transform));
  EXPECT_FALSE(On(w->empty_camera));
  EXPECT_TRUE(Light());
  EXPECT_TRUE(On(w->input));
}

// Opens 2, then 3, then 2 again. The pointer from the first opening is kept across the switch: the
// hidden window must be inactive but alive, and the last opening must bring back that same
// address.
TEST_F(CampaignManagerTest, AWindowIsMadeOnItsFirstOpeningAndKept) {
  EXPECT_FALSE(Shown(2)) << "nothing is made before it is needed";
  w->OpenWindow(2);
  eng::Object* units = Shown(2);
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->activeInHierarchy());
  w->OpenWindow(3);
  EXPECT_FALSE(units->activeInHierarchy()) << "hidden under the next one";
  EXPECT_EQ(ShownCount(), 1);
  w->OpenWindow(2);
  EXPECT_EQ(Shown(2), units) << "the same object again";
  EXPECT_TRUE(units->activeInHierarchy());
}

TEST_F(CampaignManagerTest, IdsWithoutAnEntryAreRefusedAndChangeNothing) {
  w->OpenWindow(3);
  for (int id : {-1, 81, 82, 84, 500}) {
    SCOPED_TRACE(id);
    // Emptied for each id, so that the size check below means one message per refusal.
    log.clear();
    EXPECT_EQ(w->ActivateWindow(true, id, true), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("window " + std::to_string(id) + " is not in the window table; refused"), std::string::npos) << log[0];
    EXPECT_EQ(w->history, std::vector<int>{3});
    // Both numbers are checked, because a refused id must not be stored in either before the
    // refusal.
    EXPECT_EQ(w->window_num, 3);
    EXPECT_EQ(w->current_window, 3);
    // Still 0, because window 3 is open throughout and keeps the clock stopped.
    EXPECT_EQ(eng::Time::timeScale(), 0);
  }
  w->Close();
  // The first argument false asks for a close. It comes after a real Close, so the clock already
  // runs at 1 and must not be touched.
  w->ActivateWindow(false, 82, true);
  EXPECT_EQ(eng::Time::timeScale(), 1) << "a refused close leaves the map running";
  EXPECT_FALSE(game->pause);
}

// ---- help routing ----

struct HelpCase {
  const char* name;
  int open;  // the window open; 0 none
  bool canvas;
  bool money;
  bool online;
  int shows;  // 0 the toast, 1 the free-money toast, 2 the canvas popup
};

// The money toast needs both the request and a connection: dropping either one gives the plain
// toast. The last two rows have both and still expect the popup, so having no window open, or a
// canvas one, outweighs the money request.
const HelpCase kHelpCases[] = {
    {"an immediate-mode window offline", 2, false, true, false, 0},
    {"an immediate-mode window online", 2, false, true, true, 1},
    {"an immediate-mode window, no money asked", 2, false, false, true, 0},
    {"no window open", 0, false, true, true, 2},
    {"a canvas window", 80, true, true, true, 2},
};

TEST_F(CampaignManagerTest, HelpChoosesTheToastTheMoneyToastOrThePopup) {
  ASSERT_TRUE(w->help_simple && w->help_simple_money && w->window_help_simple);
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.name);
    // The toasts and the popup are closed as well as the window; one left over from the row before
    // would be counted as this row's answer.
    w->Close();
    w->HelpClose();
    w->window_help_simple->Close();
    ASSERT_EQ(w->Entry(80)->UI, true) << "the rating window is a canvas window";
    // In this table 0 stands for no window, so window 0 is not opened here.
    if (c.open) w->OpenWindow(c.open);
    eng::Device::Headless::SetReachability(c.online ? eng::Device::Reachability::ViaLocalAreaNetwork
                                                    : eng::Device::Reachability::NotReachable);
    w->Help(3, c.money);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(w->help_simple->gameObject()->activeSelf(), c.shows == 0);
    EXPECT_EQ(w->help_simple_money->gameObject()->activeSelf(), c.shows == 1);
    EXPECT_EQ(w->window_help_simple->gameObject()->activeSelf(), c.shows == 2);
    // The flag belongs to the toasts: the popup shows without setting it.
    EXPECT_EQ(w->help, c.shows != 2);
    const std::string want = "The squad is full. Increase leadership.";
    if (c.shows == 2) {
      ASSERT_TRUE(w->window_help_simple->text_info);
      EXPECT_EQ(w->window_help_simple->text_info->text, want);
    } else {
      // Both toasts have the same type and must carry the same text as the popup, so a single
      // expected string serves the three routes.
      gwn_help_simple* toast = c.shows == 0 ? w->help_simple.get() : w->help_simple_money.get();
      ASSERT_TRUE(toast->info);
      EXPECT_EQ(toast->info->text, want);
    }
  }
}

TEST_F(CampaignManagerTest, ALiteralToastShowsItsTextAndClosesAfter181Frames) {
  w->OpenWindow(2);
  // The marks are replaced in the text: * becomes Trade and & becomes 20.
  w->Help("Not enough skill *. It should be &.", "Trade", "*", "20", "&");
  // The timer starts at 3 and a step is 1/60, so 180 steps use it up; the toast is still shown
  // then and closes on the following frame.
  for (int i = 0; i < 180; ++i) Frames(1, 1.0 / 60);
  ASSERT_TRUE(w->help_simple->info);
  EXPECT_EQ(w->help_simple->info->text, "Not enough skill Trade. It should be 20.") << "the text, not row 0";
  EXPECT_TRUE(w->help_simple->gameObject()->activeSelf()) << "still shown after 180 frames";
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(w->help_simple->gameObject()->activeSelf()) << "gone at the 181st";
  EXPECT_FALSE(w->help);
  // The literal text and the timer must both be reset, or the next toast would start with remains
  // of this one.
  EXPECT_EQ(w->help_simple_text, "");
  EXPECT_EQ(w->help_simple->timer, 3) << "ready for the next";
  // The clock stood still under the window all along: the step is the frame's, not the time's.
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

// Unlike the toast, the popup is held to a time and not to an exact frame. 170 frames are about
// 2.83 seconds and must leave it open; 15 more make about 3.08 and must have closed it.
TEST_F(CampaignManagerTest, ThePopupIgnoresAnEmptyTextAndLastsThreeSecondsOfRealTime) {
  wn_help& popup = *w->window_help_simple;
  popup.Open("");
  EXPECT_FALSE(popup.gameObject()->activeSelf());
  w->OpenWindow(80);  // a canvas window stops the clock
  popup.Open("Saved.");
  EXPECT_TRUE(popup.gameObject()->activeSelf());
  Frames(170, 1.0 / 60);
  EXPECT_TRUE(popup.gameObject()->activeSelf());
  Frames(15, 1.0 / 60);
  EXPECT_FALSE(popup.gameObject()->activeSelf()) << "closed although the clock is stopped";
}

// ---- the help window's way out ----

TEST_F(CampaignManagerTest, ConfirmingWithABackLevelReopensThatWindowAlone) {
  // Gives the history an entry of its own before the question opens. The result must be {8} and
  // not {3, 8}: the return through back_level replaces the list.
  w->OpenWindow(3);
  w->help_index = 1;
  w->apply_index = 1;
  w->back_level = 8;
  w->OpenWindow(9);
  Frames(1, 1.0 / 60);
  Press(9, "button_ok");
  EXPECT_EQ(w->history, std::vector<int>{8});
  EXPECT_EQ(w->current_window, 8);
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_TRUE(w->apply) << "left for the town menu, whose code 1 it is";
  EXPECT_EQ(w->apply_index, 1);
  // Back at -1, the value for no target, so that a later Back is not sent to window 8 again.
  EXPECT_EQ(w->back_level, -1);
}

TEST_F(CampaignManagerTest, BackOnAMessageGoesWhereItsStateSays) {
  // Window 12 is the one OpenHelp shows, so the history is {3, 12} when Back is pressed. A
  // back_level is appended to it, a level-up empties it and shows 24 outside it, and the plain
  // case drops 12.
  struct Case {
    const char* name;
    int back_level;
    bool level_up;
    std::vector<int> history;
    int current;
  } cases[] = {
      {"the booty window whatever the history holds", 14, false, {3, 12, 14}, 14},
      {"the town loss window likewise", 21, false, {3, 12, 21}, 21},
      {"a level-up: the skills window with an empty history", -1, true, {}, 24},
      {"else one step back", -1, false, {3}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->Close();
    // Written in every row, so the level-up of the third row cannot leak into the fourth.
    info->add_level = c.level_up;
    w->OpenWindow(3);
    // Set to something, so that the check for an empty text after Back proves a clearing.
    w->help_text_0 = "Lord ";
    w->back_level = c.back_level;
    w->OpenHelp(0);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(w->help_index, 0);
    Press(12, "button_back");
    EXPECT_EQ(w->history, c.history);
    EXPECT_EQ(w->current_window, c.current);
    EXPECT_EQ(w->back_level, -1);
    EXPECT_EQ(w->help_text_0, "") << "the texts around the row are cleared";
  }
}

TEST_F(CampaignManagerTest, TheHelpWindowReadsItsRowBetweenTheTwoTexts) {
  // The label is the first text, the row and the second text joined: an empty string, row 7 and "
  // 150", whose leading space separates the number from the words.
  w->help_text_0 = "";
  w->help_text_1 = " 150";
  w->OpenHelp(7);
  Frames(1, 1.0 / 60);
  auto* help = Shown(12)->GetComponent<gwn_help>();
  ASSERT_TRUE(help && help->label && help->button_back);
  EXPECT_EQ(help->label->text, "Need fame more than 150");
  EXPECT_EQ(help->button_back->text, "Back");
  EXPECT_FALSE(help->button_ok) << "a message has no confirm button";
  // Windows 12 and 9 carry the same component; the confirm button exists in the second, which is
  // opened with a code to apply and a row to ask.
  w->apply_index = 6;
  w->help_index = 19;
  w->OpenWindow(9);
  Frames(1, 1.0 / 60);
  auto* question = Shown(9)->GetComponent<gwn_help>();
  ASSERT_TRUE(question && question->button_ok);
  EXPECT_EQ(question->button_ok->text, "Yes");
}

}  // namespace
