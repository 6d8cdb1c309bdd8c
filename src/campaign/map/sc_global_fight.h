#pragma once
// The marker of an automatic map battle between computer units.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/math/math.h"

class sc_info;
class sc_global_game;
class sc_global_unit;
class sc_global_move;

// An automatic map battle's marker (with the automatic battles).
class sc_global_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_global_fight, eng::Behaviour)
 public:
  std::vector<eng::Ref<sc_global_unit>> units_all_1;  // every unit that fought on the first side
  std::vector<eng::Ref<sc_global_unit>> units_all_2;  // every unit that fought on the second side
};
