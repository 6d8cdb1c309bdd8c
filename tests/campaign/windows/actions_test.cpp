// The window manager's game actions on the real map scene, headless: the top bar's buttons,
// the king and warlord question, the confirmations of codes 4 to 9, the dialogue actions,
// the task and save buttons, the rating prompt and the hand-over to the loading scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_help.h"
#include "campaign/windows/gwn_window.h"
#include "interface/widgets/gui_label.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

// Short cuts to the parties these tests act on, layered over the base fixture. The accessors look
// their target up on each call and return references into the live campaign data, so writing
// Me().king changes what the window manager reads next.
class CampaignActionsTest : public test::CampaignWindowsTest {
 protected:
  // The tests take entry 0 of global_unit as the player's squad; at() throws on an empty list
  // instead of reading past it.
  ClassGlobalMapUnit& Me() const { return *info->global_unit.at(0); }
  ClassClan& MyClan() const { return *info->clan.at(static_cast<size_t>(Me().clan)); }
  // What the message window shows once it has drawn a frame.
  std::string Message() {
    // The label is read only after this frame has run. If no message window is up, the marker text
    // is returned, so a comparison prints it instead of dereferencing null.
    Frames(1, 1.0 / 60);
    eng::Object* o = Shown(w->current_window);
    auto* help = o ? o->GetComponent<gwn_help>() : nullptr;
    return help && help->label ? help->label->text : "<no message window>";
  }
  // A lord of another clan on the map, the other party of a conversation.
  sc_global_unit* Lord() const {
    // script_move is part of the filter because the follow order is checked through target_friend
    // on it. Without a match the result is null, which callers assert on.
    for (const auto& u : game->unit)
      if (u && !u->player && u->global_unit && u->global_unit->type == 0 && !u->hide && u->script_move) return u.get();
    return nullptr;
  }
  // The place must belong to another clan than the player's and carry a script_build, since the
  // siege test reads its status and besieger from there.
  sc_global_unit* Town() const {
    for (const auto& u : game->buildings)
      if (u && u->script_build && u->global_unit && u->global_unit->clan != Me().clan) return u.get();
    return nullptr;
  }
};

// The rows on support show ten per lord with a ceiling of 1000: 20 lords need 200, while 150 lords
// would need 1500 but need 1000, so 999 is refused and 1000 is enough. The same button gives
// either the message window (12) or the question window (9).
TEST_F(CampaignActionsTest, TheCrownButtonAsksWhatTheStandingAllows) {
  struct Case {
    const char* name;
    int fame, respect, support, lords;
    int window, help;
    std::string text;  // the message shown
  } cases[] = {
      {"too little fame", 100, 500, 0, 3, 12, 7, "Need fame more than 150"},
      {"too little respect", 500, 50, 0, 3, 12, 8, "Need respect more than 100"},
      {"a clan of 150 lords needs 1000 support, not 1500", 500, 500, 999, 150, 12, 18,
       "Needed the support of lords more 1000"},
      {"with 1000 support they may ask", 500, 500, 1000, 150, 9, 19,
       "You have the support of many lords. Do you really want to become a warlord?"},
      {"a clan of 20 lords needs 200", 500, 500, 200, 20, 9, 19,
       "You have the support of many lords. Do you really want to become a warlord?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->Close();
    w->help_text_1.clear();
    // Starts from -1 so a refusal can be told from a question: only the question may leave a code
    // behind.
    w->apply_index = -1;
    info->fame = c.fame;
    info->respect = c.respect;
    info->lord_support = c.support;
    // The length of the list is what the row varies; each entry is just the index 1.
    MyClan().unit.assign(static_cast<size_t>(c.lords), 1);
    w->Button(7);
    EXPECT_EQ(w->current_window, c.window);
    EXPECT_EQ(w->help_index, c.help);
    // The question stores code 6, the one that raises king from 0 to 2 in
    // ConfirmationsRunByTheirCode.
    EXPECT_EQ(w->apply_index, c.window == 9 ? 6 : -1);
    EXPECT_EQ(Message(), c.text);
  }
}

// Rank 2 is the warlord's, as set by code 6. The same button then no longer weighs fame or
// support: an empty building list gives the message, and one entry is enough to open menu_king.
TEST_F(CampaignActionsTest, TheCrownButtonOfAKingOrWarlordOpensTheKingsWindowWithPossessions) {
  Me().king = 2;
  MyClan().building.clear();
  w->Button(7);
  EXPECT_EQ(w->current_window, 12);
  EXPECT_EQ(Message(), "You're not the king. You have no possessions.");
  MyClan().building = {5};
  w->Close();
  w->Button(7);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_king));
}

