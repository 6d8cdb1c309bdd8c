#pragma once
// The battle's player list: every participant by team with money, kills and deaths, and the
// room's tools (spectate, bots, restart, kick everybody, kick and ban votes). `win_list` is
// the immediate-mode form over gui_player_list; the team blocks and rows below are the
// canvas form's, hosted by wn_player_list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng::UI {
class Image;
class Text;
}  // namespace eng::UI
class windows;
class gui_button2;
class gui_player_list;
class sc_player_info;
class wn_player_list;
class ui_player_element;

class win_list : public eng::Behaviour {
  ENG_COMPONENT(win_list, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  eng::Ref<gui_button2> but_back, but_log, but_spectator, but_add_bot, but_del_bot, but_restart, but_votemap,
      but_kick_all, but_vote_ban, but_vote_kick;
  eng::Ref<gui_player_list> player_list;
  eng::Ref<eng::Transform> admin_window;  // the room tools: offline or the master client only
  eng::Ref<eng::Transform> vote_buttons;

  // Called by the window manager when window 3 opens.
  void Activate();
  // Rebuilds the list widget's team entries from the battle's participant records.
  void UpdatePlayerList();

  void Update() override;
  static void Reflect(eng::TypeBuilder<win_list>& t);
};

// One team block of the canvas list; creates its rows one a frame.
class ui_team_element : public eng::Behaviour {
  ENG_COMPONENT(ui_team_element, eng::Behaviour)
 public:
  eng::Ref<wn_player_list> script_player_list;
  std::vector<eng::Ref<sc_player_info>> player_info;
  std::vector<eng::Ref<ui_player_element>> element;
  eng::Ref<eng::Transform> element_template;  // a row carrying ui_player_element
  int team = 0;                               // -1: the spectators
  int leave_count = 0;                        // not read
  std::string team_name;
  eng::Color color = eng::Color::white();
  eng::Ref<eng::UI::Text> t_name;

  ui_player_element* CreateElement();

  void Update() override;
  static void Reflect(eng::TypeBuilder<ui_team_element>& t);
};

// One participant's row of the canvas list, with the admin's actions on it.
class ui_player_element : public eng::Behaviour {
  ENG_COMPONENT(ui_player_element, eng::Behaviour)
 public:
  eng::Ref<wn_player_list> script_player_list;
  eng::Ref<sc_player_info> player_info;
  eng::Ref<eng::Transform> admin_menu;
  eng::Ref<eng::UI::Text> t_name, t_money, t_kills, t_deaths;
  eng::Ref<eng::UI::Image> i_avatar, i_platform, i_select, i_button, i_death;

  void Select();
  void Ban();
  void BanForever();
  void BanMin();
  void UnBan();
  void Kick();
  void Kill();

  void Update() override;
  static void Reflect(eng::TypeBuilder<ui_player_element>& t);
};
