#pragma once
// Campaign unit and army records: unit types and characters, army stacks, map units,
// skills, persons and squad make-ups.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/resources.h"

// The equipment slot of a unit type's horse (its armor and item lists): a rider when it
// holds an object.
inline constexpr size_t kHorseSlot = 6;

// Scene components of the campaign and its windows. Records point at them at run time only,
// so those references are not declared fields.

class sc_global_unit;
class sc_global_build;
class ui_skill;

namespace records {
// A record slot that holds no object is a caller error, reported like an index out of range.
template <class T>
T& Need(const std::shared_ptr<T>& p, const char* what) {
  if (!p) throw std::out_of_range(std::string(what) + " holds no record");
  return *p;
}

// An int list held by reference: the copies Clone makes of a unit type share it.
using SharedInts = std::shared_ptr<std::vector<int>>;
}  // namespace records

namespace eng {
// In content a plain list; null reads as a new empty one. Instancing and eng::Clone copy
// the list like every other field; only ClassGlobalUnit::Clone shares it.
template <>
struct FieldTraits<records::SharedInts> {
  static void Read(records::SharedInts& v, const Json& j, LoadContext& ctx);
  static Json Dump(const records::SharedInts& v);
  static void Copy(records::SharedInts& dst, const records::SharedInts& src) {
    dst = std::make_shared<std::vector<int>>(src ? *src : std::vector<int>());
  }
};
}  // namespace eng

