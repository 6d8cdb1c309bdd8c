#pragma once
// The battle manager on the object "Game": the scene's lists of soldiers, horses, engines,
// bodies and participants, the teams, the tables soldiers and projectiles read (clips,
// attack kinds, sounds, materials, pools) and the battle's options. Set-up, rounds and
// spawning come with the battle itself; what is here is what soldiers read and call.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/manager/sc_player_info.h"
#include "data/records/animation.h"
#include "data/records/battle.h"
#include "data/records/items.h"
#include "data/records/scene.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "engine/core/object.h"

class sc_man;
class sc_horse;
class sc_unit;
enum class EnumProjectile;  // sc_arrow.h
class sc_body_death;
class sc_animation_clip;
class sc_info;
class sc_info_simple;
class sc_language;
class sc_net_work;
class sc_player;
class sc_camera2;
class sc_input;
class windows;
class sc_fight_info;
class sc_siege;
class gui_label;
class DynamicFunctions;
namespace eng {
struct NetworkPlayer;
class GUIStyle;
class AudioClip;
class AudioSource;
class Light;
class PhysicMaterial;
class NetworkView;
}  // namespace eng

enum class EnumRoundCondition { none = 0, buy = 1, play = 2, cheer = 3, clear_scene = 4 };
enum class EnumGameCondition { play = 0, restart_round = 1, restart_game = 2 };
enum class EnumPlatform { pc = 0, android = 1, ios = 2 };
enum class EnumSoundEffect { next_level = 0, winner_round = 1, loser_round = 2, add_money = 3, next_weapon = 4 };

class sc_game : public eng::Behaviour {
  ENG_COMPONENT(sc_game, eng::Behaviour)
 public:
  // ---- lists ----
  std::vector<eng::Ref<sc_man>> update_sc_man;  // no operation uses it
  std::vector<eng::Ref<sc_man>> man;            // every soldier; each adds itself at its start
  std::vector<eng::Ref<sc_unit>> unit;          // every damageable object
  std::vector<eng::Ref<eng::Behaviour>> siege;  // sc_siege
  std::vector<eng::Ref<eng::Transform>> all_deaths;  // bodies awaiting removal
  std::vector<eng::Ref<sc_body_death>> body_deaths;  // corpse controllers, newest first
  std::vector<eng::Ref<eng::Transform>> garbage;     // destroyed at the start of every round
  std::vector<eng::Ref<eng::Behaviour>> horse;       // sc_horse
  std::vector<eng::Ref<sc_player_info>> all_player_info;
  std::vector<eng::Ref<sc_player_info>> spector_player;
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> player_units;
  std::vector<std::shared_ptr<ClassTeam>> team;
  std::vector<std::shared_ptr<ClassTeamControll>> team_controll;
  std::vector<std::shared_ptr<ClassLog>> all_log;  // at most 200 lines
  std::vector<std::string> chat;

  // ---- scene tables: attack kinds and animation ----
  std::vector<std::shared_ptr<ClassKickType>> kick_type;  // by weapon kind (ClassObject.type2)
  std::vector<eng::Vector2> defence_direction;
  std::vector<std::shared_ptr<ClassAnimLegasyArray>> anim_legasy;  // locomotion grids by type_anim
  std::vector<std::shared_ptr<CustomAnimTreeArray>> custom_anim_hit, custom_anim_death, custom_anim_defence;
  std::vector<eng::Ref<sc_animation_clip>> custom_anim_horse, custom_anim_doing, custom_anim_doing_local;
  std::vector<std::shared_ptr<ClassAnimAnimalArray>> anim_animal;
  std::vector<eng::AssetPath> clip_legasy;  // no operation reads it
  std::vector<std::shared_ptr<ClassAnimationClip>> clip_animal;
  std::vector<eng::Ref<sc_animation_clip>> animation_man_clip;  // by EnumAnimLegasy
  std::vector<std::shared_ptr<ClassObjectRes>> siege_defence;
  std::vector<std::shared_ptr<ClassTakeObject>> take_object;
  std::vector<int> doing_man;

