#pragma once
// The menus' card grids and news list: battle maps (gui_maps) and the game modes a map
// allows (gui_mods) as scrolling grids of picture cards with name, votes, number and small
// icons, and the what's-new list (newest first: lines of text and a row of pictures that
// open their links). Placed from the transform as screen fractions plus pixel terms.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_language;
class ClassLanguage;

// The fields both card grids share (the entry list and the high-detail icon apart).
#define GUI_CARDS_FIELDS                                                                       \
  eng::Ref<sc_language> language;                                                              \
  eng::Vector2 slot_size{0.24f, 0.24f}; /* picture and text slot, fractions of C */           \
  eng::Vector2 fon_size{0.24f, 0.24f};  /* cell, fractions of C */                            \
  eng::Vector2 numb_pos, text_pos1, text_pos2; /* tenths of C inside a slot */                \
  float slot_step = 0;                         /* picture inset, in shadow units */           \
  float font_size = 1;                                                                         \
  float shadow_size = 0.3f;                                                                    \
  float scroll_height = 0; /* bar thumb height, units of (W + H) / 3 */                        \
  eng::Vector2 scale;      /* x: columns; y: rows, written every frame */                      \
  eng::Vector2 scroll_size{0.015f, 0.03f};                                                     \
  float icon_step = 1;                                                                         \
  int depth = 0;                                                                               \
  eng::Vector2 back_round_size{0.01f, 0.01f}; /* units of (W + H) / 3 */                       \
  eng::Vector2 scrollPosition;                                                                 \
  eng::Vector2 text_max_size;                                                                  \
  eng::Vector2 pixel_position, pixel_size;                                                     \
  float pixel_slot_size = 0;                                                                   \
  bool shadow = false;                                                                         \
  bool box = false;                                                                            \
  bool box_element = true;                                                                     \
  bool height_scale = false; /* C is H, not W */                                               \
  bool draw_number = false;                                                                    \
  eng::AssetRef<eng::Texture> texture, texture_select, texture_new, texture_new2, texture_horses, \
      texture_catapults, texture_team, texture_voted;                                          \
  eng::AssetRef<eng::AudioClip> sound;                                                         \
  eng::AssetRef<eng::GuiSkin> skin_0;                                                          \
  std::shared_ptr<eng::GUIStyle> gui_style_text;                                               \
  eng::Color color = eng::Color::white();                                                      \
  eng::Color color1 = eng::Color::white();                                                     \
  bool select = true;                                                                          \
  bool can_select = true;                                                                      \
  bool selected = false;                                                                       \
  int select_num = 0;                                                                          \
  eng::Vector2 temp_scroll_size;                                                               \
  eng::Rect rect;                                                                              \
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

class gui_maps : public eng::Behaviour {
  ENG_COMPONENT(gui_maps, eng::Behaviour)
 public:
  GUI_CARDS_FIELDS
  eng::AssetRef<eng::Texture> texture_HD;
  std::vector<std::shared_ptr<ClassGameMap>> map;

  void Reset();
  void Select(int _index);
  void DelleteHideMaps();
  // The selected map; none while the list is empty, so an owner never reads past it.
  std::shared_ptr<ClassGameMap> SelectedMap() const;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_maps>& t);
};

class gui_mods : public eng::Behaviour {
  ENG_COMPONENT(gui_mods, eng::Behaviour)
 public:
  GUI_CARDS_FIELDS
  std::vector<std::shared_ptr<ClassGameMod>> element;

  void Reset();
  void Select(int _index);
  void DelleteHideelements();
  // The selected mode; none while the list is empty.
  std::shared_ptr<ClassGameMod> SelectedElement() const;
  // The mode's name without a name table: the enumeration value's own name.
  static const char* ModName(EnumGameMod mod);
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_mods>& t);
};

#undef GUI_CARDS_FIELDS

class gui_list_watsnew : public eng::Behaviour {
  ENG_COMPONENT(gui_list_watsnew, eng::Behaviour)
 public:
  std::shared_ptr<ClassLanguage> text;  // the list's own texts, one list per language
  std::vector<std::shared_ptr<ClassWhatsNewElement>> element;  // oldest first
  float font_size = 1;
  float shadow_size = 0.3f;
  int scale = 3;  // pictures per row
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool shadow_image = false;
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Ref<sc_language> language;
  eng::Vector2 temp_position, temp_slot_size, temp_scroll_size, temp_size;
  float temp_slot_scale = 0;
  float temp_pos = 0;  // content height of the last drawing
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_list_watsnew>& t);
};