enum class EnumUnitType { swordsman = 0, archer = 1 };
enum class EnumUnitNation {
  none = 0,
  robber = 1,
  forest_bandit = 2,
  mountain_bandit = 3,
  steppe_bandit = 4,
  northern_bandit = 5,
  european_bandit = 6,
  desert_bandit = 7
};
enum class EnumDialog {
  None = 0,
  Lord = 1,
  TavernHero = 2,
  SquadHero = 3,
  BookSeller = 4,
  Traveller = 5,
  Musician = 6,
  Local = 7,
  Soldier = 8,
  Worker = 9
};
// Entries of the conversation memory of persons and map units.
enum class EnumDialogParam {
  acquainted = 0,
  insulted = 1,
  paid_for_life = 2,
  player_paid_for_life = 3,
  throne_right = 4,
  lords_support = 5
};
enum class EnumUnitStatus { None = 0, Tavern = 1, Squad = 2, Left = 3 };
// Also the list index in ClassClan.global_unit.
enum class EnumGlobalUnitType { Character = 0, TownCastle = 1, Village = 2, Port = 3 };
enum class EnumBaseSkill { None = -1, Strength = 0, Agility = 1, Intellect = 2, Charisma = 3, Diligence = 4 };
enum class EnumSkill {
  None = -1,
  Health = 0,
  OneHanded = 1,
  TwoHanded = 2,
  Polearm = 3,
  Athletics = 4,
  Endurance = 5,
  Riding = 6,
  Bow = 7,
  Crossbow = 8,
  Throwing = 9,
  ShieldMastery = 10,
  HuntingFishing = 11,
  Engineering = 12,
  Tactics = 13,
  Scouting = 14,
  Surgery = 15,
  Bandaging = 16,
  Veterinary = 17,
  Leadership = 18,
  Training = 19,
  Trading = 20,
  Persuasion = 21,
  Courtship = 22,
  Discipline = 23,
  Forging = 24,
  Shipping = 25,
  Packaging = 26,
  AnimalCare = 27,
  WeaponCare = 28,
  Booting = 29
};
enum class EnumSkillManType {
  None = 0,
  Fencer = 1,
  Shooter = 2,
  Engineer = 3,
  Tactician = 4,
  Scout = 5,
  Medic = 6,
  Veterinarian = 7,
  Trainer = 8,
  Trader = 9,
  Seafarer = 10,
  Squire = 11
};
// Equipment slot and object kind; slots 0..6 are the armour slots of a unit type.
enum class EnumObjectType {
  None = -1,
  Helmet = 0,
  Armour = 1,
  Boots = 2,
  Shields = 3,
  Swords = 4,
  Bows = 5,
  Horses = 6,
  Food = 7,
  Rams = 8,
  Siege_towers = 9,
  Catapults = 10,
  Ships = 11,
  Resources = 12,
  Furniture = 13,
  Animals = 14,
  Caravan = 15,
  Fire_stones = 16,
  Fishing_rods = 17,
  Horns_hooves = 18,
  Books = 19
};
// Soldier class and grade.
enum class EnumSoldierTypes {
  none = -1,
  recruit = 0,
  swordsman = 1,
  swordsman_experienced = 2,
  swordsman_expert = 3,
  swordsman_elite = 4,
  spearman = 5,
  spearman_experienced = 6,
  spearman_expert = 7,
  spearman_elite = 8,
  axeman = 9,
  axeman_experienced = 10,
  axeman_expert = 11,
  axeman_elite = 12,
  archer = 13,
  archer_experienced = 14,
  archer_expert = 15,
  archer_elite = 16,
  crossbowman = 17,
  crossbowman_experienced = 18,
  crossbowman_expert = 19,
  crossbowman_elite = 20,
  mounted_recruit = 21,
  mounted_swordsman = 22,
  mounted_swordsman_experienced = 23,
  mounted_swordsman_expert = 24,
  mounted_swordsman_elite = 25,
  mounted_spearman = 26,
  mounted_spearman_experienced = 27,
  mounted_spearman_expert = 28,
  mounted_spearman_elite = 29,
  mounted_axeman = 30,
  mounted_axeman_experienced = 31,
  mounted_axeman_expert = 32,
  mounted_axeman_elite = 33,
  mounted_archer = 34,
  mounted_archer_experienced = 35,
  mounted_archer_expert = 36,
  mounted_archer_elite = 37,
  mounted_crossbowman = 38,
  mounted_crossbowman_experienced = 39,
  mounted_crossbowman_expert = 40,
  mounted_crossbowman_elite = 41,
  fencer = 42,
  fencer_experienced = 43,
  fencer_expert = 44,
  fencer_elite = 45,
  shooter = 46,
  shooter_experienced = 47,
  shooter_expert = 48,
  shooter_elite = 49,
  mounted_fencer = 50,
  mounted_fencer_experienced = 51,
  mounted_fencer_expert = 52,
  mounted_fencer_elite = 53,
  mounted_shooter = 54,
  mounted_shooter_experienced = 55,
  mounted_shooter_expert = 56,
  mounted_shooter_elite = 57,
  thrower = 58,
  thrower_trained = 59,
  thrower_experienced = 60,
  thrower_elite = 61
};
// Formation classes of the squad make-up tables.
enum class EnumSquadTypes {
  Recruit = 0,
  Recruit_1 = 1,
  Recruit_2 = 2,
  Fencer = 3,
  Fencer_1 = 4,
  Fencer_2 = 5,
  Shooter = 6,
  Shooter_1 = 7,
  Shooter_2 = 8,
  ExperiencedFencer = 9,
  ExperiencedFencer_1 = 10,
  ExperiencedFencer_2 = 11,
  ExperiencedShooter = 12,
  ExperiencedShooter_1 = 13,
  ExperiencedShooter_2 = 14,
  ExpertFencer = 15,
  ExpertFencer_1 = 16,
  ExpertFencer_2 = 17,
  ExpertShooter = 18,
  ExpertShooter_1 = 19,
  ExpertShooter_2 = 20,
  EliteFencer = 21,
  EliteFencer_1 = 22,
  EliteFencer_2 = 23,
  EliteShooter = 24,
  EliteShooter_1 = 25,
  EliteShooter_2 = 26,
  MountedRecruit = 27,
  MountedRecruit_1 = 28,
  MountedRecruit_2 = 29,
  MountedFencer = 30,
  MountedFencer_1 = 31,
  MountedFencer_2 = 32,
  MountedShooter = 33,
  MountedShooter_1 = 34,
  MountedShooter_2 = 35,
  MountedExperiencedFencer = 36,
  MountedExperiencedFencer_1 = 37,
  MountedExperiencedFencer_2 = 38,
  MountedExperiencedShooter = 39,
  MountedExperiencedShooter_1 = 40,
  MountedExperiencedShooter_2 = 41,
  MountedExpertFencer = 42,
  MountedExpertFencer_1 = 43,
  MountedExpertFencer_2 = 44,
  MountedExpertShooter = 45,
  MountedExpertShooter_1 = 46,
  MountedExpertShooter_2 = 47,
  MountedEliteFencer = 48,
  MountedEliteFencer_1 = 49,
  MountedEliteFencer_2 = 50,
  MountedEliteShooter = 51,
  MountedEliteShooter_1 = 52,
  MountedEliteShooter_2 = 53,
  robber_0 = 54,
  robber_1 = 55,
  robber_2 = 56,
  forest_bandit_0 = 57,
  forest_bandit_1 = 58,
  forest_bandit_2 = 59,
  mountain_bandit_0 = 60,
  mountain_bandit_1 = 61,
  mountain_bandit_2 = 62,
  mountain_bandit_3 = 63,
  mountain_bandit_4 = 64,
  steppe_bandit_0 = 65,
  steppe_bandit_1 = 66,
  steppe_bandit_2 = 67,
  steppe_bandit_3 = 68,
  steppe_bandit_4 = 69,
  steppe_bandit_5 = 70,
  steppe_bandit_6 = 71,
  northern_bandit_0 = 72,
  northern_bandit_1 = 73,
  northern_bandit_2 = 74,
  northern_bandit_3 = 75,
  northern_bandit_4 = 76,
  northern_bandit_5 = 77,
  northern_bandit_6 = 78,
  northern_bandit_7 = 79,
  northern_bandit_8 = 80,
  european_bandit_0 = 81,
  european_bandit_1 = 82,
  european_bandit_2 = 83,
  european_bandit_3 = 84,
  european_bandit_4 = 85,
  european_bandit_5 = 86,
  european_bandit_6 = 87,
  european_bandit_7 = 88,
  european_bandit_8 = 89,
  desert_bandit_0 = 90,
  desert_bandit_1 = 91,
  desert_bandit_2 = 92,
  desert_bandit_3 = 93,
  desert_bandit_4 = 94,
  desert_bandit_5 = 95,
  desert_bandit_6 = 96
};

