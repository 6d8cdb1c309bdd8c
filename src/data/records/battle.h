#pragma once
// Battle configuration and hand-over records: modes and maps of the menu, per-scene settings,
// teams and participants, soldiers queued from the campaign, the battle summary for the map,
// arena rounds, weapons with their attack timings, and camera presets.
//
// Scene components these records point at (areas, gates, siege engines, soldiers) are held
// as behaviour references; engine parts without a component of their own yet (colliders,
// navigation obstacles) as component references; materials and audio clips as paths.
#include <memory>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "data/records/interface.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/resources.h"

enum class EnumGameMod {
  Change = -1,
  Battle = 0,
  Standard = 1,
  BattleOfNations = 2,
  WeaponRace = 3,
  Mercenaries = 4,
  CaptureFlag = 5,
  Bomb = 6,
  Dynamic = 7,
  OneKick = 8,
  CustomBattle = 9,
  Arena = 10,
  Empty = 11,
};

enum class EnumVoteType { none = 0, kick = 1, ban = 2 };

enum class EnumCameraType { none = 0, TPS = 1, FPS = 2, free = 3 };

enum class EnumCameraTargetType { none = 0, man = 1, siege = 2 };

// Modes of the battle camera rig.
enum class EnumCamera {
  man_0 = 0,
  man_1 = 1,
  man_2 = 2,
  man_3 = 3,
  man_4 = 4,
  man_zoom = 5,
  man_fps = 6,
  man_fps_zoom = 7,
  catapult = 8,
  balista = 9,
  balista_zoom = 10,
  free = 11,
};

enum class EnumWeaponType { sword = 0, bow = 1 };

enum class EnumWeaponLocalType {
  hand = 0,
  sword = 1,
  sword_big = 2,
  axe = 3,
  axe_big = 4,
  spear = 5,
  spear_big = 6,
  bow = 7,
  crossbow = 8,
  javelin = 9,
  throwing_axes = 10,
};

enum class EnumWeaponPointType {
  none = 0,
  sword = 1,
  sword_big = 2,
  axe = 3,
  axe_big = 4,
  bow = 5,
  crossbow = 6,
  throwing_axes = 7,
};

enum class EnumSquadCommand { none = 0, stop = 1, target = 2, attack = 3 };

// ---- modes, maps and settings ----

// A battle mode entry of the menu.
class ClassGameMod {
  ENG_RECORD(ClassGameMod)
 public:
  EnumGameMod mod = EnumGameMod::Battle;
  int index = 0;
  std::shared_ptr<ResourcesTexture> res_image;
  bool hide = false;
  bool NEW = false;
  bool horses = false;
  bool catapults = false;
  bool voted = false;
  bool in_develop = false;
  std::vector<int> countries;
  int teams = 0;
  int vote_count = 0;
  static void Reflect(eng::TypeBuilder<ClassGameMod>& t);
};

// A battle map entry of the menu.
class ClassGameMap {
  ENG_RECORD(ClassGameMap)
 public:
  std::string name;
  std::string name_level;  // scene name
  int index = 0;
  int loading_index = 0;  // its "LoadLevel" value
  std::shared_ptr<ResourcesTexture> res_image;
  bool hide = false;
  bool HD = false;
  bool NEW = false;
  bool horses = false;
  bool catapults = false;
  bool voted = false;
  bool in_develop = false;
  std::vector<int> countries;
  std::vector<EnumGameMod> mod;
  int teams = 0;
  int vote_count = 0;
  static void Reflect(eng::TypeBuilder<ClassGameMap>& t);
};

// Per-team rules of a mode.
class ClassGameModTeamInfo {
  ENG_RECORD(ClassGameModTeamInfo)
 public:
  int color = 0;  // index into the battle manager's team colours
  static void Reflect(eng::TypeBuilder<ClassGameModTeamInfo>& t);
};

// Rules of one battle mode.
class ClassGameModInfo {
  ENG_RECORD(ClassGameModInfo)
 public:
  EnumGameMod game_mod = EnumGameMod::Battle;
  EnumWindow start_window = EnumWindow::none;
  std::vector<std::shared_ptr<ClassGameModTeamInfo>> team;
  int start_team = 0;
  int score = 0;
  int game_timer = 0;
  int spawn_timer = 0;
  int buy_timer = 0;
  int start_money = 0;
  int winner_money = 0;
  int loser_money = 0;
  int max_money = 0;
  int money_for_kill = 0;
  std::vector<int> experience_max;
  static void Reflect(eng::TypeBuilder<ClassGameModInfo>& t);
};

