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
#include "engine/engine.h"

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
  static void Reflect(eng::TypeBuilder<ClassGameMod>& t) {
    t.Field("mod", &ClassGameMod::mod)
        .Field("index", &ClassGameMod::index)
        .Field("res_image", &ClassGameMod::res_image)
        .Field("hide", &ClassGameMod::hide)
        .Field("NEW", &ClassGameMod::NEW)
        .Field("horses", &ClassGameMod::horses)
        .Field("catapults", &ClassGameMod::catapults)
        .Field("voted", &ClassGameMod::voted)
        .Field("in_develop", &ClassGameMod::in_develop)
        .Field("countries", &ClassGameMod::countries)
        .Field("teams", &ClassGameMod::teams)
        .Field("vote_count", &ClassGameMod::vote_count);
  }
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
  static void Reflect(eng::TypeBuilder<ClassGameMap>& t) {
    t.Field("name", &ClassGameMap::name)
        .Field("name_level", &ClassGameMap::name_level)
        .Field("index", &ClassGameMap::index)
        .Field("loading_index", &ClassGameMap::loading_index)
        .Field("res_image", &ClassGameMap::res_image)
        .Field("hide", &ClassGameMap::hide)
        .Field("HD", &ClassGameMap::HD)
        .Field("NEW", &ClassGameMap::NEW)
        .Field("horses", &ClassGameMap::horses)
        .Field("catapults", &ClassGameMap::catapults)
        .Field("voted", &ClassGameMap::voted)
        .Field("in_develop", &ClassGameMap::in_develop)
        .Field("countries", &ClassGameMap::countries)
        .Field("mod", &ClassGameMap::mod)
        .Field("teams", &ClassGameMap::teams)
        .Field("vote_count", &ClassGameMap::vote_count);
  }
};

// Per-team rules of a mode.
class ClassGameModTeamInfo {
  ENG_RECORD(ClassGameModTeamInfo)
 public:
  int color = 0;  // index into the battle manager's team colours
  static void Reflect(eng::TypeBuilder<ClassGameModTeamInfo>& t) { t.Field("color", &ClassGameModTeamInfo::color); }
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
  static void Reflect(eng::TypeBuilder<ClassGameModInfo>& t) {
    t.Field("game_mod", &ClassGameModInfo::game_mod)
        .Field("start_window", &ClassGameModInfo::start_window)
        .Field("team", &ClassGameModInfo::team)
        .Field("start_team", &ClassGameModInfo::start_team)
        .Field("score", &ClassGameModInfo::score)
        .Field("game_timer", &ClassGameModInfo::game_timer)
        .Field("spawn_timer", &ClassGameModInfo::spawn_timer)
        .Field("buy_timer", &ClassGameModInfo::buy_timer)
        .Field("start_money", &ClassGameModInfo::start_money)
        .Field("winner_money", &ClassGameModInfo::winner_money)
        .Field("loser_money", &ClassGameModInfo::loser_money)
        .Field("max_money", &ClassGameModInfo::max_money)
        .Field("money_for_kill", &ClassGameModInfo::money_for_kill)
        .Field("experience_max", &ClassGameModInfo::experience_max);
  }
};

// Objects a mode switches off or creates in a scene.
class ClassGameModSetting {
  ENG_RECORD(ClassGameModSetting)
 public:
  EnumGameMod game_mod = EnumGameMod::Battle;
  std::vector<eng::Ref<eng::Transform>> deactivate_object;
  std::vector<std::string> create_object;
  static void Reflect(eng::TypeBuilder<ClassGameModSetting>& t) {
    t.Field("game_mod", &ClassGameModSetting::game_mod)
        .Field("deactivate_object", &ClassGameModSetting::deactivate_object)
        .Field("create_object", &ClassGameModSetting::create_object);
  }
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
  static void Reflect(eng::TypeBuilder<ClassSpawnArea>& t) {
    t.Field("catapults", &ClassSpawnArea::catapults)
        .Field("defence", &ClassSpawnArea::defence)
        .Field("attack", &ClassSpawnArea::attack)
        .Field("flag_point", &ClassSpawnArea::flag_point)
        .Field("flag_base", &ClassSpawnArea::flag_base)
        .Field("area", &ClassSpawnArea::area);
  }
};

