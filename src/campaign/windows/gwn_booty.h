#pragma once
// The booty window (14) after a won battle: page 0 credits the captured money and moves
// items between the player's bag and the booty pile; page 1 moves prisoners between the
// battle's list and the army's, within the army's prisoner capacity. Leaving page 1 grants
// the fame and respect won and saves (or opens the skills window on a pending level-up).
#include <memory>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_label;
class gui_bar;
class gui_inventory;
class gui_units2;
class sc_global_game;
class sc_global_player;
class sc_fight_info;
class ClassBooty;

class gwn_booty : public sc_window {
  ENG_COMPONENT(gwn_booty, sc_window)
 public:
  using Groups = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;
  using Item = std::shared_ptr<ClassInventoryItem>;

  std::vector<eng::Ref<eng::Transform>> window;  // the two pages
  eng::Ref<eng::Transform> window_info;          // the prisoner details panel
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_take, but_take_all, but_give, but_give_all;
  eng::Ref<gui_button2> but_take_prisoner, but_take_prisoner_type, but_take_prisoner_all;
  eng::Ref<gui_button2> but_give_prisoner, but_give_prisoner_type, but_give_prisoner_all;
  eng::Ref<gui_label> lab_level, lab_money, price, lab_price, lab_units_0, lab_units_1, lab_inventory_0,
      lab_inventory_1;
  eng::Ref<gui_inventory> inventory_0, inventory_1;  // the bag and the pile
  eng::Ref<gui_units2> units_list_0, units_list_1;   // the army's prisoners and the battle's
  eng::Ref<gui_bar> bar_squad_0, bar_squad_1;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_player> script_player;
  std::shared_ptr<ClassGlobalUnit> unit;  // the soldier kind in the details panel
  int prisoner_count = 0;
  int window_index = 0;
  int max_units_0 = 0, max_units_1 = 0;
  int unit_count_0 = 0, unit_count_1 = 0;
  int money_credited = 0;  // what this booty brought; its money is zeroed once credited

  using sc_window::Activate;
  void Activate() override;
  void ActivateWindow(int index);
  void PrisonActivate();
  bool AddPrisoner(int index);
  bool AddPrisonerType(int index);
  void AddPrisonerAll();
  void GivePrisoner(int index);
  void GivePrisonerType(int index);
  void GivePrisonerAll();
  bool CheckMaxPrisoners();
  void ColculateSolders();

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_booty>& t);

 private:
  sc_global_game* Game();
  sc_fight_info* Fight();
  ClassBooty* Booty();
  // The army's prisoners and the battle's; empty stand-ins when either is missing.
  Groups& ArmyPrisoners();
  Groups& BattlePrisoners();
  int Capacity();
  // The soldier kind of a prisoner row; null for a row of no known kind.
  std::shared_ptr<ClassGlobalUnit> KindOf(const std::shared_ptr<ClassGlobalTypeUnit>& row) const;
  void ShowUnit(const std::shared_ptr<ClassGlobalTypeUnit>& row);
  // The lists the manager and the two list widgets show, after a change.
  void SyncLists();
  void Leave();
  void ItemButtons();
  void PrisonerButtons();

  Groups none_0_, none_1_;
  std::shared_ptr<Groups> shown_0_ = std::make_shared<Groups>(), shown_1_ = std::make_shared<Groups>();
};
