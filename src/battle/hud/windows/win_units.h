#pragma once
// Team and unit choice in the round modes: a team (or spectating) under the balance rule,
// one of the unit types the mode offers that team's clan with its portrait, bars, level and
// skills, and play.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class windows;
class gui_button2;
class gui_units2;
class gui_inventory_clamp;
class gui_inventory_custom;
class gui_label;
class gui_bar;
class ClassGlobalUnit;

class win_units : public eng::Behaviour {
  ENG_COMPONENT(win_units, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_button2> button_play;
  eng::Ref<gui_units2> list;                 // the offered unit types
  eng::Ref<gui_inventory_clamp> list_teams;  // one element per team, then the spectators
  eng::Ref<gui_inventory_custom> skills;
  eng::Ref<gui_label> label_timer, label_level, label_clan;
  std::vector<eng::Ref<gui_label>> label;  // captions of bars 0 to 3
  std::vector<eng::Ref<gui_bar>> bar;      // 0 health, 1 power, 2 accuracy, 3 defence
  eng::Ref<gui_bar> bar_experience, bar_defence;
  std::shared_ptr<ClassGlobalUnit> unit;  // the preview of the selected type
  int armor = 0;
  int defence = 0;      // not shown
  bool chosen = false;  // the automatic team choice has run

  // Called by the window manager when window 5 opens.
  void Activate();
  void LoadUnits();
  void CreateUnit();
  // Whether the local player may join `team` (past the last team: spectating, allowed).
  bool CheckTeams(int team);
  // The first opening moves the player to a team two or more smaller than `team`.
  void ChoseTeam(int team);

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<win_units>& t);
};
