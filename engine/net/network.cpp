#include "engine/net/network.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"

namespace eng {

namespace {
// Outside a room, views made here get ids from this number up (the ones below are
// the scene's own).
constexpr int kFirstLocalViewId = 1000;

struct State {
  bool connected = false;
  bool in_room = false;
  int master_actor = 0;
  std::vector<NetworkPlayerPtr> players;
  // Live views (awake and not destroyed), and an index by id that Find repairs when a
  // view's public id changed.
  std::vector<NetworkView*> views;
  std::unordered_map<int, NetworkView*> by_id;
  int next_local_view_id = kFirstLocalViewId;
  NetworkPlayerPtr sender;  // of the remote call now running
  std::vector<detail::OutgoingCall> outgoing;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Network::IsConnected() { return S().connected; }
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

NetworkPlayerPtr Network::MasterClient() { return S().in_room ? FindPlayer(S().master_actor) : nullptr; }

bool Network::IsMasterClient() {
  auto m = MasterClient();
  return m && m->is_local;
}

void NetworkMirror::SetConnected(bool connected) {
  S().connected = connected;
  if (!connected) LeaveRoom();
}

void NetworkMirror::EnterRoom(std::vector<NetworkPlayerPtr> players, int master_actor) {
  auto& s = S();
  players.erase(std::remove(players.begin(), players.end(), nullptr), players.end());
  s.players = std::move(players);
  s.master_actor = master_actor;
  s.in_room = true;
}

void NetworkMirror::AddPlayer(NetworkPlayerPtr player) {
  if (!player || Network::FindPlayer(player->actor_number)) return;
  S().players.push_back(std::move(player));
}

void NetworkMirror::RemovePlayer(int actor_number) {
  auto& v = S().players;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p->actor_number == actor_number; }), v.end());
}

void NetworkMirror::SetMasterClient(int actor_number) { S().master_actor = actor_number; }

void NetworkMirror::LeaveRoom() {
  auto& s = S();
  s.players.clear();
  s.master_actor = 0;
  s.in_room = false;
}

void NetworkMirror::Reset() {
  LeaveRoom();
  auto& s = S();
  s.connected = false;
  s.next_local_view_id = kFirstLocalViewId;
  s.sender = nullptr;
  s.outgoing.clear();
}

namespace {
// Runs a call here, now, as sent by `sender`.
void RunHere(Object* o, const std::string& method, std::span<const Value> args, NetworkPlayerPtr sender) {
  NetworkPlayerPtr outer = std::exchange(S().sender, std::move(sender));
  if (o->CallByName(method, args) == 0) LogOnce(LogLevel::Warning, "remote call: " + DumpName(o) + " has no method \"" + method + "\"");
  S().sender = std::move(outer);
}

void Queue(const NetworkView& v, const std::string& method, RpcTarget target, int actor, std::span<const Value> args) {
  S().outgoing.push_back({v.view_id, target, actor, method, std::vector<Value>(args.begin(), args.end())});
}

// Gives every view of a fresh instance an id; returns the first view or null.
NetworkView* NumberViews(Object* o, int owner_actor) {
  NetworkView* first = nullptr;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* cur = stack.back();
    stack.pop_back();
    for (NetworkView* v : cur->GetComponents<NetworkView>()) {
      v->view_id = S().next_local_view_id++;
      v->owner_actor = owner_actor;
      if (!first) first = v;
    }
    for (Transform* ch : cur->transform().children()) stack.push_back(ch->gameObject());
  }
  return first;
}

Object* InstantiateNetworked(const std::string& path, const Vector3& position, const Quaternion& rotation, int owner) {
  Object* tpl = Resources::LoadTemplate(path);
  if (!tpl) {
    LogError("networked creation: no object template at \"" + path + "\"");
    return nullptr;
  }
  Object* o = Instantiate(*tpl, position, rotation);
  if (o) NumberViews(o, owner);
  return o;
}
}  // namespace

Object* Network::Instantiate(const std::string& template_path, const Vector3& position, const Quaternion& rotation) {
  NetworkPlayerPtr local = LocalPlayer();
  return InstantiateNetworked(template_path, position, rotation, S().in_room && local ? local->actor_number : 0);
}

Object* Network::InstantiateRoomObject(const std::string& template_path, const Vector3& position,
                                       const Quaternion& rotation) {
  if (S().in_room && !IsMasterClient()) {
    LogError("networked creation: only the master client creates room objects");
    return nullptr;
  }
  return InstantiateNetworked(template_path, position, rotation, 0);
}

void Network::Destroy(Object* object) {
  if (!object) return;
  if (S().in_room) {
    auto* v = object->GetComponent<NetworkView>();
    if (v && !v->IsMine() && !IsMasterClient()) {
      LogError("networked destroy refused: " + DumpName(object) + " is not ours");
      return;
    }
  }
  eng::Destroy(object);
}

NetworkPlayerPtr Network::Sender() { return S().sender ? S().sender : LocalPlayer(); }

Value NetworkStream::ReceiveNext() {
  if (writing_ || next_ >= values_.size()) return {};
  return values_[next_++];
}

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
  if (view_id != 0) S().by_id[view_id] = this;
}

void NetworkView::OnDestroy() {
  auto& s = S();
  std::erase(s.views, this);
  std::erase_if(s.by_id, [this](const auto& e) { return e.second == this; });
}

void NetworkView::RPC(const std::string& method, RpcTarget target, std::span<const Value> args) {
  Object* o = gameObject();
  if (!S().in_room) {
    if (target != RpcTarget::Others) RunHere(o, method, args, nullptr);
    return;
  }
  if (target == RpcTarget::All || (target == RpcTarget::MasterClient && Network::IsMasterClient()))
    RunHere(o, method, args, Network::LocalPlayer());
  if (target == RpcTarget::MasterClient && Network::IsMasterClient()) return;
  Queue(*this, method, target, 0, args);
}

void NetworkView::RPC(const std::string& method, const NetworkPlayerPtr& player, std::span<const Value> args) {
  if (!S().in_room || (player && player->is_local)) {
    RunHere(gameObject(), method, args, S().in_room ? Network::LocalPlayer() : nullptr);
    return;
  }
  if (!player) {
    LogOnce(LogLevel::Error, "remote call " + method + " to nobody dropped");
    return;
  }
  Queue(*this, method, RpcTarget::All, player->actor_number, args);
}

bool NetworkView::TransferOwnership(const NetworkPlayerPtr& player) {
  if (S().in_room && !IsMine()) {
    LogError("ownership of view " + std::to_string(view_id) + " refused: not ours");
    return false;
  }
  owner_actor = player ? player->actor_number : 0;
  return true;
}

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
    return o && o->is_local;
  }
  return Network::IsMasterClient();
}

}  // namespace eng

namespace eng {

void services::ResetNetwork() { NetworkMirror::Reset(); }

}  // namespace eng
