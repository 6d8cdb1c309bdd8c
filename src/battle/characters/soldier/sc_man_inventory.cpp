/*
 * Draws a column of square slots and, when one is pressed while a fitting item is picked, trades
 * that item for what the unit wears there. OnGUI goes down the slots, finds the pick through
 * Picked and ObjectOf, and changes the unit's armor and the army's inventory in place. A slot's
 * number is also the object type it accepts, so the column's order carries meaning. The pick
 * itself is held by sc_gui and is cleared after a trade.
 */
#include "battle/characters/soldier/sc_man_inventory.h"

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/sc_gui.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;

namespace {

// The picked inventory item, when the window has one and it is still in the army's list.
ClassInventoryItem* Picked(const sc_gui* gui, const sc_global_unit* army) {
  if (!gui || !army || !gui->inventory_select) return nullptr;
  // The number can outlast the item it stood for, so it is checked against the list as it is now.
  const int n = gui->inventory_select_num;
  if (n < 0 || n >= static_cast<int>(army->inventory.size())) return nullptr;
  return army->inventory[static_cast<size_t>(n)].get();
}

const ClassObject* ObjectOf(const sc_info* info, int index) {
  if (!info || index < 0 || index >= static_cast<int>(info->objects.size())) return nullptr;
  return info->objects[static_cast<size_t>(index)].get();
}

}  // namespace

void sc_man_inventory::OnGUI() {
  if (inventory.empty()) return;
  const float W = static_cast<float>(gui_placement::W());
  const float H = static_cast<float>(gui_placement::H());
  // Both sides follow the screen height: at H = 900 a size of 0.167 gives squares of about 150.
  const float w = size * H;
  sc_global_unit* army = script_unit.get();
  for (int i = 0; i < static_cast<int>(inventory.size()); ++i) {
    const eng::Rect square(_position.x * W - w, _position.y * H + w * static_cast<float>(i), w, w);
    // Looked up again for each slot, because a trade higher up clears the pick and may have erased
    // the item.
    ClassInventoryItem* item = Picked(script_gui.get(), army);
    const ClassObject* item_object = item ? ObjectOf(script_info.get(), item->index) : nullptr;
    const bool fits = item_object && item_object->type == i;
    if (tex_select && fits) GUI::DrawTexture(square, tex_select);

    const bool pressed = gui_style ? GUI::Button(square, "", *gui_style) : GUI::Button(square, "");
    ClassInt* slot = unit && i < static_cast<int>(unit->armor.size()) ? unit->armor[static_cast<size_t>(i)].get()
                                                                      : nullptr;
    if (pressed && fits && slot) {
      if (slot->value.empty()) slot->value.push_back(0);
      // Example: with 7 worn and 12 picked, the slot becomes 12 and the inventory entry becomes 7.
      // With 0 worn the entry is erased.
      const int previous = slot->value[0];
      slot->value[0] = item->index;
      if (previous != 0) {
        item->index = previous;  // the worn piece goes back where the new one was
      } else {
        // An empty slot takes the item out of the inventory rather than copying it.
        army->inventory.erase(army->inventory.begin() + script_gui->inventory_select_num);
      }
      // After an erase `item` may point to a destroyed object, so nothing from here on reads it.
      script_gui->UpdateInventory(i, unit.get());
      script_gui->inventory_select = false;
    }

    const ClassGUIManInventory* look = inventory[static_cast<size_t>(i)].get();
    if (look && look->texture_1) {
      eng::AssetRef<eng::Texture> icon;
      // Read after the trade, so the new piece shows in the same pass.
      const int worn = slot && !slot->value.empty() ? slot->value[0] : 0;
      if (const ClassObject* o = worn > 0 ? ObjectOf(script_info.get(), worn) : nullptr; o && o->image_res)
        icon = o->image_res->Load();
      GUI::DrawTexture(square, icon ? icon : look->texture_1);
    }
  }
}

void sc_man_inventory::Reflect(eng::TypeBuilder<sc_man_inventory>& t) {
  using T = sc_man_inventory;
  t.Field("inventory", &T::inventory)
      .Field("_position", &T::_position)
      .Field("size", &T::size)
      .Field("unit", &T::unit)
      .Field("script_unit", &T::script_unit)
      .Field("script_info", &T::script_info)
      .Field("script_gui", &T::script_gui)
      .Field("gui_style", &T::gui_style)
      .Field("tex_select", &T::tex_select);
}

ENG_DEFINE_COMPONENT(sc_man_inventory)