  // ---- scene tables: hit-sound materials and sounds ----
  // A contact sound is the pool [table[material hit].value[material that hit]].
  std::vector<std::shared_ptr<ClassInt>> weapon_material, shield_material, damage_material, other_material;
  std::vector<eng::AssetPath> sound_effect;  // by EnumSoundEffect
  std::vector<eng::AssetPath> sound_horse_death, sound_destroy_shield, sound_release_bow, sound_shot_bow,
      sound_shot_crossbow, sound_arrow_hit_target, sound_catapult_shoot, sound_stone_impact, sound_fire_man,
      sound_fire_woman, sound_horse_idle;
  std::vector<std::shared_ptr<ClassAudioClip>> sound_attack, sound_death, sound_fire_damage, sound_breath,
      sound_shield_damage, sound_damage, sound_hit_damage, sound_hit_weapon, sound_hit_shield, sound_hit_other,
      sound_foot_step, voice_laugh;
  std::vector<std::shared_ptr<ClassAudioClip2>> voice_cheer, voice_siege_force, voice_attack, voice_attack_enemy,
      voice_command_attack;
  std::vector<std::shared_ptr<ClassAudioClip>> sound_animal_idle, sound_animal_damage, sound_animal_death;
  std::vector<std::shared_ptr<ClassAudioClip2>> sound_animal_step;
  std::vector<std::shared_ptr<ClassAudio>> sound_bomb_planted;

  // ---- scene objects and templates ----
  std::vector<eng::Ref<eng::Transform>> water;
  std::vector<eng::Ref<eng::Transform>> weapon_point;  // holders of slung weapons
  std::vector<eng::Ref<eng::Transform>> explosion;
  std::vector<std::shared_ptr<ClassTransformList>> projectile;  // idle pools by EnumProjectile
  std::shared_ptr<ResourcesTransforms> res_projectile = std::make_shared<ResourcesTransforms>();
  std::shared_ptr<ResourcesTransforms> res_explosion_effect = std::make_shared<ResourcesTransforms>();
  std::shared_ptr<ClassGameObjects> res_object = std::make_shared<ClassGameObjects>();
  std::vector<eng::AssetPath> textures;
  std::shared_ptr<ResourcesTextures> res_texture_kill = std::make_shared<ResourcesTextures>();
  std::shared_ptr<ResourcesSprites> res_sprites = std::make_shared<ResourcesSprites>();
  std::vector<eng::Color> color_hair;

  // ---- options and state ----
  bool pause = false;
  bool multiplayer = false;
  bool connected = false;
  bool admin_master_client = false;
  bool navmesh = false;
  bool restart = false;
  bool dont_add_exp = false;
  bool team_points = false;
  bool in_tower_active = false;
  bool towers_active = true, rams_active = true, catapults_active = true;
  bool horses_active = false;
  bool bows = true;
  bool offline_kills_list = true;
  bool online_kills_list = true;
  bool weapon_drop_shot = false;
  int team_player = 0;
  int bots = 0;
  int max_bots = 100;
  int horses = 0;
  int catapults = 0;
  int deaths_count = 30;
  int team_winner = 0;
  int spawn_area = 0;
  int current_team = 0;
  int weather = 0;
  int bot_team = 0;
  float game_timer = 0;
  float DeltaTime = 0;  // the frame's time step, copied every frame
  EnumPlatform platform = EnumPlatform::android;
  EnumGameCondition game_condition = EnumGameCondition::play;
  EnumRoundCondition round_condition = EnumRoundCondition::none;
  std::shared_ptr<ClassGameSettings> settings = std::make_shared<ClassGameSettings>();
  EnumGameMod game_mod = EnumGameMod::Battle;
  std::shared_ptr<ClassGameSetting> game_setting = std::make_shared<ClassGameSetting>();
  std::shared_ptr<ClassLevelInfo> level_info = std::make_shared<ClassLevelInfo>();
  std::shared_ptr<ClassManAnimSetting> animation_man_setting = std::make_shared<ClassManAnimSetting>();
  std::vector<std::shared_ptr<ClassGameModInfo>> game_mod_info;
  std::vector<std::shared_ptr<ClassTeamInfo>> team_info;
  std::vector<std::shared_ptr<ClassTeamColor>> team_color;
  std::shared_ptr<ClassVotePlayer> vote_player = std::make_shared<ClassVotePlayer>();
  std::vector<int> vote_actors;  // who has voted yes in the running vote (not a scene field)
  eng::Ref<sc_player_info> player_info;
  eng::Ref<eng::Transform> man_object, horse_object;  // soldier and horse templates
  eng::Ref<eng::Transform> weapon_controller, target_point, fire_man, smola_man, squad_soldier, squad_catapult;
  eng::Ref<gui_label> lab_money_add;
  int layer_mask_kick = 0, layer_mask_unit = 0, layer_mask_static = 0, layer_mask_static_default = 0;
  std::shared_ptr<eng::PhysicMaterial> player_material;
  eng::Ref<eng::Light> light;
  eng::Ref<eng::AudioSource> sound;  // ambient, silenced while paused
  eng::Ref<DynamicFunctions> DynamicFunctions_;