TEST_F(CampaignActionsTest, TopBarButtonsOpenTheirWindows) {
  const struct {
    int button;
    int window;
  } cases[] = {{0, 0}, {1, 1}, {2, 72}, {3, 63}, {4, 75}, {5, 36}, {9, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    w->Close();
    // Both values are set opposite to what their button should leave: button 4 must turn shop_sale
    // off and every other button here must leave it on, while button 2 must replace the null
    // global_unit.
    w->shop_sale = true;
    w->global_unit = nullptr;
    w->Button(c.button);
    EXPECT_EQ(w->current_window, c.window);
    // Button 0 opens window 0, and that is the one row that expects an empty history; the others
    // expect their own window as its single entry.
    EXPECT_EQ(w->history, c.window ? std::vector<int>{c.window} : std::vector<int>{}) << "opened with history";
    EXPECT_EQ(w->shop_sale, c.button != 4) << "the inventory button opens the inventory, not the sale";
    if (c.button == 2) {
      EXPECT_EQ(w->global_unit, info->player_global_unit) << "the squad shown is the player's";
    }
  }
  w->Close();
  // Probes just outside the handled range 0 to 9 on both sides, and far above it.
  for (int other : {-1, 10, 99}) w->Button(other);
  EXPECT_EQ(w->current_window, -1) << "other numbers do nothing";
}

TEST_F(CampaignActionsTest, TheTaskButtonShowsTheTaskTextAlone) {
  info->save_info->task_info.clear();
  w->Button(8);
  EXPECT_EQ(w->current_window, 12);
  EXPECT_EQ(Message(), "You have no tasks");
  // Leaves the message by its own back button, so the second press of button 8 has to open it
  // anew.
  Press(12, "button_back");
  info->save_info->task_info = "Lord Ivan wants you to fill up the garrison of Pskov.";
  w->Button(8);
  EXPECT_EQ(w->help_index, 23);
  EXPECT_EQ(Message(), "Lord Ivan wants you to fill up the garrison of Pskov.");
  // The marker follows the task.
  w->CheckTask();
  ASSERT_TRUE(w->global_input && w->global_input->rect_transform_task);
  EXPECT_TRUE(w->global_input->rect_transform_task->gameObject()->activeSelf());
  info->save_info->task_info.clear();
  w->CheckTask();
  EXPECT_FALSE(w->global_input->rect_transform_task->gameObject()->activeSelf());
}

TEST_F(CampaignActionsTest, TheSaveButtonShowsTheMarkerAndSavesATenthOfASecondLater) {
  w->Button(6);
  EXPECT_EQ(w->current_window, -1) << "no window";
  ASSERT_TRUE(game->lab_save);
  EXPECT_TRUE(game->lab_save->gameObject()->activeSelf());
  EXPECT_TRUE(info->IsInvoking("Save"));
  // Removed while the save is still pending, so the 1 read at the end can only come from this
  // save.
  eng::Settings::DeleteKey("0save");
  // Five frames of 0.01 s make 0.05 s, short of the delay; the ten that follow bring it to 0.15 s,
  // safely past it.
  Frames(5, 0.01);
  EXPECT_TRUE(info->IsInvoking("Save")) << "not before 0.1 s";
  Frames(10, 0.01);
  EXPECT_FALSE(info->IsInvoking("Save"));
  EXPECT_EQ(eng::Settings::GetInt("0save", 0), 1) << "the slot was written";
}

// Codes 4 and 6 grant rank 1 and 2 and report it in window 12; 5 and 7 take the rank back to 0
// without a message. These four are used up, with apply cleared and the code set to 0, whereas 1
// and 2 must survive the frame untouched or their own window would miss the answer.
TEST_F(CampaignActionsTest, ConfirmationsRunByTheirCode) {
  sc_global_unit* town = Town();
  ASSERT_NE(town, nullptr);
  struct Case {
    int code;
    int king_before;
    int king_after;
    int window;  // opened afterwards; -1 none
    int help;
    bool kept;  // left set for the window that owns the code
  } cases[] = {
      {1, 0, 0, -1, -1, true}, {2, 0, 0, -1, -1, true}, {4, 0, 1, 12, 11, false}, {5, 1, 0, -1, -1, false},
      {6, 0, 2, 12, 20, false}, {7, 2, 0, -1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    w->Close();
    w->help_index = -1;
    Me().king = c.king_before;
    w->apply = true;
    w->apply_index = c.code;
    // Setting apply does nothing by itself; the confirmation is carried out during the next frame.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(w->apply, c.kept);
    EXPECT_EQ(w->apply_index, c.kept ? c.code : 0);
    EXPECT_EQ(Me().king, c.king_after);
    EXPECT_EQ(w->current_window, c.window);
    EXPECT_EQ(w->help_index, c.help);
  }
}

TEST_F(CampaignActionsTest, ConfirmingASiegeCampsAndCode9HidesTheArmyInThePlace) {
  sc_global_unit* town = Town();
  ASSERT_TRUE(town && town->script_build);
  sc_global_move& move = *game->script_unit_move;
  // Code 8 acts on global_unit_1, so the town has to be in place before the flag is raised. It
  // stays set and serves code 9 further down as well.
  w->global_unit_1 = town;
  // Opens the question window first, so the later check for -1 proves that confirming closed it.
  w->OpenWindow(9);
  w->apply = true;
  w->apply_index = 8;
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(w->apply);
  EXPECT_EQ(town->script_build->status, EnumBuildStatus::Siege);
  EXPECT_EQ(town->script_build->siege->clan, Me().clan);
  EXPECT_TRUE(move.camp);
  EXPECT_FALSE(move.move);
  EXPECT_EQ(w->current_window, -1) << "the windows closed";
  EXPECT_EQ(w->current_window_fon, EnumGWindowFon::siege);
  EXPECT_EQ(eng::Time::timeScale(), 1) << "the siege camp runs over the live map";
  // Ends the camp before the second confirmation, so code 9 is tried without the camp that code 8
  // started.
  w->SiegeCampFalse();
  EXPECT_FALSE(move.camp);

  w->apply = true;
  w->apply_index = 9;
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(w->apply);
  EXPECT_TRUE(game->script_unit->hide) << "waits inside the besieged place";
  bool inside = false;
  // friend_ holds transforms, so the player's squad is recognised by its transform, not by the
  // unit component.
  for (const auto& f : town->friend_) inside = inside || f.get() == game->script_unit->transform();
  EXPECT_TRUE(inside);
}

TEST_F(CampaignActionsTest, TheThroneQuestionIsDrawnOnceAndStaysWithTheLord) {
  sc_global_unit* lord = Lord();
  ASSERT_NE(lord, nullptr);
  w->global_unit_1 = lord;
  info->fame = 100;
  EXPECT_EQ(w->DialogFunction(2), 6) << "fame below the king's";
  info->fame = 600;
  info->respect = 100;
  EXPECT_EQ(w->DialogFunction(2), 7) << "respect below the king's";
  info->respect = 400;
  // The lord's answer is random, so several seeds are tried and the checks follow whichever answer
  // was drawn. Answer 1 gives reply 8 and 20 points of throne, then reply 10 with no further
  // points; answer 2 gives reply 9 each time and no points.
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::InitState(static_cast<uint32_t>(seed));
    // Zero means not yet asked. Without resetting both values, the second seed would meet the
    // stored answer of the first and draw nothing.
    lord->d_throne = 0;
    info->throne = 0;
    const int first = w->DialogFunction(2);
    const int drawn = lord->d_throne;
    ASSERT_TRUE(drawn == 1 || drawn == 2);
    EXPECT_EQ(first, drawn == 1 ? 8 : 9);
    EXPECT_EQ(info->throne, drawn == 1 ? 20 : 0);
    // Asked again: the stored answer, and no second gain.
    const int again = w->DialogFunction(2);
    EXPECT_EQ(again, drawn == 1 ? 10 : 9);
    EXPECT_EQ(w->DialogFunction(2), again);
    EXPECT_EQ(lord->d_throne, drawn);
    EXPECT_EQ(info->throne, drawn == 1 ? 20 : 0);
  }
  // Fame, respect and the lord's stored answer are left as they were, so reply 11 comes from the
  // rank alone.
  Me().king = 1;
  EXPECT_EQ(w->DialogFunction(2), 11) << "already king";
}

TEST_F(CampaignActionsTest, DialogueActionsAnswerByThePartysState) {
  sc_global_unit* lord = Lord();
  ASSERT_NE(lord, nullptr);
  w->global_unit_1 = lord;
  ClassGlobalMapUnit& r = *lord->global_unit;
  // Fixes the band at 10 to 30 so that the counts used below fall under it (5), inside it (20) and
  // over it (40).
  r.min_units = 10;
  r.max_units = 30;
  r.unit_count = 5;
  EXPECT_EQ(w->DialogFunction(4), 13) << "too few soldiers to follow";
  r.unit_count = 20;
  EXPECT_EQ(w->DialogFunction(4), 0) << "only a king is followed";
  Me().king = 1;
  EXPECT_EQ(w->DialogFunction(4), 14);
  // The reply number alone would not show that the order was given; the lord's movement must also
  // have the player's squad as its target.
  EXPECT_TRUE(lord->script_move && lord->script_move->target_friend == game->script_unit);
  r.unit_count = 40;
  EXPECT_EQ(w->DialogFunction(5), 16) << "too many to give soldiers";
  r.unit_count = 20;
  // Set to 1 beforehand so the 0 checked afterwards is known to be the action's doing.
  w->body_screen_interior = 1;
  EXPECT_EQ(w->DialogFunction(5), 0);
  EXPECT_EQ(w->body_screen_interior, 0);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::units_town));
  // Both actions open the same window, number 68, and differ only in its attack flag: 7 leaves it
  // off and 8 turns it on.
  for (int n : {7, 8}) {
    SCOPED_TRACE(n);
    w->Close();
    EXPECT_EQ(w->DialogFunction(n), 14);
    EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::go_to_castle));
    auto* castle = Shown(68)->GetComponent<gwn_gocastle>();
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->attack, n == 8);
  }
  Me().king = 0;
  EXPECT_EQ(w->DialogFunction(7), 0) << "no castle errands for a lord without a rank";
  EXPECT_TRUE(w->DialogDoubleFunction(1));
  EXPECT_FALSE(w->DialogDoubleFunction(2));
  Me().king = 2;
  EXPECT_FALSE(w->DialogDoubleFunction(1));
  EXPECT_EQ(w->DialogFunction(6), 19) << "already warlord";
  EXPECT_EQ(w->DialogFunction(3), 0);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::fight));
  EXPECT_EQ(w->DialogFunction(1), 0);
}

