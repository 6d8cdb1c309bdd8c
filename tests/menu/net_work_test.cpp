// The battle's connection logic: participant records from the generated template, the
// information messages and what they show, the connection watch and the automatic close,
// the game-state stream, and the stored ban list with the bans carried out on this client.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/functions.h"
#include "data/records/world.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/gui/rich_text.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/net/room_client.h"
#include "engine/platform/device.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Drives the connection logic without a server. NetworkMirror holds the room as this client would
// see it, OutgoingCalls collects what would have been sent, and RunCall delivers a message as if
// from a chosen player. A test calls Build for the objects and Join for the room, lets Frames
// advance the time, then reads the outcome from the game's log, the settings, the sent calls or
// the active scene's name. Players made here are named after their number, such as p2, and the
// expected texts rely on that.
eng::NetworkPlayerPtr Player(int actor, bool local) {
  auto p = std::make_shared<eng::NetworkPlayer>();
  p->actor_number = actor;
  p->nick_name = "p" + std::to_string(actor);
  p->is_local = local;
  return p;
}

// Distinct colours, so a message drawn from the wrong slot of color_network fails the comparison.
const eng::Color32 kChat{10, 20, 30, 255}, kLeft{200, 0, 0, 255}, kJoin{0, 0, 200, 255};

class NetWorkTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // the generated participant template
    eng::Resources::Clear();
    // An empty scene is enough: going back to the menu is then visible as a change of the active
    // scene's name.
    eng::SceneManager::Register("NetWorkTestMenu", [] {});
  }
  void TearDown() override {
    eng::NetworkMirror::Reset();
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // The profile, the text store, the battle manager and its connection logic on "Game".
  void Build() {
    eng::Object* s = Make("InfoSimple");
    // The object stays inactive until the mod list is filled, so that activation finds a complete
    // profile. Mod 0 names the scene registered in SetUp, which is where leaving the battle leads.
    s->SetActive(false);
    profile = s->AddComponent<sc_info_simple>();
    profile->mod.push_back(std::make_shared<ClassMenuMod>());
    profile->mod[0]->scene = {"NetWorkTestMenu"};
    s->SetActive(true);
    profile->current_mod = static_cast<EnumMod>(0);
    *profile->prifile_info = ClassPrifileInfo{};  // not the one an earlier case saved
    profile->prifile_info->name = "Ann";
    profile->prifile_info->id = "ann-id";
    profile->prifile_info->avatar = 4;

    eng::Object* l = Make("Language");
    l->SetActive(false);  // no table files: the tests give the ones they read
    language = l->AddComponent<sc_language>();

    // Comes after the profile and the text store, because MakeGame copies both pointers into the
    // manager.
    game = MakeGame("Game", 2);
    network = game->gameObject()->AddComponent<sc_net_work>();
    // Slot 0 colours chat, slot 2 departures and bans, slot 3 joins. Slot 1 is left at its
    // default, and the vote message is expected in yellow, which is in none of these slots.
    network->color_network = {kChat, {}, kLeft, kJoin};
    game->script_network = network;
  }
  sc_game* MakeGame(const std::string& name, int teams) {
    auto* g = Make(name)->AddComponent<sc_game>();
    g->SetEnabled(false);  // the connection logic alone, without the round machine
    g->language = language;
    g->script_info_simple = profile;
    g->game_mod = EnumGameMod::BattleOfNations;
    // Each entry gets the same money, so a new record starts with 300 whichever mode's entry is
    // read.
    g->game_mod_info.resize(12);
    for (auto& m : g->game_mod_info) {
      m = std::make_shared<ClassGameModInfo>();
      m->start_money = 300;
      m->max_money = 1000;
    }
    for (int i = 0; i < teams; ++i) g->team.push_back(std::make_shared<ClassTeam>());
    // Three areas make 0 to 2 the valid indexes; the stream test uses 3 as the first one out of
    // range.
    for (int i = 0; i < 3; ++i) g->game_setting->spawn_area.push_back(std::make_shared<ClassSpawnArea>());
    return g;
  }
  // The menu window texts in English, with a marked row.
  void MenuTexts(int row, const std::string& text) {
    // Replaces the whole language list with this one table, so rows set by an earlier call are
    // lost. Further rows are written straight into it afterwards. Needs Build first, which creates
    // the text store.
    auto english = std::make_shared<ClassString>();
    english->text.resize(62);
    english->text[static_cast<size_t>(row)] = text;
    language->menu_window->language = {english};
  }
  // We are player 1 of `players`; `master` is the room's master.
  static void Join(int master, int players = 3) {
    std::vector<eng::NetworkPlayerPtr> list;
    // Only actor 1 is local. Join(2) thus gives p1 to p3 with us as p1 and p2 as master, while
    // Join(1) makes us the master.
    for (int i = 1; i <= players; ++i) list.push_back(Player(i, i == 1));
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom(list, master);
  }
  // Empties the queue as it reads, so each call reports only what was sent since the one before. A
  // bare Sent() is used to discard messages a test doesn't care about.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls()) out.push_back(c.method + " to " + std::to_string(c.target_actor));
    eng::detail::OutgoingCalls().clear();
    return out;
  }
  const ClassLog& LastLine() const { return *game->all_log.back(); }

  sc_info_simple* profile = nullptr;
  sc_language* language = nullptr;
  sc_game* game = nullptr;
  sc_net_work* network = nullptr;
};

