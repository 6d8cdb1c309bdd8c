#pragma once
// Window 61, the squad's condition: fighting spirit and stamina out of 1000, and the way to the
// two remedies (spirit boosts, the camp).
#include "engine/core/object.h"

class global_windows;
class gui_bar;
class gui_button2;
class gui_label;
class sc_info;
class sc_language;

class gwn_squad : public eng::Behaviour {
  ENG_COMPONENT(gwn_squad, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back, button_spirit, button_stamina;
  eng::Ref<gui_bar> bar_spirit, bar_stamina;
  eng::Ref<gui_label> lab_spirit, lab_stamina, lab_money;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_squad>& t);
};
