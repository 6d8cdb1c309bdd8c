#pragma once
// The trainers window (window 53): hires trainers, at most 10, and sacks them; whether the
// player is told when training raises his soldiers.
#include "campaign/windows/gwn_window.h"

class gui_tumbler;
class sc_info;
class sc_language;

class gwn_trainers : public gwn_window {
  ENG_COMPONENT(gwn_trainers, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_recruit, button_sack;
  eng::Ref<gui_tumbler> button_mail;
  eng::Ref<gui_label> lab_money, lab_price, lab_price2, lab_count, lab_name, lab_info;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  int price = 10000;  // hiring
  int price2 = 500;   // the weekly salary shown

  static constexpr int kMaxTrainers = 10;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_trainers>& t);
};
