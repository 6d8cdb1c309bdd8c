// The king's diplomacy in the campaign map scene, headless: a war declared and a peace bought
// through the windows stay in the saved slot.
#include <gtest/gtest.h>

#include "campaign/map/sc_global_unit.h"
#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/windows/gwn_advisor.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_king.h"
#include "campaign/windows/gwn_tribute.h"
#include "engine/core/random.h"
#include "interface/lists/gui_clan_towns.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_text_scroll.h"
#include "campaign/windows/windows_fixture.h"
#include "language/sc_language.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Runs the ruler's windows of a loaded campaign map without drawing: war and peace, tribute, army
// orders and the advisor. The tests write the state they need straight into `info`, its clans and
// the respect records, open a window by number through `w`, press its buttons by name, and read
// the outcome from those same live objects. `SetUp` takes `mine` from the player's unit, and the
// helpers for clans and respect depend on it. Where the outcome is a matter of chance, the tests
// seed `eng::Random` first and check either a range or a share of many runs.
class PoliticsCampaignTest : public test::CampaignWindowsTest {
 protected:
  // A fatal failure in the base `SetUp` returns only from that function, so it has to be checked
  // here before `game` is used.
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    mine = game->script_unit->global_unit->clan;
  }
  // A clan at peace with the player, with `buildings` against the player's `own`, and the
  // pair's respect at 0.
  int PeacefulClan(int buildings, int own) {
    // The tests vary just the length of the building list, which stands for the clan's size; the
    // entries themselves are all 0.
    info->clan[static_cast<size_t>(mine)]->building.assign(static_cast<size_t>(own), 0);
    for (int c : info->current_mod->clans)
      if (auto r = info->GetRespectRecord(mine, c); c != mine && r) {
        // The state is overwritten whatever it was, so the first clan that has a record with the
        // player will do, even one at war.
        r->state = EnumClanRespectType::Peace;
        r->respect = 0;
        ClassClan& k = *info->clan[static_cast<size_t>(c)];
        k.building.assign(static_cast<size_t>(buildings), 0);
        // Both directions are cleared: `tribute` is what the player asks of the clan, `tribute_my`
        // what he has agreed to pay it. A leftover value would turn a raise into no change.
        k.tribute = k.tribute_my = 0;
        return c;
      }
    // `ADD_FAILURE` does not leave the function, so -1 is returned as an index the caller can test
    // for.
    ADD_FAILURE() << "no clan at peace";
    return -1;
  }
  // Needs a clan that has a record with the player, since the result is used without a check;
  // `PeacefulClan` returns such a clan.
  int Respect(int c) { return info->GetRespectRecord(mine, c)->respect; }
  // The king sets clan c's tribute in window 65 and leaves it with Back.
  void SetTribute(int c, int value) {
    w->ActivateWindow(true, 65, true);
    auto* t = Shown(65)->GetComponent<gwn_tribute>();
    ASSERT_NE(t, nullptr);
    // A row's position is not the clan's index, so the row is searched for by the `index` it
    // carries.
    const auto& rows = t->list_0->element;
    const auto row = std::find_if(rows.begin(), rows.end(), [c](const auto& r) { return r->index == c; });
    ASSERT_NE(row, rows.end()) << "clan " << c << " is listed";
    // The choice is set both in the window manager and in the list itself, followed by a frame, so
    // that the window has the clan before the slider moves. A second frame passes the new value on
    // before Back is pressed.
    w->SelectList(static_cast<int>(row - rows.begin()), 0);
    t->list_0->select_num = static_cast<int>(row - rows.begin());
    t->list_0->select = true;
    Frames(1, 1.0 / 60);
    t->slider_tribute->value = value;
    Frames(1, 1.0 / 60);
    Press(65, "button_back");
  }
  // Counts the wars of the whole campaign, with 0 when there is no fight script. The tests compare
  // two readings and do not rely on the absolute number.
  size_t Wars() const { return game->script_fight ? game->script_fight->war.size() : 0; }
  int mine = 0;
};

