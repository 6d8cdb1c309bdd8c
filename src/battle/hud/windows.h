#pragma once
// The battle window manager. So far it keeps the shown window and the row a list reported;
// the battle windows come with the battle HUD.
#include "data/records/interface.h"
#include "engine/core/object.h"
#include "interface/sc_window.h"

class windows : public sc_windows {
  ENG_COMPONENT(windows, sc_windows)
 public:
  EnumWindow current_window = EnumWindow::none;
  int list_index = 0;
  bool select_list = false;  // a list reported a row; the battle windows clear it

  void ActivateWindow(EnumWindow window) { current_window = window; }
  // Closes the open battle window.
  void Back() { ActivateWindow(EnumWindow::none); }
  void SelectList(int _index) {
    list_index = _index;
    select_list = true;
  }

  static void Reflect(eng::TypeBuilder<windows>& t);
};
