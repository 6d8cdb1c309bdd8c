#pragma once
// The lobby window: the connection line with the players online, the player's name, room
// creation (with a notice while too many rooms stand empty), the password window of a
// locked room, and the counts over the room list that the create window reads.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/net/network.h"
#include "menu/sc_main_menu.h"

class gui_button2;
class gui_label;
class gui_mobile_label;
class sc_language;
class sc_info_simple;

class sc_menu_online : public sc_menu_activated {
  ENG_COMPONENT(sc_menu_online, sc_menu_activated)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  eng::Ref<sc_info_simple> script_info_simple;
  eng::Ref<gui_label> label_network_status;
  eng::Ref<gui_mobile_label> label_player_name;
  eng::Ref<gui_mobile_label> label_password;
  eng::Ref<gui_button2> but_create_game, but_create_game_es, but_password_back, but_password_join;
  std::vector<eng::Ref<gui_label>> label_name;  // column headers
  eng::Ref<eng::Object> password_window, emptyservers_window;
  std::vector<eng::Ref<eng::Object>> password_elements, emptyservers_elements;
  eng::Ref<eng::AudioSource> password_sound;  // a refused password
  int online_count = 0;

  void Activate();
  void MenuActivate() override { Activate(); }
  void OpenEmptyServers(bool enabled);
  void OpenPassword(bool enabled);
  // The room list's join button: a locked room asks for its password first.
  void JoinPressed(const eng::RoomInfo& room);

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_menu_online>& t);

 private:
  void FindServices();
  void CreatePressed(int close_server);
};
