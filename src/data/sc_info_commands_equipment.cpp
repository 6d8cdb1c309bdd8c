// Equipment authoring commands: weapon pools of the clans' soldier types and their booty,
// the lords' weapons and lances, the start histories' weapons and the online modes' shop
// lists. Every list written is a pool a soldier draws one entry from.
#include <cstdint>
#include <string>
#include <vector>

#include "data/comander.h"
#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "data/sc_info_commands.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace content_commands;

namespace {

using info_parts::kBanditClan;
using info_parts::kTownClan;

using G = EnumSoldierGlobalTypes;
using Pool = std::vector<int>;
// Indexes into a unit's `armor` lists. The booty rebuild walks kShield to kSecond as one run, so
// 3, 4 and 5 must stay neighbours, and the checks pass "highest slot + 1" as the count of lists
// needed.
constexpr int kMain = 4, kSecond = 5, kShield = 3, kHorse = 6, kLance = 7;

// Pools by level 1..4 (index 0 is level 1).
struct LevelTable {
  // The only slot the table writes. The unit's other weapon slot keeps its content, so callers
  // clear both slots first.
  int slot;
  Pool level[4];
};

// The returned tables are function statics, so the pointer stays valid. A class without a row
// gives null, which ApplyTable takes as "write nothing". Example: a spearman of level 3 reads
// index 2 and gets 445, 446, 450, 451 in slot 4.
const LevelTable* CommonTable(G g) {
  static const LevelTable sword{kMain, {{380, 381}, {382, 383}, {384, 388, 389}, {385, 389, 391}}};
  static const LevelTable spear{kMain, {{441, 442}, {443, 444, 448, 449}, {445, 446, 450, 451}, {446, 452, 453}}};
  static const LevelTable axe{kMain, {{410, 411, 415}, {411, 412, 416}, {412, 413, 417, 418, 422}, {414, 419, 423}}};
  static const LevelTable archer{kSecond, {{550, 551}, {552, 553}, {554, 555}, {555, 556}}};
  static const LevelTable crossbow{kSecond, {{971}, {972}, {973}, {974}}};
  switch (g) {
    case G::swordsman:
      return &sword;
    case G::spearman:
      return &spear;
    case G::axeman:
      return &axe;
    case G::archer:
      return &archer;
    case G::crossbowman:
      return &crossbow;
    default:
      return nullptr;
  }
}

// Differs from CommonTable in its classes too: fencer has a table here, axeman and crossbowman
// have none, and spearman is passed on to the common one.
const LevelTable* EasternTable(G g) {
  static const LevelTable sword{kMain, {{1570}, {1571, 1572}, {1573}, {1574}}};
  static const LevelTable archer{kSecond, {{1630}, {1631}, {1632}, {1633}}};
  static const LevelTable fencer{kMain, {{1059, 1060}, {1061, 1062}, {1063, 1064}, {1065, 1066}}};
  switch (g) {
    case G::swordsman:
      return &sword;
    case G::spearman:
      return CommonTable(g);
    case G::archer:
      return &archer;
    case G::fencer:
      return &fencer;
    default:
      return nullptr;
  }
}

// Level 1..4 of the unit, 0 for any other.
int Level(const sc_info& in, const ClassGlobalUnit& u) {
  int e = static_cast<int>(LevelOf(in, u));
  // 0 means "no row". ApplyTable and ClassRule both return on it before they index with level - 1,
  // which would otherwise reach outside the four pools.
  return (e >= 1 && e <= 4) ? e : 0;
}

// Writes only when the unit is of class `type`, so a caller can try several classes in turn on one
// unit and at most one of them hits. ClassOf and LevelOf need the unit's soldier type in both
// mapping lists, so that has to be checked beforehand.
void ApplyTable(const sc_info& in, const LevelTable* table, G type, ClassGlobalUnit& u) {
  int level = Level(in, u);
  if (!table || ClassOf(in, u) != type || level == 0) return;
  SetSlot(u, table->slot, table->level[level - 1]);
}

// An extra rule for one class: the pool by level; an empty pool writes nothing.
void ClassRule(const sc_info& in, ClassGlobalUnit& u, G g, const LevelTable& t) {
  int level = Level(in, u);
  // The rules run after the class tables and replace what those wrote to the same slot. With an
  // empty pool the earlier content stays, which is {0} when no table matched.
  if (ClassOf(in, u) != g || level == 0 || t.level[level - 1].empty()) return;
  SetSlot(u, t.slot, t.level[level - 1]);
}

// Pools used by more than one clan's extra step, kept here so that those clans stay equal. Span
// includes both ends: level 1 of the first is 1041, 1042, 1043, 1044.
const LevelTable kJapanSword{kMain, {Span(1041, 1044), Span(1045, 1048), {1050, 1051}, {1052, 1053}}};
const LevelTable kJapanArcher{kSecond, {{560, 561, 562}, {563, 564}, {564, 565}, {566, 567}}};
const LevelTable kSongArcher{kSecond, {{551}, {1620}, {1621}, {1622}}};

// Picks the method that is called for each class: S is SetSoldierTypeWeapon, A is
// SetSoldierTypeWeaponArab. A also gives the mounted swordsman grades their swords on each call.
enum class Call { S, A };
struct ClanPlan {
  int clan;
  // Slots 4 and 5 of unit 0. That unit gets no class lookup and no extra step; both start at unit
  // 1.
  Pool main0, second0;
  Call call;
  // Classes that take their pool from a table. A unit of a class not listed here keeps {0} unless
  // `extra` or the mounted sword step gives it something.
  std::vector<G> classes;
  // Runs last for each unit, so it can override a table's pool. It is called without a null test;
  // a plan with nothing to add uses NoExtra.
  void (*extra)(const sc_info&, ClassGlobalUnit&);
};

void NoExtra(const sc_info&, ClassGlobalUnit&) {}
void JapanExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::swordsman, kJapanSword);
  ClassRule(in, u, G::archer, kJapanArcher);
}
// Swordsmen only. Archers of this plan are in its class list and take the common table.
void AinuExtra(const sc_info& in, ClassGlobalUnit& u) { ClassRule(in, u, G::swordsman, kJapanSword); }
// Goes by exact soldier type instead of class and level, and so replaces the pool by level that
// the spearman table may just have written to slot 4.
void DelhiExtra(const sc_info&, ClassGlobalUnit& u) {
  if (u.soldier_type == EnumSoldierTypes::mounted_spearman) SetSlot(u, kMain, {445, 446});
  if (u.soldier_type == EnumSoldierTypes::mounted_spearman_experienced) SetSlot(u, kMain, {452, 453});
  if (u.soldier_type == EnumSoldierTypes::mounted_spearman_expert) SetSlot(u, kMain, {800});
}
void MountedSpearmanElite(ClassGlobalUnit& u) {
  if (u.soldier_type == EnumSoldierTypes::mounted_spearman_elite) SetSlot(u, kMain, {801});
}
void FranceExtra(const sc_info& in, ClassGlobalUnit& u) {
  // The common table has no fencer row, so for a plan with Call::S a rule like this is the only
  // source of a fencer's weapon. Level 2 gets 383, 474, 462.
  ClassRule(in, u, G::fencer, {kMain, {{380, 474}, {383, 474, 462}, {475, 476, 478}, {477, 479, 1552}}});
  MountedSpearmanElite(u);
}
void EnglandExtra(const sc_info& in, ClassGlobalUnit& u) {
  // Archer is missing from this plan's class list, so the whole archer pool comes from here.
  ClassRule(in, u, G::archer, {kSecond, {{550, 552}, {552, 554}, {554, 555}, {555, 556}}});
  MountedSpearmanElite(u);
}
void GermanyExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::fencer, {kMain, {{461}, {464, 466, 463}, {467, 391, 469}, {468, 392, 469}}});
  MountedSpearmanElite(u);
}
// The four mounted swordsman grades carry one sword each.
void MountedSwords(ClassGlobalUnit& u) {
  // Relies on the four grades being consecutive enum values from 22: 22 gives 1055, 24 gives 1057,
  // 25 gives 1058. Reordering the enum would shift the swords.
  int t = static_cast<int>(u.soldier_type);
  if (t >= 22 && t <= 25) SetSlot(u, kMain, {1055 + (t - 22)});
}
// This plan uses Call::S, which leaves the mounted grades alone, so the swords are added here.
void PolandExtra(const sc_info&, ClassGlobalUnit& u) { MountedSwords(u); }
void RomeExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::fencer,
            {kMain, {{1059, 1060, 380, 381}, {1061, 1062, 382, 383}, {1063, 1064, 384}, {1065, 1066, 385}}});
}
void SongExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::fencer, {kMain, {{1037}, {1038, 1039}, {1030, 1031, 1032}, {1033, 1034, 1035}}});
  ClassRule(in, u, G::archer, kSongArcher);
}
void JinExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::swordsman, kJapanSword);
  ClassRule(in, u, G::archer, kSongArcher);
}
void MongolExtra(const sc_info& in, ClassGlobalUnit& u) {
  ClassRule(in, u, G::fencer, {kMain, {{1037}, {1038, 1039}, {1030, 1031}, {1033, 1034, 1035}}});
  ClassRule(in, u, G::archer, {kSecond, {{551}, {1610}, {1611}, {1612}}});
}
void PirateExtra(const sc_info& in, ClassGlobalUnit& u) {
  // The pool of level 4 is empty, so a fencer of that level keeps the {0} the command wrote
  // before.
  ClassRule(in, u, G::fencer, {kMain, {{380, 381, 461, 413}, {382, 462, 463, 466, 416}, {471, 464, 469, 419}, {}}});
}

