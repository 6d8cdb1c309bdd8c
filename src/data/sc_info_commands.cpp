// Content authoring commands of the campaign database: unit types, objects, commanders,
// names, experience steps and price counts. Each checks what it reads before it writes, so
// content too small for a command is left as it was.
#include "data/sc_info_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace content_commands {

// Edits the lists held in sc_info in place, one bulk change per command. A writing command builds
// a Needs over the content, and the Needs helpers test bounds and null pointers and report a
// problem text. RefuseCommand stores that text and logs it, and the command returns before its
// write pass. The write passes then index and dereference without testing again, so a new read
// there needs a matching check ahead of it. Some commands also feed others through stored fields,
// such as price classes, padded info values and profile numbers, which makes their running order
// matter.
std::string ClanValueName(int clan) {
  static const char* const kNames[] = {
      "Player",      "Rus",        "KonyaSultanate", "Japan",   "Town",    "Ainu",     "India",    "DelhiSultanate",
      "Arena",       "Khwarazm",   "France",         "England", "Germany", "Poland",   "Vikings",  "Bandits",
      "RomanEmpire", "SongEmpire", "Mongols",        "Pirates", "Rebels",  "Ayyubids", "JinEmpire"};
  // A number outside the 23 names comes back as digits, so 22 gives "JinEmpire" while 23 gives
  // "23" and -1 gives "-1".
  if (clan >= 0 && clan < static_cast<int>(std::size(kNames))) return kNames[clan];
  return std::to_string(clan);
}

std::string UnitName(int clan, int unit) { return "clan " + std::to_string(clan) + " unit " + std::to_string(unit); }

// The sign is tested before the cast, because a negative number cast to size_t would turn into a
// huge index. The returned pointer is borrowed; the content keeps ownership, and null means a
// problem has been reported.
ClassClan* Needs::Clan(int clan) {
  if (clan < 0 || static_cast<size_t>(clan) >= in_.clan.size() || !in_.clan[static_cast<size_t>(clan)]) {
    Fail("clan " + std::to_string(clan) + " is missing (the content has " + std::to_string(in_.clan.size()) +
         " clans)");
    return nullptr;
  }
  return in_.clan[static_cast<size_t>(clan)].get();
}

// Goes through Clan first, so a missing clan is reported as such and this method adds no second
// message about the unit.
ClassGlobalUnit* Needs::Unit(int clan, int unit) {
  ClassClan* c = Clan(clan);
  if (!c) return nullptr;
  if (unit < 0 || static_cast<size_t>(unit) >= c->units.size() || !c->units[static_cast<size_t>(unit)]) {
    Fail(UnitName(clan, unit) + " is missing (the clan has " + std::to_string(c->units.size()) + " unit types)");
    return nullptr;
  }
  return c->units[static_cast<size_t>(unit)].get();
}

// Passes when the clan has at least count entries and no entry in its whole list is null, not
// merely the first count. A count of 0 therefore asks only for the null test.
bool Needs::Units(int clan, size_t count) {
  ClassClan* c = Clan(clan);
  if (!c) return false;
  if (c->units.size() < count) {
    Fail("clan " + std::to_string(clan) + " needs " + std::to_string(count) + " unit types, it has " +
         std::to_string(c->units.size()));
    return false;
  }
  for (size_t i = 0; i < c->units.size(); ++i)
    if (!c->units[i]) {
      Fail(UnitName(clan, static_cast<int>(i)) + " holds no record");
      return false;
    }
  return true;
}

// Requires slots 0 to count - 1 to exist and be non-null. With count 3 and only two armour entries
// it fails on slot 2; a count of 0 passes.
bool Needs::Slots(const ClassGlobalUnit& u, int count, const std::string& who) {
  for (int s = 0; s < count; ++s)
    if (static_cast<size_t>(s) >= u.armor.size() || !u.armor[static_cast<size_t>(s)]) {
      Fail(who + " has no armour slot " + std::to_string(s));
      return false;
    }
  return true;
}

// Checks the slots up to and including this one, then that its value list has a first element to
// read. The slot number must be 0 or more, since it is cast to size_t for indexing.
bool Needs::FirstValue(const ClassGlobalUnit& u, int slot, const std::string& who) {
  if (!Slots(u, slot + 1, who)) return false;
  if (u.armor[static_cast<size_t>(slot)]->value.empty()) {
    Fail(who + " armour slot " + std::to_string(slot) + " holds no value");
    return false;
  }
  return true;
}

