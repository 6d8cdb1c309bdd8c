#pragma once
// Tributes: the king sets what each clan at peace pays him weekly (window 65), and answers a
// clan's demand for a tribute from him (66).
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_box;
class gui_slider;
class gui_list_box;
class sc_language;
class sc_info;
class ClassClan;

class gwn_tribute : public gwn_window {
  ENG_COMPONENT(gwn_tribute, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_label> lab_tribute, lab_money, lab_money2, lab_info;
  eng::Ref<gui_box> lab_tribute_size;
  eng::Ref<gui_slider> slider_tribute;
  eng::Ref<gui_list_box> list_0;
  // One cell per clan index: the stored tributes at opening and the slider values since.
  std::vector<int> old_tribute, current_tribute;
  int profit = 0;
  std::shared_ptr<ClassClan> current_clan;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void CalculateTribute();
  void Tribute();
  void Update() override;
  // The clan's approximate weekly profit: profit / 100 of each of its buildings.
  static int ApproximateProfit(const sc_info& info, const ClassClan& clan);
  static void Reflect(eng::TypeBuilder<gwn_tribute>& t);

 private:
  void Apply();
};

class gwn_tribute_aply : public gwn_window {
  ENG_COMPONENT(gwn_tribute_aply, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_ok;
  eng::Ref<gui_label> label, lab_money;
  int tribute = 0;  // per cent
  int money = 0;    // a week
  int clan = 0;     // the demanding clan
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_tribute_aply>& t);
};
