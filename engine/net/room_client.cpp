/*
 * Runs the client's side of a networked room over one transport connection. Receive turns
 * transport events into messages and passes them to Take, which holds them back while a join
 * snapshot is in pieces or a scene switch is pending, has Unfit check them against the current
 * state, then hands them to the matching OnMessage. Those handlers write the room into
 * NetworkMirror, create, number or destroy objects, and then tell the listeners. Requests, queued
 * calls and view streams go out through SendMessage, and Send flushes them. Listeners run in the
 * middle of this and may disconnect, so transport_ is tested again after each delivery.
 */
#include "engine/net/room_client.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/transport.h"

namespace eng::detail {

namespace {


// Held calls expire and streams are scheduled on this one clock.
double Now() { return Runtime::Get().real_time; }

// Engine values as wire values; an object reference has no wire form.
std::optional<net::WireValue> ToWire(const Value& v) {
  // An empty engine value becomes an empty wire value, which is a valid result; nullopt means the
  // type cannot be sent. A null player goes out as actor 0.
  return std::visit(
      [](const auto& x) -> std::optional<net::WireValue> {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return net::WireValue{};
        else if constexpr (std::is_same_v<T, int>) return net::WireValue{static_cast<int32_t>(x)};
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
          return net::WireValue{x};
        else if constexpr (std::is_same_v<T, Vector2>) return net::WireValue{net::Vec2{x.x, x.y}};
        else if constexpr (std::is_same_v<T, Vector3>) return net::WireValue{net::Vec3{x.x, x.y, x.z}};
        else if constexpr (std::is_same_v<T, NetworkPlayerPtr>) return net::WireValue{net::PlayerRef{x ? x->actor_number : 0}};
        else return std::nullopt;
      },
      v);
}

// A player comes back as the room's record of that actor (null when none).
Value FromWire(const net::WireValue& w) {
  return std::visit(
      [](const auto& x) -> Value {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return Value{};
        else if constexpr (std::is_same_v<T, int32_t>) return Value{static_cast<int>(x)};
        else if constexpr (std::is_same_v<T, net::Vec2>) return Value{Vector2(x.x, x.y)};
        else if constexpr (std::is_same_v<T, net::Vec3>) return Value{Vector3(x.x, x.y, x.z)};
        else if constexpr (std::is_same_v<T, net::PlayerRef>) return Value{Network::FindPlayer(x.actor)};
        else return Value{x};
      },
      w);
}

// Stops at the first value that cannot be sent and returns false. out then holds the values before
// it, so a caller must not send it.
bool ToWire(std::span<const Value> values, std::vector<net::WireValue>& out) {
  out.clear();
  for (const Value& v : values) {
    auto w = ToWire(v);
    if (!w) return false;
    out.push_back(std::move(*w));
  }
  return true;
}

std::vector<Value> FromWire(const std::vector<net::WireValue>& values) {
  std::vector<Value> out;
  out.reserve(values.size());
  for (const auto& w : values) out.push_back(FromWire(w));
  return out;
}

// All or nothing: one value without a wire form voids the whole set, so a request never carries
// half of what was asked.
std::optional<net::Properties> ToWire(const NetworkProperties& props) {
  net::Properties out;
  for (const auto& [key, value] : props) {
    auto w = ToWire(value);
    if (!w) return std::nullopt;
    out.push_back({key, std::move(*w)});
  }
  return out;
}

NetworkProperties FromWire(const net::Properties& props) {
  NetworkProperties out;
  // A key that comes twice keeps its last value.
  for (const auto& p : props) out[p.key] = FromWire(p.value);
  return out;
}

RoomInfo FromWire(const net::RoomSummary& r) {
  return {r.name, r.player_count, r.max_players, r.open, r.locked, FromWire(r.listed)};
}

std::vector<RoomInfo> FromWire(const std::vector<net::RoomSummary>& rooms) {
  std::vector<RoomInfo> out;
  for (const auto& r : rooms) out.push_back(FromWire(r));
  return out;
}

// The properties start empty. Callers write them once the player is in the room, because a
// property value may itself refer to a player and is looked up there.
NetworkPlayerPtr MakePlayer(const net::PlayerInfo& p, bool local) {
  return std::make_shared<NetworkPlayer>(NetworkPlayer{p.actor, p.nick_name, local, p.user_id, {}});
}

// Maps the reason a peer gave to the cause that listeners see. No reason at all counts as Lost,
// and a reason without a case of its own, such as Malformed, becomes CutOff.
DisconnectCause CauseOf(uint32_t reason) {
  switch (static_cast<net::DisconnectReason>(reason)) {
    case net::DisconnectReason::None: return DisconnectCause::Lost;
    case net::DisconnectReason::ServerStopping: return DisconnectCause::ServerStopping;
    case net::DisconnectReason::ServerFull: return DisconnectCause::ServerFull;
    case net::DisconnectReason::ProtocolVersion: return DisconnectCause::ProtocolVersion;
    default: return DisconnectCause::CutOff;
  }
}

// Sixteen hex digits, each drawn straight from the random device, which gives 64 bits in all.
std::string RandomUserId() {
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(rd)];
  return id;
}

// Ids from 1 up to kFirstAssignedViewId - 1 belong to views placed in a scene, and higher ones are
// handed out by the room. Id 0 means not numbered yet and is neither.
bool IsSceneView(int id) { return id > 0 && id < net::limits::kFirstAssignedViewId; }

}  // namespace

RoomClient& Client() {
  static RoomClient c;
  return c;
}

RoomClient::RoomClient() = default;
RoomClient::~RoomClient() = default;

// Turns false as soon as LeaveRoom sets Leaving, although the room's objects stay until LeftRoom
// arrives. From then on no calls or streams are sent.
bool RoomClient::Online() const { return transport_ && Network::connectionState() == ConnectionState::Joined; }

// Calls f on the listeners registered when it starts. The copy keeps the loop valid if a callback
// adds or removes listeners: one added now waits for the next event, and one removed by an earlier
// callback is skipped by the search in the live list. A callback may also call Disconnect or
// Reset, so the caller must not assume the connection still exists afterwards.
template <class F>
void RoomClient::Tell(F&& f) {
  const std::vector<NetworkCallbacks*> now = listeners;
  for (NetworkCallbacks* l : now)
    if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) f(*l);
}

// ---- the connection ----