// Objects a mode switches off or creates in a scene.
class ClassGameModSetting {
  ENG_RECORD(ClassGameModSetting)
 public:
  EnumGameMod game_mod = EnumGameMod::Battle;
  std::vector<eng::Ref<eng::Transform>> deactivate_object;
  std::vector<std::string> create_object;
  static void Reflect(eng::TypeBuilder<ClassGameModSetting>& t);
};

// A spawn area with its points.
class ClassSpawnArea {
  ENG_RECORD(ClassSpawnArea)
 public:
  bool catapults = false;
  bool defence = false;
  bool attack = false;
  eng::Ref<eng::Transform> flag_point;
  eng::Ref<eng::Transform> flag_base;
  std::vector<eng::Ref<eng::Behaviour>> area;  // sc_area
  static void Reflect(eng::TypeBuilder<ClassSpawnArea>& t);
};

class ClassArea {
  ENG_RECORD(ClassArea)
 public:
  std::vector<eng::Ref<eng::Behaviour>> area;  // sc_area
  static void Reflect(eng::TypeBuilder<ClassArea>& t);
};

// The ram of a scene.
class ClassGSRam {
  ENG_RECORD(ClassGSRam)
 public:
  bool activate = false;
  eng::Ref<eng::Behaviour> ram;  // sc_ram
  std::vector<eng::Ref<eng::Transform>> point;
  static void Reflect(eng::TypeBuilder<ClassGSRam>& t);
};

// A static defence engine slot.
class ClassGSSiegeDefence {
  ENG_RECORD(ClassGSSiegeDefence)
 public:
  eng::Ref<eng::Behaviour> siege;  // sc_siege
  std::vector<eng::Ref<eng::Transform>> point;
  int siege_index = 0;
  static void Reflect(eng::TypeBuilder<ClassGSSiegeDefence>& t);
};

class ClassGSSiegeShip {
  ENG_RECORD(ClassGSSiegeShip)
 public:
  eng::Ref<eng::Behaviour> ship;  // sc_ship
  static void Reflect(eng::TypeBuilder<ClassGSSiegeShip>& t);
};

class ClassGSSiegeTower {
  ENG_RECORD(ClassGSSiegeTower)
 public:
  eng::Ref<eng::Behaviour> tower;    // sc_siege_tower
  eng::Ref<eng::Component> stop_ob;  // navigation obstacle
  float platform_angle = 0;
  std::vector<eng::Ref<eng::Transform>> point;
  static void Reflect(eng::TypeBuilder<ClassGSSiegeTower>& t);
};

// Battle settings of one scene.
class ClassGameSetting {
  ENG_RECORD(ClassGameSetting)
 public:
  bool catapults = false;
  bool horses = false;
  bool static_spawn = false;
  bool update_game_settings = false;
  bool free_camera = true;
  float spawn_height = 2.5f;
  std::vector<std::shared_ptr<ClassSpawnArea>> spawn_area;
  std::vector<std::shared_ptr<ClassGameModSetting>> mod;
  std::vector<std::shared_ptr<ClassGSSiegeTower>> siege_towers;
  std::vector<std::shared_ptr<ClassGSSiegeDefence>> siege_defence;
  std::vector<std::shared_ptr<ClassGSSiegeShip>> ship;
  std::shared_ptr<ClassGSRam> ram;
  eng::Ref<eng::Behaviour> gate;                 // sc_gate
  eng::Ref<eng::Behaviour> deactivate_area;      // sc_area
  eng::Ref<eng::Behaviour> squad_stop_point;     // sc_point_radius
  eng::Ref<eng::Behaviour> catapult_stop_point;  // sc_point_radius
  eng::Ref<eng::Transform> projectiles;
  eng::Ref<eng::Behaviour> bomb;  // sc_bomb
  eng::Ref<eng::Transform> bomb_base_point;
  std::vector<eng::Ref<eng::Transform>> bomb_target_point;
  static void Reflect(eng::TypeBuilder<ClassGameSetting>& t);
};

// Movement and stamina constants of battles.
class ClassGameSettings {
  ENG_RECORD(ClassGameSettings)
 public:
  int animator_base_layer = 4;
  int animator_kick_layer = 5;
  int restore_stamina = 70;
  int breath_stamina = 30;
  float speed_man = 3.5f;                          // base speed of soldiers
  std::vector<float> speed_factor = {1.0f, 0.5f};  // by EnumSpeed: run 0, walk 1
  static void Reflect(eng::TypeBuilder<ClassGameSettings>& t);
};