TEST_F(NetWorkTest, RecordsComeFromTheGeneratedTemplate) {
  Build();
  sc_player_info* me = network->AddPlayerInfo("Ann", "ann-id", true);
  ASSERT_NE(me, nullptr);
  sc_player_info* bot = network->AddPlayerInfo("Bot", "0", false);
  ASSERT_NE(bot, nullptr);
  ASSERT_EQ(game->all_player_info.size(), 2u);
  EXPECT_TRUE(me->player && me->player_controll);
  EXPECT_FALSE(bot->player || bot->player_controll);
  EXPECT_EQ(me->money, 300);
  EXPECT_EQ(me->avatar, 4);
  // The profile's avatar 4 goes to the player's own record only; a bot keeps 0.
  EXPECT_EQ(bot->avatar, 0);
  EXPECT_EQ(network->player_info.get(), me);
  EXPECT_EQ(game->player_info.get(), me);
  // Must be checked before the next frame, since the view is removed when the record starts and
  // not when it is made.
  EXPECT_NE(me->GetComponent<eng::NetworkView>(), nullptr);  // offline it goes at the record's start
  Frames(1);
  EXPECT_EQ(me->GetComponent<eng::NetworkView>(), nullptr);

  // In a room a player's record is his, a bot's the room's, and only the master makes bots.
  Join(1);
  sc_player_info* online = network->AddPlayerInfo("Ann", "ann-id", true);
  sc_player_info* room_bot = network->AddPlayerInfo("Bot", "1", false);
  ASSERT_TRUE(online && room_bot);
  EXPECT_EQ(online->NetView()->owner_actor, 1);
  EXPECT_EQ(room_bot->NetView()->owner_actor, 0);
  // With the master role moved to player 2, the same kind of call that just made a bot returns
  // null.
  eng::NetworkMirror::SetMasterClient(2);
  EXPECT_EQ(network->AddPlayerInfo("Bot", "2", false), nullptr);
  // A path without a template must give null and a log line, not a record that is half set up.
  network->player_info_template = "battle/nothing";
  EXPECT_EQ(network->AddPlayerInfo("Ann", "ann-id", true), nullptr);
  EXPECT_TRUE(LogHas("gives no sc_player_info"));
}

