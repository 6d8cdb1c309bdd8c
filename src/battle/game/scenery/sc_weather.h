#pragma once
// The older scene weather: a clock of hours, minutes and weekdays that fades between sky boxes
// of the times of day, moves two lights with it, tints the fog, and runs rain showers with
// thunder, flashes, rain sound, rain particles and a wet ground.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"

namespace eng {
class AudioClip;
class AudioSource;
class Light;
class Material;
class Renderer;
}  // namespace eng
class gui_label;
class sc_fog;
class sc_game;
class sc_language;

class sc_weather : public eng::Behaviour {
  ENG_COMPONENT(sc_weather, eng::Behaviour)
 public:
  enum class _Time { morning = 0, day = 1, evening = 2, night = 3 };
  // One six-sided sky picture.
  class ClassSkyBox {
    ENG_RECORD(ClassSkyBox)
   public:
    int _index = 0;
    eng::AssetRef<eng::Texture> tex_front, tex_back, tex_left, tex_right, tex_up, tex_down;
    static void Reflect(eng::TypeBuilder<ClassSkyBox>& t);
  };

  eng::AssetRef<eng::Material> sky_box;  // two slots blended by "_Blend"
  eng::Ref<eng::Renderer> ground_renderer;  // its second material shines when wet
  std::vector<eng::Color> color_thunder;
  eng::Ref<eng::Light> light_0, light_1;  // the sun, and a fill light at half its strength
  eng::GUIStyle gui_style_0;
  eng::Ref<eng::AudioSource> audio_source;  // rain
  eng::Ref<eng::AudioSource> audio_source_thunder;
  eng::AssetRef<eng::AudioClip> sound_rain;
  std::vector<eng::AssetRef<eng::AudioClip>> sound_thunder;
  eng::Ref<sc_language> language;
  eng::Ref<sc_fog> script_fog;
  eng::Ref<gui_label> label;
  _Time _time = _Time::morning;
  std::shared_ptr<ClassSkyBox> sky_box_day = std::make_shared<ClassSkyBox>();
  std::shared_ptr<ClassSkyBox> sky_box_night = std::make_shared<ClassSkyBox>();
  std::shared_ptr<ClassSkyBox> sky_box_evening = std::make_shared<ClassSkyBox>();
  std::shared_ptr<ClassSkyBox> sky_box_clouds = std::make_shared<ClassSkyBox>();
  eng::Vector3 time;  // x hour, y minute, z weekday
  float time_speed = 0;  // game minutes per real second
  int rain_probability = 50;  // percent at each full hour
  float blend = 0;
  float blend_max = 1;
  float blend_speed = 0.1f;
  float light_strength = 0;
  float light_str_max = 0;
  float light_str_day = 0.3f;
  float light_str_night = 0;
  float light_str_morning = 0.2f;
  float light_str_evening = 0.2f;
  float light_str_clouds = 0.2f;
  bool rain = false;
  bool thunder = false;
  bool thunder_light = false;
  bool re_time = false;
  bool sound_play = false;
  float timer = 0;
  float rain_timer = 0;
  float rain_timer_max = 2;
  float rain_wait_timer = 0;
  float rain_wtm = 5;  // shower length, seconds
  int tl_speed = 100;
  int index = 0;  // the box last loaded into a slot
  int rain_particles = 100;
  int ground = 2;  // 0 steady, 1 wetting, 2 drying
  float ground_color = 250;
  float tls_random = 0.3f;
  float tls_defuze = 0.3f;
  float rain_volume = 0.5f;
  eng::Color thunder_color_random;
  eng::Color color_defuze;
  eng::Ref<eng::Transform> rain_ob, camera_ob;
  eng::Ref<sc_game> script_game;

  void SetTime(float hour, float minute, float weekday);
  void NextTime();
  void TimeLimits();
  void TimeBlend();
  void SetSkyBox(const std::shared_ptr<ClassSkyBox>& box);
  void SetSkyBox1(const std::shared_ptr<ClassSkyBox>& box);
  void SetSkyBox2(const std::shared_ptr<ClassSkyBox>& box);
  void ActivateRain();
  void Rain();
  void SaveTime();
  void StopSound(bool activate);
  void DrawText(float x, float y, const std::string& text, const eng::GUIStyle& style);

  static void Reflect(eng::TypeBuilder<sc_weather>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Period {
    _Time time;
    std::shared_ptr<ClassSkyBox> box;
    float strength;
  };
  // The period of an hour; `wrap_night` adds the small hours 1..3 and 24 to the night.
  bool PeriodOf(float hour, bool wrap_night, Period* out) const;
  void LoadSlot(const std::shared_ptr<ClassSkyBox>& box, const char* suffix);
  void SetGroundShine(float c);
  void RainStep(float dt);
  void ThunderStep(float dt);
  void StartThunder();
  bool IsShown(const std::shared_ptr<ClassSkyBox>& box) const;

  bool rain_sound_stopped_ = false;  // by StopSound, to play again on release
  bool flash_rising_ = false;  // a flash heads for its colour, else back to the plain sky
  float flash_sun_target_ = 0;
};
