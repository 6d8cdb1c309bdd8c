// sc_global_game: encounters on the map and the battle hand-over: what a meeting of two map
// units means, the sides and siege engines of the player's battle, the fame and respect at
// stake, the battle landscape from the ground under the player, and the report of a siege.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_fight.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"

namespace {

using Units = std::vector<eng::Ref<sc_global_unit>>;

// Decides what follows when two map units meet. HitUnit guards the call and catches failed
// lookups; Encounter lets two computer units join, hide or start a battle, or, with the player
// involved, fills the side lists in the windows and the fight info and opens a window. FightInfo
// then weighs those lists and AddInfo pays out its result, in that order. SetLandscape and
// GetLandscape cast rays down at the ground to find the scenery. Siege reports a besieged town to
// the player and to the owners' clan AI.
constexpr int kWar = static_cast<int>(EnumClanRespectType::War);
constexpr int kUnion = static_cast<int>(EnumClanRespectType::Union);
// Object kinds of siege engines.
constexpr int kRams = 8, kTowers = 9, kCatapults = 10, kFireStones = 16;
// How near a bystander must be to join the player's battle.
constexpr float kBystanderRange = 25;

bool Contains(const Units& list, const sc_global_unit* u) {
  return std::any_of(list.begin(), list.end(), [u](const auto& e) { return e.get() == u; });
}

// Type 0 is an army. The unit must have its record; HitUnit and the loops in Encounter test for
// that beforehand.
bool IsBuilding(const sc_global_unit& u) { return u.global_unit->type != 0; }

// A fortified town or castle: its set-up record says it can be besieged.
bool CanBeBesieged(const sc_global_unit& u) {
  return IsBuilding(u) && u.script_build && u.script_build->build && u.script_build->build->siege;
}

// A unit without a build component counts as Normal, so a status of Siege or Attack proves that
// script_build is there. The window rows in Encounter depend on that.
EnumBuildStatus StatusOf(const sc_global_unit& u) {
  return u.script_build ? u.script_build->status : EnumBuildStatus::Normal;
}

float Distance(const sc_global_unit& a, const sc_global_unit& b) {
  return eng::Vector3::Distance(a.transform()->position(), b.transform()->position());
}

// The first unit still fighting on the first side of the battle.
sc_global_unit* FirstOfSide1(const sc_global_unit& e) {
  // e.fight must be set. The exception ends in HitUnit's handler, which stops the encounter.
  if (e.fight->units1.empty() || !e.fight->units1.front())
    throw std::out_of_range("the first side of the battle at map unit " + std::to_string(e.index) + " has no unit");
  return e.fight->units1.front().get();
}

void Add(Units& fighting, Units& all, sc_global_unit* u) {
  // Both lists must grow together: FightInfo and AddTeamFight read the second one.
  fighting.emplace_back(u);
  all.emplace_back(u);
}

// The terrain tag table: the landscape a battle takes, and the backdrop code of the portrait.
struct Terrain {
  const char* tag;
  int landscape, code;
};
// landscape and code agree in the first nine rows; the last two have landscapes 9 and 10 but share
// code 0 with ls_g.
constexpr Terrain kTerrain[] = {
    {"ls_g", 0, 0},    {"ls_s", 1, 1},    {"ls_d", 2, 2},    {"ls_em_g", 3, 3},  {"ls_em_s", 4, 4},  {"ls_em_d", 5, 5},
    {"ls_m_g", 6, 6},  {"ls_m_s", 7, 7},  {"ls_m_d", 8, 8},  {"ls_g2", 9, 0},    {"ls_em_g2", 10, 0},
};

// Null means no transform or a tag outside the table; SetLandscape then keeps the old landscape
// and GetLandscape returns 0.
const Terrain* TerrainOf(const eng::RaycastHit& hit) {
  const eng::Transform* t = hit.transform();
  if (!t) return nullptr;
  for (const Terrain& row : kTerrain)
    if (t->gameObject()->tag == row.tag) return &row;
  return nullptr;
}

bool IsWater(const eng::RaycastHit& hit) {
  return hit.transform() && hit.transform()->gameObject()->tag == "global_water";
}

// Starts 500 above the point and is 1000 long, so it ends 500 below: at height 20 it covers 520
// down to -480.
bool RayDown(const eng::Vector3& at, eng::LayerMask mask, eng::RaycastHit& hit) {
  return eng::Physics::Raycast(at + eng::Vector3(0, 500, 0), eng::Vector3(0, -1, 0), &hit, 1000, mask.value);
}

}  // namespace

