// sc_info: the map armies file (every map unit's soldiers and place), the map objects made
// from it, and the battle's and town's edits of the saved armies.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_point_radius.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"
#include "engine/io/settings.h"
#include "language/sc_language.h"

namespace {

using Stack = std::shared_ptr<ClassGlobalTypeUnit>;
using MapUnit = std::shared_ptr<ClassGlobalMapUnit>;

// The one name under which the slot's document is opened, tested and written here, so that loads,
// edits and saves all meet the same data.
constexpr const char* kFile = "SUNITS";
constexpr int kArmy = static_cast<int>(EnumGlobalUnitType::Character);
// The number of towers CheckUnitsFile reads ahead into UnitsRead. A record with a longer tower
// list gets the rest straight from the element in TakeXmlUnit.
constexpr int kTowers = 4;
constexpr int kDialogParams = 6;  // values of EnumDialogParam
constexpr int kNoDialogClan = 15;  // content: the clan that gets fresh dialogue and fewer goods

// One string built, not two: the loads name every map unit's stacks and towers.
std::string N(const char* prefix, int i) {
  std::string out(prefix);
  // Sixteen characters hold any 32-bit int, whose longest form is a sign and ten digits, so
  // to_chars cannot run out of room. It writes no terminator, which is why the text is appended as
  // a pointer range. N("cl_", 12) gives "cl_12".
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
  return out;
}

// The address part of the old keys: "0_0_0".
std::string Address(const ClassGlobalMapUnit& u) {
  // Built from the index_ numbers and not from the clan field: loading and CreateUnits can change
  // the clan, and a key made from it would no longer find what was stored for the unit.
  return std::to_string(u.index_clan) + "_" + std::to_string(u.index_type) + "_" + std::to_string(u.index_unit);
}
// StackKey("sc", "0_0_0", 2) gives "sc0_0_0_2". The towers of the older form use the same pattern,
// and an empty name gives the bare address for messages.
std::string StackKey(const char* name, const std::string& a, int i) { return name + a + "_" + std::to_string(i); }

pugi::xml_node UnitNode(pugi::xml_node root, int clan, int group, int unit) {
  // A missing level needs no test: in pugixml, child() of an empty node is an empty node, so the
  // caller checks the result once. Where a name occurs twice, the first element is taken, and the
  // index in UnitsRead is built to agree with that.
  return root.child(N("cl_", clan).c_str()).child(N("ut_", group).c_str()).child(N("u_", unit).c_str());
}

// The map armies file's values, read by CheckUnitsFile for LoadUnits and CreateUnits.
struct UnitsRead {
  struct Stack {
    int clan, type, count, experience;
    // Empty when the attribute is absent. TakeXmlUnit then fills in the defaults: as many alive as
    // the count, and the lord flag from the unit type's character flag.
    std::optional<int> alive, lord;
  };
  struct Unit {
    // A handle into the source's document, not a copy, so it can be used only while that document
    // lives. It serves the towers past kTowers.
    pugi::xml_node node;
    eng::Vector3 position;
    int clan, king, recruit, squad, gate, gate_weapon, start_loss;
    std::optional<int> ignore_unit;
    // Each unit owns a run of the shared list, kept as start and length. Positions stay right
    // while the list grows during the check, where pointers into it would not.
    size_t dialog_at, dialog_count;  // in `dialog`
    size_t stacks_at, stacks_count;  // in `stacks`
    std::optional<int> tower[kTowers];
  };
  using Address = std::array<long long, 3>;  // clan, group, unit of the element names

  // Holds each unit element that was checked, repeated names included. The `at` list below tells
  // which of them a reader may reach.
  std::vector<Unit> units;
  std::vector<std::pair<long long, int>> dialog;  // k of "d<k>", value
  std::vector<Stack> stacks;
  // The units UnitNode finds by their numbers (the first of each name), sorted.
  std::vector<std::pair<Address, size_t>> at;

