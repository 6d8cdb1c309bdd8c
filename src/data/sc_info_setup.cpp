// sc_info: turning the content and the loaded files into a running campaign.
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"

namespace {

// Returns the clan's first army list and creates it when it is absent, so both directions of
// AddGlobalUnits can use it without checks. The clan keeps ownership, and the reference stays
// valid while that list is in place.
ClassGlobalUnitList& FirstList(ClassClan& c) {
  if (c.global_unit.empty()) c.global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
  if (!c.global_unit[0]) c.global_unit[0] = std::make_shared<ClassGlobalUnitList>();
  return *c.global_unit[0];
}

}  // namespace

void sc_info::AddGlobalUnits() {
  if (!current_mod) return;
  // The flag decides which side is the source. When set, the flat global_unit array is rebuilt
  // from the clans' lists; otherwise the clans' lists are rebuilt from the flat array.
  if (current_mod->load_global_units) {
    eng::LogInfo("LoadGlobalUnits");
    global_unit.clear();
    for (int c : current_mod->all_clans) {
      ClassClan& cl = *clan.at(static_cast<size_t>(c));
      ClassGlobalUnitList& list = FirstList(cl);
      for (size_t j = 0; j < list.global_unit.size(); ++j) {
        auto& u = list.global_unit[j];
        if (!u) continue;
        u->index_clan = cl.index;
        // Empty places are skipped but still counted, so index_unit remains the position in the
        // clan's list, which need not match the position in global_unit.
        u->index_unit = static_cast<int>(j);
        global_unit.push_back(u);
      }
    }
    return;
  }
  eng::LogInfo("DontLoadGlobalUnits");
  // The lists must be emptied before they are refilled, or a second run would enter each army
  // twice.
  for (int c : current_mod->all_clans) FirstList(*clan.at(static_cast<size_t>(c))).global_unit.clear();
  for (auto& u : global_unit) {
    // Only units of type 0 join the clans' lists. The other types are handled in SetGlobalOwners.
    if (!u || u->type != 0) continue;
    ClassGlobalUnitList& list = FirstList(*clan.at(static_cast<size_t>(u->clan)));
    u->index_clan = u->clan;
    // The size before the push is the position the unit is about to take, so the third one gets 2.
    u->index_unit = static_cast<int>(list.global_unit.size());
    list.global_unit.push_back(u);
  }
}

void sc_info::SetGlobalOwners() {
  if (!current_mod || current_mod->load_global_units) return;
  sc_add_global_builds* set_up = script_global_game ? script_global_game->script_global_builds.get() : nullptr;
  for (auto& u : global_unit) {
    if (!u || u->type == 0) continue;
    if (u->owner > 0) {
      // The owner arrives as a position in global_unit and becomes the owner's position in its
      // clan's list: owner 7, listed third in its clan, turns into 2. AddGlobalUnits must have set
      // index_unit before this, and a second pass would read the new number as a map position.
      u->owner = global_unit.at(static_cast<size_t>(u->owner))->index_unit;
      eng::LogInfo("owner " + std::to_string(u->owner));
    }
    // A unit that already has a point keeps it. Without the builds script the points stay unset,
    // while the owners above are still converted.
    if (!u->transform_point && u->point >= 0 && set_up)
      u->transform_point = set_up->building_points.at(static_cast<size_t>(u->point));
  }
}

void sc_info::CreateLord(const std::shared_ptr<ClassGlobalMapUnit>& unit) {
  if (!unit) return;
  if (!unit->commander) {
    eng::LogWarning("Info: map unit " + std::to_string(unit->index) + " has no commander");
    return;
  }
  // The commander goes to the front and shifts the other entries back. Nothing here checks whether
  // he is already listed, so this should run once for each army.
  unit->unit.insert(unit->unit.begin(), unit->commander);
}

void sc_info::CreateClanAI() {
  if (!current_mod) return;
  // A second load replaces the clans' minds of the first.
  for (auto& ai : clan_ai)
    if (ai) eng::Destroy(ai->gameObject());
  clan_ai.clear();
  // The old minds are already destroyed at this point, so a missing template leaves the clans
  // without any AI, not with the previous one.
  if (!clan_ai_ob) {
    eng::LogError("Info: no clan AI template; the clans get no AI");
    return;
  }
  for (int c : current_mod->clans) {
    eng::Object* o = eng::Instantiate(*clan_ai_ob->gameObject());
    o->SetActive(true);
    auto* ai = o->GetComponent<sc_clan_ai>();
    if (!ai) {
      eng::LogError("Info: the clan AI template has no sc_clan_ai");
      return;
    }
    auto& cl = clan.at(static_cast<size_t>(c));
    // The AI and its clan refer to each other, so both links are set here along with the access to
    // the game and to this database.
    ai->clan = cl;
    ai->script_game = script_global_game;
    ai->script_info = this;
    clan_ai.emplace_back(ai);
    cl->clan_ai = ai;
  }
}

