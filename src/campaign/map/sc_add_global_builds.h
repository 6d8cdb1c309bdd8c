#pragma once
// The map's building markers: each marker carries its building's record, and the parent of
// all markers registers them with the campaign database when the map starts.
#include <memory>
#include <vector>

#include "data/records/units.h"
#include "data/records/world.h"

class sc_info;
class sc_global_game;

class sc_global_build_set : public eng::Behaviour {
  ENG_COMPONENT(sc_global_build_set, eng::Behaviour)
 public:
  std::shared_ptr<ClassGlobalMapUnit> unit = std::make_shared<ClassGlobalMapUnit>();
  std::shared_ptr<ClassGlobalBuild> build = std::make_shared<ClassGlobalBuild>();
  eng::Color col = eng::Color::red();  // editor drawing colour
  // Registers this marker's building with the database and the campaign.
  void AddBuild(sc_info* info, sc_global_game* game);
  static void Reflect(eng::TypeBuilder<sc_global_build_set>& t);
};

class sc_add_global_builds : public eng::Behaviour {
  ENG_COMPONENT(sc_add_global_builds, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> building_points;  // markers by point index, authored
  // AddGlobalUnits, every active marker of every active group (children, then their
  // children), then SetGlobalOwners.
  void AddBuilds();
  static void Reflect(eng::TypeBuilder<sc_add_global_builds>& t);
};
