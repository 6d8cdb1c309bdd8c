#pragma once
// A short strip of picture buttons, each with two texts, from which one entry is chosen
// (gate and tower upgrades). Placed in the frame update from the object's local position as
// screen fractions; the entry size follows the screen side across the strip, shrunk so the
// strip fits the side along it. No scrolling.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class gui_inv_list : public eng::Behaviour {
  ENG_COMPONENT(gui_inv_list, eng::Behaviour)
 public:
  enum class EnumGuiAxis { none = 0, x = 1, y = 2 };

  float font_size_0 = 1;
  float font_size_1 = 1;
  float slot_size = 0;      // entry size, fraction of the screen side across the strip
  float max_slot_size = 1;  // longest strip, fraction of the side along it
  float slot_step = 0.1f;   // entry inset, fraction of the entry size
  float shadow_size = 0.3f;
  bool shadow = false;
  bool texture_select_back = false;  // the frame behind the entry picture
  bool box = true;
  bool button_element = true;  // false: the entry buttons are drawn clear
  EnumGuiAxis axis = EnumGuiAxis::none;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  std::vector<std::shared_ptr<ClassGiuInvList>> element;
  std::shared_ptr<eng::GUIStyle> gui_style_text_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text_1;
  eng::AssetRef<eng::GuiSkin> skin;
  std::shared_ptr<ResourcesSkin> res_skin;
  int select_index = 0;
  bool select = false;  // an entry has been chosen
  eng::Vector2 temp_position;
  float temp_slot_size = 0;
  float temp_slot_step = 0;

  // Empties the entries (the same list), no choice, entry 0.
  void Reset();

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inv_list>& t);
};