// The units, their records and the info are tested once here, so Encounter uses them without
// asking again.
void sc_global_game::HitUnit(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _ready_to_fight) {
  if (!_unit1 || !_unit2 || !_unit1->global_unit || !_unit2->global_unit || !script_info) {
    eng::LogError("GlobalGame: an encounter without two map units or without \"Info\"; nothing happens");
    return;
  }
  try {
    // What Encounter changed before an exception stays changed; just the rest of the meeting is
    // skipped.
    Encounter(_unit1, _unit2, _ready_to_fight);
  } catch (const std::out_of_range& e) {
    // Content or a slot names a record that is not there: this encounter stops, the map goes on.
    eng::LogError("GlobalGame: the encounter of map units " + std::to_string(_unit1->index) + " and " +
                  std::to_string(_unit2->index) + " stopped: " + e.what());
  }
}

// Settles two computer units first and returns; past that point one of the two is the player.
// Lookups can throw std::out_of_range, so call it through HitUnit.
void sc_global_game::Encounter(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _ready_to_fight) {
  const sc_info& info = *script_info;
  const auto war = [&](int a, int b) { return info.GetClanWar(a, b); };
  if (_unit1->script_move) _unit1->script_move->Stop();
  // _unit2 keeps moving if the player is _unit1.
  if (_unit2->script_move && !_unit1->player) _unit2->script_move->Stop();

  const ClassGlobalMapUnit& r1 = *_unit1->global_unit;
  const ClassGlobalMapUnit& r2 = *_unit2->global_unit;
  // A clan no record names is at peace with everyone: the meeting goes on, logged.
  for (const sc_global_unit* u : {_unit1, _unit2})
    if (u->global_unit->clan < 0 || u->global_unit->clan >= static_cast<int>(info.clan.size()))
      eng::LogWarning("GlobalGame: map unit " + std::to_string(u->index) + " names no clan (" +
                      std::to_string(u->global_unit->clan) + "); it counts as at peace");
  if (!_unit1->player && !_unit2->player) {
    // Two computer units. An army only reaches the units it was sent to, so the relation of
    // two armies is not asked.
    if (IsBuilding(*_unit2) && !war(r2.clan, r1.clan)) {
      // A building not at war with the army takes it in. If the building is in a battle and of the
      // same clan, the army first joins its side; an army of another clan just hides.
      if (_unit2->fight && !_unit1->fight && r1.clan == r2.clan) AddTeamFight(_unit1, _unit2, true);
      if (_unit1->script_move) _unit1->script_move->Hide(true, _unit2->transform());
      return;
    }
    if (_unit2->fight) {
      // An army already in a battle is not added to a second one. The false puts _unit1 on the
      // side against _unit2.
      if (!_unit1->fight) AddTeamFight(_unit1, _unit2, false);
      return;
    }
    // A fortress is fought only once its siege reached the assault.
    if (CanBeBesieged(*_unit2) && StatusOf(*_unit2) != EnumBuildStatus::Attack) return;
    CreateGlobalFight(_unit1, _unit2);
    return;
  }

  if (!script_windows || !script_fight || !player_global_unit) {
    eng::LogError("GlobalGame: the player's encounter needs the window manager, \"FightInfo\" and the player's army");
    return;
  }
  global_windows& w = *script_windows;
  sc_fight_info& fi = *script_fight;
  w.player_hit_unit = _unit1->player;
  // From here on P is the player and E the other unit, whichever of them was _unit1.
  sc_global_unit* P = _unit2->player ? _unit2 : _unit1;
  sc_global_unit* E = P == _unit2 ? _unit1 : _unit2;
  const ClassGlobalMapUnit& rP = *P->global_unit;
  const ClassGlobalMapUnit& rE = *E->global_unit;
  // Turns to 0 further down when the player helps to defend a besieged town.
  fi.team = 1;

  const auto fortification = [&fi](const ClassGlobalMapUnit& town) {
    fi.type_castle = town.type_castle;
    fi.tower = town.tower;
    fi.gate = town.gate;
    fi.gate_weapon = town.gate_weapon;
    fi.clan = town.old_clan;
  };
  if (IsBuilding(*E)) {
    fortification(rE);
    // Only values above 0 name a lord: the slots store the index that way.
    if (rE.owner > 0) {
      const ClassClan* c = rE.index_clan >= 0 && rE.index_clan < static_cast<int>(info.clan.size())
                               ? info.clan[static_cast<size_t>(rE.index_clan)].get()
                               : nullptr;
      const ClassGlobalUnitList* lords = c && !c->global_unit.empty() ? c->global_unit[0].get() : nullptr;
      const ClassGlobalMapUnit* lord = lords && rE.owner < static_cast<int>(lords->global_unit.size())
                                           ? lords->global_unit[static_cast<size_t>(rE.owner)].get()
                                           : nullptr;
      if (lord)
        fi.flag = lord->flag;
      else
        eng::LogWarning("GlobalGame: map unit " + std::to_string(E->index) + " names owner lord " +
                        std::to_string(rE.owner) + " of clan " + std::to_string(rE.index_clan) +
                        ", who is not there; no banner");
    }
  }
  fi.global_map_player = player_global_unit;

  // These lists outlive a meeting, so they are emptied first. P and E are added before anyone else
  // and thus lead their sides.
  w.unit_0.clear();
  w.unit_all_0.clear();
  w.unit_1.clear();
  w.unit_all_1.clear();
  Add(w.unit_0, w.unit_all_0, P);
  Add(w.unit_1, w.unit_all_1, E);
  w.global_unit_0 = P;
  w.global_unit_1 = E;
  w.shop_build = E->script_build && IsBuilding(*E) ? E->script_build.get() : nullptr;

  const bool at_war = war(rP.clan, rE.clan);
  // Others join only if the two clans are at war; otherwise each side has its one unit.
  if (at_war) {
    for (const auto& ref : unit) {
      sc_global_unit* U = ref.get();
      if (!U || U == P || U == E || !U->global_unit) continue;
      const ClassGlobalMapUnit& rU = *U->global_unit;
      if (rU.clan < 0 || rU.clan >= static_cast<int>(info.clan.size())) {
        eng::LogWarning("GlobalGame: map unit " + std::to_string(U->index) + " names no clan (" +
                        std::to_string(rU.clan) + "); it takes no side");
        continue;
      }
      const int relP = info.GetClanRespect(rP.clan, rU.clan);
      const int relE = info.GetClanRespect(rE.clan, rU.clan);
      if (relP == relE) continue;  // the same to both: no side
      const bool army = !IsBuilding(*U);
      // Helpers of E are measured from P, and helpers of the player from E. A visible army at war
      // with P's clan, at peace with E's and 20 away from P joins E's side.
      if ((relP == kWar || relE == kUnion) && Distance(*U, *P) < kBystanderRange && army && !U->hide) {
        Add(w.unit_1, w.unit_all_1, U);
      } else if ((relE == kWar || relP == kUnion) && Distance(*U, *E) < kBystanderRange) {
        if (army) {
          if (!U->hide) Add(w.unit_0, w.unit_all_0, U);
        } else if (E->fight && ((!E->fight->units1.empty() && E->fight->units1.front().get() == U) ||
                                (!E->fight->units2.empty() && E->fight->units2.front().get() == U))) {
          // The town E besieges joins with its garrison; the player defends its walls.
          Add(w.unit_0, w.unit_all_0, U);
          fi.team = 0;
          // The battle is now fought at U's walls, so U's fortification values are the ones handed
          // over.
          fortification(rU);
          // Garrison units are judged by their own clan: one not at war with E's clan stays out.
          for (const auto& f : U->friend_) {
            sc_global_unit* F = f ? f->GetComponent<sc_global_unit>() : nullptr;
            if (F && F->global_unit && war(F->global_unit->clan, rE.clan)) Add(w.unit_0, w.unit_all_0, F);
          }
        }
      }
    }
    // E's companions join without a test of distance, hiding or relation.
    for (const auto& f : E->friend_) {
      sc_global_unit* F = f ? f->GetComponent<sc_global_unit>() : nullptr;
      if (F && F->global_unit) Add(w.unit_1, w.unit_all_1, F);
    }
  }

  fi.FU_0.clear();
  fi.FU_1.clear();
  fi.siege_weapon_0.clear();
  fi.siege_weapon_1.clear();
  fi.siege_weapon_player.clear();
  // Team 0 is the player's side, team 1 the other. Both must exist before side runs, because
  // HUAddSiegeWeapon reaches them by number.
  fi.team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
  sc_global_unit* own = script_unit ? script_unit.get() : P;
  // The player's engines are read anew before side hands the inventories over; done later, the new
  // list would miss this battle.
  own->inventory = script_info->GetInventory(static_cast<int>(EnumInventoryType::SiegeWeapons));

  // Stays 1 without a building. If several take part, the last one visited sets the level, and
  // side 1 is visited after side 0.
  int level = 1;
  const auto side = [&](const Units& list, int team, std::vector<std::shared_ptr<ClassGlobalMapUnit>>& fu) {
    for (const auto& ref : list) {
      sc_global_unit* U = ref.get();
      if (IsBuilding(*U)) level = U->global_unit->type_level;
      HUAddSiegeWeapon(U, team);
      fu.push_back(U->global_unit);
    }
  };
  side(w.unit_0, 0, fi.FU_0);
  side(w.unit_1, 1, fi.FU_1);
  w.level = level;

  // The window, by the first row that fits.
  const auto open = [&w](EnumGWN id) { w.ActivateWindow(true, static_cast<int>(id), true); };
  const auto help = [&](int text, EnumGWN id) {
    w.help_index = text;
    open(id);
  };
  // Differs from help by the apply_index it leaves for the window.
  const auto ask = [&](int text, int apply) {
    w.help_index = text;
    w.apply_index = apply;
    open(EnumGWN::help);
  };
  const auto talk = [&] { w.OpenDialog(EnumDialog::Lord, w.global_unit_1.get(), false); };
  const auto attack_town = [&] {
    // Points the window at the leading unit of the battle's first side instead of E.
    w.global_unit_1 = FirstOfSide1(*E);
    open(EnumGWN::attack_town);
  };
  const ClassGlobalMapUnit& me = *player_global_unit;
  const int player_clan = me.clan;
  // Being a member of E's clan is not enough: the player must be its king 1, or E must be marked
  // player_controll.
  const bool own_unit = (me.king == 1 && me.clan == rE.clan) || E->player_controll;
  const bool building = IsBuilding(*E);
  const bool battle = E->fight.get() != nullptr;
  const auto menu = [&](EnumGWN village, EnumGWN port, EnumGWN town) {
    open(rE.type == 2 ? village : rE.type == 3 ? port : town);
  };
  // Needs script_build, which its callers have proved through CanBeBesieged or a status of Siege.
  const auto besiegers = [&] { return E->script_build->siege ? E->script_build->siege->clan : 0; };
  // Needs E->fight, so the rows below test battle first.
  const auto side1_at_war = [&] { return info.GetClanWarGlobalUnits(E->fight->units_all_1, player_clan); };

  // The first matching row wins, so the order matters: the player's own units are settled before
  // the war tests, and buildings that can be besieged before the other hostile ones.
  if (own_unit && !building) {
    talk();
  } else if (own_unit && battle) {
    attack_town();
  } else if (own_unit) {
    menu(EnumGWN::menu_self_village, EnumGWN::menu_self_port, EnumGWN::menu_self_town);
  } else if (building && battle && rP.clan == rE.clan) {
    attack_town();
  } else if (building && CanBeBesieged(*E) && at_war) {
    switch (StatusOf(*E)) {
      case EnumBuildStatus::Siege:
        // A player at war with both the town and its besiegers gets text 31 and no choice.
        if (war(player_clan, besiegers()))
          help(31, EnumGWN::help1);
        else
          ask(E->script_build->siege && E->script_build->siege->unit == me.index ? 29 : 30, 8);
        break;
      case EnumBuildStatus::Attack:
        if (war(player_clan, besiegers()))
          help(31, EnumGWN::help1);
        else
          open(EnumGWN::fight);
        break;
      default:
        // A siege not yet begun is offered only if CheckSiegeWeapon passes; otherwise text 32 is
        // shown.
        if (script_info->CheckSiegeWeapon())
          ask(29, 8);
        else
          help(32, EnumGWN::help1);
    }
  } else if (building && at_war) {
    // A hostile building that cannot be besieged is fought at once, unless a battle is on there
    // and its first side is at war with the player.
    if (battle && side1_at_war())
      help(31, EnumGWN::help1);
    else
      open(EnumGWN::fight);
  } else if (building && !battle) {
    // The player is not at war with this town. During a siege its menu stays closed: a player at
    // war with the besiegers is asked with text 36, others just see text 34.
    if (StatusOf(*E) == EnumBuildStatus::Siege) {
      if (war(player_clan, besiegers()))
        ask(36, 9);
      else
        help(34, EnumGWN::help1);
    } else {
      menu(EnumGWN::menu_village, EnumGWN::menu_port, EnumGWN::menu_town);
    }
  } else if (building) {
    if (side1_at_war())
      attack_town();
    else
      help(35, EnumGWN::help1);
  } else if (war(player_clan, rE.clan) && _ready_to_fight) {
    // War alone does not start a field battle; without _ready_to_fight the two talk.
    open(EnumGWN::fight);
  } else {
    talk();
  }
}