// ---- small value records ----

// A set of candidate values (appearance parts, equipment variants).
class ClassInt {
  ENG_RECORD(ClassInt)
 public:
  std::vector<int> value;
  std::shared_ptr<ClassInt> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassInt>& t);
};

class ClassInt3 {
  ENG_RECORD(ClassInt3)
 public:
  int value_0 = 0;
  int value_1 = 0;
  int value_2 = 0;
  static void Reflect(eng::TypeBuilder<ClassInt3>& t);
};

class ClassListInt {
  ENG_RECORD(ClassListInt)
 public:
  std::vector<int> value;
  static void Reflect(eng::TypeBuilder<ClassListInt>& t);
};

class ClassIntAndCount {
  ENG_RECORD(ClassIntAndCount)
 public:
  int value = 0;
  int count = 0;
  static void Reflect(eng::TypeBuilder<ClassIntAndCount>& t);
};

class ClassProcent {
  ENG_RECORD(ClassProcent)
 public:
  int value = 0;
  int procent = 0;
  static void Reflect(eng::TypeBuilder<ClassProcent>& t);
};

class ClassIntProcent {
  ENG_RECORD(ClassIntProcent)
 public:
  std::vector<std::shared_ptr<ClassProcent>> value;
  static void Reflect(eng::TypeBuilder<ClassIntProcent>& t);
};

// One item instance. Kept here because unit types hold their equipped items.
class ClassInventoryItem {
  ENG_RECORD(ClassInventoryItem)
 public:
  int index = 0;          // object index into the database's objects; 0 is nothing
  float condition = 100;  // percent, 100 new
  float health = 100;     // percent, or a quantity for objects that count quantity
  int price = 0;
  std::shared_ptr<ClassInventoryItem> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassInventoryItem>& t);
};

// ---- skills ----

