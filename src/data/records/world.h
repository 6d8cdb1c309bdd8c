#pragma once
// Clan and campaign-world records: clans, eras, difficulty, the map's sectors and buildings,
// the clock, wars, mail, save switches and the player profile.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/resources.h"

// Campaign map components. Records point at them at run time only, so those references are
// not declared fields.
class sc_clan_ai;
class sc_global_unit;

// Clan index: the position in the clan list.
enum class EnumClanName {
  Player = 0,
  Rus = 1,
  KonyaSultanate = 2,
  Japan = 3,
  Town = 4,
  Ainu = 5,
  India = 6,
  DelhiSultanate = 7,
  Arena = 8,
  Khwarazm = 9,
  France = 10,
  England = 11,
  Germany = 12,
  Poland = 13,
  Vikings = 14,
  Bandits = 15,
  RomanEmpire = 16,
  SongEmpire = 17,
  Mongols = 18,
  Pirates = 19,
  Rebels = 20,
  Ayyubids = 21,
  JinEmpire = 22
};
enum class EnumStartHistory {
  Fisherman = 0,
  Soldier = 1,
  Hunter = 2,
  Blacksmith = 3,
  Farmer = 4,
  Merchant = 5,
  Shepherd = 6,
  Woodcutter = 7,
  Pauper = 8
};
enum class EnumClanRespectType { War = -1, Peace = 0, Union = 1 };
enum class EnumFNBtype { All = 0, WithoutVillages = 1 };
enum class EnumProfitType { Character = 0, TownCastle = 1, Village = 2, Port = 3 };
// Campaign eras.
enum class EnumMod { Varnholt_14th = 0, World_13th = 1 };
// Avatar packs of the profile.
enum class EnumAvatar { free = 0, pack_exlusive = 1, pack_animals = 2, pack_monsters = 3 };

// ---- clans ----

// The goods of one shop kind of a clan.
class ClassClanShopType {
  ENG_RECORD(ClassClanShopType)
 public:
  std::string name;
  std::vector<std::shared_ptr<ClassClanShopObj>> type;
  static void Reflect(eng::TypeBuilder<ClassClanShopType>& t);
};

// A starting set-up of the player in a clan.
class ClassClanPlayerHistory {
  ENG_RECORD(ClassClanPlayerHistory)
 public:
  std::string name;
  int money = 0;
  int ship = 93;  // starting ship object index
  int inventory_count = 5;
  std::vector<int> hair_color;
  std::vector<std::shared_ptr<ClassInt>> body;
  std::vector<std::shared_ptr<ClassInt>> armor;
  std::vector<std::shared_ptr<ClassInt>> inventory;
  std::vector<std::shared_ptr<ClassInt>> inventory_main;
  static void Reflect(eng::TypeBuilder<ClassClanPlayerHistory>& t);
};

// An authored relation between two clans of an era.
class ClassClanRespect {
  ENG_RECORD(ClassClanRespect)
 public:
  std::string name;
  EnumClanName clan1{};
  EnumClanName clan2{};
  EnumClanRespectType state{};
  int respect = 0;
  static void Reflect(eng::TypeBuilder<ClassClanRespect>& t);
};

// A clan entry of the custom battle lists.
class ClassClanSimple {
  ENG_RECORD(ClassClanSimple)
 public:
  std::string name;
  int name_index = 0;
  eng::Color color{0, 0, 0, 0};
  static void Reflect(eng::TypeBuilder<ClassClanSimple>& t);
};

// One soldier entry of a battle-mode set.
class ClassCGMMan {
  ENG_RECORD(ClassCGMMan)
 public:
  int man = 0;
  int procent = 0;
  std::vector<int> weapon_race;
  std::vector<std::shared_ptr<ClassInt>> buy_armor;
  static void Reflect(eng::TypeBuilder<ClassCGMMan>& t);
};

class ClassCGMMans {
  ENG_RECORD(ClassCGMMans)
 public:
  std::vector<std::shared_ptr<ClassCGMMan>> man;
  static void Reflect(eng::TypeBuilder<ClassCGMMans>& t);
};

