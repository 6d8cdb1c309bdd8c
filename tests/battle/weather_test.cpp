// The battle weather: family draws, what a weather switches (particles with their budgets,
// sky, sound, fog tint, the sun through the landscape builder), thunder under heavy rain, a
// value from outside taking effect on the next frame, the game-state stream carrying it; and
// the fog plane and water plane that follow the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_fog.h"
#include "battle/game/scenery/sc_weather_new.h"
#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/engine.h"
#include "engine/net/network.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "menu/online/sc_net_work.h"
#include "support/info_simple_fixture.h"

// A landscape builder stand-in: notes the weather it is asked to set the sun for.
class test_weather_landscape : public eng::Behaviour {
  ENG_COMPONENT(test_weather_landscape, eng::Behaviour)
 public:
  // May stay unset: the castle builder in the sky and sound test has none, and its calls are then
  // noted as -1.
  eng::Ref<sc_weather_new> weather;
  std::vector<int> set_light;  // the weather at each call
  // The weather is read at the moment of the call, so the list shows the order too: an old number
  // here would mean the sun was set before the weather had changed.
  void SetLight() { set_light.push_back(weather ? static_cast<int>(weather->weather) : -1); }
  // The weather component cannot know this test's type, so `SetLight` can be reached only by its
  // reflected name. Renaming it here would cut the link without a compile error.
  static void Reflect(eng::TypeBuilder<test_weather_landscape>& t) { t.Method("SetLight", &test_weather_landscape::SetLight); }
};
ENG_DEFINE_COMPONENT(test_weather_landscape)

namespace BANNERET_UNIT {

using W = sc_weather_new::EnumWeather;
using F = EnumLSWeather;

class WeatherTest : public test::InfoSimpleFixture {
 protected:
  void SetUp() override {
    InfoSimpleFixture::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);  // the weather sounds and sky materials
    // Resources are cleared once the content directory is set, so nothing loaded by an earlier
    // test is handed out here. `TearDown` undoes the steps in reverse.
    eng::Resources::Clear();
    // A fixed seed makes the draws and the thunder count repeat from run to run.
    eng::Random::InitState(11);
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    InfoSimpleFixture::TearDown();
  }

  // Writes the shared current quality, not a copy, so a test that cares about it sets it before
  // the weather is applied.
  static void Quality(int rain_snow, bool storm, bool fog = false) {
    sc_info_simple::current_quality->rain_snow = rain_snow;
    sc_info_simple::current_quality->storm = storm;
    sc_info_simple::current_quality->fog = fog;
  }

  eng::ParticleSystem* Particles(eng::Object* parent, const std::string& name) {
    eng::Object* o = Make(name, &parent->transform());
    // Switched off before the component is added, so whatever `On` finds later was switched on by
    // the weather.
    o->SetActive(false);
    return o->AddComponent<eng::ParticleSystem>();
  }

