#pragma once
// The control layout editor: while its window is open the HUD's movable controls stop
// working and can be dragged instead; the layout and the attack and joystick choices live
// in stored settings, read back by the window manager at every battle start.
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
namespace UI {
class Image;
}
}  // namespace eng
class windows;
class gui_button2;
class gui_tumbler;
class gui_box;
class gui_convas_button;
class sc_input;

// A movable control's position: the anchor corner of its canvas element (fractions of the
// canvas from the bottom left), else its local position (fractions of the screen, y down).
namespace layout {
bool IsCanvasControl(const eng::Transform& control);
eng::Vector2 ControlPosition(const eng::Transform& control);
void PlaceControl(eng::Transform& control, eng::Vector2 position);
// The stored keys of one control under the layout prefix.
std::string MarkerKey(const std::string& prefix, const std::string& name);
std::string PosXKey(const std::string& prefix, const std::string& name);
std::string PosYKey(const std::string& prefix, const std::string& name);
// The stored position, or nothing when a key is missing or the value would put the
// control off the screen.
bool ReadStoredPosition(const std::string& prefix, const std::string& name, eng::Vector2& out);
void StorePosition(const std::string& prefix, const eng::Transform& control);
}  // namespace layout

class win_button_opt : public eng::Behaviour {
  ENG_COMPONENT(win_button_opt, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_save;
  eng::Ref<gui_button2> but_default;
  eng::Ref<gui_tumbler> tumbler_fire;
  eng::Ref<gui_tumbler> tumbler_joystick;
  eng::Ref<gui_tumbler> tumbler_attack;
  eng::Ref<gui_box> info;
  std::vector<eng::Ref<eng::Transform>> deactivate_elements;
  std::vector<eng::Ref<gui_convas_button>> deactivate_buttons;
  bool activate_input_man = false;
  bool activate_input_spectator = false;
  bool activate_input_horse = false;
  bool activate_defence = false;
  // After a save the explanation box reads "Saving" this many seconds more, so the player
  // sees that the press was taken.
  float saved_notice = 0;
  static constexpr float kSavedNoticeSeconds = 2;

  void Activate();
  void DeActivate();
  void StartSaveButton();
  void ActivateInput();
  void DeActivateInput();
  void DeactivateElements(bool _activate);
  void ActivateButtonComponents(bool _activate);
  void SaveButton();

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<win_button_opt>& t);

 private:
  sc_input* Hud() const;
  std::string Prefix() const;
  std::string info_text_;  // the explanation the notice stands in for
};

// The drag handle on each movable control.
class gui_move_button : public eng::Behaviour {
  ENG_COMPONENT(gui_move_button, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture2;
  eng::Color normalColor = eng::Color::white();
  int depth = 0;
  float alpha = 1;
  float scale = 1;
  bool center = true;
  bool proporce = true;
  bool transform_position = false;
  bool pressed = false;
  bool down_pressed = false;
  bool can_pressed = false;
  eng::Rect rect;
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::RectTransform> rect_transform;
  eng::Vector2 touch_pos;
  eng::Vector2 touch_offset_pos;

  void Awake() override;
  void LateUpdate() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_move_button>& t);
};