// The soldier set of one battle mode.
class ClassClanGameMod {
  ENG_RECORD(ClassClanGameMod)
 public:
  EnumGameMod mod{};
  std::vector<std::shared_ptr<ClassCGMMans>> man;
  std::vector<int> horse;
  static void Reflect(eng::TypeBuilder<ClassClanGameMod>& t);
};

class ClassClanGameMods {
  ENG_RECORD(ClassClanGameMods)
 public:
  std::vector<std::shared_ptr<ClassClanGameMod>> mod;
  static void Reflect(eng::TypeBuilder<ClassClanGameMods>& t);
};

// A squad the clan AI has formed on the map.
class ClassClanSquad {
  ENG_RECORD(ClassClanSquad)
 public:
  int doing = 0;  // sc_global_move's EnumDoing: idle 0, attack 1, defence 2, attack_now 3, siege 4
  int lords_count = 0;
  int target_index = -1;  // map unit it is sent against; -1 none
  float timer = 0;
  float timer_max = 0;
  eng::Vector3 target_position;
  eng::Ref<sc_global_unit> target;
  std::vector<eng::Ref<sc_global_unit>> unit;  // its map objects
  static void Reflect(eng::TypeBuilder<ClassClanSquad>& t);
};

class ClassClanType {
  ENG_RECORD(ClassClanType)
 public:
  std::vector<int> unit;
  std::vector<int> lord;
  static void Reflect(eng::TypeBuilder<ClassClanType>& t);
};

// One clan of the campaign; index 0 is the player's clan.
class ClassClan {
  ENG_RECORD(ClassClan)
 public:
  std::string name;
  std::string name_text;
  std::string nation;  // shown after bandit names
  eng::Color color{0, 0, 0, 0};
  int index = 0;
  int name_index = 0;
  int squad_type_index = 0;
  int king = -1;     // -1 none
  int warlord = -1;  // -1 none
  int war_time = 0;
  int attack_defence = 70;
  bool bandits = false;
  bool draw_name = true;
  EnumCultureProduct culture_product{};
  std::vector<std::shared_ptr<ClassClanShopType>> shop;
  std::vector<std::shared_ptr<ClassGlobalUnit>> units;  // indexed by ClassGlobalUnit.type
  std::vector<int> title = std::vector<int>(2);
  std::vector<int> ships;
  std::vector<int> icon_man;
  std::vector<int> icon_horse;
  std::vector<int> icon_camp;
  std::vector<int> soldier_type;
  std::vector<int> squad_type_all;
  std::vector<int> squad_type_king;
  std::vector<int> squad_type_warlord;
  std::vector<int> squad_type_town;
  std::vector<int> squad_type_castle;
  std::vector<int> squad_type_village;
  std::vector<std::shared_ptr<ClassSquadType>> squad_type;
  std::vector<std::shared_ptr<ClassListInt>> product;
  std::vector<std::shared_ptr<ClassClanPlayerHistory>> player_history;
  std::vector<int> respect_clan;
  std::vector<int> unit;
  std::vector<int> building;
  std::vector<int> native_buildings;
  std::vector<int> stat_buildings;
  std::vector<std::shared_ptr<ClassListInt>> native_unit =
      std::vector<std::shared_ptr<ClassListInt>>(4);              // by EnumGlobalUnitType
  std::vector<std::shared_ptr<ClassGlobalUnitList>> global_unit;  // by EnumGlobalUnitType
  std::shared_ptr<ClassClanGameMods> game_mods;
  eng::Ref<sc_clan_ai> clan_ai;
  int tribute = 0;
  int tribute_my = 0;
  static void Reflect(eng::TypeBuilder<ClassClan>& t);
};

// ---- eras, difficulty and start ----

// One campaign era.
class ClassMod {
  ENG_RECORD(ClassMod)
 public:
  EnumMod mod{};
  bool load_map = false;
  bool load_global_units = false;
  std::string buildings;
  int global_map = 0;
  int year = 0;
  int army_scale = 100;  // percent applied to army sizes
  std::vector<int> all_clans;
  std::vector<int> main_clans;
  std::vector<int> save_clans;
  std::vector<int> native_clans;
  std::vector<int> clans;
  std::vector<int> clan_name;
  std::vector<std::shared_ptr<ClassClanRespect>> clan_respect;
  std::vector<std::shared_ptr<ClassUnitIndex>> hero;
  static void Reflect(eng::TypeBuilder<ClassMod>& t);
};

