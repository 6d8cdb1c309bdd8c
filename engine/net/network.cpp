/*
 * Keeps one process-wide picture of the connection, the room, its players and the live network
 * views, and answers game code's queries from it. Requests are passed on to detail::Client(),
 * while the NetworkMirror functions write the picture, so a query shows a room change only once
 * the mirror has been written. Remote calls run here through RunHere, are queued in the shared
 * state's outgoing list, or both. Views enter the shared list in Awake and leave it in OnDestroy,
 * and lookups by id work on that list. Nothing here takes a lock, so all of it has to be used from
 * one thread.
 */
#include "engine/net/network.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/net/room_client.h"

namespace eng {

namespace {
// Outside a room, views made here get ids from this number up (the ones below are
// the scene's own).
constexpr int kFirstLocalViewId = 1000;

// in_room, not state, decides whether there is a room: SetConnectionState can move state on to
// Leaving while the room and its players are still in place.
struct State {
  ConnectionState state = ConnectionState::Disconnected;
  bool in_room = false;
  int master_actor = 0;
  std::vector<NetworkPlayerPtr> players;
  NetworkRoom room;
  std::vector<RoomInfo> room_list;
  // Live views (awake and not destroyed), and an index by id that Find repairs when a
  // view's public id changed.
  std::vector<NetworkView*> views;
  std::unordered_map<int, NetworkView*> by_id;
  int next_local_view_id = kFirstLocalViewId;
  NetworkPlayerPtr sender;  // of the remote call now running
  // Filled by Queue and lent out by reference through detail::OutgoingCalls, so whoever delivers
  // the calls also has to take them out.
  std::vector<detail::OutgoingCall> outgoing;
};
State& S() {
  // Built on first use, so code that runs during static initialisation can already reach it.
  static State s;
  return s;
}
}  // namespace

const char* ToString(ConnectionState state) {
  switch (state) {
    case ConnectionState::Disconnected: return "Disconnected";
    case ConnectionState::Connecting: return "Connecting";
    case ConnectionState::JoinedLobby: return "JoinedLobby";
    case ConnectionState::Joining: return "Joining";
    case ConnectionState::Joined: return "Joined";
    case ConnectionState::Leaving: return "Leaving";
    case ConnectionState::Disconnecting: return "Disconnecting";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "?";
}

bool Network::Connect(const std::string& host, int port, const std::string& game_version) {
  return detail::Client().Connect(host, port, game_version);
}
void Network::Disconnect() { detail::Client().Disconnect(); }
ConnectionState Network::connectionState() { return S().state; }
void Network::SetNickName(const std::string& name) { detail::Client().nick_name = name; }
const std::string& Network::nickName() { return detail::Client().nick_name; }
void Network::SetUserId(const std::string& id) { detail::Client().user_id = id; }
const std::string& Network::userId() { return detail::Client().user_id; }
void Network::SetConnectionId(const std::string& id) { detail::Client().connection_id = id; }
const std::string& Network::connectionId() { return detail::Client().connection_id; }

void Network::AddCallbacks(NetworkCallbacks* listener) {
  auto& l = detail::Client().listeners;
  // A null or already listed listener is ignored, so adding twice still takes one removal. The
  // list does not own its listeners: remove one before destroying it.
  if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}
void Network::RemoveCallbacks(NetworkCallbacks* listener) { std::erase(detail::Client().listeners, listener); }

const std::vector<RoomInfo>& Network::roomList() { return S().room_list; }
bool Network::CreateRoom(const std::string& name, const RoomOptions& options) {
  return detail::Client().CreateRoom(name, options);
}
bool Network::JoinRoom(const std::string& name, const std::string& password) {
  return detail::Client().JoinRoom(name, password);
}
bool Network::LeaveRoom() { return detail::Client().LeaveRoom(); }
// The pointer leads into the shared state, whose contents are reset on leaving, so fetch it again
// rather than keep it.
const NetworkRoom* Network::currentRoom() { return S().in_room ? &S().room : nullptr; }
bool Network::SetRoomProperties(const NetworkProperties& write) { return detail::Client().SetRoomProperties(write); }
bool Network::SetPlayerProperties(const NetworkProperties& write) {
  return detail::Client().SetPlayerProperties(write);
}
bool Network::SetRoomOpen(bool open) { return detail::Client().SetRoomFlag(true, open); }
bool Network::SetRoomVisible(bool visible) { return detail::Client().SetRoomFlag(false, visible); }
bool Network::Kick(const NetworkPlayerPtr& player) { return detail::Client().Remove(player, false); }
bool Network::Ban(const NetworkPlayerPtr& player) { return detail::Client().Remove(player, true); }

bool Network::IsConnected() {
  auto st = S().state;
  // Joining, Leaving and Disconnecting still count as connected.
  return st != ConnectionState::Disconnected && st != ConnectionState::Connecting;
}
bool Network::InRoom() { return S().in_room; }
const std::vector<NetworkPlayerPtr>& Network::PlayerList() { return S().players; }

NetworkPlayerPtr Network::FindPlayer(int actor_number) {
  for (const auto& p : S().players)
    if (p && p->actor_number == actor_number) return p;
  return nullptr;
}

NetworkPlayerPtr Network::LocalPlayer() {
  for (const auto& p : S().players)
    if (p && p->is_local) return p;
  return nullptr;
}

// Also null while master_actor names someone not in the player list, for example after that player
// was removed and before SetMasterClient names a successor.
NetworkPlayerPtr Network::MasterClient() { return S().in_room ? FindPlayer(S().master_actor) : nullptr; }

bool Network::IsMasterClient() {
  auto m = MasterClient();
  return m && m->is_local;
}

// The state is written last because LeaveRoom may itself set JoinedLobby, which would be wrong
// after a disconnect.
void NetworkMirror::SetConnected(bool connected) {
  if (!connected) {
    LeaveRoom();
    S().room_list.clear();
  }
  S().state = connected ? ConnectionState::JoinedLobby : ConnectionState::Disconnected;
}

void NetworkMirror::SetConnectionState(ConnectionState state) { S().state = state; }

void NetworkMirror::EnterRoom(std::vector<NetworkPlayerPtr> players, int master_actor) {
  EnterRoom(NetworkRoom{}, std::move(players), master_actor);
}

void NetworkMirror::EnterRoom(NetworkRoom room, std::vector<NetworkPlayerPtr> players, int master_actor) {
  auto& s = S();
  // Null records are dropped here and refused in AddPlayer, which is what lets RemovePlayer read
  // each entry without a check.
  players.erase(std::remove(players.begin(), players.end(), nullptr), players.end());
  s.players = std::move(players);
  s.master_actor = master_actor;
  s.room = std::move(room);
  s.in_room = true;
  s.state = ConnectionState::Joined;
}

void NetworkMirror::AddPlayer(NetworkPlayerPtr player) {
  // A number already present keeps its existing record, so pointers that game code holds stay the
  // current ones.
  if (!player || Network::FindPlayer(player->actor_number)) return;
  S().players.push_back(std::move(player));
}

void NetworkMirror::RemovePlayer(int actor_number) {
  auto& v = S().players;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p->actor_number == actor_number; }), v.end());
}

