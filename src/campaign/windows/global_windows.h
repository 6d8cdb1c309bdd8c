#pragma once
// The campaign window manager. So far it only records which window was asked for; the
// windows themselves come with the campaign windows.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/records/units.h"
#include "data/records/world.h"

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class sc_global_unit;
class sc_global_build;

// Campaign window ids (the ones the game data opens).
enum class EnumGWN {
  unit_info = 4, many_units = 7, menu_skills = 24, player_menu = 27,
  // the windows an encounter opens
  fight = 5, menu_town = 8, help = 9, menu_self_town = 10, help1 = 12, attack_your_town = 25, attack_town = 28,
  menu_village = 41, menu_self_village = 42, menu_port = 43, menu_self_port = 45,
  // opened by the automatic battles and the booty
  booty = 14, town_loss = 21
};

class global_windows : public sc_windows {
  ENG_COMPONENT(global_windows, sc_windows)
 public:
  int current_window = -1;   // the last window activated; -1 none
  int last_button = -1;      // the last top-bar button pressed; -1 none
  std::vector<eng::Ref<sc_global_unit>> unit_0;  // the units the many-units window lists
  std::vector<int> history;  // windows recorded with history, oldest first
  // The row a list reported and which of the two lists it came from.
  int select_list_index = 0;
  int list_index_0 = 0;
  int list_index_1 = 0;
  bool select_list_0 = false;  // the campaign windows read and clear these
  bool select_list_1 = false;
  // ---- written by the automatic battles and the booty before their windows open ----
  // (unit_1 and global_unit_1, the mail and its row: with the encounter's fields below)
  eng::Ref<sc_global_unit> global_town_loss;  // the building the player's clan has just taken
  int town_loss_clan = 0;                     // its old clan
  // Activates (or closes) window `id`; returns the window's object, none while the
  // windows are not built.
  eng::Object* ActivateWindow(bool activate, int id, bool record_history) {
    if (activate) {
      current_window = id;
      if (record_history && (history.empty() || history.back() != id)) history.push_back(id);
    } else if (current_window == id) {
      current_window = -1;
    }
    return nullptr;
  }
  // Leaves the current window for the one before it in the history, or hides the windows.
  void Back() {
    auto it = std::find(history.rbegin(), history.rend(), current_window);
    if (it != history.rend()) history.erase(std::next(it).base());
    if (history.empty()) {
      ActivateWindow(false, 0, true);
      current_window = -1;  // every window is hidden
    } else {
      ActivateWindow(true, history.back(), true);
    }
  }
  // A list reports row _num of its list _index (0 or 1).
  void SelectList(int _num, int _index) {
    select_list_index = _index;
    if (_index == 1) {
      list_index_1 = _num;
      select_list_1 = true;
    } else if (_index == 0) {
      list_index_0 = _num;
      select_list_0 = true;
    }
  }
  // A top-bar button of the map.
  void Button(int _button) { last_button = _button; }
  // After the options saved the stored "fps": the frame-rate counter re-reads it.
  void SetOptFPS();
  int open_help = -1;  // the last help window asked for; -1 none
  // Opens help window `_index` (with the campaign windows).
  void OpenHelp(int _index) { open_help = _index; }

  // ---- what an encounter leaves for the fight, town, siege and mail windows ----
  bool player_hit_unit = false;  // the player's army moved into the other unit
  std::vector<eng::Ref<sc_global_unit>> unit_all_0;  // every unit of the player's side
  std::vector<eng::Ref<sc_global_unit>> unit_1;      // the other side's fighting units
  std::vector<eng::Ref<sc_global_unit>> unit_all_1;
  eng::Ref<sc_global_unit> global_unit_0;  // the player's army
  // the unit met, the besieger of a town met, or the army that attacks the town the player is in
  eng::Ref<sc_global_unit> global_unit_1;
  eng::Ref<sc_global_build> shop_build;    // the town met; none for an army
  int level = 1;         // the battle scene this encounter is fought in
  int help_index = -1;   // the help text of the help box
  int apply_index = -1;  // what the help box's apply button does
  std::shared_ptr<ClassMail> mail = std::make_shared<ClassMail>();  // who attacked which town of the player
  int mail_index = 0;                                              // the mail text's row
  // The conversation asked for (with the dialogue windows): its kind, partner and back flag.
  int dialog_kind = -1;  // -1 none
  eng::Ref<sc_global_unit> dialog_unit;
  bool dialog_back = false;
  void OpenDialog(EnumDialog _dialog, sc_global_unit* _unit, bool _back);
  // ---- fields the dialogue reads (until the manager lands) ----
  bool back = false;                  // closing the conversation goes Back() rather than to the map
  bool body_screen_interior = true;   // the next window shows the body screen as an interior
  bool go_to_castle_attack = false;   // gwn_gocastle.attack: the lord attacks rather than goes there
  // The page dialogues' game actions: the page to show (0: none); none yet.
  int DialogFunction(int) { return 0; }
  // Test 1: the player holds no rank, neither king nor warlord.
  bool DialogDoubleFunction(int _function);

  static void Reflect(eng::TypeBuilder<global_windows>& t);
};
