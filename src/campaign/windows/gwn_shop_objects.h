#pragma once
// A town market's category window: one button per category of goods; a press builds the
// goods on offer in the manager's `sh_objects` and opens the equipment or the goods buy window.
#include <memory>
#include <vector>

#include "interface/windows/sc_window.h"

class gui_button2;
class ClassListInt;

class gwn_shop_objects : public sc_window {
  ENG_COMPONENT(gwn_shop_objects, sc_window)
 public:
  bool shop2 = false;  // open the goods window (35) instead of the equipment window (18)
  eng::Ref<gui_button2> button_back;
  std::vector<eng::Ref<gui_button2>> button;
  // Per category: the objects every town of this kind offers; a product market's first
  // element is the product type.
  std::vector<std::shared_ptr<ClassListInt>> objects;
  std::vector<int> inventory_type;  // per category: the player inventory bought goods go to
  int index = 0;                    // the caption table and the clan's market table
  bool product = false;             // the goods are the town's own stock

  // What a press of category `i` does (the buttons call it).
  void Choose(int i);

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_shop_objects>& t);
};
