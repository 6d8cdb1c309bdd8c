#pragma once
// Window 50, spirit boosts bought with money: each repeat of the same boost gives less. The
// purchase counters live as long as the campaign scene and are not saved.
#include <vector>

#include "engine/core/object.h"

class global_windows;
class gui_button2;
class gui_inventory_simple;
class gui_label;
class sc_global_game;
class sc_info;
class sc_language;

class gwn_spiritup : public eng::Behaviour {
  ENG_COMPONENT(gwn_spiritup, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back, button_buy;
  eng::Ref<gui_label> lab_money, lab_spirit;
  eng::Ref<gui_inventory_simple> inventory;  // the offers, priced in the scene
  std::vector<int> type;                     // purchase counter per offer
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_global_game> script_game;

  // The spirit the selected offer adds now: price / 100 / counter, 0 for a counter of 0.
  int Gain() const;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_spiritup>& t);
};
