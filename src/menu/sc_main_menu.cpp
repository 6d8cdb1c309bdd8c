// The main menu's window stack.
#include "menu/sc_main_menu.h"

#include "engine/core/fields.h"

sc_window* sc_main_menu::ActivateWindow(EnumMenuWindow _window, int _function, bool _history) {
  if (_window == EnumMenuWindow::back) {
    if (history.size() >= 2) {
      history.pop_back();
      _window = static_cast<EnumMenuWindow>(history.back());
    } else {
      _window = EnumMenuWindow::main;
    }
  } else if (_history && _window != EnumMenuWindow::main) {
    history.push_back(static_cast<int>(_window));
  }
  window_num = _window;
  last_function = _function;
  return nullptr;
}

void sc_main_menu::Reflect(eng::TypeBuilder<sc_main_menu>& t) {
  t.Field("window_num", &sc_main_menu::window_num).Field("history", &sc_main_menu::history);
}
ENG_DEFINE_COMPONENT(sc_main_menu)
