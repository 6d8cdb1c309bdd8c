// Seeded fuzz of the wire protocol: mutated, truncated, random and oversized frames against
// the decoder, then against a live server, then from a fake server against the engine's room
// client. The decoder never reads outside its input, and whatever it accepts encodes back to
// the same bytes; a live server cuts the sender off and its rooms stay exactly as they were;
// the client drops the connection over a frame it cannot take, with nothing of it applied.
// BANNERET_FUZZ_RUNS and BANNERET_FUZZ_SEED (see support/mutator.h) make a longer run by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "engine/net/room_server.h"
#include "engine/net/transport.h"
#include "support/mutator.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using Bytes = std::vector<uint8_t>;

// Frames built from the sample messages: byte mutations, cuts, lying counts, random bytes
// behind a real type byte, and frames over the size bound.
class FrameFuzzer {
 public:
  explicit FrameFuzzer(uint32_t seed) : mutator_(seed) {
    for (const Message& m : test::SampleMessages()) seeds_.push_back(*Encode(m));
  }

  Bytes Next() {
    auto& rng = mutator_.rng();
    const Bytes& seed = seeds_[mutator_.Below(static_cast<int>(seeds_.size()))];
    switch (mutator_.Below(6)) {
      case 0: {  // cut anywhere
        return Bytes(seed.begin(), seed.begin() + mutator_.Below(static_cast<int>(seed.size())));
      }
      case 1: {  // a 16-bit field somewhere set to a large number
        Bytes b = seed;
        if (b.size() > 2) {
          const size_t at = 1 + mutator_.Below(static_cast<int>(b.size() - 2));
          const uint16_t v = mutator_.Below(2) ? 0xFFFF : static_cast<uint16_t>(rng());
          b[at] = static_cast<uint8_t>(v);
          b[at + 1] = static_cast<uint8_t>(v >> 8);
        }
        return b;
      }
      case 2: {  // random bytes behind a type byte
        Bytes b(1 + mutator_.Below(64));
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        b[0] = static_cast<uint8_t>(mutator_.Below(40));
        return b;
      }
      case 3: {  // over the client bound
        Bytes b = seed;
        b.resize(limits::kClientMessageBytes + 1 + mutator_.Below(1024), static_cast<uint8_t>(rng()));
        return b;
      }
      default: {  // flips, cuts, inserts and copies
        const std::string s = mutator_.Mutate(std::string(seed.begin(), seed.end()));
        return Bytes(s.begin(), s.end());
      }
    }
  }

 private:
  test::Mutator mutator_;
  std::vector<Bytes> seeds_;
};

// A raw transport on a free loopback port in place of the room server. It answers Hello with
// Welcome and an empty room list, and JoinRoom with `room`, unless told not to; the rest is
// up to the test.
class FakeServer {
 public:
  bool Listen() { return transport_.Listen("127.0.0.1", 0, 64); }
  uint16_t port() const { return transport_.port(); }

  void Pump() {
    events_.clear();
    transport_.Service(0, events_);
    for (auto& e : events_) {
      if (e.kind == TransportEvent::Kind::Connect) {
        peer_ = e.peer;
        got_hello = got_join = false;
        reason.reset();
      } else if (e.kind == TransportEvent::Kind::Disconnect) {
        if (e.peer == peer_) peer_ = 0, reason = e.reason;
      } else if (e.peer == peer_) {
        const auto m = Decode(e.bytes, limits::kClientMessageBytes);
        if (m && std::holds_alternative<Hello>(*m)) {
          got_hello = true;
          if (answer_hello) Send(Welcome{}), Send(RoomList{});
        } else if (m && std::holds_alternative<JoinRoom>(*m)) {
          got_join = true;
          if (answer_join) Send(room);
        }
      }
    }
  }
  void Send(const Message& m) { SendRaw(*Encode(m), ChannelOf(TypeOf(m))); }
  void SendRaw(const Bytes& bytes, Channel channel) {
    transport_.Send(peer_, channel, bytes);
    transport_.Flush();
  }

