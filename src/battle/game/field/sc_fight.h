#pragma once
// The field-battle driver on the object "Fight", as the soldiers and their AI read it: the
// close-battle and attack switches, the castle battle's tactic points and facing angles.
// Armies, deployment, waves, casualties and saving come with the field battle itself.
#include <memory>
#include <vector>

#include "data/records/battle.h"
#include "engine/core/object.h"

class sc_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_fight, eng::Behaviour)
 public:
  bool near_battle = false;  // close battle: bots search nearer
  bool can_attack = false;   // attackers may leave their assault points
  bool castle = false;
  // Tactic points, shared by every soldier that takes one (a taken point leaves the list).
  std::shared_ptr<std::vector<eng::Vector3>> points_archer = std::make_shared<std::vector<eng::Vector3>>();
  std::shared_ptr<std::vector<eng::Vector3>> points_sworder = std::make_shared<std::vector<eng::Vector3>>();
  std::shared_ptr<std::vector<eng::Vector3>> points_attack = std::make_shared<std::vector<eng::Vector3>>();
  int defence_angle = 0;
  int attack_angle = 0;
  // What the battle manager reads and sets.
  int tactic_team = 0;     // the defending side
  int set_landscape = -1;  // the scene's landscape without a hand-over record
  bool fire_stone_active = true;
  std::vector<int> fire_stones = {0, 0};  // left per side
  std::vector<std::shared_ptr<ClassFUALL>> FU_all = {std::make_shared<ClassFUALL>(), std::make_shared<ClassFUALL>()};
  int add_units_calls = 0;

  // After a restart has cleared the field, the battle manager asks for the armies back.
  // The field battle rebuilds its reserves and queues a first wave here; until then this
  // counts the requests.
  void AddUnits() { ++add_units_calls; }

  // A hero's horse died (booked as lost with his battle record).
  void DeathHorse(const std::shared_ptr<ClassFU>& unit);

  static void Reflect(eng::TypeBuilder<sc_fight>& t);
};
