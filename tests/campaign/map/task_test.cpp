// Lord tasks: who is given one, the garrison and village tasks with their texts, targets
// and countdowns, each kind's check with its rewards and penalties, the marker and the
// task panel, a stored target that names no map unit; the heroes' timers, their wish to
// talk and their moves between native towns. On the small map with a seeded random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/global_windows.h"
#include "interface/widgets/gui_info.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

// Drives the map's lord-task and hero logic directly, with no window and no wait for the game's
// own check timer. SetUp builds the objects the game reports to: a windows stub to read back, an
// info list, a task panel and a marker template, plus a player army and a king of clan 1. A test
// then gets a task either through GiveTask, which repeats AddTask's random draw, or through
// Stored, which writes the save record and binds it with LoadTask. CheckTask moves that task on
// one step per call, and the tests read the outcome from the save record, standing values, list
// and panel.
class TaskTest : public test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    game->language = Make("Language")->AddComponent<sc_language>();
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    list = Make("InfoList")->AddComponent<gui_info>();
    game->list_info = list;
    // The task panel on the map's canvas.
    eng::Object* canvas = Make("Input");
    input = canvas->AddComponent<sc_global_input>();
    // The panel starts hidden, so a later PanelShown() that returns true proves that the task code
    // switched it on.
    input->rect_transform_task = &Make("rect_transform_task", &canvas->transform())->transform();
    input->rect_transform_task->gameObject()->SetActive(false);
    game->script_global_input = input;
    auto marker = Make("task_marker_template");
    marker->SetActive(false);
    game->target_task_ob = &marker->transform();
    // The player serves clan 1, whose king leads army 1.
    army = Unit(1, 0, {Entry(0, 0, 1)}, {0, 0, -200});
    army->player = army->global_unit->player = true;
    king = Unit(1, 0, {Entry(1, 0, 1)}, {-50, 0, -150});
    king->script_bot->SetEnabled(false);  // the giver stays home
    king->global_unit->king = 1;
    king->global_unit->name = "King Olaf";  // its name text once started
    info->clan[1]->king = king->index;
    // One frame lets the new units start before SetPlayer uses the army; the flags and names above
    // have to be in place by then.
    Frames(1);
    game->SetPlayer(army->transform());
    // A common baseline of 500 lets later expectations read as changes: 510 is a gain of 10, 470 a
    // loss of 30.
    info->respect = info->throne = info->lord_support = 500;
    info->current_mod->clans = {0, 1, 2};
  }

  // Places a map unit of the given type; the tests use type 1 for towns and castles and 2 for
  // villages. The name is set before the frame that starts the unit, because the texts use what
  // the start makes of it. ColculateSolders then brings unit_count in line with the entries. With
  // soldiers at 0 the garrison stays empty.
  sc_global_unit* Place(int clan, int type, const eng::Vector3& at, const std::string& name, int soldiers = 0) {
    sc_global_unit* u = Unit(clan, type, {}, at);
    if (soldiers > 0) u->global_unit->unit = {Entry(clan, 1, soldiers)};
    u->global_unit->name = name;
    Frames(1);
    u->ColculateSolders();
    return u;
  }

  // AddTask until the draw gives a task (nine in ten draws give none).
  bool GiveTask() {
    // With one draw in ten giving a task, 200 misses in a row have a chance of about 0.9^200,
    // below one in a billion. A false result therefore means that no task can be given, not bad
    // luck.
    for (int i = 0; i < 200 && info->save_info->task_type == 0; ++i) game->AddTask();
    return info->save_info->task_type != 0;
  }

  // A stored task of `kind` at `target`, bound as a loaded slot binds it.
  void Stored(int kind, sc_global_unit* target, int time, int num = 0) {
    // The fields must be written before LoadTask, which reads them to find the target unit and
    // show the panel. An earlier task's values are overwritten, so a test can call this
    // repeatedly.
    ClassSaveInfo& s = *info->save_info;
    s.task_info = "a task";
    s.task_type = kind;
    s.task_castle = target->index;
    s.task_time = time;
    s.task_num = num;
    game->LoadTask();
  }

  bool PanelShown() const { return input->rect_transform_task->gameObject()->activeSelf(); }
  bool Active() const { return info->save_info->task_type != 0; }
  // Counts list lines that contain the text, not occurrences within a line, so a result of 1 also
  // proves that the outcome was not announced twice.
  int Lines(const std::string& text) const {
    int n = 0;
    for (const auto& l : list->element)
      if (l && l->text.find(text) != std::string::npos) ++n;
    return n;
  }

  global_windows* windows = nullptr;
  gui_info* list = nullptr;
  sc_global_input* input = nullptr;
  sc_global_unit* army = nullptr;
  sc_global_unit* king = nullptr;
};