class ClassArea {
  ENG_RECORD(ClassArea)
 public:
  std::vector<eng::Ref<eng::Behaviour>> area;  // sc_area
  static void Reflect(eng::TypeBuilder<ClassArea>& t) { t.Field("area", &ClassArea::area); }
};

// The ram of a scene.
class ClassGSRam {
  ENG_RECORD(ClassGSRam)
 public:
  bool activate = false;
  eng::Ref<eng::Behaviour> ram;  // sc_ram
  std::vector<eng::Ref<eng::Transform>> point;
  static void Reflect(eng::TypeBuilder<ClassGSRam>& t) {
    t.Field("activate", &ClassGSRam::activate).Field("ram", &ClassGSRam::ram).Field("point", &ClassGSRam::point);
  }
};

// A static defence engine slot.
class ClassGSSiegeDefence {
  ENG_RECORD(ClassGSSiegeDefence)
 public:
  eng::Ref<eng::Behaviour> siege;  // sc_siege
  std::vector<eng::Ref<eng::Transform>> point;
  int siege_index = 0;
  static void Reflect(eng::TypeBuilder<ClassGSSiegeDefence>& t) {
    t.Field("siege", &ClassGSSiegeDefence::siege)
        .Field("point", &ClassGSSiegeDefence::point)
        .Field("siege_index", &ClassGSSiegeDefence::siege_index);
  }
};

class ClassGSSiegeShip {
  ENG_RECORD(ClassGSSiegeShip)
 public:
  eng::Ref<eng::Behaviour> ship;  // sc_ship
  static void Reflect(eng::TypeBuilder<ClassGSSiegeShip>& t) { t.Field("ship", &ClassGSSiegeShip::ship); }
};

class ClassGSSiegeTower {
  ENG_RECORD(ClassGSSiegeTower)
 public:
  eng::Ref<eng::Behaviour> tower;    // sc_siege_tower
  eng::Ref<eng::Component> stop_ob;  // navigation obstacle
  float platform_angle = 0;
  std::vector<eng::Ref<eng::Transform>> point;
  static void Reflect(eng::TypeBuilder<ClassGSSiegeTower>& t) {
    t.Field("tower", &ClassGSSiegeTower::tower)
        .Field("stop_ob", &ClassGSSiegeTower::stop_ob)
        .Field("platform_angle", &ClassGSSiegeTower::platform_angle)
        .Field("point", &ClassGSSiegeTower::point);
  }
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
  static void Reflect(eng::TypeBuilder<ClassGameSetting>& t) {
    t.Field("catapults", &ClassGameSetting::catapults)
        .Field("horses", &ClassGameSetting::horses)
        .Field("static_spawn", &ClassGameSetting::static_spawn)
        .Field("update_game_settings", &ClassGameSetting::update_game_settings)
        .Field("free_camera", &ClassGameSetting::free_camera)
        .Field("spawn_height", &ClassGameSetting::spawn_height)
        .Field("spawn_area", &ClassGameSetting::spawn_area)
        .Field("mod", &ClassGameSetting::mod)
        .Field("siege_towers", &ClassGameSetting::siege_towers)
        .Field("siege_defence", &ClassGameSetting::siege_defence)
        .Field("ship", &ClassGameSetting::ship)
        .Field("ram", &ClassGameSetting::ram)
        .Field("gate", &ClassGameSetting::gate)
        .Field("deactivate_area", &ClassGameSetting::deactivate_area)
        .Field("squad_stop_point", &ClassGameSetting::squad_stop_point)
        .Field("catapult_stop_point", &ClassGameSetting::catapult_stop_point)
        .Field("projectiles", &ClassGameSetting::projectiles)
        .Field("bomb", &ClassGameSetting::bomb)
        .Field("bomb_base_point", &ClassGameSetting::bomb_base_point)
        .Field("bomb_target_point", &ClassGameSetting::bomb_target_point);
  }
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
  static void Reflect(eng::TypeBuilder<ClassGameSettings>& t) {
    t.Field("animator_base_layer", &ClassGameSettings::animator_base_layer)
        .Field("animator_kick_layer", &ClassGameSettings::animator_kick_layer)
        .Field("restore_stamina", &ClassGameSettings::restore_stamina)
        .Field("breath_stamina", &ClassGameSettings::breath_stamina)
        .Field("speed_man", &ClassGameSettings::speed_man)
        .Field("speed_factor", &ClassGameSettings::speed_factor);
  }
};

