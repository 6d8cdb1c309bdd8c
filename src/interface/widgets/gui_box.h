/*
 * Declares a box that recomputes its screen rect in Update and draws from it in OnGUI. The
 * settings come first; from global_position on, the fields hold placement results. An optional
 * scroll window supplies global_position, which shifts the box as its content moves.
 */
#pragma once
// The screen-scaled background box of windows, optionally with a text.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_placement.h"
#include "interface/widgets/gui_scroll_window.h"

class gui_box : public eng::Behaviour {
  ENG_COMPONENT(gui_box, eng::Behaviour)
 public:
  EnumGuiAxis axis = EnumGuiAxis::xy;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool shadow_label = false;
  bool box = true;
  float shadow_size = 0.3f;
  float font_size = 0;
  // Opacity of the box, used in place of the alpha in color.
  float alpha = 1;
  int depth = 0;
  std::string text;
  eng::Vector2 font_position;
  // Fractions of the screen size, or scaled units when proporce is set.
  eng::Vector2 offset_position;
  eng::Vector2 text_max_size;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Color32 color{255, 255, 255, 255};
  eng::Color32 color_shadow{0, 0, 0, 255};
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Ref<gui_scroll_window> scroll_window;
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Vector2 global_position;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;

  static void Reflect(eng::TypeBuilder<gui_box>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};
