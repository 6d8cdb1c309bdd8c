// banneret-server: the dedicated room server. One process hosts the lobby and the rooms;
// it prints a line per connect and room change and stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "engine/net/room_server.h"
#include "src/menu/online/remote_calls.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

constexpr const char* kUsage =
    "usage: banneret-server [--port N] [--max-rooms N]\n"
    "  --port N       UDP port on every interface (default 5055); 0 takes a free loopback port\n"
    "  --max-rooms N  rooms the server holds at once (default 10000)\n";

int Fail(const std::string& message) {
  std::cerr << "banneret-server: " << message << "\n" << kUsage;
  return 2;
}

// A whole number in [lo, hi], or nullopt.
std::optional<long> Number(const std::string& s, long lo, long hi) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || n < lo || n > hi) return std::nullopt;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  long port = eng::net::limits::kDefaultPort;
  eng::net::RoomServerOptions opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a != "--port" && a != "--max-rooms") return Fail("unknown flag \"" + a + "\"");
    if (i + 1 >= argc) return Fail(a + " needs a value");
    const std::string v = argv[++i];
    if (a == "--port") {
      auto n = Number(v, 0, 65535);
      if (!n) return Fail("--port takes a port number 0-65535, not \"" + v + "\"");
      port = *n;
    } else {
      auto n = Number(v, 1, 1000000);
      if (!n) return Fail("--max-rooms takes a whole number 1-1000000, not \"" + v + "\"");
      opt.max_rooms = static_cast<int>(*n);
    }
  }

  // No SA_RESTART: the wait inside Service returns at the signal.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  // A line a change; flushed at once so a supervisor's log shows it as it happens.
  opt.on_log = [](const std::string& line) { std::cout << line << std::endl; };
  opt.call_rules = remote_calls::Table();
  eng::net::RoomServer server(std::move(opt));
  if (!server.Start(static_cast<uint16_t>(port))) {
    std::cerr << "banneret-server: cannot listen on port " << port << "\n";
    return 1;
  }

  while (!g_stop) server.Service(100);
  server.Stop();
  std::cout << "stopped" << std::endl;
  return 0;
}
