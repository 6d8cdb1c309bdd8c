#pragma once
// Checked look-ups the profit, business and task routines share. Each throws
// std::out_of_range with the record it missed; the routine logs it and stops.
#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

namespace profit_lookup {

inline int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

template <class T>
T& Need(const std::shared_ptr<T>& p, const char* what) {
  if (!p) throw std::out_of_range(std::string(what) + " holds no record");
  return *p;
}

template <class T>
T& At(const std::vector<std::shared_ptr<T>>& list, long long i, const char* what) {
  if (i < 0 || i >= static_cast<long long>(list.size()) || !list[static_cast<size_t>(i)])
    throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " is not there");
  return *list[static_cast<size_t>(i)];
}

// A random entry of the list.
inline int Pick(const std::vector<int>& list, const char* what) {
  if (list.empty()) throw std::out_of_range(std::string(what) + " is empty");
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

inline ClassClan& ClanAt(const sc_info& info, int c) { return At(info.clan, c, "clan"); }
inline ClassGlobalMapUnit& MapRecord(const sc_info& info, int i) { return At(info.global_unit, i, "map unit"); }
inline const ClassObject& ObjectAt(const sc_info& info, int o) { return At(info.objects, o, "object"); }
inline const ClassBuisneseCreate& Kind(const sc_info& info, int type) {
  return At(info.buisnese_create, type, "business kind");
}
inline const ClassGlobalUnit& UnitType(const sc_info& info, const ClassGlobalTypeUnit& entry) {
  return At(ClanAt(info, entry.clan).units, entry.type, ("unit type of clan " + std::to_string(entry.clan)).c_str());
}

// The player's army record: the bound map unit's, else the database's entry 0.
inline std::shared_ptr<ClassGlobalMapUnit> PlayerArmy(const sc_global_game& g) {
  if (g.script_unit && g.script_unit->global_unit) return g.script_unit->global_unit;
  return g.player_global_unit;
}

// Whether the place's clan is at war with clan `own`.
inline bool AtWar(const sc_info& info, int own, const sc_global_unit& place) {
  return place.global_unit && info.GetClanWar(own, place.global_unit->clan);
}

// Row `row` of a text table of the map's language.
inline std::string Text(const sc_global_game& g, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  if (!g.language) throw std::out_of_range("no \"Language\" for the texts");
  return g.language->GetText((*g.language).*table, row);
}

}  // namespace profit_lookup
