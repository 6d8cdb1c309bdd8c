#pragma once
// A siege engine of a battle: catapult, ram, siege tower, ballista or wall tower. It carries
// crew places that soldiers man, drives on its own body with a throttle and a steer, turns an
// optional turret toward its aim point and runs the fire cycle (fire, shot, load, loaded). The
// player's controller or a driver on the same object writes throttle, steer and the aim point
// and calls Fire. Online, the copy that owns the network view simulates the engine and the
// others follow its stream (sc_siege_network).
//
// The methods live in three files: sc_siege.cpp (start, frame, fire cycle, shots, damage and
// death), sc_siege_crew.cpp (crew places and target searches) and sc_siege_network.cpp (the
// stream companion, ownership, crew ids and the remote calls).
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_arrow.h"
#include "battle/characters/soldier/sc_unit.h"
#include "data/records/animation.h"
#include "data/records/battle.h"
#include "data/records/units.h"
#include "engine/assets/asset.h"

class sc_man;
class sc_game;
namespace eng {
struct NetworkPlayer;
class Animation;
class AudioClip;
class AudioSource;
class Material;
class Rigidbody;
}  // namespace eng

enum class EnumSiegeType { catapult = 0, ram = 1, siege_tower = 2, balista = 3, tower = 4 };
// What an engine aims at by preference, as its squad orders it.
enum class EnumTarget { none = 0, man = 1, siege = 2, gate = 3 };

class sc_siege : public sc_unit {
  ENG_COMPONENT(sc_siege, sc_unit)
 public:
  // One crew place.
  class ClassPlace {
    ENG_RECORD(ClassPlace)
   public:
    eng::Ref<eng::Transform> point;  // where the crew member stands
    eng::Ref<sc_man> man;            // seated
    eng::Ref<sc_man> busy_man;       // reserved it (walking there, or seated)
    int anim = 0;                    // the seated soldier's animator "doing"
    int man_id = 0;                  // the seated soldier's view id; 0 nobody
    static void Reflect(eng::TypeBuilder<ClassPlace>& t);
  };

  // Clip names are the value names: "idle", "move", "load", "fire".
  enum class EnumAnim { none = 0, idle = 1, move = 2, load = 3, fire = 4, death = 5 };
  // `death` is never entered: a dead engine has the base's `death` flag.
  enum class EnumCondition { idle = 0, move = 1, load = 2, fire = 3, death = 4 };
  enum class EnumAnimCondition { none = 0, start = 1, play = 2, stop = 3 };

  // ---- fields, in the order the templates and the stream know them ----
  eng::Ref<sc_man> controll_man;  // the crew member of the controlling place
  eng::Ref<sc_man> enemy_man;     // the enemy soldier engaged
  eng::Ref<sc_unit> enemy_siege;  // the enemy engine or gate engaged; a ram takes the gate at start
  eng::Ref<eng::Behaviour> script_squad_gui;  // sc_scuad_soldier marker in campaign battles
  eng::Ref<eng::Transform> enemy;             // the engaged enemy's object
  eng::Ref<eng::Transform> target;            // the drivers' movement target
  eng::AssetRef<eng::Material> death_material;
  eng::Ref<eng::Rigidbody> rigid_body;  // without one the engine does not drive itself
  eng::Ref<eng::Animation> anim_component;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::Transform> health_mesh;
  eng::Ref<eng::Transform> health_parent;
  eng::Ref<eng::Transform> death_object;  // the wreck template
  eng::Ref<eng::Transform> visual_projectile;
  eng::Ref<eng::Transform> shot_point_parent;
  eng::Ref<eng::Transform> see_point;
  eng::Ref<eng::Transform> platform;
  eng::Ref<eng::Transform> turret_horizontal;
  eng::Ref<eng::Transform> turret_vertical;
  eng::Ref<eng::Transform> shot_point;
  eng::Ref<eng::Transform> camera_point;
  eng::Ref<eng::Transform> target_point;  // the aim point
  eng::Ref<eng::Transform> find_point;    // where a soldier stands to take a place
  std::vector<std::shared_ptr<ClassPlace>> place;
  std::shared_ptr<ClassAudio> sound_move;
  std::shared_ptr<ClassAudioClip> sound_fire;
  std::shared_ptr<ClassAudioClip> sound_load;
  std::shared_ptr<ClassAudioClip> sound_death;
  std::vector<EnumTarget> target_type;  // kinds engaged, in order of search
  EnumSiegeType type = EnumSiegeType::catapult;
  EnumAnim current_anim = EnumAnim::none;
  EnumAnim network_anim = EnumAnim::none;  // streamed
  EnumCondition condition = EnumCondition::idle;
  EnumProjectile projectile = EnumProjectile::stone;
  EnumTarget main_target_type = EnumTarget::none;
  EnumTarget current_target_type = EnumTarget::none;
  EnumAnimCondition anim_condition = EnumAnimCondition::none;
  EnumCamera camera_type = EnumCamera::catapult;
  std::shared_ptr<ClassInventoryItem> item;  // its condition scales the damage
  bool TEMP_ISMINE = true;
  bool controlled = false;
  bool takeover = true;
  bool find_man_raycast = true;
  bool can_steer = true;
  bool activate = true;
  bool full_busy = false;
  bool full = false;
  bool other_doing = false;  // hold order (catapults)
  int team_spawn = -1;
  int spawn_defence_index = -1;
  int range = 100;
  int range_min = 20;
  int accuracy = 5;
  int damage = 500;
  int force = 60000;
  int kill_icon = 0;
  int projectile_count = 999999;
  float mobility = 10;
  float stop_distance = 5;
  float find_radius = 2;
  float find_mans_radius = 20;
  float reload_timer_max = 5;
  float findman_timer_max = 5;
  float findman_timer_start = 5;
  float turret_horizontal_angle = 0;
  float turret_vertical_angle = 0;
  float anim_move_speed = 1;
  float anim_fire_speed = 1;
  float anim_load_speed = 1;
  float anim_event_projectile = 0.5f;
  eng::Vector2 angle_max{-90, 90};  // lowest and highest pitch; negative is upward
  int controll_place = 0;
  float throttle = 0;  // -1..1
  float steer = 0;     // -1..1; positive grows the yaw
  float magnitude = 0;
  float current_speed = 0;
  float anim_speed = 1;  // streamed
  float find_enemy_timer = 0;
  float find_target_timer = 0;
  float mans_throttle = 0;  // share of manned places
  float projectile_mass = 0;
  eng::Vector3 turret_angle;
  eng::Vector3 turret_target_angle;
  bool steering = false;
  bool load_sound = false;
  bool have_projectile = true;
  int team_spawn_old = -1;
  int spawn_defence_index_old = -1;
  float current_throttle = 0;
  float reload_timer = 0;
  float findman_timer = 0;
  float timer_5 = 0;
  float fire_angle = 0;
  float enemy_distance = 0;  // declared, unused

