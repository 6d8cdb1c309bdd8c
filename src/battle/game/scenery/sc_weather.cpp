/*
 * Drives clock, sky, light and showers from one Update. The clock steps NextTime, which calls
 * TimeLimits at each new hour to pick a sky box and light level; Update then moves blend and
 * light_strength towards blend_max and light_str_max. A shower begun by Rain runs in RainStep, and
 * its thunder in ThunderStep. Start has to come first, as it sets the time_speed and blend_speed
 * that the timers and fades depend on.
 */
#include "battle/game/scenery/sc_weather.h"

#include <cmath>

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_fog.h"
#include "battle/game/scenery/sky_colors.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/io/settings.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

namespace {

// A stored number the menus may have written as an int or a float.
float StoredNumber(const char* key, float def) {
  // The int reading is the default of the float reading, so either kind is found. With neither
  // stored, the default loses its fraction: 2.5 would give 2.
  return eng::Settings::GetFloat(key, static_cast<float>(eng::Settings::GetInt(key, static_cast<int>(def))));
}

}  // namespace

// ---- clock ----

bool sc_weather::PeriodOf(float h, bool wrap_night, Period* out) const {
  // An hour on a border goes to the later period: 9 is day, not morning. Hour 0 has no period, nor
  // without wrap_night do 24 and 1 to 3; the result is then false and *out stays untouched.
  if (h >= 4 && h < 9)
    *out = {_Time::morning, sky_box_day, light_str_morning};
  else if (h >= 9 && h < 16)
    *out = {_Time::day, sky_box_day, light_str_day};
  else if (h >= 16 && h < 21)
    *out = {_Time::evening, sky_box_evening, light_str_evening};
  else if (wrap_night ? ((h >= 21 && h <= 24) || (h >= 1 && h < 4)) : (h >= 21 && h < 24))
    *out = {_Time::night, sky_box_night, light_str_night};
  else
    return false;
  return true;
}

// Jumps without a fade: blend and its goal go to 0 so that slot 1 shows alone, and the light
// starts at its goal. An hour without a period, such as 0, keeps the sky and _time, and the fog is
// set from that old _time.
void sc_weather::SetTime(float hour, float minute, float weekday) {
  time = {hour, minute, weekday};
  Period p;
  if (PeriodOf(hour, true, &p)) {
    _time = p.time;
    blend = blend_max = 0;
    light_strength = light_str_max = p.strength;
    SetSkyBox1(p.box);
  }
  if (sc_fog* fog = script_fog.get()) fog->SetColor(static_cast<int>(_time));
}

void sc_weather::NextTime() {
  time.y += 1;
  if (time.y > 60) {
    time.y = 0;
    time.x += 1;
    TimeLimits();
  }
  if (time.x > 24) {
    time.z += 1;
    time.x = 1;
  }
  if (time.z > 6) time.z = 0;
}

// Hours 24 and 1 to 3 give no period here, so the night begun at 21 stays until 4. A box that
// SetSkyBox passed over because a fade was running is tried again at the next hour that has a
// period, since IsShown still says no.
void sc_weather::TimeLimits() {
  Period p;
  if (PeriodOf(time.x, false, &p)) {
    if (_time != p.time) {
      _time = p.time;
      TimeBlend();
    }
    // Showers keep their clouds, except at night.
    if (!IsShown(p.box) && (!rain || p.time == _Time::night)) {
      light_str_max = p.strength;
      SetSkyBox(p.box);
    }
  }
  if ((blend == 0 || blend == 1) && !rain && eng::Random::Range(0, 100) < rain_probability) Rain();
}

void sc_weather::TimeBlend() {
  if (sc_fog* fog = script_fog.get()) fog->BlendColor(static_cast<int>(_time), blend_speed);
}

// ---- sky ----

bool sc_weather::IsShown(const std::shared_ptr<ClassSkyBox>& box) const { return box && box->_index == index; }

// index names the box last loaded into either slot. Boxes are told apart by _index alone, so two
// with the same number count as one sky.
void sc_weather::LoadSlot(const std::shared_ptr<ClassSkyBox>& box, const char* suffix) {
  if (!box) return;
  if (eng::Material* m = sky_box.get()) {
    const std::string s = suffix;
    m->SetTexture("_FrontTex" + s, box->tex_front);
    m->SetTexture("_BackTex" + s, box->tex_back);
    m->SetTexture("_LeftTex" + s, box->tex_left);
    m->SetTexture("_RightTex" + s, box->tex_right);
    m->SetTexture("_UpTex" + s, box->tex_up);
    m->SetTexture("_DownTex" + s, box->tex_down);
  }
  index = box->_index;
}

