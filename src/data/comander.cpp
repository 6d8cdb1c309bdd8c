// The content copying tools of the campaign database's object, and the table of every
// authoring command by name.
#include "data/comander.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/sc_info_commands.h"
#include "data/sc_info_parts.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"

using namespace content_commands;

namespace {

using info_parts::kArenaClan;
using info_parts::kBanditClan;
using info_parts::kModeClan;
using info_parts::kRebelClan;
using info_parts::kTownClan;


bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Soldier types that ride with the lance grades of their class.
bool Mounted(int t) { return In(t, {22, 23, 26, 27, 30, 31, 34, 35, 38, 39, 50, 51, 54, 55}); }

// Stops at the first clan that fails. The callers ignore the result and read the problem from
// needs, which they pass to RefuseCommand.
bool CheckClans(Needs& needs, const sc_info& in) {
  for (size_t c = 0; c < in.clan.size(); ++c)
    if (!needs.Units(static_cast<int>(c), 0)) return false;
  return true;
}

}  // namespace

// Follows the pattern of the other commands with a Needs: gather every requirement, ask
// RefuseCommand, and write only after that. Keeping all checks ahead of the first write is what
// stops a refused command from leaving the data half changed.
void Comander::AddClan() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(in->copy_clan);
  if (in->RefuseCommand("AddClan", needs.problem())) return;
  // The argument is an element of the vector that is growing; std::vector::push_back allows this
  // even when it reallocates. The new clan goes to the end, so existing clan indexes stay as they
  // are.
  in->clan.push_back(in->clan[static_cast<size_t>(in->copy_clan)]);
}

void Comander::CopyClan() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(in->copy_clan);
  // The target is tested for range only, because its content is about to be replaced. The negative
  // test comes first, as the cast would turn -1 into a huge number. With 12 clans, 11 is the last
  // index accepted.
  if (in->paste_clan < 0 || static_cast<size_t>(in->paste_clan) >= in->clan.size())
    needs.Fail("clan " + std::to_string(in->paste_clan) + " to paste over is missing");
  if (in->RefuseCommand("CopyClan", needs.problem())) return;
  in->clan[static_cast<size_t>(in->paste_clan)] = in->clan[static_cast<size_t>(in->copy_clan)];
}

// Spreads the squad types of clan 10 to every clan after it. All targets are checked before the
// first is written; with exactly 11 clans there are no targets and nothing changes.
void Comander::SquadType() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(10);
  for (size_t c = 11; c < in->clan.size(); ++c) needs.Clan(static_cast<int>(c));
  if (in->RefuseCommand("SquadType", needs.problem())) return;
  for (size_t c = 11; c < in->clan.size(); ++c) in->clan[c]->squad_type = in->clan[10]->squad_type;
}

// Overwrites the target's squad_type with the source's; nothing is appended to what was there.
void Comander::AddSquadType() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(in->copy_clan);
  needs.Clan(in->paste_clan);
  if (in->RefuseCommand("AddSquadType", needs.problem())) return;
  in->clan[static_cast<size_t>(in->paste_clan)]->squad_type = in->clan[static_cast<size_t>(in->copy_clan)]->squad_type;
}

// Detaches every clan's map units from home and owner by setting both to -1. The first pass proves
// that each list and record exists, which is why the second can dereference them without tests.
void Comander::HomeOwnerNull() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  // needs.ok() ends the search after the first clan with a problem, and the test of needs.Clan
  // guards the access to that clan's lists.
  for (size_t c = 0; c < in->clan.size() && needs.ok(); ++c)
    if (needs.Clan(static_cast<int>(c)))
      for (const auto& list : in->clan[c]->global_unit) {
        if (!list)
          needs.Fail("clan " + std::to_string(c) + " has an empty map-unit list slot");
        else
          for (const auto& m : list->global_unit)
            if (!m) needs.Fail("clan " + std::to_string(c) + " has a map unit without a record");
      }
  if (in->RefuseCommand("HomeOwnerNull", needs.problem())) return;
  for (auto& c : in->clan)
    for (auto& list : c->global_unit)
      for (auto& m : list->global_unit) m->home = m->owner = -1;
}