// Returns the clan's list 0 after testing each of its map units for null, so callers can
// dereference the entries directly. Commanders are not tested here; commands that use them check
// for them separately.
ClassGlobalUnitList* Needs::FirstList(int clan) {
  ClassClan* c = Clan(clan);
  if (!c) return nullptr;
  if (c->global_unit.empty() || !c->global_unit[0]) {
    Fail("clan " + std::to_string(clan) + " has no map-unit list");
    return nullptr;
  }
  ClassGlobalUnitList* list = c->global_unit[0].get();
  for (size_t a = 0; a < list->global_unit.size(); ++a)
    if (!list->global_unit[a]) {
      Fail("clan " + std::to_string(clan) + " map unit " + std::to_string(a) + " holds no record");
      return nullptr;
    }
  return list;
}

ClassObject* Needs::Object(int index, const std::string& who) {
  if (index < 0 || static_cast<size_t>(index) >= in_.objects.size() || !in_.objects[static_cast<size_t>(index)]) {
    Fail(who + " names object " + std::to_string(index) + ", which is missing (the content has " +
         std::to_string(in_.objects.size()) + " objects)");
    return nullptr;
  }
  return in_.objects[static_cast<size_t>(index)].get();
}

// Both lists must cover the number, because ClassOf reads one and LevelOf reads the other with the
// same index.
bool Needs::SoldierType(const ClassGlobalUnit& u, const std::string& who) {
  int t = static_cast<int>(u.soldier_type);
  if (t < 0 || static_cast<size_t>(t) >= in_.soldier_type.size() ||
      static_cast<size_t>(t) >= in_.soldier_experience_type.size()) {
    Fail(who + " has soldier type " + std::to_string(t) + ", which the soldier class and level lists do not hold");
    return false;
  }
  return true;
}

// Call Needs::SoldierType first: at() throws std::out_of_range for a number the list does not
// hold.
EnumSoldierGlobalTypes ClassOf(const sc_info& in, const ClassGlobalUnit& u) {
  return in.soldier_type.at(static_cast<size_t>(u.soldier_type));
}

EnumSoldierExperienceType LevelOf(const sc_info& in, const ClassGlobalUnit& u) {
  return in.soldier_experience_type.at(static_cast<size_t>(u.soldier_type));
}

// Puts a new ClassInt into the slot instead of editing the old one, so anything else sharing the
// old list keeps its values. The slot must already exist, because at() throws rather than growing
// the vector.
void SetSlot(std::vector<std::shared_ptr<ClassInt>>& slots, int slot, std::vector<int> values) {
  auto list = std::make_shared<ClassInt>();
  list->value = std::move(values);
  slots.at(static_cast<size_t>(slot)) = std::move(list);
}

void SetSlot(ClassGlobalUnit& u, int slot, std::vector<int> values) { SetSlot(u.armor, slot, std::move(values)); }

// Both ends are included: Span(210, 264) gives 55 numbers. When a is greater than b the result is
// empty.
std::vector<int> Span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// Appends the parts in the order given and keeps duplicates.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

}  // namespace content_commands

using namespace content_commands;

