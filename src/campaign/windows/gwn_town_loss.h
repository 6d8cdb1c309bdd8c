#pragma once
// The report of a town the player's clan has taken (21): the town, the clan that lost it and
// its former owner, and the garrison mode to keep it under; then the booty, when it is still
// to be handed over, else the map (saved). Also the defence request of a town the player's
// army is in (28): come out against the attacker, or stay.
#include <string>
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_tumbler;
class gui_box;
class sc_global_game;
class sc_global_unit;
class sc_language;
class sc_info;
class ClassGlobalMapUnit;

class gwn_town_loss : public gwn_window {
  ENG_COMPONENT(gwn_town_loss, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> lab_loss, lab_name, lab_photo, lab_clan, lab_name_owner;
  std::vector<eng::Ref<gui_tumbler>> tumb_recruit;  // the three garrison modes
  std::vector<eng::Ref<gui_box>> lab_recruit;       // their descriptions
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_town_loss>& t);

  // The owner line: empty when `owner` is negative or not an entry of the former clan's first
  // map-unit list.
  static std::string OwnerLine(const sc_info* info, const sc_language* language, const ClassGlobalMapUnit& town);
};

class gwn_defence_town : public gwn_window {
  ENG_COMPONENT(gwn_defence_town, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_defend;
  eng::Ref<gui_label> label;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_defence_town>& t);

 private:
  // Closes the windows and shows the army on the map again; its map unit.
  sc_global_unit* Leave();
};