void Comander::AddClansRespect() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  // A negative mod becomes a huge size_t here, so the single range test below catches it as well.
  const size_t era = static_cast<size_t>(in->mod);
  if (era >= in->mod_type.size() || !in->mod_type[era]) needs.Fail("era " + std::to_string(era) + " is missing");
  // The era's clan list can be read only if the test above found the era.
  if (needs.ok())
    for (int c : in->mod_type[era]->all_clans) needs.Clan(c);
  if (in->RefuseCommand("AddClansRespect", needs.problem())) return;
  ClassMod& mod = *in->mod_type[era];
  // The table is rebuilt from nothing, so whatever the old entries held is dropped. Every clan in
  // all_clans was checked above, so the loops can dereference it.
  mod.clan_respect.clear();
  const auto& all = mod.all_clans;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i; j < all.size(); ++j) {
      auto r = std::make_shared<ClassClanRespect>();
      // The pair stores the clan's own index field, which need not equal its position in the clan
      // list.
      int a = in->clan[static_cast<size_t>(all[i])]->index;
      int b = in->clan[static_cast<size_t>(all[j])]->index;
      r->clan1 = static_cast<EnumClanName>(a);
      r->clan2 = static_cast<EnumClanName>(b);
      r->name = ClanValueName(a) + "-" + ClanValueName(b);
      mod.clan_respect.push_back(std::move(r));
    }
}

// Replaces the whole history of the target clan with that of the source; the two are not merged.
void Comander::CopyHistory() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(in->copy_clan);
  needs.Clan(in->paste_clan);
  if (in->RefuseCommand("CopyHistory", needs.problem())) return;
  in->clan[static_cast<size_t>(in->paste_clan)]->player_history =
      in->clan[static_cast<size_t>(in->copy_clan)]->player_history;
}

// Works on the database's own map units, not on the clans' lists that HomeOwnerNull resets. Only
// owner 0 becomes -1: a unit owned by 3 keeps its owner, and home is not touched. Null records are
// passed over, so there is nothing to refuse.
void Comander::ResetOwner() {
  sc_info* in = Database();
  if (!in) return;
  for (auto& m : in->global_unit)
    if (m && m->owner == 0) m->owner = -1;
}

void Comander::SetSquadType() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  needs.Clan(kBanditClan);
  // The size test has to precede the access to element 7, the eighth set.
  if (in->squad_type.size() < 8 || !in->squad_type[7]) needs.Fail("squad set 7 is missing");
  if (in->RefuseCommand("SetSquadType", needs.problem())) return;
  // The copy runs from the bandit clan into the shared squad set, not the other way round.
  in->squad_type[7]->squad = in->clan[kBanditClan]->squad_type;
}

void Comander::SetPriceIndex() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  // Looks at all clans, including the two skipped below, so a problem in the town or arena clan
  // refuses the command too.
  CheckClans(needs, *in);
  if (in->RefuseCommand("SetPriceIndex", needs.problem())) return;
  for (size_t c = 0; c < in->clan.size(); ++c) {
    if (c == kTownClan || c == kArenaClan) continue;
    for (auto& u : in->clan[c]->units) {
      // Each unit gets a value, since types in neither list fall to 1. For example type 22 gives
      // 2, type 24 gives 3 and type 5 gives 1.
      int t = static_cast<int>(u->soldier_type);
      if (Mounted(t))
        u->price_index = 2;
      else if (In(t, {24, 25, 28, 29, 32, 33, 36, 37, 40, 41, 52, 53, 56, 57}))
        u->price_index = 3;
      else
        u->price_index = 1;
    }
  }
}

