#pragma once
// The window bases: sc_window, the base of the windows a manager switches on and off, and
// sc_windows, the base of the three window managers (battle `windows`, campaign
// `global_windows`, main menu `sc_main_menu`) with the selection state of the two item
// lists that shop, trade, booty and inventory screens show side by side.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/object.h"

class sc_language;
class sc_info;
class sc_info_simple;
class sc_windows;
class windows;
class global_windows;
class sc_main_menu;
class gui_label;
class gui_new_label;
class gui_bar;

// The kind of item screen that is open.
enum class EnumGwnInventoryType { shop = 0, inventory = 1, booty = 2 };

class sc_window : public eng::Behaviour {
  ENG_COMPONENT(sc_window, eng::Behaviour)
 public:
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;  // empty when the main menu activates the window
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<sc_windows> parent_windows;  // the manager that activated the window
  // The manager under its own type; the two that did not activate it stay empty.
  eng::Ref<windows> script_windows;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_main_menu> script_menu;

  // Called by a manager each time it shows the window: takes the services and the
  // manager, fills the window's canvas texts, frees a locked cursor, then runs the
  // window's own Activate(). A window that overrides Activate() brings this one back
  // with `using sc_window::Activate;`.
  void Activate(sc_language* _language, sc_info* _info, sc_info_simple* _info_simple, sc_windows* _windows);
  // The window's own set-up.
  virtual void Activate() {}

  // A new instance of the template under `parent`, at local scale 1 (list rows).
  eng::Transform* CreateElement(eng::Transform* element, eng::Transform* parent);
  // Back to the previous window under whichever manager holds this one; nothing before
  // the first activation.
  void BackRoot();

  static void Reflect(eng::TypeBuilder<sc_window>& t);
};

// A window made from its template under a manager's canvas, stretched over it at scale 1;
// null, with a log line naming the manager, when the template does not load.
eng::Object* InstanceWindow(ResourcesTransform& res, eng::Transform* canvas, const char* manager);

class sc_windows : public eng::Behaviour {
  ENG_COMPONENT(sc_windows, eng::Behaviour)
 public:
  using Item = std::shared_ptr<ClassInventoryItem>;

  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_info_simple> script_info_simple;
  EnumGwnInventoryType inventory_type = EnumGwnInventoryType::shop;  // no health bars in a shop
  // Lists 0 and 1: a new selection was made (the window that reacts clears it), the row,
  // the object number of the row (0: nothing) and, for item lists, the item.
  bool select_object = false;
  bool select_object1 = false;
  int select_index = 0;
  int select_index1 = 0;
  int object_index = 0;
  int object_index1 = 0;
  Item select_item;
  Item select_item1;

  // Selects row `_object` of list `_index` (0 or 1; others change nothing). A row past
  // the end, or before the start, selects the nearest row; an empty list selects row 0
  // and object 0 and keeps the selected item.
  void SelectObject(int _index, const std::vector<int>& _objects, int _object);
  void SelectObject(int _index, const std::vector<Item>& _objects, int _object);
  // The item's name with its condition, price and description, then its condition bar and
  // (outside a shop) its health bar, each shown only when the object has one.
  void SetItem(const Item& _item, gui_label* _info, gui_label* _l_name, gui_label* _l_price, gui_bar* _b_cond,
               gui_bar* _b_health);
  void SetItem(const Item& _item, gui_label* _info, gui_label* _l_name, gui_label* _l_price);
  // Whether the soldier may use the item: the requirement text, green or red.
  void CheckSkillPermission(const Item& _item, const std::shared_ptr<ClassGlobalUnit>& _unit, gui_new_label* _l_skfac);
  // Refills a skill grid (any grid with an `objects` list): a row per base skill scored out
  // of 30, then a row per skill the database lists, out of 100.
  template <class Grid>
  void AddSkills(Grid* _skills, const std::shared_ptr<ClassGlobalUnit>& _unit) {
    if (_skills) AddSkills(_skills->objects, _unit);
  }
  void AddSkills(std::vector<std::shared_ptr<ClassICObject>>& _objects, const std::shared_ptr<ClassGlobalUnit>& _unit);

  static void Reflect(eng::TypeBuilder<sc_windows>& t);

 private:
  struct Selection {
    bool* select_object;
    int* select_index;
    int* object_index;
    Item* select_item;
  };
  bool ListFields(int index, Selection& out);
};
