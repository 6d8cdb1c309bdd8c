#pragma once
// A scene sound chosen at random: at start plays one entry of its list on its object's audio
// source, at the entry's volume.
#include <memory>
#include <vector>

#include "data/records/animation.h"
#include "engine/core/object.h"

class sc_random_sound : public eng::Behaviour {
  ENG_COMPONENT(sc_random_sound, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassAudio>> sounds;

  static void Reflect(eng::TypeBuilder<sc_random_sound>& t);

 protected:
  // No source, an empty list or an empty entry plays nothing.
  void Start() override;
};
