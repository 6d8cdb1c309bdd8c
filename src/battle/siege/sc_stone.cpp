// A thrown stone's life: started at rest, its impact (area damage, a direct hit, dust or a
// splash) and its return to its kind's pool.
#include "battle/siege/sc_stone.h"

#include <string>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/manager/sc_game.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/particles.h"

// Rearms a pooled stone for another throw. Both velocities are zeroed because a reused body may
// still carry the motion of its last flight, so the thrower has to apply its launch after this
// call; a speed set before it would be lost. Without a body the stone is still armed and its
// return is still scheduled.
void sc_stone::Activate() {
  spent_ = false;
  // The float overload below drops a return left from an earlier throw, which could otherwise pull
  // the stone out of the air.
  Invoke(deactivate_timer);
  eng::Rigidbody* body = rigid_body ? rigid_body.get() : GetComponent<eng::Rigidbody>();
  if (!body) return;
  body->SetVelocity(eng::Vector3::zero());
  body->SetAngularVelocity(eng::Vector3::zero());
}

void sc_stone::OnCollisionEnter(const eng::Collision& c) {
  if (spent_ || !c.collider) return;
  Hit(c.gameObject());
}

// Marks the stone spent before doing damage, so a further contact, even one raised by the damage
// itself, changes nothing. A null object leaves the stone unspent, and a later contact can still
// count.
void sc_stone::Hit(eng::Object* _hit) {
  if (spent_ || !_hit) return;
  spent_ = true;
  if (!fake) {
    Damage();
    // The direct hit comes on top of the area damage and, unlike it, does not look at the team.
    // The struck collider may sit on a child object, so the component is sought on the root.
    eng::Object* top = _hit->transform().root()->gameObject();
    if (auto* unit = top->GetComponent<sc_unit>())
      unit->Damage(static_cast<float>(damage), eng::Vector3::zero(), 2, killer.get());
    else if (auto* horse = top->GetComponent<sc_horse>())
      horse->Damage(static_cast<float>(damage), 1, killer.get());
  }
  // Kept in a field because DeActivate needs it later to switch off the same effect.
  effect_index = _hit->layer == kWaterLayer ? 1 : 0;
  const auto entry = static_cast<size_t>(effect_index);
  // The list is a reflected field and may arrive shorter or with empty entries: with one entry and
  // a water hit, index 1 grows it to two.
  if (entry >= current_effect.size() || !current_effect[entry]) {
    if (current_effect.size() <= entry) current_effect.resize(entry + 1);
    current_effect[entry] = std::make_shared<ClassStoneEffect>();
  }
  ClassStoneEffect& fx = *current_effect[entry];
  const eng::Vector3 at = transform()->position();
  // The effect object is created on the first impact of its sort and reused afterwards. It is not
  // a child of the stone, so it stays visible when the stone is switched off below.
  if (!fx.transform) {
    if (entry < effect.size() && effect[entry]) {
      eng::Object* o = eng::Instantiate(*effect[entry]->gameObject(), at, eng::Quaternion::identity());
      fx.transform = &o->transform();
      fx.particle_system = o->GetComponentInChildren<eng::ParticleSystem>(true);
      fx.audio_source = o->GetComponentInChildren<eng::AudioSource>(true);
      if (script_game && script_game->game_setting) o->transform().SetParent(script_game->game_setting->projectiles.get());
    } else {
      eng::LogOnce(eng::LogLevel::Warning,
                   gameObject()->name.str() + ": no impact effect " + std::to_string(effect_index));
    }
  }
  if (fx.transform) {
    fx.transform->gameObject()->SetActive(true);
    fx.transform->SetPosition(at);
    if (auto* source = dynamic_cast<eng::AudioSource*>(fx.audio_source.get())) {
      // A random impact clip goes with entry 0; a splash plays the clip its template already has.
      if (effect_index == 0 && script_game && !script_game->sound_stone_impact.empty()) {
        const auto& clips = script_game->sound_stone_impact;
        const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
        source->clip = eng::Resources::Load<eng::AudioClip>(path.path);
      }
      source->Play();
    }
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(fx.particle_system.get())) particles->Play();
  }
  // The stone vanishes at once while its effect plays on. This call replaces the pending one: a
  // stone that hits 3 s after its throw goes back at 5 s, not at the default 10.
  gameObject()->SetActive(false);
  Invoke(kReturnAfterImpact);
}

