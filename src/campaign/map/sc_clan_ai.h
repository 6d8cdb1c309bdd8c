#pragma once
// A clan's campaign AI, one object per clan of the era. So far it only holds the squads
// the clans file restores and saves; planning and running them comes with the clan AI.
#include <memory>
#include <vector>

#include "data/records/world.h"

class sc_global_game;
class sc_global_unit;
class sc_info;

class sc_clan_ai : public eng::Behaviour {
  ENG_COMPONENT(sc_clan_ai, eng::Behaviour)
 public:
  std::shared_ptr<ClassClan> clan;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  std::vector<std::shared_ptr<ClassClanSquad>> squad;  // empty when created
  int defence_calls = 0;
  // The clan defends its besieged building (with the clan AI).
  void Defence(sc_global_unit* _unit) {
    (void)_unit;
    ++defence_calls;
  }
};
