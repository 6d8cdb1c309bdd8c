#pragma once
// The small battle windows: the pause menu, the yes/no help box, the help text box and the
// level-up panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class windows;
class sc_language;
class sc_game;
class sc_info;
class sc_player;
class sc_man;
class gui_text;
class gui_button2;
class gui_label;
class gui_bar;
class ClassGlobalUnit;

// Continue, save, leave to the main menu, quit, retreat (campaign battles), the control
// layout editor and the options.
class win_menu : public eng::Behaviour {
  ENG_COMPONENT(win_menu, eng::Behaviour)
 public:
  eng::Ref<gui_text> label;                   // not written by the window
  std::vector<eng::Ref<gui_button2>> button;  // seven, 0 to 6
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_game> script_game;

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_menu>& t);
};

// A question over the battle; a yes runs the window manager's HelpFunction(function).
class win_help_aply : public eng::Behaviour {
  ENG_COMPONENT(win_help_aply, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_text> text_info;
  eng::Ref<gui_button2> but_yes, but_no;
  int function = 0;

  void Activate(const std::string& text, int fun);

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_help_aply>& t);
};

// One entry of the helpbox table, closed by either of its buttons.
class win_helpbox : public eng::Behaviour {
  ENG_COMPONENT(win_helpbox, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_backround, button_back;
  eng::Ref<gui_label> info;
  eng::Ref<sc_language> language;
  int info_num = 0;

  void Activate(int index);

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_helpbox>& t);
};

// The level-up panel: the new level, the unspent skill points (spent in the campaign's skills
// window, not here) and the experience towards the next level; OK gives play back.
class win_level : public eng::Behaviour {
  ENG_COMPONENT(win_level, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_ok;
  eng::Ref<gui_label> label_level, label_score;
  eng::Ref<gui_bar> bar_level;
  std::vector<eng::Ref<gui_button2>> button_plus;
  std::vector<eng::Ref<gui_label>> label_plus;
  std::vector<eng::Ref<gui_bar>> bar_plus;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_man> script_man;
  std::shared_ptr<ClassGlobalUnit> unit;
  int score = 1000;
  int armor = 0;

  // Shows the player's record each frame; its ok button closes the panel.
  void Update() override;
  // A headless run without a script has nobody to click OK: the shown panel is left as its
  // OK leaves it, so the battle goes on. True when one was left.
  static bool LeaveUnattended();
  static void Reflect(eng::TypeBuilder<win_level>& t);

 private:
  void Show();
};
