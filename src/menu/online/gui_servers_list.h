#pragma once
// The lobby's room list: one row per listed room of our version with its number, maker's
// mark, name, map, era, game mode, players and bots, and an action decided by the room's
// online version against ours (join, update, or "Old version"). Placed from the transform
// as screen fractions plus pixel terms; drags scroll it.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"
#include "engine/net/network.h"

class sc_language;
class sc_info_simple;
class sc_main_menu;
class sc_menu_online;

class gui_servers_list : public eng::Behaviour {
  ENG_COMPONENT(gui_servers_list, eng::Behaviour)
 public:
  enum class Action { join, update, old_version };

  eng::Ref<sc_language> script_language;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_menu_online> script_online;
  eng::AssetRef<eng::Texture> texture, texture_select, icon_admin, icon_lock;
  eng::AssetRef<eng::GuiSkin> skin;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  bool shadow = true;
  bool draw_logo = false;  // every room as a maker's
  int depth = 0;
  bool selected = false;
  int select_index = 0;
  float font_size = 1, shadow_size = 0.3f, icon_size = 0.3f, button_size = 0.3f;
  float pos_admin = 0, pos_index = 0, pos_name = 0, pos_map = 0, pos_mod = 0, pos_game_mod = 0, pos_players = 0,
        pos_bots = 0, pos_button = 0;
  eng::Vector2 slot_size{0.1f, 0.1f}, scroll_size{0.1f, 0.1f}, slot_step, pixel_position, pixel_size;
  std::string text_plus;
  std::string store_link;  // configuration: the game's store entry the update button opens
  eng::Color color_shadow = eng::Color::black(), color_name = eng::Color::white(), color_map = eng::Color::white(),
             color_mod = eng::Color::white(), color_game_mod = eng::Color::white(),
             color_players = eng::Color::white(), color_bots = eng::Color::white(),
             color_button = eng::Color::white();
  // Computed every frame.
  eng::Vector2 position, size, scroll_position, current_scroll_size, current_slot_size, current_slot_step;
  float scale = 0, current_icon_size = 0, current_button_size = 0;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // A maker's room is green; the others white and grey by turns.
  static eng::Color RowColor(int index, bool maker);
  // The room's version higher: update; lower: old version; equal: join.
  static Action ActionFor(float room_version, float our_version);
  // The room's float "v" (0 when it has none).
  static float RoomVersion(const eng::RoomInfo& room);
  // The cells of a row as shown: map, era and game mode ("unknown" outside this build's
  // lists), players and bots.
  struct Cells {
    std::string index, name, map, mod, game_mod, players, bots;
  };
  Cells CellsOf(const eng::RoomInfo& room, int index) const;

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_servers_list>& t);

 private:
  void FindServices();
  void DrawRoom(const eng::RoomInfo& room, int i, float W);
};
