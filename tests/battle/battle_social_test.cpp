// The battle manager's social side: votes decided by the master at half the room, the kills
// list and its icons, chat lines that show the player's markup as written, bots from the
// player list walking the teams, the information log, the team lists and the
// administrator marker.
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

#include "battle/siege/sc_siege.h"
#include "combat_fixture.h"
#include "engine/assets/resources.h"
#include "engine/gui/rich_text.h"
#include "engine/io/paths.h"
#include "engine/net/room_client.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "menu/widgets/ui_feeds.h"
#include "support/army_content.h"

namespace BANNERET_UNIT {

// Runs the battle manager without a server: calls it would send are read from the outgoing queue,
// and calls from other players are handed to it directly with a chosen sender.
class BattleSocialTest : public combat_test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    game->start_game = game->create_game = game->start_mod_all = true;  // no set-up of its own
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // the generated participant template
    eng::Resources::Clear();
    network = game->gameObject()->AddComponent<sc_net_work>();
    game->script_network = network;
    input->list_info = Make("info", input->transform())->AddComponent<ui_info>();
    input->list_kills = Make("kills", input->transform())->AddComponent<ui_kills_list>();
    // Team 0 is red and team 1 blue; the kills list test reads these colours back.
    for (int t = 0; t < 2; ++t) {
      game->team[static_cast<size_t>(t)]->color = std::make_shared<ClassTeamColor>();
      game->team[static_cast<size_t>(t)]->color->color = t ? eng::Color::blue() : eng::Color::red();
    }
    game->game_mod = EnumGameMod::BattleOfNations;
  }
  void TearDown() override {
    // The room, the loaded resources and the content directory are shared by the whole process, so
    // they are put back before the next test.
    eng::NetworkMirror::Reset();
    eng::Resources::Clear();
    eng::SetContentDir({});
    CombatTest::TearDown();
  }
  // We are player 1, the master, of `players`.
  static void Room(int players, int master = 1) {
    std::vector<eng::NetworkPlayerPtr> list;
    for (int i = 1; i <= players; ++i) list.push_back(Player(i, i == 1));
    // Leaves the room of an earlier row before entering the new one. Player 1 is the local one in
    // either case; passing master 2 turns this client into an ordinary member.
    eng::NetworkMirror::Reset();
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom(list, master);
  }
  // A participant whose record belongs to player `owner`.
  sc_player_info* Record(int owner, const std::string& name) {
    eng::Object* o = Make(name);
    // The object stays inactive until the owner, name and player flag are filled in, so whatever
    // runs on activation finds a complete record.
    o->SetActive(false);
    auto* r = o->AddComponent<sc_player_info>();
    o->AddComponent<eng::NetworkView>()->owner_actor = owner;
    r->profile_name = name;
    r->player = true;
    o->SetActive(true);
    return r;
  }
  // Turns the queued calls into lines such as "BanMinNet to 2 10": method, target actor, then the
  // integer arguments. Arguments of other types are left out.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls()) {
      std::string line = c.method + " to " + std::to_string(c.target_actor);
      for (const auto& a : c.args)
        if (const int* i = std::get_if<int>(&a)) line += " " + std::to_string(*i);
      out.push_back(line);
    }
    // Emptying the queue makes the next call return just what was sent since; tests also call Sent
    // and drop the result to discard calls made during their preparation.
    eng::detail::OutgoingCalls().clear();
    return out;
  }
  // The call carries no arguments: who voted is known from the sender alone.
  void YesFrom(int sender) {
    eng::detail::RunCall(game->gameObject(), "VotePlusNet", {}, eng::Network::FindPlayer(sender));
  }
  static eng::AssetRef<eng::Texture> Texture() {
    // Two by two pixels of four bytes make the 16 bytes. Each call creates a separate texture, so
    // tests can tell icons apart by comparing references.
    return eng::Resources::CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  }

  sc_net_work* network = nullptr;
};

// ---- votes ----

