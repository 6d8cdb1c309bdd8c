// The menu's rooms over the real room server: a locked room created from the menu, seen
// and joined by another machine; a password, a name or a room the server refuses closes
// the loading window with its reason in red and loads no map.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/net/network.h"
#include "engine/net/room_server.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/online/remote_calls.h"
#include "menu/online/server_address.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

namespace net = eng::net;

// The server runs on its own thread, while the menu's client and the raw clients advance only on
// the test's thread, through Frames and Until. A test that waits for the network without Until
// leaves the raw clients unpumped.
class MenuRoomsServerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    // An empty scene stands in for a real map, so a load shows only as a change of the active
    // scene's name, which Loaded() compares.
    eng::SceneManager::Register("RoomsTestMap", [] {});
    net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    server = std::make_unique<net::RoomServer>(std::move(options));
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
    // number is known only after Start, and the menu's address is set from it below.
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
    // online::Server() is shared by the whole process, so the old address is kept here and put
    // back in TearDown.
    saved = online::Server();
    online::Server() = online::ServerAddress{"127.0.0.1", server->port()};

    game::AddSceneSingletons();
    info = eng::Object::Find("InfoSimple")->GetComponent<sc_info_simple>();
    eng::Object* o = Make("Menu");
    // The object stays inactive until its language, info and label are set, so the menu does not
    // run a frame without them.
    o->SetActive(false);
    menu = o->AddComponent<sc_main_menu>();
    menu->language = eng::Object::Find("Language")->GetComponent<sc_language>();
    menu->script_info_simple = info;
    menu->log_label = Make("LogLabel", &o->transform())->AddComponent<gui_label>();
    o->SetActive(true);
    Frames(1);
    ASSERT_GT(info->map.size(), 2u);
    info->map[1]->name_level = "RoomsTestMap";
    info->current_map = 1;
    // The name is set before CheckInternet connects, so the tests begin in the lobby as "Ann". The
    // test that changes the name relies on this order.
    info->prifile_info->name = "Ann";
    menu->multiplayer = true;
    menu->CheckInternet();
    ASSERT_TRUE(Until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
  }
  void TearDown() override {
    // Clients leave first, with two frames for the disconnect to go through, and the server stops
    // last, so no client loses its server in the middle of a test's cleanup.
    eng::Network::Disconnect();
    Frames(2, 0.02);
    online::Server() = saved;
    raws.clear();
    EngineTest::TearDown();
    eng::SetContentDir({});
    server->Stop();
  }
  // Returns false on timeout instead of failing, so callers wrap it in ASSERT_TRUE or EXPECT_TRUE.
  // Each round advances the game by 0.05 s but sleeps only 2 ms, so the 3 s before a map loads
  // take 60 rounds, far less than 3 s of real time when frames are quick. The sleep also gives the
  // server's thread time to answer.
  bool Until(const std::function<bool()>& done, double seconds = 30) {  // wall time, generous for the sanitizers
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1, 0.05);
      for (auto& r : raws) r->Pump(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Each client is held by pointer, so a returned reference stays good when a later call makes the
  // vector grow. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  test::NetTestClient& Raw(const std::string& nick) {
    raws.push_back(std::make_unique<test::NetTestClient>());
    EXPECT_TRUE(raws.back()->ConnectAndHello(server->port(), nick, "id-" + nick));
    return *raws.back();
  }
  // A room another machine hosts, as the menu writes one.
  static net::CreateRoom Hosted(const std::string& name, const std::string& password, bool visible = true) {
    net::CreateRoom m;
    m.name = name;
    m.visible = visible;
    m.max_players = 8;
    // The password travels in its own field and is not among the properties, which is why the
    // lobby test can demand that no "p" appears.
    m.password = password;
    m.properties = {{"l", int32_t{1}}, {"m", int32_t{0}}, {"gm", int32_t{2}}, {"b", int32_t{0}},
                    {"v", 1.0f},       {"i", std::string("2|2|True|0|0|0")}};
    for (const auto& p : m.properties) m.listed_keys.push_back(p.key);
    return m;
  }
  // Null when the lobby does not list the name, so tests wait for the room with Until before
  // dereferencing. Use the result at once and look it up again after more frames, as the list may
  // have changed by then.
  const eng::RoomInfo* Listed(const std::string& name) {
    for (const auto& r : eng::Network::roomList())
      if (r.name == name) return &r;
    return nullptr;
  }
  bool Loaded() { return eng::SceneManager::activeSceneName() == "RoomsTestMap"; }

  std::unique_ptr<net::RoomServer> server;
  online::ServerAddress saved;
  std::vector<std::unique_ptr<test::NetTestClient>> raws;
  sc_info_simple* info = nullptr;
  sc_main_menu* menu = nullptr;
};

TEST_F(MenuRoomsServerTest, ALockedRoomFromTheMenuListsElevenPropertiesAndTakesOnlyItsPassword) {
  menu->room_name = "Hall";
  menu->password = "Secret";
  menu->max_players = 8;
  menu->bots = 6;
  menu->StartGame();
  ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
  EXPECT_EQ(eng::Network::LocalPlayer()->nick_name, "Ann");
  EXPECT_FALSE(Loaded()) << "the map loads 3 s after the choice";
  ASSERT_TRUE(Until([&] { return Loaded(); }));

  test::NetTestClient& b = Raw("B");
  auto hall = b.WaitRoom([](const net::RoomSummary& r) { return r.name == "Hall"; }, 100);
  if (!hall) {
    // It was in the first room list.
    const std::string rooms = server->DescribeRooms();
    ASSERT_NE(rooms.find("Hall"), std::string::npos);
  }
  // Only the case of the first letter differs, so this pins an exact comparison of passwords. A
  // refused Join returns nullopt and leaves its reason in refusal(); the same client then gets in
  // with the right password.
  ASSERT_TRUE(b.Join("Hall", "secret") == std::nullopt);
  ASSERT_TRUE(b.refusal());
  EXPECT_EQ(b.refusal()->reason, net::RefuseReason::WrongPassword);
  auto joined = b.Join("Hall", "Secret");
  ASSERT_TRUE(joined);
  std::vector<std::string> keys;
  for (const auto& p : joined->room_properties) keys.push_back(p.key);
  EXPECT_EQ(keys.size(), 11u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "p"), 0);
  for (const auto& p : joined->room_properties)
    if (p.key == "i") {
      EXPECT_EQ(p.value, net::WireValue(std::string("2|2|True|0|0|0")));
    } else if (p.key == "b") {
      EXPECT_EQ(p.value, net::WireValue(int32_t{6}));
    }
}

