#pragma once
// The losses list (groups of unit types with counts under a heading, such as the killed and
// the wounded after a battle; drag only, no picks) and the long-text scroll label.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_info;
class sc_language;
class windows;
class global_windows;

class gui_list_loss : public eng::Behaviour {
  ENG_COMPONENT(gui_list_loss, eng::Behaviour)
 public:
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size, pixel_slot_size;
  eng::Vector2 scrollPosition;
  bool draw_texture = true;
  bool scroll_hor = false, scroll_ver = false;  // always show that bar
  std::vector<int> lang_index;                  // heading row of gwn_other per group
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_button, res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::vector<eng::Color> color_label;  // per group
  eng::Ref<sc_info> script_info;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_global_windows;
  std::shared_ptr<ClassTextParams> params_label = std::make_shared<ClassTextParams>();
  std::shared_ptr<ClassTextParams> params_units = std::make_shared<ClassTextParams>();
  std::vector<std::shared_ptr<ClassGlobalTypeUnitSimpleArray>> units;  // one per group
  int unit_count = 0;   // running total of the group drawn last
  eng::Rect rect_slot_temp;  // the entry slot drawn last
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // Shown without a database or a language store.
  static constexpr const char* kNoInfoName = "Элитный Мечник Рус";
  static constexpr const char* kNoLanguageHeading = "Убитые";

  void Reset();
  // Takes the database and language store from the window (the campaign window wins).
  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list_loss>& t);
};

class gui_label_scroll : public eng::Behaviour {
  ENG_COMPONENT(gui_label_scroll, eng::Behaviour)
 public:
  std::string text;
  eng::Vector2 text_max_size;
  int height = 0;  // pixels added to the label height
  bool proporce = false;
  bool center = false;
  float font_size = 0;
  eng::Vector2 scroll_size{30, 30};        // units of W div 10 and H div 10
  eng::Vector2 scroll_size_thumb{30, 30};  // the same
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  eng::Vector2 position, size, center_pos;
  float scale = 0;
  eng::Rect rect;
  eng::Vector2 scrollPosition;

  // The content height: an estimate of the wrapped text's height from its length.
  float ContentHeight() const;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_label_scroll>& t);
};