// Fills the booty of the units of paste_clan whose booty list is empty and leaves the others
// alone.
void Comander::AddUnitBooty() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  if (needs.Units(in->paste_clan, 0))
    for (size_t i = 0; i < in->clan[static_cast<size_t>(in->paste_clan)]->units.size(); ++i) {
      const ClassGlobalUnit& u = *in->clan[static_cast<size_t>(in->paste_clan)]->units[i];
      // The counts follow from the slots read below: the highest is 5, or 6 for a mounted unit,
      // hence 6 or 7 lists. Units that already have booty are not read, so their armour is not
      // required.
      if (u.booty->empty())
        needs.Slots(u, Mounted(static_cast<int>(u.soldier_type)) ? 7 : 6,
                    UnitName(in->paste_clan, static_cast<int>(i)));
    }
  if (in->RefuseCommand("AddUnitBooty", needs.problem())) return;
  for (auto& unit : in->clan[static_cast<size_t>(in->paste_clan)]->units) {
    if (!unit->booty->empty()) continue;
    // The list opens with three zeros, followed by the non-zero values of the slots. Slots 3 =
    // {12, 0}, 4 = {} and 5 = {40} give {0, 0, 0, 12, 40}. The zeros also mean a filled list is
    // never empty, so a second run skips the unit.
    std::vector<int> booty = {0, 0, 0};
    std::vector<int> slots = {3, 4, 5};
    if (Mounted(static_cast<int>(unit->soldier_type))) slots.push_back(6);
    for (int s : slots)
      for (int v : unit->armor[static_cast<size_t>(s)]->value)
        if (v != 0) booty.push_back(v);
    // A new vector is put in place instead of filling the old one, which other records may be
    // pointing to.
    unit->booty = std::make_shared<std::vector<int>>(std::move(booty));
  }
}

namespace {

// The soldier types a unit type of soldier type `t` is upgraded to; false for types the
// rule leaves alone.
bool NextTargets(int t, std::vector<int>& out) {
  // Types with several targets, or with one that is not simply t + 1, or that are written out for
  // their branch, come first. The order within a target list has no effect, as the caller only
  // tests membership.
  switch (t) {
    case 0:
      out = {1, 5, 9, 13, 17, 42};
      return true;
    case 1:
      out = {22, 2};
      return true;
    case 5:
      out = {26, 6};
      return true;
    case 13:
      out = {34, 14};
      return true;
    case 9:
      out = {10};
      return true;
    case 42:
      out = {43};
      return true;
    case 17:
      out = {18};
      return true;
    default:
      break;
  }
  // Chains that advance by one: 2 becomes 3, 3 becomes 4, and 4 is a last grade below. Likewise 22
  // runs through 23 and 24 to 25.
  if (In(t, {2, 6, 10, 43, 14, 18, 3, 7, 11, 44, 15, 19, 22, 26, 34, 23, 27, 35, 24, 28, 36})) {
    out = {t + 1};
    return true;
  }
  // A last grade returns true with no targets, so the caller empties its list. That differs from
  // false, which leaves the unit's present list untouched; type 30, for example, is in none of the
  // lists.
  if (In(t, {4, 8, 12, 16, 20, 25, 29, 33, 37, 41, 45, 49, 53, 57})) {
    out.clear();
    return true;
  }
  return false;
}

}  // namespace

void Comander::SetNextSoldierAll() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  CheckClans(needs, *in);
  if (in->RefuseCommand("SetNextSoldierAll", needs.problem())) return;
  for (size_t c = 0; c < in->clan.size(); ++c) {
    // These five clans keep their lists, though CheckClans has examined them as well.
    if (In(static_cast<int>(c), {kTownClan, kArenaClan, kBanditClan, kRebelClan, kModeClan})) continue;
    auto& units = in->clan[c]->units;
    for (size_t i = 0; i < units.size(); ++i) {
      // The first unit of clan 0 is left as it is, here and in SetLevelAll.
      if (c == 0 && i == 0) continue;
      std::vector<int> targets;
      if (!NextTargets(static_cast<int>(units[i]->soldier_type), targets)) continue;
      // Holds positions in this clan's unit list, not soldier types. With units of types {0, 1,
      // 22, 2}, the unit of type 1 has targets {22, 2} and gets {2, 3}. If the clan has no unit of
      // a target type, the list ends up empty.
      std::vector<int> next;
      for (size_t j = 0; j < units.size(); ++j)
        if (std::find(targets.begin(), targets.end(), static_cast<int>(units[j]->soldier_type)) != targets.end())
          next.push_back(static_cast<int>(j));
      // A new list: clones that shared the old one keep theirs.
      units[i]->next_solder = std::make_shared<std::vector<int>>(std::move(next));
    }
  }
}

