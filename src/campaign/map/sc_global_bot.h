#pragma once
// The map AI of a computer army: looks around every 2 to 3 s, attacks, besieges or flees by
// strength, and wanders between fights.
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

// On every army but the player's.
class sc_global_bot : public eng::Behaviour {
  ENG_COMPONENT(sc_global_bot, eng::Behaviour)
 public:
  static constexpr float kSight = 30;   // metres: enemies, allies and sieges are weighed within this
  static constexpr float kRefuge = 100;  // metres: the farthest friendly building a beaten army runs to

  float move_timer = 0;      // seconds since the last wander decision
  float move_timer_max = 3;  // seconds until the next one
  eng::Ref<sc_global_unit> enemy;  // the unit being attacked or besieged; no wandering while set
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_move> script_move;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;

  void Start() override;
  void Update() override;

  // The army goes to the building at `_index` of the database's map-unit list, then rests.
  void GoToBuild(int _index);
  // After a defence or immediate-attack task ends the bot rests.
  void StopBusy();
  // ---- internal steps ----
  void FindEnemy();
  void CheckSiegePower();
  void MoveTimer();
  void GoToHome();
  void GoToNearHome();

  static void Reflect(eng::TypeBuilder<sc_global_bot>& t);

 private:
  // The army it drives: a computer army, not the player's, not a building.
  bool Drives() const;
  // Calls `fn` for each unit filed in a sector near the army.
  template <class F>
  void ForNearUnits(F&& fn) const;
  void Rest();
};
