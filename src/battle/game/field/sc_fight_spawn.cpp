// The field-battle driver's formations, spawning, reinforcement waves, siege engines and stones.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_area.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_ram.h"
#include "battle/siege/sc_ship.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_siege_tower.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "language/sc_language.h"

namespace {

// A soldier's width (his collider is 0.6 m across) with a hand's room beside it.
constexpr float kBodyRoom = 0.8f;

// An entry of a random place of the list, taken out of it.
std::shared_ptr<ClassFU> TakeRandom(std::vector<std::shared_ptr<ClassFU>>& list) {
  // The list must not be empty, since the drawn index is used at once; callers limit their draws
  // by the list's size. The remaining entries keep their order.
  const int i = eng::Random::Range(0, static_cast<int>(list.size()));
  auto entry = list[static_cast<size_t>(i)];
  list.erase(list.begin() + i);
  return entry;
}

// Gives an empty string when the language, its table or the row is not there, so a caller that
// adds a number to it still has something to show, such as " +13".
std::string InfoText(const sc_game& game, int row) {
  const sc_language* language = game.language.get();
  if (!language || !language->gwn_info || language->gwn_info->language.empty()) return {};
  try {
    return language->GetText(language->gwn_info, row);
  } catch (const std::out_of_range&) {
    return {};
  }
}

void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

// Counts the living soldiers on the side's list; an entry that is null or not an sc_man fails the
// cast and is passed over. An unknown side counts as 0.
int sc_fight::FieldCount(int side) const {
  if (!script_game || side < 0 || side >= static_cast<int>(script_game->team.size()) ||
      !script_game->team[static_cast<size_t>(side)])
    return 0;
  int n = 0;
  for (const auto& r : script_game->team[static_cast<size_t>(side)]->man)
    if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) ++n;
  return n;
}

// Counts those not yet called up. Entries already moved to FU are in neither this count nor
// FieldCount, which is why UpdateSolders waits for FU to run empty.
int sc_fight::ReserveCount(int side) const {
  if (side < 0 || side >= static_cast<int>(FU_all.size()) || !FU_all[static_cast<size_t>(side)]) return 0;
  return static_cast<int>(FU_all[static_cast<size_t>(side)]->FU.size());
}

// Sizes both formations, then fills the queue FU that CreateFight works off: side 0, its siege
// entries, side 1, its siege entries. The order matters, as CreateFight halts at the first entry
// of team 1 until ReadyToFight is called.
void sc_fight::CreateFightUnits() {
  for (int side = 0; side < 2; ++side) {
    ClassFS& fs = *fight_sit[static_cast<size_t>(side)];
    // Must run before the loops below take entries out of the reserves, or the formation would be
    // sized for too few.
    fs.count_max = std::clamp(ReserveCount(side), 0, std::max(side == 0 ? unit_0_scale : unit_1_scale, 0));
    fs.scr_count = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(fs.count_max))));
    // With count_max 50 and a squad_width setting of 2, scr_count is ceil(7.07) = 8, the width is
    // ceil(50 / (8 / 2)) = 13 and the height 50 / 13 = 3. The guards avoid a division by zero for
    // an empty side or setting.
    fs.squad_width = fs.scr_count > 0 && squad_width > 0
                         ? static_cast<int>(std::ceil(static_cast<float>(fs.count_max) /
                                                      (static_cast<float>(fs.scr_count) / squad_width)))
                         : 0;
    fs.squad_height = fs.squad_width > 0 ? fs.count_max / fs.squad_width : 0;
  }
  auto& reserve_0 = FU_all[0]->FU;
  auto& reserve_1 = FU_all[1]->FU;
  const int n0 = std::min(std::max(unit_0_scale, 0), static_cast<int>(reserve_0.size()));
  for (int i = 0; i < n0; ++i) {
    // The front entry of side 0 goes in first and is not left to the draw; AddSupport treats the
    // front the same way when respawn_player is set.
    if (i == 0) {
      FU.push_back(reserve_0.front());
      reserve_0.erase(reserve_0.begin());
    } else {
      FU.push_back(TakeRandom(reserve_0));
    }
  }
  // Siege entries stand behind the soldiers and are not part of count_max, so the count reaches
  // count_max at the last soldier, before the engines.
  FU.insert(FU.end(), FU_siege_0.begin(), FU_siege_0.end());
  const int n1 = std::min(std::max(unit_1_scale, 0), static_cast<int>(reserve_1.size()));
  for (int i = 0; i < n1; ++i) FU.push_back(TakeRandom(reserve_1));
  FU.insert(FU.end(), FU_siege_1.begin(), FU_siege_1.end());
  FU_siege_0.clear();
  FU_siege_1.clear();
  CreateSiegeWeapons();
}

