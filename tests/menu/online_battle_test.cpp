// A whole online battle over banneret-server with two real game clients: this process (Ann)
// hosts a locked round battle of three clans and six bots from her menu; a second run of
// this test binary (Bob, OnlineBattlePeer) finds it in his lobby, is refused a password of
// the wrong case, joins with the right one and plays along. Ann hands Bob each step as a line
// on a pipe; he answers "ok" or what he saw instead. Plain protocol clients fill the room for
// the votes.
#include "online_battle_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using namespace online_battle;

// ---- Bob: the second process ----

class OnlineBattlePeer : public OnlineClient<test::EngineTest> {
 protected:
  // One step: "" when it went as asked, else what happened instead.
  using Action = std::function<std::string(std::istringstream&)>;

  std::string Join(std::istringstream&) {
    if (!Until([] {
          for (const auto& r : eng::Network::roomList())
            if (r.name == "Hall") return true;
          return false;
        }))
      return "no room Hall in the lobby";
    eng::RoomInfo hall;
    for (const auto& r : eng::Network::roomList())
      if (r.name == "Hall") hall = r;
    if (!hall.locked) return "Hall is not shown locked";
    if (hall.properties.count("p")) return "Hall lists its password";
    if (hall.properties.size() != 11) return "Hall lists " + std::to_string(hall.properties.size()) + " properties";
    sc_main_menu* menu = Menu();
    menu->room_name = "Hall";
    if (!menu->Join(hall, "secret")) return "a join of the wrong case did not start";
    if (!Until([&] { return menu->window_num != EnumMenuWindow::loading; })) return "the refused join kept loading";
    if (menu->log_label->text != "Invalid password" || menu->log_label->color_rgba != menu->color_log_red)
      return "the refusal showed \"" + menu->log_label->text + "\"";
    if (eng::Network::InRoom()) return "in the room with the wrong password";
    if (!menu->Join(hall, "Secret")) return "the join did not start";
    if (!Until(InBattle)) return "the battle did not load";
    return "";
  }
  // The records and the player list once every participant is in: 8, 2 humans, 6 bots of the room.
  std::string Players(std::istringstream&) {
    if (!Until([] { return Records() == std::pair{8, 2}; }))
      return "records " + std::to_string(Records().first) + " humans " + std::to_string(Records().second);
    const std::vector<int> listed = PlayerList();
    if (listed != std::vector<int>{8, 2, 6})
      return "the player list shows " + std::to_string(listed[0]) + " (" + std::to_string(listed[1]) + " humans, " +
             std::to_string(listed[2]) + " bots of the room)";
    return "";
  }
  // The master's scores and timer reach us.
  std::string Follow(std::istringstream& in) {
    std::vector<int> scores(3);
    float timer = 0;
    in >> scores[0] >> scores[1] >> scores[2] >> timer;
    const auto follows = [&] {
      const sc_game* g = Game();
      if (g->team.size() != 3) return false;
      for (size_t t = 0; t < 3; ++t)
        if (g->team[t]->score != scores[t]) return false;
      return g->game_timer <= timer && g->game_timer > timer - 30;
    };
    if (Until(follows, 20)) return "";
    const sc_game* g = Game();
    std::string seen = std::to_string(g->team.size()) + " teams, timer " + std::to_string(g->game_timer) + ", scores";
    for (const auto& t : g->team) seen += " " + std::to_string(t->score);
    return seen;
  }
  std::string Chat(std::istringstream& in) {
    std::string text;
    std::getline(in >> std::ws, text);
    Game()->AddChatMessage(text);
    return "";
  }
  // A ban notice in the master's name, sent as any client can send one.
  std::string Forge(std::istringstream& in) {
    std::string name;
    in >> name;
    eng::NetworkView* view = Game()->gameObject()->GetComponent<eng::NetworkView>();
    if (!view) return "the connection logic has no network view";
    view->RPC("InfoAddNet", eng::RpcTarget::All, {static_cast<int>(EnumInfoAdd::ban), name});
    return "";
  }
  // Asks for a kick vote on a player and votes yes, once the vote window opened here.
  std::string Vote(std::istringstream& in) {
    int actor = 0;
    in >> actor;
    if (!Until([&] { return eng::Network::FindPlayer(actor) != nullptr; })) return "no player " + std::to_string(actor);
    const eng::NetworkPlayerPtr target = eng::Network::FindPlayer(actor);
    sc_input* hud = Game()->script_input.get();
    if (hud && hud->input_vote) hud->input_vote->gameObject()->SetActive(false);
    Game()->Vote(target, "cheats", EnumVoteType::kick);
    if (!Until([&] { return hud && hud->input_vote && hud->input_vote->gameObject()->activeSelf(); }))
      return "the vote window did not open";
    Game()->VotePlus();
    return "";
  }
  std::string AwaitMenu(std::istringstream&) {
    if (!Until([] { return Menu() && !eng::Network::InRoom(); })) return "still in " + eng::SceneManager::activeSceneName();
    return "";
  }
  // From the empty-rooms notice: hosts alone with "close_server" 3 and is back in the menu
  // after 3 minutes, not before.
  std::string Alone(std::istringstream&) {
    if (!MenuOnline("Bob")) return "no lobby";
    eng::Settings::SetInt("close_server", 3);
    Host("Solo", "", 0, {1, 2, 0});
    if (!Until(InBattle)) return "the battle did not load";
    Advance(170);
    if (!InBattle()) return "left before 3 minutes";
    Advance(12);
    if (!Until([] { return Menu() && !eng::Network::InRoom(); }, 20)) return "still in the battle after 3 minutes";
    if (eng::Settings::GetInt("close_server") != 0) return "close_server stays armed";
    return "";
  }
};

