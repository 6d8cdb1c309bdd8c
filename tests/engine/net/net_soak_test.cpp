// A soak of the room server: three rooms of 32 raw clients each stream at 20 Hz and make
// reliable calls, to everyone else and to one player, for BANNERET_SOAK_SECONDS (30 by
// default). Every call carries its sender's sequence number, so a lost or reordered one
// shows; a stream may be lost but never comes after a newer one. At the end every client
// is still connected and nobody was cut off. The rates are a small fraction of the server's
// bounds, so a loaded machine or the sanitizers slow it without failing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/room_server.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using Clock = std::chrono::steady_clock;

constexpr int kRooms = 3;
constexpr int kPerRoom = 32;
constexpr int kWorkers = 6;  // threads, each driving 16 clients
constexpr auto kStreamPeriod = std::chrono::milliseconds(50);
constexpr auto kCallPeriod = std::chrono::milliseconds(500);  // to everyone else
constexpr int kDirectEvery = 4;                               // calls; then one to a single player

int SoakSeconds() {
  if (const char* v = std::getenv("BANNERET_SOAK_SECONDS")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n > 0) return static_cast<int>(n);
  }
  return 30;
}

// One client and what it sent and heard, by actor number in its room (1..32).
struct Member {
  test::NetTestClient client;
  int room = 0, actor = 0, view = 0;
  int32_t calls = 0, streams = 0;
  std::vector<int32_t> direct = std::vector<int32_t>(kPerRoom + 1);       // sent to each actor
  std::vector<int32_t> next_call = std::vector<int32_t>(kPerRoom + 1);    // expected from each
  std::vector<int32_t> next_direct = std::vector<int32_t>(kPerRoom + 1);  // expected from each
  std::vector<int32_t> last_stream = std::vector<int32_t>(kPerRoom + 1);
  int64_t streams_heard = 0;
  std::string fault;  // the first one

  void Fault(const std::string& what) {
    if (fault.empty()) fault = "room " + std::to_string(room) + " actor " + std::to_string(actor) + ": " + what;
  }
  void Read() {
    client.Pump(0);
    for (const Message& m : client.TakeAll()) {
      if (const auto* r = std::get_if<Rpc>(&m)) {
        const bool direct_call = r->method == "Direct";
        if (r->sender < 1 || r->sender > kPerRoom || r->args.size() != 1 || !std::holds_alternative<int32_t>(r->args[0])) {
          Fault("a call not sent: " + r->method);
          continue;
        }
        int32_t& next = (direct_call ? next_direct : next_call)[r->sender];
        const int32_t seq = std::get<int32_t>(r->args[0]);
        if (seq != next)
          Fault(std::string(direct_call ? "direct " : "") + "call " + std::to_string(seq) + " from " +
                std::to_string(r->sender) + " where " + std::to_string(next) + " was due");
        next = seq + 1;
      } else if (const auto* s = std::get_if<Stream>(&m)) {
        if (s->sender < 1 || s->sender > kPerRoom || s->entries.size() != 1 || s->entries[0].values.size() != 1) {
          Fault("a stream not sent");
          continue;
        }
        const int32_t seq = std::get<int32_t>(s->entries[0].values[0]);
        if (seq <= last_stream[s->sender])
          Fault("stream " + std::to_string(seq) + " from " + std::to_string(s->sender) + " after " +
                std::to_string(last_stream[s->sender]));
        last_stream[s->sender] = seq;
        ++streams_heard;
      }
    }
  }
};

