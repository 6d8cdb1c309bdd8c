// The clan AI: the share of free armies an operation sends and where, the relief of a
// besieged town, the switch to an immediate attack, how long an operation lasts, the
// restored squads, the clan that has nobody to fight, and the vassal's invitations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/log.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

using Doing = sc_global_move::EnumDoing;

// Clan 1 plays; its lands are one castle at `kHome`. Clan 2, at war with it, owns a village
// nearer than its town `far_town` and its castle `near_town`.
class ClanAITest : public test::MapTest {
 protected:
  // Every building of the set-up shares x = -250, so a distance between them is simply the
  // difference in z: far_town at 380 lies 680 from here, 80 beyond near_town.
  static constexpr eng::Vector3 kHome{-250, 0, -300};

  void SetUp() override {
    MapTest::SetUp();
    info->current_mod->clans = {0, 1, 2};
    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    game->language = Make("Language")->AddComponent<sc_language>();
    home = Building(1, 1, kHome);
    Building(2, 2, {-250, 0, 100});            // a village, 400 away
    near_town = Building(2, 1, {-250, 0, 300});  // 600 away
    far_town = Building(2, 1, {-250, 0, 380});
    eng::Object* o = Make("ClanAI");
    o->SetActive(false);  // tests step it themselves unless they switch it on
    ai = o->AddComponent<sc_clan_ai>();
    ai->clan = info->clan[1];
    ai->script_game = game;
    ai->script_info = info;
    info->clan[1]->clan_ai = ai;
    // The frame runs with the AI's object switched off, so no decision of its own falls into the
    // set-up.
    Frames(1);
    // The names carry the index so that the invitation test can tell from the task text which town
    // was meant.
    for (sc_global_unit* t : {home, near_town, far_town}) t->global_unit->name_text = "Town " + std::to_string(t->index);
  }

  // Types as used here: 1 is a town or castle, 2 a village; armies are type 0.
  sc_global_unit* Building(int clan, int type, const eng::Vector3& at) {
    sc_global_unit* b = Unit(clan, type, {Entry(clan, 1, 10)}, at);
    b->script_build->build->siege = true;
    return b;
  }
  // `n` armies of clan 1 by its castle, each of 20 soldiers (above the minimum of 10), their
  // bots taken off so nothing but the AI sends them.
  std::vector<sc_global_unit*> Armies(int n) {
    std::vector<sc_global_unit*> out;
    for (int i = 0; i < n; ++i) {
      // Armies stand 3 apart in a row: the first at x = -240, the tenth at x = -213.
      sc_global_unit* a = Unit(1, 0, {Entry(1, 1, 20)}, kHome + eng::Vector3(10.0f + 3 * i, 0, 10));
      // The army and its movement script each hold a pointer to the bot, so both are cleared along
      // with destroying it; otherwise one of them would go on naming a destroyed component.
      eng::Destroy(a->script_bot.get());
      a->script_bot = nullptr;
      a->script_move->script_bot = nullptr;
      out.push_back(a);
    }
    Frames(1);
    return out;
  }
  // Tests check the count of sent and of idle armies together, so an army in some third state
  // shows up as one missing.
  static int Count(const std::vector<sc_global_unit*>& armies, Doing d) {
    return static_cast<int>(
        std::count_if(armies.begin(), armies.end(), [d](sc_global_unit* a) { return a->script_move->doing == d; }));
  }
  void CallOff() {
    // The loop walks a copy because AttackFalse takes the squad out of ai->squad, which would
    // invalidate an iteration over the list itself.
    for (const auto& s : std::vector(ai->squad)) ai->AttackFalse(s);
  }

  global_windows* windows = nullptr;
  sc_clan_ai* ai = nullptr;
  sc_global_unit* home = nullptr;
  sc_global_unit* near_town = nullptr;
  // The farther town gives the AI a wrong choice of the right type, so that picking near_town
  // proves the distance was compared.
  sc_global_unit* far_town = nullptr;
};

