// Spawning: places in a team's spawn area, a bot's unit choice and shopping, soldiers,
// horses and siege engines made from their templates (networked in a room), the local
// player's unit choice and entry, and the top-up of horses and catapults in round modes.
#include <algorithm>
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

using game_detail::At;

namespace {

// Limits the search in SpawnPlace, so a crowded area can't hold it in the loop forever.
constexpr int kSpawnTries = 100;
// Positions in a unit's armor list, used by PlaceRaceWeapon.
constexpr size_t kMainWeapon = 4, kSecondWeapon = 5;
// Object indices that CreateTeamObjects draws from with Range(0, 2). That bound must change along
// with the number of entries here.
const int kRoundCatapults[] = {91, 92};

// The number BotBuy compares items by. A missing object or one without info counts as 0, so any
// item with a positive value beats it.
int FirstInfo(const ClassObject* o) { return o && !o->info.empty() ? static_cast<int>(o->info[0]) : 0; }

// Returns 0 alike for a slot past the end, a missing holder and an empty list, so callers can
// treat 0 as nothing carried.
int SlotValue(const ClassGlobalUnit& u, size_t slot) {
  return slot < u.armor.size() && u.armor[slot] && !u.armor[slot]->value.empty() ? u.armor[slot]->value[0] : 0;
}

// Replaces the slot's whole list with a single value. The armor list is never grown: a slot past
// its end is ignored.
void SetSlot(ClassGlobalUnit& u, size_t slot, int value) {
  if (slot >= u.armor.size()) return;
  if (!u.armor[slot]) u.armor[slot] = std::make_shared<ClassInt>();
  u.armor[slot]->value = {value};
}

// A copy of the template whose every slot holds one of the template's items for it.
std::shared_ptr<ClassGlobalUnit> DrawOutfit(const ClassGlobalUnit& tpl) {
  // The draw works on a clone because SetSlot replaces whole lists, while the template must keep
  // its choices for the next draw.
  auto unit = tpl.Clone(false);
  for (size_t slot = 0; slot < tpl.armor.size() && slot < unit->armor.size(); ++slot) {
    const auto& items = tpl.armor[slot];
    // A slot offering {5, 7, 9} draws an index from 0 to 2 and might end as {7}. A slot with
    // nothing to offer stays as cloned.
    if (items && !items->value.empty())
      SetSlot(*unit, slot, items->value[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(items->value.size())))]);
  }
  return unit;
}

// The race weapon goes where the unit carries its second weapon, else to the main one.
void PlaceRaceWeapon(ClassGlobalUnit& unit, const ClassCGMMan& entry, int step) {
  // A step outside the race list leaves the drawn outfit unchanged.
  if (step < 0 || step >= static_cast<int>(entry.weapon_race.size())) return;
  const int weapon = entry.weapon_race[static_cast<size_t>(step)];
  // With 12 in the main slot and 30 in the second, race weapon 50 gives main 0 and second 50. With
  // 0 in the second slot, only the main one changes, to 50.
  if (SlotValue(unit, kSecondWeapon) != 0) {
    SetSlot(unit, kSecondWeapon, weapon);
    SetSlot(unit, kMainWeapon, 0);
  } else {
    SetSlot(unit, kMainWeapon, weapon);
  }
}

// Every type other than swordsman counts as an archer here. An index with no unit behind it does
// not.
bool IsArcher(const ClassClan& clan, int type) {
  const ClassGlobalUnit* u = At(clan.units, type);
  return u && u->unit_type != EnumUnitType::swordsman;
}

}  // namespace

