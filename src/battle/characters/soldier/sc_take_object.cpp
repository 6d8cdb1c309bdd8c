/*
 * Plays one entry of a carried object's sound list through its audio source, once the index, the
 * entry and the carrying soldier all allow it.
 */
#include "battle/characters/soldier/sc_take_object.h"

#include "battle/characters/soldier/sc_man.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"

void sc_take_object::PlaySound(int n) {
  const int count = static_cast<int>(sound.size());
  // An empty list leaves n at -1, so the range check below ends the call and no number is drawn
  // from an empty range.
  if (n == -1) n = count > 0 ? eng::Random::Range(0, count) : -1;
  if (!audio_source || n < 0 || n >= count || !sound[static_cast<size_t>(n)]) return;
  if (const sc_man* carrier = gameObject()->GetComponentInParent<sc_man>(); carrier && !carrier->SoundAllowed()) return;
  const ClassAudio& entry = *sound[static_cast<size_t>(n)];
  audio_source->clip = eng::Resources::Load<eng::AudioClip>(entry.audio.path);
  audio_source->SetVolume(entry.volume);
  audio_source->Play();
}

void sc_take_object::Reflect(eng::TypeBuilder<sc_take_object>& t) {
  t.Field("audio_source", &sc_take_object::audio_source)
      .Field("sound", &sc_take_object::sound)
      .Method("PlaySound", &sc_take_object::PlaySound);
}
ENG_DEFINE_COMPONENT(sc_take_object)
