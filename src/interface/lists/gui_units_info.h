#pragma once
// The army info panels: several armies (one side of an encounter), each a header with its
// name and counts in its clan's colour and a line per group, under a totals line.
// gui_units_info takes the map armies, scrolls by touch and reports a tapped army;
// gui_units_info2 takes army records and only shows them. Both are placed in the GUI pass.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/lists/gui_held_list.h"
#include "interface/widgets/gui_placement.h"

class sc_info;
class sc_language;
class windows;
class global_windows;
class sc_gui_setting_font;
class sc_global_unit;

class gui_units_info : public eng::Behaviour {
  ENG_COMPONENT(gui_units_info, eng::Behaviour)
 public:
  using Armies = HeldList<eng::Ref<sc_global_unit>>;

  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;  // the panel's, not the lines'
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_button;  // behind each group line
  eng::AssetRef<eng::Texture> texture_select;  // over the selected army's block
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_button, res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;  // without one no lines are drawn
  eng::Color color_label = eng::Color::white();   // the totals line
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_global_windows;
  eng::Ref<sc_gui_setting_font> font_setting;
  Armies global_unit = NewHeldList<eng::Ref<sc_global_unit>>();
  int select_index = 0;  // which panel of its window, for the campaign manager
  int select_num = 0;
  int unit_count = 0;
  int unit_count_alive = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect_slot_temp;
  eng::Rect rect;  // the panel with its bars, of the last GUI pass
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // A new empty army list; the totals stay.
  void Reset();
  void UpdateScroll();

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_units_info>& t);

 private:
  gui_placement::DragGuard drag_;
};

class gui_units_info2 : public eng::Behaviour {
  ENG_COMPONENT(gui_units_info2, eng::Behaviour)
 public:
  using Armies = HeldList<std::shared_ptr<ClassGlobalMapUnit>>;

  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_button;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  Armies global_unit = NewHeldList<std::shared_ptr<ClassGlobalMapUnit>>();
  int select_num = 0;
  int unit_count = 0;

  void Reset();

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_units_info2>& t);
};
