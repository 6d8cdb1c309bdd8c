#pragma once
// The clans to one another: the wars of a chosen clan (window 63), its respect toward every
// other clan as bars (64), the alliance table of every pair (40) and the gifts a king pays a
// clan at peace for its respect (67).
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_label;
class gui_box;
class gui_bar;
class gui_slider;
class gui_list_box;
class gui_list_bar;
class sc_language;
class sc_info;
class ClassClan;

class gwn_clans : public gwn_window {
  ENG_COMPONENT(gwn_clans, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_list_box> list_0, list_1;
  eng::Ref<gui_box> label_0;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void LoadEnemies();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_clans>& t);
};

class gwn_respect_clans : public gwn_window {
  ENG_COMPONENT(gwn_respect_clans, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_list_box> list_0;
  eng::Ref<gui_list_bar> list_1;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void LoadEnemies();
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_respect_clans>& t);
};

class gwn_unions : public gwn_window {
  ENG_COMPONENT(gwn_unions, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  std::vector<eng::Ref<gui_label>> label;  // the cells, row by row
  std::vector<eng::Ref<gui_label>> lab_clan_0, lab_clan_1;
  std::vector<int> clan;  // the clans of the rows and columns
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_unions>& t);
};

class gwn_respect_clans_menu : public gwn_window {
  ENG_COMPONENT(gwn_respect_clans_menu, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_pay;
  eng::Ref<gui_label> lab_money, lab_money2;
  eng::Ref<gui_box> lab_pay;
  eng::Ref<gui_slider> slider_money;  // thousands
  eng::Ref<gui_list_box> list_0;
  eng::Ref<gui_bar> bar_respect;
  std::shared_ptr<ClassClan> current_clan;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void Update() override;
  // A gift of `thousands`: the respect gained, drawn from trunc(0.7 x thousands) up to but
  // not including thousands.
  static int GiftGain(int thousands);
  static void Reflect(eng::TypeBuilder<gwn_respect_clans_menu>& t);

 private:
  void Pay();
};
