#pragma once
// The campaign window manager: the only component that shows or hides a campaign window.
// It owns the table of the map's windows and background windows, sets the campaign clock
// and the camera, light and input switches of each window's entry, keeps the history for
// Back, routes the toasts, opens the conversation window, and is the blackboard the windows
// pass their selections through. Its game actions (confirmations, the top bar, dialogue
// actions, the siege camp, the rating prompt) are in global_windows_actions.cpp.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

namespace eng {
class Sprite;
}
namespace eng::UI {
class Image;
}
class sc_global_unit;
class sc_global_build;
class sc_global_game;
class sc_global_player;
class sc_global_input;
class sc_body_screen;
class sc_dialog;
class gwn_help_simple;
class wn_help;

// Campaign window ids; which template sits under an id is scene data. 0 also stands for
// the state with no window open. 81 and 82 are not windows.
enum class EnumGWN {
  none = -1,
  menu = 0, map = 1, units = 2, menu_shop = 3, unit_info = 4, fight = 5, auto_fight = 6, many_units = 7,
  menu_town = 8, help = 9, menu_self_town = 10, units_town = 11, help1 = 12, fight_set = 13, booty = 14,
  inventory = 15, market = 16, market_armor = 17, shop = 18, market_weapon = 19, sell = 20, town_loss = 21,
  war = 22, profit = 23, menu_skills = 24, attack_your_town = 25, dialog = 26, player_menu = 27, attack_town = 28,
  menu_king = 29, army = 30, war_peace = 31, war_peace_aply = 32, menu_town_control = 33, market_siege = 34,
  shop2 = 35, player = 36, info = 37, menu_lord = 38, market_horses = 39, clans_war = 40, menu_village = 41,
  menu_self_village = 42, menu_port = 43, shop_ship = 44, menu_self_port = 45, menu_town_bisnes = 46,
  market_food = 47, flags = 48, deserters = 49, up_spirit = 50, trade = 51, menu_soldiers = 52, trener = 53,
  create_solders = 54, menu_soldiers_self = 55, inventory_create_solders = 56, units2 = 57, menu_town2 = 58,
  menu_create_bisnes = 59, menu_player_face = 60, squad_menu_info = 61, menu_diplomacy = 62, clans = 63,
  clans_respect = 64, tribute = 65, war_tribute_aply = 66, respect_clan_menu = 67, go_to_castle = 68,
  menu_bisnes_empty = 69, market_other = 70, menu_difficulty = 71, menu_squad = 72, menu_advisor = 73,
  menu_camp = 74, menu_inventory = 75, menu_controll = 76, profile = 77, death_horses = 78, death_soldiers = 79,
  rate_app = 80, menu_options = 83
};
// The window table's size: ids 0 to 83.
constexpr int kGWNCount = 84;
// Whether EnumGWN names the id (0 to 80 and 83).
constexpr bool IsGWN(int id) { return (id >= 0 && id <= 80) || id == 83; }
// The id's name in EnumGWN ("" for an id it does not name).
const char* GWNName(int id);

// Background windows over the live map.
enum class EnumGWindowFon { none = 0, camp = 1, camp_hunting = 2, camp_fishing = 3, camp_forging = 4, camp_reading = 5, siege = 6 };
constexpr int kGWindowFonCount = 7;

// What the units window lists.
enum class EnumGwnTypeUnits { squad = 0, squad_other = 1, volunteers = 2, tavern = 3, prisoners = 4 };

class global_windows : public sc_windows {
  ENG_COMPONENT(global_windows, sc_windows)
 public:
  using UnitList = std::vector<eng::Ref<sc_global_unit>>;
  using Groups = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;
  using Items = std::vector<std::shared_ptr<ClassInventoryItem>>;

