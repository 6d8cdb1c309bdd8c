#pragma once
// The main menu's window manager. So far it keeps the shown window and the history; the
// menu windows themselves come with the main menu.
#include <vector>

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"


// Menu window ids; -1 goes back.
enum class EnumMenuWindow { back = -1, main = 0 };

class sc_main_menu : public sc_windows {
  ENG_COMPONENT(sc_main_menu, sc_windows)
 public:
  EnumMenuWindow window_num = EnumMenuWindow::main;
  std::vector<int> history;  // shown windows other than 0, oldest first
  int last_function = 0;     // the function the last shown window was asked for

  // Shows another window (back: the one before the last in the history, else 0). Returns
  // the shown window, none while the menu windows are not built.
  sc_window* ActivateWindow(EnumMenuWindow _window, int _function, bool _history);

  static void Reflect(eng::TypeBuilder<sc_main_menu>& t);
};
