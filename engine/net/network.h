#pragma once
// The room networking service as game code sees it: whether we are connected, who is in
// the room, who is its master client and who owns each networked object. The room server
// decides all of it; the client only mirrors what the server told it (NetworkMirror).
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"

namespace eng {

// A participant of the room. The server hands out actor numbers (1 and up); the same
// participant is the same record for the whole stay in the room.
struct NetworkPlayer {
  int actor_number = 0;
  std::string nick_name;
  bool is_local = false;
};
using NetworkPlayerPtr = std::shared_ptr<NetworkPlayer>;

class NetworkView;

// Where a remote call goes. A call to all also runs at once on the sender's own copy.
enum class RpcTarget { All, Others, MasterClient };

namespace Network {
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
// the local participant; a room object to the room (the master client runs it). Outside a
// room both are plain instances whose views get local ids. Null when the template is missing.
Object* Instantiate(const std::string& template_path, const Vector3& position, const Quaternion& rotation);
Object* InstantiateRoomObject(const std::string& template_path, const Vector3& position, const Quaternion& rotation);
// Removes every copy of a networked object (owner or master only); outside a room, destroys it.
void Destroy(Object* object);
// The participant whose remote call is running; the local participant (null offline) for
// a call that runs here at once, and outside any call.
NetworkPlayerPtr Sender();
}  // namespace Network

// One send or receipt of a view's state stream: the owner writes values, every copy reads
// them in the same order. A reader may read fewer values than were written.
class NetworkStream {
 public:
  explicit NetworkStream(bool writing) : writing_(writing) {}
  NetworkStream(std::vector<Value> received) : writing_(false), values_(std::move(received)) {}
  bool isWriting() const { return writing_; }
  void SendNext(Value v) { values_.push_back(std::move(v)); }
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
void SetConnected(bool connected);
// Enters a room with these participants (the local one among them) and master client.
void EnterRoom(std::vector<NetworkPlayerPtr> players, int master_actor);
void AddPlayer(NetworkPlayerPtr player);
void RemovePlayer(int actor_number);
void SetMasterClient(int actor_number);
void LeaveRoom();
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
};

// What the room client does with the calls above; until it is connected nothing is sent.
// Tests read it to check what would leave.
namespace detail {
struct OutgoingCall {
  int view_id = 0;
  RpcTarget target = RpcTarget::All;
  int target_actor = 0;  // a call to one participant
  std::string method;
  std::vector<Value> args;
};
std::vector<OutgoingCall>& OutgoingCalls();
}  // namespace detail

}  // namespace eng
