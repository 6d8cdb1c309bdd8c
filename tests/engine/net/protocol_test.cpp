// The wire protocol's codec: every message comes back as it went, and anything truncated,
// over a bound or malformed is refused without reading past the end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/net/protocol.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using Bytes = std::vector<uint8_t>;

// Each sample is encoded, decoded and compared with the original, then the same bytes are tried at
// every shorter length and with one zero byte added. A frame therefore has exactly one accepted
// length, so neither a cut message nor one with something behind it can pass for a whole one.
TEST(ProtocolTest, EveryMessageComesBackAsItWentAndNoPrefixDecodes) {
  const auto samples = test::SampleMessages();
  std::set<size_t> types;
  for (const Message& m : samples) {
    SCOPED_TRACE(NameOf(TypeOf(m)));
    types.insert(m.index());
    auto bytes = Encode(m);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], TypeOf(m));
    std::string error;
    auto back = Decode(*bytes, limits::kServerMessageBytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == m);
    // Each prefix is refused, and so is one byte more. A copy of just the prefix, so a read
    // past its end is a read past an allocation (which the sanitizer build reports).
    for (size_t n = 0; n < bytes->size(); ++n) {
      const Bytes prefix(bytes->begin(), bytes->begin() + n);
      EXPECT_FALSE(Decode(prefix, limits::kServerMessageBytes)) << n << " bytes";
    }
    Bytes longer = *bytes;
    longer.push_back(0);
    EXPECT_FALSE(Decode(longer, limits::kServerMessageBytes, &error));
    EXPECT_EQ(error, "bytes after the message");
  }
  // The set holds variant indices, so two samples of one type count once. Its size reaches
  // std::variant_size_v when each alternative of Message has a sample, so a message type added
  // without one fails here instead of going untested.
  EXPECT_EQ(types.size(), std::variant_size_v<Message>) << "a sample of every message";
}

TEST(ProtocolTest, DirectionsAndChannels) {
  EXPECT_TRUE(FromClient(TypeOf<Hello>()));
  EXPECT_FALSE(FromServer(TypeOf<Hello>()));
  EXPECT_TRUE(FromClient(TypeOf<Rpc>()) && FromServer(TypeOf<Rpc>()));
  EXPECT_TRUE(FromClient(TypeOf<Stream>()) && FromServer(TypeOf<Stream>()));
  EXPECT_FALSE(FromClient(TypeOf<Joined>()));
  EXPECT_TRUE(FromServer(TypeOf<OwnershipChanged>()));
  EXPECT_FALSE(FromServer(0) || FromClient(0) || FromServer(200));
  EXPECT_EQ(ChannelOf(TypeOf<Stream>()), Channel::Stream);
  EXPECT_EQ(ChannelOf(TypeOf<Rpc>()), Channel::Reliable);
  EXPECT_STREQ(NameOf(TypeOf<Instantiated>()), "Instantiated");
  EXPECT_STREQ(NameOf(0), "unknown");
}

TEST(ProtocolTest, TheEncoderKeepsToTheBounds) {
  const std::string name_over(limits::kNameBytes + 1, 'n');
  const std::string text_max(limits::kTextBytes, 't');
  // Where a limit has two rows, one sits exactly on it and must encode, the other is one past it
  // and must not, so an off-by-one in either direction fails. `ok` is what has_value() must be on
  // Encode's result.
  struct Case {
    const char* what;
    Message m;
    bool ok;
  } cases[] = {
      {"a name at its bound", JoinRoom{std::string(limits::kNameBytes, 'n'), ""}, true},
      {"a name over", JoinRoom{name_over, ""}, false},
      {"a key over", SetRoomProperties{{{name_over, 1}}}, false},
      {"a text value at its bound", Rpc{0, 1, RpcTarget::All, 0, "F", {text_max}}, true},
      {"a text value over", Rpc{0, 1, RpcTarget::All, 0, "F", {text_max + "t"}}, false},
      {"arguments at the bound", Rpc{0, 1, RpcTarget::All, 0, "F", std::vector<WireValue>(limits::kArgs, 1)}, true},
      {"arguments over", Rpc{0, 1, RpcTarget::All, 0, "F", std::vector<WireValue>(limits::kArgs + 1, 1)}, false},
      // A stream carries more values per view than a call carries arguments.
      {"stream values above the call bound", Stream{0, {{1, std::vector<WireValue>(limits::kArgs + 1, 1)}}}, true},
      {"stream values at their bound", Stream{0, {{1, std::vector<WireValue>(limits::kStreamValues, 1)}}}, true},
      {"stream values over", Stream{0, {{1, std::vector<WireValue>(limits::kStreamValues + 1, 1)}}}, false},
      {"kept stream values over",
       Instantiated{0, ObjectInfo{0, false, "p", {}, {}, {ViewState{1000, true, std::vector<WireValue>(limits::kStreamValues + 1, 1)}}}},
       false},
      {"properties over", SetRoomProperties{Properties(limits::kPropertiesPerWrite + 1, Property{"k", 1})}, false},
      {"a template path over", Instantiate{std::string(limits::kPathBytes + 1, 'p'), {}, {}, false, 1}, false},
      {"no views", Instantiate{"p", {}, {}, false, 0}, false},
      {"seventeen views", Instantiate{"p", {}, {}, false, 17}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encode(c.m).has_value(), c.ok);
  }
  // The whole message against the size asked for.
  Rpc big{0, 1, RpcTarget::All, 0, "F", std::vector<WireValue>(limits::kArgs, text_max)};
  EXPECT_FALSE(Encode(big, limits::kClientMessageBytes)) << "32 texts of 4 KiB are over 64 KiB";
  EXPECT_TRUE(Encode(big, limits::kServerMessageBytes));
}