// Picks a random rectangle of the area and a random point in it, then casts a ray down to find the
// ground, and tries again if that fails or someone stands there. Running out of tries on crowded
// ground still gives a place. The outputs are written only when it returns true.
bool sc_game::SpawnPlace(int area_index, eng::Vector3* position, eng::Vector3* angles) {
  const ClassSpawnArea* area = game_setting ? At(game_setting->spawn_area, area_index) : nullptr;
  if (!area || area->area.empty()) {
    eng::LogWarning("spawn area " + std::to_string(area_index) + " has no rectangle to place in");
    return false;
  }
  const float height = game_setting->spawn_height;
  const sc_area* rect = nullptr;
  eng::Vector3 candidate;
  for (int tries = 0; tries < kSpawnTries; ++tries) {
    const auto& pick = area->area[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(area->area.size())))];
    rect = dynamic_cast<const sc_area*>(pick.get());
    if (!rect) continue;
    candidate = rect->RandomPoint();
    eng::RaycastHit hit;
    // The ray starts spawn_height above the point and is twice that long, so with a height of 50
    // it finds ground from 50 above to 50 below.
    if (!eng::Physics::Raycast(candidate + eng::Vector3(0, height, 0), eng::Vector3(0, -1, 0), &hit, height * 2)) continue;
    eng::Transform* struck = hit.transform();
    eng::Transform* root = hit.root();
    // The part that was hit may be a child of the soldier, so its parents are searched too. Units
    // and horses are looked for on the root object in the next check.
    if (struck && struck->gameObject()->GetComponentInParent<sc_man>()) continue;
    if (root && (root->gameObject()->GetComponent<sc_unit>() || root->gameObject()->GetComponent<sc_horse>())) continue;
    *position = hit.point;
    *angles = rect->transform()->eulerAngles();
    return true;
  }
  if (!rect) {
    eng::LogWarning("spawn area " + std::to_string(area_index) + " has no rectangle to place in");
    return false;
  }
  // No free ground found: the last candidate at its rectangle's height.
  *position = candidate;
  *angles = rect->transform()->eulerAngles();
  return true;
}

// Draws a bot's unit by weight from its clan's group for this mode and gives it a random outfit.
// It must run before BotBuy, which uses the current_type and unit set here.
void sc_game::BotChooseUnit(sc_player_info& pi) {
  const ClassTeam* t = At(team, pi.team);
  const ClassClan* clan = t ? game_detail::Clan(script_info.get(), t->clan) : nullptr;
  const ClassClanGameMod* set = t ? game_detail::ClanMode(script_info.get(), t->clan, game_mod) : nullptr;
  const ClassCGMMans* group = set ? At(set->man, pi.current_unit) : nullptr;
  if (!clan || !group) {
    eng::LogWarning("bot \"" + pi.profile_name + "\": its clan has no unit group " + std::to_string(pi.current_unit) +
                    " for this mode");
    return;
  }
  // In Standard mode the flag stops SpawnUnit from calling this again, so the bot keeps its unit.
  // In other modes the flag is left alone, and a later spawn can draw afresh.
  if (game_mod == EnumGameMod::Standard) pi.chosen = true;
  pi.unit_clan = t->clan;
  std::vector<int> draw;
  for (int i = 0; i < static_cast<int>(group->man.size()); ++i) {
    const ClassCGMMan* entry = group->man[static_cast<size_t>(i)].get();
    if (!entry || (!bows && IsArcher(*clan, entry->man))) continue;
    // An entry goes in as many times as its weight: weights 3 and 1 give {0, 0, 0, 1}, a three in
    // four chance for the first. Weight 0 adds nothing.
    for (int k = 0; k < entry->procent; ++k) draw.push_back(i);
  }
  if (draw.empty()) {
    // Every weight 0, or bows off with only archers: nothing to draw from.
    eng::LogWarning("bot \"" + pi.profile_name + "\": unit group " + std::to_string(pi.current_unit) +
                    " offers no unit to draw");
    return;
  }
  // current_type is the position within the group, while unit_type is the index into the clan's
  // units. The two are not interchangeable.
  pi.current_type = draw[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(draw.size())))];
  const ClassCGMMan& entry = *group->man[static_cast<size_t>(pi.current_type)];
  pi.unit_type = entry.man;
  const ClassGlobalUnit* tpl = At(clan->units, entry.man);
  if (!tpl) return;
  pi.unit = DrawOutfit(*tpl);
  if (game_mod == EnumGameMod::WeaponRace) PlaceRaceWeapon(*pi.unit, entry, pi.current_weapon);
}

