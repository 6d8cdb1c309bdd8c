#pragma once
// An older all-in-one siege engine: a catapult or a ram that carries its own bot driver
// instead of a separate driver component, with a simpler crew, search and fire cycle. No
// code creates it; scene objects may hold it. `sc_catapult_new` is an empty catapult unit
// of the same age.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_unit.h"
#include "battle/siege/sc_siege.h"

class sc_siege_new : public sc_unit {
  ENG_COMPONENT(sc_siege_new, sc_unit)
 public:
  // One crew place (no network id).
  class ClassPlace {
    ENG_RECORD(ClassPlace)
   public:
    eng::Ref<eng::Transform> point;
    eng::Ref<sc_man> man;
    eng::Ref<sc_man> busy_man;
    int anim = 0;
    static void Reflect(eng::TypeBuilder<ClassPlace>& t);
  };
  enum class EnumSiegeType { catapult = 0, ram = 1 };
  using EnumAnim = sc_siege::EnumAnim;
  using EnumCondition = sc_siege::EnumCondition;
  enum class EnumTarget { all = 0, man = 1, siege = 2, gate = 3 };

  eng::Ref<sc_man> controll_man;
  eng::Ref<sc_man> enemy_man;
  eng::Ref<sc_unit> enemy_gate;  // the ram's gate
  eng::Ref<eng::Animation> anim_component;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::Transform> death_object;  // the wreck template
  eng::Ref<eng::Transform> visual_projectile;
  eng::Ref<eng::Transform> shot_point;
  eng::Ref<eng::Transform> shot_point_parent;
  eng::Ref<eng::Transform> see_point;
  eng::Ref<eng::Transform> target;  // movement target
  eng::Ref<eng::Transform> health_mesh;
  eng::Ref<eng::Transform> health_parent;
  eng::Ref<eng::Transform> target_point;
  eng::Ref<eng::Transform> find_point;
  std::vector<std::shared_ptr<ClassPlace>> place;
  std::vector<eng::Ref<eng::Transform>> point;  // the ram's route
  std::shared_ptr<ClassAudio> sound_move;
  std::shared_ptr<ClassAudioClip> sound_fire;
  std::shared_ptr<ClassAudioClip> sound_load;
  std::shared_ptr<ClassAudioClip> sound_death;
  EnumSiegeType type = EnumSiegeType::catapult;
  EnumAnim current_anim = EnumAnim::none;
  EnumAnim network_anim = EnumAnim::none;
  EnumCondition condition = EnumCondition::idle;
  EnumProjectile projectile = EnumProjectile::stone;
  std::vector<EnumTarget> target_type;
  bool controlled = false;
  bool have_projectile = true;
  bool full_busy = false;
  bool full = false;
  bool activate = true;
  float find_radius = 2;
  int controll_place = 0;
  float throttle = 0;
  float steer = 0;
  float magnitude = 0;
  float current_speed = 0;
  float anim_speed = 1;
  int range = 100;
  int range_min = 20;
  int accuracy = 5;
  int damage = 500;
  int force = 60000;
  int kill_icon = 0;
  int current_point = 0;
  float mobility = 10;
  float find_mans_radius = 20;
  float stop_distance = 5;
  float reload_timer_max = 5;
  float findman_timer_max = 5;
  float anim_move_speed = 1;
  float anim_fire_speed = 1;
  float anim_load_speed = 1;
  float anim_event_projectile = 0.5f;
  eng::Vector2 angle_max{-90, 90};
  float current_throttle = 0;
  float find_enemy_timer = 0;
  float find_target_timer = 0;
  float reload_timer = 0;
  float findman_timer = 0;
  float timer_5 = 0;
  float mans_throttle = 1;
  float enemy_distance = 0;
  float target_distance = 0;
  float projectile_mass = 0;
  float fire_angle = 0;
  bool steering = false;
  eng::Vector3 enemy_angle;
  eng::Vector3 target_angle;

  void Damage(float _damage, const eng::Vector3& _force, int _material, sc_man* _killer) override;
  void Fire();
  void Shot();
  void Load();
  void Loaded();
  void Stop();
  void PlayAnim(EnumAnim _anim, float _speed);
  void PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop);
  void StopSound();
  void CreateProjectile();
  void GateDamage();
  void SetShotAngle(const eng::Vector3& _position);
  void Death();
  void UpdatePlaces();
  void FindNearMans();
  void FindTarget();
  void FindEnemy();
  float FindManEnemy();
  // On to the next route point unless at the last; reaching the last puts the engine out of use.
  void NextPoint();
  // Buttons a scene may bind: the aim point 10 m/s farther or nearer, within range.
  void TargetPosPlus();
  void TargetPosMinus();
  // Asks the owner for the view for the local player.
  void SetViewID();

  void FireNet();
  void LoadNet();
  void LoadedNet();
  void CreateProjectileNet(int _projectile, const eng::Vector3& _pos, const eng::Vector3& _rot,
                           const eng::Vector3& _vel, const eng::Vector3& _tor);
  void DamageNet(int _damage);
  void SetViewIDNet(std::shared_ptr<eng::NetworkPlayer> _player);

  static void Reflect(eng::TypeBuilder<sc_siege_new>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Drive();
  void DriveRam();
  void DriveCatapult();
  void FireCycle();
  void Steering();
  void Driving();
  void MoveLoop();
  bool HoldsMoveClip() const;
  // One clip of the list at random; none for an empty list.
  static eng::AssetRef<eng::AudioClip> AnyClip(const ClassAudioClip* list);
  // The shot point's own pitch and distance test of a soldier, and the line to him.
  bool InField(const eng::Vector3& at, float bound) const;
  bool Seen(const sc_man& m, const eng::Vector3& eye) const;
};

// An empty catapult unit: it only notes hits in the developer log.
class sc_catapult_new : public sc_unit {
  ENG_COMPONENT(sc_catapult_new, sc_unit)
 public:
  int power = 0;

  void Damage(float _damage, const eng::Vector3& _force, int _material, sc_man* _killer) override;

  static void Reflect(eng::TypeBuilder<sc_catapult_new>& t);

 protected:
  void Start() override {}  // stays off the manager's lists
};
