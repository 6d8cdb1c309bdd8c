// The older day-and-night weather: its clock and how it wraps, the periods with their skies,
// suns and fog tints, fades, showers with their wait, thunder and drying, and its stored keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_fog.h"
#include "battle/game/scenery/sc_weather.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using Time = sc_weather::_Time;
using Box = std::shared_ptr<sc_weather::ClassSkyBox>;

// Every test works on the one scene that Build makes and reads it through `w`, `root` and
// `camera`. After a Runtime::Reset these point at destroyed objects until Build runs again.
class DayNightTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // rain and thunder sounds
    // The cache is emptied whenever the content folder changes, here and in TearDown, so no asset
    // found under one folder is handed out under another.
    eng::Resources::Clear();
    // A fixed seed makes the shower's length and its thunder the same in every run.
    eng::Random::InitState(5);
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  // Each side gets a texture object of its own, so comparing a slot's front texture with a box's
  // tells for certain which sky is in it. The indexes are 1 day, 2 night, 3 evening and 4 clouds.
  static Box MakeBox(int index) {
    auto b = std::make_shared<sc_weather::ClassSkyBox>();
    b->_index = index;
    for (auto* t : {&b->tex_front, &b->tex_back, &b->tex_left, &b->tex_right, &b->tex_up, &b->tex_down}) {
      auto tex = std::make_shared<eng::Texture>();
      tex->name = "box " + std::to_string(index);
      *t = eng::AssetRef<eng::Texture>(tex);
    }
    return b;
  }

  // A scene carrying the cycle, started at its fixed 12:00.
  sc_weather* Build(bool start = true) {
    camera = Make("Camera");
    // Three different coordinates, so that the rain's place over the camera, (3, 15, 7), cannot
    // come out right with axes mixed up.
    camera->transform().SetPosition({3, 5, 7});
    root = Make("Sky");
    // The object stays inactive while it is filled in: the weather's start-up code reads these
    // references, and must not run before they are set. Start switches it on.
    root->SetActive(false);
    w = root->AddComponent<sc_weather>();
    w->sky_box = eng::Material::Create("Skybox/Blended");
    w->sky_box->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    w->sky_box_day = MakeBox(1);
    w->sky_box_night = MakeBox(2);
    w->sky_box_evening = MakeBox(3);
    w->sky_box_clouds = MakeBox(4);
    w->color_thunder = {{1, 1, 1, 1}, {0.8f, 0.85f, 1, 1}};
    w->light_0 = Make("Sun")->AddComponent<eng::Light>();
    w->light_1 = Make("Fill")->AddComponent<eng::Light>();
    w->audio_source = root->AddComponent<eng::AudioSource>();
    w->audio_source->play_on_awake = false;
    w->audio_source->loop = true;
    w->audio_source_thunder = Make("Thunder", &root->transform())->AddComponent<eng::AudioSource>();
    w->audio_source_thunder->play_on_awake = false;
    w->sound_rain = eng::Resources::Load<eng::AudioClip>("audio/weather/1_rain");
    for (int i = 0; i < 6; ++i)
      w->sound_thunder.push_back(eng::Resources::Load<eng::AudioClip>("audio/thunder/" + std::to_string(i % 2)));
    eng::Object* fog = Make("Fog");
    fog->AddComponent<eng::MeshFilter>();
    auto* fog_renderer = fog->AddComponent<eng::MeshRenderer>();
    w->script_fog = fog->AddComponent<sc_fog>();
    w->script_fog->mesh_renderer = fog_renderer;
    // The four tints all differ, so the fog's colour alone shows which period was applied.
    w->script_fog->morning_color = {1, 0.8f, 0.6f, 0.3f};
    w->script_fog->day_color = {0.9f, 0.9f, 0.9f, 0.2f};
    w->script_fog->evening_color = {0.8f, 0.5f, 0.3f, 0.4f};
    w->script_fog->night_color = {0.1f, 0.1f, 0.2f, 0.6f};
    eng::Object* ground = Make("Ground");
    ground->AddComponent<eng::MeshFilter>();
    auto* ground_renderer = ground->AddComponent<eng::MeshRenderer>();
    // Two materials are needed because wetness shows on the second one, which Spec reads at index
    // 1.
    ground_renderer->SetSharedMaterials({eng::Material::Create("Standard"), eng::Material::Create("Standard")});
    w->ground_renderer = ground_renderer;
    eng::Object* rain = Make("Rain", &root->transform());
    // The drops are a child named "Rain" that starts inactive; the weather switches it on and off,
    // and RainObject finds it by that name.
    rain->SetActive(false);
    rain->AddComponent<eng::ParticleSystem>();
    if (start) Start();
    return w;
  }
  void Start() {
    root->SetActive(true);
    // A frame of zero length runs the start-up code without moving the clock, so tests begin at
    // exactly 12:00.
    Frames(1, 0);
  }
  // The sky material holds two skies at once, in textures numbered 1 and 2. Its blend shows slot 1
  // at 0 and slot 2 at 1.
  eng::AssetRef<eng::Texture> Slot(int slot) const {
    return w->sky_box->GetTexture("_FrontTex" + std::to_string(slot));
  }
  eng::Color Spec() const { return w->ground_renderer->materials()[1]->GetColor("_SpecColor"); }
  eng::Object* RainObject() const { return root->transform().Find("Rain")->gameObject(); }
  // Frames of dt until the predicate holds, at most n; whether it did.
  template <class P>
  bool Until(P p, int n, double dt) {
    // The predicate is tried before each frame, so one that already holds costs no time. It is
    // asked once more for the result and should therefore change nothing.
    for (int i = 0; i < n && !p(); ++i) Frames(1, dt);
    return p();
  }

  eng::Object* camera = nullptr;
  eng::Object* root = nullptr;
  sc_weather* w = nullptr;
};