bool RoomClient::Connect(const std::string& host, int port, const std::string& game_version) {
  const ConnectionState st = Network::connectionState();
  // Both must hold before a new connection: the public state is Disconnected and the old transport
  // is gone.
  if (st != ConnectionState::Disconnected || transport_) {
    LogError(std::string("network: Connect while ") + ToString(st));
    return false;
  }
  // The port is narrowed to 16 bits below, where 65536 would wrap to 0 and 65537 to 1.
  if (port <= 0 || port > 65535) {
    LogError("network: no port " + std::to_string(port));
    return false;
  }
  // Built in a local, so a failed attempt leaves the client's members as they were. Peer 0 stands
  // for failure to open or to connect.
  auto t = std::make_unique<net::Transport>();
  t->SetPacketLimits(net::limits::kServerMessageBytes, net::limits::kClientMessageBytes);
  const net::PeerId peer = t->Open(1) ? t->Connect(host, static_cast<uint16_t>(port)) : 0;
  if (!peer) {
    LogError("network: cannot connect to " + host + ":" + std::to_string(port));
    return false;
  }
  transport_ = std::move(t);
  peer_ = peer;
  game_version_ = game_version;
  // Made once and kept across reconnects, so later Hellos carry the same id until Reset clears it.
  if (user_id.empty()) user_id = RandomUserId();
  // True from here means only that the attempt has begun. The outcome comes later through Receive,
  // as a Connect or a Disconnect event.
  NetworkMirror::SetConnectionState(ConnectionState::Connecting);
  return true;
}

// Ends the connection in one of two ways. While still connecting it closes at once, and
// OnDisconnected runs inside this call. Otherwise the state becomes Disconnecting, and Receive
// finishes the job when the transport reports the disconnect.
void RoomClient::Disconnect() {
  if (!transport_) return;
  if (Network::connectionState() == ConnectionState::Connecting) {
    transport_->DisconnectNow(peer_, 0);
    Lost(DisconnectCause::Requested, {});
    return;
  }
  transport_->Disconnect(peer_, 0);
  NetworkMirror::SetConnectionState(ConnectionState::Disconnecting);
}

// Drops everything without a callback. Unlike Lost, it forgets the listeners and the identity too,
// and it lets go of the room's objects without destroying them.
void RoomClient::Reset() {
  if (transport_) transport_->DisconnectNow(peer_, 0);
  transport_.reset();
  peer_ = 0;
  nick_name.clear();
  user_id.clear();
  connection_id.clear();
  joining_.reset();
  after_join_.clear();
  scene_hold_ = false;
  scene_hold_objects_.clear();
  after_scene_.clear();
  listeners.clear();
  game_version_.clear();
  welcomed_ = creating_ = to_lobby_ = false;
  local_actor_ = highest_view_ = 0;
  pending_.clear();
  objects_.clear();
  scene_views_.clear();
  held_.clear();
}

// The one end of a connection that listeners hear about. The transport goes first, so anything a
// callback tries to send fails in SendMessage, and the state is Disconnected before OnLeftRoom
// runs. Listeners in a room hear OnLeftRoom and then OnDisconnected. nick_name, user_id and
// connection_id stay for the next Hello.
void RoomClient::Lost(DisconnectCause cause, const std::string& text) {
  transport_.reset();
  peer_ = 0;
  NetworkMirror::SetConnectionState(ConnectionState::Disconnected);
  if (Network::InRoom()) ClearRoom(LeaveCause::Disconnected, text, true);
  NetworkMirror::SetConnected(false);
  welcomed_ = creating_ = to_lobby_ = false;
  joining_.reset();
  after_join_.clear();
  LogInfo(std::string("network: disconnected") + (text.empty() ? "" : ": " + text));
  Tell([&](NetworkCallbacks& l) { l.OnDisconnected(cause, text); });
}

// Encodes within the client's size bound and sends on the channel that belongs to the message
// type. False means it did not go out: no transport, too large, or refused by the transport.
bool RoomClient::SendMessage(const net::Message& m) {
  if (!transport_) return false;
  const net::MsgType type = net::TypeOf(m);
  auto bytes = net::Encode(m, net::limits::kClientMessageBytes);
  if (!bytes) {
    LogError(std::string("network: ") + net::NameOf(type) + " over the protocol's bounds, not sent");
    return false;
  }
  return transport_->Send(peer_, net::ChannelOf(type), *bytes);
}

// Use this for requests made by the game. SendCalls does nothing outside a joined room, so
// requests from the lobby pass straight through.
bool RoomClient::Request(const net::Message& m) {
  // Calls queued before this request go first, so the server sees them in the order made.
  SendCalls();
  return SendMessage(m);
}

// Order matters here: old held calls expire, then a finished scene switch releases what waited for
// it, then new events are handled. Messages that waited are therefore applied before newer ones.
void RoomClient::Receive() {
  ExpireHeld();
  if (!transport_) return;
  if (scene_hold_ && !Runtime::Get().end_of_frame_scene_switch) {
    // The scene that took the old one's place gets the room's objects, then what waited.
    scene_hold_ = false;
    for (const auto& o : std::exchange(scene_hold_objects_, {})) CreateCopy(o);
    for (auto& [held, channel] : std::exchange(after_scene_, {}))
      if (!transport_ || !Take(held, channel)) return;
  }
  std::vector<net::TransportEvent> events;
  if (transport_->Service(0, events) < 0) return Lost(DisconnectCause::Lost, "socket error");
  for (auto& e : events) {
    // A listener may have disconnected, or reset the engine, while we delivered.
    if (!transport_ || Network::connectionState() == ConnectionState::Disconnecting) {
      // This is the answer to our own Disconnect, so the cause is Requested whatever reason the
      // event carries. Other events that arrive while disconnecting are ignored.
      if (transport_ && e.kind == net::TransportEvent::Kind::Disconnect) Lost(DisconnectCause::Requested, {});
      if (!transport_) return;
      continue;
    }
    switch (e.kind) {
      case net::TransportEvent::Kind::Connect:
        // The first message on a connection. connection_id repeats the token of an earlier
        // Welcome, if there was one.
        SendMessage(net::Hello{net::limits::kProtocolVersion, game_version_, nick_name, user_id, connection_id});
        break;
      case net::TransportEvent::Kind::Disconnect: {
        const bool connecting = Network::connectionState() == ConnectionState::Connecting;
        // Reason 0 has two meanings: while connecting, the attempt failed; later, the connection
        // was lost. For example, reason 0 in state Joined goes through CauseOf and gives Lost.
        const DisconnectCause cause = connecting && e.reason == 0 ? DisconnectCause::ConnectFailed : CauseOf(e.reason);
        return Lost(cause, e.reason ? net::ToString(static_cast<net::DisconnectReason>(e.reason)) : "");
      }
      case net::TransportEvent::Kind::Receive: {
        // A message skipped would leave the picture out of step with the room for good.
        std::string error;
        auto m = net::Decode(e.bytes, net::limits::kServerMessageBytes, &error);
        if (!m) return Drop("a message from the server did not decode: " + error);
        if (!Take(*m, e.channel)) return;
        break;
      }
      case net::TransportEvent::Kind::TooLarge:
        return Drop("the server began a message over the protocol's bound");
    }
  }
}

