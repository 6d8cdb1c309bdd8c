// The connection logic over the real room server: a kick reaches this client's record from
// another player and from the master, and only the master's is carried out; the master's
// bots are written into the room.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../engine/net/client_fixture.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "menu/online/sc_net_work.h"
#include "support/read_file.h"

namespace BANNERET_UNIT {

using namespace eng::net;

class NetWorkRoomTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    std::filesystem::create_directories(content_ / "battle");
    std::ofstream(content_ / "battle" / "player_info.json")
        << test::ReadRaw(std::string(BANNERET_CONTENT_DIR) + "/battle/player_info.json");
    eng::SceneManager::Register("NetWorkRoomTestMenu", [] {});
  }
  // The profile, and the battle manager with its connection logic on "Game".
  // With `view`, the battle scene's network view (scene id 7) on "Game".
  void Build(bool view = false) {
    eng::Object* s = Make("InfoSimple");
    s->SetActive(false);
    auto* profile = s->AddComponent<sc_info_simple>();
    profile->mod.push_back(std::make_shared<ClassMenuMod>());
    profile->mod[0]->scene = {"NetWorkRoomTestMenu"};
    s->SetActive(true);
    profile->current_mod = static_cast<EnumMod>(0);
    profile->prifile_info->name = "Here";
    game = Make("Game")->AddComponent<sc_game>();
    game->SetEnabled(false);  // the connection logic alone, without the round machine
    game->game_mod = EnumGameMod::BattleOfNations;
    for (int t = 0; t < 2; ++t) game->team.push_back(std::make_shared<ClassTeam>());
    if (view) game->gameObject()->AddComponent<eng::NetworkView>()->view_id = 7;
    network = game->gameObject()->AddComponent<sc_net_work>();
    game->script_network = network;
    game->script_info_simple = profile;
  }
  static Rpc Kick(int view, int to) { return Rpc{0, view, RpcTarget::Player, to, "KickNet", {}}; }
  // The room's bot count as the server last told us.
  static bool RoomBots(int n) {
    const eng::NetworkRoom* room = eng::Network::currentRoom();
    return room && room->properties.count("b") && room->properties.at("b") == eng::Value(n);
  }

  sc_game* game = nullptr;
  sc_net_work* network = nullptr;
};

TEST_F(NetWorkRoomTest, AKickIsCarriedOutOnlyWhenTheMasterSendsIt) {
  CreateRoom hall;
  hall.name = "Hall";
  test::NetTestClient& boss = OtherHosts("Boss", hall);
  JoinHere();
  test::NetTestClient& carl = OtherJoins("Carl");
  Build();
  network->AddPlayer();
  eng::Ref<sc_player_info> me = network->player_info;
  ASSERT_TRUE(me && me->NetView());
  ASSERT_TRUE(Until([&] { return me->NetView()->view_id != 0; }));
  const int view = me->NetView()->view_id;
  const int here = eng::Network::LocalPlayer()->actor_number;

  carl.Send(Kick(view, here));
  ASSERT_TRUE(Until([&] { return LogHas("KickNet from player"); }));
  Frames(2);
  EXPECT_TRUE(eng::Network::InRoom());
  EXPECT_NE(eng::SceneManager::activeSceneName(), "NetWorkRoomTestMenu");

  boss.Send(Kick(view, here));
  EXPECT_TRUE(Until([] { return eng::SceneManager::activeSceneName() == "NetWorkRoomTestMenu"; }));
  EXPECT_TRUE(Until([] { return !eng::Network::InRoom(); }));
}

TEST_F(NetWorkRoomTest, TheMastersBotsAreWrittenIntoTheRoom) {
  HostHere();
  Build();
  game->AddBot();
  game->AddBot();
  ASSERT_EQ(game->bots, 2);
  EXPECT_TRUE(Until([] { return RoomBots(2); }));
  game->RemBot();
  EXPECT_TRUE(Until([] { return RoomBots(1); }));
  ASSERT_EQ(game->all_player_info.size(), 2u);
  EXPECT_EQ(game->all_player_info[0]->NetView()->owner_actor, 0);  // the room's
}

// Carl's messages reach us through the server, which stamps him as their sender.
TEST_F(NetWorkRoomTest, InformationMessagesOverTheServerSpeakOnlyForTheirSender) {
  HostHere();
  Build(true);
  test::NetTestClient& carl = OtherJoins("Carl");
  const auto info = [&](int type, const std::string& text) {
    carl.Send(Rpc{0, 7, RpcTarget::All, 0, "InfoAddNet", {int32_t{type}, text}});
  };
  info(0, "<color=Green>Here: </color>hi");  // a chat line under our name
  info(3, "Here");                           // our ban, as he would have it
  info(2, "Here");                           // our departure, from him
  info(1, "Carl");                           // his own join
  ASSERT_TRUE(Until([&] { return game->all_log.size() >= 2 && LogHas("InfoAddNet 2 from player"); }));
  Frames(3);
  ASSERT_EQ(game->all_log.size(), 2u);
  EXPECT_EQ(game->all_log[0]->text, "<color=Green>Carl: </color>hi");
  EXPECT_EQ(game->all_log[1]->text, "<color=#00FF00FF>Carl</color> Joined");
  EXPECT_EQ(game->chat, std::vector<std::string>{"<color=Green>Carl: </color>hi"});
  EXPECT_TRUE(LogHas("InfoAddNet 3 from player 2 dropped: not the sender's own name"));
  EXPECT_TRUE(LogHas("InfoAddNet 2 from player 2 dropped: not the master client"));
}

}  // namespace
