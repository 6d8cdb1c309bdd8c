#pragma once
// The campaign's message windows: gwn_help shows a row of gwn_help (under id 12 with Back
// only, under id 9 also with the confirm button of a yes/no question) and gwn_help_simple
// is the toast that closes itself after about 3 s.
#include "campaign/windows/gwn_window.h"
#include "engine/core/object.h"

class gui_button2;
class gui_label;
class sc_info;
class sc_language;

class gwn_help : public gwn_window {
  ENG_COMPONENT(gwn_help, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_button2> button_ok;  // only in the confirming template
  eng::Ref<gui_label> label;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_help>& t);
};

class gwn_help_simple : public eng::Behaviour {
  ENG_COMPONENT(gwn_help_simple, eng::Behaviour)
 public:
  // A fixed step a frame, not the frame time: the toast lasts its frames even while the
  // window under it stops the clock.
  static constexpr float kStep = 0.0166f;
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_button2> button_money;  // only in the free-money toast
  eng::Ref<gui_label> info;  // the message
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_language> language;
  float timer = 3;

  // Shows the toast; one already shown keeps its timer.
  void Show();
  // The free-money button: a rewarded advert when the advert service is there.
  void ButtonFreeMoney();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_help_simple>& t);
};