namespace {

using info_parts::kBanditClan;
using info_parts::kJinClan;
using info_parts::kModeClan;
using info_parts::kTownClan;


// Every unit type of every clan; null clans and units are reported by the check first.
template <class F>
void ForEachUnit(sc_info& in, F&& f) {
  for (size_t c = 0; c < in.clan.size(); ++c)
    for (size_t i = 0; i < in.clan[c]->units.size(); ++i)
      f(static_cast<int>(c), static_cast<int>(i), *in.clan[c]->units[i]);
}

// The minimum of 0 accepts clans without units, leaving the test that no clan and no unit record
// is null. That is what ForEachUnit relies on.
bool CheckAllUnits(Needs& needs, const sc_info& in) {
  for (size_t c = 0; c < in.clan.size(); ++c)
    if (!needs.Units(static_cast<int>(c), 0)) return false;
  return true;
}

// Entries before from are not looked at, so a command that starts writing at object 1 can pass 1
// and accept a null object 0.
bool CheckObjects(Needs& needs, const sc_info& in, size_t from) {
  for (size_t i = from; i < in.objects.size(); ++i)
    if (!needs.Object(static_cast<int>(i), "the object list")) return false;
  return true;
}

// Takes a soldier_type number; both ends of each range belong to it, so 20 is ranged and 21 is
// not.
bool Ranged(int t) {
  return (t >= 13 && t <= 20) || (t >= 34 && t <= 41) || (t >= 46 && t <= 49) || (t >= 54 && t <= 57);
}

std::string ObjectName(size_t i) { return "object " + std::to_string(i); }

// info must hold `count` values for the rule that reads them.
bool NeedInfo(Needs& needs, const ClassObject& o, size_t i, size_t count) {
  if (o.info.size() >= count) return true;
  needs.Fail(ObjectName(i) + " has " + std::to_string(o.info.size()) + " info values, the rule reads " +
             std::to_string(count));
  return false;
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// Clan 4 unit type `type` gets profile number `profile`.
void CheckCommanderTargets(Needs& needs, const ClassGlobalUnitList& list, int clan, int base, bool by_type_clan) {
  // The loop stops at the first problem, as Unit reports a missing target through the same Needs.
  // The target index is base plus the map unit's type_clan when by_type_clan is set, otherwise
  // base plus its list position; it has to match the index the calling command writes to.
  for (size_t a = 0; a < list.global_unit.size() && needs.ok(); ++a) {
    const ClassGlobalMapUnit& m = *list.global_unit[a];
    if (!m.commander) {
      needs.Fail("clan " + std::to_string(clan) + " map unit " + std::to_string(a) + " has no commander");
      return;
    }
    needs.Unit(kTownClan, base + (by_type_clan ? m.type_clan : static_cast<int>(a)));
  }
}

}  // namespace

bool sc_info::RefuseCommand(const char* command, const std::string& problem) {
  // Stored even when empty, so a command that passes its checks clears the refusal left by an
  // earlier one.
  command_refusal = problem;
  if (problem.empty()) return false;
  eng::LogError(std::string(command) + ": refused, " + problem + "; nothing was changed");
  return true;
}

void sc_info::CommandSetUnitType() {
  Needs needs(*this);
  CheckAllUnits(needs, *this);
  if (RefuseCommand("CommandSetUnitType", needs.problem())) return;
  // Units outside the ranged numbers keep the unit_type they had; nothing is turned back from
  // archer.
  ForEachUnit(*this, [](int, int, ClassGlobalUnit& u) {
    if (Ranged(static_cast<int>(u.soldier_type))) u.unit_type = EnumUnitType::archer;
  });
  eng::LogInfo("CommandSetUnitType");
}

void sc_info::CommandSetGameModToClan() {
  Needs needs(*this);
  ClassClan* c = needs.Clan(kModeClan);
  // Entry 7 is assigned below, so the vector needs at least 8 places, but entry 7 itself may be
  // null. Only entry 1 is read and must hold a record.
  if (c && (!c->game_mods || c->game_mods->mod.size() < 8 || !c->game_mods->mod[1]))
    needs.Fail("clan 23 needs game-mode entries 1 and 7");
  if (RefuseCommand("CommandSetGameModToClan", needs.problem())) return;
  auto& mods = c->game_mods->mod;
  // A fresh record replaces entry 7, so whatever else holds the old entry does not see the change.
  auto entry = std::make_shared<ClassClanGameMod>();
  entry->man = mods[1]->man;
  entry->horse = mods[1]->horse;
  mods[7] = entry;
  eng::LogInfo("CommandSetGameModToClan");
}

void sc_info::CommandSetHealthUnits() {
  Needs needs(*this);
  if (!skill_info || skill_info->skill.empty() || !skill_info->skill[0]) needs.Fail("skill info has no skill 0");
  if (needs.ok()) CheckAllUnits(needs, *this);
  // The ok() tests matter here: the loop dereferences clans and units, and only a passed
  // CheckAllUnits has shown that they are not null.
  for (size_t c = 0; c < clan.size() && needs.ok(); ++c)
    for (size_t i = 0; i < clan[c]->units.size() && needs.ok(); ++i) {
      const auto& s = clan[c]->units[i]->skills;
      if (!s || s->skill.empty() || !s->skill[0])
        needs.Fail(UnitName(static_cast<int>(c), static_cast<int>(i)) + " has no skill 0");
    }
  if (RefuseCommand("CommandSetHealthUnits", needs.problem())) return;
  const int factor = skill_info->skill[0]->factor;
  // Overwrites health with the unit's skill 0 score times the common factor, so a score of 12 with
  // a factor of 10 gives 120.
  ForEachUnit(*this, [factor](int, int, ClassGlobalUnit& u) { u.health = u.skills->skill[0]->score * factor; });
  eng::LogInfo("CommandSetHealthUnits");
}

void sc_info::CommandSetObjectCondition() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandSetObjectCondition", needs.problem())) return;
  using C = EnumObjectConditionType;
  for (auto& o : objects) {
    // Conditions already set are kept, so the command fills gaps only and running it again changes
    // nothing.
    if (o->condition_type != C::None) continue;
    C c = C::None;
    // A type or type2 without a rule leaves c at None, so such an object stays open for a later
    // run.
    switch (o->type) {
      case 0:
        c = C::Helmet;
        break;
      case 1:
        c = C::Costume;
        break;
      case 2:
        c = C::Boots;
        break;
      case 3:
        c = C::ShieldWooden;
        break;
      case 4:
        if (o->type2 == 1 || o->type2 == 2) c = C::Sword;
        if (o->type2 == 3 || o->type2 == 4) c = C::Axe;
        if (o->type2 == 5 || o->type2 == 6) c = C::Spear;
        break;
      case 5:
        if (o->type2 == 7) c = C::Bow;
        if (o->type2 == 8) c = C::Crossbow;
        break;
      case 6:
        c = C::Horse;
        break;
      case 7:
        c = C::FoodFeminine;
        break;
      default:
        break;
    }
    o->condition_type = c;
  }
  eng::LogInfo("CommandSetObjectCondition");
}