// ---- clock ----

TEST_F(DayNightTest, TheClockCountsSixtyOneMinutesAnHourTwentyFourHoursAndSevenWeekdays) {
  Build();
  // A time is a vector: x the hour, y the minute, z the weekday. Minute 60 is a real minute, shown
  // before the hour turns. Hours run from 1 to 24, and the weekday moves on when 24:60 becomes
  // 1:00, not at 24:00, so day 6 wraps to 0 there.
  struct Case {
    eng::Vector3 from, to;
  };
  const Case cases[] = {
      {{12, 0, 0}, {12, 1, 0}},   {{12, 59, 0}, {12, 60, 0}}, {{12, 60, 0}, {13, 0, 0}},
      {{23, 60, 3}, {24, 0, 3}},  {{24, 59, 3}, {24, 60, 3}}, {{24, 60, 3}, {1, 0, 4}},
      {{24, 60, 6}, {1, 0, 0}},   {{3, 60, 5}, {4, 0, 5}},
  };
  for (const Case& c : cases) {
    w->time = c.from;
    w->NextTime();
    EXPECT_EQ(w->time, c.to) << c.from.x << ":" << c.from.y << " day " << c.from.z;
  }
  // Around the clock once: 24 hours of 61 minutes, back where it started on the next weekday.
  w->time = {12, 0, 2};
  // 24 x 61 = 1464 steps; with the usual 1440 the clock would stop short of noon.
  for (int i = 0; i < 24 * 61; ++i) w->NextTime();
  EXPECT_EQ(w->time, eng::Vector3(12, 0, 3));
}

