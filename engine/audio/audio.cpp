// Playing sounds. Every sound is a voice with its own clock on unscaled time, advanced in
// the Audio phase, and its own channel out of a fixed budget; the clock decides when a
// sound ends and the budget which sound gives way, so a run behaves the same with or
// without a device. Each frame a voice's volume and pan are worked out from its source and
// the listener and recorded per channel. With a device each voice also plays on the mixer
// channel of the same number, from a copy of its clip converted to the device's format
// (kept per clip and pitch while the clip lives).
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_internal.h"
#include "engine/audio/sdl_hint.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/window/window.h"

namespace eng {

namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;
constexpr int kDeviceRate = 44100;
constexpr int kMostChannels = 256;
constexpr int kLeastPriority = 256;
constexpr size_t kMostDeviceBytes = size_t{1} << 29;  // a clip's conversion buffer
// A clock that lands this close to the end has reached it (sums of frame times drift).
constexpr double kEndSlack = 1e-6;

struct DeviceSound {
  std::vector<Uint8> data;
  Mix_Chunk chunk{};  // points into data; never handed to Mix_FreeChunk
};

struct Voice {
  uint64_t id = 0;
  AudioSource* owner = nullptr;
  bool one_shot = false;
  AssetRef<AudioClip> clip;
  float scale = 1;  // one-shot volume scale
  float pitch = 1;
  bool loop = false;
  bool music = false;
  int priority = 128;
  double position = 0;  // seconds into the clip
  double clock = 0;     // unscaled time the position was last advanced to
  int channel = -1;     // ours, and the mixer's when on_device
  bool device_tried = false;
  bool on_device = false;
  int applied_volume = -1;  // what the mixer channel was last given
  uint8_t applied_left = 255, applied_right = 255;
  std::shared_ptr<DeviceSound> sound;  // held while the channel may read it
};

// A sound that ends by itself can give way to another; music and loops never do.
bool GivesWay(const Voice& v) { return !v.loop && !v.music; }

struct CachedSound {
  std::weak_ptr<AudioClip> clip;
  const AudioClip* key = nullptr;
  int rate = 0;
  std::shared_ptr<DeviceSound> sound;
};

struct State {
  std::vector<Voice> voices;
  uint64_t next_id = 1;
  bool device = false;
  bool device_tried = false;  // windowed runs try once
  bool exit_hook = false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  std::vector<uint64_t> channel_owner = std::vector<uint64_t>(kMostChannels, 0);  // voice id, 0 when free
  std::vector<detail::ChannelGain> gains = std::vector<detail::ChannelGain>(kMostChannels);
  std::vector<CachedSound> cache;
  bool paused = false;                        // pause as applied to the mixer
  std::vector<AudioListener*> listeners;      // enabled ones, in the order they were enabled
  std::vector<Ref<AudioSource>> temporaries;  // PlayClipAtPoint's, removed when silent
};

// Where placed sounds are heard from.
struct Ears {
  bool present = false;
  Vector3 position;
  Quaternion inverse_rotation;
};

void RunAudioPhase();

// Never destroyed: sources destroyed by static destructors at exit still find it.
State& S() {
  static State* s = new State;
  return *s;
}

double Now() { return Runtime::Get().unscaled_time; }

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0

void ReleaseChannel(State& s, Voice& v) {
  if (v.channel >= 0 && s.channel_owner[v.channel] == v.id) {
    // Returns once the mixer no longer reads the sound; it also drops the panning.
    if (v.on_device && s.device) Mix_HaltChannel(v.channel);
    s.channel_owner[v.channel] = 0;
    s.gains[v.channel] = {};
  }
  v.channel = -1;
  v.on_device = false;
  v.sound.reset();
}

// Asks pred once per voice; a voice it picks loses its channel, then its place.
template <class Pred>
void RemoveVoices(State& s, Pred pred) {
  for (Voice& v : s.voices)
    if (pred(v)) {
      ReleaseChannel(s, v);
      v.owner = nullptr;
    }
  std::erase_if(s.voices, [](const Voice& v) { return v.owner == nullptr; });
}

void StopAllOf(const AudioSource* owner) {
  RemoveVoices(S(), [owner](const Voice& v) { return v.owner == owner; });
}

Ears EarsNow(const State& s) {
  Ears e;
  if (s.listeners.empty()) return e;
  const Transform* t = s.listeners.front()->transform();
  e.present = true;
  e.position = t->position();
  e.inverse_rotation = Quaternion::Inverse(t->rotation());
  return e;
}

// 1 up to the minimum distance, 0 from the maximum on.
float Fade(float d, const AudioSource& src) {
  const float lo = std::isfinite(src.min_distance) ? std::max(src.min_distance, 1e-3f) : 1.0f;
  const float hi = std::isfinite(src.max_distance) ? std::max(src.max_distance, lo) : std::max(500.0f, lo);
  if (d <= lo) return 1;
  if (!(d < hi)) return 0;  // NaN too
  if (src.rolloff_mode == AudioRolloffMode::Linear) return (hi - d) / (hi - lo);
  // Falls as 1 / distance, lowered so that it meets silence at the maximum.
  const float floor = lo / hi;
  return (lo / d - floor) / (1 - floor);
}

detail::ChannelGain Measure(const Voice& v, const Ears& ears) {
  const AudioSource& src = *v.owner;
  detail::ChannelGain g;
  const float base = src.mute ? 0 : Clamp01(src.volume) * std::max(v.scale, 0.0f) * Clamp01(AudioListener::volume);
  const float blend = Clamp01(src.spatial_blend);
  float fade = 1, side = 0;
  if (blend > 0 && ears.present) {
    const Vector3 to = src.transform()->position() - ears.position;
    const float d = to.magnitude();
    fade = Fade(d, src);
    if (d > 1e-6f) side = (ears.inverse_rotation * to).x / d;
    if (!std::isfinite(side)) side = 0;
  }
  g.volume = Clamp01(base * ((1 - blend) + blend * fade));
  g.pan = std::clamp(blend * side, -1.0f, 1.0f);
  g.mix_volume = static_cast<int>(std::lround(g.volume * MIX_MAX_VOLUME));
  // A balance, not a pan law: centred sounds (every flat one) keep both sides whole.
  g.left = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1 - g.pan)));
  g.right = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1 + g.pan)));
  return g;
}