void NetworkMirror::SetMasterClient(int actor_number) { S().master_actor = actor_number; }

namespace {
// Merges a write into the kept properties; keys it does not mention are untouched. With {a: 1, b:
// 2} kept, writing {a: empty, c: 3} leaves {b: 2, c: 3}.
void Write(NetworkProperties& kept, const NetworkProperties& write) {
  for (const auto& [key, value] : write) {
    if (std::holds_alternative<std::monostate>(value)) kept.erase(key);
    else kept[key] = value;
  }
}
}  // namespace

void NetworkMirror::WriteRoomProperties(const NetworkProperties& write) { Write(S().room.properties, write); }

void NetworkMirror::WritePlayerProperties(int actor_number, const NetworkProperties& write) {
  if (auto p = Network::FindPlayer(actor_number)) Write(p->properties, write);
}

void NetworkMirror::SetRoomFlags(bool open, bool visible) {
  S().room.open = open;
  S().room.visible = visible;
}

void NetworkMirror::LeaveRoom() {
  auto& s = S();
  s.players.clear();
  s.master_actor = 0;
  s.room = {};
  // Needs the old in_room, so the flag is cleared after it. Outside a room the state is left
  // alone, and a client that is still Connecting stays so.
  if (s.in_room && s.state != ConnectionState::Disconnected) s.state = ConnectionState::JoinedLobby;
  s.in_room = false;
}