// Lets a bot spend money on better gear. It needs the unit and current_type already chosen. Each
// pass looks at one set of items and buys at most one item from it.
void sc_game::BotBuy(sc_player_info& pi) {
  const ClassTeam* t = At(team, pi.team);
  const ClassClanGameMod* set = t ? game_detail::ClanMode(script_info.get(), t->clan, game_mod) : nullptr;
  const ClassCGMMans* group = set ? At(set->man, pi.current_unit) : nullptr;
  const ClassCGMMan* entry = group ? At(group->man, pi.current_type) : nullptr;
  const ClassGameModInfo* mode = ModInfo();
  if (!entry || entry->buy_armor.empty() || !pi.unit || !mode) return;
  const auto& sets = entry->buy_armor;
  const int count = static_cast<int>(sets.size());
  int b = eng::Random::Range(0, count);
  for (int pass = 0; pass < count; ++pass) {
    const ClassInt* items = sets[static_cast<size_t>(b)].get();
    const int n = items ? static_cast<int>(items->value.size()) : 0;
    // Makes as many random picks as the set has items. Picks can repeat, so some items may not be
    // looked at.
    for (int k = 0; k < n; ++k) {
      const int index = items->value[static_cast<size_t>(eng::Random::Range(0, n))];
      const ClassObject* item = game_detail::ObjectAt(script_info.get(), index);
      // An item's type is also the armor slot it goes into, so a negative one can't be placed.
      if (!item || pi.money < item->price || item->type < 0) continue;
      const int fresh = FirstInfo(item);
      // Worn 20 against offered 150 is bought, as 150 is below 200. Offered 250 is bought only
      // with more than half of max_money in hand, and so is anything for an empty slot, since ten
      // times 0 is 0.
      const int current = FirstInfo(game_detail::ObjectAt(script_info.get(), SlotValue(*pi.unit, static_cast<size_t>(item->type))));
      if (fresh <= current) continue;
      // Less than ten times better, or money to spare.
      if (fresh < 10 * current || pi.money > mode->max_money / 2) {
        SetSlot(*pi.unit, static_cast<size_t>(item->type), index);
        // The price comes off at once, so later passes check against what is left.
        pi.money -= item->price;
        break;
      }
    }
    // The last set is visited only when it was drawn first.
    b = b + 1 < count - 1 ? b + 1 : 0;
  }
}

// Brings one participant into the battle: finds a place, lets a bot choose and shop, then creates
// the soldier and ties it to the record. The place comes first, so a bot spends nothing when there
// is nowhere to stand.
void sc_game::SpawnUnit(sc_player_info* _player_info) {
  if (!_player_info) return;
  sc_player_info& pi = *_player_info;
  if (pi.team < 0 || pi.team >= static_cast<int>(team.size())) return;
  const int areas = game_setting ? static_cast<int>(game_setting->spawn_area.size()) : 0;
  // Each team is offset from spawn_area and wraps past the end: with 4 areas, spawn_area 3 and
  // team 1 give 4, which becomes 0.
  int area = spawn_area + pi.team;
  if (areas > 0 && area >= areas) area -= areas;
  eng::Vector3 position, angles;
  if (!SpawnPlace(area, &position, &angles)) return;

  if (!pi.player) {
    // Choosing comes before shopping because BotBuy upgrades the unit chosen here.
    if (!pi.chosen && game_detail::IsRoundMode(game_mod)) BotChooseUnit(pi);
    if (!pi.buyed && pi.money > 0) BotBuy(pi);
  }
  // Covers a player who has not picked a unit as well as a bot whose draw gave none.
  if (!pi.unit) return;
  sc_man* m = CreateUnit(pi.unit, pi.unit_clan, pi.unit_type, position, angles, pi.player && pi.player_controll, pi.team,
                         nullptr, 0, true, !eng::Network::InRoom());
  if (!m) return;
  pi.script_man = m;
  m->SetPlayerInfo(&pi);
  m->SetName(pi.profile_name);
  pi.Alive();
  // game_setting can be used without a check here, because SpawnPlace returns false when it is
  // null.
  if (const ClassSpawnArea* a = At(game_setting->spawn_area, area)) {
    if (a->defence) m->Defence(80, 70);
    if (a->attack) m->Attack(100);
  }
}

