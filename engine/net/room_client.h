#pragma once
// The room client: the one connection of this process to a room server. It turns the
// server's messages into the room picture (NetworkMirror), networked objects, remote calls
// and stream reads, and game code's requests into messages. Everything is delivered on the
// main thread in the NetworkReceive phase, in the order the server relayed it; what game
// code asked for goes out in the NetworkSend phase. The Network functions use it; tests
// drive it through them, or through Receive/Send directly.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/network.h"
#include "engine/net/protocol.h"

namespace eng::net {
class Transport;
}

namespace eng::detail {

// Bounds of the calls held for views that do not exist yet (a scene still loading).
namespace held {
inline constexpr size_t kCalls = 256;
inline constexpr double kSeconds = 10;
}  // namespace held

class RoomClient {
 public:
  RoomClient();
  ~RoomClient();

  bool Connect(const std::string& host, int port, const std::string& game_version);
  void Disconnect();
  // Back to a fresh process: the connection dropped at once, nothing held, no listeners.
  void Reset();

  // The NetworkReceive hook: every event that is ready, in order.
  void Receive();
  // The NetworkSend hook: the queued calls, this tick's streams, then a flush.
  void Send();

  // In a room with a connection: networked requests go to the server.
  bool Online() const;

  std::string nick_name, user_id;
  // The id the server issued this client: presented on every connect, replaced by the
  // server's answer (a new one when the server did not know it).
  std::string connection_id;
  std::vector<NetworkCallbacks*> listeners;

  // ---- what the Network functions ask for ----
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRoom(const std::string& name, const std::string& password);
  bool LeaveRoom();
  bool SetRoomProperties(const NetworkProperties& write);
  bool SetPlayerProperties(const NetworkProperties& write);
  bool SetRoomFlag(bool open_flag, bool value);
  bool Remove(const NetworkPlayerPtr& player, bool ban);
  // A copy made here: its views wait for their ids from the echo.
  void Instantiated(Object* root, const std::string& template_path, const Vector3& position,
                    const Quaternion& rotation, bool room_object);
  // Our destroy of a networked object (the local copy goes at once).
  void Destroyed(Object* root);
  void OwnershipGiven(const NetworkView& view, int new_owner);
  // A view that became live or got its id: held calls and scene view state for it.
  void ViewNumbered(NetworkView* view);

 private:
  struct Pending {
    Ref<Object> root;
    std::vector<Ref<NetworkView>> views;
  };
  struct HeldCall {
    net::Rpc rpc;
    double until = 0;
  };
  struct SceneView {
    int owner = 0;
    bool has_stream = false;
    std::vector<net::WireValue> values;
  };

  bool SendMessage(const net::Message& m);
  // A request of game code: the calls queued before it go first.
  bool Request(const net::Message& m);
  bool MasterOnly(const char* what);
  void OnMessage(const net::Welcome& m);
  void OnMessage(const net::RoomList& m);
  void OnMessage(const net::RoomUpdate& m);
  void OnMessage(const net::RoomRemoved& m);
  void OnMessage(const net::Refused& m);
  void OnMessage(const net::Joined& m);
  void OnMessage(const net::LeftRoom& m);
  void OnMessage(const net::PlayerJoined& m);
  void OnMessage(const net::PlayerLeft& m);
  void OnMessage(const net::MasterChanged& m);
  void OnMessage(const net::RoomPropertiesChanged& m);
  void OnMessage(const net::PlayerPropertiesChanged& m);
  void OnMessage(const net::RoomFlagsChanged& m);
  void OnMessage(const net::Instantiated& m);
  void OnMessage(const net::Destroyed& m);
  void OnMessage(const net::OwnershipChanged& m);
  void OnMessage(const net::RoomsChanged& m);
  void OnMessage(const net::Rpc& m);
  void OnMessage(const net::Stream& m);
  template <class T>
  void OnMessage(const T&) {}  // client messages never come from the server

  void Lost(DisconnectCause cause, const std::string& text);
  // A decoded message: checked, then applied, or held while a join snapshot comes in
  // pieces. False when the connection was dropped over it.
  bool Take(net::Message& m, net::Channel channel);
  // Why a message that decoded cannot come from the server now, or null when it can.
  const char* Unfit(const net::Message& m, net::Channel channel) const;
  // Drops the connection over a server message that did not decode or does not fit.
  void Drop(const std::string& why);
  // Leaves the room picture: networked copies go, scene views go back to the room.
  void ClearRoom(LeaveCause cause, const std::string& text, bool tell);
  void CreateCopy(const net::ObjectInfo& info);
  void NumberObject(Object* root, const std::vector<NetworkView*>& views, const net::ObjectInfo& info);
  void ApplyStream(NetworkView* view, const std::vector<net::WireValue>& values);
  bool MayRun(const NetworkView& view, const net::Rpc& rpc) const;
  void Deliver(NetworkView* view, const net::Rpc& rpc);
  // True when a call for this id may still find its view (held); false: dropped.
  bool MayAppear(int view_id) const;
  bool WaitsForId(const NetworkView* view) const;
  void ExpireHeld();
  void SendCalls();
  void SendStreams();
  // One Stream message, or more when over one message's bounds.
  void SendStreamEntries(std::vector<net::StreamEntry> entries);
  bool Refuse(NetworkRefusal reason, const std::string& text, bool join);
  template <class F>
  void Tell(F&& f);

  std::unique_ptr<net::Transport> transport_;
  uint32_t peer_ = 0;
  std::string game_version_;
  bool welcomed_ = false;    // the server answered our Hello
  bool creating_ = false;    // our CreateRoom is under way
  bool to_lobby_ = false;    // the next room list means we joined the lobby
  int local_actor_ = 0;
  int highest_view_ = 0;     // the highest view id the room has handed out, as far as we know
  std::deque<Pending> pending_;
  std::unordered_map<int, Ref<Object>> objects_;  // networked copies by first view id
  std::unordered_map<int, SceneView> scene_views_;
  std::deque<HeldCall> held_;
  // A join snapshot still coming in pieces, and what the room sent after it meanwhile.
  std::optional<net::Joined> joining_;
  std::vector<std::pair<net::Message, net::Channel>> after_join_;
  // A listener of our join asked for another scene at this frame's end: the room's objects
  // are made again there, and what the room sends until then waits.
  bool scene_hold_ = false;
  std::vector<net::ObjectInfo> scene_hold_objects_;
  std::vector<std::pair<net::Message, net::Channel>> after_scene_;
};

RoomClient& Client();

// network.cpp's side of the client: what it needs of the views and the call layer.
const std::vector<NetworkView*>& LiveViews();
// The views of an instance in a fixed order (the same on every copy).
std::vector<NetworkView*> ViewsOf(Object* root);
// Indexes a view after its id changed.
void IndexView(NetworkView* view);
// Runs a call on this copy as sent by `sender`.
void RunCall(Object* o, const std::string& method, std::span<const Value> args, NetworkPlayerPtr sender);

}  // namespace eng::detail
