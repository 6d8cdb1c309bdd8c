// Type descriptions of the canvas lists and item grids, compiled once here.
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_held_list_fields.h"
#include "menu/widgets/ui_lists.h"

// Each string registers a member under a name equal to its C++ name, so renaming a member does not
// rename its entry by itself. Select, the button's handler, is listed as a method beside the two
// bar setters.
void ui_list_element::Reflect(eng::TypeBuilder<ui_list_element>& t) {
  using T = ui_list_element;
  t.Field("script_list", &T::script_list)
      .Field("image", &T::image)
      .Field("select", &T::select)
      .Field("text", &T::text)
      .Field("number", &T::number)
      .Field("bar_0", &T::bar_0)
      .Field("bar_1", &T::bar_1)
      .Field("index", &T::index)
      .Method("SetBar0", &T::SetBar0)
      .Method("SetBar1", &T::SetBar1)
      .Method("Select", &T::Select);
}
ENG_DEFINE_COMPONENT(ui_list_element)

void ui_list::Reflect(eng::TypeBuilder<ui_list>& t) {
  using T = ui_list;
  // `number`, `text`, `select`, `bar_0` and `bar_1` are bool switches here, while the entries of
  // the same names in ui_list_element are references to parts. AddElement is not registered, so
  // rows are added by a direct C++ call.
  t.Field("script_info", &T::script_info)
      .Field("number", &T::number)
      .Field("text", &T::text)
      .Field("select", &T::select)
      .Field("bar_0", &T::bar_0)
      .Field("bar_1", &T::bar_1)
      .Field("slot", &T::slot)
      .Field("current_element", &T::current_element)
      .Field("element_template", &T::element_template)
      .Field("parent_slot", &T::parent_slot)
      .Field("selected", &T::selected)
      .Field("select_index", &T::select_index)
      .Method("Clear", &T::Clear)
      .Method("Select", &T::Select);
}
ENG_DEFINE_COMPONENT(ui_list)

void ui_inventory_item::Reflect(eng::TypeBuilder<ui_inventory_item>& t) {
  using T = ui_inventory_item;
  // `health` and `condition` are the bar transforms, not the values: those live in `item`, from
  // which the cell's Update reads them.
  t.Field("script_inventory", &T::script_inventory)
      .Field("image", &T::image)
      .Field("select", &T::select)
      .Field("price", &T::price)
      .Field("number", &T::number)
      .Field("health", &T::health)
      .Field("condition", &T::condition)
      .Field("item", &T::item)
      .Field("index", &T::index)
      .Field("destroy", &T::destroy)
      .Method("Select", &T::Select);
}
ENG_DEFINE_COMPONENT(ui_inventory_item)

void ui_inventory_item_simple::Reflect(eng::TypeBuilder<ui_inventory_item_simple>& t) {
  using T = ui_inventory_item_simple;
  // This cell registers no index, owner or method, so nothing here ties it to a grid's selection.
  t.Field("image", &T::image).Field("select", &T::select).Field("price", &T::price).Field("item", &T::item);
}
ENG_DEFINE_COMPONENT(ui_inventory_item_simple)

void ui_inventory_item_hor::Reflect(eng::TypeBuilder<ui_inventory_item_hor>&) {}
ENG_DEFINE_COMPONENT(ui_inventory_item_hor)

void ui_inventory::Reflect(eng::TypeBuilder<ui_inventory>& t) {
  using T = ui_inventory;
  // SetItems, SetSlot and CreateSlot are left out. CreateSlot has two overloads, so a bare
  // &T::CreateSlot would not by itself say which one is meant.
  t.Field("script_info", &T::script_info)
      .Field("number", &T::number)
      .Field("price", &T::price)
      .Field("select", &T::select)
      .Field("health", &T::health)
      .Field("condition", &T::condition)
      .Field("destroy", &T::destroy)
      .Field("item", &T::item)
      .Field("slot", &T::slot)
      .Field("element_template", &T::element_template)
      .Field("parent_slot", &T::parent_slot)
      .Field("select_item", &T::select_item)
      .Field("selected", &T::selected)
      .Field("select_index", &T::select_index)
      .Method("CreateSlots", &T::CreateSlots)
      .Method("RemoveSlot", &T::RemoveSlot)
      .Method("Clear", &T::Clear)
      .Method("Select", &T::Select);
}
ENG_DEFINE_COMPONENT(ui_inventory)