// One row per clan, found by its `clan` field and not by its position. {0} is a list with one
// entry, 0, not an empty list; the booty rebuild skips such zeros. Clan 18 is the one row whose
// unit 0 has its weapon in slot 5 instead of slot 4.
const std::vector<ClanPlan>& ClanPlans() {
  static const std::vector<ClanPlan> plans = {
      {1, {420}, {0}, Call::S, {G::axeman, G::spearman, G::archer}, NoExtra},
      {2, {1564}, {0}, Call::A, {G::swordsman, G::fencer, G::spearman, G::archer}, NoExtra},
      {3, {409}, {0}, Call::A, {G::spearman}, JapanExtra},
      {5, {409}, {0}, Call::S, {G::archer}, AinuExtra},
      {6, {1563}, {0}, Call::A, {G::spearman, G::archer}, NoExtra},
      {7, {1561}, {0}, Call::A, {G::swordsman, G::spearman, G::archer}, DelhiExtra},
      {9, {380}, {0}, Call::A, {G::swordsman, G::spearman, G::archer}, NoExtra},
      {21, {1560}, {0}, Call::A, {G::swordsman, G::spearman, G::archer}, NoExtra},
      {10, {1566}, {0}, Call::S, {G::spearman, G::archer, G::crossbowman}, FranceExtra},
      {11, {1565}, {0}, Call::S, {G::swordsman, G::spearman}, EnglandExtra},
      {12, {1560}, {0}, Call::S, {G::spearman, G::archer, G::crossbowman}, GermanyExtra},
      {13, {1562}, {0}, Call::S, {G::swordsman, G::spearman, G::archer, G::crossbowman}, PolandExtra},
      {14, {420}, {0}, Call::S, {G::axeman, G::spearman, G::archer}, NoExtra},
      {16, {1561}, {0}, Call::S, {G::spearman, G::archer}, RomeExtra},
      {17, {409}, {0}, Call::S, {G::spearman}, SongExtra},
      {22, {1565}, {0}, Call::S, {G::spearman}, JinExtra},
      {18, {0}, {551}, Call::S, {G::spearman}, MongolExtra},
      {19, {460, 420}, {0}, Call::S, {G::archer}, PirateExtra},
  };
  return plans;
}

