// Writes the campaign's content database (content/campaign/) from the tables below:
//   banneret-make-content [content folder]
// The regular parts (rosters, lords, relation records, equipment ranges) are generated here;
// the output is committed and may be edited by hand or by banneret-content afterwards.
// Running it again gives the same files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/campaign_town_content.h"
#include "assets/item_icons.h"
#include "assets/menu_slots.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/io/paths.h"
#include "language/language_store.h"
#include "menu/scenes.h"

namespace {

template <class T>
using Ptr = std::shared_ptr<T>;

std::shared_ptr<ClassInt> Ints(std::vector<int> v) {
  auto i = std::make_shared<ClassInt>();
  i->value = std::move(v);
  return i;
}

// ---- objects ----

struct ObjectKind {
  int type, type2;
  EnumObjectConditionGlobalType global;
  EnumProductPriceType price_type;
  EnumObjectConditionType condition;
  EnumObjectHealthType health;
  int name_row;  // object_name row of the kind's word
};

constexpr ObjectKind kHelmet{0,
                             0,
                             EnumObjectConditionGlobalType::ArmourWeapon,
                             EnumProductPriceType::Headwear,
                             EnumObjectConditionType::Helmet,
                             EnumObjectHealthType::Health,
                             0};
constexpr ObjectKind kBody{1,
                           0,
                           EnumObjectConditionGlobalType::ArmourWeapon,
                           EnumProductPriceType::Costumes,
                           EnumObjectConditionType::Costume,
                           EnumObjectHealthType::Health,
                           1};
constexpr ObjectKind kBoots{2,
                            0,
                            EnumObjectConditionGlobalType::ArmourWeapon,
                            EnumProductPriceType::Footwear,
                            EnumObjectConditionType::Boots,
                            EnumObjectHealthType::Health,
                            2};
constexpr ObjectKind kShield{3,
                             0,
                             EnumObjectConditionGlobalType::ArmourWeapon,
                             EnumProductPriceType::Shields,
                             EnumObjectConditionType::ShieldWooden,
                             EnumObjectHealthType::Health,
                             3};
// Weapons by kind (type2, EnumWeaponLocalType): 1 sword, 2 two-handed sword, 3 axe, 4 great
// axe, 5 spear, 6 long spear or lance; maces count as swords and keep their own wording.
ObjectKind Weapon(int type2, bool mace = false) {
  using C = EnumObjectConditionType;
  const C c = mace ? C::Mace : type2 <= 2 ? C::Sword : type2 <= 4 ? C::Axe : C::Spear;
  const int row = mace ? 35 : type2 <= 2 ? 4 : type2 <= 4 ? 5 : 6;
  return {4,
          type2,
          EnumObjectConditionGlobalType::ArmourWeapon,
          type2 >= 5 ? EnumProductPriceType::PolearmWeapons : EnumProductPriceType::BladedWeapons,
          c,
          EnumObjectHealthType::Health,
          row};
}
// 7 bow, 8 crossbow, 9 javelins, 10 throwing axes.
ObjectKind Ranged(int type2) {
  using C = EnumObjectConditionType;
  return {5,
          type2,
          EnumObjectConditionGlobalType::ArmourWeapon,
          EnumProductPriceType::RangedWeapons,
          type2 == 7   ? C::Bow
          : type2 == 8 ? C::Crossbow
                       : C::JavelinsAxes,
          EnumObjectHealthType::Health,
          type2 == 7   ? 7
          : type2 == 8 ? 51
          : type2 == 9 ? 121
                       : 122};
}
constexpr ObjectKind kHorse{6,
                            0,
                            EnumObjectConditionGlobalType::Animals,
                            EnumProductPriceType::Livestock,
                            EnumObjectConditionType::Horse,
                            EnumObjectHealthType::Health,
                            39};

// Weapon kinds (type2), one animation set each.
constexpr int kWeaponKinds = 11;

int Clamp(float v, int lo, int hi) { return static_cast<int>(std::min<float>(hi, std::max<float>(lo, v))); }

// Price and required level from the figures, by the editor's price and skill rules, so running
// those commands on the content changes nothing.
void Derive(ClassObject& o) {
  auto& info = o.info;
  if (o.type == 4) {
    o.price = 1000 + 100 * static_cast<int>(info[0]) + static_cast<int>(std::ceil(info[1] * 1000.0f));
    info[3] = static_cast<float>(Clamp(std::ceil((info[0] + 10 * info[1]) / 30.0f), 1, 10));
    if (info[2] == 0) info[2] = o.type2 == 2 || o.type2 == 4 || o.type2 == 6 ? 10.0f : 5.0f;
  } else if (o.type == 5) {
    // A ranged weapon's second figure is what it shoots (EnumProjectile): arrows, bolts,
    // javelins (darts for the darts), axes.
    const bool darts = o.name.find("dart") != std::string::npos || o.name.find("Dart") != std::string::npos;
    info[1] = o.type2 == 8 ? 1.0f : o.type2 == 9 ? (darts ? 6.0f : 5.0f) : o.type2 == 10 ? 7.0f : 0.0f;
    o.price = static_cast<int>(info[0] * (o.type2 >= 9 ? 50.0f : 200.0f));
    info[3] = static_cast<float>(Clamp(std::ceil(info[0] / 20.0f), 1, 10));
    if (info[2] == 0) info[2] = 5;
  } else if (o.type >= 0 && o.type <= 2) {
    info[3] = static_cast<float>(Clamp(std::ceil(info[0] / 25.0f), 1, 10));
  } else if (o.type == 3) {
    info[3] = static_cast<float>(Clamp(std::floor((info[0] + 2 * info[1]) / 200.0f), 1, 10));
  } else if (o.type == 6) {
    info[3] = static_cast<float>(Clamp(std::ceil(static_cast<float>(o.price) / 2000.0f), 1, 100));
  }
}

// Better pieces of one name along a run.
constexpr const char* kGrades[4] = {"", "(fine)", "(masterwork)", "(royal)"};

class Catalogue {
 public:
  explicit Catalogue(sc_info& in) : in_(in) {}

  void Add(int index, const std::string& name, const ObjectKind& k, int price, std::vector<float> info) {
    if (static_cast<int>(in_.objects.size()) <= index) in_.objects.resize(static_cast<size_t>(index) + 1);
    auto o = std::make_shared<ClassObject>();
    o->name = name;
    o->name_index = k.name_row;
    o->price = price;
    o->type = k.type;
    o->type2 = k.type2;
    o->global_type = k.global;
    o->price_type = k.price_type;
    o->condition_type = k.condition;
    o->health_type = k.health;
    o->info = std::move(info);
    o->info.resize(4, 0);
    o->value.assign(4, 0);
    Derive(*o);
    in_.objects[static_cast<size_t>(index)] = o;
  }
  // A run of indexes of one kind, getting better (and dearer) along the run: the main figure
  // (defence, damage, strength) grows by `grow` a step; `second` is a weapon's length in metres,
  // a shield's size or a horse's speed. Weapons' prices follow from their figures.
  void Range(int first, int last, const std::vector<std::string>& names, const ObjectKind& k, int base_price,
             float base_value, float second = 0, float grow = 2) {
    for (int i = first; i <= last; ++i) {
      const int step = i - first;
      const std::string& n = names[static_cast<size_t>(step) % names.size()];
      const int grade = static_cast<int>(step / names.size());
      Add(i, grade == 0 ? n : n + " " + kGrades[std::min(grade, 3)], k, base_price + 35 * step,
          {base_value + grow * static_cast<float>(step), second,
           k.type == 6 ? 60.0f + 2.0f * static_cast<float>(step) : 0, 0});
    }
  }