  Joined room;
  bool answer_hello = true, answer_join = true;
  bool got_hello = false, got_join = false;
  std::optional<uint32_t> reason;  // the client's code when it went

 private:
  Transport transport_;
  PeerId peer_ = 0;
  std::vector<TransportEvent> events_;
};

// The engine's client against the fake: Ann (actor 1, the master) runs the room "Fuzz" with
// her object 1000; we come in as actor 2. A scene view (9) outlives every connection, so
// what reached it can be compared across a drop.
class ClientFuzzTest : public test::ClientTest {
 protected:
  static constexpr const char* kDropped = "disconnected 7";  // DisconnectCause::Malformed

  void SetUp() override {
    ClientTest::SetUp();
    static_assert(static_cast<int>(eng::DisconnectCause::Malformed) == 7);
    ASSERT_TRUE(fake.Listen());
    fake.room = Joined{"Fuzz", 2, 1, 8, true, true,
                       {PlayerInfo{1, "Ann", "id-ann", {}}, PlayerInfo{2, "Here", "id-here", {}}},
                       {{"map", std::string("ford")}}, {}, {ObjectInfo{1, false, "net/bugle", {}, {}, {{1000, false, {}}}}},
                       {}, 1001, false};
    eng::Network::SetNickName("Here");
    marker = SceneView(9)->gameObject()->GetComponent<test::Bugle>();
  }

  // Steps frames and the fake, without sleeping, until `done` or the deadline.
  bool Pumped(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      fake.Pump();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1);
    }
  }
  static bool In(eng::ConnectionState s) { return eng::Network::connectionState() == s; }

  // Connected and in the lobby, or as far as the fake lets us.
  void ToLobby() {
    fake.got_hello = fake.got_join = false;
    ASSERT_TRUE(eng::Network::Connect("127.0.0.1", fake.port(), "1.0"));
    ASSERT_TRUE(Pumped([&] { return fake.answer_hello ? In(eng::ConnectionState::JoinedLobby) : fake.got_hello; }));
  }
  void ToRoom() {
    if (In(eng::ConnectionState::Disconnected)) {
      ASSERT_NO_FATAL_FAILURE(ToLobby());
    }
    ASSERT_TRUE(eng::Network::JoinRoom("Fuzz"));
    ASSERT_TRUE(Pumped([&] { return fake.answer_join ? In(eng::ConnectionState::Joined) : fake.got_join; }));
  }
  // Waits for the drop: the client says why, and tells the fake.
  void ExpectDropped(const std::string& why) {
    ASSERT_TRUE(Pumped([] { return In(eng::ConnectionState::Disconnected); })) << why;
    EXPECT_EQ(heard.lines.empty() ? "" : heard.lines.back(), kDropped) << why;
    EXPECT_TRUE(LogHas(why)) << why;
  }
  // What reached the scene view here.
  std::string Reached() const {
    std::string s = std::to_string(marker->count) + " |";
    for (const auto& g : marker->got) s += " " + g;
    return s;
  }

  FakeServer fake;
  test::Bugle* marker = nullptr;
};

