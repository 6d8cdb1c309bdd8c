#pragma once
// The battle manager. So far it keeps the sides, the participants and the information log
// that the battle lists show; rounds, spawning and scores come with the battle itself.
#include <memory>
#include <vector>

#include "battle/game/sc_player_info.h"
#include "data/records/battle.h"
#include "data/records/world.h"
#include "engine/core/object.h"

class sc_game : public eng::Behaviour {
  ENG_COMPONENT(sc_game, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassTeam>> team;
  std::vector<eng::Ref<sc_player_info>> all_player_info;
  std::vector<std::shared_ptr<ClassLog>> all_log;  // at most 200 lines

  // ---- what the soldiers read and call ----
  // Soldiers, teams, settings and the frame.

  // Outfit: kick types, holders, the weapon trigger, materials.

  // Sounds.

  // Animation tables.

  // Hits, damage and deaths.

  static void Reflect(eng::TypeBuilder<sc_game>& t);
};
