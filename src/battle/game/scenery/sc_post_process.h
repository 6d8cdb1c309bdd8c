#pragma once
// The screen post-process settings the landscape builders set: only the bloom threshold,
// which a drawing pass with bloom reads. The landscape builders' shared steps live here too.
#include "engine/core/object.h"

class sc_game;

class sc_post_process : public eng::Behaviour {
  ENG_COMPONENT(sc_post_process, eng::Behaviour)
 public:
  float bloom_threshold = 0.365f;
  // On exactly when the graphics level allows it ("post_process") and the player wants it
  // ("postprocessing"), both stored 1.
  void Activate();
  static void Reflect(eng::TypeBuilder<sc_post_process>& t);
};

namespace landscape_steps {

// Asks the weather for one that suits the family, as the stored "weather" says (always the
// family's random choice in campaign battles), then sets the bloom threshold.
void ChooseWeather(const sc_game* game, eng::Behaviour* weather, int weather_type, sc_post_process* post);
// The weather's current value (sc_weather_new.weather); sunny (0) without one.
int CurrentWeather(const eng::Behaviour* weather);
// A whole-number or boolean field of another component read by name; `fallback` if absent.
int ReadIntField(const eng::Component* c, const char* field, int fallback);
// Two landscapes in three have trees where the graphics quality allows them.
bool DrawTrees();

}  // namespace landscape_steps
