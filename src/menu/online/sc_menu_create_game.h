#pragma once
// The create-game window (menu window 10): the room's name and password, whether bows are
// allowed, the player, bot, horse and catapult limits, the landscape, the weather and a
// clan for each team the map has; Play creates the room (or the offline battle).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "menu/sc_main_menu.h"

class gui_button2;
class gui_drop_down;
class gui_label;
class gui_mobile_label;
class gui_slider;
class gui_tumbler;
class sc_language;
class sc_info_simple;

class sc_menu_create_game : public sc_menu_activated {
  ENG_COMPONENT(sc_menu_create_game, sc_menu_activated)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<gui_mobile_label> label_game_name, label_password;
  eng::Ref<gui_button2> but_play;
  eng::Ref<gui_tumbler> tumbler_bows;
  eng::Ref<gui_slider> slider_maxplayers, slider_maxbots, slider_horses, slider_catapults;
  eng::Ref<gui_label> label_maxplayers, label_maxbots, label_horses, label_catapults;
  eng::Ref<gui_drop_down> drop_landscape, drop_weather;
  std::vector<eng::Ref<gui_drop_down>> drop_clan;  // one per team slot

  // The bots slider's top: 100 offline; online 50, or 10 while the listed rooms hold more
  // than 300 bots.
  static int BotsMaximum(bool online, int bots_listed);
  // The clans the current era allows in the current game mode.
  std::vector<int> AllowedClans() const;

  void Activate();
  void MenuActivate() override { Activate(); }
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_create_game>& t);

 private:
  void FindServices();
};