TEST(NetSoakTest, RoomsOfThirtyTwoLoseAndReorderNoReliableCall) {
  RoomServer server;
  ASSERT_TRUE(server.Start(0));
  server.RunInThread();

  std::vector<std::unique_ptr<Member>> members;
  for (int r = 0; r < kRooms; ++r) {
    const std::string room = "Soak" + std::to_string(r);
    for (int i = 0; i < kPerRoom; ++i) {
      auto m = std::make_unique<Member>();
      const std::string nick = "R" + std::to_string(r) + "P" + std::to_string(i);
      ASSERT_TRUE(m->client.ConnectAndHello(server.port(), nick, "id-" + nick)) << nick;
      CreateRoom create;
      create.name = room;
      auto joined = i == 0 ? m->client.Create(create) : m->client.Join(room);
      ASSERT_TRUE(joined) << nick;
      m->room = r;
      m->actor = joined->actor;
      ASSERT_EQ(m->actor, i + 1);
      m->client.Send(Instantiate{"soak/unit", {}, {}, false, 1});
      auto made = m->client.WaitFor<Instantiated>([&](const Instantiated& x) { return x.sender == m->actor; });
      ASSERT_TRUE(made) << nick;
      m->view = made->object.views.at(0).view_id;
      members.push_back(std::move(m));
      // The ones in already keep acknowledging, so the server never times them out.
      for (auto& in : members) in->client.Pump(0);
    }
  }
  for (auto& m : members) m->client.ClearInbox();
  auto peer = [&](const Member& m, int actor) -> Member& { return *members[m.room * kPerRoom + actor - 1]; };

  // Everyone sends on a staggered grid and reads what came, until the time is up.
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(SoakSeconds());
  auto work = [&](int w, const std::function<bool(Member&)>& step) {
    std::vector<Member*> mine;
    for (size_t i = w; i < members.size(); i += kWorkers) mine.push_back(members[i].get());
    for (;;) {
      bool more = false;
      for (Member* m : mine) more = step(*m) || more;
      if (!more) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w)
    threads.emplace_back(work, w, [&, rng = std::mt19937(w)](Member& m) mutable {
      const auto now = Clock::now();
      if (now >= end) return false;
      const auto offset = kStreamPeriod * (m.room * kPerRoom + m.actor) / (kRooms * kPerRoom);
      if (now >= start + offset + kStreamPeriod * m.streams) {
        m.client.Send(Stream{0, {{m.view, {++m.streams}}}});
      }
      if (now >= start + offset * 10 + kCallPeriod * m.calls) {
        m.client.Send(Rpc{0, m.view, RpcTarget::Others, 0, "Tick", {m.calls++}});
        if (m.calls % kDirectEvery == 0) {
          int to = 1 + static_cast<int>(rng() % (kPerRoom - 1));
          if (to >= m.actor) ++to;
          m.client.Send(Rpc{0, m.view, RpcTarget::Player, to, "Direct", {m.direct[to]++}});
        }
      }
      m.Read();
      return true;
    });
  for (auto& t : threads) t.join();
  threads.clear();

  // Then until every call has arrived (or a deadline: something was lost).
  const auto drain_end = Clock::now() + std::chrono::seconds(20);
  for (int w = 0; w < kWorkers; ++w)
    threads.emplace_back(work, w, [&](Member& m) {
      m.Read();
      if (Clock::now() >= drain_end) return false;
      for (int a = 1; a <= kPerRoom; ++a) {
        if (a == m.actor) continue;
        const Member& from = peer(m, a);
        if (m.next_call[a] < from.calls || m.next_direct[a] < from.direct[m.actor]) return true;
      }
      return false;
    });
  for (auto& t : threads) t.join();

  int64_t streams_sent = 0, streams_heard = 0;
  for (auto& m : members) {
    SCOPED_TRACE("room " + std::to_string(m->room) + " actor " + std::to_string(m->actor));
    EXPECT_EQ(m->fault, "");
    EXPECT_TRUE(m->client.connected());
    EXPECT_EQ(m->client.undecodable(), 0);
    for (int a = 1; a <= kPerRoom; ++a) {
      if (a == m->actor) continue;
      const Member& from = peer(*m, a);
      EXPECT_EQ(m->next_call[a], from.calls) << "calls from " << a;
      EXPECT_EQ(m->next_direct[a], from.direct[m->actor]) << "direct calls from " << a;
    }
    streams_sent += static_cast<int64_t>(m->streams) * (kPerRoom - 1);
    streams_heard += m->streams_heard;
  }
  // Streams may be dropped (unreliable; ENet throttles them under load), but most arrive.
  EXPECT_GT(streams_heard, streams_sent / 4) << streams_heard << " of " << streams_sent;
  EXPECT_GE(members.front()->calls, 2 * SoakSeconds() - 1);
  EXPECT_EQ(server.counters().cut_off, 0u);
  EXPECT_EQ(server.counters().disconnects, 0u);
  EXPECT_EQ(server.counters().streams_dropped, 0u);
  EXPECT_EQ(server.roomCount(), kRooms);
  server.Stop();
}

}  // namespace