TEST_F(CampaignActionsTest, TheRatingPromptCountsDownOnlyOnTheOpenMapBelowTheThreshold) {
  ClassGameInfo& gi = *info->game_info;
  gi.rate_min = 4;
  gi.rate_time_max = 100;
  struct Case {
    const char* name;
    int rate;
    bool window_open;
    bool opens;
  } cases[] = {
      {"unrated: opens when the time is up", 0, false, true},
      {"rated at the threshold: never", 4, false, false},
      {"a window open: the countdown waits", 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->Close();
    if (c.window_open) w->OpenWindow(2);
    w->rate = c.rate;
    // Half a second is left and 60 frames run for a full second, so the time is up midway. The
    // exact 100 checked later also shows that the new period does not start running while the
    // prompt is open.
    gi.rate_time = 0.5f;
    Frames(60, 1.0 / 60);
    EXPECT_EQ(w->current_window == static_cast<int>(EnumGWN::rate_app), c.opens);
    if (c.opens) {
      EXPECT_EQ(gi.rate_time, 100) << "the next period starts";
    }
    if (c.window_open) {
      EXPECT_EQ(gi.rate_time, 0.5f) << "not a step while paused";
    }
  }
}

TEST_F(CampaignActionsTest, AStoredRatingIsReadAndKeptAtEveryStart) {
  eng::Settings::SetInt("rate1", 5);
  // LoadRate must take the stored 5 into rate, mark the player as rated and leave the key in the
  // settings, since the next start reads it again.
  w->LoadRate();
  EXPECT_TRUE(w->rated);
  EXPECT_EQ(w->rate, 5);
  EXPECT_TRUE(eng::Settings::HasKey("rate1")) << "a player who rated is not asked again";
  eng::Settings::DeleteKey("rate1");
  info->game_info->rate_min = 4;
  info->game_info->rate_time_max = 300;
  info->game_info->rate_time = 5;
  // With the key gone, Rated() has to drop the rating to 0 and refill the countdown from 5 to
  // rate_time_max, here 300.
  w->Rated();
  EXPECT_FALSE(w->rated);
  EXPECT_EQ(w->rate, 0);
  EXPECT_EQ(info->game_info->rate_time, 300) << "unrated: the prompt comes back after a full period";
}

TEST_F(CampaignActionsTest, LoadLevelRunsTheClockAndHandsOverToTheLoadingScene) {
  // Makes the open window hold time at 0, so the 1 after LoadLevel is a real change and not the
  // value the scene started with.
  StopTheClockOnEveryWindow();
  w->OpenWindow(2);
  ASSERT_EQ(eng::Time::timeScale(), 0);
  w->LoadLevel(3);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(eng::Settings::GetInt("game_mod", -1), 0);
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 3);
  // The settings can be read straight after the call, but the active scene is checked only once a
  // frame has passed.
  Frames(1, 1.0 / 30);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
}

TEST_F(CampaignActionsTest, UnitsPowerSumsTheList) {
  EXPECT_EQ(global_windows::CalculateUnitsPower({}), 0);
  global_windows::UnitList units;
  int want = 0;
  for (const auto& u : game->unit)
    if (u && units.size() < 3) {
      units.push_back(u);
      want += u->power;
    }
  // A null entry must be skipped and add nothing, so the expected sum stays that of the units
  // collected above.
  units.push_back(nullptr);
  EXPECT_EQ(global_windows::CalculateUnitsPower(units), want);
}

}  // namespace
