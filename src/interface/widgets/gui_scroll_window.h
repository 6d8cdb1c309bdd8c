#pragma once
// The touch-scrolled area that buttons, boxes, labels, sliders and toggles sit in (they
// subtract its offset and read its press flags), and the marker that ends its content.
#include <memory>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_placement.h"

class gui_scroll_window;

// Where a scroll area's content ends: the lower right corner of its rectangle.
class gui_scroll_end_element : public eng::Behaviour {
  ENG_COMPONENT(gui_scroll_end_element, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture;  // drawn only while the scene is edited
  EnumOrintation orintation = EnumOrintation::top_left;
  EnumGuiAxis axis = EnumGuiAxis::none;
  EnumGuiAxis axis_position = EnumGuiAxis::none;
  int depth = 0;
  eng::Vector2 offset_position;
  eng::Vector2 offset_x_position;
  eng::Vector2 offset_y_position;
  eng::Vector2 offset_xy_position;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 end_pixel_position;
  eng::Vector2 global_position;
  eng::Vector2 temp_position;
  eng::Vector2 temp_local_position;
  eng::Vector2 temp_size;
  eng::Vector2 temp_center_pos;
  eng::Vector2 temp_scale;
  eng::Vector2 temp_scale_position;
  eng::Vector2 temp_offset_position;
  eng::Rect rect;
  eng::Ref<gui_scroll_window> scroll_window;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_scroll_end_element>& t);
};

class gui_scroll_window : public eng::Behaviour {
  ENG_COMPONENT(gui_scroll_window, eng::Behaviour)
 public:
  EnumGuiAxis axis = EnumGuiAxis::xy;
  bool draw = false;
  bool proporce = false;
  int depth = 0;
  eng::Vector2 position;  // top left corner, screen fractions
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 size{1, 1};
  eng::Vector2 scroll_size;  // bar widths: x of W, y of H
  eng::Vector2 content_size{1, 1};
  eng::Vector2 global_position;  // the scroll offset, pixels
  std::shared_ptr<ResourcesSkin> skin;
  eng::Ref<gui_scroll_end_element> end_element;
  eng::Vector2 position_temp;
  eng::Vector2 size_temp;
  eng::Vector2 scroll_size_temp;
  eng::Vector2 content_size_temp;
  float scale_temp = 0;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void LateUpdate() override;
  void OnGUI() override;
  void UpdateScroll();

  static void Reflect(eng::TypeBuilder<gui_scroll_window>& t);
};
