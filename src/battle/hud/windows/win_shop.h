#pragma once
// The battle shop: per equipment slot the objects on sale for battle money, bought onto the
// participant's unit, then play.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class windows;
class gui_button2;
class gui_inventory;
class gui_label;
class gui_inventory_button;
class ClassGlobalUnit;
class ClassInventoryItem;

class win_shop : public eng::Behaviour {
  ENG_COMPONENT(win_shop, eng::Behaviour)
 public:
  // One button per equipment slot, in slot order.
  class ClassArmorButton {
    ENG_RECORD(ClassArmorButton)
   public:
    int type = 0;  // as authored; not read
    eng::Ref<gui_inventory_button> button;
    static void Reflect(eng::TypeBuilder<ClassArmorButton>& t);
  };

  eng::Ref<windows> script_windows;
  eng::Ref<gui_button2> button_play, button_buy;
  eng::Ref<gui_inventory> inventory;  // the objects on sale for the current slot
  eng::Ref<gui_label> money, price, info, label_name, label_price, label_timer;
  std::vector<std::shared_ptr<ClassArmorButton>> button_armor;
  std::shared_ptr<ClassGlobalUnit> unit;    // what the soldier will spawn with
  int current_inventory = 0;                // the slot on sale; kept between openings

  // Called by the window manager when window 7 opens.
  void Activate();
  void SetItem(const std::shared_ptr<ClassInventoryItem>& item);
  void AddArmor();
  void UpdatePlayerItems();

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_shop>& t);
};
