#pragma once
// The movement stick of a touch screen and two smaller touch controls: a fixed test stick
// and a drag area. Each reads the platform's touches itself once per frame. Screen pixels
// are counted from the top-left corner; a control's position is its local position read as
// fractions of the screen.
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

namespace eng {
class RectTransform;
struct Touch;
}  // namespace eng
class gui_scroll_window;

class in_joystick : public eng::Behaviour {
  ENG_COMPONENT(in_joystick, eng::Behaviour)
 public:
  bool statical = false;       // the stick does not float
  float min_magnitude = 0.6f;  // dead zone of `direction`
  eng::Vector2 direction;      // -1..1 each, y grows downwards
  float radius_min = 1;        // full deflection, in units of `scale`
  float radius_max = 3;        // capture radius while idle, in units of `scale`
  eng::Ref<eng::RectTransform> image;  // the knob
  eng::Vector2 position1;       // centre, screen pixels
  eng::Vector2 position2;       // knob centre, screen pixels
  eng::Vector2 touch_position;  // finger offset from the centre, unclamped
  eng::Vector2 in_side_touch_position;  // the held finger, (0, 0) when none
  eng::Vector2 joystick_position;
  eng::Vector2 offset_position;  // floating offset, fractions of the screen
  eng::Vector2 touch_pos;
  float radius = 0;
  float scale = 0;
  bool pressed = false;
  eng::Ref<in_joystick> double_joystick;  // the stick this one acts for

  eng::Vector2 IsPressed();
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<in_joystick>& t);
};

// A fixed stick that draws itself; nothing reads it.
class in_testjoystick : public eng::Behaviour {
  ENG_COMPONENT(in_testjoystick, eng::Behaviour)
 public:
  float radius_min = 1;
  float radius_max = 3;
  float size_diff = 1;
  eng::AssetRef<eng::Texture> tex_joystick;
  eng::AssetRef<eng::Texture> tex_joystick_back;
  eng::Color normalColor = eng::Color::white();
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  eng::Vector2 position1;
  eng::Vector2 position2;
  eng::Vector2 touch_position;
  eng::Vector2 joystick_position;
  eng::Vector2 direction;
  float size1 = 0;
  float size2 = 0;
  float scale = 0;

  eng::Vector2 IsPressed();
  eng::Vector2 GetDirection() const { return direction; }
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<in_testjoystick>& t);
};

// How far a finger dragged across a rectangle in this frame.
class gui_touch_area : public eng::Behaviour {
  ENG_COMPONENT(gui_touch_area, eng::Behaviour)
 public:
  eng::Ref<gui_scroll_window> scroll_window;
  EnumOrintation orintation = EnumOrintation::center;
  EnumGuiAxis scale_axis = EnumGuiAxis::xy;
  bool center = false;
  bool proporce = false;
  eng::Vector2 offset_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 move_delta;  // platform orientation: y up
  eng::Rect rect;
  eng::Vector2 global_position;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  float scale_temp = 0;

  eng::Vector2 GetOrintation(eng::Vector2 _size) const;
  eng::Vector2 GetMoved() const;
  static float GetTouchDeltaTime(const eng::Touch& _touch);
  void Update() override;
  static void Reflect(eng::TypeBuilder<gui_touch_area>& t);
};
