#pragma once
// The hired advisor (window 73): hiring him, then his answers on foreign policy, trade,
// trophies, the other states and tributes, computed from the campaign's state.
#include <string>
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_box;
class gui_box_scroll;
class sc_global_unit;
class sc_language;
class sc_info;

class gwn_advisor : public gwn_window {
  ENG_COMPONENT(gwn_advisor, gwn_window)
 public:
  struct ClassProductBuild {
    eng::Ref<sc_global_unit> build;
    int product = 0;
  };
  struct ClassProductBuildArray {
    std::vector<ClassProductBuild> product_build;
  };

  eng::Ref<gui_button2> button_back, button_recruit, button_politic, button_trade, button_booty, button_clans,
      button_tribute, button_kicks;
  eng::Ref<gui_label> lab_money, lab_price, lab_price_week, lab_price_text, lab_price_week_text;
  eng::Ref<gui_box_scroll> lab_info;
  eng::Ref<gui_box> lab_buy_advisor;
  eng::Ref<eng::Transform> win_buy_advisor, win_advisor;
  int price = 5000;
  int price_week = 200;  // shown only
  std::vector<int> products;  // the price types the trade advice looks at
  std::vector<ClassProductBuildArray> low_product_build, high_product_build;
  bool kick = false;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void Start() override;
  void Update() override;
  std::string Politic();
  std::string Trade();
  std::string Booty();
  std::string Clans();
  std::string Tribute();
  void Kick();
  std::vector<ClassProductBuild> FindLowPrice();
  std::vector<ClassProductBuild> FindHighPrice();
  static void Reflect(eng::TypeBuilder<gwn_advisor>& t);

 private:
  std::vector<ClassProductBuild> FindPrice(bool low);
  void Show(const std::string& text);
  std::string Row(int row) const;
};
