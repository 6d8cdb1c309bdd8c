#pragma once
// Canvas collections made from a template: `ui_list`, rows with a picture, a text, a number
// and two bars; `ui_inventory`, a grid of item cells bound to the owner's item list, which
// converges on that list one cell a frame. Both keep a selection the owner polls and clears.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "interface/lists/gui_held_list.h"

namespace eng {
class RectTransform;
}
namespace eng::UI {
class Image;
class Text;
}  // namespace eng::UI
class sc_info;
class ui_list;
class ui_inventory;

// A bar shows 0..100 as its horizontal scale 0..1.
void SetCanvasBar(eng::RectTransform* bar, float value);

class ui_list_element : public eng::Behaviour {
  ENG_COMPONENT(ui_list_element, eng::Behaviour)
 public:
  eng::Ref<ui_list> script_list;
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::UI::Image> select;  // the highlight
  eng::Ref<eng::UI::Text> text, number;
  eng::Ref<eng::RectTransform> bar_0, bar_1;  // each in a row object, its parent
  int index = 0;

  void SetBar0(float value);
  void SetBar1(float value);
  // The row's button.
  void Select();
  static void Reflect(eng::TypeBuilder<ui_list_element>& t);
};

class ui_list : public eng::Behaviour {
  ENG_COMPONENT(ui_list, eng::Behaviour)
 public:
  eng::Ref<sc_info> script_info;  // carried for the owner
  bool number = true;
  bool text = true;
  bool select = true;
  bool bar_0 = true;
  bool bar_1 = true;
  std::vector<eng::Ref<ui_list_element>> slot;  // in creation order
  eng::Ref<ui_list_element> current_element;
  eng::Ref<eng::Transform> element_template;  // one row, carrying a ui_list_element
  eng::Ref<eng::RectTransform> parent_slot;
  bool selected = false;  // raised by every selection; the owner lowers it
  int select_index = 0;

  // Callers number their rows 0, 1, 2... in the order they add them: Select takes the
  // number as the row's place.
  void AddElement(int index, const eng::AssetRef<eng::Sprite>& picture, const std::string& _text, float _bar_0,
                  float _bar_1);
  void Clear();
  void Select(int index);
  static void Reflect(eng::TypeBuilder<ui_list>& t);
};

class ui_inventory_item : public eng::Behaviour {
  ENG_COMPONENT(ui_inventory_item, eng::Behaviour)
 public:
  eng::Ref<ui_inventory> script_inventory;  // unset for a free cell
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::UI::Image> select;  // the highlight
  eng::Ref<eng::UI::Text> price, number;
  eng::Ref<eng::RectTransform> health, condition;  // each in a row object, its parent
  std::shared_ptr<ClassInventoryItem> item;
  int index = 0;
  bool destroy = false;  // goes when its item's health reaches 0

  // The cell's button.
  void Select();
  static void Reflect(eng::TypeBuilder<ui_inventory_item>& t);

 protected:
  void Update() override;
};

// A passive cell its owner fills.
class ui_inventory_item_simple : public eng::Behaviour {
  ENG_COMPONENT(ui_inventory_item_simple, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::UI::Image> select;
  eng::Ref<eng::UI::Text> price;
  std::shared_ptr<ClassInventoryItem> item;
  static void Reflect(eng::TypeBuilder<ui_inventory_item_simple>& t);
};

// Marks a horizontal cell layout; no behaviour.
class ui_inventory_item_hor : public eng::Behaviour {
  ENG_COMPONENT(ui_inventory_item_hor, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<ui_inventory_item_hor>& t);
};

class ui_inventory : public eng::Behaviour {
  ENG_COMPONENT(ui_inventory, eng::Behaviour)
 public:
  using Items = HeldList<std::shared_ptr<ClassInventoryItem>>;

  eng::Ref<sc_info> script_info;  // objects table and price rule
  bool number = true;
  bool price = true;
  bool select = true;
  bool health = true;
  bool condition = true;
  bool destroy = true;
  Items item = NewHeldList<std::shared_ptr<ClassInventoryItem>>();  // the owner's own list
  std::vector<eng::Ref<ui_inventory_item>> slot;  // by place; a cell that went stays a dead entry
  eng::Ref<eng::Transform> element_template;      // one cell, carrying a ui_inventory_item
  eng::Ref<eng::RectTransform> parent_slot;
  std::shared_ptr<ClassInventoryItem> select_item;
  bool selected = false;  // raised by every selection; the owner lowers it
  int select_index = 0;

  // Holds the owner's list itself, so its later changes reach the grid a cell a frame.
  void SetItems(const Items& items, int _select);
  void CreateSlots();
  ui_inventory_item* CreateSlot();
  ui_inventory_item* CreateSlot(const std::shared_ptr<ClassInventoryItem>& _item, int index);
  void RemoveSlot();
  void SetSlot(ui_inventory_item* cell, const std::shared_ptr<ClassInventoryItem>& _item, int index);
  void Clear();
  void Select(int index);
  // The picture of an item's object, made from the texture the objects table names; none
  // (logged once) for an object the table does not hold.
  static eng::AssetRef<eng::Sprite> ItemPicture(sc_info* info, const ClassInventoryItem& it);
  static void Reflect(eng::TypeBuilder<ui_inventory>& t);

 protected:
  void Update() override;
};
