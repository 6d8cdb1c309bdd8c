// The arena tournament on the generated arena scene: the bot show and the entry panel, the
// fee and the bets, the rounds with their goals, the result and the way back to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

std::shared_ptr<ClassLanguage> Table(std::vector<std::pair<int, std::string>> rows) {
  auto entry = std::make_shared<ClassString>();
  for (const auto& [row, text] : rows) {
    if (entry->text.size() <= static_cast<size_t>(row)) entry->text.resize(static_cast<size_t>(row) + 1);
    entry->text[static_cast<size_t>(row)] = text;
  }
  auto table = std::make_shared<ClassLanguage>();
  table->language = {entry};
  return table;
}

ClassArenaRound Round(int max_unit, int win_kill, bool winner) {
  ClassArenaRound r;
  r.max_unit = max_unit;
  r.win_kill = win_kill;
  r.winner = winner;
  return r;
}

class ArenaTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Random::InitState(11);
    test::ReturningPlayer();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    game::RegisterGameScenes();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The arena scene entered from a town whose arena is `kind` (none: no hand-over record),
  // with the player holding `money`.
  void Enter(int kind, int money = 10000) {
    if (kind >= 0) Make("FightInfo")->AddComponent<sc_fight_info>()->arena = kind;
    eng::Object* lang = Make("Language");
    lang->SetActive(false);
    auto* language = lang->AddComponent<sc_language>();
    language->entrance = Table({{0, "Exit"}});
    language->fight = Table({{0, "Fight"}});
    language->other = Table({{1, "payment"}, {16, "profit"}});
    lang->SetActive(true);
    auto loaded = eng::LoadSceneFile("scenes/NewArena.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    arena = eng::Object::Find("Arena")->GetComponent<sc_arena>();
    game = eng::Object::Find("Game")->GetComponent<sc_game>();
    info = eng::Object::Find("Info")->GetComponent<sc_info>();
    ASSERT_TRUE(arena && game && info);
    info->AddMoney(money - info->money);
    info->fame = 100;
  }

  // The scene's own kind `kind` made of these rounds (both sides fight with unit type 1).
  void Rounds(int kind, std::vector<ClassArenaRound> rounds) {
    auto k = std::make_shared<ClassArenaType>();
    k->player = true;
    k->man_0 = k->man_1 = {1};
    for (const ClassArenaRound& r : rounds) k->round.push_back(std::make_shared<ClassArenaRound>(r));
    arena->type.at(static_cast<size_t>(kind)) = k;
  }

  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f), 0.02); }
  // A press as the button reports it: read by the next frame step.
  void Press(gui_button2* b) {
    ASSERT_NE(b, nullptr);
    b->down_pressed = true;
    Frames(1, 0.02);
  }

  // Steps until the round's soldiers stand (the player's among them); false after 10 s.
  bool RoundFielded() {
    for (int i = 0; i < 500; ++i) {
      if (game->script_man && Standing(1) > 0) return true;
      Frames(1, 0.02);
    }
    return false;
  }
  std::vector<sc_man*> Side(int side) const {
    std::vector<sc_man*> out;
    for (const auto& r : game->team.at(static_cast<size_t>(side))->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) out.push_back(m);
    return out;
  }
  int Standing(int side) const { return static_cast<int>(Side(side).size()); }
  static void Kill(sc_man* m, sc_man* killer) {
    m->Damage(100000, eng::Vector3::zero(), 0, killer, -2, EnumDamageType::none);
  }
  sc_man* Me() const { return game->script_man.get(); }
  // The player beats every enemy of the round himself. A kill that gains him a level stops
  // the fight under the level panel; he goes on with its OK.
  void WinRound() {
    ASSERT_TRUE(RoundFielded());
    for (sc_man* enemy : Side(1)) Kill(enemy, Me());
    Frames(1, 0.02);
    eng::Object* o = eng::Object::Find("Windows");
    auto* w = o ? o->GetComponent<windows>() : nullptr;
    if (!w || w->current_window != EnumWindow::level) return;
    const auto& panel = w->window.at(static_cast<size_t>(EnumWindow::level))->window;
    ASSERT_TRUE(panel);
    Press(panel->gameObject()->GetComponent<win_level>()->button_ok.get());
    EXPECT_EQ(w->current_window, EnumWindow::none);
  }
  // The player pays and the first round is fought.
  void Pay() {
    Seconds(5.1f);  // the bot show, then the entry panel
    Press(arena->but_fight.get());
  }

  sc_arena* arena = nullptr;
  sc_game* game = nullptr;
  sc_info* info = nullptr;
};