TEST_F(OnlineBattlePeer, SecondPlayer) {
  const char* port = std::getenv(kPortVariable);
  test::PeerLink link;
  if (!port || !link.ok()) GTEST_SKIP() << "Bob of OnlineBattleTest: runs only when that test starts it";
  UseServer(static_cast<uint16_t>(std::atoi(port)));
  ASSERT_TRUE(eng::SceneManager::LoadScene(kMenu));
  const std::map<std::string, Action> steps = {
      {"lobby", [&](std::istringstream&) { return MenuOnline("Bob") ? std::string() : std::string("no lobby"); }},
      {"join", [&](std::istringstream& in) { return Join(in); }},
      {"players", [&](std::istringstream& in) { return Players(in); }},
      {"follow", [&](std::istringstream& in) { return Follow(in); }},
      {"chat", [&](std::istringstream& in) { return Chat(in); }},
      {"forge", [&](std::istringstream& in) { return Forge(in); }},
      {"vote", [&](std::istringstream& in) { return Vote(in); }},
      {"await-menu", [&](std::istringstream& in) { return AwaitMenu(in); }},
      {"alone", [&](std::istringstream& in) { return Alone(in); }},
  };
  for (;;) {
    std::optional<std::string> line;
    if (!Until([&] { return (line = link.Poll()) || link.ParentGone(); }, 600)) FAIL() << "no word from Ann";
    if (!line || *line == "quit") break;
    std::istringstream in(*line);
    std::string name;
    in >> name;
    auto it = steps.find(name);
    const std::string result = it == steps.end() ? "no step " + name : it->second(in);
    link.Answer(result.empty() ? "ok" : "fail " + result);
    if (!result.empty()) ADD_FAILURE() << name << ": " << result;
  }
}

using OnlineBattleTest = OnlineHost<test::EngineTest>;

