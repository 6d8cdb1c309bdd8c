#pragma once
// A team's flag of capture the flag, as the AI reads it: where its base is, whether it is
// at the base, dropped or carried, and by whom. The mode itself comes with capture the flag.
#include "engine/core/object.h"

class sc_man;
class sc_game;

class sc_flag : public eng::Behaviour {
  ENG_COMPONENT(sc_flag, eng::Behaviour)
 public:
  enum class EnumCondition { None = 0, Base = 1, Dropped = 2, Taken = 3 };

  int team = 0;
  EnumCondition condition = EnumCondition::Base;
  eng::Ref<eng::Transform> base_point;
  eng::Ref<sc_man> owner;  // the carrier while Taken
  eng::Ref<sc_game> script_game;

  // What the battle manager calls; the carrying, dropping and scoring come with the mode.
  void SetTeam(int _team) { team = _team; }
  // The base is the flag point of spawn area `index`.
  void SetBasePoint(int index);
  // Back at its base, carried by nobody.
  void FlagBase();

  static void Reflect(eng::TypeBuilder<sc_flag>& t);
};