  // Binary search, so `at` must already be sorted and free of repeats, which is the last thing
  // CheckUnitsFile does. The result points into `units` and would dangle if that vector grew
  // afterwards.
  const Unit* Find(int clan, int group, int unit) const {
    const Address a{clan, group, unit};
    auto it = std::lower_bound(at.begin(), at.end(), a, [](const auto& e, const Address& k) { return e.first < k; });
    // lower_bound stops at the first address not less than the one asked for, which may be another
    // unit's, so equality is tested before the entry is used.
    return it != at.end() && it->first == a ? &units[it->second] : nullptr;
  }
};

// Sets an attribute in place (the edits keep the element's attribute order), or appends it.
void Put(pugi::xml_node node, const char* name, long long value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(eng::FormatInt(value).c_str());
}

// A stack's six values, in the file's attribute order (set in place by the edits).
void PutStack(pugi::xml_node e, const ClassGlobalTypeUnit& st) {
  Put(e, "cl", st.clan);
  Put(e, "ty", st.type);
  Put(e, "co", st.count);
  Put(e, "al", st.count_alive);
  Put(e, "ex", st.experience);
  // Written as exactly 1 or 0, because both readers take 1 as true and any other number as false.
  Put(e, "l", st.lord ? 1 : 0);
}

// The same under the older stored-settings keys of stack i of the army at address a.
void PutOldStack(int slot, const std::string& a, int i, const ClassGlobalTypeUnit& st) {
  save_slot::OldSetInt(slot, StackKey("sc", a, i), st.clan);
  save_slot::OldSetInt(slot, StackKey("st", a, i), st.type);
  save_slot::OldSetInt(slot, StackKey("sl", a, i), st.count);
  save_slot::OldSetInt(slot, StackKey("sal", a, i), st.count_alive);
  save_slot::OldSetInt(slot, StackKey("se", a, i), st.experience);
  save_slot::OldSetInt(slot, StackKey("slo", a, i), st.lord ? 1 : 0);
}

// A newly hired soldier or hero: one, unwounded, without experience.
ClassGlobalTypeUnit Hired(int clan, int type) {
  ClassGlobalTypeUnit st;
  st.clan = clan;
  st.type = type;
  st.count = st.count_alive = 1;
  st.experience = 0;
  st.lord = false;
  return st;
}

// Returns nullptr for a clan or type out of range and for an empty place in either list, so
// callers also use it to test numbers that come from storage.
const ClassGlobalUnit* FindUnitType(const sc_info& in, int clan, int type) {
  // The tests run in this order because each one protects the next: a negative number cast to
  // size_t would become a huge index, and the subscript comes last.
  if (clan < 0 || clan >= static_cast<int>(in.clan.size()) || !in.clan[static_cast<size_t>(clan)]) return nullptr;
  const auto& units = in.clan[static_cast<size_t>(clan)]->units;
  if (type < 0 || type >= static_cast<int>(units.size())) return nullptr;
  return units[static_cast<size_t>(type)].get();
}

bool ClanExists(const sc_info& in, int clan) {
  return clan >= 0 && clan < static_cast<int>(in.clan.size()) && in.clan[static_cast<size_t>(clan)];
}

// A character that is neither the player nor a hero (a lord): it only ever stands in an
// army as its commander.
bool IsForeignCharacter(const sc_info& in, const ClassGlobalTypeUnit& s) {
  // A stack whose type cannot be found counts as not foreign, so the erase_if calls that use this
  // leave it in the army.
  const ClassGlobalUnit* t = FindUnitType(in, s.clan, s.type);
  return t && t->character && !t->player && !t->hero;
}

// The army's squad make-up, or nullptr (logged) when its squad does not name one.
const ClassSquadType* SquadMakeUp(const sc_info& in, const ClassGlobalMapUnit& u) {
  // The make-up comes from old_clan, not from the present clan, so a unit that changed hands keeps
  // the squad of its native clan. That clan's squad_type_index picks the set, and the unit's squad
  // picks the entry in it.
  const ClassClan* c = ClanExists(in, u.old_clan) ? in.clan[static_cast<size_t>(u.old_clan)].get() : nullptr;
  const ClassClanSquadType* set = nullptr;
  if (c && c->squad_type_index >= 0 && c->squad_type_index < static_cast<int>(in.squad_type.size()))
    set = in.squad_type[static_cast<size_t>(c->squad_type_index)].get();
  // A squad still at -1, the value SetUpNew takes as not yet drawn, also ends here with the
  // warning.
  if (!set || u.squad < 0 || u.squad >= static_cast<int>(set->squad.size()) ||
      !set->squad[static_cast<size_t>(u.squad)]) {
    eng::LogWarning("Info: map unit " + std::to_string(u.index) + " has no squad make-up (squad " +
                    std::to_string(u.squad) + ")");
    return nullptr;
  }
  return set->squad[static_cast<size_t>(u.squad)].get();
}

// New soldiers of a new record: about mid soldiers split by the make-up's shares. The steps
// stay in single-precision floats whatever mid is: mid 0 makes every base procent / inf = 0,
// so each share gives 0 or 1 soldiers (the redraw); below 0 a base of -1/0.7 or lower
// draws -1 or less and gives none.
void GenerateSoldiers(const sc_info& in, ClassGlobalMapUnit& u) {
  // With shares 50, 30 and 20 and bounds 40 and 60, mid is 50 and per is 100 / 50 = 2. The first
  // share then has a base of 50 / 2 = 25 and is drawn between 17.5 and 32.5.
  const ClassSquadType* make_up = SquadMakeUp(in, u);
  if (!make_up) return;
  // Needs no test of its own: SquadMakeUp returns a make-up only when the clan old_clan exists.
  const ClassClan& c = *in.clan[static_cast<size_t>(u.old_clan)];
  float sum = 0;
  for (const auto& e : make_up->squad)
    if (e) sum += static_cast<float>(e->procent);
  // Halved toward zero in 64 bits: the bounds' difference may not fit an int, the middle does.
  const int mid = static_cast<int>(u.min_units + (static_cast<long long>(u.max_units) - u.min_units) / 2);
  const float per = sum / static_cast<float>(mid);
  for (const auto& e : make_up->squad) {
    if (!e) continue;
    const float base = static_cast<float>(e->procent) / per;
    // Each share is drawn on its own, so the total is not held to the unit's bounds. Around a mid
    // of 50 it can run from about 35 to 65.
    const float drawn = eng::Random::Range(base * 0.7f, base * 1.3f);
    const size_t kind = static_cast<size_t>(e->unit);
    const ClassGlobalUnit* t =
        kind < c.soldier_type.size() ? FindUnitType(in, u.old_clan, c.soldier_type[kind]) : nullptr;
    if (!t) {
      eng::LogWarning("Info: clan " + std::to_string(u.old_clan) + " has no unit of squad type " +
                      std::to_string(static_cast<int>(e->unit)));
      continue;
    }
    // Shares summing to 0 leave 0/0 (NaN) or x/0 (an infinity) here: such a count has no
    // whole part, so the share gives no stack and is not redrawn (casting it to int would be
    // undefined). Finite counts past the int range are held at its ends.
    if (!std::isfinite(drawn)) continue;
    int n = eng::Mathf::SaturateToInt(drawn);
    auto s = std::make_shared<ClassGlobalTypeUnit>();
    s->clan = u.old_clan;
    s->type = c.soldier_type[kind];
    s->experience = 0;
    s->experience_max = 100 * t->level;
    // The integer Range leaves out its upper bound, so this gives 0 or 1. Small shares thus still
    // have an even chance of one soldier.
    if (n == 0) n = eng::Random::Range(0, 2);
    s->count = s->count_alive = n;
    // Zero and negative counts are dropped here, so generation leaves no empty stacks in the army.
    if (n >= 1) u.unit.push_back(std::move(s));
  }
}

// A uniformly drawn entry of the list; `keep` when the list is empty.
int Pick(const std::vector<int>& list, int keep) {
  // Range(0, size) can be used as an index because the upper bound is left out. An empty list
  // would have no valid index, hence the early return.
  if (list.empty()) return keep;
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// The read stacks become the record's list; an army's first lord stack is its commander.
void TakeStacks(sc_info& in, const MapUnit& u, std::vector<Stack>& read) {
  // Whatever the content gave the record goes first, since the saved stacks replace that list and
  // do not add to it.
  u->unit.clear();
  bool lord_read = false;
  for (auto& s : read) {
    // The commander object the record already has takes the place of the first lord stack, and the
    // values read for that stack are dropped. Later lord stacks are kept as read, and so is the
    // first one when the record has no commander.
    if (u->type == kArmy && s->lord && !lord_read) {
      lord_read = true;
      if (u->commander) {
        u->unit.push_back(u->commander);
        continue;
      }
    }
    u->unit.push_back(std::move(s));
  }
  // An army saved without a lord stack gets its commander made now. This comes after the loop
  // because the clear above would otherwise remove him again.
  if (u->type == kArmy && !lord_read) in.CreateLord(u);
}

void TakeXmlUnit(const sc_info& in, const save_slot::Source& s, const UnitsRead& r, const UnitsRead::Unit& x,
                 ClassGlobalMapUnit& u, std::vector<Stack>& read) {
  // Plain values go directly into the record, while the stacks are only collected in `read`:
  // TakeStacks must first decide which of them is the commander.
  u.clan = x.clan;
  u.king = x.king;
  u.recruit = x.recruit;
  u.squad = x.squad;
  u.gate = x.gate;
  u.gate_weapon = x.gate_weapon;
  u.start_loss = x.start_loss;
  // A file without this attribute leaves the record's own value standing.
  if (x.ignore_unit) u.ignore_unit = *x.ignore_unit;
  for (size_t d = x.dialog_at; d < x.dialog_at + x.dialog_count; ++d) {
    const auto [k, v] = r.dialog[d];
    // The list's size is settled before this call and is not changed here. With six entries, "d5"
    // is stored and "d7" is passed over.
    if (k >= 0 && static_cast<size_t>(k) < u.dialog.size()) u.dialog[static_cast<size_t>(k)] = v;
  }
  for (size_t i = x.stacks_at; i < x.stacks_at + x.stacks_count; ++i) {
    const UnitsRead::Stack& e = r.stacks[i];
    auto st = std::make_shared<ClassGlobalTypeUnit>();
    st->clan = e.clan;
    st->type = e.type;
    st->count = e.count;
    st->experience = e.experience;
    st->count_alive = e.alive.value_or(st->count);
    // The result of GetClanUnit is used without a test because CheckUnitsFile has already refused
    // any stack whose clan and type name no unit type.
    st->lord = e.lord ? *e.lord == 1 : in.GetClanUnit(st->clan, st->type)->character;
    read.push_back(std::move(st));
  }
  for (size_t i = 0; i < u.tower.size(); ++i) {
    if (i < static_cast<size_t>(kTowers)) {
      // A tower element missing from the file leaves the record's tower as it was.
      if (x.tower[i]) u.tower[i] = *x.tower[i];
    } else if (pugi::xml_node t = save_slot::Find(s, x.node, N("t_", static_cast<int>(i)))) {
      u.tower[i] = save_slot::TextInt(s, t);  // past what the check reads
    }
  }
}

// The values the check read, read again when they are not there.
const UnitsRead& UnitsOf(const sc_info& in, const save_slot::Source& s) {
  // Valid for the Xml form alone: for the older form CheckUnitsFile stages nothing, and the
  // dereference below would have no object. Both callers test the form first.
  if (!save_slot::Staged<UnitsRead>(s)) in.CheckUnitsFile(s);
  return *save_slot::Staged<UnitsRead>(s);
}

void ReadOldUnit(const sc_info& in, int slot, ClassGlobalMapUnit& u, std::vector<Stack>& read) {
  // The caller has already found the "uc" key of this address, which marks a stored unit. The
  // count and type numbers used below are the ones CheckOldUnits tests.
  const std::string a = Address(u);
  u.clan = save_slot::OldInt(slot, "uc" + a);
  u.king = save_slot::OldInt(slot, "uk" + a);
  u.recruit = save_slot::OldInt(slot, "ur" + a);
  u.squad = save_slot::OldInt(slot, "us" + a);
  u.start_loss = save_slot::OldInt(slot, "usl" + a);
  u.ignore_unit = save_slot::OldInt(slot, "uiu" + a);
  for (size_t i = 0; i < u.dialog.size(); ++i)
    u.dialog[i] = save_slot::OldInt(slot, "gu" + a + "d" + std::to_string(i));
  const int count = save_slot::OldInt(slot, "ul" + a);
  for (int i = 0; i < count; ++i) {
    auto st = std::make_shared<ClassGlobalTypeUnit>();
    st->clan = save_slot::OldInt(slot, StackKey("sc", a, i));
    st->type = save_slot::OldInt(slot, StackKey("st", a, i));
    st->count = save_slot::OldInt(slot, StackKey("sl", a, i));
    st->count_alive = save_slot::OldInt(slot, StackKey("sal", a, i), st->count);
    st->experience = save_slot::OldInt(slot, StackKey("se", a, i));
    const std::string lord = StackKey("slo", a, i);
    // The key's presence is asked first because a stored 0 and a missing key differ: 0 means no
    // lord, while a missing key leaves it to the unit type's character flag.
    st->lord = save_slot::OldHas(slot, lord) ? save_slot::OldInt(slot, lord) == 1
                                             : in.GetClanUnit(st->clan, st->type)->character;
    read.push_back(std::move(st));
  }
  // Armies have no gate or tower keys in this form. SaveUnits writes them under the same
  // condition.
  if (u.type != kArmy) {
    u.gate = save_slot::OldInt(slot, "ug" + a);
    u.gate_weapon = save_slot::OldInt(slot, "ugw" + a);
    for (size_t i = 0; i < u.tower.size(); ++i)
      u.tower[i] = save_slot::OldInt(slot, StackKey("ut", a, static_cast<int>(i)));
  }
}

// The stored settings carry no check of their own: the clan and unit-type numbers a load
// would index with are tested here, before anything changes. Empty when all are usable.
std::string CheckOldUnits(const sc_info& in, int slot) {
  // Walks the same clans, groups and records as LoadUnits, so each stored unit that will be read
  // is tested. The text returned becomes the message of the SlotDamaged error in CheckUnitsFile.
  for (int c : in.current_mod->all_clans) {
    if (!ClanExists(in, c)) return "clan " + std::to_string(c) + " of the era does not exist";
    for (const auto& list : in.clan[static_cast<size_t>(c)]->global_unit) {
      if (!list) continue;
      for (const auto& u : list->global_unit) {
        if (!u) continue;
        const std::string a = Address(*u);
        // A record without this key was not stored. LoadUnits sets it up as new and reads none of
        // its other keys, so there is nothing to test.
        if (!save_slot::OldHas(slot, "uc" + a)) continue;
        if (!ClanExists(in, save_slot::OldInt(slot, "uc" + a))) return "uc" + a + " names no clan";
        const int count = save_slot::OldInt(slot, "ul" + a);
        // The upper limit keeps a damaged number from driving the loop below through a vast range
        // of keys.
        if (count < 0 || count > save_slot::kMaxOldListCount)
          return "ul" + a + " is " + std::to_string(count) + ", no count of stacks";
        for (int i = 0; i < count; ++i) {
          if (!FindUnitType(in, save_slot::OldInt(slot, StackKey("sc", a, i)),
                            save_slot::OldInt(slot, StackKey("st", a, i))))
            return "stack " + StackKey("", a, i) + " names no unit type";
          // The units file refuses negative counts: written from here, the slot would not load again.
          const int soldiers = save_slot::OldInt(slot, StackKey("sl", a, i));
          // The alive count falls back to the soldier count, just as ReadOldUnit does, so what is
          // tested is the value that will be loaded.
          if (soldiers < 0 || save_slot::OldInt(slot, StackKey("sal", a, i), soldiers) < 0)
            return "stack " + StackKey("", a, i) + " has a negative soldier count";
        }
      }
    }
  }
  return {};
}

void SetUpNew(sc_info& in, const MapUnit& up, bool soldiers) {
  // Runs for records with no saved values. The squad has to be settled before the end of the
  // function, where GenerateSoldiers looks up the make-up through it.
  ClassGlobalMapUnit& u = *up;
  u.start_loss = -1;
  const ClassClan& c = *in.clan.at(static_cast<size_t>(u.old_clan));
  switch (static_cast<EnumGlobalUnitType>(u.type)) {
    case EnumGlobalUnitType::Character:
      // A squad set by the content is kept; -1 asks for a draw from the list for king 1, for king
      // 2 or for all others. If that list is empty the squad stays -1.
      if (u.squad == -1)
        u.squad = Pick(u.king == 1 ? c.squad_type_king : u.king == 2 ? c.squad_type_warlord : c.squad_type_all, -1);
      // The commander goes before the stacks the content gave the army. Already at the
      // head, he was put there by an earlier load of this scene.
      if (!up->commander || u.unit.empty() || u.unit.front() != up->commander) in.CreateLord(up);
      break;
    case EnumGlobalUnitType::TownCastle:
      // Levels 2 and 4 draw from different lists, and other levels keep the squad they have.
      // Unlike for armies, the draw happens even when a squad was already set, and an empty list
      // leaves it alone.
      if (u.type_level == 2) u.squad = Pick(c.squad_type_castle, u.squad);
      if (u.type_level == 4) u.squad = Pick(c.squad_type_town, u.squad);
      break;
    case EnumGlobalUnitType::Village:
      u.squad = Pick(c.squad_type_village, u.squad);
      break;
    case EnumGlobalUnitType::Port:
      u.squad = Pick(c.squad_type_castle, u.squad);
      break;
  }
  // LoadUnits passes false for the first clan of the era, so its new units get no generated
  // soldiers.
  if (soldiers && u.attack) GenerateSoldiers(in, u);
}

void ClearClanLists(ClassClan& c) {
  // LoadUnits fills these lists again by appending, so a second load without this would enter each
  // map unit twice.
  c.unit.clear();
  c.building.clear();
  c.native_buildings.clear();
  for (auto& l : c.native_unit) {
    // Missing lists are created here because LoadUnits appends through them without a null test.
    if (!l) l = std::make_shared<ClassListInt>();
    l->value.clear();
  }
}

eng::Vector3 PointPosition(const ClassGlobalMapUnit& u) {
  return u.transform_point ? u.transform_point->position() : eng::Vector3();
}

// A random building's point of the clan; false when the clan has none.
bool BuildingPoint(const sc_info& in, int clan, eng::Vector3& out) {
  // On false `out` is left untouched, which lets CreateUnits try one clan, then another, and keep
  // its default if both fail. The clan's building list must already have been filled by LoadUnits.
  if (!ClanExists(in, clan)) return false;
  const auto& list = in.clan[static_cast<size_t>(clan)]->building;
  if (list.empty()) return false;
  const int b = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
  out = PointPosition(*in.global_unit.at(static_cast<size_t>(b)));
  return true;
}

void AddGoods(sc_global_unit& unit, int object) {
  unit.inventory.push_back(Functions::AddInvetoryItem(object, -1, -1));
}

void StartingGoods(const ClassGlobalMapUnit& u, sc_global_unit& unit) {
  // True for both marked kinds, king 1 and king 2.
  const bool king = u.king > 0;
  // One unit in three passes the draw, and a marked unit passes whatever is drawn. Units of
  // kNoDialogClan skip the whole block, marked ones included.
  if (u.clan != kNoDialogClan && (eng::Random::Range(0, 3) == 0 || king)) {
    // Upper bounds are left out: 5 to 14 pieces for a marked unit, 2 to 4 for the others. Each
    // piece is drawn separately as object 91 or 92.
    int n = king ? eng::Random::Range(5, 15) : eng::Random::Range(2, 5);
    for (int i = 0; i < n; ++i) AddGoods(unit, 91 + eng::Random::Range(0, 2));
    if (eng::Random::Range(0, 3) == 0 || king) {
      n = king ? eng::Random::Range(5, 15) : eng::Random::Range(1, 5);
      for (int i = 0; i < n; ++i) AddGoods(unit, 87);
    }
  }
  // Given to all units that get here: 0 or 1 piece in kNoDialogClan and 1 to 4 elsewhere, each of
  // them object 84, 85 or 86.
  const int n = u.clan == kNoDialogClan ? eng::Random::Range(0, 2) : eng::Random::Range(1, 5);
  for (int i = 0; i < n; ++i) AddGoods(unit, 84 + eng::Random::Range(0, 3));
}

eng::Transform* UnitTransform(const sc_info& in, const ClassGlobalMapUnit& u, size_t p) {
  // The unit's own object comes first. The list is the fallback and fits only when p is the
  // record's position in global_unit. With neither, the result is nullptr and the caller has to
  // cope.
  if (u.script_unit) return u.script_unit->transform();
  if (p < in.global_unit_transform.size()) return in.global_unit_transform[p].get();
  return nullptr;
}

// The place the slot last saved for an army whose live position is no longer finite; the
// file is read only when that happens.
class LastSaved {
 public:
  // Keeps a reference to the sc_info, so it must not outlive it. SaveUnits makes one for the
  // length of a single save.
  explicit LastSaved(const sc_info& in) : in_(in) {}
  eng::Vector3 Position(const ClassGlobalMapUnit& u) {
    if (!opened_) {
      // Set before the attempt, so a file that cannot be opened is tried once and not again for
      // each further army.
      opened_ = true;
      try {
        save_slot::Open(s_, kFile, in_.save_index, in_.load_old_type);
      } catch (const save_slot::SlotDamaged&) {
        // With this form the lookup below is skipped, so a damaged file gives the default position
        // instead of stopping the save.
        s_.form = save_slot::Form::New;
      }
    }
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    eng::Vector3 p;
    if (s_.form == save_slot::Form::Xml) {
      pugi::xml_node node = UnitNode(s_.root, u.index_clan, u.index_type, u.index_unit);
      for (int i = 0; i < 3 && node; ++i) {
        // Each axis has its own try, so one bad number does not cost the other two.
        try {
          p[i] = save_slot::OptFloat(s_, node, kAxes[i]).value_or(0);
        } catch (const save_slot::SlotDamaged&) {
          // not a finite number there either: the default stays
        }
      }
    }
    return p;
  }

 private:
  const sc_info& in_;
  bool opened_ = false;
  save_slot::Source s_;
};


// ---- the player's saved army, for the edits ----

struct SavedArmy {
  // Owns the document that `node` points into, so the two must stay together: the node is of no
  // use once the source is gone.
  save_slot::Source s;
  pugi::xml_node node;  // Xml: root/cl_0/ut_0/u_0
  std::string a;        // Old: the address part "0_0_0"
  bool found = false;
};

bool OpenPlayerArmy(sc_info& in, SavedArmy& army) {
  // True is returned only when the player's army was found with a usable stack count. The
  // functions that follow rely on this and do not test it again.
  if (!in.OpenSlotFile(army.s, kFile, false)) return false;
  if (army.s.form == save_slot::Form::Xml) {
    army.node = UnitNode(army.s.root, 0, 0, 0);
    army.found = static_cast<bool>(army.node);
  } else {
    army.a = "0_0_0";
    army.found = save_slot::OldHas(in.save_index, "uc" + army.a);
    const int count = save_slot::OldInt(in.save_index, "ul" + army.a);
    // Tested before anything loops over the count or writes at that number: PlayerStacks would run
    // through it and AppendStack would use it as the next stack's number.
    if (army.found && (count < 0 || count > save_slot::kMaxOldListCount)) {
      eng::LogError("Info: the stored army of the player has " + std::to_string(count) + " stacks; nothing changed");
      return false;
    }
  }
  if (!army.found) eng::LogWarning("Info: the saved file holds no army of the player; nothing changed");
  return army.found;
}

// One saved stack of the player's army, whichever form.
struct SavedStack {
  int clan, type, count;
};

std::vector<SavedStack> PlayerStacks(const sc_info& in, const SavedArmy& army) {
  // Places in the result equal the stack numbers in storage, which AddSolder uses to get back to
  // the stack it must raise.
  std::vector<SavedStack> out;
  if (army.s.form == save_slot::Form::Xml) {
    const int n = save_slot::Int(army.s, army.node, "co");
    // The loop ends at "co", so elements that a battle left behind with higher numbers are not
    // taken for stacks.
    for (int i = 0; i < n; ++i) {
      pugi::xml_node e = save_slot::Child(army.s, army.node, N("s_", i));
      out.push_back(
          {save_slot::Int(army.s, e, "cl"), save_slot::Int(army.s, e, "ty"), save_slot::Int(army.s, e, "co")});
    }
  } else {
    const int n = save_slot::OldInt(in.save_index, "ul" + army.a);
    for (int i = 0; i < n; ++i)
      out.push_back({save_slot::OldInt(in.save_index, StackKey("sc", army.a, i)),
                     save_slot::OldInt(in.save_index, StackKey("st", army.a, i)),
                     save_slot::OldInt(in.save_index, StackKey("sl", army.a, i))});
  }
  return out;
}

// Appends one new soldier of the type as the army's next stack.
void AppendStack(sc_info& in, SavedArmy& army, int clan, int type) {
  if (army.s.form == save_slot::Form::Xml) {
    // The old count is also the new stack's number: with s_0 to s_2 present "co" is 3, so the
    // soldier becomes s_3 and "co" becomes 4.
    const int count = save_slot::Int(army.s, army.node, "co");
    const std::string name = N("s_", count);
    // A battle may have left a stale element of this name past "co": it is replaced.
    pugi::xml_node e = army.node.child(name.c_str());
    if (e) {
      // Emptied rather than only overwritten, since PutStack sets six attributes and would leave
      // any others in place.
      e.remove_attributes();
      e.remove_children();
      for (pugi::xml_node extra = e.next_sibling(name.c_str()); extra;) {
        // The next element is fetched before the removal, because a removed node can no longer
        // lead to its siblings.
        pugi::xml_node next = extra.next_sibling(name.c_str());
        army.node.remove_child(extra);
        extra = next;
      }
    } else {
      e = save_slot::AddChild(army.node, name);
    }
    PutStack(e, Hired(clan, type));
    Put(army.node, "co", count + 1);
    save_slot::DropIndex(army.s);  // the army's children changed under it
  } else {
    const int slot = in.save_index;
    const int count = save_slot::OldInt(slot, "ul" + army.a);
    PutOldStack(slot, army.a, count, Hired(clan, type));
    save_slot::OldSetInt(slot, "ul" + army.a, count + 1);
  }
}

void WriteBack(sc_info& in, const save_slot::Source& s) {
  // Edits of the Xml form live in the document in memory and are lost unless it is written. Those
  // of the older form went to the settings key by key, so there a save of the settings is enough.
  if (s.form == save_slot::Form::Xml)
    in.WriteDocument(kFile, s.doc);
  else
    eng::Settings::Save();
}

}  // namespace

// ---- loading ----

void sc_info::LoadUnits() {
  if (!current_mod) {
    eng::LogError("Info: no era; the map armies are not loaded");
    return;
  }
  save_slot::Source s;
  // The older form was checked with the others before the chain began.
  if (!OpenSlotFile(s, kFile)) return;

  // This pass comes before any saved value is taken: the dialog lists must have their size, and
  // old_clan must be settled while the clan is still the content's.
  for (size_t p = 0; p < global_unit.size(); ++p) {
    ClassGlobalMapUnit& u = *global_unit[p];
    u.index = static_cast<int>(p);
    const float scale = static_cast<float>(current_mod->army_scale) / 100.0f;
    // army_scale is a percentage and fractions are cut off: at 150, a bound of 25 becomes 37.5 and
    // then 37.
    u.max_units = static_cast<int>(save_slot::Trunc(scale * static_cast<float>(u.max_units)));
    u.min_units = static_cast<int>(save_slot::Trunc(scale * static_cast<float>(u.min_units)));
    // An old_clan of 0 counts as not given. It must be copied now, as the saved clan that may
    // overwrite `clan` below can be a later owner.
    if (u.old_clan == 0) u.old_clan = u.clan;
    if (u.type == kArmy && u.old_clan == kNoDialogClan) u.dialog.assign(kDialogParams, 0);
  }

  for (size_t k = 0; k < current_mod->all_clans.size(); ++k) {
    ClassClan& c = *clan.at(static_cast<size_t>(current_mod->all_clans[k]));
    for (size_t g = 0; g < c.global_unit.size(); ++g) {
      if (!c.global_unit[g]) continue;
      const auto& group = c.global_unit[g]->global_unit;
      for (size_t j = 0; j < group.size(); ++j) {
        const MapUnit& u = group[j];
        if (!u) continue;
        std::vector<Stack> read;
        bool saved = false;
        if (s.form == save_slot::Form::Xml) {
          // The clan's index with the group's and the unit's positions are the numbers SaveUnits
          // puts in the element names. Changing one side alone would leave saved units unfound,
          // and they would be set up as new.
          if (const UnitsRead::Unit* x = UnitsOf(*this, s).Find(c.index, static_cast<int>(g), static_cast<int>(j))) {
            TakeXmlUnit(*this, s, UnitsOf(*this, s), *x, *u, read);
            saved = true;
          }
        } else if (s.form == save_slot::Form::Old && save_slot::OldHas(save_index, "uc" + Address(*u))) {
          ReadOldUnit(*this, save_index, *u, read);
          saved = true;
        }
        // Kept as a flag and not judged by whether `read` is empty: a unit saved with no stacks
        // must stay without soldiers instead of getting new ones.
        if (saved)
          TakeStacks(*this, u, read);
        else
          SetUpNew(*this, u, k != 0);
      }
    }
  }

  // The clan lists are rebuilt only now, when all records have their saved clans; filled earlier,
  // they would show the content's ownership.
  for (auto& c : clan)
    if (c) ClearClanLists(*c);
  for (size_t p = 0; p < global_unit.size(); ++p) {
    ClassGlobalMapUnit& u = *global_unit[p];
    const int pi = static_cast<int>(p);
    ClassClan& own = *clan.at(static_cast<size_t>(u.clan));
    // A unit is entered under two clans. A building taken over by another clan is in the new
    // holder's `building` list and in its first clan's `native_buildings`.
    ClassClan& native = *clan.at(static_cast<size_t>(u.old_clan));
    if (u.king == 1) own.king = pi;
    if (u.king == 2) own.warlord = pi;
    std::vector<int> owners = u.owners;
    // The single owner goes in front of a copy, so the record's own list does not grow with each
    // load.
    if (u.owner >= 0) owners.insert(owners.begin(), u.owner);
    for (int o : owners) {
      const ClassClan* ic = ClanExists(*this, u.index_clan) ? clan[static_cast<size_t>(u.index_clan)].get() : nullptr;
      // An owner number is a position in the first group of the clan index_clan, which stays put
      // when the building changes hands. If two buildings name the same army, the later one in
      // global_unit becomes its home.
      const ClassGlobalUnitList* armies = ic && !ic->global_unit.empty() ? ic->global_unit[0].get() : nullptr;
      if (!armies || o < 0 || o >= static_cast<int>(armies->global_unit.size()) ||
          !armies->global_unit[static_cast<size_t>(o)]) {
        eng::LogWarning("Info: map unit " + std::to_string(p) + " names owner " + std::to_string(o) +
                        ", which is no army of clan " + std::to_string(u.index_clan));
        continue;
      }
      armies->global_unit[static_cast<size_t>(o)]->home = pi;
    }
    native.native_unit.at(static_cast<size_t>(u.type))->value.push_back(pi);
    if (u.type != kArmy) {
      own.building.push_back(pi);
      native.native_buildings.push_back(pi);
      continue;
    }
    own.unit.push_back(pi);
    if (const ClassSquadType* make_up = SquadMakeUp(*this, u)) {
      // Drawn again at each load from the native clan's icons. An empty list keeps the icon the
      // record has.
      u.icon = Pick(make_up->horses ? native.icon_horse : native.icon_man, u.icon);
      if (!make_up->horses && u.commander) {
        // No horse for a commander whose army walks. The equipped item goes too: the main
        // file saves the item and the clan units file the slot, and a horse kept in one of
        // them would come back on the next load.
        if (const ClassGlobalUnit* t = FindUnitType(*this, u.commander->clan, u.commander->type)) {
          const auto& slot = t->armor.size() > kHorseSlot ? t->armor[kHorseSlot] : nullptr;
          if (slot && !slot->value.empty()) {
            slot->value[0] = 0;
            if (t->item.size() > kHorseSlot && t->item[kHorseSlot]) t->item[kHorseSlot]->index = 0;
          }
        }
      }
    }
    // Buildings have left the loop by now, so this touches armies alone. A stack with the lord
    // flag is kept, which spares the commander.
    std::erase_if(u.unit, [&](const Stack& st) { return st && !st->lord && IsForeignCharacter(*this, *st); });
  }
  // CreateUnits, next in the chain, places the objects from this document: handed on with
  // its index rather than read, decoded and checked again.
  if (s.form == save_slot::Form::Xml) checked_.push_back(std::make_unique<save_slot::Source>(std::move(s)));
}

void sc_info::CreateUnits() {
  if (!global_unit_ob) {
    eng::LogError("Info: no map unit template; the map units get no objects");
    return;
  }
  // May be null, so each later use tests it; the objects are created and placed all the same.
  sc_global_game* game = script_global_game.get();
  // A second load replaces the objects of the first.
  for (auto& t : global_unit_transform)
    if (t) eng::Destroy(t->gameObject());
  global_unit_transform.clear();
  if (game) {
    game->unit.clear();
    game->buildings.clear();
  }
  save_slot::Source s;
  // A file that does not open is treated like a new game: the units still get their objects, and
  // armies are placed by home or clan.
  if (!OpenSlotFile(s, kFile)) s.form = save_slot::Form::New;

  for (size_t p = 0; p < global_unit.size(); ++p) {
    const MapUnit& rec = global_unit[p];
    ClassGlobalMapUnit& u = *rec;
    eng::Object* o = eng::Instantiate(*global_unit_ob->gameObject());
    o->SetActive(true);
    eng::Transform& tr = o->transform();
    auto* unit = o->GetComponent<sc_global_unit>();
    if (!unit) {
      eng::LogError("Info: the map unit template has no sc_global_unit");
      eng::Destroy(o);
      return;
    }
    unit->index = static_cast<int>(p);
    unit->script_info = this;
    unit->script_game = game;
    unit->global_unit = rec;
    u.script_unit = unit;
    if (game) game->unit.emplace_back(unit);
    // One entry for each record in order, so a record's position in global_unit finds its
    // transform here. UnitTransform relies on that.
    global_unit_transform.emplace_back(&tr);

    if (u.type != kArmy) {
      if (game) game->buildings.emplace_back(unit);
      if (auto* build = o->GetComponent<sc_global_build>()) {
        build->old_buisness.assign(game ? game->bisnes.size() : 0, false);
        build->create_buisness.clear();
        for (int i = 0; i < 5; ++i) build->create_buisness.push_back(std::make_shared<ClassBuildBuisnes>());
        build->script_info = this;
        build->script_unit = unit;
        u.script_build = build;
        eng::Transform* point = nullptr;
        if (game && u.point >= 0 && u.point < static_cast<int>(game->building_points.size()))
          point = game->building_points[static_cast<size_t>(u.point)].get();
        if (point) {
          if (auto* set = point->gameObject()->GetComponent<sc_global_build_set>()) build->build = set->build;
          // A building stands at its map point. The saved x, y and z are read back for armies
          // alone.
          tr.SetLocalPosition(point->position());
          tr.SetLocalRotation(point->rotation());
          // The radius loses its fraction: 12.7 gives a scale of 12.
          if (auto* r = point->gameObject()->GetComponent<sc_point_radius>())
            u.scale = static_cast<int>(save_slot::Trunc(r->radius));
        } else {
          eng::LogWarning("Info: map unit " + std::to_string(p) + " has no building point " + std::to_string(u.point));
        }
      }
      unit->power_index = 3;
      // A level 4 building gets 10 to 29 whatever is drawn; the others have one chance in three.
      if (eng::Random::Range(0, 3) == 0 || u.type_level == 4) unit->fire_stone += eng::Random::Range(10, 30);
      // Buildings never march: the template's bot goes.
      if (auto* bot = o->GetComponent<sc_global_bot>()) eng::Destroy(bot);
      continue;
    }

    auto* move = o->GetComponent<sc_global_move>();
    if (move) {
      move->script_game = game;
      move->script_unit = unit;
    }
    unit->script_move = move;
    if (u.home > 0 && u.home < static_cast<int>(global_unit.size())) {
      const ClassGlobalMapUnit& home = *global_unit[static_cast<size_t>(u.home)];
      if (home.name_index > 0 && Lang()) {
        // Text can throw when the language data has no such entry. Caught here, this costs the
        // army its home name and not the whole load.
        try {
          u.name_home = Text(Lang()->unit_name, home.name_index);
        } catch (const std::out_of_range&) {
          eng::LogWarning("Info: no unit name " + std::to_string(home.name_index));
        }
      }
      // An army follows whoever now holds its home, even against its own saved clan. This comes
      // before the placing and the goods, which both depend on the clan.
      if (u.clan != home.clan) {
        eng::LogInfo(u.name + "(" + std::to_string(u.index) + ") NEW CLAN " + std::to_string(home.clan));
        u.clan = home.clan;
      }
    }

    bool placed = false;
    if (s.form == save_slot::Form::Xml) {
      if (const UnitsRead::Unit* x = UnitsOf(*this, s).Find(u.index_clan, u.index_type, u.index_unit)) {
        tr.SetLocalPosition(x->position);
        placed = true;
      }
    } else if (s.form == save_slot::Form::Old) {
      const std::string a = Address(u);
      // The position has a test of its own because SaveUnits writes these keys only for a unit
      // that had a transform. A stored unit without them is placed like a new one.
      if (save_slot::OldHas(save_index, "ux" + a)) {
        tr.SetLocalPosition({save_slot::OldFloat(save_index, "ux" + a), save_slot::OldFloat(save_index, "uy" + a),
                             save_slot::OldFloat(save_index, "uz" + a)});
        placed = true;
      }
    }
    // Order of choice: the home's point, a random building of the army's clan, then one of its
    // friend_ clan. If none exists, the default vector is the base. The offsets of up to 10 on x
    // and z keep armies with the same base from standing on one spot.
    if (!placed) {
      eng::Vector3 base;
      if (u.home >= 0 && u.home < static_cast<int>(global_unit.size()))
        base = PointPosition(*global_unit[static_cast<size_t>(u.home)]);
      else if (!BuildingPoint(*this, u.clan, base))
        BuildingPoint(*this, u.friend_, base);
      base.x += eng::Random::Range(-10.0f, 10.0f);
      base.z += eng::Random::Range(-10.0f, 10.0f);
      tr.SetLocalPosition(base);
    }

    unit->inventory.clear();
    // Record 0 is the player's army. It leaves the loop before the starting goods and the bot's
    // links are given.
    if (p == 0) {
      unit->player = true;
      // The player leads his own army.
      if (auto* bot = o->GetComponent<sc_global_bot>()) eng::Destroy(bot);
      if (game) game->SetPlayer(&tr);
      continue;
    }
    StartingGoods(u, *unit);
    auto* bot = o->GetComponent<sc_global_bot>();
    // Uses the template's bot when it has one and adds one otherwise, so each army but the
    // player's ends up with a bot, linked both ways with its unit and mover.
    if (!bot) bot = o->AddComponent<sc_global_bot>();
    bot->script_unit = unit;
    bot->script_move = move;
    bot->script_game = game;
    bot->script_info = this;
    unit->script_bot = bot;
    if (move) move->script_bot = bot;
  }
}

void sc_info::LoadPlayerUnits() {
  if (!player_global_unit || !current_mod) return;
  ClassGlobalMapUnit& army = *player_global_unit;
  // Unlike in LoadUnits, the lord flag spares nobody here: no foreign lord may stay in the
  // player's army.
  std::erase_if(army.unit, [&](const Stack& st) { return st && IsForeignCharacter(*this, *st); });
  // Shares the army's own stack objects, so the counts set below change the army itself.
  std::vector<Stack> heroes;
  for (const auto& st : army.unit) {
    const ClassGlobalUnit* t = st ? FindUnitType(*this, st->clan, st->type) : nullptr;
    if (t && t->hero) heroes.push_back(st);
  }
  for (const auto& h : current_mod->hero) {
    if (!h) continue;
    const auto type = GetClanUnit(h->clan, h->type);
    ClassUnitInfo& person = *unit_info.at(static_cast<size_t>(unit.at(static_cast<size_t>(type->unit))->unit_info));
    // The army's list decides and the status follows. A hero marked Squad who is not in it goes
    // back to the Tavern, and one found in it is marked Squad.
    const bool in_army = std::any_of(heroes.begin(), heroes.end(),
                                     [&](const Stack& st) { return st->clan == h->clan && st->type == h->type; });
    if (in_army && person.status != EnumUnitStatus::Squad) person.status = EnumUnitStatus::Squad;
    if (!in_army && person.status == EnumUnitStatus::Squad) person.status = EnumUnitStatus::Tavern;
  }
  const auto& health_info = skill_info->skill.at(static_cast<size_t>(EnumSkill::Health));
  const int factor = health_info ? health_info->factor : 0;
  for (size_t j = 0; j < heroes.size(); ++j) {
    const Stack& h = heroes[j];
    const ClassGlobalUnit& t = *GetClanUnit(h->clan, h->type);
    h->count = 1;
    // The first hero stack always counts as alive. Others need a third of their full health: with
    // a health skill of 10 and a factor of 30, a hero with 100 is alive and one with 99 is not.
    h->count_alive = j == 0 || t.health >= (t.GetSkill(EnumSkill::Health) * factor) / 3 ? 1 : 0;
    // Brings the heroes together behind the leading characters. With character_counts 0 and stacks
    // S, H1, H2, the first turn gives H1, S, H2 and count 1, and the second gives H1, H2, S and
    // count 2. A hero already at place j is left there.
    if (j < army.unit.size() && army.unit[j] == h) {
      army.character_counts = static_cast<int>(j) + 1;
      continue;
    }
    std::erase(army.unit, h);
    // The clamp is needed because the stacks erased above can leave the old count larger than the
    // list, and an insert past the end is undefined.
    const int at = std::clamp(army.character_counts, 0, static_cast<int>(army.unit.size()));
    army.unit.insert(army.unit.begin() + at, h);
    army.character_counts = at + 1;
  }
}

// ---- saving ----

void sc_info::SaveUnits() {
  if (RefuseSave("the map armies")) return;
  if (!current_mod) return;
  if (WritesFile(kFile)) {
    pugi::xml_document doc;
    pugi::xml_node root = save_slot::NewDocument(doc);
    LastSaved last(*this);
    for (int ci : current_mod->all_clans) {
      const ClassClan& c = *clan.at(static_cast<size_t>(ci));
      pugi::xml_node cl = save_slot::AddChild(root, N("cl_", c.index));
      for (size_t g = 0; g < c.global_unit.size(); ++g) {
        pugi::xml_node ut = save_slot::AddChild(cl, N("ut_", static_cast<int>(g)));
        if (!c.global_unit[g]) continue;
        const auto& group = c.global_unit[g]->global_unit;
        for (size_t j = 0; j < group.size(); ++j) {
          if (!group[j]) continue;
          const ClassGlobalMapUnit& u = *group[j];
          pugi::xml_node e = save_slot::AddChild(ut, N("u_", static_cast<int>(j)));
          eng::Transform* t = UnitTransform(*this, u, static_cast<size_t>(u.index));
          const eng::Vector3 pos = t ? t->localPosition() : eng::Vector3();
          // One bad component replaces the whole fallback vector, and the saved file is not opened
          // while all live positions are finite.
          const eng::Vector3 keep = eng::IsFinite(pos) ? pos : last.Position(u);
          save_slot::SetFloat(e, "x", pos.x, keep.x);
          save_slot::SetFloat(e, "y", pos.y, keep.y);
          save_slot::SetFloat(e, "z", pos.z, keep.z);
          save_slot::SetInt(e, "cl", u.clan);
          save_slot::SetInt(e, "ki", u.king);
          // Must match the number of s_ elements written below, since CheckUnitsFile refuses a
          // unit that lacks one of the stacks its "co" promises.
          save_slot::SetInt(e, "co", static_cast<long long>(u.unit.size()));
          save_slot::SetInt(e, "re", u.recruit);
          save_slot::SetInt(e, "sq", u.squad);
          save_slot::SetInt(e, "ga", u.gate);
          save_slot::SetInt(e, "gw", u.gate_weapon);
          save_slot::SetInt(e, "sl", u.start_loss);
          save_slot::SetInt(e, "iu", u.ignore_unit);
          for (size_t i = 0; i < u.dialog.size(); ++i)
            save_slot::SetInt(e, N("d", static_cast<int>(i)).c_str(), u.dialog[i]);
          for (size_t i = 0; i < u.unit.size(); ++i) {
            const ClassGlobalTypeUnit& st = *u.unit[i];
            PutStack(save_slot::AddChild(e, N("s_", static_cast<int>(i))), st);
          }
          for (size_t i = 0; i < u.tower.size(); ++i)
            save_slot::AddTextInt(e, N("t_", static_cast<int>(i)), u.tower[i]);
        }
      }
    }
    WriteDocument(kFile, doc);
    return;
  }
  const int slot = save_index;
  for (size_t p = 0; p < global_unit.size(); ++p) {
    if (!global_unit[p]) continue;
    const ClassGlobalMapUnit& u = *global_unit[p];
    const std::string a = Address(u);
    // Without a transform no position is written, and keys from an earlier save keep their values.
    if (eng::Transform* t = UnitTransform(*this, u, p)) {
      save_slot::OldSetFloat(slot, "ux" + a, t->localPosition().x);
      save_slot::OldSetFloat(slot, "uy" + a, t->localPosition().y);
      save_slot::OldSetFloat(slot, "uz" + a, t->localPosition().z);
    }
    save_slot::OldSetInt(slot, "uc" + a, u.clan);
    save_slot::OldSetInt(slot, "uk" + a, u.king);
    save_slot::OldSetInt(slot, "ul" + a, static_cast<int>(u.unit.size()));
    save_slot::OldSetInt(slot, "ur" + a, u.recruit);
    save_slot::OldSetInt(slot, "us" + a, u.squad);
    save_slot::OldSetInt(slot, "usl" + a, u.start_loss);
    save_slot::OldSetInt(slot, "uiu" + a, u.ignore_unit);
    for (size_t i = 0; i < u.dialog.size(); ++i)
      save_slot::OldSetInt(slot, "gu" + a + "d" + std::to_string(i), u.dialog[i]);
    for (size_t i = 0; i < u.unit.size(); ++i) {
      const ClassGlobalTypeUnit& st = *u.unit[i];
      PutOldStack(slot, a, static_cast<int>(i), st);
    }
    if (u.type != kArmy) {
      save_slot::OldSetInt(slot, "ug" + a, u.gate);
      save_slot::OldSetInt(slot, "ugw" + a, u.gate_weapon);
      for (size_t i = 0; i < u.tower.size(); ++i)
        save_slot::OldSetInt(slot, StackKey("ut", a, static_cast<int>(i)), u.tower[i]);
    }
  }
}

// ---- edits by the battle and the town ----

void sc_info::SaveFihtUnits(const List<ClassGlobalMapUnit>& units) {
  if (RefuseSave("the battle's armies")) return;
  save_slot::Source s;
  if (!OpenSlotFile(s, kFile, false)) return;
  bool changed = false;
  for (const auto& up : units) {
    if (!up) continue;
    const ClassGlobalMapUnit& u = *up;
    const int count = static_cast<int>(u.unit.size());
    if (s.form == save_slot::Form::Xml) {
      pugi::xml_node node = UnitNode(s.root, u.index_clan, u.index_type, u.index_unit);
      // A fighter that the file does not hold is passed over and not added. The battle brings back
      // stacks and losses, not the other values a new element would need.
      if (!node) continue;
      changed = true;
      Put(node, "sl", u.start_loss);
      // If an army falls from five stacks to three, s_3 and s_4 stay in the file. Readers stop at
      // "co", and AppendStack replaces such a leftover when its number comes up.
      Put(node, "co", count);
      for (int i = 0; i < count; ++i) {
        const ClassGlobalTypeUnit& st = *u.unit[static_cast<size_t>(i)];
        pugi::xml_node e = node.child(N("s_", i).c_str());
        // "co" must never name a stack the file lacks: the next load would refuse the slot.
        if (!e) e = save_slot::AddChild(node, N("s_", i));
        PutStack(e, st);
      }
    } else {
      const int slot = save_index;
      const std::string a = Address(u);
      if (!save_slot::OldHas(slot, "uc" + a)) continue;
      changed = true;
      save_slot::OldSetInt(slot, "usl" + a, u.start_loss);
      save_slot::OldSetInt(slot, "ul" + a, count);
      for (int i = 0; i < count; ++i) {
        const ClassGlobalTypeUnit& st = *u.unit[static_cast<size_t>(i)];
        PutOldStack(slot, a, i, st);
      }
    }
  }
  // When no fighter was found in the file, nothing was edited and the slot is left unwritten.
  if (changed) WriteBack(*this, s);
}

void sc_info::AddSolder(int clan_index, int type) {
  if (RefuseSave("the hired soldier")) return;
  if (!FindUnitType(*this, clan_index, type)) {
    eng::LogError("Info: AddSolder: clan " + std::to_string(clan_index) + " has no unit type " + std::to_string(type));
    return;
  }
  SavedArmy army;
  if (!OpenPlayerArmy(*this, army)) return;
  const std::vector<SavedStack> stacks = PlayerStacks(*this, army);
  bool raised = false;
  // Only the first stack of the type is raised, even if the army has several.
  for (size_t i = 0; i < stacks.size() && !raised; ++i) {
    if (stacks[i].clan != clan_index || stacks[i].type != type) continue;
    raised = true;
    const int ii = static_cast<int>(i);
    if (army.s.form == save_slot::Form::Xml) {
      pugi::xml_node e = army.node.child(N("s_", ii).c_str());
      const int count = save_slot::Int(army.s, e, "co");
      // A missing "al" means that all are alive, so the old count stands in for it before one is
      // added.
      const int alive = save_slot::OptInt(army.s, e, "al").value_or(count);
      // Saturating addition holds the count at the int maximum. A plain + 1 there would overflow,
      // and a negative count makes the next load refuse the slot.
      Put(e, "co", eng::Mathf::AddSaturated(count, 1));
      Put(e, "al", eng::Mathf::AddSaturated(alive, 1));
    } else {
      const int slot = save_index;
      const int count = save_slot::OldInt(slot, StackKey("sl", army.a, ii));
      const int alive = save_slot::OldInt(slot, StackKey("sal", army.a, ii), count);
      save_slot::OldSetInt(slot, StackKey("sl", army.a, ii), eng::Mathf::AddSaturated(count, 1));
      save_slot::OldSetInt(slot, StackKey("sal", army.a, ii), eng::Mathf::AddSaturated(alive, 1));
    }
  }
  if (!raised) AppendStack(*this, army, clan_index, type);
  WriteBack(*this, army.s);
}

void sc_info::AddHero(int clan_index, int type) {
  if (RefuseSave("the hired hero")) return;
  if (!FindUnitType(*this, clan_index, type)) {
    eng::LogError("Info: AddHero: clan " + std::to_string(clan_index) + " has no unit type " + std::to_string(type));
    return;
  }
  // The character record first: a content fault stops here, before the file changes.
  ClassUnitInfo& person =
      *unit_info.at(static_cast<size_t>(unit.at(static_cast<size_t>(GetClanUnit(clan_index, type)->unit))->unit_info));
  SavedArmy army;
  if (!OpenPlayerArmy(*this, army)) return;
  // A hero exists once: if he already stands in the saved army, nothing is written and his status
  // and timer stay as they are.
  for (const SavedStack& st : PlayerStacks(*this, army))
    if (st.clan == clan_index && st.type == type) return;
  AppendStack(*this, army, clan_index, type);
  WriteBack(*this, army.s);
  // Changed only after the army was handed to WriteBack, so a hire refused earlier leaves the
  // character as he was. SaveCharacters then stores the new status.
  person.status = EnumUnitStatus::Squad;
  person.timer = eng::Random::Range(60, 120);
  SaveCharacters();
}

bool sc_info::CheckHero(int clan_index, int type) {
  // Answers from the saved slot and not from the army in memory. A slot without the player's army
  // gives false, as a missing hero does.
  SavedArmy army;
  if (!OpenPlayerArmy(*this, army)) return false;
  for (const SavedStack& st : PlayerStacks(*this, army))
    if (st.clan == clan_index && st.type == type) return true;
  return false;
}

int sc_info::GetSaveMaxSolders() {
  SavedArmy army;
  if (!OpenPlayerArmy(*this, army)) return 0;
  int sum = 0;
  // Adds the full counts, wounded included, and stops at the int maximum instead of overflowing. 0
  // can also mean that no saved army was found.
  for (const SavedStack& st : PlayerStacks(*this, army)) sum = eng::Mathf::AddSaturated(sum, st.count);
  return sum;
}

// ---- check ----

void sc_info::CheckUnitsFile(const save_slot::Source& s) const {
  if (s.form == save_slot::Form::Old) {
    if (!current_mod) return;
    const std::string bad = CheckOldUnits(*this, save_index);
    if (!bad.empty()) throw save_slot::SlotDamaged(s.file, bad);
    return;
  }
  auto starts = [](pugi::xml_node n, const char* prefix) { return std::string_view(n.name()).starts_with(prefix); };
  // Every unit element is checked; those UnitNode reaches (the first of each name at each
  // level) are what the readers take.
  UnitsRead& r = save_slot::Stage<UnitsRead>(s);
  auto first = [](std::vector<long long>& seen, std::optional<long long> n) {
    // False for a number seen before and for a name that yields no number. Either way UnitNode
    // would not arrive at that element by its number.
    if (!n || std::find(seen.begin(), seen.end(), *n) != seen.end()) return false;
    seen.push_back(*n);
    return true;
  };
  std::vector<long long> clans, groups;
  std::vector<pugi::xml_node> found;
  std::vector<const char*> dialog_names;
  for (pugi::xml_node cl : s.root.children()) {
    if (!starts(cl, "cl_")) continue;
    const std::optional<long long> ci = save_slot::NameIndex(cl.name(), "cl_");
    const bool cl_found = first(clans, ci);
    // Group numbers start over in each clan, so "ut_0" under a second clan is not a repeat.
    groups.clear();
    for (pugi::xml_node ut : cl.children()) {
      if (!starts(ut, "ut_")) continue;
      const std::optional<long long> gi = save_slot::NameIndex(ut.name(), "ut_");
      // Units inside a repeated clan or group are still checked, and bad values there still refuse
      // the file, but they stay out of the index.
      const bool ut_found = first(groups, gi) && cl_found;
      for (pugi::xml_node u : ut.children()) {
        if (!starts(u, "u_")) continue;
        auto where = [&] { return std::string(cl.name()) + "/" + ut.name() + "/" + u.name(); };
        const char* v[12];
        // Fills v in the order of the names, so the positions used below must follow this list;
        // "co" is v[5] and is read further down.
        save_slot::AttrTexts(u, {"x", "y", "z", "cl", "ki", "co", "re", "sq", "ga", "gw", "sl", "iu"}, v);
        UnitsRead::Unit x{};
        x.node = u;
        x.position = {save_slot::FloatValue(s, u, "x", v[0]), save_slot::FloatValue(s, u, "y", v[1]),
                      save_slot::FloatValue(s, u, "z", v[2])};
        x.clan = save_slot::IntValue(s, u, "cl", v[3]);
        if (!ClanExists(*this, x.clan))
          throw save_slot::SlotDamaged(s.file,
                                       where() + " names clan " + std::to_string(x.clan) + ", which does not exist");
        x.king = save_slot::IntValue(s, u, "ki", v[4]);
        x.recruit = save_slot::IntValue(s, u, "re", v[6]);
        x.squad = save_slot::IntValue(s, u, "sq", v[7]);
        x.gate = save_slot::IntValue(s, u, "ga", v[8]);
        x.gate_weapon = save_slot::IntValue(s, u, "gw", v[9]);
        x.start_loss = save_slot::IntValue(s, u, "sl", v[10]);
        x.ignore_unit = save_slot::OptIntValue(s, u, "iu", v[11]);
        // Every "d" + digits is a number; the first of each name counts, as FindAttr finds it.
        x.dialog_at = r.dialog.size();
        dialog_names.clear();
        for (pugi::xml_attribute a : u.attributes()) {
          const char* name = a.name();
          // Passes over a bare "d" and names with anything but digits after it, which are not
          // dialog values.
          if (name[0] != 'd' || !name[1] ||
              std::string_view(name + 1).find_first_not_of("0123456789") != std::string_view::npos)
            continue;
          if (std::any_of(dialog_names.begin(), dialog_names.end(),
                          [&](const char* seen) { return std::strcmp(seen, name) == 0; }))
            continue;
          dialog_names.push_back(name);
          const int value = save_slot::IntValue(s, u, name, a.value());
          if (const std::optional<long long> k = save_slot::NameIndex(name, "d")) r.dialog.emplace_back(*k, value);
        }
        x.dialog_count = r.dialog.size() - x.dialog_at;
        // The upper limit is merely the int range; a count larger than the file can fill is caught
        // when the stacks are read.
        const int count = save_slot::IntValueIn(s, u, "co", v[5], 0, std::numeric_limits<int>::max());
        // One pass over the children finds the stacks and towers, the first of each name.
        size_t children = 0;
        for (pugi::xml_node e = u.first_child(); e; e = e.next_sibling()) ++children;
        // Sized by the smaller of the count and the children present, so a damaged "co" of
        // 2000000000 on an element with three children makes 3 + 4 = 7 places. The last four
        // belong to the towers.
        found.resize(std::min(static_cast<size_t>(count), children) + kTowers);
        std::fill(found.begin(), found.end(), pugi::xml_node());
        const size_t stacks = found.size() - kTowers;
        for (pugi::xml_node e = u.first_child(); e; e = e.next_sibling()) {
          const char* name = e.name();
          std::optional<long long> i;
          if ((i = save_slot::NameIndex(name, "s_")) && *i >= 0 && static_cast<size_t>(*i) < stacks) {
            if (!found[static_cast<size_t>(*i)]) found[static_cast<size_t>(*i)] = e;
          } else if ((i = save_slot::NameIndex(name, "t_")) && *i >= 0 && *i < kTowers) {
            if (!found[stacks + static_cast<size_t>(*i)]) found[stacks + static_cast<size_t>(*i)] = e;
          }
        }
        x.stacks_at = r.stacks.size();
        for (int i = 0; i < count; ++i) {
          const pugi::xml_node e = static_cast<size_t>(i) < stacks ? found[static_cast<size_t>(i)] : pugi::xml_node();
          // For a missing stack, Child reports the damage and ends the check. A huge "co"
          // therefore stops at the first gap and the loop does not run to its end.
          if (!e) save_slot::Child(s, u, N("s_", i));  // names the missing element
          const char* sv[6];
          save_slot::AttrTexts(e, {"cl", "ty", "co", "al", "ex", "l"}, sv);
          UnitsRead::Stack st{};
          st.clan = save_slot::IntValue(s, e, "cl", sv[0]);
          st.type = save_slot::IntValue(s, e, "ty", sv[1]);
          // A negative count would be booked as soldiers owed to the army at every loss.
          st.count = save_slot::IntValueIn(s, e, "co", sv[2], 0, std::numeric_limits<int>::max());
          st.experience = save_slot::IntValue(s, e, "ex", sv[4]);
          // Left empty when the attribute is absent, so that "not given" can be told from a stored
          // 0, which means that none are alive.
          if (sv[3]) st.alive = save_slot::IntValueIn(s, e, "al", sv[3], 0, std::numeric_limits<int>::max());
          st.lord = save_slot::OptIntValue(s, e, "l", sv[5]);
          // TakeXmlUnit dereferences the unit type of each stack without a test and depends on
          // this refusal.
          if (!FindUnitType(*this, st.clan, st.type))
            throw save_slot::SlotDamaged(s.file, where() + "/" + e.name() + " names unit type " +
                                                     std::to_string(st.type) + " of clan " + std::to_string(st.clan) +
                                                     ", which does not exist");
          r.stacks.push_back(st);
        }
        x.stacks_count = r.stacks.size() - x.stacks_at;
        for (int i = 0; i < kTowers; ++i)
          if (const pugi::xml_node e = found[stacks + static_cast<size_t>(i)]) x.tower[i] = save_slot::TextInt(s, e);
        const std::optional<long long> ui = save_slot::NameIndex(u.name(), "u_");
        // Must come before the push_back below: the current size is the place this unit is about
        // to take.
        if (ut_found && ui) r.at.push_back({{*ci, *gi, *ui}, r.units.size()});
        r.units.push_back(x);
      }
    }
  }
  // The first of equal names stays first.
  std::stable_sort(r.at.begin(), r.at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A unit name repeated within one group gets two entries with the same address. Unique keeps the
  // front one of each run, which after the stable sort is the earlier in the file, the same one
  // that UnitNode finds.
  r.at.erase(std::unique(r.at.begin(), r.at.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
             r.at.end());
}