// Object templates of a battle scene.
class ClassGameObjects {
  ENG_RECORD(ClassGameObjects)
 public:
  std::shared_ptr<ResourcesTransform> flag;
  std::shared_ptr<ResourcesTransform> flag_base;
  std::shared_ptr<ResourcesTransform> bomb;
  static void Reflect(eng::TypeBuilder<ClassGameObjects>& t);
};

// A level-of-detail step of soldiers.
class ClassFOLodMan {
  ENG_RECORD(ClassFOLodMan)
 public:
  bool audio = false;  // contact and voice sounds allowed at this level
  static void Reflect(eng::TypeBuilder<ClassFOLodMan>& t);
};

// A battle performance preset.
class ClassFightOpt {
  ENG_RECORD(ClassFightOpt)
 public:
  bool visible_weapon = false;
  bool visible_weapon_player = false;
  bool visible_quiver = false;
  bool visible_quiver_player = false;
  int skip_frame_factor = 4;
  std::vector<int> lod;
  std::vector<std::shared_ptr<ClassFOLodMan>> lod_man;
  static void Reflect(eng::TypeBuilder<ClassFightOpt>& t);
};

// A graphics quality preset.
class ClassQuality {
  ENG_RECORD(ClassQuality)
 public:
  int name_index = 0;
  std::string name;
  int quality = 0;
  int camera_distance = 0;
  int water_quality = 0;
  int rain_snow = 0;
  bool post_process = false;
  bool shadows = false;
  bool fog = false;
  bool storm = false;
  bool trees = false;
  static void Reflect(eng::TypeBuilder<ClassQuality>& t);
};

// ---- teams and participants ----

class ClassTeamColor {
  ENG_RECORD(ClassTeamColor)
 public:
  eng::Color color = eng::Color::clear();
  eng::AssetPath mat_team_point;    // material of the team badge
  eng::AssetPath mat_select_point;  // material of the ring under a soldier or engine
  static void Reflect(eng::TypeBuilder<ClassTeamColor>& t);
};

// A battle team.
class ClassTeam {
  ENG_RECORD(ClassTeam)
 public:
  std::string team_name;
  int clan = 0;
  int score = 0;
  int controll_points = 0;
  int leave_count = 0;
  int spawn_area_index = 0;
  std::shared_ptr<ClassTeamColor> color;
  std::vector<eng::Ref<eng::Behaviour>> man;          // sc_man
  std::vector<eng::Ref<eng::Behaviour>> player_info;  // sc_player_info
  eng::Ref<eng::Behaviour> script_flag;               // sc_flag
  static void Reflect(eng::TypeBuilder<ClassTeam>& t);
};

// Horses and catapults of a team.
class ClassTeamControll {
  ENG_RECORD(ClassTeamControll)
 public:
  std::vector<eng::Ref<eng::Behaviour>> horse;     // sc_horse
  std::vector<eng::Ref<eng::Behaviour>> catapult;  // sc_siege
  static void Reflect(eng::TypeBuilder<ClassTeamControll>& t);
};

// Voice set of a team.
class ClassModTeamInfo {
  ENG_RECORD(ClassModTeamInfo)
 public:
  int name = 0;  // row of the team-name table
  static void Reflect(eng::TypeBuilder<ClassModTeamInfo>& t);
};

// Voices of a team.
class ClassTeamInfo {
  ENG_RECORD(ClassTeamInfo)
 public:
  std::shared_ptr<ClassModTeamInfo> all_mod;
  std::shared_ptr<ClassAudioClip> flag_taken;
  std::shared_ptr<ClassAudioClip> flag_droped;
  std::shared_ptr<ClassAudioClip> flag_returned;
  std::shared_ptr<ClassAudioClip> flag_scored;
  static void Reflect(eng::TypeBuilder<ClassTeamInfo>& t);
};

class ClassPlayerInfo {
  ENG_RECORD(ClassPlayerInfo)
 public:
  int health = 0;
  static void Reflect(eng::TypeBuilder<ClassPlayerInfo>& t);
};

// The running vote.
class ClassVotePlayer {
  ENG_RECORD(ClassVotePlayer)
 public:
  bool vote = false;
  float timer = 0;
  int vote_count = 0;
  eng::Ref<eng::Behaviour> player_info;  // sc_player_info
  EnumVoteType type = EnumVoteType::none;
  static void Reflect(eng::TypeBuilder<ClassVotePlayer>& t);
};