// Puts one entry on the next cell of its side's grid, drops it to the ground, creates the engine
// or soldier and moves the cell on. The entry must not be null; CreateFight sorts those out first.
void sc_fight::PlaceEntry(const std::shared_ptr<ClassFU>& entry) {
  const int side = std::clamp(entry->team, 0, 1);
  ClassFS& fs = *fight_sit[static_cast<size_t>(side)];
  const float s = castle && entry->team == tactic_team ? step_castle : step;
  eng::Transform* point = entry->point ? entry->point.get() : transform();
  // Centres the grid on the point, in the point's own axes. With s = 2, width 13 and height 3 the
  // first cell is at x = -13, z = 3, the next at x = -11, and the row ends at x = 13.
  eng::Vector3 place = point->TransformPoint({s * fs.pos.x - s * static_cast<float>(fs.squad_width) * 0.5f, 0,
                                              s * static_cast<float>(fs.squad_height) * 0.5f - s * fs.pos.y});
  if (!entry->catapult) {
    // Each soldier keeps to his own grid cell, so neighbours stay a body's width apart
    // however the draws fall.
    const float jitter = std::clamp((s - kBodyRoom) / 2, 0.0f, s / 2);
    // At a step of 2 the jitter is (2 - 0.8) / 2 = 0.6 to either side; at a step of 0.8 or less it
    // is 0 and the soldier stands exactly on his cell. Catapults are not shifted.
    place.x += eng::Random::Range(-jitter, jitter);
    place.z += eng::Random::Range(-jitter, jitter);
  }
  // From 50 above with a reach of 100, the ray finds ground up to 50 higher or lower than the
  // cell. Without a hit the place keeps its computed height.
  eng::Vector3 from = place + eng::Vector3(0, 50, 0);
  float reach = 100;
  // Reinforcements of a castle's defenders appear in a random support area instead of on the grid.
  // The ray then starts only 2.5 up and reaches 5, so it looks for a floor near the area's own
  // height and not for one far above. An entry that is no sc_area leaves the grid place in force.
  if (entry->support && castle && entry->team == tactic_team && !support_area.empty()) {
    const auto* area = dynamic_cast<const sc_area*>(
        support_area[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(support_area.size())))].get());
    if (area) {
      place = area->transform()->position();
      // Width and height act as half extents here: a width of 4 spreads the places over 8.
      place.x += eng::Random::Range(-area->width, area->width);
      place.z += eng::Random::Range(-area->height, area->height);
      from = place + eng::Vector3(0, 2.5f, 0);
      reach = 5;
    }
  }
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(from, eng::Vector3::down(), &hit, reach)) place = hit.point;
  const eng::Vector3 angles = point->eulerAngles();

  if (entry->catapult) {
    const int object = entry->siege ? entry->siege->index : 91;
    if (sc_siege* engine = script_game->CreateSiege(object, place, angles)) {
      engine->team = entry->team;
      engine->player = entry->player_unit;
      engine->projectile_count = 20;
      // The squad marker under it, from the manager's catapult marker template.
      if (eng::Transform* tpl = script_game->squad_catapult.get())
        if (eng::Object* o = eng::Runtime::Get().Instantiate(*tpl->gameObject(), engine->transform())) {
          o->SetActive(true);
          if (auto* marker = o->GetComponent<sc_scuad_soldier>()) {
            marker->SetTeam(script_game.get(), entry->team, false);
            engine->script_squad_gui = marker;
          }
        }
      if (entry->siege && script_info) {
        try {
          // At least 1, so an engine does not begin with no health. If the lookup throws, neither
          // field has been assigned yet and the engine keeps the values it was created with.
          engine->health = engine->health_max = std::max(1, script_info->GetItemConditionInfo(entry->siege, 0));
        } catch (const std::exception&) {
          eng::LogWarning("sc_fight: catapult object " + std::to_string(object) + " has no strength; it keeps its own");
        }
      }
    }
  } else if (entry->unit) {
    // Ordinary soldiers wear a copy of the clan's unit; heroes and the player are the campaign's own.
    const bool own = entry->player || entry->unit->hero || entry->unit->character;
    sc_man* m = script_game->CreateUnit(own ? entry->unit : entry->unit->Clone(true), entry->unit->clan,
                                        entry->unit->type, place, angles, entry->player, entry->team, entry, 0, true,
                                        true);
    if (m) {
      m->fight_places = fight_places;
      if (castle) {
        if (entry->team == tactic_team)
          m->TacticDefence(100, 30);
        else
          m->TacticAttack(100);
      }
    }
  }

  // Counted even if nothing could be created, so a failed spawn does not keep count from reaching
  // count_max in CreateFight.
  ++fs.count;
  fs.pos.x += 1;
  // The test is "greater than", so a row has width + 1 cells: at width 13, columns 0 to 13. Fifty
  // soldiers fill rows of 14, 14, 14 and 8, and the height of 3 is the distance from the first row
  // to the last.
  if (fs.pos.x > static_cast<float>(fs.squad_width)) {
    fs.pos.x = 0;
    fs.pos.y += 1;
  }
}

