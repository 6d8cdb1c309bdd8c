#pragma once
// Sound: audio clips loaded by resource path (.wav, .ogg), sources that play them, and the
// listener's master volume and pause. Every source keeps its playing state on the
// unscaled clock, with or without a sound device, so game code behaves the same headless;
// a windowed run also plays the sounds through SDL2_mixer.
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

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// What the player hears: the master volume (0..1, clamped where it applies) and a pause
// that holds every sound, its clock included.
struct AudioListener {
  static inline float volume = 1;
  static inline bool pause = false;
};

}  // namespace eng
