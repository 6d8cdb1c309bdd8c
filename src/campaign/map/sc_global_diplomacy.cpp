// Diplomacy (stand-ins until built).
#include "campaign/map/sc_global_game.h"

void sc_global_game::DeclareWarClan() { Ran("DeclareWarClan"); }
void sc_global_game::Rebels() { Ran("Rebels"); }
void sc_global_game::Tribute() { Ran("Tribute"); }
void sc_global_game::CheckWarTime() { Ran("CheckWarTime"); }
void sc_global_game::AddPoliticalStats() { Ran("AddPoliticalStats"); }

void sc_global_game::DeclareWarSingle(int clan_0, int clan_1, bool _open_window, int _reason,
                                      const std::string& _reason_text) {
  (void)_open_window;
  (void)_reason;
  (void)_reason_text;
  Ran("DeclareWarSingle " + std::to_string(clan_0) + " " + std::to_string(clan_1));
}