namespace {

// A base value and the two bounds given to Random::Range for its spread, for health and for
// defence. An initializer_list owns no elements, so rules have to stay in a static braced table
// like kRules.
struct LevelRule {
  std::initializer_list<int> types;
  int level, health, health_lo, health_hi, defence, defence_lo, defence_hi;
};

// Returns the row that lists the type, or null, as for types 0 and 4, whose units the callers then
// skip. No type stands in two rows, so the order of the rows does not matter. Each pair of rows
// shares level and bases but spreads health upward in the first and downward in the second.
const LevelRule* LevelRuleOf(int t) {
  static const LevelRule kRules[] = {
      {{1, 5, 9, 42}, 3, 150, 0, 16, 70, -7, 8},        {{13, 17, 46}, 3, 150, -15, 0, 70, -7, 8},
      {{22, 26, 30, 50}, 4, 150, 0, 16, 70, -7, 8},     {{34, 38, 54}, 4, 150, -15, 0, 70, -7, 8},
      {{2, 6, 10, 43}, 6, 300, 0, 31, 150, -15, 16},    {{14, 18, 47}, 6, 300, -30, 0, 150, -15, 16},
      {{23, 27, 31, 51}, 7, 300, 0, 31, 150, -15, 16},  {{35, 39, 55}, 7, 300, -30, 0, 150, -15, 16},
      {{3, 7, 11, 44}, 10, 500, 0, 51, 250, -25, 26},   {{15, 19, 48}, 10, 500, -50, 0, 250, -25, 26},
      {{24, 28, 32, 52}, 11, 500, 0, 51, 250, -25, 26}, {{36, 40, 56}, 11, 500, -50, 0, 250, -25, 26},
  };
  for (const LevelRule& r : kRules)
    if (In(t, r.types)) return &r;
  return nullptr;
}

// The bandit clan is absent from this list, so its units do get levels, while SetNextSoldierAll
// and SetSquadTypeAllClans pass it over.
bool LevelClan(int c) { return !In(c, {kTownClan, kArenaClan, kRebelClan, kModeClan}); }

}  // namespace

// Runs in two passes over the same units. The first proves that every armour value and object info
// the second will touch exists; the second draws and writes. The skip conditions of the two must
// stay alike, or the second could reach a record that nobody checked.
void Comander::SetLevelAll() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  CheckClans(needs, *in);
  for (size_t c = 0; c < in->clan.size() && needs.ok(); ++c) {
    if (!LevelClan(static_cast<int>(c))) continue;
    const auto& units = in->clan[c]->units;
    for (size_t i = 0; i < units.size() && needs.ok(); ++i) {
      if ((c == 0 && i == 0) || !LevelRuleOf(static_cast<int>(units[i]->soldier_type))) continue;
      const std::string who = UnitName(static_cast<int>(c), static_cast<int>(i));
      // Slot 1 must hold a first value before the next line reads it.
      if (!needs.FirstValue(*units[i], 1, who)) break;
      int body = units[i]->armor[1]->value[0];
      // An item number of 0 means there is no object to write to, so there is nothing to check.
      if (body == 0) continue;
      if (ClassObject* o = needs.Object(body, who + " body armour"); o && o->info.empty())
        needs.Fail("object " + std::to_string(body) + " has no info value 0");
    }
  }
  if (in->RefuseCommand("SetLevelAll", needs.problem())) return;
  for (size_t c = 0; c < in->clan.size(); ++c) {
    if (!LevelClan(static_cast<int>(c))) continue;
    auto& units = in->clan[c]->units;
    for (size_t i = 0; i < units.size(); ++i) {
      if (c == 0 && i == 0) continue;
      const LevelRule* r = LevelRuleOf(static_cast<int>(units[i]->soldier_type));
      if (!r) continue;
      units[i]->level = r->level;
      // A unit of type 1 gets level 3 and health 150 plus a draw with the bounds 0 and 16.
      units[i]->health = r->health + eng::Random::Range(r->health_lo, r->health_hi);
      // Drawn even when there is no body armour to receive it, so each unit uses two draws and the
      // random sequence does not depend on equipment.
      int defence = r->defence + eng::Random::Range(r->defence_lo, r->defence_hi);
      int body = units[i]->armor[1]->value[0];
      // Defence is written to the object record, not to the unit. If several units wear the same
      // object, the last one visited sets its value.
      if (body != 0) in->objects[static_cast<size_t>(body)]->info[0] = static_cast<float>(defence);
    }
  }
}

