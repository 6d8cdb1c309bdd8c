#pragma once
// The sounds of an object a soldier carries (a town walker's instrument, a mug): played on
// request by the walker's AI and by conversations.
#include <memory>
#include <vector>

#include "data/records/animation.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

class sc_take_object : public eng::Behaviour {
  ENG_COMPONENT(sc_take_object, eng::Behaviour)
 public:
  eng::Ref<eng::AudioSource> audio_source;     // template
  std::vector<std::shared_ptr<ClassAudio>> sound;  // template

  // Plays entry n of `sound`, or a random one for -1; anything else outside the list, or no
  // source, plays nothing. Carried by a soldier, it is as quiet as he is.
  void PlaySound(int n);

  static void Reflect(eng::TypeBuilder<sc_take_object>& t);
};