// Works off the front of FU. Each pass adds one to fight_timer and an entry is placed when it
// reaches fight_timer_max: with spawn_speed 2 and a maximum of 4, that is one entry every second
// call.
void sc_fight::CreateFight() {
  if (spawn_speed < 1 || !script_game) return;
  for (int pass = 0; pass < spawn_speed && !FU.empty(); ++pass) {
    if (++fight_timer < fight_timer_max) continue;
    // A copy of the pointer, because the entry is still read after its erase from the queue.
    const std::shared_ptr<ClassFU> entry = FU.front();
    // An empty entry is dropped without resetting the timer, so the next pass turns to its
    // successor at once.
    if (!entry) {
      FU.erase(FU.begin());
      continue;
    }
    // Holds the whole queue, since entries are placed strictly in order. The timer stays at its
    // maximum, so the first pass after ReadyToFight places this entry without a new wait.
    if (entry->team == 1 && !ready_to_fight) {
      if (script_game->script_input) Show(script_game->script_input->but_ready_fight, true);
      return;
    }
    PlaceEntry(entry);
    FU.erase(FU.begin());
    fight_timer = 0;
    ClassFS& fs = *fight_sit[static_cast<size_t>(std::clamp(entry->team, 0, 1))];
    // AddSupport sets count back but leaves create as it is, so a later wave does not run this
    // again. If the player's soldier does not exist when one side fills up, the filling of the
    // other is the next chance.
    if (fs.count == fs.count_max && !fs.create) {
      fs.create = true;
      // Once, while he exists: the player's soldier goes to the end of his side's list.
      if (!insert_player_team && script_game->script_man) {
        insert_player_team = true;
        script_game->script_man->InsertTeam();
      }
    }
    // Tested after the erase, so the signal comes while one entry is still waiting; fight_ready
    // keeps it from sounding again for later waves.
    if (FU.size() == 1 && !fight_ready) FightReady();
  }
}

void sc_fight::FightReady() {
  fight_ready = true;
  if (audio_horn) audio_horn->Play();
}

void sc_fight::ReadyToFight() {
  fight_time = false;
  ready_to_fight = true;
  if (script_game && script_game->script_input) Show(script_game->script_input->but_ready_fight, false);
}

