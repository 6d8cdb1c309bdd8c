/*
 * Turns HOST:PORT text into an address and holds the one address in force. Server() builds it on
 * first use and returns a reference, so a change made through it is seen by later callers.
 */
#include "menu/online/server_address.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/numtext.h"

namespace online {

bool ServerAddress::Local() const { return host == "localhost" || host == "::1" || host.starts_with("127."); }

std::optional<ServerAddress> ParseServerAddress(const std::string& text) {
  ServerAddress a;
  // "box:6000" gives host box and port 6000; a bare "box" keeps the default port 5055.
  const size_t colon = text.rfind(':');
  a.host = colon == std::string::npos ? text : text.substr(0, colon);
  if (colon != std::string::npos) {
    const auto port = eng::ParseInt64(text.substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    a.port = static_cast<int>(*port);
  }
  if (a.host.empty() || a.host.find_first_of(" \t:") != std::string::npos) return std::nullopt;
  return a;
}

ServerAddress& Server() {
  static ServerAddress address = [] {
    const char* env = std::getenv("BANNERET_SERVER");
    if (!env || !*env) return ServerAddress{};
    if (auto a = ParseServerAddress(env)) return *a;
    eng::LogWarning(std::string("BANNERET_SERVER \"") + env + "\" is no HOST:PORT; the default server is used");
    return ServerAddress{};
  }();
  return address;
}

}  // namespace online