namespace {

// Squad-type groups by soldier type and the group's base squad type.
int SquadGroup(int t, int& base) {
  // Each row holds two soldier types that share a group; the first repeats type 0 to fill both
  // columns. A group uses up to three squad types from its base, so bases lie at least 3 apart:
  // types 1 and 5 take 3, 4 and 5.
  static const struct {
    int a, b, base;
  } kGroups[] = {{0, 0, 0},    {1, 5, 3},    {13, 17, 6},  {2, 6, 9},    {14, 18, 12}, {3, 7, 15},
                 {15, 19, 18}, {4, 8, 21},   {16, 20, 24}, {22, 26, 30}, {34, 38, 33}, {23, 27, 36},
                 {35, 39, 39}, {24, 28, 42}, {36, 40, 45}, {25, 29, 48}, {37, 41, 51}};
  for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g)
    if (t == kGroups[g].a || t == kGroups[g].b) {
      base = kGroups[g].base;
      // The row number is also the index into the caller's seen array, which has one counter for
      // each of the 17 rows. Adding a row means enlarging that array.
      return g;
    }
  return -1;
}

}  // namespace

void Comander::SetSquadTypeAllClans() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  CheckClans(needs, *in);
  if (in->RefuseCommand("SetSquadTypeAllClans", needs.problem())) return;
  for (size_t c = 0; c < in->clan.size(); ++c) {
    if (In(static_cast<int>(c), {kTownClan, kArenaClan, kBanditClan, kRebelClan, kModeClan})) continue;
    // Declared inside the loop, so the counting starts again for each clan.
    int seen[17] = {};
    for (auto& u : in->clan[c]->units) {
      int base = 0;
      int g = SquadGroup(static_cast<int>(u->soldier_type), base);
      // The test for -1 has to come first, as g is an index after it. From the fourth unit of a
      // group on, the squad type is left as it was.
      if (g < 0 || seen[g] >= 3) continue;
      // The counter is read and then raised: units of types 1, 5 and 1, in that order, get squad
      // types 3, 4 and 5.
      u->squad_type = static_cast<EnumSquadTypes>(base + seen[g]++);
    }
  }
}

// Copies only the third group of shop kind 0; the other groups and kinds of the target stay.
void Comander::CopyClanShop() {
  sc_info* in = Database();
  if (!in) return;
  Needs needs(*in);
  for (int c : {in->copy_clan, in->paste_clan}) {
    ClassClan* clan = needs.Clan(c);
    // A null clan is skipped because needs has already noted it. The remaining tests cover exactly
    // the path shop[0]->type[2] that is used below, for both clans.
    if (clan && (clan->shop.empty() || !clan->shop[0] || clan->shop[0]->type.size() < 3))
      needs.Fail("clan " + std::to_string(c) + " needs a shop kind 0 with three groups");
  }
  if (in->RefuseCommand("CopyClanShop", needs.problem())) return;
  in->clan[static_cast<size_t>(in->paste_clan)]->shop[0]->type[2] =
      in->clan[static_cast<size_t>(in->copy_clan)]->shop[0]->type[2];
}

void Comander::CopyText(const std::string& text) {
  // The log gets the name of the game object, while the text itself goes only to the clipboard.
  eng::LogInfo(std::string(gameObject()->name.str()));
  eng::Device::SetClipboardText(text);
}

namespace {

// The first empty armour list of the profile, from `from` on; size when none is.
size_t FirstEmpty(const std::vector<std::shared_ptr<ClassListInt>>& armor, size_t from = 0) {
  for (size_t i = from; i < armor.size(); ++i)
    if (armor[i] && armor[i]->value.empty()) return i;
  return armor.size();
}

}  // namespace