  // ---- the scene's other managers ----
  eng::Ref<windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<sc_language> language;
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_net_work> script_network;
  eng::Ref<sc_camera2> script_camera;
  eng::Ref<eng::Behaviour> script_body_screen;  // sc_body_screen
  eng::Ref<eng::Behaviour> script_weather;      // sc_weather_new
  eng::Ref<eng::Behaviour> script_fog;          // sc_fog
  eng::Ref<sc_input> script_input;
  eng::Ref<eng::Behaviour> scrip_fight;        // sc_fight
  eng::Ref<eng::Behaviour> script_arena;       // sc_arena
  eng::Ref<sc_fight_info> script_fight_info;   // the hand-over record "FightInfo", looked up at start
  eng::Ref<sc_man> script_man;                 // the local player's soldier
  eng::Ref<eng::NetworkView> net_view;
  eng::Ref<eng::AudioSource> audio_source;  // interface sounds
  std::shared_ptr<eng::GUIStyle> gui_style_0;  // the style of DrawText

  // ---- set-up and round progress ----
  bool start_game = false, start_mod_all = false, create_game = false, create_units = false;
  // Soldier-wide toggles.
  bool optimize_grounded = false, activate_man_skeleton = true, activate_man = true, activate_visibling = false,
       activate_shield = false;
  bool set_platform = false;
  int restart_timer = 0, destroy_timer = 0;
  int current_pi = 0;
  int check_index = 0, check_team_index = 0, check_player_info = 0;
  float money_timer = 0, winner_timer = 0;
  float create_timer = 0;
  float bandaging_timer = 0;

  // ==== operations ====
  // ---- set-up (sc_game_setup.cpp) ----
  // Creation: the platform, and "multiplayer" unless set_platform is set.
  void Awake() override;
  // Before the first frame: StartOptions, LoadLight, SetWaterQuality.
  void Start() override;
  void StartOptions();
  void LoadLight();
  void SetWaterQuality();
  // Mode, teams, options and mode objects from the room's properties (online) or the
  // stored settings; run by the frame step until it has run.
  void StartGame();
  // Bots, ban list, bomb and flags, then the first StartMod (round modes); offline or on the
  // master client.
  void CreateGame();
  // Flag bases placed on the ground once the landscape is built (CaptureFlag).
  void UpdateGameSettings();
  // The units the local participant may choose in this mode (player_units).
  void LoadModUnits();
  // The units window's team choice: a team number, or a spectator (-1) past the last team.
  void SetTeam(int _team);
  void OpenUnitsWindow();
  void OpenShopWindow();
  // Standard's buy phase ends (offline or master; PlayGameOffline offline only).
  void PlayGame();
  void PlayGameOffline();
  // An instance of the template, or of the object template at the resource path `name`;
  // null for an empty name or a missing template.
  eng::Transform* CreateObjectRes(const std::string& name, eng::Transform* _template = nullptr);
  // The clan of a team slot's room property "c"+i or stored "team_"+i: in 0..clans-1, else
  // the fallback with a log line. Room and stored values are outside input.
  int CheckedClan(int value, int slot, int fallback) const;
  // The entry of game_mod_info for the mode played; null when the scene lacks it.
  ClassGameModInfo* ModInfo() const;
  // The number of team slots the mode table and the team tables cover.
  int TeamSlots() const;

  // ---- rounds (sc_game_rounds.cpp) ----
  // The frame step: set-up, prompts, the round machine (offline or master), clean-up,
  // countdown, restart clearing, labels, score panel, bandaging, bodies kept.
  void Update() override;
  void StartMod();
  void StartModALL();
  void StartRound();
  // The play phase ends by soldier counts.
  void WinnerRound();
  // A round decided by a flag capture or the bomb.
  void WinnerRound(int winner, int loser);
  void Winner();
  void WinnerNet(int _team);
  void WinnerRoundNet(int _team);
  void CheerMans();
  void EndCheer();
  void ClearScene();
  void GarbageClear();
  void Restart();
  void Spectator();
  void RestartBattle();
  void RestartClear();
  void Pause(bool active, float time_scale, bool weather, bool camera, bool input, bool camera_controll);
  void UnloaderStart();
  // Horses and catapults kept per team in round modes, and the defence engines.
  void CreateTeamObjects();
  // The defence engines of a field battle's slots (from the hand-over record or the scene).
  void CreateDefenceEngines();