// Bandit unit index -> (slot, pool) for units 0..42.
struct IndexRule {
  // The other weapon slot of the same unit ends as {0}.
  int slot;
  Pool pool;
};
// The row's position is the unit index, so a row inserted in the middle moves all later units to
// another weapon. Example: row 12 puts 1037 and 440 into slot 4 of unit 12.
const std::vector<IndexRule>& BanditRules() {
  static const std::vector<IndexRule> rules = {
      {kMain, {420}},
      {kMain, {380}},
      {kSecond, {550}},
      {kSecond, {550}},
      {kSecond, {551}},
      {kSecond, {552}},
      {kMain, {460}},
      {kMain, {461, 462}},
      {kSecond, {552}},
      {kMain, {466, 463}},
      {kSecond, {554}},
      {kSecond, {551}},
      {kMain, {1037, 440}},
      {kSecond, {1621}},
      {kMain, {1034, 442}},
      {kSecond, {1611}},
      {kMain, {1038, 1030, 441}},
      {kSecond, {1610}},
      {kMain, {410}},
      {kMain, {411}},
      {kSecond, {550}},
      {kMain, {412, 415}},
      {kSecond, {552}},
      {kMain, {413, 416, 417}},
      {kSecond, {554}},
      {kMain, {414, 419, 423}},
      {kSecond, {555}},
      {kMain, {460}},
      {kMain, {461, 380}},
      {kSecond, {970}},
      {kMain, {382, 466, 463}},
      {kSecond, {971}},
      {kMain, {471, 469, 476}},
      {kSecond, {972}},
      {kMain, {471, 473, 431}},
      {kSecond, {973}},
      {kMain, {440}},
      {kMain, {441, 442}},
      {kSecond, {1630}},
      {kMain, {443, 445}},
      {kSecond, {1631}},
      {kMain, {444, 446}},
      {kSecond, {1632}},
  };
  return rules;
}

// What the booty rebuild of one clan reads.
void CheckBooty(Needs& needs, const sc_info& in, int clan) {
  // Indexes the clan and its units without a test, so the clan must have passed Needs::Units
  // first.
  const auto& units = in.clan[static_cast<size_t>(clan)]->units;
  for (size_t i = 0; i < units.size() && needs.ok(); ++i) {
    const ClassGlobalUnit& u = *units[i];
    // SetClanBooty skips the same units, so nothing more is asked of them.
    if (u.booty->empty()) continue;
    const std::string who = UnitName(clan, static_cast<int>(i));
    for (int b : *u.booty)
      if (!needs.Object(b, who + " booty")) return;
    // kHorse is the count here: lists 0 to 5, which covers the shield and both weapon slots. The
    // soldier type has to be known before LevelOf is called below.
    if (!needs.Slots(u, kHorse, who) || !needs.SoldierType(u, who)) return;
    int e = static_cast<int>(LevelOf(in, u));
    // Slot 6 is read only for levels 0 to 2, so a unit of a higher level may lack it without
    // stopping the command.
    if (e >= 0 && e <= 2) needs.Slots(u, kHorse + 1, who);
  }
}

}  // namespace

