#include "battle/hud/windows/win_list.h"

// Placeholder bodies; the window comes next.
void win_list::Activate() {}
void win_list::UpdatePlayerList() {}
void win_list::Update() {}
ui_player_element* ui_team_element::CreateElement() { return nullptr; }
void ui_team_element::Update() {}
void ui_player_element::Select() {}
void ui_player_element::Ban() {}
void ui_player_element::BanForever() {}
void ui_player_element::BanMin() {}
void ui_player_element::UnBan() {}
void ui_player_element::Kick() {}
void ui_player_element::Kill() {}
void ui_player_element::Update() {}
