#pragma once
// A row or column of coloured text tabs of which one is chosen (the sides of a battle in the
// battle units window). Placed every frame from the object's local position and scale as
// screen fractions, by its anchor; a tap on a tab raises `selected` and moves the choice,
// and the holder may put `select_index_old` back to refuse it.
//
// A strip without tabs leaves `select_index` at -1 after its first pass: holders ask
// SelectedElement() (or HasSelection()) rather than index their own lists with it.
#include <memory>
#include <string>
#include <vector>

#include "data/functions.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class gui_inventory_clamp : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_clamp, eng::Behaviour)
 public:
  // One tab, filled by the holder.
  class ClassEement {
    ENG_RECORD(ClassEement)
   public:
    std::string text;
    eng::Color color{0, 0, 0, 0};
    static void Reflect(eng::TypeBuilder<ClassEement>& t);
  };
  enum class EnumAxis { horizontal = 0, vertical = 1 };

  bool shadow = false;
  bool selected = false;  // a tab was touched; the holder lowers it
  int depth = 0;
  int select_index = 0;
  int select_index_old = 0;  // the tab chosen before the last touch
  float font_size = 1;
  float shadow_size = 0.3f;  // shadow units
  eng::Vector2 slot_size{1, 1};  // tab size relative to the share of the strip per tab
  eng::Vector2 slot_step;
  eng::Vector2 text_offset_pos;  // fraction of the tab size
  EnumAxis axis = EnumAxis::horizontal;
  EnumOrintation orintation = EnumOrintation::center;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<ResourcesSkin> res_gui_skin;
  eng::Color color_shadow{0, 0, 0, 0};
  std::vector<std::shared_ptr<ClassEement>> element;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 current_slot_size;
  eng::Vector2 current_text_offset_pos;
  float current_size_shadow = 0;

  // Whether select_index names one of the tabs.
  bool HasSelection() const;
  // The chosen tab; null while there is none (no tabs, or a choice out of the list).
  std::shared_ptr<ClassEement> SelectedElement() const;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_clamp>& t);
};
