#pragma once
// The small components of the canvas windows: layout helpers that size or reset an element,
// the back-button scaler, the slider read-out, per-option colours of a drop-down, and the
// passive rows a window fills (avatar tiles, skill rows and their panel, the latched
// button). Each works on the engine's canvas elements; an unset reference does nothing.
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace eng {
class RectTransform;
}
namespace eng::UI {
class Image;
class Text;
class Slider;
class PushButton;
}  // namespace eng::UI

// ---- layout ----

// Keeps its element's width at `scale` screen heights.
class ui_element : public eng::Behaviour {
  ENG_COMPONENT(ui_element, eng::Behaviour)
 public:
  float scale = 1;
  eng::Ref<eng::RectTransform> rect_transform;  // its own, taken at creation
  static void Reflect(eng::TypeBuilder<ui_element>& t);

 protected:
  void Awake() override;
  void Update() override;
};

// Moves the left or right side of `edit` by the width of `target`.
class ui_edit : public eng::Behaviour {
  ENG_COMPONENT(ui_edit, eng::Behaviour)
 public:
  eng::Ref<eng::RectTransform> target, edit;
  bool size_to_posX = false;
  bool size_left = false;
  bool size_right = false;
  float factor = 1;
  static void Reflect(eng::TypeBuilder<ui_edit>& t);

 protected:
  void Update() override;
};

// Every frame: the size of `target` onto `current` (a target height of 0 is not copied).
class ui_copy_params : public eng::Behaviour {
  ENG_COMPONENT(ui_copy_params, eng::Behaviour)
 public:
  eng::Ref<eng::RectTransform> current, target;
  bool sizeDeltaX = false;
  bool sizeDeltaY = false;
  static void Reflect(eng::TypeBuilder<ui_copy_params>& t);

 protected:
  void Update() override;
};

// Once, on its first frame: the size of `current` onto `target`.
class ui_copy_params_start : public eng::Behaviour {
  ENG_COMPONENT(ui_copy_params_start, eng::Behaviour)
 public:
  eng::Ref<eng::RectTransform> current, target;
  bool sizeDeltaX = false;
  bool sizeDeltaY = false;
  static void Reflect(eng::TypeBuilder<ui_copy_params_start>& t);

 protected:
  void Start() override;
};

// Lays out its rectangle once, 0.1 s after its first frame, when the contents settled.
class ui_rebuild_layout : public eng::Behaviour {
  ENG_COMPONENT(ui_rebuild_layout, eng::Behaviour)
 public:
  using eng::Behaviour::Invoke;
  void Invoke();
  static void Reflect(eng::TypeBuilder<ui_rebuild_layout>& t);

 protected:
  void Start() override;
};

// Brings a scroll view's content back to its top right corner.
class ui_scroll_content : public eng::Behaviour {
  ENG_COMPONENT(ui_scroll_content, eng::Behaviour)
 public:
  bool on_enable = false;
  void ResetScroll();
  static void Reflect(eng::TypeBuilder<ui_scroll_content>& t);

 protected:
  void OnEnable() override;
};

// Fits a picture into SCREEN_WIDTH wide (landscape) or SCREEN_HEIGHT high, keeping its shape.
class ui_limit_size : public eng::Behaviour {
  ENG_COMPONENT(ui_limit_size, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Image> image;
  float SCREEN_WIDTH = 1024;
  float SCREEN_HEIGHT = 768;
  void ExpandImage();
  static void Reflect(eng::TypeBuilder<ui_limit_size>& t);
};

// Scales the back button by the player's size step each time it is shown.
class ui_button_back : public eng::Behaviour {
  ENG_COMPONENT(ui_button_back, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<ui_button_back>& t);

 protected:
  void OnEnable() override;

 private:
  eng::Routine Scale();
};

// ---- controls and rows ----

// A tab or a plain button; the window that groups tabs shows `rect_select` on the chosen one.
class ui_button : public eng::Behaviour {
  ENG_COMPONENT(ui_button, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Image> image;
  eng::Ref<eng::UI::Text> text;
  eng::Ref<eng::RectTransform> rect_select;
  bool pressed = false;  // latched on the first press
  void Pressed();
  static void Reflect(eng::TypeBuilder<ui_button>& t);
};

// Writes its slider's value and shows the picture of its whole part.
class ui_slider : public eng::Behaviour {
  ENG_COMPONENT(ui_slider, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Slider> slider;
  eng::Ref<eng::UI::Text> text_value;
  eng::Ref<eng::UI::Image> image;
  std::vector<eng::AssetRef<eng::Sprite>> images;
  static void Reflect(eng::TypeBuilder<ui_slider>& t);

 protected:
  void Update() override;
};

// A marker on a slider whose value another component shows.
class ui_slider_value : public eng::Behaviour {
  ENG_COMPONENT(ui_slider_value, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<ui_slider_value>& t);
};

// The text colours of a drop-down's options, one per option in option order.
class ui_drop_down_controller : public eng::Behaviour {
  ENG_COMPONENT(ui_drop_down_controller, eng::Behaviour)
 public:
  class ClassElement {
    ENG_RECORD(ClassElement)
   public:
    eng::Color text_color = eng::Color::white();
    static void Reflect(eng::TypeBuilder<ClassElement>& t);
  };
  std::vector<std::shared_ptr<ClassElement>> element;
  void AddElement(float r, float g, float b, float a);
  static void Reflect(eng::TypeBuilder<ui_drop_down_controller>& t);
};

// On a drop-down's item: the option it shows takes its controller's colour.
class ui_drop_down_element : public eng::Behaviour {
  ENG_COMPONENT(ui_drop_down_element, eng::Behaviour)
 public:
  eng::Ref<ui_drop_down_controller> controller;
  eng::Ref<eng::UI::Text> text;
  eng::Ref<eng::UI::Image> backround, check_mark;
  static void Reflect(eng::TypeBuilder<ui_drop_down_element>& t);

 protected:
  void Start() override;
};

// One avatar tile of the profile window, which fills it and takes its presses.
class ui_avatar_element : public eng::Behaviour {
  ENG_COMPONENT(ui_avatar_element, eng::Behaviour)
 public:
  // The profile window; a press reaches its SelectAvatar (int) with `index`.
  eng::Ref<eng::Behaviour> script_profile;
  int index = 0;
  eng::Ref<eng::UI::PushButton> button;
  eng::Ref<eng::UI::Image> avatar, apply, shop_red, shop_green;
  eng::Ref<eng::UI::Text> text;
  void PressButton();
  static void Reflect(eng::TypeBuilder<ui_avatar_element>& t);
};

// One row of the campaign skills window, which writes its texts and bars.
class ui_skill : public eng::Behaviour {
  ENG_COMPONENT(ui_skill, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> text_name, text_score, text_bar_score, text_bar_experience;
  eng::Ref<eng::RectTransform> bar_score, bar_experience;  // horizontal scale: the fraction
  eng::Ref<eng::UI::PushButton> but_plus;
  eng::Event event_button_plus;  // the owner's add-point handler
  void PressButtonPlus();
  static void Reflect(eng::TypeBuilder<ui_skill>& t);
};

// The information panel of the skills window.
class ui_skill_info : public eng::Behaviour {
  ENG_COMPONENT(ui_skill_info, eng::Behaviour)
 public:
  eng::Ref<eng::UI::Text> text_name, text_info, text_type, text_experience;
  static void Reflect(eng::TypeBuilder<ui_skill_info>& t);
};
