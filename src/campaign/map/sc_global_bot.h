#pragma once
// The map AI of a computer army.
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

// The map AI of every army but the player's (with the map army bots).
class sc_global_bot : public eng::Behaviour {
  ENG_COMPONENT(sc_global_bot, eng::Behaviour)
 public:
  eng::Ref<sc_global_unit> enemy;  // the unit being attacked or besieged
  int stop_busy_calls = 0;
  // After a defence or immediate-attack task ends the bot rests (with the map army bots).
  void StopBusy() { ++stop_busy_calls; }
  static void Reflect(eng::TypeBuilder<sc_global_bot>& t);
};