// The only candidate on the map is the clan's own castle, so the draw can give nothing but kind 2.
// The goal is the present garrison plus 20: 35 + 20 = 55.
TEST_F(TaskTest, AGarrisonTaskAsksForTwentyMoreBeforeItsDay) {
  sc_global_unit* castle = Place(1, 1, {0, 0, 100}, "Castle Ard", 35);
  ASSERT_EQ(castle->global_unit->unit_count, 35);
  ASSERT_TRUE(GiveTask());
  const ClassSaveInfo& s = *info->save_info;
  EXPECT_EQ(s.task_type, 2);
  EXPECT_EQ(s.task_castle, castle->index);
  EXPECT_EQ(s.task_num, 55);
  EXPECT_EQ(s.task_info, "King Olaf wants you to fill up the garrison Castle Ard before 55");
  // The player stands at z -200 and the castle at z 100, 300 apart: 300 / 15 + 150 = 170.
  EXPECT_EQ(s.task_time, static_cast<int>(300.0f / 15 + 150));
  // The help window told the player, and the map shows the task.
  EXPECT_EQ(windows->current_window, 12);
  EXPECT_EQ(windows->help_index, 25);
  EXPECT_EQ(windows->help_text_0, "King Olaf ");
  EXPECT_EQ(windows->help_text_1, " Castle Ard before 55");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(game->task_castle.get(), castle);
  EXPECT_TRUE(castle->player_controll) << "the player may manage the garrison";
  ASSERT_TRUE(game->target_task);
  EXPECT_EQ(game->target_task->position(), castle->transform()->position() + eng::Vector3(0, 1, 0)) << "scale 5 / 3";
  EXPECT_EQ(game->target_task->localScale(), eng::Vector3(15, 15, 15));

  // Short of the goal the countdown runs; at 55 the task is done.
  game->CheckTask();
  // A check that finds the goal unmet takes 5 off the time: 170 becomes 165.
  EXPECT_EQ(s.task_time, static_cast<int>(300.0f / 15 + 150) - 5);
  castle->global_unit->unit.push_back(Entry(1, 2, 20));
  // The pushed entry counts only after this recount, which raises unit_count from 35 to 55.
  castle->ColculateSolders();
  game->CheckTask();
  EXPECT_FALSE(Active());
  EXPECT_EQ(Lines("Task completed"), 1);
  EXPECT_EQ(info->respect, 510);
  EXPECT_EQ(info->throne, 520);
  EXPECT_EQ(info->lord_support, 500) << "a garrison task brings no lords' support";
  EXPECT_FALSE(castle->player_controll);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(game->target_task);
  EXPECT_EQ(s.task_info, "");
}

// Clan 1 has no town here, so only a village task can be drawn. At 5 per check, a time of 200
// lasts exactly 40 checks.
TEST_F(TaskTest, AVillageTaskFiveHundredAwayStartsAtTwoHundredAndFailsAfterFortyChecks) {
  // Clan 2 is at war with clan 1: its village 500 from the player, a castle of it nearby.
  sc_global_unit* village = Place(2, 2, {0, 0, 300}, "Low Mill");
  // The text names a neighbour of the village, not the village itself. This castle is 40 away and
  // the village placed next is only 20 away, yet the castle must be the one named.
  Place(2, 1, {0, 0, 340}, "Castle Grey");
  Place(0, 2, {0, 0, 320}, "Nearer Village");  // villages are no neighbours
  ASSERT_TRUE(GiveTask());
  const ClassSaveInfo& s = *info->save_info;
  ASSERT_EQ(s.task_type, 3);
  EXPECT_EQ(s.task_castle, village->index);
  EXPECT_EQ(s.task_time, 200);
  EXPECT_EQ(s.task_info, "King Olaf wants that you to capture a village near Castle Grey");
  EXPECT_EQ(windows->help_index, 26);
  EXPECT_EQ(windows->help_text_1, " Castle Grey");
  // Runs 39 checks, which leaves 200 - 39 * 5 = 5; the next one reaches 0 and fails the task.
  for (int check = 1; check < 40; ++check) game->CheckTask();
  EXPECT_TRUE(Active());
  EXPECT_EQ(s.task_time, 5);
  game->CheckTask();
  EXPECT_FALSE(Active()) << "the fortieth check";
  // The two spaces are part of the text searched for; with a single space no line would match.
  EXPECT_EQ(Lines("Task  failed"), 1);
  EXPECT_EQ(info->respect, 470);
  EXPECT_EQ(info->throne, 490);
  EXPECT_EQ(info->lord_support, 500);
}

