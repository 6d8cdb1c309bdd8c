#pragma once
// Two real game clients over banneret-server: what both players run (the real menu scene,
// its battle, waits that keep the frames going), and the host's side, which starts the
// server and the second player (OnlineBattlePeer.SecondPlayer in online_battle_test.cpp, a
// second run of this test binary) and hands it steps as lines on a pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_list.h"
#include "data/records/battle.h"
#include "data/records/interface.h"
#include "data/sc_info_simple.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "interface/lists/gui_player_list.h"
#include "interface/widgets/gui_label.h"
#include "menu/online/remote_calls.h"
#include "menu/online/sc_net_work.h"
#include "menu/online/server_address.h"
#include "menu/scenes.h"
#include "menu/sc_main_menu.h"
#include "support/net_test_client.h"
#include "support/engine_fixture.h"
#include "support/peer_process.h"
#include "support/server_process.h"

namespace online_battle {

namespace fs = std::filesystem;
namespace net = eng::net;

constexpr const char* kBattle = "Fight_forest";  // map 0 of the profile
constexpr const char* kMenu = "MenuNew";
constexpr const char* kPortVariable = "BANNERET_ONLINE_PEER_PORT";
// Handshakes and scene loads under a loaded machine (the sanitizer suite runs tests side by side).
constexpr double kWait = 60;

// What both players run: the real menu scene, its battle, and waits that keep the frames going.
template <class Base>
class OnlineClient : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    eng::Network::SetCallRules(remote_calls::Table());
    test::ReturningPlayer();
    saved_ = online::Server();
  }
  void TearDown() override {
    eng::Network::Disconnect();
    Step(0.02);
    Step(0.02);
    online::Server() = saved_;
    Base::TearDown();
    eng::SetContentDir({});
  }
  // One frame: the engine's step, or the window's frame with its drawing.
  virtual void Step(double dt) { this->Frames(1, dt); }
  void UseServer(uint16_t port) { online::Server() = online::ServerAddress{"127.0.0.1", port}; }

  // Frames of `dt` until `done`, or false after `seconds` of real time; `each` runs between
  // frames (the other side's messages, raw clients).
  bool Until(const std::function<bool()>& done, double seconds = kWait, double dt = 0.02) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Step(dt);
      if (each) each();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Game time goes on `seconds` in frames of a fifth of a second (delayed calls, the vote's
  // and the round's timers), still serving the connection every frame.
  void Advance(double seconds) {
    const double end = eng::Time::time() + seconds;
    Until([&] { return eng::Time::time() >= end; }, kWait + seconds, 0.2);
  }

  static sc_main_menu* Menu() {
    if (eng::SceneManager::activeSceneName() != kMenu) return nullptr;
    eng::Object* o = eng::Object::Find("Menu");
    return o ? o->GetComponent<sc_main_menu>() : nullptr;
  }
  static sc_info_simple* Profile() {
    eng::Object* o = eng::Object::Find("InfoSimple");
    return o ? o->GetComponent<sc_info_simple>() : nullptr;
  }
  static sc_game* Game() {
    if (eng::SceneManager::activeSceneName() != kBattle) return nullptr;
    eng::Object* o = eng::Object::Find("Game");
    return o ? o->GetComponent<sc_game>() : nullptr;
  }
  static bool InBattle() {
    const sc_game* g = Game();
    return g && g->start_game && g->create_game && eng::Network::InRoom();
  }
  static bool InLobby() { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }

  // The menu, online, connected under `name`.
  bool MenuOnline(const std::string& name) {
    if (!Until([] { return Menu() && Profile(); })) return false;
    Profile()->prifile_info->name = name;
    Menu()->multiplayer = true;
    // As the online window does every second: a connection still closing (a kicked player
    // back in his menu) is opened again once it has closed.
    return Until([] {
      if (InLobby()) return true;
      if (sc_main_menu* m = Menu()) m->CheckInternet();
      return false;
    });
  }
  // Hosts a round battle of `clans` from the menu, as the create window's Play does.
  void Host(const std::string& room, const std::string& password, int bots, std::vector<int> clans) {
    sc_main_menu* menu = Menu();
    sc_info_simple* info = Profile();
    info->current_map = 0;
    info->current_game_mod = EnumGameMod::Standard;
    menu->room_name = room;
    menu->password = password;
    menu->max_players = 8;
    menu->bots = bots;
    menu->current_clans = std::move(clans);
    menu->StartGame();
    menu->SaveMainOptions();  // as Play does: the battle reads the profile saved here
  }
  // The participant records of the battle: all, and the humans among them.
  static std::pair<int, int> Records() {
    int all = 0, humans = 0;
    for (const auto& p : Game()->all_player_info)
      if (p) {
        ++all;
        humans += p->player;
      }
    return {all, humans};
  }
  // The record a player's machine owns.
  static sc_player_info* RecordOf(int actor) {
    for (const auto& p : Game()->all_player_info)
      if (p && p->NetView() && p->NetView()->owner_actor == actor) return p.get();
    return nullptr;
  }
  // Opens the battle's player list and counts what its widget lists: all, humans, bots run
  // by the room (the master's).
  static std::vector<int> PlayerList() {
    windows* w = Game()->script_windows.get();
    w->ActivateWindow(EnumWindow::player_list);
    const size_t id = static_cast<size_t>(EnumWindow::player_list);
    const ClassWindow* entry = id < w->window.size() ? w->window[id].get() : nullptr;
    const win_list* l = entry && entry->window ? entry->window->gameObject()->GetComponent<win_list>() : nullptr;
    int all = 0, humans = 0, room_bots = 0;
    if (l && l->player_list)
      for (const auto& team : l->player_list->element)
        for (const auto& p : team->element)
          if (p) {
            ++all;
            humans += p->player;
            room_bots += !p->player && p->NetView() && p->NetView()->owner_actor == 0;
          }
    w->ActivateWindow(EnumWindow::none);
    return {all, humans, room_bots};
  }

  std::function<void()> each;

 private:
  online::ServerAddress saved_;
};

