#pragma once
// The touch-scrolled grid lists: names with a selection (gui_list), rows of an icon and up
// to three texts (gui_list2), names over value bars (gui_list_bar) and named elements with
// their own colours (gui_list_box). The owner fills the content; the list lays it out in
// scale.x columns, drags with the finger and reports the tapped element. Placed from the
// object's transform as screen fractions in every GUI pass.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_info;
class windows;
class global_windows;
class sc_gui_setting_font;

class gui_list : public eng::Behaviour {
  ENG_COMPONENT(gui_list, eng::Behaviour)
 public:
  int index = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 scale;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size, pixel_slot_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  bool box_select = true;
  bool selected = false;  // a tap picked an element; the owner clears it
  eng::AssetRef<eng::Texture> texture, texture_select;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Color32 select_color = eng::Color32(255, 255, 255, 255);
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::vector<std::string> names;
  std::vector<eng::Color> colors;  // per name; may be shorter
  int select_num = 0;
  int select_index = 0;  // which of a campaign window's two lists
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list>& t);
};

class gui_list2 : public eng::Behaviour {
  ENG_COMPONENT(gui_list2, eng::Behaviour)
 public:
  int index = 0;
  float font_size = 1, font_size2 = 1, font_size3 = 1;
  float shadow_size = 0.3f;
  eng::Vector2 scale;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size, pixel_slot_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  eng::AssetRef<eng::Texture> texture, texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text_0, gui_style_text_1, gui_style_text_2;
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<global_windows> script_global_windows;
  std::vector<eng::AssetRef<eng::Texture>> texture_icon;
  std::vector<std::string> text_0, text_1, text_2;
  std::vector<eng::Color> colors;
  int select_num = 0;
  int select_index = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list2>& t);
};

class gui_list_bar : public eng::Behaviour {
  ENG_COMPONENT(gui_list_bar, eng::Behaviour)
 public:
  int index = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float step = 0;  // gap under each row, fraction of H
  eng::Vector2 scale;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size;
  eng::Vector2 scrollPosition;
  eng::Vector2 text_pos, text_pos1;  // name and number offsets, tenths of W and H
  bool shadow = false;
  bool box = false;
  bool select = false;  // a tap picked an element; the owner clears it
  eng::AssetRef<eng::Texture> texture, texture_select, texture_bar_0, texture_bar_1;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select, res_texture_bar_0, res_texture_bar_1;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::vector<std::shared_ptr<ClassGUIListBar>> element;
  int select_num = 0;
  int select_index = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  // The fill's width in a row ew wide: the bar runs from -100 to the maximum.
  static float BarWidth(float ew, int bar_count_0, int bar_count_1);
  // Red below -33, green above 33, yellow between (both ends yellow).
  static eng::Color BarColor(int bar_count_1);
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list_bar>& t);
};

class gui_list_box : public eng::Behaviour {
  ENG_COMPONENT(gui_list_box, eng::Behaviour)
 public:
  int index = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 scale;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool box = false;
  bool select = false;
  eng::AssetRef<eng::Texture> texture, texture_select;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color32 select_color = eng::Color32(255, 255, 255, 255);
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::vector<std::shared_ptr<ClassGUIList>> element;
  int select_num = 0;
  int select_index = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list_box>& t);
};

namespace gui_list_layout {
// Columns a grid uses: scale.x, at least one.
int Columns(float scale_x);
// Rows of a grid: count / columns, not rounded (5 in 2 columns: 2.5).
float Rows(int count, float scale_x);
}  // namespace gui_list_layout
