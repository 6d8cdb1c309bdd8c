#pragma once
// Item, trade and business records: item types, inventories, products, prices, businesses
// and booty. Item instances (ClassInventoryItem) live with the unit records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/units.h"
#include "data/resources.h"

// Inventory slot widgets of the camp windows; set at run time only, not declared fields.
class ui_inventory_item;
class ui_inventory_item_simple;

// The player's inventories; Equipment is what a character wears.
enum class EnumInventoryType {
  Equipment = -1,
  Things = 0,
  Provisions = 1,
  SiegeWeapons = 2,
  Ships = 3,
  Other = 4,
  PackAnimals = 5
};
enum class EnumObjectConditionGlobalType {
  ArmourWeapon = 0,
  Animals = 1,
  Food = 2,
  SiegeWeapons = 3,
  Ships = 4,
  Fodder = 5,
  Other = 6
};
// Wording groups of condition names.
enum class EnumObjectConditionType {
  None = 0,
  Costume = 1,
  Helmet = 2,
  Hat = 3,
  Boots = 4,
  ShieldWooden = 5,
  ShieldIron = 6,
  Horse = 7,
  FoodMasculine = 8,
  FoodFeminine = 9,
  FoodNeuter = 10,
  FoodPlural = 11,
  Bow = 12,
  Crossbow = 13,
  Sword = 14,
  Axe = 15,
  Spear = 16,
  Mace = 17,
  JavelinsAxes = 18,
  SiegeWeapon = 19,
  SiegeWeaponFeminine = 20,
  SiegeWeaponNeuter = 21,
  SiegeWeaponPlural = 22,
  Fodder = 23,
  FodderFeminine = 24,
  FodderNeuter = 25,
  FodderPlural = 26,
  HorseMasculine = 27,
  OtherMasculine = 28,
  OtherFeminine = 29,
  OtherNeuter = 30,
  OtherPlural = 31,
  SwordFeminine = 32,
  SwordNeuter = 33,
  SwordPlural = 34,
  MaceMasculine = 35,
  MaceNeuter = 36,
  MacePlural = 37,
  ClubMasculine = 38,
  ClubFeminine = 39,
  ClubNeuter = 40,
  ClubPlural = 41
};
enum class EnumObjectCondition {
  New = 0,
  Worn = 1,
  Frayed = 2,
  WornOut = 3,
  Holed = 4,
  Scratched = 5,
  Dented = 6,
  Pierced = 7,
  Cracked = 8,
  Rotten = 9,
  Sharp = 10,
  Notched = 11,
  Blunting = 12,
  Blunt = 13,
  Rusty = 14,
  Weakened = 15,
  Warped = 16,
  Bent = 17,
  Young = 18,
  Frisky = 19,
  Mature = 20,
  Old = 21,
  Sickly = 22,
  Fresh = 23,
  Weathered = 24,
  Stale = 25,
  Putrid = 26,
  DriedOut = 27,
  Crazed = 28,
  Broken = 29,
  Dried = 30,
  Musty = 31
};
// Whether an item's health counts health or quantity.
enum class EnumObjectHealthType { None = 0, Health = 1, Count = 2 };
enum class EnumGender { Masculine = 0, Feminine = 1, Neuter = 2, Plural = 3 };
// Price groups of the markets.
enum class EnumProductPriceType {
  None = 0,
  Vegetables = 1,
  Bakery = 2,
  FishProducts = 3,
  MeatProducts = 4,
  Grain = 5,
  DairyProducts = 6,
  ChickenEggs = 7,
  Fodder = 8,
  GrainFodder = 9,
  Resources = 10,
  Livestock = 11,
  Furniture = 12,
  Engineering = 13,
  Ships = 14,
  Headwear = 15,
  Costumes = 16,
  Footwear = 17,
  Shields = 18,
  BladedWeapons = 19,
  PolearmWeapons = 20,
  RangedWeapons = 21
};
enum class EnumProduct {
  None = -1,
  Resources = 0,
  Animals = 1,
  Furniture = 2,
  Caravan = 3,
  SiegeWeapons = 4,
  Food = 5,
  Fodder = 6,
  Horses = 7,
  HorsesOther = 8,
  Helmets = 9,
  Costumes = 10,
  Boots = 11,
  Shields = 12,
  Swords = 13,
  Axes = 14,
  Spears = 15,
  Maces = 16,
  BowsCrossbows = 17,
  Throwing = 18,
  Ships = 19,
  MeleeWeapons = 20,
  RangedWeapons = 21
};
enum class EnumProductType {
  None = -1,
  Helmets = 0,
  Costumes = 1,
  Boots = 2,
  Shields = 3,
  MeleeWeapons = 4,
  RangedWeapons = 5
};
enum class EnumWeaponMaterialType { SwordSpear = 0, Axe = 1, Mace = 2, WoodWeapon = 3, Hand = 4, Arrow = 5 };
enum class EnumWeaponMaterial { Blade = 0, Metall = 1, Wood = 2, Hand = 3 };
// Culture of a clan's goods.
enum class EnumCultureProduct {
  None = 0,
  European = 1,
  Slavic = 2,
  Arabic = 3,
  EastAsian = 4,
  CentralAsian = 5,
  Byzantine = 6,
  Scandinavian = 7
};