// Follows one clan from peace to war and back through the windows, then loads the scene again to
// see what the slot kept. Money and relation are both checked, as the bought peace changes both.
TEST_F(PoliticsCampaignTest, WarAndABoughtPeaceAreKeptByTheSave) {
  int target = -1;
  for (int c : info->current_mod->clans)
    if (auto r = info->GetRespectRecord(mine, c); c != mine && r && r->state == EnumClanRespectType::Peace) {
      target = c;
      break;
    }
  ASSERT_GE(target, 0) << "a clan at peace with the player";
  ClassClan& other = *info->clan[static_cast<size_t>(target)];
  other.building.assign(7, 0);  // large enough for the peace to have a price
  // The peace below costs a third of this: 90000 - 30000 = 60000. `money_current` is cleared
  // because changes to the money start from that stored copy.
  info->money = 90000;
  info->money_current.clear();

  w->ActivateWindow(true, 62, true);
  Press(62, "button_war");
  // The way is 62 (menu), 31 (choice of clan), 32 (confirmation), 22 (report). The number is
  // checked between presses, since `Press` names the window it expects.
  ASSERT_EQ(w->current_window, 31);
  auto* choice = Shown(31)->GetComponent<gwn_war_peace>();
  // If the clan is not offered, `find` gives the end and the row equals the size of the list,
  // which the next assertion catches.
  const auto row = std::find(choice->clan.begin(), choice->clan.end(), target) - choice->clan.begin();
  ASSERT_LT(static_cast<size_t>(row), choice->clan.size());
  w->SelectList(static_cast<int>(row), 0);
  Press(31, "button_go");
  ASSERT_EQ(w->current_window, 32);
  Press(32, "button_ok");
  ASSERT_EQ(w->current_window, 22);
  EXPECT_EQ(info->GetRespectRecord(mine, target)->state, EnumClanRespectType::War);
  EXPECT_EQ(other.war_time, 5) << "the other clan refuses peace for a while";
  Press(22, "button_back");

  // The war weariness has run out: peace, for a third of the money.
  other.war_time = 0;
  w->ActivateWindow(true, 62, true);
  Press(62, "button_peace");
  ASSERT_EQ(w->current_window, 31);
  choice = Shown(31)->GetComponent<gwn_war_peace>();
  // The declared war has moved the clan into the peace choice, where it must stand exactly once.
  ASSERT_EQ(std::count(choice->clan.begin(), choice->clan.end(), target), 1);
  w->SelectList(static_cast<int>(std::find(choice->clan.begin(), choice->clan.end(), target) - choice->clan.begin()), 0);
  Press(31, "button_go");
  Press(32, "button_ok");
  ASSERT_EQ(w->current_window, 22);
  EXPECT_EQ(info->money, 60000);
  EXPECT_EQ(info->GetRespectRecord(mine, target)->state, EnumClanRespectType::Peace);
  // Read after the peace and not assumed, so the comparison after loading holds whatever the war
  // and the peace did to the pair's respect.
  const int respect = info->GetRespectRecord(mine, target)->respect;
  Press(22, "button_back");
  // These frames must run before the values in memory are spoiled below; otherwise the delayed
  // save would store money 1 and a war.
  Frames(10, 0.05);  // the report's delayed save
  // What the running campaign holds now is not what the next load reads.
  info->money = 1;
  info->GetRespectRecord(mine, target)->state = EnumClanRespectType::War;

  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  // Loading builds the campaign anew, so its info is fetched again through the `GlobalGame`
  // object. `mine` and `target` are plain indices and still apply.
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  sc_info* again = o->GetComponent<sc_global_game>()->script_info.get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->money, 60000);
  const auto rel = again->GetRespectRecord(mine, target);
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->state, EnumClanRespectType::Peace);
  EXPECT_EQ(rel->respect, respect);
}

