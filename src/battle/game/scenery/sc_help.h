#pragma once
// Help for new players: buttons never pressed in this version of the game blink until the
// player presses each once, and a scene shows the next tip of the list each time it opens.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"

class ClassString;
class gui_button2;
namespace eng::UI {
class PushButton;
}

// Immediate-mode buttons get the highlight picture over them half a second on, half a
// second off; canvas buttons swap their normal colour for `color_select` at the same
// beat. Each press is stored per version ("1.8help_button_3", "1.8help_button_ui_0"), so a
// new version text highlights everything again.
class sc_button_help : public eng::Behaviour {
  ENG_COMPONENT(sc_button_help, eng::Behaviour)
 public:
  std::vector<eng::Ref<gui_button2>> button;
  // A second button per position for the same action; pressing either counts. May be shorter.
  std::vector<eng::Ref<gui_button2>> button_copy1;
  std::vector<eng::Ref<eng::UI::PushButton>> button_ui;
  eng::AssetRef<eng::Texture> texture;
  eng::Color color_select = eng::Color::white();
  std::string version = "1.8";
  std::vector<int> help_button;             // positions of `button` still to highlight
  std::vector<int> help_button_ui;          // positions of `button_ui` still to highlight
  std::vector<eng::Color> color_button_ui;  // each canvas button's own normal colour
  float timer = 0;
  bool draw = false;  // blink phase

  static constexpr float kBlink = 0.5f;
  static constexpr int kDepth = -100;

  // Stored keys of the press of button `position` and canvas button `position`.
  std::string ButtonKey(int position) const;
  std::string ButtonUiKey(int position) const;
  // Click handler of canvas button `index`.
  void ButtonPressed(int index);
  // Records the first pending button pressed this frame (one a frame at most).
  void ActivateHelps();

  static void Reflect(eng::TypeBuilder<sc_button_help>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  // The first of the button and its copy at `position` that is active and enabled.
  gui_button2* Shown(int position) const;
};

// Puts one tip on the label of its object each time it is created, the next one each time,
// from the list of the stored "language"; the stored "help" keeps the turn.
class sc_help : public eng::Behaviour {
  ENG_COMPONENT(sc_help, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassString>> text;  // one tip list per language

  static constexpr const char* kTurnKey = "help";

  static void Reflect(eng::TypeBuilder<sc_help>& t);

 protected:
  void Awake() override;
};
