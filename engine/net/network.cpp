#include "engine/net/network.h"

#include <algorithm>
#include <utility>

#include "engine/core/services.h"

namespace eng {

namespace {
struct State {
  bool connected = false;
  bool in_room = false;
  int master_actor = 0;
  std::vector<NetworkPlayerPtr> players;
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
  S().connected = false;
}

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
