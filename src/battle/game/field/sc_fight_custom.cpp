// A custom battle's starting sides: each side one army of its clan (the stored team clans,
// else the content's first two clans with soldiers), the player's character at the head of
// side 0.
#include <algorithm>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"

namespace {

constexpr int kTypesPerSide = 4;   // soldier types of each army
constexpr int kMaxPerType = 25;
constexpr int kDefaultBattleSize = 20;  // the driver's, when none is stored

// Each side brings about half the stored battle size, so the battle is fought by those on
// the field: a reserve replacing the fallen a few at a time would set its length (25 a type
// at the default size took 13 minutes of play).
int SoldiersPerType(int types) {
  const int size = eng::Settings::HasKey("fight_scale") ? eng::Settings::GetInt("fight_scale") : kDefaultBattleSize;
  const int half = (std::max(size, 0) + 1) / 2;
  return std::clamp((half + types - 1) / std::max(types, 1), 1, kMaxPerType);
}

// The clan's ordinary soldier types that can be dressed, in content order.
std::vector<int> SoldierTypes(const ClassClan& clan) {
  std::vector<int> types;
  for (size_t t = 0; t < clan.units.size() && static_cast<int>(types.size()) < kTypesPerSide; ++t) {
    const ClassGlobalUnit* u = clan.units[t].get();
    if (u && !u->character && !u->hero && u->skills && u->armor.size() >= 5) types.push_back(static_cast<int>(t));
  }
  return types;
}

bool Fields(const sc_info& info, int clan) {
  return clan >= 0 && clan < static_cast<int>(info.clan.size()) && info.clan[static_cast<size_t>(clan)] &&
         !SoldierTypes(*info.clan[static_cast<size_t>(clan)]).empty();
}

}  // namespace

void sc_fight::CustomBattleSides(const sc_info& info, std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side_0,
                                 std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side_1) {
  side_0.clear();
  side_1.clear();
  int clans[2] = {-1, -1};
  for (int side = 0; side < 2; ++side) {
    const int stored = eng::Settings::GetInt("team_" + std::to_string(side));
    if (stored >= 1 && Fields(info, stored)) clans[side] = stored;
  }
  // Missing choices take the first clans with soldiers, the two sides apart where possible.
  for (int side = 0; side < 2; ++side)
    for (int c = 1; clans[side] < 0 && c < static_cast<int>(info.clan.size()); ++c)
      if (Fields(info, c) && c != clans[1 - side]) clans[side] = c;
  for (int side = 0; side < 2; ++side)
    if (clans[side] < 0 && clans[1 - side] >= 0) clans[side] = clans[1 - side];
  if (clans[0] < 0) {
    eng::LogWarning("sc_fight: the content has no clan with soldiers for a custom battle");
    return;
  }
  for (int side = 0; side < 2; ++side) {
    const ClassClan& clan = *info.clan[static_cast<size_t>(clans[side])];
    auto army = std::make_shared<ClassGlobalMapUnit>();
    army->clan = clans[side];
    army->index = side;
    army->player = side == 0;
    const int clan_index = clans[side];
    const auto add = [&army, clan_index](int type, int count) {
      auto record = std::make_shared<ClassGlobalTypeUnit>();
      record->clan = clan_index;
      record->type = type;
      record->SetCount(count);
      army->unit.push_back(record);
    };
    // The hero's place: the clan's first unit type, once.
    if (side == 0 && !clan.units.empty()) add(0, 1);
    const std::vector<int> types = SoldierTypes(clan);
    const int per_type = SoldiersPerType(static_cast<int>(types.size()));
    for (int type : types) add(type, per_type);
    army->ColculateSolders();
    (side == 0 ? side_0 : side_1).push_back(army);
  }
}

void sc_fight::CustomBattleArmies() {
  const sc_info* info = script_info.get();
  if (!info) {
    eng::LogWarning("sc_fight: a custom battle without the content database has no armies");
    return;
  }
  CustomBattleSides(*info, FU_0, FU_1);
  // Each side fields the stored number of catapults (the battle manager's, clamped).
  catapults_0 = catapults_1 = script_game ? script_game->catapults : 0;
}
