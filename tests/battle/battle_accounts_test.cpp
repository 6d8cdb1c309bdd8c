// The battle manager's accounts of hits and deaths: percentages, experience by mode, skill
// experience, kill and death counts, and team scores; money, fame and their information lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat_fixture.h"
#include "data/functions.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "support/army_content.h"

namespace BANNERET_UNIT {

// Two soldiers on opposite teams, with the numbers the expectations rest on: the victim's level 5
// sets the experience for a kill, and his 150 health turns 40 damage into 27% and 15 into 10%. No
// fight is simulated. A test sets the flags a hit would leave, above all death, then calls the
// account method directly and reads the profile, the displays or the scores.
class BattleAccountsTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    // The base goes first: the lines below already use the game, info and input objects it
    // prepares.
    CombatTest::SetUp();
    killer = Soldier("killer", 0, {0, 0, 0}, 0);
    victim = Soldier("victim", 1, {0, 0, 1}, 180);
    victim->unit->level = 5;
    victim->health_max = 150;
    // The profile's own unit, whose experience the local player's account raises.
    info->player_unit = std::make_shared<ClassGlobalUnit>();
    // The unit made here brings no experience of its own to count in, so the skills record is
    // added for PlayerExperience to read.
    info->player_unit->skills = std::make_shared<ClassSkills>();
    // A single, very high limit keeps the small amounts in these tests from reaching a new level,
    // so the raw sum can be compared.
    info->skill_info->experience_max = {100000};
    hit_cross = Make("cross_hit", input->transform())->AddComponent<eng::UI::Image>();
    // Starts dark, so a test that finds it enabled knows the call under test lit it.
    hit_cross->SetEnabled(false);
    input->cross_hit = hit_cross;
  }
  int PlayerExperience() const { return info->player_unit->skills->experience; }
  // The enum value is the index into the unit's skill list. The reference lets a test set score
  // and experience before a call and read them after it.
  ClassSkill& Skill(sc_man* m, EnumSkill s) { return *m->unit->skills->skill[static_cast<size_t>(s)]; }
  sc_man* killer = nullptr;
  sc_man* victim = nullptr;
  eng::UI::Image* hit_cross = nullptr;
};

// The share is rounded up, not to the nearest: 20 of 60 is 33.3 and shows 34%, 1 of 200 is 0.5 and
// shows 1%. Only zero damage shows 0%.
TEST_F(BattleAccountsTest, AHitShowsItsShareOfFullHealthRoundedUp) {
  struct Case {
    int health_max, damage;
    const char* text;
  } cases[] = {{150, 40, "27%"}, {100, 10, "10%"}, {100, 100, "100%"}, {200, 1, "1%"}, {100, 0, "0%"}, {60, 20, "34%"}};
  for (const auto& c : cases) EXPECT_EQ(sc_game::DamagePercent(c.health_max, c.damage), c.text) << c.damage;
}