void sc_info::CommandSetObjectHealth() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandSetObjectHealth", needs.problem())) return;
  // Object types not listed keep the health_type they had.
  for (auto& o : objects) {
    switch (o->type) {
      case 6:
      case 8:
      case 9:
      case 10:
      case 15:
        o->health_type = EnumObjectHealthType::Health;
        break;
      case 7:
      case 16:
        o->health_type = EnumObjectHealthType::Count;
        break;
      default:
        break;
    }
  }
  eng::LogInfo("CommandSetObjectHealth");
}

// Object 0 is neither checked nor changed here, unlike in CommandSetObjectNewFalse, which covers
// the whole list.
void sc_info::CommandResetObjectsNew() {
  Needs needs(*this);
  CheckObjects(needs, *this, 1);
  if (RefuseCommand("CommandResetObjectsNew", needs.problem())) return;
  for (size_t i = 1; i < objects.size(); ++i) objects[i]->newest = false;
  eng::LogInfo("CommandResetObjectsNew");
}

void sc_info::CommandSetObjectNewFalse() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandSetObjectNewFalse", needs.problem())) return;
  for (auto& o : objects) o->newest = false;
  eng::LogInfo("CommandSetObjectNewFalse");
}

// CommandCalculatePriceCount groups objects by the price_type written here, so run this first when
// object types have changed.
void sc_info::CommandSetObjectPriceType() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandSetObjectPriceType", needs.problem())) return;
  using P = EnumProductPriceType;
  for (auto& o : objects) {
    switch (o->type) {
      case 0:
        o->price_type = P::Headwear;
        break;
      case 1:
        o->price_type = P::Costumes;
        break;
      case 2:
        o->price_type = P::Footwear;
        break;
      case 3:
        o->price_type = P::Shields;
        break;
      case 4:
        // A type2 outside both weapon ranges leaves the old price class in place, and the same
        // goes for type 5 below.
        if (o->type2 >= 1 && o->type2 <= 4) o->price_type = P::BladedWeapons;
        if (o->type2 == 5 || o->type2 == 6) o->price_type = P::PolearmWeapons;
        break;
      case 5:
        if (o->type2 == 7 || o->type2 == 8) o->price_type = P::RangedWeapons;
        break;
      case 6:
      case 14:
      case 15:
        o->price_type = P::Livestock;
        break;
      case 7:
        // The class number is computed rather than chosen: type2 0 gives enum value 1 and type2 3
        // gives 4. Reordering either numbering shifts these classes without a compile error.
        o->price_type = static_cast<P>(o->type2 + 1);
        break;
      case 8:
      case 9:
      case 10:
        o->price_type = P::Engineering;
        break;
      case 11:
        o->price_type = P::Ships;
        break;
      case 12:
        o->price_type = P::Resources;
        break;
      case 13:
        o->price_type = P::Furniture;
        break;
      default:
        break;
    }
  }
  eng::LogInfo("CommandSetObjectPriceType");
}

void sc_info::CommandAddObjectInfo() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandAddObjectInfo", needs.problem())) return;
  for (auto& o : objects) {
    // Only grows the lists, padding with zeros, and never cuts longer ones. Four info values are
    // what CheckSkillInfo asks for, so this command lets objects with short lists pass the price
    // and skill commands.
    if (o->info.size() < 4) o->info.resize(4, 0.0f);
    if (o->value.size() < 4) o->value.resize(4, 0);
  }
  eng::LogInfo("CommandAddObjectInfo");
}