void NetworkMirror::SetRoomList(std::vector<RoomInfo> rooms) { S().room_list = std::move(rooms); }

void NetworkMirror::UpdateRoom(RoomInfo room) {
  // A known room is replaced in place and keeps its position in the list; a new one goes to the
  // end.
  for (auto& r : S().room_list)
    if (r.name == room.name) {
      r = std::move(room);
      return;
    }
  S().room_list.push_back(std::move(room));
}

void NetworkMirror::RemoveRoom(const std::string& name) {
  std::erase_if(S().room_list, [&](const RoomInfo& r) { return r.name == name; });
}

// LeaveRoom comes first since it may set JoinedLobby, which the next assignment overrides. The
// live views and their index are not cleared: each view takes itself out in OnDestroy.
void NetworkMirror::Reset() {
  LeaveRoom();
  auto& s = S();
  s.state = ConnectionState::Disconnected;
  s.room_list.clear();
  s.next_local_view_id = kFirstLocalViewId;
  s.sender = nullptr;
  s.outgoing.clear();
}

namespace {
// Runs a call here, now, as sent by `sender`.
void RunHere(Object* o, const std::string& method, std::span<const Value> args, NetworkPlayerPtr sender) {
  // The called method may issue a remote call that runs here too. Saving the outer sender gives
  // the inner call its own and restores the outer one afterwards, so Sender() stays right for the
  // rest of the outer method.
  NetworkPlayerPtr outer = std::exchange(S().sender, std::move(sender));
  if (o->CallByName(method, args) == 0) LogOnce(LogLevel::Warning, "remote call: " + DumpName(o) + " has no method \"" + method + "\"");
  S().sender = std::move(outer);
}

void Queue(NetworkView& v, const std::string& method, RpcTarget target, int actor, std::span<const Value> args) {
  // The arguments are copied because the span may refer to a list that ends with the caller's
  // statement. The view goes along with its id, as the id can still be 0 at this point.
  S().outgoing.push_back({v.view_id, &v, target, actor, method, std::vector<Value>(args.begin(), args.end())});
}

Object* InstantiateNetworked(const std::string& path, const Vector3& position, const Quaternion& rotation, int owner,
                             bool room_object) {
  Object* tpl = Resources::LoadTemplate(path);
  if (!tpl) {
    LogError("networked creation: no object template at \"" + path + "\"");
    return nullptr;
  }
  auto& client = detail::Client();
  const bool online = client.Online();
  // Checked on the template, before a copy exists that would have to be undone. Without a
  // connection the limit does not apply.
  if (online && detail::ViewsOf(tpl).size() > static_cast<size_t>(net::limits::kViewsPerObject)) {
    LogError("networked creation: \"" + path + "\" has more than " + std::to_string(net::limits::kViewsPerObject) +
             " network views");
    return nullptr;
  }
  Object* o = Instantiate(*tpl, position, rotation);
  if (!o) return nullptr;
  for (NetworkView* v : detail::ViewsOf(o)) {
    // Online, 0 marks a view as waiting for its id from the server. Otherwise ids are counted up
    // in ViewsOf order: the first object with two views gets 1000 and 1001.
    v->view_id = online ? 0 : S().next_local_view_id++;
    v->owner_actor = owner;
    // Follows the change of view_id so that an entry under an earlier id is dropped and the new
    // one is filed.
    detail::IndexView(v);
  }
  if (online) client.Instantiated(o, path, position, rotation, room_object);
  return o;
}
}  // namespace

void detail::RunCall(Object* o, const std::string& method, std::span<const Value> args, NetworkPlayerPtr sender) {
  RunHere(o, method, args, std::move(sender));
}

