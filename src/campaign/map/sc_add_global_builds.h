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

// A wander area idle armies walk to: registers itself with the campaign a moment after
// it starts.
class sc_global_place : public eng::Behaviour {
  ENG_COMPONENT(sc_global_place, eng::Behaviour)
 public:
  eng::Vector2 size;  // half-extent in x and z, metres
  std::shared_ptr<ClassTarget> target = std::make_shared<ClassTarget>();
  eng::Ref<sc_global_game> script_path;
  void Start() override;
  void RecPar();
  static void Reflect(eng::TypeBuilder<sc_global_place>& t);
};

// A node of the map's path graph with its links to other nodes.
class sc_global_point : public eng::Behaviour {
  ENG_COMPONENT(sc_global_point, eng::Behaviour)
 public:
  float radius = 1;
  bool tunnel = false;
  bool normal = false;
  bool stop = false;
  std::vector<eng::Ref<eng::Transform>> near_point;  // the linked nodes
  std::shared_ptr<ClassPathPoint> path = std::make_shared<ClassPathPoint>();
  eng::Ref<sc_global_game> script_path;
  void Start() override;
  // Links this node to its neighbours, once every node has its index.
  void FindNearPoint();
  static void Reflect(eng::TypeBuilder<sc_global_point>& t);
};
