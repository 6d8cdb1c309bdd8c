// The room server under one abusive client: what it keeps is bounded, heavy joins and
// floods do not hold up the other rooms, the lobby's traffic does not grow with creations
// times watchers, bans hold what a client cannot choose, and ENet itself refuses what is
// over the protocol's bound. Raw clients over loopback, each from its own address.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/room_server.h"
#include "server_fixture.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using test::NetTestClient;
using Client = std::unique_ptr<NetTestClient>;
using Clock = std::chrono::steady_clock;

class ServerAbuseTest : public test::RoomServerFixture {
 protected:
  Client Connect(const std::string& nick, const std::string& address = {}, const std::string& token = {},
                 const std::string& user_id = {}) {
    auto c = std::make_unique<NetTestClient>();
    c->SetLocalAddress(address.empty() ? NextAddress() : address);
    c->SetToken(token);
    EXPECT_TRUE(c->ConnectAndHello(server->port(), nick, user_id.empty() ? "id-" + nick : user_id)) << nick;
    return c;
  }
  Client Host(const std::string& room, const std::string& nick) {
    Client c = Connect(nick);
    CreateRoom m;
    m.name = room;
    EXPECT_TRUE(c->Create(m)) << room;
    return c;
  }
  Client Joiner(const std::string& room, const std::string& nick) {
    Client c = Connect(nick);
    EXPECT_TRUE(c->Join(room)) << nick;
    return c;
  }
  // `count` objects of `views` views each, made by `c` (actor `actor`); their first view ids.
  static std::vector<int32_t> Make(NetTestClient& c, int32_t actor, int count, int views, bool room_object = false) {
    for (int i = 0; i < count; ++i)
      c.Send(Instantiate{"units/u", {}, {}, room_object, static_cast<uint8_t>(views)});
    std::vector<int32_t> firsts;
    while (static_cast<int>(firsts.size()) < count) {
      auto made = c.WaitFor<Instantiated>([&](const Instantiated& i) { return i.sender == actor; });
      if (!made) break;
      firsts.push_back(made->object.views.front().view_id);
    }
    return firsts;
  }
  // One call from `from` to `to`, sent and received: how long it took.
  // The sender is serviced while it waits, as a game client is every frame: a datagram the
  // flood pushed out of the server's receive buffer is sent again, and the reliable pings
  // after it are not held back behind it.
  static double PingMs(NetTestClient& from, NetTestClient& to, int32_t to_actor, int n) {
    const auto start = Clock::now();
    from.Send(Rpc{0, 1, RpcTarget::Player, to_actor, "Ping", {n}});
    const auto deadline = start + std::chrono::milliseconds(NetTestClient::kWaitMs);
    while (Clock::now() < deadline) {
      if (to.WaitFor<Rpc>([&](const Rpc& r) { return r.args.size() == 1 && r.args[0] == WireValue(n); }, 5))
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      from.Pump(0);
    }
    return 1e9;
  }

};

std::vector<WireValue> Ints(int n, int base) {
  std::vector<WireValue> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)].emplace<int>(base + i);
  return v;
}