  // The scene's weather object as the battle scene carries it, not started yet.
  sc_weather_new* Build() {
    root = Make("Weather");
    // The root stays inactive while its fields are filled. A test can therefore still set `sunny`
    // or `start_weather` between `Build` and `Start`, and the component sees them at its start.
    root->SetActive(false);
    w = root->AddComponent<sc_weather_new>();
    w->particle_rain = Particles(root, "rain");
    w->particle_snow = Particles(root, "snow");
    w->particle_storm = Particles(root, "storm");
    w->particle_storm_snow = Particles(root, "storm_snow");
    eng::Object* plane = Make("Fog", &root->transform());
    plane->AddComponent<eng::MeshFilter>();
    w->fog = plane->AddComponent<eng::MeshRenderer>();
    // One tint for each of the seven weathers, indexed by the weather's number.
    w->fog_color.assign(7, eng::Color(0.5f, 0.5f, 0.5f, 0.2f));
    w->audio_source = root->AddComponent<eng::AudioSource>();
    // With playing on awake switched off, `isPlaying` can only be true because the weather started
    // the sound.
    w->audio_source->play_on_awake = false;
    eng::Object* thunder = Make("Thunder", &root->transform());
    w->thunder_audio_source = thunder->AddComponent<eng::AudioSource>();
    w->thunder_audio_source->play_on_awake = false;
    // The order is the rule here: a clip's place in `audio_clip` is the number of its weather, so
    // heavy rain plays entry 2 and a storm entry 5.
    for (const char* c : {"0_sunny", "1_rain", "2_rain_hight", "3_snow", "4_snow_hight", "5_storm", "6_storm_snow"})
      w->audio_clip.push_back(eng::Resources::Load<eng::AudioClip>(std::string("audio/weather/") + c));
    w->thunder_clip = {eng::Resources::Load<eng::AudioClip>("audio/thunder/0"),
                       eng::Resources::Load<eng::AudioClip>("audio/thunder/1")};
    w->res_sunny_mat = std::make_shared<ResourcesMaterial>();
    w->res_sunny_mat->path = "terrain/materials/sky_sunny";
    w->res_rain_mat = std::make_shared<ResourcesMaterial>();
    w->res_rain_mat->path = "terrain/materials/sky_rain";
    // Entries are weather numbers from 0, sunny, to 6, snow storm. Each not-sunny list is its
    // family's list without the 0.
    w->rain_weather_random = {0, 1, 2, 5};
    w->snow_weather_random = {0, 3, 4, 6};
    w->desert_weather_random = {0, 5};
    w->rain_weather_notsunny = {1, 2, 5};
    w->snow_weather_notsunny = {3, 4, 6};
    w->desert_weather_notsunny = {5};
    // Made without a parent, so destroying `root` leaves it alive; tests that build twice destroy
    // it separately.
    landscape = Make("Landscape")->AddComponent<test_weather_landscape>();
    landscape->weather = w;
    w->script_landscape = landscape;
    return w;
  }
  // Activating alone is not taken as enough: the one frame lets the component start before a test
  // looks at it.
  void Start() {
    root->SetActive(true);
    Frames(1);
  }
  // Counts the entries that are exactly this text, one for each weather applied. An unchanged
  // count proves that nothing was applied again, which the weather value alone cannot show.
  int WeatherLogLines() const { return static_cast<int>(std::count(log.begin(), log.end(), "info: Weather")); }
  // The particle objects switched on, by name.
  std::vector<std::string> On() const {
    // The order is fixed as rain, snow, storm, snow storm, so a test can compare the whole list
    // and also catch a second effect left on.
    std::vector<std::string> on;
    for (eng::ParticleSystem* p : {w->particle_rain.get(), w->particle_snow.get(), w->particle_storm.get(),
                                   w->particle_storm_snow.get()})
      if (p->gameObject()->activeSelf()) on.push_back(p->gameObject()->name);
    return on;
  }

  // Set anew by `Build`. After a second `Build` these point at the new objects only, so the old
  // ones must be destroyed first, while the pointers still reach them.
  eng::Object* root = nullptr;
  sc_weather_new* w = nullptr;
  test_weather_landscape* landscape = nullptr;
};

// ---- families ----