void sc_weather::SetSkyBox1(const std::shared_ptr<ClassSkyBox>& box) { LoadSlot(box, "1"); }
void sc_weather::SetSkyBox2(const std::shared_ptr<ClassSkyBox>& box) { LoadSlot(box, "2"); }

// The new box goes into the slot that blend hides, slot 2 at 0 and slot 1 at 1, and blend_max then
// starts the fade. The exact comparisons work because Update's MoveTowards ends right on 0 or 1.
void sc_weather::SetSkyBox(const std::shared_ptr<ClassSkyBox>& box) {
  re_time = false;
  if (!box || box->_index == index) return;
  // A fade under way finishes first.
  if (blend == 0) {
    blend_max = 1;
    SetSkyBox2(box);
  } else if (blend == 1) {
    blend_max = 0;
    SetSkyBox1(box);
  }
}

// ---- showers ----

void sc_weather::Rain() {
  if (eng::AudioSource* s = audio_source.get()) {
    s->SetVolume(0);
    s->clip = sound_rain;
    if (s->clip && s->isActiveAndEnabled()) s->Play();
  }
  // Counted from the first clouds, not the first drops: at time_speed 1 the shower starts to end
  // after 120 to 240 seconds, and the first 60 only cloud the sky over.
  rain_wtm = eng::Random::Range(120 / time_speed, 240 / time_speed);
  rain = true;
}

// Starts in mid-shower: the ground is wet at once, and the wait timer stands at the end of the
// clouding time, so the next RainStep brings the rain. The clouds go into slot 1, which shows
// alone only at blend 0, as SetTime leaves it.
void sc_weather::ActivateRain() {
  Rain();
  SetGroundShine(ground_color = 1);
  rain_wait_timer = 60 / time_speed;
  if (_time != _Time::night) {
    light_strength = light_str_max = light_str_clouds;
    SetSkyBox1(sky_box_clouds);
  }
}

void sc_weather::SetGroundShine(float c) {
  eng::Renderer* r = ground_renderer.get();
  if (!r) return;
  std::vector<eng::AssetRef<eng::Material>> m = r->materials();
  if (m.size() > 1 && m[1]) m[1]->SetColor("_SpecColor", eng::Color(c, c, c, 1));
}

// Clips 0, 3 and 5 come with a flash, the others only sound; a shorter list never draws the higher
// numbers. The flash depends on the sound: with no clip playing, ThunderStep finds the sky still
// plain in its first step and ends the thunder.
void sc_weather::StartThunder() {
  if (sound_thunder.empty()) return;
  const int d = eng::Random::Range(0, static_cast<int>(sound_thunder.size()));
  thunder = true;
  if (eng::AudioSource* s = audio_source_thunder.get()) {
    if (const auto& clip = sound_thunder[static_cast<size_t>(d)]) {
      s->clip = clip;
      s->Play();
    }
  }
  if ((d == 0 || d == 3 || d == 5) && !color_thunder.empty()) {
    thunder_light = true;
    flash_rising_ = true;
    thunder_color_random = color_thunder[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(color_thunder.size())))];
    tls_random = light_strength + eng::Random::Range(0.1f, 0.5f);
    tls_defuze = light_strength;
    flash_sun_target_ = tls_random;
    tl_speed = eng::Random::Range(30, 300);
  }
}

