#include "campaign/windows/sc_gui.h"

#include "engine/core/fields.h"

void sc_gui::SelectInventory(int, int inventory) {
  inventory_select_num = inventory;
  inventory_select = true;
}

void sc_gui::UpdateInventory(int, const ClassGlobalUnit*) {}

void sc_gui::Reflect(eng::TypeBuilder<sc_gui>& t) {
  t.Field("inventory_select", &sc_gui::inventory_select)
      .Field("inventory_select_num", &sc_gui::inventory_select_num)
      .Field("unit", &sc_gui::unit);
}

ENG_DEFINE_COMPONENT(sc_gui)
