#pragma once
// The canvas form of the battle settings (window 13): size, distance and the seven
// switches kept as stored settings, the player's siege engines and fire stones from the
// hand-over record; Fight saves the campaign, stores them and loads the encounter's battle.
// The map's window table names which form it shows.
#include "interface/windows/sc_window.h"

namespace eng::UI {
class Slider;
class Text;
class Toggle;
}  // namespace eng::UI

class wn_fight_settings : public sc_window {
  ENG_COMPONENT(wn_fight_settings, sc_window)
 public:
  eng::Ref<eng::UI::Slider> slider_fight_scale, slider_fight_distance;
  eng::Ref<eng::UI::Toggle> toggle_fight_time, toggle_intower, toggle_tactic, toggle_catapult, toggle_ram, toggle_tower,
      toggle_fire;
  eng::Ref<eng::UI::Text> text_fight_distance, text_catapults, text_rams, text_towers, text_stones;

  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  void Fight();
  void Back();
  static void Reflect(eng::TypeBuilder<wn_fight_settings>& t);
};