TEST_F(ClientFuzzTest, AServerMessageThatDoesNotFitDropsTheConnectionWithACause) {
  const Bytes rpc = *Encode(Rpc{1, 9, RpcTarget::Others, 0, "Sound", {1}});
  Bytes huge = rpc;
  huge.resize(limits::kServerMessageBytes + 1);
  enum class At { Hello, Lobby, Joining, Room };
  Joined stranger = Joined{};
  stranger.players = {PlayerInfo{1, "Ann", "id-ann", {}}};
  stranger.actor = 2;
  stranger.master = 1;
  ObjectInfo no_views{1, false, "net/bugle", {}, {}, {}};
  auto bytes = [](const Message& m) { return *Encode(m); };
  struct Case {
    const char* what;
    At at;
    Bytes frame;
    Channel channel;
    const char* why;
  } cases[] = {
      {"cut short", At::Room, Bytes(rpc.begin(), rpc.end() - 1), Channel::Reliable,
       "a message from the server did not decode: truncated"},
      {"over the server's bound", At::Room, huge, Channel::Reliable,
       "the server began a message over the protocol's bound"},
      {"a client's message", At::Room, bytes(Hello{}), Channel::Reliable, "the server sent Hello that only clients send"},
      {"on the wrong channel", At::Room, rpc, Channel::Stream, "the server sent Rpc on the wrong channel"},
      {"before the welcome", At::Hello, bytes(RoomList{}), Channel::Reliable, "the server sent RoomList before its Welcome"},
      {"a second welcome", At::Lobby, bytes(Welcome{}), Channel::Reliable, "the server sent Welcome twice"},
      {"a room's message in the lobby", At::Lobby, rpc, Channel::Reliable, "the server sent Rpc outside a room"},
      {"a join not asked for", At::Lobby, bytes(stranger), Channel::Reliable,
       "the server sent Joined without our asking to join"},
      {"a join without us", At::Joining, bytes(stranger), Channel::Reliable,
       "the server sent Joined naming a player who is not in the room"},
      {"a second join", At::Room, bytes(stranger), Channel::Reliable, "the server sent Joined without our asking to join"},
      {"the lobby in a room", At::Room, bytes(RoomList{}), Channel::Reliable, "the server sent RoomList inside a room"},
      {"a player twice", At::Room, bytes(PlayerJoined{PlayerInfo{1, "Ann", "id-ann", {}}}), Channel::Reliable,
       "the server sent PlayerJoined for a player already in the room"},
      {"an object without ids", At::Room, bytes(Instantiated{1, no_views}), Channel::Reliable,
       "the server sent Instantiated without view ids of its own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake.answer_hello = c.at != At::Hello;
    fake.answer_join = c.at != At::Joining;
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    if (c.at == At::Joining || c.at == At::Room) {
      ASSERT_NO_FATAL_FAILURE(ToRoom());
    }
    const std::string reached = Reached();
    heard.Take();
    fake.SendRaw(c.frame, c.channel);
    fake.Send(Rpc{1, 9, RpcTarget::Others, 0, "Sound", {2}});  // never runs: nothing after the fault does
    ExpectDropped(std::string(c.why) + "; the connection is dropped");
    std::vector<std::string> lines = {kDropped};
    if (c.at == At::Room) lines.insert(lines.begin(), "left room 3");
    EXPECT_EQ(heard.Take(), lines) << "nothing came of it but the drop";
    EXPECT_EQ(Reached(), reached);
    EXPECT_FALSE(eng::Network::InRoom());
    EXPECT_TRUE(Pumped([&] { return fake.reason.has_value(); }));
    EXPECT_EQ(fake.reason.value_or(0), static_cast<uint32_t>(DisconnectReason::Malformed));
  }
  // A stream that overtook our leaving is not a fault.
  fake.answer_hello = fake.answer_join = true;
  ToLobby();
  fake.Send(Stream{1, {{9, {5}}}});
  fake.Send(RoomUpdate{RoomSummary{"Fuzz", 2, 8, true, false, {}}});
  ASSERT_TRUE(Pumped([] { return !eng::Network::roomList().empty(); }));
  EXPECT_TRUE(In(eng::ConnectionState::JoinedLobby));
  EXPECT_EQ(marker->count, 0);
}

// Frames for a client in the fake's room: valid messages that fit, the samples under another
// type byte or on the other channel, and the decoder fuzzer's frames.
class ServerFrames {
 public:
  explicit ServerFrames(uint32_t seed) : fuzz_(seed), mutator_(seed + 7) {
    for (const Message& m : test::SampleMessages()) samples_.push_back(*Encode(m));
  }
  struct Frame {
    Bytes bytes;
    Channel channel = Channel::Reliable;
    bool fits = false;  // a message the client must take
  };

  Frame Next() {
    switch (mutator_.Below(8)) {
      case 0:
      case 1: return Fitting();
      case 2: {  // another type's body
        Bytes b = samples_[mutator_.Below(static_cast<int>(samples_.size()))];
        b[0] = static_cast<uint8_t>(1 + mutator_.Below(static_cast<int>(std::variant_size_v<Message>)));
        return {b, ChannelOf(b[0])};
      }
      case 3: {  // the other channel
        Frame f = Fitting();
        f.channel = f.channel == Channel::Reliable ? Channel::Stream : Channel::Reliable;
        f.fits = false;
        return f;
      }
      default: {
        Bytes b = fuzz_.Next();
        return {b, b.empty() ? Channel::Reliable : ChannelOf(b[0])};
      }
    }
  }

 private:
  // In Ann's name, each one a change the room could make.
  Frame Fitting() {
    const int n = ++count_;
    Message m;
    switch (mutator_.Below(7)) {
      case 0: m = Rpc{1, 9, RpcTarget::Others, 0, "Sound", {n}}; break;
      case 1: m = Stream{1, {{9, {n, Vec3{0, 0, 1}}}, {1000, {n}}}}; break;
      case 2: m = RoomPropertiesChanged{1, {{"k" + std::to_string(n % 5), n}}}; break;
      case 3: m = PlayerJoined{PlayerInfo{100 + n, "P" + std::to_string(n), "id", {{"team", n % 2}}}}; break;
      case 4: m = Instantiated{1, ObjectInfo{1, false, "net/bugle", {}, {}, {{2000 + n, false, {}}}}}; break;
      case 5: m = OwnershipChanged{1, 1000, mutator_.Below(3)}; break;
      default: m = MasterChanged{1}; break;
    }
    return {*Encode(m), ChannelOf(TypeOf(m)), true};
  }

  FrameFuzzer fuzz_;
  test::Mutator mutator_;
  std::vector<Bytes> samples_;
  int count_ = 0;
};

TEST_F(ClientFuzzTest, SeededFramesNeverCrashTheClientNorHalfApply) {
  ServerFrames frames(test::FuzzSeed() + 2);
  const int runs = test::FuzzRuns(2000);
  int undecodable = 0, unfit = 0, taken = 0, mark = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(test::FuzzSeed()));
    if (!In(eng::ConnectionState::Joined)) {
      ASSERT_NO_FATAL_FAILURE(ToRoom());
    }
    const ServerFrames::Frame f = frames.Next();
    const bool decodes = Decode(f.bytes, limits::kServerMessageBytes).has_value();
    const std::string reached = Reached();
    heard.Take();
    fake.SendRaw(f.bytes, f.channel);
    if (!decodes) {
      ++undecodable;
      ASSERT_NO_FATAL_FAILURE(ExpectDropped("did not decode"));
      // Nothing came of it but the drop.
      ASSERT_EQ(heard.Take(), (std::vector<std::string>{"left room 3", kDropped}));
      ASSERT_EQ(Reached(), reached);
      continue;
    }
    // A call behind it: once it ran, the frame was taken (or the connection dropped).
    const std::string line = "Sound " + std::to_string(--mark) + " from 1";
    fake.Send(Rpc{1, 9, RpcTarget::Others, 0, "Sound", {mark}});
    ASSERT_TRUE(Pumped([&] {
      return In(eng::ConnectionState::Disconnected) || std::find(marker->got.begin(), marker->got.end(), line) != marker->got.end();
    }));
    if (In(eng::ConnectionState::Disconnected)) {
      ++unfit;
      ASSERT_FALSE(f.fits) << "a fitting message dropped the connection";
      ASSERT_EQ(heard.lines.back(), kDropped);
    } else {
      ++taken;
    }
  }
  EXPECT_GT(undecodable, runs / 4);
  EXPECT_GT(taken, runs / 5);
  EXPECT_GT(unfit, 0);
}

