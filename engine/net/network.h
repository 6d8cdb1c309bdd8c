#pragma once
// The room networking service as game code sees it: the connection, the lobby's room list,
// who is in the room, who is its master client and who owns each networked object. The
// room server decides all of it; the client only mirrors what the server told it
// (NetworkMirror) and tells game code through NetworkCallbacks.
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/net/protocol.h"

namespace eng {

// Custom properties of a room or a player. In a write, an empty value removes the key.
using NetworkProperties = std::map<std::string, Value>;

// A participant of the room. The server hands out actor numbers (1 and up); the same
// participant is the same record for the whole stay in the room.
struct NetworkPlayer {
  int actor_number = 0;
  std::string nick_name;
  bool is_local = false;
  std::string user_id;
  NetworkProperties properties;
};
using NetworkPlayerPtr = std::shared_ptr<NetworkPlayer>;

enum class ConnectionState { Disconnected, Connecting, JoinedLobby, Joining, Joined, Leaving, Disconnecting };
const char* ToString(ConnectionState state);

// Why the server (or the client, before sending) refused a request.
using NetworkRefusal = net::RefuseReason;
enum class LeaveCause { Left, Kicked, Banned, Disconnected };
enum class DisconnectCause {
  Requested,       // Network::Disconnect
  ConnectFailed,   // the server did not answer
  Lost,            // a timeout, or the server closed the connection without a reason
  ServerStopping,
  ServerFull,
  ProtocolVersion,
  CutOff,          // the server cut us off for a message over its bounds or rates
  Malformed,       // we dropped it: the server sent what does not decode, or does not fit there
};

// A room as the lobby lists it. Only the keys the creator listed show; never the password.
struct RoomInfo {
  std::string name;
  int player_count = 0, max_players = 0;
  bool open = true, locked = false;
  NetworkProperties properties;
};

// The room we are in.
struct NetworkRoom {
  std::string name;
  NetworkProperties properties;
  int max_players = 0;
  bool open = true, visible = true;
  std::vector<std::string> listed_keys;
};

// How CreateRoom sets a room up. max_players 0 means the server's largest (255).
struct RoomOptions {
  bool visible = true, open = true;
  int max_players = 0;
  std::string password;
  NetworkProperties properties;
  std::vector<std::string> listed_keys;
};

// What the room client tells game code, on the main thread in the NetworkReceive phase, in
// the order the server sent it. Register with Network::AddCallbacks; a listener removed
// during a delivery gets nothing more.
class NetworkCallbacks {
 public:
  virtual ~NetworkCallbacks() = default;
  virtual void OnConnected() {}
  virtual void OnJoinedLobby() {}
  virtual void OnRoomListUpdated() {}
  virtual void OnCreatedRoom() {}
  // After OnCreatedRoom for the creator; the room's objects exist by then.
  virtual void OnJoinedRoom() {}
  // Creating or joining failed; we are still in the lobby.
  virtual void OnJoinRoomFailed(NetworkRefusal /*reason*/, const std::string& /*text*/) {}
  virtual void OnPlayerJoined(const NetworkPlayerPtr& /*player*/) {}
  // The record as it was (it is no longer in PlayerList).
  virtual void OnPlayerLeft(const NetworkPlayerPtr& /*player*/) {}
  virtual void OnMasterClientChanged(const NetworkPlayerPtr& /*master*/) {}
  // The keys written (an empty value: removed); the room already has them.
  virtual void OnRoomPropertiesChanged(const NetworkProperties& /*changed*/) {}
  virtual void OnPlayerPropertiesChanged(const NetworkPlayerPtr& /*player*/, const NetworkProperties& /*changed*/) {}
  virtual void OnLeftRoom(LeaveCause /*cause*/, const std::string& /*text*/) {}
  virtual void OnDisconnected(DisconnectCause /*cause*/, const std::string& /*text*/) {}
  // Any other request the server (or the client, before sending) refused.
  virtual void OnRequestRefused(NetworkRefusal /*reason*/, const std::string& /*text*/) {}
};

class NetworkView;
namespace detail {
class RoomClient;
}

// Where a remote call goes. A call to all also runs at once on the sender's own copy.
enum class RpcTarget { All, Others, MasterClient };

namespace Network {
// Starts connecting to a room server; clients of one game version share a lobby. False
// (with a log line) when already connected or the host does not resolve.
bool Connect(const std::string& host, int port, const std::string& game_version);
// Leaves any room and closes the connection; OnDisconnected follows.
void Disconnect();
ConnectionState connectionState();
// Sent when connecting; an empty user id gets a random one at Connect.
void SetNickName(const std::string& name);
const std::string& nickName();
void SetUserId(const std::string& id);
const std::string& userId();
// The connection id the server issued: keep it (the profile does) and set it before later
// connects, so bans and the server know this client again. Empty: the server issues one,
// readable here from OnConnected on.
void SetConnectionId(const std::string& id);
const std::string& connectionId();

void AddCallbacks(NetworkCallbacks* listener);
void RemoveCallbacks(NetworkCallbacks* listener);

// The lobby's rooms, kept up to date while in the lobby.
const std::vector<RoomInfo>& roomList();
// Requests; false (with a log line and OnJoinRoomFailed or OnRequestRefused) when refused
// before sending. The server's answer comes through the callbacks.
bool CreateRoom(const std::string& name, const RoomOptions& options = {});
bool JoinRoom(const std::string& name, const std::string& password = "");
bool LeaveRoom();
// Null outside a room.
const NetworkRoom* currentRoom();
// Master only. The room changes when the server's echo arrives (OnRoomPropertiesChanged).
bool SetRoomProperties(const NetworkProperties& write);
// The local player's; changes on the server's echo.
bool SetPlayerProperties(const NetworkProperties& write);
bool SetRoomOpen(bool open);
bool SetRoomVisible(bool visible);
// Master only: removes the player (Ban also keeps its user id out of the room).
bool Kick(const NetworkPlayerPtr& player);
bool Ban(const NetworkPlayerPtr& player);

bool IsConnected();
bool InRoom();
// In join order; empty outside a room.
const std::vector<NetworkPlayerPtr>& PlayerList();
NetworkPlayerPtr LocalPlayer();
// Null outside a room.
NetworkPlayerPtr MasterClient();
bool IsMasterClient();
// Null when no participant has that number.
NetworkPlayerPtr FindPlayer(int actor_number);

// Networked creation from an object template path, at a pose. A player object belongs to
// the local participant; a room object to the room (the master client runs it). The copy
// here exists at once; in a room its views get their ids when the server's echo arrives
// (until then their calls and streams wait). Outside a room (or in a room the mirror was
// told of without a connection) both are plain instances whose views get local ids. Null
// when the template is missing.
Object* Instantiate(const std::string& template_path, const Vector3& position, const Quaternion& rotation);
Object* InstantiateRoomObject(const std::string& template_path, const Vector3& position, const Quaternion& rotation);
// Removes every copy of a networked object (owner or master only); outside a room, destroys it.
void Destroy(Object* object);
// The participant whose remote call is running; the local participant (null offline) for
// a call that runs here at once, and outside any call.
NetworkPlayerPtr Sender();
// Who may send each remote call (the table the game gives the room server too). Once set,
// a call that arrives is run only when the table names it and its sender may send it;
// anything else is dropped with a log line, so no other method of an object can be run
// from outside. Empty (the default, and after Runtime::Reset): every call runs.
void SetCallRules(net::CallRules rules);
const net::CallRules& callRules();
}  // namespace Network

// One send or receipt of a view's state stream: the owner writes values, every copy reads
// them in the same order. A reader may read fewer values than were written.
class NetworkStream {
 public:
  explicit NetworkStream(bool writing) : writing_(writing) {}
  NetworkStream(std::vector<Value> received) : writing_(false), values_(std::move(received)) {}
  bool isWriting() const { return writing_; }
  // Out of line: GCC 12 misreads the value's move when this is inlined into a caller.
  void SendNext(Value v);
  // The next value; empty past the end.
  Value ReceiveNext();
  // The next value as T (an int and a float stand for each other). Past the end or of
  // another kind: false, out unchanged, and the value is skipped.
  template <class T>
  bool ReceiveNext(T& out);
  size_t count() const { return values_.size(); }
  const std::vector<Value>& values() const { return values_; }