void sc_weather::ThunderStep(float dt) {
  eng::Material* sky = sky_box.get();
  const eng::AudioSource* s = audio_source_thunder.get();
  const bool sounding = s && s->isPlaying();
  eng::Color now = sky ? sky->GetColor("_Color") : color_defuze;
  // Both must hold, so a flash still lit when the roll ends is first led back to the plain colour.
  if (!sounding && sky::Reached(now, color_defuze)) {
    if (sky) sky->SetColor("_Color", color_defuze);
    thunder = thunder_light = false;
    return;
  }
  if (!thunder_light) return;
  const eng::Color& aim = flash_rising_ ? thunder_color_random : color_defuze;
  now = eng::Color::Lerp(now, aim, dt * static_cast<float>(tl_speed));
  if (sky::Reached(now, aim)) {
    now = aim;
    if (flash_rising_) {
      flash_rising_ = false;
      flash_sun_target_ = tls_defuze;
    } else if (!color_thunder.empty()) {
      // Back at the plain sky: flicker again until the roll has ended.
      flash_rising_ = true;
      thunder_color_random =
          color_thunder[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(color_thunder.size())))];
    }
  }
  if (sky) sky->SetColor("_Color", now);
  // Update has already set the lights this frame, so this shows in the next one. After the
  // thunder, Update draws light_strength back to light_str_max.
  light_strength = eng::Mathf::Lerp(light_strength, flash_sun_target_, dt * static_cast<float>(tl_speed) * 10);
}

void sc_weather::RainStep(float dt) {
  eng::Transform* rain_t = rain_ob.get();
  if (rain_t && camera_ob) rain_t->SetPosition(camera_ob->position() + eng::Vector3(0, 10, 0));
  rain_wait_timer += dt;
  const bool night = _time == _Time::night;
  // Asked again each frame until the clouds are loaded, since SetSkyBox does nothing while another
  // fade runs.
  if (!night && !IsShown(sky_box_clouds)) {
    light_str_max = light_str_clouds;
    SetSkyBox(sky_box_clouds);
  }
  eng::AudioSource* sound = audio_source.get();
  // The clouds gather for 60 game minutes first: 60 seconds at time_speed 1, 30 at 2.
  if (rain_wait_timer > 60 / time_speed) {
    if (rain_t && !rain_t->gameObject()->activeSelf() && rain_particles > 0) rain_t->gameObject()->SetActive(true);
    ground = 1;
    if (rain_wait_timer < rain_wtm) {
      if (sound) sound->SetVolume(std::fmin(sound->volume + 0.1f * dt, rain_volume));
      rain_timer += dt;
      // Each wait is a new whole number of seconds, and about half of them bring thunder, unless
      // one is still rolling.
      if (rain_timer > rain_timer_max) {
        rain_timer = 0;
        rain_timer_max = static_cast<float>(eng::Random::Range(0, 5));
        if (eng::Random::Range(0, 100) < 50 && !thunder) StartThunder();
      }
    }
  }
  if (thunder) ThunderStep(dt);
  // The end waits for the thunder, as ThunderStep runs only from here: clearing rain earlier would
  // freeze the sky in mid-flash. The sound then falls by 0.1 a second, about 2 seconds from 0.2;
  // without an audio source the shower ends at once.
  if (rain_wait_timer > rain_wtm && !thunder) {
    if (sound) sound->SetVolume(sound->volume - 0.1f * dt);
    if (!sound || sound->volume <= 0) {
      if (rain_t) rain_t->gameObject()->SetActive(false);
      rain_wait_timer = 0;
      re_time = true;
      ground = 2;
      // The clouds stay up until TimeLimits puts the period's own box back at a later hour.
      rain = false;
    }
  }
}

// ---- frame ----