// A raise from 0 to 10 takes the respect from 0 to -15; going back to 0 returns 2 points, which
// leaves -13. The raise may also start a war, so ten seeds are tried and both outcomes are
// accepted.
TEST_F(PoliticsCampaignTest, RaisingATributeCostsRespectAndLoweringItGivesSomeBack) {
  const int c = PeacefulClan(3, 5);
  ASSERT_GE(c, 0);
  ClassClan& k = *info->clan[static_cast<size_t>(c)];
  int stood = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    eng::Random::InitState(seed);
    info->GetRespectRecord(mine, c)->respect = 0;
    const size_t wars = Wars();
    SetTribute(c, 10);
    EXPECT_EQ(Respect(c), -15);
    if (Wars() != wars) {
      // With the tribute still 0, the next seed starts from the same point as after the full round
      // of raising and lowering.
      EXPECT_EQ(k.tribute, 0) << "a tribute that starts a war is not stored";
      continue;
    }
    ++stood;
    EXPECT_EQ(k.tribute, 10);
    SetTribute(c, 0);
    EXPECT_EQ(Respect(c), -13);
    EXPECT_EQ(k.tribute, 0);
  }
  // More than half of the seeds must pass without a war, or the checks on the stored and the
  // lowered tribute would hardly have run.
  EXPECT_GT(stood, 5);
  // Unchanged on Back: nothing.
  const int before = Respect(c);
  // Both branches of the loop leave the tribute at 0, so this visit sets the value that is already
  // there.
  SetTribute(c, k.tribute);
  EXPECT_EQ(Respect(c), before);
}

// Eight buildings against the player's five: even the smallest tribute, 1, must bring war for
// every one of twenty seeds, so chance has no part in it.
TEST_F(PoliticsCampaignTest, ALargerClanAlwaysAnswersATributeWithWar) {
  const int c = PeacefulClan(8, 5);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    eng::Random::InitState(seed);
    info->GetRespectRecord(mine, c)->respect = 0;
    const size_t wars = Wars();
    SetTribute(c, 1);
    ASSERT_EQ(Wars(), wars + 1) << "seed " << seed;
    // The count has just been checked to be one higher, so the last entry is the new war. The clan
    // asked for tribute is its `clan_0`, the side that declares, and the player is `clan_1`.
    const ClassWar& war = *game->script_fight->war.back();
    EXPECT_EQ(war.clan_0, c);
    EXPECT_EQ(war.clan_1, mine);
    EXPECT_EQ(war.reason, 2);
    EXPECT_EQ(info->clan[static_cast<size_t>(c)]->tribute, 0);
    // The respect is lost even though the tribute was never stored.
    EXPECT_EQ(Respect(c), -10);
  }
}

TEST_F(PoliticsCampaignTest, ATributeOfThirtyOnASmallerClanLeadsToWarInThirtyPerCent) {
  const int c = PeacefulClan(2, 5);
  // Seeded once for the whole series, not per run: the 200 visits must draw different numbers, yet
  // the same ones each time the test is run.
  eng::Random::InitState(11);
  int wars = 0;
  const int n = 200;
  for (int i = 0; i < n; ++i) {
    // Without this reset an accepted 30 would stay, and the next visit would be no raise at all.
    info->clan[static_cast<size_t>(c)]->tribute = 0;
    const size_t before = Wars();
    SetTribute(c, 30);
    if (Wars() > before) ++wars;
    else EXPECT_EQ(info->clan[static_cast<size_t>(c)]->tribute, 30);
  }
  // The margin of 0.08 allows 44 to 76 wars in 200 visits, around an expected 60.
  EXPECT_NEAR(static_cast<double>(wars) / n, 0.3, 0.08);
}