// Puts _unit1 into the battle that _unit2 is in, on the same side if _friend is true, else on the
// opposite one.
void sc_global_game::AddTeamFight(sc_global_unit* _unit1, sc_global_unit* _unit2, bool _friend) {
  if (!_unit1 || !_unit2 || !_unit2->fight) return;
  sc_global_fight& b = *_unit2->fight;
  // If _unit2 stands in units_all_2 and _friend is false, first becomes true and _unit1 joins side
  // 1. A _unit2 in neither list changes nothing.
  bool first;
  if (Contains(b.units_all_1, _unit2))
    first = _friend;
  else if (Contains(b.units_all_2, _unit2))
    first = !_friend;
  else
    return;
  if (first)
    Add(b.units1, b.units_all_1, _unit1);
  else
    Add(b.units2, b.units_all_2, _unit1);
  b.ColculateUnits();
  // fight marks the unit as taken, which Encounter tests before it adds an army to a battle.
  _unit1->fight = &b;
  _unit1->ActivateComponents(false);
}

// Sorts a unit's siege engines into the lists of team 0 or 1. A team or object number outside its
// list throws std::out_of_range, which HitUnit catches when the call comes from Encounter.
void sc_global_game::HUAddSiegeWeapon(sc_global_unit* _unit, int _team) {
  if (!_unit || !script_fight || !script_info) return;
  sc_fight_info& fi = *script_fight;
  ClassFightTeam& team = records::Need(fi.team_set.at(static_cast<size_t>(_team)), "siege team");
  for (const auto& item : _unit->inventory) {
    if (!item) continue;
    const ClassObject& o =
        records::Need(script_info->objects.at(static_cast<size_t>(item->index)), "object of a siege engine");
    switch (o.type) {
      case kRams:
        // type2 separates two kinds of ram; one with another type2 is left out.
        if (o.type2 == 0)
          team.siege_ram.push_back(item);
        else if (o.type2 == 1)
          team.siege_ram2.push_back(item);
        break;
      case kTowers:
        team.siege_tower.push_back(item);
        break;
      case kFireStones:
        // Fire stones are counted, not listed: one per 20 health with fractions dropped, so 110
        // adds 5.
        team.fire_stone += eng::Mathf::TruncOrZero(item->health / 20);
        break;
      case kCatapults:
        // The player's catapults go into two lists, the player's own and the side's; those of
        // other units go into the side's alone.
        if (_unit->player) fi.siege_weapon_player.push_back(item);
        (_team == 0 ? fi.siege_weapon_0 : fi.siege_weapon_1).push_back(item);
        break;
      default:
        break;
    }
  }
}

