#pragma once
// The garrison exchange (window 11): the player's army and the garrison of the place he
// stands in side by side; soldiers move one, a group or all at a time. Characters never
// move, and the garrison's last soldier always stays.
#include <memory>

#include "campaign/windows/gwn_window.h"
#include "data/records/units.h"

class gui_units;
class gui_bar;
class sc_info;
class sc_language;
class sc_global_player;
class sc_global_unit;
class sc_body_screen;

class gwn_units_town : public gwn_window {
  ENG_COMPONENT(gwn_units_town, gwn_window)
 public:
  eng::Ref<eng::Transform> give, take;
  eng::Ref<gui_button2> button_back, button_give, button_give_type, button_give_all, button_take, button_take_type,
      button_take_all;
  eng::Ref<gui_units> list_0, list_1;
  eng::Ref<gui_label> label_count_0, label_count_1;
  eng::Ref<gui_bar> bar_squad_0, bar_squad_1;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<sc_global_player> script_player;
  std::shared_ptr<ClassGlobalUnit> unit_0, unit_1;
  int max_units = 0;

  void Activate() override;
  void GiveSoldiers(int index);
  void GiveSoldiersType(int index);
  void GiveSoldiersAll();
  bool TakeSoldiers(int index);
  bool TakeSoldiersType(int index);
  void TakeSoldiersAll();
  void UpdateGiveList();
  void UpdateTeakeList();
  void CalculateSoldiers();

  void Update() override;
  // Hidden by any way (not only its Back), it takes the preview stage with it.
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<gwn_units_town>& t);

 private:
  sc_global_unit* Army();
  sc_global_unit* Garrison();
  sc_body_screen* Stage();
  bool Character(const std::shared_ptr<ClassGlobalTypeUnit>& group);
};
