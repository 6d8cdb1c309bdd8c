#pragma once
// The menu scene's effects: the sun's shadows, the flickering camp fire and its light, and
// the snow, as the chosen graphics level allows them; F5 switches full screen.
#include "engine/core/object.h"

class ClassQuality;
class sc_post_process;
namespace eng {
class Light;
class ParticleSystem;
}  // namespace eng

class sc_menu_controll : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_controll, eng::Behaviour)
 public:
  eng::Ref<sc_post_process> post_process;
  eng::Ref<eng::Light> direction_light;
  eng::Ref<eng::Light> fire_light;
  eng::Ref<eng::ParticleSystem> particle_snow;
  eng::Ref<eng::Object> fire;
  int max_particles = 8;
  float target_light_intensity = 0;
  float timer_light_intensity = 0;

  void Update() override;
  // The effects a graphics level allows: shadows with the player's "shadows", the fire and
  // the snow with rain_snow >= 1 (at most max_particles x rain_snow flakes, rain_snow x
  // (max_particles / 2) a second), the fire light with post_process.
  void SetQuality(const ClassQuality& q);
  static void Reflect(eng::TypeBuilder<sc_menu_controll>& t);
};

// F5: a window goes full screen at the screen's resolution, full screen goes to 1280 x 720.
class FullScreenOption : public eng::Behaviour {
  ENG_COMPONENT(FullScreenOption, eng::Behaviour)
 public:
  void Update() override;
  static void Reflect(eng::TypeBuilder<FullScreenOption>&) {}
};
