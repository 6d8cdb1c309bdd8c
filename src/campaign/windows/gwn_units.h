#pragma once
// The army window (window 2): one window for the player's army, another map unit's army, a
// town's volunteers and its tavern. It shows the selected group's soldier with his level,
// health and armour, recruits from a volunteer or tavern list within money, leadership and
// level, upgrades experienced soldiers into their next types and opens a hero's skills.
// Also the few look-ups the other army windows share with it.
#include <memory>
#include <string>
#include <vector>

#include "data/records/units.h"
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_units;
class gui_list;
class gui_inventory;
class gui_inventory_custom;
class gui_label;
class gui_new_label;
class gui_bar;
class sc_global_game;
class sc_global_player;
class sc_global_unit;
class sc_body_screen;

// What an upgrade step left behind.
enum class EnumReturnVoid { return_true = 0, return_break = 1, return_restart = 2 };

class ClassLanguage;

namespace gwn_army {

// Row `row` of a text table, empty when the table lacks it.
std::string Text(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row);

// The group's soldier template; null when the content has no such clan or type.
std::shared_ptr<ClassGlobalUnit> Template(const sc_info* info, const ClassGlobalTypeUnit* group);
// The player himself: units[0] of clan 0.
std::shared_ptr<ClassGlobalUnit> Player(const sc_info* info);
// Armour without and with weapons; 0 where the catalogue cannot tell.
int Armor(const sc_info* info, const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon);
// One soldier of T: his equipment's price / 100 for the player's own designs (clan 0), plus
// price_index x level x unit_price.
int RecruitPrice(const sc_info* info, const ClassGlobalUnit& unit, int unit_price);
// The four captions and bars: health out of 1000 shown out of 100, power and accuracy out
// of 100, armour out of 500 shown out of 100.
void ShowStats(const sc_language* lang, const std::vector<eng::Ref<gui_label>>& label,
               const std::vector<eng::Ref<gui_bar>>& bar, const ClassGlobalUnit& unit, int armor);
void SetBar(gui_bar* bar, const std::string& text, float value, float full);
// The soldier on the portrait stage fully armed, not as the player, with the leader mark.
void ShowArmed(sc_body_screen* body, const std::shared_ptr<ClassGlobalUnit>& unit);
// The sum of count over the groups.
int Count(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& groups);
int Last(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& groups);

}  // namespace gwn_army

class gwn_units : public sc_window {
  ENG_COMPONENT(gwn_units, sc_window)
 public:
  using Groups = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;

  eng::Ref<eng::Transform> upgrade_window;  // may be absent
  eng::Ref<eng::Transform> recruit;
  eng::Ref<gui_button2> button_back, button_recruit, button_recruit_type, button_recruit_all, button_upgrade,
      button_upgrade_type_random, button_upgrade_all_random, button_dialog, button_window_upgrade,
      button_window_upgrade_all, button_window_upgrade_all_random, button_back_upgrade, button_set_unit;
  eng::Ref<gui_units> list;
  eng::Ref<gui_list> list_upgrade;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_inventory_custom> skills;
  eng::Ref<gui_label> label_money, label_count, label_level;
  eng::Ref<gui_new_label> label_price, lab_price;
  eng::Ref<gui_bar> bar_squad;
  std::vector<eng::Ref<gui_label>> label;  // 4
  std::vector<eng::Ref<gui_bar>> bar;      // 4
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<sc_global_player> script_player;
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  std::shared_ptr<ClassGlobalTypeUnit> global_type_unit;
  std::shared_ptr<ClassGlobalUnit> unit;
  int armor = 0;
  int defence = 0;
  int max_units = 0;
  bool avatars = false;

  using sc_window::Activate;
  void Activate() override;
  void AddSkills();
  void Recruit(const std::shared_ptr<ClassGlobalTypeUnit>& type_unit, const std::shared_ptr<ClassGlobalUnit>& unit);
  void UpdateRecruit();
  void ColculateSolders();
  void ActivateUpgrateWindow(bool activate);
  EnumReturnVoid Upgrade(int unit, bool random);
  void UpdateUpgrade();
  void CheckUpgrade();

  void Update() override;
  // Hidden by any way (not only its Back), it takes the preview stage with it.
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<gwn_units>& t);

 private:
  global_windows* Manager();
  sc_global_game* GameLink();
  sc_global_unit* PlayerArmy();
  sc_body_screen* Stage();
  Groups* Shown();
  void BuildPortrait();
  void SelectionChanged();
  void SetUpgradeButtons(bool on);
  void SetUnit();
};