// Object templates of a battle scene.
class ClassGameObjects {
  ENG_RECORD(ClassGameObjects)
 public:
  std::shared_ptr<ResourcesTransform> flag;
  std::shared_ptr<ResourcesTransform> flag_base;
  std::shared_ptr<ResourcesTransform> bomb;
  static void Reflect(eng::TypeBuilder<ClassGameObjects>& t) {
    t.Field("flag", &ClassGameObjects::flag)
        .Field("flag_base", &ClassGameObjects::flag_base)
        .Field("bomb", &ClassGameObjects::bomb);
  }
};

// A level-of-detail step of soldiers.
class ClassFOLodMan {
  ENG_RECORD(ClassFOLodMan)
 public:
  bool audio = false;  // contact and voice sounds allowed at this level
  static void Reflect(eng::TypeBuilder<ClassFOLodMan>& t) { t.Field("audio", &ClassFOLodMan::audio); }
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
  static void Reflect(eng::TypeBuilder<ClassFightOpt>& t) {
    t.Field("visible_weapon", &ClassFightOpt::visible_weapon)
        .Field("visible_weapon_player", &ClassFightOpt::visible_weapon_player)
        .Field("visible_quiver", &ClassFightOpt::visible_quiver)
        .Field("visible_quiver_player", &ClassFightOpt::visible_quiver_player)
        .Field("skip_frame_factor", &ClassFightOpt::skip_frame_factor)
        .Field("lod", &ClassFightOpt::lod)
        .Field("lod_man", &ClassFightOpt::lod_man);
  }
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
  static void Reflect(eng::TypeBuilder<ClassQuality>& t) {
    t.Field("name_index", &ClassQuality::name_index)
        .Field("name", &ClassQuality::name)
        .Field("quality", &ClassQuality::quality)
        .Field("camera_distance", &ClassQuality::camera_distance)
        .Field("water_quality", &ClassQuality::water_quality)
        .Field("rain_snow", &ClassQuality::rain_snow)
        .Field("post_process", &ClassQuality::post_process)
        .Field("shadows", &ClassQuality::shadows)
        .Field("fog", &ClassQuality::fog)
        .Field("storm", &ClassQuality::storm)
        .Field("trees", &ClassQuality::trees);
  }
};

// ---- teams and participants ----

class ClassTeamColor {
  ENG_RECORD(ClassTeamColor)
 public:
  eng::Color color = eng::Color::clear();
  eng::AssetPath mat_team_point;    // material of the team badge
  eng::AssetPath mat_select_point;  // material of the ring under a soldier or engine
  static void Reflect(eng::TypeBuilder<ClassTeamColor>& t) {
    t.Field("color", &ClassTeamColor::color)
        .Field("mat_team_point", &ClassTeamColor::mat_team_point)
        .Field("mat_select_point", &ClassTeamColor::mat_select_point);
  }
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
  static void Reflect(eng::TypeBuilder<ClassTeam>& t) {
    t.Field("team_name", &ClassTeam::team_name)
        .Field("clan", &ClassTeam::clan)
        .Field("score", &ClassTeam::score)
        .Field("controll_points", &ClassTeam::controll_points)
        .Field("leave_count", &ClassTeam::leave_count)
        .Field("spawn_area_index", &ClassTeam::spawn_area_index)
        .Field("color", &ClassTeam::color)
        .Field("man", &ClassTeam::man)
        .Field("player_info", &ClassTeam::player_info)
        .Field("script_flag", &ClassTeam::script_flag);
  }
};

// Horses and catapults of a team.
class ClassTeamControll {
  ENG_RECORD(ClassTeamControll)
 public:
  std::vector<eng::Ref<eng::Behaviour>> horse;     // sc_horse
  std::vector<eng::Ref<eng::Behaviour>> catapult;  // sc_siege
  static void Reflect(eng::TypeBuilder<ClassTeamControll>& t) {
    t.Field("horse", &ClassTeamControll::horse).Field("catapult", &ClassTeamControll::catapult);
  }
};