TEST_F(ClanAITest, AnAttackSendsItsShareOfFreeArmiesToTheNearestEnemyTown) {
  struct Case {
    // The share is not plainly truncated or rounded: 30 % of 10 gives 3 and 30 % of 1 (0.3) gives
    // nobody, yet 5 % of 10 (0.5) still sends one army. The relief test adds 3.5, which gives 3.
    int armies, attack_defence, sent;
  } cases[] = {{10, 30, 3}, {1, 30, 0}, {10, 5, 1}, {4, 100, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.armies) + " armies at " + std::to_string(c.attack_defence) + " %");
    // Armies of the earlier case leave the clan's list; otherwise the second case would take its
    // 30 % of 11 armies instead of 1.
    info->clan[1]->unit.clear();
    const auto armies = Armies(c.armies);
    ai->clan->attack_defence = c.attack_defence;
    // A zero position and a null target leave the choice of target to the AI. Other tests pass a
    // position to send the armies to a place.
    ai->Attack(false, eng::Vector3::zero(), Doing::attack, c.attack_defence, nullptr, false, 0);
    // An operation that finds no army leaves no squad behind, so the case of one army at 30 %
    // expects an empty list.
    ASSERT_EQ(ai->squad.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(Count(armies, Doing::attack), c.sent);
    EXPECT_EQ(Count(armies, Doing::idle), c.armies - c.sent);
    if (c.sent) {
      const ClassClanSquad& s = *ai->squad[0];
      EXPECT_EQ(s.target.get(), near_town) << "the village is nearer but no target";
      EXPECT_EQ(s.target_index, near_town->index);
      EXPECT_EQ(s.lords_count, c.attack_defence);
      ASSERT_EQ(s.unit.size(), static_cast<size_t>(c.sent));
      for (const auto& u : s.unit) {
        const sc_global_move& m = *u->script_move;
        EXPECT_TRUE(m.move);
        EXPECT_EQ(m.target.get(), nullptr) << "a point by the town, not the town";
        // Each army gets its own point within 10 of the town on either axis, here x from -260 to
        // -240 and z from 290 to 310. Since the movement has no target object, enemy_siege is what
        // ties the army to the town.
        EXPECT_LE(std::abs(m.target_position.x - near_town->transform()->position().x), 10.0f);
        EXPECT_LE(std::abs(m.target_position.z - near_town->transform()->position().z), 10.0f);
        EXPECT_EQ(m.enemy_siege.get(), near_town->script_build.get());
      }
    }
    // Calling off has to return the armies to idle and clear enemy_siege, and it empties the list
    // so that the next case again finds at most one squad.
    CallOff();
    for (sc_global_unit* a : armies) {
      EXPECT_EQ(a->script_move->doing, Doing::idle);
      EXPECT_EQ(a->script_move->enemy_siege.get(), nullptr);
    }
  }
}

TEST_F(ClanAITest, OnlyFreeArmiesGoUnlessTheOperationIsImportant) {
  const auto armies = Armies(4);
  // With exactly 10 soldiers the army stays at home, so the size has to exceed the minimum and not
  // just reach it.
  armies[0]->global_unit->unit_count = 10;  // at its minimum
  eng::Object* marker = Make("battle");
  // The object stays inactive: the army only needs a fight pointer that is not null, and the
  // battle itself must not run.
  marker->SetActive(false);
  armies[1]->fight = marker->AddComponent<sc_global_fight>();
  armies[2]->script_move->doing = Doing::defence;  // busy
  // At 100 % the share cannot be what keeps an army back, so the three that stay do so for their
  // own state.
  ai->Attack(false, eng::Vector3::zero(), Doing::attack, 100, nullptr, false, 0);
  ASSERT_EQ(ai->squad.size(), 1u);
  ASSERT_EQ(ai->squad[0]->unit.size(), 1u);
  EXPECT_EQ(ai->squad[0]->unit[0].get(), armies[3]);
  CallOff();
  // The army window's order to a place takes the busy one as well.
  armies[2]->script_move->doing = Doing::defence;
  ai->Attack(false, {-200, 0, 0}, Doing::attack, 100, nullptr, true, 0);
  ASSERT_EQ(ai->squad.size(), 1u);
  // Being important lifts only the rule about busy armies: armies[2] joins armies[3], while the
  // one at its minimum and the one in battle still stay.
  EXPECT_EQ(ai->squad[0]->unit.size(), 2u);
  // An index of -1 marks an operation against a place; the restored squads below use the same
  // convention.
  EXPECT_EQ(ai->squad[0]->target_index, -1);
  EXPECT_EQ(ai->squad[0]->target_position, eng::Vector3(-200, 0, 0));
}

TEST_F(ClanAITest, AClanAtWarWithNobodyNeverAttacks) {
  const auto armies = Armies(5);
  // This record is the war between clans 1 and 2. With it at peace clan 1 has no enemy left, and
  // both searches must report that by -1 and null.
  info->current_mod->clan_respect[0]->state = EnumClanRespectType::Peace;
  EXPECT_EQ(ai->FindEnemyClan(), -1);
  EXPECT_EQ(ai->FindNearEnemy(), nullptr);
  ai->gameObject()->SetActive(true);
  Frames(1200, 0.1);  // two minutes: some four decisions
  EXPECT_TRUE(ai->squad.empty());
  EXPECT_EQ(Count(armies, Doing::idle), 5);
  // At war again, the same clan soon sends an operation.
  info->current_mod->clan_respect[0]->state = EnumClanRespectType::War;
  // The loop ends at the first squad, so exactly one is expected; the bound of 3000 steps, 300 s
  // of map time, keeps a silent AI from hanging the test.
  for (int i = 0; i < 3000 && ai->squad.empty(); ++i) Frames(1, 0.1);
  EXPECT_EQ(ai->squad.size(), 1u);
}

