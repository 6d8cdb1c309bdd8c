// Stand-ins until the participant, connection and interface-sound work lands.
#include "battle/game/manager/sc_game.h"
#include "engine/core/runtime.h"
#include "menu/online/sc_net_work.h"

void sc_game::AdminFalse() { admin_master_client = false; }
void sc_game::VoteFalse() {}
void sc_net_work::AddPlayer() {
  if (auto* pi = AddPlayerInfo("Player", "0", true)) (void)pi;
}
// Creates the participant's object and registers it with the game and the connection. Only a human
// becomes the local participant in both, so a second human call would replace the first.
sc_player_info* sc_net_work::AddPlayerInfo(const std::string& name, const std::string& id, bool human) {
  eng::Object* o = eng::Runtime::Get().CreateObject("PlayerInfo");
  auto* pi = o->AddComponent<sc_player_info>();
  pi->script_game = script_game;
  pi->profile_name = name;
  pi->profile_id = id;
  pi->player = pi->player_controll = human;
  // Without a game the participant is still created, but is in no list and gets no starting money.
  if (script_game) {
    script_game->all_player_info.push_back(pi);
    if (const ClassGameModInfo* m = script_game->ModInfo()) pi->money = m->start_money;
    if (human) script_game->player_info = pi;
  }
  if (human) player_info = pi;
  return pi;
}
void sc_net_work::LoadBanList() {}
// Clears the counts and choices and returns the money to the mode's start sum, or leaves it alone
// without mode info. StartRound clears only the purchase mark.
void sc_player_info::Reset() {
  chosen = buyed = false;
  kills = deaths = current_unit = current_type = current_weapon = experience = 0;
  if (const ClassGameModInfo* m = script_game ? script_game->ModInfo() : nullptr) money = m->start_money;
}
void sc_player_info::StartRound() { buyed = false; }
