// The player's baggage: adding, removing and searching items, and the condition of an item.
#include <algorithm>
#include <cmath>

#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "language/sc_language.h"

namespace {

using info_parts::Object;

// The share of a value that the condition keeps, written as the content's tables expect it;
// condition 0 keeps nothing instead of dividing by zero.
float ConditionWeight(float condition) {
  if (condition == 0) return 0;
  // The two divisions come to condition / 100, so 50 gives 100 / 50 = 2 and then 0.5, and 100
  // gives 1.
  return 1.0f / (100.0f / condition);
}

// The first candidate of an equipment slot; false for a slot without one.
bool FirstCandidate(const std::shared_ptr<ClassInt>& slot, int& object) {
  if (!slot || slot->value.empty()) return false;
  object = slot->value[0];
  return true;
}

}  // namespace

// A negative condition asks for a random one from Range(0, 100). Like the int overload of
// AddInventory, this adds without looking at inventory_max, so the list can grow past its limit.
void sc_info::AddInventoryOld(int inventory_type, int object, int condition, int health) {
  auto& list = GetInventory(inventory_type);
  if (condition < 0) condition = eng::Random::Range(0, 100);
  list.push_back(Functions::ReturnInvetoryItem(object, condition, health));
}

void sc_info::AddInventory(int inventory_type, const std::shared_ptr<ClassInventoryItem>& item) {
  auto& list = GetInventory(inventory_type);
  if (item) list.push_back(item);
}

// The overload that respects inventory_max: with a limit of 20, an item offered to a list of 20 is
// refused. False means nothing was added, so the caller still has to deal with the item.
bool sc_info::AddInventory(EnumInventoryType inventory_type, const std::shared_ptr<ClassInventoryItem>& item) {
  int kind = static_cast<int>(inventory_type);
  auto& list = GetInventory(kind);
  int max = inventory_max.at(static_cast<size_t>(kind));
  if (!item || static_cast<int>(list.size()) >= max) return false;
  list.push_back(item);
  return true;
}

void sc_info::RemoveInventoryType(const std::shared_ptr<ClassItemInventoryType>& item) {
  if (!item || !item->item) return;
  if (item->type == EnumInventoryType::Equipment) {
    // Worn equipment is not erased from a list. The object's type is the slot number, and a new
    // item of object 0 with condition and health 100 takes the place of the old one.
    int slot = Object(*this, item->item->index).type;
    records::Need(player_unit, "player unit").SetItem(Functions::ReturnInvetoryItem(0, 100, 100), slot);
    return;
  }
  auto& list = GetInventory(static_cast<int>(item->type));
  // The search compares pointers, not object numbers, so of two items with the same index just the
  // one handed in goes.
  auto found = std::find(list.begin(), list.end(), item->item);
  if (found != list.end()) list.erase(found);
}

sc_info::List<ClassInventoryItem>& sc_info::GetInventory(int type) {
  return records::Need(inventory.at(static_cast<size_t>(type)), "inventory").item;
}

std::vector<int> sc_info::GetInventoryItem(int inventory_type) const {
  std::vector<int> out;
  // Empty entries are skipped, so a position in the result need not be the same position in the
  // inventory list.
  for (auto& i : records::Need(inventory.at(static_cast<size_t>(inventory_type)), "inventory").item)
    if (i) out.push_back(i->index);
  return out;
}

bool sc_info::CheckObjectInInventory(int object) const {
  for (auto& kind : inventory)
    if (kind)
      for (auto& i : kind->item)
        if (i && i->index == object) return true;
  // What the hero wears counts as well as the baggage, but just the first candidate of each slot
  // is compared.
  if (player_unit)
    for (auto& slot : player_unit->armor) {
      int first = 0;
      if (FirstCandidate(slot, first) && first == object) return true;
    }
  return false;
}

sc_info::List<ClassInventoryItem> sc_info::CheckObjectsInInventory(EnumInventoryType inventory_type, int object) const {
  List<ClassInventoryItem> out;
  // The result shares the items with the inventory, so a change to one of them shows there too.
  // Worn equipment is not searched here.
  for (auto& i : records::Need(inventory.at(static_cast<size_t>(inventory_type)), "inventory").item)
    if (i && i->index == object) out.push_back(i);
  return out;
}

sc_info::List<ClassInventoryItem> sc_info::CheckTypesInInventory(EnumInventoryType inventory_type, int type) const {
  List<ClassInventoryItem> out;
  for (auto& i : records::Need(inventory.at(static_cast<size_t>(inventory_type)), "inventory").item)
    if (i && Object(*this, i->index).type == type) out.push_back(i);
  return out;
}

bool sc_info::CheckTypeInInventory(int type) const {
  for (auto& kind : inventory)
    if (kind)
      for (auto& i : kind->item)
        if (i && Object(*this, i->index).type == type) return true;
  if (player_unit)
    for (auto& slot : player_unit->armor) {
      int first = 0;
      if (FirstCandidate(slot, first) && Object(*this, first).type == type) return true;
    }
  return false;
}

bool sc_info::CheckTypeInInventory(int type, int type2) const {
  // Both types must match on the same object; one item with the right type and another with the
  // right type2 do not add up to a hit.
  auto matches = [&](int object) {
    const ClassObject& o = Object(*this, object);
    return o.type == type && o.type2 == type2;
  };
  for (auto& kind : inventory)
    if (kind)
      for (auto& i : kind->item)
        if (i && matches(i->index)) return true;
  if (player_unit)
    for (auto& slot : player_unit->armor) {
      int first = 0;
      if (FirstCandidate(slot, first) && matches(first)) return true;
    }
  return false;
}

int sc_info::GetItemConditionInfo(const std::shared_ptr<ClassInventoryItem>& item, float value) const {
  float condition = records::Need(item, "item").condition;
  float third = value / 3.0f;
  // A third of the value survives whatever the condition, and the condition scales the other two
  // thirds. A value of 30 gives 10 at condition 0, 20 at condition 50 and 30 at condition 100.
  return eng::Mathf::TruncOrZero(third + (value - third) * ConditionWeight(condition));
}

// The int is a position in the object's info table, not a value to weigh. A caller with a raw
// value must pass a float to reach the other overload.
int sc_info::GetItemConditionInfo(const std::shared_ptr<ClassInventoryItem>& item, int info) const {
  const ClassObject& o = Object(*this, records::Need(item, "item").index);
  return GetItemConditionInfo(item, o.info.at(static_cast<size_t>(info)));
}

std::string sc_info::GetItemCondition(const std::shared_ptr<ClassInventoryItem>& item) const {
  const ClassInventoryItem& it = records::Need(item, "item");
  const ClassObject& o = Object(*this, it.index);
  if (o.condition_type == EnumObjectConditionType::None) return std::string();
  const ClassObjectCondition& oc =
      records::Need(object_condition.at(static_cast<size_t>(o.condition_type)), "object condition");
  // Five bands, each 20 wide: 45 / 20 = 2.25 gives band 2. Condition 100 would give 5, so the
  // clamp keeps it in band 4 with everything from 80 up.
  int band = eng::Mathf::TruncOrZero(std::clamp(it.condition / 20.0f, 0.0f, 4.0f));
  int word = static_cast<int>(oc.condition.at(static_cast<size_t>(band)));
  const sc_language* l = Lang();
  std::string text = l ? Text(l->object_condition, word) : std::string();
  return " (" + Functions::GenderText(text, oc.gender) + ")";
}