sc_siege* sc_game::SpawnSiege(int index, int _team) {
  // Uses the team's own spawn_area_index, not the shifted area that SpawnUnit works out.
  const ClassTeam* t = At(team, _team);
  eng::Vector3 position, angles;
  if (!t || !SpawnPlace(t->spawn_area_index, &position, &angles)) return nullptr;
  return CreateSiege(index, position, angles);
}

sc_horse* sc_game::SpawnHorse(int index, int _team) {
  const ClassTeam* t = At(team, _team);
  eng::Vector3 position, angles;
  if (!t || !SpawnPlace(t->spawn_area_index, &position, &angles)) return nullptr;
  return CreateHorse(index, position, angles);
}

// Creates a soldier from man_object and fills it in. With _player it becomes the local player's
// soldier and ai adds no controller; otherwise ai 0 adds a fighting bot, ai 1 a town walker, and
// other values leave it without either.
sc_man* sc_game::CreateUnit(std::shared_ptr<ClassGlobalUnit> _unit, int _clan, int _type, const eng::Vector3& position,
                            const eng::Vector3& angles, bool _player, int _team, std::shared_ptr<ClassFU> fight_unit,
                            int ai, bool _team_point, bool lod) {
  // A unit passed in wins over _clan and _type. The fallback is the clan's own template, not a
  // copy, so the name_text written further down lands in that shared template.
  if (!_unit)
    if (const ClassClan* clan = game_detail::Clan(script_info.get(), _clan))
      if (_type >= 0 && _type < static_cast<int>(clan->units.size())) _unit = clan->units[static_cast<size_t>(_type)];
  if (!_unit || !man_object) {
    eng::LogWarning("CreateUnit: no " + std::string(_unit ? "soldier template" : "unit type " + std::to_string(_type) +
                                                                                  " of clan " + std::to_string(_clan)));
    return nullptr;
  }
  eng::Object* o = game_detail::Create(man_object->gameObject(), position, eng::Quaternion::Euler(angles), _player);
  auto* m = o ? o->GetComponent<sc_man>() : nullptr;
  if (!m) {
    eng::LogWarning("CreateUnit: the soldier template has no soldier");
    // An object without the soldier component is useless to the caller, so it is destroyed rather
    // than left in the scene.
    if (o) eng::Destroy(o);
    return nullptr;
  }
  m->script_game = this;
  m->script_info = script_info;
  // Only soldiers with ai 0 are tied to the fight; town walkers are not.
  if (ai == 0) m->script_fight = scrip_fight;
  m->script_arena = script_arena;
  if (fight_unit) m->fight_unit = fight_unit;
  m->unit = _unit;
  m->clan = _clan;
  m->type = _type;
  if (script_info) {
    m->player_name = script_info->GetUnitName(_unit);
    _unit->name_text = m->player_name;
  }
  // Heroes never get the flag, even when the caller asks for it.
  if (lod && !_unit->hero) m->lod_controller = true;

  if (_player) {
    script_man = m;
    m->player = m->is_player = m->update_foot_steps = true;
    if (script_camera) script_camera->transform()->SetRotation(eng::Quaternion::Euler(angles));
  } else if (ai == 0) {
    m->AddScriptBot();
  } else if (ai == 1) {
    m->update_foot_steps = true;
    auto* walker = o->AddComponent<sc_bot_town>();
    walker->script_game = this;
    walker->script_man = m;
    m->script_bot_town = walker;
  }
  m->SetTeam(_team);
  // The badge only where a marker is allowed, never on the player's own soldier.
  if (auto* marker = dynamic_cast<sc_scuad_soldier*>(m->script_squad_gui.get()))
    marker->SetTeam(this, _team, _team_point && !_player);
  // Runs after the unit, clan, type, team and controller are set, so they are in place when the
  // soldier is built.
  m->CreateMan();
  if (_player && script_player) script_player->SetPlayer(m);
  return m;
}

