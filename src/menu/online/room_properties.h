#pragma once
// The room's custom properties, written once by the host and read by the lobby and by a
// joining client. A room's properties come from another machine: every value is checked
// against this build's lists before a join uses it.
#include <string>
#include <vector>

#include "engine/net/network.h"

class sc_info_simple;

namespace room_properties {

// Bots a room may carry; more is not a room of this game.
constexpr int kMaxBots = 100;

// What a listed room's properties say, checked against this build's lists.
struct RoomFacts {
  bool known = true;  // every value fits this build's lists
  int map = 0, mod = 0, game_mod = 0, bots = 0;
  int horses = 0, catapults = 0;
  bool bows = true;
  std::vector<int> clans;  // team clans above 0, in slot order
  std::string fault;       // the first value that did not fit
};

// Reads "l", "m", "gm", "b", "i" and "c0".."c<slots-1>". A missing key reads as 0 (an "i"
// as no horses, no catapults and bows); a value of the wrong kind or outside the lists
// makes the room unknown.
RoomFacts Read(const eng::NetworkProperties& properties, const sc_info_simple* lists, size_t clan_slots);

// "h|c|True|0|0|0": the host's limits text.
std::string Limits(int horses, int catapults, bool bows);

// The listed properties of a new room, in the order they are written; the password is not
// among them (it goes to the server with the creation and the join).
std::vector<std::string> ListedKeys();

}  // namespace room_properties
