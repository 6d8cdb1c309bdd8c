#pragma once
// The touch attack controls: a swipe area whose swipe gives the attack direction, and a fire
// button with a knob that slides a short way like a small stick. Screen pixels are counted
// from the top-left corner; "platform pixels" are the touches' own, from the bottom left.
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
}

class gui_attack_area : public eng::Behaviour {
  ENG_COMPONENT(gui_attack_area, eng::Behaviour)
 public:
  eng::Ref<eng::RectTransform> area;         // help highlight
  eng::Ref<eng::RectTransform> arrow;        // the swipe arrow
  eng::Ref<eng::RectTransform> arrow_point;  // marker at the swipe's start
  bool pressed = false;
  bool pressed_end = false;
  bool down_pressed = false;
  bool draw_help = false;
  float press_timer_max = 0;
  float radius_max = 0;  // dead zone, in tenths of `scale`
  eng::Vector2 kick_direction;
  bool draw_arrow = false;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 touch_position;         // platform pixels
  eng::Vector2 touch_invert_position;  // screen pixels
  eng::Vector2 in_side_touch_position;
  eng::Vector2 start_position;  // platform pixels
  eng::Vector2 delta;
  int press_count = 0;
  int touch_id = 0;
  float scale = 0;
  float press_timer = 0;
  eng::Rect rect;

  void IsPressed();
  void StartArrow(eng::Vector2 _pos);
  void EndArrow();
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }
  void Reset();

  void Update() override;
  static void Reflect(eng::TypeBuilder<gui_attack_area>& t);
};

class gui_button_fire : public eng::Behaviour {
  ENG_COMPONENT(gui_button_fire, eng::Behaviour)
 public:
  float radius_min = 1;
  float radius_max = 3;
  float press_timer_max = 0;
  eng::Ref<eng::RectTransform> image;  // the knob
  bool pressed = false;
  bool pressed_end = false;
  bool down_pressed = false;
  bool can_pressed = false;
  bool start_pressed = false;
  eng::Vector2 kick_direction;
  eng::Vector2 in_side_touch_position;
  float radius = 0;
  float scale = 0;
  float press_timer = 0;
  eng::Vector2 position1;
  eng::Vector2 position2;
  eng::Vector2 touch_position;
  eng::Vector2 joystick_position;

  eng::Vector2 IsPressed();
  void CheckPressed();
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<gui_button_fire>& t);
};