TEST_F(ClanAITest, AnEnemyWithoutLandsIsPassedOverForOneWithLands) {
  // Clan 0 joins the war, without buildings: whichever is drawn, clan 2 is the result.
  auto r = std::make_shared<ClassClanRespect>();
  r->clan1 = static_cast<EnumClanName>(0);
  r->clan2 = static_cast<EnumClanName>(1);
  r->state = EnumClanRespectType::War;
  info->current_mod->clan_respect.push_back(r);
  // respect_clan holds positions in the clan_respect list, not respect values. The record just
  // added is the second, so both clans store 1 for each other.
  info->clan[0]->respect_clan[1] = info->clan[1]->respect_clan[0] = 1;
  // The enemy is drawn at random, so a single call could hit clan 2 by luck; twenty in a row leave
  // little room for that.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ai->FindEnemyClan(), 2);
  // Clan 0 is listed among the enemies although it owns nothing, so lands do not decide who enters
  // the list, only who is returned.
  EXPECT_EQ(ai->enemy_clan, (std::vector<int>{0, 2}));
}

TEST_F(ClanAITest, ReliefOfABesiegedTownTakesThirtyFivePerCentAndWalksToTheTownItself) {
  const auto armies = Armies(10);
  // The clan's own 30 % would also send 3 of 10 armies. Only the check of lords_count against 35
  // shows that a relief uses its own share.
  ai->clan->attack_defence = 30;
  ai->Defence(home);
  ASSERT_EQ(ai->squad.size(), 1u);
  const ClassClanSquad& s = *ai->squad[0];
  EXPECT_EQ(s.doing, static_cast<int>(Doing::defence));
  EXPECT_EQ(s.lords_count, 35);
  ASSERT_EQ(s.unit.size(), 3u) << "10 x 0.35 = 3.5 armies";
  for (const auto& u : s.unit) {
    // Unlike an attack, which walks to a point near the town, the relief follows the town's
    // transform and besieges nothing.
    EXPECT_EQ(u->script_move->target.get(), home->transform());
    EXPECT_EQ(u->script_move->doing, Doing::defence);
    EXPECT_EQ(u->script_move->enemy_siege.get(), nullptr);
  }
}

TEST_F(ClanAITest, AStormedOrEmbattledTargetSwitchesTheOperationToAttackNowTheNextFrame) {
  struct Case {
    const char* name;
    bool storm, battle, switches;
  } cases[] = {
      {"the town is stormed", true, false, true},
      {"the town is in a map battle", false, true, true},
      {"the town neither stormed nor in battle", false, false, false},
  };
  const auto armies = Armies(4);
  // The switch to attack_now happens in the AI's own frame step, so its object has to be active
  // here.
  ai->gameObject()->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai->Attack(false, eng::Vector3::zero(), Doing::attack, 50, nullptr, false, 0);
    ASSERT_EQ(ai->squad.size(), 1u);
    const auto s = ai->squad[0];
    ASSERT_EQ(s->unit.size(), 2u);
    // The two armies then differ. On a switch only the walking one becomes attack_now and the
    // standing one stays idle in that frame; without a switch the AI sends the standing one off
    // again, hence attack for both.
    s->unit[1]->script_move->Stop();  // one stands, one walks
    sc_global_build& b = *near_town->script_build;
    if (c.storm) b.SiegeAttack();
    eng::Object* marker = Make("battle");
    marker->SetActive(false);
    if (c.battle) near_town->fight = marker->AddComponent<sc_global_fight>();
    Frames(1, 0.1);
    EXPECT_EQ(s->doing, static_cast<int>(c.switches ? Doing::attack_now : Doing::attack));
    EXPECT_EQ(s->unit[0]->script_move->doing, c.switches ? Doing::attack_now : Doing::attack);
    EXPECT_EQ(s->unit[1]->script_move->doing, c.switches ? Doing::idle : Doing::attack);
    // The town and the armies are returned to rest after each case, or the storm of the first
    // would make the last one switch too.
    b.SiegeFalse();
    near_town->fight = nullptr;
    CallOff();
    for (sc_global_unit* a : armies) a->script_move->Stop();
  }
}