TEST_F(BattleSocialTest, AVoteDecidesAtHalfTheRoomInRoomsOfFourOrMore) {
  // Half is rounded down: 4 players need 2 votes and 7 need 3, as 7 / 2 = 3. In a room of 3 even
  // three votes decide nothing.
  struct Case {
    int players, yes;
    bool decided;
  } cases[] = {{3, 3, false}, {4, 1, false}, {4, 2, true}, {7, 2, false}, {7, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.yes) + " yes");
    Room(c.players);
    sc_player_info* eve = Record(2, "Eve");
    Frames(1);
    Sent();
    game->VoteNet(eng::Network::FindPlayer(2), "rude", "Ann", static_cast<int>(EnumVoteType::kick));
    ASSERT_TRUE(game->vote_player->vote);
    EXPECT_EQ(game->vote_player->player_info.get(), eve);
    EXPECT_FLOAT_EQ(game->vote_player->timer, 30);
    for (int i = 1; i <= c.yes; ++i) YesFrom(i);
    const std::vector<std::string> sent = Sent();
    // A decided vote sends exactly one kick, addressed to the voted player, and closes itself; an
    // undecided one sends none and stays open.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "KickNet to 2"), c.decided ? 1 : 0);
    EXPECT_EQ(game->vote_player->vote, !c.decided);
    // Ends a vote that is still open and removes the record. A running vote would make the next
    // row's request be ignored.
    game->VoteFalse();
    eng::Destroy(eve->gameObject());
  }
}

TEST_F(BattleSocialTest, AYesCountsOncePerPlayerAndABanVoteBansForTenMinutes) {
  Room(4);
  sc_player_info* eve = Record(2, "Eve");
  Frames(1);
  Sent();
  game->VoteNet(eng::Network::FindPlayer(2), "cheats", "Ann", static_cast<int>(EnumVoteType::ban));
  YesFrom(3);
  // The second yes of the same player is ignored. A room of 4 needs two votes, so counting it
  // would have decided the vote here; player 4's yes then does.
  YesFrom(3);
  EXPECT_EQ(game->vote_player->vote_count, 1);
  YesFrom(4);
  EXPECT_FALSE(game->vote_player->vote);
  EXPECT_EQ(game->vote_player->player_info.get(), nullptr);
  // The 10 is the length of the ban in minutes, sent to the banned player's client.
  EXPECT_EQ(Sent(), std::vector<std::string>{"BanMinNet to 2 10"});
  EXPECT_TRUE(eve->banned);
  // A new vote counts afresh.
  game->VoteNet(eng::Network::FindPlayer(2), "cheats", "Ann", static_cast<int>(EnumVoteType::kick));
  // Player 3 also voted in the last vote, so his yes counting again shows that the list of voters
  // was emptied along with the count.
  YesFrom(3);
  EXPECT_EQ(game->vote_player->vote_count, 1);
}

TEST_F(BattleSocialTest, TheVoteIsAnnouncedAndEveryClientOpensItsWindow) {
  // The vote window of the HUD, with the texts it reads.
  auto* language = Make("Language")->AddComponent<sc_language>();
  // The tables hold just the texts the expected strings are built from: entry 44 starts "Kick
  // Eve?", entry 53 ends the log line, and entry 12 of the reasons stands before "rude".
  language->menu_window = test::Rows(
      {test::Sparse(100, {{43, "Ban"}, {44, "Kick"}, {45, "for 10 minutes"}, {53, "started voting"}})});
  language->gwn_war_reason = test::Rows({test::Sparse(13, {{12, "Reason:"}})});
  game->language = language;
  eng::Object* vote = Make("vote", input->transform());
  // The window starts hidden, so finding it active later proves that the vote opened it.
  vote->SetActive(false);
  input->input_vote = &vote->transform();
  auto* vote_info = Make("info", &vote->transform())->AddComponent<eng::UI::Text>();
  auto* vote_reason = Make("reason", &vote->transform())->AddComponent<eng::UI::Text>();
  input->text_vote_info = vote_info;
  input->text_vote_reason = vote_reason;
  Room(4);
  Record(2, "Eve");
  Frames(1);
  Sent();
  // The master announces the vote and also opens its own window, so one request is enough to check
  // the log line and both texts.
  game->VoteNet(eng::Network::FindPlayer(2), "rude", "Ann", static_cast<int>(EnumVoteType::kick));
  ASSERT_FALSE(game->all_log.empty());
  EXPECT_EQ(game->all_log.back()->text, "<color=#00FF00FF>Ann</color> started voting");
  EXPECT_EQ(game->all_log.back()->color, eng::Color::yellow());
  EXPECT_TRUE(vote->activeSelf());
  EXPECT_EQ(vote_info->text, "Kick Eve?");
  EXPECT_EQ(vote_reason->text, "Reason: rude");

  // Only the master's window call opens it.
  input->CloseVoteWindow();
  // The reason "x" differs from "rude", so a call wrongly accepted from player 3 would show in the
  // text as well as in the window's state.
  const eng::Value args[] = {std::string("Ann"), std::string("x"), 1};
  eng::detail::RunCall(game->gameObject(), "VoteWindowNet", args, eng::Network::FindPlayer(3));
  EXPECT_FALSE(vote->activeSelf());
  EXPECT_EQ(vote_reason->text, "Reason: rude");
}

