// Type descriptions of the types in audio.h, compiled once here.
#include "engine/audio/audio.h"
#include "engine/core/fields.h"

namespace eng {

// The strings are separate from the member pointers: renaming a member in C++ leaves its described
// name as it was until the string is changed too. PlayOneShot, SetVolume, isPlaying and time are
// not described.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("play_on_awake", &AudioSource::play_on_awake)
      .Field("mute", &AudioSource::mute)
      .Field("spatial_blend", &AudioSource::spatial_blend)
      .Field("min_distance", &AudioSource::min_distance)
      .Field("max_distance", &AudioSource::max_distance)
      .Field("rolloff_mode", &AudioSource::rolloff_mode)
      .Field("priority", &AudioSource::priority)
      .Field("music", &AudioSource::music)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}
ENG_DEFINE_COMPONENT(AudioSource)

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}
// Reflect above adds no field: volume and pause are static, so no single listener holds them.
ENG_DEFINE_COMPONENT(AudioListener)

}  // namespace eng