TEST_F(ServerAbuseTest, StreamValuesOverABudgetAreRelayedNotKeptAndGoWithTheirSender) {
  RoomServerOptions o;
  o.kept_stream_bytes_per_client = 20 * 1024;
  o.kept_stream_bytes_per_room = 30 * 1024;
  StartServer(o);
  Client ann = Host("Heavy", "Ann");
  Client bob = Joiner("Heavy", "Bob");
  ASSERT_TRUE(ann->Wait<PlayerJoined>());
  // 100 views of 48 values each: about 34 KiB as kept, over Bob's budget.
  const std::vector<int32_t> bobs = Make(*bob, 2, 100, 1);
  ASSERT_EQ(bobs.size(), 100u);
  Stream tick;
  for (int32_t id : bobs) tick.entries.push_back({id, Ints(48, id)});
  bob->Send(tick);
  auto relayed = ann->WaitFor<Stream>([](const Stream& s) { return s.entries.size() == 100; });
  ASSERT_TRUE(relayed) << "every entry is relayed, kept or not";

  const uint64_t kept = server->counters().kept_stream_bytes;
  EXPECT_GT(kept, 10u * 1024);
  EXPECT_LE(kept, o.kept_stream_bytes_per_client);
  EXPECT_GT(server->counters().stream_values_not_kept, 0u);

  // The master's room objects fill the room's budget, not beyond.
  const std::vector<int32_t> rooms = Make(*ann, 1, 100, 1, true);
  Stream room_tick;
  for (int32_t id : rooms) room_tick.entries.push_back({id, Ints(48, id)});
  ann->Send(room_tick);
  ASSERT_TRUE(bob->WaitFor<Stream>([](const Stream& s) { return s.entries.size() == 100; }));
  EXPECT_LE(server->counters().kept_stream_bytes, o.kept_stream_bytes_per_room);

  // A late joiner gets the kept values whole and no values for the rest.
  Client cid = Connect("Cid");
  auto joined = cid->Join("Heavy");
  ASSERT_TRUE(joined);
  size_t with_values = 0;
  for (const auto& obj : joined->objects)
    for (const auto& v : obj.views)
      if (v.has_stream) {
        ++with_values;
        EXPECT_EQ(v.values, Ints(48, v.view_id));
      }
  EXPECT_GT(with_values, 50u);
  EXPECT_LT(with_values, 200u) << "values over the budgets are not kept";

  // Leaving frees what the leaver's objects kept, and the last one out frees the rest.
  const uint64_t before = server->counters().kept_stream_bytes;
  bob->Close();
  ASSERT_TRUE(ann->Wait<PlayerLeft>());
  EXPECT_LT(server->counters().kept_stream_bytes, before);
  ann->Close();
  cid->Close();
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (server->roomCount() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server->roomCount(), 0);
  EXPECT_EQ(server->counters().kept_stream_bytes, 0u);
}

TEST_F(ServerAbuseTest, AHeavyRoomsJoinGoesInPiecesWholeAndDoesNotHoldUpAnotherRoom) {
  RoomServerOptions o;
  o.kept_stream_bytes_per_client = o.kept_stream_bytes_per_room = 64 * 1024 * 1024;
  o.streams_per_second = o.stream_burst = 100000;  // the filling below resends what was lost
  StartServer(o);
  // 1024 objects of 16 views, every view with 48 values: about 4 MiB of snapshot.
  constexpr int kObjects = 1024, kViews = 16;
  Client heavy = Host("Heavy", "Hal");
  const std::vector<int32_t> firsts = Make(*heavy, 1, kObjects, kViews);
  ASSERT_EQ(firsts.size(), static_cast<size_t>(kObjects));
  std::vector<Stream> packets(1);
  for (int32_t first : firsts)
    for (int v = 0; v < kViews; ++v) {
      if (packets.back().entries.size() == 200) packets.emplace_back();
      packets.back().entries.push_back({first + v, Ints(48, first + v)});
    }
  // Streams are unreliable: sent again until every view's values are kept.
  const uint64_t want = uint64_t(kObjects) * kViews * (EncodeValues(Ints(48, 0)).size() + limits::kKeptEntryOverhead);
  const auto filled = Clock::now() + std::chrono::seconds(20);
  while (server->counters().kept_stream_bytes < want && Clock::now() < filled)
    for (const Stream& p : packets) {
      heavy->Send(p);
      heavy->Pump(1);
    }
  ASSERT_GE(server->counters().kept_stream_bytes, want) << "the heavy room's values were not all kept";
  // Whatever was resent is handled before the measuring starts.
  heavy->Send(SetPlayerProperties{1, {{"filled", true}}});
  ASSERT_TRUE(heavy->Wait<PlayerPropertiesChanged>(10000));

  Client cid = Host("Calm", "Cid");
  Client dan = Joiner("Calm", "Dan");
  for (int i = 0; i < 5; ++i) PingMs(*cid, *dan, 2, -1 - i);  // warm
  server->counters().longest_turn_us = 0;

  // The joiner takes its snapshot on a thread of its own, so its reading does not slow the
  // calm room's pings, which are measured all the while.
  std::atomic<bool> done{false};
  size_t objects = 0, values = 0, pieces = 0, largest = 0;
  bool whole = false;
  Client eve = Connect("Eve");
  std::thread joiner([&] {
    eve->Send(JoinRoom{"Heavy", ""});
    auto joined = eve->Wait<Joined>(10000);
    if (joined) {
      auto count = [&](const std::vector<ObjectInfo>& list) {
        for (const auto& obj : list) {
          ++objects;
          for (const auto& v : obj.views) values += v.has_stream && v.values == Ints(48, v.view_id);
        }
      };
      count(joined->objects);
      largest = Encode(*joined)->size();
      for (bool more = joined->more; more;) {
        auto part = eve->Wait<JoinPart>(10000);
        if (!part) break;
        ++pieces;
        largest = std::max(largest, Encode(*part)->size());
        count(part->objects);
        more = !part->last;
        whole = part->last;
      }
    }
    done = true;
  });
  double worst = 0;
  int n = 0;
  while (!done) worst = std::max(worst, PingMs(*cid, *dan, 2, n++));
  joiner.join();

  EXPECT_TRUE(whole);
  EXPECT_EQ(objects, static_cast<size_t>(kObjects));
  EXPECT_EQ(values, static_cast<size_t>(kObjects) * kViews) << "every view's values came";
  EXPECT_GT(pieces, 5u);
  EXPECT_LT(largest, 2 * limits::kJoinPieceBytes);
  EXPECT_GT(n, 3) << "pings went on during the join";
  // No turn of the server waited on the join: the piece sender holds one for 2 ms, the join
  // itself takes its snapshot by reference. (A whole snapshot in one turn took hundreds; a
  // ping's own time also holds the kernel's and ENet's, which a loaded host stretches.)
  EXPECT_LT(server->counters().longest_turn_us.load(), 40000u);
  RecordProperty("worst_ping_ms", std::to_string(worst));
}