 private:
  sc_info& in_;
};

ObjectKind Plain(int type, EnumObjectConditionGlobalType g, EnumProductPriceType p, EnumObjectConditionType c,
                 EnumObjectHealthType h, int row) {
  return {type, 0, g, p, c, h, row};
}

// How a piece sounds in a fight. A weapon's first material is what it strikes bodies, horses,
// shields and scenery with, its second what it parries with in a clash; a shield's second is
// its face. Every shield model is a painted board with a wooden rim, so all of them knock.
// Thrown and shot weapons never touch anything themselves (their projectiles sound as arrows).
void FightMaterials(sc_info& in) {
  using T = EnumWeaponMaterialType;
  using M = EnumWeaponMaterial;
  auto has = [](const ClassObject& o, const char* word) { return o.name.find(word) != std::string::npos; };
  for (auto& o : in.objects) {
    if (!o) continue;
    T strike = T::SwordSpear;
    M parry = M::Blade;
    if (o->type == 3) {
      parry = M::Wood;
    } else if (o->type == 4) {
      const bool banner = o->value.size() > 1 && o->value[1] != 0;
      if (banner || has(*o, "Club")) {
        strike = T::WoodWeapon;
        parry = M::Wood;
      } else if (o->condition_type == EnumObjectConditionType::Mace) {
        strike = T::Mace;
        parry = M::Metall;
      } else if (o->type2 == 3 || o->type2 == 4) {
        strike = T::Axe;
      } else if (has(*o, "fork")) {
        parry = M::Metall;  // iron tines, no edge
      }
    } else if (o->type == 5) {
      strike = T::Arrow;
      parry = o->type2 == 10 ? M::Metall : M::Wood;
    } else {
      continue;
    }
    o->physic_material = strike;
    o->physic_material2 = parry;
  }
  // Object 1 is also the bare hands every soldier holds in his first weapon slot.
  in.objects[1]->physic_material = T::Hand;
  in.objects[1]->physic_material2 = M::Hand;
}

void Objects(sc_info& in) {
  using G = EnumObjectConditionGlobalType;
  using P = EnumProductPriceType;
  using C = EnumObjectConditionType;
  using H = EnumObjectHealthType;
  Catalogue c(in);
  // Equipment the unit preview and battles fall back to.
  c.Add(1, "Spangenhelm", kHelmet, 120, {8, 2});
  c.Add(101, "Leather shoes", kBoots, 20, {2, 1});
  c.Add(379, "Bare head", kHelmet, 0, {0, 0});
  c.Add(968, "Linen shirt", kBody, 15, {1, 1});
  c.Add(869, "Foot wraps", kBoots, 5, {1, 0});
  // Body armour, helmets, boots, shields.
  c.Range(20, 25, {"Padded jack", "Quilted gambeson", "Leather jerkin"}, kBody, 60, 6);
  c.Range(180, 279, {"Gambeson", "Mail shirt", "Lamellar coat", "Scale hauberk", "Brigandine"}, kBody, 150, 10);
  c.Range(828, 832, {"Tabard over mail", "Surcoat over plate"}, kBody, 900, 40);
  c.Range(1490, 1497, {"Eastern robe", "Silk lamellar"}, kBody, 700, 30);
  c.Range(281, 339, {"Kettle hat", "Nasal helm", "Bascinet", "Great helm", "Sallet"}, kHelmet, 90, 6);
  c.Range(840, 848, {"Crested helm", "Visored helm"}, kHelmet, 800, 30);
  c.Range(1520, 1524, {"Kabuto", "Turban helm"}, kHelmet, 600, 25);
  c.Range(588, 599, {"Riding boots", "Mail chausses"}, kBoots, 60, 4);
  c.Range(1260, 1290, {"Leather boots", "Greaves", "Sabatons"}, kBoots, 80, 5);
  // Shields: strength, size.
  c.Range(481, 482, {"Buckler"}, kShield, 70, 150, 30, 20);
  c.Range(509, 533, {"Round shield", "Heater shield", "Kite shield", "Pavise"}, kShield, 110, 200, 80, 10);
  c.Range(765, 774, {"Tower shield", "Eastern shield"}, kShield, 300, 400, 120, 20);
  // Weapons by kind: damage, length in metres.
  c.Range(380, 393, {"Arming sword", "Broadsword", "Longsword", "Falchion"}, Weapon(1), 0, 20, 0.9f);
  c.Add(402, "Pitchfork", Weapon(5), 0, {8, 1.6f});
  c.Add(404, "Club", Weapon(1, true), 0, {7, 0.7f});
  c.Range(409, 423, {"Hand axe", "Bearded axe", "Broad axe", "Dane axe"}, Weapon(3), 0, 20, 0.8f);
  c.Range(430, 431, {"Mace", "Morning star"}, Weapon(1, true), 0, 25, 0.8f);
  c.Range(440, 453, {"Spear", "Boar spear", "Pike", "Partisan"}, Weapon(5), 0, 18, 2.2f);
  c.Range(460, 479, {"Bastard sword", "Great sword", "Zweihander", "Claymore"}, Weapon(2), 0, 28, 1.2f);
  c.Range(550, 567, {"Short bow", "Hunting bow", "Longbow", "Yumi"}, Ranged(7), 0, 15);
  c.Add(800, "Lance", Weapon(6), 0, {30, 3.2f});
  c.Add(801, "Heavy lance", Weapon(6), 0, {36, 3.6f});
  c.Range(970, 975, {"Light crossbow", "Crossbow", "Arbalest"}, Ranged(8), 0, 30);
  c.Range(1030, 1058, {"Dao", "Jian", "Katana", "Tachi", "Sabre", "Scimitar"}, Weapon(1), 0, 24, 0.95f, 1);
  c.Range(1059, 1066, {"Shamshir", "Kilij", "Talwar", "Nodachi"}, Weapon(2), 0, 30, 1.1f);
  c.Range(1460, 1467, {"Javelins", "Darts", "Pilums", "Jerids"}, Ranged(9), 0, 16);
  c.Range(1470, 1481, {"Throwing axes", "Franciscas"}, Ranged(10), 0, 16, 0, 1);
  c.Range(1550, 1552, {"Executioner sword", "Flamberge"}, Weapon(2), 0, 40, 1.3f);
  c.Range(1560, 1574, {"Kopis", "Khopesh", "Sabre", "Scimitar", "Tulwar"}, Weapon(1), 0, 22, 0.9f);
  c.Range(1580, 1582, {"Throwing knives", "Chakram"}, Ranged(10), 0, 18);
  c.Add(1595, "Battle axe", Weapon(4), 0, {30, 1.1f});
  c.Range(1610, 1622, {"Composite bow", "Horse bow", "Recurve bow"}, Ranged(7), 0, 26);
  c.Range(1630, 1633, {"Eastern bow", "Turkish bow"}, Ranged(7), 0, 28);
  // Banners carried instead of a weapon, by the weapon's strength.
  c.Add(817, "Small banner", Weapon(6), 0, {10, 2.0f});
  c.Add(818, "Banner", Weapon(6), 0, {20, 2.4f});
  c.Add(819, "Great banner", Weapon(6), 0, {30, 2.8f});
  // Flags the battle reads: a lance is couched on horseback, a banner pole carries the flag.
  for (int i : {800, 801}) in.objects[static_cast<size_t>(i)]->value[0] = 1;
  for (int i : {817, 818, 819}) in.objects[static_cast<size_t>(i)]->value[1] = 1;
  FightMaterials(in);
  // Horses.
  // Horses: defence, speed, mobility.
  c.Range(600, 611, {"Pony", "Rouncey", "Courser", "Palfrey", "Destrier", "Arabian"}, kHorse, 400, 5, 10);
  // In battle a horse's health, speed and quickness (info 8, 9, 10): the destrier is the
  // sturdiest, the arabian the fastest and quickest; a fine one is a little better in all.
  {
    const float battle[6][3] = {{350, 80, 12}, {450, 90, 11}, {500, 110, 12},
                                {450, 95, 13}, {650, 100, 9},  {400, 120, 14}};
    for (int i = 600; i <= 611; ++i) {
      const int breed = (i - 600) % 6;
      const bool fine = i >= 606;
      auto& info = in.objects[static_cast<size_t>(i)]->info;
      info.resize(11, 0);
      info[8] = battle[breed][0] + (fine ? 50.0f : 0.0f);
      info[9] = battle[breed][1] + (fine ? 5.0f : 0.0f);
      info[10] = battle[breed][2] + (fine ? 1.0f : 0.0f);
    }
  }
  // Siege weapons, ships, pack animals.
  const auto siege = [](int type, C cond) {
    return Plain(type, G::SiegeWeapons, P::Engineering, cond, H::Health, type == 9 ? 63 : type == 10 ? 38 : 62);
  };
  c.Add(84, "Battering ram", siege(8, C::SiegeWeapon), 1500, {400, 0});
  c.Add(85, "Covered ram", siege(8, C::SiegeWeapon), 2200, {600, 0});
  c.Add(86, "Siege tower", siege(9, C::SiegeWeaponFeminine), 3000, {800, 0});
  c.Add(87, "Fire stones", Plain(16, G::Other, P::Engineering, C::OtherPlural, H::Count, 64), 40, {1, 0});
  c.Add(91, "Mangonel", siege(10, C::SiegeWeapon), 2500, {300, 0});
  c.Add(92, "Trebuchet", siege(10, C::SiegeWeapon), 4000, {500, 0});
  const ObjectKind ship = Plain(11, G::Ships, P::Ships, C::OtherMasculine, H::Health, 60);
  c.Add(93, "Cog", ship, 5000, {12, 50});
  c.Add(94, "Knarr", ship, 8000, {20, 80});
  c.Add(95, "Pack horse", Plain(15, G::Animals, P::Livestock, C::Horse, H::Health, 39), 300, {10, 0});
  c.Add(96, "Donkey", Plain(15, G::Animals, P::Livestock, C::Horse, H::Health, 40), 200, {8, 0});
  c.Add(97, "Camel", Plain(15, G::Animals, P::Livestock, C::Horse, H::Health, 41), 500, {14, 0});
  // Resources, furniture and tools.
  const auto res = [](int row) { return Plain(12, G::Other, P::Resources, C::OtherMasculine, H::Count, row); };
  c.Add(110, "Wood", res(43), 10, {1});
  c.Add(111, "Stone", res(44), 12, {1});
  c.Add(112, "Iron", res(45), 30, {1});
  c.Add(113, "Skin", res(37), 25, {1});
  const ObjectKind furniture = Plain(13, G::Other, P::Furniture, C::OtherMasculine, H::Health, 48);
  c.Add(114, "Counter", furniture, 150, {});
  c.Add(115, "Cabinet", furniture, 180, {});
  c.Add(116, "Goods shelf", furniture, 120, {});
  c.Add(117, "Food shelf", furniture, 120, {});
  c.Add(137, "Anvil", res(91), 400, {1});
  c.Add(138, "Instruments", res(92), 250, {1});
  c.Add(139, "Fishing rod", Plain(17, G::Other, P::Resources, C::OtherFeminine, H::Health, 90), 30, {1});
  // Food and fodder: object_name rows 12..34 and 80..83.
  const std::vector<std::pair<std::string, int>> food = {
      {"Fish", 12},       {"Apples", 13}, {"Cabbage", 17}, {"Bread", 19},      {"Oat bread", 21},
      {"Dried fish", 22}, {"Cheese", 24}, {"Sausage", 26}, {"Dried meat", 30}, {"Smoked meat", 32},
      {"Flour", 52},      {"Wheat", 53},  {"Milk", 59},    {"Eggs", 61}};
  // Food kind (type2) 0 vegetables, 1 bakery, 2 fish, 3 meat, 4 grain, 5 dairy, 6 eggs; its
  // price group is the kind + 1.
  const int kinds[] = {2, 0, 0, 1, 1, 2, 5, 3, 3, 3, 4, 4, 5, 6};
  for (size_t i = 0; i < food.size(); ++i) {
    const int kind = kinds[i];
    c.Add(150 + static_cast<int>(i), food[i].first,
          Plain(7, G::Food, static_cast<P>(kind + 1), C::FoodFeminine, H::Count, food[i].second),
          8 + 3 * static_cast<int>(i), {5, 0});
    in.objects[150 + i]->type2 = kind;
  }
  const std::vector<std::pair<std::string, int>> fodder = {{"Oats", 80}, {"Barley", 81}, {"Hay", 58}, {"Straw", 83}};
  for (size_t i = 0; i < fodder.size(); ++i) {
    c.Add(170 + static_cast<int>(i), fodder[i].first,
          Plain(7, G::Fodder, P::Fodder, C::FoodFeminine, H::Count, fodder[i].second), 4 + 2 * static_cast<int>(i),
          {5, 0});
    in.objects[170 + i]->type2 = 7;
  }
  // Books: type2 is the book record.
  for (int b = 0; b < 10; ++b) {
    c.Add(120 + b, "Book", Plain(19, G::Other, P::Resources, C::OtherFeminine, H::Health, 100 + b), 500 + 100 * b,
          {3, 2});
    in.objects[static_cast<size_t>(120 + b)]->type2 = b;
    auto book = std::make_shared<ClassBook>();
    book->index = 120 + b;
    book->skill_first = static_cast<EnumSkill>(b + 1);
    book->skill_second = b % 3 == 0 ? static_cast<EnumSkill>(b + 10) : EnumSkill::None;
    in.book.push_back(book);
  }
  // First-person arms: a model holder, not an item.
  c.Add(1440, "First-person arms", Plain(-1, G::Other, P::None, C::None, H::None, content_db::kEmptyObjectNameRow), 0,
        {});
  // Fill the gaps so the generator's own check sees a whole list (Save leaves them out).
  for (auto& o : in.objects)
    if (!o) {
      o = std::make_shared<ClassObject>();
      o->type = -1;
      o->name_index = content_db::kEmptyObjectNameRow;
    }
  for (int k = 0; k < kWeaponKinds; ++k) in.weapon_anim.push_back(Ints({k}));
  // Banner 0 stands for carrying none; banner 1 is a plain one every player has for nothing.
  for (int f = 0; f < 2; ++f) {
    auto flag = std::make_shared<ClassFlag>();
    if (f == 1) {
      flag->res_image = std::make_shared<ResourcesTexture>();
      flag->res_image->path = "textures/flags/banner_0";
    }
    in.flag.push_back(flag);
  }
  for (int f = 0; f < 3; ++f) {
    auto flag = std::make_shared<ClassFlag>();
    flag->price = 200 * (f + 1) * (f + 1);
    flag->fight_spirit = 5 * (f + 1);
    flag->res_image = std::make_shared<ResourcesTexture>();
    flag->res_image->path = "textures/flags/banner_" + std::to_string(f);
    in.flag.push_back(flag);
  }
}

constexpr const char* kConditionGroups[42] = {"None",
                                              "Costume",
                                              "Helmet",
                                              "Hat",
                                              "Boots",
                                              "Wooden shield",
                                              "Iron shield",
                                              "Horse",
                                              "Food (m)",
                                              "Food (f)",
                                              "Food (n)",
                                              "Food (pl)",
                                              "Bow",
                                              "Crossbow",
                                              "Sword",
                                              "Axe",
                                              "Spear",
                                              "Mace",
                                              "Javelins, axes",
                                              "Siege weapon",
                                              "Siege weapon (f)",
                                              "Siege weapon (n)",
                                              "Siege weapons (pl)",
                                              "Fodder",
                                              "Fodder (f)",
                                              "Fodder (n)",
                                              "Fodder (pl)",
                                              "Horse (m)",
                                              "Other (m)",
                                              "Other (f)",
                                              "Other (n)",
                                              "Other (pl)",
                                              "Sword (f)",
                                              "Sword (n)",
                                              "Swords (pl)",
                                              "Mace (m)",
                                              "Mace (n)",
                                              "Maces (pl)",
                                              "Club (m)",
                                              "Club (f)",
                                              "Club (n)",
                                              "Clubs (pl)"};

// One wording group per EnumObjectConditionType, written best to worst. The bands run the
// other way, from 0-19 condition points to 80-100, so each group is stored worst first.
void Conditions(sc_info& in) {
  using E = EnumObjectCondition;
  const std::vector<E> cloth{E::New, E::Worn, E::Frayed, E::WornOut, E::Holed};
  const std::vector<E> metal{E::New, E::Scratched, E::Dented, E::Pierced, E::Cracked};
  const std::vector<E> wood{E::New, E::Scratched, E::Cracked, E::Rotten, E::Broken};
  const std::vector<E> blade{E::Sharp, E::Notched, E::Blunting, E::Blunt, E::Rusty};
  const std::vector<E> bow{E::New, E::Weakened, E::Warped, E::Dried, E::Broken};
  const std::vector<E> animal{E::Young, E::Frisky, E::Mature, E::Old, E::Sickly};
  const std::vector<E> food{E::Fresh, E::Weathered, E::Stale, E::Putrid, E::Rotten};
  const std::vector<E> fodder{E::Fresh, E::Dried, E::DriedOut, E::Musty, E::Rotten};
  const std::vector<E> siege{E::New, E::Crazed, E::Cracked, E::Bent, E::Broken};
  const std::vector<E> other{E::New, E::Worn, E::Scratched, E::Cracked, E::Broken};
  for (int t = 0; t < 42; ++t) {
    auto c = std::make_shared<ClassObjectCondition>();
    c->type = static_cast<EnumObjectConditionType>(t);
    c->gender = static_cast<EnumGender>(t >= 8 && t <= 11    ? t - 8
                                        : t >= 19 && t <= 26 ? (t - 19) % 4
                                        : t >= 27            ? (t - 27) % 4
                                                             : 0);
    c->condition = t == 0              ? std::vector<E>{}
                   : t <= 4            ? (t == 1 ? cloth : metal)
                   : t == 5            ? wood
                   : t == 6            ? metal
                   : t == 7 || t == 27 ? animal
                   : t <= 11           ? food
                   : t <= 13           ? bow
                   : t <= 18           ? blade
                   : t <= 22           ? siege
                   : t <= 26           ? fodder
                   : t <= 31           ? other
                                       : blade;
    std::reverse(c->condition.begin(), c->condition.end());
    c->condition_factor = t >= 8 && t <= 11 ? 2.0f : 1.0f;
    c->name = kConditionGroups[t];
    in.object_condition.push_back(c);
  }
}

// ---- unit types ----

// English rows of a text table, read from content/language/.
std::vector<std::string> EnglishRows(const char* table) {
  auto set = LanguageTables::Cached(content_db::DefaultLanguageDir());
  auto t = set->Find(table);
  if (!t || t->language.empty() || !t->language[0]) return {};
  return t->language[0]->text;
}

std::string UnitTypeWord(int soldier) {
  static const std::vector<std::string> words = EnglishRows("unit_type");
  return static_cast<size_t>(soldier) < words.size() ? words[static_cast<size_t>(soldier)] : "Soldier";
}

// Weapon class and level of each of the 62 soldier types (the unit_type text rows).
void SoldierTables(sc_info& in) {
  using G = EnumSoldierGlobalTypes;
  using X = EnumSoldierExperienceType;
  in.soldier_type.assign(62, G::recruit);
  in.soldier_experience_type.assign(62, X::recruit);
  const auto set4 = [&](int first, G g) {
    for (int l = 0; l < 4; ++l) {
      in.soldier_type[static_cast<size_t>(first + l)] = g;
      in.soldier_experience_type[static_cast<size_t>(first + l)] = static_cast<X>(l + 1);
    }
  };
  const G order[5] = {G::swordsman, G::spearman, G::axeman, G::archer, G::crossbowman};
  for (int k = 0; k < 5; ++k) {
    set4(1 + 4 * k, order[k]);   // on foot 1..20
    set4(22 + 4 * k, order[k]);  // mounted 22..41
  }
  set4(42, G::fencer);
  set4(46, G::shooter);
  set4(50, G::fencer);
  set4(54, G::shooter);
  set4(58, G::thrower);
}

bool Mounted(int st) { return (st >= 21 && st <= 41) || (st >= 50 && st <= 57); }
bool Ranged(const sc_info& in, int st) {
  const auto g = in.soldier_type[static_cast<size_t>(st)];
  return g == EnumSoldierGlobalTypes::archer || g == EnumSoldierGlobalTypes::crossbowman ||
         g == EnumSoldierGlobalTypes::shooter || g == EnumSoldierGlobalTypes::thrower;
}

std::shared_ptr<ClassSkills> Skills(int level) {
  auto s = std::make_shared<ClassSkills>();
  s->skill.resize(30);
  for (int i = 0; i < 5; ++i) {
    auto b = std::make_shared<ClassBaseSkill>();
    b->score = 3 + level / 5 + (i == 0 ? 1 : 0);
    s->base_skill[static_cast<size_t>(i)] = b;
  }
  for (int i = 0; i < 30; ++i) {
    auto k = std::make_shared<ClassSkill>();
    k->score = std::min(100, 5 + 3 * level + (i * 7) % 11);
    s->skill[static_cast<size_t>(i)] = k;
  }
  return s;
}

// Armour by experience level 0..4, before the editor commands pick the weapons.
std::shared_ptr<ClassGlobalUnit> UnitType(const sc_info& in, int clan, int type, int soldier, const std::string& nation,
                                          bool lance_slot = false) {
  auto u = std::make_shared<ClassGlobalUnit>();
  const int xp = std::max(0, static_cast<int>(in.soldier_experience_type[static_cast<size_t>(soldier)]));
  u->clan = clan;
  u->type = type;
  u->soldier_type = static_cast<EnumSoldierTypes>(soldier);
  u->name_index = soldier;
  u->name = nation + " " + UnitTypeWord(soldier);
  // Levels and price classes of the soldier types, as the editor's level and price rules set them.
  static const int kLevels[5] = {1, 3, 6, 10, 14};
  u->level = kLevels[xp] + (Mounted(soldier) && xp > 0 ? 1 : 0);
  u->price_index = Mounted(soldier) && xp > 0 ? (xp <= 2 ? 2 : 3) : 1;
  u->skills = Skills(u->level);
  u->unit_type = Ranged(in, soldier) && soldier < 58 ? EnumUnitType::archer : EnumUnitType::swordsman;
  u->squad_type = static_cast<EnumSquadTypes>(
      xp == 0 ? 0 : (Ranged(in, soldier) ? 6 : 3) + (xp - 1) * 6 + (Mounted(soldier) && xp <= 1 ? 24 : 0));
  for (int i = 0; i < 6; ++i) u->body.push_back(Ints({i == 0 ? (type % 3) : 0}));
  const int helmet = xp == 0 ? 379 : 281 + 5 * (xp - 1) + type % 5;
  const int body = xp == 0 ? 968 : 180 + 10 * (xp - 1) + type % 10;
  const int boots = xp == 0 ? 869 : 1260 + 3 * (xp - 1) + type % 3;
  const bool shield =
      !Ranged(in, soldier) && in.soldier_type[static_cast<size_t>(soldier)] != EnumSoldierGlobalTypes::fencer;
  const int slots[8] = {helmet,
                        body,
                        boots,
                        shield && xp > 0 ? 509 + 4 * (xp - 1) + type % 4 : 0,
                        Ranged(in, soldier) ? 0 : 380 + std::min(13, 2 * xp),
                        Ranged(in, soldier) ? 550 + std::min(6, xp) : 0,
                        Mounted(soldier) ? 600 + std::min(11, 2 * xp + type % 2) : 0,
                        0};
  const int n = lance_slot ? 8 : 7;
  u->armor.assign(static_cast<size_t>(n), nullptr);
  for (int s = 0; s < n; ++s) u->armor[static_cast<size_t>(s)] = Ints({slots[s]});
  for (int s = 0; s < 7; ++s) {
    auto item = std::make_shared<ClassInventoryItem>();
    item->index = slots[s];
    u->item[static_cast<size_t>(s)] = item;
  }
  *u->booty = {helmet, body, boots};
  return u;
}

// ---- clans ----

struct ClanDef {
  const char* name;
  const char* nation;  // prefix of its unit names
  EnumCultureProduct culture;
  eng::Color color;
};
const ClanDef kClans[24] = {
    {"Player State", "Player", EnumCultureProduct::European, {0.9f, 0.8f, 0.2f, 1}},
    {"Rus", "Rus", EnumCultureProduct::Slavic, {0.8f, 0.1f, 0.1f, 1}},
    {"Sultanate of Konya", "Seljuk", EnumCultureProduct::Arabic, {0.1f, 0.6f, 0.2f, 1}},
    {"Japan", "Japanese", EnumCultureProduct::EastAsian, {0.9f, 0.9f, 0.9f, 1}},
    {"Town", "Townsman", EnumCultureProduct::European, {0.5f, 0.5f, 0.5f, 1}},
    {"Ainu", "Ainu", EnumCultureProduct::EastAsian, {0.6f, 0.4f, 0.2f, 1}},
    {"India", "Indian", EnumCultureProduct::Arabic, {1.0f, 0.6f, 0.1f, 1}},
    {"Delhi Sultanate", "Delhi", EnumCultureProduct::Arabic, {0.2f, 0.5f, 0.3f, 1}},
    {"Arena", "Gladiator", EnumCultureProduct::European, {0.7f, 0.3f, 0.0f, 1}},
    {"Khwarazm", "Khwarazmian", EnumCultureProduct::CentralAsian, {0.3f, 0.3f, 0.7f, 1}},
    {"France", "French", EnumCultureProduct::European, {0.1f, 0.2f, 0.8f, 1}},
    {"England", "English", EnumCultureProduct::European, {0.8f, 0.0f, 0.2f, 1}},
    {"Germany", "German", EnumCultureProduct::European, {0.2f, 0.2f, 0.2f, 1}},
    {"Poland", "Polish", EnumCultureProduct::Slavic, {0.9f, 0.2f, 0.3f, 1}},
    {"Vikings", "Viking", EnumCultureProduct::Scandinavian, {0.3f, 0.5f, 0.8f, 1}},
    {"Bandits", "Bandit", EnumCultureProduct::European, {0.3f, 0.2f, 0.1f, 1}},
    {"Roman Empire", "Roman", EnumCultureProduct::Byzantine, {0.5f, 0.0f, 0.5f, 1}},
    {"Song Empire", "Song", EnumCultureProduct::EastAsian, {0.9f, 0.7f, 0.0f, 1}},
    {"Mongols", "Mongol", EnumCultureProduct::CentralAsian, {0.4f, 0.6f, 0.9f, 1}},
    {"Pirates", "Pirate", EnumCultureProduct::European, {0.1f, 0.1f, 0.1f, 1}},
    {"Rebels", "Rebel", EnumCultureProduct::European, {0.6f, 0.6f, 0.2f, 1}},
    {"Ayyubids", "Ayyubid", EnumCultureProduct::Arabic, {0.9f, 0.8f, 0.5f, 1}},
    {"Jin Empire", "Jurchen", EnumCultureProduct::EastAsian, {0.7f, 0.1f, 0.4f, 1}},
    {"Online", "Warrior", EnumCultureProduct::European, {1, 1, 1, 1}},
};

// The unit_name rows a clan's ruler and lords take their names from, by the rows' English text
// (the ruler takes the first).
constexpr const char* kLordNames[24] = {"",
                                        "Rus Lord",
                                        "Rum Lord",
                                        "Kamakura Lord",
                                        "",
                                        "Ainu Chief",
                                        "Indian King",
                                        "Delhi Lord",
                                        "",
                                        "Khwarazmian Lord",
                                        "French Lord",
                                        "English Lord",
                                        "German Lord",
                                        "Polish Lord",
                                        "Viking Lord",
                                        "Bandit Leader",
                                        "Byzantine Lord",
                                        "Song Lord",
                                        "Mongol Lord",
                                        "Pirate",
                                        "Rebel",
                                        "Ayyubid Lord",
                                        "Jin Lord",
                                        ""};

// EnumClanName's value names, for the names of relation records.
constexpr const char* kClanValueNames[24] = {
    "Player",      "Rus",        "KonyaSultanate", "Japan",   "Town",    "Ainu",     "India",     "DelhiSultanate",
    "Arena",       "Khwarazm",   "France",         "England", "Germany", "Poland",   "Vikings",   "Bandits",
    "RomanEmpire", "SongEmpire", "Mongols",        "Pirates", "Rebels",  "Ayyubids", "JinEmpire", "23"};

// The army roster of a realm: recruits, the four foot classes, knights and fencers by level.
const std::vector<int> kRoster = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                  17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 42, 43, 44, 45};