void Comander::AddArmor() {
  sc_info_simple* simple = Profile();
  if (!simple || !shop_objects) return;
  for (const auto& list : *shop_objects) {
    // Searched again for each shop list, since the list filled in the last round no longer counts
    // as empty. With slots 1 and 2 empty and three filled shop lists, the first two are placed and
    // the third is left out.
    size_t i = FirstEmpty(simple->armor);
    if (i == simple->armor.size()) break;
    // Copies the values and not the pointer, so later edits of the profile do not reach the shop.
    if (list) simple->armor[i]->value = list->value;
  }
}

void Comander::AddWeapon() {
  sc_info_simple* simple = Profile();
  if (!simple || !shop_objects) return;
  std::vector<int> melee, ranged;
  // Shop lists 0 to 3 are joined into one melee list and list 4 is the ranged one; later lists are
  // ignored. Null lists are passed over.
  for (size_t k = 0; k < shop_objects->size() && k <= 4; ++k) {
    if (!(*shop_objects)[k]) continue;
    auto& into = k < 4 ? melee : ranged;
    into.insert(into.end(), (*shop_objects)[k]->value.begin(), (*shop_objects)[k]->value.end());
  }
  size_t first = FirstEmpty(simple->armor);
  if (first == simple->armor.size()) return;
  simple->armor[first]->value = melee;
  // The search has to follow the write above, so that it finds the next slot. If melee was empty,
  // the first slot still counts as empty and takes the ranged list instead.
  size_t second = FirstEmpty(simple->armor);
  if (second < simple->armor.size()) simple->armor[second]->value = ranged;
}

void Comander::Replace() {
  sc_info_simple* simple = Profile();
  if (!simple) return;
  if (simple->armor.size() < 3) {
    eng::LogError("Replace: refused, the profile has " + std::to_string(simple->armor.size()) +
                  " armour lists, it needs 3; nothing was changed");
    return;
  }
  // Copies the shared pointer, so slots 0 and 2 now hold the same list and a change through one
  // shows in the other.
  simple->armor[0] = simple->armor[2];
}

void Comander::Reflect(eng::TypeBuilder<Comander>& t) {
  t.Method("AddClan", &Comander::AddClan)
      .Method("CopyClan", &Comander::CopyClan)
      .Method("SquadType", &Comander::SquadType)
      .Method("AddSquadType", &Comander::AddSquadType)
      .Method("HomeOwnerNull", &Comander::HomeOwnerNull)
      .Method("AddClansRespect", &Comander::AddClansRespect)
      .Method("CopyHistory", &Comander::CopyHistory)
      .Method("ResetOwner", &Comander::ResetOwner)
      .Method("SetSquadType", &Comander::SetSquadType)
      .Method("SetPriceIndex", &Comander::SetPriceIndex)
      .Method("AddUnitBooty", &Comander::AddUnitBooty)
      .Method("SetNextSoldierAll", &Comander::SetNextSoldierAll)
      .Method("SetLevelAll", &Comander::SetLevelAll)
      .Method("SetSquadTypeAllClans", &Comander::SetSquadTypeAllClans)
      .Method("CopyClanShop", &Comander::CopyClanShop)
      .Method("AddArmor", &Comander::AddArmor)
      .Method("AddWeapon", &Comander::AddWeapon)
      .Method("Replace", &Comander::Replace);
}
ENG_DEFINE_COMPONENT(Comander)

// ---- ComanderCopyElement ----

namespace {

// Gives a pointer to the shop's live list, or null for an absent shop, an index out of range or an
// empty slot. The callers copy the values at once and do not keep the pointer.
const std::vector<int>* ShopList(const std::vector<std::shared_ptr<ClassListInt>>* lists, int index) {
  if (!lists || index < 0 || static_cast<size_t>(index) >= lists->size() || !(*lists)[static_cast<size_t>(index)])
    return nullptr;
  return &(*lists)[static_cast<size_t>(index)]->value;
}

}  // namespace

void ComanderCopyElement::CommandCopyArayInt() {
  // When ShopList finds nothing, array_int keeps its former content; the log line is written
  // either way.
  if (const auto* list = ShopList(shop_objects, array_int_index)) array_int = *list;
  eng::LogInfo("CommandCopyArayInt");
}

