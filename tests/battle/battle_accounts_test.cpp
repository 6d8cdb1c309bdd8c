// The battle manager's accounts of hits and deaths: percentages, experience by mode, skill
// experience, kill and death counts, and team scores.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace {

class BattleAccountsTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    killer = Soldier("killer", 0, {0, 0, 0}, 0);
    victim = Soldier("victim", 1, {0, 0, 1}, 180);
    victim->unit->level = 5;
    victim->health_max = 150;
  }
  ClassSkill& Skill(sc_man* m, EnumSkill s) { return *m->unit->skills->skill[static_cast<size_t>(s)]; }
  sc_man* killer = nullptr;
  sc_man* victim = nullptr;
};

TEST_F(BattleAccountsTest, AHitShowsItsShareOfFullHealthRoundedUp) {
  struct Case {
    int health_max, damage;
    const char* text;
  } cases[] = {{150, 40, "27%"}, {100, 10, "10%"}, {100, 100, "100%"}, {200, 1, "1%"}, {100, 0, "0%"}, {60, 20, "34%"}};
  for (const auto& c : cases) EXPECT_EQ(sc_game::DamagePercent(c.health_max, c.damage), c.text) << c.damage;
}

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
    game->game_mod = c.mode;
    ClassSkill& s = Skill(killer, EnumSkill::Bow);
    s.score = c.score;
    s.experience = c.experience;
    game->AddSkillExperience(killer->unit.get(), EnumSkill::Bow, c.amount);
    EXPECT_EQ(s.score, c.want_score);
    EXPECT_EQ(s.experience, c.want_experience);
  }
  game->AddSkillExperience(killer->unit.get(), EnumSkill::None, 10);  // no such skill: nothing
  game->AddSkillExperience(nullptr, EnumSkill::Bow, 10);
}

TEST_F(BattleAccountsTest, TheLocalPlayersKillGivesExperienceStatisticsAndAKillMark) {
  game->game_mod = EnumGameMod::Battle;
  killer->player = true;
  auto* record = Make("record")->AddComponent<sc_player_info>();
  killer->player_info = record;
  victim->death = true;
  game->DamageMan(victim, killer, 40, 3);
  EXPECT_EQ(player_controller->experience, 3 + 5 * 7);  // the hit's, then the kill's
  EXPECT_EQ(Skill(killer, EnumSkill::OneHanded).experience, 3);
  EXPECT_EQ(info->save_info->kills, 1);
  EXPECT_EQ(info->save_info->kills_sword, 1);
  ASSERT_EQ(enemy_display->elements.size(), 1u);
  EXPECT_EQ(enemy_display->elements[0].icon, 1);
  EXPECT_EQ(enemy_display->elements[0].text, "27%");
  EXPECT_EQ(record->kills, 1);

  // A hit that does not kill shows the plain mark; no experience without an amount.
  victim->death = false;
  game->DamageMan(victim, killer, 15, 0);
  EXPECT_EQ(enemy_display->elements.back().icon, 0);
  EXPECT_EQ(enemy_display->elements.back().text, "10%");
  EXPECT_EQ(player_controller->experience, 38);
}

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
    int ClassSaveInfo::*kill;
  } cases[] = {{4, &ClassSaveInfo::kills_sword}, {5, &ClassSaveInfo::kills_axe}, {6, &ClassSaveInfo::kills_spear},
               {7, &ClassSaveInfo::kills_bow},   {35, &ClassSaveInfo::kills_mace}, {51, &ClassSaveInfo::kills_crossbow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name_index);
    game->AddStats(false, c.name_index);
    EXPECT_EQ((*info->save_info).*c.kill, 1);
  }
  game->AddStats(false, 3);  // only the total
  EXPECT_EQ(info->save_info->kills, 7);
}

TEST_F(BattleAccountsTest, InAFieldBattleAHeroKillerEarnsCampaignExperience) {
  game->scrip_fight = Make("Fight")->AddComponent<sc_player_info>();  // stands in for the driver
  info->skill_info->experience_max = {1000, 2000};
  killer->unit->hero = true;
  victim->death = true;
  game->DamageMan(victim, killer, 50, 0);
  EXPECT_EQ(killer->unit->skills->experience, 5 * 20);
  killer->unit->hero = false;
  game->DamageMan(victim, killer, 50, 0);
  EXPECT_EQ(killer->unit->skills->experience, 5 * 20);
}

TEST_F(BattleAccountsTest, ExperienceOfTheLocalPlayerDependsOnTheMode) {
  struct Case {
    EnumGameMod mode;
    int experience, effects;
  } cases[] = {{EnumGameMod::Battle, 20, 0},
               {EnumGameMod::Standard, 0, 0},
               {EnumGameMod::Empty, 0, 0},
               {EnumGameMod::Arena, 0, 0},
               {EnumGameMod::Dynamic, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    player_controller->experience = player_controller->experience_effects = 0;
    game->game_mod = c.mode;
    game->AddExperience(20);
    EXPECT_EQ(player_controller->experience, c.experience);
    EXPECT_EQ(player_controller->experience_effects, c.effects);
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
    eng::NetworkMirror::Reset();
    if (c.room_master) {
      eng::NetworkMirror::SetConnected(true);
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
  game->DamageManAll(victim, 40);
}

TEST_F(BattleAccountsTest, TheLocalPlayerSeesWhatHeTakes) {
  victim->player = true;
  game->DamageManAll(victim, 15);
  ASSERT_EQ(player_display->elements.size(), 1u);
  EXPECT_EQ(player_display->elements[0].icon, 0);
  EXPECT_EQ(player_display->elements[0].text, "10%");
  victim->death = true;
  game->DamageManAll(victim, 150);
  EXPECT_EQ(player_display->elements.back().icon, 1);
  EXPECT_EQ(player_display->elements.back().text, "100%");
  game->PlayerDeath();
  EXPECT_TRUE(player_controller->dead);
}

}  // namespace
