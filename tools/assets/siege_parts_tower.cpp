// The siege tower's driver on its template: the platform and the place holders are the
// template's; the route, the obstacle and the open angle come from the scene's tower entry.
#include <string>

#include "siege_internal.h"

namespace assets::siege {

namespace {

// Names the child so the driver can refer to it; null when the template lacks it.
Json Named(Obj& root, const std::string& name) {
  for (Obj& c : root.children)
    if (c.name == name) {
      c.id = "tower_" + name;
      return {{"ref", c.id}, {"component", "Transform"}};
    }
  return nullptr;
}

}  // namespace

Json SiegeTowerDriver(Obj& root) {
  Json fields = Json::object();
  for (const char* name : {"platform", "archer_points", "swordsman_points"}) {
    Json ref = Named(root, name);
    if (!ref.is_null()) fields[name] = ref;
  }
  return Component("sc_siege_tower", fields);
}

}  // namespace assets::siege