void sc_info::SetSoldierTypeWeapon(EnumSoldierGlobalTypes _type, const std::shared_ptr<ClassGlobalUnit>& _unit) {
  ClassGlobalUnit& u = records::Need(_unit, "unit type");
  // Leaves the unit untouched unless its class is `_type`, the class has a common table and its
  // level is 1 to 4.
  ApplyTable(*this, CommonTable(_type), _type, u);
}

void sc_info::SetSoldierTypeWeaponArab(EnumSoldierGlobalTypes _type, const std::shared_ptr<ClassGlobalUnit>& _unit) {
  ClassGlobalUnit& u = records::Need(_unit, "unit type");
  ApplyTable(*this, EasternTable(_type), _type, u);
  // On every call, whatever the class: the mounted swordsman grades overwrite the first step.
  MountedSwords(u);
}

// Keeps the booty entries whose object type is 0 to 2, drops the others, then adds the nonzero
// entries of the unit's own slots. Weapons must be set before this runs, or the booty would name
// the old ones. A unit with empty booty stays without. Example: one kept entry b, shield {0}, slot
// 4 {382, 383} and slot 5 {0} give b, 382, 383. Equal values are not merged.
void sc_info::SetClanBooty(int _clan) {
  for (auto& unit : clan.at(static_cast<size_t>(_clan))->units) {
    ClassGlobalUnit& u = *unit;
    if (u.booty->empty()) continue;
    std::vector<int> booty;
    for (int b : *u.booty) {
      int t = objects.at(static_cast<size_t>(b))->type;
      if (t >= 0 && t <= 2) booty.push_back(b);
    }
    for (int s = kShield; s <= kSecond; ++s)
      for (int v : u.armor.at(static_cast<size_t>(s))->value)
        if (v != 0) booty.push_back(v);
    // Uses the raw level and not Level(), because 0 counts here, while Level() also returns 0 for
    // values out of range.
    int level = static_cast<int>(LevelOf(*this, u));
    if (level >= 0 && level <= 2)
      for (int v : u.armor.at(kHorse)->value)
        if (v != 0) booty.push_back(v);
    // A new list: clones that shared the old one keep theirs.
    u.booty = std::make_shared<std::vector<int>>(std::move(booty));
  }
}

void sc_info::CommandSetClanWeapon() {
  // All checks for all clans run before the first write, so a refused command leaves every unit as
  // it was.
  Needs needs(*this);
  // `written` units get slots 4 and 5; units past the first are looked up by class when
  // `by_class`; the booty rebuild reads the rest.
  auto check_clan = [&](int c, size_t written, bool by_class, bool booty) {
    // At least one unit is required where the command writes units[0] directly. The other clans
    // are written in loops bounded by their size, so 0 is enough for them.
    if (!needs.Units(c, by_class ? 1 : 0)) return;
    const auto& units = clan[static_cast<size_t>(c)]->units;
    for (size_t i = 0; i < units.size() && i < written && needs.ok(); ++i) {
      const std::string who = UnitName(c, static_cast<int>(i));
      // Lists 0 to 5 must exist, since slots 3, 4 and 5 are written. Unit 0 is left out of the
      // class check because its pools come straight from the plan.
      if (needs.Slots(*units[i], kSecond + 1, who) && by_class && i > 0) needs.SoldierType(*units[i], who);
    }
    if (booty && needs.ok()) CheckBooty(needs, *this, c);
  };
  for (const ClanPlan& p : ClanPlans())
    if (needs.ok()) check_clan(p.clan, SIZE_MAX, true, true);
  // Bandit weapons go by unit index, so no class check is needed for them; CheckBooty still asks
  // for the soldier type of units that carry booty.
  if (needs.ok()) check_clan(kBanditClan, SIZE_MAX, false, true);
  // Only the first ten units are written, and their booty is not rebuilt.
  if (needs.ok()) check_clan(23, 10, false, false);
  if (RefuseCommand("CommandSetClanWeapon", needs.problem())) return;

  for (const ClanPlan& p : ClanPlans()) {
    auto& units = clan[static_cast<size_t>(p.clan)]->units;
    SetSlot(*units[0], kMain, p.main0);
    SetSlot(*units[0], kSecond, p.second0);
    for (size_t i = 1; i < units.size(); ++i) {
      ClassGlobalUnit& u = *units[i];
      // Both weapon slots are cleared before the tables, because a table fills just one. Without
      // this, a unit of an unlisted class or a level outside 1 to 4 would keep its former weapon.
      SetSlot(u, kMain, {0});
      SetSlot(u, kSecond, {0});
      // Units of clan 3 past the first lose their shields too, and since the booty is built from
      // the slots, shields drop out of it as well.
      if (p.clan == 3) SetSlot(u, kShield, {0});
      // Each call filters by class itself. Example: for a level 2 archer of clan 3 the spearman
      // call matches nothing, then the extra step puts 563 and 564 into slot 5, and slot 4 stays
      // {0}.
      for (G g : p.classes)
        p.call == Call::S ? SetSoldierTypeWeapon(g, units[i]) : SetSoldierTypeWeaponArab(g, units[i]);
      p.extra(*this, u);
    }
    // After the unit loop, because it reads the slots just written.
    SetClanBooty(p.clan);
  }

  auto& bandits = clan[kBanditClan]->units;
  for (size_t i = 0; i < bandits.size(); ++i) {
    SetSlot(*bandits[i], kMain, {0});
    SetSlot(*bandits[i], kSecond, {0});
    // Units past the last rule are not an error; they stay with {0} in both weapon slots.
    if (i < BanditRules().size()) SetSlot(*bandits[i], BanditRules()[i].slot, BanditRules()[i].pool);
  }
  SetClanBooty(kBanditClan);

  auto& modes = clan[23]->units;
  // Nothing is cleared in this loop: a unit whose case sets only slot 4 keeps its slot 5. Units 0
  // to 3 and 4 to 7 get the same four sets.
  for (size_t i = 0; i < modes.size() && i < 10; ++i) {
    ClassGlobalUnit& u = *modes[i];
    switch (i) {
      case 0:
      case 4:
        SetSlot(u, kMain, {383});
        break;
      case 1:
      case 5:
        SetSlot(u, kMain, {387});
        break;
      case 2:
      case 6:
        SetSlot(u, kMain, {441});
        break;
      case 3:
      case 7:
        SetSlot(u, kSecond, {552});
        SetSlot(u, kMain, {1595});
        break;
      case 8:
        SetSlot(u, kSecond, {970});
        SetSlot(u, kMain, {1595});
        break;
      case 9:
        SetSlot(u, kMain, {1595});
        break;
      default:
        break;
    }
  }
  eng::LogInfo("CommandSetClanWeapon");
}