  // ---- scene data ----
  std::vector<std::shared_ptr<ClassGWSit>> window;    // by EnumGWN
  std::vector<std::shared_ptr<ClassFGWN>> window_fon;  // by EnumGWindowFon
  std::shared_ptr<ResourcesTextures> res_icons_profit;
  std::vector<eng::AssetRef<eng::Sprite>> icons_but_king;  // 0 not king, 1 king
  eng::Ref<eng::UI::Image> button_king_ui;
  eng::Ref<eng::UI::Image> img_difficulty;
  eng::Ref<eng::Transform> input;             // the map's touch input layer (the top bar)
  eng::Ref<eng::Transform> camera_transform;  // the map camera
  eng::Ref<eng::Transform> empty_camera;      // the plain backdrop camera
  eng::Ref<eng::Transform> canvas;            // parent of ordinary windows
  eng::Ref<eng::Transform> fon_windows;       // parent of background windows
  eng::Ref<gwn_help_simple> help_simple;        // the toast
  eng::Ref<gwn_help_simple> help_simple_money;  // the toast with a free-money button
  eng::Ref<wn_help> window_help_simple;         // the canvas message popup
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_player> script_player;
  eng::Ref<sc_dialog> script_dialog;
  eng::Ref<sc_body_screen> body_screen;
  eng::Ref<sc_global_input> global_input;
  eng::Ref<sc_info> SET_script_info;  // developer keys copy skills into it

  // ---- the blackboard ----
  int window_num = 0;         // the window opened last; 0 when nothing is open
  int current_window = -1;    // the window shown now; -1 none
  std::vector<int> history;   // opened windows, oldest first, each id once
  bool back = false;          // the conversation returns with Back (else closes everything)
  int back_level = -1;        // what the help window opens after its message; -1 Back
  bool apply = false;         // the player confirmed in window 9
  int apply_index = -1;       // which action the confirmation belongs to
  int help_index = -1;        // row of gwn_help the help window shows
  std::string help_text_0, help_text_1;  // before and after that row
  bool help = false;                     // a toast is shown
  int help_simple_index = 0;             // row of gwn_help_simple the toast shows
  std::string help_simple_text;          // shown instead of the row when not empty
  // The row a list reported and which of the two lists it came from.
  int select_list_index = 0;
  int list_index_0 = 0;
  int list_index_1 = 0;
  bool select_list_0 = false;  // the campaign windows read and clear these
  bool select_list_1 = false;
  std::shared_ptr<ClassGlobalMapUnit> global_unit;  // whose squad the squad windows show
  Groups units_0, units_1;                          // the soldier windows' two lists
  EnumGwnTypeUnits type_units = EnumGwnTypeUnits::squad;
  int unit_price = 0;
  int body_screen_interior = 0;  // the character screen's backdrop: 1 inside, 0 outdoors
  std::shared_ptr<ClassGlobalTypeUnit> menu_skills_unit;
  int create_solder_type = 0;
  int clan_0 = 0, clan_1 = 0;  // the two clans of a war, peace or diplomacy window
  int war_index = 0;
  int war_reason = 0;
  std::string war_reason_text;
  int inventory_index = 0;
  int inventory_max = 0;
  bool shop_sale = false;  // the inventory menu opens the sale window
  int shop_product_type = 0;
  Items sh_objects;
  int buisnese_index = 0;
  Groups deserter;
  Groups death_soldiers;
  Items death_horses;
  EnumGWindowFon current_window_fon = EnumGWindowFon::none;
  int current_icon_difficulty = -1;
  std::string rate_key = "rate1";
  bool rated = false;
  int rate = 0;
  int last_button = -1;  // the last top-bar button pressed; -1 none

  // ---- written by the automatic battles and the booty before their windows open ----
  // (unit_1 and global_unit_1, the mail and its row: with the encounter's fields below)
  eng::Ref<sc_global_unit> global_town_loss;  // the building the player's clan has just taken
  int town_loss_clan = 0;                     // its old clan
  // ---- written by the tribute demand before window 66 opens (its window reads them) ----
  int tribute_money = 0;                    // the sum demanded
  int tribute_rate = 0;                     // the rate in per cent
  std::shared_ptr<ClassClan> tribute_clan;  // the clan demanding it

  // ---- what an encounter leaves for the fight, town, siege and mail windows ----
  bool player_hit_unit = false;  // the player's army moved into the other unit
  UnitList unit_0;               // the player's side; the many-units window lists it
  UnitList unit_all_0;           // every unit of the player's side
  UnitList unit_1;               // the other side's fighting units
  UnitList unit_all_1;
  eng::Ref<sc_global_unit> global_unit_0;  // the player's army
  // the unit met, the besieger of a town met, or the army that attacks the town the player is in
  eng::Ref<sc_global_unit> global_unit_1;
  eng::Ref<sc_global_build> shop_build;  // the town met; none for an army
  int level = 3;                         // the battle scene this encounter is fought in
  std::shared_ptr<ClassMail> mail = std::make_shared<ClassMail>();  // who attacked which town of the player
  int mail_index = 0;                                              // the mail text's row
  // The conversation asked for last: its kind (-1 none), partner and back flag.
  int dialog_kind = -1;
  eng::Ref<sc_global_unit> dialog_unit;
  bool dialog_back = false;

