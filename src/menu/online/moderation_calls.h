#pragma once
// The participant record's moderation calls: the room server relays them only from the
// room's master client (the receivers check the sender too).
#include <set>
#include <string>

namespace moderation {
inline std::set<std::string> MasterOnlyCalls() {
  return {"KickNet", "BanNet", "BanMinNet", "BanForeverNet", "UnBanNet", "KillNet"};
}
}  // namespace moderation
