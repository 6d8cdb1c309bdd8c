#pragma once
// A room server running in its own thread for one test, restarted with other options on
// demand, and loopback addresses for its clients, one each (bans hold addresses).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/room_server.h"

namespace test {

class RoomServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartServer({}); }
  void TearDown() override {
    if (server) server->Stop();
  }

  void StartServer(eng::net::RoomServerOptions options) {
    if (server) server->Stop();
    server = std::make_unique<eng::net::RoomServer>(std::move(options));
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
  }

  std::string NextAddress() { return "127.0.0." + std::to_string(2 + next_address_++ % 250); }

  std::unique_ptr<eng::net::RoomServer> server;

 private:
  int next_address_ = 0;
};

}  // namespace test