TEST_F(DayNightTest, AGameMinuteIsASecondOverTimeSpeed) {
  struct Case {
    const char* what;
    bool stored;
    bool as_int;
    float speed;
    float used;
  };
  const Case cases[] = {
      {"the menu's default", true, false, 1, 1},
      {"twice as fast, stored as a whole number", true, true, 2, 2},
      {"nothing stored yet", false, false, 0, 1},
      {"a stopped clock would make every shower endless", true, false, 0, 1},
      {"backwards", true, true, -3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored keys are read at start-up, so each case needs a fresh scene built after its own
    // key is written.
    eng::Runtime::Reset();
    eng::Settings::DeleteAll();
    if (c.stored) {
      // The key may have been stored as a whole number or as a float, and both must be read.
      if (c.as_int)
        eng::Settings::SetInt("time_speed", static_cast<int>(c.speed));
      else
        eng::Settings::SetFloat("time_speed", c.speed);
    }
    Build();
    EXPECT_EQ(w->time_speed, c.used);
    // Fades follow the clock's speed: 0.01 at speed 1 and 0.02 at speed 2. A refused speed (0 or
    // below) counts as 1 here too.
    EXPECT_FLOAT_EQ(w->blend_speed, c.used / 100);
    EXPECT_EQ(w->time, eng::Vector3(12, 0, 0));
    // An hour is 61 game minutes.
    const int frames_an_hour = static_cast<int>(61 / c.used * 4);
    Frames(frames_an_hour - 1, 0.25);
    EXPECT_EQ(w->time, eng::Vector3(12, 60, 0));
    Frames(1, 0.25);
    EXPECT_EQ(w->time, eng::Vector3(13, 0, 0));
  }
  EXPECT_TRUE(LogHas("time_speed is not above 0"));
}

// ---- periods and fades ----

TEST_F(DayNightTest, SetTimeShowsThePeriodsSkySunAndFogAtOnce) {
  Build();
  // The hours sit at the edges of the periods: morning from 4, day from 9, evening from 16, and
  // night from 21 through 24 and on until 4. Fractions such as 8.9 show that a period lasts right
  // up to the next one's first hour. Morning and day share sky 1 and differ in sun and fog.
  struct Case {
    float hour;
    Time period;
    int box;
    float sun;
  };
  const Case cases[] = {
      {4, Time::morning, 1, 0.2f}, {8.9f, Time::morning, 1, 0.2f}, {9, Time::day, 1, 0.3f},
      {15, Time::day, 1, 0.3f},    {16, Time::evening, 3, 0.2f},   {20.5f, Time::evening, 3, 0.2f},
      {21, Time::night, 2, 0},     {24, Time::night, 2, 0},        {1, Time::night, 2, 0},
      {3.5f, Time::night, 2, 0},
  };
  // The order must be that of the _Time values, since the period is used as the index below.
  const eng::Color fog_colors[] = {w->script_fog->morning_color, w->script_fog->day_color,
                                   w->script_fog->evening_color, w->script_fog->night_color};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    w->blend = w->blend_max = 1;  // a fade under way is dropped
    w->SetTime(c.hour, 30, 2);
    EXPECT_EQ(w->time, eng::Vector3(c.hour, 30, 2));
    EXPECT_EQ(w->_time, c.period);
    EXPECT_EQ(w->index, c.box);
    // SetTime jumps: strength and its target are equal and both blend values are 0, so no fade is
    // left to run and the new sky stands in slot 1.
    EXPECT_EQ(w->blend, 0);
    EXPECT_EQ(w->blend_max, 0);
    EXPECT_EQ(w->light_strength, c.sun);
    EXPECT_EQ(w->light_str_max, c.sun);
    EXPECT_EQ(w->script_fog->color, fog_colors[static_cast<int>(c.period)]);
  }
  w->SetTime(12, 0, 0);
  EXPECT_EQ(Slot(1), w->sky_box_day->tex_front);
  // Half past midnight is no period: the night stays as it was.
  w->SetTime(21, 0, 0);
  w->SetTime(0.5f, 0, 0);
  EXPECT_EQ(w->_time, Time::night);
  EXPECT_EQ(w->script_fog->color, w->script_fog->night_color);
}

