#pragma once
// Window 56, outfitting one design slot by slot within its budget: the value of the design's
// equipment becomes part of its recruit price.
#include <memory>
#include <vector>

#include "data/records/units.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_label;
class gui_bar;
class gui_inventory;
class gui_inventory_button;
class sc_body_screen;
class sc_global_game;

class gwn_cs_inventory : public sc_window {
  ENG_COMPONENT(gwn_cs_inventory, sc_window)
 public:
  eng::Ref<gui_button2> button_back, button_take, button_out;
  std::vector<eng::Ref<gui_inventory_button>> button_inventory;  // one per equipment slot
  eng::Ref<gui_inventory> inventory;                             // the offers for the chosen slot
  eng::Ref<gui_label> lab_max_money, lab_end_money, lab_unit_money, label_money, label_name, label_price, info;
  eng::Ref<gui_bar> bar_money;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<eng::Behaviour> script_armor, script_weapon, script_horses;  // not used here
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<eng::Behaviour> script_man;
  std::vector<std::shared_ptr<ClassListInt>> armor;  // the catalogue per slot, copied once
  std::vector<int> max_moneys;                       // base budget per design, indexed like clan 0's units
  std::shared_ptr<ClassGlobalUnit> unit;             // the design being outfitted
  bool create_player = false;
  bool add_armor = false;
  int current_inventory = 0;
  int money = 0;
  int max_money = 0;

  // B + raises x (B / 5), B the design's base budget, in whole numbers.
  static int Budget(int base, int raises) { return base + raises * (base / 5); }
  // Room for an object of `slot`: what is left of the budget plus what the slot holds now.
  int Room(int slot) const;
  // The value of the design's equipment.
  int CalculateMoney() const;
  // The design's recruit price per soldier.
  int UnitPrice() const;

  void Awake() override;
  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_cs_inventory>& t);

 private:
  void AddArmor();
  void SelectSlot(int slot);
  void Describe(const std::shared_ptr<ClassInventoryItem>& item);
  void RebuildPortrait();
  void Take();
  void Out();
  int Worn(int slot) const;
  int PriceOf(int object) const;
};
