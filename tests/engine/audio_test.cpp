// Audio: clips by resource path, sources playing them on the unscaled clock, placed sounds
// heard from the listener, the channel budget, and the mixer channels when a device is open
// (SDL's dummy driver stands in for a card).
#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/audio/audio_internal.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using eng::AssetRef;
using eng::AudioClip;
using eng::AudioListener;
using eng::AudioSource;
using eng::Vector3;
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
  // What the mixer is given for the source's clip.
  static audio::ChannelGain GainOf(const AudioSource* s) { return audio::GainOf(audio::ChannelOf(*s)); }
  // The ears, on their own object.
  eng::Object* Listener(const Vector3& at = {}) {
    eng::Object* o = Make("Ears");
    o->transform().SetPosition(at);
    o->AddComponent<eng::AudioListener>();
    return o;
  }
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

TEST_F(AudioTest, PlacedSoundsFadeWithDistanceAndTurnToTheSideTheyComeFrom) {
  using Mode = eng::AudioRolloffMode;
  struct Case {
    const char* what;
    float blend;
    Mode mode;
    float min, max;
    Vector3 at;  // the listener stands at the origin facing +z
    float volume, pan;
  };
  const Case cases[] = {
      {"flat, far off to the right", 0, Mode::Logarithmic, 1, 5, {100, 0, 0}, 1, 0},
      {"at the listener", 1, Mode::Logarithmic, 1, 500, {0, 0, 0}, 1, 0},
      {"within the minimum distance", 1, Mode::Linear, 2, 10, {0, 0, 1.5f}, 1, 0},
      {"at the maximum distance", 1, Mode::Logarithmic, 1, 500, {0, 0, 500}, 0, 0},
      {"at the maximum distance, linear", 1, Mode::Linear, 1, 20, {0, 20, 0}, 0, 0},
      {"beyond the maximum distance", 1, Mode::Logarithmic, 1, 20, {0, 0, -300}, 0, 0},
      {"half way, linear", 1, Mode::Linear, 1, 11, {0, 0, 6}, 0.5f, 0},
      {"twice the minimum, logarithmic", 1, Mode::Logarithmic, 1, 11, {0, 0, 2}, 0.45f, 0},
      {"to the right", 1, Mode::Logarithmic, 10, 50, {5, 0, 0}, 1, 1},
      {"to the left", 1, Mode::Logarithmic, 10, 50, {-5, 0, 0}, 1, -1},
      {"ahead and to the right", 1, Mode::Linear, 10, 50, {3, 0, 4}, 1, 0.6f},
      {"half placed, at the maximum distance", 0.5f, Mode::Linear, 1, 20, {0, 0, 20}, 0.5f, 0},
      {"half placed, to the right", 0.5f, Mode::Linear, 10, 20, {5, 0, 0}, 1, 0.5f},
  };
  Listener();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = Source("Placed " + std::to_string(n++));
    s->transform()->SetPosition(c.at);
    s->spatial_blend = c.blend;
    s->rolloff_mode = c.mode;
    s->min_distance = c.min;
    s->max_distance = c.max;
    s->loop = true;
    s->Play();
    Frames(1);
    const audio::ChannelGain g = GainOf(s);
    EXPECT_NEAR(g.volume, c.volume, 1e-3);
    EXPECT_NEAR(g.pan, c.pan, 1e-3);
    EXPECT_EQ(g.mix_volume, std::lround(c.volume * 128));
    EXPECT_EQ(g.left, std::lround(255 * std::min(1.0f, 1 - c.pan)));
    EXPECT_EQ(g.right, std::lround(255 * std::min(1.0f, 1 + c.pan)));
    eng::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioTest, PlacedSoundsFollowTheListenerAndTheSourceAsTheyMove) {
  AudioSource* s = Source("Cart");
  s->spatial_blend = 1;
  s->rolloff_mode = eng::AudioRolloffMode::Linear;
  s->min_distance = 0;
  s->max_distance = 10;
  s->loop = true;
  s->transform()->SetPosition({0, 0, 5});
  s->Play();
  // Nobody listening: placed sounds are heard flat.
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 1, 1e-6);
  EXPECT_EQ(GainOf(s).pan, 0);

  eng::Object* ears = Listener();
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 0.5, 1e-3);
  EXPECT_NEAR(GainOf(s).pan, 0, 1e-3);
  // Turned to face +x, the listener has the cart on its left.
  ears->transform().SetRotation(eng::Quaternion::Euler(0, 90, 0));
  Frames(1);
  EXPECT_NEAR(GainOf(s).pan, -1, 1e-3);
  s->transform()->SetPosition({0, 0, 8});
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 0.2, 1e-3);
  ears->transform().SetPosition({0, 0, 18});
  Frames(1);
  EXPECT_EQ(GainOf(s).volume, 0);

  // A second listener changes nothing while the first is enabled, and takes over after.
  eng::Object* other = Listener({0, 0, 9});
  Frames(1);
  EXPECT_EQ(GainOf(s).volume, 0);
  EXPECT_TRUE(LogHas("warning: audio: more than one listener is enabled; placed sounds are heard from Ears"));
  ears->GetComponent<eng::AudioListener>()->SetEnabled(false);
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 0.9, 1e-3);
  eng::Destroy(other);
  Frames(2);
  EXPECT_NEAR(GainOf(s).volume, 1, 1e-6);  // flat again
}