  // ---- window switching ----
  // The single switch (steps in global_windows.cpp). An id without an entry, or one EnumGWN
  // does not name, is refused with a log line and changes nothing. Returns the window's
  // sc_window, if it has one.
  sc_window* ActivateWindow(bool _active, int _num, bool _history);
  sc_window* OpenWindow(EnumGWN _window, bool _history) { return ActivateWindow(true, static_cast<int>(_window), _history); }
  sc_window* OpenWindow(int _window) { return ActivateWindow(true, _window, true); }
  // Hides every window, clears the history, restarts the clock.
  void Close() { ActivateWindow(false, 0, true); }
  // Leaves the current window for the one before it in the history, or closes everything.
  void Back();
  // An instance of the template under `fon_windows` or `canvas`, stretched over it.
  eng::Transform* CreateWindow(ResourcesTransform& _window, bool _fon_windows);
  void SetWindowSettings(bool _pause, int _time, bool _camera, bool _empty_camera);
  // Shows one background window (none hides them all).
  void OpenWindowFon(EnumGWindowFon _window);

  // ---- help and messages ----
  // The toast over an immediate-mode window (the free-money one when asked and online),
  // else the canvas popup with row `_num` of gwn_help_simple.
  void Help(int _num, bool _money);
  void Help(const std::string& _text);
  void Help(const std::string& _text, const std::string& _r_text_0, const std::string& _r_symbol_0,
            const std::string& _r_text_1, const std::string& _r_symbol_1);
  void HelpClose();
  // Row `_index` of gwn_help in window 12.
  void OpenHelp(int _index);
  int open_help = -1;  // the last help row asked for through OpenHelp; -1 none

  // ---- conversations ----
  // Loads the conversation into the engine (when the scene has one), opens window 26 and
  // stores `_back`.
  void OpenDialog(EnumDialog _dialog, sc_global_unit* _unit, bool _back);
  void OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalMapUnit>& _unit, bool _back);
  void OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalUnit>& _unit, bool _back);
  void OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassUnit>& _unit, bool _back);
  void OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalTypeUnit>& _unit, bool _back);
  // The same from start element `_element`, walked without testing its condition.
  template <class U>
  void OpenDialog(EnumDialog _dialog, int _element, const U& _unit, bool _back) {
    dialog_element = _element;
    dialog_from_element = true;
    OpenDialog(_dialog, _unit, _back);
  }
  int dialog_element = 0;
  bool dialog_from_element = false;  // the next opening starts at dialog_element
  std::shared_ptr<ClassGlobalTypeUnit> dialog_type_unit;  // the squad entry asked to speak, if that was the kind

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

  // ---- game actions (global_windows_actions.cpp) ----
  void SiegeCamp();
  void SiegeCampFalse();
  int DialogFunction(int _num);
  bool DialogDoubleFunction(int _num);
  void CheckTask();
  // A top-bar button of the map.
  void Button(int _button);
  // Clock speed 1, "game_mod" 0, "LoadLevel" = _level, then the loading scene.
  void LoadLevel(int _level);
  static int CalculateUnitsPower(const UnitList& _units);
  // After the options saved the stored "fps": the frame-rate counter re-reads it.
  void SetOptFPS();
  void SetOptPostProcess();
  void LoadRate();
  void Rated();
  void CommandSetWindows();

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<global_windows>& t);

  // The entry of id `_num`; null outside the table.
  ClassGWSit* Entry(int _num) const;

 private:
  sc_global_game* Game() const;
  void ApplyConfirmation();
  void ShowWindow(eng::Object& o);
  void LinkDialog(sc_dialog& _engine);
  template <class U>
  void StartDialog(EnumDialog _dialog, const U& _unit, bool _back);
};

// A run with nobody at the screen (headless, a benchmark): an open campaign window pauses
// the campaign, so after a frame on show it is left as Back would leave it. Counts the
// frames in `shown_frames`; returns the id it left, or -1.
int LeaveUnattendedWindow(int& shown_frames);

