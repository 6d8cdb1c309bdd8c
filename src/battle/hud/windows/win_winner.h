#pragma once
// The round winner window: the winning team's name in its colour, the result sound, and a
// table of the five participants with the most kills drawn in screen proportions.
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

namespace eng {
class AudioSource;
class AudioClip;
class Texture;
}  // namespace eng
class windows;
class gui_label;
class sc_player_info;

class win_winner : public eng::Behaviour {
  ENG_COMPONENT(win_winner, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<gui_label> lab_team, lab_winner, lab_top_player;
  eng::AssetRef<eng::AudioClip> sound_win, sound_lose;
  eng::AssetRef<eng::Texture> texture_select, texture_player;
  eng::AssetRef<eng::Texture> icon_admin, icon_bot, icon_money, icon_kills, icon_deaths;
  std::vector<eng::AssetRef<eng::Texture>> icon_platform;
  std::vector<eng::Ref<sc_player_info>> player_info;       // the top participants, best first
  std::vector<eng::Ref<sc_player_info>> player_info_temp;  // the working copy while ranking
  bool shadow = false;
  int depth = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float icon_size = 0.3f;
  float pos_platform = 0, pos_name = 0, pos_money = 0, pos_kills = 0, pos_deaths = 0;  // fractions of W
  eng::Vector2 window_position;
  eng::Vector2 window_scale{1, 1};
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 slot_step;  // row inset, tenths of the scale unit
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<eng::GUIStyle> gui_style_text;  // no texts without it
  eng::Color color_shadow = eng::Color::black();
  eng::Color color_money = eng::Color::white(), color_kills = eng::Color::white(),
             color_deaths = eng::Color::white();
  eng::Vector2 scroll;  // not read
  // Pixel values of the above, worked out every frame.
  eng::Vector2 position, size, current_slot_size, current_slot_step;
  float current_icon_size = 0;
  float scale = 0;

  // Called by the window manager when window 4 opens.
  void Activate();
  // The five participants with the most kills into player_info.
  void AddTops();

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<win_winner>& t);
};
