/*
 * Picks one list entry at start and plays it through the audio source on the same object. Clip and
 * volume are set before Play, so the sound starts with both in place.
 */
#include "battle/game/scenery/sc_random_sound.h"

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"

void sc_random_sound::Start() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || sounds.empty()) return;
  const auto& entry = sounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sounds.size())))];
  if (!entry) return;
  source->clip = eng::Resources::Load<eng::AudioClip>(entry->audio.path);
  source->SetVolume(entry->volume);
  source->Play();
}

void sc_random_sound::Reflect(eng::TypeBuilder<sc_random_sound>& t) { t.Field("sounds", &sc_random_sound::sounds); }
ENG_DEFINE_COMPONENT(sc_random_sound)
