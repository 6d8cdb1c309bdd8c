/*
 * Runs real transports against each other over loopback in a single thread, so each side gets its
 * turn only when the test calls Service on it. One test compares the time that idle turns take on
 * a large and a small listener; the other connects 300 clients to one server, then passes a
 * message to the newest peer and back. The waiting loops end at a steady-clock deadline, so a
 * stall shows up as a failed check and not as a hang.
 */
#include "engine/net/transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using eng::net::Channel;
using eng::net::Transport;
using eng::net::TransportEvent;
using Clock = std::chrono::steady_clock;

// A server's turn walks its peer slots: one made for thousands of players but serving a
// few must cost about what a small one does.
TEST(TransportTest, AnIdleServerOfManySlotsServicesAsFastAsASmallOne) {
  Transport big, small;
  ASSERT_TRUE(big.Listen("127.0.0.1", 0, 4000));
  ASSERT_TRUE(small.Listen("127.0.0.1", 0, 16));
  std::vector<TransportEvent> events;
  // Seconds taken by 200 turns of `t`. Both transports report into the same `events`, which has to
  // be empty at the end.
  const auto turns = [&](Transport& t) {
    const auto start = Clock::now();
    for (int i = 0; i < 200; ++i) {
      t.Service(0, events);
      t.Flush();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  // Side by side, so a busy machine slows both alike.
  std::vector<double> ratios;
  for (int block = 0; block < 15; ++block) {
    const double s = turns(small);
    ratios.push_back(turns(big) / s);
  }
  std::sort(ratios.begin(), ratios.end());
  // The median: 15 / 2 = 7, with seven ratios on either side, so a few blocks upset by other load
  // do not decide the result.
  EXPECT_LT(ratios[ratios.size() / 2], 3.0);
  EXPECT_TRUE(events.empty());
}

// Past the slots ENet is first shown: every connection is taken and reached.
TEST(TransportTest, AServerTakesConnectionsPastItsFirstSlots) {
  constexpr int kClients = 300;
  Transport server;
  ASSERT_TRUE(server.Listen("127.0.0.1", 0, 400));
  std::vector<std::unique_ptr<Transport>> clients;
  std::vector<bool> up(kClients, false);
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<Transport>());
    ASSERT_TRUE(clients.back()->Open());
    // The server is not serviced until the loop below, so a nonzero id here means an attempt under
    // way, not a connection.
    ASSERT_NE(clients.back()->Connect("127.0.0.1", server.port()), 0u);
  }
  std::vector<eng::net::PeerId> accepted;
  std::vector<TransportEvent> events;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  int connected = 0;
  // Both counts are needed because each end reports the connection through an event of its own.
  while ((connected < kClients || accepted.size() < size_t(kClients)) && Clock::now() < deadline) {
    events.clear();
    server.Service(0, events);
    for (const auto& e : events)
      if (e.kind == TransportEvent::Kind::Connect) accepted.push_back(e.peer);
    for (int i = 0; i < kClients; ++i) {
      events.clear();
      clients[i]->Service(0, events);
      for (const auto& e : events)
        if (e.kind == TransportEvent::Kind::Connect && !up[i]) {
          up[i] = true;
          ++connected;
        }
    }
  }
  ASSERT_EQ(connected, kClients);
  ASSERT_EQ(accepted.size(), size_t(kClients));
  EXPECT_EQ(server.peerCount(), size_t(kClients));

  // The last one taken hears the server, and the server hears it.
  const std::vector<uint8_t> hello = {1, 2, 3};
  ASSERT_TRUE(server.Send(accepted.back(), Channel::Reliable, hello));
  server.Flush();
  bool heard = false, answered = false;
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (!(heard && answered) && Clock::now() < until) {
    for (auto& c : clients) {
      events.clear();
      c->Service(0, events);
      for (const auto& e : events)
        if (e.kind == TransportEvent::Kind::Receive && e.bytes == hello && !heard) {
          heard = true;
          c->Send(e.peer, Channel::Reliable, hello);
          c->Flush();
        }
    }
    events.clear();
    server.Service(0, events);
    for (const auto& e : events)
      if (e.kind == TransportEvent::Kind::Receive && e.peer == accepted.back() && e.bytes == hello) answered = true;
  }
  EXPECT_TRUE(heard);
  EXPECT_TRUE(answered);
}

}  // namespace
