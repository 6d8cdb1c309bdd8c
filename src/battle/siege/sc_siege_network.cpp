// A siege engine online: who owns it, the crew ids the followers seat, and the remote calls
// of the fire cycle and of damage.
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "engine/core/log.h"
#include "engine/net/network.h"

namespace {

bool Online(const eng::NetworkView* view) { return view && eng::Network::InRoom(); }

}  // namespace

void sc_siege::SetOwner() {
  if (!Online(net_view.get())) return;
  const eng::NetworkPlayerPtr owner = net_view->owner();
  if (owner && owner->is_local) return;
  // The engine's machine hands the view over; asking for it is the driver's own request.
  const eng::NetworkPlayerPtr me = eng::Network::LocalPlayer();
  if (net_view->IsMine())
    net_view->TransferOwnership(me);
  else
    net_view->RPC("SetOwnerNet", Functions::TargetOwner(net_view.get()), {eng::Value(me)});
}

void sc_siege::SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> player) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!player || (sender && sender->actor_number != player->actor_number)) {
    eng::LogWarning("SetOwnerNet on siege engine \"" + gameObject()->name.str() + "\": dropped, sent by player " +
                    std::to_string(sender ? sender->actor_number : 0));
    return;
  }
  if (!net_view || (Online(net_view.get()) && !net_view->IsMine())) return;
  net_view->TransferOwnership(eng::Network::FindPlayer(player->actor_number));
}

void sc_siege::SetViewID(eng::NetworkView* view, int seat) {
  if (seat < 0 || seat >= static_cast<int>(place.size()) || !place[static_cast<size_t>(seat)]) return;
  if (!view) return;
  place[static_cast<size_t>(seat)]->man_id = view->view_id;
  if (!Online(net_view.get())) return;
  net_view->RPC("SetViewIDNet", eng::RpcTarget::Others, {view->view_id, seat});
}

void sc_siege::SetViewIDNet(int id, int seat) {
  const std::string who = "SetViewIDNet on siege engine \"" + gameObject()->name.str() + "\": dropped, ";
  if (seat < 0 || seat >= static_cast<int>(place.size()) || !place[static_cast<size_t>(seat)] || id < 0) {
    eng::LogWarning(who + "seat " + std::to_string(seat) + ", view " + std::to_string(id));
    return;
  }
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (sender && !sender->is_local) {
    // From the seated soldier's machine, or the master acting for a room soldier.
    const eng::NetworkView* rider = id != 0 ? eng::NetworkView::Find(id) : nullptr;
    if (!(rider ? Functions::SentByActor(rider, true) : Functions::SentByMaster())) {
      eng::LogWarning(who + "sent by player " + std::to_string(sender->actor_number) + " who does not run the soldier");
      return;
    }
  }
  place[static_cast<size_t>(seat)]->man_id = id;
}

void sc_siege::FindManID() {}
void sc_siege::FireNet() {}
void sc_siege::LoadNet() {}
void sc_siege::LoadSoundNet() {}
void sc_siege::LoadedNet() {}
void sc_siege::CreateProjectileNet(int, const eng::Vector3&, const eng::Vector3&, const eng::Vector3&,
                                   const eng::Vector3&) {}
void sc_siege::DamageNet(int) {}