namespace {

// Object 0 must exist, but its info is not examined, because SetPrices starts at object 1. The
// counts match what SetPrices reads: info[0] and info[1] for type 4, info[0] alone for type 5.
bool CheckPrice(Needs& needs, const sc_info& in) {
  if (!CheckObjects(needs, in, 0)) return false;
  for (size_t i = 1; i < in.objects.size(); ++i) {
    const ClassObject& o = *in.objects[i];
    if (o.type == 4 && !NeedInfo(needs, o, i, 2)) return false;
    if (o.type == 5 && !NeedInfo(needs, o, i, 1)) return false;
  }
  return true;
}

// Asks types 0 to 6 for four values because SetSkillInfo writes its result to info[3]. Type 6
// needs them too, although its input is the price.
bool CheckSkillInfo(Needs& needs, const sc_info& in) {
  if (!CheckObjects(needs, in, 0)) return false;
  for (size_t i = 1; i < in.objects.size(); ++i) {
    const ClassObject& o = *in.objects[i];
    if (o.type >= 0 && o.type <= 6 && !NeedInfo(needs, o, i, 4)) return false;
  }
  return true;
}

void SetPrices(sc_info& in) {
  for (size_t i = 1; i < in.objects.size(); ++i) {
    ClassObject& o = *in.objects[i];
    if (o.type == 4) {
      float length = o.info[1] * 1000.0f;
      // info[0] is cut to a whole number before the multiplication, while the length part is
      // rounded up. With info[0] = 30.9 and info[1] = 0.5 the price is 1000 + 3000 + 500 = 4500.
      o.price = 1000 + 100 * static_cast<int>(o.info[0]) + static_cast<int>(std::ceil(length));
    } else if (o.type == 5) {
      float factor = (o.type2 == 9 || o.type2 == 10) ? 50.0f : 200.0f;
      // The fraction is dropped after the multiplication here, so 30.5 gives 1525 with factor 50
      // and 6100 with factor 200.
      o.price = static_cast<int>(o.info[0] * factor);
    }
  }
}

// Derives info[3] from the other values and clamps before rounding, so zero input still gives 1.
// Types 0 to 5 end between 1 and 10, type 6 between 1 and 100.
void SetSkillInfo(sc_info& in) {
  for (size_t i = 1; i < in.objects.size(); ++i) {
    ClassObject& o = *in.objects[i];
    auto& v = o.info;
    switch (o.type) {
      case 0:
      case 1:
      case 2:
        // A v[0] of 60 gives 2.4, which is rounded up to 3.
        v[3] = std::ceil(Clamp(v[0] / 25.0f, 1.0f, 10.0f));
        break;
      case 3:
        // This case rounds down where the others round up: v[0] = 500 and v[1] = 100 give 700 /
        // 200 = 3.5, stored as 3.
        v[3] = std::floor(Clamp((v[0] + 2.0f * v[1]) / 200.0f, 1.0f, 10.0f));
        break;
      case 4:
        // v[1] weighs ten times as much as v[0]: 40 and 1.5 give 55 / 30, about 1.83, stored as 2.
        v[3] = std::ceil(Clamp((v[0] + 10.0f * v[1]) / 30.0f, 1.0f, 10.0f));
        break;
      case 5:
        v[3] = std::ceil(Clamp(v[0] / 20.0f, 1.0f, 10.0f));
        break;
      case 6:
        // Reads the price stored on the object, which SetPrices does not compute for type 6. A
        // price of 5000 gives 2.5, stored as 3.
        v[3] = std::ceil(Clamp(static_cast<float>(o.price) / 2000.0f, 1.0f, 100.0f));
        break;
      default:
        break;
    }
  }
}

void SetStamina(sc_info& in) {
  for (auto& o : in.objects) {
    // Only a zero is filled in, so values set by hand survive and a second run changes nothing. An
    // object with fewer than three info values is skipped, not refused.
    if ((o->type != 4 && o->type != 5) || o->info.size() < 3 || o->info[2] != 0) continue;
    // Type 5 gets 5 whatever its type2. For type 4, the type2 values 1, 3 and 5 get 5 and the
    // values 2, 4 and 6 get 10.
    if (o->type == 5 || o->type2 == 1 || o->type2 == 3 || o->type2 == 5) o->info[2] = 5;
    if (o->type == 4 && (o->type2 == 2 || o->type2 == 4 || o->type2 == 6)) o->info[2] = 10;
  }
}

}  // namespace

void sc_info::CommandSetObjectALLInfo() {
  Needs needs(*this);
  // Both checks run before the first step writes. Without them, a list too short for the skill
  // step would be refused only after the prices had been changed. The three commands below repeat
  // their own checks and set command_refusal again.
  if (CheckPrice(needs, *this)) CheckSkillInfo(needs, *this);
  if (RefuseCommand("CommandSetObjectALLInfo", needs.problem())) return;
  CommandSetObjectPrice();
  CommandSetObjectSkillInfo();
  CommandSetWeaponStamina();
  eng::LogInfo("CommandSetObjectALLInfo");
}

void sc_info::CommandSetObjectPrice() {
  Needs needs(*this);
  CheckPrice(needs, *this);
  if (RefuseCommand("CommandSetObjectPrice", needs.problem())) return;
  SetPrices(*this);
  eng::LogInfo("CommandSetObjectPrice");
}

