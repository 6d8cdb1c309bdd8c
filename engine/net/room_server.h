#pragma once
// The room server: one lobby per game version and many rooms, over the transport. It
// decides who is in a room, who the master client is, who owns each networked object and
// who may change what; clients only mirror what it tells them. One thread services it:
// Service() from the caller's loop, or RunInThread() for tests.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/net/protocol.h"

namespace eng::net {

// Tokens refill at `rate` a second up to `burst`; each message takes one.
class TokenBucket {
 public:
  TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}
  // Takes a token at `now_seconds` (any steadily rising clock); false when none is left.
  bool Take(double now_seconds);

 private:
  double rate_, burst_, tokens_;
  double last_ = -1;
};

struct RoomServerOptions {
  // "" listens on every interface, except that port 0 listens on loopback only (tests).
  std::string address;
  int max_rooms = limits::kDefaultMaxRooms;
  size_t max_peers = limits::kMaxPeers;
  double calls_per_second = limits::kCallsPerSecond;
  double call_burst = limits::kCallBurst;
  double streams_per_second = limits::kStreamsPerSecond;
  double stream_burst = limits::kStreamBurst;
  // Creating, joining and leaving rooms, per client; over it a client is cut off.
  double joins_per_second = limits::kJoinsPerSecond;
  double join_burst = limits::kJoinBurst;
  // Stream values kept for late joiners, in stored bytes; values over either are relayed
  // but not kept (the view's older ones go too), with a log line.
  size_t kept_stream_bytes_per_client = limits::kKeptStreamBytesPerClient;
  size_t kept_stream_bytes_per_room = limits::kKeptStreamBytesPerRoom;
  // A join snapshot over this goes in pieces of about this size over several service turns.
  size_t join_piece_bytes = limits::kJoinPieceBytes;
  // Room-list changes a lobby client gets a second at most.
  double lobby_updates_per_second = limits::kLobbyUpdatesPerSecond;
  // One line per connect, disconnect and room change (the executable prints them).
  std::function<void(const std::string&)> on_log;
  // Who may send each remote call. A master-only call from anyone else is refused
  // (NotMaster), an owner's call from anyone but the one who runs its view (NotOwner), and
  // a name the table lacks (BadArgument); none of them is relayed, so a forged call never
  // reaches its target. An empty table relays every call.
  CallRules call_rules;
};

// What the server has done, for tests and benchmarks; readable from any thread.
struct RoomServerCounters {
  std::atomic<uint64_t> connects{0}, disconnects{0};
  std::atomic<uint64_t> messages_in{0}, messages_out{0}, bytes_in{0}, bytes_out{0};
  std::atomic<uint64_t> malformed{0};     // peers cut off for a message that did not decode
  std::atomic<uint64_t> cut_off{0};       // peers cut off for any reason
  std::atomic<uint64_t> rate_limited{0};  // of those, over a token bucket
  std::atomic<uint64_t> refused{0};
  std::atomic<uint64_t> streams_dropped{0};  // stream entries from a sender that does not own the view
  std::atomic<uint64_t> calls_dropped{0};    // calls for a player who is not in the room
  std::atomic<uint64_t> calls_not_master{0};  // master-only calls from another client
  std::atomic<uint64_t> calls_not_owner{0};   // owners' calls from another client
  std::atomic<uint64_t> calls_unknown{0};     // calls the table does not name
  std::atomic<uint64_t> rooms_created{0}, rooms_removed{0};
  std::atomic<uint64_t> kept_stream_bytes{0};      // stream values kept now, as stored
  std::atomic<uint64_t> stream_values_not_kept{0};  // entries relayed but over a budget
  std::atomic<uint64_t> join_pieces{0};            // JoinParts sent
  std::atomic<uint64_t> lobby_messages{0};         // RoomsChanged sent
  std::atomic<uint64_t> tokens_issued{0};          // new connection ids
  // The longest service turn (handling and sending, not waiting) since it was set to 0.
  mutable std::atomic<uint64_t> longest_turn_us{0};
};

class RoomServer {
 public:
  explicit RoomServer(RoomServerOptions options = {});
  ~RoomServer();  // stops the thread if running
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Listens on `port`; 0 picks a free loopback port (see port()). False if it cannot listen.
  bool Start(uint16_t port);
  uint16_t port() const { return port_; }
  // Handles every event that arrives within timeout_ms (at least the ones ready now).
  void Service(int timeout_ms);
  // Services on a thread of its own until Stop() (nothing before Start); Stop() disconnects
  // every peer and forgets every room.
  void RunInThread();
  void Stop();

  const RoomServerCounters& counters() const { return counters_; }
  // Rooms, their flags, players, properties, objects and owners as text, in a fixed order:
  // what a test compares before and after to see that nothing changed. Safe while running.
  std::string DescribeRooms() const;
  int roomCount() const;

 private:
  struct Impl;
  RoomServerCounters counters_;  // before impl_, which keeps a reference
  std::unique_ptr<Impl> impl_;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> running_{false};
};

}  // namespace eng::net
