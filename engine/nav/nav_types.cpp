// Type descriptions of the components in nav.h, compiled once here.
#include "engine/core/fields.h"
#include "engine/nav/nav.h"

namespace eng {

// Describes the fields of the three navigation components to the type system. Each Reflect chains
// Field calls that pair a string with a member pointer, so a field's name is independent of the
// member's: renaming the member leaves the string as it was.
void NavMeshModifier::Reflect(TypeBuilder<NavMeshModifier>& t) {
  t.Field("ignore_from_build", &NavMeshModifier::ignore_from_build)
      .Field("override_area", &NavMeshModifier::override_area)
      .Field("area", &NavMeshModifier::area);
}
ENG_DEFINE_COMPONENT(NavMeshModifier)

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  // Only the settings are listed; which hole is cut at the moment is kept in the slots of
  // obstacle.cpp.
  t.Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("carving", &NavMeshObstacle::carving)
      .Field("carving_move_threshold", &NavMeshObstacle::carving_move_threshold);
}
ENG_DEFINE_COMPONENT(NavMeshObstacle)

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  // data_ is not listed, so the baked mesh itself is no field. collect_objects and use_geometry
  // are plain ints that hold enum values.
  t.Field("data_path", &NavMeshSurface::data_path)
      .Field("scene_id", &NavMeshSurface::scene_id)
      .Field("collect_objects", &NavMeshSurface::collect_objects)
      .Field("use_geometry", &NavMeshSurface::use_geometry)
      .Field("layer_mask", &NavMeshSurface::layer_mask)
      .Field("default_area", &NavMeshSurface::default_area)
      .Field("agent_radius", &NavMeshSurface::agent_radius)
      .Field("agent_height", &NavMeshSurface::agent_height)
      .Field("agent_climb", &NavMeshSurface::agent_climb)
      .Field("agent_slope", &NavMeshSurface::agent_slope)
      .Field("cell_size", &NavMeshSurface::cell_size)
      .Field("cell_height", &NavMeshSurface::cell_height)
      .Field("tile_size", &NavMeshSurface::tile_size);
}
ENG_DEFINE_COMPONENT(NavMeshSurface)

}  // namespace eng