int AddPerson(sc_info& in, int name_index, EnumUnitStatus status, int building_clan) {
  auto u = std::make_shared<ClassUnit>();
  u->name_index = name_index;
  u->unit_info = static_cast<int>(in.unit_info.size());
  u->age = 25 + static_cast<int>(in.unit.size()) % 30;
  in.unit.push_back(u);
  auto ui = std::make_shared<ClassUnitInfo>();
  ui->status = status;
  ui->building_clan = building_clan;
  in.unit_info.push_back(ui);
  return static_cast<int>(in.unit.size()) - 1;
}

// unit_name rows whose English text holds `word`, for the named persons.
std::vector<int> NameRows(const char* word) {
  std::vector<int> rows;
  const auto names = EnglishRows("unit_name");
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].find(word) != std::string::npos) rows.push_back(static_cast<int>(i));
  if (rows.empty()) rows.push_back(0);
  return rows;
}

// Clans led by a ruler of their own, their last unit type (the player's clan, the town people,
// the arena and the online modes have none).
bool HasRuler(int clan) { return clan != 0 && clan != 4 && clan != 8 && clan != 23; }

int RulerType(const sc_info& in, int clan) {
  return static_cast<int>(in.clan[static_cast<size_t>(clan)]->units.size()) - 1;
}