TEST_F(ClanAITest, AnOperationSixHundredAwayLastsFrom120To139Seconds) {
  const auto armies = Armies(2);
  float shortest = 1e9f, longest = 0;
  // Each round draws a new duration. At this distance 50 s are added to the 70 to 89 s drawn,
  // which gives 120 to 139.
  for (int i = 0; i < 40; ++i) {
    ai->Attack(false, eng::Vector3::zero(), Doing::attack, 50, nullptr, false, 0);
    ASSERT_EQ(ai->squad.size(), 1u);
    shortest = std::min(shortest, ai->squad[0]->timer_max);
    longest = std::max(longest, ai->squad[0]->timer_max);
    CallOff();
  }
  EXPECT_GE(shortest, 120.0f);
  EXPECT_LT(longest, 140.0f);
  EXPECT_LE(longest - shortest, 19.0f);
  EXPECT_GE(longest - shortest, 10.0f) << "the 70 to 89 s are drawn";
  // When the time is up the operation is called off and its armies released.
  ai->gameObject()->SetActive(true);
  ai->Attack(false, eng::Vector3::zero(), Doing::attack, 100, nullptr, false, 0);
  ASSERT_EQ(ai->squad.size(), 1u);
  // The clock is set 0.05 s short of its end so that one frame of 0.1 s carries it past.
  ai->squad[0]->timer = ai->squad[0]->timer_max - 0.05f;
  Frames(1, 0.1);
  EXPECT_TRUE(ai->squad.empty());
  EXPECT_EQ(Count(armies, Doing::idle), 2);
  // A clan without lands gives its operations 30 to 39 s.
  info->clan[1]->building.clear();
  // The place is passed in, so the operation does not depend on finding a target, and only the
  // missing lands change its duration.
  ai->Attack(false, {-200, 0, 0}, Doing::attack, 100, nullptr, false, 0);
  ASSERT_EQ(ai->squad.size(), 1u);
  EXPECT_GE(ai->squad[0]->timer_max, 30.0f);
  EXPECT_LE(ai->squad[0]->timer_max, 39.0f);
}

