#pragma once
// The battle person: the local player's soldier, a computer soldier, a town walker or the copy
// of another machine's soldier. One component on the soldier template's root, next to its rigid
// body, capsule, audio sources, name labels and aim pivots; the visible body is a model the
// outfit hangs under the root. The whole record is here; the operations are spread over the
// soldier's .cpp files by what they do (life and teams, frame step and movement, outfit,
// carried objects and sounds, melee, damage, shields).
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "data/records/battle.h"
#include "data/records/units.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_info;
class sc_game;
class sc_player_info;
class sc_unit;
class sc_body_death;
class sc_weapon_controller;
class sc_horse;
class sc_siege;
class ClassTransformList;
namespace eng {
struct NetworkPlayer;
class AudioClip;
class Animator;
class AudioSource;
class NetworkView;
class Renderer;
class TextMesh;
}  // namespace eng

enum class EnumSpeed { run = 0, walk = 1 };

// Whole-body activity.
enum class EnumDoing {
  none = 0,
  mounting_pos = 1,
  mounting = 2,
  dismounting = 3,
  mounting_lerp_pos = 4,
  dismounting_lerp_pos = 5,
  force_siege = 6,
  eat_table_left = 7,
  eat_table_right = 8,
  idle_table_left = 9,
  idle_table_right = 10,
  drink_table_left = 11,
  drink_table_right = 12,
  bad_idle = 13,
};

// What burnt, soaked or blew up a soldier; none for blows and falls.
enum class EnumDamageType { none = 0, fire = 1, oil = 2, explosion = 3 };

// The field-battle driver's free places, by side: soldiers take one at their start and it
// leaves the list, so no two share it. The driver fills these and hands the same record to
// every soldier it spawns (not a declared field: a template copy must not get its own).
struct ClassFightPlaces {
  bool start_points = false;  // every new soldier takes a place
  bool water_fight = false;   // ships: supporting armies take places too
  std::vector<std::shared_ptr<ClassTransformList>> sworder_point;  // by team
  std::vector<std::shared_ptr<ClassTransformList>> archer_point;   // by team
};