// Decides whether the battle is over or a wave is due. The first checks wait until 5 of game time
// have added up; the timer is not reset here, so from then on each call checks.
void sc_fight::UpdateSolders() {
  if (update_coldiers_timer < 5) {
    update_coldiers_timer += eng::Time::deltaTime();
    return;
  }
  // Entries in the queue are in no count, so a side whose last men are still waiting there would
  // look beaten.
  if (!FU.empty() || restart || script_game->restart) return;
  const int f0 = FieldCount(0), f1 = FieldCount(1);
  if (f0 + f1 > 0) field_seen = true;
  const bool out_0 = ReserveCount(0) == 0 && f0 == 0, out_1 = ReserveCount(1) == 0 && f1 == 0;
  // Both sides may fall in the same frame: a field that had soldiers and is empty now is
  // over too, or the check would wait for a soldier that never comes.
  if (f0 + f1 == 0 && !(field_seen && (out_0 || out_1))) return;
  if (out_0 || out_1) {
    if (f0 + f1 == 0) eng::LogInfo("sc_fight: both sides fell at once; the battle ends as lost");
    EndBattle();
    return;
  }
  // Integer halves: at a scale of 25 a wave is due when 12 or fewer are left. AddSupport tests
  // each side again, so one side's need does not call up the other's reserve.
  if ((ReserveCount(0) > 0 && f0 <= unit_0_scale / 2) || (ReserveCount(1) > 0 && f1 <= unit_1_scale / 2)) AddSupport();
}

void sc_fight::AddSupport() {
  for (int side = 0; side < 2; ++side) {
    const int share = side == 0 ? unit_0_scale : unit_1_scale;
    auto& reserve = FU_all[static_cast<size_t>(side)]->FU;
    if (reserve.empty() || FieldCount(side) > share / 2) continue;
    // Calls up the upper half of the share: at 25 that is 25 - 12 = 13, which brings 12 survivors
    // back to 25 but 3 only to 16. A short reserve gives what it has.
    const int n = std::min(share - share / 2, static_cast<int>(reserve.size()));
    for (int i = 0; i < n; ++i) {
      std::shared_ptr<ClassFU> entry;
      // The front of side 0's reserve is brought back ahead of the random draws, and clearing the
      // flag makes it happen once per request.
      if (side == 0 && i == 0 && respawn_player) {
        entry = reserve.front();
        reserve.erase(reserve.begin());
        respawn_player = false;
      } else {
        entry = TakeRandom(reserve);
      }
      // Tells PlaceEntry that this one may appear in a support area.
      entry->support = true;
      FU.push_back(entry);
    }
    const eng::Color color = side == 0 ? eng::Color::green() : eng::Color::red();
    script_game->InfoAdd(InfoText(*script_game, side == 0 ? 15 : 16) + " +" + std::to_string(n), color);
    if (reserve.empty()) script_game->InfoAdd(InfoText(*script_game, 17), color);
    // A wave of the attackers also refills their siege places, as far as slots are free and
    // engines are left.
    if (side != tactic_team) CreateSiegeWeapons();
    ClassFS& fs = *fight_sit[static_cast<size_t>(side)];
    // Starts the wave at the first cell again; otherwise its rows would go on behind those of the
    // last formation.
    fs.count = 0;
    fs.pos = eng::Vector2(0, 0);
  }
}

// Appends the children of the two groups to the side's places. Both lists are looked up before
// anything is added, so if one is missing the other stays unchanged. The places last until
// CreateSiegeWeapons next clears the lists.
void sc_fight::AddSidePlaces(int side, const eng::Transform* archers, const eng::Transform* swordsmen,
                             const std::string& who) {
  const auto list = [&](std::vector<std::shared_ptr<ClassTransformList>>& lists) -> ClassTransformList* {
    if (side < 0 || side >= static_cast<int>(lists.size()) || !lists[static_cast<size_t>(side)]) {
      eng::LogWarning(who + ": the battle has no places of side " + std::to_string(side));
      return nullptr;
    }
    return lists[static_cast<size_t>(side)].get();
  };
  ClassTransformList* a = list(archer_point);
  ClassTransformList* w = list(sworder_point);
  if (!a || !w) return;
  if (archers)
    for (int i = 0; i < archers->childCount(); ++i) a->_transform.emplace_back(archers->GetChild(i));
  if (swordsmen)
    for (int i = 0; i < swordsmen->childCount(); ++i) w->_transform.emplace_back(swordsmen->GetChild(i));
}