void ComanderCopyElement::CommandCopyListInt() {
  if (const auto* list = ShopList(shop_objects, list_int_index)) list_int = *list;
  eng::LogInfo("CommandCopyListInt");
}

void ComanderCopyElement::CommandCopyClassListInt() {
  // Copies the outer vector only. Its elements are shared pointers, so the entries remain the
  // shop's own lists.
  if (shop_objects) classList_int = *shop_objects;
  eng::LogInfo("CommandCopyClassListInt");
}

void ComanderCopyElement::CommandPasteArrayInt() { eng::LogInfo("CommandPasteArrayInt"); }
void ComanderCopyElement::CommandPasteListInt() { eng::LogInfo("CommandPasteListInt"); }
void ComanderCopyElement::CommandPasteClassListInt() { eng::LogInfo("CommandPasteClassListInt"); }

void ComanderCopyElement::Reflect(eng::TypeBuilder<ComanderCopyElement>& t) {
  t.Field("array_int_index", &ComanderCopyElement::array_int_index)
      .Field("array_int", &ComanderCopyElement::array_int)
      .Field("list_int_index", &ComanderCopyElement::list_int_index)
      .Field("list_int", &ComanderCopyElement::list_int)
      .Field("copy_index", &ComanderCopyElement::copy_index)
      .Field("paste_index", &ComanderCopyElement::paste_index)
      .Field("classList_int", &ComanderCopyElement::classList_int)
      .Method("CommandCopyArayInt", &ComanderCopyElement::CommandCopyArayInt)
      .Method("CommandCopyListInt", &ComanderCopyElement::CommandCopyListInt)
      .Method("CommandCopyClassListInt", &ComanderCopyElement::CommandCopyClassListInt)
      .Method("CommandPasteArrayInt", &ComanderCopyElement::CommandPasteArrayInt)
      .Method("CommandPasteListInt", &ComanderCopyElement::CommandPasteListInt)
      .Method("CommandPasteClassListInt", &ComanderCopyElement::CommandPasteClassListInt);
}
ENG_DEFINE_COMPONENT(ComanderCopyElement)

// ---- CommanderHelper ----

void CommanderHelper::CommandSetAvatars() { eng::LogInfo("CommandSetAvatars"); }

void CommanderHelper::Reflect(eng::TypeBuilder<CommanderHelper>& t) {
  t.Field("script_info_simple", &CommanderHelper::script_info_simple)
      .Field("value_int", &CommanderHelper::value_int)
      .Field("textures", &CommanderHelper::textures)
      .Method("CommandSetAvatars", &CommanderHelper::CommandSetAvatars);
}
ENG_DEFINE_COMPONENT(CommanderHelper)

// ---- the command table ----

namespace {

// Wraps a database method as a table entry. The method is a template argument, so the lambda
// captures nothing; its Comander parameter is there only to match the common signature.
template <void (sc_info::*F)()>
ContentCommand Db(const char* name, bool random = false) {
  return {name,
          [](sc_info& in, Comander&) {
            // Cleared before the call, so that a refusal left by an earlier command is not taken
            // for this one's.
            in.command_refusal.clear();
            (in.*F)();
          },
          random};
}
// The same for Comander methods, which find the database through Database() and not through in.
// The caller must pass a database and a Comander that belong together, or the refusal cleared here
// is not the one the command writes to.
template <void (Comander::*F)()>
ContentCommand Co(const char* name, bool random = false) {
  return {name,
          [](sc_info& in, Comander& c) {
            in.command_refusal.clear();
            (c.*F)();
          },
          random};
}

}  // namespace