// Compares the total power of both sides, so Encounter must have filled the window lists. The
// enemy's power gives a tenth of itself as fame, and a side weaker than 120 % of the enemy earns a
// bonus on top.
void sc_global_game::FightInfo() {
  if (!script_fight || !script_windows) return;
  ClassFIInfo& info = records::Need(script_fight->info, "battle info");
  info.fame = 0;
  info.respect = 0;
  const auto sum = [](const Units& list) {
    long long s = 0;
    for (const auto& u : list)
      if (u) s += u->power;
    return s;
  };
  const long long S = sum(script_windows->unit_all_0);
  const long long N = sum(script_windows->unit_all_1);
  const long long T = N + N / 5;
  long long fame = N / 10;
  // S < T keeps the divisor T - S above 0. With S = 800 and N = 1000: T = 1200, ratio = 2000 / 400
  // = 5, bonus = 20, respect = 40 and fame = 100 + 20.
  if (S < T && T + S > 0) {
    const long long ratio = (T + S) / (T - S);
    // The bonus shrinks as S nears T: S = 0 gives ratio 1 and bonus 100, while S = 1190 against T
    // = 1200 gives ratio 239 and bonus 0.
    const long long bonus = 100 / ratio;
    info.respect = static_cast<int>(std::clamp(2 * bonus, -1000000000LL, 1000000000LL));
    fame += bonus;
  }
  info.fame = static_cast<int>(std::clamp(fame, -1000000000LL, 1000000000LL));
}