  // ---- spawning (sc_game_spawn.cpp) ----
  void SpawnUnit(sc_player_info* _player_info);
  sc_siege* SpawnSiege(int index, int _team);
  sc_horse* SpawnHorse(int index, int _team);
  // A soldier: `ai` 0 battle AI, 1 town walker, other values none.
  sc_man* CreateUnit(std::shared_ptr<ClassGlobalUnit> _unit, int _clan, int _type, const eng::Vector3& position,
                     const eng::Vector3& angles, bool _player, int _team, std::shared_ptr<ClassFU> fight_unit, int ai,
                     bool _team_point, bool lod_controller);
  sc_siege* CreateSiege(int index, const eng::Vector3& position, const eng::Vector3& angles);
  sc_siege* CreateSiege(eng::Transform* _template, const eng::Vector3& position, const eng::Vector3& angles);
  sc_siege* CreateSiegeRes(int index, const eng::Vector3& position, const eng::Vector3& angles);
  void SetPIUnit(int _clan, int _type, int index);
  void SpawnMe();
  void SpawnAndPlay(bool shop);
  void DeleteUnit(sc_man* _man);
  // A place in spawn area `area` (up to 100 downward rays from spawn_height) and its
  // rectangle's rotation; false when the area has no rectangle.
  bool SpawnPlace(int area, eng::Vector3* position, eng::Vector3* angles);
  // A bot's unit choice and its shopping (round modes).
  void BotChooseUnit(sc_player_info& pi);
  void BotBuy(sc_player_info& pi);

  // ---- accounts (sc_game_accounts.cpp) ----
  void AddMoney(int amount);
  void AddMoneyInfo(int amount, bool show);
  bool CheckMoneyInfo(int amount) const;
  void AddFame(int amount);
  bool AddSolder(int _clan, int _type);
  void AddSiegeDestroy(int kind, int _team);
  void AddSupport(bool enemy, int count);
  void AddEntSupport(bool enemy);
  int CalculateArmor(const ClassGlobalUnit* _unit, bool weapons) const;
  // The information line of a skill that rose by `steps` scores (sc_game_money.cpp).
  void SkillRiseInfo(EnumSkill skill, int steps);

  // ---- votes, kills list, chat, bots, information lines (sc_game_social.cpp) ----
  void Vote(std::shared_ptr<eng::NetworkPlayer> player, const std::string& reason, EnumVoteType type);
  void VoteNet(std::shared_ptr<eng::NetworkPlayer> player, std::string reason, std::string voter, int type);
  void VoteWindowNet(std::string name, std::string reason, int type);
  void VotePlus();
  void VotePlusNet();
  void VoteFalse();
  void VoteMap() {}
  sc_player_info* FindPlayerInfo(const std::shared_ptr<eng::NetworkPlayer>& player) const;
  void AddKillsList(const std::string& name_left, const std::string& name_right, int team_left, int team_right,
                    int weapon, bool _horse);
  void AddKillsListNet(std::string name_left, std::string name_right, int team_left, int team_right, int weapon,
                       bool _horse);
  void AddChatMessage(const std::string& text);
  void AddBot();
  void RemBot();
  void InfoAdd(const std::string& text, const eng::Color& color);
  void SortList();
  void AdminFalse();

  // ---- soldier-wide toggles, screen text, interface sounds (sc_game_toggles.cpp) ----
  void ActivateMan();
  void ActivateManSkeleton();
  void ActivateVisibling();
  void ActivateShield();
  void IsKinematic(bool kinematic);
  void OptimizeGrounded();
  void ActivateTeamPoints();
  void SetAnimationParams();
  void DrawText(const eng::Vector2& position, const std::string& text, int style, float font_size);
  void PlaySound(const std::shared_ptr<eng::AudioClip>& clip, float volume);
  void PlaySoundEffect(EnumSoundEffect effect, float volume);
  void PlaySoundLanguage(const ClassAudioClip& clip);
  void PlaySoundLanguage(const std::vector<std::shared_ptr<ClassAudio>>& clips, int index);

  // Accounts of hits and deaths (sc_game_accounts.cpp).
  // After the owner's damage step applied a hit; killer may be null.
  void DamageMan(sc_man* man, sc_man* killer, int damage, int experience);
  // On every copy after a hit arrived.
  void DamageManAll(sc_man* man, int damage);
  void AddExperience(int amount);
  // The arena's fights: the arena scene plays the campaign battle mode, so its mode alone
  // does not tell.
  bool InArena() const { return game_mod == EnumGameMod::Arena || script_arena; }
  void AddSkillWeaponExperience(sc_man* man, int amount);
  void AddSkillExperience(ClassGlobalUnit* unit, EnumSkill skill, int amount);
  void AddStats(bool death, int weapon_name_index);
  void PlayerDeath();
  // A broken shield: its sound, and the shield object goes.
  void DestroyShield(eng::Transform* shield);
  // "27%": the share of full health one hit took, rounded up.
  static std::string DamagePercent(int health_max, int damage);

