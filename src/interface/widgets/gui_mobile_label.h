#pragma once
// A one-line text input with a placeholder (names, room, chat and vote lines). Password
// fields set `masked`: the field shows one mark per character while `text` keeps what
// was typed.
#include <memory>
#include <string>

#include "data/resources.h"
#include "engine/core/object.h"
#include "interface/widgets/gui_placement.h"
#include "interface/widgets/gui_scroll_window.h"

class gui_mobile_label : public eng::Behaviour {
  ENG_COMPONENT(gui_mobile_label, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture;
  EnumGuiAxis axis = EnumGuiAxis::none;
  EnumGuiAxis axis_position = EnumGuiAxis::none;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool draw_box = false;
  bool edit = true;  // typing changes `text`
  bool masked = false;
  float alpha = 1;
  float font_size = 0;
  float shadow_size = 0.3f;
  float offset = 0;  // inner margin, hundredths of the scale
  int depth = 0;
  int max_symbols = 20;
  std::string text;
  std::string text_default;  // shown while `text` is empty
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<ResourcesSkin> res_skin;
  eng::Ref<gui_scroll_window> scroll_window;  // not used
  eng::Ref<sc_gui_setting_font> font_setting;
  eng::Color32 color{255, 255, 255, 255};
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  eng::Vector2 temp_scale;
  eng::Vector2 temp_scale_position;
  float scale = 0;
  float offset_text = 0;
  eng::Rect rect;
  eng::Rect rect_text;

  // What the field shows: the text, or a mark per character when masked.
  std::string Shown() const;
  // The text after an edit of the masked field, from what it showed and what came back.
  static std::string Unmask(const std::string& text, const std::string& shown, const std::string& edited);

  static void Reflect(eng::TypeBuilder<gui_mobile_label>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};
