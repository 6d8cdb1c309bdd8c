// The round machine of the round modes: phases and their timers, how each mode scores and
// ends, results, the next game, and the frame step's other duties (prompts, bodies kept,
// bandaging, a field battle's restart, pausing).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "battle/characters/soldier/sc_body_death.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/siege/sc_bomb.h"
#include "interface/widgets/gui_label.h"
#include "round_fixture.h"

namespace BANNERET_UNIT {

using round_test::kClanA;
using round_test::kClanB;

class BattleRoundsTest : public round_test::RoundTest {
 protected:
  // A round mode between clans A and B, offline, with `bots` computer participants.
  void Start(EnumGameMod mode, int bots = 0) {
    eng::Settings::SetInt("game_mod", static_cast<int>(mode));
    eng::Settings::SetInt("team_0", kClanA);
    eng::Settings::SetInt("team_1", kClanB);
    eng::Settings::SetInt("bots", bots);
    eng::Settings::SetInt("max_bots", 8);
    Load(EnumGameMod::Change);
  }
  // Soldiers without AI standing in a team's area.
  void Soldiers(int t, int n) {
    for (int i = 0; i < n; ++i)
      game->CreateUnit(nullptr, game->team[static_cast<size_t>(t)]->clan, 1,
                       {static_cast<float>(i) * 2, 1, t == 0 ? -30.0f : 30.0f}, {}, false, t, nullptr, 2, true, false);
  }
};

TEST_F(BattleRoundsTest, BattleOfNationsRunsRoundsUntilAScoreReachesZero) {
  Start(EnumGameMod::BattleOfNations, 4);
  game->game_mod_info[2]->game_timer = 4;
  Frames(1, 0.02);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  EXPECT_EQ(game->all_player_info.size(), 5u);  // the local player and four bots
  ASSERT_EQ(game->team.size(), 2u);
  EXPECT_EQ(game->team[0]->score, 3);

  // The bots wait their respawn time, then come in one a frame.
  Seconds(3.5f);
  EXPECT_EQ(Alive(0) + Alive(1), 4);

  // The play timer runs out: the winners cheer 10 s, the field is cleared in 10 s more.
  Seconds(1);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team[0]->score + game->team[1]->score, 5);
  Seconds(10.1f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::clear_scene);
  EXPECT_EQ(game->game_condition, EnumGameCondition::restart_round);
  Seconds(10);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  EXPECT_TRUE(game->man.empty() || Alive(0) + Alive(1) <= 4);