TEST_F(PoliticsCampaignTest, TributeCellsCoverEveryClanIndex) {
  // Window data with fewer cells than the campaign has clans.
  w->ActivateWindow(true, 65, true);
  // The component is kept while the window is closed, its two arrays are cut to one cell, and
  // `SetTribute` then opens the same window again.
  auto* t = Shown(65)->GetComponent<gwn_tribute>();
  ASSERT_NE(t, nullptr);
  w->ActivateWindow(false, 0, true);
  t->old_tribute.assign(1, 0);
  t->current_tribute.assign(1, 0);
  // Ends up as the last clan in the campaign's order that deals with the player. Its index must be
  // above 1, well beyond the single cell left.
  int last = -1;
  for (int c : info->current_mod->clans)
    if (c != mine && info->GetRespectRecord(mine, c)) last = c;
  ASSERT_GT(last, 1);
  info->clan[static_cast<size_t>(mine)]->building.assign(9, 0);
  info->clan[static_cast<size_t>(last)]->building.assign(1, 0);
  info->GetRespectRecord(mine, last)->state = EnumClanRespectType::Peace;
  eng::Random::InitState(3);
  const size_t wars = Wars();
  SetTribute(last, 1);
  EXPECT_GE(t->old_tribute.size(), info->clan.size());
  // Nine buildings against one make a war possible but not certain, so either result shows that
  // the raise reached the right clan.
  EXPECT_TRUE(Wars() > wars || info->clan[static_cast<size_t>(last)]->tribute == 1) << "the raise was applied";
}

TEST_F(PoliticsCampaignTest, AnsweringATributeDemand) {
  const int c = PeacefulClan(6, 5);
  // `lo` and `hi` bound the respect lost by agreeing, as positive numbers: a rate of 40 may leave
  // the pair anywhere from -10 to -19, rates 1 to 3 must leave it at 0.
  struct Case {
    int rate, lo, hi;
  };
  for (const Case& k : {Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 0, 0}, Case{40, 10, 19}})
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(k.rate);
      eng::Random::InitState(seed);
      info->GetRespectRecord(mine, c)->respect = 0;
      // The window takes the demand from these three fields of the manager, so they are filled
      // before it opens.
      w->tribute_money = 1234;
      w->tribute_rate = k.rate;
      w->tribute_clan = info->clan[static_cast<size_t>(c)];
      w->ActivateWindow(true, 66, true);
      auto* ask = Shown(66)->GetComponent<gwn_tribute_aply>();
      Frames(1, 1.0 / 60);
      EXPECT_EQ(ask->lab_money->text, "1234");
      // `rfind` with position 0 can match only at the start, so this asks whether the text begins
      // with the clan's name and the demand.
      EXPECT_EQ(ask->label->text.rfind(info->clan[static_cast<size_t>(c)]->name_text + " they want", 0), 0u);
      Press(66, "button_ok");
      EXPECT_EQ(w->current_window, -1);
      EXPECT_GE(-Respect(c), k.lo);
      EXPECT_LE(-Respect(c), k.hi);
      EXPECT_EQ(info->clan[static_cast<size_t>(c)]->tribute_my, k.rate);
    }
  // Refusing: war at once (reason 3) in about one case of three, else respect 30..59 lower.
  int wars = 0;
  const int n = 90;
  eng::Random::InitState(5);
  for (int i = 0; i < n; ++i) {
    auto r = info->GetRespectRecord(mine, c);
    // A refusal may have ended in war. Unless peace is restored, the next run would count that old
    // war again.
    r->state = EnumClanRespectType::Peace;
    r->respect = 0;
    w->tribute_clan = info->clan[static_cast<size_t>(c)];
    w->ActivateWindow(true, 66, true);
    Press(66, "button_back");
    if (r->state == EnumClanRespectType::War) {
      ++wars;
      EXPECT_EQ(w->current_window, 22);
      EXPECT_EQ(w->war_reason, 3);
      // The report of the war is still open and has to go before the next demand is shown.
      w->ActivateWindow(false, 0, true);
    } else {
      EXPECT_GE(-r->respect, 30);
      EXPECT_LE(-r->respect, 59);
    }
  }
  // The margin of 0.12 lets through 20 to 40 wars in 90 refusals.
  EXPECT_NEAR(static_cast<double>(wars) / n, 1.0 / 3, 0.12);
}

