// Battle set-up and spawning: mode, teams and options from stored settings and from a
// room's properties (bad ones fall back with a log line), the local player's unit list,
// bots' unit draws and shopping, and soldiers placed on the ground of their spawn area.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "battle/characters/ai/sc_bot.h"
#include "battle/game/manager/sc_game_internal.h"
#include "engine/net/room_server.h"
#include "round_fixture.h"

namespace BANNERET_UNIT {

using round_test::kClanA;
using round_test::kClanB;
using round_test::kClanC;

// Room fills the in-process network mirror and StartOnline loads the scene over it, so an online
// set-up runs here without a server. The tests call Room first, which puts the properties in place
// before the first frame runs.
class BattleSetupTest : public round_test::RoundTest {
 protected:
  // A room this client is the master of, with these properties.
  void Room(const eng::NetworkProperties& properties, int players = 1) {
    eng::NetworkRoom room;
    room.name = "r";
    room.properties = properties;
    std::vector<eng::NetworkPlayerPtr> list;
    // Actor numbers start at 1 and number 1 is the local player; with players = 2 the list is p1
    // (local) and p2 (remote).
    for (int i = 1; i <= players; ++i) {
      auto p = std::make_shared<eng::NetworkPlayer>();
      p->actor_number = i;
      p->nick_name = "p" + std::to_string(i);
      p->is_local = i == 1;
      list.push_back(p);
    }
    // The last argument is the master's actor number. It must equal the local player's number, 1,
    // for this client to make the master's decisions, such as adding bots.
    eng::NetworkMirror::EnterRoom(room, list, 1);
  }
  void StartOnline(EnumGameMod scene_mode) {
    Load(scene_mode);
    // The connected flag is set by hand between the load and the first frame, so that frame
    // already sets the battle up as an online one.
    game->connected = true;
    Frames(1, 0.02);
  }
  // Clans in the order of the team list. Comparing the whole vector checks the number of teams and
  // their order at once.
  std::vector<int> Clans() const {
    std::vector<int> c;
    for (const auto& t : game->team) c.push_back(t->clan);
    return c;
  }
};

TEST_F(BattleSetupTest, OfflineSettingsGiveModeTeamsAndOptions) {
  struct Case {
    const char* name;
    EnumGameMod scene_mode;
    std::map<std::string, int> stored;
    EnumGameMod mode;
    std::vector<int> clans;
    std::vector<std::string> names;  // team names follow their slot
  };
  // In the Standard row slot 1 holds clan 0 and yields no team, so the clans are 3 and 5, and the
  // second team is still called Green after slot 2, not Blue after its position. The battle rows
  // keep two teams even though their clan is 0.
  const Case cases[] = {
      {"no stored mode", EnumGameMod::Change, {}, EnumGameMod::Battle, {0, 0}, {"Red", "Blue"}},
      {"Standard, slots 3 0 5",
       EnumGameMod::Change,
       {{"game_mod", 1}, {"team_0", 3}, {"team_1", 0}, {"team_2", 5}},
       EnumGameMod::Standard,
       {3, 5},
       {"Red", "Green"}},
      {"campaign battle without slots", EnumGameMod::Battle, {}, EnumGameMod::Battle, {0, 0}, {"Red", "Blue"}},
      {"stored mode beyond the modes", EnumGameMod::Change, {{"game_mod", 40}}, EnumGameMod::Battle, {0, 0}, {"Red", "Blue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the runtime and the stored settings are wiped for each row; otherwise the Standard
    // row's game_mod and team keys would still be there when the next row loads.
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    for (const auto& [k, v] : c.stored) eng::Settings::SetInt(k, v);
    Load(c.scene_mode);
    Frames(1, 0.02);
    EXPECT_EQ(game->game_mod, c.mode);
    EXPECT_EQ(Clans(), c.clans);
    // The sizes must match before the loop below indexes the team list by the expected names.
    ASSERT_EQ(game->team.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(game->team[i]->team_name, c.names[i]);
    EXPECT_TRUE(game->start_game);
  }
  // The Standard case: slot 2's colour is entry 0 of the colours (the fixture reverses them).
}

// team_1 is not stored, so the second team comes from slot 2. With the colours reversed, going by
// position would give it colour 1 and going by slot gives colour 0, which tells the two apart.
TEST_F(BattleSetupTest, TeamsTakeTheColourOfTheirSlot) {
  eng::Settings::SetInt("game_mod", 1);
  eng::Settings::SetInt("team_0", 3);
  eng::Settings::SetInt("team_2", 5);
  Load(EnumGameMod::Change);
  Frames(1, 0.02);
  ASSERT_EQ(game->team.size(), 2u);
  EXPECT_EQ(game->team[0]->color, game->team_color[2]);  // slot 0 wears colour 2
  EXPECT_EQ(game->team[1]->color, game->team_color[0]);  // slot 2 wears colour 0
}

TEST_F(BattleSetupTest, RoomPropertiesGiveModeTeamsAndOptions) {
  // "i" packs three options split by bars: "3|2|False" becomes 3 horses, 2 catapults and no bows.
  // "gm" is the mode number, "b" the number of bots and "c0" to "c2" the clans of the slots.
  Room({{"i", std::string("3|2|False")}, {"a", 0}, {"gm", 2}, {"b", 3}, {"c0", 0}, {"c1", kClanC}, {"c2", kClanA}});
  // The bot limit comes from this client's stored settings, not from the room, so it is set apart
  // from the properties.
  eng::Settings::SetInt("max_bots", 8);
  StartOnline(EnumGameMod::Change);
  EXPECT_EQ(game->game_mod, EnumGameMod::BattleOfNations);
  EXPECT_EQ(game->horses, 3);
  EXPECT_EQ(game->catapults, 2);
  EXPECT_FALSE(game->bows);
  EXPECT_EQ(game->max_bots, 8);
  // Clan 0 cannot play online: the first team is slot 1's, named after it.
  EXPECT_EQ(Clans(), (std::vector<int>{kClanC, kClanA}));
  ASSERT_EQ(game->team.size(), 2u);
  EXPECT_EQ(game->team[0]->team_name, "Blue");
  // Three bots on the master client, teams 0, 1, 0.
  std::vector<int> bot_teams;
  // A record whose player flag is false is a bot. The list order is the order of joining the
  // teams, so the bots alternate and the third is back on team 0.
  for (const auto& pi : game->all_player_info)
    if (pi && !pi->player) bot_teams.push_back(pi->team);
  EXPECT_EQ(bot_teams, (std::vector<int>{0, 1, 0}));
}

TEST_F(BattleSetupTest, BadRoomPropertiesFallBackWithALogLine) {
  struct Case {
    const char* name;
    eng::NetworkProperties properties;
    const char* logged;
  };
  // The last column is a piece of the log line the bad value must cause, mostly the quoted
  // property key. The 2.5 row holds a float where the good rows hold an int, and it has to be
  // reported like a wrong number.
  const Case cases[] = {
      {"clan 99", {{"i", std::string("1|1|True")}, {"gm", 2}, {"b", 0}, {"c0", 99}, {"c1", kClanB}}, "clan 99"},
      {"mode -1", {{"i", std::string("1|1|True")}, {"gm", -1}, {"b", 0}, {"c0", kClanA}}, "\"gm\""},
      {"bots 10000", {{"i", std::string("1|1|True")}, {"gm", 2}, {"b", 10000}, {"c0", kClanA}}, "\"b\""},
      {"NaN texts",
       {{"i", std::string("NaN|x|y")}, {"gm", std::string("NaN")}, {"b", std::string("NaN")}, {"c0", std::string("NaN")}},
       "\"i\""},
      {"a float mode", {{"i", std::string("1|1|True")}, {"gm", 2.5f}, {"b", 0}, {"c0", kClanA}}, "\"gm\""},
      {"nothing at all", {}, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared together with the runtime and the room, so a line written for an earlier
    // row cannot satisfy the check of this one.
    eng::Runtime::Reset();
    eng::NetworkMirror::Reset();
    log.clear();
    Room(c.properties);
    StartOnline(EnumGameMod::BattleOfNations);
    EXPECT_TRUE(LogHas(c.logged)) << c.logged;
    // The checks give ranges, not exact fallbacks: a mode from 0 to Empty, 0 to 100 bots, and
    // clans that are above 0 and valid indexes into info->clan.
    EXPECT_GE(static_cast<int>(game->game_mod), 0);
    EXPECT_LE(static_cast<int>(game->game_mod), static_cast<int>(EnumGameMod::Empty));
    EXPECT_GE(game->bots, 0);
    EXPECT_LE(game->bots, 100);
    for (int clan : Clans()) {
      EXPECT_GT(clan, 0);
      EXPECT_LT(clan, static_cast<int>(info->clan.size()));
    }
    Frames(10, 0.02);  // the battle goes on
  }
}

TEST_F(BattleSetupTest, UnitListFollowsTeamGroupAndBows) {
  eng::Settings::SetInt("game_mod", 2);
  eng::Settings::SetInt("team_0", kClanA);
  eng::Settings::SetInt("team_1", kClanB);
  // The bows setting is stored as the text "False", unlike the mode and team settings, which are
  // integers.
  eng::Settings::SetString("bows", "False");
  Load(EnumGameMod::Change);
  Frames(1, 0.02);
  ASSERT_TRUE(game->player_info);
  // The set holds the clan's groups for this mode. A group is a list of entries, and an entry's
  // man is an index into the clan's units.
  const ClassClanGameMod* set = game_detail::ClanMode(info, kClanA, EnumGameMod::BattleOfNations);
  ASSERT_TRUE(set && !set->man.empty());
  const ClassClan& clan = *info->clan[kClanA];
  // The expected count is taken from the loaded content itself, so the test holds whatever number
  // of swordsmen the first group has.
  int swordsmen = 0;
  for (const auto& e : set->man[0]->man)
    if (clan.units[static_cast<size_t>(e->man)]->unit_type == EnumUnitType::swordsman) ++swordsmen;
  game->player_info->team = 0;
  game->LoadModUnits();
  EXPECT_EQ(static_cast<int>(game->player_units.size()), swordsmen);
  for (const auto& u : game->player_units) {
    EXPECT_EQ(u->clan, kClanA);
    EXPECT_EQ(clan.units[static_cast<size_t>(u->type)]->unit_type, EnumUnitType::swordsman);
  }
  // The second call must replace the list: if it appended, the size would be the swordsmen plus
  // the whole group instead of the group alone.
  game->bows = true;
  game->LoadModUnits();
  EXPECT_EQ(game->player_units.size(), set->man[0]->man.size());
  // A group number past the last one plays the last group.
  game->player_info->current_unit = 99;
  game->LoadModUnits();
  EXPECT_EQ(game->player_units.size(), set->man.back()->man.size());

  // With two teams the valid numbers are 0 and 1. The team count itself, 2, is the first number
  // out of range and leaves the player on -1, no team.
  game->SetTeam(static_cast<int>(game->team.size()));
  EXPECT_EQ(game->player_info->team, -1);
  game->SetTeam(1);
  EXPECT_EQ(game->player_info->team, 1);
}

// A group of two entries weighted 3 and 1, a bot in it, and the draws it makes.
class BotDrawTest : public BattleSetupTest {
 protected:
  void SetUp() override {
    BattleSetupTest::SetUp();
    eng::Settings::SetInt("game_mod", 2);
    eng::Settings::SetInt("team_0", kClanA);
    eng::Settings::SetInt("team_1", kClanB);
    Load(EnumGameMod::Change);
    Frames(1, 0.02);
    const ClassClan& clan = *info->clan[kClanA];
    // Takes the first swordsman and the first unit of another type, starting at index 1. Both stay
    // at -1 if nothing matches, which the two asserts below catch.
    for (int t = 1; t < static_cast<int>(clan.units.size()); ++t) {
      if (clan.units[static_cast<size_t>(t)]->unit_type == EnumUnitType::swordsman && sword < 0) sword = t;
      if (clan.units[static_cast<size_t>(t)]->unit_type != EnumUnitType::swordsman && archer < 0) archer = t;
    }
    ASSERT_GE(sword, 0);
    ASSERT_GE(archer, 0);
    group = std::make_shared<ClassCGMMans>();
    for (auto [type, weight] : {std::pair{sword, 3}, std::pair{archer, 1}}) {
      auto e = std::make_shared<ClassCGMMan>();
      e->man = type;
      e->procent = weight;
      group->man.push_back(e);
    }
    // The made-up group replaces the clan's groups for mode 2, the mode stored above, once the
    // battle is already set up. The tests keep the same group pointer, so changing a weight or a
    // shop list through it changes what the next draw or purchase sees.
    info->clan[kClanA]->game_mods->mod[2]->man = {group};
    // The last argument is false for a bot; the record joins team 0, whose clan owns the group
    // above.
    bot = network->AddPlayerInfo("bot", "0", false);
    bot->team = 0;
  }
  int sword = -1, archer = -1;
  std::shared_ptr<ClassCGMMans> group;
  sc_player_info* bot = nullptr;
};

TEST_F(BotDrawTest, DrawsFollowTheWeights) {
  int swords = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    bot->chosen = false;
    game->BotChooseUnit(*bot);
    if (bot->unit_type == sword) ++swords;
  }
  // Weights 3 and 1 give 3 / 4 = 0.75. Over 4000 draws the standard deviation is about 0.007, so a
  // margin of 0.03 leaves more than four deviations for chance.
  EXPECT_NEAR(static_cast<double>(swords) / kDraws, 0.75, 0.03);
  // With bows off the archer is never drawn, even when it weighs the most.
  group->man[1]->procent = 10;
  game->bows = false;
  for (int i = 0; i < 200; ++i) {
    game->BotChooseUnit(*bot);
    EXPECT_EQ(bot->unit_type, sword);
  }
}

TEST_F(BotDrawTest, EmptyDrawListsAndShopsAreRefused) {
  group->man[0]->procent = 0;
  group->man[1]->procent = 0;
  // The value -5 is a marker no draw can produce, so finding it afterwards shows that the refused
  // draw left the record alone.
  bot->unit_type = -5;
  game->BotChooseUnit(*bot);
  EXPECT_EQ(bot->unit_type, -5);
  EXPECT_TRUE(LogHas("offers no unit"));
  bot->money = 500;
  game->BotBuy(*bot);  // no shop sets: nothing happens
  EXPECT_EQ(bot->money, 500);
}

TEST_F(BotDrawTest, BotsBuyBetterArmourTheyCanAfford) {
  // A helmet of value 10 worn; offered helmets of value 150 and 90 for 100 each.
  auto item = [&](int value, int price) {
    auto o = std::make_shared<ClassObject>();
    o->type = 0;
    o->info = {static_cast<float>(value)};
    o->price = price;
    info->objects.push_back(o);
    return static_cast<int>(info->objects.size()) - 1;
  };
  const int worn = item(10, 0), strong = item(150, 100), fair = item(90, 100), plain = item(5, 10);
  // worn_value_index is the index of the worn object, not its armour value; the value is read from
  // that object's info.
  struct Case {
    int offered, money, worn_value_index;
    bool bought;
    int money_left;
  };
  const Case cases[] = {
      {strong, 120, worn, false, 120},  // 150 is not below ten times 10, and 120 is not above 500
      {fair, 120, worn, true, 20},
      {strong, 600, worn, true, 500},   // money to spare buys it anyway
      {plain, 600, worn, false, 600},   // not better
      {fair, 90, worn, false, 90},      // too dear
  };
  // The draw must come first: it gives the bot the unit whose armour is changed below and sets
  // current_type, the index of its entry in the group.
  game->BotChooseUnit(*bot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    // A purchase changes both the slot and the money, so each row sets them again.
    bot->unit->armor[0]->value = {c.worn_value_index};
    bot->money = c.money;
    group->man[static_cast<size_t>(bot->current_type)]->buy_armor = {std::make_shared<ClassInt>()};
    group->man[static_cast<size_t>(bot->current_type)]->buy_armor[0]->value = {c.offered};
    game->BotBuy(*bot);
    EXPECT_EQ(bot->unit->armor[0]->value[0], c.bought ? c.offered : c.worn_value_index);
    EXPECT_EQ(bot->money, c.money_left);
  }
  // A slot holding an item of value 0 is bought into only with money to spare.
  const int nothing = item(0, 0);
  // Ten times 0 is 0, so 90 fails the limit that let the same helmet through over a worn value of
  // 10. That leaves the rule for money above 500: 600 buys and 120 does not.
  for (auto [money, bought] : {std::pair{120, false}, std::pair{600, true}}) {
    bot->unit->armor[0]->value = {nothing};
    bot->money = money;
    group->man[static_cast<size_t>(bot->current_type)]->buy_armor[0]->value = {fair};
    game->BotBuy(*bot);
    EXPECT_EQ(bot->unit->armor[0]->value[0], bought ? fair : nothing) << money;
  }
}

TEST_F(BotDrawTest, RaceWeaponGoesWhereTheSecondWeaponIs) {
  game->game_mod = EnumGameMod::WeaponRace;
  info->clan[kClanA]->game_mods->mod[3]->man = {group};
  for (auto& e : group->man) e->weapon_race = {700, 701};
  // With no second weapon the race weapon, 700, goes into slot 4 and slot 5 stays 0. With second
  // weapon 55 it takes slot 5 instead, and slot 4 is emptied.
  for (auto [second, main_after, second_after] : {std::tuple{0, 700, 0}, std::tuple{55, 0, 700}}) {
    // The draw may pick either unit, so both get the same second weapon and the result does not
    // depend on chance.
    info->clan[kClanA]->units[static_cast<size_t>(sword)]->armor[5]->value = {second};
    info->clan[kClanA]->units[static_cast<size_t>(archer)]->armor[5]->value = {second};
    bot->chosen = false;
    game->BotChooseUnit(*bot);
    EXPECT_EQ(bot->unit->armor[4]->value[0], main_after);
    EXPECT_EQ(bot->unit->armor[5]->value[0], second_after);
  }
}

TEST_F(BotDrawTest, ABotSpawnsOnTheGroundOfItsArea) {
  game->round_condition = EnumRoundCondition::none;  // no round machine spawning of its own
  game->SpawnUnit(bot);
  sc_man* m = bot->script_man.get();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->team, 0);
  EXPECT_TRUE(m->script_bot);
  EXPECT_EQ(m->player_info.get(), bot);
  EXPECT_FALSE(bot->death);
  const eng::Vector3 at = m->transform()->position();
  const sc_area* rect = dynamic_cast<const sc_area*>(game->game_setting->spawn_area[0]->area[0].get());
  EXPECT_TRUE(rect->Contains(at));
  // The height is compared with the terrain under the same point, within 0.2, so a soldier left in
  // the air or sunk into a slope fails.
  EXPECT_NEAR(at.y, eng::Runtime::Get().FindObjectOfType<eng::Terrain>()->SampleHeight(at), 0.2f);
}

TEST_F(BattleSetupTest, SpawnMeInACustomBattlePlacesNobody) {
  Load(EnumGameMod::CustomBattle);
  Frames(1, 0.02);
  auto* pi = network->AddPlayerInfo("me", "1", true);
  pi->team = 0;
  // Counted after the record is added and right before SpawnMe, so a difference could come from
  // that call alone. The record is still marked chosen and buyed although no soldier appears.
  const size_t soldiers = game->man.size();
  game->SpawnMe();
  EXPECT_EQ(game->man.size(), soldiers);
  EXPECT_TRUE(pi->chosen);
  EXPECT_TRUE(pi->buyed);
}

TEST_F(BattleSetupTest, OnlineTheLocalSoldierIsOursAndABotsTheRooms) {
  Room({{"i", std::string("0|0|True")}, {"gm", 2}, {"b", 0}, {"c0", kClanA}, {"c1", kClanB}});
  StartOnline(EnumGameMod::BattleOfNations);
  // Apart from clan, place and team, the two calls differ in one flag: true makes the local
  // player's soldier, false a bot.
  sc_man* mine = game->CreateUnit(nullptr, kClanA, 1, {0, 5, -30}, {}, true, 0, nullptr, 0, true, false);
  sc_man* bot = game->CreateUnit(nullptr, kClanB, 1, {0, 5, 30}, {}, false, 1, nullptr, 0, true, false);
  ASSERT_TRUE(mine && bot) << ::testing::PrintToString(log);
  auto* mine_view = mine->gameObject()->GetComponent<eng::NetworkView>();
  auto* bot_view = bot->gameObject()->GetComponent<eng::NetworkView>();
  ASSERT_TRUE(mine_view && bot_view);
  EXPECT_EQ(mine_view->owner_actor, 1);
  // Owner 0 is the room itself, while 1 is our own actor number.
  EXPECT_EQ(bot_view->owner_actor, 0);
  // The bot was created second, so this also shows that making a bot does not replace the local
  // soldier.
  EXPECT_EQ(game->script_man.get(), mine);
  EXPECT_TRUE(mine->player);
  EXPECT_FALSE(mine->script_bot);
  EXPECT_TRUE(bot->script_bot);
}

// The same set-up over the room server in this process: our client hosts a room whose
// properties the menu wrote, then loads the battle.
class BattleSetupOnlineTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    server = std::make_unique<eng::net::RoomServer>();
    // Port 0 lets the system pick a free port; the test asks the server which one it got.
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
  }
  void TearDown() override {
    // The client leaves first and gets two frames to process it. The server is stopped last, so it
    // outlives everything that may still talk to it.
    eng::Network::Disconnect();
    Frames(2, 0.02);
    RoundTest::TearDown();
    server->Stop();
  }
  std::unique_ptr<eng::net::RoomServer> server;
};

TEST_F(BattleSetupOnlineTest, AHostedRoomGivesModeTeamsAndRoomOwnedBots) {
  eng::Network::SetNickName("Host");
  ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
  // The server runs in its own thread and answers some frames later, so every step of joining is
  // waited for before the next one is taken.
  ASSERT_TRUE(FramesUntil([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
  eng::RoomOptions options;
  options.properties = {{"i", std::string("2|1|True")}, {"a", 0}, {"gm", 2}, {"b", 2}, {"c0", kClanA}, {"c1", kClanB}};
  ASSERT_TRUE(eng::Network::CreateRoom("Hall", options));
  ASSERT_TRUE(FramesUntil([] { return eng::Network::InRoom(); }));

  Load(EnumGameMod::Change);
  // Nothing sets connected by hand here; the battle has to find the room itself, and create_game
  // marks the end of its set-up.
  ASSERT_TRUE(FramesUntil([&] { return game->create_game; }));
  EXPECT_TRUE(game->connected);
  EXPECT_EQ(game->game_mod, EnumGameMod::BattleOfNations);
  std::vector<int> clans;
  for (const auto& t : game->team) clans.push_back(t->clan);
  EXPECT_EQ(clans, (std::vector<int>{kClanA, kClanB}));
  EXPECT_EQ(game->horses, 2);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  // Our own record belongs to us, the bots' to the room; the server numbers their views.
  int bots = 0, ours = 0;
  // Waits until every record has a view number of 1000 or more and there are three records, our
  // own and two bots. The size check keeps an empty list from ending the wait, and the loop after
  // it can use the records and views without null checks.
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& pi : game->all_player_info) {
      auto* view = pi ? pi->gameObject()->GetComponent<eng::NetworkView>() : nullptr;
      if (!view || view->view_id < 1000) return false;
    }
    return game->all_player_info.size() == 3;
  }));
  for (const auto& pi : game->all_player_info) {
    auto* view = pi->gameObject()->GetComponent<eng::NetworkView>();
    if (pi->player) {
      ++ours;
      EXPECT_EQ(view->owner_actor, eng::Network::LocalPlayer()->actor_number);
    } else {
      ++bots;
      EXPECT_EQ(view->owner_actor, 0);
    }
  }
  EXPECT_EQ(ours, 1);
  EXPECT_EQ(bots, 2);
}

}  // namespace