void Character(std::shared_ptr<ClassGlobalUnit>& u, int person, bool hero) {
  u->character = true;
  u->hero = hero;
  u->unit = person;
  u->save = u->save_skills = u->save_body = u->save_armor = true;
}

std::shared_ptr<ClassClanPlayerHistory> History(int clan, int h) {
  static const char* kNames[9] = {"Fisherman", "Soldier",  "Hunter",     "Blacksmith", "Farmer",
                                  "Merchant",  "Shepherd", "Woodcutter", "Pauper"};
  auto p = std::make_shared<ClassClanPlayerHistory>();
  p->name = kNames[h];
  p->money = h == 5 ? 3000 : h == 8 ? 0 : 500 + 100 * h;
  p->ship = 93;
  p->inventory_count = 5;
  p->hair_color = {clan % 4};
  for (int i = 0; i < 6; ++i) p->body.push_back(Ints({0}));
  const int weapon = h == 1 ? 381 : h == 2 ? 0 : h == 7 ? 409 : 380;
  const int ranged = h == 2 ? 551 : 0;
  const std::vector<int> slots = {h == 1 ? 281 : 379, h == 1 ? 180 : 968, 101, h == 1 ? 509 : 0, weapon, ranged, 0, 0};
  for (int s : slots) p->armor.push_back(Ints({s}));
  const int item = h == 0 ? 139 : h == 3 ? 137 : h == 4 ? 151 : h == 5 ? 150 : h == 7 ? 110 : 153;
  p->inventory.push_back(Ints({item}));
  p->inventory_main.push_back(Ints({153, 153}));
  return p;
}

// What a soldier type is trained into.
std::vector<int> Upgrades(int st) {
  switch (st) {
    case 0:
      return {1, 5, 9, 13, 17, 42};
    case 1:
      return {22, 2};
    case 5:
      return {26, 6};
    case 13:
      return {34, 14};
    case 9:
      return {10};
    case 42:
      return {43};
    case 17:
      return {18};
    case 2:
    case 6:
    case 10:
    case 43:
    case 14:
    case 18:
    case 3:
    case 7:
    case 11:
    case 44:
    case 15:
    case 19:
    case 22:
    case 26:
    case 34:
    case 23:
    case 27:
    case 35:
    case 24:
    case 28:
    case 36:
      return {st + 1};
    default:
      return {};
  }
}

