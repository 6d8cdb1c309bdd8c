// The boiling-oil cauldron: reload, search, pour and scald.
#include "battle/game/scenery/sc_katel.h"

#include <cstdlib>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"

namespace {

// The present soldiers of a team of the battle, or null when the battle has no such team.
const std::vector<eng::Ref<eng::Behaviour>>* Soldiers(const sc_game* game, int team) {
  // The result points at the game's own live list, not a copy, so a caller that may change the
  // list while walking it must copy it first.
  if (!game || team < 0 || team >= static_cast<int>(game->team.size()) || !game->team[static_cast<size_t>(team)])
    return nullptr;
  return &game->team[static_cast<size_t>(team)]->man;
}

// Switches emission rather than stopping the system, so drops already in the air can finish
// falling. Play is called only for a system that is not running yet, and a missing one is skipped.
void Emit(const eng::Ref<eng::ParticleSystem>& p, bool on) {
  if (!p) return;
  p->emission.enabled = on;
  if (on && !p->isPlaying()) p->Play();
}

}  // namespace

void sc_katel::Start() {
  if (!script_game)
    if (eng::Object* game = eng::Object::Find("Game")) script_game = game->GetComponent<sc_game>();
}

// One timer runs at a time, so reloading and searching stand still while oil flows. With the
// default times a fresh cauldron reloads for 10 seconds and searches 5 seconds later, so it can
// tip after about 15 seconds at the earliest.
void sc_katel::Update() {
  const float dt = eng::Time::deltaTime();
  if (fire) {
    damage_rate_timer += dt;
    if (damage_rate_timer > damage_rate) {
      Damage();
      damage_rate_timer = 0;
    }
  } else if (can_fire) {
    find_enemy_timer += dt;
    if (find_enemy_timer > kSearchSeconds) {
      FindEnemy();
      find_enemy_timer = 0;
    }
  } else {
    fire_rate_timer += dt;
    if (fire_rate_timer > fire_rate) {
      can_fire = true;
      fire_rate_timer = 0;
    }
  }
}

void sc_katel::SetTeam(int _team) {
  team = _team;
  // Side 0 gives |0 - 1| = 1 and side 1 gives |1 - 1| = 0.
  team_enemy = std::abs(_team - 1);
}

// Only raises the animator flag. `fire` turns true later, when the animation's event calls
// StartFire, and scalding begins from then on.
void sc_katel::Fire() {
  if (!fire) {
    if (animator)
      animator->SetBool("fire", true);
    else
      eng::LogOnce(eng::LogLevel::Warning, gameObject()->name.str() + ": no pour animation; the cauldron never pours");
  }
  // Cleared at once, so no second search runs while the cauldron is still tipping. Without an
  // animator this simply starts another reload.
  can_fire = false;
}

void sc_katel::StartFire() {
  if (audio_source) audio_source->Play();
  Emit(particle, true);
  Emit(particle2, true);
  fire = true;
}

// Lowering the animator flag along with `fire` lets the next Fire raise it again. can_fire stays
// false here, so Update goes on with the reload.
void sc_katel::FireFalse() {
  if (animator) animator->SetBool("fire", false);
  Emit(particle, false);
  Emit(particle2, false);
  fire = false;
}

void sc_katel::FindEnemy() {
  const auto* soldiers = Soldiers(script_game.get(), team_enemy);
  if (!soldiers || !hit_point) return;
  const eng::Vector3 centre = hit_point->position();
  int count = 0;
  for (const auto& r : *soldiers) {
    const auto* m = dynamic_cast<const sc_man*>(r.get());
    // A soldier at exactly fire_range is out of range; Damage draws its limit the same way.
    if (!m || m->death || eng::Vector3::Distance(m->transform()->position(), centre) >= fire_range) continue;
    if (++count >= min_enemy) {
      Fire();
      return;
    }
  }
}

void sc_katel::Damage() {
  if (eng::Network::InRoom() && !eng::Network::IsMasterClient()) return;
  const auto* list = Soldiers(script_game.get(), team_enemy);
  if (!list || !fire_point) return;
  const eng::Vector3 landing = fire_point->position();
  // Damage may take a soldier out of his team's list; walk a copy.
  const std::vector<eng::Ref<eng::Behaviour>> soldiers = *list;
  for (const auto& r : soldiers) {
    auto* m = dynamic_cast<sc_man*>(r.get());
    if (!m || m->death) continue;
    const eng::Vector3 at = m->transform()->position();
    const float reach = eng::Vector3::Distance(at, landing);
    if (reach >= fire_range) continue;
    eng::RaycastHit hit;
    // The ray starts 50 above the soldier and runs 100 down, ending 50 below his position. He is
    // scalded only if the first thing it meets is his own transform.
    if (!eng::Physics::Raycast(at + eng::Vector3(0, kCoverHeight, 0), eng::Vector3(0, -1, 0), &hit, kCoverReach,
                               layer_mask, eng::QueryTriggers::Ignore) ||
        hit.transform() != m->transform())
      continue;  // under a roof or a siege tower
    const float power = reach * static_cast<float>(damage);
    m->Damage(power, landing, 2, nullptr, 0, EnumDamageType::oil);
    // A rider's horse takes the same power as he does, without a cover test of its own.
    if (m->use == sc_man::EnumUse::horse)
      if (auto* horse = dynamic_cast<sc_horse*>(m->script_horse.get())) horse->Damage(power, 1, nullptr);
  }
}

void sc_katel::Reflect(eng::TypeBuilder<sc_katel>& t) {
  using T = sc_katel;
  // The castle finds SetTeam by this registered name, so renaming the string would leave the
  // cauldron without its side.
  t.Field("fire", &T::fire)
      .Field("team", &T::team)
      .Field("team_enemy", &T::team_enemy)
      .Field("damage", &T::damage)
      .Field("min_enemy", &T::min_enemy)
      .Field("fire_range", &T::fire_range)
      .Field("fire_rate", &T::fire_rate)
      .Field("damage_rate", &T::damage_rate)
      .Field("script_game", &T::script_game)
      .Field("animator", &T::animator)
      .Field("audio_source", &T::audio_source)
      .Field("particle", &T::particle)
      .Field("particle2", &T::particle2)
      .Field("hit_point", &T::hit_point)
      .Field("fire_point", &T::fire_point)
      .Field("layer_mask", &T::layer_mask)
      .Field("can_fire", &T::can_fire)
      .Field("fire_rate_timer", &T::fire_rate_timer)
      .Field("damage_rate_timer", &T::damage_rate_timer)
      .Field("find_enemy_timer", &T::find_enemy_timer)
      .Method("SetTeam", &T::SetTeam)
      .Method("Fire", &T::Fire)
      .Method("StartFire", &T::StartFire)
      .Method("FireFalse", &T::FireFalse)
      .Method("FindEnemy", &T::FindEnemy)
      .Method("Damage", &T::Damage);
}
ENG_DEFINE_COMPONENT(sc_katel)
