#pragma once
// The bomb of bomb mode, as soldiers and the AI see it: the side that carries it, its state
// and the target point its carrier plants it at. Planting, defusing and the explosion come
// with the bomb objective itself.
#include "battle/characters/soldier/sc_unit.h"

class sc_bomb : public sc_unit {
  ENG_COMPONENT(sc_bomb, sc_unit)
 public:
  enum class EnumCondition { None = 0, Dropped = 1, Taken = 2, Planted = 3, Explode = 4, Destroy = 5 };

  EnumCondition condition = EnumCondition::None;
  int target_point_index = 0;

  // What the battle manager calls; planting and defusing come with the bomb objective.
  // The team that carries the bomb this game.
  void SetTeam(int _team) { team = _team; }
  // Back at the bomb's base point, carried by nobody.
  void Base();

  static void Reflect(eng::TypeBuilder<sc_bomb>& t);
};