sc_siege* sc_game::CreateSiege(int index, const eng::Vector3& position, const eng::Vector3& angles) {
  const ClassObject* object = game_detail::ObjectAt(script_info.get(), index);
  // A missing object and an object without resources both end in the same warning and a null
  // result.
  eng::Transform* tpl = object && object->res_objects ? object->res_objects->Load(0) : nullptr;
  if (!tpl) {
    eng::LogWarning("CreateSiege: object " + std::to_string(index) + " has no template");
    return nullptr;
  }
  return CreateSiege(tpl, position, angles);
}

// Both the index version and CreateSiegeRes end here. The new engine gets its link to this game
// before it is returned. A null template returns null without a log line.
sc_siege* sc_game::CreateSiege(eng::Transform* _template, const eng::Vector3& position, const eng::Vector3& angles) {
  if (!_template) return nullptr;
  eng::Object* o = game_detail::Create(_template->gameObject(), position, eng::Quaternion::Euler(angles), false);
  auto* s = o ? o->GetComponent<sc_siege>() : nullptr;
  if (!s) {
    eng::LogWarning("CreateSiege: the template has no siege engine");
    if (o) eng::Destroy(o);
    return nullptr;
  }
  s->script_game = this;
  return s;
}

sc_siege* sc_game::CreateSiegeRes(int index, const eng::Vector3& position, const eng::Vector3& angles) {
  ClassObjectRes* entry = At(siege_defence, index);
  if (!entry) {
    eng::LogWarning("CreateSiegeRes: no defence engine " + std::to_string(index));
    return nullptr;
  }
  // The template is loaded by name on first use and kept in the entry, so later calls skip the
  // load. If there is still none, the result is null.
  if (!entry->transform && !entry->name.empty())
    if (eng::Object* tpl = eng::Resources::LoadTemplate(entry->name)) entry->transform = &tpl->transform();
  return entry->transform ? CreateSiege(entry->transform.get(), position, angles) : nullptr;
}

// Records the local player's choice. _type is the index into the clan's units, index the position
// in the mode's group. The unit is looked up before anything is written, so a bad choice leaves
// the earlier one in place.
void sc_game::SetPIUnit(int _clan, int _type, int index) {
  if (!player_info) return;
  sc_player_info& pi = *player_info;
  const ClassClan* clan = game_detail::Clan(script_info.get(), _clan);
  const ClassGlobalUnit* tpl = clan ? At(clan->units, _type) : nullptr;
  if (!tpl) {
    eng::LogWarning("SetPIUnit: clan " + std::to_string(_clan) + " has no unit type " + std::to_string(_type));
    return;
  }
  pi.chosen = true;
  pi.unit_clan = _clan;
  pi.unit_type = _type;
  pi.current_type = index;
  pi.unit = DrawOutfit(*tpl);
  // The race weapon is looked up through the clan of the player's team. If any link in the chain
  // is missing, the drawn outfit stays as it is.
  if (game_mod == EnumGameMod::WeaponRace)
    if (const ClassTeam* t = At(team, pi.team))
      if (const ClassClanGameMod* set = game_detail::ClanMode(script_info.get(), t->clan, game_mod))
        if (const ClassCGMMans* group = At(set->man, pi.current_unit))
          if (const ClassCGMMan* entry = At(group->man, index)) PlaceRaceWeapon(*pi.unit, *entry, pi.current_weapon);
}

// Spectators, with a negative team, are ignored. Outside round modes no soldier is made here; the
// record is only marked as chosen and bought.
void sc_game::SpawnMe() {
  if (!player_info || player_info->team < 0) return;
  if (game_detail::IsRoundMode(game_mod)) SpawnUnit(player_info.get());
  player_info->chosen = true;
  player_info->buyed = true;
}