TEST_F(WeatherTest, EachFamilyDrawsFromItsOwnLists) {
  Build();
  Start();
  const struct {
    F family;
    std::vector<int> random, notsunny;
  } families[] = {{F::rain, {0, 1, 2, 5}, {1, 2, 5}}, {F::snow, {0, 3, 4, 6}, {3, 4, 6}}, {F::desert, {0, 5}, {5}}};
  for (const auto& f : families) {
    SCOPED_TRACE(static_cast<int>(f.family));
    std::set<int> seen, seen_notsunny;
    // With at most four entries in a list, 200 draws make a missed entry practically impossible,
    // so a gap in `seen` means the draw never reaches it.
    for (int i = 0; i < 200; ++i) {
      w->LandScapeWeather(f.family);
      seen.insert(static_cast<int>(w->weather));
      // A weather set through a call is applied at once, which keeps both fields equal; a value
      // written straight into `weather` leaves them apart until the next frame.
      ASSERT_EQ(w->weather, w->weather_old);
      w->LandScapeWeatherNotsunny(f.family);
      seen_notsunny.insert(static_cast<int>(w->weather));
    }
    // Every entry comes up, the last one too.
    EXPECT_EQ(seen, std::set<int>(f.random.begin(), f.random.end()));
    EXPECT_EQ(seen_notsunny, std::set<int>(f.notsunny.begin(), f.notsunny.end()));
    // A weather other than sunny goes in first, so that the sunny call has something to change.
    w->LandScapeWeatherNotsunny(f.family);
    w->LandScapeWeatherSunny(f.family);
    EXPECT_EQ(w->weather, W::sunny);
  }

  // No family, or a value that is none, leaves the weather and the sun alone.
  w->Weather(W::snow_hight);
  // The sun calls and log lines are counted besides the weather, because applying heavy snow once
  // more would leave the value the same and go unnoticed.
  const size_t calls = landscape->set_light.size();
  const int lines = WeatherLogLines();
  for (int family : {3, 7, -1}) {
    w->LandScapeWeather(static_cast<F>(family));
    w->LandScapeWeatherSunny(static_cast<F>(family));
    w->LandScapeWeatherNotsunny(static_cast<F>(family));
  }
  EXPECT_EQ(w->weather, W::snow_hight);
  EXPECT_EQ(landscape->set_light.size(), calls);
  EXPECT_EQ(WeatherLogLines(), lines);
}

TEST_F(WeatherTest, ASunnySceneAndAStartFamilyAreTakenBeforeTheFirstFrame) {
  Build();
  // Both fields are set before `Start`: the flag has to shrink the three family lists to a lone 0
  // before the start family draws from them.
  w->sunny = true;
  w->start_weather = F::snow;
  Start();
  EXPECT_EQ(w->weather, W::sunny) << "the start draw already comes from the one-entry list";
  EXPECT_EQ(w->rain_weather_random, std::vector<int>{0});
  EXPECT_EQ(w->snow_weather_random, std::vector<int>{0});
  EXPECT_EQ(w->desert_weather_random, std::vector<int>{0});
  for (int i = 0; i < 50; ++i) {
    w->LandScapeWeather(F::rain);
    ASSERT_EQ(w->weather, W::sunny);
  }
  // The player may still ask for no sun.
  w->LandScapeWeatherNotsunny(F::snow);
  EXPECT_NE(w->weather, W::sunny);

  // Two separate roots, so two `Destroy` calls, and a frame before the second `Build` makes
  // objects of the same names.
  eng::Runtime::Get().Destroy(root);
  eng::Runtime::Get().Destroy(landscape->gameObject());
  Frames(1);
  Build();
  w->start_weather = F::snow;
  Start();
  // The start family's draw must be the first and only weather applied; a default applied before
  // it would call the sun twice.
  EXPECT_EQ(landscape->set_light.size(), 1u) << "one weather applied at start";
  EXPECT_NE(std::find(w->snow_weather_random.begin(), w->snow_weather_random.end(), static_cast<int>(w->weather)),
            w->snow_weather_random.end());
}

// ---- what a weather switches ----

