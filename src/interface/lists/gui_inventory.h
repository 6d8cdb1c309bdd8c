#pragma once
// The scrolled grids of item slots: gui_inventory shows inventory items (picture, condition
// and health bars, marks, price) priced by the campaign database and reports a touched slot
// to the window manager; gui_inventory_custom shows records that bring their own picture, bar
// and texts (a unit's skills). Both compute their rectangle from the object's local position
// and scale as screen fractions plus pixel terms, anew in every GUI pass, and drag-scroll
// vertically in the frame step against the last pass's rectangle.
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
class sc_windows;
class sc_global_build;

class gui_inventory : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory, eng::Behaviour)
 public:
  using Item = std::shared_ptr<ClassInventoryItem>;

  int index = 0;  // the manager's selection list a choice goes to, 0 or 1
  float slot_size = 1;  // slot width, fraction of W
  float slot_step = 0;  // picture inset, shadow units
  float font_size = 1;
  float font_size_nums = 1;
  float shadow_size = 0.3f;
  float bar_scale = 0.1f;  // bar height, fraction of the slot width
  float border = 5;        // bar and price-marker inset, pixels
  int depth = 0;
  eng::Vector2 scale;  // x: columns, y: rows
  eng::Vector2 scroll_size{0.15f, 0.3f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 scrollPosition;
  bool scroll_hor = false;
  bool scroll_ver = false;
  bool shadow = false;
  bool draw_texture = true;
  bool draw_nums = false;
  bool draw_price = true;
  bool draw_health_bar = true;
  bool draw_condition_bar = true;
  bool select = true;
  bool selected = false;  // a slot was chosen; the holder lowers it
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  eng::AssetRef<eng::Texture> texture_not_sell;
  eng::AssetRef<eng::Texture> texture_new;
  eng::AssetRef<eng::Texture> texture_new_fon;
  eng::AssetRef<eng::Texture> texture_dellete;
  eng::AssetRef<eng::Texture> texture_bar;
  eng::AssetRef<eng::Texture> texture_bar_back;
  eng::AssetRef<eng::Texture> texture_price_high;
  eng::AssetRef<eng::Texture> texture_price_middle;
  eng::AssetRef<eng::Texture> texture_price_low;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_not_sell;
  std::shared_ptr<ResourcesTexture> res_texture_new;
  std::shared_ptr<ResourcesTexture> res_texture_fon;
  std::shared_ptr<ResourcesTexture> res_texture_dellete;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;   // prices
  std::shared_ptr<eng::GUIStyle> gui_style_text2;  // slot numbers
  eng::Color color_new{0, 0, 0, 0};
  eng::Color color_item_condition{0, 0, 0, 0};
  eng::Color color_item_health{0, 0, 0, 0};
  eng::Color color_skill_factor{0, 0, 0, 0};
  eng::Ref<sc_info> script_info;  // found at creation
  eng::Ref<sc_windows> script_windows;
  std::shared_ptr<ClassGlobalUnit> unit;  // whose skills the slots are checked against
  HeldList<Item> objects = NewHeldList<Item>();  // slot k shows element k
  Item select_object;
  int select_num = 0;
  int not_sell_index = 0;  // slots below it carry the locked mark
  int inventory_max = 0;   // slots that carry a number
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  eng::Rect rect_slot;
  eng::Rect rect_price;
  float border_scale = 0;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // A new empty list, slot 0 and the top; the choice flag and item stay.
  void Reset();
  // Shows the holder's own list (its later changes show) and prices it at `build` (none, or a
  // building that no longer exists: condition and health alone).
  void SetObjects(const HeldList<Item>& items, const eng::Ref<sc_global_build>& build, bool buy);
  // Capacity: at least the item count; rows to hold it.
  void ReScale(int n);
  void CalculatePrice(const eng::Ref<sc_global_build>& build, bool buy);
  // Empties the held list and puts in one new item (condition and health 100) per object
  // index, priced as bought.
  void SetObjectsArray(const std::vector<int>& indexes);
  // Both do nothing on an empty list; the slot is clamped into it.
  void SelectCurrentObject(bool raise);
  void SelectObject(int slot, bool raise);
  // Tells the manager the current choice again.
  void SelectObject();
  void ResetSelectObject();
  // Highest price first; equal prices keep their order, unpriced items go last. The list
  // handed to SetObjects is left empty.
  void Sort();
  // The held list (a new one when none is held).
  std::vector<Item>& Held();
  // The column count slots are laid in: scale.x, at least one.
  float Columns() const;

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory>& t);

 private:
  void DrawSlot(int k, const eng::Rect& slot, bool clicked, const eng::AssetRef<eng::Texture>& frame);
  gui_placement::DragGuard drag_;
};

class gui_inventory_custom : public eng::Behaviour {
  ENG_COMPONENT(gui_inventory_custom, eng::Behaviour)
 public:
  float slot_size = 1;
  float slot_step = 0;
  float bar_scale = 0.1f;
  float border = 5;
  int depth = 0;
  eng::Vector2 scale;
  eng::Vector2 scroll_size{0.15f, 0.3f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position;
  eng::Vector2 pixel_size;
  eng::Vector2 scrollPosition;
  bool scroll_hor = false;
  bool scroll_ver = false;
  bool draw_texture = true;
  bool draw_nums = false;
  bool select = true;
  bool selected = false;
  bool draw_bar = false;
  bool draw_text_0 = false;
  bool draw_info = false;  // the chosen record's info shows for 3 seconds
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<ResourcesTexture> res_texture_select;
  eng::AssetRef<eng::Texture> texture_bar;
  eng::AssetRef<eng::Texture> texture_bar_back;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  eng::Color color_bar = eng::Color::white();  // for records whose own colour is white
  eng::Color color_bar_back = eng::Color::black();
  eng::Color color_text_0 = eng::Color::white();
  std::shared_ptr<ClassTextParams> params_num;
  std::shared_ptr<ClassTextParams> params_info;
  std::shared_ptr<ClassTextParams> params_text_0;
  std::vector<std::shared_ptr<ClassICObject>> objects;
  int select_index = 0;
  int select_object = 0;  // index of the chosen record
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  eng::Rect rect_slot;
  eng::Rect rect_info;
  float border_scale = 0;
  float temp_scale_simple = 0;
  float timer_info = 0;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void SetObjects(const std::vector<std::shared_ptr<ClassICObject>>& records);
  void ReScale(int n);
  float Columns() const;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_inventory_custom>& t);

 private:
  gui_placement::DragGuard drag_;
};
