// Diplomacy on the campaign map: wars declared and ended with their window, war-weariness,
// tributes cut, the respect clamp and its info line, the computer clans' wars over bad
// relations, rebellions, wars against a fast-growing player, tribute demands, the war queue
// and the advisor's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/map_fixture.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/log.h"
#include "interface/widgets/gui_info.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

using Rel = EnumClanRespectType;

// Clans 0 to 20 all take part, every pair at peace with respect 0; clan 0 is the player's,
// 15 the bandits, 20 the rebels. No clan owns anything until a test gives it buildings.
class DiplomacyTest : public test::MapTest {
 protected:
  // The rebels are clan 20, so 21 clans are needed for that index to exist in the clan list and
  // the respect tables.
  static constexpr int kClans = 21;

  void SetUp() override {
    MapTest::SetUp();
    for (int c = 3; c < kClans; ++c) {
      // The copy is shallow: the army lists are shared pointers, so without a fresh
      // ClassGlobalUnitList each new clan would share its armies with clan 2.
      auto clan = std::make_shared<ClassClan>(*info->clan[2]);
      clan->index = c;
      clan->unit.clear();
      clan->building.clear();
      clan->global_unit = {std::make_shared<ClassGlobalUnitList>()};
      info->clan.push_back(clan);
    }
    for (auto& c : info->clan) {
      c->name = c->name_text = "Clan " + std::to_string(c->index);
      // After the pairs below are filled in, -1 remains only where a clan meets itself, meaning
      // that there is no record.
      c->respect_clan.assign(kClans, -1);
    }
    auto& list = info->current_mod->clan_respect;
    list.clear();
    // Each pair gets one record, 21 x 20 / 2 = 210 in all, and both clans store its position. The
    // position is list.size() before the push, so the order of the two steps matters: pair (0, 1)
    // is record 0, (0, 20) is 19 and (1, 2) is 20.
    for (int a = 0; a < kClans; ++a)
      for (int b = a + 1; b < kClans; ++b) {
        auto r = std::make_shared<ClassClanRespect>();
        r->clan1 = static_cast<EnumClanName>(a);
        r->clan2 = static_cast<EnumClanName>(b);
        r->state = Rel::Peace;
        info->clan[static_cast<size_t>(a)]->respect_clan[static_cast<size_t>(b)] =
            info->clan[static_cast<size_t>(b)]->respect_clan[static_cast<size_t>(a)] = static_cast<int>(list.size());
        list.push_back(r);
      }
    info->current_mod->clans.clear();
    info->current_mod->all_clans.clear();
    // Both lists start out full. Tests shorten clans to narrow who can be drawn, and the query
    // test makes the two differ.
    for (int c = 0; c < kClans; ++c) info->current_mod->clans.push_back(c), info->current_mod->all_clans.push_back(c);
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    game->language = Make("Language")->AddComponent<sc_language>();
    game->list_info = Make("list_info", game->transform())->AddComponent<gui_info>();
    player = Unit(0, 0, {Entry(0, 0, 1, 1, true), Entry(0, 1, 10)}, {0, 0, 0});
    game->script_unit = player;
    // The player's unit is kept by the game and by the info, and both must name the same one.
    game->player_global_unit = info->player_global_unit = player->global_unit;
    // The frame comes last so that the components run for the first time with the player, windows
    // and language already in place.
    Frames(1);
  }

