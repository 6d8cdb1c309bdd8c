#pragma once
// The axis-placed widgets: the new button (box or skin button, image, caption, shadows,
// optional spin), the label with the same layout and no touch, and the label's wiggle.
#include <memory>
#include <string>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_button_animation.h"
#include "interface/widgets/gui_placement.h"
#include "interface/widgets/gui_scroll_window.h"

// The layout both share; each declares it as its own fields.
class gui_new_layout {
 public:
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<ResourcesTexture> res_texture;
  EnumOrintation orintation = EnumOrintation::top_left;
  EnumGuiAxis axis = EnumGuiAxis::none;
  EnumGuiAxis axis_position = EnumGuiAxis::none;
  std::string text;
  bool parent = false;  // add the parent object's local position
  bool shadow_text = false;
  bool shadow_image = false;
  bool shadow_box = false;
  int depth = 0;
  float rotate = 0;
  float rotate_speed = 0;
  eng::Vector2 text_position;
  eng::Vector2 offset_position;
  eng::Vector2 offset_x_position;
  eng::Vector2 offset_y_position;
  eng::Vector2 offset_xy_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 shadow_image_offset;  // hundredths of the base length
  eng::Vector2 text_max_size;
  float temp_text_size = 0;
  float temp_scale_simple = 0;
  eng::Vector2 global_position;
  eng::Vector2 temp_position;
  eng::Vector2 temp_local_position;
  eng::Vector2 temp_size;
  eng::Vector2 temp_center_pos;
  eng::Vector2 temp_scale;
  eng::Vector2 temp_scale_position;
  eng::Vector2 temp_offset_position;
  eng::Rect rect;
  eng::Rect rect_shadow;
  eng::Rect rect_text;
  eng::Rect rect_text_shadow;
  std::shared_ptr<ClassTextParams> temp_text_params = std::make_shared<ClassTextParams>();
  std::shared_ptr<ClassTextParams> text_params = std::make_shared<ClassTextParams>();
  std::shared_ptr<eng::GUIStyle> gui_style = std::make_shared<eng::GUIStyle>();
  std::shared_ptr<ResourcesSkin> res_skin;
  eng::AssetRef<eng::GuiSkin> skin;
  eng::Ref<gui_scroll_window> scroll_window;
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Color color_normal = eng::Color::white();
  eng::Color color_shadow = eng::Color::black();

 protected:
  // Placement, the derived rectangles and the spin, in the frame step.
  void Layout(const eng::Component& self, bool own_params_always);
  // The style the text draws with: a copy of `base` sized and wrapped.
  eng::GUIStyle TextStyle(const eng::GUIStyle& base) const;
  template <class T>
  static void ReflectLayout(eng::TypeBuilder<T>& t);
};

class gui_new_button : public eng::Behaviour, public gui_new_layout {
  ENG_COMPONENT(gui_new_button, eng::Behaviour)
 public:
  bool button_skin = false;  // a skin button in place of the box
  bool selected = false;     // the owner's mark: drawn in the pressed colour
  bool pressed = false;
  bool down_pressed = false;
  bool touched = false;
  eng::Color color_pressed{0.5f, 0.5f, 0.5f, 1};
  eng::Event event_down_pressed;

  static void Reflect(eng::TypeBuilder<gui_new_button>& t);

 protected:
  void Update() override;
  void OnGUI() override;

 private:
  void Flags();
};

class gui_new_label : public eng::Behaviour, public gui_new_layout {
  ENG_COMPONENT(gui_new_label, eng::Behaviour)
 public:
  std::string text_shadow;    // drawn by the shadow copies when not empty
  bool use_gui_style = true;  // false: drawn with the text parameters

  static void Reflect(eng::TypeBuilder<gui_new_label>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};

// Turns a new label to and fro and pulses its alpha, by itself or in step with a button.
class gui_new_label_animation : public eng::Behaviour {
  ENG_COMPONENT(gui_new_label_animation, eng::Behaviour)
 public:
  eng::Ref<gui_button_animation2> target;
  eng::Ref<gui_new_label> label;
  EnumRBCondition condition = EnumRBCondition::none;
  eng::Vector2 rotate_angle;
  eng::Vector2 alpha;
  int rotate_count = 3;
  float rotate_speed = 100;
  float rotate_timer = 3;
  float alpha_speed = 100;
  float r_timer = 0;
  float r_count = 0;
  float target_alpha = 0;

  static void Reflect(eng::TypeBuilder<gui_new_label_animation>& t);

 protected:
  void Start() override;
  void Update() override;
};