TEST_F(DayNightTest, EachFullHourFadesToItsPeriodAndTheSmallHoursStayNight) {
  Build();
  EXPECT_EQ(eng::RenderSettings::skybox, w->sky_box);
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogStartDistance, 0.1f);
  EXPECT_EQ(Slot(1), w->sky_box_day->tex_front);
  EXPECT_EQ(Slot(2), w->sky_box_evening->tex_front) << "slot 2 starts with the evening";
  w->blend_speed = 0.5f;  // quicker fades, the clock as it is

  // Set by hand to the last minute of an hour, so that a single NextTime rolls into the full hour,
  // where periods change.
  w->time = {15, 60, 0};
  w->NextTime();
  EXPECT_EQ(w->_time, Time::evening);
  EXPECT_TRUE(w->script_fog->color_blend);
  EXPECT_EQ(w->script_fog->temp_color, w->script_fog->evening_color);
  EXPECT_FLOAT_EQ(w->script_fog->blend_speed, 0.5f);
  // `blend_max` is where the blend is heading. A new sky goes into the slot not on show and the
  // blend then moves to it: the evening into slot 2 towards 1, the night after it into slot 1
  // towards 0. Writing into the visible slot would make the sky jump.
  EXPECT_EQ(w->blend_max, 1);
  EXPECT_EQ(w->index, 3);
  EXPECT_EQ(Slot(2), w->sky_box_evening->tex_front);
  EXPECT_EQ(w->light_str_max, w->light_str_evening);

  // The blend must land on 1 exactly and not pass it; the end of a fade is told by equality.
  ASSERT_TRUE(Until([&] { return w->blend == 1; }, 100, 0.25));
  // The loop stops as soon as the field itself is 1, so a further frame runs before the material
  // and the lights are read.
  Frames(1, 0.25);
  EXPECT_EQ(w->sky_box->GetFloat("_Blend"), 1);
  EXPECT_FLOAT_EQ(w->light_strength, w->light_str_evening);
  EXPECT_FLOAT_EQ(w->light_0->intensity, w->light_str_evening);
  // The fill light gets half the sun's strength: 0.1 for the evening's 0.2.
  EXPECT_FLOAT_EQ(w->light_1->intensity, w->light_str_evening / 2);

  // Night at 21 fades back through slot 1.
  w->time = {20, 60, 0};
  w->NextTime();
  EXPECT_EQ(w->_time, Time::night);
  EXPECT_EQ(w->blend_max, 0);
  EXPECT_EQ(Slot(1), w->sky_box_night->tex_front);
  ASSERT_TRUE(Until([&] { return w->blend == 0; }, 100, 0.25));
  EXPECT_EQ(w->light_strength, 0);

  // 24 and the hours after it bring nothing new; 4 is the morning's day sky.
  for (float hour : {23.0f, 24.0f, 1.0f, 2.0f}) {
    // These roll into 24, 1, 2 and 3 o'clock. A fade started again at any of them would swap the
    // slots, so the target has to stay 0.
    w->time = {hour, 60, 0};
    w->NextTime();
    EXPECT_EQ(w->_time, Time::night) << hour;
    EXPECT_EQ(w->index, 2) << hour;
    EXPECT_EQ(w->blend_max, 0) << hour;
  }
  w->time = {3, 60, 0};
  w->NextTime();
  EXPECT_EQ(w->_time, Time::morning);
  EXPECT_EQ(w->index, 1);
  EXPECT_EQ(w->light_str_max, w->light_str_morning);
}

// ---- showers ----

TEST_F(DayNightTest, AShowerWaitsUnderCloudsThenRainsWithThunderAndDriesUp) {
  Build();
  // The volume is stored in percent: the default of 20 gives 0.2.
  EXPECT_FLOAT_EQ(w->rain_volume, 0.2f);
  EXPECT_FALSE(w->rain) << "no shower of its own: the chance is 0";
  w->Rain();
  EXPECT_TRUE(w->rain);
  EXPECT_GE(w->rain_wtm, 120);
  EXPECT_LE(w->rain_wtm, 240);
  EXPECT_TRUE(w->audio_source->isPlaying());
  // The sound is already running but silent, so it only needs its volume raised once the drops
  // fall.
  EXPECT_EQ(w->audio_source->volume, 0);
  // The length of the rain itself; the wait of 60 comes on top of it on the same timer, so a
  // shower of 150 ends at about 210.
  const float shower = w->rain_wtm;

  // The wait: clouds come in, no drops yet.
  Frames(1, 0.1);
  EXPECT_EQ(w->index, 4);
  EXPECT_EQ(w->blend_max, 1);
  EXPECT_EQ(w->light_str_max, w->light_str_clouds);
  // Stops just short of 60, because sums of 0.1 are not exact and a test for 60 itself could land
  // on either side. The two frames below then cross the border.
  ASSERT_TRUE(Until([&] { return w->rain_wait_timer > 59.85f; }, 1000, 0.1));
  EXPECT_FALSE(RainObject()->activeSelf());
  EXPECT_EQ(w->audio_source->volume, 0);

  // Raining: the drops 10 m over the camera, the sound rising to its volume, thunder.
  Frames(2, 0.1);
  EXPECT_TRUE(RainObject()->activeSelf());
  EXPECT_EQ(RainObject()->transform().position(), eng::Vector3(3, 15, 7));
  // `ground` tells which way the wetness is going: 1 wetting, 2 drying, 0 steady.
  EXPECT_EQ(w->ground, 1);
  Frames(30, 0.1);
  EXPECT_FLOAT_EQ(w->audio_source->volume, 0.2f);
  bool flashed = false, sky_lit = false;
  // The sky's tint without lightning, to which the sky must return after the shower.
  const eng::Color plain = w->color_defuze;
  // Shorter frames make it less likely that a brief flash falls between two looks, and the flags
  // gather over the loop because a flash is gone again soon. The timer's limit ends the loop even
  // if the rain does not stop by itself.
  while (w->rain && w->rain_wait_timer < shower + 60) {
    Frames(1, 0.02);
    flashed |= w->thunder_light;
    sky_lit |= w->sky_box->GetColor("_Color") != plain;
  }
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(sky_lit);

  // Dry again: no drops, the sky back to its colour, the ground drying.
  EXPECT_FALSE(w->rain);
  EXPECT_FALSE(w->thunder);
  EXPECT_FALSE(RainObject()->activeSelf());
  EXPECT_EQ(w->rain_wait_timer, 0);
  EXPECT_TRUE(w->re_time);
  EXPECT_EQ(w->ground, 2);
  EXPECT_EQ(w->audio_source->volume, 0);
  EXPECT_EQ(w->sky_box->GetColor("_Color"), plain);
}

