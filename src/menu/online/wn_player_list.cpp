#include "menu/online/wn_player_list.h"

// Placeholder bodies; the window comes next.
void wn_player_list::Activate() {}
void wn_player_list::UpdatePlayerList() {}
void wn_player_list::SelectElement(ui_player_element*) {}
void wn_player_list::ButtonBack() {}
void wn_player_list::ButtonSpectator() {}
void wn_player_list::ButtonAddBot() {}
void wn_player_list::ButtonRemBot() {}
void wn_player_list::ButtonRestart() {}
void wn_player_list::ButtonVoteCick() {}
void wn_player_list::Update() {}