class ClassSkill {
  ENG_RECORD(ClassSkill)
 public:
  int score = 0;
  int experience = 0;
  std::shared_ptr<ClassSkill> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassSkill>& t);
};

class ClassBaseSkill {
  ENG_RECORD(ClassBaseSkill)
 public:
  int score = 0;
  int score_skills = 0;
  std::shared_ptr<ClassBaseSkill> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassBaseSkill>& t);
};

// Skill scores of a unit type; entries are indexed by EnumBaseSkill and EnumSkill.
class ClassSkills {
  ENG_RECORD(ClassSkills)
 public:
  int score = 0;  // unspent skill points
  int experience = 0;
  std::vector<std::shared_ptr<ClassBaseSkill>> base_skill = std::vector<std::shared_ptr<ClassBaseSkill>>(5);
  std::vector<std::shared_ptr<ClassSkill>> skill =
      std::vector<std::shared_ptr<ClassSkill>>(25);  // content arrays may be longer
  std::shared_ptr<ClassSkills> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassSkills>& t);
};

class ClassBaseSkillInfo {
  ENG_RECORD(ClassBaseSkillInfo)
 public:
  EnumBaseSkill name{};
  std::shared_ptr<ResourcesTexture> image;
  int name_index = 0;
  int type = 0;
  int factor = 0;
  std::vector<int> skills;  // the skills under this base skill
  static void Reflect(eng::TypeBuilder<ClassBaseSkillInfo>& t);
};

class ClassSkillInfo {
  ENG_RECORD(ClassSkillInfo)
 public:
  EnumSkill name{};
  std::shared_ptr<ResourcesTexture> image;
  int name_index = 0;
  int base_skill = 0;
  int type = 0;
  int type_man = 0;
  int second_skill = 0;
  int factor = 0;  // for Health: health per point
  std::vector<int> experience;
  static void Reflect(eng::TypeBuilder<ClassSkillInfo>& t);
};

class ClassSkillManType {
  ENG_RECORD(ClassSkillManType)
 public:
  EnumSkillManType type{};
  std::shared_ptr<ResourcesTexture> icon;
  std::shared_ptr<ResourcesSprite> icon_sprite;
  int skill = 0;
  int skill_second = 0;
  static void Reflect(eng::TypeBuilder<ClassSkillManType>& t);
};

// The skill rules of the campaign.
class ClassAllSkillInfo {
  ENG_RECORD(ClassAllSkillInfo)
 public:
  int max_level = 50;
  int max_base_score = 100;
  int max_score = 100;
  int base_score_plus = 3;
  int score_plus = 15;
  int conviction_random = 120;
  std::vector<std::shared_ptr<ClassBaseSkillInfo>> base_skill = std::vector<std::shared_ptr<ClassBaseSkillInfo>>(5);
  std::vector<std::shared_ptr<ClassSkillInfo>> skill = std::vector<std::shared_ptr<ClassSkillInfo>>(30);
  std::vector<std::shared_ptr<ClassSkillManType>> skill_man_type;
  std::vector<EnumSkill> skill_list = std::vector<EnumSkill>(30, EnumSkill::Health);
  std::vector<int> experience_max;  // experience per level, index level - 1
  eng::Color base_skill_color = eng::Color::white();
  eng::Color skill_color = eng::Color::white();
  int GetSkillExpMax(int score) const { return score * 10 + 100; }
  static void Reflect(eng::TypeBuilder<ClassAllSkillInfo>& t);
};

class ClassReturnSkillPermission {
  ENG_RECORD(ClassReturnSkillPermission)
 public:
  bool permission = false;
  std::string text;
  eng::Color color{0, 0, 0, 0};
  static void Reflect(eng::TypeBuilder<ClassReturnSkillPermission>& t);
};

class ClassReturnSquadSkill {
  ENG_RECORD(ClassReturnSquadSkill)
 public:
  bool has = false;
  int skill = 0;
  int unit = 0;
  int skill_count = 0;
  static void Reflect(eng::TypeBuilder<ClassReturnSquadSkill>& t);
};

// Skill rows of a skills panel; scene widgets, never saved.
class ClassSkillArray {
  ENG_RECORD(ClassSkillArray)
 public:
  std::vector<eng::Ref<ui_skill>> skill;
};