TEST_F(PoliticsCampaignTest, WithoutLeadershipTheArmyOrderStillSendsOneLord) {
  // The player serves a clan with lords of its own and a strategist.
  int clan = -1;
  for (int c : info->current_mod->clans) {
    const ClassClan& k = *info->clan[static_cast<size_t>(c)];
    if (c != mine && k.clan_ai && k.unit.size() >= 3) {
      clan = c;
      break;
    }
  }
  ASSERT_GE(clan, 0);
  ClassGlobalMapUnit& me = *game->script_unit->global_unit;
  // The player is moved to the found clan in place; `mine` keeps the old index, so the rest of the
  // test uses `clan`.
  me.clan = clan;
  me.king = 2;
  info->player_unit->skills->skill.at(static_cast<size_t>(EnumSkill::Leadership))->score = 0;
  w->ActivateWindow(true, 30, true);
  auto* army = Shown(30)->GetComponent<gwn_army>();
  ASSERT_NE(army, nullptr);
  // Five is more than the skill allows; one frame of the window must bring the slider down to 0.
  army->slider_count->value = 5;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(army->slider_count->value, 0) << "leadership 0 lets only 0 through";
  EXPECT_EQ(army->slider_count->max, 0);
  sc_clan_ai& ai = *info->clan[static_cast<size_t>(clan)]->clan_ai;
  const size_t squads = ai.squad.size();
  Press(30, "button_here");
  EXPECT_EQ(w->current_window, -1);
  ASSERT_EQ(ai.squad.size(), squads + 1);
  // The slider stands at 0, and the squad still holds one lord.
  EXPECT_EQ(ai.squad.back()->unit.size(), 1u);
  EXPECT_EQ(ai.squad.back()->doing, 1);
}

TEST_F(PoliticsCampaignTest, ArmyListsEnemyCastlesOrTheClansOwn) {
  w->ActivateWindow(true, 30, true);
  auto* army = Shown(30)->GetComponent<gwn_army>();
  ASSERT_NE(army, nullptr);
  // Unions are turned into peace as well, so not one clan remains for the list of enemies.
  for (int c : info->current_mod->clans)
    if (auto r = info->GetRespectRecord(mine, c)) r->state = EnumClanRespectType::Peace;
  // Called directly because the relations were changed after the window had opened.
  army->AddEnemy();
  EXPECT_TRUE(army->list->clan.empty()) << "no clan at war";
  // The player's clan may have no AI; the squads are then counted as 0 and not compared.
  const sc_clan_ai* ai = info->clan[static_cast<size_t>(mine)]->clan_ai.get();
  const size_t squads = ai ? ai->squad.size() : 0;
  Press(30, "button_attack_castle");
  EXPECT_EQ(w->current_window, -1) << "nothing to attack: the windows close, nothing else";
  if (ai) {
    EXPECT_EQ(ai->squad.size(), squads);
  }
  w->ActivateWindow(true, 30, true);
  army->button_dc->down_pressed = true;  // the defence toggle
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(army->attack);
  ASSERT_EQ(army->list->clan.size(), 1u);
  EXPECT_EQ(army->list->clan[0]->index, mine);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(army->button_attack_castle->text, "Defend castle");
  EXPECT_EQ(army->list->text, "Your castles");
}

