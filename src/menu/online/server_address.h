#pragma once
// Where the room server is: this machine's port 5055 unless the BANNERET_SERVER variable or
// the --server flag ("HOST:PORT" or "HOST") says otherwise.
#include <optional>
#include <string>

namespace online {

struct ServerAddress {
  std::string host = "127.0.0.1";
  int port = 5055;
  // A server on this machine needs no internet to be reached.
  bool Local() const;
};

// Null when the text is no address (an empty host, a port outside 1..65535).
std::optional<ServerAddress> ParseServerAddress(const std::string& text);
// The address in force; the first call reads BANNERET_SERVER (a bad value is logged and the
// default kept).
ServerAddress& Server();

}  // namespace online
