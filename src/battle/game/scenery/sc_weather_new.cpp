/*
 * Applies one weather at a time to fog tint, ambient sound, particles, sun and sky. A request by
 * landscape family picks a list entry, which is range-checked and handed to Weather; that does the
 * switching and ends in SetParticles. The fields weather and weather_old hold the state: Weather
 * leaves them equal, so Update can spot a value written straight into weather and apply it. Start
 * replaces the random lists before making its own draw, so a sunny scene starts from the reduced
 * ones.
 */
#include "battle/game/scenery/sc_weather_new.h"

#include <string>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

namespace {

using EnumWeather = sc_weather_new::EnumWeather;

void Switch(eng::ParticleSystem* p, bool on) {
  if (p) p->gameObject()->SetActive(on);
}

// The sky material of a handle, or null when it names none.
eng::AssetRef<eng::Material> SkyOf(const std::shared_ptr<ResourcesMaterial>& res) {
  if (!res) return {};
  eng::AssetRef<eng::Asset> a = res->LoadAsync();
  // static_pointer_cast does no check of its own, so the kind is tested first. An empty result
  // makes Weather leave the current skybox in place.
  if (!a || a->kind() != eng::AssetKind::Material) return {};
  return eng::AssetRef<eng::Material>(std::static_pointer_cast<eng::Material>(a.shared()));
}

// Tells the landscape builder to set the sun for the weather just applied. The builders come
// from their own component files, so the call goes by name.
bool CallSetLight(eng::Behaviour* builder) {
  if (!builder) return false;
  if (const eng::MethodInfo* m = builder->Info().FindMethod("SetLight")) m->Call(*builder, {});
  // True means a builder is present, even one without a SetLight method. Weather therefore turns
  // to the castle builder only when script_landscape is empty.
  return true;
}

}  // namespace

const std::vector<int>* sc_weather_new::FamilyList(EnumLSWeather type, bool notsunny) const {
  switch (type) {
    case EnumLSWeather::rain:
      return notsunny ? &rain_weather_notsunny : &rain_weather_random;
    case EnumLSWeather::snow:
      return notsunny ? &snow_weather_notsunny : &snow_weather_random;
    case EnumLSWeather::desert:
      return notsunny ? &desert_weather_notsunny : &desert_weather_random;
    default:
      return nullptr;
  }
}

void sc_weather_new::WeatherFromList(int value) {
  if (value < 0 || value >= kWeatherCount) {
    eng::LogWarning("weather: list entry " + std::to_string(value) + " is no weather");
    return;
  }
  Weather(static_cast<EnumWeather>(value));
}

void sc_weather_new::LandScapeWeather(EnumLSWeather type) {
  const std::vector<int>* list = FamilyList(type, false);
  if (!list) return;
  if (list->empty()) return eng::LogWarning("weather: the family's weather list is empty");
  // The upper bound is exclusive, so the draw is a valid index. Repeated entries raise the odds:
  // {0, 0, 1} gives sunny about two times in three.
  WeatherFromList((*list)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list->size())))]);
}

void sc_weather_new::LandScapeWeatherSunny(EnumLSWeather type) {
  const std::vector<int>* list = FamilyList(type, false);
  if (!list) return;
  if (list->empty()) return eng::LogWarning("weather: the family's weather list is empty");
  // Takes the first entry of the same list the random draw uses, so reordering that list changes
  // what this call applies.
  WeatherFromList(list->front());
}

void sc_weather_new::LandScapeWeatherNotsunny(EnumLSWeather type) {
  const std::vector<int>* list = FamilyList(type, true);
  if (!list) return;
  if (list->empty()) return eng::LogWarning("weather: the family's not-sunny list is empty");
  WeatherFromList((*list)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list->size())))]);
}