// Returns false when the connection has been dropped or is gone, and the caller must then stop.
// True also covers a message that was put aside. A message held here has not been checked yet: it
// meets Unfit when it is released, against the state of that moment.
bool RoomClient::Take(net::Message& m, net::Channel channel) {
  if (scene_hold_) {
    // Streams may be lost: a newer one comes.
    if (!std::holds_alternative<net::Stream>(m)) after_scene_.emplace_back(std::move(m), channel);
    return true;
  }
  // A snapshot is arriving in pieces. For example, with Joined (more), JoinPart, Rpc and JoinPart
  // (last), the Rpc waits in after_join_ until the whole snapshot is applied, so it finds its
  // objects.
  if (joining_) {
    if (auto* part = std::get_if<net::JoinPart>(&m)) {
      auto append = [](auto& to, auto& from) { std::move(from.begin(), from.end(), std::back_inserter(to)); };
      append(joining_->players, part->players);
      append(joining_->objects, part->objects);
      append(joining_->scene_views, part->scene_views);
      if (!part->last) return true;
      // The whole goes through Take again as one Joined. joining_ must be empty by then, or it
      // would be queued behind itself, and more must be false, or it would start a new collection
      // and skip the player check. Reliable has to be the channel that ChannelOf gives for Joined,
      // since Unfit compares them.
      net::Message whole = std::move(*joining_);
      std::get<net::Joined>(whole).more = false;
      joining_.reset();
      auto after = std::exchange(after_join_, {});
      if (!Take(whole, net::Channel::Reliable)) return false;
      for (auto& [held, held_channel] : after)
        if (!transport_ || !Take(held, held_channel)) return false;
      return true;
    }
    // Streams are the only thing that may be lost: a newer one comes.
    if (!std::holds_alternative<net::Stream>(m)) after_join_.emplace_back(std::move(m), channel);
    return true;
  }
  if (const char* why = Unfit(m, channel)) {
    Drop(std::string("the server sent ") + net::NameOf(net::TypeOf(m)) + " " + why);
    return false;
  }
  if (auto* j = std::get_if<net::Joined>(&m); j && j->more) {
    joining_ = std::move(*j);
    return true;
  }
  std::visit([this](const auto& x) { OnMessage(x); }, m);
  return true;
}

// Says why a message does not fit the current state, as the end of the sentence "the server sent X
// ...", or gives null when it fits. The handlers rely on these checks and do not repeat them.
const char* RoomClient::Unfit(const net::Message& m, net::Channel channel) const {
  const net::MsgType type = net::TypeOf(m);
  if (!net::FromServer(type)) return "that only clients send";
  if (net::ChannelOf(type) != channel) return "on the wrong channel";
  // Equality catches both errors at once. Not welcomed and not a Welcome is false == false: too
  // early. Welcomed and a Welcome again is true == true: twice.
  if (welcomed_ == (type == net::TypeOf<net::Welcome>())) return welcomed_ ? "twice" : "before its Welcome";
  const bool in_room = Network::InRoom();
  if (auto* j = std::get_if<net::Joined>(&m)) {
    if (Network::connectionState() != ConnectionState::Joining) return "without our asking to join";
    auto has = [&](int actor) {
      return std::any_of(j->players.begin(), j->players.end(), [&](const net::PlayerInfo& p) { return p.actor == actor; });
    };
    // The players of a snapshot in pieces are checked once it is whole.
    if (!j->more && (!has(j->actor) || !has(j->master))) return "naming a player who is not in the room";
    return nullptr;
  }
  // Take consumes the parts of a snapshot in progress, so one that gets this far has no snapshot
  // to belong to.
  if (std::holds_alternative<net::JoinPart>(m)) return "without a Joined before it";
  if (std::holds_alternative<net::RoomList>(m) || std::holds_alternative<net::RoomUpdate>(m) ||
      std::holds_alternative<net::RoomRemoved>(m) || std::holds_alternative<net::RoomsChanged>(m))
    return in_room ? "inside a room" : nullptr;
  // A stream sent before our LeftRoom may come after it (another channel): it is ignored.
  if (std::holds_alternative<net::Welcome>(m) || std::holds_alternative<net::Refused>(m) ||
      std::holds_alternative<net::Stream>(m))
    return nullptr;
  // The rest is about the room we are in.
  if (!in_room) return "outside a room";
  if (auto* p = std::get_if<net::PlayerJoined>(&m); p && Network::FindPlayer(p->player.actor))
    return "for a player already in the room";
  // The first view id is the object's key in objects_, and one in the scene range would be taken
  // for a placed view.
  if (auto* i = std::get_if<net::Instantiated>(&m))
    if (i->object.views.empty() || i->object.views.front().view_id < net::limits::kFirstAssignedViewId)
      return "without view ids of its own";
  return nullptr;
}

// Needs an open transport. It closes at once and then runs Lost, so by its return the room is
// cleared and the listeners have been told.
void RoomClient::Drop(const std::string& why) {
  LogError("network: " + why + "; the connection is dropped");
  transport_->DisconnectNow(peer_, static_cast<uint32_t>(net::DisconnectReason::Malformed));
  Lost(DisconnectCause::Malformed, why);
}

// Calls go before streams, and the flush comes last so that one flush covers all of it. It runs
// outside a room too, for the Hello and the lobby requests.
void RoomClient::Send() {
  if (!transport_) return;
  if (Online()) {
    SendCalls();
    SendStreams();
  } else {
    // Leaving: the server would refuse what we made after asking to go.
    OutgoingCalls().clear();
  }
  transport_->Flush();
}

// ---- the lobby ----

void RoomClient::OnMessage(const net::Welcome& m) {
  welcomed_ = true;
  // An empty token leaves the previous one in place.
  if (!m.token.empty()) connection_id = m.token;
  if (m.protocol != net::limits::kProtocolVersion)
    LogWarning("network: the server speaks protocol " + std::to_string(m.protocol));
  // The client is not in the lobby yet: the next RoomList completes the entry.
  to_lobby_ = true;
  Tell([](NetworkCallbacks& l) { l.OnConnected(); });
}

