#pragma once
// Two earlier gates that scenes may still hold: `sc_gate_new` loses leaves and health but
// never falls, `sc_gate_old` is one gate of two pushed leaves that falls as a whole. Both
// draw a screen health bar over the gate.
#include <memory>
#include <vector>

#include "data/records/animation.h"
#include "data/records/scene.h"
#include "engine/core/object.h"

class sc_game;
class sc_fight;
namespace eng {
class AudioSource;
class Texture;
}  // namespace eng

class sc_gate_new : public eng::Behaviour {
  ENG_COMPONENT(sc_gate_new, eng::Behaviour)
 public:
  int health = 1000;
  int health_max = 1000;
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<std::shared_ptr<ClassGate>> gate;
  std::vector<eng::AssetPath> sound_crash;
  std::vector<eng::AssetRef<eng::Texture>> textures;  // bar background, fill

  void Damage(float _damage);
  void CrashGate(ClassGate& _gate);
  static void Reflect(eng::TypeBuilder<sc_gate_new>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};

class sc_gate_old : public eng::Behaviour {
  ENG_COMPONENT(sc_gate_old, eng::Behaviour)
 public:
  int health = 1000;
  int health_max = 1000;
  bool death = false;
  eng::Ref<eng::Transform> gate;
  eng::Ref<eng::Transform> gate_destoy;  // the destroyed gate, with its own sound source
  eng::Ref<eng::Transform> gate_0;
  eng::Ref<eng::Transform> gate_1;
  eng::Ref<eng::Transform> stop_ob;
  std::shared_ptr<ClassAudioClip> sound_damage = std::make_shared<ClassAudioClip>();
  std::vector<eng::AssetRef<eng::Texture>> textures;
  eng::Ref<eng::AudioSource> sound_crush;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<sc_game> script_game;
  eng::Ref<eng::Behaviour> script_fight;  // sc_fight

  void Damage(int _power, const eng::Vector3& _direction);
  void DestroyGate();
  void Open();
  static void Reflect(eng::TypeBuilder<sc_gate_old>& t);

 protected:
  void Start() override;
  void OnGUI() override;
};

// The prototypes' bar: only while health is left, a main camera exists and the anchor lies
// in front of it; the first texture in white, then the second in `fill` over the share left.
void DrawGateHealthBar(const eng::Vector3& anchor, int health, int health_max,
                       const std::vector<eng::AssetRef<eng::Texture>>& textures, const eng::Color& fill);