  // The order of the two clans does not matter, as both directions lead to one record. They must
  // be two different clans of the campaign, since the result is dereferenced unchecked.
  ClassClanRespect& R(int a, int b) { return *info->GetRespectRecord(a, b); }
  ClassClan& C(int c) { return *info->clan[static_cast<size_t>(c)]; }
  // A building of `clan` at `at`; `count` - 1 more entries name it again, so the clan's
  // building count is `count` without as many map objects.
  sc_global_unit* Lands(int clan, int count, const eng::Vector3& at = {}, int type = 1) {
    // Unit enters the building in the clan's list itself, so the loop starts at 1: Lands(3, 5)
    // makes one map object and four further entries.
    sc_global_unit* b = Unit(clan, type, {Entry(clan, 1, 10)}, at);
    for (int i = 1; i < count; ++i) C(clan).building.push_back(b->index);
    return b;
  }
  // The history is emptied too, because a window that was opened and then replaced is found only
  // there.
  void ClearWindow() {
    windows->current_window = -1;
    windows->history.clear();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : game->list_info->element) out.push_back(e->text);
    return out;
  }

  global_windows* windows = nullptr;
  sc_global_unit* player = nullptr;
};

// ---- wars and peace ----

TEST_F(DiplomacyTest, AWarSetsTheStateOpensTheWindowCutsTributesAndMakesTheEnemyRefusePeace) {
  struct Case {
    const char* name;
    int clan_0, clan_1;
    bool window;
    int weary;  // the clan whose war_time becomes 5; -1 none
  } cases[] = {
      {"the player declares", 0, 3, true, 3},
      {"declared on the player", 4, 0, true, 4},
      {"two computer clans, window and all", 5, 6, true, -1},
      {"without the window", 7, 8, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both clans start with tributes of 7, so a cut shows as 0 and an untouched one as 7. Each
    // case takes a fresh pair, so respect begins at 0.
    for (int k : {c.clan_0, c.clan_1}) C(k).tribute = C(k).tribute_my = 7;
    ClearWindow();
    game->DeclareWarSingle(c.clan_0, c.clan_1, c.window, 3, "why");
    EXPECT_EQ(R(c.clan_0, c.clan_1).state, Rel::War);
    // From 0 a declaration costs 11 to 30 points of respect, with or without the window.
    EXPECT_LE(R(c.clan_0, c.clan_1).respect, -11);
    EXPECT_GE(R(c.clan_0, c.clan_1).respect, -30);
    EXPECT_EQ(windows->current_window, c.window ? 22 : -1);
    if (c.window) {
      // The window keeps the direction of the declaration: the one who declares comes first.
      EXPECT_EQ(windows->clan_0, c.clan_0);
      EXPECT_EQ(windows->clan_1, c.clan_1);
      EXPECT_EQ(windows->war_index, 0);
      EXPECT_EQ(windows->war_reason, 3);
      EXPECT_EQ(windows->war_reason_text, "why");
    }
    for (int k : {c.clan_0, c.clan_1}) {
      EXPECT_EQ(C(k).war_time, k == c.weary ? 5 : 0) << "clan " << k;
      // Only the player's opponent is affected, whichever side declared. The player's own tributes
      // and war_time stay as they were, and so do those of two computer clans.
      const bool cut = c.weary >= 0 && k == c.weary;
      EXPECT_EQ(C(k).tribute, cut ? 0 : 7) << "clan " << k;
      EXPECT_EQ(C(k).tribute_my, cut ? 0 : 7) << "clan " << k;
    }
  }
  // Five steps of war-weariness later the enemies would talk peace again.
  for (int step = 1; step <= 5; ++step) {
    // Each call takes one from every clan still weary, so clans 3 and 4 go from 5 to 0 together.
    game->CheckWarTime();
    EXPECT_EQ(C(3).war_time, 5 - step);
    EXPECT_EQ(C(4).war_time, 5 - step);
  }
  game->CheckWarTime();
  EXPECT_EQ(C(3).war_time, 0) << "it stops at 0";
}

TEST_F(DiplomacyTest, DeclaringAnExistingWarOrOnItselfAndPeaceWithoutWarDoNothing) {
  // The state is set directly, without the effects of a declaration, and -40 serves as a marker: a
  // second declaration that went through would move it.
  R(1, 2).state = Rel::War;
  R(1, 2).respect = -40;
  // Each row breaks one condition. Clan 40 lies beyond the 21 clans, so it has to be turned down
  // before any list is read at that index.
  struct Case {
    const char* name;
    bool war;
    int clan_0, clan_1;
  } cases[] = {
      {"a war already on", true, 1, 2},
      {"a clan on itself", true, 3, 3},
      {"peace where there is none to make", false, 3, 4},
      {"a clan the campaign lacks", true, 3, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWindow();
    if (c.war)
      game->DeclareWarSingle(c.clan_0, c.clan_1, true, 0, "");
    else
      game->MakesPeaceSingle(c.clan_0, c.clan_1, 8, "");
    EXPECT_EQ(windows->current_window, -1);
  }
  EXPECT_EQ(R(1, 2).respect, -40);
  EXPECT_EQ(R(3, 4).state, Rel::Peace);
  // Peace ends the war, always with the window, and mends the respect.
  game->MakesPeaceSingle(1, 2, 8, "paid");
  EXPECT_EQ(R(1, 2).state, Rel::Peace);
  EXPECT_EQ(windows->current_window, 22);
  // The same window serves both events: war_index is 0 for a war and 1 for peace.
  EXPECT_EQ(windows->war_index, 1);
  EXPECT_EQ(windows->war_reason, 8);
  EXPECT_EQ(windows->war_reason_text, "paid");
  // Peace gives back 10 to 29 points, so -40 ends between -30 and -11 and the clans still dislike
  // each other.
  EXPECT_GE(R(1, 2).respect, -40 + 10);
  EXPECT_LE(R(1, 2).respect, -40 + 29);
}

TEST_F(DiplomacyTest, SmallEnemiesOfEitherSideLikeThePlayerBetter) {
  // Clan 5 fights clan 3; clan 6 too but owns 10 buildings; clan 7 fights 3 and the player.
  for (int k : {5, 6, 7}) R(k, 3).state = Rel::War;
  R(7, 0).state = Rel::War;
  // Clan 6 meets the other conditions and fails only by its size, just as clan 7 fails only by its
  // war with the player.
  Lands(6, 10, {-50, 0, 50});
  game->DeclareWarSingle(3, 4, false, 0, "");
  // Clan 5 owns nothing, fights one of the two sides and is at peace with the player, which earns
  // the player 10 to 14 points although the war was between clans 3 and 4.
  EXPECT_GE(R(0, 5).respect, 10);
  EXPECT_LE(R(0, 5).respect, 14);
  EXPECT_EQ(R(0, 6).respect, 0) << "a clan of 10 buildings";
  EXPECT_EQ(R(0, 7).respect, 0) << "at war with the player";
}

// ---- respect ----

TEST_F(DiplomacyTest, RespectStaysWithinAHundredAndOnlyThePlayersPairsAreReported) {
  // The line reports the change asked for, not the one that fitted: from -95 a loss of 30 stops at
  // -100, 5 lower, yet the line reads -30. The player may be either clan of the pair, and a change
  // of 0 is not reported.
  struct Case {
    const char* name;
    int a, b, start, change, end;
    const char* line;  // what the info line holds; empty: no line
  } cases[] = {
      {"a gain beyond the top", 0, 3, 95, 20, 100, "Clan 3 "},
      {"a loss beyond the bottom", 4, 0, -95, -30, -100, " -30"},
      {"a gain reported in green", 0, 5, 0, 20, 20, " +20"},
      {"two other clans: silent", 3, 4, 10, -5, 5, ""},
      {"nothing", 0, 6, 12, 0, 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines of earlier cases are dropped so that exactly one is expected below.
    game->list_info->element.clear();
    R(c.a, c.b).respect = c.start;
    game->AddClanRespect(c.a, c.b, c.change);
    EXPECT_EQ(R(c.a, c.b).respect, c.end);
    const auto lines = Lines();
    if (*c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("Relations"), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

// ---- the periodic steps ----

TEST_F(DiplomacyTest, AClanAtPeaceBelowMinusNinetyDeclaresWarWithinOnePass) {
  struct Case {
    // The limit is strict: -90 keeps the peace and -91 ends it.
    int respect;
    bool war;
  } cases[] = {{-91, true}, {-90, false}, {-100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.respect);
    R(0, 9).state = Rel::Peace;
    R(0, 9).respect = c.respect;
    ClearWindow();
    // One pass: every position of the list examined once (one run in ten looks elsewhere).
    std::vector<bool> seen(kClans);
    // player_clan_war is the position the next run will look at, so it is noted before the call.
    // The bound of 210 runs ends the loop even if some position never comes up.
    for (int runs = 0; runs < 10 * kClans && std::find(seen.begin(), seen.end(), false) != seen.end(); ++runs) {
      seen[static_cast<size_t>(game->player_clan_war)] = true;
      game->DeclareWarClan();
    }
    EXPECT_EQ(R(0, 9).state, c.war ? Rel::War : Rel::Peace);
    if (c.war) {
      EXPECT_EQ(windows->current_window, 22);
      // The offended clan declares the war, so clan 9 comes first and the player second.
      EXPECT_EQ(windows->clan_0, 9);
      EXPECT_EQ(windows->clan_1, 0);
      EXPECT_EQ(windows->war_reason, 5);
      EXPECT_EQ(game->language->GetText(game->language->gwn_war_reason, windows->war_reason), "Bad relationship");
    }
  }
}

TEST_F(DiplomacyTest, ComputerClansDrawnAtRandomGoToWarOrMakePeace) {
  // Two clans with lands at war and two at peace: over many runs both outcomes come.
  Lands(1, 3, {-50, 0, 0});
  Lands(2, 3, {-60, 0, 0});
  // With only these two in the list, any pair drawn is this one, and a change of its state is the
  // whole outcome of a run.
  info->current_mod->clans = {1, 2};
  int wars = 0, peaces = 0;
  for (int i = 0; i < 400; ++i) {
    // The state is read before each run so that a change counts in the right direction. The pair
    // starts at peace, so a peace can only follow a war made here.
    const Rel before = R(1, 2).state;
    game->DeclareWarClan();
    if (before == Rel::Peace && R(1, 2).state == Rel::War) ++wars;
    if (before == Rel::War && R(1, 2).state == Rel::Peace) ++peaces;
  }
  EXPECT_GT(wars, 0);
  EXPECT_GT(peaces, 0);
}

TEST_F(DiplomacyTest, ACampaignOfOneClanNeverDrawsASecond) {
  std::vector<std::string> logged;
  const eng::LogSink old = eng::SetLogSink([&](eng::LogLevel, std::string_view m) { logged.emplace_back(m); });
  // There is no other clan to pair with clan 3, so a draw of a second one must be skipped quietly;
  // anything logged would show that it was tried.
  info->current_mod->clans = {3};
  Lands(3, 2);
  for (int i = 0; i < 200; ++i) game->DeclareWarClan();
  eng::SetLogSink(old);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_EQ(game->player_clan_war, 0);
}

TEST_F(DiplomacyTest, RebellionsSpareGreatTownsVillagesBanditsRebelsAndSmallClans) {
  info->difficulty = 4;  // one chance in two
  struct Case {
    const char* name;
    // The first row meets every condition, with 4 buildings as the smallest count shown to
    // suffice; each later row changes what spares the town.
    int clan, count, type, type_level;
    bool rebels;
  } cases[] = {
      {"a town of a clan of 4", 3, 4, 1, 2, true},
      {"a great town", 4, 4, 1, 4, false},
      {"a village", 5, 4, 2, 2, false},
      {"a bandit town", 15, 4, 1, 2, false},
      {"a rebel town", 20, 4, 1, 2, false},
      {"a clan of 3 buildings", 6, 3, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_global_unit* town = Lands(c.clan, c.count, {-50, 0, 20}, c.type);
    town->name_text = "Burgh";
    town->global_unit->type_level = c.type_level;
    // The game is left with this one town, so every run that strikes can only strike here.
    game->buildings = {town};
    game->list_info->element.clear();
    ClearWindow();
    // At one chance in two, 30 runs without a rebellion are practically impossible, so the spared
    // towns are spared by rule and not by luck.
    for (int i = 0; i < 30 && town->global_unit->clan == c.clan; ++i) game->Rebels();
    EXPECT_EQ(town->global_unit->clan, c.rebels ? 20 : c.clan);
    if (!c.rebels) continue;
    // Changing hands also means war between the former owner and the rebels, even though they were
    // at peace.
    EXPECT_EQ(R(c.clan, 20).state, Rel::War);
    EXPECT_EQ(windows->current_window, 22);
    EXPECT_EQ(windows->war_reason_text, "Rebellion in Burgh");
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Insurgency in Burgh"), std::string::npos) << lines[0];
  }
}

TEST_F(DiplomacyTest, ARebellionInThePlayerKingsTownSendsMailTakesItsLordAndOpensNoWarWindow) {
  info->difficulty = 4;
  player->global_unit->king = 1;
  sc_global_unit* town = Lands(0, 4, {-50, 0, 20});
  town->name_text = "Home";
  // Its lord: army 1 of the first army list of clan 0.
  sc_global_unit* lord = Unit(0, 0, {Entry(0, 1, 12)}, {-80, 0, 0});
  C(0).global_unit[0]->global_unit = {player->global_unit, lord->global_unit};
  // These two numbers lead to the lord: index_clan 0 picks the clan's first army list and owner 1
  // its second entry. Entry 0 is the player, who must not be the one to go over.
  town->global_unit->owner = 1;
  town->global_unit->index_clan = 0;
  game->buildings = {town};
  for (int i = 0; i < 30 && town->global_unit->clan == 0; ++i) game->Rebels();
  ASSERT_EQ(town->global_unit->clan, 20);
  EXPECT_EQ(lord->global_unit->clan, 20) << "the lord goes over with his town";
  EXPECT_EQ(windows->current_window, 25);
  EXPECT_EQ(windows->mail_index, 2);
  EXPECT_EQ(windows->mail->clan, 20);
  EXPECT_EQ(windows->mail->unit.get(), town);
  EXPECT_EQ(R(0, 20).state, Rel::War);
  // The current window alone would not do: a war window opened first and then covered by the mail
  // would leave its trace only in the history.
  EXPECT_EQ(std::count(windows->history.begin(), windows->history.end(), 22), 0);
}

TEST_F(DiplomacyTest, AGainOfThreeBuildingsInFiveStepsMayBringAWarForAggressivePolicy) {
  player->global_unit->king = 1;
  Lands(7, 11, {-50, 0, 100});  // a peaceful clan of more than 10 buildings
  // From the player's building at z = 50, clan 7 is 50 away and clan 8 is 350, so both qualify by
  // size and only the distance separates them.
  Lands(8, 11, {-50, 0, -300});  // another, farther from the player's lands
  struct Case {
    int gain;
    bool war;
  } cases[] = {{3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    C(0).building.clear();
    Lands(0, 4 + c.gain, {-50, 0, 50});
    R(0, 7).state = R(0, 8).state = Rel::Peace;
    ClearWindow();
    for (int i = 0; i < 30 && R(0, 7).state == Rel::Peace; ++i) {
      // The counts are reset every round because the war comes by chance and may need several
      // tries. With a gain of 3 the list becomes {4, 4, 4, 4, 7}; without the reset the old fours
      // would be pushed out and the gain would vanish.
      C(0).stat_buildings = {4, 4, 4, 4};
      game->AddPoliticalStats();
      ASSERT_EQ(C(0).stat_buildings.size(), 5u);
      EXPECT_EQ(C(0).stat_buildings.back(), 4 + c.gain);
    }
    EXPECT_EQ(R(0, 7).state, c.war ? Rel::War : Rel::Peace);
    EXPECT_EQ(R(0, 8).state, Rel::Peace) << "only the nearest";
    if (c.war) {
      EXPECT_EQ(windows->war_reason_text, "Clan 0 conducts aggressive foreign policy");
    }
  }
}

TEST_F(DiplomacyTest, TheStatisticsKeepTheLastFiveCounts) {
  Lands(3, 2);
  C(3).stat_buildings = {1, 2, 3, 4, 5};
  game->AddPoliticalStats();
  // The new count goes to the end and the oldest, 1, drops out at the front, so the list never
  // grows past five.
  EXPECT_EQ(C(3).stat_buildings, (std::vector<int>{2, 3, 4, 5, 2}));
}

TEST_F(DiplomacyTest, ATributeIsDemandedByAPeacefulClanOfMoreThanSeventyPerCent) {
  player->global_unit->king = 1;
  // With 10 buildings for the player, 70 % is exactly 7. A clan of 7 is therefore not above the
  // limit, and 8 is the first count that is.
  sc_global_unit* home = Lands(0, 10, {-50, 0, 50});
  home->global_unit->profit = 1000;
  struct Case {
    const char* name;
    int count, respect;
    Rel state;
    int paid;
    bool demand;
  } cases[] = {
      {"a clan of 8", 8, 9, Rel::Peace, 0, true},
      {"a clan of 7", 7, 9, Rel::Peace, 0, false},
      {"respect 10", 8, 10, Rel::Peace, 0, false},
      {"at war", 8, 0, Rel::War, 0, false},
      {"already paid", 8, 0, Rel::Peace, 5, false},
  };
  info->current_mod->clans = {0, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C(3).building.clear();
    Lands(3, c.count, {-50, 0, -50});
    R(0, 3).respect = c.respect;
    R(0, 3).state = c.state;
    C(3).tribute = c.paid;
    ClearWindow();
    // A demand comes by chance, so up to 100 runs are made; the cases without one use them all.
    for (int i = 0; i < 100 && windows->current_window != 66; ++i) game->Tribute();
    EXPECT_EQ(windows->current_window, c.demand ? 66 : -1);
    if (!c.demand) continue;
    EXPECT_EQ(windows->tribute_clan.get(), &C(3));
    EXPECT_GE(windows->tribute_rate, 1);
    EXPECT_LE(windows->tribute_rate, 49);
    // The rate is a percentage of the profit over the player's ten entries: each gives 1000 / 100
    // = 10 per point, so a rate of 20 asks for 20 x 10 x 10 = 2000.
    EXPECT_EQ(windows->tribute_money, windows->tribute_rate * 10 * (1000 / 100));
  }
}

TEST_F(DiplomacyTest, PausedStepsComeBackWithinThreeSecondsAndDoNothingElse) {
  player->global_unit->king = 1;
  Lands(0, 10);
  // Nine buildings against ten would allow a demand, so only the pause can be what keeps the
  // window shut.
  Lands(3, 9);
  info->current_mod->clans = {0, 3};
  game->pause = true;
  for (int i = 0; i < 50; ++i) game->Tribute();
  EXPECT_EQ(windows->current_window, -1);
  // The trace is cleared after the paused calls, so it counts just the ones that come back.
  trace.clear();
  game->pause = false;
  // 31 frames of 0.1 s make 3.1 s, just past the longest delay of 3 s.
  Frames(31, 0.1);
  EXPECT_GE(std::count(trace.begin(), trace.end(), "Tribute"), 50);
}

// ---- the war queue ----

TEST_F(DiplomacyTest, TwoIdenticalQueuedWarsDeclareOnce) {
  sc_global_unit* a = Unit(3, 0, {Entry(3, 1, 12)}, {-60, 0, 0});
  sc_global_unit* b = Unit(3, 0, {Entry(3, 1, 12)}, {-70, 0, 0});
  a->name_text = "Raiders";
  Frames(1);
  // The player attacks two armies of one clan, and each queues its own declaration: the attacked
  // clan 3 declares on clan 0, and the reason names the army.
  game->DeclareWar(player, {a, b});
  ASSERT_EQ(game->script_fight->war.size(), 2u);
  EXPECT_EQ(game->script_fight->war[0]->clan_0, 3);
  EXPECT_EQ(game->script_fight->war[0]->clan_1, 0);
  EXPECT_EQ(game->script_fight->war[0]->reason_text, "Attack on Raiders");
  // A frame takes one entry from the queue, so the first war is declared here and its twin waits
  // for the next frame.
  Frames(1);
  EXPECT_EQ(R(3, 0).state, Rel::War);
  EXPECT_EQ(windows->current_window, 22);
  // Respect is noted between the two entries; a second declaration that took effect would lower it
  // again.
  const int respect = R(3, 0).respect;
  ClearWindow();
  Frames(1);
  EXPECT_TRUE(game->script_fight->war.empty());
  EXPECT_EQ(windows->current_window, -1) << "the second changes nothing";
  EXPECT_EQ(R(3, 0).respect, respect);
  // A queued war as the town menu asks for it.
  game->AddDeclareWar(4, 5, 2, "gold");
  Frames(1);
  EXPECT_EQ(R(4, 5).state, Rel::War);
  EXPECT_EQ(windows->war_reason, 2);
  EXPECT_EQ(windows->war_reason_text, "gold");
}

// ---- the advisor's queries ----

TEST_F(DiplomacyTest, QueriesPickTheWeakestFriendTheStrongestEnemyAndCount) {
  info->current_mod->clans = {0, 3, 4, 5, 6};
  // Clan 7 is only in all_clans. With a single building it would be the weakest friend, so it
  // shows which queries read which list.
  info->current_mod->all_clans = {0, 3, 4, 5, 6, 7};
  Lands(3, 5, {-50, 0, 100});
  Lands(4, 2, {-50, 0, 300});
  Lands(5, 6, {-50, 0, -100});
  Lands(6, 6, {-50, 0, -120});
  Lands(7, 1, {-50, 0, 0});
  Lands(0, 1, {-50, 0, 0});
  R(0, 5).state = R(0, 6).state = Rel::War;
  C(4).tribute = 3;
  const auto me = info->clan[0];
  EXPECT_EQ(game->LowClanFriend(me).get(), &C(4));
  EXPECT_EQ(game->HighClanEnemy(me).get(), &C(5)) << "ties go to the earlier clan";
  EXPECT_EQ(game->ClanTribute(me).get(), &C(7)) << "clan 4 pays already; 7 is of all clans";
  // Clans 3 and 4 are counted; clan 7 is at peace too but is not in the shorter list.
  EXPECT_EQ(game->ClanFriendCount(me), 2);
  EXPECT_EQ(game->ClanEnemyCount(me), 2);
  // Clans 3 and 4 both have more than 1 building, and clan 3 is nearer to the player, 100 away
  // against 300.
  EXPECT_EQ(game->NearClanFriend(me, 1).get(), &C(3));
  // Clan 3 has exactly 5 buildings, so the limit is strict.
  EXPECT_EQ(game->NearClanFriend(me, 5), nullptr) << "no friend of more than 5";
  // Clan 8 owns nothing, so there is no middle to compute and the zero vector is returned.
  EXPECT_EQ(game->MiddleClanPos(info->clan[8]), eng::Vector3::zero());
  // With its last two friends turned enemies, the query has to answer null and not fall back on
  // clan 7.
  R(0, 3).state = R(0, 4).state = Rel::War;
  EXPECT_EQ(game->LowClanFriend(me), nullptr);
}

}  // namespace BANNERET_UNIT