void sc_weather::Start() {
  rain_probability = 0;
  eng::Settings::SetInt("rain_volume", 20);
  time_speed = StoredNumber("time_speed", 1);
  // Every shower timer divides by it: a stopped or broken clock would make them endless.
  if (!(time_speed > 0) || !std::isfinite(time_speed)) {
    eng::LogWarning("day and night: stored time_speed is not above 0; 1 used");
    time_speed = 1;
  }
  rain_wtm = StoredNumber("rain_wtm", rain_wtm);
  if (eng::Settings::HasKey("rain_particles")) {
    int level = eng::Settings::GetInt("rain_particles");
    if (level < 0 || level > 100) {
      eng::LogWarning("day and night: stored rain_particles " + std::to_string(level) + " is no level; clamped");
      level = level < 0 ? 0 : 100;
    }
    // Levels 0 to 100 become 0 to 1000 particles, used both as the cap and as the rate per second;
    // at 0 RainStep never turns the rain object on.
    rain_particles = level * 10;
  }
  rain_volume = static_cast<float>(eng::Settings::GetInt("rain_volume")) * 0.01f;
  if (eng::AudioSource* s = audio_source.get()) s->SetVolume(rain_volume);
  if (eng::AudioSource* s = audio_source_thunder.get()) s->SetVolume(rain_volume);

  // Written before they are read below: the scene opens dry at 12:00 on weekday 0, whatever
  // SaveTime stored earlier.
  eng::Settings::SetInt("time_x", 12);
  eng::Settings::SetInt("time_y", 0);
  eng::Settings::SetInt("time_z", 0);
  eng::Settings::SetInt("rain", 0);

  if (eng::Object* cam = eng::Object::Find("Camera")) camera_ob = &cam->transform();
  if (eng::Transform* r = transform()->Find("Rain")) {
    rain_ob = r;
    if (auto* p = r->gameObject()->GetComponent<eng::ParticleSystem>()) {
      p->main.maxParticles = rain_particles;
      p->emission.rateOverTime = eng::MinMaxCurve(static_cast<float>(rain_particles));
    }
  }

  eng::RenderSettings::skybox = sky_box;
  eng::RenderSettings::fogStartDistance = 0.1f;
  // The plain sky colour that each flash returns to, so it has to be read before any thunder tints
  // the material.
  if (sky_box) color_defuze = sky_box->GetColor("_Color");
  // A full sky fade takes 100 / time_speed seconds: 100 at speed 1, 50 at speed 2.
  blend_speed = time_speed / 100;
  SetSkyBox1(sky_box_day);
  SetSkyBox2(sky_box_evening);
  light_str_max = light_str_day;

  SetTime(static_cast<float>(eng::Settings::GetInt("time_x")), static_cast<float>(eng::Settings::GetInt("time_y")),
          static_cast<float>(eng::Settings::GetInt("time_z")));
  if (eng::Settings::GetInt("rain") == 1) ActivateRain();
  if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
}

void sc_weather::Update() {
  const float dt = eng::Time::deltaTime();
  if (ground_renderer) {
    if (ground == 2) {
      // A fixed amount per frame: drying from 1 to 0 takes about 1000 frames at any frame rate.
      ground_color -= 0.001f;
      if (ground_color <= 0) {
        ground_color = 0;
        ground = 0;
      }
    } else if (ground == 1) {
      ground_color = std::fmin(ground_color + 0.001f, 1);
    }
    SetGroundShine(ground_color);
  }
  timer += dt * time_speed;
  if (timer >= 1) {
    NextTime();
    timer = 0;
  }
  if (eng::Material* sky = sky_box.get()) sky->SetFloat("_Blend", blend);
  blend = eng::Mathf::Clamp01(eng::Mathf::MoveTowards(blend, blend_max, dt * blend_speed));
  light_strength = eng::Mathf::Clamp01(eng::Mathf::MoveTowards(light_strength, light_str_max, dt * blend_speed));
  if (eng::Light* l = light_0.get()) l->intensity = light_strength;
  if (eng::Light* l = light_1.get()) l->intensity = light_strength * 0.5f;
  if (rain) RainStep(dt);
}

// True pauses the weather, false releases it; while disabled, Update no longer moves clock, fades
// or shower. sound_play marks that the rain was cut off here, so a release without such a stop
// plays nothing. Thunder is not resumed: ThunderStep finds it silent and only finishes its flash.
void sc_weather::StopSound(bool activate) {
  SetEnabled(!activate);
  eng::AudioSource* s = audio_source.get();
  if (activate) {
    if (s && s->isPlaying()) {
      s->Stop();
      sound_play = true;
    }
    if (eng::AudioSource* t = audio_source_thunder.get()) t->Stop();
  } else if (sound_play) {
    sound_play = false;
    if (s && s->clip && s->isActiveAndEnabled()) s->Play();
  }
}

void sc_weather::SaveTime() {
  eng::Settings::SetInt("time_x", static_cast<int>(time.x));
  eng::Settings::SetInt("time_y", static_cast<int>(time.y));
  eng::Settings::SetInt("time_z", static_cast<int>(time.z));
  eng::Settings::SetFloat("rain_wtm", rain_wtm);
  eng::Settings::SetInt("rain", rain ? 1 : 0);
}