// ---- unit types and characters ----

// One unit type of a clan (a soldier type), or one character (lord, hero, the player).
class ClassGlobalUnit {
  ENG_RECORD(ClassGlobalUnit)
 public:
  std::string name;
  std::string name_text;
  EnumSoldierTypes soldier_type{};
  EnumSquadTypes squad_type{};
  EnumUnitType unit_type{};
  EnumUnitNation nation{};
  EnumDialog dialog{};
  bool save = false;
  bool save_body = false;
  bool save_armor = false;
  bool save_skills = false;
  bool character = false;
  bool player = false;
  bool hero = false;
  int clan = 0;
  int type = 0;
  int man = 0;  // body kind: 0 male, 1 female
  int name_index = 0;
  int level = 0;
  int unit = 0;
  int health = 0;
  int health_restore = 0;
  int price_index = 1;
  std::shared_ptr<ClassSkills> skills;
  std::vector<std::shared_ptr<ClassInt>> body;
  std::vector<std::shared_ptr<ClassInt>> armor =
      std::vector<std::shared_ptr<ClassInt>>(7);  // slots by EnumObjectType 0..6; content may add the lance, 7
  std::vector<std::shared_ptr<ClassInventoryItem>> item = std::vector<std::shared_ptr<ClassInventoryItem>>(7);
  // Upgrade targets (unit types of the same clan) and booty objects; shared with clones.
  records::SharedInts next_solder = std::make_shared<std::vector<int>>();
  records::SharedInts booty = std::make_shared<std::vector<int>>();
  void SetItem(const std::shared_ptr<ClassInventoryItem>& new_item, int slot) {
    int index = records::Need(new_item, "item").index;
    records::Need(armor.at(slot), "armor slot").value.at(0) = index;
    item.at(slot) = new_item;
  }
  void SetItemIndex(int slot, int index) {
    auto& it = records::Need(item.at(slot), "item slot");
    auto& values = records::Need(armor.at(slot), "armor slot").value;
    values.at(0) = index;
    it.index = index;
  }
  void RestoreHealth(int factor) { health = factor * GetSkill(EnumSkill::Health); }
  int GetMaxHealth(int factor) const { return factor * GetSkill(EnumSkill::Health); }
  // The division comes first, in whole numbers.
  int GetMaxHealthPercent(int percent, int factor) const {
    return percent * ((factor * GetSkill(EnumSkill::Health)) / 100);
  }
  int GetSkill(EnumSkill s) const {
    return records::Need(records::Need(skills, "skills").skill.at(static_cast<size_t>(s)), "skill").score;
  }
  int GetBaseSkill(EnumBaseSkill s) const {
    return records::Need(records::Need(skills, "skills").base_skill.at(static_cast<size_t>(s)), "base skill").score;
  }
  const std::shared_ptr<ClassInventoryItem>& GetItem(EnumObjectType slot) const {
    return item.at(static_cast<size_t>(slot));
  }
  const std::shared_ptr<ClassInventoryItem>& GetItem(int slot) const { return item.at(static_cast<size_t>(slot)); }
  // A copy with its own skills, body, armour and items; without armour every slot holds the
  // one value 0. The upgrade targets and the booty list stay the source's.
  std::shared_ptr<ClassGlobalUnit> Clone(bool with_armor) const {
    auto c = eng::Clone(*this);
    c->next_solder = next_solder;
    c->booty = booty;
    if (!with_armor)
      for (auto& slot : c->armor) {
        slot = std::make_shared<ClassInt>();
        slot->value = {0};
      }
    return c;
  }
  static void Reflect(eng::TypeBuilder<ClassGlobalUnit>& t);
};

// ---- armies ----