void RoomClient::OnMessage(const net::RoomList& m) {
  NetworkMirror::SetRoomList(FromWire(m.rooms));
  // The first list after a Welcome or a LeftRoom marks the arrival in the lobby. The list is
  // stored by then, so OnJoinedLobby can read it, and OnRoomListUpdated follows. Later lists bring
  // just the second callback.
  if (to_lobby_) {
    to_lobby_ = false;
    if (!Network::InRoom()) NetworkMirror::SetConnectionState(ConnectionState::JoinedLobby);
    Tell([](NetworkCallbacks& l) { l.OnJoinedLobby(); });
  }
  Tell([](NetworkCallbacks& l) { l.OnRoomListUpdated(); });
}

void RoomClient::OnMessage(const net::RoomUpdate& m) {
  NetworkMirror::UpdateRoom(FromWire(m.room));
  Tell([](NetworkCallbacks& l) { l.OnRoomListUpdated(); });
}

void RoomClient::OnMessage(const net::RoomRemoved& m) {
  NetworkMirror::RemoveRoom(m.name);
  Tell([](NetworkCallbacks& l) { l.OnRoomListUpdated(); });
}

void RoomClient::OnMessage(const net::RoomsChanged& m) {
  // Updates go before removals, so a name in both lists ends up removed. The batch gives one
  // callback however many rooms it touches.
  for (const auto& r : m.rooms) NetworkMirror::UpdateRoom(FromWire(r));
  for (const auto& name : m.removed) NetworkMirror::RemoveRoom(name);
  Tell([](NetworkCallbacks& l) { l.OnRoomListUpdated(); });
}

void RoomClient::OnMessage(const net::Refused& m) {
  const bool join = m.request == net::TypeOf<net::CreateRoom>() || m.request == net::TypeOf<net::JoinRoom>();
  LogInfo(std::string("network: the server refused ") + net::NameOf(m.request) + ": " + m.text);
  // Requests are answered in the order sent, so a refused creation is the oldest pending one. The
  // object lives on without an id, and SendCalls will drop calls queued for its views, since they
  // no longer wait for one.
  if (m.request == net::TypeOf<net::Instantiate>() && !pending_.empty()) {
    // No echo will come for it: the next echo is the next copy's.
    LogWarning("networked creation: " + DumpName(pending_.front().root.get()) + " stays on this machine");
    pending_.pop_front();
  }
  if (join) {
    creating_ = false;
    if (Network::connectionState() == ConnectionState::Joining)
      NetworkMirror::SetConnectionState(ConnectionState::JoinedLobby);
  }
  const NetworkRefusal reason = m.reason;
  if (join) Tell([&](NetworkCallbacks& l) { l.OnJoinRoomFailed(reason, m.text); });
  else Tell([&](NetworkCallbacks& l) { l.OnRequestRefused(reason, m.text); });
}

// Reports a refusal made on this machine through the same callbacks as one from the server. It
// returns false in every case, so callers can write "return Refuse(...)".
bool RoomClient::Refuse(NetworkRefusal reason, const std::string& text, bool join) {
  LogError("network: " + text);
  if (join) Tell([&](NetworkCallbacks& l) { l.OnJoinRoomFailed(reason, text); });
  else Tell([&](NetworkCallbacks& l) { l.OnRequestRefused(reason, text); });
  return false;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (Network::connectionState() != ConnectionState::JoinedLobby)
    return Refuse(Network::InRoom() ? NetworkRefusal::AlreadyInRoom : NetworkRefusal::BadArgument,
                  "CreateRoom needs the lobby; the client is " +
                      std::string(ToString(Network::connectionState())),
                  true);
  // Zero is let through. The upper bound also keeps the narrowing to uint8_t below exact, as long
  // as kMaxPlayersPerRoom is at most 255.
  if (options.max_players < 0 || options.max_players > net::limits::kMaxPlayersPerRoom)
    return Refuse(NetworkRefusal::BadArgument,
                  "a room holds at most " + std::to_string(net::limits::kMaxPlayersPerRoom) + " players, not " +
                      std::to_string(options.max_players),
                  true);
  net::CreateRoom m;
  m.name = name;
  m.visible = options.visible;
  m.open = options.open;
  m.max_players = static_cast<uint8_t>(options.max_players);
  m.password = options.password;
  NetworkProperties props = options.properties;
  // A new room is sent no empty values: {map: "a", mode: empty} goes out with map alone.
  std::erase_if(props, [](const auto& p) { return std::holds_alternative<std::monostate>(p.second); });
  auto wire = ToWire(props);
  if (!wire) return Refuse(NetworkRefusal::BadArgument, "room properties cannot hold objects", true);
  m.properties = std::move(*wire);
  m.listed_keys = options.listed_keys;
  if (!Request(m)) return Refuse(NetworkRefusal::BadArgument, "room '" + name + "' is over the protocol's bounds", true);
  // Remembered until Joined, where it makes OnCreatedRoom come before OnJoinedRoom. The state must
  // be Joining by the time the answer is handled, or Unfit refuses it.
  creating_ = true;
  NetworkMirror::SetConnectionState(ConnectionState::Joining);
  return true;
}

bool RoomClient::JoinRoom(const std::string& name, const std::string& password) {
  if (Network::connectionState() != ConnectionState::JoinedLobby)
    return Refuse(Network::InRoom() ? NetworkRefusal::AlreadyInRoom : NetworkRefusal::BadArgument,
                  "JoinRoom needs the lobby; the client is " + std::string(ToString(Network::connectionState())),
                  true);
  if (!Request(net::JoinRoom{name, password}))
    return Refuse(NetworkRefusal::BadArgument, "room name '" + name + "' is over the protocol's bounds", true);
  // This is a plain join, so OnCreatedRoom must not follow.
  creating_ = false;
  NetworkMirror::SetConnectionState(ConnectionState::Joining);
  return true;
}

bool RoomClient::LeaveRoom() {
  if (!Online()) {
    LogError("network: LeaveRoom outside a room");
    return false;
  }
  // Sent while the state is still Joined, because Request sends the queued calls first and
  // SendCalls works only while Online. The room is cleared later, by LeftRoom.
  Request(net::LeaveRoom{});
  NetworkMirror::SetConnectionState(ConnectionState::Leaving);
  return true;
}

// ---- the room ----