  // A team left with one point loses the next round and with it the game.
  game->team[1]->score = 1;
  game->team[0]->score = 3;
  for (const auto& t : game->team) t->man.clear();
  Soldiers(0, 2);
  Soldiers(1, 1);
  game->game_timer = 0.1f;
  Seconds(0.2f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team[1]->score, 0);
  Seconds(20.1f);  // cheer and clear; the new round's first play frame ends the game
  EXPECT_EQ(game->round_condition, EnumRoundCondition::clear_scene);
  EXPECT_EQ(game->game_condition, EnumGameCondition::restart_game);
  EXPECT_EQ(game->team_winner, 0);
  EXPECT_EQ(win->current_window, EnumWindow::winner);
  // After the clear phase a new game starts: scores back, the next spawn area.
  Seconds(10.1f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  EXPECT_EQ(game->team[1]->score, 3);
  EXPECT_EQ(game->spawn_area, 1);
  EXPECT_EQ(game->team[0]->spawn_area_index, 1);
  EXPECT_EQ(game->team[1]->spawn_area_index, 2);
}

TEST_F(BattleRoundsTest, EachModeStartsScoresAndEndsByItsRule) {
  struct Case {
    EnumGameMod mode;
    EnumRoundCondition first;
    int score_change;  // of team 0 when its two soldiers die
  };
  const Case cases[] = {
      {EnumGameMod::Standard, EnumRoundCondition::buy, -1},  // deaths cost nothing; the lost round does
      {EnumGameMod::BattleOfNations, EnumRoundCondition::play, -2},
      {EnumGameMod::WeaponRace, EnumRoundCondition::play, -2},
      {EnumGameMod::Mercenaries, EnumRoundCondition::play, -2},
      {EnumGameMod::CaptureFlag, EnumRoundCondition::play, 0},
      {EnumGameMod::Bomb, EnumRoundCondition::play, 0},
      {EnumGameMod::Dynamic, EnumRoundCondition::play, -2},
      {EnumGameMod::OneKick, EnumRoundCondition::play, -2},
      {EnumGameMod::Arena, EnumRoundCondition::play, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    Start(c.mode);
    Frames(1, 0.02);
    EXPECT_EQ(game->round_condition, c.first);
    if (c.mode == EnumGameMod::Standard) {
      // Offline the buy phase lasts until the local player enters.
      Seconds(1);
      EXPECT_EQ(game->round_condition, EnumRoundCondition::buy);
      game->SpawnAndPlay(false);
      EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
    }
    Soldiers(0, 2);
    Soldiers(1, 2);
    Frames(2, 0.02);
    const int before = game->team[0]->score;
    Wipe(0);
    Frames(1, 0.02);
    EXPECT_EQ(game->team[0]->score, before + c.score_change);
    if (c.mode == EnumGameMod::Standard) {
      // A side without soldiers lost the round.
      EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
      continue;
    }
    // A team without points loses the game.
    game->team[1]->score = 0;
    Frames(1, 0.02);
    EXPECT_EQ(game->round_condition, EnumRoundCondition::clear_scene);
    EXPECT_EQ(win->current_window, EnumWindow::winner);
  }
}

TEST_F(BattleRoundsTest, StandardEndsNoRoundBeforeEveryParticipantHadItsTurn) {
  Start(EnumGameMod::Standard, 3);
  Frames(1, 0.02);
  game->PlayGameOffline();
  ASSERT_EQ(game->round_condition, EnumRoundCondition::play);
  Soldiers(0, 1);  // team 1 has nobody yet
  const size_t participants = game->all_player_info.size();
  Frames(static_cast<int>(participants) - 1, 0.02);
  EXPECT_FALSE(game->create_units);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  Frames(3, 0.02);
  EXPECT_TRUE(game->create_units);
}

TEST_F(BattleRoundsTest, ATimeOutWithEqualSidesIsTeamZerosRoundAndPoint) {
  Start(EnumGameMod::BattleOfNations);
  Frames(1, 0.02);
  Soldiers(0, 3);
  Soldiers(1, 3);
  game->game_timer = 0.05f;
  Frames(5, 0.02);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team_winner, 0);
  EXPECT_EQ(game->team[0]->score, 2);  // first largest and first smallest are both team 0
  EXPECT_EQ(game->team[1]->score, 3);
}

TEST_F(BattleRoundsTest, ACaptureOfTheLastPointEndsTheGameAtOnce) {
  Start(EnumGameMod::CaptureFlag);
  Frames(1, 0.02);
  game->team[0]->score = 1;
  game->WinnerRound(1, 0);
  EXPECT_EQ(game->team[0]->score, 0);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::clear_scene);
  EXPECT_EQ(game->game_condition, EnumGameCondition::restart_game);
  EXPECT_EQ(game->team_winner, 1);
  EXPECT_EQ(win->current_window, EnumWindow::winner);
}