TEST_F(WeatherTest, ParticleBudgetsFollowTheQualityAndTheStormPercentage) {
  struct Case {
    const char* what;
    W weather;
    // The full budget is ten times this number: 50 gives 500 particles. Rain keeps half of it
    // alive and emits all of it each second; heavy rain doubles both. Snow takes a half and a
    // quarter, heavy snow the whole and a half.
    int rain_snow;
    bool storm;
    // Percentage of the budget a storm gets; its rate is half of that share. With `rain_snow` 3
    // and 33 percent, 30 * 33 / 100 truncates to 9, and 9 / 2 to 4. Snow at 3 shows the same
    // truncation: 30 / 4 gives 7.
    int storm_blizzard;
    const char* on;  // null: none
    int most, rate;
  };
  const Case cases[] = {
      {"rain: half the budget at most, the budget a second", W::rain, 50, true, 100, "rain", 250, 500},
      {"heavy rain", W::rain_hight, 50, true, 100, "rain", 500, 1000},
      {"snow", W::snow, 50, true, 100, "snow", 250, 125},
      {"heavy snow", W::snow_hight, 50, true, 100, "snow", 500, 250},
      {"whole-number halves and quarters", W::snow, 3, false, 0, "snow", 15, 7},
      {"storm at half strength", W::storm, 50, true, 50, "storm", 250, 125},
      {"snow storm", W::storm_snow, 50, true, 100, "storm_snow", 500, 250},
      {"a storm share truncates", W::storm, 3, true, 33, "storm", 9, 4},
      {"a quality without storms", W::storm, 50, false, 100, nullptr, 0, 0},
      {"storm_blizzard 0 keeps storms bare", W::storm_snow, 50, true, 0, nullptr, 0, 0},
      {"a quality without rain and snow", W::rain_hight, 0, true, 100, nullptr, 0, 0},
      {"no storm without rain and snow either", W::storm, 0, true, 100, nullptr, 0, 0},
      {"a stored share past 100 counts as 100", W::storm, 5, true, 100000, "storm", 50, 25},
      {"sunny", W::sunny, 50, true, 100, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Quality(c.rain_snow, c.storm);
    // The quality and the stored share are both in place before the weather object exists, so it
    // does not matter when it reads them.
    eng::Settings::SetInt("storm_blizzard", c.storm_blizzard);
    Build();
    Start();
    w->Weather(W::snow_hight);  // something on before, to see it go
    // Applied right after heavy snow without a frame between, so the old effect must be switched
    // off within the call itself.
    w->Weather(c.weather);
    if (!c.on) {
      EXPECT_TRUE(On().empty());
    } else {
      ASSERT_EQ(On(), std::vector<std::string>{c.on});
      // The lookup goes by name, which works only while one such object exists; that is why each
      // case destroys its root at the end.
      const eng::ParticleSystem* p = eng::Object::Find(c.on)->GetComponent<eng::ParticleSystem>();
      EXPECT_EQ(p->main.maxParticles, c.most);
      EXPECT_EQ(p->emission.rateOverTime.constant(), static_cast<float>(c.rate));
    }
    eng::Runtime::Get().Destroy(root);
    eng::Runtime::Get().Destroy(landscape->gameObject());
    Frames(1);
  }
  // The log names the stored number as it was, although the case with 100000 was reckoned as 100:
  // 5 * 10 = 50 particles at most.
  EXPECT_TRUE(LogHas("storm_blizzard 100000"));
}

TEST_F(WeatherTest, AWeatherSetsSkySoundFogTintAndSunEvenWithoutParticles) {
  Quality(0, false);  // no rain or snow at all
  Build();
  Start();
  // The pointer is taken once and read after every change, so the tint must be written into this
  // same material and not into a new one.
  auto* fog = w->fog->material().get();
  // The skies are compared as pointers below, which relies on a second load of the same path
  // returning the same material.
  const auto sunny_sky = eng::Resources::Load<eng::Material>("terrain/materials/sky_sunny");
  const auto rain_sky = eng::Resources::Load<eng::Material>("terrain/materials/sky_rain");

  w->Weather(W::rain_hight);
  EXPECT_TRUE(On().empty());
  EXPECT_EQ(eng::RenderSettings::skybox, rain_sky);
  EXPECT_EQ(w->audio_source->clip, w->audio_clip[2]);
  EXPECT_TRUE(w->audio_source->isPlaying());
  // A single entry also shows that the start applied no weather, as no start family was set.
  EXPECT_EQ(landscape->set_light, std::vector<int>{2}) << "the sun is set once the weather is in";
  EXPECT_EQ(fog->GetColor("_TintColor"), w->fog_color[2]);
  EXPECT_EQ(WeatherLogLines(), 1);

  // However often the weather changes, each weather's fog is its entry: the same after many
  // changes as after one, and the list is not written.
  const std::vector<eng::Color> entries = w->fog_color;
  // The call above and these eight pairs make 17 changes, the last of them to snow, entry 3. A
  // tint multiplied onto the previous one would have drifted away by now.
  for (int i = 0; i < 8; ++i) {
    w->Weather(W::rain_hight);
    w->Weather(W::snow);
  }
  EXPECT_EQ(fog->GetColor("_TintColor"), entries[3]);
  w->Weather(W::rain_hight);
  EXPECT_EQ(fog->GetColor("_TintColor"), entries[2]) << "after 17 changes as after one";
  EXPECT_EQ(w->fog_color, entries);

  // Every weather but heavy rain has the sunny sky; an empty clip keeps the sound playing.
  w->audio_clip[1] = {};
  w->Weather(W::rain);
  EXPECT_EQ(eng::RenderSettings::skybox, sunny_sky);
  EXPECT_EQ(w->audio_source->clip, w->audio_clip[2]);
  // The storm's clip is there, so it replaces the heavy rain sound that plain rain had left
  // playing.
  w->Weather(W::storm);
  EXPECT_EQ(eng::RenderSettings::skybox, sunny_sky);
  EXPECT_EQ(w->audio_source->clip, w->audio_clip[5]);

  // Without a field builder the castle builder sets the sun; with neither nothing does.
  auto* castle = Make("Castle")->AddComponent<test_weather_landscape>();
  // The field builder comes first, so it has to be cleared before the castle builder is asked at
  // all.
  w->script_landscape = nullptr;
  w->script_landscape_castle = castle;
  w->Weather(W::snow);
  EXPECT_EQ(castle->set_light.size(), 1u);
  w->script_landscape_castle = nullptr;
  w->fog = nullptr;
  w->audio_source = nullptr;
  // Builders, fog and sound are all unset now; the weather must still change without touching any
  // of them.
  w->Weather(W::sunny);
  EXPECT_EQ(w->weather, W::sunny);
}

TEST_F(WeatherTest, ThunderRollsUnderHeavyRainOnly) {
  Build();
  Start();
  const struct {
    W weather;
    bool thunder;
  } cases[] = {{W::rain_hight, true}, {W::storm, false}, {W::rain, false}, {W::storm_snow, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.weather));
    w->Weather(c.weather);
    // Timer and sound are reset for each case, or a roll begun under heavy rain would be counted
    // for the storm that follows.
    w->thunder_timer = 0;
    w->thunder_audio_source->Stop();
    int rolls = 0;
    bool was = false;
    for (int i = 0; i < 600; ++i) {  // 60 s: twenty chances
      Frames(1, 0.1);
      const bool now = w->thunder_audio_source->isPlaying();
      // Counts the frames where the sound begins, not those where it plays, so one long clip is
      // one roll. Two rolls that run into each other also count as one.
      rolls += now && !was;
      was = now;
    }
    if (c.thunder) {
      // Two in three of the 3-second chances, each roll one of the two clips.
      EXPECT_GE(rolls, 8);
      // Twenty chances at two in three give about 13 rolls. The bounds leave room for chance but
      // still rule out a roll at every chance.
      EXPECT_LE(rolls, 19);
    } else {
      EXPECT_EQ(rolls, 0);
      // Outside heavy rain the timer does not even run, so no time is saved up towards a roll when
      // heavy rain returns.
      EXPECT_EQ(w->thunder_timer, 0);
    }
  }
}