 private:
  bool writing_;
  std::vector<Value> values_;
  size_t next_ = 0;
};

template <class T>
bool NetworkStream::ReceiveNext(T& out) {
  Value v = ReceiveNext();
  if (auto* p = std::get_if<T>(&v)) return out = std::move(*p), true;
  if constexpr (std::is_same_v<T, float>) {
    if (auto* p = std::get_if<int>(&v)) return out = static_cast<float>(*p), true;
  } else if constexpr (std::is_same_v<T, int>) {
    if (auto* p = std::get_if<float>(&v)) return out = static_cast<int>(*p), true;
  }
  return false;
}

// A component whose state its object's view streams.
class NetworkObserver {
 public:
  virtual ~NetworkObserver() = default;
  virtual void OnSerializeNetworkView(NetworkStream& stream) = 0;
};

// What the client learnt from the server; only the service's client (and tests) write it.
namespace NetworkMirror {
// Connected: in the lobby; not: disconnected and out of any room.
void SetConnected(bool connected);
void SetConnectionState(ConnectionState state);
// Enters a room with these participants (the local one among them) and master client.
void EnterRoom(std::vector<NetworkPlayerPtr> players, int master_actor);
void EnterRoom(NetworkRoom room, std::vector<NetworkPlayerPtr> players, int master_actor);
void AddPlayer(NetworkPlayerPtr player);
void RemovePlayer(int actor_number);
void SetMasterClient(int actor_number);
// Applies a write (an empty value removes the key).
void WriteRoomProperties(const NetworkProperties& write);
void WritePlayerProperties(int actor_number, const NetworkProperties& write);
void SetRoomFlags(bool open, bool visible);
void LeaveRoom();
void SetRoomList(std::vector<RoomInfo> rooms);
// Adds the room or replaces the one of its name.
void UpdateRoom(RoomInfo room);
void RemoveRoom(const std::string& name);
// Disconnected and out of any room.
void Reset();
}  // namespace NetworkMirror

// Marks an object as networked. A view with no owner (owner_actor 0) belongs to the room,
// and the master client acts for it.
class NetworkView : public Component {
  ENG_COMPONENT(NetworkView, Component)
 public:
  int view_id = 0;
  int owner_actor = 0;
  // Stream sends per second; streams are unreliable (older updates dropped) unless set.
  float send_rate = 10;
  bool reliable_stream = false;
  // The components whose state the stream carries, in order; empty: every NetworkObserver
  // on the object, in component order.
  std::vector<Ref<Component>> observed;