void sc_weather_new::Weather(EnumWeather w) {
  const int index = static_cast<int>(w);
  if (index < 0 || index >= kWeatherCount) {
    eng::LogOnce(eng::LogLevel::Warning, "weather: " + std::to_string(index) + " is no weather; kept the last one");
    // The bad value may have been written straight into weather. Copying weather_old back makes
    // the two equal again; otherwise Update would come back here on each frame.
    weather = weather_old;
    return;
  }
  eng::LogInfo("Weather");
  weather = weather_old = w;
  const auto i = static_cast<size_t>(index);
  if (eng::MeshRenderer* plane = fog.get()) {
    // The entry as it is: adding to it on each application would thicken the fog with every
    // weather change until the field is an opaque plane.
    if (i < fog_color.size())
      if (eng::AssetRef<eng::Material> m = plane->material()) m->SetColor("_TintColor", fog_color[i]);
  }
  if (eng::AudioSource* source = audio_source.get()) {
    if (i < audio_clip.size() && audio_clip[i]) source->clip = audio_clip[i];
    if (source->clip && source->isActiveAndEnabled()) source->Play();
  }
  // The four systems go off here because SetParticles returns at once for sunny and would leave
  // the previous rain or snow running.
  Switch(particle_rain.get(), false);
  Switch(particle_snow.get(), false);
  Switch(particle_storm.get(), false);
  Switch(particle_storm_snow.get(), false);
  if (!CallSetLight(script_landscape.get())) CallSetLight(script_landscape_castle.get());
  if (eng::AssetRef<eng::Material> sky = SkyOf(w == EnumWeather::rain_hight ? res_rain_mat : res_sunny_mat))
    eng::RenderSettings::skybox = sky;
  SetParticles();
}

void sc_weather_new::SetParticles() {
  // Returns before the budgets are recomputed, so under sunny both counts keep their earlier
  // values, at first the 500 of their initialisers.
  if (weather == EnumWeather::sunny) return;
  const ClassQuality* quality = sc_info_simple::current_quality.get();
  // Without a quality record the budget is 0, which makes precipitation and storms false, and the
  // four systems end up switched off.
  const int q = quality ? quality->rain_snow : 0;
  int storm_blizzard = eng::Settings::GetInt("storm_blizzard");
  // A percentage from the options; a value past it would ask for unbounded particles.
  if (storm_blizzard < 0 || storm_blizzard > 100) {
    eng::LogOnce(eng::LogLevel::Warning,
                 "weather: stored storm_blizzard " + std::to_string(storm_blizzard) + " is no percentage; clamped");
    storm_blizzard = storm_blizzard < 0 ? 0 : 100;
  }
  // With rain_snow 25 and storm_blizzard 45 the counts are 250 and 45 * 25 * 10 / 100 = 112. The
  // division has to come last: 45 / 100 on its own would already be 0.
  particle_count = q * 10;
  // A percentage of the rain budget; whole-number arithmetic truncates as the percentage says.
  particle_count_storm = storm_blizzard * q * 10 / 100;
  const bool precipitation = particle_count > 0;
  const bool storms = precipitation && quality && quality->storm && storm_blizzard >= 1;

  struct Row {
    eng::ParticleSystem* system;
    int most, rate;
    bool allowed;
  };
  Row row{nullptr, 0, 0, false};
  // Each case pairs a particle cap with an emission rate. A particle_count of 250 gives rain 125
  // at rate 250, rain_hight 250 at 500, snow 125 at 62 and snow_hight 250 at 125; a
  // particle_count_storm of 112 gives 112 at 56.
  switch (weather) {
    case EnumWeather::rain:
      row = {particle_rain.get(), particle_count / 2, particle_count, precipitation};
      break;
    case EnumWeather::rain_hight:
      row = {particle_rain.get(), particle_count, 2 * particle_count, precipitation};
      break;
    case EnumWeather::snow:
      row = {particle_snow.get(), particle_count / 2, particle_count / 4, precipitation};
      break;
    case EnumWeather::snow_hight:
      row = {particle_snow.get(), particle_count, particle_count / 2, precipitation};
      break;
    case EnumWeather::storm:
      row = {particle_storm.get(), particle_count_storm, particle_count_storm / 2, storms};
      break;
    case EnumWeather::storm_snow:
      row = {particle_storm_snow.get(), particle_count_storm, particle_count_storm / 2, storms};
      break;
    default:
      break;
  }
  eng::ParticleSystem* on = row.allowed ? row.system : nullptr;
  // The chosen system is left out, so when SetParticles is called on its own a running system gets
  // new limits without being switched off and on.
  for (eng::ParticleSystem* p : {particle_rain.get(), particle_snow.get(), particle_storm.get(), particle_storm_snow.get()})
    if (p != on) Switch(p, false);
  if (!on) return;
  on->main.maxParticles = row.most;
  on->emission.rateOverTime = eng::MinMaxCurve(static_cast<float>(row.rate));
  Switch(on, true);
}

