// The participant record: joining the battle manager, the owner's respawn wait by mode,
// experience by mode, the state stream, and its remote calls: the round calls from the
// owner or the master, moderation only from the master and only on this client's own
// record, parameters asked once and answered only to the asker.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "data/functions.h"
#include "data/records/world.h"
#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "engine/net/room_client.h"
#include "engine/platform/device.h"
#include "menu/online/sc_net_work.h"

namespace BANNERET_UNIT {

// Drives participant records by hand against a faked network: Record builds one, Join puts this
// client into a three-player room, Call plays an incoming remote call from a chosen player, and
// Sent returns and empties the queue of outgoing ones. Most networked tests therefore run Join,
// Record, a frame, and then a bare Sent() that throws away the calls made at start-up, so later
// checks see just what the tested step sent. Killer, victim, clan 1 and the mode settings are
// rebuilt for each test.
class ParticipantsTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    game->SetEnabled(false);  // no round machine: the records are driven by hand
    // One settings object for each of modes 0 to 11, the same range the clan's loop below covers,
    // so a test can switch game_mod freely.
    game->game_mod_info.resize(12);
    for (auto& m : game->game_mod_info) {
      m = std::make_shared<ClassGameModInfo>();
      m->spawn_timer = 5;
      m->max_money = 1000;
      m->start_money = 300;
      m->money_for_kill = 50;
      // Indexed by the group or race weapon the record is at: unit 1 in BattleOfNations needs 200,
      // weapon 2 in WeaponRace needs 300.
      m->experience_max = {100, 200, 300};
    }
    game->team[0]->clan = 1;
    // Clan 1 plays two soldier groups in every progression mode; its first entry races with
    // a sword, a spear and the sword again.
    info->clan.resize(2);
    info->clan[1] = std::make_shared<ClassClan>();
    info->clan[1]->game_mods = std::make_shared<ClassClanGameMods>();
    for (int mode = 0; mode < 12; ++mode) {
      auto entry = std::make_shared<ClassClanGameMod>();
      entry->mod = static_cast<EnumGameMod>(mode);
      for (int g = 0; g < 2; ++g) {
        auto group = std::make_shared<ClassCGMMans>();
        auto man = std::make_shared<ClassCGMMan>();
        // The sword stands at both ends, so the race has to advance by position and not by kind of
        // weapon: index 2 is the last step.
        man->weapon_race = {combat_test::kSword, combat_test::kSpear, combat_test::kSword};
        group->man.push_back(man);
        entry->man.push_back(group);
      }
      info->clan[1]->game_mods->mod.push_back(entry);
    }
    killer = Soldier("killer", 0, {0, 0, 0}, 0);
    victim = Soldier("victim", 1, {0, 0, 1}, 180);
  }
  void TearDown() override {
    // The mirror's state is shared by the whole process, so a room joined in one test would
    // otherwise still be there in the next.
    eng::NetworkMirror::Reset();
    CombatTest::TearDown();
  }

  // A record as the template makes it: its fields, then its creation; a view owned by
  // `owner` (0 the room) unless it is negative.
  sc_player_info* Record(bool human, int owner = -1) {
    eng::Object* o = Make(human ? "human" : "bot");
    // Inactive while the view, player and script_game are put in place, since the record's
    // creation reads them once the object becomes active.
    o->SetActive(false);
    auto* r = o->AddComponent<sc_player_info>();
    if (owner >= 0) o->AddComponent<eng::NetworkView>()->owner_actor = owner;
    r->player = human;
    r->script_game = game;
    o->SetActive(true);
    return r;
  }
  // The connection logic and the profile on "Game", with a menu scene to go back to.
  sc_net_work* Network() {
    // A kick leads to the scene named by the profile's current mod, so that name has to be
    // registered for the change of scene to be observable.
    eng::SceneManager::Register("ParticipantsTestMenu", [] {});
    eng::Object* s = Make("InfoSimple");
    s->SetActive(false);
    profile = s->AddComponent<sc_info_simple>();
    profile->mod.push_back(std::make_shared<ClassMenuMod>());
    profile->mod[0]->scene = {"ParticipantsTestMenu"};
    s->SetActive(true);
    profile->current_mod = static_cast<EnumMod>(0);
    auto* n = game->gameObject()->AddComponent<sc_net_work>();
    game->script_network = n;
    game->script_info_simple = profile;
    return n;
  }
  // Each entry reads "method to target (number of arguments)", for example "RequestParamsNet to 3
  // (1)". Reading also clears the queue, so a second call reports just what was sent in between.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls())
      out.push_back(c.method + " to " + std::to_string(c.target_actor) + " (" + std::to_string(c.args.size()) + ")");
    eng::detail::OutgoingCalls().clear();
    return out;
  }
  static void Call(eng::Component* c, const std::string& method, std::vector<eng::Value> args, int sender) {
    // The sender is looked up among the room's players, so Join has to come first.
    eng::detail::RunCall(c->gameObject(), method, std::span<const eng::Value>(args), eng::Network::FindPlayer(sender));
  }
  // We are player 1 of players 1 to 3; `master` is the room's master.
  void Join(int master) {
    // Join before making a record whose view matters: a record that starts outside a room drops
    // its view.
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false), Player(3, false)}, master);
  }

  sc_info_simple* profile = nullptr;
  sc_man* killer = nullptr;
  sc_man* victim = nullptr;
};