  // Projectiles: shots, their copies, pools and aim (sc_game_projectiles.cpp).
  // A real shot from the shooter (null for an arrow tower) with its spread, and its harmless
  // copy sent to the other players.
  void AttackArcher(sc_man* shooter, const eng::Vector3& position, const eng::Quaternion& rotation, int power,
                    int metkost, int projectile);
  // Another machine's copy of a shot: never deals damage.
  void AttackArcherFake(eng::Vector3 position, eng::Quaternion rotation, int projectile);
  // The remote call of that name: the rotation travels as Euler angles. Taken from room
  // participants only, a kind with a template, finite numbers, and at most a burst of
  // kFakeShotBurst copies per sender refilled at kFakeShotRate a second.
  // `shooter` names the shooting soldier's view (0 for none): a shot of a soldier the sender
  // runs is noted for its projectile's life (sc_blow_check.h).
  void AttackArcherFake(eng::Vector3 position, eng::Vector3 angles, int projectile, int shooter);
  // An older tower's shot: no shooter, no copy.
  void AttackTowerArrow(int projectile, const eng::Vector3& position, const eng::Quaternion& rotation, int power,
                        int metkost);
  // A projectile from its kind's pool (front first), else a new one from its template; null
  // for a kind without a template.
  eng::Transform* CreateProjectile(EnumProjectile kind, const eng::Vector3& position, const eng::Quaternion& rotation);
  // A stone-thrower's stone, and another machine's copy of it.
  eng::Transform* CreateProjectile(int kind, const eng::Vector3& position, const eng::Quaternion& rotation,
                                   const eng::Vector3& force, const eng::Vector3& torque, int damage, sc_unit* unit,
                                   sc_man* killer);
  eng::Transform* CreateProjectileFake(int kind, const eng::Vector3& position, const eng::Quaternion& rotation,
                                       const eng::Vector3& force, const eng::Vector3& torque, sc_unit* unit);
  // The aim point of a shot from position at the enemy (lift for the distance, lead for a
  // running soldier), or with angle the Euler angles looking at it.
  eng::Vector3 CalcArrow(const eng::Vector3& position, eng::Transform* enemy, bool angle);
  // A spent projectile back at the end of its kind's pool; beyond kMaxIdleProjectiles idle
  // ones of a kind it is destroyed instead.
  void ReturnProjectile(EnumProjectile kind, eng::Transform* projectile_object);
  // The pool of a kind (the list grows to hold every kind); null outside 0..7.
  ClassTransformList* ProjectilePool(EnumProjectile kind);
  // The spread of a shot in degrees either way on both axes.
  static float ShotSpread(int metkost) { return 2 - static_cast<float>(metkost) * 0.02f; }
  static constexpr size_t kMaxIdleProjectiles = 256;
  static constexpr float kFakeShotBurst = 100;
  static constexpr float kFakeShotRate = 50;
  // What each sender may still send of shot copies (not a scene field): tokens and when
  // they were last counted; the flag keeps one log line per burst of refusals.
  struct FakeShotBudget {
    float tokens = kFakeShotBurst;
    float time = 0;
    bool refused = false;
  };
  std::map<int, FakeShotBudget> fake_shot_budget;
  // Shots other machines announced, by shooter view id, until their projectile's life ends
  // (not a scene field): a blow such a shot deals far from its shooter is taken (sc_blow_check.h).
  struct AnnouncedShot {
    int shooter_view = 0;
    float until = 0;  // real time
  };
  std::vector<AnnouncedShot> announced_shots;
  static constexpr size_t kMaxAnnouncedShots = 1024;
  // When each sender's refused blow was last logged, and how many were refused since.
  struct BlowRefusals {
    float last = -1;
    int quiet = 0;
  };
  std::map<int, BlowRefusals> blow_refusals;

  // Horses (sc_game_horses.cpp).
  // A horse of the object `index` from `horse_object`, its health and pace from the object's
  // numbers; null when the template or the object is missing.
  sc_horse* CreateHorse(int index, const eng::Vector3& position, const eng::Vector3& angles);

  static void Reflect(eng::TypeBuilder<sc_game>& t);
};
