// Audio: clips by resource path, sources playing them on the unscaled clock, the listener,
// and the mixer channels when a device is open (SDL's dummy driver stands in for a card).
#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/audio/audio_internal.h"
#include "support/resource_fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::AssetRef;
using eng::AudioClip;
using eng::AudioListener;
using eng::AudioSource;
namespace Res = eng::Resources;
namespace audio = eng::detail;

class AudioTest : public test::ResourceContentTest {
 protected:
  void TearDown() override {
    audio::CloseDevice();
    ResourceContentTest::TearDown();
  }
  // A source on a new object, holding the clip at `path` (not playing yet).
  AudioSource* Source(const std::string& name, const std::string& path = "audio/click") {
    auto* s = Make(name)->AddComponent<AudioSource>();
    s->clip = Res::Load<AudioClip>(path);
    EXPECT_TRUE(s->clip) << path;
    return s;
  }
  std::string Bytes(const std::string& rel) const {
    std::ifstream in(content_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& rel, const std::string& bytes) {
    fs::create_directories((content_ / rel).parent_path());
    std::ofstream(content_ / rel, std::ios::binary) << bytes;
  }
  bool LogHasError(const std::string& part) const { return LogHas("error: " + part); }
};

TEST_F(AudioTest, ClipsLoadWithTheirFormatAndSamples) {
  struct Case {
    const char* path;
    int frequency, channels, samples;
    float length;
    int peak;  // the sine's amplitude in 16-bit units
  };
  const Case cases[] = {
      {"audio/click", 8000, 1, 4000, 0.5f, 8000},      // 16-bit mono WAV
      {"audio/blip", 11025, 2, 2205, 0.2f, 40 * 256},  // 8-bit stereo WAV, widened to 16 bits
      {"audio/chord", 22050, 2, 11025, 0.5f, 9830},    // Ogg Vorbis at 0.3 of full scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    AssetRef<AudioClip> clip = Res::Load<AudioClip>(c.path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind(), eng::AssetKind::AudioClip);
    EXPECT_EQ(clip->frequency, c.frequency);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->samples, c.samples);
    EXPECT_NEAR(clip->length, c.length, 1e-6);
    ASSERT_EQ(clip->pcm.size(), static_cast<size_t>(c.samples) * c.channels);
    int peak = 0;
    for (int16_t v : clip->pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, c.peak, c.peak * 0.1);
  }
  EXPECT_EQ(Res::LoadAny("audio/chord")->kind(), eng::AssetKind::AudioClip);
}

TEST_F(AudioTest, DamagedAndMissingFilesAreRefusedWithAReason) {
  const std::string wav = Bytes("audio/click.wav");
  const std::string ogg = Bytes("audio/chord.ogg");
  std::string flipped = ogg;
  // A page of sound in the middle garbled (the file has one page per packet).
  for (size_t i = ogg.size() - 900; i < ogg.size() - 880; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  std::string silent_header = wav.substr(0, 44);  // a data chunk of no samples
  silent_header[40] = silent_header[41] = silent_header[42] = silent_header[43] = 0;
  silent_header[4] = 36;
  silent_header[5] = silent_header[6] = silent_header[7] = 0;
  struct Case {
    const char* file;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"audio/bad1.wav", "", "not a sound (0 bytes)"},
      {"audio/bad2.wav", "just some text, no sound", "not a readable WAV file"},
      {"audio/bad3.wav", wav.substr(0, 1000), "not a readable WAV file"},  // cut off in the samples
      {"audio/bad4.wav", silent_header, "holds no sound"},
      {"audio/bad5.ogg", "OggS and then nothing sensible", "not a readable Ogg Vorbis file"},
      {"audio/bad6.ogg", ogg.substr(0, 300), "not a readable Ogg Vorbis file"},  // headers cut off
      {"audio/bad7.ogg", wav, "not Ogg Vorbis"},
      {"audio/bad8.ogg", flipped, "damaged or missing audio data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.bytes);
    std::string path = fs::path(c.file).replace_extension().string();
    EXPECT_FALSE(Res::Load<AudioClip>(path));
    EXPECT_TRUE(LogHasError(std::string(c.file) + ": ")) << (log.empty() ? "" : log.back());
    EXPECT_TRUE(LogHas(c.reason)) << (log.empty() ? "" : log.back());
  }
  EXPECT_FALSE(Res::Load<AudioClip>("audio/nowhere"));
  EXPECT_TRUE(LogHas("warning: resources: nothing at \"audio/nowhere\""));

  // A source given nothing to play stays silent and says so once.
  auto* s = Make("Mute speaker")->AddComponent<AudioSource>();
  s->clip = Res::Load<AudioClip>("audio/bad2");
  s->Play();
  s->Play();
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  int lines = 0;
  for (const auto& l : log) lines += l.find("Play of Mute speaker has no clip") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AudioTest, ASoundPlaysForItsLengthOverPitchInUnscaledTime) {
  struct Case {
    float time_scale, pitch;
    int frames_playing;  // frames of 0.05 s still playing; the next one ends it
  };
  const Case cases[] = {{1, 1, 9}, {0, 1, 9}, {1, 2, 4}, {0.5f, 0.5f, 19}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.time_scale << ", pitch " << c.pitch);
    eng::Time::SetTimeScale(c.time_scale);
    AudioSource* s = Source("Speaker " + std::to_string(n++));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    Frames(c.frames_playing, 0.05);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), c.frames_playing * 0.05 * c.pitch, 1e-4);
    Frames(1, 0.05);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
  }
}