// A row of the ban list.
class ClassBanListPlayer {
  ENG_RECORD(ClassBanListPlayer)
 public:
  int num = 0;
  std::string index;
  std::string name;
  static void Reflect(eng::TypeBuilder<ClassBanListPlayer>& t);
};

// ---- campaign hand-over ----

// One soldier (or catapult) waiting to be spawned in a campaign battle.
class ClassFU {
  ENG_RECORD(ClassFU)
 public:
  std::shared_ptr<ClassGlobalUnit> unit;
  std::shared_ptr<ClassGlobalTypeUnit> global_type_unit;
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  std::shared_ptr<ClassInventoryItem> siege;
  bool player = false;
  bool player_unit = false;
  bool catapult = false;
  bool support = false;  // of a supporting army: looks for enemies sooner
  int team = 0;
  int flag = 0;
  eng::Ref<eng::Transform> point;
  static void Reflect(eng::TypeBuilder<ClassFU>& t);
};

// The reserve of one side.
class ClassFUALL {
  ENG_RECORD(ClassFUALL)
 public:
  std::vector<std::shared_ptr<ClassFU>> FU;
  static void Reflect(eng::TypeBuilder<ClassFUALL>& t);
};

// Formation fill state of a side.
class ClassFS {
  ENG_RECORD(ClassFS)
 public:
  int count = 0;
  int count_max = 0;
  int scr_count = 0;
  int squad_width = 0;
  int squad_height = 0;
  eng::Vector2 pos;
  bool create = false;
  static void Reflect(eng::TypeBuilder<ClassFS>& t);
};

// Siege equipment of a side.
class ClassFightTeam {
  ENG_RECORD(ClassFightTeam)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_ram;
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_ram2;
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_tower;
  int fire_stone = 0;
  static void Reflect(eng::TypeBuilder<ClassFightTeam>& t);
};

// Losses of both sides of a battle.
class ClassAutoFightUnit {
  ENG_RECORD(ClassAutoFightUnit)
 public:
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> unit_0;          // killed of side 0
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> unit_1;          // killed of side 1
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> wounded_unit_0;  // wounded of side 0
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> wounded_unit_1;  // wounded of side 1
  static void Reflect(eng::TypeBuilder<ClassAutoFightUnit>& t);
};

// Battle summary numbers.
class ClassFIInfo {
  ENG_RECORD(ClassFIInfo)
 public:
  int fame = 0;
  int respect = 0;
  int throne = 0;
  int spirit = 0;
  int stamina = 0;
  int player_count = 0;
  int friend_count = 0;
  static void Reflect(eng::TypeBuilder<ClassFIInfo>& t);
};

// A battle message for the map.
class ClassFIMessage {
  ENG_RECORD(ClassFIMessage)
 public:
  int text = 0;
  eng::Color color = eng::Color::clear();
  static void Reflect(eng::TypeBuilder<ClassFIMessage>& t);
};

// What a settlement knows of one hero.
class ClassFIHeroInfo {
  ENG_RECORD(ClassFIHeroInfo)
 public:
  bool know = false;
  bool pay = false;
  int pay_price = 0;
  int build = 0;       // row of unit_name: the settlement's name_index
  int build_near = 0;  // row of unit_name: its name_index_near
  int clan = 0;
  static void Reflect(eng::TypeBuilder<ClassFIHeroInfo>& t);
};

// The people of the visited building.
class ClassFIBuildInfo {
  ENG_RECORD(ClassFIBuildInfo)
 public:
  int build_index = 0;
  bool bookseller = false;
  bool traveler = false;
  std::vector<int> books;   // on sale
  std::vector<int> heroes;  // present
  std::vector<std::shared_ptr<ClassFIHeroInfo>> heroes_info;
  static void Reflect(eng::TypeBuilder<ClassFIBuildInfo>& t);
};

// ---- arena, squads, weapons and camera ----

class ClassArenaRound {
  ENG_RECORD(ClassArenaRound)
 public:
  int max_unit = 0;
  int win_kill = 0;
  bool winner = false;
  static void Reflect(eng::TypeBuilder<ClassArenaRound>& t);
};

// An arena tournament kind.
class ClassArenaType {
  ENG_RECORD(ClassArenaType)
 public:
  std::vector<std::shared_ptr<ClassArenaRound>> round;
  bool player = false;
  std::vector<int> man_0;
  std::vector<int> man_1;
  static void Reflect(eng::TypeBuilder<ClassArenaType>& t);
};