int FreeChannel(const State& s) {
  const int budget = std::clamp(AudioSettings::channels, 1, kMostChannels);
  for (int ch = 0; ch < budget; ++ch)
    if (s.channel_owner[ch] == 0) return ch;
  return -1;
}

void StartVoice(AudioSource& owner, const AssetRef<AudioClip>& clip, bool one_shot, float scale) {
  State& s = S();
  if (!one_shot) RemoveVoices(s, [&owner](const Voice& v) { return v.owner == &owner && !v.one_shot; });
  Voice v;
  v.owner = &owner;
  v.one_shot = one_shot;
  v.clip = clip;
  v.scale = scale;
  v.pitch = std::isfinite(owner.pitch) ? std::clamp(owner.pitch, kMinPitch, kMaxPitch) : 1.0f;
  v.loop = !one_shot && owner.loop;
  v.music = owner.music;
  v.priority = std::clamp(owner.priority, 0, kLeastPriority);
  int ch = FreeChannel(s);
  if (ch < 0) {
    // Voices are in start order, so the first of the least important is the oldest.
    const Voice* victim = nullptr;
    for (const Voice& o : s.voices)
      if (GivesWay(o) && (!victim || o.priority > victim->priority)) victim = &o;
    if (!victim || (GivesWay(v) && v.priority > victim->priority)) {
      LogOnce(LogLevel::Warning, "audio: every channel is busy; a less important sound is not played");
      return;
    }
    ch = victim->channel;
    const uint64_t id = victim->id;
    RemoveVoices(s, [id](const Voice& o) { return o.id == id; });
  }
  v.id = s.next_id++;
  v.channel = ch;
  v.clock = Now();
  s.channel_owner[ch] = v.id;
  s.gains[ch] = Measure(v, EarsNow(s));
  s.voices.push_back(std::move(v));
}

// The clip at the voice's pitch in the device's format: a clip played faster is the same
// samples taken as a higher rate.
std::shared_ptr<DeviceSound> SoundFor(State& s, const Voice& v) {
  const AudioClip* clip = v.clip.get();
  const int rate = static_cast<int>(std::lround(static_cast<double>(clip->frequency) * v.pitch));
  for (const CachedSound& c : s.cache)
    if (c.key == clip && c.rate == rate && !c.clip.expired()) return c.sound;
  // SDL_AudioCVT rather than SDL_AudioStream: the stream keeps back the last few
  // milliseconds of a clip converted in one go.
  auto sound = std::make_shared<DeviceSound>();
  const size_t bytes = clip->pcm.size() * 2;
  SDL_AudioCVT cvt;
  int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), rate, s.format,
                               static_cast<Uint8>(s.channels), s.rate);
  bool ok = need >= 0 && bytes <= static_cast<size_t>(INT32_MAX);
  if (ok && need > 0 && bytes * static_cast<size_t>(cvt.len_mult) > kMostDeviceBytes) {
    SDL_SetError("%s", "too long at this pitch");
    ok = false;
  }
  if (ok) {
    sound->data.resize(need > 0 ? bytes * static_cast<size_t>(cvt.len_mult) : bytes);
    std::memcpy(sound->data.data(), clip->pcm.data(), bytes);
    if (need > 0) {
      cvt.buf = sound->data.data();
      cvt.len = static_cast<int>(bytes);
      ok = SDL_ConvertAudio(&cvt) == 0;
      sound->data.resize(ok ? static_cast<size_t>(cvt.len_cvt) : 0);
      sound->data.shrink_to_fit();
    }
  }
  if (!ok) LogOnce(LogLevel::Error, "audio: cannot convert " + clip->path + " for the device: " + SDL_GetError());
  if (!ok || sound->data.empty()) return nullptr;
  sound->chunk.allocated = 0;
  sound->chunk.abuf = sound->data.data();
  sound->chunk.alen = static_cast<Uint32>(sound->data.size());
  sound->chunk.volume = MIX_MAX_VOLUME;
  s.cache.push_back({v.clip.shared(), clip, rate, sound});
  return sound;
}