// Equips the side opposite to tactic_team with a ram, towers and ships. It runs at the start and
// again with the attackers' waves, so occupied slots are passed over.
void sc_fight::CreateSiegeWeapons() {
  ClassGameSetting* setting = script_game ? script_game->game_setting.get() : nullptr;
  if (!setting || (setting->siege_towers.empty() && siege_ship.empty())) return;
  eng::LogInfo("CreateSiegeWeapons");
  // Empties the lists but keeps the list objects, which AddSidePlaces needs to find.
  for (auto* lists : {&archer_point, &sworder_point})
    for (auto& list : *lists)
      if (list) list->_transform.clear();
  // A tactic_team of 0 gives 1 and the reverse; any value that leads outside team_set is caught
  // below and leaves kit null.
  const int a = 1 - tactic_team;
  // Landing ships take the attackers' side and restart with the ships themselves.
  const bool defends = tactic_team == 0;
  const auto first_point = [](const std::vector<eng::Ref<eng::Transform>>& points) -> eng::Transform* {
    return points.empty() ? nullptr : points.front().get();
  };
  // Same rule as for catapults in PlaceEntry: at least 1, and the engine's own health when the
  // item has no strength to look up.
  const auto strength = [this](sc_siege* engine, const std::shared_ptr<ClassInventoryItem>& item) {
    if (!engine || !item || !script_info) return;
    try {
      engine->health = engine->health_max = std::max(1, script_info->GetItemConditionInfo(item, 0));
    } catch (const std::exception&) {
      eng::LogWarning("sc_fight: siege object " + std::to_string(item->index) + " has no strength");
    }
  };
  // Points into the hand-over record, so each item erased through it below is spent there as well
  // and is not offered to the next wave.
  ClassFightTeam* kit = nullptr;
  if (script_fight_info && a >= 0 && a < static_cast<int>(script_fight_info->team_set.size()))
    kit = script_fight_info->team_set[static_cast<size_t>(a)].get();
  ClassGSRam* ram = setting->ram.get();
  if ((script_game->rams_active || defends) && ram && ram->activate && !ram->ram) {
    if (eng::Transform* at = first_point(ram->point)) {
      int object = 0;
      std::vector<std::shared_ptr<ClassInventoryItem>>* items = nullptr;
      // Without a record the setting alone decides. With one, siege_ram2 goes before siege_ram: a
      // side with one of each uses the first now and keeps the other for a later call that finds
      // the slot free. Object 0 means no ram.
      if (!script_fight_info) {
        object = script_game->rams_active ? 85 : 0;
      } else if (kit && !kit->siege_ram2.empty()) {
        object = 85;
        items = &kit->siege_ram2;
      } else if (kit && !kit->siege_ram.empty()) {
        object = 84;
        items = &kit->siege_ram;
      }
      if (object > 0)
        if (sc_siege* engine = script_game->CreateSiege(object, at->position(), at->eulerAngles())) {
          engine->team = a;
          ram->ram = engine;
          if (auto* driver = engine->gameObject()->GetComponent<sc_ram>()) driver->point = ram->point;
          // The item is spent only once the engine exists, and its strength is read before the
          // erase, while it is still the front.
          if (items) {
            strength(engine, items->front());
            items->erase(items->begin());
          }
        }
    }
  }
  if (script_game->towers_active || defends)
    for (const auto& slot : setting->siege_towers) {
      if (!slot || slot->tower) continue;
      std::vector<std::shared_ptr<ClassInventoryItem>>* items = kit ? &kit->siege_tower : nullptr;
      // With a record every tower costs one item, so three free slots and two items give two
      // towers. Without a record towers_active must be set, as defends alone is not enough.
      if (script_fight_info && (!items || items->empty())) continue;
      if (!script_fight_info && !script_game->towers_active) continue;
      eng::Transform* at = first_point(slot->point);
      if (!at) continue;
      if (sc_siege* engine = script_game->CreateSiege(86, at->position(), at->eulerAngles())) {
        engine->team = a;
        auto* tower = engine->gameObject()->GetComponent<sc_siege_tower>();
        if (!tower) {
          eng::LogWarning("sc_fight: the siege tower template has no tower driver");
          continue;
        }
        tower->script_siege = engine;
        tower->side = a;
        tower->target_point = slot->point;
        tower->platform_angle_open = slot->platform_angle;
        tower->stop_ob = slot->stop_ob;
        slot->tower = tower;
        if (items && !items->empty()) {
          strength(engine, items->front());
          items->erase(items->begin());
        }
        // Comes last, when the driver already has its engine, side, path and strength.
        tower->Restart();
      }
    }
  // Ships are already in the scene: they are not created here but put on the attackers' side and
  // restarted at each call that gets this far.
  for (const auto& ship : siege_ship) {
    auto* health = dynamic_cast<sc_siege_old*>(ship.get());
    if (!health) continue;
    health->team = a;
    if (auto* driver = health->gameObject()->GetComponent<sc_ship>()) driver->Restart();
  }
}