// An entry of the squad command menu.
class ClassSquadMenu {
  ENG_RECORD(ClassSquadMenu)
 public:
  bool activate = false;
  int squad = 2;
  int command = 1;
  static void Reflect(eng::TypeBuilder<ClassSquadMenu>& t);
};

class ClassSquadCommand {
  ENG_RECORD(ClassSquadCommand)
 public:
  eng::Ref<eng::Transform> target;
  EnumSquadCommand command = EnumSquadCommand::none;
  static void Reflect(eng::TypeBuilder<ClassSquadCommand>& t);
};

// One attack direction with its timings and damage factor.
class ClassKickDirection {
  ENG_RECORD(ClassKickDirection)
 public:
  std::string name;
  int animation = 0;
  float damage = 1;
  float time_kick_start = 0.4f;   // fraction of the strike
  float time_kick_end = 0.6f;     // fraction of the strike
  float time_kick_middle = 0.5f;  // seconds from the start to mid-swing
  float time_kick_full = 2.5f;    // seconds
  EnumAnimLegasy animation_legasy = EnumAnimLegasy::none;
  eng::Vector2 direction;
  eng::Vector2 hit_direction;
  static void Reflect(eng::TypeBuilder<ClassKickDirection>& t);
};

// One attack kind of a weapon.
class ClassKickType {
  ENG_RECORD(ClassKickType)
 public:
  std::string name;
  EnumWeaponType type = EnumWeaponType::sword;
  EnumWeaponLocalType local_type = EnumWeaponLocalType::hand;
  EnumBone bone = EnumBone::pelvis;
  EnumBone bone_object = EnumBone::pelvis;
  EnumBone bone_quiver = EnumBone::pelvis;
  EnumWeaponPointType weapon_point = EnumWeaponPointType::none;
  EnumBaseSkill base_skill = static_cast<EnumBaseSkill>(0);
  EnumSkill skill = static_cast<EnumSkill>(0);
  int type_anim = 0;
  int select_anim = 0;
  float distance = 1;  // range factor of ranged weapons
  bool shield = false;
  bool defence = false;  // can parry without a shield
  bool IK = false;
  std::vector<int> attack_direction;
  std::vector<std::shared_ptr<ClassKickDirection>> direction;  // entry 0: no swing
  std::vector<eng::AssetPath> sound_select;                    // audio clips
  std::vector<std::shared_ptr<ClassAudio>> sound_shot;
  static void Reflect(eng::TypeBuilder<ClassKickType>& t);
};

// A weapon carried by a battle soldier.
class ClassWeapon {
  ENG_RECORD(ClassWeapon)
 public:
  int index = 0;
  std::shared_ptr<ClassObject> info;
  std::shared_ptr<ClassKickType> kick_type;
  eng::Ref<eng::Transform> weapon_object;
  eng::Ref<eng::Transform> weapon_hide;
  eng::Ref<eng::Transform> projectile;
  eng::Ref<eng::Transform> weapon_projectile;
  eng::Ref<eng::Behaviour> weapon_controller;  // sc_weapon_controller
  eng::Ref<eng::Component> weapon_collider;    // collider
  std::vector<eng::Ref<eng::Transform>> objects;
  static void Reflect(eng::TypeBuilder<ClassWeapon>& t);
};

// Something a weapon hit during one strike.
class ClassWeapConHitOb {
  ENG_RECORD(ClassWeapConHitOb)
 public:
  eng::Ref<eng::Transform> transform;
  eng::Ref<eng::Component> collider;  // collider
  static void Reflect(eng::TypeBuilder<ClassWeapConHitOb>& t);
};

// A preset of the battle camera.
class ClassCameraType {
  ENG_RECORD(ClassCameraType)
 public:
  std::string name;
  EnumCameraType type = EnumCameraType::none;
  EnumCameraTargetType target_type = EnumCameraTargetType::none;
  EnumCamera camera_zoom = EnumCamera::man_0;  // preset while zoom is held
  bool rotate_root = false;
  bool raycast = true;  // keep the camera out of obstacles
  float zoom = 60;      // field of view, degrees
  float distance = 0;
  float height = 1;
  float flang = 1;
  float rotate_speed = 50;
  eng::Vector3 look_angle;
  static void Reflect(eng::TypeBuilder<ClassCameraType>& t);
};