TEST_F(ParticipantsTest, ARecordJoinsTheBattleManagerOnceAndOfflineLosesItsView) {
  game->platform = EnumPlatform::ios;
  sc_player_info* r = Record(true, 0);
  Frames(1);
  ASSERT_EQ(game->all_player_info.size(), 1u);
  EXPECT_EQ(game->all_player_info[0].get(), r);
  EXPECT_EQ(r->platform, static_cast<int>(EnumPlatform::ios));
  EXPECT_EQ(r->NetView(), nullptr);
  EXPECT_EQ(r->GetComponent<eng::NetworkView>(), nullptr);
  // Without a view the remote calls run here.
  r->StartRound();
  // StartRound clears this flag, so finding it false afterwards proves that the call ran here at
  // once, and the empty queue shows that nothing was sent.
  r->buyed = true;
  r->StartRound();
  EXPECT_FALSE(r->buyed);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ParticipantsTest, ACopyOfAnotherClientsRecordAsksItsOwnerOnceAndKeepsItsPlatform) {
  Join(2);
  game->platform = EnumPlatform::ios;
  sc_player_info* copy = Record(true, 3);
  sc_player_info* ours = Record(true, 1);
  // Three frames, so that a request repeated on each frame would show up as more than one entry.
  Frames(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{"RequestParamsNet to 3 (1)"});
  // Player 3 has not answered yet, so the copy keeps the default and does not take this machine's
  // platform, as our own record does.
  EXPECT_EQ(copy->platform, 0);
  EXPECT_EQ(ours->platform, static_cast<int>(EnumPlatform::ios));
  EXPECT_NE(copy->NetView(), nullptr);
}

