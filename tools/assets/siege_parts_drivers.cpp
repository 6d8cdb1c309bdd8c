// The bot drivers on the engine templates. Each driver finds the engine on its own object;
// a ram's route is scene data, so the template's route is empty.
#include <vector>

#include "siege_internal.h"

namespace assets::siege {

namespace {

Obj* Child(Obj& o, const std::string& name) {
  for (Obj& c : o.children)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

Json CatapultDriver() { return Component("sc_catapult"); }
Json BallistaDriver() { return Component("sc_balista"); }
Json RamDriver() { return Component("sc_ram"); }

Json TowerDriver(Obj& root) {
  Json fields = Json::object();
  // The keep is the body the castle paints in its wall material; the tower has no roof.
  if (Obj* walls = Child(root, "walls"))
    if (Obj* keep = Child(*walls, "keep")) {
      keep->id = "tower_body";
      fields["body"] = {{"ref", keep->id}, {"component", "MeshRenderer"}};
    }
  return Component("sc_tower", fields);
}

}  // namespace assets::siege