TEST_F(AudioTest, PlayRestartsStopStopsAndALoopGoesOnUntilStopped) {
  AudioSource* s = Source("Drum");
  s->Play();
  Frames(6, 0.05);
  EXPECT_NEAR(s->time(), 0.3, 1e-4);
  s->Play();
  EXPECT_EQ(s->time(), 0);
  Frames(6, 0.05);
  EXPECT_TRUE(s->isPlaying());  // 0.3 s into the restarted clip, 0.6 s after the first start
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->Stop();  // stopping a stopped source is fine

  s->loop = true;
  s->Play();
  Frames(32, 0.05);  // 1.6 s of a 0.5 s clip
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.1, 1e-4);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheClip) {
  AudioSource* s = Source("Bell");
  AssetRef<AudioClip> click = s->clip;
  AssetRef<AudioClip> blip = Res::Load<AudioClip>("audio/blip");
  s->Play();
  s->PlayOneShot(blip, 0.5f);
  s->PlayOneShot(blip);
  EXPECT_EQ(s->clip, click);
  EXPECT_TRUE(s->isPlaying());

  auto* empty = Make("Empty bell")->AddComponent<AudioSource>();
  empty->PlayOneShot(blip);
  EXPECT_FALSE(empty->clip);
  EXPECT_FALSE(empty->isPlaying());  // isPlaying is about the clip only
  empty->PlayOneShot({});
  EXPECT_TRUE(LogHas("PlayOneShot of Empty bell has no clip"));
  Frames(20, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSourceBecomesEnabledAndActive) {
  auto result = eng::LoadSceneText(R"({"objects": [
      {"name": "Horn", "components": [{"type": "AudioSource", "fields": {
          "clip": "audio/chord", "volume": 0.25, "pitch": 1.5, "loop": true, "mute": true}}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {
          "clip": "audio/chord", "play_on_awake": false}}]},
      {"name": "Asleep", "active": false, "components": [{"type": "AudioSource", "fields": {
          "clip": "audio/click"}}]}]})",
                                   "audio_scene.json");
  ASSERT_TRUE(result.ok()) << result.error;
  auto* horn = eng::Object::Find("Horn")->GetComponent<AudioSource>();
  EXPECT_EQ(horn->clip->path, "audio/chord");
  EXPECT_EQ(horn->volume, 0.25f);
  EXPECT_EQ(horn->pitch, 1.5f);
  EXPECT_TRUE(horn->loop);
  EXPECT_TRUE(horn->mute);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_FALSE(eng::Object::Find("Quiet")->GetComponent<AudioSource>()->isPlaying());

  eng::Object* asleep = result.roots[2];
  auto* alarm = asleep->GetComponent<AudioSource>();
  EXPECT_FALSE(alarm->isPlaying());
  asleep->SetActive(true);
  EXPECT_TRUE(alarm->isPlaying());

  // An instance copies the declared fields and starts as it wakes.
  eng::Object* copy = eng::Instantiate(*horn->gameObject());
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, horn->clip);
  EXPECT_EQ(copied->volume, 0.25f);
  EXPECT_TRUE(copied->loop && copied->mute);
  EXPECT_TRUE(copied->isPlaying());

  // Re-enabling starts it again from the beginning.
  Frames(3, 0.05);
  horn->SetEnabled(false);
  horn->SetEnabled(true);
  EXPECT_TRUE(horn->isPlaying());
  EXPECT_EQ(horn->time(), 0);
  // Called by name, as delayed calls and events do.
  EXPECT_EQ(horn->gameObject()->CallByName("Stop"), 1);
  EXPECT_FALSE(horn->isPlaying());
  EXPECT_EQ(horn->gameObject()->CallByName("Play"), 1);
  EXPECT_TRUE(horn->isPlaying());
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingASourceStopsItsSounds) {
  AudioSource* a = Source("Flute");
  AudioSource* b = Source("Lute");
  AudioSource* c = Source("Pipe");
  for (AudioSource* s : {a, b, c}) {
    s->loop = true;
    s->Play();
  }
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  eng::Destroy(c->gameObject());
  Frames(1);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());

  // A disabled source refuses to start, and says why once.
  a->Play();
  a->PlayOneShot(a->clip);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(LogHas("warning: audio: Play of Flute ignored: the source is disabled"));
  b->gameObject()->SetActive(true);  // play_on_awake starts it again as it comes back
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedWhenSetAndTheListenerPauseHoldsTheClock) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  AudioSource* s = Source("Lyre");
  for (const Case& c : cases) {
    s->SetVolume(c.in);
    EXPECT_EQ(s->volume, c.out) << c.in;
  }

  s->Play();
  Frames(2, 0.05);
  AudioListener::pause = true;
  Frames(40, 0.05);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.1, 1e-4);
  AudioListener::pause = false;
  Frames(7, 0.05);
  EXPECT_TRUE(s->isPlaying());
  Frames(1, 0.05);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, WithADeviceSoundsPlayOnMixerChannelsAtTheirVolume) {
  if (!audio::OpenDevice("dummy")) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_TRUE(LogHas("sound device open: dummy"));
  AudioSource* s = Source("Organ");
  s->volume = 0.5f;
  AudioListener::volume = 0.5f;
  s->loop = true;
  s->Play();
  s->PlayOneShot(Res::Load<AudioClip>("audio/chord"), 0.5f);
  Frames(1);
  const int ch = audio::ChannelOf(*s);
  const int shot = audio::ChannelOf(*s, true);
  ASSERT_GE(ch, 0);
  ASSERT_GE(shot, 0);
  EXPECT_NE(ch, shot);
  EXPECT_TRUE(Mix_Playing(ch));
  EXPECT_TRUE(Mix_Playing(shot));
  EXPECT_EQ(Mix_Volume(ch, -1), 32);    // 0.5 x 0.5 of 128
  EXPECT_EQ(Mix_Volume(shot, -1), 16);  // and the one-shot's own half
  // The clip as the device takes it: 0.5 s at 44100 Hz, 16-bit stereo.
  Mix_Chunk* chunk = Mix_GetChunk(ch);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->alen, 44100u * 4 / 2);

  s->mute = true;
  Frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  s->mute = false;
  AudioListener::pause = true;
  Frames(1);
  EXPECT_TRUE(Mix_Paused(ch));
  AudioListener::pause = false;
  Frames(1);
  EXPECT_FALSE(Mix_Paused(ch));

  // The clock, not the device, ends the one-shot: the same frame as headless.
  Frames(46, 0.01);
  EXPECT_EQ(audio::ChannelOf(*s, true), shot);
  Frames(1, 0.01);
  EXPECT_EQ(audio::ChannelOf(*s, true), -1);
  EXPECT_FALSE(Mix_Playing(shot));

  s->Stop();
  EXPECT_FALSE(Mix_Playing(ch));
  s->Play();
  Frames(1);
  const int again = audio::ChannelOf(*s);
  ASSERT_GE(again, 0);
  EXPECT_TRUE(Mix_Playing(again));
  // Reset destroys the sources, and their channels fall silent.
  eng::Runtime::Reset();
  EXPECT_FALSE(Mix_Playing(again));
}

}  // namespace
