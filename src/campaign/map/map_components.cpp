/*
 * Registers the map's authored markers with the campaign: buildings go into the database, their
 * clan's list and the campaign's points, while wander areas and path nodes go into the campaign's
 * own lists. An entry's index is the length of its list just before it is added, so the order of
 * registration decides the numbers. AddBuilds handles the buildings in one pass and settles the
 * owners last. Places and nodes register themselves after they start, and nodes link up in a later
 * step because a link stores the neighbour's index.
 */
#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"

namespace {

// Grows the clan's lists until number `list` exists and fills an empty slot, so the caller gets a
// usable list even for a new clan: asking for 1 on an empty clan creates 0 and 1.
ClassGlobalUnitList& ClanList(ClassClan& clan, size_t list) {
  while (clan.global_unit.size() <= list) clan.global_unit.push_back(std::make_shared<ClassGlobalUnitList>());
  if (!clan.global_unit[list]) clan.global_unit[list] = std::make_shared<ClassGlobalUnitList>();
  return *clan.global_unit[list];
}

}  // namespace

void sc_global_build_set::AddBuild(sc_info* info, sc_global_game* game) {
  auto& r = *unit;
  r.transform_point = transform();
  // Read before the marker is appended, so it equals the marker's own slot: with three points
  // present this one becomes 3. index_unit follows the same rule.
  r.point = static_cast<int>(game->building_points.size());
  r.index_clan = r.clan;
  r.index_type = 1;
  // at() throws on a clan number outside the database, and this happens before anything has been
  // appended to a list.
  ClassGlobalUnitList& list = ClanList(*info->clan.at(static_cast<size_t>(r.clan)), 1);
  r.index_unit = static_cast<int>(list.global_unit.size());
  game->building_points.emplace_back(transform());
  // The database and the clan's list share this one record with the marker, so a change through
  // one is seen by the others.
  info->global_unit.push_back(unit);
  list.global_unit.push_back(unit);
}

void sc_add_global_builds::AddBuilds() {
  eng::Object* info_ob = eng::Object::Find("Info");
  eng::Object* game_ob = eng::Object::Find("GlobalGame");
  sc_info* info = info_ob ? info_ob->GetComponent<sc_info>() : nullptr;
  sc_global_game* game = game_ob ? game_ob->GetComponent<sc_global_game>() : nullptr;
  if (!info || !game) {
    eng::LogError("AddBuilds: the scene has no \"Info\" or \"GlobalGame\"");
    return;
  }
  info->AddGlobalUnits();
  for (eng::Transform* group : transform()->children()) {
    // An inactive group drops its markers too, and what is skipped takes no index, so switching a
    // marker off shifts the numbers of those after it.
    if (!group->gameObject()->activeInHierarchy()) continue;
    for (eng::Transform* marker : group->children()) {
      if (!marker->gameObject()->activeInHierarchy()) continue;
      if (auto* set = marker->gameObject()->GetComponent<sc_global_build_set>()) set->AddBuild(info, game);
    }
  }
  info->SetGlobalOwners();
}

// ---- wander areas and path nodes ----

void sc_global_place::Start() { Invoke("RecPar", 0.001f); }

void sc_global_place::RecPar() {
  eng::Object* o = eng::Object::Find("GlobalGame");
  script_path = o ? o->GetComponent<sc_global_game>() : nullptr;
  if (!script_path) {
    eng::LogError("GlobalPlace: the scene has no \"GlobalGame\"");
    return;
  }
  target->index = static_cast<int>(script_path->target.size());
  target->_position = transform()->position();
  target->size = size;
  script_path->target.push_back(target);
}

void sc_global_point::Start() {
  eng::Object* o = eng::Object::Find("GlobalGame");
  script_path = o ? o->GetComponent<sc_global_game>() : nullptr;
  if (!script_path) {
    eng::LogError("GlobalPoint: the scene has no \"GlobalGame\"");
    return;
  }
  ClassPathPoint& p = *path;
  p.index = static_cast<int>(script_path->path.size());
  p._position = transform()->position();
  p._rotation = transform()->eulerAngles();
  p.radius = radius;
  p.tunnel = tunnel;
  p.normal = normal;
  p.stop = stop;
  script_path->path.push_back(path);
  // The delay lets nodes that start together register first; a neighbour's index read too early
  // would not be its final one.
  Invoke("FindNearPoint", 0.001f);
}

void sc_global_point::FindNearPoint() {
  for (const auto& n : near_point) {
    const sc_global_point* other = n ? n->gameObject()->GetComponent<sc_global_point>() : nullptr;
    if (!other) {
      eng::LogError("GlobalPoint " + std::to_string(path->index) + ": a link names no path node");
      continue;
    }
    // Links run one way: the neighbour leads back here only if its own near_point names this node.
    path->near_point.push_back(other->path->index);
  }
}