TEST_F(ServerAbuseTest, AJoinFloodIsCutOffWhileOtherRoomsAndNewcomersAreServed) {
  Client ann = Host("Calm", "Ann");
  Client bob = Joiner("Calm", "Bob");
  constexpr int kFlooders = 16;
  std::vector<Client> flooders;
  for (int i = 0; i < kFlooders; ++i) flooders.push_back(Connect("F" + std::to_string(i)));
  // Each far over what any player does: 40 rooms made and left at once.
  for (int i = 0; i < kFlooders; ++i)
    for (int k = 0; k < 40; ++k) {
      CreateRoom m;
      m.name = "Flood" + std::to_string(i);
      flooders[i]->Send(m);
      flooders[i]->Send(LeaveRoom{});
    }
  double worst = 0;
  for (int k = 0; k < 20; ++k) {
    worst = std::max(worst, PingMs(*ann, *bob, 2, k));
    for (auto& f : flooders) f->Pump(0);
  }
  Client newcomer = Connect("New");
  EXPECT_TRUE(newcomer->connected()) << "a new client logs in during the flood";
  for (auto& f : flooders) EXPECT_EQ(f->WaitDisconnected(), DisconnectReason::RateLimited);
  EXPECT_LT(worst, 500) << "the calm room waited on the flood";
  EXPECT_TRUE(ann->connected() && bob->connected());
  EXPECT_EQ(ann->undecodable() + bob->undecodable(), 0);
  EXPECT_EQ(server->counters().rate_limited, static_cast<uint64_t>(kFlooders));
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (server->roomCount() != 1 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server->roomCount(), 1);
  // A player's pace of room changes is well inside the bucket.
  Client player = Connect("Player");
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(player->Join("Calm")) << k;
    player->Send(LeaveRoom{});
    ASSERT_TRUE(player->Wait<RoomList>());
  }
  EXPECT_TRUE(player->connected());
}