class sc_man : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_man, eng::Behaviour)
 public:
  // Upper-body gesture.
  enum class EnumDoingLocal { none = 0, cheer = 1, knight = 2, command = 3, take_object = 4 };
  // What the soldier is using.
  enum class EnumUse { none = 0, horse = 1, siege = 2 };
  // Voice and gesture actions.
  enum class EnumAction { none = 0, attack = 1, attack_enemy = 2, laugh = 3, cheer = 4, siege_force = 5, command_attack = 6 };
  // What a swing met.
  enum class EnumWeaponHit { none = 0, man = 1, horse = 2, siege = 3, shield = 4, weapon = 5, other = 6 };

  // ---- unit, identity and network ----
  std::shared_ptr<ClassGlobalUnit> unit;
  std::shared_ptr<ClassFU> fight_unit = std::make_shared<ClassFU>();
  std::string player_name;
  bool is_mine = true;
  bool player = false;     // the local player's soldier
  bool is_player = false;  // a human participant's soldier, on every machine
  int clan = 0;
  int type = 0;
  bool set_params = false;
  eng::Ref<sc_player_info> player_info;
  eng::Ref<eng::NetworkView> net_view;  // template; absent offline

  // ---- state ----
  EnumSpeed speed_condition = EnumSpeed::run;
  EnumDoing doing = EnumDoing::none;
  EnumDoingLocal doing_local = EnumDoingLocal::none;
  EnumUse use = EnumUse::none;
  bool death = false;
  int doing_local_index = 0;

  // ---- team ----
  int team = 0;  // negative: no team
  int old_team = 0;
  // An old_team no stream carries: the next step applies whatever team came.
  static constexpr int kNoTeamApplied = INT_MIN;
  int team_enemy = 0;

  // ---- vital numbers and skills ----
  int health = 100;
  int health_max = 100;
  float stamina = 100;
  int stamina_max = 100;
  int shield_health = 200;
  int shield_health_max = 200;
  int power = 0;
  int agility = 0;
  int material = 0;  // template
  int kick_index = 0;
  int attack_direction = 0;
  int weapon_skill = 0;
  int restore_stamina = 0;
  int breath_stamina = 0;
  int stamina_min = 0;
  float armor = 0;

  // ---- movement and ground ----
  int rb_constraints = 0;  // template; RigidbodyConstraints bits
  bool grounded = false;
  bool optimize_grounded = false;  // template
  int grounded_lerp_speed = 30;
  float speed = 3.5f;
  float speed_max = 3.5f;
  float rotation_speed = 5;
  float potencial_speed = 3.5f;
  float rotation_ver = 0;
  float rotation_hor = 0;
  eng::Vector3 velocity;
  eng::Vector3 current_velocity;
  eng::Vector3 direction;
  eng::Vector3 direction_temp;
  eng::Vector3 direction_temp_simple;
  eng::Vector3 direction_transform;
  eng::Vector3 direction_velocity;
  eng::Vector3 normal;
  eng::Vector3 normal_point;
  eng::Vector3 normal_direction;
  bool set_position = false;
  bool collider_friction = false;
  bool end_move = false;
  int fm_timer = 0;
  float grounded_ray_timer = 0;
  float check_grounded_timer = 0;
  float under_ground_timer = 0;  // time since the last look for ground above the feet
  float rotation_hor_clamp = 0;
  float rotate_angle_diff = 0;
  float rotate_angle = 0;
  float ray_position_lerp = 0;
  float rotate_diff = 1;
  float speed_factor = 1;
  eng::Ref<eng::Transform> position_point;
  eng::RaycastHit ray_cast;
  eng::Vector3 t_rotation;

  // ---- animation, level of detail and visibility ----
  bool visible = false;
  bool visibled = true;
  bool visibling = false;  // template
  bool lod_controller = false;
  int lod = 0;
  int lod_visible = 0;
  int lod_anim = 0;
  float ik_weight = 0;
  float kl_weight = 0;
  eng::Vector3 direction_anim_current;
  eng::Vector3 direction_anim;
  bool check_lod = true;
  bool animator_enabled = false;
  bool animation_man_enabled = false;
  bool animator_used = false;
  bool animation_man_used = false;
  bool weapon_selecting = false;
  float temp_magnitude = 0;
  eng::Ref<eng::Transform> rotate_object;     // template
  eng::Ref<eng::Transform> aim_point_parent;  // template
  eng::Ref<eng::Transform> aim_point;         // template
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Behaviour> animation_man;  // sc_animation_man
  std::vector<eng::Ref<eng::Renderer>> lod_mesh;

  // ---- combat ----
  bool have_shield = false;
  bool knight_spear = false;
  bool hit_gate = false;
  bool fight = false;
  bool shielding = false;
  bool current_shield_inarm = false;
  int fe_distance_type = 0;  // template
  eng::Vector3 target_position;
  eng::Vector2 direction_defend;
  eng::Vector3 target_point;
  eng::Vector2 hit_direction;
  bool kick = false;
  bool kick_hit = false;
  bool hit = false;
  bool shoot = false;
  bool old_shielding = false;
  bool lod_kicked = false;
  bool weapon_controller_enabled = false;
  bool update_arrow = false;
  bool update_bow_string = false;
  bool can_attack = false;
  int hit_type = 0;
  float fire_man_timer = 0;
  float fire_man_damage_timer = 0;
  float fire_man_damage = 200;
  float kick_timer = 0;
  float knight_timer = 0;
  float hit_gate_timer = 0;
  float fight_timer = 0;
  float lod_kick_timer = 0;
  eng::Ref<eng::Collider> shield_collider;
  eng::Ref<eng::Transform> enemy;
  eng::Ref<sc_man> script_enemy;
  // The shared list of tactic points this soldier took its point from; the point goes back on removal.
  std::shared_ptr<std::vector<eng::Vector3>> target_points = std::make_shared<std::vector<eng::Vector3>>();
  eng::Ref<eng::Transform> fire_man;

  // ---- outfit and carried object ----
  std::shared_ptr<ClassWeapon> current_weapon;
  std::vector<std::shared_ptr<ClassWeapon>> weapon;
  bool full_costume = false;
  bool full_costume_weapon = false;
  int weapon_index = 0;
  int current_body = 0;
  int current_helmet = 0;
  int current_boot = 0;
  int current_head = 0;
  int current_hair = 0;
  int current_beard = 0;
  // The face and the hair and beard colours the head was last made with: a helmet or body
  // change, or a copy's rebuild from its stream, makes the same head again.
  int current_face = 0;
  int current_hair_color = 0;
  int current_beard_color = 0;
  int current_shield = 0;
  int current_weapon_index = 0;
  int current_take_object = 0;
  int old_body = 0, old_helmet = 0, old_boot = 0, old_shield = 0, old_weapon_index = 0, old_take_object = 0;
  eng::Ref<eng::Transform> shield_point;
  eng::Ref<eng::Transform> shield_hide;
  eng::Ref<eng::Transform> transform_child;
  eng::Ref<eng::Behaviour> weapon_controller;            // sc_weapon_controller
  std::vector<eng::Ref<eng::Transform>> weapon_point;   // template (empty); by EnumWeaponPointType
  std::vector<eng::Ref<eng::Transform>> bone;           // the 14 attachment bones in EnumBone order
  eng::Ref<eng::Transform> pelvus, spine_1, spine_2, leg_l, leg_r, foot_l, foot_r, fofearm_l, fofearm_r, hand_l,
      hand_r, item_l, item_r;
  eng::Ref<eng::Transform> take_object_transform;
  eng::Ref<eng::Transform> c_helmet, c_boot_l, c_boot_r, c_head, c_hair;
  eng::Ref<eng::Transform> gauntle_l, gauntle_r;
  eng::Ref<eng::Transform> bow_string, bow_string_pos, bow_string_pos2, bow_arrow_point;
  eng::Ref<eng::Transform> shield;
  eng::Ref<eng::Transform> head;

  // ---- links to other components and seats ----
  int siege_place = 0;
  bool mount_horse_right = false;
  bool lerp_pos = false;
  float mount_lerp_timer = 0;  // time spent settling into the saddle or stepping off
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_game> script_game;
  eng::Ref<eng::Behaviour> script_fight;          // sc_fight
  eng::Ref<eng::Behaviour> script_arena;          // sc_arena
  eng::Ref<eng::Behaviour> script_town;           // sc_town
  eng::Ref<eng::Behaviour> script_bot;            // sc_bot
  eng::Ref<eng::Behaviour> script_bot_town;       // sc_bot_town
  eng::Ref<eng::Behaviour> script_horse;          // sc_horse
  eng::Ref<eng::Behaviour> script_horse_network;  // sc_horse
  eng::Ref<eng::Behaviour> script_siege;          // sc_siege
  eng::Ref<eng::Behaviour> script_flag;           // sc_flag
  eng::Ref<eng::Behaviour> script_bomb;           // sc_bomb
  eng::Ref<eng::Behaviour> script_take_object;    // sc_take_object
  eng::Ref<eng::Behaviour> script_squad_gui;      // sc_scuad_soldier; template

  // ---- sound ----
  bool set_step_material = false;
  int step_material = 0;  // 0 default, 1 grass, 2 snow, 3 sand, 4 wood, 5 metal, 6 stone, 7 ground
  float stamina_timer = 0;
  float breath_timer = 0;
  float step_timer = 0;
  eng::Ref<eng::AudioSource> audio_source;        // template: effects
  eng::Ref<eng::AudioSource> audio_source_voice;  // template: voice
  eng::Ref<eng::AudioSource> audio_source_step;   // template: footsteps

  // ---- frame counters and timers ----
  bool start_timers = false;
  int update_timer_01 = 0;
  int update_timer_05 = 0;
  int update_timer_5 = 0;
  float timer_5 = 0;

  // ---- body parts and labels ----
  eng::Ref<eng::Transform> sphere;                 // template
  eng::Ref<eng::CapsuleCollider> capsule_collider;  // template
  eng::Ref<eng::TextMesh> text_name, text_name_fon;  // template
  eng::Ref<eng::Rigidbody> rigid_body;              // found at creation

  // Declared by the record and read by nothing.
  EnumAnimLegasy animations = EnumAnimLegasy::none, animations_mix = EnumAnimLegasy::none;
  bool fps = false, update_foot_steps = false;
  int defence_num = 30;
  int siege_index = -1;
  int weapon_base_skill = 0, old_head = 0, old_hair = 0, old_beard = 0;
  float speed_current = 0, force = 1, contact_height = 0;
  bool kick_false = false, end_anim_legasy = false;
  float gr_timer = 0, timer_force = 0, grounded_ray_timer_max = 0, ragdoll_timer = 0, temp_height = 0;
  eng::Vector3 transform_position, lerp_position, ray_position, ray_position_delta;
  eng::Ref<eng::Transform> body, point_0;
  std::vector<eng::Ref<eng::Renderer>> visible_mesh;

  // ==== operations ====
  // Life, teams, names, parameters, level of detail, visibility, removal (sc_man.cpp).
  std::shared_ptr<ClassFightPlaces> fight_places;  // none outside field battles
  void Awake() override;
  void Start() override;
  void StartTimers();
  void SetUnit(std::shared_ptr<ClassGlobalUnit> unit);
  void SetPosition();  // a free place of the side, in field battles
  void SetTeam(int team);
  void InsertTeam();
  void SetName(const std::string& name);
  void SetName();
  void SetPlayerInfo(sc_player_info* record);
  void RequestParams();
  void RequestParamsNet(std::shared_ptr<eng::NetworkPlayer> asking);
  void SendParamsNet(const std::string& name, bool is_player, int clan, int type, int view_id);
  void AddScriptBot();
  void CheckLod();
  void ChangeVisible();
  void ActivateAnimator(bool on);
  void ActivateAnimation(bool on);
  void UseAnimator(bool on);
  void UseAnimation(bool on);
  void SetVisible(bool on);
  void IsKinematic(bool on);
  void ActivateSphere();
  void DestroyObject();
  void DestroyObjectNet();

  // Frame step, movement, turning, stamina, footsteps, animation drive (sc_man_step.cpp).
  void Update() override;
  void Run(const eng::Vector3& direction, const eng::Vector3& control, float heading, bool turn);
  void RotateTo(float heading, float rate);
  void RotateVer(float vertical, float horizontal);
  void RotateHor(float horizontal);
  void SpeedCondition(EnumSpeed s);
  void UpdateRunStamina();
  void SetRunStamina(float target);
  void SetAnimatorParams();
  void SetAthletics();
  void SetAthleticsMiddle();
  void OptimizeGrounded(bool on);
  void SetPosition(const eng::Vector3& position);
  void GroundedFalse();
  void Timer5();
  void CheckUnderGround();
  void AnimationManUpdate();
  void AnimatorCullMode();
  void StartFootMaterial();
  void SetFootMaterial(eng::Collider* collider);
  void SetSteptMaterial(int material);
  void FootStep();
  void BreathSound();

  // Outfit and weapons (sc_man_outfit.cpp).
  // Dresses a new soldier from his unit's lists: body, helmet, boots, head, shield, weapons.
  void CreateMan();
  // Each Create* builds one part and sets its old_ field, so a copy rebuilds a part once.
  // An object index outside the content is refused with a log line.
  void CreateBody(int index);
  void CreateHelmet(int index);
  void CreateBoots(int index);
  void CreateShield(int index);
  void CreateHead(int head, int hair, int beard, int face, int hair_color, int beard_color);
  // Another machine's copy rebuilds the whole outfit from the current_ indices.
  void CreateCurrentBody();
  // An instance of `model` (else the object's model `number`, else the slot's fallback) on
  // the bone at local zero, turned by the object's rotation; null when there is nothing.
  eng::Transform* CreateArmor(eng::Transform* model, const ClassObject* object, int number, eng::Transform* bone);
  void CalculateArmor();
  void FindBones();
  void AddLODController();
  void AddWeapon(int index);
  void CreateWeapon(ClassWeapon& weapon);
  void CreateWeaponController();
  void WeaponSelect(int slot, bool shield, bool even_in_swing);
  void WeaponSelectCurrent();
  void WeaponSelectRandom(int first);
  void WeaponSelectCharacter();
  void SelectWeaponNetwork(int index, bool shield);
  void NextWeapon(bool forward);
  void WeaponSelectAnim();
  void ShieldDelete();
  void FPS(bool first_person);
  void ActivateGauntles(bool on);
  // The attachment bone nearest the position, within 10; null when none is that near.
  eng::Transform* FindNearBone(const eng::Vector3& position);

  // Carried objects, gestures, actions, voices and sounds (sc_man_carry.cpp).
  void TakeObject(int index);
  void DropObject();
  void TakeObjectBomb(bool on);
  void TakeObjectBombNet(bool on);
  void TakeObjectFlag(bool on, int flag);
  void TakeObjectFlagNet(bool on, int flag);
  void Doing(EnumDoing doing, int condition);
  void Cheer();
  void CheeringPlayer();
  void CommandAttack();
  void Action(EnumAction action);
  void ActionNet(int action);
  void VoiceAttack();
  void VoiceAttackEnemey();
  void PlaySoundEffect(const eng::AssetRef<eng::AudioClip>& clip, float volume);
  void PlaySoundEffect(const ClassAudio& audio);
  void PlaySoundEffectVoice(const eng::AssetRef<eng::AudioClip>& clip, float volume, bool only_when_silent);
  void PlaySoundEffectLanguage(const std::vector<std::shared_ptr<ClassAudioClip>>& by_language, bool loop);
  // The level-of-detail audio gate: distant and unseen soldiers make no sound.
  bool SoundAllowed() const;

  // Melee attacks and hit detection (sc_man_kick.cpp).
  // Starts a swing; 0 picks it from the attack direction (or at random).
  void Kick(int kick);
  // Resolves what the weapon trigger touched into one strike; once a frame on the owner.
  void HitWeapon();
  void HitMan(sc_man* victim);
  // A blow on a horse; `touched` is the collider struck (its head takes three times as much).
  void HitHorse(sc_horse* horse, eng::Transform* touched);
  void HitUnit(sc_unit* target);
  void HitShield(sc_man* defender);
  void HitOther(eng::Transform* touched);
  // The strike of a swing nobody sees: the enemy in reach and in front is struck.
  void HitEnemy();
  float CalculateDamage(float impact);
  int GetItemConditionInfo(int slot, float value);
  void StaminaWeapon();
  void AttackSound();
  void Knight();
  void KnightFalse();
  void KnightKickFalse();
  // The melee trigger of the weapon in hand, and its collider; null without.
  sc_weapon_controller* WeaponTrigger() const;
  eng::Collider* WeaponCollider() const;
  // Lists the capsule, the shield and the blades as hit volumes of the soldier's side (the
  // blades kept out of the dynamic world); again whenever one of them or the side changes.
  void ListHitVolumes();
  // How hard a blow lands on a target at that position moving at that velocity.
  float ImpactFactor(const eng::Vector3& target_position, const eng::Vector3& target_velocity) const;
  // The contact sound everywhere: to the other copies, then here.
  void HitWeaponVisual(EnumWeaponHit type, int material1, int material2);
  // Accepted from the soldier's owner only (the master for a room soldier).
  void HitWeaponVisualNet(int type, int material1, int material2);
  void PlayHitWeaponVisual(int type, int material1, int material2);
  // The clip entry of a contact, or null when a table has no such entry.
  const ClassAudioClip* ContactSound(EnumWeaponHit type, int material1, int material2) const;
  // The body's contacts: run down by a horse, struck by a falling object.
  void OnCollisionEnter(const eng::Collision& collision) override;
  uint32_t contactEvents() const override { return kCollisionEnter; }

  // Damage, hit reactions and death (sc_man_damage.cpp).
  // A blow: Damage of no type; a town walker learns it was attacked.
  void Hit(float power, eng::Vector3 position, int material, sc_man* killer, int direction);
  // Every harm passes here. A zero position is a damage without position; material -1 plays
  // no sound; direction -2 works the side out from the position. Returns the hit points.
  int Damage(float power, eng::Vector3 position, int material, sc_man* killer, int direction, EnumDamageType type);
  // The damage arriving on a copy, naming its attacker's view (0 for none); taken under
  // the blow rule (sc_blow_check.h).
  void DamageNet(float damage, int material, int type, int attacker);
  // DamageNet's work once accepted (the resolving copy runs it directly).
  void ApplyDamage(float damage, int material, int type);
  void CalculateHit(const eng::Vector3& position, sc_man* killer, int direction);
  // The reaction on every copy; `attacker` as for DamageNet.
  void HitVisual(int hit, eng::Vector2 direction, int attacker = 0);
  void HitVisualNet(int hit, eng::Vector2 direction, int attacker);
  void HitSound();
  void CreateFireMan();
  void CreateSmolaMan();
  void Death();
  void ColliderFalse();
  void InvokeActivateCollider();
  sc_body_death* AddDeathController();
  void DeathProcess();
  // The yaw from the soldier's facing to a point, folded to -180..180.
  float YawDifference(const eng::Vector3& point) const;
  // Whether a received blow (damage, shield damage, hit reaction) naming that attacker may
  // be taken (sc_blow_check.h). Logs what it drops.
  bool AcceptBlowCall(const char* call, bool shield, int attacker) const;
  // Whether a received call comes from the soldier's owner (the master for a room soldier).
  bool AcceptOwnerCall(const char* call) const;
  // A random clip of the entry at its volume on the effects source, or the voice source.
  void PlayPoolClip(const ClassAudioClip* entry, bool voice);
  // The entry of a per-voice-kind pool for this soldier's unit, or null.
  const ClassAudioClip* VoicePool(const std::vector<std::shared_ptr<ClassAudioClip>>& pool) const;

  // Shields and blocking (sc_man_shield.cpp).
  // Raises or lowers the guard (shield, or a weapon that parries); toggle flips it.
  void Shield(bool shield, bool toggle);
  void ShieldUp();
  void DefendDirection(eng::Vector2 direction);
  // A computer soldier warned of a blow coming from that direction.
  void DefenceEnemyTrue(eng::Vector2 direction);
  void ShieldDamage(int power, int material, sc_man* killer);
  // Taken under the blow rule, a shield's (either team may strike it).
  void ShieldDamageNet(float damage, int material, int attacker);
  void ApplyShieldDamage(float damage, int material);
  void ShieldNetwork(bool shield);
  void DestroyShield();

  // What the animation events call, by name (sc_animator forwards them). The outfit answers
  // SelectWeaponFalse and SelectWeaponSound, the carried objects DoingLocalFalse, the shots
  // Shoot and the arrow events (sc_man_ranged.cpp), mounting Mount and Dismount
  // (sc_man_mount.cpp); the rest are the melee code's.
  void DefenceEnemy();
  void KickFalse();
  void StartKick();
  void EndKick();
  void Shoot();
  void ActivateArrow();
  void ActivateArrowFalse();
  void ActivateArrowFalse2();
  void BowReleaseSound();
  void DoingLocalFalse();
  void HitFalse();
  void SelectWeaponSound();
  void SelectWeaponFalse();
  void Mount();
  void Dismount();

  // Mounting, riding and siege seats (sc_man_mount.cpp).
  // Starts walking to the horse's side (or asks its machine for it first, online).
  void Mounting(sc_horse* horse);
  void Dismounting();
  void DismountEnd();
  // Sits in the saddle of `horse`, or leaves the horse for null.
  void SetHorse(sc_horse* horse, bool unused);
  void HorseFalse();
  // The soldier's own horse at creation, where the battle has horses.
  void CreateHorse(int index);
  void HorseDamage(int health);
  void HorseDeath();
  // Takes the first free seat of the engine; nothing when all are taken.
  void UseSiege(sc_siege* engine);
  void UnuseSiege();
  // The frame step's parts for a rider or a seated soldier on the machine that runs him,
  // and the rider's copy on the others.
  void RideStep(float dt);
  void SeatStep(float dt);
  void RiderCopyStep(float dt);
  // Settling into the saddle or onto the ground gives up waiting for the pose after this.
  static constexpr float kMountLerpLimit = 1.5f;

  // Ranged shots (sc_man_ranged.cpp).

  // Tactics, combat stance and enemies (sc_man_tactics.cpp).
  // Castle battles: a wall point (archers' or swordsmen's list) the soldier is put on at once,
  // unless a support unit, who walks there; or an assault point.
  void TacticDefence(int random, int random_all);
  void TacticAttack(int random);
  // Round modes: as the castle tactics, but the soldier walks to his point.
  void Defence(int random, int random_all);
  void Attack(int random);
  void Fight(bool can_attack);
  void FightFalse();
  void CanAttack();
  void Enemy(sc_man* script);
  // Offers an enemy to the soldier's AI; taken only when the AI has none.
  void SetEnemy(sc_man* enemy);
  // The taken tactic point goes back to the front of its list, once.
  void ReturnTacticPoint();

  static void Reflect(eng::TypeBuilder<sc_man>& t);
};
