#pragma once
// The screen-scaled text label windows write their texts into, and the animator that turns
// it to and fro and pulses its alpha. So far the label has what its readers use: text,
// style, a picture, turn and alpha, placed like the other scale-placed widgets.
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_button_animation.h"
#include "interface/widgets/gui_placement.h"

class gui_label : public eng::Behaviour {
  ENG_COMPONENT(gui_label, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float rotate = 0;  // degrees, about the rectangle's centre
  float alpha = 1;   // of its tint
  eng::Color color_rgba = eng::Color::white();  // tints the style's background (a message plate)
  int depth = 0;
  std::string text;
  std::string text_shadow;  // the shadow copy's text when not empty (for a text with colour tags)
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::Texture> texture;  // a picture under the text, over the rectangle; none: text only
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  float scale = 0;
  eng::Rect rect;

  static void Reflect(eng::TypeBuilder<gui_label>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};

class gui_label_animation : public eng::Behaviour {
  ENG_COMPONENT(gui_label_animation, eng::Behaviour)
 public:
  eng::Ref<gui_button_animation2> target;
  eng::Ref<gui_label> label;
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

  static void Reflect(eng::TypeBuilder<gui_label_animation>& t);

 protected:
  void Start() override;
  void Update() override;
};