TEST(NetFuzzTest, TheDecoderRefusesOrRoundTripsEveryFrame) {
  FrameFuzzer fuzz(test::FuzzSeed());
  const int runs = test::FuzzRuns(5000);
  int decoded = 0;
  for (int run = 0; run < runs; ++run) {
    // A copy of exactly the frame, so a read past it is a read past an allocation.
    const Bytes frame = fuzz.Next();
    const auto m = Decode(frame, limits::kServerMessageBytes);
    if (!m) continue;
    ++decoded;
    const auto again = Encode(*m);
    ASSERT_TRUE(again) << "run " << run << ": accepted but cannot be sent";
    ASSERT_EQ(*again, frame) << "run " << run << " (seed " << test::FuzzSeed() << "): " << NameOf(TypeOf(*m));
  }
  EXPECT_GT(decoded, runs / 20) << "the fuzzer makes little the decoder accepts";
  EXPECT_LT(decoded, runs) << "the fuzzer makes nothing the decoder refuses";
}

TEST(NetFuzzTest, ALiveServerCutsOffTheSenderAndKeepsItsRooms) {
  RoomServer server;
  ASSERT_TRUE(server.Start(0));
  server.RunInThread();

  // A room with something in every part of its state.
  test::NetTestClient ann, bob;
  ASSERT_TRUE(ann.ConnectAndHello(server.port(), "Ann", "id-ann"));
  ASSERT_TRUE(bob.ConnectAndHello(server.port(), "Bob", "id-bob"));
  CreateRoom create;
  create.name = "Fuzz";
  create.password = "pw";
  create.properties = {{"map", std::string("ford")}, {"mode", 2}};
  create.listed_keys = {"map"};
  ASSERT_TRUE(ann.Create(create));
  ASSERT_TRUE(bob.Join("Fuzz", "pw"));
  ann.Send(Instantiate{"units/knight", {1, 2, 3}, {}, false, 2});
  ann.Send(Instantiate{"units/tower", {}, {}, true, 1});
  bob.Send(Instantiate{"units/archer", {}, {}, false, 1});
  ann.Send(TransferOwnership{7, 2});
  bob.Send(SetPlayerProperties{2, {{"team", 1}}});
  ASSERT_TRUE(bob.WaitFor<Instantiated>([](const Instantiated& i) { return i.sender == 2; }));
  ASSERT_TRUE(bob.Wait<PlayerPropertiesChanged>());
  ann.Send(Stream{0, {{1000, {Vec3{1, 1, 1}}}}});
  ASSERT_TRUE(bob.Wait<Stream>());
  const std::string before = server.DescribeRooms();

  FrameFuzzer fuzz(test::FuzzSeed() + 1);
  const int frames = test::FuzzRuns(1000);
  constexpr int kBatch = 25;
  int sent = 0;
  while (sent < frames) {
    std::vector<std::unique_ptr<test::NetTestClient>> batch;
    for (int i = 0; i < kBatch && sent < frames; ++i, ++sent) {
      Bytes frame = fuzz.Next();
      while (Decode(frame, limits::kClientMessageBytes)) frame = fuzz.Next();  // only what must be refused
      auto c = std::make_unique<test::NetTestClient>();
      ASSERT_TRUE(c->ConnectAndHello(server.port(), "F" + std::to_string(sent), "id-f"));
      // Most in the room, some from the lobby.
      if (sent % 4 != 0) {
        ASSERT_TRUE(c->Join("Fuzz", "pw"));
      }
      c->SendRaw(frame, sent % 3 == 0 ? Channel::Stream : Channel::Reliable);
      batch.push_back(std::move(c));
    }
    for (auto& c : batch) {
      const auto reason = c->WaitDisconnected();
      ASSERT_TRUE(reason) << "not cut off";
      EXPECT_TRUE(*reason == DisconnectReason::Malformed || *reason == DisconnectReason::TooLarge)
          << ToString(*reason);
      EXPECT_EQ(c->undecodable(), 0);
    }
    ASSERT_EQ(server.DescribeRooms(), before) << "after " << sent << " frames";
    ann.Pump();  // keeps their connections acknowledged
    bob.Pump();
  }
  EXPECT_EQ(server.counters().cut_off, static_cast<uint64_t>(frames));
  // The room goes on.
  ann.Send(Rpc{0, 1000, RpcTarget::Others, 0, "StillHere", {}});
  EXPECT_TRUE(bob.WaitFor<Rpc>([](const Rpc& r) { return r.method == "StillHere"; }));
  EXPECT_TRUE(ann.connected() && bob.connected());
  server.Stop();
}

}  // namespace