TEST_F(BattleRoundsTest, TheNextGameMovesSpawnAreasAndTheBomb) {
  Start(EnumGameMod::Bomb);
  Frames(1, 0.02);
  auto* bomb = dynamic_cast<sc_bomb*>(game->game_setting->bomb.get());
  ASSERT_TRUE(bomb) << "the bomb mode makes its bomb";
  EXPECT_EQ(game->current_team, 0);
  EXPECT_EQ(bomb->team, 0);
  game->team[1]->score = 0;
  Frames(1, 0.02);
  ASSERT_EQ(game->game_condition, EnumGameCondition::restart_game);
  Seconds(10.1f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  EXPECT_EQ(game->spawn_area, 1);
  EXPECT_EQ(game->current_team, 1);
  EXPECT_EQ(bomb->team, 1);
}

// The bomb mode's bomb is the siege bomb: planted, its fuse burns, and at the end of it the
// bomb bursts, deals its damage and shows its effect.
TEST_F(BattleRoundsTest, ABombRoundsPlantedBombBurnsItsFuseAndExplodes) {
  Start(EnumGameMod::Bomb);
  Frames(1, 0.02);
  auto* bomb = dynamic_cast<sc_bomb*>(game->game_setting->bomb.get());
  ASSERT_TRUE(bomb);
  ASSERT_TRUE(bomb->script_rope) << "the bomb has its fuse";
  ASSERT_TRUE(bomb->mesh_destroy) << "and its burst";
  ASSERT_FALSE(game->explosion.empty());
  ASSERT_TRUE(game->explosion[0]) << "the manager lists the explosion";
  bomb->Planted();
  Frames(1, 0.02);
  ASSERT_TRUE(bomb->script_rope->animator);
  EXPECT_TRUE(bomb->script_rope->animator->GetBool("fire")) << "the fuse burns";
  Seconds(bomb->explode_timer_max - 1);
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::Planted);
  // A soldier of the other side stands beside it as it goes off.
  Soldiers(1, 1);
  Frames(1, 0.02);
  sc_man* near = nullptr;
  for (const auto& r : game->team[1]->man)
    if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) near = m;
  ASSERT_NE(near, nullptr);
  const int health = near->health;
  near->transform()->SetPosition(bomb->transform()->position() + eng::Vector3(2, 0, 0));
  Seconds(1.1f);
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::Explode);
  EXPECT_FALSE(bomb->script_rope->animator->GetBool("fire"));
  EXPECT_TRUE(near->death || near->health < health) << "the burst deals its damage";
  eng::Object* effect = eng::Object::Find("Explosion effect");
  ASSERT_NE(effect, nullptr) << "its sight and sound";
  EXPECT_LT(eng::Vector3::Distance(effect->transform().position(), bomb->transform()->position()), 1e-3f);
}

// A whole bomb round on the field: the bomb waits at the scene's base point, a bot of its
// team carries it to a target point of the scene and plants it, the fuse burns down, it
// bursts and its team wins the round.
TEST_F(BattleRoundsTest, ABombRoundPlaysFromTheBaseToTheBurstAndItsTeamWins) {
  Start(EnumGameMod::Bomb, 1);
  Frames(1, 0.02);
  auto* bomb = dynamic_cast<sc_bomb*>(game->game_setting->bomb.get());
  ASSERT_TRUE(bomb);
  ASSERT_TRUE(game->game_setting->bomb_base_point);
  const auto& points = game->game_setting->bomb_target_point;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_LT(eng::Vector3::Distance(bomb->transform()->position(), game->game_setting->bomb_base_point->position()), 1.0f)
      << "the round starts with the bomb at its base";
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::Dropped);
  const int team = bomb->team, other = 1 - team;
  const int score = game->team[static_cast<size_t>(other)]->score;

  bool taken = false;
  float highest = 0;  // the carried bomb's height over the plain
  for (int f = 0; f < 6000 && bomb->condition != sc_bomb::EnumCondition::Planted; ++f) {
    Frames(1, 0.02);
    if (bomb->condition != sc_bomb::EnumCondition::Taken) continue;
    taken = true;
    highest = std::max(highest, bomb->transform()->position().y);
  }
  ASSERT_TRUE(taken) << "a soldier of the bomb's team picks it up";
  EXPECT_LT(highest, 1.0f) << "its carrier walks on the ground, not on the bomb";
  ASSERT_EQ(bomb->condition, sc_bomb::EnumCondition::Planted) << "and plants it";
  float nearest = 1e9f;
  for (const auto& p : points) nearest = std::min(nearest, eng::Vector3::Distance(bomb->transform()->position(), p->position()));
  EXPECT_LT(nearest, bomb->distance + 1) << "at a target point";

  Seconds(bomb->explode_timer_max + 0.1f);
  EXPECT_EQ(bomb->condition, sc_bomb::EnumCondition::Explode) << "the fuse burns down";
  Seconds(2.1f);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(game->team_winner, team) << "the bomb's team wins the round";
  EXPECT_EQ(game->team[static_cast<size_t>(other)]->score, score - 1);
}

