#pragma once
// The battle window manager: shows one battle window of its table (or none) and tells the
// battle manager how the battle runs behind it; owns the short help box, the yes/no box,
// the saved control layout and the hand-over to the loading scene.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "data/records/units.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class sc_game;
class sc_net_work;
class sc_player_info;
class sc_input;
class sc_player;
class sc_body_screen;
class win_help_aply;
class sc_dialog;
class sc_bot_town;
class sc_global_unit;
class sc_man;
class ClassGlobalMapUnit;
class ClassGlobalUnit;
class ClassUnit;

class windows : public sc_windows {
  ENG_COMPONENT(windows, sc_windows)
 public:
  EnumWindow current_window = EnumWindow::none;
  int list_index = 0;
  bool select_list = false;  // a list reported a row; the battle windows clear it
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_network;
  eng::Ref<sc_player_info> current_player_info;  // the participant picked in the score list
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_body_screen> script_body_screen;
  eng::Ref<win_help_aply> help_box_aply;
  eng::Ref<sc_dialog> script_dialog;
  eng::Ref<sc_bot_town> script_man_talk;  // the town resident being talked to
  EnumVoteType current_vote = EnumVoteType::none;
  eng::Ref<eng::Transform> man;            // not used by the manager
  eng::Ref<eng::Transform> input;          // the HUD input group InputFalse hides
  eng::Ref<eng::Transform> help_box;       // its child "info" carries the message's gui_text
  eng::Ref<eng::Transform> fon_windows;    // the other parent of created windows
  int question_index = 0;                  // not used
  bool question_pressed = false;           // not used
  // The armies the soldiers window (11) lists: the field battle's two sides.
  std::vector<std::shared_ptr<ClassGlobalMapUnit>> global_unit_0, global_unit_1;
  float help_box_timer = 0;

  // The control layout: the HUD whose movable controls it places, the window table (entry
  // 2 is the layout editor), the parent of windows made from templates, the prefix of the
  // stored layout keys, the editor's one automatic opening and the scene's own positions.
  eng::Ref<sc_input> script_input;
  std::vector<std::shared_ptr<ClassWindow>> window;
  eng::Ref<eng::Transform> canvas;
  int button_save_version = 0;
  bool open_button_options = false;
  std::vector<eng::Vector3> default_but_pos;

  // Shows one window (or none, the flags of normal play) and hides the others; an id
  // outside the table is refused with a log line.
  void ActivateWindow(EnumWindow _window);
  // Closes the open battle window.
  void Back() { ActivateWindow(EnumWindow::none); }
  void SelectList(int _index) {
    list_index = _index;
    select_list = true;
  }
  // After the options saved the stored "fps": the frame-rate counter re-reads it.
  void SetOptFPS();
  // The window instanced from its template under `canvas`, stretched over it.
  eng::Transform* CreateWindow(ResourcesTransform& _window, bool _fon_windows);
  // Records every movable control's scene position, places those with stored positions and
  // applies the stored joystick and attack choices.
  void LoadButtonOpt();
  // Puts the movable controls back where the scene had them; the stored layout stays.
  void DefaultButtonOpt();
  // Forgets the stored layout; the controls stay where they are until the next battle.
  void ResetSaveButton();
  // 1: back to the fire button.
  void HelpFunction(int fun);
  // The short help box with `text` for 3 s.
  void OpenHelpBox(const std::string& text);
  // The yes/no box; a yes runs HelpFunction(fun).
  void OpenHelpBoxAply(const std::string& text, int fun);
  // Asks once whether to go back to the fire button (retries every second while a window
  // is open).
  void OpenOldControll();
  void InputFalse();
  // Time scale 1, stored "LoadLevel" = level, then the loading scene: 0 back to the
  // campaign map, -1 to the main menu.
  void LoadLevel(int level);
  // After the options saved: the camera's post-processing follows stored "postprocessing";
  // the battle manager re-applies the sun's shadows.
  // The battle manager (the scene's "Game" when the scene named none); what this manager
  // lacks of the language, content database, profile and preview stage is taken from it.
  sc_game* BattleManager();
  void SetOptPostProcess();
  // A conversation of kind `dialog` with `unit`, looking at `target`: the visited town goes
  // to the conversation engine, which loads it, then window 8 opens.
  void OpenDialog(EnumDialog dialog, sc_global_unit* unit, bool interior, eng::Transform* target);
  void OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassGlobalMapUnit>& unit, bool interior,
                  eng::Transform* target);
  void OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassGlobalUnit>& unit, bool interior,
                  eng::Transform* target);
  void OpenDialog(EnumDialog dialog, const std::shared_ptr<ClassUnit>& unit, bool interior, eng::Transform* target);
  void OpenDialog(EnumDialog dialog, sc_man* unit, bool interior, eng::Transform* target);
  void SetShadows();
  // The stored-key prefix of the layout.
  std::string ButtonKeyPrefix() const { return std::to_string(button_save_version); }

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<windows>& t);

 private:
  // The conversation engine told the visited town and its respondent, then window 8.
  template <class Unit>
  void StartDialog(EnumDialog dialog, const Unit& unit, bool interior, eng::Transform* target);
  // Starts the window just shown by the first window kind it carries.
  void StartWindow(eng::Object& o);
  // A window made from a template cannot name the scene's manager.
  template <class Ref>
  void Bind(Ref& manager) {
    if (!manager) manager = this;
  }
  template <class Window>
  bool Start(Window* w) {
    if (!w) return false;
    Bind(w->script_windows);
    w->Activate();
    return true;
  }
};