// One stack of a unit type inside an army.
class ClassGlobalTypeUnit {
  ENG_RECORD(ClassGlobalTypeUnit)
 public:
  int clan = 0;
  int type = 0;         // index into the clan's units
  int skill_type = 0;   // skill role in the party; 0 or less: none
  int count = 1;        // soldiers in the stack
  int count_alive = 1;  // of them, not wounded
  int experience = 0;
  int experience_max = 100;
  bool lord = false;
  // Both counts move by the value and stop at 0.
  void AddCount(int value) {
    count = std::max(0, count + value);
    count_alive = std::max(0, count_alive + value);
  }
  void SetCount(int value) { count = count_alive = value; }
  std::shared_ptr<ClassGlobalTypeUnit> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassGlobalTypeUnit>& t);
};

// A loss or tally entry.
class ClassGlobalTypeUnitSimple {
  ENG_RECORD(ClassGlobalTypeUnitSimple)
 public:
  int clan = 0;
  int type = 0;
  int count = 0;
  std::shared_ptr<ClassGlobalTypeUnitSimple> Clone() const { return eng::Clone(*this); }
  static void Reflect(eng::TypeBuilder<ClassGlobalTypeUnitSimple>& t);
};

class ClassGlobalTypeUnitSimpleArray {
  ENG_RECORD(ClassGlobalTypeUnitSimpleArray)
 public:
  std::vector<std::shared_ptr<ClassGlobalTypeUnitSimple>> units;
  // One more of the first entry with this clan and type, or a new entry of 1.
  void Add(int clan, int type) {
    for (auto& u : units)
      if (u && u->clan == clan && u->type == type) {
        ++u->count;
        return;
      }
    auto u = std::make_shared<ClassGlobalTypeUnitSimple>();
    u->clan = clan;
    u->type = type;
    u->count = 1;
    units.push_back(std::move(u));
  }
  int GetCount() const {
    int sum = 0;
    for (auto& u : units)
      if (u) sum += u->count;
    return sum;
  }
  static void Reflect(eng::TypeBuilder<ClassGlobalTypeUnitSimpleArray>& t);
};

// An army, town, castle, village or port on the campaign map.
class ClassGlobalMapUnit {
  ENG_RECORD(ClassGlobalMapUnit)
 public:
  bool active = true;
  bool player = false;  // the player's army
  int index = 0;        // index in its list
  int clan = 0;
  int old_clan = 0;   // clan before a change of owner
  int type_clan = 0;  // bandit group of a bandit army
  int index_clan = 0;
  int index_type = 0;
  int index_unit = 0;
  std::string name;
  std::string name_text;
  std::string name_home;
  int name_index = 0;
  int name_index_near = 0;  // 0 or less: none
  int type = 0;             // EnumGlobalUnitType
  int type_level = 2;
  int icon = 0;
  int recruit = 0;
  int home = 0;
  int owner = 0;    // owning character; 0 or less: none
  int friend_ = 1;  // "friend" in files; the name is a keyword here
  int scale = 1;
  int king = 0;  // 1: the clan's king
  int min_units = 10;
  int max_units = 30;
  int unit_count = 0;
  int unit_alive_count = 0;
  int point = 0;
  int profit = 5000;
  int gate = 1;  // gate strength level; battles multiply it by 2000
  int gate_weapon = 0;
  int squad = -1;            // squad-type index; -1 none
  int character_counts = 0;  // character stacks at the head of unit
  int flag = 0;
  int start_loss = 0;
  int photo = 0;
  int ignore_unit = -1;  // map unit this army ignores; -1 none
  int engineering = 0;
  int tactics = 0;
  int scouting = 0;
  int surgery = 0;
  int bandaging = 0;
  int veterinary = 0;
  int training = 0;
  int trading = 0;
  int shipping = 0;
  int packaging = 0;
  int animalcare = 0;
  int weaponcare = 0;
  int booting = 0;
  int enginer = 0;
  int tactic = 0;
  int scout = 0;
  int surgeon = 0;
  int bandager = 0;
  int veterinar = 0;
  int trainer = 0;
  int trader = 0;
  int shipper = 0;
  int weaponcarer = 0;
  float squad_speed = 0;
  bool attack = true;
  std::vector<int> owners;
  std::vector<int> tower = std::vector<int>(4);
  std::vector<int> type_castle = std::vector<int>(4);
  std::vector<int> dialog;  // by EnumDialogParam
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_build> script_build;
  eng::Ref<eng::Transform> transform_point;  // map anchor
  std::shared_ptr<ClassGlobalTypeUnit> commander;
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> unit;
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>> prisoner;
  std::vector<int> siege;
  std::vector<int> fight_unit;
  void ColculateSolders() {
    unit_count = unit_alive_count = 0;
    for (auto& u : unit)
      if (u) {
        unit_count += u->count;
        unit_alive_count += u->count_alive;
      }
  }
  // Drops the stacks without soldiers; the rest keep their order.
  void RomoveDeadUnits() {
    std::erase_if(unit, [](const std::shared_ptr<ClassGlobalTypeUnit>& u) { return !u || u->count <= 0; });
  }
  static void Reflect(eng::TypeBuilder<ClassGlobalMapUnit>& t);
};

