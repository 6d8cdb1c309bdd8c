#pragma once
// An explosion is two objects: one deals damage by distance to the soldiers around it, once,
// the other plays its sight and sound and clears itself away.
#include <memory>
#include <vector>

#include "data/records/animation.h"
#include "engine/anim/curve.h"
#include "engine/core/object.h"

class sc_game;
namespace eng {
class AudioSource;
}  // namespace eng

// The damage of a burst, once at its start: every soldier within `radius` takes `damage`
// times the curve at his relative distance; then the object goes.
class sc_explosion : public eng::Behaviour {
  ENG_COMPONENT(sc_explosion, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  int radius = 30;
  int damage = 10000;
  eng::AnimationCurve curve_damage;

  static void Reflect(eng::TypeBuilder<sc_explosion>& t);

 protected:
  void Start() override;
};

// The sight and sound of a burst: one sound at random, then the object clears itself.
class sc_explosion_effect : public eng::Behaviour {
  ENG_COMPONENT(sc_explosion_effect, eng::Behaviour)
 public:
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<std::shared_ptr<ClassAudio>> sound_explosion;
  float destroy_timer = 5;

  static void Reflect(eng::TypeBuilder<sc_explosion_effect>& t);

 protected:
  void Start() override;
};