// Each case runs one frame on a fresh bot record without a view, which this client therefore runs
// itself. The 5 in the second case is the mode's spawn_timer from SetUp.
TEST_F(ParticipantsTest, TheRespawnWaitRunsInTheModesThatRespawn) {
  struct Case {
    const char* what;
    EnumGameMod mode;
    EnumRoundCondition round;
    int team;
    float timer;
    bool ready;       // before
    float want_timer;
    bool want_ready, want_death;
  } cases[] = {
      {"the wait ends", EnumGameMod::BattleOfNations, EnumRoundCondition::play, 0, 0.05f, false, 0, true, false},
      {"a dead participant starts waiting", EnumGameMod::WeaponRace, EnumRoundCondition::play, 1, 0, false, 5, false,
       true},
      {"ready stays ready", EnumGameMod::OneKick, EnumRoundCondition::play, 0, 0, true, 0, true, false},
      {"standard waits for the next round", EnumGameMod::Standard, EnumRoundCondition::play, 0, 0.05f, false, 0.05f,
       false, false},
      {"nor in a field battle", EnumGameMod::Battle, EnumRoundCondition::play, 0, 0.05f, false, 0.05f, false, false},
      {"nor while buying", EnumGameMod::BattleOfNations, EnumRoundCondition::buy, 0, 0.05f, false, 0.05f, false,
       false},
      {"nor for a spectator", EnumGameMod::BattleOfNations, EnumRoundCondition::play, -1, 0.05f, false, 0.05f, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc_player_info* r = Record(false);
    game->game_mod = c.mode;
    game->round_condition = c.round;
    r->team = c.team;
    r->spawn_timer = c.timer;
    r->ready = c.ready;
    // The 0.1 s step is longer than the 0.05 s left, so a running wait stops at exactly 0 and not
    // at -0.05, and sets ready. Where no wait runs, 0.05 stays untouched.
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(r->spawn_timer, c.want_timer);
    EXPECT_EQ(r->ready, c.want_ready);
    EXPECT_EQ(r->death, c.want_death);
    eng::Destroy(r->gameObject());
  }
}

TEST_F(ParticipantsTest, TheOwnerKeepsTheExperienceNeededTheAdminFlagAndTheSoldiersSummary) {
  Join(1);
  game->game_mod = EnumGameMod::BattleOfNations;
  game->round_condition = EnumRoundCondition::play;
  sc_player_info* r = Record(true, 1);
  sc_player_info* copy = Record(true, 2);
  r->current_unit = 1;
  r->SetSpawnTimer(10);
  killer->SetPlayerInfo(r);
  Frames(1);  // the soldier sets himself up
  // Set after the frame in which the soldier sets himself up, so that his setup cannot overwrite
  // them; the next frame builds the summary from them.
  killer->armor = 12.5f;
  killer->health = 80;
  Frames(1);
  // Entry 1 of {100, 200, 300}, because current_unit is 1.
  EXPECT_EQ(r->experience_max, 200);
  EXPECT_TRUE(r->admin);
  EXPECT_EQ(r->man_info, "l-1 h-80 ar-12.5");
  EXPECT_EQ(copy->experience_max, 0);  // the owner streams its own
  // The admin flag follows the room's master: once player 2 takes over, our record loses it on the
  // next frame.
  eng::NetworkMirror::SetMasterClient(2);
  Frames(1);
  EXPECT_FALSE(r->admin);
}

// Traces: a bot's 30 doubles to 60 and gains 10, giving 70. In the race 95 + 10 passes 100, so
// weapon 1 starts with the 5 left over and a new limit of 200. On reaching the last step the rest
// is dropped and the bar is full: 190 + 20 passes 200, giving 300 of 300. At the last group the
// 500 is not added, yet a bot's 40 still becomes 80.
TEST_F(ParticipantsTest, ExperienceMovesTheParticipantOnByMode) {
  struct Case {
    const char* what;
    EnumGameMod mode;
    bool human;
    int unit, weapon, experience, experience_max;
    int amount;
    int want_unit, want_weapon, want_experience, want_experience_max;
  } cases[] = {
      {"a bot's stored experience doubles first", EnumGameMod::BattleOfNations, false, 0, 0, 30, 100, 10, 0, 0, 70,
       100},
      {"a human's does not", EnumGameMod::BattleOfNations, true, 0, 0, 30, 100, 10, 0, 0, 40, 100},
      {"the next group, full at the last", EnumGameMod::Mercenaries, true, 0, 0, 95, 100, 10, 1, 0, 200, 200},
      {"the last group keeps it", EnumGameMod::BattleOfNations, true, 1, 0, 40, 200, 500, 1, 0, 40, 200},
      {"but a bot's still doubles", EnumGameMod::BattleOfNations, false, 1, 0, 40, 200, 500, 1, 0, 80, 200},
      {"the next weapon of the race", EnumGameMod::WeaponRace, true, 0, 0, 95, 100, 10, 0, 1, 5, 200},
      {"the race's last weapon is full", EnumGameMod::WeaponRace, true, 0, 1, 190, 200, 20, 0, 2, 300, 300},
      {"past the race nothing", EnumGameMod::WeaponRace, true, 0, 2, 10, 300, 500, 0, 2, 10, 300},
      {"other modes keep it", EnumGameMod::CaptureFlag, true, 0, 0, 30, 100, 500, 0, 0, 30, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->game_mod = c.mode;
    sc_player_info* r = Record(c.human);
    r->current_unit = c.unit;
    r->current_weapon = c.weapon;
    r->experience = c.experience;
    r->experience_max = c.experience_max;
    // The second argument says whether the experience comes from a kill, which matters for money
    // and not for the progress checked here.
    r->AddExperience(c.amount, false);
    EXPECT_EQ(r->current_unit, c.want_unit);
    EXPECT_EQ(r->current_weapon, c.want_weapon);
    EXPECT_EQ(r->experience, c.want_experience);
    EXPECT_EQ(r->experience_max, c.want_experience_max);
    eng::Destroy(r->gameObject());
  }
}

TEST_F(ParticipantsTest, TheRaceWeaponGoesToTheSoldierAndOneKickHeals) {
  game->game_mod = EnumGameMod::WeaponRace;
  sc_player_info* r = Record(true);
  killer->SetPlayerInfo(r);
  r->experience_max = 100;
  // Reaching the limit exactly is enough to move on: 100 of 100 gives race index 1, the spear,
  // which is added at the end of the soldier's weapons and taken in hand.
  r->AddExperience(100, true);
  ASSERT_EQ(r->current_weapon, 1);
  EXPECT_EQ(killer->weapon.back()->index, combat_test::kSpear);
  EXPECT_EQ(killer->current_weapon, killer->weapon.back());

  game->game_mod = EnumGameMod::OneKick;
  killer->health = 3;
  // One point that is not from a kill is enough to bring the soldier from 3 back to full health.
  r->AddExperience(1, false);
  EXPECT_EQ(killer->health, killer->health_max);
}

TEST_F(ParticipantsTest, KillsPayMoneyInTheBuyingModes) {
  game->game_mod = EnumGameMod::Standard;
  sc_player_info* bot = Record(false);
  bot->AddExperience(3, false);  // only kills pay
  EXPECT_EQ(bot->money, 0);
  bot->AddExperience(3, true);
  // The amount is multiplied by money_for_kill: 3 x 50 = 150. The next call would bring 150 + 100
  // x 50 = 5150, which is cut to max_money, 1000.
  EXPECT_EQ(bot->money, 150);
  bot->AddExperience(100, true);  // up to the mode's cap
  EXPECT_EQ(bot->money, 1000);

  // The local participant's money shows its line.
  game->game_mod = EnumGameMod::Dynamic;
  sc_player_info* me = Record(true);
  me->player_controll = true;
  game->player_info = me;
  me->AddExperience(2, true);
  EXPECT_EQ(me->money, 100);
  ASSERT_FALSE(game->all_log.empty());
  EXPECT_EQ(game->all_log.back()->text, "+100");
}

TEST_F(ParticipantsTest, TheBattleManagerBooksHitsKillsAndDeathsOnTheRecords) {
  game->game_mod = EnumGameMod::BattleOfNations;
  game->team[0]->clan = 1;
  sc_player_info* attacker = Record(true);
  sc_player_info* dead = Record(false);
  dead->team = 1;
  killer->SetPlayerInfo(attacker);
  victim->SetPlayerInfo(dead);
  victim->unit->level = 2;
  // High enough that the 18 points earned below do not move the attacker on to the next group,
  // which would change the experience being checked.
  attacker->experience_max = 100;
  game->DamageMan(victim, killer, 10, 4);  // a hit
  EXPECT_EQ(attacker->experience, 4);
  // DamageMan tells a kill from a hit by this flag, so it has to be set before the call. DamageMan
  // books the attacker's side and DamageManAll, below, the victim's.
  victim->death = true;
  game->DamageMan(victim, killer, 10, 0);  // the kill: level x 7
  EXPECT_EQ(attacker->experience, 4 + 14);
  EXPECT_EQ(attacker->kills, 1);
  game->DamageManAll(victim, 10);
  EXPECT_TRUE(dead->death);
  EXPECT_EQ(dead->deaths, 1);
  EXPECT_FLOAT_EQ(dead->spawn_timer, 5);
  // The link is cut on one side: the fallen soldier still knows whose he was, while the record is
  // free to take a new soldier.
  EXPECT_EQ(victim->player_info.get(), dead);
  EXPECT_EQ(dead->script_man.get(), nullptr);

  // Another machine's soldier: its owner books the death.
  Join(1);
  // We are player 1 and the master, but the soldier's view belongs to player 2. Being master does
  // not make his death ours to book.
  GiveView(victim, 2);
  dead->death = false;
  game->DamageManAll(victim, 10);
  EXPECT_FALSE(dead->death);
}

TEST_F(ParticipantsTest, TheStreamCarriesTheScoresAndRefusesATeamTheBattleLacks) {
  sc_player_info* from = Record(true);
  from->team = 1;
  from->money = 250;
  from->kills = 4;
  from->deaths = 2;
  from->death = true;
  from->admin = true;
  eng::NetworkStream out(true);
  from->OnSerializeNetworkView(out);
  // The six are team, money, kills, deaths, death and admin; a field added to the stream has to be
  // added here as well.
  ASSERT_EQ(out.count(), 6u);

  sc_player_info* to = Record(true);
  eng::NetworkStream in(out.values());
  to->OnSerializeNetworkView(in);
  EXPECT_EQ(to->team, 1);
  EXPECT_EQ(to->money, 250);
  EXPECT_EQ(to->kills, 4);
  EXPECT_EQ(to->deaths, 2);
  EXPECT_TRUE(to->death);
  EXPECT_TRUE(to->admin);

  // Valid indexes are 0 and 1. Just the team is refused: the rest of the same packet is still
  // applied, so kills goes to 5 while team stays 1.
  from->team = 2;  // the battle has two teams
  from->kills = 5;
  eng::NetworkStream bad(true);
  from->OnSerializeNetworkView(bad);
  eng::NetworkStream bad_in(bad.values());
  to->OnSerializeNetworkView(bad_in);
  EXPECT_EQ(to->team, 1);
  EXPECT_EQ(to->kills, 5);
  EXPECT_TRUE(LogHas("team 2 refused"));
}

TEST_F(ParticipantsTest, ModerationFromAClientThatIsNotTheMasterIsIgnored) {
  Network();
  Join(2);
  // Held by a Ref, which reads as empty once the record is destroyed; a plain pointer could not
  // show that a kick or DestroyObjectNet had gone through.
  eng::Ref<sc_player_info> me = Record(true, 1);
  me->player_controll = true;
  killer->SetPlayerInfo(me.get());
  Frames(1);
  Sent();
  // The master is player 2 and every call here comes from player 3. All of them go to the same
  // record, so one call carried out would show in the checks after the loop.
  for (const char* method :
       {"KickNet", "BanNet", "BanForeverNet", "UnBanNet", "KillNet", "DestroyObjectNet", "RestartNet", "ResetNet"}) {
    SCOPED_TRACE(method);
    std::vector<eng::Value> args;
    if (std::string(method) == "RestartNet") args = {eng::Value(4.0f)};
    Call(me.get(), method, args, 3);
    ASSERT_TRUE(me);  // a kick carried out would have ended the scene
  }
  Call(me.get(), "BanMinNet", {eng::Value(10)}, 3);
  Frames(1);
  ASSERT_TRUE(me);
  EXPECT_TRUE(eng::Network::InRoom());
  EXPECT_FALSE(profile->prifile_info->ban);
  EXPECT_FALSE(profile->prifile_info->ban_forever);
  EXPECT_EQ(profile->prifile_info->ban_min, 0);
  EXPECT_EQ(killer->health, 100);
  EXPECT_FALSE(me->death);
  EXPECT_TRUE(LogHas("KickNet from player 3 dropped: not the master client"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ParticipantsTest, TheMastersModerationActsOnThisClientsOwnRecordOnly) {
  Network();
  Join(2);
  sc_player_info* me = Record(true, 1);
  me->player_controll = true;
  sc_player_info* bot = Record(false, 0);
  killer->SetPlayerInfo(me);
  victim->SetPlayerInfo(bot);
  Frames(1);
  Sent();
  // A fixed clock makes the start of the ban predictable: ban_time has to equal what GetMinuts
  // gives for the same day, hour and minute.
  eng::Device::Headless::SetClock({2024, 5, 3, 14, 0, 0});
  Call(bot, "BanNet", {}, 2);  // a bot's record belongs to the master, not to us
  EXPECT_FALSE(profile->prifile_info->ban);
  Call(me, "BanMinNet", {eng::Value(10)}, 2);
  EXPECT_EQ(profile->prifile_info->ban_min, 10);
  EXPECT_EQ(profile->prifile_info->ban_time, Functions::GetMinuts(3, 14, 0));
  Call(me, "BanForeverNet", {}, 2);
  EXPECT_TRUE(profile->prifile_info->ban_forever);
  // The permanent ban is also written to the settings, not just to the profile in memory.
  EXPECT_EQ(eng::Settings::GetInt("ban"), 1);
  // Unlike BanNet above, KillNet from the master does act on a bot's record, and it kills the
  // soldier linked to it.
  Call(bot, "KillNet", {}, 2);
  EXPECT_TRUE(victim->death);
  // A second record of ours takes the destruction, because the first is still needed for the kick.
  // The kick comes last since it leaves the battle's scene.
  eng::Ref<sc_player_info> spare = Record(true, 1);
  Call(spare.get(), "DestroyObjectNet", {}, 2);
  Frames(1);
  EXPECT_FALSE(spare);
  Call(me, "KickNet", {}, 2);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "ParticipantsTestMenu");
}

TEST_F(ParticipantsTest, SendingModerationNeedsTheRightOnThisClient) {
  sc_net_work* network = Network();
  sc_player_info* other = Record(true);
  other->profile_name = "Ann";
  other->profile_id = "ann-id";
  other->Ban();  // not an administrator: nothing
  other->BanForever();
  EXPECT_FALSE(other->banned);
  EXPECT_TRUE(network->ban_list.empty());
  // Outside a room this flag alone gives the right to ban: Ban then marks the record and lists its
  // profile_id, and UnBan takes the entry out again.
  network->admin = true;
  other->Ban();
  EXPECT_TRUE(other->banned);
  ASSERT_EQ(network->ban_list.size(), 1u);
  EXPECT_EQ(network->ban_list[0]->id, "ann-id");
  other->UnBan();
  EXPECT_TRUE(network->ban_list.empty());

  // A timed ban only from the master.
  Join(2);
  sc_player_info* copy = Record(true, 3);
  Frames(1);
  Sent();
  // network->admin is still true here, so the refusal comes from player 2 being the master. After
  // the change of master the same call marks the copy and goes to its owner, player 3, with the
  // minutes as its one argument.
  copy->BanMin(5);
  EXPECT_FALSE(copy->banned);
  EXPECT_TRUE(Sent().empty());
  eng::NetworkMirror::SetMasterClient(1);
  copy->BanMin(5);
  EXPECT_TRUE(copy->banned);
  EXPECT_EQ(Sent(), std::vector<std::string>{"BanMinNet to 3 (1)"});
}

TEST_F(ParticipantsTest, OnlyTheOwnerAnswersForItsParametersAndOnlyToTheAsker) {
  Join(2);
  sc_player_info* ours = Record(true, 1);
  ours->profile_name = "Me";
  sc_player_info* copy = Record(true, 3);
  Frames(1);
  Sent();
  // The argument names who wants the answer and has to match the sender. Player 2 asking for
  // player 2 gets the five parameters; player 3 asking in player 2's name gets nothing.
  Call(ours, "RequestParamsNet", {eng::Value(eng::Network::FindPlayer(2))}, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{"SendParamsNet to 2 (5)"});
  Call(ours, "RequestParamsNet", {eng::Value(eng::Network::FindPlayer(2))}, 3);  // for someone else
  Call(copy, "RequestParamsNet", {eng::Value(eng::Network::FindPlayer(2))}, 2);  // not ours to answer
  EXPECT_TRUE(Sent().empty());

  // The cases run in order on one copy, so the second expects the platform 2 left by the first.
  // The name is the same throughout, so it is the platform that shows whether a call was taken:
  // the 1 from player 2 is ignored, and the unknown 7 from the owner becomes 0.
  struct Case {
    const char* what;
    int sender, avatar, platform;
    std::string want_name;
    int want_platform;
  } cases[] = {
      {"from the owner", 3, 0, 2, "Ann", 2},
      {"from another", 2, 0, 1, "Ann", 2},
      {"an unknown platform", 3, 0, 7, "Ann", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Call(copy, "SendParamsNet",
         {eng::Value(std::string("Ann")), eng::Value(std::string("ann-id")), eng::Value(true), eng::Value(c.avatar),
          eng::Value(c.platform)},
         c.sender);
    EXPECT_EQ(copy->profile_name, c.want_name);
    EXPECT_EQ(copy->platform, c.want_platform);
  }
  EXPECT_TRUE(copy->player);
  EXPECT_EQ(copy->profile_id, "ann-id");
}

}  // namespace