// The rows fit a price of 110 for the first step and 10 more for each further one: 250 - 110 - 120
// leaves 20 at score 2. The 5000 is cut to 1000, which pays seven steps (110 up to 170, 980 in
// all) and again leaves 20. 105 already buys a step although it is below 110, so the remainder is
// held at 0 instead of going to -5.
TEST_F(BattleAccountsTest, SkillExperienceRaisesTheScoreStepByStepInTheModesThatKeepIt) {
  struct Case {
    const char* what;
    EnumGameMod mode;
    int score, experience, amount;
    int want_score, want_experience;
  } cases[] = {
      {"two steps", EnumGameMod::Battle, 0, 0, 250, 2, 20},
      {"one step, clamped", EnumGameMod::Battle, 0, 0, 105, 1, 0},
      {"at most 1000 at once", EnumGameMod::Battle, 0, 0, 5000, 7, 20},
      {"a negative amount adds nothing", EnumGameMod::Battle, 3, 40, -50, 3, 40},
      {"nothing", EnumGameMod::Battle, 3, 40, 0, 3, 40},
      {"a full skill", EnumGameMod::Battle, 100, 50, 10, 100, 50},
      {"short of the next step", EnumGameMod::Battle, 99, 0, 1000, 99, 1000},
      {"the empty mode keeps it", EnumGameMod::Empty, 0, 0, 250, 2, 20},
      {"a round mode does not", EnumGameMod::Standard, 0, 0, 250, 0, 0},
      {"nor the arena", EnumGameMod::Arena, 0, 0, 250, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Mode, score and experience are all set anew for each row, because the same killer and skill
    // carry over from the row before.
    game->game_mod = c.mode;
    ClassSkill& s = Skill(killer, EnumSkill::Bow);
    s.score = c.score;
    s.experience = c.experience;
    game->AddSkillExperience(killer->unit.get(), EnumSkill::Bow, c.amount);
    EXPECT_EQ(s.score, c.want_score);
    EXPECT_EQ(s.experience, c.want_experience);
  }
  game->AddSkillExperience(killer->unit.get(), EnumSkill::None, 10);  // no such skill: nothing
  // A missing unit must be tolerated as well; there is nothing to compare, the call only has to
  // return.
  game->AddSkillExperience(nullptr, EnumSkill::Bow, 10);
}

TEST_F(BattleAccountsTest, TheLocalPlayersKillGivesExperienceStatisticsAndAKillMark) {
  game->game_mod = EnumGameMod::Battle;
  killer->player = true;
  auto* record = Make("record")->AddComponent<sc_player_info>();
  killer->player_info = record;
  // DamageMan does not take the health away here; it reads the death flag to tell a kill from a
  // hit, so the flag has to be set before the call.
  victim->death = true;
  // The 40 is the damage, shown as 27% of 150; the 3 is the experience for the hit itself, which
  // also goes to the skill of the weapon used.
  game->DamageMan(victim, killer, 40, 3);
  // A kill adds 7 for each of the victim's levels: 3 + 5 * 7 = 38.
  EXPECT_EQ(PlayerExperience(), 3 + 5 * 7);  // the hit's, then the kill's
  EXPECT_TRUE(hit_cross->enabled());
  EXPECT_EQ(Skill(killer, EnumSkill::OneHanded).experience, 3);
  EXPECT_EQ(info->save_info->kills, 1);
  EXPECT_EQ(info->save_info->kills_sword, 1);
  ASSERT_EQ(enemy_display->element.size(), 1u);
  EXPECT_EQ(enemy_display->element[0]->icon, 1);
  EXPECT_EQ(enemy_display->element[0]->text, "27%");
  EXPECT_EQ(record->kills, 1);

  // A hit that does not kill shows the plain mark; no experience without an amount.
  victim->death = false;
  // The second hit adds a new element to the display, hence back(); 15 of 150 is 10%. With an
  // amount of 0 and no kill the experience stays at 38.
  game->DamageMan(victim, killer, 15, 0);
  EXPECT_EQ(enemy_display->element.back()->icon, 0);
  EXPECT_EQ(enemy_display->element.back()->text, "10%");
  EXPECT_EQ(PlayerExperience(), 38);
}

// The mirror image of the kill: with the local player as the victim the same call raises the death
// counters, sorted by what the killer holds, and leaves the kill counters alone.
TEST_F(BattleAccountsTest, TheLocalPlayersDeathCountsByTheKillersWeapon) {
  victim->player = true;
  victim->death = true;
  game->DamageMan(victim, killer, 50, 0);
  EXPECT_EQ(info->save_info->deaths, 1);
  EXPECT_EQ(info->save_info->deaths_sword, 1);
  EXPECT_EQ(info->save_info->kills, 0);
  game->DamageMan(victim, nullptr, 50, 0);  // no killer: no statistics
  EXPECT_EQ(info->save_info->deaths, 1);
}

TEST_F(BattleAccountsTest, StatisticsCountTheWeaponKindsTheyKnow) {
  struct Case {
    int name_index;
    // A pointer to the member lets the table name which counter a row must raise, so one loop can
    // check them all.
    int ClassSaveInfo::*kill;
  } cases[] = {{4, &ClassSaveInfo::kills_sword}, {5, &ClassSaveInfo::kills_axe}, {6, &ClassSaveInfo::kills_spear},
               {7, &ClassSaveInfo::kills_bow},   {35, &ClassSaveInfo::kills_mace}, {51, &ClassSaveInfo::kills_crossbow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name_index);
    // With false the call counts a kill. The counters are not reset between rows, so each reads 1
    // only if no other row has touched it.
    game->AddStats(false, c.name_index);
    EXPECT_EQ((*info->save_info).*c.kill, 1);
  }
  game->AddStats(false, 3);  // only the total
  // Six rows plus the unlisted index 3 make 7: an unknown weapon kind still counts in the total.
  EXPECT_EQ(info->save_info->kills, 7);
}

TEST_F(BattleAccountsTest, InAFieldBattleAHeroKillerEarnsCampaignExperience) {
  game->scrip_fight = Make("Fight")->AddComponent<sc_player_info>();  // stands in for the driver
  info->skill_info->experience_max = {1000, 2000};
  killer->unit->hero = true;
  victim->death = true;
  game->DamageMan(victim, killer, 50, 0);
  // This account pays 20 per level of the victim, 5 * 20 = 100, and goes to the killer's own unit,
  // not to the profile's. The 100 stays below the first limit of 1000.
  EXPECT_EQ(killer->unit->skills->experience, 5 * 20);
  // The same kill without the hero flag adds nothing, so the total is still 100.
  killer->unit->hero = false;
  game->DamageMan(victim, killer, 50, 0);
  EXPECT_EQ(killer->unit->skills->experience, 5 * 20);
}

// Experience and the hit cross are decided separately: Battle gives both, Dynamic only the cross,
// the other modes listed neither.
TEST_F(BattleAccountsTest, ExperienceOfTheLocalPlayerDependsOnTheMode) {
  struct Case {
    EnumGameMod mode;
    int experience;
    bool effect;  // the hit cross lights up
  } cases[] = {{EnumGameMod::Battle, 20, true},
               {EnumGameMod::Standard, 0, false},
               {EnumGameMod::Empty, 0, false},
               {EnumGameMod::Arena, 0, false},
               {EnumGameMod::Dynamic, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    info->player_unit->skills->experience = 0;
    hit_cross->SetEnabled(false);
    // A row that lights the cross leaves a pending call to put it out; without cancelling it the
    // next row would find it still scheduled.
    player_controller->CancelInvoke("HitEffectFalse");
    game->game_mod = c.mode;
    game->AddExperience(20);
    EXPECT_EQ(PlayerExperience(), c.experience);
    EXPECT_EQ(hit_cross->enabled(), c.effect);
    EXPECT_EQ(player_controller->IsInvoking("HitEffectFalse"), c.effect);
  }
}

TEST_F(BattleAccountsTest, ADeathCostsTheTeamAPointInSomeModesWhereTheMasterDecides) {
  struct Case {
    const char* what;
    EnumGameMod mode;
    int room_master;  // 0: offline; else the room's master (we are player 1)
    int lost;
  } cases[] = {
      {"battle of nations, offline", EnumGameMod::BattleOfNations, 0, 1},
      {"battle of nations, the master", EnumGameMod::BattleOfNations, 1, 1},
      {"battle of nations, another client", EnumGameMod::BattleOfNations, 2, 0},
      {"the arena", EnumGameMod::Arena, 0, 1},
      {"a field battle", EnumGameMod::Battle, 0, 0},
      {"capture the flag", EnumGameMod::CaptureFlag, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the room of the previous row, so a row with room_master 0 really runs offline.
    eng::NetworkMirror::Reset();
    if (c.room_master) {
      eng::NetworkMirror::SetConnected(true);
      // Player 1 is the local one. With player 2 as master the score must stay at 10 on this
      // client, since only the master takes the point.
      eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false)}, c.room_master);
    }
    game->game_mod = c.mode;
    game->team[1]->score = 10;
    victim->death = true;
    game->DamageManAll(victim, 40);
    EXPECT_EQ(game->team[1]->score, 10 - c.lost);
  }
  victim->team = 7;  // a team the battle does not have
  game->game_mod = EnumGameMod::BattleOfNations;
  // Team 7 lies outside the team list, so the index must be checked before the score is touched;
  // the test only asks that the call returns.
  game->DamageManAll(victim, 40);
}