// Each unit type's upgrades: the clan's unit types of the soldier types it trains into.
void UpgradeChains(ClassClan& clan) {
  for (auto& u : clan.units) {
    if (u->player || u->character) continue;
    const std::vector<int> targets = Upgrades(static_cast<int>(u->soldier_type));
    u->next_solder = std::make_shared<std::vector<int>>();
    for (const auto& v : clan.units)
      if (!v->character &&
          std::find(targets.begin(), targets.end(), static_cast<int>(v->soldier_type)) != targets.end())
        u->next_solder->push_back(v->type);
  }
}

// The round modes' soldier sets of a nation: its units by level in four groups a
// participant climbs through, swordsmen drawn three times as often as archers, a weapon
// race through its weapons, armour bots may buy, and the horses it rides.
std::shared_ptr<ClassClanGameMods> RoundModes(const ClassClan& clan) {
  std::vector<int> order;
  for (size_t t = 1; t < clan.units.size(); ++t)
    if (clan.units[t] && !clan.units[t]->character) order.push_back(static_cast<int>(t));
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return clan.units[static_cast<size_t>(a)]->level < clan.units[static_cast<size_t>(b)]->level; });
  const auto first = [&](int t, size_t slot) {
    const auto& a = clan.units[static_cast<size_t>(t)]->armor;
    return slot < a.size() && a[slot] && !a[slot]->value.empty() ? a[slot]->value[0] : 0;
  };
  std::vector<int> race, wear, guard;
  const auto add = [](std::vector<int>& list, int v) {
    if (v > 0 && std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
  };
  for (int t : order) {
    add(race, first(t, 4));
    add(wear, first(t, 0));
    add(wear, first(t, 1));
    add(guard, first(t, 2));
    add(guard, first(t, 3));
  }
  constexpr int kGroups = 4;
  auto mods = std::make_shared<ClassClanGameMods>();
  for (int m = 0; m < 12; ++m) {
    auto mod = std::make_shared<ClassClanGameMod>();
    mod->mod = static_cast<EnumGameMod>(m);
    const bool rounds = m != 0 && m != 9 && m != 11;
    for (int g = 0; rounds && g < kGroups && !order.empty(); ++g) {
      auto group = std::make_shared<ClassCGMMans>();
      const size_t from = order.size() * static_cast<size_t>(g) / kGroups;
      const size_t to = std::max(from + 1, order.size() * static_cast<size_t>(g + 1) / kGroups);
      for (size_t i = from; i < to && i < order.size(); ++i) {
        const int t = order[i];
        auto man = std::make_shared<ClassCGMMan>();
        man->man = t;
        man->procent = clan.units[static_cast<size_t>(t)]->unit_type == EnumUnitType::swordsman ? 3 : 1;
        man->weapon_race = race;
        man->buy_armor = {Ints(wear), Ints(guard)};
        group->man.push_back(man);
      }
      mod->man.push_back(group);
    }
    if (rounds && m != 8) mod->horse = {600, 601, 602};
    mods->mod.push_back(mod);
  }
  return mods;
}

// Products by EnumProduct, their object lists from the catalogue.
const std::vector<std::pair<const char*, std::vector<int>>>& ProductGoods() {
  static const std::vector<std::pair<const char*, std::vector<int>>> products = {
      {"Resources", {110, 111, 112, 113}},
      {"Animals", {95, 96, 97}},
      {"Furniture", {114, 115, 116, 117}},
      {"Caravan", {95, 97}},
      {"Siege weapons", {84, 85, 86, 91, 92}},
      {"Food", {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163}},
      {"Fodder", {170, 171, 172, 173}},
      {"Horses", {600, 601, 602, 603}},
      {"Other horses", {604, 605, 606, 607}},
      {"Helmets", {281, 282, 283, 284, 285}},
      {"Costumes", {180, 181, 182, 183, 184}},
      {"Boots", {1260, 1261, 1262}},
      {"Shields", {509, 510, 511, 512}},
      {"Swords", {380, 381, 382, 383}},
      {"Axes", {409, 410, 411, 412}},
      {"Spears", {440, 441, 442, 443}},
      {"Maces", {430, 431, 404}},
      {"Bows and crossbows", {550, 551, 552, 970, 971}},
      {"Throwing", {1460, 1461, 1462}},
      {"Ships", {93, 94}},
      {"Melee weapons", {384, 413, 444, 460}},
      {"Ranged weapons", {553, 972, 1610}}};
  return products;
}

// The conversation a town person opens, by clan 4 unit type: the business staff (trader,
// provider, worker) are busy, 8 is the traveller who knows where heroes stay, 9 the
// bookseller, 10 the tavern's musician, the other townsfolk residents; 50..69 are the
// heroes for hire and the rest lords.
EnumDialog TownDialog(int type) {
  if (type <= 2) return EnumDialog::Worker;
  if (type == 8) return EnumDialog::Traveller;
  if (type == 9) return EnumDialog::BookSeller;
  if (type == 10) return EnumDialog::Musician;
  if (type < 50) return EnumDialog::Local;
  return type < 70 ? EnumDialog::TavernHero : EnumDialog::Lord;
}

void Clans(sc_info& in) {
  const std::vector<int> lord_rows = NameRows("Lord");
  const std::vector<int> hero_rows = NameRows("Hero");
  AddPerson(in, 0, EnumUnitStatus::None, 0);  // 0: nobody
  AddPerson(in, 0, EnumUnitStatus::None, 0);  // 1: the player
  for (int c = 0; c < 24; ++c) {
    const ClanDef& d = kClans[c];
    auto clan = std::make_shared<ClassClan>();
    clan->index = c;
    clan->name = d.name;
    clan->name_index = c;
    clan->color = d.color;
    clan->culture_product = d.culture;
    clan->bandits = c == 15 || c == 19 || c == 20;
    clan->nation = d.nation;
    clan->draw_name = c != 23;
    clan->title = {c == 1 ? 2 : c == 16 || c == 17 || c == 22 ? 3 : c == 2 || c == 7 ? 4 : c == 3 ? 6 : 1, 12};
    clan->ships = {93, 94};
    // icon_man and icon_horse: the marching figures the asset links give (LinkGlobalMap).
    clan->icon_camp = {c % 4};
    clan->squad_type_index = 0;
    clan->squad_type_all = {0, 1, 2, 3, 4, 5};
    clan->squad_type_king = {3, 4, 5};
    clan->squad_type_warlord = {2, 3, 4};
    clan->squad_type_town = {0, 1, 2};
    clan->squad_type_castle = {1, 2, 3};
    clan->squad_type_village = {0};
    for (int g = 0; g < 4; ++g) {
      clan->global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
      clan->native_unit[static_cast<size_t>(g)] = std::make_shared<ClassListInt>();
    }
    // The clan's markets, by the market windows' `index`: the goods each adds to the
    // common offer of its kind (armour, weapons, siege engines, horses, then the two stock
    // markets, whose goods are the town's own).
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, std::vector<int>>>>> shops = {
        {"Armour",
         {{"Helmets", {283, 284, 285}}, {"Costumes", {182, 183, 184}}, {"Boots", {1262}}, {"Shields", {511, 512}}}},
        {"Weapons",
         {{"Swords", {382, 383}},
          {"Axes", {411, 412}},
          {"Spears", {442, 443}},
          {"Maces", {431}},
          {"Bows", {552, 970, 971}},
          {"Throwing", {1461, 1462}},
          {"Melee weapons", {413, 444, 460}},
          {"Ranged weapons", {972, 1610}}}},
        {"Siege", {{"Siege weapons", {}}, {"Catapults", {}}}},
        {"Horses", {{"Horses", {602, 603}}, {"Other", {605, 606, 607}}}},
        {"Market",
         {{"Resources", {110, 111, 112}}, {"Animals", {95, 96}}, {"Other", {137, 138, 139}}, {"Baggage animals", {95, 97}}}},
        {"Food", {{"Food", {150, 151, 153, 156, 157}}, {"Fodder", {170, 171, 172}}}}};
    for (const auto& [shop_name, goods] : shops) {
      auto shop = std::make_shared<ClassClanShopType>();
      shop->name = shop_name;
      for (const auto& [name, obj] : goods) {
        auto o = std::make_shared<ClassClanShopObj>();
        o->name = name;
        o->obj = obj;
        shop->type.push_back(o);
      }
      clan->shop.push_back(shop);
    }
    // What the clan's towns stock, by EnumProduct: the whole product list.
    for (const auto& [name, obj] : ProductGoods()) {
      auto list = std::make_shared<ClassListInt>();
      list->value = obj;
      clan->product.push_back(list);
    }
    if (c != 4 && c != 8)
      for (int h = 0; h < 9; ++h) clan->player_history.push_back(History(c, h));

    // Unit types.
    std::vector<int> roster = kRoster;
    if (c == 15 || c == 20) {
      roster.clear();  // robbers of every kind, weak and strong
      for (int i = 0; i < 44; ++i)
        roster.push_back(std::vector<int>{0, 1, 13, 5, 9, 42, 17, 2, 14, 6, 10}[i % 11] +
                         (i / 11 > 0 && i % 11 != 0 ? i / 11 : 0) % 4);
    } else if (c == 8) {
      roster = {0, 1, 2, 3, 4, 42, 43, 44, 45, 13, 14, 15};
    } else if (c == 23) {
      roster = {1, 5, 9, 13, 2, 6, 10, 14, 17, 46, 22, 26};
    }
    if (c == 4) {
      roster.assign(400, 0);
    }
    for (size_t t = 0; t < roster.size(); ++t) {
      const int type = static_cast<int>(t);
      int soldier = roster[t];
      // Clan 4: town guards and townsfolk 0..49, heroes for hire 50..69, lords from 70 on.
      if (c == 4) soldier = type < 50 ? 1 + type % 20 : type < 70 ? 3 + (type % 2) * 12 : 24 + (type % 2) * 4;
      auto u = UnitType(in, c, type, soldier, d.nation, c == 4 && type >= 70);
      if (type == 0 && c == 0) {
        u->player = true;
        Character(u, 1, true);
        u->name = "Player";
      }
      if (c == 4 && type >= 50 && type < 70) {
        Character(u, AddPerson(in, hero_rows[t % hero_rows.size()], EnumUnitStatus::Tavern, 1 + type % 3), true);
        u->level = 3 + type % 10;
        u->skills = Skills(u->level);
        u->name = "Hero " + std::to_string(type - 49);
      }
      if (c == 4 && type >= 70) {
        Character(u, AddPerson(in, lord_rows[t % lord_rows.size()], EnumUnitStatus::None, 1 + type % 22), false);
        u->level = 10 + type % 20;
        u->skills = Skills(u->level);
        u->name = "Lord " + std::to_string(type - 69);
        // Two lords in three carry a shield; every lord rides.
        u->armor[3] = Ints({type % 3 == 0 ? 0 : 765 + type % 10});
        u->armor[6] = Ints({600 + 6 + type % 6});
        u->item[3]->index = u->armor[3]->value[0];
        u->item[6]->index = u->armor[6]->value[0];
      }
      if (c == 4) u->dialog = TownDialog(type);
      if (c == 15) u->nation = static_cast<EnumUnitNation>(1 + type % 7);
      // Health from the Health skill, as the editor's health rule gives it.
      u->health = u->health_restore = u->skills->skill[0]->score * 10;
      clan->units.push_back(u);
    }
    // The ruler comes after the soldiers: a town's volunteers are its clan's unit type 0, and a
    // character there would be dropped from every army but his own when a save loads.
    if (HasRuler(c)) {
      auto u = UnitType(in, c, 0, 0, d.nation);
      u->type = static_cast<int>(clan->units.size());
      u->level = 20;
      u->skills = Skills(20);
      u->name = std::string(d.name) + " ruler";
      // A squad kind no make-up names: the clan's table of kinds (the last unit type of each
      // kind wins) must not hand the ruler out to armies as recruits.
      u->squad_type = EnumSquadTypes::EliteFencer_2;
      Character(u, AddPerson(in, NameRows(*kLordNames[c] ? kLordNames[c] : "Lord")[0], EnumUnitStatus::None, c),
                false);
      u->health = u->health_restore = u->skills->skill[0]->score * 10;
      clan->units.push_back(u);
    }
    if (c != 4 && c != 8 && c != 15 && c != 20 && c != 23) UpgradeChains(*clan);
    if (c != 0 && c != 4 && c != 23) clan->game_mods = RoundModes(*clan);
    in.clan.push_back(clan);
  }
  // The online modes' armour shops and weapon races, read by clan 23's commands.
  auto mods = std::make_shared<ClassClanGameMods>();
  // One record per mode, at the mode's number; the modes that outfit their men carry seven.
  for (int m = 0; m < 12; ++m) {
    auto mod = std::make_shared<ClassClanGameMod>();
    mod->mod = static_cast<EnumGameMod>(m);
    auto men = std::make_shared<ClassCGMMans>();
    const bool outfits = m == 1 || m == 3 || m == 7;
    for (int i = 0; outfits && i < 7; ++i) {
      auto man = std::make_shared<ClassCGMMan>();
      man->man = i;
      man->procent = 100 / 7;
      for (int s = 0; s < 8; ++s) man->buy_armor.push_back(Ints({}));
      men->man.push_back(man);
    }
    mod->man.push_back(men);
    if (outfits) mod->horse = {600, 601, 602};
    mods->mod.push_back(mod);
  }
  in.clan[23]->game_mods = mods;
}