// Without a horse, slot 7 becomes {0}. With a horse and a shield it gets `_spear`; with a horse
// and no shield it gets `_spear_big`. If that is 0, the slot is left as it is, so a caller that
// wants it empty must write {0} first, as CommandSetLordsWeapon does. Slots 3 and 6 need a first
// value where they are read.
void sc_info::SetLordsSpear(const std::shared_ptr<ClassGlobalUnit>& _unit, int _spear, int _spear_big) {
  ClassGlobalUnit& u = records::Need(_unit, "unit type");
  if (u.armor.at(kHorse)->value.at(0) != 0) {
    if (u.armor.at(kShield)->value.at(0) != 0)
      SetSlot(u, kLance, {_spear});
    else if (_spear_big != 0)
      SetSlot(u, kLance, {_spear_big});
  } else {
    SetSlot(u, kLance, {0});
  }
}

namespace {

// The pools a lord's main weapon is drawn from. LordRuleAt hands out pointers to them, so they
// have to live as long as the program.
const Pool kP1 = {472, 391, 392,  477,  431,  418,  430, 469, 423, 473, 470,
                  468, 471, 1063, 1064, 1065, 1066, 467, 414, 384, 385};
const Pool kP2 = {470, 1064, 1065, 1066, 1057, 1058, 1063, 1574, 1573};
const Pool kP3 = {1051, 1052, 1053, 1054};
const Pool kP4 = {472, 392, 477, 1550, 473, 479, 391, 1552, 431, 478, 390, 470, 468, 471, 467, 465, 385, 384, 475};
const Pool kP5 = {391, 392, 473, 431, 418, 430, 423, 419, 422, 417, 471, 385, 414, 384, 421};
// The first ten entries of kP5, 391 to 417; the last five are drawn only with a shield. It has to
// stand below kP5, which must be filled before it is copied, and a change in the order of kP5
// changes this list.
const Pool kP5Bare(kP5.begin(), kP5.begin() + 10);
const Pool kP6 = {468, 471, 467, 465, 414, 475, 384};
const Pool kP6Bare = {473, 431, 478, 418, 469, 423, 419, 389, 388, 476};
const Pool kP7 = {472, 392, 391, 470, 1063, 1064, 1065, 1066, 385};
const Pool kP8 = {472, 473, 1032, 1033, 1034, 1035, 1036, 470, 471, 1066, 1065};
// kP8 with 1054 added.
const Pool kP9 = {472, 473, 1032, 1033, 1034, 1035, 1036, 1054, 470, 471, 1066, 1065};

// One lord's weapon: a fixed list, or a pool to draw from (with and without a shield), and
// the lance call; spear 0 means no lance call.
struct LordRule {
  // Used only when `shield` is null. With this empty too, the lord's main weapon is left alone.
  Pool fixed;
  const Pool* shield = nullptr;
  const Pool* bare = nullptr;
  // `spear_big` of 0 means that a mounted lord without a shield gets no lance.
  int spear = 0, spear_big = 0;
};

bool In(int i, int a, int b) { return i >= a && i <= b; }

// The first match wins, and many ranges overlap on purpose of the order: the three fixed lords of
// a group are tested before the wide range around them. Moving a wide range up would swallow them.
LordRule LordRuleAt(int i) {
  // Picks one of three weapons by the lord's place in his group: index 71 with first 70 gives k =
  // 1 and so the second, 392.
  auto triple = [](int k, int a, int b, int c) { return Pool{k == 0 ? a : k == 1 ? b : c}; };
  auto fixed = [&](int first, int a, int b, int c, int s, int sb) {
    return LordRule{triple(i - first, a, b, c), nullptr, nullptr, s, sb};
  };
  // Stores the address of `p`, so it must be given one of the lasting pools above, never a
  // temporary.
  auto pool = [](const Pool& p, int s, int sb) { return LordRule{{}, &p, &p, s, sb}; };
  if (In(i, 70, 72)) return fixed(70, 472, 392, 473, 446, 453);
  if (In(i, 73, 94)) return pool(kP1, 446, 453);
  if (In(i, 95, 97)) return fixed(95, 470, 1065, 1066, 446, 453);
  if (In(i, 98, 109)) return pool(kP2, 446, 453);
  if (In(i, 110, 112)) return fixed(110, 1054, 1053, 1051, 446, 453);
  if (In(i, 130, 132)) return fixed(130, 1054, 1053, 1051, 446, 453);
  // Also spans 130 to 132, which were answered by the line above: 131 gets the fixed 1053, 133
  // draws from kP3.
  if (In(i, 113, 144)) return pool(kP3, 446, 453);
  if (In(i, 145, 147)) return fixed(145, 470, 1065, 1066, 446, 0);
  if (In(i, 148, 164)) return pool(kP2, 446, 0);
  for (int first : {165, 180, 195})
    if (In(i, first, first + 2)) return fixed(first, 470, 1065, 1066, 446, 453);
  // Takes what the three groups before it left over: 181 has the fixed 1065, while 183 draws from
  // kP2.
  if (In(i, 168, 209)) return pool(kP2, 446, 453);
  for (int first : {210, 225, 240, 255})
    if (In(i, first, first + 2)) return fixed(first, 472, 392, 477, 801, 0);
  // Same pattern: 226 has the fixed 392, and 228 draws from kP4.
  if (In(i, 213, 279)) return pool(kP4, 801, 0);
  if (In(i, 280, 282)) return fixed(280, 473, 430, 431, 0, 0);
  if (In(i, 283, 294)) return LordRule{{}, &kP5, &kP5Bare, 0, 0};
  if (In(i, 295, 301)) {
    // One entry for each index from 295 to 301, so the range test and the length must change
    // together. Index 298 gets 1034.
    static const int kFixed[] = {382, 554, 464, 1034, 418, 473, 446};
    return LordRule{{kFixed[i - 295]}, nullptr, nullptr, 0, 0};
  }
  if (In(i, 302, 303)) return {};
  if (In(i, 304, 306)) return fixed(304, 473, 471, 468, 446, 453);
  if (In(i, 307, 314)) return LordRule{{}, &kP6, &kP6Bare, 446, 453};
  if (In(i, 315, 317)) return fixed(315, 472, 1066, 1065, 446, 453);
  if (In(i, 318, 334)) return pool(kP7, 446, 453);
  if (In(i, 335, 337)) return fixed(335, 472, 473, 1036, 446, 453);
  if (In(i, 338, 359)) return pool(kP8, 446, 453);
  if (In(i, 360, 362)) return fixed(360, 472, 473, 1036, 446, 453);
  if (In(i, 380, 382)) return fixed(380, 472, 473, 1036, 446, 453);
  // Spans 380 to 382 as well, so those must be tested before it.
  if (In(i, 363, 399)) return pool(kP9, 446, 453);
  // Other indexes get an empty rule: the command clears their lance and leaves the main weapon.
  return {};
}

}  // namespace