// The host: banneret-server and Bob started, raw clients at hand.
template <class Base>
class OnlineHost : public OnlineClient<Base> {
 protected:
  void SetUp() override {
    OnlineClient<Base>::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    work_ = this->dir_.string() + "-online";
    fs::create_directories(work_);
    ASSERT_TRUE(server_.Start(work_ / "server.txt")) << server_.Output();
    this->UseServer(server_.port());
    ASSERT_TRUE(bob_.Start("OnlineBattlePeer.SecondPlayer", {std::string(kPortVariable) + "=" + std::to_string(server_.port())},
                           work_ / "bob.txt"));
    this->each = [this] {
      for (auto& r : raws_) r->Pump(0);
    };
  }
  void TearDown() override {
    if (this->HasFailure()) std::cerr << "---- Bob printed:\n" << bob_.Output() << "\n---- the server printed:\n" << server_.Output();
    bob_.Kill();
    raws_.clear();
    OnlineClient<Base>::TearDown();
    server_.Stop();
    std::error_code ec;
    fs::remove_all(work_, ec);
  }
  // Bob's answer to one step, the frames going on here meanwhile.
  std::string Ask(const std::string& step, double seconds = 2 * kWait) {
    if (!bob_.Send(step)) return "Bob is gone";
    std::optional<std::string> answer;
    if (!this->Until([&] { return (answer = bob_.Poll()) || bob_.Gone(); }, seconds)) return "no answer to " + step;
    return answer ? *answer : "Bob is gone";
  }
  test::NetTestClient& Raw(const std::string& nick) {
    raws_.push_back(std::make_unique<test::NetTestClient>());
    test::NetTestClient& c = *raws_.back();
    EXPECT_TRUE(c.ConnectAndHello(server_.port(), nick, "id-" + nick));
    EXPECT_TRUE(c.Join("Hall", "Secret"));
    return c;
  }
  // A raw client's own participant record, made from the game's template as a player's is.
  void RecordFor(test::NetTestClient& c) {
    c.Send(net::Instantiate{"battle/player_info", {}, {}, false, 1});
  }
  static int ActorOf(const std::string& nick) {
    for (const auto& p : eng::Network::PlayerList())
      if (p->nick_name == nick) return p->actor_number;
    return 0;
  }
  static int Calls(test::NetTestClient& c, const std::string& method) {
    int n = 0;
    for (const auto& m : c.Kept<net::Rpc>()) n += m.method == method;
    return n;
  }
  static bool Logged(const std::string& text) {
    for (const auto& l : OnlineClient<Base>::Game()->all_log)
      if (l && l->text.find(text) != std::string::npos) return true;
    return false;
  }

  using Server = test::ServerProcess;

  fs::path work_;
  Server server_;
  test::PeerProcess bob_;
  std::vector<std::unique_ptr<test::NetTestClient>> raws_;
};

}  // namespace online_battle
