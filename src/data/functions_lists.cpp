// Inventory items and the unit lists of armies, garrisons, prisoners and losses.
#include "data/functions.h"

namespace {

using Unit = Functions::Unit;
using Units = Functions::Units;

// Turns a null item into an exception before any field is read, so callers below can use the
// reference without further tests.
ClassInventoryItem& NeedItem(const Functions::Item& item) {
  if (!item) throw std::invalid_argument("Functions: no item");
  return *item;
}

ClassGlobalTypeUnit& NeedUnit(const Unit& unit) {
  if (!unit) throw std::invalid_argument("Functions: no unit entry");
  return *unit;
}

// The first entry of (clan, type), or a new one appended with both counts 0.
ClassGlobalTypeUnit& FindOrAppend(Units& units, int clan, int type) {
  // Null entries are skipped here, not rejected. The returned reference points at the shared
  // object and not into the vector, so it survives a later reallocation for as long as some list
  // or pointer holds the entry.
  for (const auto& u : units)
    if (u && u->clan == clan && u->type == type) return *u;
  auto fresh = std::make_shared<ClassGlobalTypeUnit>();
  fresh->clan = clan;
  fresh->type = type;
  fresh->count = 0;
  fresh->count_alive = 0;
  units.push_back(fresh);
  return *fresh;
}

void EraseAt(Units& units, int index) { units.erase(units.begin() + index); }

}  // namespace

// ---- items ----

int Functions::GetItemConditionInfo(const Item& item, float info) {
  // A third of the value is fixed and the other two thirds scale with the condition. For info 90
  // and condition 50 the factor is 0.5, so the result is 30 + 60 * 0.5 = 60; condition 100 gives
  // the full 90.
  float condition = NeedItem(item).condition;
  float third = info / 3.0f;
  // At condition 0, 100 / 0 is infinite and the factor 0: a third of the value is left.
  float factor = 1.0f / (100.0f / condition);
  return eng::Mathf::SaturateToInt(third + (info - third) * factor);
}

Functions::Item Functions::AddInvetoryItem(int index, int condition, int health) {
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = index;
  // A negative condition or health means "not given" and becomes 100; 0 is kept as a real value.
  item->condition = condition < 0 ? 100.0f : static_cast<float>(condition);
  item->health = health < 0 ? 100.0f : static_cast<float>(health);
  return item;
}

Functions::Items Functions::ReturnInvetoryItem(const std::vector<int>& list, int condition, int health) {
  Items out;
  out.reserve(list.size());
  for (int index : list) out.push_back(AddInvetoryItem(index, condition, health));
  return out;
}

Functions::Items Functions::ReturnInvetoryItemsArray(const std::vector<int>& array, int condition, int health) {
  return ReturnInvetoryItem(array, condition, health);
}

// Unlike AddInvetoryItem, this single-item overload stores the numbers as they come, negative ones
// included.
Functions::Item Functions::ReturnInvetoryItem(int index, int condition, int health) {
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = index;
  item->condition = static_cast<float>(condition);
  item->health = static_cast<float>(health);
  return item;
}

// Copies the list only: both lists point at the same items, so a change to an item shows in both.
// Use ReturnInvetoryItemFullCopy for separate items.
Functions::Items Functions::ReturnInvetoryItemCopy(const Items& item) { return item; }

Functions::Items Functions::ReturnInvetoryItemFullCopy(const Items& item) {
  Items out;
  out.reserve(item.size());
  for (const auto& i : item) {
    // A null entry throws here, so the result never holds fewer items than the source. Just index,
    // health and condition are carried over; other members, such as price, keep what a new item
    // starts with.
    const auto& src = NeedItem(i);
    auto copy = std::make_shared<ClassInventoryItem>();
    copy->index = src.index;
    copy->health = src.health;
    copy->condition = src.condition;
    out.push_back(copy);
  }
  return out;
}

std::vector<int> Functions::ReturnInvetoryList(const Items& item) {
  std::vector<int> out;
  out.reserve(item.size());
  for (const auto& i : item) out.push_back(NeedItem(i).index);
  return out;
}

std::vector<int> Functions::ReturnList(const std::vector<int>& list) { return list; }

// Returns the sorted list and leaves the one passed in empty. The keys are collected first, so a
// null item throws while the list is still whole.
Functions::Items Functions::SortInvetoryItem(Items& item) {
  std::vector<int> keys;
  keys.reserve(item.size());
  for (const auto& i : item) keys.push_back(NeedItem(i).price);
  return SortByKeys(item, std::move(keys));
}