TEST_F(NetWorkTest, MessagesShowTheirTextsInTheirColours) {
  Build();
  MenuTexts(18, "Joined");
  language->menu_window->language[0]->text[19] = "Left";
  language->menu_window->language[0]->text[20] = "Banned";
  language->menu_window->language[0]->text[53] = "started voting";
  const std::string green = "<color=#00FF00FF>Ann</color> ";
  struct Case {
    EnumInfoAdd type;
    std::string text, shown;
    eng::Color32 color;
  } cases[] = {
      {EnumInfoAdd::text, "<color=Green>Ann: </color>hello", "<color=Green>Ann: </color>hello", kChat},
      {EnumInfoAdd::join, "Ann", green + "Joined", kJoin},
      {EnumInfoAdd::left, "Ann", green + "Left", kLeft},
      {EnumInfoAdd::ban, "Ann", green + "Banned", kLeft},
      {EnumInfoAdd::vote, "Ann", green + "started voting", eng::Color32(eng::Color::yellow())},
  };
  // The chat line is shown as given. The other four kinds take the text as a name, wrap it in
  // green and add the word from the table row: 18, 19, 20 or 53.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    network->InfoAdd(c.type, c.text);
    EXPECT_EQ(LastLine().text, c.shown);
    EXPECT_EQ(LastLine().color, eng::Color(c.color));
  }
  // Of the five messages only the text one enters the chat list; the notices go to the log alone.
  EXPECT_EQ(game->chat, std::vector<std::string>{"<color=Green>Ann: </color>hello"});
  const size_t lines = game->all_log.size();
  network->InfoAddNet(7, "Ann");  // no such kind
  EXPECT_EQ(game->all_log.size(), lines);

  // The table's text in the language chosen.
  auto other = std::make_shared<ClassString>();
  other->text.resize(62);
  other->text[18] = "Вошёл";
  language->menu_window->language.push_back(other);
  language->language = 1;
  network->InfoAdd(EnumInfoAdd::join, "Ann");
  EXPECT_EQ(LastLine().text, green + "Вошёл");
}

TEST_F(NetWorkTest, NamesAndChatTextFromOtherMachinesShowAsWritten) {
  Build();
  // A line no battle manager wrote: only the green name markup takes effect.
  network->InfoAddNet(0, "<color=Green>Eve</color>: </color><color=red>hi");
  // The line is split at its first ": </color>". The name is therefore "Eve</color>" and the text
  // "<color=red>hi", and both appear literally, while the markup around the name is consumed.
  eng::GUI::RichText rich = eng::GUI::ParseRichText(LastLine().text);
  EXPECT_EQ(rich.plain, "Eve</color>: <color=red>hi");
  // The name and its separator take 13 characters, so a span that begins at 13 or later belongs to
  // the message text. A colour there would mean that the sender's red had taken effect.
  for (const auto& span : rich.spans)
    if (span.begin >= std::string("Eve</color>: ").size()) {
      EXPECT_FALSE(span.color.has_value());
    }
  network->InfoAddNet(1, "<color=red>Eve");
  rich = eng::GUI::ParseRichText(LastLine().text);
  // MenuTexts isn't called in this test, so "Joined" appears without a table having been filled.
  EXPECT_EQ(rich.plain, "<color=red>Eve Joined");
  ASSERT_FALSE(rich.spans.empty());
  EXPECT_EQ(rich.spans[0].color, eng::Color::green());
}

TEST_F(NetWorkTest, TheChatListKeepsItsLatestTwoHundredLines) {
  Build();
  for (int i = 0; i < 205; ++i) network->InfoAdd(EnumInfoAdd::text, "line " + std::to_string(i));
  ASSERT_EQ(game->chat.size(), 200u);
  EXPECT_EQ(game->chat.front(), "line 5");
  EXPECT_EQ(game->chat.back(), "line 204");
}

TEST_F(NetWorkTest, ALostConnectionGoesBackToTheMenuWithItsMessage) {
  Build();
  Join(2);
  // The watch needs a frame in the room to note the connection; the loss below is then a change
  // from connected to not connected.
  Frames(1);
  EXPECT_TRUE(network->connected);
  EXPECT_TRUE(game->connected);
  EXPECT_FALSE(network->master_client);
  eng::NetworkMirror::SetMasterClient(1);
  Frames(1);
  EXPECT_TRUE(network->master_client);
  eng::NetworkMirror::Reset();  // the network is gone
  Frames(1);
  EXPECT_EQ(eng::Settings::GetString("menu_log"), "Check your Internet connection");
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
}