void RoomClient::OnMessage(const net::Joined& m) {
  local_actor_ = m.actor;
  // Ids handed out before we came and not among the objects are gone.
  highest_view_ = m.next_view_id - 1;
  std::vector<NetworkPlayerPtr> players;
  for (const auto& p : m.players) players.push_back(MakePlayer(p, p.actor == m.actor));
  NetworkRoom room{m.room_name, {}, m.max_players, m.open, m.visible, m.listed_keys};
  NetworkMirror::EnterRoom(std::move(room), std::move(players), m.master);
  // Properties may name players, so they are read once every player is in.
  NetworkMirror::WriteRoomProperties(FromWire(m.room_properties));
  for (const auto& p : m.players) NetworkMirror::WritePlayerProperties(p.actor, FromWire(p.properties));
  // The snapshot replaces what was known of the scene's views. An entry is kept even if no such
  // view is loaded now.
  scene_views_.clear();
  for (const auto& s : m.scene_views) scene_views_[s.view.view_id] = {s.owner, s.view.has_stream, s.view.values};
  for (const auto& o : m.objects) CreateCopy(o);
  // Scene views already loaded take their owner and last stream here. The list is copied because
  // applying a stream runs the views' own Serialize, which may change the live list.
  for (NetworkView* v : std::vector<NetworkView*>(LiveViews()))
    if (IsSceneView(v->view_id)) ViewNumbered(v);
  // Cleared before any callback, so a listener that starts another request does not find the old
  // mark.
  const bool created = std::exchange(creating_, false);
  LogInfo("network: joined room '" + m.room_name + "' as actor " + std::to_string(m.actor));
  if (created) Tell([](NetworkCallbacks& l) { l.OnCreatedRoom(); });
  Tell([](NetworkCallbacks& l) { l.OnJoinedRoom(); });
  // A listener loads another scene (the menu, the battle it joined): the copies made here go
  // with the old scene, so they are made again in the new one, where they find its objects.
  if (Network::InRoom() && Runtime::Get().end_of_frame_scene_switch) {
    // From now on Take queues everything but streams. Receive rebuilds from this snapshot and then
    // replays the queue, so changes made during the switch are applied on top. Copies made again
    // replace the old ones in objects_ under the same ids.
    scene_hold_ = true;
    scene_hold_objects_ = m.objects;
  }
}

// Destroys the room's objects, including our own and those still waiting for ids. Views placed in
// the scene stay and just lose their owner. Listeners are told last, when the mirror has already
// left the room.
void RoomClient::ClearRoom(LeaveCause cause, const std::string& text, bool tell) {
  scene_hold_ = false;
  scene_hold_objects_.clear();
  after_scene_.clear();
  for (auto& [id, ref] : objects_)
    if (Object* o = ref.get()) eng::Destroy(o);
  for (auto& p : pending_)
    if (Object* o = p.root.get()) eng::Destroy(o);
  objects_.clear();
  pending_.clear();
  held_.clear();
  scene_views_.clear();
  local_actor_ = highest_view_ = 0;
  creating_ = false;
  for (NetworkView* v : LiveViews())
    if (IsSceneView(v->view_id)) v->owner_actor = 0;
  OutgoingCalls().clear();
  NetworkMirror::LeaveRoom();
  if (tell) Tell([&](NetworkCallbacks& l) { l.OnLeftRoom(cause, text); });
}

void RoomClient::OnMessage(const net::LeftRoom& m) {
  const LeaveCause cause = m.reason == net::LeaveReason::Kicked   ? LeaveCause::Kicked
                           : m.reason == net::LeaveReason::Banned ? LeaveCause::Banned
                                                                  : LeaveCause::Left;
  // Set before the listeners run. The RoomList that follows then counts as entering the lobby.
  to_lobby_ = true;
  ClearRoom(cause, m.text, true);
}

void RoomClient::OnMessage(const net::PlayerJoined& m) {
  NetworkPlayerPtr p = MakePlayer(m.player, false);
  // The player is added before the properties are read, since a property may refer to this very
  // player.
  NetworkMirror::AddPlayer(p);
  NetworkMirror::WritePlayerProperties(p->actor_number, FromWire(m.player.properties));
  Tell([&](NetworkCallbacks& l) { l.OnPlayerJoined(p); });
}

void RoomClient::OnMessage(const net::PlayerLeft& m) {
  // Looked up before the removal, because afterwards the record could not be found. If there is
  // none, listeners get one built from the message.
  NetworkPlayerPtr p = Network::FindPlayer(m.actor);
  if (!p) p = std::make_shared<NetworkPlayer>(NetworkPlayer{m.actor, m.nick_name, false, {}, {}});
  NetworkMirror::RemovePlayer(m.actor);
  Tell([&](NetworkCallbacks& l) { l.OnPlayerLeft(p); });
}

void RoomClient::OnMessage(const net::MasterChanged& m) {
  NetworkMirror::SetMasterClient(m.master);
  NetworkPlayerPtr p = Network::FindPlayer(m.master);
  Tell([&](NetworkCallbacks& l) { l.OnMasterClientChanged(p); });
}

void RoomClient::OnMessage(const net::RoomPropertiesChanged& m) {
  const NetworkProperties changed = FromWire(m.properties);
  NetworkMirror::WriteRoomProperties(changed);
  Tell([&](NetworkCallbacks& l) { l.OnRoomPropertiesChanged(changed); });
}

void RoomClient::OnMessage(const net::PlayerPropertiesChanged& m) {
  const NetworkProperties changed = FromWire(m.properties);
  NetworkMirror::WritePlayerProperties(m.actor, changed);
  NetworkPlayerPtr p = Network::FindPlayer(m.actor);
  // The mirror is written in any case, but listeners are told only when the player is known.
  if (p) Tell([&](NetworkCallbacks& l) { l.OnPlayerPropertiesChanged(p, changed); });
}

void RoomClient::OnMessage(const net::RoomFlagsChanged& m) { NetworkMirror::SetRoomFlags(m.open, m.visible); }

// Checks on this machine before asking the server. The room comes first, so a caller outside one
// hears NotInRoom and not NotMaster.
bool RoomClient::MasterOnly(const char* what) {
  if (!Online()) {
    Refuse(NetworkRefusal::NotInRoom, std::string(what) + " outside a room", false);
    return false;
  }
  if (!Network::IsMasterClient()) {
    Refuse(NetworkRefusal::NotMaster, std::string(what) + ": only the master client may", false);
    return false;
  }
  return true;
}