void sc_stone::Damage() {
  if (!script_game) return;
  if (team < 0 || team >= static_cast<int>(script_game->team.size()) || !script_game->team[static_cast<size_t>(team)]) {
    eng::LogOnce(eng::LogLevel::Warning, gameObject()->name.str() + ": no team " + std::to_string(team) + " to hurt");
    return;
  }
  const eng::Vector3 at = transform()->position();
  const float reach = static_cast<float>(radius);
  // Damage may take a soldier out of his team's list; walk a copy.
  const std::vector<eng::Ref<eng::Behaviour>> soldiers = script_game->team[static_cast<size_t>(team)]->man;
  for (const auto& r : soldiers) {
    auto* m = dynamic_cast<sc_man*>(r.get());
    if (!m || m->death) continue;
    const float d = eng::Vector3::Distance(m->transform()->position(), at);
    // Written as a negation so that a NaN distance is skipped too; a radius of 0 reaches nobody.
    if (!(d < reach)) continue;
    // Falls off linearly to zero at the radius. With radius 3 and damage 500, a soldier 1 m away
    // takes (3 - 1) * 500 * 3 = 3000, one at 2 m takes 1500.
    const float power = (reach - d) * static_cast<float>(damage) * 3;
    // The blow may throw him off: his horse is the one he rode when the stone fell.
    eng::Ref<sc_horse> horse;
    if (m->use == sc_man::EnumUse::horse) horse = dynamic_cast<sc_horse*>(m->script_horse.get());
    m->Damage(power, at, 2, killer.get(), -2, fire ? EnumDamageType::fire : EnumDamageType::none);
    if (horse) horse->Damage(power, 1, killer.get());
  }
}

void sc_stone::Invoke(float _time) {
  CancelInvoke("DeActivate");
  Invoke("DeActivate", _time);
}

// Cancels first, so that a direct call leaves no second return waiting to hand the same stone to
// the pool again. If the stone expires without a hit, effect_index still names its previous
// impact, whose effect is switched off again without harm.
void sc_stone::DeActivate() {
  CancelInvoke("DeActivate");
  gameObject()->SetActive(false);
  const auto entry = static_cast<size_t>(effect_index);
  if (entry < current_effect.size() && current_effect[entry] && current_effect[entry]->transform)
    current_effect[entry]->transform->gameObject()->SetActive(false);
  if (script_game) script_game->ReturnProjectile(projectile, transform());
}

void sc_stone::Reflect(eng::TypeBuilder<sc_stone>& t) {
  using T = sc_stone;
  t.Field("projectile", &T::projectile)
      .Field("damage", &T::damage)
      .Field("radius", &T::radius)
      .Field("team", &T::team)
      .Field("deactivate_timer", &T::deactivate_timer)
      .Field("fire", &T::fire)
      .Field("fake", &T::fake)
      .Field("collision", &T::collision)
      .Field("effect", &T::effect)
      .Field("current_effect", &T::current_effect)
      .Field("script_game", &T::script_game)
      .Field("killer", &T::killer)
      .Field("effect_index", &T::effect_index)
      .Field("rigid_body", &T::rigid_body);
  // The delayed return finds DeActivate by this string, so renaming the method means changing it
  // here and in Invoke. The cast picks the float overload among the inherited ones.
  t.Method("DeActivate", &T::DeActivate)
      .Method("Hit", &T::Hit)
      .Method("Damage", &T::Damage)
      .Method("Invoke", static_cast<void (T::*)(float)>(&T::Invoke));
}
ENG_DEFINE_COMPONENT(sc_stone)