const std::vector<ContentCommand>& ContentCommands() {
  // Built on the first call and never changed afterwards, so pointers handed out by
  // FindContentCommand stay valid. The flag true marks commands as random, such as SetLevelAll
  // with its draws.
  static const std::vector<ContentCommand> commands = {
      Db<&sc_info::CommandSetUnitType>("CommandSetUnitType"),
      Db<&sc_info::CommandSetGameModToClan>("CommandSetGameModToClan"),
      Db<&sc_info::CommandSetHealthUnits>("CommandSetHealthUnits"),
      Db<&sc_info::CommandSetRandomSkills>("CommandSetRandomSkills"),
      Db<&sc_info::CommandSetLordsSkills>("CommandSetLordsSkills"),
      Db<&sc_info::CommandSetSingleSkill>("CommandSetSingleSkill"),
      Db<&sc_info::CommandSetObjectCondition>("CommandSetObjectCondition"),
      Db<&sc_info::CommandSetObjectHealth>("CommandSetObjectHealth"),
      Db<&sc_info::CommandResetObjectsNew>("CommandResetObjectsNew"),
      Db<&sc_info::CommandSetObjectNewFalse>("CommandSetObjectNewFalse"),
      Db<&sc_info::CommandSetObjectPriceType>("CommandSetObjectPriceType"),
      Db<&sc_info::CommandAddObjectInfo>("CommandAddObjectInfo"),
      Db<&sc_info::CommandSetObjectALLInfo>("CommandSetObjectALLInfo"),
      Db<&sc_info::CommandSetObjectPrice>("CommandSetObjectPrice"),
      Db<&sc_info::CommandSetObjectSkillInfo>("CommandSetObjectSkillInfo"),
      Db<&sc_info::CommandSetWeaponStamina>("CommandSetWeaponStamina"),
      Db<&sc_info::CommandSetObjectGlobalType>("CommandSetObjectGlobalType"),
      Db<&sc_info::CommandSetItems>("CommandSetItems"),
      Db<&sc_info::CommandSetUnitNativeClan>("CommandSetUnitNativeClan"),
      Db<&sc_info::CommandSetCultureProduct>("CommandSetCultureProduct"),
      Db<&sc_info::CommandSetCommandersAndResetUnits>("CommandSetCommandersAndResetUnits"),
      Db<&sc_info::CommandSetUnitCharacter>("CommandSetUnitCharacter"),
      Db<&sc_info::CommandSetCommanders>("CommandSetCommanders"),
      Db<&sc_info::CommandAddUnitProfiles>("CommandAddUnitProfiles"),
      Db<&sc_info::CommandSetRandomUnits>("CommandSetRandomUnits", true),
      Db<&sc_info::CommandSetUnitsRange>("CommandSetUnitsRange"),
      Db<&sc_info::CommandSetBanditsCommanders>("CommandSetBanditsCommanders"),
      Db<&sc_info::CommandSetExperienceMax>("CommandSetExperienceMax"),
      Db<&sc_info::CommandCalculatePriceCount>("CommandCalculatePriceCount"),
      Db<&sc_info::CommandSetClanWeapon>("CommandSetClanWeapon"),
      Db<&sc_info::CommandSetLordsWeapon>("CommandSetLordsWeapon", true),
      Db<&sc_info::CommandUpdateModArmor>("CommandUpdateModArmor"),
      Db<&sc_info::CommandSetHistory>("CommandSetHistory"),
      Co<&Comander::AddClan>("AddClan"),
      Co<&Comander::CopyClan>("CopyClan"),
      Co<&Comander::SquadType>("SquadType"),
      Co<&Comander::AddSquadType>("AddSquadType"),
      Co<&Comander::HomeOwnerNull>("HomeOwnerNull"),
      Co<&Comander::AddClansRespect>("AddClansRespect"),
      Co<&Comander::CopyHistory>("CopyHistory"),
      Co<&Comander::ResetOwner>("ResetOwner"),
      Co<&Comander::SetSquadType>("SetSquadType"),
      Co<&Comander::SetPriceIndex>("SetPriceIndex"),
      Co<&Comander::AddUnitBooty>("AddUnitBooty"),
      Co<&Comander::SetNextSoldierAll>("SetNextSoldierAll"),
      Co<&Comander::SetLevelAll>("SetLevelAll", true),
      Co<&Comander::SetSquadTypeAllClans>("SetSquadTypeAllClans"),
      Co<&Comander::CopyClanShop>("CopyClanShop"),
      Co<&Comander::Replace>("Replace"),
  };
  return commands;
}

// Compares the whole name, case included, and returns null for an unknown one.
const ContentCommand* FindContentCommand(const std::string& name) {
  for (const ContentCommand& c : ContentCommands())
    if (name == c.name) return &c;
  return nullptr;
}