// Changes nothing locally: the mirror is written when RoomPropertiesChanged comes back. Unlike in
// CreateRoom, empty values are sent along.
bool RoomClient::SetRoomProperties(const NetworkProperties& write) {
  if (!MasterOnly("SetRoomProperties")) return false;
  auto wire = ToWire(write);
  if (!wire) return Refuse(NetworkRefusal::BadArgument, "room properties cannot hold objects", false);
  if (!Request(net::SetRoomProperties{std::move(*wire)}))
    return Refuse(NetworkRefusal::BadArgument, "room properties over the protocol's bounds", false);
  return true;
}

bool RoomClient::SetPlayerProperties(const NetworkProperties& write) {
  if (!Online()) return Refuse(NetworkRefusal::NotInRoom, "SetPlayerProperties outside a room", false);
  auto wire = ToWire(write);
  if (!wire) return Refuse(NetworkRefusal::BadArgument, "player properties cannot hold objects", false);
  if (!Request(net::SetPlayerProperties{local_actor_, std::move(*wire)}))
    return Refuse(NetworkRefusal::BadArgument, "player properties over the protocol's bounds", false);
  return true;
}

// The flag chooses both the name used in a refusal and the message. The mirror follows when
// RoomFlagsChanged arrives.
bool RoomClient::SetRoomFlag(bool open_flag, bool value) {
  if (!MasterOnly(open_flag ? "SetRoomOpen" : "SetRoomVisible")) return false;
  if (open_flag) return Request(net::SetRoomOpen{value});
  return Request(net::SetRoomVisible{value});
}

bool RoomClient::Remove(const NetworkPlayerPtr& player, bool ban) {
  const char* what = ban ? "Ban" : "Kick";
  if (!MasterOnly(what)) return false;
  // Compares the records themselves, not just the numbers. A record of actor 3 kept from an
  // earlier room is refused even if this room has an actor 3 of its own.
  if (!player || Network::FindPlayer(player->actor_number) != player)
    return Refuse(NetworkRefusal::NoSuchPlayer, std::string(what) + ": that player is not in the room", false);
  if (player->is_local) return Refuse(NetworkRefusal::BadArgument, std::string(what) + ": not the master itself", false);
  if (ban) return Request(net::Ban{player->actor_number});
  return Request(net::Kick{player->actor_number});
}

// ---- networked objects ----

void RoomClient::Instantiated(Object* root, const std::string& template_path, const Vector3& position,
                              const Quaternion& rotation, bool room_object) {
  // The object already exists here, and this asks the room to number it. The order of the views
  // matters: the ids that come back are paired with them by index.
  std::vector<NetworkView*> views = ViewsOf(root);
  if (views.empty()) {
    LogError("networked creation: \"" + template_path + "\" has no network view; it stays on this machine");
    return;
  }
  net::Instantiate m{template_path, {position.x, position.y, position.z},
                     {rotation.x, rotation.y, rotation.z, rotation.w}, room_object, static_cast<uint8_t>(views.size())};
  if (!Request(m)) return;
  // Queued only after the request went out, so pending_ holds one entry per creation awaiting its
  // answer, oldest first. Views are kept as references, so one destroyed meanwhile leaves an empty
  // slot and the others keep their index.
  Pending p{root, {}};
  for (NetworkView* v : views) p.views.emplace_back(v);
  pending_.push_back(std::move(p));
}

void RoomClient::CreateCopy(const net::ObjectInfo& info) {
  // Raised before the template is loaded. If loading fails, the ids still count as seen, and calls
  // for them are dropped at once instead of waiting for a view that will not come.
  for (const auto& v : info.views) highest_view_ = std::max(highest_view_, v.view_id);
  Object* tpl = Resources::LoadTemplate(info.template_path);
  Object* o = tpl ? eng::Instantiate(*tpl, Vector3(info.position.x, info.position.y, info.position.z),
                                     Quaternion(info.rotation.x, info.rotation.y, info.rotation.z, info.rotation.w))
                  : nullptr;
  if (!o) {
    LogError("network: no object template at \"" + info.template_path + "\" for view " +
             std::to_string(info.views.empty() ? 0 : info.views.front().view_id));
    return;
  }
  NumberObject(o, ViewsOf(o), info);
}

void RoomClient::NumberObject(Object* root, const std::vector<NetworkView*>& views, const net::ObjectInfo& info) {
  if (views.size() != info.views.size())
    LogWarning("network: " + DumpName(root) + " has " + std::to_string(views.size()) + " network views, the room " +
               std::to_string(info.views.size()));
  // With 3 views here and 2 in the room, the first two are numbered and the third keeps the id it
  // had.
  const size_t n = std::min(views.size(), info.views.size());
  for (size_t i = 0; i < n; ++i) {
    if (!views[i]) continue;
    views[i]->view_id = info.views[i].view_id;
    views[i]->owner_actor = info.owner;
    IndexView(views[i]);
  }
  // The first view's id stands for the whole object; destruction and ownership messages look it up
  // by that id.
  if (!info.views.empty()) objects_[info.views.front().view_id] = root;
  // A second pass, so every view has its id before any game code runs: a Serialize or a held call
  // may look up a sibling by id. Such code may also change a later view's id, and that view is
  // then skipped. The stream goes in first, so held calls run on the state the room knew.
  for (size_t i = 0; i < n; ++i) {
    if (!views[i] || views[i]->view_id != info.views[i].view_id) continue;
    if (info.views[i].has_stream) ApplyStream(views[i], info.views[i].values);
    ViewNumbered(views[i]);
  }
}

void RoomClient::OnMessage(const net::Instantiated& m) {
  // Our own creation comes back as an echo and belongs to the oldest pending entry: with A and B
  // pending, the first echo numbers A and the second B. Anything else is built as a new copy.
  if (m.sender != local_actor_ || pending_.empty()) return CreateCopy(m.object);
  for (const auto& v : m.object.views) highest_view_ = std::max(highest_view_, v.view_id);
  Pending p = std::move(pending_.front());
  pending_.pop_front();
  Object* root = p.root.get();
  if (!root || root->destroyPending()) {
    // Destroyed here before the room numbered it: now it can go everywhere.
    if (!m.object.views.empty()) Request(net::Destroy{m.object.views.front().view_id});
    return;
  }
  // Views destroyed while waiting come out as null here, and NumberObject passes over them.
  std::vector<NetworkView*> views;
  for (const auto& v : p.views) views.push_back(v.get());
  NumberObject(root, views, m.object);
}

