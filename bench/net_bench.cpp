// The room server's cost on loopback, measured in one run so the figures compare:
// - BM_NetRoundTrip: the round trip of a bare ENet echo and of a remote call relayed
//   through the room server to another player and back (two relays). "added_us_per_relay"
//   is what the server adds to one hop; "ratio" is relayed / (two echoes).
// - BM_NetStreamRelay: a 32-player room where every player streams one view at 20 Hz for a
//   second; the server's thread CPU time per second of that traffic, and per relayed message.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/protocol.h"
#include "engine/net/room_server.h"
#include "engine/net/transport.h"

namespace {

using namespace eng::net;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One raw protocol client; polls without waiting.
struct Peer {
  Transport t;
  PeerId server = 0;
  bool up = false;
  std::vector<Message> inbox;
  size_t received = 0;

  bool Connect(uint16_t port) {
    if (!t.Open()) return false;
    server = t.Connect("127.0.0.1", port);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (!up && Clock::now() < deadline) Pump(true);
    return up;
  }
  void Send(const Message& m) {
    auto b = Encode(m, limits::kClientMessageBytes);
    t.Send(server, ChannelOf(TypeOf(m)), *b);
    t.Flush();
  }
  // Keeps only what `keep` asks for; counts everything.
  void Pump(bool keep = true) {
    std::vector<TransportEvent> events;
    t.Service(0, events);
    for (auto& e : events) {
      if (e.kind == TransportEvent::Kind::Connect) up = true;
      if (e.kind != TransportEvent::Kind::Receive) continue;
      ++received;
      if (!keep) continue;
      if (auto m = Decode(e.bytes, limits::kServerMessageBytes)) inbox.push_back(std::move(*m));
    }
  }
  template <class T>
  std::optional<T> Wait() {
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
      for (auto it = inbox.begin(); it != inbox.end(); ++it)
        if (auto* x = std::get_if<T>(&*it)) {
          T out = std::move(*x);
          inbox.erase(it);
          return out;
        }
      Pump();
    }
    return std::nullopt;
  }
};

bool Greet(Peer& p, uint16_t port, const std::string& nick) {
  if (!p.Connect(port)) return false;
  p.Send(eng::net::Hello{limits::kProtocolVersion, "bench", nick, "id-" + nick});
  return p.Wait<Welcome>() && p.Wait<RoomList>();
}

// The room server serviced on a thread of ours, so its CPU time can be read.
struct ServerThread {
  RoomServer server;
  std::thread thread;
  std::atomic<bool> run{true};
  std::atomic<bool> measure{false};
  std::atomic<double> cpu{0};

  bool Start() {
    if (!server.Start(0)) return false;
    thread = std::thread([this] {
      double from = 0;
      bool was = false;
      while (run) {
        server.Service(1);
        const bool now = measure;
        if (now && !was) from = ThreadCpuSeconds();
        if (!now && was) cpu = ThreadCpuSeconds() - from;
        was = now;
      }
    });
    return true;
  }
  ~ServerThread() {
    run = false;
    if (thread.joinable()) thread.join();
    server.Stop();
  }
};

constexpr int kRoundTrips = 400;

void BM_NetRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    // A bare echo: one host that sends back whatever comes.
    Transport echo;
    if (!echo.Listen("127.0.0.1", 0, 4)) return state.SkipWithError("no echo host");
    std::atomic<bool> run{true};
    std::thread echo_thread([&] {
      std::vector<TransportEvent> events;
      while (run) {
        events.clear();
        echo.Service(1, events);
        for (auto& e : events)
          if (e.kind == TransportEvent::Kind::Receive) echo.Send(e.peer, Channel::Reliable, e.bytes);
        echo.Flush();
      }
    });
    Peer raw;
    if (!raw.Connect(echo.port())) return state.SkipWithError("no echo connection");
    const auto ping = *Encode(Rpc{0, 1000, RpcTarget::Player, 2, "Ping", {1, 2.5f}}, limits::kClientMessageBytes);
    std::vector<double> bare;
    for (int i = 0; i < kRoundTrips; ++i) {
      const size_t before = raw.received;
      const auto start = Clock::now();
      raw.t.Send(raw.server, Channel::Reliable, ping);
      raw.t.Flush();
      while (raw.received == before) raw.Pump(false);
      bare.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    run = false;
    echo_thread.join();

    // A call relayed to another player, who calls back.
    ServerThread st;
    if (!st.Start()) return state.SkipWithError("no room server");
    Peer a, b;
    if (!Greet(a, st.server.port(), "A") || !Greet(b, st.server.port(), "B"))
      return state.SkipWithError("no server connection");
    CreateRoom room;
    room.name = "Bench";
    a.Send(room);
    if (!a.Wait<Joined>()) return state.SkipWithError("no room");
    b.Send(JoinRoom{"Bench", ""});
    if (!b.Wait<Joined>() || !a.Wait<PlayerJoined>()) return state.SkipWithError("no join");
    std::vector<double> relayed;
    for (int i = 0; i < kRoundTrips; ++i) {
      a.inbox.clear();
      b.inbox.clear();
      const auto start = Clock::now();
      a.Send(Rpc{0, 1000, RpcTarget::Player, 2, "Ping", {1, 2.5f}});
      while (b.inbox.empty()) b.Pump();
      b.Send(Rpc{0, 1000, RpcTarget::Player, 1, "Pong", {1, 2.5f}});
      while (a.inbox.empty()) a.Pump();
      relayed.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double bare_us = 1e6 * Median(bare), relayed_us = 1e6 * Median(relayed);
    state.SetIterationTime(Median(relayed));
    state.counters["echo_us"] = bare_us;
    state.counters["relayed_us"] = relayed_us;
    state.counters["added_us_per_relay"] = (relayed_us - 2 * bare_us) / 2;
    state.counters["ratio"] = bare_us > 0 ? relayed_us / (2 * bare_us) : 0;
  }
}