// DamageManAll fills the player's own display, with icon 0 for a plain hit and 1 for a deadly one;
// the percentages are again shares of 150.
TEST_F(BattleAccountsTest, TheLocalPlayerSeesWhatHeTakes) {
  victim->player = true;
  game->DamageManAll(victim, 15);
  ASSERT_EQ(player_display->element.size(), 1u);
  EXPECT_EQ(player_display->element[0]->icon, 0);
  EXPECT_EQ(player_display->element[0]->text, "10%");
  victim->death = true;
  game->DamageManAll(victim, 150);
  EXPECT_EQ(player_display->element.back()->icon, 1);
  EXPECT_EQ(player_display->element.back()->text, "100%");
  // Cancelled first, so that the check below can only be met by the call that PlayerDeath itself
  // schedules.
  player_controller->CancelInvoke("ShowDeathAdvert");
  game->PlayerDeath();
  EXPECT_TRUE(player_controller->IsInvoking("ShowDeathAdvert"));
}

// With the language store's information and skill texts, a money label with its sound and
// a participant of a round mode that caps money at 1000.
class BattleMoneyTest : public BattleAccountsTest {
 protected:
  void SetUp() override {
    BattleAccountsTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    eng::Object* l = Make("Language");
    // The store's object is left inactive; the tests use the component just as a holder of texts,
    // reached through game->language.
    l->SetActive(false);
    auto* store = l->AddComponent<sc_language>();
    // The table is sparse: the rows sit at the indexes the messages look up, and the others up to
    // 36 carry no text.
    store->gwn_info = test::Rows({test::Sparse(36, {{0, "Fame"},
                                                    {15, "Reinforcements"},
                                                    {16, "Enemy reinforcements"},
                                                    {17, "Reserves exhausted"},
                                                    {18, "Catapult destroyed"},
                                                    {19, "Ram destroyed"},
                                                    {20, "Tower destroyed"},
                                                    {30, "Skill raised"}})});
    store->skills = test::Rows({test::Sparse(30, {{static_cast<size_t>(EnumSkill::Bow), "Bow"}})});
    game->language = store;

    eng::Object* label_object = Make("money label");
    label = label_object->AddComponent<gui_label>();
    label->SetEnabled(false);
    label_sound = label_object->AddComponent<eng::AudioSource>();
    // Without this the source could start by itself, and isPlaying would no longer prove that
    // AddMoney sounded it.
    label_sound->play_on_awake = false;
    label_sound->clip = eng::Resources::Load<eng::AudioClip>("audio/interface/3_add_money");
    game->lab_money_add = label;

    // Entry 0 stays null; the limit of 1000 is in entry 1, the one the Standard mode test runs
    // into.
    game->game_mod_info.resize(2);
    game->game_mod_info[1] = std::make_shared<ClassGameModInfo>();
    game->game_mod_info[1]->max_money = 1000;
    // The order matters, since sounds are picked by position: the payment is expected to play the
    // fourth entry.
    game->sound_effect = {{"audio/interface/0_next_level"},
                          {"audio/interface/1_winner_round"},
                          {"audio/interface/2_loser_round"},
                          {"audio/interface/3_add_money"}};
    game->audio_source = Make("interface sounds")->AddComponent<eng::AudioSource>();
    game->audio_source->play_on_awake = false;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, with the base last.
    eng::Resources::Clear();
    eng::SetContentDir({});
    BattleAccountsTest::TearDown();
  }
  // The information line added last; fails the test when there is none.
  const ClassLog& Line() const {
    // EXPECT does not leave the function, so an empty log would go on to back() on an empty list.
    // The blank line returned instead lets the caller's comparisons fail in an orderly way.
    EXPECT_FALSE(game->all_log.empty());
    static const ClassLog none;
    return game->all_log.empty() ? none : *game->all_log.back();
  }
  // Gives the battle a local participant to pay. AddMoneyInfo and CheckMoneyInfo work on this
  // record's money, not on the campaign's info->money.
  sc_player_info* Participant(int money) {
    auto* record = Make("participant")->AddComponent<sc_player_info>();
    record->script_game = game;
    record->money = money;
    game->player_info = record;
    return record;
  }
  gui_label* label = nullptr;
  eng::AudioSource* label_sound = nullptr;
};

