#pragma once
// The marker of an automatic map battle between computer units.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/math/math.h"

namespace eng {
class TextMesh;
}

class sc_info;
class sc_global_game;
class sc_global_unit;
class sc_global_move;

// An automatic map battle: every 2 s of scaled time ten exchanges of the dice model
// (sc_global_game::GlobalFight) until one side has no unit left. Its label reads both
// sides' soldier counts, "12 VS 7", and stacks the units' names above and below it while
// the map camera is near. The first unit of `units1` is the attacker, of `units2` the unit
// it attacked.
class sc_global_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_global_fight, eng::Behaviour)
 public:
  eng::Ref<eng::TextMesh> name_text;
  eng::Ref<eng::TextMesh> name_text_fon;
  std::vector<eng::Ref<sc_global_unit>> units1;       // the first side, still fighting
  std::vector<eng::Ref<sc_global_unit>> units2;       // the second side, still fighting
  std::vector<eng::Ref<sc_global_unit>> units_all_1;  // everyone who fought on the first side
  std::vector<eng::Ref<sc_global_unit>> units_all_2;
  int units_count_1 = 0;
  int units_count_2 = 0;
  bool draw_name = false;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  float camera_timer = 0;
  float camera_timer_max = 0;
  float timer_fight = 0;

  void Start() override;
  void Update() override;

  void ColculateUnits();
  // Ends the battle at once: no losses, no defeat; every unit goes back to the map.
  void End();
  void InCamera();
  void Fight();
  void UpdateUnits();

  static void Reflect(eng::TypeBuilder<sc_global_fight>& t);
};
