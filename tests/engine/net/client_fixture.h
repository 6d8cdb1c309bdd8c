#pragma once
// The room client over real loopback: the room server in-process on a free port, this
// process's client as one player and raw protocol clients as the others. Waits step frames
// (and pump the raw clients) until a condition holds or a deadline passes.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/net/room_server.h"
#include "support/net_test_client.h"
#include "support/resource_fixture.h"

namespace test {

// Notes its calls with their sender and streams a counter and a point; `read` caps how
// many values it reads back.
class Bugle : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(Bugle, eng::Behaviour)
 public:
  std::vector<std::string> got;
  std::vector<int> heard;  // counters read from streams, in order
  int count = 0;
  eng::Vector3 at;
  int read = 2;
  void Sound(int n) { got.push_back("Sound " + std::to_string(n) + " from " + Who()); }
  void Mixed(int n, const std::string& s, eng::Vector3 v, eng::NetworkPlayerPtr p) {
    got.push_back("Mixed " + std::to_string(n) + " " + s + " " + std::to_string(v.z) + " " +
                  (p ? std::to_string(p->actor_number) : "-") + (p && p == eng::Network::FindPlayer(p->actor_number) ? "" : "?"));
  }
  void OnSerializeNetworkView(eng::NetworkStream& stream) override {
    if (stream.isWriting()) {
      stream.SendNext(++count);
      stream.SendNext(at);
      return;
    }
    if (read > 0 && stream.ReceiveNext(count)) heard.push_back(count);
    if (read > 1) stream.ReceiveNext(at);
  }
  static std::string Who() {
    auto s = eng::Network::Sender();
    return s ? std::to_string(s->actor_number) : "-";
  }
  static void Reflect(eng::TypeBuilder<Bugle>& t) {
    t.Method("Sound", &Bugle::Sound).Method("Mixed", &Bugle::Mixed);
  }
};