const std::vector<NetworkView*>& detail::LiveViews() { return S().views; }

// Lists the views depth first, parents before children. Children are pushed in reverse so the
// first is popped first: a root with children A (holding A1) and B gives root, A, A1, B. The root
// must not be null.
std::vector<NetworkView*> detail::ViewsOf(Object* root) {
  std::vector<NetworkView*> out;
  std::vector<Object*> stack{root};
  while (!stack.empty()) {
    Object* cur = stack.back();
    stack.pop_back();
    for (NetworkView* v : cur->GetComponents<NetworkView>()) out.push_back(v);
    const auto& children = cur->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return out;
}

// Call this after changing view_id. Old entries are found by pointer because the former id is no
// longer known, and a view not yet in the live list is left for its Awake to file.
void detail::IndexView(NetworkView* view) {
  auto& s = S();
  std::erase_if(s.by_id, [view](const auto& e) { return e.second == view; });
  if (view->view_id != 0 && std::find(s.views.begin(), s.views.end(), view) != s.views.end())
    s.by_id[view->view_id] = view;
}

Object* Network::Instantiate(const std::string& template_path, const Vector3& position, const Quaternion& rotation) {
  NetworkPlayerPtr local = LocalPlayer();
  return InstantiateNetworked(template_path, position, rotation, S().in_room && local ? local->actor_number : 0, false);
}

Object* Network::InstantiateRoomObject(const std::string& template_path, const Vector3& position,
                                       const Quaternion& rotation) {
  // Applies only in a room; outside one, anybody may create room objects, which are then plain
  // local instances.
  if (S().in_room && !IsMasterClient()) {
    LogError("networked creation: only the master client creates room objects");
    return nullptr;
  }
  return InstantiateNetworked(template_path, position, rotation, 0, true);
}

void Network::Destroy(Object* object) {
  if (!object) return;
  // In a room, an object with a view may be destroyed by whoever runs it or by the master client.
  // One without a view on the object itself is purely local and goes without a check.
  if (S().in_room) {
    auto* v = object->GetComponent<NetworkView>();
    if (v && !v->IsMine() && !IsMasterClient()) {
      LogError("networked destroy refused: " + DumpName(object) + " is not ours");
      return;
    }
    // The client is told first, while the object and its views still exist.
    if (v && detail::Client().Online()) detail::Client().Destroyed(object);
  }
  eng::Destroy(object);
}

NetworkPlayerPtr Network::Sender() { return S().sender ? S().sender : LocalPlayer(); }

namespace {
// Held apart from the shared state, so NetworkMirror::Reset leaves the rules standing and only
// services::ResetNetwork empties them.
net::CallRules& Rules() {
  static net::CallRules rules;
  return rules;
}
}  // namespace

void Network::SetCallRules(net::CallRules rules) { Rules() = std::move(rules); }
const net::CallRules& Network::callRules() { return Rules(); }

void NetworkStream::SendNext(Value v) { values_.push_back(std::move(v)); }

Value NetworkStream::ReceiveNext() {
  // Reading from a writing stream gives an empty value and does not advance.
  if (writing_ || next_ >= values_.size()) return {};
  return values_[next_++];
}

// The index is only a hint, since view_id is public and can change unnoticed. If a view filed
// under 5 is renumbered to 9, Find(9) misses, scans the live views and files it under 9; Find(5)
// then sees the mismatch, finds nobody and drops the stale entry.
NetworkView* NetworkView::Find(int view_id) {
  auto& s = S();
  if (auto it = s.by_id.find(view_id); it != s.by_id.end() && it->second->view_id == view_id) return it->second;
  for (NetworkView* v : s.views)
    if (v->view_id == view_id) return s.by_id[view_id] = v;
  s.by_id.erase(view_id);
  return nullptr;
}

void NetworkView::Awake() {
  S().views.push_back(this);
  // A view without an id is listed but not indexed; IndexView files it once it has a number.
  if (view_id != 0) {
    S().by_id[view_id] = this;
    detail::Client().ViewNumbered(this);
  }
}

void NetworkView::OnDestroy() {
  auto& s = S();
  std::erase(s.views, this);
  // Searched by pointer, since the view may be filed under an id it no longer has. An entry left
  // behind would dangle, and Find reads through it.
  std::erase_if(s.by_id, [this](const auto& e) { return e.second == this; });
}

void NetworkView::RPC(const std::string& method, RpcTarget target, std::span<const Value> args) {
  Object* o = gameObject();
  if (!S().in_room) {
    // With no room there is no master client elsewhere, so a MasterClient call runs here just as
    // All does.
    if (target != RpcTarget::Others) RunHere(o, method, args, nullptr);
    return;
  }
  // A call to All runs here and is then queued for the others. One to the master client runs here
  // if that is us and is otherwise only queued.
  if (target == RpcTarget::All || (target == RpcTarget::MasterClient && Network::IsMasterClient())) {
    // The call here may end this view (a scene change that leaves the room): then it is
    // not read again.
    const Ref<NetworkView> self(this);
    RunHere(o, method, args, Network::LocalPlayer());
    if (!self) return;
  }
  if (target == RpcTarget::MasterClient && Network::IsMasterClient()) return;
  Queue(*this, method, target, 0, args);
}

void NetworkView::RPC(const std::string& method, const NetworkPlayerPtr& player, std::span<const Value> args) {
  // Outside a room the call runs here whoever was named, even for a null player; the nobody check
  // below therefore concerns calls made in a room.
  if (!S().in_room || (player && player->is_local)) {
    RunHere(gameObject(), method, args, S().in_room ? Network::LocalPlayer() : nullptr);
    return;
  }
  if (!player) {
    LogOnce(LogLevel::Error, "remote call " + method + " to nobody dropped");
    return;
  }
  // The actor number is what narrows the call to one participant; a call to a group is queued with
  // 0 there.
  Queue(*this, method, RpcTarget::All, player->actor_number, args);
}

bool NetworkView::TransferOwnership(const NetworkPlayerPtr& player) {
  if (S().in_room && !IsMine()) {
    LogError("ownership of view " + std::to_string(view_id) + " refused: not ours");
    return false;
  }
  // The new owner takes effect here at once, without waiting for the server, so IsMine can turn
  // false as soon as this returns.
  owner_actor = player ? player->actor_number : 0;
  if (detail::Client().Online()) detail::Client().OwnershipGiven(*this, owner_actor);
  return true;
}

// The same walk serves both directions, and the stream's own mode tells the observers whether to
// write or read. Values carry no names, so observers must be visited in the same order on both
// sides.
void NetworkView::Serialize(NetworkStream& stream) {
  auto feed = [&stream](Component* c) {
    if (auto* obs = dynamic_cast<NetworkObserver*>(c)) obs->OnSerializeNetworkView(stream);
  };
  if (observed.empty()) {
    for (const auto& c : gameObject()->components()) feed(c.get());
  } else {
    for (const auto& r : observed)
      if (Component* c = r.get()) feed(c);
  }
}

std::vector<detail::OutgoingCall>& detail::OutgoingCalls() { return S().outgoing; }

NetworkPlayerPtr NetworkView::owner() const { return owner_actor > 0 ? Network::FindPlayer(owner_actor) : nullptr; }

bool NetworkView::IsMine() const {
  if (!Network::InRoom()) return true;
  if (owner_actor > 0) {
    auto o = owner();
    // A view whose owner has left the room is nobody's: the master client stands in only when no
    // owner number is set.
    return o && o->is_local;
  }
  return Network::IsMasterClient();
}

}  // namespace eng

namespace eng {

void services::InstallNetwork(Runtime& rt) {
  rt.AddPhaseHook(Phase::NetworkReceive, [] { detail::Client().Receive(); }, "network");
  rt.AddPhaseHook(Phase::NetworkSend, [] { detail::Client().Send(); }, "network");
}

void services::ResetNetwork() {
  // The mirror is reset after the client, so anything the client's own reset writes into it is
  // cleared too.
  detail::Client().Reset();
  NetworkMirror::Reset();
  Rules().clear();
}

}  // namespace eng
