// The player's standing and its info lines: the counters' guards and clamps, the money
// label that sums changes within 3 s and its sound, skill experience and score.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/io/paths.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// These tests call the game's Add methods directly and compare two results: the number stored in
// the records or the skill, and the coloured text left in the info list. The list and the money
// label are real components, so their three-second waits are driven by stepping frames. Each part
// of a line carries its own colour tag, and the expected strings are put together from these
// pieces in the same order.
const std::string kGreen = "<color=#00FF00FF>", kRed = "<color=#FF0000FF>", kCyan = "<color=#00FFFFFF>",
                  kWhite = "<color=#FFFFFFFF>", kEnd = "</color>";

// Wires a game object to the records, an info list, a money label with its sound, and a player
// with skills. Every test starts from an empty info list.
class GlobalStandingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    Make("Language")->AddComponent<sc_language>();
    eng::Object* io = Make("Info");
    io->SetActive(false);  // the records only
    info = io->AddComponent<sc_info>();
    eng::Object* o = Make("GlobalGame");
    // Stays inactive while its fields are filled, and is switched on only once the records, the
    // list, the label and the skills exist.
    o->SetActive(false);
    game = o->AddComponent<sc_global_game>();
    game->script_info = info;
    game->list_info = Make("list_info", &o->transform())->AddComponent<gui_info>();
    eng::Object* money = Make("lab_money_add", &o->transform());
    label = money->AddComponent<gui_label>();
    // Starts disabled, so finding it enabled later proves that a money change showed it.
    label->SetEnabled(false);
    sound = money->AddComponent<eng::AudioSource>();
    sound->clip = eng::Resources::Load<eng::AudioClip>("audio/interface/3_add_money");
    game->lab_money_add = label;
    // Blue equals the index, so a tag tells which entry a line used: 0A1404 is entry 4 and 0A140B
    // is entry 11.
    for (int i = 0; i < 12; ++i) game->color_info.push_back(eng::Color32(10, 20, static_cast<uint8_t>(i), 255));
    game->player = std::make_shared<ClassGlobalUnit>();
    game->player->skills = std::make_shared<ClassSkills>();
    for (auto& s : game->player->skills->skill) s = std::make_shared<ClassSkill>();
    o->SetActive(true);
    // A frame of zero length runs the start-up without advancing any timer; lines it may have
    // added are cleared next.
    Frames(1, 0);
    game->list_info->element.clear();
  }
  // Copies the texts from the oldest line to the newest, the order in which the tests expect them.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& l : game->list_info->element) out.push_back(l->text);
    return out;
  }
  // The enum value is the index into the skill list, and SetUp has given each entry an object.
  ClassSkill& Skill(EnumSkill s) { return *game->player->skills->skill[static_cast<size_t>(s)]; }

  sc_info* info = nullptr;
  sc_global_game* game = nullptr;
  gui_label* label = nullptr;
  eng::AudioSource* sound = nullptr;
};