// Every callback as a line.
struct Heard : eng::NetworkCallbacks {
  std::vector<std::string> lines;
  static std::string Name(const eng::NetworkPlayerPtr& p) { return p ? p->nick_name : "-"; }
  void OnConnected() override { lines.push_back("connected"); }
  void OnJoinedLobby() override { lines.push_back("joined lobby"); }
  void OnRoomListUpdated() override { lines.push_back("room list"); }
  void OnCreatedRoom() override { lines.push_back("created room"); }
  void OnJoinedRoom() override { lines.push_back("joined room"); }
  void OnJoinRoomFailed(eng::NetworkRefusal r, const std::string&) override {
    lines.push_back("join failed " + std::to_string(static_cast<int>(r)));
  }
  void OnPlayerJoined(const eng::NetworkPlayerPtr& p) override { lines.push_back("player joined " + Name(p)); }
  void OnPlayerLeft(const eng::NetworkPlayerPtr& p) override { lines.push_back("player left " + Name(p)); }
  void OnMasterClientChanged(const eng::NetworkPlayerPtr& p) override { lines.push_back("master " + Name(p)); }
  void OnRoomPropertiesChanged(const eng::NetworkProperties& c) override {
    lines.push_back("room properties " + std::to_string(c.size()));
  }
  void OnPlayerPropertiesChanged(const eng::NetworkPlayerPtr& p, const eng::NetworkProperties& c) override {
    lines.push_back("player properties " + Name(p) + " " + std::to_string(c.size()));
  }
  void OnLeftRoom(eng::LeaveCause c, const std::string&) override {
    lines.push_back("left room " + std::to_string(static_cast<int>(c)));
  }
  void OnDisconnected(eng::DisconnectCause c, const std::string&) override {
    lines.push_back("disconnected " + std::to_string(static_cast<int>(c)));
  }
  void OnRequestRefused(eng::NetworkRefusal r, const std::string&) override {
    lines.push_back("refused " + std::to_string(static_cast<int>(r)));
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // The lines so far, cleared.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class ClientTest : public ResourceContentTest {
 protected:
  using Raw = std::unique_ptr<NetTestClient>;
  static constexpr int kWaitMs = 3000;

  void SetUp() override {
    ResourceContentTest::SetUp();
    server = std::make_unique<eng::net::RoomServer>();
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
    std::filesystem::create_directories(content_ / "net");
    std::ofstream(content_ / "net" / "bugle.json")
        << R"({"objects": [{"name": "Bugle", "components": [{"type": "Bugle"}, {"type": "NetworkView"}]}]})";
    eng::Network::AddCallbacks(&heard);
  }
  void TearDown() override {
    eng::Network::RemoveCallbacks(&heard);
    ResourceContentTest::TearDown();  // resets the client: its connection goes
    raws.clear();
    server->Stop();
  }

  // Steps frames of dt (pumping every raw client) until `done` or the deadline.
  bool Until(const std::function<bool()>& done, double dt = 0.01, int ms = kWaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1, dt);
      for (auto* r : raws) r->Pump(0);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  bool InState(eng::ConnectionState s) {
    return Until([s] { return eng::Network::connectionState() == s; });
  }

  // This process's client, in the lobby.
  void ConnectHere(const std::string& nick = "Here") {
    eng::Network::SetNickName(nick);
    eng::Network::SetUserId("id-" + nick);
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
    ASSERT_TRUE(InState(eng::ConnectionState::JoinedLobby));
  }
  // This process's client, the master of a new room.
  void HostHere(const std::string& room = "Hall", eng::RoomOptions options = {}) {
    ConnectHere();
    ASSERT_TRUE(eng::Network::CreateRoom(room, options));
    ASSERT_TRUE(InState(eng::ConnectionState::Joined));
  }
  void JoinHere(const std::string& room = "Hall", const std::string& password = {}) {
    ConnectHere();
    ASSERT_TRUE(eng::Network::JoinRoom(room, password));
    ASSERT_TRUE(InState(eng::ConnectionState::Joined));
  }

  // A raw client in the lobby.
  NetTestClient& Other(const std::string& nick) {
    owned.push_back(std::make_unique<NetTestClient>());
    NetTestClient& c = *owned.back();
    EXPECT_TRUE(c.ConnectAndHello(server->port(), nick, "id-" + nick)) << nick;
    raws.push_back(&c);
    return c;
  }
  NetTestClient& OtherHosts(const std::string& nick, eng::net::CreateRoom m) {
    NetTestClient& c = Other(nick);
    EXPECT_TRUE(c.Create(std::move(m))) << nick << " creates";
    return c;
  }
  NetTestClient& OtherJoins(const std::string& nick, const std::string& room = "Hall") {
    NetTestClient& c = Other(nick);
    EXPECT_TRUE(c.Join(room)) << nick << " joins";
    return c;
  }

  // Waits on a raw client while stepping our frames, so both sides move.
  template <class T, class P>
  std::optional<T> WaitOn(NetTestClient& c, P pred) {
    std::optional<T> got;
    Until([&] {
      for (const T& m : c.Kept<T>())
        if (pred(m)) {
          got = c.WaitFor<T>(pred, 0);
          return true;
        }
      return false;
    });
    return got;
  }
  template <class T>
  std::optional<T> WaitOn(NetTestClient& c) {
    return WaitOn<T>(c, [](const T&) { return true; });
  }

  eng::Object* MakeBugle(const std::string& path = "net/bugle") {
    return eng::Network::Instantiate(path, eng::Vector3(1, 2, 3), eng::Quaternion::identity());
  }
  // A view placed in the scene with a fixed id.
  eng::NetworkView* SceneView(int id) {
    eng::Object* o = Make("placed " + std::to_string(id));
    o->SetActive(false);
    o->AddComponent<test::Bugle>();
    auto* v = o->AddComponent<eng::NetworkView>();
    v->view_id = id;
    o->SetActive(true);
    return v;
  }

  std::unique_ptr<eng::net::RoomServer> server;
  std::vector<std::unique_ptr<NetTestClient>> owned;
  std::vector<NetTestClient*> raws;
  Heard heard;
};

}  // namespace test
