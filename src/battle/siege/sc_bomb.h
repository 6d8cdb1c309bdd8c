#pragma once
// The bomb of bomb mode: a damageable unit with its own condition machine. Its team carries
// it from the base point to a target point and plants it; the fuse burns and it goes off,
// or blows destroy it on the ground and the other team wins the round. The master client
// (or the single game offline) runs its rules; every other copy follows its stream.
#include "battle/characters/soldier/sc_unit.h"
#include "engine/net/network.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

// The burning fuse of the planted bomb.
class sc_rope_fire : public eng::Behaviour {
  ENG_COMPONENT(sc_rope_fire, eng::Behaviour)
 public:
  eng::Ref<eng::Animator> animator;  // bool "fire"
  eng::Ref<eng::Renderer> renderer_rope;
  float alpha_offset = 0;

  void Play();
  void Stop();
  static void Reflect(eng::TypeBuilder<sc_rope_fire>& t);

 protected:
  void Update() override;
};

class sc_bomb : public sc_unit, public eng::NetworkObserver {
  ENG_COMPONENT(sc_bomb, sc_unit)
 public:
  enum class EnumCondition { None = 0, Dropped = 1, Taken = 2, Planted = 3, Explode = 4, Destroy = 5 };

  eng::Ref<sc_rope_fire> script_rope;
  eng::Ref<eng::Transform> mesh;          // the intact model
  eng::Ref<eng::Transform> mesh_destroy;  // the destroyed model: animator (bool "play") and sound
  eng::Ref<eng::Transform> health_mesh;
  eng::Ref<eng::Transform> health_parent;
  eng::Ref<sc_man> owner;  // the carrier
  EnumCondition condition = EnumCondition::None;
  EnumCondition old_condition = EnumCondition::None;  // the condition whose look was applied last
  int explosion = 0;  // index of the effect in the battle manager's res_explosion_effect
  int old_team = -1;
  float distance = 3;  // pick-up and planting radius, metres
  float explode_timer_max = 20;
  int target_point_index = 0;
  float find_owner_timer = 0;
  float explode_timer = 50;
  eng::Vector3 network_pos;

  // The battle manager gives the bomb to a team and resets it.
  void SetTeam(int _team);
  // Back at the base point, dropped, whole and carried by nobody.
  void Base();
  void Damage(float _damage, const eng::Vector3& _force, int _material, sc_man* _killer) override;

  void FindOwner();
  void FindBase();
  void Taken(sc_man* _man);
  void Dropped();
  void Planted();
  void Explode();
  void InvokeWinner();
  void Death();
  void SetCondition(EnumCondition _condition);

  // Remote calls: the effect on every copy, from the master; a blow to the master.
  void ExplosionNet();
  void DamageNet(int _damage);

  // Offline, without a view, or on the master client.
  bool RunsRules() const;

  void OnSerializeNetworkView(eng::NetworkStream& stream) override;
  static void Reflect(eng::TypeBuilder<sc_bomb>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Online() const;
  void Lay(EnumCondition c);
  void PutAway();
};