// ---- items and inventories ----

// One item type; object index 0 stands for nothing.
class ClassObject {
  ENG_RECORD(ClassObject)
 public:
  std::string name;
  int name_index = 0;
  int price = 0;                                // base price
  std::shared_ptr<ResourcesTexture> image_res;  // icon
  int type = 0;                                 // equipment slot or object kind (EnumObjectType)
  int type2 = 0;                                // sub-kind (weapon kind for models)
  EnumObjectConditionGlobalType global_type{};
  EnumProductPriceType price_type{};
  EnumObjectConditionType condition_type{};
  EnumObjectHealthType health_type{};
  EnumWeaponMaterialType physic_material{};
  EnumWeaponMaterial physic_material2{};
  eng::Vector3 rotation;   // model rotation when shown
  eng::Vector3 equip_pos;  // position when worn
  eng::Vector3 equip_rot;  // rotation when worn
  bool newest = false;
  bool dellete = false;
  std::shared_ptr<ResourcesTransforms> res_objects;  // model templates
  std::vector<float> info;                           // numeric properties by index
  std::vector<std::uint8_t> value;                   // flags by index, 0 or 1: a list of bools is not a field kind yet
  static void Reflect(eng::TypeBuilder<ClassObject>& t);
};

// The items of one inventory kind.
class ClassInventory {
  ENG_RECORD(ClassInventory)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> item;
  static void Reflect(eng::TypeBuilder<ClassInventory>& t);
};

// Items of a building's products.
class ClassInventoryItemList {
  ENG_RECORD(ClassInventoryItemList)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> item;
  static void Reflect(eng::TypeBuilder<ClassInventoryItemList>& t);
};

// An item with the inventory it is in.
class ClassItemInventoryType {
  ENG_RECORD(ClassItemInventoryType)
 public:
  std::shared_ptr<ClassInventoryItem> item;
  EnumInventoryType type{};
  static void Reflect(eng::TypeBuilder<ClassItemInventoryType>& t);
};

class ClassInventorySlot {
  ENG_RECORD(ClassInventorySlot)
 public:
  std::shared_ptr<ClassInventoryItem> item;
  eng::Ref<ui_inventory_item> slot;  // scene widget
  static void Reflect(eng::TypeBuilder<ClassInventorySlot>& t);
};

// A forge slot of the camp window.
class ClassInventorySlotSimple {
  ENG_RECORD(ClassInventorySlotSimple)
 public:
  std::shared_ptr<ClassInventoryItem> item;
  eng::Ref<ui_inventory_item_simple> slot;  // scene widget
  static void Reflect(eng::TypeBuilder<ClassInventorySlotSimple>& t);
};

