#pragma once
// The prisoners window (window 57): the captives the player's army carries, taken into the
// army for respect and fighting spirit, sold, or released for respect. The respect and
// spirit gathered while it is open are applied once: on leaving, or when the list runs empty.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "data/records/units.h"

class gui_units2;
class gui_box;
class gui_bar;
class sc_info;
class sc_language;
class sc_global_game;
class sc_global_player;
class sc_body_screen;

class gwn_units2 : public gwn_window {
  ENG_COMPONENT(gwn_units2, gwn_window)
 public:
  using Groups = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;

  eng::Ref<gui_button2> button_back, button_recruit, button_sale, button_out;
  eng::Ref<gui_units2> list;
  eng::Ref<gui_label> label_level, label_money, label_price, label_count, lab_price;
  eng::Ref<gui_box> label_recruit, label_out;
  eng::Ref<gui_bar> bar_squad;
  std::vector<eng::Ref<gui_label>> label;  // 4
  std::vector<eng::Ref<gui_bar>> bar;      // 4
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_language> language;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<sc_global_player> script_player;
  std::shared_ptr<ClassGlobalUnit> unit;
  int armor = 0;
  int defence = 0;
  int temp_respect = 0;
  int temp_spirit = 0;

  void Activate() override;
  void ColculateSolders();

  void Update() override;
  // Hidden by any way (not only its Back), it takes the preview stage with it.
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<gwn_units2>& t);

 private:
  // The army's own prisoner list: the manager's units_0 is a copy of it, kept in step.
  Groups* Prisoners();
  sc_body_screen* Stage();
  sc_global_game* GameLink();
  void Reselect();
  void RemoveOne();
  void ApplyGathered();
};
