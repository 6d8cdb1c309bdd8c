// The lobby in the real window at 1280x720 over the real room server: rooms of other
// machines listed with their marks, the empty-rooms notice, and a locked room's password
// window whose wrong password the server refuses and whose right one gets in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "language/sc_language.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/net/room_server.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "menu/online/gui_servers_list.h"
#include "menu/online/remote_calls.h"
#include "menu/online/sc_menu_create_game.h"
#include "menu/online/sc_menu_online.h"
#include "menu/online/server_address.h"
#include "menu/sc_main_menu.h"
#include "menu/scenes.h"
#include "support/battlefield_fixture.h"
#include "support/net_test_client.h"
#include "support/player_input.h"

namespace BANNERET_UNIT {

namespace net = eng::net;

class LobbyWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    server = std::make_unique<net::RoomServer>(std::move(options));
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
    saved = online::Server();
    online::Server() = online::ServerAddress{"127.0.0.1", server->port()};
    Reopen("banneret lobby", kW, kH);
    game::RegisterGameScenes();
    eng::SceneManager::Register("LobbyTestMap", [] {});
    ASSERT_TRUE(eng::SceneManager::LoadScene("MenuNew"));
    hands.Frames(3);
    menu = eng::Object::Find("Menu")->GetComponent<sc_main_menu>();
    ASSERT_NE(menu, nullptr);
    menu->script_info_simple->map.at(1)->name_level = "LobbyTestMap";
  }
  void TearDown() override {
    eng::Network::Disconnect();
    if (server) {
      hands.Frames(2);
      online::Server() = saved;
    }
    raws.clear();
    BattlefieldWindowFixture::TearDown();
    if (server) server->Stop();
  }
  // The bound is wall time: a join waits 3 s of game time for the scene load, which under the
  // sanitizers on a busy machine takes far longer than 3 s.
  bool Until(const std::function<bool()>& done, double seconds = 40) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      hands.Frames(1);
      for (auto& r : raws) r->Pump(0);
    }
    return true;
  }
  // A room another machine hosts as the menu writes one; `version` its online version.
  void Host(const std::string& name, float version, int maker, const std::string& password = "", bool old = false,
            int bots = 3) {
    raws.push_back(std::make_unique<test::NetTestClient>());
    ASSERT_TRUE(raws.back()->ConnectAndHello(server->port(), name + "-host", "id-" + name));
    net::CreateRoom m;
    m.name = name;
    m.max_players = 8;
    m.password = password;
    m.properties = {{"t", int32_t{0}}, {"l", int32_t{1}},  {"m", int32_t{0}},  {"gm", int32_t{2}},
                    {"a", int32_t{maker}}, {"v", version}, {"b", int32_t{bots}},  {"i", std::string("2|1|True|0|0|0")},
                    {"c0", int32_t{1}}, {"c1", int32_t{2}}, {"c2", int32_t{0}}};
    if (old) m.properties.pop_back();
    for (const auto& p : m.properties) m.listed_keys.push_back(p.key);
    ASSERT_TRUE(raws.back()->Create(m));
  }
  eng::Object* Shown() const { return menu->window.at(static_cast<size_t>(menu->window_num)).get(); }
  template <class T>
  T* Named(eng::Object* root, const std::string& name) const {
    for (T* c : root->GetComponentsInChildren<T>(true))
      if (c->gameObject()->name == name) return c;
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  // The centre of room i's join button as the list draws it.
  std::pair<float, float> JoinButton(const gui_servers_list& list, int i) const {
    return {list.rect.x + list.pos_button * kW + list.current_button_size / 2 - list.scroll_position.x,
            list.rect.y + list.current_slot_size.y * (static_cast<float>(i) + 0.5f) - list.scroll_position.y};
  }
  int RoomIndex(const std::string& name) const {
    const auto& rooms = eng::Network::roomList();
    for (size_t i = 0; i < rooms.size(); ++i)
      if (rooms[i].name == name) return static_cast<int>(i);
    return -1;
  }
  void OpenLobby() {
    hands.Click(Named<gui_button2>(menu->window.at(0).get(), "button_battles")->rect);
    hands.Frames(1);
    hands.Click(Named<gui_button2>(Shown(), "button_online")->rect);
    ASSERT_EQ(menu->window_num, EnumMenuWindow::online);
    ASSERT_TRUE(Until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
  }

  std::unique_ptr<net::RoomServer> server;
  online::ServerAddress saved;
  std::vector<std::unique_ptr<test::NetTestClient>> raws;
  test::PlayerInput hands{1.0 / 30};
  sc_main_menu* menu = nullptr;
};

TEST_F(LobbyWindowTest, ListedRoomsShowTheirMarksAndALockedOneTakesOnlyItsPassword) {
  Host("Alpha", 1, 0);
  Host("Keep", 1, 0, "Secret");
  Host("Quill", 1, 1);
  Host("Newer", 2, 0);
  Host("Older", 0.5f, 0);
  Host("Ten", 1, 0, "", true);
  menu->quillmark = 3;
  OpenLobby();
  eng::Object* lobby = Shown();
  auto* online = lobby->GetComponent<sc_menu_online>();
  auto* list = lobby->GetComponentInChildren<gui_servers_list>();
  ASSERT_TRUE(online && list);
  ASSERT_TRUE(Until([] { return eng::Network::roomList().size() == 6; }));
  hands.Frames(2);
  EXPECT_EQ(online->online_count, 6);
  EXPECT_EQ(menu->bots_count, 18);
  EXPECT_EQ(menu->empty_servers, 6);
  EXPECT_EQ(Named<gui_button2>(lobby, "button_create_game")->text, "QM(3)Create game");
  EXPECT_EQ(online->label_network_status->text, "JoinedLobby 6");
  Capture("lobby_rooms.png");
  // The automatic test mode names the mode it will create instead of the count; a stored
  // mode outside the list shows as "?".
  const struct {
    int mode;
    const char* text;
  } automatic[] = {{1, "JoinedLobby(A-Standard)"}, {2, "JoinedLobby(A-BattleOfNations)"}, {0, "JoinedLobby(A-Battle)"},
                   {99, "JoinedLobby(A-?)"}, {-1, "JoinedLobby(A-?)"}};
  menu->auto_create_game = true;
  for (const auto& c : automatic) {
    eng::Settings::SetInt("auto_create_mod", c.mode);
    hands.Frames(1);
    EXPECT_EQ(online->label_network_status->text, c.text) << c.mode;
  }
  menu->auto_create_game = false;
  hands.Frames(1);
  EXPECT_EQ(online->label_network_status->text, "JoinedLobby 6");

  // Six rooms of at most one player: creating goes through the notice, which arms the close.
  hands.Click(Named<gui_button2>(lobby, "button_create_game")->rect);
  hands.Frames(1);
  EXPECT_TRUE(online->emptyservers_window->activeSelf());
  EXPECT_FALSE(list->gameObject()->activeSelf());
  Capture("lobby_notice.png");
  hands.Click(Named<gui_button2>(lobby, "button_emptyservers_back")->rect);
  hands.Frames(1);
  EXPECT_FALSE(online->emptyservers_window->activeSelf());
  EXPECT_TRUE(list->gameObject()->activeSelf());

  // The locked room asks for its password; one differing in case is refused by the server.
  const int keep = RoomIndex("Keep");
  ASSERT_GE(keep, 0);
  auto [x, y] = JoinButton(*list, keep);
  hands.Click(x, y);
  hands.Frames(1);
  ASSERT_TRUE(online->password_window->activeSelf());
  EXPECT_FALSE(list->gameObject()->activeSelf());
  online->label_password->text = "secret";
  Capture("lobby_password.png");
  hands.Click(Named<gui_button2>(lobby, "button_password_join")->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
  Capture("lobby_loading.png");
  ASSERT_TRUE(Until([&] { return menu->window_num == EnumMenuWindow::online; }));
  EXPECT_EQ(menu->log_label->text, "Invalid password");
  EXPECT_EQ(menu->log_label->color_rgba, menu->color_log_red);
  EXPECT_FALSE(eng::Network::InRoom());
  hands.Frames(2);
  Capture("lobby_refused.png");

  // The right one gets in, and the map loads once the server has taken us.
  std::tie(x, y) = JoinButton(*list, RoomIndex("Keep"));
  hands.Click(x, y);
  hands.Frames(1);
  online->label_password->text = "Secret";
  hands.Click(Named<gui_button2>(lobby, "button_password_join")->rect);
  ASSERT_TRUE(Until([] { return eng::SceneManager::activeSceneName() == "LobbyTestMap"; }));
  EXPECT_TRUE(eng::Network::InRoom());
  EXPECT_EQ(eng::Settings::GetInt("close_server"), 0);
}

TEST_F(LobbyWindowTest, NoRoomsShowsServersNotFound) {
  OpenLobby();
  hands.Frames(2);
  Capture("lobby_empty.png");
  auto* online = Shown()->GetComponent<sc_menu_online>();
  EXPECT_EQ(online->online_count, 0);
  EXPECT_EQ(menu->empty_servers, 0);
  // Fewer rooms than the notice's limit: the create button opens the map choice.
  hands.Click(Named<gui_button2>(Shown(), "button_create_game")->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::maps);
  EXPECT_EQ(eng::Settings::GetInt("close_server"), 0);
}

// The create window: its bots limit follows the lobby's count, and Play creates the
// locked room it describes on the server.
TEST_F(LobbyWindowTest, TheCreateWindowLimitsBotsByTheLobbyAndCreatesItsRoom) {
  for (int i = 0; i < 4; ++i) Host("Busy" + std::to_string(i), 1, 0, "", false, i == 0 ? 76 : 75);
  OpenLobby();
  ASSERT_TRUE(Until([] { return eng::Network::roomList().size() == 4; }));
  hands.Frames(2);
  EXPECT_EQ(menu->bots_count, 301);
  menu->script_info_simple->current_map = 1;
  menu->ActivateWindow(EnumMenuWindow::create_game, 0, true);
  eng::Object* window = Shown();
  auto* create = window->GetComponent<sc_menu_create_game>();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->slider_maxbots->max, 10);
  EXPECT_LE(create->slider_maxbots->value, 10);
  const int teams = menu->script_info_simple->map.at(1)->teams;
  // Each slot the map plays starts on a clan, and the room's battle fields the clan shown.
  std::vector<std::string> shown;
  for (size_t i = 0; i < create->drop_clan.size(); ++i) {
    const gui_drop_down& d = *create->drop_clan[i];
    EXPECT_EQ(d.enabled(), static_cast<int>(i) < teams) << i;
    if (static_cast<int>(i) >= teams) continue;
    ASSERT_GE(d.select_index, 0) << "slot " << i << " plays no team";
    ASSERT_LT(static_cast<size_t>(d.select_index), d.names.size());
    shown.push_back(d.names[static_cast<size_t>(d.select_index)]);
  }
  create->label_game_name->text = "Hall2";
  create->label_password->text = "pw";
  hands.Frames(2);
  Capture("create_game.png");
  hands.Click(Named<gui_button2>(window, "button_play")->rect);
  EXPECT_EQ(menu->window_num, EnumMenuWindow::loading);
  ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
  EXPECT_EQ(eng::Network::currentRoom()->name, "Hall2");
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto& props = eng::Network::currentRoom()->properties;
    const auto it = props.find("c" + std::to_string(i));
    ASSERT_NE(it, props.end()) << i;
    ASSERT_TRUE(std::holds_alternative<int32_t>(it->second)) << i;
    const int clan = std::get<int32_t>(it->second);
    EXPECT_GT(clan, 0) << "slot " << i << " has a team";
    EXPECT_EQ(sc_language::instance->GetText(sc_language::instance->clan_name, clan), shown[i]) << "slot " << i;
  }
  EXPECT_NE(server->DescribeRooms().find("Hall2"), std::string::npos);
  EXPECT_EQ(menu->max_bots, 10);
  ASSERT_TRUE(Until([] { return eng::SceneManager::activeSceneName() == "LobbyTestMap"; }));
}

}  // namespace
