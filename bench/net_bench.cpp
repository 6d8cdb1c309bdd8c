// The room server's cost on loopback, measured in one run so the figures compare:
// - BM_NetRoundTrip: the round trip of a bare ENet echo and of a remote call relayed
//   through the room server to another player and back (two relays). "added_us_per_relay"
//   is what the server adds to one hop; "ratio" is relayed / (two echoes).
// - BM_NetStreamRelay: a 32-player room where every player streams one view at 20 Hz for a
//   second; the server's thread CPU time per second of that traffic, and per relayed message.
// - BM_NetUnderAbuse: a well-behaved pair's call round trip on an idle server, then while
//   abusers stream 62 KiB packets for 2048 objects of 16 views, join that heavy room, flood
//   joins and leaves and create rooms under lobby watchers; "median_ratio" and "worst_ms".
// - BM_NetLateJoiner: this process's game client joins a room of 8 participant records (the
//   host's, another player's and 6 bots) whose game state streams on the battle's scene view;
//   from the join answer until it holds every record with its owner's name and id and the
//   first game state, against relayed round trips of a pair on the same server taken just
//   before and after each join ("ratio": the median of the joins' ratios; the aim is at
//   most 3). "answer_us": the joiner's work on the answer before the join is told (the copies
//   made, the log line), not in the figure.
// - BM_NetSoakMemory: 3 rooms of 32 clients streaming at 20 Hz for BANNERET_SOAK_SECONDS
//   (30 by default, 300 for the figure); the server process's RSS after 10 s and at the end.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/game/manager/sc_player_info.h"
#include "engine/core/fields.h"
#include "engine/engine.h"
#include "engine/net/network.h"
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
    Queue(m);
    t.Flush();
  }
  // Sent with the next flush, as a game client's calls of one frame leave together.
  void Queue(const Message& m) {
    auto b = Encode(m, limits::kClientMessageBytes);
    t.Send(server, ChannelOf(TypeOf(m)), *b);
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
  p.Send(eng::net::Hello{limits::kProtocolVersion, "bench", nick, "id-" + nick, ""});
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

// Two raw players in one room: a call relayed through the server to the other, who calls
// back (two relays).
struct RelayPair {
  Peer a, b;

  bool Open(uint16_t port, const std::string& name) {
    if (!Greet(a, port, name + "A") || !Greet(b, port, name + "B")) return false;
    CreateRoom room;
    room.name = name;
    a.Send(room);
    if (!a.Wait<Joined>()) return false;
    b.Send(JoinRoom{name, ""});
    return b.Wait<Joined>() && a.Wait<PlayerJoined>();
  }
  // One round trip, in seconds.
  double RoundTrip() {
    a.inbox.clear();
    b.inbox.clear();
    const auto start = Clock::now();
    a.Send(Rpc{0, 1000, RpcTarget::Player, 2, "Ping", {1, 2.5f}});
    while (b.inbox.empty()) b.Pump();
    b.Send(Rpc{0, 1000, RpcTarget::Player, 1, "Pong", {1, 2.5f}});
    while (a.inbox.empty()) a.Pump();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// Round trips relayed there and back; empty when the two could not meet in a room.
std::vector<double> RelayedRoundTrips(uint16_t port, const std::string& name) {
  RelayPair pair;
  if (!pair.Open(port, name)) return {};
  std::vector<double> relayed;
  for (int i = 0; i < kRoundTrips; ++i) relayed.push_back(pair.RoundTrip());
  return relayed;
}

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
    const std::vector<double> relayed = RelayedRoundTrips(st.server.port(), "Bench");
    if (relayed.empty()) return state.SkipWithError("no relayed round trip");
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

// The process's resident size in MiB.
double RssMiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

// A pair's round trips of calls relayed there and back, for `seconds`.
std::vector<double> RoundTrips(Peer& a, Peer& b, double seconds) {
  std::vector<double> out;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int i = 0; Clock::now() < end; ++i) {
    a.inbox.clear();
    b.inbox.clear();
    const auto start = Clock::now();
    a.Send(Rpc{0, 1000, RpcTarget::Player, 2, "Ping", {i}});
    while (b.inbox.empty()) b.Pump();
    b.Send(Rpc{0, 1000, RpcTarget::Player, 1, "Pong", {i}});
    while (a.inbox.empty()) a.Pump();
    out.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return out;
}

bool Pair(Peer& a, Peer& b, uint16_t port, const std::string& room) {
  if (!Greet(a, port, room + "A") || !Greet(b, port, room + "B")) return false;
  CreateRoom m;
  m.name = room;
  a.Send(m);
  if (!a.Wait<Joined>()) return false;
  b.Send(JoinRoom{room, ""});
  return b.Wait<Joined>() && a.Wait<PlayerJoined>();
}

void BM_NetUnderAbuse(benchmark::State& state) {
  for (auto _ : state) {
    ServerThread st;
    if (!st.Start()) return state.SkipWithError("no room server");
    const uint16_t port = st.server.port();
    Peer a, b;
    if (!Pair(a, b, port, "Calm")) return state.SkipWithError("no calm pair");
    const std::vector<double> idle = RoundTrips(a, b, 2);

    // The heavy room: 2048 objects of 16 views.
    Peer heavy;
    if (!Greet(heavy, port, "Heavy")) return state.SkipWithError("no abuser");
    CreateRoom room;
    room.name = "Heavy";
    heavy.Send(room);
    if (!heavy.Wait<Joined>()) return state.SkipWithError("no heavy room");
    std::vector<int32_t> views;
    for (int i = 0; i < limits::kObjectsPerOwner; ++i) heavy.Send(Instantiate{"units/u", {}, {}, false, 16});
    while (views.size() < size_t(limits::kObjectsPerOwner) * 16) {
      auto made = heavy.Wait<Instantiated>();
      if (!made) return state.SkipWithError("no objects");
      for (const auto& v : made->object.views) views.push_back(v.view_id);
    }
    // Streams of about 62 KiB: 250 views of 48 values.
    std::vector<Stream> packets;
    for (size_t at = 0; at < views.size(); at += 250) {
      Stream s;
      for (size_t i = at; i < std::min(views.size(), at + 250); ++i) {
        std::vector<WireValue> values(48, int32_t(i));
        s.entries.push_back({views[i], std::move(values)});
      }
      packets.push_back(std::move(s));
    }
    std::vector<std::unique_ptr<Peer>> joiners, flooders, creators, watchers;
    auto greet = [&](std::vector<std::unique_ptr<Peer>>& into, int n, const char* nick) {
      for (int i = 0; i < n; ++i) {
        into.push_back(std::make_unique<Peer>());
        if (!Greet(*into.back(), port, nick + std::to_string(i))) return false;
      }
      return true;
    };
    if (!greet(joiners, 2, "J") || !greet(flooders, 16, "F") || !greet(creators, 200, "C") ||
        !greet(watchers, 50, "W"))
      return state.SkipWithError("no abusers");

    std::atomic<bool> run{true};
    std::thread abuse([&] {
      const auto start = Clock::now();
      size_t packet = 0, created = 0;
      int tick = 0, last_step = -1;
      while (run) {
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        // 200 stream packets a second, inside the stream bucket.
        while (tick < t * 200) {
          heavy.Send(packets[packet++ % packets.size()]);
          ++tick;
        }
        // Joins of the heavy room and join/leave pairs, at 2 room changes a second each.
        const int step = static_cast<int>(t * 2);
        if (step > last_step) {
          last_step = step;
          for (auto& j : joiners) {
            if (step % 2 == 0) j->Send(JoinRoom{"Heavy", ""});
            else j->Send(LeaveRoom{});
          }
          for (size_t i = 0; i < flooders.size(); ++i) {
            CreateRoom m;
            m.name = "Flood" + std::to_string(i);
            if (step % 2 == 0) flooders[i]->Send(m);
            else flooders[i]->Send(LeaveRoom{});
          }
        }
        // Rooms created under the watchers, 100 a second.
        while (created < creators.size() && created < t * 100) {
          CreateRoom m;
          m.name = "Lobby" + std::to_string(created);
          creators[created++]->Send(m);
        }
        heavy.Pump(false);
        for (auto* group : {&joiners, &creators, &watchers})
          for (auto& p : *group) p->Pump(false);
        for (auto& p : flooders) p->Pump(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<double> abused = RoundTrips(a, b, 6);
    run = false;
    abuse.join();
    const double idle_ms = 1e3 * Median(idle), abused_ms = 1e3 * Median(abused);
    state.SetIterationTime(Median(abused));
    state.counters["idle_median_ms"] = idle_ms;
    state.counters["abused_median_ms"] = abused_ms;
    state.counters["median_ratio"] = idle_ms > 0 ? abused_ms / idle_ms : 0;
    state.counters["worst_ms"] = 1e3 * *std::max_element(abused.begin(), abused.end());
    state.counters["kept_MiB"] = static_cast<double>(st.server.counters().kept_stream_bytes) / (1024 * 1024);
    state.counters["cut_off"] = static_cast<double>(st.server.counters().cut_off);
    state.counters["join_pieces"] = static_cast<double>(st.server.counters().join_pieces);
    state.counters["lobby_messages"] = static_cast<double>(st.server.counters().lobby_messages);
    state.counters["round_trips"] = static_cast<double>(abused.size());
  }
}

// The battle's game-state view (a scene view on "Game"): counts the states it is handed.
class GameStateProbe : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(GameStateProbe, eng::Behaviour)
 public:
  int states = 0;
  void OnSerializeNetworkView(eng::NetworkStream& stream) override {
    int mode = 0;
    if (!stream.isWriting() && stream.ReceiveNext(mode)) ++states;
  }
  static void Reflect(eng::TypeBuilder<GameStateProbe>&) {}
};
ENG_DEFINE_COMPONENT(GameStateProbe)

// Tells when the join was told, and when the frame that took the answer in began.
struct JoinClock : eng::NetworkCallbacks {
  std::optional<Clock::time_point> frame_start, answered, joined;
  void OnJoinedRoom() override {
    joined = Clock::now();
    answered = frame_start;
  }
};

constexpr int kGameView = 7;
// Joins and leaves are room changes the server rations (5 a second, bursts of 10): a join
// and a leave each 0.4 s stay inside it.
constexpr int kLateJoins = 20;
constexpr auto kJoinPeriod = std::chrono::milliseconds(400);
// Relayed round trips taken just before and just after each join, between the joiner's frames.
constexpr int kBaselineRoundTrips = 64;

// A raw player of the room answers the copies' requests for its records' names and ids, as a
// game client's records do: the answers to what came in one frame leave in one flush (a
// flush each put a send call between every two answers, which the game never does).
void AnswerParams(Peer& p, const std::vector<int>& own, const std::string& nick) {
  bool answered = false;
  for (auto it = p.inbox.begin(); it != p.inbox.end();) {
    auto* rpc = std::get_if<Rpc>(&*it);
    if (rpc && rpc->method == "RequestParamsNet" && std::find(own.begin(), own.end(), rpc->view_id) != own.end()) {
      const bool human = rpc->view_id == own.front();
      p.Queue(Rpc{0, rpc->view_id, RpcTarget::Player, rpc->sender, "SendParamsNet",
                  {human ? nick : "bot" + std::to_string(rpc->view_id), "id-" + std::to_string(rpc->view_id), human,
                   int32_t{0}, int32_t{0}}});
      answered = true;
    }
    it = p.inbox.erase(it);
  }
  if (answered) p.t.Flush();
}

void BM_NetLateJoiner(benchmark::State& state) {
  for (auto _ : state) {
    ServerThread st;
    if (!st.Start()) return state.SkipWithError("no room server");
    // The baseline: a pair on the same server, sampled around every join, so what the machine
    // does to one it does to the other.
    RelayPair pair;
    if (!pair.Open(st.server.port(), "Ping")) return state.SkipWithError("no relayed round trip");
    for (int i = 0; i < kBaselineRoundTrips; ++i) pair.RoundTrip();

    // The host's record and 6 bots (the room's), another player's record, and the state.
    Peer host, other;
    if (!Greet(host, st.server.port(), "Host") || !Greet(other, st.server.port(), "Other"))
      return state.SkipWithError("no server connection");
    CreateRoom room;
    room.name = "Hall";
    room.max_players = 8;
    host.Send(room);
    if (!host.Wait<Joined>()) return state.SkipWithError("no room");
    std::vector<int> host_views, other_views;
    for (int i = 0; i < 7; ++i) {
      host.Send(Instantiate{"battle/player_info", {}, {}, i > 0, 1});
      auto made = host.Wait<Instantiated>();
      if (!made) return state.SkipWithError("no record");
      host_views.push_back(made->object.views.front().view_id);
    }
    other.Send(JoinRoom{"Hall", ""});
    if (!other.Wait<Joined>()) return state.SkipWithError("no join");
    other.Send(Instantiate{"battle/player_info", {}, {}, false, 1});
    auto made = other.Wait<Instantiated>();
    if (!made) return state.SkipWithError("no record");
    other_views.push_back(made->object.views.front().view_id);
    std::vector<WireValue> game_state(16, int32_t{0});
    host.Send(Stream{0, {StreamEntry{kGameView, game_state}}});

    const std::filesystem::path data = std::filesystem::temp_directory_path() / "banneret-bench-late-joiner";
    eng::Runtime::Reset();
    eng::SetDataDir(data);
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Object* game = eng::Runtime::Get().CreateObject("Game");
    game->SetActive(false);
    game->AddComponent<eng::NetworkView>()->view_id = kGameView;
    auto* probe = game->AddComponent<GameStateProbe>();
    game->SetActive(true);
    JoinClock clock;
    eng::Network::AddCallbacks(&clock);
    long long frames = 0;
    const auto step = [&] {
      clock.frame_start = Clock::now();
      eng::Runtime::Get().Step(0.016);
      ++frames;
      // The owners are other machines, working side by side: both read before either answers.
      host.Pump();
      other.Pump();
      AnswerParams(host, host_views, "Host");
      AnswerParams(other, other_views, "Other");
    };
    const auto until = [&](const std::function<bool()>& done) {
      const auto deadline = Clock::now() + std::chrono::seconds(5);
      while (!done() && Clock::now() < deadline) step();
      return done();
    };
    eng::Network::SetNickName("Late");
    eng::Network::Connect("127.0.0.1", st.server.port(), "bench");
    if (!until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }))
      return state.SkipWithError("the game client did not connect");

    std::vector<int> all = host_views;
    all.insert(all.end(), other_views.begin(), other_views.end());
    const auto holds_all = [&] {
      for (int id : all) {
        const eng::NetworkView* v = eng::NetworkView::Find(id);
        const sc_player_info* r = v ? v->gameObject()->GetComponent<sc_player_info>() : nullptr;
        if (!r || r->profile_name.empty() || r->profile_id.empty()) return false;
      }
      return probe->states > 0;
    };
    std::vector<double> joins, answers, join_frames, relayed, ratios;
    // Round trips between the joiner's frames, as the joiner keeps servicing its connection.
    const auto sample = [&](std::vector<double>& into) {
      for (int i = 0; i < kBaselineRoundTrips; ++i) {
        into.push_back(pair.RoundTrip());
        step();
      }
    };
    for (int j = 0; j < kLateJoins; ++j) {
      const auto period_end = Clock::now() + kJoinPeriod;
      std::vector<double> around;
      sample(around);
      clock.answered.reset();
      clock.joined.reset();
      probe->states = 0;
      eng::Network::JoinRoom("Hall");
      long long answered_at = 0;
      if (!until([&] {
            if (clock.joined && !answered_at) answered_at = frames;
            return clock.joined && holds_all();
          }))
        return state.SkipWithError("the joiner never held the room");
      const double join = std::chrono::duration<double>(Clock::now() - *clock.joined).count();
      sample(around);
      joins.push_back(join);
      answers.push_back(std::chrono::duration<double>(*clock.joined - *clock.answered).count());
      join_frames.push_back(static_cast<double>(frames - answered_at));
      ratios.push_back(join / Median(around));
      relayed.insert(relayed.end(), around.begin(), around.end());
      eng::Network::LeaveRoom();
      if (!until([] { return eng::Network::connectionState() == eng::ConnectionState::JoinedLobby; }))
        return state.SkipWithError("the joiner did not leave");
      while (Clock::now() < period_end) step();
    }
    eng::Network::RemoveCallbacks(&clock);
    eng::Runtime::Reset();
    eng::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    state.SetIterationTime(Median(joins));
    state.counters["late_join_us"] = 1e6 * Median(joins);
    state.counters["relayed_us"] = 1e6 * Median(relayed);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["answer_us"] = 1e6 * Median(answers);
    state.counters["frames"] = Median(join_frames);  // frames after the one the answer came in
  }
}

void BM_NetSoakMemory(benchmark::State& state) {
  int seconds = 30;
  if (const char* v = std::getenv("BANNERET_SOAK_SECONDS")) seconds = std::max(11, std::atoi(v));
  for (auto _ : state) {
    ServerThread st;
    if (!st.Start()) return state.SkipWithError("no room server");
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<int32_t> views;
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < kPlayers; ++i) {
        peers.push_back(std::make_unique<Peer>());
        Peer& p = *peers.back();
        const std::string room = "Soak" + std::to_string(r);
        if (!Greet(p, st.server.port(), room + "P" + std::to_string(i))) return state.SkipWithError("no connection");
        if (i == 0) {
          CreateRoom m;
          m.name = room;
          p.Send(m);
        } else {
          p.Send(JoinRoom{room, ""});
        }
        if (!p.Wait<Joined>()) return state.SkipWithError("no join");
        p.Send(Instantiate{"units/soldier", {}, {}, false, 1});
        auto made = p.Wait<Instantiated>();
        while (made && made->sender != i + 1) made = p.Wait<Instantiated>();
        if (!made) return state.SkipWithError("no object");
        views.push_back(made->object.views.front().view_id);
        for (auto& q : peers) q->Pump(false);
      }
    const double start_rss = RssMiB();
    double rss_10 = 0;
    const auto start = Clock::now();
    int tick = 0;
    while (Clock::now() - start < std::chrono::seconds(seconds)) {
      const double t = std::chrono::duration<double>(Clock::now() - start).count();
      if (tick < t * kRate) {
        for (size_t i = 0; i < peers.size(); ++i) {
          const float f = static_cast<float>(tick);
          std::vector<WireValue> values = {Vec3{f, 0, f}, Vec3{1, 0, 1}, f, tick, true};
          for (int k = 0; k < 28; ++k) values.push_back(f + k);
          peers[i]->Send(Stream{0, {StreamEntry{views[i], std::move(values)}}});
        }
        ++tick;
      }
      if (rss_10 == 0 && t >= 10) rss_10 = RssMiB();
      for (auto& p : peers) p->Pump(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(seconds);
    state.counters["start_rss_MiB"] = start_rss;
    state.counters["rss_10s_MiB"] = rss_10;
    state.counters["end_rss_MiB"] = RssMiB();
    state.counters["seconds"] = seconds;
  }
}

BENCHMARK(BM_NetRoundTrip)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetStreamRelay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetUnderAbuse)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetLateJoiner)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetSoakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
