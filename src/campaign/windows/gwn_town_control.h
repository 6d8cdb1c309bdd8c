#pragma once
// Window 33: the defences of a settlement the player rules (the gate, the gate weapon and the
// towers), bought from the offers of the open category with the player's money. Three layouts,
// chosen by the settlement's battle scene.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "data/records/interface.h"
#include "data/resources.h"

class gui_button2;
class gui_label;
class gui_inv_list;
class ClassGlobalMapUnit;
class sc_info;
class sc_language;

class gwn_town_control : public gwn_window {
  ENG_COMPONENT(gwn_town_control, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_buy;
  std::vector<eng::Ref<gui_button2>> button_gate, button_gate_weapon;  // by layout
  std::vector<std::shared_ptr<ClassButton2>> button_tower;            // by layout: its tower buttons
  eng::Ref<gui_label> lab_money, lab_info;
  eng::Ref<gui_inv_list> inv_list;
  std::vector<std::shared_ptr<ClassOSList>> objects;  // offers: 0 gates, 1 towers, 2 gate weapons
  std::shared_ptr<ResourcesTextures> res_texture;               // towers by value
  std::shared_ptr<ResourcesTextures> res_texture_gate_weapon;   // gate weapons by value
  std::vector<eng::Ref<eng::Transform>> window;                 // the layouts' panels
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  int index = 0;        // the open category
  int tower_index = 0;  // the tower slot bought for
  int type = 0;         // the layout

  void Activate() override;
  void Update() override;
  void LoadList(int _index, int _tower_index);
  void SelectButton(int _type, int _button);
  static void Reflect(eng::TypeBuilder<gwn_town_control>& t);

 private:
  ClassGlobalMapUnit* Place();
  gui_button2* Gate() const;
  gui_button2* GateWeapon() const;
  gui_button2* Tower(size_t i) const;
  size_t Towers() const;
  void Pictures();
  void Buy();
};