// Black first, then white two pixels right and down, which leaves a dark edge at the upper left.
// The style is copied so that the caller's colour stays.
void sc_weather::DrawText(float x, float y, const std::string& text, const eng::GUIStyle& style) {
  eng::GUIStyle s = style;
  s.normal.textColor = eng::Color::black();
  eng::GUI::Label(eng::Rect(x, y, 100, 100), text, s);
  s.normal.textColor = eng::Color::white();
  eng::GUI::Label(eng::Rect(x + 2, y + 2, 100, 100), text, s);
}

// ---- fields ----

void sc_weather::ClassSkyBox::Reflect(eng::TypeBuilder<ClassSkyBox>& t) {
  using T = ClassSkyBox;
  t.Field("_index", &T::_index)
      .Field("tex_front", &T::tex_front)
      .Field("tex_back", &T::tex_back)
      .Field("tex_left", &T::tex_left)
      .Field("tex_right", &T::tex_right)
      .Field("tex_up", &T::tex_up)
      .Field("tex_down", &T::tex_down);
}
ENG_DEFINE_RECORD(sc_weather::ClassSkyBox)

void sc_weather::Reflect(eng::TypeBuilder<sc_weather>& t) {
  using T = sc_weather;
  // flash_rising_ and flash_sun_target_ are not registered; StartThunder sets both whenever it
  // sets thunder_light.
  t.Field("sky_box", &T::sky_box)
      .Field("ground_renderer", &T::ground_renderer)
      .Field("color_thunder", &T::color_thunder)
      .Field("light_0", &T::light_0)
      .Field("light_1", &T::light_1)
      .Field("gui_style_0", &T::gui_style_0)
      .Field("audio_source", &T::audio_source)
      .Field("audio_source_thunder", &T::audio_source_thunder)
      .Field("sound_rain", &T::sound_rain)
      .Field("sound_thunder", &T::sound_thunder)
      .Field("language", &T::language)
      .Field("script_fog", &T::script_fog)
      .Field("label", &T::label)
      .Field("_time", &T::_time)
      .Field("sky_box_day", &T::sky_box_day)
      .Field("sky_box_night", &T::sky_box_night)
      .Field("sky_box_evening", &T::sky_box_evening)
      .Field("sky_box_clouds", &T::sky_box_clouds)
      .Field("time", &T::time)
      .Field("time_speed", &T::time_speed)
      .Field("rain_probability", &T::rain_probability)
      .Field("blend", &T::blend)
      .Field("blend_max", &T::blend_max)
      .Field("blend_speed", &T::blend_speed)
      .Field("light_strength", &T::light_strength)
      .Field("light_str_max", &T::light_str_max)
      .Field("light_str_day", &T::light_str_day)
      .Field("light_str_night", &T::light_str_night)
      .Field("light_str_morning", &T::light_str_morning)
      .Field("light_str_evening", &T::light_str_evening)
      .Field("light_str_clouds", &T::light_str_clouds)
      .Field("rain", &T::rain)
      .Field("thunder", &T::thunder)
      .Field("thunder_light", &T::thunder_light)
      .Field("re_time", &T::re_time)
      .Field("sound_play", &T::sound_play)
      .Field("timer", &T::timer)
      .Field("rain_timer", &T::rain_timer)
      .Field("rain_timer_max", &T::rain_timer_max)
      .Field("rain_wait_timer", &T::rain_wait_timer)
      .Field("rain_wtm", &T::rain_wtm)
      .Field("tl_speed", &T::tl_speed)
      .Field("index", &T::index)
      .Field("rain_particles", &T::rain_particles)
      .Field("ground", &T::ground)
      .Field("ground_color", &T::ground_color)
      .Field("tls_random", &T::tls_random)
      .Field("tls_defuze", &T::tls_defuze)
      .Field("rain_volume", &T::rain_volume)
      .Field("thunder_color_random", &T::thunder_color_random)
      .Field("color_defuze", &T::color_defuze)
      .Field("rain_ob", &T::rain_ob)
      .Field("camera_ob", &T::camera_ob)
      .Field("script_game", &T::script_game)
      .Method("SetTime", &T::SetTime)
      .Method("NextTime", &T::NextTime)
      .Method("TimeLimits", &T::TimeLimits)
      .Method("TimeBlend", &T::TimeBlend)
      .Method("ActivateRain", &T::ActivateRain)
      .Method("Rain", &T::Rain)
      .Method("SaveTime", &T::SaveTime)
      .Method("StopSound", &T::StopSound);
}
ENG_DEFINE_COMPONENT(sc_weather)