void sc_info::CommandSetLordsWeapon() {
  Needs needs(*this);
  if (needs.Units(kTownClan, 0)) {
    const auto& units = clan[kTownClan]->units;
    // Lords start at unit 70. A clan with fewer units passes the check and nothing is written.
    for (size_t i = 70; i < units.size() && needs.ok(); ++i) {
      const std::string who = UnitName(kTownClan, static_cast<int>(i));
      if (!needs.Slots(*units[i], kLance + 1, who)) break;
      LordRule r = LordRuleAt(static_cast<int>(i));
      if (r.shield != r.bare) needs.FirstValue(*units[i], kShield, who);
      // Follows the reads of SetLordsSpear: the horse's first value, and the shield's only when
      // there is a horse.
      if (r.spear != 0 && needs.FirstValue(*units[i], kHorse, who) && units[i]->armor[kHorse]->value[0] != 0)
        needs.FirstValue(*units[i], kShield, who);
    }
  }
  if (RefuseCommand("CommandSetLordsWeapon", needs.problem())) return;

  auto& units = clan[kTownClan]->units;
  for (size_t i = 70; i < units.size(); ++i) {
    ClassGlobalUnit& u = *units[i];
    // Cleared for every lord before the rule is applied, so no old lance is left where the rule
    // has no lance call or SetLordsSpear writes nothing.
    SetSlot(u, kLance, {0});
    LordRule r = LordRuleAt(static_cast<int>(i));
    if (r.shield) {
      const Pool& p = u.armor[kShield]->value[0] != 0 ? *r.shield : *r.bare;
      // The draw happens here, once, and the slot gets a list of one value. Running the command
      // again draws anew.
      SetSlot(u, kMain, {p[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(p.size())))]});
    } else if (!r.fixed.empty()) {
      SetSlot(u, kMain, r.fixed);
    }
    if (r.spear != 0) SetLordsSpear(units[i], r.spear, r.spear_big);
  }
  eng::LogInfo("CommandSetLordsWeapon");
}

