#pragma once
// The campaign map's units and markers (global_map_units.cpp), for the map scene writer.
#include <string>
#include <utility>
#include <vector>

#include "assets.h"

namespace assets::terrain {

// The map-unit template: name label, its shadow, crown, star, banner and "body".
Obj GlobalMapUnitTemplate();
// The buildings set: sc_add_global_builds over groups of building markers.
Obj GlobalBuildingsTemplate();
// The wander areas and the path nodes, as children of the map.
void AddMapPlaces(Obj& map);
// Marching figures with their walk meshes, camps, ships and their materials.
bool WriteGlobalIcons(const Context& c);
// Resource paths of the figures (res_icon), the camps (res_icon_camp) and the ship objects.
std::vector<std::string> GlobalFigurePaths();
std::vector<std::string> GlobalCampPaths();
std::vector<std::pair<int, std::string>> GlobalShipPaths();

}  // namespace assets::terrain
