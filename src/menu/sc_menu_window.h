#pragma once
// The small components of the menu's windows: buttons that open other windows
// (sc_menu_window), the player's name and avatar on the main panel (sc_menu), the yes/no
// questions (sc_menu_question) and the back key that ends the game (QuitOnEscapeOrBack).
// A window made from a template finds the menu controller above it (the menu's canvas sits
// under the controller's object) when its scene values are empty.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "menu/sc_main_menu.h"

class gui_button2;
class gui_label;
class sc_language;
namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI

class sc_menu_window : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_window, eng::Behaviour)
 public:
  class ClassButton {
    ENG_RECORD(ClassButton)
   public:
    eng::Ref<gui_button2> button;
    EnumMenuWindow window = EnumMenuWindow::menu;  // opened by the button
    int text = 0;  // row of menu_window; negative: the caption is set by the window's text elements
    int function = 0;  // handed to sc_main_menu::Function: 1 online, 2 offline
    static void Reflect(eng::TypeBuilder<ClassButton>& t);
  };

  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  std::vector<std::shared_ptr<ClassButton>> button;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_next;
  EnumMenuWindow next_window = EnumMenuWindow::menu;
  bool can_next_window = true;
  bool save_main_options = false;  // store the match settings when leaving
  bool disconnect = false;         // drop the connection on back

  // Handlers for the window's own controls (a template's buttons cannot reach the scene's
  // controller): forwarded to the menu.
  void SetGameType(int _type);
  void SetNewGame(bool _new_game);
  // Canvas presses of a template (the name plate opens the profile).
  void OpenWindow(int _window);

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_window>& t);

 private:
  void FindMenu();
};

class sc_menu : public eng::Behaviour {
  ENG_COMPONENT(sc_menu, eng::Behaviour)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<eng::UI::Text> text_name;
  eng::Ref<eng::UI::Image> image_avatar;
  eng::Ref<eng::Object> main_menu;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<sc_menu>& t);
};

class sc_menu_question : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_question, eng::Behaviour)
 public:
  enum Type { new_game = 0, continue_game = 1, exit = 2 };

  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  std::vector<eng::Ref<gui_button2>> button;  // 0 yes, 1 no
  eng::Ref<gui_label> label;
  int type = 0;

  // The keys of the campaign without a slot number back to a new game's.
  static void ResetSave();

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_question>& t);

 private:
  void Yes();
};

// The Escape key (the device's back key) ends the game, from whichever window is shown.
class QuitOnEscapeOrBack : public eng::Behaviour {
  ENG_COMPONENT(QuitOnEscapeOrBack, eng::Behaviour)
 public:
  void Update() override;
  static void Reflect(eng::TypeBuilder<QuitOnEscapeOrBack>&) {}
};