TEST(ProtocolTest, TheDecoderRefusesMalformedInput) {
  const Bytes rpc = *Encode(Rpc{0, 1000, RpcTarget::All, 0, "Fire", {1}});
  // Copies the valid 27-byte frame and overwrites one byte, so each row built this way has a
  // single defect and its error can be pinned to it. b.at throws on an offset outside the frame.
  auto with = [&](size_t at, uint8_t v) {
    Bytes b = rpc;
    b.at(at) = v;
    return b;
  };
  Bytes no_views = *Encode(Instantiate{"p", {}, {}, false, 1});
  // The view count is the last byte of an encoded Instantiate. It is zeroed in the bytes because
  // Encode refuses a message with no views.
  no_views.back() = 0;
  Bytes low_next = *Encode(Joined{});
  low_next[low_next.size() - 5] = 0xE7;  // 999, the field before the last (`more`)
  low_next[low_next.size() - 4] = 0x03;
  // Rpc: type, sender, view, target (at 9), target actor, method length (at 14) and bytes,
  // argument count (at 20), then the kind byte of the first argument (at 22).
  struct Case {
    // Offsets 14 and 20 are the low byte of a two-byte length or count, 15 and 21 the high byte. A
    // 1 at 15 turns the method length 4 into 260, over its bound, while 100 at 14 is refused for
    // running past the end. Likewise 30 at 20 cannot fit in the 5 bytes left, and 1 at 21 makes
    // the count 257. The error texts are compared, so the bound has to be checked before the
    // remaining length.
    const char* what;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "empty"},
      {"type 0", {0}, "an unknown message type"},
      {"a type past the last", {200, 0}, "an unknown message type"},
      {"an unknown target", with(9, 4), "an unknown enumeration value"},
      {"a string longer than the message", with(14, 100), "truncated"},
      {"a string over its bound", with(15, 1), "a string over its bound"},
      {"a count the rest cannot hold", with(20, 30), "a list longer than the message"},
      {"a count over its bound", with(21, 1), "a list over its bound"},
      {"an unknown value kind", with(22, 8), "an unknown value kind"},
      {"a bool of 2", {TypeOf<SetRoomOpen>(), 2}, "a bool is neither 0 nor 1"},
      {"no views", no_views, "a view count outside 1..16"},
      {"a next view id among the scene's", low_next, "a next view id below the first the room hands out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, limits::kServerMessageBytes, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(Decode(rpc, rpc.size() - 1, &error)) << "over the size asked for";
  EXPECT_EQ(error, "over the message size bound");
  // A limit equal to the frame's size passes and one less is refused, so the limit is inclusive.
  EXPECT_TRUE(Decode(rpc, rpc.size()));
}

TEST(ProtocolTest, APropertyWriteSetsReplacesAndRemovesInOrder) {
  Properties kept = {{"a", 1}, {"b", 2}};
  // The writes apply from left to right: b is replaced where it stands, c is appended, a is erased
  // by its std::monostate, and zz, which was not there, is ignored instead of being stored empty.
  // That leaves b then c, and the comparison below depends on this order.
  ApplyProperties(kept, {{"b", std::string("x")}, {"c", true}, {"a", std::monostate{}}, {"zz", std::monostate{}}});
  EXPECT_EQ(kept, (Properties{{"b", std::string("x")}, {"c", true}}));
  ASSERT_TRUE(FindProperty(kept, "c"));
  EXPECT_EQ(*FindProperty(kept, "c"), WireValue(true));
  EXPECT_EQ(FindProperty(kept, "a"), nullptr);
}

}  // namespace