TEST_F(WeatherTest, AValueFromOutsideTakesEffectOnTheNextFrame) {
  Quality(50, true);
  Build();
  auto* camera = Make("Main Camera");
  camera->transform().SetPosition({4, 30, -7});
  // Given before `Start`, so the first frame can already move the weather object to the camera.
  w->camera_transform = &camera->transform();
  Start();
  EXPECT_EQ(root->transform().position(), eng::Vector3(4, 30, -7)) << "it follows the camera";

  const int lines = WeatherLogLines();
  w->weather = W::snow;  // as the game-state stream writes it
  // Writing the field does nothing by itself. The component compares `weather` with `weather_old`
  // in its frame and applies the difference, so before that frame there is no snow yet.
  EXPECT_EQ(w->weather_old, W::sunny);
  EXPECT_TRUE(On().empty());
  Frames(1);
  EXPECT_EQ(w->weather_old, W::snow);
  EXPECT_EQ(On(), std::vector<std::string>{"snow"});
  // The same value again and again is no new work.
  for (int i = 0; i < 5; ++i) {
    w->weather = W::snow;
    Frames(1);
  }
  // One line for six writes of the same value: the stream may repeat the weather as often as it
  // likes without restarting sound or particles.
  EXPECT_EQ(WeatherLogLines(), lines + 1);

  // A value outside the seven is refused and the last weather stays.
  w->weather = static_cast<W>(42);
  Frames(3);
  // The refused number is also overwritten with the last weather, so it does not stay in the field
  // to be sent on or refused again each frame.
  EXPECT_EQ(w->weather, W::snow);
  EXPECT_EQ(On(), std::vector<std::string>{"snow"});
  EXPECT_TRUE(LogHas("42 is no weather"));
  // So is a list entry that is no weather, and an empty list asks for nothing.
  w->rain_weather_random = {12};
  w->LandScapeWeather(F::rain);
  w->desert_weather_notsunny.clear();
  w->LandScapeWeatherNotsunny(F::desert);
  EXPECT_EQ(w->weather, W::snow);
  EXPECT_TRUE(LogHas("list entry 12 is no weather"));
  EXPECT_TRUE(LogHas("not-sunny list is empty"));

  // Calls by name for scene bindings and the landscape builders.
  EXPECT_EQ(root->CallByName("Weather", 3), 1);
  // The family travels as a plain integer here, so the call by name has to turn it back into the
  // enum.
  root->CallByName("LandScapeWeatherSunny", static_cast<int>(F::snow));
  EXPECT_EQ(w->weather, W::sunny);
}

