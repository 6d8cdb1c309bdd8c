#pragma once
// The list reports of the army's upkeep: soldiers who died of hunger (79), animals that died
// (78) and deserters (49). Each shows the list the simulation left in the manager as it
// stands when the window opens.
#include "campaign/windows/gwn_window.h"
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_label;
class gui_list;
class gui_inventory;
class sc_language;
class sc_info;

class gwn_death_soldiers : public sc_window {
  ENG_COMPONENT(gwn_death_soldiers, sc_window)
 public:
  eng::Ref<gui_list> list;
  eng::Ref<gui_label> lab_name;
  eng::Ref<gui_button2> button_close;

  using sc_window::Activate;
  void Activate() override;
  void ButtonClose();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_death_soldiers>& t);
};

class gwn_death_horses : public sc_window {
  ENG_COMPONENT(gwn_death_horses, sc_window)
 public:
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> lab_name;
  eng::Ref<gui_button2> button_close;

  using sc_window::Activate;
  void Activate() override;
  void ButtonClose();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_death_horses>& t);
};

class gwn_deserters : public gwn_window {
  ENG_COMPONENT(gwn_deserters, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> lab_deserters, lab_info;
  eng::Ref<gui_list> list;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_deserters>& t);
};

namespace gwn_reports {
// One row per entry with its soldier kind's name into `names`; the sum of their counts.
// An entry of no known kind keeps its place with an empty name (logged).
int FillSoldierRows(const sc_info* info, const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& entries,
                    std::vector<std::string>& names);
}  // namespace gwn_reports