// The generated scene's data: a show and the four kinds a town may hold, each round fitting
// the places of its sides and drawing unit types the arena clan has; the show's fighters
// stand on the sand.
TEST_F(ArenaTest, TheScenesKindsFitItsPlacesAndTheArenaClan) {
  Enter(4);
  ASSERT_EQ(arena->type.size(), 5u);
  EXPECT_FALSE(arena->type[0]->player);
  ASSERT_GT(info->clan.size(), 8u);
  const int units = static_cast<int>(info->clan[8]->units.size());
  int places = 0;
  for (const auto& group : arena->spawn_pints) places = std::max(places, static_cast<int>(group->_transform.size()));
  const int per_side = places * static_cast<int>(arena->spawn_pints.size() / 2);
  for (size_t k = 0; k < arena->type.size(); ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    const ClassArenaType& kind = *arena->type[k];
    EXPECT_EQ(kind.player, k > 0);
    ASSERT_FALSE(kind.round.empty());
    for (const auto& r : kind.round) {
      EXPECT_EQ(r->max_unit % 2, 0);
      EXPECT_GE(r->max_unit, 2);
      EXPECT_LE(r->max_unit / 2, per_side);
      EXPECT_LE(r->win_kill, r->max_unit / 2);
    }
    for (const std::vector<int>* men : {&kind.man_0, &kind.man_1}) {
      EXPECT_FALSE(men->empty());
      for (int m : *men) EXPECT_TRUE(m >= 0 && m < units) << m;
    }
  }
  Seconds(1);
  ASSERT_EQ(Standing(0) + Standing(1), arena->type[0]->round[0]->max_unit);
  for (int side = 0; side < 2; ++side)
    for (sc_man* m : Side(side)) EXPECT_GT(m->transform()->position().y, -0.5f) << m->player_name;
  for (const std::string& line : log) EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
}

TEST_F(ArenaTest, AWonTournamentPaysPrizeBetAndFameAndReturnsToTheMap) {
  Enter(1);
  Frames(1, 0.02);
  // The bot show fights with the chosen kind's unit types, the panel comes after 5 s.
  EXPECT_EQ(arena->type[0]->man_0, arena->type[1]->man_0);
  EXPECT_EQ(Standing(0), 4);
  EXPECT_EQ(Standing(1), 4);
  EXPECT_FALSE(arena->gui->gameObject()->activeSelf());
  Seconds(5.1f);
  ASSERT_TRUE(arena->gui->gameObject()->activeSelf());
  EXPECT_EQ(arena->lab_payment->text, "payment - 300");
  EXPECT_EQ(arena->lab_profit->text, "profit - 3000");
  EXPECT_EQ(arena->lab_money->text, "10000");
  EXPECT_EQ(arena->but_fight->text, "Fight");

  Press(arena->but_bet_500.get());
  EXPECT_EQ(arena->bet, 500);
  EXPECT_EQ(info->money, 9500);
  EXPECT_FALSE(arena->gui_bet->gameObject()->activeSelf());
  Press(arena->but_fight.get());
  EXPECT_EQ(info->money, 9200);  // the fee, a tenth of the prize
  EXPECT_FALSE(arena->gui->gameObject()->activeSelf());

  const int rounds = static_cast<int>(arena->type[1]->round.size());
  ASSERT_GE(rounds, 2);
  for (int r = 0; r < rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    WinRound();
    EXPECT_EQ(arena->round_index, r);
    EXPECT_EQ(arena->kills, arena->type[1]->round[static_cast<size_t>(r)]->max_unit / 2);
    EXPECT_EQ(info->fame, 100 + 5 * r);  // +5 from the second round on
    EXPECT_TRUE(arena->input_canvas_ob->gameObject()->activeSelf());
  }
  Seconds(1.2f + 5.1f);  // the last fight starts and ends, then the result
  EXPECT_EQ(arena->lab_info->text, "VICTORY");
  EXPECT_EQ(info->money, 9200 + 3000 + 2 * 500);
  EXPECT_EQ(info->fame, 100 + 5 * (rounds - 1) + 20);

  Seconds(5.1f);
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 0);
  // Through the loading scene on to the campaign map.
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "GlobalMap_2");
}