// Panning first, so no sample is heard from the wrong side.
void ApplyGain(const State& s, Voice& v) {
  const detail::ChannelGain& g = s.gains[v.channel];
  if (g.left != v.applied_left || g.right != v.applied_right) {
    Mix_SetPanning(v.channel, g.left, g.right);  // 255 on both sides removes the effect
    v.applied_left = g.left;
    v.applied_right = g.right;
  }
  if (g.mix_volume != v.applied_volume) {
    Mix_Volume(v.channel, g.mix_volume);
    v.applied_volume = g.mix_volume;
  }
}

void StartOnDevice(State& s, Voice& v) {
  v.device_tried = true;
  v.sound = SoundFor(s, v);
  if (!v.sound) return;
  const int ch = v.channel;
  // A channel whose sound the mixer ended on its own may still hold that sound's panning.
  Mix_UnregisterAllEffects(ch);
  Mix_Volume(ch, 0);
  if (Mix_PlayChannel(ch, &v.sound->chunk, v.loop ? -1 : 0) < 0) {
    LogOnce(LogLevel::Warning, std::string("audio: the mixer refused a sound: ") + SDL_GetError());
    v.sound.reset();
    return;
  }
  v.on_device = true;
  v.applied_volume = 0;
  v.applied_left = v.applied_right = 255;
  ApplyGain(s, v);
  if (s.paused) Mix_Pause(ch);
}

// PlayClipAtPoint's objects go once their sound has ended, was stopped or gave way.
void RemoveSilentTemporaries(State& s) {
  std::erase_if(s.temporaries, [](const Ref<AudioSource>& r) {
    AudioSource* src = r.get();
    if (!src) return true;
    if (src->isPlaying()) return false;
    Destroy(src->gameObject());
    return true;
  });
}

void RunAudioPhase() {
  State& s = S();
  if (!s.device && !s.device_tried && !s.voices.empty() && Window::IsOpen()) {
    s.device_tried = true;
    detail::OpenDevice(nullptr);
  }
  const bool paused = AudioListener::pause;
  if (s.device && paused != s.paused) {
    s.paused = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  const double now = Now();
  for (Voice& v : s.voices) {
    const double dt = paused ? 0.0 : std::max(now - v.clock, 0.0);
    v.clock = now;
    v.position += dt * v.pitch;
  }
  RemoveVoices(s, [](Voice& v) {
    const AudioClip* clip = v.clip.get();
    if (!clip) return true;  // the asset was destroyed
    if (v.position < clip->length - kEndSlack) return false;
    if (!v.loop || clip->length <= 0) return true;
    v.position = std::fmod(v.position, static_cast<double>(clip->length));
    return false;
  });
  RemoveSilentTemporaries(s);
  if (s.listeners.size() > 1)
    LogOnce(LogLevel::Warning, "audio: more than one listener is enabled; placed sounds are heard from " +
                                   DumpName(s.listeners.front()->gameObject()));
  const Ears ears = EarsNow(s);
  for (const Voice& v : s.voices) s.gains[v.channel] = Measure(v, ears);
  if (s.device) {
    for (Voice& v : s.voices) {
      if (!v.device_tried)
        StartOnDevice(s, v);
      else if (v.on_device)
        ApplyGain(s, v);
    }
    std::erase_if(s.cache, [](const CachedSound& c) { return c.clip.expired(); });
  }
}

void CloseAtExit() { detail::CloseDevice(); }

bool PlayableBy(const AudioSource& source, const AssetRef<AudioClip>& sound, const char* what) {
  if (!sound) {
    LogOnce(LogLevel::Warning,
            std::string("audio: ") + what + " of " + DumpName(source.gameObject()) + " has no clip to play");
    return false;
  }
  if (!source.isActiveAndEnabled()) {
    LogOnce(LogLevel::Warning, std::string("audio: ") + what + " of " + DumpName(source.gameObject()) +
                                   " ignored: the source is disabled or its object inactive");
    return false;
  }
  return true;
}

}  // namespace