TEST_F(PoliticsCampaignTest, AdvisorReadsTheHistoryOfPossessions) {
  ClassGlobalMapUnit& me = *game->script_unit->global_unit;
  ClassClan& own = *info->clan[static_cast<size_t>(me.clan)];
  const sc_language* lang = w->language.get();
  // The expected phrases come from the loaded language table by row, so the cases do not repeat
  // its wording.
  const auto row = [lang](int r) { return LanguageText(lang, &sc_language::gwn_advisor, r); };
  info->save_info->advisor = true;
  w->ActivateWindow(true, 73, true);
  auto* advisor = Shown(73)->GetComponent<gwn_advisor>();
  ASSERT_NE(advisor, nullptr);
  struct Case {
    int king;
    std::vector<int> history;
    int owned;
    std::string starts;  // the answer begins so
    std::string lacks;   // and does not hold this
  };
  // History runs from old to new. A fall from 10 to 7 is (10 - 7) / 10 = 30%, and a rise from 10
  // to 13 is 30% as well, while 12, a rise of 20%, is not reported as growth. An earlier count of
  // 0 is answered like no history. With no change, 3, 15 and 16 buildings show where the advice
  // switches by size. King 0 gets row 8 whatever the history.
  const std::vector<Case> cases = {
      {0, {10, 7}, 7, row(8), ""},
      {1, {}, 7, row(9), ""},
      {1, {0, 4}, 4, row(9), ""},
      {1, {10, 7}, 7, " " + row(14) + " 30%.", ""},
      {1, {10, 12}, 12, row(15), row(10)},
      {1, {10, 13}, 13, row(10) + " " + row(11) + " 30%. " + row(12), ""},
      {1, {3, 3}, 3, row(26), ""},
      {1, {16, 16}, 16, row(15) + " " + row(16), ""},
      {1, {15, 15}, 15, row(15), row(16)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.history));
    me.king = k.king;
    own.stat_buildings = k.history;
    // The current holdings are set along with the history, so that its last entry and the real
    // count agree.
    own.building.assign(static_cast<size_t>(k.owned), 0);
    const std::string answer = advisor->Politic();
    EXPECT_EQ(answer.rfind(k.starts, 0), 0u) << answer;
    if (!k.lacks.empty()) {
      EXPECT_EQ(answer.find(k.lacks), std::string::npos) << answer;
    }
  }
}

TEST_F(PoliticsCampaignTest, AdvisorIsHiredPaidAndSacked) {
  info->save_info->advisor = false;
  // One coin short of the price, which the later 6000 - 1000 shows to be 5000.
  info->money = 4999;
  info->money_current.clear();
  w->ActivateWindow(true, 73, true);
  auto* advisor = Shown(73)->GetComponent<gwn_advisor>();
  ASSERT_NE(advisor, nullptr);
  EXPECT_FALSE(advisor->win_advisor->gameObject()->activeSelf());
  EXPECT_TRUE(advisor->win_buy_advisor->gameObject()->activeSelf());
  Press(73, "button_recruit");
  EXPECT_FALSE(info->save_info->advisor) << "not enough money";
  EXPECT_EQ(info->money, 4999);
  info->money = 6000;
  info->money_current.clear();
  Press(73, "button_recruit");
  EXPECT_TRUE(info->save_info->advisor);
  EXPECT_EQ(info->money, 1000);
  EXPECT_TRUE(advisor->win_advisor->gameObject()->activeSelf());
  // The same question twice, with no price changed: the same answer.
  Press(73, "button_trade");
  const std::string trade = advisor->lab_info->text;
  EXPECT_NE(trade.find("Low prices"), std::string::npos);
  Press(73, "button_trade");
  EXPECT_EQ(advisor->lab_info->text, trade);
  // Sacking takes two presses in a row: the first leaves both the advisor and the window in place,
  // the second removes him and closes it.
  Press(73, "button_kicks");
  EXPECT_TRUE(info->save_info->advisor) << "the first press only asks";
  EXPECT_EQ(w->current_window, 73);
  Press(73, "button_kicks");
  EXPECT_FALSE(info->save_info->advisor);
  EXPECT_EQ(w->current_window, -1);
}

}  // namespace BANNERET_UNIT
