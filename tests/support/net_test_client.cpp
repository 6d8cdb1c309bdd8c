/*
 * Drives a room server from a test over loopback and supplies sample messages for codec tests.
 * Incoming events are handled only while Pump runs: it services the transport and passes each
 * event to Handle, which updates the connection flags, the inbox and the count of undecodable
 * messages. The waits share one loop: look at that state, give up at the deadline, pump for a few
 * milliseconds, look again. Connect comes before any send, because it sets the peer that SendRaw
 * addresses. A message stays in the inbox until a call takes it, so one left from an earlier step
 * can satisfy a later wait.
 */
#include "support/net_test_client.h"

#include <algorithm>
#include <chrono>

namespace test {

using namespace eng::net;
using Clock = std::chrono::steady_clock;

namespace {
// Time left as a Pump timeout, never negative. The cast drops fractions, so 0.9 ms left gives 0
// and the loop's own clock check ends the wait.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

std::vector<Message> SampleMessages() {
  const Properties props = {{"map", std::string("ford")}, {"mode", 2},         {"time", 1.5f},
                            {"bots", true},               {"at", Vec2{1, 2}},  {"spawn", Vec3{3, 4, 5}},
                            {"owner", PlayerRef{7}},      {"gone", std::monostate{}}};
  // The same eight kinds of value as in props, from int to the empty std::monostate. Rpc, Stream
  // and the messages holding `object` share this list, so a change here alters all of them.
  const std::vector<WireValue> values = {1, -2.5f, false, std::string("hi"), Vec2{1, -1}, Vec3{0, 1, 2}, PlayerRef{3},
                                         std::monostate{}};
  const ObjectInfo object{4, true, "units/knight", {1, 2, 3}, {0, 0.5f, 0, 0.5f}, {{1000, true, values}, {1001, false, {}}}};
  const PlayerInfo player{3, "Ann", "id-ann", props};
  const RoomSummary summary{"Ford", 3, 12, false, true, {{"map", std::string("ford")}}};
  std::vector<Message> m = {
      Hello{limits::kProtocolVersion, "1.0.2", "Ann", "id-ann", "0123456789abcdef"},
      CreateRoom{"Ford", false, false, 12, "pw", props, {"map", "mode"}},
      JoinRoom{"Ford", "pw"},
      LeaveRoom{},
      SetRoomProperties{props},
      SetPlayerProperties{3, props},
      SetRoomOpen{false},
      SetRoomVisible{false},
      Kick{5},
      Ban{6},
      Instantiate{"units/knight", {1, 2, 3}, {0, 1, 0, 0}, true, 16},
      Destroy{1000},
      TransferOwnership{1000, 4},
      Rpc{9, 1000, RpcTarget::Player, 4, "Fire", values},
      Stream{9, {{1000, values}, {5, {1}}}},
      Welcome{limits::kProtocolVersion, "fedcba9876543210"},
      RoomList{{summary, RoomSummary{"Hill", 1, 255, true, false, {}}}},
      RoomUpdate{summary},
      RoomRemoved{"Ford"},
      Refused{3, RefuseReason::WrongPassword, "wrong password"},
      Joined{"Ford", 3, 1, 12, false, true, {player, PlayerInfo{5, "Bob", "id-bob", {}}}, props, {"map"}, {object},
             {{2, {5, true, {7}}}}, 1002, true},
      LeftRoom{LeaveReason::Banned, "banned"},
      PlayerJoined{player},
      PlayerLeft{3, "Ann"},
      MasterChanged{5},
      RoomPropertiesChanged{1, props},
      PlayerPropertiesChanged{1, 3, props},
      RoomFlagsChanged{1, false, true},
      Instantiated{4, object},
      Destroyed{4, 1000},
      OwnershipChanged{1, 1000, 4},
      JoinPart{{player}, {object}, {{2, {5, true, {7}}}}, true},
      RoomsChanged{{summary}, {"Hill"}},
  };
  return m;
}

bool NetTestClient::Connect(uint16_t port, int timeout_ms) {
  if (!transport_.IsOpen()) {
    // It sends what the server must refuse, up to the server's own bound.
    transport_.SetPacketLimits(limits::kServerMessageBytes, limits::kServerMessageBytes);
    // The local address is used only at this point, so one set after the first successful open has
    // no effect on this client.
    if (!transport_.Open(1, local_address_)) return false;
  }
  server_ = transport_.Connect("127.0.0.1", port);
  if (!server_) return false;
  // A peer id does not yet mean a connection: connected_ turns true when Handle sees the Connect
  // event. A Disconnect event ends the wait before the deadline.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!connected_ && !disconnect_ && Clock::now() < deadline) Pump(std::min(MsLeft(deadline), 5));
  return connected_;
}

bool NetTestClient::ConnectAndHello(uint16_t port, const std::string& nick, const std::string& user_id,
                                    const std::string& version) {
  // Connect, the wait for Welcome and the wait for RoomList each have their own kWaitMs of 3000,
  // so a silent server can hold a test for up to about 9 seconds.
  if (!Connect(port)) return false;
  Send(Hello{limits::kProtocolVersion, version, nick, user_id, token_});
  auto welcome = Wait<Welcome>();
  if (!welcome) return false;
  // Kept so that a later Hello from this client presents the id the server gave.
  token_ = welcome->token;
  return Wait<RoomList>().has_value();
}

void NetTestClient::Send(const Message& m) {
  // When Encode yields nothing, nothing is sent and the caller gets no sign of it.
  if (auto bytes = Encode(m, limits::kServerMessageBytes)) SendRaw(*bytes, ChannelOf(TypeOf(m)));
}

void NetTestClient::SendRaw(std::span<const uint8_t> bytes, Channel channel) {
  transport_.Send(server_, channel, bytes);
  transport_.Flush();
}

std::optional<Joined> NetTestClient::Create(CreateRoom m) {
  // Cleared first, so that refusal() speaks of this attempt and not of an earlier one.
  refusal_.reset();
  Send(m);
  return AwaitJoined();
}

std::optional<Joined> NetTestClient::Join(const std::string& room, const std::string& password) {
  refusal_.reset();
  Send(JoinRoom{room, password});
  return AwaitJoined();
}

// Takes whichever answer is in the inbox, looking for Joined before Refused. An answer left
// untaken from an earlier request would count as this one's.
std::optional<Joined> NetTestClient::AwaitJoined() {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  while (Clock::now() < deadline) {
    if (auto j = Take<Joined>()) return j;
    if (auto r = Take<Refused>()) {
      refusal_ = r;
      return std::nullopt;
    }
    Pump(std::min(MsLeft(deadline), 5));
  }
  // Out of time: refusal_ is still empty, which tells a silent server from one that refused.
  return std::nullopt;
}

void NetTestClient::Handle(TransportEvent& e) {
  switch (e.kind) {
    case TransportEvent::Kind::Connect: connected_ = true; break;
    case TransportEvent::Kind::Disconnect:
      connected_ = false;
      disconnect_ = static_cast<DisconnectReason>(e.reason);
      break;
    // An oversized packet never reaches Decode but counts with the messages that fail it.
    case TransportEvent::Kind::TooLarge: ++undecodable_; break;
    case TransportEvent::Kind::Receive:
      if (auto m = Decode(e.bytes, limits::kServerMessageBytes)) inbox_.push_back(std::move(*m));
      else ++undecodable_;
      break;
  }
}

void NetTestClient::Pump(int timeout_ms) {
  std::vector<TransportEvent> events;
  if (transport_.Service(timeout_ms, events) <= 0) return;
  for (auto& e : events) Handle(e);
}

// Compares variant indexes, so the Wait template needs no receive loop of its own. The message
// stays in the inbox for Take. The inbox is searched before the clock is read, so a timeout of 0
// still finds a kept message, though it receives nothing new.
bool NetTestClient::WaitIndex(size_t index, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    for (const auto& m : inbox_)
      if (m.index() == index) return true;
    if (Clock::now() >= deadline) return false;
    Pump(std::min(MsLeft(deadline), 5));
  }
}

// A disconnect already recorded is returned at once, without pumping.
std::optional<DisconnectReason> NetTestClient::WaitDisconnected(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!disconnect_ && Clock::now() < deadline) Pump(std::min(MsLeft(deadline), 5));
  return disconnect_;
}

