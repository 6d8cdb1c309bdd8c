/*
 * Drives the menu scene's effects and the F5 full screen switch. Update moves the fire light's
 * intensity toward a random target that is redrawn a little over every 0.2 seconds, while
 * SetQuality applies one graphics level when called. Both work on the fire light: SetQuality turns
 * it on or off, and Update changes only its brightness.
 */
#include "menu/options/sc_menu_controll.h"

#include "battle/game/scenery/sc_post_process.h"
#include "data/records/battle.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/math/mathf.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "engine/window/window.h"

void sc_menu_controll::Update() {
  timer_light_intensity += eng::Time::deltaTime();
  if (timer_light_intensity > 0.2f) {
    target_light_intensity = eng::Random::Range(0.0f, 3.0f);
    timer_light_intensity = 0;
  }
  // Each frame closes part of the gap, about a sixth at 60 frames a second, so the light glides to
  // its target instead of jumping.
  if (eng::Light* l = fire_light.get())
    l->intensity = eng::Mathf::Lerp(l->intensity, target_light_intensity, 10 * eng::Time::deltaTime());
}

void sc_menu_controll::SetQuality(const ClassQuality& q) {
  if (eng::Light* sun = direction_light.get())
    sun->shadows = q.shadows && eng::Settings::GetInt("shadows") == 1 ? eng::LightShadows::Hard : eng::LightShadows::None;
  if (sc_post_process* post = post_process.get()) post->Activate();
  if (eng::Object* f = fire.get()) f->SetActive(q.rain_snow >= 1);
  if (eng::Light* l = fire_light.get()) l->SetEnabled(q.post_process);
  if (eng::ParticleSystem* snow = particle_snow.get()) {
    if (q.rain_snow >= 1) {
      snow->gameObject()->SetActive(true);
      snow->main.maxParticles = max_particles * q.rain_snow;
      // The halving is an integer division done first: max_particles 8 with rain_snow 2 gives 8
      // flakes a second, and so would 9.
      snow->emission.rateOverTime = eng::MinMaxCurve(static_cast<float>(q.rain_snow * (max_particles / 2)));
      // Snow that is already falling is not started again when the level changes.
      if (!snow->isPlaying()) snow->Play();
    } else {
      snow->gameObject()->SetActive(false);
    }
  }
}

void FullScreenOption::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::F5)) return;
  if (!eng::Window::fullScreen()) {
    const eng::Window::Resolution r = eng::Window::currentResolution();
    eng::Window::SetResolution(r.width, r.height, true);
  } else {
    eng::Window::SetResolution(1280, 720, false);
  }
}

void sc_menu_controll::Reflect(eng::TypeBuilder<sc_menu_controll>& t) {
  using T = sc_menu_controll;
  // The light's target and timer are left out: they are running state that starts from the
  // defaults in the class.
  t.Field("post_process", &T::post_process)
      .Field("direction_light", &T::direction_light)
      .Field("fire_light", &T::fire_light)
      .Field("particle_snow", &T::particle_snow)
      .Field("fire", &T::fire)
      .Field("max_particles", &T::max_particles);
}
ENG_DEFINE_COMPONENT(sc_menu_controll)
ENG_DEFINE_COMPONENT(FullScreenOption)