// Pays out what FightInfo stored and does not clear it, so a second call pays again.
void sc_global_game::AddInfo() {
  if (!script_fight || !script_fight->info) return;
  const ClassFIInfo& info = *script_fight->info;
  if (info.fame > 0) AddFame(info.fame);
  if (info.respect > 0) AddRespect(info.respect);
}

void sc_global_game::SetLandscape() {
  eng::Transform* player = script_global_player ? script_global_player->player.get() : nullptr;
  if (!player || !script_fight) {
    eng::LogWarning("GlobalGame: no player on the map or no \"FightInfo\"; the battle keeps its landscape");
    return;
  }
  const eng::Vector3 at = player->position();
  eng::RaycastHit hit;
  if (RayDown(at, lm_landscape, hit)) {
    // The first ray looks for water, the second for a terrain tag. Level 1 is a battle without a
    // town; at another level water is ignored here and the second ray decides. An unknown tag
    // leaves the landscape as it was.
    if (IsWater(hit) && script_windows && script_windows->level == 1) {
      script_windows->level = 6;  // a field battle on water is a sea battle
    } else if (RayDown(at, lm_landscape_ray, hit)) {
      if (const Terrain* t = TerrainOf(hit)) script_fight->landscape = t->landscape;
    }
  }
  // Runs whether or not a ray hit, as the backdrop depends on nearby buildings alone.
  LoadFonCastle();
}

