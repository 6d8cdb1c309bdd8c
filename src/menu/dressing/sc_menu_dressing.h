#pragma once
// What keeps the menu and the scenes alive: the background camera that drifts forward and
// loops over a 200-unit stretch, or sways from side to side; the endless ground that slides
// under it by recycling blocks; trees that turn to a random heading; and the music player
// that plays a scene's tracks shuffled with a pause between them.
#include <memory>
#include <random>
#include <vector>

#include "engine/core/object.h"

class ClassAudio;
class ClassAudioArray;
class ClassListInt;
namespace eng {
class AudioSource;
}

// Drifts along world z and jumps back 200 units past 200.
class sc_menu_camera : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_camera, eng::Behaviour)
 public:
  float speed = 5;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_camera>& t);
};

// Sways its yaw by offset degrees around the heading it started with.
class sc_menu_camera2 : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_camera2, eng::Behaviour)
 public:
  bool animate = true;
  float start_angle = 0;
  float offset = 15;
  float speed = 0.2f;  // factor of the game time inside the sine
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_camera2>& t);
};

// Slides back along z; the ground and the blocks under it are put ahead again once they
// reach z -50 (the blocks belong to a 200-unit strip ending at 150).
class sc_menu_location : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_location, eng::Behaviour)
 public:
  float speed = 10;
  std::vector<eng::Ref<eng::Transform>> block;
  eng::Ref<eng::Transform> ground;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_location>& t);
};

// Turns its tree to a random heading once each time it is enabled, then disables itself.
class rRotate_V1_Trees : public eng::Behaviour {
  ENG_COMPONENT(rRotate_V1_Trees, eng::Behaviour)
 public:
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<rRotate_V1_Trees>&) {}
};
class rRotate_V2_Trees : public eng::Behaviour {
  ENG_COMPONENT(rRotate_V2_Trees, eng::Behaviour)
 public:
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<rRotate_V2_Trees>&) {}
};
class rRotate_V3_Trees : public eng::Behaviour {
  ENG_COMPONENT(rRotate_V3_Trees, eng::Behaviour)
 public:
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<rRotate_V3_Trees>&) {}
};

enum class EnumMusicType { GlobalMap = 0, Battle = 1 };

// One per scene: plays the tracks of its type in random order, each once per cycle, with
// time_rate seconds of silence before each (so the first starts 10 s after the scene).
class musicScript : public eng::Behaviour {
  ENG_COMPONENT(musicScript, eng::Behaviour)
 public:
  // The music volume 0..1 shared by every player; the options window moves it.
  static inline float volume = 0.5f;

  EnumMusicType type = EnumMusicType::GlobalMap;
  std::shared_ptr<ClassAudio> current_music;  // before the first track: volume 0.5
  std::vector<std::shared_ptr<ClassAudioArray>> music;  // by music type
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<std::shared_ptr<ClassListInt>> music_list;  // by type: tracks not yet played this cycle
  float time_rate = 10;
  float timer = 0;

  musicScript();
  void Start() override;
  void Update() override;
  // Refills the cycle list of `_type` with every track of that type.
  void AddToList(EnumMusicType _type);
  void PlayMusic();
  static void Reflect(eng::TypeBuilder<musicScript>& t);

 private:
  ClassListInt* CycleList(EnumMusicType _type);
  const ClassAudioArray* Tracks(EnumMusicType _type) const;
  // The shuffle draws from its own generator: whether a sound device plays the tracks out
  // must not move the game's seeded random stream.
  std::minstd_rand shuffle_{std::random_device{}()};
};