// The condition names of one wording group.
class ClassObjectCondition {
  ENG_RECORD(ClassObjectCondition)
 public:
  std::string name;
  float condition_factor = 1;  // factor of wear
  EnumObjectConditionType type{};
  EnumGender gender{};
  std::vector<EnumObjectCondition> condition;  // best to worst
  static void Reflect(eng::TypeBuilder<ClassObjectCondition>& t);
};

// A siege defence object of a battle scene.
class ClassObjectRes {
  ENG_RECORD(ClassObjectRes)
 public:
  std::string name;
  eng::Ref<eng::Transform> transform;
  static void Reflect(eng::TypeBuilder<ClassObjectRes>& t);
};

// A book the player can read.
class ClassBook {
  ENG_RECORD(ClassBook)
 public:
  int index = 0;
  EnumSkill skill_first{};
  EnumSkill skill_second{};
  bool readed = false;
  float process = 0;
  static void Reflect(eng::TypeBuilder<ClassBook>& t);
};

// ---- products, prices and businesses ----

// One good with its availability; kept here because culture goods use it too.
class ClassClanShopObj {
  ENG_RECORD(ClassClanShopObj)
 public:
  std::string name;
  std::vector<int> obj;
  static void Reflect(eng::TypeBuilder<ClassClanShopObj>& t);
};

// A product chain of towns.
class ClassProduct {
  ENG_RECORD(ClassProduct)
 public:
  std::string name;
  EnumProduct type{};
  EnumProductType culture_product = EnumProductType::None;
  bool add_price_count = true;
  int count = 0;
  std::vector<int> product;  // object indexes
  static void Reflect(eng::TypeBuilder<ClassProduct>& t);
};

// Price rules of one price group.
class ClassProductPrice {
  ENG_RECORD(ClassProductPrice)
 public:
  EnumProductPriceType type{};
  int price_count = 10;  // number of price steps
  static void Reflect(eng::TypeBuilder<ClassProductPrice>& t);
};

// The goods of one culture.
class ClassCultureProduct {
  ENG_RECORD(ClassCultureProduct)
 public:
  std::string name;
  EnumCultureProduct type{};
  std::vector<std::shared_ptr<ClassClanShopObj>> product;
  static void Reflect(eng::TypeBuilder<ClassCultureProduct>& t);
};

// One income line of the weekly profit.
class ClassProfit {
  ENG_RECORD(ClassProfit)
 public:
  int money = 0;
  int type = 0;
  int type2 = 0;
  std::string text;
  static void Reflect(eng::TypeBuilder<ClassProfit>& t);
};

class ClassBisnes {
  ENG_RECORD(ClassBisnes)
 public:
  int price = 0;
  int profit = 0;
  static void Reflect(eng::TypeBuilder<ClassBisnes>& t);
};

// A business type that can be founded.
class ClassBuisneseCreate {
  ENG_RECORD(ClassBuisneseCreate)
 public:
  std::string name;
  int name_index = 0;
  int profit_index = 0;
  int build_price = 0;
  int one_worker_animals = 0;
  int animals_index = 0;
  int animals_count = 0;
  int workers_index = 0;
  int workers_count = 0;
  int animal_productivity = 0;
  int product_procent = 0;
  std::vector<std::shared_ptr<ClassIntAndCount>> resources;
  std::vector<int> objects;
  std::vector<int> food;
  std::vector<int> products;
  static void Reflect(eng::TypeBuilder<ClassBuisneseCreate>& t);
};

// A business slot of a town building.
class ClassBuildBuisnes {
  ENG_RECORD(ClassBuildBuisnes)
 public:
  bool start = false;
  bool trader = false;
  bool provider = false;
  int type = 0;
  int workers_count = 0;
  int animals_count = 0;
  std::vector<int> objects;
  std::vector<int> product;
  std::vector<int> food;
  static void Reflect(eng::TypeBuilder<ClassBuildBuisnes>& t);
};

// Booty after a won battle.
class ClassBooty {
  ENG_RECORD(ClassBooty)
 public:
  bool active = false;
  int money = 0;
  std::vector<std::shared_ptr<ClassInventoryItem>> objects;
  static void Reflect(eng::TypeBuilder<ClassBooty>& t);
};