// ---- AudioSource ----

AudioSource::~AudioSource() { StopAllOf(this); }

void AudioSource::Play() {
  if (PlayableBy(*this, clip, "Play")) StartVoice(*this, clip, false, 1);
}

void AudioSource::Stop() { StopAllOf(this); }

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& sound, float volume_scale) {
  if (PlayableBy(*this, sound, "PlayOneShot")) StartVoice(*this, sound, true, volume_scale);
}

void AudioSource::SetVolume(float v) { volume = Clamp01(v); }

bool AudioSource::isPlaying() const {
  for (const Voice& v : S().voices)
    if (v.owner == this && !v.one_shot) return true;
  return false;
}

float AudioSource::time() const {
  for (const Voice& v : S().voices)
    if (v.owner == this && !v.one_shot) return static_cast<float>(v.position);
  return 0;
}

void AudioSource::OnEnable() {
  if (play_on_awake && clip) Play();
}

void AudioSource::OnDisable() { StopAllOf(this); }

AudioSource* AudioSource::PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vector3& position, float volume) {
  if (!clip) {
    LogOnce(LogLevel::Warning, "audio: PlayClipAtPoint has no clip to play");
    return nullptr;
  }
  Object* o = Runtime::Get().CreateObject("One shot audio");
  o->transform().SetPosition(position);
  auto* src = o->AddComponent<AudioSource>();
  src->play_on_awake = false;
  src->clip = clip;
  src->SetVolume(volume);
  src->spatial_blend = 1;
  src->Play();
  S().temporaries.emplace_back(src);
  return src;
}

// ---- AudioListener ----

AudioListener::~AudioListener() { std::erase(S().listeners, this); }

void AudioListener::OnEnable() {
  auto& all = S().listeners;
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void AudioListener::OnDisable() { std::erase(S().listeners, this); }

// ---- the device ----

namespace detail {

bool OpenDevice(const char* driver) {
  State& s = S();
  if (s.device) return true;
  bool ok = false;
  {
    ScopedHint chosen(SDL_HINT_AUDIODRIVER, driver);
    ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  // No conversion asked of SDL's device: chunks are made in exactly the format we ask for.
  if (ok && Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    ok = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!ok) {
    LogInfo(std::string("no sound device (") + SDL_GetError() + "); sounds keep their state without playing");
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  s.rate = rate;
  s.format = format;
  s.channels = channels;
  s.device = true;
  s.paused = false;
  Mix_AllocateChannels(kMostChannels);
  // Sounds already under way stay silent; the ones from this frame on are heard.
  for (Voice& v : s.voices) v.device_tried = v.position > 0;
  if (!s.exit_hook) {
    s.exit_hook = true;
    // The mixer thread stops before the process tears down. The runtime is never freed,
    // so no source touches the mixer after this.
    std::atexit(CloseAtExit);
  }
  const char* name = SDL_GetCurrentAudioDriver();
  LogInfo("sound device open: " + std::string(name ? name : "?") + ", " + std::to_string(rate) + " Hz, " +
          std::to_string(channels) + " channels");
  return true;
}

void CloseDevice() {
  State& s = S();
  if (!s.device) {
    s.device_tried = false;  // a failed try is forgotten too: the next sound tries again
    return;
  }
  Mix_HaltChannel(-1);
  for (Voice& v : s.voices) {
    v.on_device = false;
    v.sound.reset();
    v.device_tried = true;
  }
  s.cache.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.device = false;
  s.device_tried = false;
  s.paused = false;
}

bool DeviceOpen() { return S().device; }

ChannelGain GainOf(int channel) {
  const State& s = S();
  if (channel < 0 || channel >= kMostChannels) return {};
  return s.gains[channel];
}

int ChannelOf(const AudioSource& source, bool one_shot) {
  int ch = -1;
  for (const Voice& v : S().voices)
    if (v.owner == &source && v.one_shot == one_shot) ch = v.channel;
  return ch;
}

}  // namespace detail

void services::InstallAudio(Runtime& rt) { rt.AddPhaseHook(Phase::Audio, RunAudioPhase, "audio"); }

// Sounds whose sources outlived the objects' teardown stop too; an open device stays open.
void services::ResetAudio() {
  State& s = S();
  RemoveVoices(s, [](const Voice&) { return true; });
  s.temporaries.clear();
  s.listeners.clear();
  AudioListener::volume = 1;
  AudioListener::pause = false;
  AudioSettings::channels = 32;
}

}  // namespace eng
