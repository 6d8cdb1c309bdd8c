#include "battle/hud/windows/win_menu.h"

// Placeholder bodies; the window comes next.
void win_menu::Update() {}
void win_help_aply::Activate(const std::string&, int) {}
void win_help_aply::Update() {}
void win_helpbox::Activate(int) {}
void win_helpbox::Update() {}