namespace {

const Pool kShields = {514, 511, 774, 768, 767, 530, 773, 772, 509, 533,
                       527, 766, 765, 771, 770, 510, 515, 518, 481, 482};

struct ManShop {
  // Written to shop slots 3, 4 and 5, in this order.
  Pool shield, main, second;
};

// The row's position is the man's index in the mode. An empty pool is written too, and so empties
// that man's shop slot.
const std::vector<ManShop>& ModeMen() {
  static const std::vector<ManShop> men = {
      {kShields,
       Join({Span(380, 386), Span(410, 414), {420, 421, 460, 461}, Span(464, 468), {470, 471, 474, 475}}),
       {}},
      {{},
       Join({Span(387, 393),
             Span(415, 418),
             {422, 423, 430, 431, 462, 463, 469, 472, 473},
             Span(476, 479),
             {1550, 1551, 1552}}),
       {}},
      {kShields, Span(440, 453), {}},
      {{}, {}, Span(550, 556)},
      {{}, {}, Span(970, 975)},
      {{}, {}, Join({Span(1460, 1467), {1470, 1471, 1480, 1481, 1580, 1581, 1582}})},
  };
  return men;
}

// One row of seven weapons per man, by position. The last row reaches seven by naming 975 twice.
const std::vector<Pool>& WeaponRaces() {
  static const std::vector<Pool> races = {
      {420, 410, 411, 412, 431, 413, 414},  {380, 381, 382, 383, 384, 385, 1058},
      {1561, 415, 417, 422, 419, 423, 430}, {1563, 387, 388, 389, 390, 391, 392},
      {1565, 440, 442, 444, 446, 451, 453}, {550, 552, 1610, 1611, 1632, 556, 1613},
      {970, 971, 972, 973, 974, 975, 975},
  };
  return races;
}

}  // namespace

void sc_info::CommandUpdateModArmor() {
  auto* helper = GetComponent<CommanderHelper>();
  // Without the helper or its `script_info_simple` the command ends quietly, with no refusal and
  // no log line.
  if (!helper || !helper->script_info_simple) return;
  Needs needs(*this);
  ClassClan* modes = needs.Clan(23);
  if (modes && !modes->game_mods) needs.Fail("clan 23 has no game modes");
  if (needs.ok())
    for (size_t k = 0; k < modes->game_mods->mod.size() && needs.ok(); ++k) {
      const auto& entry = modes->game_mods->mod[k];
      const std::string who = "clan 23 game mode " + std::to_string(k);
      if (!entry) {
        needs.Fail(who + " holds no record");
        break;
      }
      EnumGameMod m = entry->mod;
      // Other modes are neither checked nor changed, so gaps in their records don't stop the
      // command.
      if (m != EnumGameMod::Standard && m != EnumGameMod::Dynamic && m != EnumGameMod::WeaponRace) continue;
      if (entry->man.empty() || !entry->man[0]) {
        needs.Fail(who + " has no list of men");
        break;
      }
      const auto& men = entry->man[0]->man;
      // The write loops run over the tables and not over the men, so there must be at least one
      // man per row: 7 for WeaponRace, 6 for the other two. More men are fine.
      size_t need = m == EnumGameMod::WeaponRace ? WeaponRaces().size() : ModeMen().size();
      if (men.size() < need) {
        needs.Fail(who + " needs " + std::to_string(need) + " men, it has " + std::to_string(men.size()));
        break;
      }
      for (size_t i = 0; i < men.size(); ++i) {
        if (!men[i]) {
          needs.Fail(who + " man " + std::to_string(i) + " holds no record");
          break;
        }
        // The first six men are given slots 0 to 5, any further man only 0 to 2. WeaponRace writes
        // no shop slots and is exempt. The message names the first missing slot: a man with 4
        // lists lacks slot 4.
        size_t slots = i < ModeMen().size() ? 6 : 3;
        if (m != EnumGameMod::WeaponRace && men[i]->buy_armor.size() < slots) {
          needs.Fail(who + " man " + std::to_string(i) + " has no shop slot " +
                     std::to_string(men[i]->buy_armor.size()));
          break;
        }
      }
    }
  if (RefuseCommand("CommandUpdateModArmor", needs.problem())) return;

  // Built once, at the first run that passes the checks, and then copied into each man's own list.
  static const Pool kHelmets = Join({Span(300, 339),
                                     {281, 282, 283, 288, 289, 291, 292, 293},
                                     Span(295, 299),
                                     Span(1520, 1524),
                                     {840, 841, 842},
                                     Span(845, 848)});
  static const Pool kBodies = Join({Span(180, 203),
                                    {203},
                                    Span(204, 240),
                                    Span(251, 268),
                                    Span(272, 276),
                                    {279},
                                    Span(1490, 1497),
                                    Span(828, 832),
                                    Span(20, 25)});
  static const Pool kBoots = Join({Span(588, 599), Span(1260, 1290)});
  for (auto& entry : modes->game_mods->mod) {
    if (entry->mod == EnumGameMod::Standard || entry->mod == EnumGameMod::Dynamic) {
      auto& men = entry->man[0]->man;
      for (auto& man : men) {
        SetSlot(man->buy_armor, 0, kHelmets);
        SetSlot(man->buy_armor, 1, kBodies);
        SetSlot(man->buy_armor, 2, kBoots);
      }
      // Only men with a row in ModeMen; those after them keep their slots 3 to 5.
      for (size_t i = 0; i < ModeMen().size(); ++i) {
        SetSlot(men[i]->buy_armor, 3, ModeMen()[i].shield);
        SetSlot(men[i]->buy_armor, 4, ModeMen()[i].main);
        SetSlot(men[i]->buy_armor, 5, ModeMen()[i].second);
      }
    } else if (entry->mod == EnumGameMod::WeaponRace) {
      auto& men = entry->man[0]->man;
      for (size_t i = 0; i < WeaponRaces().size(); ++i) men[i]->weapon_race = WeaponRaces()[i];
    }
  }
  eng::LogInfo("CommandUpdateModArmor");
}

