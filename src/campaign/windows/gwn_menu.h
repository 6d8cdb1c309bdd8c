#pragma once
// The campaign map's game menu (window 0: continue, save, main menu, quit, control settings,
// options) and the control settings (76), which scale the on-screen Back and Close buttons.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class gui_text;
class gui_button2;
class gui_label;
class gui_new_button;
class global_windows;
class sc_language;
class sc_global_game;
class sc_info;
class ClassControllInfo;

class gwn_menu : public eng::Behaviour {
  ENG_COMPONENT(gwn_menu, eng::Behaviour)
 public:
  eng::Ref<gui_text> label;
  std::vector<eng::Ref<gui_button2>> button;  // the entries by position; captions are the template's
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu>& t);
};

class gwn_controll_settings : public eng::Behaviour {
  ENG_COMPONENT(gwn_controll_settings, eng::Behaviour)
 public:
  eng::Ref<global_windows> script_windows;
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> lab_bb_sc;
  eng::Ref<gui_new_button> but_bb_scale_plus;
  eng::Ref<gui_new_button> but_bb_scale_minus;
  std::shared_ptr<ClassControllInfo> controll_info;  // the shared settings, taken at start

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_controll_settings>& t);
};
