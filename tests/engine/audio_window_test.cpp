// Sound in a windowed run: the device opens by itself at the first sound, on the driver
// SDL_AUDIODRIVER names (the dummy one here, as on CI, so no test makes a noise), and the
// mixer channels get the gains the clock recorded. Needs an X server, like the window tests.
#include <SDL_mixer.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "support/window_fixture.h"

namespace BANNERET_UNIT {

namespace audio = eng::detail;
using eng::AudioListener;
using eng::AudioSource;

class AudioWindowTest : public test::WindowFixture {
 protected:
  void SetUp() override {
    if (const char* before = std::getenv("SDL_AUDIODRIVER")) driver_before_ = before;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An earlier windowed test may have opened (or failed to open) another driver.
    audio::CloseDevice();
    WindowFixture::SetUp();
    eng::SetContentDir(std::string(BANNERET_TEST_DATA) + "/resources");
    eng::Resources::Clear();
  }
  void TearDown() override {
    audio::CloseDevice();
    eng::Resources::Clear();
    eng::SetContentDir({});
    WindowFixture::TearDown();
    if (driver_before_)
      setenv("SDL_AUDIODRIVER", driver_before_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  std::optional<std::string> driver_before_;
};

TEST_F(AudioWindowTest, TheDeviceOpensAtTheFirstSoundAndTheMixerGetsTheRecordedGains) {
  eng::Object* ears = Make("Ears");
  ears->AddComponent<eng::AudioListener>();
  auto* s = Make("Horn")->AddComponent<AudioSource>();
  s->clip = eng::Resources::Load<eng::AudioClip>("audio/chord");
  ASSERT_TRUE(s->clip);
  s->loop = true;
  s->spatial_blend = 1;
  s->rolloff_mode = eng::AudioRolloffMode::Linear;
  s->min_distance = 1;
  s->max_distance = 11;
  s->transform()->SetPosition({6, 0, 0});  // half way, on the right
  EXPECT_FALSE(audio::DeviceOpen());
  s->Play();
  Frames(1);
  ASSERT_TRUE(audio::DeviceOpen()) << ::testing::PrintToString(log);
  EXPECT_TRUE(LogHas("sound device open: dummy"));
  const int ch = audio::ChannelOf(*s);
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(Mix_Playing(ch));
  const audio::ChannelGain g = audio::GainOf(ch);
  EXPECT_EQ(g.mix_volume, 64);
  EXPECT_EQ(g.left, 0);
  EXPECT_EQ(g.right, 255);
  EXPECT_EQ(Mix_Volume(ch, -1), 64);

  AudioListener::volume = 0.5f;
  Frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  AudioListener::pause = true;
  Frames(1);
  EXPECT_TRUE(Mix_Paused(ch));
  AudioListener::pause = false;
  Frames(1);
  EXPECT_FALSE(Mix_Paused(ch));

  // Out of reach it falls silent, on the mixer as on the clock.
  s->transform()->SetPosition({0, 0, 40});
  Frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  EXPECT_TRUE(s->isPlaying());
  eng::Destroy(s->gameObject());
  Frames(1);
  EXPECT_FALSE(Mix_Playing(ch));
}

}  // namespace