// Takes the nearest building closer than 50. Levels 2 and 8 give backdrop 1 and level 4 gives 2;
// with another level or no building the earlier value stays.
void sc_global_game::LoadFonCastle() {
  eng::Transform* player = script_global_player ? script_global_player->player.get() : nullptr;
  if (!player || !script_fight) return;
  const sc_global_unit* b = FindNearBuild(player->position(), 50, EnumFNBtype::All);
  if (!b) return;
  const int level = b->global_unit->type_level;
  if (level == 2 || level == 8)
    script_fight->fon_castle = 1;
  else if (level == 4)
    script_fight->fon_castle = 2;
}

// Reads the ground as SetLandscape does but changes nothing. 0 is a row's code as well as the
// answer when nothing is found, so a caller cannot tell them apart.
int sc_global_game::GetLandscape() const {
  if (!script_unit) return 0;
  const eng::Vector3 at = script_unit->transform()->position();
  eng::RaycastHit hit;
  if (!RayDown(at, lm_landscape, hit)) return 0;
  if (IsWater(hit) && script_windows && script_windows->level == 1) return 9;
  if (!RayDown(at, lm_landscape_ray, hit)) return 0;
  const Terrain* t = TerrainOf(hit);
  return t ? t->code : 0;
}

// Asking changes the answer: a true result stores the present place, and the next true needs a
// move of more than 30 from there.
bool sc_global_game::GetLandscapeDistance() {
  if (!script_unit) return false;
  const eng::Vector3 at = script_unit->transform()->position();
  // The zero vector stands for no place stored yet, so a first call is true at any distance.
  if (eng::Vector3::Distance(at, landscape_pos_old) > 30 || landscape_pos_old == eng::Vector3::zero()) {
    landscape_pos_old = at;
    return true;
  }
  return false;
}