// Near Village lies 40 from the clan's town Home and Far Village 200, so the nearer one must be
// picked on every village draw.
TEST_F(TaskTest, TheVillageNearestTheClansLandsIsChosen) {
  Place(1, 1, {-100, 0, 0}, "Home");
  Place(2, 2, {100, 0, 0}, "Far Village");
  sc_global_unit* near = Place(2, 2, {-60, 0, 0}, "Near Village");
  Place(2, 1, {-60, 0, 30}, "Castle Grey");
  int villages = 0;
  for (int n = 0; n < 20; ++n) {
    // An open task blocks AddTask, so each round has to clear the previous one before drawing
    // again.
    game->ResetTask();
    ASSERT_TRUE(GiveTask());
    if (info->save_info->task_type == 3) {
      ++villages;
      EXPECT_EQ(info->save_info->task_castle, near->index);
    }
  }
  EXPECT_GT(villages, 3) << "garrison and village tasks come about equally often";
}

// Castle Ard would allow a garrison task, so in each case only the rank, the missing clan or the
// open task can be what prevents it.
TEST_F(TaskTest, NoTaskForAKingAWarlordAClanlessPlayerOrWhileOneIsOpen) {
  Place(1, 1, {0, 0, 100}, "Castle Ard", 35);
  const struct {
    const char* name;
    int clan, rank;
    bool open;
  } cases[] = {
      {"king", 1, 1, false}, {"warlord", 1, 2, false}, {"no clan", 0, 0, false}, {"a task is open", 1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->ResetTask();
    army->global_unit->clan = c.clan;
    army->global_unit->king = c.rank;
    // Only the text is set and task_type stays 0: a stored text alone must count as an open task.
    if (c.open) info->save_info->task_info = "the clan AI's campaign";
    for (int i = 0; i < 200; ++i) game->AddTask();
    EXPECT_EQ(info->save_info->task_type, 0);
    EXPECT_EQ(windows->current_window, -1);
  }
  // Without an enemy village or a town of the clan there is nothing to give.
  army->global_unit->clan = 2;
  army->global_unit->king = 0;
  // Clan 2 gets a king that exists on the map, so a missing giver cannot be the reason that no
  // task comes.
  info->clan[2]->king = king->index;
  game->ResetTask();
  for (int i = 0; i < 200; ++i) game->AddTask();
  EXPECT_EQ(info->save_info->task_type, 0);
}

TEST_F(TaskTest, EachKindEndsWithItsRewardOrPenalty) {
  sc_global_unit* castle = Place(1, 1, {0, 0, -190}, "Castle Ard", 10);  // 10 from the player
  // A row gives the task, the number of checks until it ends and the standing expected afterwards,
  // counted from 500. The 21 and 26 check rows have a time of 100, which the countdown would use
  // up in 20 checks; they can succeed only because checks near the target do not run it down.
  struct Case {
    const char* name;
    int kind, target_clan, time, num, checks;
    bool king, lost_after;
    bool done;
    int respect, throne, support;
  } cases[] = {
      {"campaign: 21 checks near an enemy castle", 1, 2, 100, 0, 21, false, false, true, 510, 520, 510},
      {"campaign: done at once when the target is the clan's", 1, 1, 100, 0, 1, false, false, true, 510, 520, 510},
      {"campaign while king: only respect", 1, 2, 100, 0, 21, true, false, true, 510, 500, 500},
      {"defence: 26 checks near the castle", 4, 1, 100, 0, 26, false, false, true, 510, 520, 510},
      {"defence fails at the first check after the castle changes hands", 4, 1, 100, 0, 1, false, true, false, 480,
       490, 495},
      {"defence while king fails with respect only", 4, 1, 100, 0, 1, true, true, false, 480, 500, 500},
      {"garrison reached", 2, 1, 100, 10, 1, false, false, true, 510, 520, 500},
      {"garrison not reached in time", 2, 1, 10, 11, 2, false, false, false, 470, 490, 500},
      {"capture: the village is the clan's at once", 3, 1, 100, 0, 1, false, false, true, 510, 520, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->respect = info->throne = info->lord_support = 500;
    // The owner is set before the task is bound, since the previous row may have left the castle
    // with clan 2.
    castle->global_unit->clan = c.target_clan;
    army->global_unit->king = c.king ? 1 : 0;
    list->element.clear();
    Stored(c.kind, castle, c.time, c.num);
    for (int i = 0; i < c.checks; ++i) {
      // The castle changes hands after binding and before the first check, so it is the check that
      // must notice the loss.
      if (c.lost_after) castle->global_unit->clan = 2;
      game->CheckTask();
      if (i + 1 < c.checks) {
        // The task must stay open until the last check, which pins the exact count. It also shows
        // that presence counted in an earlier row is not carried over, or the second 21-check row
        // would end early.
        ASSERT_TRUE(Active()) << "check " << i + 1;
      }
    }
    EXPECT_FALSE(Active());
    EXPECT_EQ(Lines(c.done ? "Task completed" : "Task  failed"), 1);
    EXPECT_EQ(info->respect, c.respect);
    EXPECT_EQ(info->throne, c.throne);
    EXPECT_EQ(info->lord_support, c.support);
  }
}

TEST_F(TaskTest, PresenceCountsOnlyNearTheTargetAndWithoutABattleThere) {
  sc_global_unit* castle = Place(1, 1, {0, 0, -190}, "Castle Ard", 10);
  Stored(4, castle, 100);
  castle->fight = Make("battle")->AddComponent<sc_global_fight>();
  // Thirty checks would cost 150 of the 100 time units, so a task still open shows that a battle
  // halts the countdown as well as the presence count.
  for (int i = 0; i < 30; ++i) game->CheckTask();
  EXPECT_TRUE(Active());
  EXPECT_EQ(game->task_timer, 0) << "a battle at the castle";
  castle->fight = nullptr;
  army->transform()->SetPosition({0, 0, 100});  // 290 away: the countdown runs instead
  // The full 100 is still there after the battle: 19 checks leave 5 and the twentieth ends the
  // task.
  for (int i = 0; i < 19; ++i) game->CheckTask();
  EXPECT_TRUE(Active());
  EXPECT_EQ(info->save_info->task_time, 5);
  game->CheckTask();
  EXPECT_FALSE(Active());
}

TEST_F(TaskTest, AStoredTargetThatNamesNoMapUnitEndsTheTask) {
  // One index lies past the end of the unit list and one below zero; both must be caught before
  // the list is read.
  for (int bad : {999, -3}) {
    ClassSaveInfo& s = *info->save_info;
    s.task_info = "a task of a damaged slot";
    s.task_type = 2;
    s.task_castle = bad;
    s.task_time = 50;
    // Shown beforehand, so that the hidden panel checked below is the work of LoadTask.
    input->rect_transform_task->gameObject()->SetActive(true);
    log.clear();
    game->LoadTask();
    EXPECT_TRUE(LogHas("the stored task names map unit " + std::to_string(bad))) << bad;
    EXPECT_FALSE(Active());
    EXPECT_EQ(s.task_info, "");
    EXPECT_EQ(s.task_castle, 0);
    EXPECT_FALSE(game->task_castle);
    EXPECT_FALSE(PanelShown());
    game->CheckTask();  // nothing to check
  }
  // A task without a target (the clan AI's, before it binds) still shows its panel.
  info->save_info->task_info = "follow the warlord";
  game->LoadTask();
  EXPECT_TRUE(PanelShown());
}

TEST_F(TaskTest, AKingWithoutAMapUnitGivesNoTaskAndSaysWhy) {
  Place(1, 1, {0, 0, 100}, "Castle Ard", 35);
  // The castle allows a garrison task, but the clan's king index points to no unit, so there is
  // nobody to name as giver.
  info->clan[1]->king = 77;
  log.clear();
  for (int i = 0; i < 200; ++i) game->AddTask();
  EXPECT_FALSE(Active());
  EXPECT_TRUE(LogHas("no task given: map unit 77 is not there"));
  EXPECT_EQ(windows->current_window, -1);
}

// Adds character records and hero unit types to the task map. The links run in steps: an army
// entry names a clan and type, the type names a character, and the character names its record.
// Types 3, 4 and 5 of clan 1 thus lead to records 2, 3 and 4.
class HeroesTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    // Characters 0 (nobody), 1 (the player), 2..4 heroes, each its own record.
    for (int n = 0; n < 5; ++n) {
      auto u = std::make_shared<ClassUnit>();
      u->unit_info = n;
      info->unit.push_back(u);
      info->unit_info.push_back(std::make_shared<ClassUnitInfo>());
    }
    game->player->unit = 1;
    for (int h = 0; h < 3; ++h) {
      auto t = Type(1, 3 + h, 3, false, true);
      t->hero = true;
      t->unit = 2 + h;
      info->clan[1]->units.push_back(t);
    }
  }
  ClassUnitInfo& Record(int n) { return *info->unit_info[static_cast<size_t>(n)]; }
};

