#pragma once
// The player's map controller and the map's input canvas. sc_global_player turns a tap or
// click on the map into an order (open ground: the army goes there; one unit: its
// information; several: a list to choose from), shows the destination marker and the
// money and grants travel experience. sc_global_input says which screen points are map
// touches, labels the top bar and leads a new player through the zoom and rotate hints.
#include <memory>
#include <vector>

#include "data/records/units.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class Camera;
}
namespace eng::UI {
class Text;
class Image;
}  // namespace eng::UI
class sc_global_unit;
class sc_global_move;
class sc_global_game;
class sc_info;
class sc_language;
class global_windows;
class ui_info;
class gui_button_ui;
class sc_global_input;

enum class EnumInputHelp { None = 0, Zoom = 1, Rotate = 2 };

class sc_global_player : public eng::Behaviour {
  ENG_COMPONENT(sc_global_player, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> text_money;
  eng::Ref<eng::Transform> player;  // the player's map object
  eng::Ref<eng::Transform> target;  // the destination marker
  eng::Ref<eng::Camera> main_camera;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_input> script_input;
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_global_move> script_move;
  std::shared_ptr<ClassGlobalUnit> player_unit;  // the player character's unit type
  eng::Vector2 touch_pos;  // a finished one-finger touch this frame, else zero
  float timer_move_skill = 0;

  // Shows the destination marker 1 m above the point.
  void TargetVisual(const eng::Vector3& _position);
  // The map units the player can pick at the point, in list order.
  std::vector<sc_global_unit*> FindNearUnit(const eng::Vector3& _position) const;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_global_player>& t);

 private:
  void Tap();
  void MoveSkill(float dt);
};

class sc_global_input : public eng::Behaviour {
  ENG_COMPONENT(sc_global_input, eng::Behaviour)
 public:
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> global_windows_;  // "global_windows" in scene files
  eng::Ref<ui_info> info;                    // the canvas info feed
  EnumInputHelp current_help = EnumInputHelp::None;
  eng::Ref<eng::UI::Image> image_avatar;
  std::vector<eng::Ref<eng::UI::Text>> text_button;           // the menu buttons' labels
  eng::Ref<eng::Transform> rect_transform_task;               // the lord-task indicator
  std::vector<eng::Ref<eng::Transform>> rect_transform_help;  // by EnumInputHelp
  std::vector<eng::Ref<gui_button_ui>> ignore_elements;       // pressed, they block map touches
  // Margins: left and right as fractions of the width; bottom and top as fractions of
  // width + height.
  eng::Vector2 touch_limit_x{0, 0};
  eng::Vector2 touch_limit_y{0.024f, 0.024f};
  eng::Vector2 current_touch_limit_x{0, 0};
  eng::Vector2 current_touch_limit_y{0.024f, 0.024f};
  float help_zoom = 0;    // camera distance when the zoom hint appeared
  float help_rotate = 0;  // camera pitch when the rotate hint appeared

  // Whether a touch at the screen point (pixels, bottom left) is a map touch.
  bool CanPress(const eng::Vector2& _pos) const;
  void SetTouchLimit(const eng::Vector2& _x, const eng::Vector2& _y);
  void ReSetTouchLimit();
  void SetAvatar();
  void Button(int _button);
  void OpenWindow(int _window);
  // The on-screen zoom and rotate buttons do nothing.
  void ButtonZoomPlusPressed() {}
  void ButtonZoomMinusPressed() {}
  void ButtonRotatePlusPressed() {}
  void ButtonRotateMinusPressed() {}
  void ActivateHelp(EnumInputHelp _help);
  void LoadHelp();
  bool PressIgnoreElements() const;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_global_input>& t);

 private:
  class sc_global_camera* MapCamera() const;
};
