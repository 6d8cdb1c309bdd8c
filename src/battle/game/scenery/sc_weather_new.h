#pragma once
// The weather of battle scenes: one of seven weathers with its particles, ambient sound, fog
// tint, sky and thunder. The landscape builders ask for a weather of their landscape's family;
// online the value arrives in the game-state stream and is applied on the next frame.
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {
class AudioClip;
class AudioSource;
class MeshRenderer;
class ParticleSystem;
}  // namespace eng
class ResourcesMaterial;

// The weather family of a landscape (the castle builder's `EnumLSWeather`; the landscape
// tables store it as an int).
enum class EnumLSWeather { rain = 0, snow = 1, desert = 2, none = 3 };

class sc_weather_new : public eng::Behaviour {
  ENG_COMPONENT(sc_weather_new, eng::Behaviour)
 public:
  enum class EnumWeather { sunny = 0, rain = 1, rain_hight = 2, snow = 3, snow_hight = 4, storm = 5, storm_snow = 6 };
  static constexpr int kWeatherCount = 7;

  bool sunny = false;  // this scene only draws sunny weathers from the landscape lists
  // The scene's landscape builder (sc_landscape or sc_ls_castle), told to set the sun.
  eng::Ref<eng::Behaviour> script_landscape;
  eng::Ref<eng::Behaviour> script_landscape_castle;
  eng::Ref<eng::Transform> camera_transform;
  eng::Ref<eng::ParticleSystem> particle_rain, particle_snow, particle_storm, particle_storm_snow;
  eng::Ref<eng::MeshRenderer> fog;  // tinted per weather
  std::shared_ptr<ResourcesMaterial> res_sunny_mat;
  std::shared_ptr<ResourcesMaterial> res_rain_mat;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::AudioSource> thunder_audio_source;
  std::vector<eng::AssetRef<eng::AudioClip>> audio_clip;  // by weather; entries may be empty
  std::vector<eng::AssetRef<eng::AudioClip>> thunder_clip;
  std::vector<eng::Color> fog_color;  // by weather
  // Weathers of each family; entry 0 is the family's sunny choice.
  std::vector<int> rain_weather_random, snow_weather_random, desert_weather_random;
  std::vector<int> rain_weather_notsunny, snow_weather_notsunny, desert_weather_notsunny;
  EnumWeather weather = EnumWeather::sunny;
  EnumWeather weather_old = EnumWeather::sunny;
  EnumLSWeather start_weather = EnumLSWeather::none;
  int particle_count = 500;
  int particle_count_storm = 500;
  float thunder_timer = 0;

  void LandScapeWeather(EnumLSWeather type);
  void LandScapeWeatherSunny(EnumLSWeather type);
  void LandScapeWeatherNotsunny(EnumLSWeather type);
  // A value outside the seven weathers is refused with a log line.
  void Weather(EnumWeather w);
  // Particle budgets from the graphics quality and "storm_blizzard"; also after the options
  // are saved.
  void SetParticles();

  static void Reflect(eng::TypeBuilder<sc_weather_new>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Twins taking ints, for calls by name (scene bindings, the landscape builders).
  void LandScapeWeatherByName(int type) { LandScapeWeather(static_cast<EnumLSWeather>(type)); }
  void LandScapeWeatherSunnyByName(int type) { LandScapeWeatherSunny(static_cast<EnumLSWeather>(type)); }
  void LandScapeWeatherNotsunnyByName(int type) { LandScapeWeatherNotsunny(static_cast<EnumLSWeather>(type)); }
  void WeatherByName(int w) { Weather(static_cast<EnumWeather>(w)); }
  // The family's list, or null for `none` and unknown families.
  const std::vector<int>* FamilyList(EnumLSWeather type, bool notsunny) const;
  // A drawn list entry as a weather; a value outside the seven is logged and dropped.
  void WeatherFromList(int value);
};
