#pragma once
// The main menu's windows: templates under menu/windows/, one per window id, that the menu
// controller instances under its canvas on first use, and the parts of the menu scene that
// sit beside them (the main panel is also in the scene, shown at start).
#include <string>

#include "assets.h"

namespace assets::menu {

inline const std::string kWindows = "menu/windows/";
// Window ids with a template, in id order (22 ids; 16 and 19 have none).
constexpr int kWindowCount = 22;
// The template path of window `id`, or "" for none.
std::string WindowTemplate(int id);

// The main panel (window 0): its buttons, the player's name and avatar.
Obj MainPanel();

// The templates this generator owns (menu_windows_core.cpp).
bool WriteCoreWindows(const Context& c);

}  // namespace assets::menu
