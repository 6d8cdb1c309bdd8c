/*
 * Keeps each damageable object on the battle manager's list from Start to OnDestroy and takes it
 * off the field when asked. DestroyObject is the request: it destroys at once without a network
 * view, otherwise it sends DestroyObjectNet to the view's owner, which checks the sender before
 * removing anything. The hit text and the wall crusher's swing relay stand apart from that path.
 */
#include "battle/characters/soldier/sc_unit.h"

#include <algorithm>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

void sc_unit::Damage(float, const eng::Vector3&, int, sc_man*) {}

void sc_unit::Start() {
  if (!script_game)
    if (eng::Object* game = eng::Object::Find("Game")) script_game = game->GetComponent<sc_game>();
  sc_game* game = script_game.get();
  if (!game) return;
  auto& units = game->unit;
  // The list is searched first, so a unit already on it is not entered twice.
  if (std::none_of(units.begin(), units.end(), [this](const eng::Ref<sc_unit>& u) { return u.get() == this; }))
    units.emplace_back(this);
}

void sc_unit::OnDestroy() {
  // References that have gone dead are swept out in the same pass.
  if (sc_game* game = script_game.get())
    std::erase_if(game->unit, [this](const eng::Ref<sc_unit>& u) { return !u || u.get() == this; });
}

void sc_unit::DestroyObject() {
  eng::NetworkView* view = net_view.get();
  if (!view) {
    eng::Destroy(gameObject());
    return;
  }
  view->RPC("DestroyObjectNet", Functions::TargetOwner(view));
}

std::string sc_unit::HitText(int health_max, int n) {
  if (n <= 0) return "0%";
  // Whole-number division makes the text coarse: with 100 health a hit of 30 gives q = 3 and 33 +
  // 1 = "34%", while a hit of 60 gives q = 1 and shows "100%".
  const int q = health_max / n;
  if (q <= 0) return "100%";
  return std::to_string(100 / q + (100 % q != 0 ? 1 : 0)) + "%";
}

void sc_unit::DestroyObjectNet() {
  eng::NetworkView* view = net_view.get();
  // Removal is the owner's word, or the master client's, which clears the field between rounds.
  if (!Functions::SentByActor(view, true)) {
    const eng::NetworkPlayerPtr sender = eng::Network::Sender();
    eng::LogWarning("DestroyObjectNet on " + eng::DumpName(gameObject()) + " from player " +
                    (sender ? std::to_string(sender->actor_number) : std::string("?")) +
                    " dropped: neither the owner nor the master client");
    return;
  }
  // Online the networking service removes every copy; outside a room it is a plain destroy.
  eng::Network::Destroy(gameObject());
}

void sc_unit::Reflect(eng::TypeBuilder<sc_unit>& t) {
  using T = sc_unit;
  t.Field("net_view", &T::net_view)
      .Field("collision", &T::collision)
      .Field("center_point", &T::center_point)
      .Field("unit_type", &T::unit_type)
      .Field("damage_melee", &T::damage_melee)
      .Field("team", &T::team)
      .Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("material", &T::material)
      .Field("speed", &T::speed)
      .Field("death", &T::death)
      .Field("unkillable", &T::unkillable)
      .Field("player", &T::player)
      .Field("velocity", &T::velocity)
      .Field("script_game", &T::script_game)
      .Method("DestroyObject", &T::DestroyObject)
      .Method("DestroyObjectNet", &T::DestroyObjectNet);
}
ENG_DEFINE_COMPONENT(sc_unit)

void sc_wc_animator::Shoot() {
  eng::Behaviour* crusher = script.get();
  if (!crusher) return;
  // Shoot is looked up by name in the script's reflection data, so the relay needs no knowledge of
  // the crusher's type; a script without that method is passed over.
  if (const eng::MethodInfo* shoot = crusher->Info().FindMethod("Shoot")) shoot->Call(*crusher, {});
}

void sc_wc_animator::Reflect(eng::TypeBuilder<sc_wc_animator>& t) {
  t.Field("script", &sc_wc_animator::script).Method("Shoot", &sc_wc_animator::Shoot);
}
ENG_DEFINE_COMPONENT(sc_wc_animator)