sc_global_unit* sc_global_game::FindNearBuild(const eng::Vector3& _pos, int _distance, EnumFNBtype _type) const {
  sc_global_unit* best = nullptr;
  // The limit doubles as the start value and the test is strict, so a building at exactly
  // _distance is not found. Of two equally near, the earlier one wins.
  float nearest = static_cast<float>(_distance);
  for (const auto& ref : buildings) {
    sc_global_unit* b = ref.get();
    if (!b || !b->global_unit || !b->global_unit->attack) continue;
    if (_type == EnumFNBtype::WithoutVillages && b->global_unit->type == 2) continue;
    const float d = eng::Vector3::Distance(b->transform()->position(), _pos);
    if (d < nearest) {
      nearest = d;
      best = b;
    }
  }
  return best;
}

void sc_global_game::Siege(sc_global_unit* _unit, int _clan) {
  if (!_unit || !_unit->global_unit || !script_info) return;
  const sc_info& info = *script_info;
  const ClassGlobalMapUnit& r = *_unit->global_unit;
  // The window is for a player who rules: with king 0 it stays shut even if the town is of the
  // player's clan.
  if (player_global_unit && player_global_unit->king != 0 && r.clan == player_global_unit->clan)
    PlayerTownAttack(_clan, _unit);
  // Declared outside the try and set before the text is built, so a missing label still leaves the
  // owners for the defence below.
  const ClassClan* owners = nullptr;
  try {
    const ClassClan& besiegers = records::Need(info.clan.at(static_cast<size_t>(_clan)), "clan");
    owners = &records::Need(info.clan.at(static_cast<size_t>(r.clan)), "clan");
    const std::string name = _unit->name_text.empty() ? r.name : _unit->name_text;
    InfoAdd(Functions::GetColorText(info.GetClanName(_clan), besiegers.color) +
            Functions::GetColorText(" " + Label(6) + " ", eng::Color::white()) +
            Functions::GetColorText(name, owners->color));
  } catch (const std::out_of_range& e) {
    eng::LogError("GlobalGame: the siege of map unit " + std::to_string(_unit->index) + " by clan " +
                  std::to_string(_clan) + " is not reported: " + e.what());
  }
  // The owners defend whether or not the line could be written.
  if (owners && owners->clan_ai) owners->clan_ai->Defence(_unit);
}

// Uses the same mail record as Rebels; mail_index is 3 here and 2 there.
void sc_global_game::PlayerTownAttack(int _clan, sc_global_unit* _unit) {
  if (!script_windows) return;
  global_windows& w = *script_windows;
  w.mail->clan = _clan;
  w.mail->unit = _unit;
  w.mail_index = 3;
  w.ActivateWindow(true, static_cast<int>(EnumGWN::attack_your_town), true);
}