TEST_F(WeatherTest, TheGameStateStreamCarriesTheWeatherComponentsValue) {
  // Makes a manager with a weather component on a separate object. The component is reached only
  // through `script_weather`, which is the link the stream has to follow.
  auto make = [this](const std::string& name) {
    auto* g = Make(name)->AddComponent<sc_game>();
    g->SetEnabled(false);  // the stream alone
    auto* weather = Make(name + " weather")->AddComponent<sc_weather_new>();
    g->script_weather = weather;
    return std::pair{g, weather};
  };
  auto [from, from_weather] = make("Master");
  auto* writer = from->gameObject()->AddComponent<sc_net_work>();
  from_weather->weather = W::storm;
  // A decoy: if the manager's field were written to the stream, index 9 would hold 1 instead of 5.
  from->weather = 1;  // the manager's own field is not what travels
  eng::NetworkStream out(true);
  writer->OnSerializeNetworkView(out);
  // Asserted, not expected, because the next line and the altered copy below index the tenth value
  // directly.
  ASSERT_GE(out.count(), 10u);
  EXPECT_EQ(out.values()[9], eng::Value(5));

  auto [to, to_weather] = make("Copy");
  auto* reader = to->gameObject()->AddComponent<sc_net_work>();
  eng::NetworkStream in(out.values());
  reader->OnSerializeNetworkView(in);
  EXPECT_EQ(to_weather->weather, W::storm);
  // No frame has run since the read, so the storm has arrived in `weather` but is not applied yet.
  EXPECT_EQ(to_weather->weather_old, W::sunny) << "applied by the component on its next frame";
  // The reader leaves the manager's own field alone, just as the writer did.
  EXPECT_EQ(to->weather, 0);

  std::vector<eng::Value> bad = out.values();
  // The first number past the last weather, 6. The reader must refuse it itself and keep the
  // storm, before the component's own check comes into play.
  bad[9] = 7;
  eng::NetworkStream bad_in(bad);
  reader->OnSerializeNetworkView(bad_in);
  EXPECT_EQ(to_weather->weather, W::storm);
  EXPECT_TRUE(LogHas("weather 7 refused"));
}

// ---- fog and water ----