  // ---- sc_siege.cpp: the engine ----
  void Damage(float _damage, const eng::Vector3& _force, int _material, sc_man* _killer) override;
  void Fire();
  void Stop();
  // `health` = `health_max` = the army item's strength.
  void SetHealth(int _health);
  // Joins the team's engines kept by the round modes.
  void SetTeamSpawn(int _team);
  // The defence slot `_index` takes this engine.
  void SetSpawnDefenceIndex(int _index);

  void Shot();
  void Load();
  void LoadSound();
  void Loaded();
  void PlayAnim(EnumAnim _anim, float _speed);
  void PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop);
  void StopSound();
  void CreateProjectile();
  void CreateArrow();
  void GateDamage();
  void SetShotAngle(const eng::Vector3& _position);
  void Death();
  // The clip name of a value ("idle", "move", "load", "fire"), empty for none.
  static const char* AnimName(EnumAnim _anim);

  // ---- sc_siege_crew.cpp: crew and targets ----
  // Recounts the crew (controlling place, team, full, full_busy, mans_throttle).
  void UpdatePlaces();
  // Calls the nearest idle bot of the engine's side to man it.
  void FindNearMans();
  // A side whose every living soldier sits on an engine could neither win nor lose: the
  // bot crew of this engine then gets off to fight, and no engine calls them again.
  void LeaveIfNobodyElse();
  // Living soldiers of `team` neither seated on an engine nor on their way to a seat.
  static int FreeSoldiers(const sc_game& game, int team);
  void NullEnemy();
  void CheckEnemy();
  void FindTarget();
  void FindEnemy();
  bool CheckMainTarget();
  float FindManEnemy();
  float FindSiegeEnemy();
  float FindGateEnemy();

  // ---- sc_siege_network.cpp: ownership, crew ids and the remote calls ----
  // The local player's soldier took the controlling place: ask the owner for the view.
  void SetOwner();
  // The seated soldier's view id on place `_place`, told to the owner.
  void SetViewID(eng::NetworkView* view, int _place);
  // Followers seat the crew named by the stream, one soldier a frame.
  void FindManID();
  void FireNet();
  void LoadNet();
  void LoadSoundNet();
  void LoadedNet();
  void CreateProjectileNet(int _projectile, const eng::Vector3& _pos, const eng::Vector3& _rot,
                           const eng::Vector3& _vel, const eng::Vector3& _tor);
  void DamageNet(int _damage);
  void SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> _player);
  void SetViewIDNet(int _id, int _place);

  static void Reflect(eng::TypeBuilder<sc_siege>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The owner's simulation of one frame (fire cycle, clips, steering, driving, turret,
  // reload, crew timers).
  void OwnerStep(float dt);
  // Another machine owns the engine: show its clip and seat its crew.
  void FollowerStep();
  // The looped move sound, loaded once.
  const eng::AssetRef<eng::AudioClip>& MoveClip();
  // One clip of the list at random (none for an empty list) and its volume.
  eng::AssetRef<eng::AudioClip> RandomClip(const std::shared_ptr<ClassAudioClip>& list) const;
  bool HasClip(EnumAnim _anim) const;
  void LeaveTeamList();
  eng::AssetRef<eng::AudioClip> move_clip_;
  bool move_clip_loaded_ = false;
};