  // A view by id among live views; null when none.
  static NetworkView* Find(int view_id);

  // Remote calls by method name on every copy's object. A wrong name, count or kind of
  // argument is dropped with a log line. Outside a room (or for a call to the local
  // participant) the call runs here at once; a call to others then reaches nobody.
  void RPC(const std::string& method, RpcTarget target, std::span<const Value> args);
  void RPC(const std::string& method, RpcTarget target, std::initializer_list<Value> args = {}) {
    RPC(method, target, std::span<const Value>(args.begin(), args.size()));
  }
  void RPC(const std::string& method, const NetworkPlayerPtr& player, std::span<const Value> args);
  void RPC(const std::string& method, const NetworkPlayerPtr& player, std::initializer_list<Value> args = {}) {
    RPC(method, player, std::span<const Value>(args.begin(), args.size()));
  }
  // Hands the view to another participant (null: the room). Only the owner, or the master
  // client for a room view, may; outside a room it just changes hands.
  bool TransferOwnership(const NetworkPlayerPtr& player);
  // Fills a stream from the observed components (the owner's send) or hands a received
  // stream to them (a copy).
  void Serialize(NetworkStream& stream);

  // The participant who owns the view; null for a room-owned view or one whose owner left.
  NetworkPlayerPtr owner() const;
  // This copy simulates the object: it owns the view, or the view has no owner and this
  // copy is the master client. Offline every view is ours.
  bool IsMine() const;

  static void Reflect(TypeBuilder<NetworkView>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class detail::RoomClient;
  double next_stream_ = 0;  // game time of the next stream send, on its rate's grid; 0 before the first
};

// What the room client does with the calls above; until it is connected nothing is sent.
// Tests read it to check what would leave.
namespace detail {
struct OutgoingCall {
  int view_id = 0;  // 0 while the view waits for its id from the server
  Ref<NetworkView> view;
  RpcTarget target = RpcTarget::All;
  int target_actor = 0;  // a call to one participant
  std::string method;
  std::vector<Value> args;
};
std::vector<OutgoingCall>& OutgoingCalls();
}  // namespace detail

}  // namespace eng