void sc_info::CheckTribute() {
  if (!current_mod || global_unit.empty() || !global_unit[0]) return;
  // Map unit 0 is the player's army, so its clan is the one whose wars cancel tribute.
  const int player_clan_index = global_unit[0]->clan;
  for (int c : current_mod->all_clans) {
    ClassClan& cl = *clan.at(static_cast<size_t>(c));
    // Only a relation record of the pair counts; a missing one is not record 0's state.
    auto r = GetRespectRecord(player_clan_index, cl.index);
    if (r && r->state == EnumClanRespectType::War) cl.tribute = cl.tribute_my = 0;
  }
}

void sc_info::ColculateShips() {
  overall_speed = 0;
  overall_capacity = 0;
  // Object 93 is the starting choice: a ship must cost more than it to replace it, and of equally
  // priced ships the first is kept.
  int best = 93;
  const auto& ships = inventory.at(static_cast<size_t>(EnumInventoryType::Ships))->item;
  for (const auto& item : ships) {
    if (!item) continue;
    const ClassObject& o = *objects.at(static_cast<size_t>(item->index));
    overall_speed += o.info.at(0);
    overall_capacity += static_cast<int>(save_slot::Trunc(o.info.at(1)));
    if (o.price > objects.at(static_cast<size_t>(best))->price) best = item->index;
  }
  // Speed is averaged while capacity is summed: ships with speeds 8 and 12 give 10. Without ships
  // the speed is a fixed 10, which also avoids a division by zero.
  overall_speed = ships.empty() ? 10.0f : overall_speed / static_cast<float>(ships.size());
  if (!clan.empty() && clan[0]) {
    if (clan[0]->ships.empty()) clan[0]->ships.push_back(0);
    clan[0]->ships[0] = best;
  }
}

void sc_info::ColculateInventoryMax() {
  // Starting again from the base limits makes repeated calls harmless, since the bonuses below are
  // added to fresh values.
  inventory_max = {60, 60, 9, 9, 30, 99};
  if (inventory.size() > static_cast<size_t>(EnumInventoryType::PackAnimals)) {
    for (const auto& item : inventory[static_cast<size_t>(EnumInventoryType::PackAnimals)]->item) {
      if (!item) continue;
      const int v = static_cast<int>(save_slot::Trunc(objects.at(static_cast<size_t>(item->index))->info.at(0)));
      inventory_max[0] += v;
      inventory_max[1] += v;
      inventory_max[4] += v;
      // Limits 2 and 3 grow by a third in whole numbers: an animal worth 20 adds 20 to limits 0, 1
      // and 4 but 6 to these two. Limit 5 is not raised.
      inventory_max[2] += v / 3;
      inventory_max[3] += v / 3;
    }
  }
  // The army's packaging adds a tenth to the large limits and a thirtieth to the small ones, so 50
  // gives 5 and 1.
  if (player_global_unit && player_global_unit->packaging > 0) {
    const int p = player_global_unit->packaging;
    inventory_max[0] += p / 10;
    inventory_max[1] += p / 10;
    inventory_max[4] += p / 10;
    inventory_max[2] += p / 30;
    inventory_max[3] += p / 30;
  }
}

void sc_info::SetFPS() {
  // The default of -1 matches neither test, so without a stored choice the frame rate is left as
  // it is.
  const int type = eng::Settings::GetInt("fps_type", -1);
  if (type == 1) eng::Application::SetTargetFrameRate(30);
  if (type == 0) eng::Application::SetTargetFrameRate(60);
}

std::shared_ptr<ClassGlobalUnit> sc_info::GetClanUnit(const ClassGlobalTypeUnit& entry) const {
  return GetClanUnit(entry.clan, entry.type);
}

std::shared_ptr<ClassGlobalUnit> sc_info::GetClanUnit(const ClassUnitIndex& index) const {
  return GetClanUnit(index.clan, index.type);
}

// Finds the type by its position in the clan's list, and a bad index throws. The record is shared
// and not copied, so changes such as the lowered hero health in KillTypeUnit are seen by each
// later lookup.
std::shared_ptr<ClassGlobalUnit> sc_info::GetClanUnit(int clan_index, int type) const {
  return clan.at(static_cast<size_t>(clan_index))->units.at(static_cast<size_t>(type));
}
