#pragma once
// The castle gate: a damageable unit of one or more leaves, each on a hinge the physics
// breaks. Rams, stones, blows and bots that kick it lower its health; a torn-off leaf or a
// health that runs out turns leaves into debris, and its fall opens the castle. Online the
// owner of its view runs its health: other copies send their hits there, read its health
// from the stream and take its fall and opening by remote calls.
#include <memory>
#include <vector>

#include "battle/characters/soldier/sc_unit.h"
#include "data/records/animation.h"
#include "data/records/scene.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

class sc_man;
class sc_fight;
namespace eng {
class AudioSource;
class AudioClip;
class Texture;
}  // namespace eng

class sc_gate : public sc_unit, public eng::ContactReceiver {
  ENG_COMPONENT(sc_gate, sc_unit)
 public:
  eng::Ref<eng::Component> stop_object;  // navigation obstacle of the gateway
  eng::Ref<eng::AudioSource> audio_source;
  std::shared_ptr<ClassAudioClip> sound_damage = std::make_shared<ClassAudioClip>();
  std::shared_ptr<ClassAudioClip> sound_crash = std::make_shared<ClassAudioClip>();
  eng::Ref<eng::Transform> health_mesh;
  eng::Ref<eng::Transform> health_parent;
  std::vector<eng::AssetRef<eng::Texture>> textures;
  std::vector<std::shared_ptr<ClassGate>> gate;  // the leaves, in scene order

  static constexpr float kKickTime = 3;  // seconds a sword bot stands at the gate before it kicks

  void Damage(float _damage, const eng::Vector3& _force, int _material, sc_man* _killer) override;
  // The gate falls: the gateway opens and the attackers go over to the assault.
  void Death();
  // One leaf turns into debris.
  void CrashGate(ClassGate& _gate);
  // The gate vanishes without a fight (the round modes open it at the start).
  void Open();
  void PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop);
  void StopSound();

  // Remote calls. A hit dealt on another copy, to the owner: a non-negative amount from a
  // participant of the room.
  void DamageNet(int _damage);
  // The owner's fall and opening, on every other copy.
  void DeathNet();
  void OpenNet();

  // Where the gate's health is decided: offline, without a view, or on the view's owner.
  bool RunsRules() const;

  void OnTriggerStay(eng::Collider& other) override;
  static void Reflect(eng::TypeBuilder<sc_gate>& t);

 protected:
  void Update() override;

 private:
  // Steps 2 to 5 of a hit once its amount is drawn.
  void Apply(int n, const eng::Vector3& force, sc_man* killer);
  void PushLeaves(const eng::Vector3& force);
  // What the local player sees of his own hit: marker 20 (hit) or 21 (destroyed) and the
  // share of the gate's maximum the hit took.
  void ShowHit(int n, bool destroyed, sc_man* killer);
  void Fall();
  void Opened();
  sc_fight* Fight() const;
  bool Online() const;
};

// Carries the gate's health to the other copies of a room. Offline it and its view go at
// creation.
class sc_gate_network : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_gate_network, eng::Behaviour)
 public:
  eng::Ref<sc_gate> script_gate;

  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  static void Reflect(eng::TypeBuilder<sc_gate_network>& t);

 protected:
  void Awake() override;
};