TEST_F(NetWorkTest, AHostLeftAloneLeavesAfterTheStoredMinutes) {
  struct Case {
    const char* what;
    int stored, players;
    bool leaves;
  } cases[] = {
      {"alone after 3 minutes", 3, 1, true},
      {"in company", 3, 2, false},
      {"not asked", 0, 1, false},
      {"a broken store", -4, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh runtime, so the menu scene is registered again and Build runs
    // anew. The stored minutes and the room are in place before Build, so the logic finds both
    // when it starts.
    eng::Runtime::Reset();
    eng::SceneManager::Register("NetWorkTestMenu", [] {});
    eng::NetworkMirror::Reset();
    eng::Settings::SetInt("close_server", c.stored);
    Join(1, c.players);
    Build();
    // Three minutes are 180 s. These frames stop at 179.2 s, just short of that, and the five
    // below reach 180.8 s.
    Frames(560, 0.32);  // 179.2 s
    EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
    Frames(5, 0.32);
    EXPECT_EQ(eng::SceneManager::activeSceneName() == "NetWorkTestMenu", c.leaves);
    // The stored minutes are used up by one battle, even in company where nobody leaves; otherwise
    // the next battle would inherit the timer.
    if (c.stored > 0) {
      EXPECT_EQ(eng::Settings::GetInt("close_server"), 0);
    }
  }
}

TEST_F(NetWorkTest, TheGameStateStreamCarriesTenFieldsThenEachTeamsScoreAndArea) {
  Build();
  // Writer and reader are separate managers with three teams each, so the values checked at the
  // end can only have come through the stream.
  sc_game* from = MakeGame("Master", 3);
  auto* writer = from->gameObject()->AddComponent<sc_net_work>();
  from->game_mod = EnumGameMod::CaptureFlag;
  from->round_condition = EnumRoundCondition::cheer;
  from->game_condition = EnumGameCondition::restart_round;
  from->spawn_area = 2;
  from->current_team = 1;
  from->game_timer = 42.5f;
  from->level_info->landscape = 4;
  from->level_info->landscape_material = 2;
  from->level_info->trees = true;
  from->weather = 5;
  for (int t = 0; t < 3; ++t) {
    from->team[static_cast<size_t>(t)]->score = 10 + t;
    // Areas run 2, 1, 0 while scores run 10, 11, 12, so swapped fields or teams taken in the wrong
    // order would show.
    from->team[static_cast<size_t>(t)]->spawn_area_index = 2 - t;
  }
  eng::NetworkStream out(true);
  writer->OnSerializeNetworkView(out);
  // Ten fields plus a score and an area for three teams: 10 + 3 * 2 = 16.
  ASSERT_EQ(out.count(), 16u);
  // Enumerations travel as plain ints. A Value compares by type as well as content, so the timer
  // must be a float and the trees flag a bool; an int 1 would not equal true.
  const std::vector<eng::Value> head = {5, 3, 1, 2, 1, 42.5f, 4, 2, true, 5};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(out.values()[i], head[i]) << i;
  for (size_t i = 10; i < 16; ++i) EXPECT_TRUE(std::holds_alternative<int>(out.values()[i])) << i;

  sc_game* to = MakeGame("Copy", 3);
  auto* reader = to->gameObject()->AddComponent<sc_net_work>();
  eng::NetworkStream in(out.values());
  reader->OnSerializeNetworkView(in);
  EXPECT_EQ(to->game_mod, EnumGameMod::CaptureFlag);
  EXPECT_EQ(to->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(to->game_condition, EnumGameCondition::restart_round);
  EXPECT_EQ(to->spawn_area, 2);
  EXPECT_EQ(to->current_team, 1);
  EXPECT_FLOAT_EQ(to->game_timer, 42.5f);
  EXPECT_EQ(to->level_info->landscape, 4);
  EXPECT_EQ(to->level_info->landscape_material, 2);
  EXPECT_TRUE(to->level_info->trees);
  EXPECT_EQ(to->weather, 5);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(to->team[static_cast<size_t>(t)]->score, 10 + t);
    EXPECT_EQ(to->team[static_cast<size_t>(t)]->spawn_area_index, 2 - t);
  }

  // What does not fit this scene is refused, and the rest still lands.
  std::vector<eng::Value> bad = out.values();
  bad[1] = 9;   // round condition
  bad[3] = 3;   // spawn area: there are three
  bad[9] = 7;   // weather
  bad[11] = -1;  // team 0's spawn area
  bad[12] = 99;  // team 1's score
  eng::NetworkStream bad_in(bad);
  // Refusal is per field, and a refused value is still consumed. After team 0's bad area the
  // reader is still in step, so 99 lands as team 1's score, while the refused fields keep what the
  // first read gave them.
  reader->OnSerializeNetworkView(bad_in);
  EXPECT_EQ(to->round_condition, EnumRoundCondition::cheer);
  EXPECT_EQ(to->spawn_area, 2);
  EXPECT_EQ(to->weather, 5);
  EXPECT_EQ(to->team[0]->spawn_area_index, 2);
  EXPECT_EQ(to->team[1]->score, 99);
  EXPECT_TRUE(LogHas("round condition 9 refused"));
}

TEST_F(NetWorkTest, TheBanListIsStoredWithUniqueIds) {
  Build();
  network->AddBanList("A", "a-id");
  network->AddBanList("B", "b-id");
  network->AddBanList("C", "c-id");
  // An id already on the list isn't added again and its first name stays, so "A again" leaves no
  // trace.
  network->AddBanList("A again", "a-id");
  // Removing the middle entry closes the gap in the store: C moves from index 2 to 1, and the
  // count falls to 2.
  network->RemoveBanList("b-id");
  EXPECT_EQ(eng::Settings::GetInt("ban_list_count"), 2);
  EXPECT_EQ(eng::Settings::GetString("bln_0"), "A");
  EXPECT_EQ(eng::Settings::GetString("bl_0"), "a-id");
  EXPECT_EQ(eng::Settings::GetString("bln_1"), "C");
  EXPECT_EQ(eng::Settings::GetString("bl_1"), "c-id");

  // Emptied in memory first, so that what follows can only have been read from the settings.
  network->ban_list.clear();
  network->LoadBanList();
  ASSERT_EQ(network->ban_list.size(), 2u);
  EXPECT_EQ(network->ban_list[1]->name, "C");
  network->ban_list.clear();
  // A negative count must give an empty list and a log line; it must not be used as a size.
  eng::Settings::SetInt("ban_list_count", -3);
  network->LoadBanList();
  EXPECT_TRUE(network->ban_list.empty());
  EXPECT_TRUE(LogHas("ban_list_count -3"));
}

TEST_F(NetWorkTest, BansMarkTheProfileAnnounceAndLeaveThreeSecondsLater) {
  struct Case {
    const char* what;
    void (*act)(sc_net_work&);
    bool ban, forever;
    int minutes;
    int stored_ban;
  } cases[] = {
      {"a ban", [](sc_net_work& n) { n.Ban(); }, true, false, 0, 0},
      {"ten minutes", [](sc_net_work& n) { n.BanMin(10); }, false, false, 10, 0},
      {"a length past a month", [](sc_net_work& n) { n.BanMin(1 << 30); }, false, false, 31 * 1440, 0},
      {"for ever", [](sc_net_work& n) { n.BanForever(); }, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Runtime::Reset();
    eng::SceneManager::Register("NetWorkTestMenu", [] {});
    // Clears the "ban" entry that a previous case may have stored; only the ban for ever writes 1
    // there.
    eng::Settings::DeleteAll();
    // A fixed clock makes the start of a timed ban predictable: day 3, 14:00, the same three
    // numbers passed to GetMinuts below.
    eng::Device::Headless::SetClock({2024, 5, 3, 14, 0, 0});
    Build();
    c.act(*network);
    EXPECT_EQ(profile->prifile_info->ban, c.ban);
    EXPECT_EQ(profile->prifile_info->ban_forever, c.forever);
    EXPECT_EQ(profile->prifile_info->ban_min, c.minutes);
    if (c.minutes) {
      EXPECT_EQ(profile->prifile_info->ban_time, Functions::GetMinuts(3, 14, 0));
    }
    EXPECT_EQ(eng::Settings::GetInt("ban"), c.stored_ban);
    EXPECT_EQ(LastLine().text, "<color=#00FF00FF>Ann</color> Banned");
    // Nine frames make 2.88 s, still inside the three-second delay; the tenth makes 3.2 s. The
    // delay leaves the notice on screen before the scene changes.
    Frames(9, 0.32);
    EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
    Frames(1, 0.32);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
  }
}

TEST_F(NetWorkTest, AnAdministratorIsImmuneAndAloneLiftsABan) {
  Build();
  network->UnBan();  // not an administrator: nothing
  profile->prifile_info->ban = true;
  // The flag is set by hand, so this call has something to lift and must still leave it alone.
  network->UnBan();
  EXPECT_TRUE(profile->prifile_info->ban);
  network->admin = true;
  network->UnBan();
  EXPECT_FALSE(profile->prifile_info->ban);
  network->Ban();
  network->BanMin(10);
  network->BanForever();
  network->Kick();
  // 6.4 s, more than twice the usual delay, so a departure that had merely been postponed would
  // have happened by now.
  Frames(20, 0.32);
  EXPECT_FALSE(profile->prifile_info->ban || profile->prifile_info->ban_forever);
  EXPECT_EQ(profile->prifile_info->ban_min, 0);
  EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
}

TEST_F(NetWorkTest, ABannedProfileJoiningIsBannedAgainThreeSecondsLater) {
  Build();
  profile->prifile_info->ban = true;
  // Joining succeeds at first: the record is made and nothing is logged. The ban is carried out
  // later from the profile's flag, after the same 2.88 s and 3.2 s steps as above.
  network->AddPlayer();
  EXPECT_TRUE(network->joined);
  ASSERT_TRUE(network->player_info);
  EXPECT_EQ(network->player_info->profile_name, "Ann");
  EXPECT_TRUE(game->all_log.empty());  // offline no join is announced
  Frames(9, 0.32);
  EXPECT_TRUE(game->all_log.empty());
  Frames(1, 0.32);
  ASSERT_FALSE(game->all_log.empty());
  EXPECT_EQ(LastLine().text, "<color=#00FF00FF>Ann</color> Banned");
}

TEST_F(NetWorkTest, TheMasterChecksTheBanListEveryTenSeconds) {
  Build();
  Join(1);
  network->admin = true;
  network->ban_list.push_back(std::make_shared<ClassBanList>());
  network->ban_list[0]->id = "eve-id";
  eng::Object* o = Make("Eve");
  // Inactive until the owner, id and player flag are set, because the record starts on activation
  // and would otherwise do so without them.
  o->SetActive(false);
  auto* eve = o->AddComponent<sc_player_info>();
  o->AddComponent<eng::NetworkView>()->owner_actor = 2;
  eve->profile_id = "eve-id";
  eve->player = true;
  o->SetActive(true);
  Frames(1);
  Sent();  // the copy's request for its parameters
  // 39 * 0.25 = 9.75 s, so the check isn't due yet; the next quarter second brings it. 0.25 is
  // exact in binary, so the sum doesn't drift.
  Frames(39, 0.25);
  EXPECT_TRUE(Sent().empty());
  Frames(1, 0.25);
  EXPECT_EQ(Sent(), std::vector<std::string>{"BanNet to 2"});
  EXPECT_TRUE(eve->banned);
  // At the second check the record is already marked banned, and the master now sends a kick
  // instead of repeating the ban.
  Frames(40, 0.25);
  EXPECT_EQ(Sent(), std::vector<std::string>{"KickNet to 2"});
}

// Messages from other machines speak only for their sender: we are player 1, the master
// is player 2, player 3 is another client.
TEST_F(NetWorkTest, AMessageFromAnotherMachineSpeaksOnlyForItsSender) {
  Build();
  Join(2);
  // A name that contains markup itself, so the expected texts hold only if names are escaped
  // before they are shown.
  eng::Network::FindPlayer(3)->nick_name = "<b>Eve";
  const std::string eve = "<color=#00FF00FF>" + Functions::EscapeRichText("<b>Eve") + "</color> ";
  const std::string p2 = "<color=#00FF00FF>p2</color> ";
  // The rules the cases walk through: a chat line is shown under the sender's real name whatever
  // name it carries, a join or ban notice must name its sender, and a departure or vote notice
  // must come from the master. Whatever breaks a rule is dropped and logged.
  struct Case {
    const char* what;
    int sender;
    int type;
    std::string text;
    std::string shown;  // empty: dropped
  } cases[] = {
      {"a chat line under the sender's own name", 3, 0, "<color=Green>p2: </color>hi <i>all",
       "<color=Green>" + Functions::EscapeRichText("<b>Eve") + ": </color>" + Functions::EscapeRichText("hi <i>all")},
      {"a chat line without our markup", 3, 0, "plain", "<color=Green>" + Functions::EscapeRichText("<b>Eve") + ": </color>plain"},
      {"its own join", 3, 1, "<b>Eve", eve + "Joined"},
      {"another's join", 3, 1, "p2", ""},
      {"a ban notice of another", 3, 3, "p1", ""},
      {"its own ban", 3, 3, "<b>Eve", eve + "Banned"},
      {"a departure not from the master", 3, 2, "p1", ""},
      {"a vote not from the master", 3, 4, "<b>Eve", ""},
      {"the master's departure notice", 2, 2, "p2", p2 + "Left"},
      {"the master's vote notice", 2, 4, "p2", p2 + "started voting"},
      {"no such kind", 2, 9, "p2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->all_log.clear();
    game->chat.clear();
    std::vector<eng::Value> args = {c.type, c.text};
    // Goes through the dispatcher because it attaches the sender, which the checks depend on. The
    // direct InfoAddNet calls in earlier tests carry none.
    eng::detail::RunCall(game->gameObject(), "InfoAddNet", std::span<const eng::Value>(args),
                         eng::Network::FindPlayer(c.sender));
    if (c.shown.empty()) {
      EXPECT_TRUE(game->all_log.empty());
      EXPECT_TRUE(game->chat.empty());
      EXPECT_TRUE(LogHas("InfoAddNet " + std::to_string(c.type) + " from player " + std::to_string(c.sender) + " dropped"));
    } else {
      ASSERT_EQ(game->all_log.size(), 1u);
      EXPECT_EQ(LastLine().text, c.shown);
      EXPECT_EQ(game->chat.size(), c.type == 0 ? 1u : 0u);
    }
  }
}

// Records of an online battle as the master sees them: its own, a bot, and two players.
class NetWorkModerationTest : public NetWorkTest {
 protected:
  // Owner 0 is the room, as for bots, 1 is this client and higher numbers are other machines. Only
  // a human record owned by 1 is marked as controlled here.
  sc_player_info* Record(const std::string& name, int owner, bool human, const std::string& id) {
    eng::Object* o = Make(name);
    o->SetActive(false);
    auto* r = o->AddComponent<sc_player_info>();
    o->AddComponent<eng::NetworkView>()->owner_actor = owner;
    r->profile_name = name;
    r->profile_id = id;
    r->player = human;
    r->player_controll = human && owner == 1;
    o->SetActive(true);
    return r;
  }
  void Battle() {
    Build();
    Join(1);
    network->admin = true;
    Record("Ann", 1, true, "ann-id");
    Record("Bot", 0, false, "0");
    Record("Eve", 2, true, "eve-id");
    Record("Carl", 3, true, "carl-id");
    // One frame lets the records start; the requests that the copies of other players' records
    // send while doing so are then discarded, so later checks of Sent see only moderation
    // messages.
    Frames(1);
    Sent();  // the copies' requests for their parameters
  }
};

TEST_F(NetWorkModerationTest, KickAllSparesTheMasterAndTheBots) {
  Battle();
  // Being the room's master isn't enough: without the administrator flag nothing is sent.
  network->admin = false;
  network->KickAll();
  EXPECT_TRUE(Sent().empty());
  network->admin = true;
  network->KickAll();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"KickNet to 2", "KickNet to 3"}));
  EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
}