// Gathers the inventory's own items, not copies, so RemoveStone wears down the very item the
// inventory holds. Items whose index names no object are passed over.
void sc_fight::AddStones() {
  stones.clear();
  if (!script_info) return;
  try {
    for (const auto& item : script_info->GetInventory(2)) {
      if (!item || item->index < 0 || item->index >= static_cast<int>(script_info->objects.size())) continue;
      const auto& object = script_info->objects[static_cast<size_t>(item->index)];
      if (object && object->type == 16) stones.push_back(item);
    }
  } catch (const std::exception&) {
    // No siege-weapon inventory (a battle scene without a campaign): no stones.
  }
}

void sc_fight::RemoveStone() {
  if (stones.empty()) return;
  const auto stone = stones.front();
  // Each shot costs 20 of the front stone: an item with 50 goes to 30, 10 and -10, and is removed
  // at the third shot. Further stones are untouched until then.
  stone->health -= 20;
  if (stone->health > 0) return;
  stones.erase(stones.begin());
  if (!script_info) return;
  try {
    auto& list = script_info->GetInventory(2);
    // Compares pointers, so only this item leaves the inventory and not others of the same kind.
    // The local copy keeps it alive after the erase from stones.
    std::erase(list, stone);
  } catch (const std::exception&) {
  }
}

// Lowers the count of the engine's team, but takes a stone from the inventory only for the
// player's engine. A team outside fire_stones changes no count.
void sc_fight::FireStone(sc_siege* _siege) {
  if (!_siege) return;
  if (_siege->team >= 0 && _siege->team < static_cast<int>(fire_stones.size())) --fire_stones[static_cast<size_t>(_siege->team)];
  if (_siege->player) RemoveStone();
}

// Records the positions of the children under "defence_points" into the three point lists. If that
// root is missing, the lists stay as they were.
void sc_fight::REC_SwordsmanArcherPoints() {
  eng::Transform* root = transform()->Find("defence_points");
  if (!root) {
    eng::LogWarning("REC_SwordsmanArcherPoints: the driver has no child \"defence_points\"");
    return;
  }
  const auto collect = [root](const char* name, std::vector<eng::Vector3>& out, bool ground) {
    // Cleared before the group is looked up, so a missing group leaves its list empty and not with
    // old points.
    out.clear();
    eng::Transform* group = root->Find(name);
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) {
      eng::Vector3 p = group->GetChild(i)->position();
      eng::RaycastHit hit;
      // Looks at most 10 down for ground; without a hit the child's own position is kept.
      if (ground && eng::Physics::Raycast(p, eng::Vector3::down(), &hit, 10)) p = hit.point;
      out.push_back(p);
    }
  };
  // Archers keep the height their points were set at, while the other two groups are brought down
  // to the ground.
  collect("point_archer", *points_archer, false);
  collect("point_sworder", *points_sworder, true);
  collect("point_attack", *points_attack, true);
  eng::LogInfo("REC_SwordsmanArcherPoints");
}
