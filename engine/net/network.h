#pragma once
// The room networking service as game code sees it: whether we are connected, who is in
// the room, who is its master client and who owns each networked object. The room server
// decides all of it; the client only mirrors what the server told it (NetworkMirror).
#include <memory>
#include <string>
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
}  // namespace Network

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

  // The participant who owns the view; null for a room-owned view or one whose owner left.
  NetworkPlayerPtr owner() const;
  // This copy simulates the object: it owns the view, or the view has no owner and this
  // copy is the master client. Offline every view is ours.
  bool IsMine() const;

  static void Reflect(TypeBuilder<NetworkView>& t);
};

}  // namespace eng
