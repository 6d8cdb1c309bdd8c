#pragma once
// The town's walker path graph on the object "Paths", and the two ways it is authored: the
// editor's PathCreator with its pc_point nodes (written into the graph by RecPathes), or
// sc_path_point nodes that add themselves to the graph when the scene starts.
#include <memory>
#include <vector>

#include "data/records/world.h"
#include "engine/core/object.h"

class sc_path : public eng::Behaviour {
  ENG_COMPONENT(sc_path, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassPathPoint>> path;
  std::vector<std::shared_ptr<ClassTarget>> target;

  // The node at `index`, or null outside the graph (indexes come from scene data).
  ClassPathPoint* At(int index) const;

  static void Reflect(eng::TypeBuilder<sc_path>& t);
};

// A node under the PathCreator.
class pc_point : public eng::Behaviour {
  ENG_COMPONENT(pc_point, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> point;  // linked nodes
  int index = 0;
  float radius = 1;
  bool stop = false;
  bool tunnel = false;
  bool create = true;

  static void Reflect(eng::TypeBuilder<pc_point>& t);
};

// The editor's path tool; nothing of it runs in the game.
class PathCreator : public eng::Behaviour {
  ENG_COMPONENT(PathCreator, eng::Behaviour)
 public:
  bool create = false;
  bool create_new = false;
  bool find_near_point = false;
  bool create_point = true;
  float point_radius = 0;
  eng::Vector3 mouse_position;
  eng::Ref<eng::Transform> end_point;
  eng::Ref<eng::Transform> near_point;

  void Create();
  // Links two nodes both ways, each at most once.
  void AddPoint(eng::Transform* _point1, eng::Transform* _point2);
  void Clear();
  void ClearEnd();
  // Drops the node's links to nodes that are gone.
  void ClearPoint(eng::Transform* _point);
  // Rewrites the graph of "Paths" from the nodes, in child order.
  void RecPathes();
  void UpdateScene();
  // The ground under the editor pointer, or zero when nothing is hit.
  eng::Vector3 TerrainPosition() const;
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<PathCreator>& t);

 private:
  // Live nodes in child order (a destroyed one may still be a child until the frame ends).
  std::vector<eng::Transform*> Nodes() const;
};

// A node that joins the graph of "Paths" at scene start.
class sc_path_point : public eng::Behaviour {
  ENG_COMPONENT(sc_path_point, eng::Behaviour)
 public:
  float radius = 1;
  bool tunnel = false;
  bool normal = false;
  bool stop = false;
  int man = 0;
  std::vector<eng::Ref<eng::Transform>> near_point;
  std::shared_ptr<ClassPathPoint> path;
  eng::Ref<sc_path> script_path;

  void Start() override;
  // The links as graph indexes, once every node has joined.
  void SetNearPoints();
  void OnDrawGizmos();
  void OnDrawGizmosSelected();

  static void Reflect(eng::TypeBuilder<sc_path_point>& t);
};
