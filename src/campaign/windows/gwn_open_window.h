#pragma once
// The button-grid menus of the campaign map: a column of buttons, each opening another
// window. gwn_open_window also prepares the shop and squad windows it opens (the market
// menu, window 3, and the player menu, 36); gwn_simple_windows only opens.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "data/records/interface.h"

class gui_button2;
class sc_language;
class sc_info;

class gwn_open_window : public gwn_window {
  ENG_COMPONENT(gwn_open_window, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;  // optional
  std::vector<eng::Ref<gui_button2>> button;
  std::vector<std::shared_ptr<ClassGuiLabel>> label;
  std::vector<int> window;          // the window each button opens
  std::vector<int> function;        // the preparation step before it opens
  std::vector<int> inventory_type;  // the goods list the opened window shows
  int index = 0;                    // the caption list of gwn_open_windows
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  // On opening: the label entries get their captions.
  void Activate() override;
  // 1: the squad windows show the player's own squad; others nothing.
  void Function(int _index);

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_open_window>& t);
};

class gwn_simple_windows : public eng::Behaviour {
  ENG_COMPONENT(gwn_simple_windows, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back;  // optional
  std::vector<eng::Ref<gui_button2>> button;
  std::vector<int> window;
  int index = 0;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_simple_windows>& t);
};