// How a round ends for the player: alive he goes on; fallen he goes on only when he made the
// round's kills in a round that did not ask him to survive; the last round decides the same
// way, so a fallen player also gets a result.
TEST_F(ArenaTest, AFallenPlayerIsJudgedByTheRoundsGoal) {
  enum class Outcome { next_round, lost, won };
  const struct {
    const char* what;
    int rounds;  // of the kind; the first is judged
    int win_kill;
    bool winner;
    int my_kills;
    bool i_fall;
    Outcome outcome;
  } cases[] = {
      {"survived without the kills", 2, 2, false, 0, false, Outcome::next_round},
      {"fell after the kills", 2, 1, false, 1, true, Outcome::next_round},
      {"fell short of the kills", 2, 2, false, 1, true, Outcome::lost},
      {"fell in a survive round", 2, 0, true, 2, true, Outcome::lost},
      {"fell in the last round after the kills", 1, 1, false, 1, true, Outcome::won},
      {"fell in the last survive round", 1, 0, true, 1, true, Outcome::lost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    eng::Resources::Clear();
    game::RegisterGameScenes();
    Enter(2);
    std::vector<ClassArenaRound> rounds(static_cast<size_t>(c.rounds), Round(6, 0, false));
    rounds[0] = Round(6, c.win_kill, c.winner);
    Rounds(2, rounds);
    Pay();
    ASSERT_TRUE(RoundFielded());
    std::vector<sc_man*> enemies = Side(1);
    ASSERT_EQ(enemies.size(), 3u);
    for (int k = 0; k < c.my_kills; ++k) Kill(enemies[static_cast<size_t>(k)], Me());
    if (c.i_fall) {
      // The player falls, then his side.
      for (sc_man* mate : Side(0)) Kill(mate, nullptr);
    } else {
      for (sc_man* enemy : Side(1)) Kill(enemy, nullptr);
    }
    EXPECT_EQ(arena->kills, c.my_kills);
    Seconds(1.2f);  // the fight starts, the round ends
    EXPECT_FALSE(arena->start_fight);
    const int money = info->money;
    Seconds(5.1f);
    switch (c.outcome) {
      case Outcome::next_round:
        EXPECT_EQ(arena->round_index, 1);
        EXPECT_EQ(arena->kills, 0);
        EXPECT_FALSE(arena->IsInvoking("Quit"));
        break;
      case Outcome::lost:
        EXPECT_NE(arena->lab_info->text.find("LOSE"), std::string::npos) << arena->lab_info->text;
        EXPECT_EQ(info->money, money);
        EXPECT_TRUE(arena->IsInvoking("Quit"));
        break;
      case Outcome::won:
        EXPECT_EQ(arena->lab_info->text, "VICTORY");
        EXPECT_EQ(info->money, money + arena->profit);
        EXPECT_TRUE(arena->IsInvoking("Quit"));
        break;
    }
  }
}

TEST_F(ArenaTest, RoundGoalsShowAndHide) {
  Enter(1);
  Rounds(1, {Round(4, 2, false), Round(2, 0, true)});
  Pay();
  ASSERT_TRUE(RoundFielded());
  EXPECT_EQ(arena->lab_info->text, "Eliminate at least 2 opponent");
  EXPECT_TRUE(arena->lab_info->enabled());
  Seconds(4.1f);
  EXPECT_FALSE(arena->lab_info->enabled());
  for (sc_man* enemy : Side(1)) Kill(enemy, Me());
  Seconds(1.2f);
  Seconds(5.1f);
  ASSERT_TRUE(RoundFielded());
  EXPECT_EQ(arena->lab_info->text, "Eliminate all opponents");
}

// The fee and the bets are paid only from money the player has; a refused press does nothing.
TEST_F(ArenaTest, PressesThePlayerCannotPayForDoNothing) {
  Enter(1, 799);
  Seconds(5.1f);
  Press(arena->but_bet_500.get());  // 300 + 500 is more than 799
  EXPECT_EQ(arena->bet, 0);
  EXPECT_EQ(info->money, 799);
  EXPECT_TRUE(arena->gui_bet->gameObject()->activeSelf());

  info->AddMoney(-500);  // 299: not even the fee
  Press(arena->but_fight.get());
  EXPECT_EQ(info->money, 299);
  EXPECT_TRUE(arena->gui->gameObject()->activeSelf());
  EXPECT_FALSE(game->restart);
  Seconds(3);
  EXPECT_EQ(Me(), nullptr);
}

TEST_F(ArenaTest, TheKindComesFromTheHandOverRecord) {
  const struct {
    const char* what;
    int record;  // -1: none
    int kind;
    bool warned;
  } cases[] = {{"no record", -1, 0, false}, {"a town's arena", 3, 3, false}, {"a kind the arena lacks", 9, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    eng::Resources::Clear();
    game::RegisterGameScenes();
    log.clear();
    Enter(c.record);
    Frames(1, 0.02);
    EXPECT_EQ(arena->type_index, c.kind);
    EXPECT_EQ(LogHas("tournament kind 9"), c.warned);
  }
}

// Leaving at any time saves and goes back to the map, at normal speed.
TEST_F(ArenaTest, TheQuitButtonLeavesForTheMap) {
  Enter(1);
  Frames(1, 0.02);
  eng::Time::SetTimeScale(0.5f);
  Press(arena->but_quit.get());
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel", -1), 0);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Loading");
  EXPECT_EQ(eng::Runtime::Get().time_scale, 1.0f);
}

}  // namespace