void sc_game::SpawnAndPlay(bool shop) {
  // With money to spend and a shop asked for, the window opens and the call ends without spawning.
  if (player_info && shop && player_info->money > 0) {
    OpenShopWindow();
    return;
  }
  SpawnMe();
  PlayGameOffline();
}

void sc_game::DeleteUnit(sc_man* _man) {
  if (!_man) return;
  // The list entry goes before the object does, so man keeps no reference to a destroyed soldier.
  std::erase_if(man, [_man](const eng::Ref<sc_man>& m) { return m.get() == _man; });
  eng::Destroy(_man->gameObject());
}

// Tops up each team's catapults and horses, then fills empty defence slots. What already stands is
// counted first, so it can be called repeatedly.
void sc_game::CreateTeamObjects() {
  const ClassGameMod* allowed =
      script_info_simple ? At(script_info_simple->game_mod, static_cast<int>(game_mod)) : nullptr;
  // A mode without an entry in the table allows neither catapults nor horses.
  const bool mode_catapults = allowed && allowed->catapults, mode_horses = allowed && allowed->horses;
  if (!game_setting) return;
  while (team_controll.size() < team.size()) team_controll.push_back(std::make_shared<ClassTeamControll>());
  for (int i = 0; i < static_cast<int>(team.size()); ++i) {
    ClassTeamControll& kept = *team_controll[static_cast<size_t>(i)];
    const ClassSpawnArea* area = At(game_setting->spawn_area, team[static_cast<size_t>(i)]->spawn_area_index);
    if (mode_catapults && game_setting->catapults && area && area->catapults) {
      // References to destroyed engines are dropped first, or they would count as standing and
      // block replacements.
      std::erase_if(kept.catapult, [](const eng::Ref<eng::Behaviour>& c) { return !c; });
      // The size check stops the loop once the team has enough. The k bound stops it after that
      // many tries even if every spawn fails.
      for (int k = 0; k < catapults && static_cast<int>(kept.catapult.size()) < catapults; ++k)
        if (sc_siege* s = SpawnSiege(kRoundCatapults[eng::Random::Range(0, 2)], i)) s->SetTeamSpawn(i);
    }
    const ClassClanGameMod* set = game_detail::ClanMode(script_info.get(), team[static_cast<size_t>(i)]->clan, game_mod);
    if (mode_horses && game_setting->horses && set && !set->horse.empty()) {
      std::erase_if(kept.horse, [](const eng::Ref<eng::Behaviour>& h) { return !h; });
      for (int k = 0; k < horses && static_cast<int>(kept.horse.size()) < horses; ++k) {
        // Horses are drawn from the clan's list for this mode, so teams of different clans can get
        // different ones.
        const int index = set->horse[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(set->horse.size())))];
        if (sc_horse* h = SpawnHorse(index, i)) h->SetTeamSpawn(i);
      }
    }
  }
  // Defence engines depend on the mode's catapult flag alone; the setting's own catapults switch
  // is not asked.
  if (!mode_catapults) return;
  const auto* fight = dynamic_cast<const sc_fight*>(scrip_fight.get());
  for (int i = 0; i < static_cast<int>(game_setting->siege_defence.size()); ++i) {
    ClassGSSiegeDefence* slot = game_setting->siege_defence[static_cast<size_t>(i)].get();
    // A slot that already has an engine is left alone, and an index of 0 or less means that
    // nothing is built there.
    if (!slot || slot->siege || slot->siege_index <= 0) continue;
    if (slot->siege_index >= static_cast<int>(slot->point.size()) || !slot->point[static_cast<size_t>(slot->siege_index)])
      continue;
    // The same siege_index picks both the point to stand on and, in CreateSiegeRes, the engine to
    // build.
    const eng::Transform* place = slot->point[static_cast<size_t>(slot->siege_index)].get();
    if (sc_siege* s = CreateSiegeRes(slot->siege_index, place->position(), place->eulerAngles())) {
      // The engine is given the slot's position in the list, i, and not its siege_index.
      s->SetSpawnDefenceIndex(i);
      // Without a fight object the engine goes to team 0.
      s->team = fight ? fight->tactic_team : 0;
    }
  }
}