void RoomClient::Destroyed(Object* root) {
  std::vector<NetworkView*> views = ViewsOf(root);
  if (views.empty() || views.front()->view_id == 0) return;  // the echo sends it (above)
  const int id = views.front()->view_id;
  if (IsSceneView(id)) {
    LogWarning("networked destroy: " + DumpName(root) + " is placed in the scene; it goes only here");
    return;
  }
  // Forgotten before the request, so a Destroyed message for this id finds nothing left to do.
  objects_.erase(id);
  Request(net::Destroy{id});
}

void RoomClient::OnMessage(const net::Destroyed& m) {
  auto it = objects_.find(m.view_id);
  if (it == objects_.end()) return;  // ours, gone already
  Object* o = it->second.get();
  objects_.erase(it);
  if (o) eng::Destroy(o);
}

// Only asks: owner_actor changes when OwnershipChanged arrives. A view without an id cannot be
// named to the server.
void RoomClient::OwnershipGiven(const NetworkView& view, int new_owner) {
  if (view.view_id == 0) {
    LogWarning("network: ownership of a view waiting for its id stays here");
    return;
  }
  Request(net::TransferOwnership{view.view_id, new_owner});
}

void RoomClient::OnMessage(const net::OwnershipChanged& m) {
  // An id found here is that of an object's first view, and the new owner applies to every view of
  // the object.
  if (auto it = objects_.find(m.view_id); it != objects_.end()) {
    if (Object* o = it->second.get())
      for (NetworkView* v : ViewsOf(o)) v->owner_actor = m.owner;
    return;
  }
  if (IsSceneView(m.view_id)) {
    // Stored even when the view is not loaded, so that ViewNumbered can give it the right owner
    // later.
    scene_views_[m.view_id].owner = m.owner;
    if (NetworkView* v = NetworkView::Find(m.view_id)) v->owner_actor = m.owner;
  }
}

// Brings a view that has just got its id up to date: first the stored owner and stream if it is a
// scene view, then the calls that waited for it, in order of arrival.
void RoomClient::ViewNumbered(NetworkView* view) {
  if (held_.empty() && scene_views_.empty()) return;
  const int id = view->view_id;
  if (IsSceneView(id))
    if (auto it = scene_views_.find(id); it != scene_views_.end()) {
      view->owner_actor = it->second.owner;
      if (it->second.has_stream) ApplyStream(view, it->second.values);
    }
  // Taken out of held_ before any of them runs. A call may run game code that numbers other views
  // or leaves the room, and both change held_ under an iterator.
  std::vector<net::Rpc> due;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->rpc.view_id != id) {
      ++it;
      continue;
    }
    due.push_back(std::move(it->rpc));
    it = held_.erase(it);
  }
  // One of the calls may destroy the view, and the remaining ones are then skipped.
  Ref<NetworkView> alive(view);
  for (const auto& rpc : due)
    if (NetworkView* v = alive.get()) Deliver(v, rpc);
}

// ---- calls ----

bool RoomClient::MayAppear(int view_id) const {
  // The server numbers objects upwards and tells us of each before its calls (and a joiner
  // of the ids handed out before it came), so an id at or below the highest seen belongs to
  // an object that is gone (or never loaded here).
  return IsSceneView(view_id) || view_id > highest_view_;
}

// The call table's word on a call that arrived: the server applies the same table, so a
// refusal here means a server that does not.
bool RoomClient::MayRun(const NetworkView& view, const net::Rpc& rpc) const {
  const net::CallRules& rules = Network::callRules();
  // An empty table sets no limits; once it has entries, a method missing from it is refused.
  if (rules.empty()) return true;
  const auto rule = rules.find(rpc.method);
  std::string why;
  if (rule == rules.end()) {
    why = "it is no remote call";
  } else if (rule->second != net::CallSender::Anyone) {
    const NetworkPlayerPtr master = Network::MasterClient();
    const bool from_master = master && master->actor_number == rpc.sender;
    // An owned view is run by its owner, and one without an owner by the master. With owner 3 and
    // master 2, a call from 2 passes a Master rule but not a rule for the runner; with owner 0 it
    // passes both.
    const bool from_runner = view.owner_actor > 0 ? view.owner_actor == rpc.sender : from_master;
    if (rule->second == net::CallSender::Master ? !from_master : !from_runner)
      why = std::string("only ") + net::ToString(rule->second) + " may send it";
  }
  if (why.empty()) return true;
  LogOnce(LogLevel::Warning, "network: remote call " + rpc.method + " on " + DumpName(view.gameObject()) +
                                 " from player " + std::to_string(rpc.sender) + " dropped: " + why);
  return false;
}

void RoomClient::Deliver(NetworkView* view, const net::Rpc& rpc) {
  if (!MayRun(*view, rpc)) return;
  NetworkPlayerPtr sender = Network::FindPlayer(rpc.sender);
  // The sender may have left since, for instance while the call was held. The method still gets a
  // record with the actor number, though without a name.
  if (!sender) sender = std::make_shared<NetworkPlayer>(NetworkPlayer{rpc.sender, {}, false, {}, {}});
  // Converted at delivery and not at arrival, so a player among the arguments is looked up in the
  // room as it is now.
  const std::vector<Value> args = FromWire(rpc.args);
  RunCall(view->gameObject(), rpc.method, args, std::move(sender));
}

void RoomClient::OnMessage(const net::Rpc& m) {
  // A call has three ways to go: run now if the view exists, dropped if its view cannot appear any
  // more, or held until ViewNumbered or ExpireHeld takes it.
  if (NetworkView* v = NetworkView::Find(m.view_id)) return Deliver(v, m);
  if (!MayAppear(m.view_id)) {
    LogOnce(LogLevel::Info, "network: remote call " + m.method + " for view " + std::to_string(m.view_id) +
                                " dropped: the view is gone");
    return;
  }
  // The queue is bounded, and the oldest call gives way to the new one.
  if (held_.size() >= held::kCalls) {
    LogWarning("network: remote call " + held_.front().rpc.method + " for view " +
               std::to_string(held_.front().rpc.view_id) + " dropped: too many calls wait for their views");
    held_.pop_front();
  }
  // Each call waits equally long and goes to the back, so held_ stays sorted by expiry.
  held_.push_back({m, Now() + held::kSeconds});
}

