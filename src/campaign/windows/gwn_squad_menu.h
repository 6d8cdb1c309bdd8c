#pragma once
// Window 72, the squad menu: the player army's 13 squad skills with the soldier who provides
// each, and the ways to the squad, its condition, the advisor and the camp.
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_new_label;

class gwn_squad_menu : public gwn_window {
  ENG_COMPONENT(gwn_squad_menu, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_squad, button_info, button_advisor, button_camp;
  std::vector<eng::Ref<gui_new_label>> label_skill;  // 13

  // Fills the skill labels; they keep their texts while the window stays open.
  void Activate() override;
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_squad_menu>& t);
};
