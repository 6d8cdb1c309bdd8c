#pragma once
// Shared by the content authoring commands of sc_info and Comander: the checks a command
// runs before it changes anything, and the small reads and writes they all use.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/sc_info.h"

namespace content_commands {

// The clan's name as EnumClanName spells it; its decimal number past the named ones.
std::string ClanValueName(int clan);

// Collects the first thing a command is missing; every check returns the record (or true)
// when it is there, so a command can check, and then only run when nothing was missing.
class Needs {
 public:
  explicit Needs(const sc_info& in) : in_(in) {}
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  void Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
  }

  ClassClan* Clan(int clan);
  ClassGlobalUnit* Unit(int clan, int unit);
  // The unit's armour slot lists 0..count-1 are all there.
  bool Slots(const ClassGlobalUnit& u, int count, const std::string& who);
  // The unit's slot `slot` holds at least one value (a command reads its first).
  bool FirstValue(const ClassGlobalUnit& u, int slot, const std::string& who);
  // The clan has at least `count` unit types, each with a record.
  bool Units(int clan, size_t count);
  // The clan's first map-unit list (global_unit[0]), with every map unit a record.
  ClassGlobalUnitList* FirstList(int clan);
  ClassObject* Object(int index, const std::string& who);
  // The unit's soldier type has an entry in both mapping lists.
  bool SoldierType(const ClassGlobalUnit& u, const std::string& who);

 private:
  const sc_info& in_;
  std::string problem_;
};

std::string UnitName(int clan, int unit);

// Weapon class and level of a unit by the two mapping lists (checked by Needs::SoldierType).
EnumSoldierGlobalTypes ClassOf(const sc_info& in, const ClassGlobalUnit& u);
EnumSoldierExperienceType LevelOf(const sc_info& in, const ClassGlobalUnit& u);

// Slot `slot` becomes a new list: a slot list is never shared with another unit's.
void SetSlot(ClassGlobalUnit& u, int slot, std::vector<int> values);
void SetSlot(std::vector<std::shared_ptr<ClassInt>>& slots, int slot, std::vector<int> values);
// a..b, both included, ascending.
std::vector<int> Span(int a, int b);
// The lists one after another.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts);

}  // namespace content_commands