TEST_F(DayNightTest, AShowerAlreadyFallingHasWetGroundAndCloudsAtOnce) {
  // Written before Build, as the particle settings are taken at start-up. The stored 5 becomes 50
  // drops, for the most alive at once and for the rate per second.
  eng::Settings::SetInt("rain_particles", 5);
  Build();
  const auto* drops = RainObject()->GetComponent<eng::ParticleSystem>();
  EXPECT_EQ(drops->main.maxParticles, 50);
  EXPECT_EQ(drops->emission.rateOverTime.constant(), 50);

  w->ActivateRain();
  EXPECT_EQ(w->ground_color, 1);
  EXPECT_EQ(Spec(), eng::Color::white());
  // The timer is put at the end of the wait, so the drops fall from the next frame instead of a
  // minute later.
  EXPECT_EQ(w->rain_wait_timer, 60);
  EXPECT_EQ(w->light_strength, w->light_str_clouds);
  EXPECT_EQ(w->index, 4);
  EXPECT_EQ(Slot(1), w->sky_box_clouds->tex_front);
  Frames(1, 0.1);
  EXPECT_TRUE(RainObject()->activeSelf());

  // At night the night sky and sun stay.
  eng::Runtime::Reset();
  Build();
  w->SetTime(22, 0, 0);
  w->ActivateRain();
  EXPECT_EQ(w->index, 2);
  EXPECT_EQ(w->light_strength, 0);
  Frames(20, 0.1);
  EXPECT_EQ(w->index, 2);
  EXPECT_EQ(w->blend_max, 0);
}

TEST_F(DayNightTest, AShowerAskedForInAFadeChangesTheSkyWhenTheFadeEnds) {
  Build();
  w->blend_speed = 0.2f;
  w->time = {15, 60, 0};
  w->NextTime();  // the evening fade starts
  Frames(1, 0.25);
  // Makes sure the shower is asked for in the middle of a fade; otherwise the rest would prove
  // nothing.
  ASSERT_GT(w->blend, 0);
  w->Rain();
  while (w->blend < 1) {
    Frames(1, 0.25);
    // Asked again after the frame, since the sky may rightly change once the blend has reached 1.
    if (w->blend < 1) {
      ASSERT_EQ(w->index, 3) << "no clouds in the middle of the fade";
    }
  }
  Frames(1, 0.25);
  EXPECT_EQ(w->index, 4);
  // The evening ended up in slot 2, so the clouds go into slot 1 and the blend runs back to 0.
  EXPECT_EQ(w->blend_max, 0);
  EXPECT_EQ(Slot(1), w->sky_box_clouds->tex_front);
}

TEST_F(DayNightTest, NightBringsItsSkyEvenInRainOtherPeriodsKeepTheClouds) {
  Build();
  w->SetTime(15, 0, 0);
  w->ActivateRain();
  ASSERT_EQ(w->index, 4);
  w->time = {15, 60, 0};
  w->NextTime();
  EXPECT_EQ(w->_time, Time::evening) << "the period and the fog still change";
  EXPECT_EQ(w->script_fog->temp_color, w->script_fog->evening_color);
  EXPECT_EQ(w->index, 4) << "but the clouds stay";
  // Still 0: the clouds were put straight into slot 1, and the evening must neither overwrite them
  // nor start a fade.
  EXPECT_EQ(w->blend_max, 0);

  w->time = {20, 60, 0};
  w->NextTime();
  EXPECT_EQ(w->_time, Time::night);
  EXPECT_EQ(w->index, 2);
  // The clouds are on show in slot 1, so here the night comes in through slot 2. Without rain,
  // after the evening's fade, it came through slot 1.
  EXPECT_EQ(w->blend_max, 1);
  EXPECT_EQ(w->light_str_max, w->light_str_night);
  // Five seconds of rain with no full hour in between, so only the rain's own frame code could
  // bring the clouds back.
  Frames(50, 0.1);
  EXPECT_EQ(w->index, 2) << "raining at night does not call the clouds back";
}

