// The damage of an explosion and its effect.
#include "battle/siege/sc_explosion.h"

#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

void sc_explosion::Start() {
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  const eng::Vector3 at = transform()->position();
  const float r = static_cast<float>(radius);
  // Collected first: a soldier's death may change the list.
  std::vector<std::pair<eng::Ref<sc_man>, float>> hit;
  // Without a game nobody is hurt, but the object is still removed below.
  if (const sc_game* game = script_game.get())
    for (const auto& m : game->man) {
      if (!m) continue;
      const float d = eng::Vector3::Distance(m->transform()->position(), at);
      // The limit is exclusive, so a soldier at exactly the radius is spared and a radius of 0
      // hits nobody.
      if (d < r) hit.emplace_back(m, d);
    }
  for (auto& [m, d] : hit) {
    // Checked again because damage to an earlier soldier may have removed this one.
    if (!m) continue;
    // The curve is read at d / r, 0 at the centre and near 1 at the edge; zero distance is handled
    // apart to avoid dividing by it. With radius 30 and distance 15 it is read at 0.5, and a curve
    // value of 0.4 there makes 4000 of 10000 damage.
    const float factor = curve_damage.Evaluate(d > 0 ? 1 / (r / d) : 0.0f);
    m->Damage(factor * static_cast<float>(damage), at, 2, nullptr, -2, EnumDamageType::explosion);
  }
  eng::Destroy(gameObject());
}

void sc_explosion::Reflect(eng::TypeBuilder<sc_explosion>& t) {
  using T = sc_explosion;
  t.Field("script_game", &T::script_game)
      .Field("radius", &T::radius)
      .Field("damage", &T::damage)
      .Field("curve_damage", &T::curve_damage);
}
ENG_DEFINE_COMPONENT(sc_explosion)

void sc_explosion_effect::Start() {
  if (!sound_explosion.empty()) {
    const auto& entry =
        sound_explosion[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound_explosion.size())))];
    if (entry && audio_source && !entry->audio.empty())
      Functions::PlayAudio(audio_source.get(), eng::Resources::Load<eng::AudioClip>(entry->audio.path), entry->volume);
  }
  // Runs whether or not a sound was found, so a silent effect is cleared as well.
  eng::Destroy(gameObject(), destroy_timer);
}

void sc_explosion_effect::Reflect(eng::TypeBuilder<sc_explosion_effect>& t) {
  using T = sc_explosion_effect;
  t.Field("audio_source", &T::audio_source)
      .Field("sound_explosion", &T::sound_explosion)
      .Field("destroy_timer", &T::destroy_timer);
}
ENG_DEFINE_COMPONENT(sc_explosion_effect)