void sc_info::CommandSetHistory() {
  // Target clans and the model clan each copies its start-history weapons from.
  static const std::vector<std::pair<int, int>> kPairs = {{14, 1},  {5, 3},   {6, 2},   {7, 2},   {9, 2},
                                                          {21, 2},  {11, 10}, {12, 10}, {13, 10}, {15, 10},
                                                          {16, 10}, {19, 10}, {20, 10}, {23, 17}};
  Needs needs(*this);
  auto check_history = [&](const ClassClanPlayerHistory* h, const std::string& who) {
    if (!h) {
      needs.Fail(who + " holds no record");
      return;
    }
    if (h->armor.size() < 6 || !h->armor[4] || !h->armor[5]) needs.Fail(who + " has no armour slots 4 and 5");
  };
  // No clan is both a target and a source, so the order of the pairs doesn't matter and no copied
  // weapon is passed on a second time.
  for (auto [target, source] : kPairs) {
    ClassClan* t = needs.Clan(target);
    ClassClan* s = needs.Clan(source);
    if (!needs.ok()) break;
    // Histories are matched by index, so the source needs at least as many as the target. Surplus
    // ones of the source are ignored.
    if (s->player_history.size() < t->player_history.size()) {
      needs.Fail("clan " + std::to_string(source) + " has " + std::to_string(s->player_history.size()) +
                 " start histories, clan " + std::to_string(target) + " copies " +
                 std::to_string(t->player_history.size()));
      break;
    }
    for (size_t k = 0; k < t->player_history.size(); ++k) {
      const std::string n = " start history " + std::to_string(k);
      check_history(t->player_history[k].get(), "clan " + std::to_string(target) + n);
      check_history(s->player_history[k].get(), "clan " + std::to_string(source) + n);
    }
  }
  // A separate pass over all clans, because the inventory step at the end touches every clan that
  // has histories and not just the pairs.
  for (size_t c = 0; c < clan.size() && needs.ok(); ++c) {
    if (!needs.Clan(static_cast<int>(c)) || clan[c]->player_history.empty()) continue;
    const auto& h = clan[c]->player_history;
    if (h.size() < 4 || !h[3] || h[3]->inventory.empty())
      needs.Fail("clan " + std::to_string(c) + " start history 3 has no inventory slot 0");
  }
  if (RefuseCommand("CommandSetHistory", needs.problem())) return;

  for (auto [target, source] : kPairs) {
    auto& t = clan[static_cast<size_t>(target)]->player_history;
    const auto& s = clan[static_cast<size_t>(source)]->player_history;
    // Only slots 4 and 5 are copied, each as a list of its own; the target's other armour stays.
    for (size_t k = 0; k < t.size(); ++k)
      for (int slot : {4, 5}) SetSlot(t[k]->armor, slot, s[k]->armor[static_cast<size_t>(slot)]->value);
  }
  for (auto& c : clan)
    if (!c->player_history.empty()) SetSlot(c->player_history[3]->inventory, 0, {381, 382, 383, 386});
  eng::LogInfo("CommandSetHistory");
}