TEST_F(AudioTest, TheMasterVolumeAndMuteScaleTheRecordedGain) {
  Listener();
  AudioSource* s = Source("Choir");
  s->volume = 0.8f;
  s->spatial_blend = 1;
  s->rolloff_mode = eng::AudioRolloffMode::Linear;
  s->min_distance = 1;
  s->max_distance = 11;
  s->transform()->SetPosition({0, 0, 6});  // half way
  s->loop = true;
  s->Play();
  s->PlayOneShot(Res::Load<AudioClip>("audio/chord"), 0.5f);
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 0.4, 1e-4);
  EXPECT_NEAR(audio::GainOf(audio::ChannelOf(*s, true)).volume, 0.2, 1e-4);
  AudioListener::volume = 0.5f;
  Frames(1);
  EXPECT_NEAR(GainOf(s).volume, 0.2, 1e-4);
  EXPECT_NEAR(audio::GainOf(audio::ChannelOf(*s, true)).volume, 0.1, 1e-4);
  EXPECT_EQ(GainOf(s).mix_volume, 26);
  s->mute = true;
  Frames(1);
  EXPECT_EQ(GainOf(s).volume, 0);
  EXPECT_EQ(GainOf(s).mix_volume, 0);
  // A stopped sound leaves its channel silent.
  const int ch = audio::ChannelOf(*s);
  s->Stop();
  EXPECT_EQ(audio::ChannelOf(*s), -1);
  EXPECT_EQ(audio::GainOf(ch).mix_volume, 0);
}