// Voice set of a team.
class ClassModTeamInfo {
  ENG_RECORD(ClassModTeamInfo)
 public:
  int name = 0;  // row of the team-name table
  static void Reflect(eng::TypeBuilder<ClassModTeamInfo>& t) { t.Field("name", &ClassModTeamInfo::name); }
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
  static void Reflect(eng::TypeBuilder<ClassTeamInfo>& t) {
    t.Field("all_mod", &ClassTeamInfo::all_mod)
        .Field("flag_taken", &ClassTeamInfo::flag_taken)
        .Field("flag_droped", &ClassTeamInfo::flag_droped)
        .Field("flag_returned", &ClassTeamInfo::flag_returned)
        .Field("flag_scored", &ClassTeamInfo::flag_scored);
  }
};

class ClassPlayerInfo {
  ENG_RECORD(ClassPlayerInfo)
 public:
  int health = 0;
  static void Reflect(eng::TypeBuilder<ClassPlayerInfo>& t) { t.Field("health", &ClassPlayerInfo::health); }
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
  static void Reflect(eng::TypeBuilder<ClassVotePlayer>& t) {
    t.Field("vote", &ClassVotePlayer::vote)
        .Field("timer", &ClassVotePlayer::timer)
        .Field("vote_count", &ClassVotePlayer::vote_count)
        .Field("player_info", &ClassVotePlayer::player_info)
        .Field("type", &ClassVotePlayer::type);
  }
};

// A row of the ban list.
class ClassBanListPlayer {
  ENG_RECORD(ClassBanListPlayer)
 public:
  int num = 0;
  std::string index;
  std::string name;
  static void Reflect(eng::TypeBuilder<ClassBanListPlayer>& t) {
    t.Field("num", &ClassBanListPlayer::num)
        .Field("index", &ClassBanListPlayer::index)
        .Field("name", &ClassBanListPlayer::name);
  }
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
  static void Reflect(eng::TypeBuilder<ClassFU>& t) {
    t.Field("unit", &ClassFU::unit)
        .Field("global_type_unit", &ClassFU::global_type_unit)
        .Field("global_unit", &ClassFU::global_unit)
        .Field("siege", &ClassFU::siege)
        .Field("player", &ClassFU::player)
        .Field("player_unit", &ClassFU::player_unit)
        .Field("catapult", &ClassFU::catapult)
        .Field("support", &ClassFU::support)
        .Field("team", &ClassFU::team)
        .Field("flag", &ClassFU::flag)
        .Field("point", &ClassFU::point);
  }
};

// The reserve of one side.
class ClassFUALL {
  ENG_RECORD(ClassFUALL)
 public:
  std::vector<std::shared_ptr<ClassFU>> FU;
  static void Reflect(eng::TypeBuilder<ClassFUALL>& t) { t.Field("FU", &ClassFUALL::FU); }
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
  static void Reflect(eng::TypeBuilder<ClassFS>& t) {
    t.Field("count", &ClassFS::count)
        .Field("count_max", &ClassFS::count_max)
        .Field("scr_count", &ClassFS::scr_count)
        .Field("squad_width", &ClassFS::squad_width)
        .Field("squad_height", &ClassFS::squad_height)
        .Field("pos", &ClassFS::pos)
        .Field("create", &ClassFS::create);
  }
};

// Siege equipment of a side.
class ClassFightTeam {
  ENG_RECORD(ClassFightTeam)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_ram;
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_ram2;
  std::vector<std::shared_ptr<ClassInventoryItem>> siege_tower;
  int fire_stone = 0;
  static void Reflect(eng::TypeBuilder<ClassFightTeam>& t) {
    t.Field("siege_ram", &ClassFightTeam::siege_ram)
        .Field("siege_ram2", &ClassFightTeam::siege_ram2)
        .Field("siege_tower", &ClassFightTeam::siege_tower)
        .Field("fire_stone", &ClassFightTeam::fire_stone);
  }
};