TEST_F(OnlineBattleTest, TwoPlayersPlayARoundBattleOverTheServer) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(kMenu));
  ASSERT_TRUE(MenuOnline("Ann"));
  ASSERT_EQ(Ask("lobby"), "ok");

  // A locked room of 8 with 6 bots and three clans, from the empty-rooms notice.
  eng::Settings::SetInt("close_server", 3);
  Host("Hall", "Secret", 6, {1, 2, 3});
  ASSERT_TRUE(Until(InBattle));
  const double started = eng::Time::time();
  ASSERT_TRUE(Until([] { return Records() == std::pair{7, 1}; })) << Records().first;

  ASSERT_EQ(Ask("join"), "ok");
  const int bob = ActorOf("Bob");
  ASSERT_NE(bob, 0);
  ASSERT_TRUE(Until([] { return Records() == std::pair{8, 2}; })) << Records().first;
  EXPECT_EQ(PlayerList(), (std::vector<int>{8, 2, 6}));
  EXPECT_EQ(Ask("players"), "ok");
  // Each join is announced under the joiner's own name.
  EXPECT_TRUE(Until([] { return Logged("Ann</color> Joined") && Logged("Bob</color> Joined"); }));

  // The game state: ten fields, then each of the three teams' score and spawn area.
  sc_game* game = Game();
  sc_net_work* network = game->script_network.get();
  ASSERT_EQ(game->team.size(), 3u);
  {
    eng::NetworkStream s(true);
    network->OnSerializeNetworkView(s);
    std::vector<size_t> kinds;
    for (const auto& v : s.values()) kinds.push_back(v.index());
    const size_t i = eng::Value(0).index(), f = eng::Value(0.0f).index(), b = eng::Value(false).index();
    EXPECT_EQ(kinds, (std::vector<size_t>{i, i, i, i, i, f, i, i, b, i, i, i, i, i, i, i}));
  }
  game->team[0]->score = 2;
  game->team[1]->score = 0;
  game->team[2]->score = 1;
  game->game_timer = 500;
  EXPECT_EQ(Ask("follow 2 0 1 500"), "ok");

  // Bob's chat line comes under his name; a ban notice he forges in Ann's name is dropped.
  EXPECT_EQ(Ask("forge Ann"), "ok");
  EXPECT_EQ(Ask("chat hello Ann"), "ok");
  EXPECT_TRUE(Until([&] {
    return std::find(game->chat.begin(), game->chat.end(), "<color=Green>Bob: </color>hello Ann") != game->chat.end();
  }));
  EXPECT_TRUE(LogHas("InfoAddNet 3 from player " + std::to_string(bob) + " dropped: not the sender's own name"));
  EXPECT_FALSE(Logged("Banned"));

  // The room was made from the notice, but Ann has company when the 3 minutes are up.
  Advance(started + 185 - eng::Time::time());
  ASSERT_TRUE(InBattle()) << "the room closed with Bob in it";
  EXPECT_EQ(eng::Settings::GetInt("close_server"), 0);

  // Votes: Cid is voted on by Bob and Ann; in a room of 3 nothing happens, in one of 5 he goes.
  test::NetTestClient& cid = Raw("Cid");
  RecordFor(cid);
  int cid_actor = 0;
  ASSERT_TRUE(Until([&] { return (cid_actor = ActorOf("Cid")) && RecordOf(cid_actor); }));
  struct Round {
    int room;
    bool kicked;
  } rounds[] = {{3, false}, {5, true}};
  for (const Round& r : rounds) {
    SCOPED_TRACE(std::to_string(r.room) + " players");
    while (static_cast<int>(raws_.size()) + 2 < r.room) Raw("Extra" + std::to_string(raws_.size()));
    ASSERT_TRUE(Until([&] { return static_cast<int>(eng::Network::PlayerList().size()) == r.room; }));
    ASSERT_EQ(Ask("vote " + std::to_string(cid_actor)), "ok");
    ASSERT_TRUE(Until([&] { return game->vote_player->vote && game->vote_player->vote_count == 1; }));
    EXPECT_TRUE(Logged("Bob</color> started voting"));
    game->VotePlus();
    EXPECT_EQ(game->vote_player->vote, !r.kicked);
    EXPECT_TRUE(Until([&] { return Calls(cid, "KickNet") > 0; }, r.kicked ? kWait : 1) == r.kicked);
    if (!r.kicked) {
      Advance(31);
      EXPECT_FALSE(game->vote_player->vote) << "the vote outlived its 30 s";
      EXPECT_EQ(Calls(cid, "KickNet"), 0);
    }
  }
  raws_.clear();
  ASSERT_TRUE(Until([] { return eng::Network::PlayerList().size() == 2; }));

  // Ann's kick sends Bob back to his menu; alone from the notice, he is back there 3 minutes
  // after his own room's battle began.
  sc_player_info* bob_record = RecordOf(bob);
  ASSERT_TRUE(bob_record);
  bob_record->Kick();
  EXPECT_EQ(Ask("await-menu"), "ok");
  EXPECT_TRUE(Until([] { return eng::Network::PlayerList().size() == 1; }));
  EXPECT_EQ(Ask("alone", 4 * kWait), "ok");

  // The server goes: Ann is back in her menu, told in red.
  EXPECT_EQ(server_.Stop(), 0);
  ASSERT_TRUE(Until([] { return Menu() != nullptr; }));
  ASSERT_TRUE(Until([] { return Menu()->log_label && !Menu()->log_label->text.empty(); }));
  EXPECT_EQ(Menu()->log_label->text, "Check your Internet connection");
  EXPECT_EQ(Menu()->log_label->color_rgba, Menu()->color_log_red);
  bob_.Send("quit");
  EXPECT_EQ(bob_.Wait(kWait), 0);
}

}  // namespace
