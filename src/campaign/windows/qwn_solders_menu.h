#pragma once
// The soldier sources of a town (window 52): its volunteers and tavern in the army window,
// the prisoners, the trainers and the player's own soldier designs.
#include "engine/core/object.h"

class global_windows;
class gui_button2;
class gui_label;
class sc_info;
class sc_language;

class qwn_solders_menu : public eng::Behaviour {
  ENG_COMPONENT(qwn_solders_menu, eng::Behaviour)
 public:
  eng::Ref<gui_label> label_name;
  eng::Ref<gui_button2> button_back, button_recruit, button_mercenary, button_trainer, button_create_soldiers,
      button_prisoners;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<qwn_solders_menu>& t);

 private:
  // The town's volunteers (else its tavern) in the army window; the help window when it has none.
  void OpenRecruits(bool mercenary);
};
