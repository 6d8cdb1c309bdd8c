#pragma once
// The tutorials page of the main menu: per tutorial a column of text lines (some with a
// picture that opens a video link) and a grid of link tiles (picture, logo, name and
// language label). Laid out top down in every GUI pass and scrolled by touch; placed from
// the transform as screen fractions.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_language;
class ClassLanguage;

class gui_toturial_list : public eng::Behaviour {
  ENG_COMPONENT(gui_toturial_list, eng::Behaviour)
 public:
  std::shared_ptr<ClassLanguage> text;  // the list's own texts, one list per language
  std::vector<std::shared_ptr<ClassTotElement>> element;
  float font_size = 1;
  float font_size_element = 1;
  float shadow_size = 0.3f;
  float shadow_size_element = 0.3f;
  float element_scale = 1;
  float element_border = 0.05f;
  float link_scale = 1;
  float yt_logo_scale = 1;
  float yt_logo_offset = 0;
  int scale = 3;  // tiles per row
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text, gui_style_text_element, gui_style_text_element2;
  eng::Ref<sc_language> language;
  eng::Vector2 temp_position, temp_slot_size, temp_scroll_size, temp_size;
  float temp_slot_scale = 0;
  float temp_pos = 0;  // after a pass, the content height
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_toturial_list>& t);
};
