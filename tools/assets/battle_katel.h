#pragma once
// The boiling-oil cauldron of the castle walls (battle_katel.cpp): its template, pour
// animation and materials under battle/scenery/.
#include <string>

#include "assets.h"

namespace assets::battle {

// The template: an inactive root (the castle dressing switches it on and gives it the
// defending side) to be set on the wall walk's outer edge, tipping over +z.
inline const std::string kKatel = "battle/scenery/katel";
// How far below the root the oil lands by default: the ground below a wall of that height.
constexpr float kKatelDrop = 8;

// The cauldron with its search and landing points `drop` below and 2 m out from its root.
Obj Katel(float drop = kKatelDrop);
bool WriteKatel(const Context& c);

}  // namespace assets::battle
