// Playing sounds. Every sound is a voice with its own clock on unscaled time, advanced in
// the Audio phase; the clock decides when a sound ends, so a run behaves the same with or
// without a device. With a device each voice also plays on a mixer channel, from a copy of
// its clip converted to the device's format (kept per clip and pitch while the clip lives).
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
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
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
  double position = 0;  // seconds into the clip
  double clock = 0;     // unscaled time the position was last advanced to
  bool device_tried = false;
  int channel = -1;
  std::shared_ptr<DeviceSound> sound;  // held while the channel may read it
};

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
  std::vector<uint64_t> channel_owner;  // voice id per mixer channel, 0 when free
  std::vector<CachedSound> cache;
  bool paused = false;  // pause as applied to the mixer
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
  if (v.channel >= 0 && s.device && static_cast<size_t>(v.channel) < s.channel_owner.size() &&
      s.channel_owner[v.channel] == v.id) {
    Mix_HaltChannel(v.channel);  // returns once the mixer no longer reads the sound
    s.channel_owner[v.channel] = 0;
  }
  v.channel = -1;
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

void StartVoice(AudioSource& owner, const AssetRef<AudioClip>& clip, bool one_shot, float scale) {
  State& s = S();
  if (!one_shot) RemoveVoices(s, [&owner](const Voice& v) { return v.owner == &owner && !v.one_shot; });
  Voice v;
  v.id = s.next_id++;
  v.owner = &owner;
  v.one_shot = one_shot;
  v.clip = clip;
  v.scale = scale;
  v.pitch = std::isfinite(owner.pitch) ? std::clamp(owner.pitch, kMinPitch, kMaxPitch) : 1.0f;
  v.loop = !one_shot && owner.loop;
  v.clock = Now();
  s.voices.push_back(std::move(v));
}

float Gain(const Voice& v) {
  if (v.owner->mute) return 0;
  return Clamp01(Clamp01(v.owner->volume) * std::max(v.scale, 0.0f) * Clamp01(AudioListener::volume));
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

void StartOnDevice(State& s, Voice& v) {
  v.device_tried = true;
  v.sound = SoundFor(s, v);
  if (!v.sound) return;
  int ch = Mix_PlayChannel(-1, &v.sound->chunk, v.loop ? -1 : 0);
  if (ch < 0 && static_cast<int>(s.channel_owner.size()) < kMostChannels) {
    const int more = std::min(static_cast<int>(s.channel_owner.size()) * 2, kMostChannels);
    Mix_AllocateChannels(more);
    s.channel_owner.resize(static_cast<size_t>(more), 0);
    ch = Mix_PlayChannel(-1, &v.sound->chunk, v.loop ? -1 : 0);
  }
  if (ch < 0 || static_cast<size_t>(ch) >= s.channel_owner.size()) {
    LogOnce(LogLevel::Warning, "audio: every mixer channel is busy; some sounds are silent");
    v.sound.reset();
    return;
  }
  // The mixer gave away a channel whose sound had ended a little before its clock did.
  if (uint64_t before = s.channel_owner[ch])
    for (Voice& o : s.voices)
      if (o.id == before) {
        o.channel = -1;
        o.sound.reset();
      }
  s.channel_owner[ch] = v.id;
  v.channel = ch;
  Mix_Volume(ch, static_cast<int>(std::lround(Gain(v) * MIX_MAX_VOLUME)));
  if (s.paused) Mix_Pause(ch);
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
  if (s.device) {
    for (size_t i = 0; i < s.voices.size(); ++i)
      if (!s.voices[i].device_tried) StartOnDevice(s, s.voices[i]);
    for (Voice& v : s.voices)
      if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(Gain(v) * MIX_MAX_VOLUME)));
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
  Mix_AllocateChannels(kFirstChannels);
  s.channel_owner.assign(kFirstChannels, 0);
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
  if (!s.device) return;
  Mix_HaltChannel(-1);
  for (Voice& v : s.voices) {
    v.channel = -1;
    v.sound.reset();
    v.device_tried = true;
  }
  s.cache.clear();
  s.channel_owner.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.device = false;
  s.paused = false;
}

bool DeviceOpen() { return S().device; }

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
  RemoveVoices(S(), [](const Voice&) { return true; });
  AudioListener::volume = 1;
  AudioListener::pause = false;
}

}  // namespace eng