void sc_info::CommandSetObjectSkillInfo() {
  Needs needs(*this);
  CheckSkillInfo(needs, *this);
  if (RefuseCommand("CommandSetObjectSkillInfo", needs.problem())) return;
  SetSkillInfo(*this);
  eng::LogInfo("CommandSetObjectSkillInfo");
}

void sc_info::CommandSetWeaponStamina() {
  Needs needs(*this);
  CheckObjects(needs, *this, 0);
  if (RefuseCommand("CommandSetWeaponStamina", needs.problem())) return;
  SetStamina(*this);
  eng::LogInfo("CommandSetWeaponStamina");
}

void sc_info::CommandSetObjectGlobalType() { eng::LogInfo("CommandSetObjectGlobalType"); }

void sc_info::CommandSetItems() {
  Needs needs(*this);
  CheckAllUnits(needs, *this);
  if (RefuseCommand("CommandSetItems", needs.problem())) return;
  ForEachUnit(*this, [](int, int, ClassGlobalUnit& u) {
    // The old items are dropped, and one new item is made per armour entry, null entries included,
    // so both lists end up the same length.
    u.item.clear();
    for (size_t s = 0; s < u.armor.size(); ++s) u.item.push_back(std::make_shared<ClassInventoryItem>());
  });
  eng::LogInfo("CommandSetItems");
}

void sc_info::CommandSetUnitNativeClan() {
  Needs needs(*this);
  CheckAllUnits(needs, *this);
  if (RefuseCommand("CommandSetUnitNativeClan", needs.problem())) return;
  ForEachUnit(*this, [](int c, int i, ClassGlobalUnit& u) {
    // Each record takes its position as its identity: entry 265 of clan 4 gets clan 4 and type
    // 265, whatever it held before.
    u.clan = c;
    u.type = i;
  });
  eng::LogInfo("CommandSetUnitNativeClan");
}

void sc_info::CommandSetCultureProduct() {
  Needs needs(*this);
  constexpr size_t kScandinavian = static_cast<size_t>(EnumCultureProduct::Scandinavian);
  // The enum value is used as an index, so the list must be longer than that value and the entry
  // must hold a record.
  if (culture_product.size() <= kScandinavian || !culture_product[kScandinavian])
    needs.Fail("culture product 7 is missing");
  ClassClan* vikings = needs.Clan(14);
  if (vikings && (vikings->shop.empty() || !vikings->shop[0] || vikings->shop[0]->type.size() < 2))
    needs.Fail("clan 14 needs a first shop type with at least two groups");
  if (RefuseCommand("CommandSetCultureProduct", needs.problem())) return;
  // This is a copy of the group list, so the swap changes the order for the culture product and
  // leaves the clan's own shop order alone.
  auto groups = vikings->shop[0]->type;
  std::swap(groups[0], groups[1]);
  culture_product[kScandinavian]->product = groups;
  eng::LogInfo("CommandSetCultureProduct");
}

void sc_info::CommandSetCommandersAndResetUnits() {
  Needs needs(*this);
  for (size_t c = 0; c < clan.size() && needs.ok(); ++c) {
    // A clan without map-unit lists is accepted here and skipped again in the write pass; the two
    // conditions have to stay alike.
    if (!needs.Clan(static_cast<int>(c)) || clan[c]->global_unit.empty()) continue;
    if (ClassGlobalUnitList* list = needs.FirstList(static_cast<int>(c)))
      for (size_t a = 0; a < list->global_unit.size(); ++a)
        if (!list->global_unit[a]->commander)
          needs.Fail("clan " + std::to_string(c) + " map unit " + std::to_string(a) + " has no commander");
  }
  if (RefuseCommand("CommandSetCommandersAndResetUnits", needs.problem())) return;
  for (auto& c : clan) {
    if (c->global_unit.empty()) continue;
    // Only the first list is reset, which is also the only one the check covered.
    for (auto& m : c->global_unit[0]->global_unit) {
      m->commander->lord = true;
      m->commander->count = 1;
      m->commander->count_alive = 1;
      m->unit.clear();
    }
  }
  eng::LogInfo("CommandSetCommandersAndResetUnits");
}

void sc_info::CommandSetUnitCharacter() {
  Needs needs(*this);
  needs.Units(kTownClan, 0);
  if (RefuseCommand("CommandSetUnitCharacter", needs.problem())) return;
  auto& units = clan[kTownClan]->units;
  // Entries from 50 on become characters, and from 70 on they also lose the hero flag; 50 to 69
  // keep the hero flag they had. A shorter list passes the check and is left unchanged.
  for (size_t i = 50; i < units.size(); ++i) {
    units[i]->character = true;
    if (i >= 70) units[i]->hero = false;
  }
  eng::LogInfo("CommandSetUnitCharacter");
}