TEST_F(NetWorkModerationTest, ABotsIdOnTheBanListTouchesNoOne) {
  Battle();
  // Bots carry plain numbers as ids and belong to the room, not to a player. A match on "0" must
  // therefore neither send a message nor mark a record.
  network->AddBanList("Bot", "0");
  // 10.25 s, enough for one ten-second check and too short for two.
  Frames(41, 0.25);  // one check
  EXPECT_TRUE(Sent().empty());
  for (const auto& p : game->all_player_info) EXPECT_FALSE(p->banned) << p->profile_name;
  EXPECT_TRUE(eng::Network::InRoom());
  EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkTestMenu");
  // The counterpart with a human's id: it shows that the check really runs, so the silence before
  // was not for want of one.
  network->AddBanList("Carl", "carl-id");
  Frames(41, 0.25);
  EXPECT_EQ(Sent(), std::vector<std::string>{"BanNet to 3"});
}

TEST_F(NetWorkTest, TheMasterAnnouncesDepartures) {
  Build();
  Join(2);
  // Here player 2 is master, so this client stays silent; if each client announced a departure, it
  // would appear once per client.
  network->OnPlayerLeft(Player(3, false));
  EXPECT_TRUE(game->all_log.empty());
  eng::NetworkMirror::SetMasterClient(1);
  network->OnPlayerLeft(Player(3, false));
  ASSERT_FALSE(game->all_log.empty());
  EXPECT_EQ(LastLine().text, "<color=#00FF00FF>p3</color> Left");
}

}  // namespace