// Each update takes 1 off a hero's timer. Record 2 goes 2, 1, 0 and asks on the second update;
// record 3 starts at 3 and asks on the third.
TEST_F(HeroesTest, TimersRunDownAndAHeroWhoseTimeIsUpAsksForAWord) {
  army->global_unit->unit = {Entry(0, 0, 1), Entry(1, 1, 10), Entry(1, 3, 1), Entry(1, 4, 1)};
  Record(1) = {};
  Record(1).timer = 5;  // the player's own record is left alone
  Record(2).status = EnumUnitStatus::Squad;
  Record(2).timer = 2;
  Record(3).status = EnumUnitStatus::Squad;
  Record(3).timer = 3;
  Record(4).status = EnumUnitStatus::Left;
  Record(4).timer = 1;
  game->UpdateHeroesInfo();
  EXPECT_EQ(Record(1).timer, 5);
  EXPECT_EQ(Record(4).status, EnumUnitStatus::Tavern) << "back in a tavern";
  EXPECT_EQ(Record(4).timer, 0);
  EXPECT_EQ(windows->dialog_kind, -1) << "no hero is waiting: nothing opens";
  game->UpdateHeroesInfo();
  ASSERT_EQ(windows->dialog_kind, static_cast<int>(EnumDialog::SquadHero));
  EXPECT_EQ(windows->dialog_element, 1);
  // Entry 2 of the squad is type 3, which leads to record 2; the ordinary soldiers before it are
  // passed over.
  EXPECT_EQ(windows->dialog_type_unit, army->global_unit->unit[2]) << "the first hero whose time is up";
  EXPECT_FALSE(windows->dialog_back);
  // A left hero's record at 0 does not ask; a squad hero's does, one conversation a run.
  windows->dialog_kind = -1;
  Record(2).status = EnumUnitStatus::Left;
  game->UpdateHeroesInfo();
  EXPECT_EQ(windows->dialog_type_unit, army->global_unit->unit[3]);
}