TEST_F(ServerAbuseTest, TheLobbyGetsAFewCoalescedChangesASecondNotOneACreation) {
  constexpr int kWatchers = 8, kRooms = 120;
  std::vector<Client> watchers;
  for (int i = 0; i < kWatchers; ++i) watchers.push_back(Connect("W" + std::to_string(i)));
  std::vector<Client> hosts;
  for (int i = 0; i < kRooms; ++i) hosts.push_back(Connect("H" + std::to_string(i)));
  const auto start = Clock::now();
  for (int i = 0; i < kRooms; ++i) {
    CreateRoom m;
    m.name = "Room" + std::to_string(i);
    m.max_players = 8;
    hosts[i]->Send(m);
  }
  // Each watcher's picture, from what it is sent.
  std::vector<std::set<std::string>> seen(kWatchers);
  std::vector<int> messages(kWatchers);
  const auto deadline = start + std::chrono::seconds(5);
  auto all_seen = [&] {
    return std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s.size() == kRooms; });
  };
  while (!all_seen() && Clock::now() < deadline) {
    for (auto& h : hosts) h->Pump(0);
    for (int i = 0; i < kWatchers; ++i) {
      watchers[i]->Pump(1);
      for (const Message& m : watchers[i]->TakeAll()) {
        if (auto* c = std::get_if<RoomsChanged>(&m)) {
          ++messages[i];
          for (const auto& r : c->rooms) seen[i].insert(r.name);
          for (const auto& r : c->removed) seen[i].erase(r);
        } else if (auto* u = std::get_if<RoomUpdate>(&m)) {
          ++messages[i];
          seen[i].insert(u->room.name);
        }
      }
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(all_seen()) << "every watcher ends with every room";
  for (int i = 0; i < kWatchers; ++i)
    EXPECT_LE(messages[i], 2 + static_cast<int>(seconds * limits::kLobbyUpdatesPerSecond) + 1)
        << "watcher " << i << " in " << seconds << " s";
  // The latest state: a room that filled and emptied shows as it is now.
  hosts[0]->Close();
  EXPECT_TRUE(watchers[0]->WaitRoomRemoved("Room0"));
}

TEST_F(ServerAbuseTest, TheIssuedIdSurvivesAReconnectAndABanHoldsItAndTheAddress) {
  const std::string bob_address = NextAddress();
  Client bob = Connect("Bob", bob_address);
  const std::string issued = bob->token();
  EXPECT_EQ(issued.size(), 48u);
  bob->Close();
  bob = Connect("Bob", bob_address, issued);
  EXPECT_EQ(bob->token(), issued) << "presented again, kept";
  Client forger = Connect("Forger", {}, std::string(48, 'a'));
  EXPECT_NE(forger->token(), std::string(48, 'a')) << "an id the server did not issue is replaced";
  EXPECT_EQ(forger->token().size(), 48u);
  EXPECT_NE(forger->token(), issued);

  Client ann = Host("Keep", "Ann");
  ASSERT_TRUE(bob->Join("Keep"));
  ann->Send(Ban{2});
  ASSERT_TRUE(bob->Wait<LeftRoom>());
  struct Case {
    const char* what;
    std::string address, token, user_id;
    bool banned;
  } cases[] = {
      {"its id, a new user id, another address", NextAddress(), issued, "id-new", true},
      {"a new id and user id, its address", bob_address, "", "id-newer", true},
      {"someone else claiming its user id", NextAddress(), "", "id-Bob", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Client again = Connect("Again", c.address, c.token, c.user_id);
    const bool in = again->Join("Keep").has_value();
    EXPECT_EQ(!in, c.banned);
    if (!in) {
      EXPECT_EQ(again->refusal()->reason, RefuseReason::Banned);
    } else {
      again->Send(LeaveRoom{});
      ASSERT_TRUE(again->Wait<LeftRoom>());
    }
  }
  // An impostor who claims an honest player's user id gets only itself banned.
  Client mallory = Connect("Mallory", {}, {}, "id-Carl");
  ASSERT_TRUE(mallory->Join("Keep"));
  auto joined = ann->WaitFor<PlayerJoined>([](const PlayerJoined& p) { return p.player.nick_name == "Mallory"; });
  ASSERT_TRUE(joined);
  ann->Send(Ban{joined->player.actor});
  ASSERT_TRUE(mallory->Wait<LeftRoom>());
  Client carl = Connect("Carl", {}, {}, "id-Carl");
  EXPECT_TRUE(carl->Join("Keep")) << "the honest player is not banned";
}

TEST_F(ServerAbuseTest, APacketOverTheClientBoundIsRefusedAtItsFirstFragment) {
  Client ann = Host("Camp", "Ann");
  Client bad = Joiner("Camp", "Bad");
  ASSERT_TRUE(ann->Wait<PlayerJoined>());
  const uint64_t before = server->counters().bytes_in;
  std::vector<uint8_t> huge(8 * 1024 * 1024, 0);
  huge[0] = TypeOf<Rpc>();
  bad->SendRaw(huge, Channel::Reliable);
  EXPECT_EQ(bad->WaitDisconnected(), DisconnectReason::TooLarge);
  EXPECT_TRUE(ann->Wait<PlayerLeft>());
  EXPECT_LT(server->counters().bytes_in - before, 1024u * 1024) << "the server gathered the packet";
  // Inside the bound, a message still goes through.
  ann->Send(SetRoomProperties{{{"still", true}}});
  EXPECT_TRUE(ann->Wait<RoomPropertiesChanged>());
}

}  // namespace
