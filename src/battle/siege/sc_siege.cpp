// The crew seats of a siege engine: who sits where, whether a seat is left, and which
// machine runs the engine once its driver sits down.
#include "battle/siege/sc_siege.h"

#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/net/network.h"

namespace {

bool Online(const eng::NetworkView* view) { return view && eng::Network::InRoom(); }

}  // namespace

void sc_siege::SetTeamSpawn(int _team) {
  if (script_game)
    for (const auto& t : script_game->team_controll)
      if (t) std::erase_if(t->catapult, [this](const eng::Ref<eng::Behaviour>& c) { return c.get() == this || !c; });
  team_spawn = _team;
  team = _team;
  if (!script_game || _team < 0 || _team >= static_cast<int>(script_game->team_controll.size())) return;
  if (const auto& t = script_game->team_controll[static_cast<size_t>(_team)]) t->catapult.push_back(this);
}

void sc_siege::SetSpawnDefenceIndex(int index) {
  spawn_defence_index = index;
  if (!script_game || !script_game->game_setting) return;
  const auto& slots = script_game->game_setting->siege_defence;
  if (index >= 0 && index < static_cast<int>(slots.size()) && slots[static_cast<size_t>(index)])
    slots[static_cast<size_t>(index)]->siege = this;
}

void sc_siege::Fire() {
  // Never while moving, loading or already firing, and not empty.
  if (!have_projectile || projectile_count <= 0 || condition != EnumCondition::idle) return;
  condition = EnumCondition::fire;
}

void sc_siege::UpdatePlaces() {
  full = true;
  for (const auto& p : place)
    if (p && !p->man) full = false;
}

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

void sc_siege::ClassPlace::Reflect(eng::TypeBuilder<ClassPlace>& t) {
  using T = ClassPlace;
  t.Field("point", &T::point).Field("man", &T::man).Field("busy_man", &T::busy_man).Field("anim", &T::anim).Field(
      "man_id", &T::man_id);
}
ENG_DEFINE_RECORD(sc_siege::ClassPlace)

void sc_siege::Reflect(eng::TypeBuilder<sc_siege>& t) {
  using T = sc_siege;
  t.Field("type", &T::type)
      .Field("activate", &T::activate)
      .Field("full", &T::full)
      .Field("place", &T::place)
      .Field("controll_place", &T::controll_place)
      .Field("throttle", &T::throttle)
      .Field("steer", &T::steer)
      .Field("find_point", &T::find_point)
      .Field("find_radius", &T::find_radius)
      .Field("projectile_count", &T::projectile_count)
      .Field("kill_icon", &T::kill_icon)
      .Field("team_spawn", &T::team_spawn)
      .Field("spawn_defence_index", &T::spawn_defence_index)
      .Field("controlled", &T::controlled)
      .Field("camera_type", &T::camera_type)
      .Field("camera_point", &T::camera_point)
      .Field("target_point", &T::target_point)
      .Field("range", &T::range)
      .Field("range_min", &T::range_min)
      .Field("condition", &T::condition)
      .Field("have_projectile", &T::have_projectile)
      .Field("target", &T::target)
      .Field("other_doing", &T::other_doing)
      .Field("main_target_type", &T::main_target_type)
      .Field("enemy", &T::enemy)
      .Field("script_squad_gui", &T::script_squad_gui);
  t.Method("SetOwnerNet", &T::SetOwnerNet).Method("SetViewIDNet", &T::SetViewIDNet).Method("Fire", &T::Fire);
}
ENG_DEFINE_COMPONENT(sc_siege)