// Losses of both sides of a battle.
class ClassAutoFightUnit {
  ENG_RECORD(ClassAutoFightUnit)
 public:
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> unit_0;          // killed of side 0
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> unit_1;          // killed of side 1
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> wounded_unit_0;  // wounded of side 0
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> wounded_unit_1;  // wounded of side 1
  static void Reflect(eng::TypeBuilder<ClassAutoFightUnit>& t) {
    t.Field("unit_0", &ClassAutoFightUnit::unit_0)
        .Field("unit_1", &ClassAutoFightUnit::unit_1)
        .Field("wounded_unit_0", &ClassAutoFightUnit::wounded_unit_0)
        .Field("wounded_unit_1", &ClassAutoFightUnit::wounded_unit_1);
  }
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
  static void Reflect(eng::TypeBuilder<ClassFIInfo>& t) {
    t.Field("fame", &ClassFIInfo::fame)
        .Field("respect", &ClassFIInfo::respect)
        .Field("throne", &ClassFIInfo::throne)
        .Field("spirit", &ClassFIInfo::spirit)
        .Field("stamina", &ClassFIInfo::stamina)
        .Field("player_count", &ClassFIInfo::player_count)
        .Field("friend_count", &ClassFIInfo::friend_count);
  }
};

// A battle message for the map.
class ClassFIMessage {
  ENG_RECORD(ClassFIMessage)
 public:
  int text = 0;
  eng::Color color = eng::Color::clear();
  static void Reflect(eng::TypeBuilder<ClassFIMessage>& t) {
    t.Field("text", &ClassFIMessage::text).Field("color", &ClassFIMessage::color);
  }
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
  static void Reflect(eng::TypeBuilder<ClassFIHeroInfo>& t) {
    t.Field("know", &ClassFIHeroInfo::know)
        .Field("pay", &ClassFIHeroInfo::pay)
        .Field("pay_price", &ClassFIHeroInfo::pay_price)
        .Field("build", &ClassFIHeroInfo::build)
        .Field("build_near", &ClassFIHeroInfo::build_near)
        .Field("clan", &ClassFIHeroInfo::clan);
  }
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
  static void Reflect(eng::TypeBuilder<ClassFIBuildInfo>& t) {
    t.Field("build_index", &ClassFIBuildInfo::build_index)
        .Field("bookseller", &ClassFIBuildInfo::bookseller)
        .Field("traveler", &ClassFIBuildInfo::traveler)
        .Field("books", &ClassFIBuildInfo::books)
        .Field("heroes", &ClassFIBuildInfo::heroes)
        .Field("heroes_info", &ClassFIBuildInfo::heroes_info);
  }
};

// ---- arena, squads, weapons and camera ----

class ClassArenaRound {
  ENG_RECORD(ClassArenaRound)
 public:
  int max_unit = 0;
  int win_kill = 0;
  bool winner = false;
  static void Reflect(eng::TypeBuilder<ClassArenaRound>& t) {
    t.Field("max_unit", &ClassArenaRound::max_unit)
        .Field("win_kill", &ClassArenaRound::win_kill)
        .Field("winner", &ClassArenaRound::winner);
  }
};

// An arena tournament kind.
class ClassArenaType {
  ENG_RECORD(ClassArenaType)
 public:
  std::vector<std::shared_ptr<ClassArenaRound>> round;
  bool player = false;
  std::vector<int> man_0;
  std::vector<int> man_1;
  static void Reflect(eng::TypeBuilder<ClassArenaType>& t) {
    t.Field("round", &ClassArenaType::round)
        .Field("player", &ClassArenaType::player)
        .Field("man_0", &ClassArenaType::man_0)
        .Field("man_1", &ClassArenaType::man_1);
  }
};

// An entry of the squad command menu.
class ClassSquadMenu {
  ENG_RECORD(ClassSquadMenu)
 public:
  bool activate = false;
  int squad = 2;
  int command = 1;
  static void Reflect(eng::TypeBuilder<ClassSquadMenu>& t) {
    t.Field("activate", &ClassSquadMenu::activate)
        .Field("squad", &ClassSquadMenu::squad)
        .Field("command", &ClassSquadMenu::command);
  }
};