// Fame, throne and lords' support ignore even a loss once they stand at 1000, while respect still
// falls from there. A line reports the amount asked for and not the amount applied: 990 + 50 stops
// at 1000 but reads +50, and 10 - 50 stops at 0 but reads -50.
TEST_F(GlobalStandingTest, CountersClampGuardAndReportOneLine) {
  struct Case {
    const char* name;
    // A member pointer picks the record and a captureless lambda the method, so one loop serves
    // all four counters.
    int sc_info::*counter;
    void (*add)(sc_global_game&, int);
    int start, num, after;
    std::vector<std::string> lines;
  } cases[] = {
      {"fame falls", &sc_info::fame, [](sc_global_game& g, int n) { g.AddFame(n); }, 300, -5, 295,
       {kGreen + "Fame" + kEnd + kRed + " -5" + kEnd}},
      {"fame at the top holds", &sc_info::fame, [](sc_global_game& g, int n) { g.AddFame(n); }, 1000, -5, 1000, {}},
      {"throne at the top holds", &sc_info::throne, [](sc_global_game& g, int n) { g.AddThrone(n); }, 1000, -50, 1000, {}},
      {"throne clamps at 1000", &sc_info::throne, [](sc_global_game& g, int n) { g.AddThrone(n); }, 990, 50, 1000,
       {kCyan + "The right to the throne" + kEnd + kGreen + " +50" + kEnd}},
      {"respect falls from the top", &sc_info::respect, [](sc_global_game& g, int n) { g.AddRespect(n); }, 1000, -50, 950,
       {kGreen + "Respect" + kEnd + kRed + " -50" + kEnd}},
      {"respect clamps at 0", &sc_info::respect, [](sc_global_game& g, int n) { g.AddRespect(n); }, 10, -50, 0,
       {kGreen + "Respect" + kEnd + kRed + " -50" + kEnd}},
      {"no change, no line", &sc_info::respect, [](sc_global_game& g, int n) { g.AddRespect(n); }, 10, 0, 10, {}},
      {"lords' support at the top holds", &sc_info::lord_support, [](sc_global_game& g, int n) { g.AddLordSupport(n); }, 1000, -1, 1000, {}},
      {"lords' support in colour 4", &sc_info::lord_support, [](sc_global_game& g, int n) { g.AddLordSupport(n); }, 0, 7, 7,
       {"<color=#0A1404FF>Lords support" + kEnd + kGreen + " +7" + kEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->list_info->element.clear();
    // Written straight into the record, so setting the start value adds no line of its own.
    info->*c.counter = c.start;
    c.add(*game, c.num);
    EXPECT_EQ(info->*c.counter, c.after);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(GlobalStandingTest, MoneyLabelSumsChangesWithinThreeSeconds) {
  info->money = 1000;
  game->AddMoney(-200, true);
  // One second passes, so the second loss falls within the first one's 3 s and the label shows the
  // sum.
  Frames(100, 0.01);
  game->AddMoney(-200, true);
  EXPECT_EQ(label->text, "-400");
  EXPECT_EQ(label->gui_style->normal.textColor, eng::Color::red());
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(info->money, 600);
  // The first change's 3 s end the label and the sum, on real time.
  Frames(201, 0.01);
  // 1 s + 2.01 s is just past 3 s from the first change. The second change did not extend the
  // wait.
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(game->add_money, 0);

  // The sum was reset, so zero reads as plain 0 and not -400. It takes the red of a loss and has
  // no plus sign.
  game->AddMoney(0, true);
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(label->gui_style->normal.textColor, eng::Color::red());
  // 3.01 s let the label expire, so the next amount starts a new sum.
  Frames(301, 0.01);
  game->AddMoney(150, true);
  EXPECT_EQ(label->text, "+150");
  EXPECT_EQ(label->gui_style->normal.textColor, eng::Color::yellow());
  Frames(301, 0.01);

  // Without the label the sound still plays and the money changes.
  sound->Stop();
  // The sound was stopped just before, so it can only be playing because of this call.
  game->AddMoney(50, false);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FALSE(label->enabled());
  // 600 + 0 + 150 + 50 = 800: the money changes whether or not the label is asked for.
  EXPECT_EQ(info->money, 800);
}

// Level n costs 100 + 10 × n. In the first case 120 + 50 = 170 pays 140 for level 4 and leaves 30;
// with 0 + 50 the level is out of reach and the 50 are kept.
TEST_F(GlobalStandingTest, SkillExperienceRaisesTheScoreAndReports) {
  const std::string name = kGreen + " <Athletics>" + kEnd;
  const std::string exp_label = "<color=#0A140BFF>Skill Experience" + kEnd;
  const std::string raised = kWhite + "Increased skill" + kEnd;
  struct Case {
    const char* name;
    int score, experience, exp;
    // Switches only the experience line. A level gained is reported either way.
    bool mex;
    int score_after, experience_after;
    std::vector<std::string> lines;
  } cases[] = {
      {"one level", 3, 120, 50, true, 4, 30,
       {exp_label + name + kGreen + " +50" + kEnd, raised + name + kGreen + " +1" + kEnd}},
      {"unreported experience still reports the level", 3, 120, 50, false, 4, 30,
       {raised + name + kGreen + " +1" + kEnd}},
      {"no level", 3, 0, 50, true, 3, 50, {exp_label + name + kGreen + " +50" + kEnd}},
      // 1000 pays for levels 1 to 7 (110 + 120 + ... + 170), 20 are left.
      {"at most 1000 at once", 0, 0, 5000, true, 7, 20,
       {exp_label + name + kGreen + " +1000" + kEnd, raised + name + kGreen + " +7" + kEnd}},
      {"a skill at 100 learns nothing", 100, 0, 50, true, 100, 0, {}},
      {"nothing asked", 3, 10, 0, true, 3, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->list_info->element.clear();
    ClassSkill& s = Skill(EnumSkill::Athletics);
    s.score = c.score;
    s.experience = c.experience;
    // A request is cut to 1000 before it is added and reported, so 5000 reads +1000. Several
    // levels gained at once share one line.
    game->AddSkillExperience(EnumSkill::Athletics, c.exp, c.mex);
    EXPECT_EQ(s.score, c.score_after);
    EXPECT_EQ(s.experience, c.experience_after);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(GlobalStandingTest, SkillScoreReportsTheAmountAsked) {
  ClassSkill& s = Skill(EnumSkill::Trading);
  s.score = 98;
  game->AddSkillScore(EnumSkill::Trading, 5);
  // 98 + 5 is clamped to 100, yet the line says +5.
  EXPECT_EQ(s.score, 100);
  EXPECT_EQ(Lines(), (std::vector<std::string>{kWhite + "Increased skill" + kEnd + kGreen + " <Trade>" + kEnd + kGreen +
                                               " +5" + kEnd}));
  game->list_info->element.clear();
  // At 100 there is nothing left to raise, so the call changes nothing and adds no line.
  game->AddSkillScore(EnumSkill::Trading, 5);
  EXPECT_EQ(s.score, 100);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GlobalStandingTest, InfoListLosesItsOldestLineEveryThreeSeconds) {
  game->InfoAdd("a");
  Frames(200, 0.01);
  game->InfoAdd("b");  // a new line restarts the wait
  // "a" is now 4 s old but still there, because "b" restarted the wait at 2 s.
  Frames(200, 0.01);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b"}));
  // 3.01 s after "b" was added, a single line goes, the oldest. The wait then starts again for the
  // next one.
  Frames(101, 0.01);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"b"}));
  Frames(301, 0.01);
  EXPECT_TRUE(Lines().empty());
  // The list switches itself off once its last line is gone.
  EXPECT_FALSE(game->list_info->enabled());
}

TEST_F(GlobalStandingTest, BattleMessagesOfTheHandOverShowAtStart) {
  // The fixture does not set this field, so it is checked before the lines below use it.
  ASSERT_TRUE(game->script_fight);
  auto m = std::make_shared<ClassFIMessage>();
  m->text = 15;
  m->color = eng::Color::green();
  game->script_fight->fight_messages.push_back(m);
  auto bad = std::make_shared<ClassFIMessage>();
  bad->text = 900;  // no such text: skipped, logged
  game->script_fight->fight_messages.push_back(bad);
  game->AddFightMessages();
  // The message's own colour becomes the tag, and the number with no text adds neither a line nor
  // an empty entry.
  EXPECT_EQ(Lines(), (std::vector<std::string>{kGreen + "Reinforcements arrived" + kEnd}));
  EXPECT_TRUE(LogHas("no battle message text 900"));
  EXPECT_EQ(game->script_fight->fight_messages.size(), 2u) << "the list is not cleared here";
}

// The marker depends on the army's records matched with the clan's unit types. A type with an
// upgrade needs enough experience, and a hero needs unspent skill points, even at 0 experience.
TEST_F(GlobalStandingTest, SquadMarkerShowsWhenAnUpgradeOrSkillPointsWait) {
  auto clan = std::make_shared<ClassClan>();
  // The clan has types 0 to 2, so type 9 in the last case lies beyond the list and must be passed
  // over without being looked up.
  for (int i = 0; i < 3; ++i) clan->units.push_back(std::make_shared<ClassGlobalUnit>());
  clan->units[1]->next_solder->push_back(2);  // type 1 can be upgraded
  clan->units[2]->hero = true;
  clan->units[2]->skills = std::make_shared<ClassSkills>();
  clan->units[2]->skills->score = 3;  // unspent points
  info->clan = {clan};
  eng::Object* army = Make("army");
  auto* unit = army->AddComponent<sc_global_unit>();
  unit->global_unit = std::make_shared<ClassGlobalMapUnit>();
  game->script_unit = unit;
  eng::Object* arrow = Make("lab_squad_arrow");
  arrow->AddComponent<eng::RectTransform>();
  game->lab_squad_arrow = arrow->AddComponent<eng::UI::Image>();
  game->script_windows = Make("windows")->AddComponent<global_windows>();
  struct Case {
    const char* name;
    int type, experience;
    bool shown;
  } cases[] = {
      {"upgrade ready", 1, 150, true},     {"not yet", 1, 50, false},   {"no upgrade to have", 0, 150, false},
      {"a hero's skill points", 2, 0, true}, {"a type the clan lacks", 9, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto st = std::make_shared<ClassGlobalTypeUnit>();
    st->type = c.type;
    st->experience = c.experience;
    // The army's list is replaced, so this one record alone decides the marker.
    unit->global_unit->unit = {st};
    game->CheckExperience(false);
    // Hidden cases follow shown ones, so the call must also switch the marker off again.
    EXPECT_EQ(arrow->activeSelf(), c.shown);
  }
  // None of the calls so far opened a window; setting `add_level` is what makes the next one open
  // the skills menu.
  EXPECT_EQ(game->script_windows->current_window, -1);
  info->add_level = true;
  game->CheckExperience(false);
  EXPECT_EQ(game->script_windows->current_window, static_cast<int>(EnumGWN::menu_skills));
}

}  // namespace