void RoomClient::ExpireHeld() {
  const double now = Now();
  // The front expires first, so the loop can stop at the first call still in time.
  while (!held_.empty() && held_.front().until <= now) {
    LogWarning("network: remote call " + held_.front().rpc.method + " dropped: view " +
               std::to_string(held_.front().rpc.view_id) + " did not appear within " +
               std::to_string(static_cast<int>(held::kSeconds)) + " s");
    held_.pop_front();
  }
}

// Tells a view whose echo is still to come from one that will get no id, such as a view whose
// creation was refused.
bool RoomClient::WaitsForId(const NetworkView* view) const {
  for (const auto& p : pending_)
    for (const auto& v : p.views)
      if (v.get() == view) return true;
  return false;
}

void RoomClient::SendCalls() {
  if (!Online()) return;
  auto& out = OutgoingCalls();
  size_t i = 0;
  for (; i < out.size(); ++i) {
    const OutgoingCall& c = out[i];
    NetworkView* v = c.view.get();
    // An id recorded with the call wins, so the call can go out even after its view is destroyed.
    // Otherwise the view is asked again, as it may have been numbered since.
    int id = c.view_id != 0 ? c.view_id : v ? v->view_id : 0;
    if (id == 0) {
      // Calls keep their order: the first one waiting for its view's id holds the rest.
      if (v && WaitsForId(v)) break;
      LogOnce(LogLevel::Warning, "remote call " + c.method + " dropped: its view has no id");
      continue;
    }
    net::Rpc rpc;
    rpc.view_id = id;
    // A specific actor takes precedence over the target group.
    rpc.target = c.target_actor != 0           ? net::RpcTarget::Player
                 : c.target == RpcTarget::All    ? net::RpcTarget::All
                 : c.target == RpcTarget::Others ? net::RpcTarget::Others
                                                 : net::RpcTarget::MasterClient;
    rpc.target_actor = c.target_actor;
    rpc.method = c.method;
    if (!ToWire(c.args, rpc.args)) {
      LogOnce(LogLevel::Error, "remote call " + c.method + " dropped: an object cannot be sent");
      continue;
    }
    // Not through Request, which would call SendCalls again. A call that fails to send is not
    // tried again, since it is erased below.
    SendMessage(rpc);
  }
  // Removes what was sent or dropped. With A numbered, B waiting and C numbered, the loop stops at
  // i = 1: A goes, while B and C stay queued in that order.
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- streams ----

void RoomClient::ApplyStream(NetworkView* view, const std::vector<net::WireValue>& values) {
  // The same Serialize serves both directions, here reading the received values and in SendStreams
  // writing them, so a view must handle them in the same order both ways.
  NetworkStream stream(FromWire(values));
  view->Serialize(stream);
}

void RoomClient::OnMessage(const net::Stream& m) {
  if (!Network::InRoom()) return;
  for (const auto& e : m.entries) {
    NetworkView* v = NetworkView::Find(e.view_id);
    if (!v) {
      if (IsSceneView(e.view_id)) {
        // The scene view is not loaded, so its newest values replace older ones and wait for
        // ViewNumbered. Entries for other unknown views are skipped.
        SceneView& s = scene_views_[e.view_id];
        s.has_stream = true;
        s.values = e.values;
      }
      continue;
    }
    // Our own views lead here; a late stream must not overwrite them, for example just after
    // ownership came to us.
    if (!v->IsMine()) ApplyStream(v, e.values);
  }
}

void RoomClient::SendStreamEntries(std::vector<net::StreamEntry> entries) {
  if (entries.empty()) return;
  net::Stream m{0, std::move(entries)};
  // Encoded once as a trial, because SendMessage would log an error and give up where splitting
  // still helps.
  if (net::Encode(m, net::limits::kClientMessageBytes)) {
    SendMessage(m);
    return;
  }
  if (m.entries.size() == 1) {
    LogOnce(LogLevel::Error, "network: the stream of view " + std::to_string(m.entries.front().view_id) +
                                 " is over the protocol's bounds");
    return;
  }
  // Over one message's bytes: two halves.
  const auto mid = m.entries.begin() + static_cast<std::ptrdiff_t>(m.entries.size() / 2);
  SendStreamEntries(std::vector<net::StreamEntry>(std::make_move_iterator(m.entries.begin()), std::make_move_iterator(mid)));
  SendStreamEntries(std::vector<net::StreamEntry>(std::make_move_iterator(mid), std::make_move_iterator(m.entries.end())));
}

void RoomClient::SendStreams() {
  const double now = Now();
  std::vector<net::StreamEntry> entries;
  // A copy, because Serialize may run code that adds or removes views.
  for (NetworkView* v : std::vector<NetworkView*>(LiveViews())) {
    if (v->view_id == 0 || v->send_rate <= 0 || !v->IsMine()) continue;
    const double period = 1.0 / v->send_rate;
    // On one grid of whole periods of the clock for every view of a rate, the first send too,
    // so a period's sends go in one packet however many frames it holds and however the
    // views' births fall.
    // A clock summed from frame times lands a hair off the grid's points: within a millionth of
    // a period it counts as on the point, or a period could hold two sends.
    constexpr double kOnPoint = 1e-6;
    // Zero means not scheduled yet. At 10 sends a second and clock 12.34, 123.4 periods round up
    // to 124, so the first send is due at 12.4.
    if (v->next_stream_ == 0) v->next_stream_ = std::ceil(now / period - kOnPoint) * period;
    if (now < v->next_stream_ - kOnPoint * period) continue;
    // The next point after now, not one period after the last: a send at 12.43 leads to 12.5, and
    // one as late as 12.75 to 12.8, without making up for those missed. At 12.3999999999 the
    // margin makes the floor 124 and not 123, so the next point is 12.5 and 12.4 is not used
    // twice.
    v->next_stream_ = (std::floor(now / period + kOnPoint) + 1) * period;
    NetworkStream stream(true);
    v->Serialize(stream);
    // A view that wrote nothing sends nothing, but its turn is used up.
    if (stream.count() == 0) continue;
    net::StreamEntry e{v->view_id, {}};
    if (stream.count() > net::limits::kStreamValues || !ToWire(stream.values(), e.values)) {
      LogOnce(LogLevel::Error, "network: the stream of view " + std::to_string(v->view_id) + " holds an object or more than " +
                                   std::to_string(net::limits::kStreamValues) + " values");
      continue;
    }
    entries.push_back(std::move(e));
    // A full batch goes out at once, and exchange leaves an empty list for the views that follow.
    if (entries.size() == net::limits::kStreamEntries) SendStreamEntries(std::exchange(entries, {}));
  }
  SendStreamEntries(std::move(entries));
}

}  // namespace eng::detail