TEST_F(BattleRoundsTest, PromptsSpectatorAndPause) {
  Start(EnumGameMod::BattleOfNations);
  Frames(1, 0.02);
  ASSERT_TRUE(game->player_info);
  // Ready and without a soldier: the units window opens, once.
  game->player_info->Ready();
  win->current_window = EnumWindow::none;
  Frames(1, 0.02);
  EXPECT_EQ(win->current_window, EnumWindow::units);
  // Spectator twice: a spectator, then team 0 again.
  game->player_info->team = 1;
  game->Spectator();
  EXPECT_EQ(game->player_info->team, -1);
  game->Spectator();
  EXPECT_EQ(game->player_info->team, 0);
  // Offline the battle pauses; online it never does.
  game->Pause(true, 0, false, false, true, false);
  EXPECT_TRUE(game->pause);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  game->connected = true;
  game->Pause(true, 0, false, false, true, false);
  EXPECT_FALSE(game->pause);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(BattleRoundsTest, OfflineOnlyTheNewestBodiesAreKept) {
  Start(EnumGameMod::BattleOfNations);
  Frames(1, 0.02);
  game->deaths_count = 30;
  std::vector<sc_body_death*> bodies;
  for (int i = 0; i < 35; ++i) {
    bodies.push_back(Make("body" + std::to_string(i))->AddComponent<sc_body_death>());
    game->body_deaths.push_back(bodies.back());  // newest first
  }
  Frames(1, 0.02);
  EXPECT_EQ(game->body_deaths.size(), 30u);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(bodies[static_cast<size_t>(i)]->delete_, i >= 30) << i;
}

TEST_F(BattleRoundsTest, BandagingInACampaignBattleHealsOneHurtSoldier) {
  eng::Object* record = Make("FightInfo");
  auto* fight_info = record->AddComponent<sc_fight_info>();
  fight_info->global_map_player->bandaging = 45;
  Load(EnumGameMod::Battle);
  Frames(1, 0.02);
  Soldiers(0, 6);
  Frames(1, 0.02);
  for (const auto& r : game->team[0]->man) {
    auto* m = dynamic_cast<sc_man*>(r.get());
    m->health_max = 250;
    m->health = 100;
  }
  game->bandaging_timer = 0;  // due now
  Frames(1, 0.02);
  int healed = 0;
  for (const auto& r : game->team[0]->man)
    if (dynamic_cast<sc_man*>(r.get())->health == 144) ++healed;  // 100 + 2 x 22
  EXPECT_EQ(healed, 1);
  EXPECT_FLOAT_EQ(game->bandaging_timer, 30);
}

TEST_F(BattleRoundsTest, ARestartedFieldBattleEmptiesTheFieldAndAsksForTheArmies) {
  Load(EnumGameMod::CustomBattle);
  Frames(1, 0.02);
  ASSERT_GE(game->team.size(), 2u);
  Soldiers(0, 3);
  Soldiers(1, 2);
  auto* fight = eng::Object::Find("Fight")->GetComponent<sc_fight>();
  game->RestartBattle();
  Frames(1, 0.02);
  EXPECT_EQ(game->man.size(), 4u);  // one soldier a frame
  Frames(5, 0.02);
  EXPECT_FALSE(game->restart);
  EXPECT_TRUE(game->man.empty());
  EXPECT_TRUE(game->team[0]->man.empty());
  EXPECT_EQ(fight->add_units_calls, 0);
  Seconds(1.1f);
  EXPECT_EQ(fight->add_units_calls, 1);
}

TEST_F(BattleRoundsTest, LabelsHideAfterThreeSeconds) {
  Start(EnumGameMod::BattleOfNations);
  Frames(1, 0.02);
  auto* label = Make("money")->AddComponent<gui_label>();
  game->lab_money_add = label;
  game->AddMoney(50);
  EXPECT_TRUE(label->enabled());
  Seconds(2.9f);
  EXPECT_TRUE(label->enabled());
  Seconds(0.2f);
  EXPECT_FALSE(label->enabled());
}

}  // namespace