// Selection by a strictly greater key from a best of 0: stable, highest first, and every
// key of 0 or less ties with 0.
Functions::Items Functions::SortByKeys(Items& item, std::vector<int> keys) {
  Items out;
  out.reserve(item.size());
  // Keys 5, 0, 9, -3 come out as 9, 5, 0, -3, while -3, 0, 5 come out as 5, -3, 0. When no key is
  // above 0, best stays 0 and the front item is taken, so each pass removes one item and the loop
  // ends.
  while (!item.empty()) {
    int best_price = 0;
    size_t best = 0;
    for (size_t j = 0; j < item.size(); ++j) {
      if (keys[j] > best_price) {
        best_price = keys[j];
        best = j;
      }
    }
    out.push_back(item[best]);
    item.erase(item.begin() + static_cast<std::ptrdiff_t>(best));
    // The keys run parallel to the items, so both lose the same position; otherwise later passes
    // would rank items by a neighbour's key.
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return out;
}

std::shared_ptr<ClassItemInventoryType> Functions::AddClassItemInventoryType(const Item& item, EnumInventoryType type) {
  auto pair = std::make_shared<ClassItemInventoryType>();
  pair->item = item;
  pair->type = type;
  return pair;
}

// ---- unit lists ----

void Functions::AddGlobalTypeUnitOnce(Units& units, const Unit& unit, bool add_alive) {
  // Only clan and type of the given unit matter; its own counts are ignored and exactly one is
  // added.
  const auto& u = NeedUnit(unit);
  for (const auto& e : units) {
    if (e && e->clan == u.clan && e->type == u.type) {
      if (add_alive)
        e->AddCount(1);
      else
        e->count += 1;
      return;
    }
  }
  auto fresh = std::make_shared<ClassGlobalTypeUnit>();
  fresh->clan = u.clan;
  fresh->type = u.type;
  fresh->count = 1;
  fresh->count_alive = add_alive ? 1 : 0;
  units.push_back(fresh);
}

void Functions::AddGlobalTypeUnit(Units& units_take, Units& units_give, int unit, bool remove_empty) {
  // Holding the entry by shared pointer keeps g valid after EraseAt drops it from the list. An
  // index outside the list, negative included, makes at() throw before anything changes.
  Unit give = units_give.at(static_cast<size_t>(unit));
  auto& g = NeedUnit(give);
  auto& t = FindOrAppend(units_take, g.clan, g.type);
  t.count += g.count;
  t.count_alive += g.count_alive;
  if (remove_empty) {
    // Erasing shifts later entries down by one, so indexes a caller holds into this list change;
    // the other branch keeps the entry with zero counts and the positions stay.
    EraseAt(units_give, unit);
  } else {
    g.count = 0;
    g.count_alive = 0;
  }
}

void Functions::ReplaceGlobalTypeUnit(Units& units_take, Units& units_give, int unit, bool remove_empty) {
  Unit give = units_give.at(static_cast<size_t>(unit));
  auto& g = NeedUnit(give);
  auto& t = FindOrAppend(units_take, g.clan, g.type);
  // Moves a single unit: a source of 3 with 2 alive becomes 2 with 1 alive. Once no living unit is
  // left, only the total moves.
  t.count += 1;
  g.count -= 1;
  if (g.count_alive > 0) {
    t.count_alive += 1;
    g.count_alive -= 1;
  }
  // Appending to the take list never moves the source, even when both are one list.
  if (remove_empty && g.count < 1) EraseAt(units_give, unit);
}

// Turns one unit of the entry at unit_upgrate into the clan and type of unit, within the same
// list. The source entry stays even at count 0; RemoveEmptyGlobalTypeUnit clears such entries.
void Functions::UpgrateGlobalTypeUnit(Units& units, const Unit& unit, int unit_upgrate) {
  Unit source = units.at(static_cast<size_t>(unit_upgrate));
  auto& s = NeedUnit(source);
  const auto& u = NeedUnit(unit);
  auto& t = FindOrAppend(units, u.clan, u.type);
  t.count += 1;
  s.count -= 1;
  if (s.count_alive >= 1) {
    t.count_alive += 1;
    s.count_alive -= 1;
  }
}

void Functions::RemoveEmptyGlobalTypeUnit(Units& units) {
  std::vector<char> keep;
  keep.reserve(units.size());
  // The marks are complete before the list is touched, so a null entry throws and leaves it
  // unchanged.
  for (const auto& u : units) keep.push_back(NeedUnit(u).count > 0);
  RemoveEmptyWhere(units, keep);
}

// Keeps the order of the remaining entries. The marks are matched by position, so keep needs at
// least as many elements as units.
void Functions::RemoveEmptyWhere(Units& units, const std::vector<char>& keep) {
  Units out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i)
    if (keep[i]) out.push_back(units[i]);
  units = std::move(out);
}
