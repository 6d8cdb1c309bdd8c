#pragma once
// The battle window manager. So far it keeps the shown window and the row a list reported;
// the battle windows come with the battle HUD.
#include "data/records/interface.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class sc_game;
class sc_net_work;
class sc_player_info;

class windows : public sc_windows {
  ENG_COMPONENT(windows, sc_windows)
 public:
  EnumWindow current_window = EnumWindow::none;
  int list_index = 0;
  bool select_list = false;  // a list reported a row; the battle windows clear it
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_network;
  eng::Ref<sc_player_info> current_player_info;  // the participant picked in the score list

  void ActivateWindow(EnumWindow window) { current_window = window; }
  // Closes the open battle window.
  void Back() { ActivateWindow(EnumWindow::none); }
  void SelectList(int _index) {
    list_index = _index;
    select_list = true;
  }
  // After the options saved the stored "fps": the frame-rate counter re-reads it.
  void SetOptFPS();

  static void Reflect(eng::TypeBuilder<windows>& t);
};
