#pragma once
// Online battle tests over the real room service: the room server in this process, this
// process's client (A) hosting a round battle, and raw protocol clients for the other
// machines, with what the game's own stream writers write turned into wire values.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "engine/net/network.h"
#include "engine/net/room_server.h"
#include "menu/online/remote_calls.h"
#include "round_fixture.h"
#include "support/net_test_client.h"

namespace online_test {

namespace net = eng::net;
using eng::Vector3;
using round_test::kClanA;
using round_test::kClanB;

inline net::WireValue Wire(const eng::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return int32_t{*i};
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* v2 = std::get_if<eng::Vector2>(&v)) return net::Vec2{v2->x, v2->y};
  if (auto* v3 = std::get_if<eng::Vector3>(&v)) return net::Vec3{v3->x, v3->y, v3->z};
  ADD_FAILURE() << "a stream value of kind " << v.index();
  return std::monostate{};
}

template <class N>
inline std::vector<net::WireValue> Written(N* n) {
  eng::NetworkStream s(true);
  n->OnSerializeNetworkView(s);
  std::vector<net::WireValue> out;
  for (const auto& v : s.values()) out.push_back(Wire(v));
  return out;
}

class RoomTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    // As banneret-server and the game run: one table of who may send each call.
    net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    eng::Network::SetCallRules(remote_calls::Table());
    server = std::make_unique<net::RoomServer>(std::move(options));
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
  }
  void TearDown() override {
    eng::Network::Disconnect();
    Frames(2, 0.02);
    RoundTest::TearDown();
    raws.clear();
    server->Stop();
  }
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1, 0.02);
      for (auto& r : raws) r->Pump(0);
      // Near real time: the client's stream clock is the frames' time, the server's limits
      // are the wall clock's.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // We host a round battle of two clans without bots, and load it.
  void HostBattle() {
    eng::Network::SetNickName("A");
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
    ASSERT_TRUE(Until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }));
    eng::RoomOptions options;
    options.properties = {{"i", std::string("1|0|True")}, {"a", 0}, {"gm", 2}, {"b", 0}, {"c0", kClanA}, {"c1", kClanB}};
    ASSERT_TRUE(eng::Network::CreateRoom("Hall", options));
    ASSERT_TRUE(Until([] { return eng::Network::InRoom(); }));
    Load(EnumGameMod::Change);
    ASSERT_TRUE(Until([&] { return game->create_game; }));
  }
  test::NetTestClient& Joins(const std::string& nick) {
    raws.push_back(std::make_unique<test::NetTestClient>());
    test::NetTestClient& c = *raws.back();
    EXPECT_TRUE(c.ConnectAndHello(server->port(), nick, "id-" + nick));
    EXPECT_TRUE(c.Join("Hall"));
    return c;
  }
  // Our own soldier (the local player's) once the room numbered it.
  sc_man* OurSoldier(Vector3 at) {
    sc_man* m = game->CreateUnit(nullptr, kClanA, 1, at, {}, true, 0, nullptr, 0, true, false);
    EXPECT_TRUE(m);
    EXPECT_TRUE(Until([&] { return m && m->net_view && m->net_view->view_id >= net::limits::kFirstAssignedViewId; }));
    return m;
  }
  // A raw client's object, created from the game's template; its first view id, and our copy.
  template <class C>
  std::pair<int, C*> TheirObject(test::NetTestClient& c, const std::string& path, Vector3 at) {
    c.Send(net::Instantiate{path, {at.x, at.y, at.z}, {}, false, 1});
    // Its own echo, not the creations of ours it was told of.
    const int ours = eng::Network::LocalPlayer()->actor_number;
    auto made = c.WaitFor<net::Instantiated>(
        [&](const net::Instantiated& m) { return m.sender != ours && m.object.template_path == path; });
    EXPECT_TRUE(made);
    if (!made) return {0, nullptr};
    const int id = made->object.views.front().view_id;
    C* copy = nullptr;
    EXPECT_TRUE(Until([&] {
      auto* v = eng::NetworkView::Find(id);
      copy = v ? v->GetComponent<C>() : nullptr;
      return copy != nullptr;
    })) << path;
    return {id, copy};
  }
  static void Stream(test::NetTestClient& c, int view, std::vector<net::WireValue> values) {
    c.Send(net::Stream{0, {{view, std::move(values)}}});
  }
  // Streams are unreliable: like an owner, the raw client sends again every few frames until
  // the copy shows it.
  bool StreamUntil(test::NetTestClient& c, int view, const std::vector<net::WireValue>& values,
                   const std::function<bool()>& done) {
    int frames = 0;
    return Until([&] {
      if (frames++ % 10 == 0) Stream(c, view, values);
      return done();
    });
  }
  // The latest position a raw client got streamed for a view.
  std::optional<Vector3> Streamed(test::NetTestClient& c, int view) {
    std::optional<Vector3> at;
    for (const auto& s : c.Kept<net::Stream>())
      for (const auto& e : s.entries)
        if (e.view_id == view && !e.values.empty())
          if (auto* p = std::get_if<net::Vec3>(&e.values.front())) at = Vector3(p->x, p->y, p->z);
    return at;
  }
  static int Calls(test::NetTestClient& c, const std::string& method, int view = 0) {
    int n = 0;
    for (const auto& m : c.Kept<net::Rpc>()) n += m.method == method && (view == 0 || m.view_id == view);
    return n;
  }

  std::unique_ptr<net::RoomServer> server;
  std::vector<std::unique_ptr<test::NetTestClient>> raws;
};

}  // namespace online_test
