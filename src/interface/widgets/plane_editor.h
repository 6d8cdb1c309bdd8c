#pragma once
// A scene-editing tool: lays a grid of control points over a flat mesh, drops each onto
// the ground below it by a ray cast and pulls the mesh's vertices near it to the hit, or
// flattens the mesh again. The game never runs it.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

class PlaneEditor : public eng::Behaviour {
  ENG_COMPONENT(PlaneEditor, eng::Behaviour)
 public:
  bool draw = false;  // show the control points while editing
  float width = 2;    // extent along world x
  float height = 2;   // extent along world z
  int width_count = 2;
  int height_count = 2;
  eng::Vector3 pos;  // the grid's corner from the object's world position
  float point_radius = 0.5f;
  std::vector<eng::Vector3> points;         // world coordinates
  std::vector<eng::Vector3> mesh_vertices;  // only tested for being non-empty

  // (width_count + 1) x (height_count + 1) points in a flat grid, x outer, z inner.
  void RecPoints();
  // Vertices within point_radius of a point (in the object's space) move to the ground
  // hit below it; written to the object's own mesh copy.
  void DeformMesh();
  // Every vertex down to the object's own height, in the shared mesh (on add or reset in
  // the editor).
  void Reset();
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<PlaneEditor>& t);
};