// An era entry of the main menu.
class ClassMenuMod {
  ENG_RECORD(ClassMenuMod)
 public:
  std::string name;
  std::shared_ptr<ResourcesTexture> res_image;
  int name_index = -1;  // -1 none
  int century = 0;
  EnumMod mod{};
  std::vector<std::shared_ptr<ClassInt>> clan_mod;
  std::vector<std::string> scene;  // by EnumScene
  static void Reflect(eng::TypeBuilder<ClassMenuMod>& t);
};

class ClassDifficulty {
  ENG_RECORD(ClassDifficulty)
 public:
  std::string name;
  bool squad_fight_spirit = false;
  bool squad_food = false;
  bool squad_stamina = false;
  bool animal_food = false;
  bool item_permission = false;
  int level = 0;
  int retreat = 0;
  static void Reflect(eng::TypeBuilder<ClassDifficulty>& t);
};

// A starting background of the player.
class ClassStartHistory {
  ENG_RECORD(ClassStartHistory)
 public:
  EnumStartHistory name{};
  int level = 0;
  std::vector<int> skill;
  std::vector<int> base_skill;
  static void Reflect(eng::TypeBuilder<ClassStartHistory>& t);
};

class ClassMap {
  ENG_RECORD(ClassMap)
 public:
  std::string global_map;
  eng::Vector3 sector_position;
  int sector_count = 0;
  int sector_size = 0;
  static void Reflect(eng::TypeBuilder<ClassMap>& t);
};

class ClassGameInfo {
  ENG_RECORD(ClassGameInfo)
 public:
  float rate_time = 0;
  int rate_time_min = 0;
  int rate_time_max = 0;
  int rate_min = 0;
  static void Reflect(eng::TypeBuilder<ClassGameInfo>& t);
};

class ClassInfo {
  ENG_RECORD(ClassInfo)
 public:
  int create_solder_price = 50;
  static void Reflect(eng::TypeBuilder<ClassInfo>& t);
};

// Per-slot switches and counters; load_/save_ pick the parts of the clan units read and written.
class ClassSaveInfo {
  ENG_RECORD(ClassSaveInfo)
 public:
  bool save_characters = true;
  bool save_units = true;
  bool save_skills = true;
  bool save_armor = true;
  bool save_body = true;
  bool load_characters = true;
  bool load_units = true;
  bool load_skills = true;
  bool load_armor = true;
  bool load_body = true;
  bool mail_trainers = false;
  bool advisor = false;
  int trainers = 0;
  int avatar = 0;
  int player_nation = 0;
  int player_history = 0;
  std::string task_info;
  int task_type = 0;
  int task_castle = 0;
  int task_time = 0;
  int task_num = 0;
  int camp_book = 0;
  float camp_forging = 0;
  std::vector<int> camp_forge_object;
  float trade_factor = 100;  // percent
  int kills = 0;
  int deaths = 0;
  int kills_bow = 0;
  int kills_sword = 0;
  int kills_axe = 0;
  int kills_spear = 0;
  int kills_mace = 0;
  int kills_crossbow = 0;
  int deaths_bow = 0;
  int deaths_sword = 0;
  int deaths_axe = 0;
  int deaths_spear = 0;
  int deaths_mace = 0;
  int deaths_crossbow = 0;
  static void Reflect(eng::TypeBuilder<ClassSaveInfo>& t);
};

// The player profile.
class ClassPrifileInfo {
  ENG_RECORD(ClassPrifileInfo)
 public:
  std::string name;
  std::string id;
  bool ban = false;
  bool ban_forever = false;
  int ban_min = 0;
  int ban_time = 0;
  int ban_count = 0;
  int avatar = 0;
  // The id the room server issued this player ("" until the first connect); presented on
  // later connects, so the server's bans know the player again.
  std::string connection_id;
  static void Reflect(eng::TypeBuilder<ClassPrifileInfo>& t);
};