TEST_F(BattleSocialTest, VotesThatCannotRunAreDropped) {
  // Each row spoils one condition of a valid vote. Player 3 is in the room but has no record,
  // because Eve's, for player 2, is the one made below.
  struct Case {
    const char* what;
    int master, voted, type;
  } cases[] = {
      {"on a client that is not the master", 2, 2, 1},
      {"of no such kind", 1, 2, 7},
      {"on a participant not in the room", 1, 9, 1},
      {"on a participant without a record", 1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room(4, c.master);
    // Built outside the room, as FindPlayer looks for members of the room and number 9 is not one.
    auto ghost = std::make_shared<eng::NetworkPlayer>();
    ghost->actor_number = 9;
    sc_player_info* eve = Record(2, "Eve");
    const eng::NetworkPlayerPtr who = c.voted == 9 ? ghost : eng::Network::FindPlayer(c.voted);
    game->VoteNet(who, "rude", "Ann", c.type);
    EXPECT_FALSE(game->vote_player->vote);
    eng::Destroy(eve->gameObject());
    // Destroyed objects go at the end of a frame, so one frame is run before the next row makes
    // another Eve.
    Frames(1);
  }
  EXPECT_TRUE(LogHas("vote type 7 unknown"));

  // A second request while one runs changes nothing; yes votes count only on the master.
  Room(4);
  sc_player_info* eve = Record(2, "Eve");
  Record(3, "Bob");
  game->VoteNet(eng::Network::FindPlayer(2), "rude", "Ann", 1);
  game->VoteNet(eng::Network::FindPlayer(3), "rude", "Ann", 1);
  EXPECT_EQ(game->vote_player->player_info.get(), eve);
  // The vote was opened while we were the master. Once player 2 takes over, a yes that reaches us
  // is no longer counted, though the vote is still held here.
  eng::NetworkMirror::SetMasterClient(2);
  YesFrom(3);
  EXPECT_EQ(game->vote_player->vote_count, 0);
}

// ---- the kills list ----

TEST_F(BattleSocialTest, TheKillsListShowsTheWeaponsIconOrNoneForAnUnknownCode) {
  const auto sword_icon = Texture(), siege_icon = Texture();
  info->objects[combat_test::kSword]->image_res = std::make_shared<ResourcesTexture>();
  info->objects[combat_test::kSword]->image_res->current_texture = sword_icon;
  // Codes from 10000 on name a siege icon: 10003 - 10000 = 3 is the last of these four entries,
  // and 10004 is one past them. Lower codes are indexes into the objects.
  game->res_texture_kill->path = {"", "", "", ""};
  game->res_texture_kill->current_texture.resize(4);
  game->res_texture_kill->current_texture[3] = siege_icon;
  struct Case {
    const char* what;
    int code;
    eng::AssetRef<eng::Texture> icon;
  } cases[] = {
      {"an object's image", combat_test::kSword, sword_icon},
      {"an object without an image", combat_test::kShield, {}},
      {"past the objects", 9999, {}},
      {"a siege engine's icon", 10003, siege_icon},
      {"past the icons", 10004, {}},
      {"a negative code", -2, {}},
      {"the largest code", INT_MAX, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->AddKillsList("Ann", "Eve", 0, 1, c.code, true);
    ASSERT_FALSE(input->list_kills->element_info.empty());
    const ClassUKLInfoElement& e = *input->list_kills->element_info.back();
    // A line without a weapon and one whose weapon has no texture both count as showing no icon.
    EXPECT_TRUE((e.weapon ? e.weapon->texture : eng::AssetRef<eng::Texture>()) == c.icon);
  }
  // This is the line of the last row, whose code was unusable: names, team colours and the horse
  // mark must be right even when the icon is missing.
  const ClassUKLInfoElement& e = *input->list_kills->element_info.back();
  EXPECT_EQ(e.name_left, "Ann");
  EXPECT_EQ(e.name_right, "Eve");
  EXPECT_EQ(e.color_left, eng::Color::red());
  EXPECT_EQ(e.color_right, eng::Color::blue());
  EXPECT_TRUE(e.horse);
  game->AddKillsList("Ann", "Eve", -1, 5, 0, false);  // teams the battle lacks show white
  EXPECT_EQ(input->list_kills->element_info.back()->color_left, eng::Color::white());
  EXPECT_EQ(input->list_kills->element_info.back()->color_right, eng::Color::white());
}

TEST_F(BattleSocialTest, KillsGoToTheListByModeWithTheEnginesIcon) {
  sc_man* killer = Soldier("killer", 0, {0, 0, 0}, 0);
  sc_man* victim = Soldier("victim", 1, {0, 0, 1}, 180);
  killer->player_name = "Ann";
  victim->player_name = "Eve";
  // Field battles follow offline_kills_list, round modes list kills that involve a human, and the
  // empty mode lists none. In the field and round rows the flag that should not matter is set
  // against the expected result, so using the wrong one fails.
  struct Case {
    const char* what;
    EnumGameMod mode;
    bool offline_list, human;
    bool listed;
  } cases[] = {
      {"a field battle with the list on", EnumGameMod::Battle, true, false, true},
      {"a field battle with it off", EnumGameMod::CustomBattle, false, true, false},
      {"the empty mode", EnumGameMod::Empty, true, true, false},
      {"a round mode, a human's kill", EnumGameMod::Standard, false, true, true},
      {"a round mode, bots only", EnumGameMod::Standard, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input->list_kills->element_info.clear();
    game->game_mod = c.mode;
    game->offline_kills_list = c.offline_list;
    victim->is_player = c.human;
    // The victim is marked dead beforehand, so the hit is treated as a kill whatever damage it
    // does.
    victim->death = true;
    game->DamageMan(victim, killer, 50, 0);
    EXPECT_EQ(input->list_kills->element_info.size(), c.listed ? 1u : 0u);
  }

  // A kill from a siege engine shows the engine's icon.
  const auto icon = Texture();
  game->res_texture_kill->path = {"", ""};
  // Entry 0 is left empty and the engine points to entry 1, so falling back to the first icon
  // would be noticed.
  game->res_texture_kill->current_texture = {{}, icon};
  eng::Object* engine = Make("catapult");
  // The engine stays inactive, since just its icon number is needed; the killer's script_siege
  // link is what makes the kill count as the engine's.
  engine->SetActive(false);
  auto* siege = engine->AddComponent<sc_siege>();
  siege->kill_icon = 1;
  killer->script_siege = siege;
  game->game_mod = EnumGameMod::Battle;
  game->offline_kills_list = true;
  game->DamageMan(victim, killer, 50, 0);
  ASSERT_FALSE(input->list_kills->element_info.empty());
  const ClassUKLInfoElement& e = *input->list_kills->element_info.back();
  ASSERT_TRUE(e.weapon);
  EXPECT_TRUE(e.weapon->texture == icon);
  EXPECT_EQ(e.name_left, "Ann");
  EXPECT_FALSE(e.horse);
}

// ---- chat, information lines ----

TEST_F(BattleSocialTest, AChatLineShowsThePlayersMarkupAsWrittenAfterHisGreenName) {
  // The name holds a closing colour tag. If it were read as markup, it would end the green early
  // and vanish from the plain text.
  network->AddPlayerInfo("<b>Eve</color>", "eve-id", true);
  game->AddChatMessage("<color=red>hi</color> <3");
  ASSERT_EQ(game->chat.size(), 1u);
  const eng::GUI::RichText rich = eng::GUI::ParseRichText(game->chat[0]);
  EXPECT_EQ(rich.plain, "<b>Eve</color>: <color=red>hi</color> <3");
  // The colon and space belong to the green part. A span must either end by this point and be
  // green, or begin at or after it and have no colour, so no span may cross the border.
  const size_t name_end = std::string("<b>Eve</color>: ").size();
  for (const auto& span : rich.spans) {
    SCOPED_TRACE(rich.plain.substr(span.begin, span.end - span.begin));
    if (span.end <= name_end) {
      EXPECT_EQ(span.color, eng::GUI::ParseColor("Green"));
    } else {
      EXPECT_GE(span.begin, name_end);
      EXPECT_FALSE(span.color.has_value());
    }
  }
  ASSERT_FALSE(input->list_info->text.empty());
  EXPECT_EQ(input->list_info->text.back()->text, game->chat[0]);

  // Without a local participant the line is the player's.
  network->player_info = nullptr;
  game->AddChatMessage("hello");
  EXPECT_EQ(game->chat.back(), "<color=Green>Player: </color>hello");
}

TEST_F(BattleSocialTest, TheLogKeepsTheLatestTwoHundredLines) {
  for (int i = 0; i < 201; ++i) game->InfoAdd("line " + std::to_string(i), eng::Color::white());
  ASSERT_EQ(game->all_log.size(), 200u);
  EXPECT_EQ(game->all_log.front()->text, "line 1");
  EXPECT_EQ(game->all_log.back()->text, "line 200");
  EXPECT_EQ(input->list_info->text.size(), 201u);  // the feed retires lines by its own timing
}

// ---- bots, team lists, the administrator marker ----

TEST_F(BattleSocialTest, BotsFromThePlayerListWalkTheTeams) {
  // Starting on team 1 of two shows the wrap: the first bot takes team 1, the next number goes
  // round to 0, and after the second bot it is 1 again.
  game->bot_team = 1;
  game->AddBot();
  ASSERT_EQ(game->all_player_info.size(), 1u);
  // A checked reference reads as empty once its object is destroyed, which the test needs after
  // the bots are removed.
  eng::Ref<sc_player_info> first = game->all_player_info[0];
  EXPECT_EQ(first->team, 1);
  EXPECT_EQ(first->profile_id, "0");
  EXPECT_TRUE(first->profile_name.starts_with("电脑"));
  EXPECT_FALSE(first->player);
  EXPECT_EQ(game->bots, 1);
  EXPECT_EQ(game->bot_team, 0);
  game->AddBot();
  eng::Ref<sc_player_info> second = game->all_player_info[1];
  EXPECT_EQ(second->team, 0);
  EXPECT_EQ(second->profile_id, "1");
  EXPECT_EQ(game->bot_team, 1);

  game->RemBot();
  game->RemBot();  // the same frame: the next bot, not the one already going
  // The count drops at once, while the two records are still there until the frame below has run.
  EXPECT_EQ(game->bots, 0);
  EXPECT_EQ(game->bot_team, 1);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  game->RemBot();  // none left
  EXPECT_EQ(game->bots, 0);

  // Each row breaks one condition for adding a bot. In the first the limit is 0, so having no bots
  // already reaches it; the other two leave room for 10.
  struct Case {
    const char* what;
    EnumGameMod mode;
    int max_bots, master;  // master 0: offline
  } cases[] = {
      {"at the most bots", EnumGameMod::Standard, 0, 0},
      {"in a field battle", EnumGameMod::Battle, 10, 0},
      {"on a client that is not the master", EnumGameMod::Standard, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::NetworkMirror::Reset();
    if (c.master) Room(2, c.master);
    game->game_mod = c.mode;
    game->max_bots = c.max_bots;
    game->AddBot();
    EXPECT_EQ(game->bots, 0);
  }
}

TEST_F(BattleSocialTest, TheTeamListsSortParticipantsAndCountTheLiving) {
  // Adds a participant with the team and death flag set before activation. These records are made
  // directly, without going through AddBot.
  auto add = [&](int t, bool dead) {
    eng::Object* o = Make("p");
    o->SetActive(false);
    auto* r = o->AddComponent<sc_player_info>();
    r->team = t;
    r->death = dead;
    o->SetActive(true);
    return r;
  };
  add(0, false);
  add(1, true);
  add(1, false);
  sc_player_info* watcher = add(-1, false);
  add(7, false);  // a team the battle lacks
  // A stale count is planted to show that SortList counts afresh: the result is 1, not 9 + 1. Team
  // 1 also gets 1, as one of its two members is dead.
  game->team[0]->leave_count = 9;
  game->SortList();
  EXPECT_EQ(game->team[0]->player_info.size(), 1u);
  EXPECT_EQ(game->team[1]->player_info.size(), 2u);
  EXPECT_EQ(game->team[0]->leave_count, 1);
  EXPECT_EQ(game->team[1]->leave_count, 1);
  // Team -1 means a spectator. The record on team 7 goes neither here nor into a team, so this
  // list has one entry.
  ASSERT_EQ(game->spector_player.size(), 1u);
  EXPECT_EQ(game->spector_player[0].get(), watcher);
}

TEST_F(BattleSocialTest, OnlyTheMasterClearsTheAdministratorMarker) {
  game->admin_master_client = true;
  // We are player 1 and the master is player 2, so the call must change neither flag.
  Room(2, 2);
  game->AdminFalse();
  EXPECT_TRUE(game->admin_master_client);
  EXPECT_FALSE(network->master_client);
  // Out of the room this client acts as its own master, so the same call now clears the marker and
  // sets master_client on the network object.
  eng::NetworkMirror::Reset();
  game->AdminFalse();
  EXPECT_FALSE(game->admin_master_client);
  EXPECT_TRUE(network->master_client);
}

}  // namespace
