#pragma once
// A horizontal slider over whole numbers from min to max, its number shown before its
// text. In a scroll area it is held still while the area is dragged vertically.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

class gui_scroll_window;

class gui_slider : public eng::Behaviour {
  ENG_COMPONENT(gui_slider, eng::Behaviour)
 public:
  int min = 0;
  int max = 100;
  int value = 0;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool draw_value = true;  // the number before the text
  bool fixed_height = true;
  bool fixed_width_thumb = true;
  bool fixed_height_thumb = true;
  bool proporce_thumb = false;  // the thumb's width follows the height, not the width
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 thumb_size{1, 1};
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin;
  std::shared_ptr<ResourcesSkin> res_skin;
  eng::Ref<gui_scroll_window> scroll_window;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::string text;
  // Written every frame.
  eng::Vector2 position;
  eng::Vector2 global_position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  // The platform slider's result as the stored number: cut towards zero, then kept
  // within min..max.
  static int ToValue(float slider, int min, int max);
  // What the label shows.
  std::string Caption() const;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_slider>& t);
};