class ClassGlobalUnitList {
  ENG_RECORD(ClassGlobalUnitList)
 public:
  std::vector<std::shared_ptr<ClassGlobalMapUnit>> global_unit;
  static void Reflect(eng::TypeBuilder<ClassGlobalUnitList>& t);
};

// The player's army lacks food or fodder.
class ClassGlobalUnitInfo {
  ENG_RECORD(ClassGlobalUnitInfo)
 public:
  bool hunger = false;
  bool hunger_animal = false;
  static void Reflect(eng::TypeBuilder<ClassGlobalUnitInfo>& t);
};

// ---- persons and heroes ----

// A named person.
class ClassUnit {
  ENG_RECORD(ClassUnit)
 public:
  std::string name;
  std::string name_text;
  int name_index = 0;
  int age = 0;
  int unit_info = 0;                        // index of its ClassUnitInfo
  std::shared_ptr<ResourcesTexture> image;  // portrait
  std::vector<int> relation = std::vector<int>(1);
  std::vector<int> dialog = std::vector<int>(10);
  std::vector<int> history = std::vector<int>(10);
  static void Reflect(eng::TypeBuilder<ClassUnit>& t);
};

class ClassUnitInfo {
  ENG_RECORD(ClassUnitInfo)
 public:
  EnumUnitStatus status{};
  int building_clan = 0;
  int building = 0;  // where a tavern hero stays
  int timer = 0;
  static void Reflect(eng::TypeBuilder<ClassUnitInfo>& t);
};

// A unit type named by clan and index.
class ClassUnitIndex {
  ENG_RECORD(ClassUnitIndex)
 public:
  int clan = 0;
  int type = 0;
  static void Reflect(eng::TypeBuilder<ClassUnitIndex>& t);
};

class ClassHeroInfo {
  ENG_RECORD(ClassHeroInfo)
 public:
  int price = 1000;      // hiring price
  int week_price = 100;  // weekly wage
  static void Reflect(eng::TypeBuilder<ClassHeroInfo>& t);
};

// ---- squad make-up ----

class ClassSquadTypeUnit {
  ENG_RECORD(ClassSquadTypeUnit)
 public:
  EnumSquadTypes unit{};
  int procent = 100;  // share of the squad
  static void Reflect(eng::TypeBuilder<ClassSquadTypeUnit>& t);
};

class ClassSquadType {
  ENG_RECORD(ClassSquadType)
 public:
  std::string name;
  bool horses = false;  // the squad rides
  std::vector<std::shared_ptr<ClassSquadTypeUnit>> squad;
  std::vector<std::shared_ptr<ClassSquadTypeUnit>> lord;
  std::vector<int> procent;
  static void Reflect(eng::TypeBuilder<ClassSquadType>& t);
};

class ClassClanSquadType {
  ENG_RECORD(ClassClanSquadType)
 public:
  std::string name;
  std::vector<std::shared_ptr<ClassSquadType>> squad;
  static void Reflect(eng::TypeBuilder<ClassClanSquadType>& t);
};

// Model choices of a body kind, indexed by man.
class ClassBodyType {
  ENG_RECORD(ClassBodyType)
 public:
  std::vector<int> body;
  std::vector<int> foot;
  static void Reflect(eng::TypeBuilder<ClassBodyType>& t);
};