void sc_weather_new::Start() {
  // The not-sunny lists are left alone, so LandScapeWeatherNotsunny still draws from them. A
  // family request that arrives before Start still sees the original random lists.
  if (sunny) {
    rain_weather_random = {0};
    snow_weather_random = {0};
    desert_weather_random = {0};
  }
  if (start_weather != EnumLSWeather::none) LandScapeWeather(start_weather);
}

void sc_weather_new::Update() {
  if (eng::Transform* cam = camera_transform.get()) transform()->SetPosition(cam->position());
  if (weather == EnumWeather::rain_hight) {
    // The timer advances only in rain_hight and keeps its value through other weathers. A roll
    // comes just after each 3 seconds and two in three go on to play, so thunder averages one clap
    // in about 4.5 seconds.
    thunder_timer += eng::Time::deltaTime();
    if (thunder_timer > 3) {
      thunder_timer = 0;
      // One roll in three is skipped, and with it the rest of this frame.
      if (eng::Random::Range(0, 3) == 0) return;
      eng::AudioSource* thunder = thunder_audio_source.get();
      if (thunder && !thunder_clip.empty()) {
        const auto& clip = thunder_clip[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(thunder_clip.size())))];
        if (clip) {
          thunder->clip = clip;
          thunder->Play();
        }
      }
    }
  }
  // A change held back by the early return above is still unequal on the next frame, when the
  // timer has just restarted, and is applied then.
  if (weather != weather_old) Weather(weather);
}

void sc_weather_new::Reflect(eng::TypeBuilder<sc_weather_new>& t) {
  using T = sc_weather_new;
  t.Field("sunny", &T::sunny)
      .Field("script_landscape", &T::script_landscape)
      .Field("script_landscape_castle", &T::script_landscape_castle)
      .Field("camera_transform", &T::camera_transform)
      .Field("particle_rain", &T::particle_rain)
      .Field("particle_snow", &T::particle_snow)
      .Field("particle_storm", &T::particle_storm)
      .Field("particle_storm_snow", &T::particle_storm_snow)
      .Field("fog", &T::fog)
      .Field("res_sunny_mat", &T::res_sunny_mat)
      .Field("res_rain_mat", &T::res_rain_mat)
      .Field("audio_source", &T::audio_source)
      .Field("thunder_audio_source", &T::thunder_audio_source)
      .Field("audio_clip", &T::audio_clip)
      .Field("thunder_clip", &T::thunder_clip)
      .Field("fog_color", &T::fog_color)
      .Field("rain_weather_random", &T::rain_weather_random)
      .Field("snow_weather_random", &T::snow_weather_random)
      .Field("desert_weather_random", &T::desert_weather_random)
      .Field("rain_weather_notsunny", &T::rain_weather_notsunny)
      .Field("snow_weather_notsunny", &T::snow_weather_notsunny)
      .Field("desert_weather_notsunny", &T::desert_weather_notsunny)
      .Field("weather", &T::weather)
      .Field("weather_old", &T::weather_old)
      .Field("start_weather", &T::start_weather)
      .Field("particle_count", &T::particle_count)
      .Field("particle_count_storm", &T::particle_count_storm)
      .Field("thunder_timer", &T::thunder_timer)
      .Method("LandScapeWeather", &T::LandScapeWeatherByName)
      .Method("LandScapeWeatherSunny", &T::LandScapeWeatherSunnyByName)
      .Method("LandScapeWeatherNotsunny", &T::LandScapeWeatherNotsunnyByName)
      .Method("Weather", &T::WeatherByName)
      .Method("SetParticles", &T::SetParticles);
}
ENG_DEFINE_COMPONENT(sc_weather_new)