// One avatar picture of the profile.
class ClassAvatar {
  ENG_RECORD(ClassAvatar)
 public:
  std::shared_ptr<ResourcesSprite> sprite;
  std::shared_ptr<ResourcesTexture> texture;
  EnumAvatar pack{};
  static void Reflect(eng::TypeBuilder<ClassAvatar>& t);
};

// ---- map world ----

// A sector of the campaign map; limits drawing and searches.
class ClassGlobalSector {
  ENG_RECORD(ClassGlobalSector)
 public:
  bool draw = true;
  bool activate = false;
  eng::Vector3 _position;                      // centre
  std::vector<eng::Ref<sc_global_unit>> unit;  // map objects in it
  static void Reflect(eng::TypeBuilder<ClassGlobalSector>& t);
};

// Authored data of a town, castle or village building.
class ClassGlobalBuild {
  ENG_RECORD(ClassGlobalBuild)
 public:
  bool siege = false;
  std::vector<int> interior = std::vector<int>(5);
  static void Reflect(eng::TypeBuilder<ClassGlobalBuild>& t);
};

// The siege state of a building.
class ClassBuildSiege {
  ENG_RECORD(ClassBuildSiege)
 public:
  int clan = 0;
  int unit = 0;
  float process = 0;
  float speed = 1;
  static void Reflect(eng::TypeBuilder<ClassBuildSiege>& t);
};

class ClassCastleType {
  ENG_RECORD(ClassCastleType)
 public:
  int tex_body = 0;
  int tex_roof = 0;
  int roof = 0;
  static void Reflect(eng::TypeBuilder<ClassCastleType>& t);
};

// A node of a path graph (map roads and town walks).
class ClassPathPoint {
  ENG_RECORD(ClassPathPoint)
 public:
  int index = 0;
  eng::Vector3 _position;
  eng::Vector3 _rotation;
  float radius = 0;
  bool tunnel = false;
  bool normal = false;
  bool stop = false;
  bool create = true;
  int man = 0;
  std::vector<int> near_point;  // indexes of linked points
  int target = 0;
  static void Reflect(eng::TypeBuilder<ClassPathPoint>& t);
};

// A target place of map or town walkers.
class ClassTarget {
  ENG_RECORD(ClassTarget)
 public:
  int index = 0;
  eng::Vector3 _position;
  eng::Vector2 size;
  static void Reflect(eng::TypeBuilder<ClassTarget>& t);
};

// The campaign clock.
class ClassTime {
  ENG_RECORD(ClassTime)
 public:
  int minute = 0;
  int hour = 0;
  int day = 0;
  int day1 = 0;  // weekday
  int mounth = 0;
  int year = 0;
  static void Reflect(eng::TypeBuilder<ClassTime>& t);
};

// A war between clans handed to a battle.
class ClassWar {
  ENG_RECORD(ClassWar)
 public:
  int clan_0 = 0;
  int clan_1 = 0;
  int reason = 0;
  std::string reason_text;
  static void Reflect(eng::TypeBuilder<ClassWar>& t);
};

class ClassRespect {
  ENG_RECORD(ClassRespect)
 public:
  std::string name;
  int respect = 0;
  static void Reflect(eng::TypeBuilder<ClassRespect>& t);
};

// A message of the campaign mail window.
class ClassMail {
  ENG_RECORD(ClassMail)
 public:
  int clan = 0;
  eng::Ref<sc_global_unit> unit;
  static void Reflect(eng::TypeBuilder<ClassMail>& t);
};

// A line of the battle log.
class ClassLog {
  ENG_RECORD(ClassLog)
 public:
  std::string text;
  int type = 0;
  eng::Color color{0, 0, 0, 0};
  static void Reflect(eng::TypeBuilder<ClassLog>& t);
};

// A banner the player can take.
class ClassFlag {
  ENG_RECORD(ClassFlag)
 public:
  int price = 0;
  int fight_spirit = 0;
  std::shared_ptr<ResourcesTexture> res_image;
  bool buyed = false;
  static void Reflect(eng::TypeBuilder<ClassFlag>& t);
};