// ---- eras, squads, armies ----

void Eras(sc_info& in) {
  // Squad sets, one per way of war; each clan names its set and carries a copy of its
  // make-ups (the lists ClassClan.squad_type_* index).
  using S = EnumSquadTypes;
  using Makeup = std::pair<const char*, std::vector<std::pair<S, int>>>;
  const std::vector<Makeup> realm = {
      {"Levy", {{S::Recruit, 60}, {S::Fencer, 25}, {S::Shooter, 15}}},
      {"Foot", {{S::Fencer, 50}, {S::Fencer_1, 20}, {S::Shooter, 30}}},
      {"Archers", {{S::Shooter, 50}, {S::Shooter_1, 30}, {S::Fencer, 20}}},
      {"Host", {{S::Fencer_1, 30}, {S::ExperiencedFencer, 25}, {S::Shooter_1, 25}, {S::MountedFencer, 20}}},
      {"Knights", {{S::MountedFencer, 50}, {S::MountedFencer_1, 30}, {S::ExperiencedFencer, 20}}},
      {"Guard", {{S::ExpertFencer, 40}, {S::EliteFencer, 30}, {S::ExpertShooter, 30}}}};
  const std::vector<Makeup> steppe = {
      {"Riders", {{S::MountedRecruit, 50}, {S::MountedShooter, 50}}},
      {"Horse archers", {{S::MountedShooter, 70}, {S::MountedFencer, 30}}},
      {"Raiders", {{S::MountedShooter, 40}, {S::MountedShooter_1, 30}, {S::MountedFencer, 30}}},
      {"Horde", {{S::MountedFencer, 30}, {S::MountedShooter_1, 40}, {S::Fencer, 30}}},
      {"Noyans", {{S::MountedFencer_1, 50}, {S::MountedShooter_1, 50}}},
      {"Guard", {{S::MountedExperiencedFencer, 50}, {S::ExpertShooter, 50}}}};
  const std::vector<Makeup> outlaws = {{"Rabble", {{S::Recruit, 80}, {S::Shooter, 20}}},
                                       {"Cutthroats", {{S::Recruit, 40}, {S::Fencer, 40}, {S::Shooter, 20}}},
                                       {"Poachers", {{S::Shooter, 60}, {S::Recruit, 40}}},
                                       {"Band", {{S::Fencer, 40}, {S::Fencer_1, 20}, {S::Shooter_1, 40}}},
                                       {"Riders", {{S::MountedRecruit, 60}, {S::Fencer, 40}}},
                                       {"Veterans", {{S::ExperiencedFencer, 50}, {S::ExperiencedShooter, 50}}}};
  const std::vector<std::pair<const char*, const std::vector<Makeup>*>> sets = {
      {"Realm", &realm}, {"Eastern", &realm}, {"Steppe", &steppe},  {"Northern", &realm},
      {"Town", &realm},  {"Arena", &realm},   {"Rebels", &outlaws}, {"Bandits", &outlaws}};
  for (const auto& [set_name, makeups] : sets) {
    auto set = std::make_shared<ClassClanSquadType>();
    set->name = set_name;
    for (const auto& [name, parts] : *makeups) {
      auto m = std::make_shared<ClassSquadType>();
      m->name = name;
      m->horses = std::all_of(parts.begin(), parts.end(), [](auto& p) { return p.first >= S::MountedRecruit; }) ||
                  std::string(name) == "Knights";
      for (const auto& [type, procent] : parts) {
        auto e = std::make_shared<ClassSquadTypeUnit>();
        e->unit = type;
        e->procent = procent;
        m->squad.push_back(e);
      }
      set->squad.push_back(m);
    }
    in.squad_type.push_back(set);
  }
  for (int c = 0; c < 24; ++c) {
    ClassClan& cl = *in.clan[static_cast<size_t>(c)];
    cl.squad_type_index =
        c == 15 || c == 19                                                                                        ? 7
        : c == 20                                                                                                 ? 6
        : c == 8                                                                                                  ? 5
        : c == 4                                                                                                  ? 4
        : c == 14                                                                                                 ? 3
        : c == 9 || c == 18                                                                                       ? 2
        : cl.culture_product == EnumCultureProduct::Arabic || cl.culture_product == EnumCultureProduct::EastAsian ? 1
                                                                                                                  : 0;
    for (const auto& m : in.squad_type[static_cast<size_t>(cl.squad_type_index)]->squad)
      cl.squad_type.push_back(eng::Clone(*m));
  }

  auto era = std::make_shared<ClassMod>();
  era->mod = EnumMod::Varnholt_14th;
  era->load_global_units = true;
  era->year = 1250;
  // The map and its buildings set are instanced when the campaign map starts.
  era->load_map = true;
  era->buildings = "terrain/global/buildings";
  for (int c = 0; c < 23; ++c) era->all_clans.push_back(c);
  era->main_clans = {1, 2};
  era->save_clans = {0, 4};
  for (int c = 1; c < 23; ++c)
    if (c != 4 && c != 8) era->clans.push_back(c);
  era->clan_name = era->all_clans;
  // A custom battle offers the clans that field armies.
  era->native_clans = era->clans;
  // Bandits, pirates and rebels fight everybody; neighbours quarrel; the rest keep the peace.
  // Every clan stands by itself: the armies of a clan count as each other's allies.
  const auto hostile = [](int a, int b) {
    const auto outlaw = [](int c) { return c == 15 || c == 19 || c == 20; };
    if (a == b || a == 4 || b == 4 || a == 8 || b == 8) return false;
    if (outlaw(a) || outlaw(b)) return true;
    const std::pair<int, int> wars[] = {{1, 18},  {2, 16}, {10, 11}, {12, 13}, {3, 17},
                                        {17, 22}, {9, 18}, {7, 6},   {14, 11}, {21, 16}};
    for (auto [x, y] : wars)
      if ((a == x && b == y) || (a == y && b == x)) return true;
    return false;
  };
  for (size_t i = 0; i < era->all_clans.size(); ++i)
    for (size_t j = i; j < era->all_clans.size(); ++j) {
      const int a = era->all_clans[i], b = era->all_clans[j];
      auto r = std::make_shared<ClassClanRespect>();
      r->clan1 = static_cast<EnumClanName>(a);
      r->clan2 = static_cast<EnumClanName>(b);
      r->state = a == b           ? EnumClanRespectType::Union
                 : hostile(a, b) ? EnumClanRespectType::War
                                 : EnumClanRespectType::Peace;
      r->respect = hostile(a, b) ? -50 : 0;
      r->name = std::string(kClanValueNames[a]) + "-" + kClanValueNames[b];
      era->clan_respect.push_back(r);
    }
  for (int t = 50; t < 70; ++t) {
    auto h = std::make_shared<ClassUnitIndex>();
    h->clan = 4;
    h->type = t;
    era->hero.push_back(h);
  }
  in.mod_type.push_back(era);
}