TEST_F(MenuRoomsServerTest, TheLobbySeesALockedRoomWithoutItsPassword) {
  test::NetTestClient& host = Raw("Host");
  ASSERT_TRUE(host.Create(Hosted("Keep", "Secret")));
  ASSERT_TRUE(Until([&] { return Listed("Keep") != nullptr; }));
  const eng::RoomInfo* keep = Listed("Keep");
  EXPECT_TRUE(keep->locked);
  EXPECT_EQ(keep->properties.count("p"), 0u);
}

TEST_F(MenuRoomsServerTest, ARefusedJoinOrCreationClosesTheLoadingWindowWithItsReason) {
  test::NetTestClient& host = Raw("Host");
  ASSERT_TRUE(host.Create(Hosted("Keep", "Secret")));
  test::NetTestClient& other = Raw("Other");
  // Invisible, so the menu cannot list it, yet its name is taken on the server. StartGame under
  // that name is therefore refused.
  ASSERT_TRUE(other.Create(Hosted("Hidden", "", false)));
  ASSERT_TRUE(Until([&] { return Listed("Keep") != nullptr; }));

  struct Case {
    const char* what;
    std::function<bool()> act;
    const char* text;
  } cases[] = {
      {"a password differing in case",
       [&] {
         menu->room_name = "Keep";
         // Join returns true even with a wrong password: the request has gone out, and the refusal
         // arrives some frames later.
         return menu->Join(*Listed("Keep"), "secret");
       },
       "Invalid password"},
      {"a name the lobby does not list",
       [&] {
         menu->room_name = "Hidden";
         menu->StartGame();
         return true;
       },
       "Check your Internet connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied so that the reason left by the previous case cannot pass for this one's.
    menu->log_label->text.clear();
    ASSERT_TRUE(c.act());
    // Checked before any frame runs: the loading window must open at once, or the wait below would
    // end immediately without having seen a refusal.
    EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
    ASSERT_TRUE(Until([&] { return menu->window_num != EnumMenuWindow::loading; }));
    EXPECT_EQ(menu->log_label->text, c.text);
    EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_red);
    // 80 frames of 0.05 s make 4 s, longer than the 3 s delay before a map loads, so a load left
    // pending by the refused attempt would show here.
    Frames(80, 0.05);
    EXPECT_FALSE(Loaded());
    EXPECT_FALSE(eng::Network::InRoom());
  }
  // The right password gets in, and the map loads once the server has taken us.
  menu->room_name = "Keep";
  ASSERT_TRUE(menu->Join(*Listed("Keep"), "Secret"));
  ASSERT_TRUE(Until([&] { return Loaded(); }));
  EXPECT_TRUE(eng::Network::InRoom());
}

TEST_F(MenuRoomsServerTest, ANameChangedSinceConnectingReachesTheRoom) {
  // SetUp connected as "Ann", so "Bea" can reach the room only if the menu passes on the name
  // again when it starts the game.
  info->prifile_info->name = "Bea";
  menu->room_name = "Hall";
  menu->StartGame();
  ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
  EXPECT_EQ(eng::Network::LocalPlayer()->nick_name, "Bea");
  EXPECT_TRUE(Until([&] { return Loaded(); }));
}

TEST_F(MenuRoomsServerTest, OfflineStartGameLeavesTheServer) {
  // SetUp has already joined the lobby, so this covers a player who was online and then starts an
  // offline game: the connection is dropped, one player is counted, and the map still loads.
  menu->multiplayer = false;
  menu->StartGame();
  EXPECT_TRUE(Until([] { return !eng::Network::IsConnected(); }));
  EXPECT_EQ(menu->loading_info->players, 1);
  ASSERT_TRUE(Until([&] { return Loaded(); }));
}

// A text without a colon gets port 5055. Ports 0 and 70000 fall outside 1 to 65535 and are
// refused, as are a port that is not a number and an empty host.
TEST(ServerAddressTest, AnAddressIsAHostAndAPortOrTheDefaultPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
    bool local;
  } cases[] = {
      {"127.0.0.1:6000", true, "127.0.0.1", 6000, true},
      {"localhost", true, "localhost", 5055, true},
      {"games.example.org:5055", true, "games.example.org", 5055, false},
      {":5055", false, "", 0, false},
      {"host:0", false, "", 0, false},
      {"host:70000", false, "", 0, false},
      {"host:x", false, "", 0, false},
      {"", false, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto a = online::ParseServerAddress(c.text);
    // An ASSERT, so a text wrongly refused ends the test before the empty result is dereferenced.
    // For refused texts the remaining columns are fillers and are not compared.
    ASSERT_EQ(a.has_value(), c.ok);
    if (!a) continue;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
    EXPECT_EQ(a->Local(), c.local);
  }
}

}  // namespace
