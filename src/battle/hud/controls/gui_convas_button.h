#pragma once
// The HUD canvas's small touch buttons and labels. gui_convas_button reads the touches
// itself against a rectangle derived from its canvas element and raises polled flags; the
// others are small canvas helpers.
#include <string>

#include "engine/canvas/events.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace eng

class gui_convas_button : public eng::Behaviour {
  ENG_COMPONENT(gui_convas_button, eng::Behaviour)
 public:
  bool pressed = false;
  bool down_pressed = false;  // readers clear it when they act on it
  bool pressing = false;      // toggle: flips at every landing
  bool activate = false;      // the image shows `pressing` by its colour
  eng::Color color_normal;
  eng::Color color_pressing;
  eng::Vector2 touch_position;
  eng::Vector2 in_side_touch_position;
  bool pressing_old = false;
  eng::Rect rect;
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::RectTransform> canvas_transform;  // its size is the canvas's, in canvas units

  // Shows or hides the image and enables or disables the button.
  void Enabled(bool _enabled);
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }

  void Awake() override;
  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<gui_convas_button>& t);

 private:
  bool painted_ = false;  // a landing in the first step must still paint the image
};

// A button driven by the engine's pointer events.
class gui_button_ui : public eng::Behaviour,
                      public eng::UI::IPointerDownHandler,
                      public eng::UI::IPointerUpHandler,
                      public eng::UI::IPointerExitHandler {
  ENG_COMPONENT(gui_button_ui, eng::Behaviour)
 public:
  bool pressed = false;
  void PressedFalse() { pressed = false; }
  void OnPointerDown(eng::UI::PointerEventData& e) override;
  void OnPointerUp(eng::UI::PointerEventData& e) override;
  void OnPointerExit(eng::UI::PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<gui_button_ui>& t);
};

// One-frame flags that scene event bindings set.
class gui_canvas_button_event : public eng::Behaviour {
  ENG_COMPONENT(gui_canvas_button_event, eng::Behaviour)
 public:
  bool pressed = false;
  bool down_pressed = false;
  void Pressed() { pressed = true; }
  void DownPressed() { down_pressed = true; }
  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<gui_canvas_button_event>& t);
};

// Spins a canvas element.
class gui_convas_edit : public eng::Behaviour {
  ENG_COMPONENT(gui_convas_edit, eng::Behaviour)
 public:
  float rotate = 0;  // degrees per second
  eng::Ref<eng::RectTransform> rect_transform;
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gui_convas_edit>& t);
};

// Widens a canvas element to fit its text.
class gui_convas_width_text : public eng::Behaviour {
  ENG_COMPONENT(gui_convas_width_text, eng::Behaviour)
 public:
  eng::Ref<eng::RectTransform> rect_transform;
  eng::Ref<eng::UI::Text> text;
  float minimal = 0;
  float offset = 0;
  float scale = 1;
  float text_scale = 0;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gui_convas_width_text>& t);
};

// A text with an optional shadow copy.
class gui_ui_label : public eng::Behaviour {
  ENG_COMPONENT(gui_ui_label, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> label;
  eng::Ref<eng::UI::Text> label_shadow;
  bool activate = false;
  std::string text;
  void SetText(const std::string& _text);
  void Activate(bool _activate);
  void SetColor(const eng::Color& _color);
  static void Reflect(eng::TypeBuilder<gui_ui_label>& t);
};
