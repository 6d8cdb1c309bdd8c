#pragma once
// Scrolling texts: a box holding one long text (the advisor's information) and a list of
// coloured lines (the battle chat). Both glide on 0.016 s frames while time stands still.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_placement.h"

class gui_box_scroll : public eng::Behaviour {
  ENG_COMPONENT(gui_box_scroll, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;        // not read: the shadow pass always draws
  bool shadow_label = false;  // not read
  bool box = true;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;  // not read
  int depth = 0;
  std::string text;
  eng::Vector2 scroll_size{30, 30};        // tenths of W and H
  eng::Vector2 scroll_size_thumb{30, 30};  // tenths of W and H
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  eng::Color32 color{255, 255, 255, 255};   // not read
  eng::Color32 color_shadow{0, 0, 0, 255};  // not read
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  eng::Vector2 scroll;  // the text's scroll offset
  float scale = 0;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void UpdateScroll();
  // The bar widths in pixels: (scroll_size.x * W / 10, scroll_size.y * H / 10), whole tenths.
  eng::Vector2 BarSize() const;

  static void Reflect(eng::TypeBuilder<gui_box_scroll>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};

class gui_info_scroll : public eng::Behaviour {
  ENG_COMPONENT(gui_info_scroll, eng::Behaviour)
 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;  // not read
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 slot_size{0.1f, 0.1f};  // not read
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scroll;
  bool shadow = false;  // not read
  eng::AssetRef<eng::Texture> texture;
  eng::Color32 color{255, 255, 255, 255};
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::vector<std::shared_ptr<ClassGLS>> element;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void UpdateScroll();

  static void Reflect(eng::TypeBuilder<gui_info_scroll>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};
