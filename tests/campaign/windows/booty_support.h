#pragma once
// What the booty and report tests set up on the campaign of the real map scene: a booty in
// the battle hand-over, prisoner rows of a real soldier kind, items of real objects, and the
// player's army size and discipline that fix the prisoner capacity.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"

namespace test::booty {

inline ClassGlobalMapUnit& Army(sc_global_game& game) { return *game.script_unit->global_unit; }

// A clan other than the player's with soldier kinds 1 and 2.
inline int KindClan(const sc_info& info) {
  for (size_t c = 1; c < info.clan.size(); ++c)
    if (info.clan[c] && info.clan[c]->units.size() > 2 && info.clan[c]->units[1] && info.clan[c]->units[2])
      return static_cast<int>(c);
  return -1;
}

inline std::shared_ptr<ClassGlobalTypeUnit> Row(int clan, int type, int count) {
  auto r = std::make_shared<ClassGlobalTypeUnit>();
  r->clan = clan;
  r->type = type;
  r->count = count;
  r->count_alive = count;
  return r;
}

inline std::shared_ptr<ClassInventoryItem> Item(const sc_info& info, int nth) {
  int seen = 0;
  for (size_t i = 1; i < info.objects.size(); ++i) {
    if (!info.objects[i] || info.objects[i]->name.empty()) continue;  // the table has gaps
    if (seen++ < nth) continue;
    auto item = std::make_shared<ClassInventoryItem>();
    item->index = static_cast<int>(i);
    item->condition = 60;
    item->health = 80;
    return item;
  }
  return nullptr;
}

// A booty pending for the map: `money`, `items` of the first real objects, and the battle's
// prisoner rows.
inline void Pending(sc_global_game& game, int money, int items, std::vector<std::shared_ptr<ClassGlobalTypeUnit>> rows) {
  sc_fight_info& f = *game.script_fight;
  f.booty->active = true;
  f.booty->money = money;
  f.booty->objects.clear();
  for (int i = 0; i < items; ++i) f.booty->objects.push_back(Item(*game.script_info, i));
  f.prisoner = std::move(rows);
}

// The army's soldiers and the player's discipline; capacity = soldiers / clamp(10 - D/10, 2, 10).
inline void ArmyOf(sc_global_game& game, int soldiers, int discipline) {
  sc_info& info = *game.script_info;
  info.player_global_unit->unit_count = soldiers;
  info.player_unit->skills->skill.at(static_cast<size_t>(EnumSkill::Discipline))->score = discipline;
}

inline int Count(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& rows) {
  int n = 0;
  for (const auto& r : rows) n += r ? r->count : 0;
  return n;
}

}  // namespace test::booty