TEST_F(AudioTest, PlayClipAtPointLeavesATemporarySourceThatGoesWithItsSound) {
  Listener();
  AssetRef<AudioClip> click = Res::Load<AudioClip>("audio/click");  // 0.5 s
  // Seven blows of a ram at once.
  std::vector<eng::Ref<AudioSource>> blows;
  for (int i = 0; i < 7; ++i) blows.emplace_back(AudioSource::PlayClipAtPoint(click, {1, 0, float(i)}, 0.5f));
  for (const auto& b : blows) {
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject()->name, "One shot audio");
    EXPECT_EQ(b->clip, click);
    EXPECT_EQ(b->volume, 0.5f);
    EXPECT_EQ(b->spatial_blend, 1);
    EXPECT_FALSE(b->loop);
    EXPECT_TRUE(b->isPlaying());
  }
  EXPECT_EQ(blows[3]->transform()->position(), Vector3(1, 0, 3));
  EXPECT_NE(audio::ChannelOf(*blows[0]), audio::ChannelOf(*blows[1]));
  Frames(9, 0.05);
  for (const auto& b : blows) EXPECT_TRUE(b && b->isPlaying());
  Frames(1, 0.05);
  for (const auto& b : blows) EXPECT_FALSE(b);
  EXPECT_EQ(eng::Object::Find("One shot audio"), nullptr);

  // The pause holds it past its length; resuming lets it finish.
  eng::Ref<AudioSource> held = AudioSource::PlayClipAtPoint(click, {});
  Frames(4, 0.05);
  AudioListener::pause = true;
  Frames(20, 0.05);
  EXPECT_TRUE(held);
  AudioListener::pause = false;
  Frames(5, 0.05);
  EXPECT_TRUE(held);
  Frames(1, 0.05);
  EXPECT_FALSE(held);

  // Stopped early, it goes at once.
  eng::Ref<AudioSource> cut = AudioSource::PlayClipAtPoint(click, {});
  Frames(1);
  cut->Stop();
  Frames(1);
  EXPECT_FALSE(cut);

  EXPECT_EQ(AudioSource::PlayClipAtPoint({}, {}), nullptr);
  EXPECT_TRUE(LogHas("warning: audio: PlayClipAtPoint has no clip to play"));
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheLeastImportantOldestOneShotGivesWay) {
  eng::AudioSettings::channels = 4;
  auto start = [this](const std::string& name, int priority) {
    AudioSource* s = Source(name, "audio/chord");
    s->priority = priority;
    s->Play();
    return s;
  };
  // Music and a loop are kept however unimportant they are.
  AudioSource* music = Source("Music", "audio/chord");
  music->music = true;
  music->priority = 256;
  music->Play();
  AudioSource* wind = Source("Wind", "audio/chord");
  wind->loop = true;
  wind->priority = 256;
  wind->Play();
  AudioSource* a = start("A", 200);
  AudioSource* b = start("B", 200);
  Frames(1);
  AudioSource* c = start("C", 100);  // A, the older of the two least important, gives way
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  AudioSource* e = start("E", 150);  // then B
  EXPECT_FALSE(b->isPlaying());
  AudioSource* f = start("F", 250);  // less important than every sound playing: not heard
  EXPECT_FALSE(f->isPlaying());
  EXPECT_TRUE(LogHas("warning: audio: every channel is busy; a less important sound is not played"));
  AudioSource* g = start("G", 150);  // as important as E, which is older
  EXPECT_FALSE(e->isPlaying());
  for (AudioSource* s : {music, wind, c, g}) {
    EXPECT_TRUE(s->isPlaying()) << s->gameObject()->name;
    EXPECT_LT(audio::ChannelOf(*s), 4) << s->gameObject()->name;
  }
  // A source's one-shots count like any other, at the source's priority.
  c->PlayOneShot(Res::Load<AudioClip>("audio/blip"));
  EXPECT_FALSE(g->isPlaying());
  EXPECT_TRUE(c->isPlaying());
  EXPECT_GE(audio::ChannelOf(*c, true), 0);

  // A destroyed source's channel is free for the next sound at once.
  eng::Destroy(c->gameObject());
  Frames(1);
  AudioSource* h = start("H", 250);
  EXPECT_TRUE(h->isPlaying());
  EXPECT_TRUE(music->isPlaying() && wind->isPlaying());

  // Nothing gives way to a sound when only music and loops are left.
  h->loop = true;
  h->Play();
  AudioSource* rain = Source("Rain", "audio/chord");
  rain->loop = true;
  rain->Play();
  AudioSource* more = start("More", 0);
  EXPECT_FALSE(more->isPlaying());
  EXPECT_TRUE(music->isPlaying() && wind->isPlaying() && h->isPlaying() && rain->isPlaying());

  // The music track ends by itself and waits to be played again.
  Frames(50);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(audio::ChannelOf(*music), -1);
  Frames(100);
  EXPECT_FALSE(music->isPlaying());
  music->clip = Res::Load<AudioClip>("audio/blip");
  music->Play();
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, ALoadingSoundWaitsToBeStartedLoopsAndOutlivesTheSceneChange) {
  eng::SceneManager::Register("AudioNext", [] {});
  eng::Object* loading = Make("Loading");
  auto* s = loading->AddComponent<AudioSource>();  // added at run time, as the loading screen does
  s->loop = true;
  s->play_on_awake = false;
  s->clip = Res::Load<AudioClip>("audio/click");
  s->volume = 50 * 0.01f;
  Frames(5);
  loading->SetActive(false);
  loading->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  loading->SurviveSceneChanges();
  s->Play();
  ASSERT_TRUE(eng::SceneManager::LoadScene("AudioNext"));
  Frames(31, 0.05);  // three times its length and a little
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.05, 1e-3);
  EXPECT_NEAR(GainOf(s).volume, 0.5, 1e-6);
}

}  // namespace