TEST_F(HeroesTest, WhilePausedTheUpdateComesBackWithinThreeSeconds) {
  Record(2).timer = 4;
  game->pause = true;
  trace.clear();
  game->UpdateHeroesInfo();
  EXPECT_EQ(Record(2).timer, 4);
  EXPECT_TRUE(game->IsInvoking("UpdateHeroesInfo"));
  game->pause = false;
  // Runs 3.1 seconds, just past the longest wait. A timer of exactly 3 shows that the postponed
  // update ran once and no more.
  Frames(310, 0.01);
  EXPECT_EQ(Record(2).timer, 3);
}

TEST_F(HeroesTest, HeroesMoveToANativeTownOfTheirClanAndStayWhenItHasNone) {
  info->clan[1]->native_unit[1] = std::make_shared<ClassListInt>();
  info->clan[1]->native_unit[1]->value = {40, 41, 42};
  info->clan[2]->native_unit[1] = std::make_shared<ClassListInt>();  // empty
  Record(2).building_clan = 1;
  Record(3).building_clan = 2;
  Record(3).building = 17;
  Record(4).building_clan = 1;
  Record(4).status = EnumUnitStatus::Squad;  // whatever its status
  Record(1).building_clan = 1;
  Record(1).building = 5;
  // One counter for each of the towns 40, 41 and 42.
  std::vector<int> seen(3);
  for (int week = 0; week < 60; ++week) {
    game->HeroRandomTavern();
    for (int n : {2, 4}) {
      ASSERT_GE(Record(n).building, 40);
      ASSERT_LE(Record(n).building, 42);
      ++seen[static_cast<size_t>(Record(n).building - 40)];
    }
    EXPECT_EQ(Record(3).building, 17) << "clan 2 has no native town: the hero stays";
    EXPECT_EQ(Record(1).building, 5) << "the player's record";
  }
  // Two heroes over 60 moves make 120 draws, about 40 per town, so more than 20 each leaves wide
  // room for chance while still catching a town that is rarely chosen.
  for (int s : seen) EXPECT_GT(s, 20);
  EXPECT_TRUE(LogHas("clan 2 has no native town or castle"));
  // A record naming a clan the campaign lacks stops the move, logged.
  Record(3).building_clan = 40;
  // Earlier moves have already logged lines, so the log is emptied to make sure the message comes
  // from this call.
  log.clear();
  game->HeroRandomTavern();
  EXPECT_TRUE(LogHas("the heroes' move stopped: clan 40 is not there"));
}

}  // namespace BANNERET_UNIT