void sc_info::CommandSetCommanders() {
  Needs needs(*this);
  ClassGlobalUnitList* list = needs.FirstList(kJinClan);
  if (list) CheckCommanderTargets(needs, *list, kJinClan, 380, false);
  if (RefuseCommand("CommandSetCommanders", needs.problem())) return;
  // Profile numbers count on from the current end of unit. CommandAddUnitProfiles appends in the
  // same list order, so this command has to run before it: with 100 profiles, map unit 2 is given
  // 102, which is where its profile then lands.
  const int profiles = static_cast<int>(unit.size());
  for (size_t a = 0; a < list->global_unit.size(); ++a) {
    auto& commander = *list->global_unit[a]->commander;
    commander.clan = kTownClan;
    commander.type = 380 + static_cast<int>(a);
    clan[kTownClan]->units[380 + a]->unit = profiles + static_cast<int>(a);
  }
  eng::LogInfo("CommandSetCommanders");
}

// Builds a table of exactly 661 names and changes no content. When the language rows are missing
// or too few, the remaining names stay blank, so the size does not depend on the language data.
std::vector<std::string> sc_info::CommandAddNames() const {
  constexpr size_t kNames = 661;
  constexpr size_t kRussian = 1;
  std::vector<std::string> names(kNames);
  const sc_language* l = Lang();
  if (l && l->unit_name && l->unit_name->language.size() > kRussian && l->unit_name->language[kRussian]) {
    const auto& rows = l->unit_name->language[kRussian]->text;
    for (size_t i = 0; i < kNames && i < rows.size(); ++i) names[i] = rows[i];
  }
  // Set after the copy, so it replaces whatever row 0 of the language text held.
  names[0] = "Игрок";
  // Reserved rows between the bandits and the wandering heroes.
  for (size_t i = 641; i <= 649; ++i) names[i].clear();
  return names;
}

void sc_info::CommandAddUnitProfiles() {
  Needs needs(*this);
  ClassGlobalUnitList* list = needs.FirstList(kJinClan);
  const std::vector<std::string> names = CommandAddNames();
  if (list)
    for (size_t a = 0; a < list->global_unit.size() && needs.ok(); ++a) {
      // The table always has 661 rows, so 660 is the highest name index accepted.
      int n = list->global_unit[a]->name_index;
      if (n < 0 || static_cast<size_t>(n) >= names.size())
        needs.Fail("clan 22 map unit " + std::to_string(a) + " has name index " + std::to_string(n) + ", beyond the " +
                   std::to_string(names.size()) + " names");
    }
  if (RefuseCommand("CommandAddUnitProfiles", needs.problem())) return;
  // Taken before the loop because unit grows inside it. Running the command again appends a second
  // set of profiles.
  const size_t n = unit.size();
  for (size_t a = 0; a < list->global_unit.size(); ++a) {
    ClassGlobalMapUnit& m = *list->global_unit[a];
    m.name = names[static_cast<size_t>(m.name_index)];
    auto profile = std::make_shared<ClassUnit>();
    // The number in front is the index the profile gets in unit: with 100 profiles before the
    // loop, map unit 2 gets a name starting with "102)".
    profile->name = std::to_string(n + a) + ")" + m.name;
    profile->name_index = m.name_index;
    profile->dialog = std::vector<int>(10, 0);
    unit.push_back(std::move(profile));
  }
  eng::LogInfo("CommandAddUnitProfiles");
}

