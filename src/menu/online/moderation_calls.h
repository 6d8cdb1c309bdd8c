#pragma once
// The participant record's moderation calls: only the room's master client may send them
// (remote_calls::Table says so to the server; the receivers check the sender too).
#include <set>
#include <string>

namespace moderation {
inline std::set<std::string> MasterOnlyCalls() {
  return {"KickNet", "BanNet", "BanMinNet", "BanForeverNet", "UnBanNet", "KillNet"};
}
}  // namespace moderation
