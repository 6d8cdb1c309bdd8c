#pragma once
// The older campaign map interface, as far as the inventory panels use it: the picked
// inventory item and the unit whose inventory they show. Its menus come with the map
// windows.
#include "engine/core/object.h"

class ClassGlobalUnit;

class sc_gui : public eng::Behaviour {
  ENG_COMPONENT(sc_gui, eng::Behaviour)
 public:
  bool inventory_select = false;  // an inventory item is picked
  int inventory_select_num = 0;   // its index in the army's inventory
  eng::Ref<eng::Transform> unit;  // the map unit whose inventory is shown

  // The first argument is not used.
  void SelectInventory(int select, int inventory);
  // Redraws the unit's preview after slot `slot` changed; no preview exists yet.
  void UpdateInventory(int slot, const ClassGlobalUnit* unit);

  static void Reflect(eng::TypeBuilder<sc_gui>& t);
};