// The rows build on each other: 100 + 250 = 350, then 350 - 40 = 310, then no change. Zero is
// shown like a loss, in red and without a plus.
TEST_F(BattleMoneyTest, CampaignMoneyChangesAndItsLabelShowsAndSoundsTheAmount) {
  struct Case {
    int amount;
    int money;
    std::string text;
  } cases[] = {{250, 350, Functions::GetColorText("+250", eng::Color::yellow())},
               {-40, 310, Functions::GetColorText("-40", eng::Color::red())},
               {0, 310, Functions::GetColorText("0", eng::Color::red())}};
  info->money = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    label->SetEnabled(false);
    // Silenced and hidden before each call, otherwise the first row's label and sound would
    // satisfy the later rows.
    label_sound->Stop();
    game->AddMoney(c.amount);
    EXPECT_EQ(info->money, c.money);
    EXPECT_EQ(label->text, c.text);
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(label_sound->isPlaying());
  }
  EXPECT_TRUE(game->all_log.empty());  // the label, not the information list
  // The label is optional: without one the money still changes, 310 + 10 = 320.
  game->lab_money_add = nullptr;
  game->AddMoney(10);
  EXPECT_EQ(info->money, 320);
}

// The flag decides whether the payment is announced. 900 + 300 is held at 1000, yet the line names
// the full +300; the -400 passed with false changes the money but leaves the log at one line.
TEST_F(BattleMoneyTest, BattleMoneyNeedsAParticipantAndKeepsToTheModesCap) {
  game->game_mod = EnumGameMod::Standard;
  game->AddMoneyInfo(500, true);  // nobody to pay: nothing at all
  EXPECT_TRUE(game->all_log.empty());
  // Without a participant even a price of 0 cannot be paid.
  EXPECT_FALSE(game->CheckMoneyInfo(0));

  sc_player_info* record = Participant(900);
  game->AddMoneyInfo(300, true);
  EXPECT_EQ(record->money, 1000);
  EXPECT_EQ(Line().text, "+300");
  EXPECT_EQ(Line().color, eng::Color::yellow());
  EXPECT_EQ(game->audio_source->clip, eng::Resources::Load<eng::AudioClip>("audio/interface/3_add_money"));
  EXPECT_TRUE(game->audio_source->isPlaying());

  game->AddMoneyInfo(-400, false);
  EXPECT_EQ(record->money, 600);
  EXPECT_EQ(game->all_log.size(), 1u);
  // The check includes the exact amount: 600 in hand pays for 600 but not for 601.
  EXPECT_TRUE(game->CheckMoneyInfo(600));
  EXPECT_FALSE(game->CheckMoneyInfo(601));
}

