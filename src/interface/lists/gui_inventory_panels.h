#pragma once
// Grids of picture tiles that windows fill with goods, workers, flags, colours or mods, and
// from which the player picks one: gui_inventory_hard (two pictures, a price, two texts and
// an optional extra button after the last tile), gui_inventory_simple (a picture, a price and
// a text) and gui_inventory_simple1 (anchored, scrolled only by its bars). Placed as screen
// fractions in every GUI pass; the dragged ones scroll in the frame step against the last
// pass's rectangle. Sort and Sort2 order the tiles by price with the capped selection sort.
#include <memory>
#include <vector>

#include "data/functions.h"
#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "interface/widgets/gui_placement.h"

class sc_info;

class gui_inventory_hard : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_hard, eng::Behaviour)
 public:
  // The axis lengths (c, d) sizes count in: (W, H), (W, W) or (H, H).
  enum class EnumAxis { none = 0, width = 1, height = 2 };

  int index = 0;
  eng::Vector2 slot_size{0.24f, 0.24f};  // picture slot, in the second axis length
  eng::Vector2 fon_size{0.24f, 0.24f};   // tile, in the two axis lengths
  eng::Vector2 price_pos, text_pos1, text_pos2;  // tenths of the axis lengths
  float slot_step = 0;  // picture margin, shadow units
  float font_size = 1;
  float font_size_price = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;  // vertical thumb height, in Scale()
  eng::Vector2 scale;       // x: columns, y: rows
  int depth = 0;
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  eng::Vector2 text_max_size;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  bool shadow = false;
  bool select = true;
  bool box = false;
  bool box_element = true;  // tile buttons visible
  bool image_color = false;
  EnumAxis axis = EnumAxis::none;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::Texture> texture_button;  // the extra button
  std::shared_ptr<ResourcesTexture> res_texture;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_button;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color color = eng::Color::white();   // price
  eng::Color color1 = eng::Color::white();  // text_0
  eng::Color color2 = eng::Color::white();  // text_1
  std::vector<std::shared_ptr<ClassISObjectHard>> objects;
  bool button_pressed = false;  // the extra button, until the next frame step
  bool selected = false;
  int select_num = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void Sort();   // highest price first
  void Sort2();  // lowest price first

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_hard>& t);

 private:
  gui_placement::DragGuard drag_;
};

class gui_inventory_simple : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_simple, eng::Behaviour)
 public:
  int index = 0;
  eng::Vector2 slot_size{0.24f, 0.24f};  // both sides in W
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 scale;
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool select_box = false;  // a plain box marks the pick when there is no mark texture
  bool select = false;      // a tile was picked
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;   // price
  std::shared_ptr<eng::GUIStyle> gui_style_text1;  // text_0
  eng::Ref<sc_info> script_info;
  std::vector<std::shared_ptr<ClassISObject>> objects;
  int select_num = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void Sort();
  void Sort2();

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_simple>& t);

 private:
  gui_placement::DragGuard drag_;
};

class gui_inventory_simple1 : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_simple1, eng::Behaviour)
 public:
  EnumOrintation orintation = EnumOrintation::top_left;
  int index = 0;
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 fon_size{0.24f, 0.24f};
  eng::Vector2 price_pos, text_pos1, text_pos2;
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;
  eng::Vector2 scale;
  float scroll_size = 0.1f;  // bar thickness, in Scale()
  int depth = 0;
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 text_max_size;
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool select = true;
  bool box = false;
  bool box_element = true;
  bool image_color = false;
  bool height_scale = false;      // lengths count in H instead of W
  bool slots_orintation = false;  // anchor the tiles rather than the widget's area
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<ResourcesTexture> res_texture;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color color = eng::Color::white();
  eng::Color color1 = eng::Color::white();
  eng::Color color2 = eng::Color::white();
  std::vector<std::shared_ptr<ClassISObject>> objects;
  bool selected = false;
  int select_num = 0;
  eng::Vector2 size;
  eng::Vector2 center_pos;  // the anchor of the last pass

  void Reset();
  void Sort();
  void Sort2();

  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_simple1>& t);
};
