#pragma once
// The read-only standing windows: the player's standing as five bars out of 1000 (window
// 37), a one-line report of another party's deed (25), and the difficulty with the
// player's battle statistics by weapon (71).
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_bar;
class sc_language;
class sc_info;

class gwn_info : public eng::Behaviour {
  ENG_COMPONENT(gwn_info, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back;
  std::vector<eng::Ref<gui_label>> label;  // five captions
  std::vector<eng::Ref<gui_bar>> bar;      // five bars
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_info>& t);
};

class gwn_mail : public eng::Behaviour {
  ENG_COMPONENT(gwn_mail, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> label;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_mail>& t);
};

class gwn_menu_difficulty : public gwn_window {
  ENG_COMPONENT(gwn_menu_difficulty, gwn_window)
 public:
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> box_difficulty;
  eng::Ref<gui_label> lab_difficulty;  // the level's icon
  eng::Ref<gui_label> lab_kills, lab_deaths;
  eng::Ref<gui_label> lab_kills_bow, lab_kills_sword, lab_kills_axe, lab_kills_spear, lab_kills_mace, lab_kills_crossbow;
  eng::Ref<gui_label> lab_deaths_bow, lab_deaths_sword, lab_deaths_axe, lab_deaths_spear, lab_deaths_mace,
      lab_deaths_crossbow;

  // On opening: the statistics labels.
  void Activate() override;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu_difficulty>& t);
};