TEST_F(ClanAITest, RestoredSquadsGoOutOnceUnlessAnOperationStartedFirst) {
  struct Case {
    const char* name;
    // The -2 is this table's own mark for near_town, whose index is looked up in the loop; -1 is
    // the real value for no town.
    int target_index;
    eng::Vector3 place;
    bool attack_first;
    bool kept;  // the restored squad stays in the list
    int sent;
  } cases[] = {
      {"a town target", -2, {}, false, true, 1},
      {"a place", -1, {-200, 0, 0}, false, true, 1},
      {"no target and no place", -1, {}, false, false, 0},
      {"a target that is no map unit", 999, {}, false, false, 0},
      // never sent, and with no duration of its own it is called off at once
      {"an operation started first", -2, {}, true, false, 0},
  };
  const auto armies = Armies(2);
  std::vector<std::string> logged;
  const eng::LogSink old = eng::SetLogSink([&](eng::LogLevel, std::string_view m) { logged.emplace_back(m); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    ai->gameObject()->SetActive(false);
    CallOff();
    // A false load means the restored squads have not gone out yet. It has to be reset per case
    // because the AI sets it to true once it has dealt with them.
    ai->load = false;
    ai->save_timer = 0.5f;
    auto s = std::make_shared<ClassClanSquad>();
    s->doing = static_cast<int>(Doing::attack);
    s->lords_count = 50;
    s->timer = 12;
    s->target_index = c.target_index == -2 ? near_town->index : c.target_index;
    s->target_position = c.place;
    // The list holds only the restored squad, as after loading a game; it has no armies yet,
    // because those are chosen when it is sent.
    ai->squad = {s};
    if (c.attack_first) ai->Attack(false, {-150, 0, 0}, Doing::attack, 50, nullptr, false, 0);
    ai->gameObject()->SetActive(true);
    Frames(12, 0.1);  // the restored squads go out 0.5 to 1 s after the start
    EXPECT_TRUE(ai->load);
    const bool damaged = std::any_of(logged.begin(), logged.end(),
                                     [](const std::string& m) { return m.find("map unit 999") != std::string::npos; });
    EXPECT_EQ(damaged, c.target_index == 999) << "a damaged slot's target is logged";
    // The count compares shared pointers, so it looks for this very squad and is not misled by the
    // new operation of the last case.
    EXPECT_EQ(std::count(ai->squad.begin(), ai->squad.end(), s), c.kept ? 1 : 0);
    // Half of the two armies is one, for the town and the place alike.
    EXPECT_EQ(s->unit.size(), static_cast<size_t>(c.sent));
    if (c.sent) {
      EXPECT_GE(s->timer, 12.0f) << "the restored clock runs on";
      // The squad was built without a duration, so one of at least 70 s must be given to it on
      // sending while its elapsed 12 s are kept.
      EXPECT_GE(s->timer_max, 70.0f);
      EXPECT_EQ(s->unit[0]->script_move->doing, Doing::attack);
    }
    if (c.target_index == -2 && c.sent) {
      EXPECT_EQ(s->target.get(), near_town);
    }
  }
  // The loop uses EXPECT only, so a failed check still reaches this line. The sink refers to the
  // local logged and must not outlive it.
  eng::SetLogSink(old);
}

TEST_F(ClanAITest, AVassalIsInvitedAboutHalfTheTimesTheWarlordNever) {
  const auto armies = Armies(3);
  // The player's army has 20 soldiers and stands by the castle like the others, so its size would
  // let it be sent; the count further down shows that it never is.
  sc_global_unit* me = Unit(1, 0, {Entry(1, 1, 20)}, kHome + eng::Vector3(0, 0, 40));
  me->player = true;
  eng::Destroy(me->script_bot.get());
  game->script_unit = me;
  sc_global_unit* warlord = armies[0];
  warlord->global_unit->name_text = "Sir Hugh";
  info->clan[1]->warlord = warlord->index;
  Frames(1);
  struct Case {
    const char* name;
    int king;
    Doing doing;
    // An even chance gives 20 of 40; the band of 8 to either side allows for luck.
    int lo, hi;  // invitations out of 40
    int task;
    const char* help;
  } cases[] = {
      {"a vassal, attack", 0, Doing::attack, 12, 28, 1, "invites you to take part in a military campaign on"},
      {"a vassal, defence", 0, Doing::defence, 12, 28, 4, "invites you to take part in the defense"},
      {"the warlord", 2, Doing::attack, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    me->global_unit->king = c.king;
    sc_global_unit* target = c.doing == Doing::defence ? home : near_town;
    int invited = 0;
    for (int i = 0; i < 40; ++i) {
      // An open task blocks further invitations, so it is cleared each round; otherwise at most
      // one of the 40 could come.
      info->save_info->task_type = 0;
      windows->current_window = -1;
      if (c.doing == Doing::defence)
        ai->Defence(target);
      else
        ai->Attack(false, eng::Vector3::zero(), c.doing, 50, nullptr, false, 0);
      ASSERT_EQ(ai->squad.size(), 1u);
      EXPECT_EQ(std::count(ai->squad[0]->unit.begin(), ai->squad[0]->unit.end(), me), 0) << "the player is not sent";
      CallOff();
      // The task outlives the operation that brought it, so it can still be read after CallOff.
      if (info->save_info->task_type == 0) continue;
      ++invited;
      const ClassSaveInfo& t = *info->save_info;
      EXPECT_EQ(t.task_type, c.task);
      EXPECT_EQ(t.task_castle, target->index);
      EXPECT_EQ(t.task_info, std::string("Sir Hugh ") + c.help + " " + target->global_unit->name_text);
      const float d = eng::Vector3::Distance(me->transform()->position(), target->transform()->position());
      // The time grows with the straight distance. From z = -260 to near_town at 300 it is 560 /
      // 15 + 30 = 67.3, cut to 67; to the castle, 40 away, it is 32.
      EXPECT_EQ(t.task_time, static_cast<int>(d / 15 + 30));
      EXPECT_EQ(windows->current_window, 12);
      EXPECT_EQ(windows->help_text_0, "Sir Hugh ");
      EXPECT_EQ(windows->help_text_1, " " + target->global_unit->name_text);
    }
    EXPECT_GE(invited, c.lo);
    EXPECT_LE(invited, c.hi);
  }
  // A player who already has a task, or a clan without a warlord, brings none.
  me->global_unit->king = 0;
  // The king is back at 0 first, since the warlord case left 2, which alone would stop
  // invitations. With an even chance ten rounds would almost surely bring one if neither condition
  // held it back.
  for (bool has_task : {true, false}) {
    info->save_info->task_type = has_task ? 3 : 0;
    info->clan[1]->warlord = has_task ? warlord->index : -1;
    for (int i = 0; i < 10; ++i) {
      ai->Attack(false, eng::Vector3::zero(), Doing::attack, 50, nullptr, false, 0);
      CallOff();
    }
    EXPECT_EQ(info->save_info->task_type, has_task ? 3 : 0);
  }
}

}  // namespace BANNERET_UNIT
