#pragma once
// The menu's small prompts and windows: the older rating panel that sends a high rating to
// the store page, the blinking hint on the button of a new feature, the what's new window,
// and the tutorials and background-window controllers whose only code is navigation.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class gui_button2;
class gui_new_button;
class sc_language;
class sc_main_menu;
namespace eng::UI {
class Image;
}

// Five stars: the pressed star's position 0..4 is stored as the rating; the fourth or fifth
// opens the store page; the panel goes 1 s (game time) later.
class sc_menu_rate : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_rate, eng::Behaviour)
 public:
  std::string link;  // configuration: the store page
  std::vector<eng::Ref<gui_new_button>> button_star;
  std::string rate_key = "rate1";

  void Start() override;
  void Update() override;
  // Stores the rating and lights the stars up to it.
  void SetRate(int star);
  void Close();
  static void Reflect(eng::TypeBuilder<sc_menu_rate>& t);
};

// Blinks half a second on, half off, for players whose first start came before the
// feature's version, until the button is pressed once.
class ui_button_help : public eng::Behaviour {
  ENG_COMPONENT(ui_button_help, eng::Behaviour)
 public:
  std::string key_name;
  float version = 1.5f;
  eng::Ref<eng::UI::Image> image;
  float timer = 0;
  bool draw = false;

  void Start() override;
  void Update() override;
  // Ends the hint for good.
  void Pressed();
  // The stored key that marks the hint as seen: key_name + the version's shortest text.
  std::string Key() const;
  static void Reflect(eng::TypeBuilder<ui_button_help>& t);
};

class sc_menu_whatsnew : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_whatsnew, eng::Behaviour)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> button_back;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_whatsnew>& t);
};

class wn_tutorials : public sc_window {
  ENG_COMPONENT(wn_tutorials, sc_window)
 public:
  void Back();
  static void Reflect(eng::TypeBuilder<wn_tutorials>& t);
};

class wn_window_controller : public sc_window {
  ENG_COMPONENT(wn_window_controller, sc_window)
 public:
  void Back();
  void OpenWindowFon(int window);
  static void Reflect(eng::TypeBuilder<wn_window_controller>& t);
};
