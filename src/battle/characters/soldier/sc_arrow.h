#pragma once
// A pooled projectile: arrow, bolt, javelin, dart, thrown axe or tower shot. It flies under
// gravity testing its path with one ray a frame, harms the soldier, shield or horse it
// hits (unless it is another machine's harmless copy), sticks or vanishes, and goes back
// to its kind's pool in the battle manager at the end of its life.
#include <vector>

#include "data/records/animation.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_man;
namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

enum class EnumProjectile { none = -1, arrow = 0, bolt = 1, bolt_big = 2, stone = 3, fire_stone = 4, javelin = 5, dart = 6, axe = 7 };

class sc_arrow : public eng::Behaviour {
  ENG_COMPONENT(sc_arrow, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> script_man;  // the shooter; none for tower shots and copies
  std::vector<eng::AssetPath> sound_round_hit;
  std::shared_ptr<ClassAudioClip> sound_fly = std::make_shared<ClassAudioClip>();
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::Transform> root;         // the whole visual, hidden until the first frame of flight
  eng::Ref<eng::Transform> transform_0;  // in flight
  eng::Ref<eng::Transform> transform_1;  // after a hit
  eng::Ref<eng::Transform> transform_2;  // stuck in a body (optional)
  EnumProjectile projectile = EnumProjectile::arrow;
  float deactivate_timer = 10;
  float speed = 100;
  int power = 10;
  bool fake = false;
  bool activate = true;
  eng::Vector3 rotate_axis;
  float rotate_speed = 500;
  eng::RaycastHit ray_cast_hit;
  bool ray_cast = false;
  bool activate_visual = false;
  eng::Vector3 velocity;
  float d_timer = 0;
  float DeltaTime = 0;

  void SetVelocity();
  void ActivateVisual(bool on);
  void DeActivate();
  void PlaySound(const eng::AssetRef<eng::AudioClip>& clip, float volume, bool loop);
  void StopSound();
  void DisableAudioSource();
  // What a horse takes from a projectile of that power: a head hit counts three times, then
  // half of it in whole numbers.
  static int HorseDamage(int power, bool head);

  static void Reflect(eng::TypeBuilder<sc_arrow>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The ray met something: stop there and deal with what was hit.
  void Strike();
  // Stuck in a soldier's nearest bone (his root when he has none near).
  void StickInto(class sc_man& man);
};
