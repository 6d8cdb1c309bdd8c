#pragma once
// The canvas player list window: one team block per battle team plus the spectators, the
// room tools for the master client, and the kick vote.
#include <vector>

#include "engine/canvas/graphics.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "interface/windows/sc_window.h"

class ui_team_element;
class ui_player_element;

class wn_player_list : public sc_window {
  ENG_COMPONENT(wn_player_list, sc_window)
 public:
  eng::Ref<eng::Transform> team_template;  // one team block carrying ui_team_element
  eng::Ref<eng::Transform> parent;         // holds the team blocks
  eng::Ref<eng::Transform> admin_window;   // add bot, remove bot, restart
  eng::Ref<eng::Transform> vote_buttons;
  eng::UI::SpriteRef img_admin, img_bot;
  std::vector<eng::UI::SpriteRef> img_platform;  // by platform number
  eng::Ref<eng::UI::Text> t_spectator;
  std::vector<eng::Ref<ui_team_element>> element_team;  // the last one built holds the spectators
  eng::Ref<ui_player_element> select_element;
  eng::Color color_select = eng::Color::white();

  void Activate() override;
  void UpdatePlayerList();
  void SelectElement(ui_player_element* row);
  void ButtonBack();
  void ButtonSpectator();
  void ButtonAddBot();
  void ButtonRemBot();
  void ButtonRestart();
  void ButtonVoteCick();

  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_player_list>& t);
};
