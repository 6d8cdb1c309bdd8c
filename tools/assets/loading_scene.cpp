// The loading scene ("Loading") every change between the large scenes passes through.
#include "battle.h"
#include "terrain_parts.h"

namespace assets::terrain {

bool WriteLoading(const Context& c) {
  Json objects = Json::array();
  objects.push_back(SceneCamera({0, 0, -10}, {}, {0.05f, 0.05f, 0.06f, 1}, 100, 2).ToJson());
  // The loading component attaches here and survives into the scene it loads.
  Obj loading = Point("Loading", {}, {});
  loading.components.push_back(Component("LoadingComponent", {{"levelName", "MenuNew"}}));
  objects.push_back(loading.ToJson());
  return WriteJson(c, "scenes/Loading.json", {{"objects", objects}});
}

}  // namespace assets::terrain
