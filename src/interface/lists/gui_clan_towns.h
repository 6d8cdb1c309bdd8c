#pragma once
// The clan towns list: one block per clan (a heading with the clan's name and town count,
// a button row per town with its soldiers, an empty row) under a title row; a tap on a
// town picks it. The army and castle-choice windows fill it and read the pick on confirm.
// Placed from the transform as screen fractions plus pixel terms, anew in every GUI pass.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_global_game;

class gui_clan_towns : public eng::Behaviour {
  ENG_COMPONENT(gui_clan_towns, eng::Behaviour)
 public:
  float font_size = 1;
  float shadow_size = 0.3f;
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 pixel_position, pixel_size;
  eng::Vector2 scrollPosition;
  bool shadow = false;
  eng::AssetRef<eng::Texture> texture, texture_select;
  std::shared_ptr<ResourcesTexture> res_texture, res_texture_select;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Color32 select_color = eng::Color32(255, 255, 255, 255);
  eng::Ref<sc_global_game> script_game;  // its map units are what the towns index
  std::vector<std::shared_ptr<ClassClan>> clan;
  int select_num = 0;   // the clan
  int select_num2 = 0;  // the town, in the clan's building list
  std::string text;     // the title, set by the holder
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Reset();
  void UpdateScroll();
  // The content height: a title row, then per clan its towns and two more rows.
  float ContentHeight(float row_height) const;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_clan_towns>& t);
};
