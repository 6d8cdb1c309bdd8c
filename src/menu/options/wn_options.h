#pragma once
// The options window a battle opens from its pause menu: so far the look sensitivity. Save
// stores the settings and applies them to the running battle; Back returns to play and
// saves.
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class gui_label;
class gui_slider;
class gui_button2;

class wn_options : public sc_window {
  ENG_COMPONENT(wn_options, sc_window)
 public:
  // Stored "sensitivity" when none is stored yet.
  static constexpr int kDefaultSensitivity = 50;

  eng::Ref<gui_label> label;  // the window's title
  eng::Ref<gui_label> label_sensitivity;
  eng::Ref<gui_slider> slider_sensitivity;
  eng::Ref<gui_button2> button_save, button_back;

  using sc_window::Activate;
  // Every control shows its stored value.
  void Activate() override;
  // Stores every control, writes the settings file, then lets the battle re-read them.
  void Save();
  // Back to play, then Save.
  void Back();

  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_options>& t);
};
