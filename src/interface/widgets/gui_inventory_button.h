#pragma once
// One equipment slot of a character: a square button showing the worn item (picture,
// condition and health bars) or an empty-slot picture, a frame when it is the holder's
// current slot and a blocked overlay when it may not be used. Placed after every update
// from the object's local position and scale as screen fractions, by its anchor; a touch
// that begins on it raises down_pressed for that frame and flips pressed, which the holder
// then overwrites with whether this is its current slot.
#include <memory>
#include <string>

#include "data/functions.h"
#include "data/records/units.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_info;

// Which screen sides the slot's size is measured in.
enum class EnumOrintationSize { none = 0, horizontal = 1, vertical = 2, hor_ver = 3 };

class gui_inventory_button : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_button, eng::Behaviour)
 public:
  eng::Ref<sc_info> script_info;  // set by the holder; without it no bars
  bool Shadow = false;
  bool draw_box = false;
  float shadow_size = 0.3f;  // pixels, not scaled with the screen
  float font_size = 0;
  float offset_scale = 1;  // picture area relative to the slot, centred
  float alpha = 1;
  float alpha_emty = 1;
  float bar_scale = 0.1f;  // bar height, fraction of the picture area
  eng::Vector2 font_position;
  EnumOrintation orintation = EnumOrintation::center;
  EnumOrintationSize orintation_size = EnumOrintationSize::none;
  eng::AssetRef<eng::Texture> texture;  // the worn item's picture
  eng::AssetRef<eng::Texture> texture_empty;
  eng::AssetRef<eng::Texture> texture_backround;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::Texture> texture_bar;
  eng::AssetRef<eng::Texture> texture_bar_back;
  std::shared_ptr<ResourcesTexture> res_texture_empty;
  std::shared_ptr<ResourcesTexture> res_texture_backround;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_blocked;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  eng::Color normalColor = eng::Color::white();
  std::shared_ptr<ClassInventoryItem> item = std::make_shared<ClassInventoryItem>();
  std::string text;
  bool pressed = false;  // the current slot; the holder writes it every frame
  bool blocked = false;
  bool down_pressed = false;  // a touch began on the slot this frame
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;
  eng::Rect rect2;  // the picture area

  void LateUpdate() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_button>& t);
};
