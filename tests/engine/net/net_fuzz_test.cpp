// Seeded fuzz of the wire protocol: mutated, truncated, random and oversized frames against
// the decoder, then against a live server. The decoder never reads outside its input, and
// whatever it accepts encodes back to the same bytes; a live server cuts the sender off and
// its rooms stay exactly as they were. BANNERET_FUZZ_RUNS and BANNERET_FUZZ_SEED (see
// support/mutator.h) make a longer run by hand.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/net/room_server.h"
#include "support/mutator.h"
#include "support/net_test_client.h"

namespace {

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