constexpr int kPlayers = 32;
constexpr double kRate = 20;
constexpr double kSeconds = 1;

void BM_NetStreamRelay(benchmark::State& state) {
  for (auto _ : state) {
    ServerThread st;
    if (!st.Start()) return state.SkipWithError("no room server");
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < kPlayers; ++i) {
      peers.push_back(std::make_unique<Peer>());
      if (!Greet(*peers.back(), st.server.port(), "P" + std::to_string(i)))
        return state.SkipWithError("no server connection");
    }
    CreateRoom room;
    room.name = "Battle";
    room.max_players = kPlayers;
    peers[0]->Send(room);
    if (!peers[0]->Wait<Joined>()) return state.SkipWithError("no room");
    for (int i = 1; i < kPlayers; ++i) {
      peers[i]->Send(JoinRoom{"Battle", ""});
      if (!peers[i]->Wait<Joined>()) return state.SkipWithError("no join");
    }
    // One object each; its first view id comes back in the echo.
    std::vector<int32_t> views(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
      Instantiate m;
      m.template_path = "units/soldier";
      peers[i]->Send(m);
      auto echo = peers[i]->Wait<Instantiated>();
      while (echo && echo->sender != i + 1) echo = peers[i]->Wait<Instantiated>();
      if (!echo) return state.SkipWithError("no echo");
      views[i] = echo->object.views.front().view_id;
    }
    for (auto& p : peers) {
      p->Pump(false);
      p->inbox.clear();
      p->received = 0;
    }

    const uint64_t out_before = st.server.counters().messages_out;
    st.measure = true;
    const auto start = Clock::now();
    const auto period = std::chrono::duration<double>(1 / kRate);
    int tick = 0;
    while (Clock::now() - start < std::chrono::duration<double>(kSeconds)) {
      const auto due = start + std::chrono::duration_cast<Clock::duration>(period * tick);
      if (Clock::now() >= due) {
        for (int i = 0; i < kPlayers; ++i) {
          const float f = static_cast<float>(tick);
          peers[i]->Send(Stream{0, {StreamEntry{views[i], {Vec3{f, 0, f}, Vec3{1, 0, 1}, f, tick, true}}}});
        }
        ++tick;
      }
      for (auto& p : peers) p->Pump(false);
    }
    // Let what is in flight land, then stop the clock on the server.
    const auto settle = Clock::now() + std::chrono::milliseconds(50);
    while (Clock::now() < settle)
      for (auto& p : peers) p->Pump(false);
    st.measure = false;
    while (st.cpu == 0 && st.run) std::this_thread::yield();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const uint64_t relayed = st.server.counters().messages_out - out_before;
    size_t received = 0;
    for (auto& p : peers) received += p->received;
    state.SetIterationTime(st.cpu);
    state.counters["server_cpu_ms_per_s"] = 1000 * st.cpu / seconds;
    state.counters["relayed_per_s"] = static_cast<double>(relayed) / seconds;
    state.counters["cpu_us_per_message"] = relayed ? 1e6 * st.cpu / static_cast<double>(relayed) : 0;
    state.counters["delivered"] = static_cast<double>(received) / static_cast<double>(relayed ? relayed : 1);
  }
}

BENCHMARK(BM_NetRoundTrip)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetStreamRelay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