void sc_info::CommandSetRandomUnits() {
  Needs needs(*this);
  needs.Units(kTownClan, 280);
  if (RefuseCommand("CommandSetRandomUnits", needs.problem())) return;
  auto& units = clan[kTownClan]->units;
  // The 55 source entries end just before the first target, so a copy made here is never the
  // source of another.
  std::vector<int> pool = Span(210, 264);
  for (size_t target = 265; target <= 279; ++target) {
    // The pick indexes the pool directly, so the upper bound passed to Range has to be exclusive.
    size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
    // An independent copy: the two slots keep their own clan and type numbers.
    units[target] = eng::Clone(*units[static_cast<size_t>(pool[pick])]);
    // Removing the used entry keeps a source from being copied twice; 15 targets draw on 55
    // sources, so the pool cannot run out.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  eng::LogInfo("CommandSetRandomUnits");
}

void sc_info::CommandSetUnitsRange() {
  Needs needs(*this);
  needs.Units(kTownClan, 400);
  if (RefuseCommand("CommandSetUnitsRange", needs.problem())) return;
  auto& units = clan[kTownClan]->units;
  // Entries 360 to 379 replace 380 to 399 as whole records. CommandSetCommanders stores profile
  // numbers in entries from 380 on, so run this first or those numbers are replaced as well.
  for (size_t k = 0; k < 20; ++k) units[380 + k] = eng::Clone(*units[360 + k]);
  eng::LogInfo("CommandSetUnitsRange");
}

void sc_info::CommandSetBanditsCommanders() {
  Needs needs(*this);
  ClassGlobalUnitList* list = needs.FirstList(kBanditClan);
  if (list) CheckCommanderTargets(needs, *list, kBanditClan, 295, true);
  if (RefuseCommand("CommandSetBanditsCommanders", needs.problem())) return;
  const int profiles = static_cast<int>(unit.size());
  for (size_t a = 0; a < list->global_unit.size(); ++a) {
    ClassGlobalMapUnit& m = *list->global_unit[a];
    m.commander->clan = kTownClan;
    m.commander->type = m.type_clan + 295;
    // The target depends on type_clan, not on the list position: type_clan 3 leads to unit 298.
    // When two map units share a type_clan, the later one's profile number stays.
    clan[kTownClan]->units[static_cast<size_t>(m.type_clan + 295)]->unit = profiles + static_cast<int>(a);
  }
  eng::LogInfo("CommandSetBanditsCommanders");
}

void sc_info::CommandSetExperienceMax() {
  Needs needs(*this);
  if (!skill_info) needs.Fail("skill info is missing");
  if (RefuseCommand("CommandSetExperienceMax", needs.problem())) return;
  float x = 100.0f;
  for (int& e : skill_info->experience_max) {
    // Only the stored step loses its fraction; x keeps it, so rounding does not build up. The
    // steps begin 100, 120, 144, 172, 207.
    e = static_cast<int>(x);
    x *= 1.2f;
  }
  eng::LogInfo("CommandSetExperienceMax");
}

void sc_info::CommandCalculatePriceCount() {
  Needs needs(*this);
  for (size_t p = 0; p < product.size() && needs.ok(); ++p) {
    if (!product[p]) {
      needs.Fail("product " + std::to_string(p) + " holds no record");
      break;
    }
    if (!product[p]->add_price_count) continue;
    for (int index : product[p]->product) {
      ClassObject* o = needs.Object(index, "product " + std::to_string(p));
      if (!o) break;
      // The cast makes a negative class a huge number, so the one size test below catches both
      // ends.
      size_t c = static_cast<size_t>(o->price_type);
      if (c >= product_price.size() || !product_price[c])
        needs.Fail("product " + std::to_string(p) + " object " + std::to_string(index) + " has price class " +
                   std::to_string(c) + ", which has no price record");
    }
  }
  // This loop runs only when the product loop found no null product, so a size test is enough for
  // the product read below.
  for (size_t i = 0; i < product_price.size() && needs.ok(); ++i) {
    if (!product_price[i]) {
      needs.Fail("price record " + std::to_string(i) + " holds no record");
      break;
    }
    int t = static_cast<int>(product_price[i]->type);
    if (t >= 15 && t <= 18) {
      size_t from = static_cast<size_t>(t - 15 + 9);
      if (from >= product.size())
        needs.Fail("price record " + std::to_string(i) + " reads product " + std::to_string(from) +
                   ", which is missing");
    }
  }
  if (RefuseCommand("CommandCalculatePriceCount", needs.problem())) return;

  // Counts are added up from several products below, so they must start at zero or each run would
  // add to the last.
  for (auto& pp : product_price) pp->price_count = 0;
  for (const auto& p : product) {
    // The empty test also prevents a division by zero when the share is computed.
    if (!p->add_price_count || p->product.empty()) continue;
    std::vector<int> classes, counts;
    for (int index : p->product) {
      int c = static_cast<int>(objects[static_cast<size_t>(index)]->price_type);
      auto it = std::find(classes.begin(), classes.end(), c);
      if (it == classes.end()) {
        classes.push_back(c);
        counts.push_back(1);
      } else {
        ++counts[static_cast<size_t>(it - classes.begin())];
      }
    }
    // The product's count is spread evenly over its objects and collected by price class, with
    // each class's part cut to a whole number. A count of 10 over three objects, two in one class
    // and one in another, adds 6 and 3, so the parts can total less than the count.
    const float share = static_cast<float>(p->count) / static_cast<float>(p->product.size());
    for (size_t k = 0; k < classes.size(); ++k)
      product_price[static_cast<size_t>(classes[k])]->price_count +=
          static_cast<int>(share * static_cast<float>(counts[k]));
  }
  for (auto& pp : product_price) {
    int t = static_cast<int>(pp->type);
    // Types 15 to 18 take the count of products 9 to 12 directly. This comes after the summing
    // because it replaces whatever was added to these records.
    if (t >= 15 && t <= 18) pp->price_count = product[static_cast<size_t>(t - 15 + 9)]->count;
  }
  eng::LogInfo("CommandCalculatePriceCount");
}
