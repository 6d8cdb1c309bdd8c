#pragma once
// The inventory menu (75): the player's six inventories, opening the equipment window for
// his things, the read-only goods view for the others, or the sell window while the town
// market's menu is open. The equipment window (15): dresses the player and the heroes of his
// army from the things inventory, slot by slot, with the wearer shown as a figure.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "interface/windows/sc_window.h"

class gui_new_button;
class gui_new_label;
class gui_inventory;
class gui_inventory_button;
class gui_bar;
class sc_global_game;
class sc_body_screen;
class sc_man;
class ClassGlobalUnit;
namespace eng {
class AudioSource;
}

class gwn_menu_inventory : public gwn_window {
  ENG_COMPONENT(gwn_menu_inventory, gwn_window)
 public:
  std::vector<eng::Ref<gui_button2>> button_inv;  // button i opens inventory i
  eng::Ref<gui_button2> button_back;

  // What a press of button `i` opens.
  void Open(int i);
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_menu_inventory>& t);
};

class gwn_inventory : public sc_window {
  ENG_COMPONENT(gwn_inventory, sc_window)
 public:
  // A slot button; its place in the list is the slot number.
  class ClassArmorButton {
    ENG_RECORD(ClassArmorButton)
   public:
    int type = 0;  // declared; not read
    eng::Ref<gui_inventory_button> button;
    static void Reflect(eng::TypeBuilder<ClassArmorButton>& t);
  };
  static constexpr int kSlots = 8;  // EnumUnitArmor helmet .. sword2

  eng::Ref<sc_global_game> script_game;
  eng::Ref<gui_button2> button_back, button_take, button_out;
  eng::Ref<gui_new_button> button_unit_next, button_unit_prev;
  std::vector<std::shared_ptr<ClassArmorButton>> button_inventory;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> label_money, label_name, label_price, label_unit_name, info;
  eng::Ref<gui_new_label> lab_skill_factor;
  eng::Ref<gui_bar> bar_health, bar_condition;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<eng::AudioSource> audio_lock;  // a refused item
  bool create_body = true;
  int current_unit = 0;     // position in `units`
  int inventory_index = 0;  // the inventory the grid shows (the things)
  std::vector<int> units;   // positions of the heroes in the army's unit list
  eng::Ref<sc_man> script_man;
  std::shared_ptr<ClassGlobalUnit> unit;  // the wearer
  bool create_player = false;             // declared; not read
  int current_inventory = 0;              // the selected slot

  using sc_window::Activate;
  void Activate() override;
  void AddUnits();
  // The player himself (-1) or the hero at position `position` of `units`.
  void SetUnit(int position);
  void UpdatePlayerItems();
  // The slot an object goes to on this wearer: its type, a sword to 7 while 4 is taken;
  // -1 for anything that has no slot.
  int SlotOf(int object) const;
  void PutOn();
  void TakeOff();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_inventory>& t);

 private:
  void BuildFigure();
  void ShowItem(const std::shared_ptr<ClassInventoryItem>& item);
  std::vector<std::shared_ptr<ClassInventoryItem>>* Things();
};