TEST_F(WeatherTest, TheFogFollowsTheCameraTheQualityAndTheTimeOfDay) {
  auto* camera = Make("Main Camera");
  camera->transform().SetPosition({10, 20, 30});
  eng::Object* o = Make("Fog");
  // Inactive until all references and colours are set, since the component scales the plane from
  // `distance` when it starts.
  o->SetActive(false);
  auto* fog = o->AddComponent<sc_fog>();
  eng::Object* plane = Make("Fog plane", &o->transform());
  plane->AddComponent<eng::MeshFilter>();
  auto* renderer = plane->AddComponent<eng::MeshRenderer>();
  eng::Object* fon = Make("Background", &o->transform());
  fog->fog = &plane->transform();
  fog->fon = &fon->transform();
  fog->target = &camera->transform();
  fog->mesh_renderer = renderer;
  fog->distance = 250;
  fog->morning_color = {1, 0.8f, 0.6f, 0.3f};
  fog->day_color = {0.9f, 0.9f, 0.9f, 0.2f};
  fog->evening_color = {0.8f, 0.5f, 0.3f, 0.4f};
  fog->night_color = {0.1f, 0.1f, 0.2f, 0.6f};
  Quality(0, false, true);
  o->SetActive(true);
  Frames(1);
  // Scale is a hundredth of the distance: 250 / 100 = 2.5. The flat plane keeps its height of 1,
  // while the background grows on all three axes.
  EXPECT_EQ(plane->transform().localScale(), eng::Vector3(2.5f, 1, 2.5f));
  EXPECT_EQ(fon->transform().localScale(), eng::Vector3(2.5f, 2.5f, 2.5f));
  EXPECT_TRUE(plane->activeSelf());
  EXPECT_EQ(o->transform().position(), eng::Vector3(10, 20, 30));
  Quality(0, false, false);
  // A changed quality is taken up by calling `SetFog`, and the plane goes at once, without a
  // frame.
  fog->SetFog();
  EXPECT_FALSE(plane->activeSelf());
  Quality(0, false, true);
  o->CallByName("SetFog");  // the options window's save
  EXPECT_TRUE(plane->activeSelf());

  const auto tint = [&] { return renderer->material()->GetColor("_TintColor"); };
  // The shown plane's tint mists the view: nothing within the clear ring, the tint's alpha at
  // the reach, its colour; whoever writes the tint (here the weather), and off with the plane.
  renderer->material()->SetColor("_TintColor", {0.6f, 0.63f, 0.68f, 0.3f});
  // The mist is read off the tint frame by frame, so every change of tint in this test needs a
  // frame before the render settings are checked.
  Frames(1);
  EXPECT_TRUE(eng::RenderSettings::fog);
  // The tint's alpha does not go into the fog colour, which stays opaque; it sets how thick the
  // mist is instead.
  EXPECT_EQ(eng::RenderSettings::fogColor, eng::Color(0.6f, 0.63f, 0.68f, 1));
  EXPECT_EQ(eng::RenderSettings::FogFactor(0), 1);
  EXPECT_EQ(eng::RenderSettings::FogFactor(sc_fog::kMistClear), 1) << "soldiers near the player stay clear";
  // The factor is the share of the view left visible: 1 means no mist, and alpha 0.3 leaves 1 -
  // 0.3 = 0.7 at the reach.
  EXPECT_NEAR(eng::RenderSettings::FogFactor(sc_fog::kMistReach), 0.7f, 1e-4f);
  EXPECT_LT(eng::RenderSettings::FogFactor(2 * sc_fog::kMistReach), 0.7f) << "thicker further away";
  renderer->material()->SetColor("_TintColor", {0.6f, 0.63f, 0.68f, 0});
  Frames(1);
  EXPECT_FALSE(eng::RenderSettings::fog) << "a clear tint is no mist";
  renderer->material()->SetColor("_TintColor", {0.6f, 0.63f, 0.68f, 0.3f});
  Frames(1);
  ASSERT_TRUE(eng::RenderSettings::fog);
  Quality(0, false, false);
  fog->SetFog();
  Frames(1);
  EXPECT_FALSE(eng::RenderSettings::fog) << "the quality hides the plane and its mist";
  Quality(0, false, true);
  fog->SetFog();
  Frames(1);
  ASSERT_TRUE(eng::RenderSettings::fog);
  // No frame follows: switching the object off has to clear the global fog by itself, because an
  // inactive component gets no further frame to do it.
  o->SetActive(false);
  EXPECT_FALSE(eng::RenderSettings::fog) << "the fog object switched off (the squad map, an interior)";
  o->SetActive(true);

  // Times count 0 morning, 1 day, 2 evening, 3 night. `SetColor` writes both the component's
  // colour and the material's tint.
  fog->SetColor(3);
  EXPECT_EQ(fog->color, fog->night_color);
  EXPECT_EQ(tint(), fog->night_color);
  fog->SetColor(9);  // no time: the tint is written again as it is
  EXPECT_EQ(tint(), fog->night_color);

  fog->BlendColor(0, 2);
  EXPECT_TRUE(fog->color_blend);
  EXPECT_EQ(fog->temp_color, fog->morning_color);
  fog->BlendColor(7, 2);  // another value keeps the target
  EXPECT_EQ(fog->temp_color, fog->morning_color);
  // One frame must leave the colour strictly between night and morning, so neither a jump nor a
  // standstill passes.
  Frames(1, 0.1);
  EXPECT_NE(fog->color, fog->night_color);
  EXPECT_NE(fog->color, fog->morning_color);
  int frames = 0;
  // The limit turns a blend that never ends into a failed check instead of a test that hangs.
  while (fog->color_blend && frames < 2000) {
    Frames(1, 0.1);
    ++frames;
  }
  EXPECT_FALSE(fog->color_blend) << "the blend ends on its target";
  // Compared exactly: the blend must land on its target, not merely come close to it.
  EXPECT_EQ(fog->color, fog->morning_color);
  EXPECT_EQ(tint(), fog->morning_color);

  // Without a renderer the colour calls leave the colour.
  fog->mesh_renderer = nullptr;
  // Time 1 would give the day colour; with no renderer to tint, the morning colour from the blend
  // has to stay.
  fog->SetColor(1);
  EXPECT_EQ(fog->color, fog->morning_color);

  fog->fon_mesh = {&Make("piece 0", &o->transform())->transform(), &Make("piece 1", &o->transform())->transform()};
  // Both pieces start switched off, so that piece 1 alone being on afterwards is the work of
  // `ActivateFon`.
  for (const auto& p : fog->fon_mesh) p->gameObject()->SetActive(false);
  fog->ActivateFon(1);
  EXPECT_FALSE(fog->fon_mesh[0]->gameObject()->activeSelf());
  EXPECT_TRUE(fog->fon_mesh[1]->gameObject()->activeSelf());

  // A fog on its own plane scales itself.
  eng::Object* own = Make("Own fog");
  own->SetActive(false);
  // Neither `fog` nor a camera is set, so the component falls back on its own transform and scales
  // it as a plane, with height 1.
  own->AddComponent<sc_fog>();
  own->SetActive(true);
  Frames(1);
  EXPECT_EQ(own->transform().localScale(), eng::Vector3(5, 1, 5));
}

TEST_F(WeatherTest, TheWaterPlaneKeepsItsHeightUnderTheCamera) {
  auto* camera = Make("Main Camera");
  auto* water = Make("Water")->AddComponent<sc_water_tiling>();
  water->transform()->SetPosition({0, -2, 0});
  Frames(1);
  // The frame ran before any camera was given, so a missing reference has to leave the plane where
  // it is.
  EXPECT_EQ(water->transform()->position(), eng::Vector3(0, -2, 0)) << "no camera: it stays";
  water->_camera = &camera->transform();
  camera->transform().SetPosition({15, 40, -8});
  Frames(1);
  // Only x and z come from the camera; its height of 40 is ignored and the water stays at -2.
  EXPECT_EQ(water->transform()->position(), eng::Vector3(15, -2, -8));
}

}  // namespace