// Takes one room out of a batch and leaves the rest for later calls. With Ford and Hill in one
// RoomsChanged, taking Ford leaves Hill in place; taking Hill then empties the message and removes
// it.
std::optional<RoomSummary> NetTestClient::WaitRoom(const std::function<bool(const RoomSummary&)>& pred,
                                                   int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
      auto* changed = std::get_if<RoomsChanged>(&*it);
      if (!changed) continue;
      for (auto r = changed->rooms.begin(); r != changed->rooms.end(); ++r)
        if (pred(*r)) {
          // Moved out before the erase, which invalidates r. Returning right after also keeps the
          // loops from using an iterator that the erases made stale.
          RoomSummary out = std::move(*r);
          changed->rooms.erase(r);
          // A batch may still carry removed names that WaitRoomRemoved looks for, so it goes only
          // when both lists are empty.
          if (changed->rooms.empty() && changed->removed.empty()) inbox_.erase(it);
          return out;
        }
    }
    if (Clock::now() >= deadline) return std::nullopt;
    // A fixed slice, not cut to the time left, so the wait can run about 5 ms past its deadline.
    Pump(5);
  }
}

// Matches the oldest kept removal of that name, even if a later message lists the room again.
bool NetTestClient::WaitRoomRemoved(const std::string& name, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
      auto* changed = std::get_if<RoomsChanged>(&*it);
      if (!changed) continue;
      if (auto r = std::find(changed->removed.begin(), changed->removed.end(), name); r != changed->removed.end()) {
        changed->removed.erase(r);
        if (changed->rooms.empty() && changed->removed.empty()) inbox_.erase(it);
        return true;
      }
    }
    if (Clock::now() >= deadline) return false;
    Pump(5);
  }
}

void NetTestClient::Close() {
  if (!connected_) return;
  transport_.Disconnect(server_, 0);
  // Pumps until Handle records the Disconnect event, which is also what clears connected_. After a
  // second without one, Close returns anyway.
  WaitDisconnected(1000);
}

}  // namespace test