class ClassSquadCommand {
  ENG_RECORD(ClassSquadCommand)
 public:
  eng::Ref<eng::Transform> target;
  EnumSquadCommand command = EnumSquadCommand::none;
  static void Reflect(eng::TypeBuilder<ClassSquadCommand>& t) {
    t.Field("target", &ClassSquadCommand::target).Field("command", &ClassSquadCommand::command);
  }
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
  static void Reflect(eng::TypeBuilder<ClassKickDirection>& t) {
    t.Field("name", &ClassKickDirection::name)
        .Field("animation", &ClassKickDirection::animation)
        .Field("damage", &ClassKickDirection::damage)
        .Field("time_kick_start", &ClassKickDirection::time_kick_start)
        .Field("time_kick_end", &ClassKickDirection::time_kick_end)
        .Field("time_kick_middle", &ClassKickDirection::time_kick_middle)
        .Field("time_kick_full", &ClassKickDirection::time_kick_full)
        .Field("animation_legasy", &ClassKickDirection::animation_legasy)
        .Field("direction", &ClassKickDirection::direction)
        .Field("hit_direction", &ClassKickDirection::hit_direction);
  }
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
  static void Reflect(eng::TypeBuilder<ClassKickType>& t) {
    t.Field("name", &ClassKickType::name)
        .Field("type", &ClassKickType::type)
        .Field("local_type", &ClassKickType::local_type)
        .Field("bone", &ClassKickType::bone)
        .Field("bone_object", &ClassKickType::bone_object)
        .Field("bone_quiver", &ClassKickType::bone_quiver)
        .Field("weapon_point", &ClassKickType::weapon_point)
        .Field("base_skill", &ClassKickType::base_skill)
        .Field("skill", &ClassKickType::skill)
        .Field("type_anim", &ClassKickType::type_anim)
        .Field("select_anim", &ClassKickType::select_anim)
        .Field("distance", &ClassKickType::distance)
        .Field("shield", &ClassKickType::shield)
        .Field("defence", &ClassKickType::defence)
        .Field("IK", &ClassKickType::IK)
        .Field("attack_direction", &ClassKickType::attack_direction)
        .Field("direction", &ClassKickType::direction)
        .Field("sound_select", &ClassKickType::sound_select)
        .Field("sound_shot", &ClassKickType::sound_shot);
  }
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
  static void Reflect(eng::TypeBuilder<ClassWeapon>& t) {
    t.Field("index", &ClassWeapon::index)
        .Field("info", &ClassWeapon::info)
        .Field("kick_type", &ClassWeapon::kick_type)
        .Field("weapon_object", &ClassWeapon::weapon_object)
        .Field("weapon_hide", &ClassWeapon::weapon_hide)
        .Field("projectile", &ClassWeapon::projectile)
        .Field("weapon_projectile", &ClassWeapon::weapon_projectile)
        .Field("weapon_controller", &ClassWeapon::weapon_controller)
        .Field("weapon_collider", &ClassWeapon::weapon_collider)
        .Field("objects", &ClassWeapon::objects);
  }
};

// Something a weapon hit during one strike.
class ClassWeapConHitOb {
  ENG_RECORD(ClassWeapConHitOb)
 public:
  eng::Ref<eng::Transform> transform;
  eng::Ref<eng::Component> collider;  // collider
  static void Reflect(eng::TypeBuilder<ClassWeapConHitOb>& t) {
    t.Field("transform", &ClassWeapConHitOb::transform).Field("collider", &ClassWeapConHitOb::collider);
  }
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
  static void Reflect(eng::TypeBuilder<ClassCameraType>& t) {
    t.Field("name", &ClassCameraType::name)
        .Field("type", &ClassCameraType::type)
        .Field("target_type", &ClassCameraType::target_type)
        .Field("camera_zoom", &ClassCameraType::camera_zoom)
        .Field("rotate_root", &ClassCameraType::rotate_root)
        .Field("raycast", &ClassCameraType::raycast)
        .Field("zoom", &ClassCameraType::zoom)
        .Field("distance", &ClassCameraType::distance)
        .Field("height", &ClassCameraType::height)
        .Field("flang", &ClassCameraType::flang)
        .Field("rotate_speed", &ClassCameraType::rotate_speed)
        .Field("look_angle", &ClassCameraType::look_angle);
  }
};