// The line names the amount asked for, not the change made: 990 + 50 stops at 1000 but says +50,
// and 10 - 30 stops at 0 but says -30. From 1000 upwards fame is frozen, even against a loss.
TEST_F(BattleMoneyTest, FameStaysWithinAThousandAndSaysHowItChanged) {
  struct Case {
    const char* what;
    int fame, amount;
    int want;
    const char* line;  // null: no line
  } cases[] = {
      {"a loss below nothing", 10, -30, 0, "Fame<color=red> -30</color>"},
      {"a gain", 100, 25, 125, "Fame<color=green> +25</color>"},
      {"a gain up to the top", 990, 50, 1000, "Fame<color=green> +50</color>"},
      {"nothing still counts as a loss", 100, 0, 100, "Fame<color=red> -0</color>"},
      {"at the top nothing changes", 1000, -30, 1000, nullptr},
      {"above it neither", 1200, 10, 1200, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each row, so that a silent row can be told by an empty log.
    game->all_log.clear();
    info->fame = c.fame;
    game->AddFame(c.amount);
    EXPECT_EQ(info->fame, c.want);
    if (!c.line) {
      EXPECT_TRUE(game->all_log.empty());
      continue;
    }
    EXPECT_EQ(Line().text, c.line);
    EXPECT_EQ(Line().color, eng::Color::white());
  }
}

// For siege engines the first argument is the kind and the second the team: team 0 is ours and its
// loss is red, while both 1 and 3 count as theirs and show green.
TEST_F(BattleMoneyTest, SiegeEnginesAndReinforcementsAreAnnouncedInTheSidesColours) {
  const eng::Color red = eng::Color::red(), green = eng::Color::green();
  struct Case {
    const char* what;
    std::function<void(sc_game&)> call;
    std::string text;
    eng::Color color;
  } cases[] = {
      {"our catapult", [](sc_game& g) { g.AddSiegeDestroy(0, 0); }, "Catapult destroyed", red},
      {"their ram", [](sc_game& g) { g.AddSiegeDestroy(1, 1); }, "Ram destroyed", green},
      {"their tower", [](sc_game& g) { g.AddSiegeDestroy(2, 3); }, "Tower destroyed", green},
      {"our reinforcements", [](sc_game& g) { g.AddSupport(false, 12); }, "Reinforcements +12", green},
      {"theirs", [](sc_game& g) { g.AddSupport(true, 7); }, "Enemy reinforcements +7", red},
      {"our reserves are out", [](sc_game& g) { g.AddEntSupport(false); }, "Reserves exhausted", green},
      {"theirs are", [](sc_game& g) { g.AddEntSupport(true); }, "Reserves exhausted", red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.call(*game);
    EXPECT_EQ(Line().text, c.text);
    EXPECT_EQ(Line().color, c.color);
  }
  // The log still holds the lines of all the rows, so a refused kind is shown by the count not
  // growing.
  const size_t lines = game->all_log.size();
  game->AddSiegeDestroy(3, 1);  // no such kind
  game->AddSiegeDestroy(-1, 1);
  EXPECT_EQ(game->all_log.size(), lines);
}

// One payment gives one line however many steps it buys: 250 raises the score by two and says +2
// once.
TEST_F(BattleMoneyTest, ASkillRiseSaysBySoManyScores) {
  game->game_mod = EnumGameMod::Battle;
  ClassSkill& bow = Skill(killer, EnumSkill::Bow);
  game->AddSkillExperience(killer->unit.get(), EnumSkill::Bow, 250);
  ASSERT_EQ(bow.score, 2);
  ASSERT_EQ(game->all_log.size(), 1u);
  EXPECT_EQ(Line().text, "Skill raised" + Functions::GetColorText(" <Bow>", eng::Color::green()) +
                             Functions::GetColorText(" +2", eng::Color::green()));
  EXPECT_EQ(Line().color, eng::Color::white());

  // The 20 left over and these 10 make 30, short of the next step.
  game->AddSkillExperience(killer->unit.get(), EnumSkill::Bow, 10);  // no rise: no line
  EXPECT_EQ(game->all_log.size(), 1u);
}

// Both a missing store and a table without rows must leave just the words out; the sign, the
// amount and the colour tags are still written.
TEST_F(BattleMoneyTest, WithoutTextsTheLinesStillCome) {
  game->language = nullptr;
  info->fame = 10;
  game->AddFame(5);
  EXPECT_EQ(Line().text, "<color=green> +5</color>");
  eng::Object* l = Make("empty store");
  l->SetActive(false);
  game->language = l->AddComponent<sc_language>();
  game->language->gwn_info = std::make_shared<ClassLanguage>();  // a table not written yet
  game->AddSupport(false, 3);
  EXPECT_EQ(Line().text, " +3");
}

// In the slot {3, 2} only the 3 counts, so the shield gives 60 and the sword behind it nothing.
// With true the sword's 20 and the spear's 30 from the later slots join in, 110 in all. Null and
// empty slots are passed over.
TEST_F(BattleMoneyTest, ArmourSumsTheFirstValueOfTheFirstChoiceOfEachSlot) {
  auto unit = Unit(1);
  auto slot = [](std::vector<int> objects) {
    auto s = std::make_shared<ClassInt>();
    s->value = std::move(objects);
    return s;
  };
  // Objects: 1 hands (1), 2 sword (20), 3 shield (60), 4 spear (30).
  unit->armor = {slot({3, 2}), nullptr, slot({}), slot({2}), slot({99}), slot({4}), slot({-1})};
  EXPECT_EQ(game->CalculateArmor(unit.get(), false), 60);
  EXPECT_EQ(game->CalculateArmor(unit.get(), true), 60 + 20 + 30);  // unknown objects count nothing
  // No unit is worth 0 instead of being an error.
  EXPECT_EQ(game->CalculateArmor(nullptr, true), 0);
  EXPECT_FALSE(game->AddSolder(0, 1));
}

}  // namespace
