#pragma once
// The custom battle settings window (menu window 21), opened after the map for any game
// type but a quick battle: battle size, distance and catapults, timed start, which side
// holds the castle, siege engines, fire stones, landscape and weather. Opening reads the
// stored settings; Play stores them, switches the game mode to a custom battle and starts
// the chosen map's battle through the loading scene.
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

namespace eng::UI {
class Text;
class Slider;
class Toggle;
class Dropdown;
}  // namespace eng::UI

class wn_cb_settings : public sc_window {
  ENG_COMPONENT(wn_cb_settings, sc_window)
 public:
  eng::Ref<eng::UI::Text> txt_caption;
  eng::Ref<eng::UI::Text> txt_back;
  eng::Ref<eng::UI::Text> txt_play;
  eng::Ref<eng::UI::Slider> slider_fight_scale;     // "fight_scale"
  eng::Ref<eng::UI::Slider> slider_fight_distance;  // "fight_dis", 0 near .. 2 far
  eng::Ref<eng::UI::Slider> slider_catapults;       // "fight_catapults" and the menu's max_catapults
  eng::Ref<eng::UI::Dropdown> dropdown_landscape;   // 0 random, k: landscape k - 1
  eng::Ref<eng::UI::Dropdown> dropdown_weather;     // 0 random, 1 sunny, 2 precipitation
  eng::Ref<eng::UI::Toggle> toggle_fight_time;      // "fight_time"
  eng::Ref<eng::UI::Toggle> dropdown_intower;       // "in_tower_active"
  eng::Ref<eng::UI::Toggle> dropdown_tactic_team;   // on: "tactic_team" 0, the player's side defends
  eng::Ref<eng::UI::Toggle> dropdown_ram;           // "rams_active"
  eng::Ref<eng::UI::Toggle> dropdown_tower;         // "towers_active"
  eng::Ref<eng::UI::Toggle> dropdown_fire;          // "fire_stone_active"
  eng::Ref<eng::UI::Text> text_fight_distance;      // "Battle distance - Far"

  using sc_window::Activate;
  void Activate() override;
  void Play();
  void Back();
  // The distance caption of the slider's whole value.
  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_cb_settings>& t);
};
