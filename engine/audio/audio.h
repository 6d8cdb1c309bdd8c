#pragma once
// Sound: audio clips loaded by resource path (.wav, .ogg), sources that play them (flat or
// placed in the world), the listener they are heard by, and its master volume and pause.
// Every source keeps its playing state on the unscaled clock, with or without a sound
// device, so game code behaves the same headless; a windowed run also plays the sounds
// through SDL2_mixer.
#include <cstdint>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"

namespace eng {

// A decoded sound: 16-bit samples at the file's own rate and channel count.
class AudioClip : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::AudioClip;
  AssetKind kind() const override { return AssetKind::AudioClip; }
  float length = 0;   // seconds
  int frequency = 0;  // sample frames per second
  int channels = 0;
  int samples = 0;           // sample frames
  std::vector<int16_t> pcm;  // samples * channels, interleaved
};

// How a placed sound fades between its minimum and maximum distance; both reach silence
// at the maximum.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource : public Behaviour {
  ENG_COMPONENT(AudioSource, Behaviour)
 public:
  ~AudioSource() override;

  AssetRef<AudioClip> clip;
  float volume = 1;           // 0..1
  float pitch = 1;            // playback speed, taken when a sound starts (kept within 0.1..3)
  bool loop = false;          // taken when the clip starts
  bool play_on_awake = true;  // plays whenever the source becomes enabled and active
  bool mute = false;
  // 0 flat (the same in both ears wherever it is), 1 placed at the object's position and
  // heard from the listener's; in between a mix of the two.
  float spatial_blend = 0;
  float min_distance = 1;    // full volume up to here
  float max_distance = 500;  // silent from here on
  AudioRolloffMode rolloff_mode = AudioRolloffMode::Logarithmic;
  // 0 most important .. 256 least, taken when a sound starts. When every channel is busy
  // a new sound takes the channel of the least important, oldest one-shot.
  int priority = 128;
  // Music is never put out for another sound.
  bool music = false;

  // Starts the clip from the beginning (again, if it is playing). Nothing without a clip
  // or on a disabled source.
  void Play();
  // Stops the clip and the one-shots of this source.
  void Stop();
  // Plays another sound over whatever plays; `clip` stays as it is.
  void PlayOneShot(const AssetRef<AudioClip>& sound, float volume_scale = 1);
  void SetVolume(float v);  // clamped to 0..1
  // The clip is playing (paused by the listener counts as playing).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  float time() const;

  // Plays the clip once from a new object at `position` ("One shot audio", fully placed)
  // that removes itself when the sound ends. Null, with a warning, without a clip.
  static AudioSource* PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vector3& position, float volume = 1);

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The ears: placed sounds are heard from the enabled listener's position and facing (the
// first enabled one when there are several; without one they sound flat). The master
// volume (0..1, clamped where it applies) and the pause, which holds every sound, its
// clock included, belong to all listeners.
class AudioListener : public Behaviour {
  ENG_COMPONENT(AudioListener, Behaviour)
 public:
  ~AudioListener() override;

  static inline float volume = 1;
  static inline bool pause = false;

  static void Reflect(TypeBuilder<AudioListener>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct AudioSettings {
  // Mixer channels sounds may use at once (1..256); a sound started when they are all
  // busy takes a one-shot's channel, or stays silent when there is none to take.
  static inline int channels = 32;
};

}  // namespace eng