TEST_F(DayNightTest, TheGroundWetsAndDriesAFrameStepAtATime) {
  Build();
  w->ground = 1;
  w->ground_color = 0.995f;
  Frames(10, 0.1);
  EXPECT_EQ(w->ground_color, 1) << "wetting stops at 1";
  EXPECT_EQ(Spec(), eng::Color::white());
  w->ground = 2;
  w->ground_color = 0.0035f;
  Frames(3, 0.1);
  // Each of these frames takes 0.001: 0.0035 becomes 0.0005 after three. The next step would give
  // -0.0005, so it is held at 0 and `ground` goes back to steady.
  EXPECT_NEAR(w->ground_color, 0.0005f, 1e-5f);
  Frames(1, 0.1);
  EXPECT_EQ(w->ground_color, 0);
  EXPECT_EQ(w->ground, 0) << "dry: steady";
  // The wetness is written to red, green and blue alike, while alpha stays 1 even on dry ground.
  EXPECT_EQ(Spec(), eng::Color(0, 0, 0, 1));
  Frames(5, 0.1);
  EXPECT_EQ(w->ground_color, 0);
}

// ---- stored keys and sound ----

TEST_F(DayNightTest, ItsStoredKeysAndTheSoundSwitch) {
  // Left over from an earlier battle: start-up must not take these up but write its own over them,
  // so 18 becomes 12 and the rain 0.
  eng::Settings::SetInt("time_x", 18);
  eng::Settings::SetInt("rain", 1);
  Build();
  // It always starts at noon of weekday 0, dry.
  EXPECT_EQ(w->time, eng::Vector3(12, 0, 0));
  EXPECT_FALSE(w->rain);
  // The default of -1 tells a key that was written as 0 from one that was never written.
  for (const char* key : {"time_y", "time_z", "rain"}) EXPECT_EQ(eng::Settings::GetInt(key, -1), 0) << key;
  EXPECT_EQ(eng::Settings::GetInt("time_x"), 12);
  EXPECT_EQ(eng::Settings::GetInt("rain_volume"), 20);
  EXPECT_FLOAT_EQ(w->audio_source->volume, 0.2f);
  EXPECT_FLOAT_EQ(w->audio_source_thunder->volume, 0.2f);
  EXPECT_EQ(w->rain_probability, 0);
  EXPECT_EQ(w->camera_ob.get(), &camera->transform());

  w->time = {7.0f, 42.0f, 5.0f};
  w->Rain();
  // The clock's parts are stored as whole numbers, but the shower's length as a float, so it comes
  // back exactly.
  w->SaveTime();
  EXPECT_EQ(eng::Settings::GetInt("time_x"), 7);
  EXPECT_EQ(eng::Settings::GetInt("time_y"), 42);
  EXPECT_EQ(eng::Settings::GetInt("time_z"), 5);
  EXPECT_EQ(eng::Settings::GetInt("rain"), 1);
  EXPECT_EQ(eng::Settings::GetFloat("rain_wtm"), w->rain_wtm);

  ASSERT_TRUE(w->audio_source->isPlaying());
  // This holds the whole component and not just the sound: disabled, it no longer moves the clock
  // or the weather.
  w->StopSound(true);
  EXPECT_FALSE(w->enabled());
  EXPECT_FALSE(w->audio_source->isPlaying());
  const eng::Vector3 held = w->time;
  // Ten seconds would be ten game minutes if the clock were still running.
  Frames(10, 1);
  EXPECT_EQ(w->time, held) << "the clock stops with it";
  w->StopSound(false);
  EXPECT_TRUE(w->enabled());
  EXPECT_TRUE(w->audio_source->isPlaying());
  // Released without a sound held, nothing starts.
  w->audio_source->Stop();
  // The rain sound is already stopped here, so this hold has nothing to resume. What the first
  // hold remembered must not linger, or the release would start a sound that was not playing.
  w->StopSound(true);
  w->StopSound(false);
  EXPECT_FALSE(w->audio_source->isPlaying());
}

}  // namespace