std::shared_ptr<ClassGlobalTypeUnit> Stack(int clan, int type, int count, bool lord) {
  auto s = std::make_shared<ClassGlobalTypeUnit>();
  s->clan = clan;
  s->type = type;
  s->count = s->count_alive = count;
  s->lord = lord;
  return s;
}

// A map army of the clan's first list (the era files them into the campaign at its start).
std::shared_ptr<ClassGlobalMapUnit> Army(sc_info& in, int clan, const std::string& name, int name_index,
                                         std::shared_ptr<ClassGlobalTypeUnit> commander) {
  auto a = std::make_shared<ClassGlobalMapUnit>();
  a->name = name;
  a->clan = a->old_clan = clan;
  a->name_index = name_index;
  a->squad = 1;
  a->home = a->owner = -1;
  a->commander = std::move(commander);
  a->dialog.assign(6, 0);
  auto& list = in.clan[static_cast<size_t>(clan)]->global_unit[0]->global_unit;
  a->index_clan = clan;
  a->index_unit = static_cast<int>(list.size());
  list.push_back(a);
  return a;
}

int PersonName(const sc_info& in, int clan, int type) {
  const auto& u = in.clan[static_cast<size_t>(clan)]->units[static_cast<size_t>(type)];
  return u->unit > 0 ? in.unit[static_cast<size_t>(u->unit)]->name_index : 0;
}

void Armies(sc_info& in) {
  auto player = Army(in, 0, "Player", 0, Stack(0, 0, 1, true));
  player->player = true;
  player->attack = false;
  player->squad = 0;
  player->dialog.clear();
  // Every realm: the king's army and two lords of clan 4 (Jin's lords are 380 on).
  int lord = 70;
  for (int c : in.mod_type[0]->clans) {
    if (c == 15 || c == 19 || c == 20) continue;
    const int ruler = RulerType(in, c);
    auto king =
        Army(in, c, std::string(kClans[c].name) + " royal army", PersonName(in, c, ruler), Stack(c, ruler, 1, true));
    king->king = 1;
    king->squad = 3;
    king->min_units = 40;
    king->max_units = 120;
    const int lords = c == 22 ? 8 : 2;
    const std::vector<int> rows = NameRows(kLordNames[c]);
    for (int k = 0; k < lords; ++k) {
      const int type = c == 22 ? 380 + k : lord++;
      // The lord serves this clan: he takes one of its names.
      const int row = rows[static_cast<size_t>(k + 1) % rows.size()];
      in.unit[static_cast<size_t>(in.clan[4]->units[static_cast<size_t>(type)]->unit)]->name_index = row;
      in.unit_info[static_cast<size_t>(in.clan[4]->units[static_cast<size_t>(type)]->unit)]->building_clan = c;
      Army(in, c, "Lord's army", row, Stack(4, type, 1, true));
    }
  }
  // Bandit bands: their commanders are the clan 4 types from 295 on, by band.
  // Mountain, forest, steppe, northern, European and desert bandits, robbers.
  const int band_rows[6] = {133, 134, 226, 228, 229, 640};
  const int leader_rows[6] = {643, 642, 644, 645, 646, 647};
  for (int b = 0; b < 6; ++b) {
    in.unit[static_cast<size_t>(in.clan[4]->units[static_cast<size_t>(295 + b)]->unit)]->name_index = leader_rows[b];
    auto band = Army(in, 15, "Bandits", band_rows[b], Stack(4, 295 + b, 1, true));
    band->type_clan = b;
    band->squad = 0;
  }
  for (int c : {19, 20})
    for (int k = 0; k < 2; ++k)
      Army(in, c, std::string(kClans[c].name) + " band", PersonName(in, c, RulerType(in, c)),
           Stack(c, RulerType(in, c), 1, true));
  // Positions in the list the era builds: clans in era order, each clan's list in order.
  int index = 0;
  for (int c : in.mod_type[0]->all_clans)
    for (auto& a : in.clan[static_cast<size_t>(c)]->global_unit[0]->global_unit) a->index = index++;
  auto map = std::make_shared<ClassMap>();
  // The generated map template (banneret-make-assets, module terrain): 800 m a side.
  map->global_map = "terrain/global/map";
  map->sector_count = 8;
  map->sector_size = 100;
  in.global_map.push_back(map);
}

// ---- rule tables ----

void Tables(sc_info& in) {
  const auto& products = ProductGoods();
  for (size_t i = 0; i < products.size(); ++i) {
    auto p = std::make_shared<ClassProduct>();
    p->name = products[i].first;
    p->type = static_cast<EnumProduct>(i);
    p->product = products[i].second;
    p->count = 10 + 5 * static_cast<int>(i % 4);
    p->culture_product = i >= 9 && i <= 12 ? static_cast<EnumProductType>(i - 9) : EnumProductType::None;
    in.product.push_back(p);
  }
  for (int t = 0; t < 22; ++t) {
    auto p = std::make_shared<ClassProductPrice>();
    p->type = static_cast<EnumProductPriceType>(t);
    p->price_count = t == 0 ? 1 : t <= 9 ? 20 : 10;
    in.product_price.push_back(p);
  }
  // Culture goods by EnumCultureProduct and EnumProductType.
  static const char* kCultures[8] = {"None",       "European",      "Slavic",    "Arabic",
                                     "East Asian", "Central Asian", "Byzantine", "Scandinavian"};
  for (int c = 0; c < 8; ++c) {
    auto cp = std::make_shared<ClassCultureProduct>();
    cp->name = kCultures[c];
    cp->type = static_cast<EnumCultureProduct>(c);
    const bool east = c == 3 || c == 4 || c == 5;
    const std::vector<std::pair<const char*, std::vector<int>>> kinds = {
        {"Helmets", east ? std::vector<int>{1520, 1521, 1522} : std::vector<int>{286, 287, 288}},
        {"Costumes", east ? std::vector<int>{1490, 1491, 1492} : std::vector<int>{190, 191, 192}},
        {"Boots", {588, 589, 590}},
        {"Shields", east ? std::vector<int>{770, 771} : std::vector<int>{513, 514, 515}},
        {"Melee weapons", east ? std::vector<int>{1560, 1561, 1030} : std::vector<int>{385, 414, 445}},
        {"Ranged weapons", east ? std::vector<int>{1610, 1630} : std::vector<int>{554, 973}}};
    for (const auto& [name, obj] : kinds) {
      auto o = std::make_shared<ClassClanShopObj>();
      o->name = name;
      o->obj = obj;
      cp->product.push_back(o);
    }
    in.culture_product.push_back(cp);
  }
  // Businesses that can be founded, their animals and worker, and the settlement photo.
  assets::town_content::Businesses(in);
  static const char* kDifficulties[5] = {"Very easy", "Easy", "Normal", "Hard", "Very hard"};
  for (int d = 0; d < 5; ++d) {
    auto x = std::make_shared<ClassDifficulty>();
    x->name = kDifficulties[d];
    x->level = d;
    x->squad_food = d >= 1;
    x->animal_food = d >= 2;
    x->squad_stamina = d >= 2;
    x->squad_fight_spirit = d >= 3;
    x->item_permission = d >= 3;
    x->retreat = 10 * d;
    in.difficulties.push_back(x);
  }
  // The pictures the difficulty window and the map's top bar show, by difficulty.
  in.res_icon_difficulty = std::make_shared<ResourcesTextures>();
  for (int d = 0; d < 5; ++d) in.res_icon_difficulty->path.push_back("textures/icons/difficulty_" + std::to_string(d));
  for (int h = 0; h < 9; ++h) {
    auto s = std::make_shared<ClassStartHistory>();
    s->name = static_cast<EnumStartHistory>(h);
    s->level = h == 1 ? 3 : 1;
    s->skill.assign(30, 0);
    s->base_skill.assign(5, 0);
    const int focus[9] = {11, 1, 11, 24, 5, 26, 14, 2, 4};
    s->skill[static_cast<size_t>(focus[h])] = 10;
    s->base_skill[static_cast<size_t>(h % 5)] = 1;
    in.start_history.push_back(s);
  }
  // Each skill's kind (a row of skills_type: 1 leader, 2 the best squad member, 3 the squad's
  // sum, 4 personal, 5 paired) and how it improves (rows of skills_experience: 1 weapons in
  // battle, 2 shield strikes, 3 books, 4 on foot, 5 on horseback, 6 at sea, 7 hunting, 8
  // forging, 9 trading).
  static const int kSkillType[30] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 1, 2,
                                     2, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 3, 3, 5, 3};
  static const std::vector<int> kSkillImprove[30] = {
      {3},    {1, 3}, {1, 3}, {1, 3}, {4, 3}, {4, 3}, {5, 3}, {1, 3}, {1, 3}, {1, 3},
      {2, 3}, {7, 3}, {3},    {3},    {3},    {3},    {3},    {3},    {3},    {3},
      {9, 3}, {3},    {3},    {3},    {8, 3}, {6, 3}, {3},    {3},    {3},    {3}};
  // Skills: experience per level iterated in single precision, as the editor command does.
  auto& si = *in.skill_info;
  si.experience_max.clear();
  float e = 100;
  for (int level = 0; level < 50; ++level) {
    si.experience_max.push_back(static_cast<int>(e));
    e *= 1.2f;
  }
  for (int b = 0; b < 5; ++b) {
    auto x = std::make_shared<ClassBaseSkillInfo>();
    x->name = static_cast<EnumBaseSkill>(b);
    x->name_index = b;
    x->factor = 1;
    for (int k = b * 6; k < b * 6 + 6; ++k) x->skills.push_back(k);
    si.base_skill[static_cast<size_t>(b)] = x;
  }
  for (int k = 0; k < 30; ++k) {
    auto x = std::make_shared<ClassSkillInfo>();
    x->name = static_cast<EnumSkill>(k);
    x->name_index = k;
    x->base_skill = k / 6;
    x->factor = k == 0 ? 10 : 1;
    x->type = kSkillType[k];
    x->experience = kSkillImprove[k];
    // Weapon care is paired with blacksmithing.
    if (k == 28) x->second_skill = 24;
    si.skill[static_cast<size_t>(k)] = x;
    si.skill_list[static_cast<size_t>(k)] = static_cast<EnumSkill>(k);
  }
  for (int i = 0; i < 6; ++i) in.inventory.push_back(std::make_shared<ClassInventory>());
  in.inventory_not_sell_index.assign(6, 0);
  for (int b = 0; b < 4; ++b) {
    auto body = std::make_shared<ClassBodyType>();
    body->body = {968, 20, 22};  // plain clothes: a linen shirt, a padded jack, a leather jerkin
    body->foot = {b};
    in.body_type.push_back(body);
  }
}

