// Small questions about clan relations, the difficulty, the make-up of armies, the baggage,
// and what becomes of the wounded and the horses after a fight.
#include <algorithm>
#include <cmath>

#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace {

// The soldier dies when the draw 0..99 beats the healer's half score plus 30.
bool Dies(int care) {
  // With care 0 the limit is 30, so 69 of the 100 draws kill. With care 100 it is 80 and 19 draws
  // kill, and from 138 upwards the limit reaches 99 and nobody dies.
  return eng::Mathf::TruncOrZero(static_cast<float>(care) * 0.5f) + 30 < eng::Random::Range(0, 100);
}

}  // namespace

// The first clan's row holds, at the second clan's position, an index into the mod's list of
// relations. Each step is checked for range and null, so bad indexes give a null record instead of
// an exception.
std::shared_ptr<ClassClanRespect> sc_info::GetRespectRecord(int clan1, int clan2) const {
  if (!current_mod || clan1 < 0 || clan2 < 0 || static_cast<size_t>(clan1) >= clan.size()) return nullptr;
  const auto& c = clan[static_cast<size_t>(clan1)];
  if (!c || static_cast<size_t>(clan2) >= c->respect_clan.size()) return nullptr;
  int index = c->respect_clan[static_cast<size_t>(clan2)];
  const auto& list = current_mod->clan_respect;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  const auto& r = list[static_cast<size_t>(index)];
  if (!r) return nullptr;
  // An unset entry is 0 too, so the record must really be about these two clans.
  int a = static_cast<int>(r->clan1), b = static_cast<int>(r->clan2);
  // One record serves both directions, so the pair is accepted in either order.
  if ((a == clan1 && b == clan2) || (a == clan2 && b == clan1)) return r;
  return nullptr;
}

bool sc_info::GetClanWar(int clan1, int clan2) const { return GetClanRespect(clan1, clan2) == -1; }

bool sc_info::GetClanUnion(int clan1, int clan2) const { return GetClanRespect(clan1, clan2) == 1; }

int sc_info::GetClanRespect(int clan1, int clan2) const {
  auto r = GetRespectRecord(clan1, clan2);
  // A pair without a record counts as at peace, so callers need no special case for clans that
  // have no relation.
  return r ? static_cast<int>(r->state) : static_cast<int>(EnumClanRespectType::Peace);
}

// One army of a clan at war with the given clan is enough. Empty references are skipped, and an
// empty list gives false.
bool sc_info::GetClanWarGlobalUnits(const std::vector<eng::Ref<sc_global_unit>>& units, int clan_index) const {
  for (auto& u : units)
    if (u && u->global_unit && GetClanWar(u->global_unit->clan, clan_index)) return true;
  return false;
}

std::shared_ptr<ClassDifficulty> sc_info::GetDifficultyClass() const {
  return difficulties.at(static_cast<size_t>(difficulty));
}

// The character flag is read from the clan's type record, not from the unit in the list. The
// result shares its units with the input, so a change to one shows in both.
sc_info::List<ClassGlobalUnit> sc_info::GetSoldiers(const List<ClassGlobalUnit>& units) const {
  List<ClassGlobalUnit> out;
  for (auto& u : units)
    if (u && !records::Need(GetClanUnit(u->clan, u->type), "unit type").character) out.push_back(u);
  return out;
}

sc_info::List<ClassGlobalUnit> sc_info::GetCharacters(const List<ClassGlobalUnit>& units) const {
  List<ClassGlobalUnit> out;
  for (auto& u : units)
    if (u && records::Need(GetClanUnit(u->clan, u->type), "unit type").character) out.push_back(u);
  return out;
}

// Hero is a separate flag from character, so a unit can appear in this list and in that of
// GetCharacters.
sc_info::List<ClassGlobalUnit> sc_info::GetHeroes(const List<ClassGlobalUnit>& units) const {
  List<ClassGlobalUnit> out;
  for (auto& u : units)
    if (u && records::Need(GetClanUnit(u->clan, u->type), "unit type").hero) out.push_back(u);
  return out;
}

int sc_info::ColculateCharacters(const std::shared_ptr<ClassGlobalMapUnit>& army) const {
  ClassGlobalMapUnit& a = records::Need(army, "army");
  int n = 0;
  for (auto& e : a.unit)
    if (e && records::Need(GetClanUnit(*e), "unit type").character) ++n;
  // The count is also stored in the army, although the method is const. It counts entries and not
  // men, so an entry of several adds one.
  a.character_counts = n;
  return n;
}

bool sc_info::CheckSiegeWeapon() const {
  const auto& kind = records::Need(inventory.at(static_cast<size_t>(EnumInventoryType::SiegeWeapons)), "inventory");
  for (auto& i : kind.item)
    if (i && records::Need(objects.at(static_cast<size_t>(i->index)), "object").global_type ==
                 EnumObjectConditionGlobalType::SiegeWeapons)
      return true;
  return false;
}

// Takes one man out of the entry and files the entry under the dead or the wounded of the given
// side. True means that he died. An entry that loses several men is listed once for each.
bool sc_info::KillTypeUnit(const std::shared_ptr<ClassGlobalMapUnit>& army,
                           const std::shared_ptr<ClassGlobalTypeUnit>& entry,
                           const std::shared_ptr<ClassAutoFightUnit>& loss, int side) const {
  const ClassGlobalMapUnit& a = records::Need(army, "army");
  ClassGlobalTypeUnit& e = records::Need(entry, "army entry");
  ClassAutoFightUnit& l = records::Need(loss, "loss");
  ClassGlobalUnit& u = records::Need(GetClanUnit(e), "unit type");
  // Characters skip the draw altogether, so they can only be wounded here.
  if (!u.character && Dies(a.surgery)) {
    e.AddCount(-1);
    (side != 0 ? l.unit_1 : l.unit_0).push_back(entry);
    return true;
  }
  if (u.hero) {
    // The army's surgery sets the share of health_restore that is left: 0.2 without any, and half
    // at surgery 50. The result is written back to health_restore too, so the next wound starts
    // from the lower value, as in 80, 40, 20.
    int h =
        eng::Mathf::TruncOrZero((static_cast<float>(a.surgery) * 0.006f + 0.2f) * static_cast<float>(u.health_restore));
    u.health = u.health_restore = h;
  }
  // A wounded man leaves the living, but this path does not lower count, so the entry's name
  // changes from "(5)" to "(4/5)". The lower bound keeps a repeated call from going below zero.
  e.count_alive = std::max(0, e.count_alive - 1);
  (side != 0 ? l.wounded_unit_1 : l.wounded_unit_0).push_back(entry);
  return false;
}

bool sc_info::KillHorse(const std::shared_ptr<ClassGlobalUnit>& unit,
                        const std::shared_ptr<ClassGlobalMapUnit>& army) const {
  ClassGlobalUnit& u = records::Need(unit, "unit");
  const ClassGlobalMapUnit& a = records::Need(army, "army");
  ClassInventoryItem& horse = records::Need(u.item.at(static_cast<size_t>(EnumObjectType::Horses)), "horse slot");
  // The horse draws with the same odds as a soldier, but with veterinary as the care. On death the
  // slot is set to item index 0.
  if (Dies(a.veterinary)) {
    u.SetItemIndex(static_cast<int>(EnumObjectType::Horses), 0);
    return true;
  }
  // A horse that survives is left with health 10, whatever it had before the fight.
  horse.health = 10;
  return false;
}
