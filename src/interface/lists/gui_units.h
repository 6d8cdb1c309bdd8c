#pragma once
// The soldier group lists: one row per group with its level-up mark (or a character's
// portrait), its name and counts and a bar of its fit soldiers. gui_units shows an army's
// groups, gui_units2 any list its holder hands it. Placed from the transform as screen
// fractions plus pixels in the update; drawn in the GUI pass; a tap selects a row and tells
// the manager.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "interface/lists/gui_held_list.h"
#include "interface/widgets/gui_placement.h"

class sc_info;
class sc_language;
class windows;
class global_windows;
class sc_gui_setting_font;

// What the list reports of the frame's touches on it.
enum class EnumPressed { none = 0, pressed = 1, down_pressed = 2, up_pressed = 3, moved = 4 };

class gui_units : public eng::Behaviour {
  ENG_COMPONENT(gui_units, eng::Behaviour)
 public:
  float font_size = 1;
  float shadow_size = 0.3f;
  float icon_border = 10;  // pixels between the row's edge and the portrait and bar
  float bar_scale = 0.1f;  // bar height, fraction of the row height
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;  // added to the panel and to every row
  eng::Vector2 scrollPosition;
  bool draw_box = true;
  bool shadow = false;
  bool scroll_hor = false;
  bool scroll_ver = false;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::Texture> level_up;
  eng::AssetRef<eng::Texture> texture_bar;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select, res_level_up;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  std::shared_ptr<eng::GUIStyle> gui_style_text2;  // the number on the level-up mark
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Color32 select_color{255, 255, 255, 255};
  eng::Color32 bar_color{255, 255, 255, 255};
  eng::Color32 bar_color_yellow{255, 235, 4, 255};
  eng::Color32 bar_color_red{255, 0, 0, 255};
  eng::Color32 bar_color_back{0, 0, 0, 255};
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_gui_setting_font> font_setting;
  std::shared_ptr<ClassGlobalMapUnit> global_unit;
  int select_num = 0;
  int select_index = 0;  // which list of its window, for the campaign manager
  eng::Vector2 position_temp, size_temp, slot_size_temp, scroll_size_temp, back_round_size_temp;
  eng::Rect rect_temp, rect_without_scroll_temp, rect_back_temp;
  eng::Rect rect_level_up, rect_icon;
  float shadow_size_temp = 0;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void UpdateScroll();
  EnumPressed IsPressed() const;
  eng::Vector2 IsMoved() const;
  // The engine's frame time over the touch's own step; a zero frame time stays 0.
  static float GetTouchDeltaTime(const eng::Touch& _touch);

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_units>& t);

 private:
  gui_placement::DragGuard drag_;
};

class gui_units2 : public eng::Behaviour {
  ENG_COMPONENT(gui_units2, eng::Behaviour)
 public:
  float font_size = 1;
  float shadow_size = 0.3f;
  float icon_border = 10;
  float bar_scale = 0.1f;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 scrollPosition;
  bool draw_box = true;
  bool shadow = false;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::Texture> level_up;
  eng::AssetRef<eng::Texture> texture_bar;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select, res_level_up;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  std::shared_ptr<eng::GUIStyle> gui_style_text2;
  eng::Color32 select_color{255, 255, 255, 255};
  eng::Color32 bar_color{255, 255, 255, 255};
  eng::Color32 bar_color_yellow{255, 235, 4, 255};
  eng::Color32 bar_color_red{255, 0, 0, 255};
  eng::Color32 bar_color_back{0, 0, 0, 255};
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_gui_setting_font> font_setting;
  // Shown as it is: the holder hands over a list of its own, so its later changes show.
  HeldList<std::shared_ptr<ClassGlobalTypeUnit>> unit = NewHeldList<std::shared_ptr<ClassGlobalTypeUnit>>();
  int select_num = 0;
  int select_index = 0;
  bool selected = false;  // a row was tapped; the holder clears it
  eng::Vector2 position_temp, size_temp, slot_size_temp, scroll_size_temp, back_round_size_temp;
  eng::Rect rect_temp, rect_without_scroll_temp, rect_back_temp;
  eng::Rect rect_level_up;
  float shadow_size_temp = 0;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // Keeps the list.
  void Reset();
  void UpdateScroll();

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_units2>& t);

 private:
  gui_placement::DragGuard drag_;
};