// ---- the menus' lists ----

std::shared_ptr<ResourcesTexture> Picture(const std::string& path) {
  auto t = std::make_shared<ResourcesTexture>();
  t->path = path;
  return t;
}

// The battle maps, the game modes and the campaign eras. A map's index is its row of the
// map name table; a map whose scene this build lacks is hidden.
void MenuChoices(sc_info_simple& p) {
  struct Map {
    const char* name;
    const char* scene;
    int loading_index;  // its "LoadLevel" value
    std::vector<int> modes;
  };
  const std::vector<Map> maps = {{"Field", "Fight_forest", 1, {5, 1, 6, 2, 3, 4, 7, 8}},
                                 {"Town", "FightBigTownTower", 4, {1, 2, 3, 4, 7}},
                                 {"Castle", "FightCastleNew", 2, {1, 2, 5, 6, 7}},
                                 {"Port", "Fight_port", 8, {1, 3, 4, 8}},
                                 {"Village", "FightVillageNew", 3, {1, 5, 6}}};
  const auto& scenes = game::SceneFiles();
  for (size_t m = 0; m < maps.size(); ++m) {
    auto x = std::make_shared<ClassGameMap>();
    x->name = maps[m].name;
    x->name_level = maps[m].scene;
    x->index = static_cast<int>(m);
    x->loading_index = maps[m].loading_index;
    x->res_image = Picture(assets::menu_slots::MapPicture(static_cast<int>(m)));
    x->hide = std::none_of(scenes.begin(), scenes.end(), [&](const game::SceneFile& f) { return f.name == maps[m].scene; });
    x->teams = 2;
    x->horses = m != 1;
    x->catapults = m == 2;
    for (int g : maps[m].modes) x->mod.push_back(static_cast<EnumGameMod>(g));
    p.map.push_back(x);
  }
  for (int g = 0; g < assets::menu_slots::kGameModes; ++g) {
    auto x = std::make_shared<ClassGameMod>();
    x->mod = static_cast<EnumGameMod>(g);
    x->index = g;
    x->res_image = Picture(assets::menu_slots::ModePicture(g));
    x->hide = g >= 9;  // custom battle, arena and the empty mode are not chosen here
    x->horses = g != 8;
    x->catapults = g == 1 || g == 2 || g == 7;
    p.game_mod.push_back(x);
  }
  // The eras by EnumMod; the campaign's scenes of each by EnumScene.
  struct Era {
    EnumMod mod;
    const char* name;
    int name_index;  // row of the era name table, -1: the name itself
    int century;
  };
  for (const Era& e : {Era{EnumMod::Varnholt_14th, "Varnholt", -1, 14}, Era{EnumMod::World_13th, "Whole world", 0, 13}}) {
    auto era = std::make_shared<ClassMenuMod>();
    era->name = e.name;
    era->name_index = e.name_index;
    era->century = e.century;
    era->mod = e.mod;
    era->res_image = Picture(assets::menu_slots::EraPicture(static_cast<int>(e.mod)));
    era->scene = {"MenuNew", "Loading", "GlobalMap_2", "Fight_forest"};
    // Clans a battle of each mode may draw from, by clan number (0, the player's state, is
    // none): the ten nations of the battles.
    for (int g = 0; g < assets::menu_slots::kGameModes; ++g)
      era->clan_mod.push_back(Ints({1, 2, 3, 10, 11, 12, 13, 14, 16, 18}));
    p.mod.push_back(era);
  }
}


void Profile(sc_info_simple& p) {
  static const char* kQualities[15] = {"Lowest", "Very low", "Low",   "Low+",      "Medium-",
                                       "Medium", "Medium+",  "Good-", "Good",      "Good+",
                                       "High-",  "High",     "High+", "Very high", "Ultra"};
  for (int q = 0; q < 15; ++q) {
    auto x = std::make_shared<ClassQuality>();
    x->name = kQualities[q];
    // Rows of menu_options: 18 "Very low", 19 "Low", 20 "Average", 21 "High", 22 "Very high",
    // 23 "Maximum"; the finer steps share the nearest name.
    static const int kNameRows[15] = {18, 18, 19, 19, 19, 20, 20, 20, 21, 21, 21, 22, 22, 22, 23};
    x->name_index = kNameRows[q];
    x->quality = q / 3;
    x->camera_distance = 100 + 20 * q;
    x->water_quality = q / 5;
    x->shadows = q >= 6;
    x->post_process = q >= 9;
    x->fog = q >= 3;
    // Rain and snow particles (ten per step), the storm, and the landscape trees from Low+.
    x->rain_snow = q / 3;
    x->storm = q >= 9;
    x->trees = q >= 3;
    p.quality.push_back(x);
  }
  for (int f = 0; f < 4; ++f) {
    auto x = std::make_shared<ClassFightOpt>();
    x->visible_weapon = f >= 1;
    x->visible_quiver = f >= 2;
    x->visible_weapon_player = x->visible_quiver_player = true;
    x->skip_frame_factor = 4 - f;
    // The level of detail each visible level renderer stands for; finer presets keep the
    // middle renderer at full detail.
    x->lod = f >= 2 ? std::vector<int>{0, 0, 1} : std::vector<int>{0, 1, 2};
    // Soldier sounds by level (the last entry: nobody sees him): near ones always, the
    // middle level on the finer presets, the far and the unseen never.
    for (bool audio : {true, f >= 2, false, false}) {
      x->lod_man.push_back(std::make_shared<ClassFOLodMan>());
      x->lod_man.back()->audio = audio;
    }
    p.fight_opt.push_back(x);
  }
  MenuChoices(p);
  // Entry k is the battle's clan k: a room's "c0".."c2" and the loading window's list name
  // clans by that number on every machine.
  for (int c = 0; c < static_cast<int>(std::size(kClans)); ++c) {
    auto x = std::make_shared<ClassClanSimple>();
    x->name = kClans[c].name;
    x->name_index = c;
    x->color = kClans[c].color;
    p.clan.push_back(x);
  }
  auto avatar = std::make_shared<ClassAvatar>();
  avatar->pack = EnumAvatar::free;
  // The HUD's portrait until the profile's avatar packs come.
  avatar->sprite = std::make_shared<ResourcesSprite>();
  avatar->sprite->path = "battle/hud/avatar";
  p.avatar.push_back(avatar);
  static const char* kPacks[4] = {"Free", "Exclusive", "Animals", "Monsters"};
  for (int a = 0; a < 4; ++a) {
    auto x = std::make_shared<ClassAvatarPack>();
    x->pack = static_cast<EnumAvatar>(a);
    x->name = kPacks[a];
    p.p_avatar.push_back(x);
  }
  // The reward products: a watched rewarded advert in the menu becomes this pending money.
  auto free_money = std::make_shared<ClassRewardProduct>();
  free_money->id = "vh2_money_free1000";
  free_money->consume = true;
  p.p.push_back(free_money);
  // Shop lists by equipment slot.
  const std::vector<std::vector<int>> armor = {{281, 282, 283, 284}, {180, 181, 182, 183}, {1260, 1261, 1262},
                                               {509, 510, 511},      {380, 381, 409, 440}, {550, 551, 970},
                                               {600, 601, 602}};
  for (const auto& a : armor) {
    auto l = std::make_shared<ClassListInt>();
    l->value = a;
    p.armor.push_back(l);
  }
}

}  // namespace

int main(int argc, char** argv) {
  eng::SetContentDir(argc > 1 ? argv[1] : BANNERET_CONTENT_DIR);
  auto info = std::make_unique<sc_info>();
  auto profile = std::make_unique<sc_info_simple>();
  info->skill_info = std::make_shared<ClassAllSkillInfo>();
  SoldierTables(*info);
  Objects(*info);
  Conditions(*info);
  Clans(*info);
  Eras(*info);
  Armies(*info);
  Tables(*info);
  assets::LinkModels(*info);
  assets::item_icons::Link(*info);
  Profile(*profile);
  const auto dir = content_db::DefaultDir();
  std::filesystem::create_directories(dir);
  auto saved = content_db::Save(*info, dir, profile.get());
  for (const auto& e : saved.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!saved.ok()) return 1;
  // What was written reads back as the database built here.
  if (!assets::town_content::WritePictures(eng::ContentDir())) {
    std::fprintf(stderr, "the settlement photo or the business pictures were not written\n");
    return 1;
  }
  if (!assets::item_icons::Write(*info, eng::ContentDir())) {
    std::fprintf(stderr, "the item icons were not written\n");
    return 1;
  }
  auto back = std::make_unique<sc_info>();
  auto back_profile = std::make_unique<sc_info_simple>();
  auto loaded = content_db::Load(*back, dir, back_profile.get());
  for (const auto& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!loaded.ok()) return 1;
  if (content_db::DumpText(*back, back_profile.get()) != content_db::DumpText(*info, profile.get())) {
    std::fprintf(stderr, "the written files do not read back as the database\n");
    return 1;
  }
  auto problems = content_db::CheckDir(dir);
  for (const auto& p : problems) std::fprintf(stderr, "check: %s\n", p.Text().c_str());
  std::printf("wrote %s (%zu problems)\n", dir.string().c_str(), problems.size());
  return problems.empty() ? 0 : 1;
}
