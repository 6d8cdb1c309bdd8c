/*
 * Turns Message values into bounded byte packets and back, and holds the property, type-range and
 * text helpers that go with them. Encode writes a type byte and then visits the message, while
 * Decode reads that byte, picks the matching alternative through DecodeAs and fills it. Both end
 * in the same Fields templates, which take either a Writer or a Reader, so one sequence of calls
 * defines the layout in both directions. Writer and Reader remember a failure and go quiet after
 * it, which lets the templates run on without testing each step; the result is checked at the end.
 * The order of alternatives in Message fixes the type bytes, the name table and the range tests.
 */
#include "engine/net/protocol.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace eng::net {

namespace {

// One field list per message, walked by the writer and the reader alike, so the two
// cannot drift apart.
class Writer {
 public:
  // `max` bounds the whole output, type byte included. The reserve only saves early reallocations
  // and is no limit.
  explicit Writer(size_t max) : max_(max) { out.reserve(64); }
  // Once false it stays false and Put writes nothing more, so callers need to test it only after
  // the last field.
  bool ok = true;
  std::vector<uint8_t> out;

  // The parameters are const references named as in Reader, so the same template line can write a
  // field or fill it.
  void U8(const uint8_t& v) { Put(&v, 1); }
  void Bool(const bool& v) { U8(v ? 1 : 0); }
  void U16(const uint16_t& v) {
    // Shifting out the bytes gives little-endian on any host: 0x1234 is written as 34 12.
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    Put(b, 2);
  }
  void U32(const uint32_t& v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Put(b, 4);
  }
  void I32(const int32_t& v) { U32(static_cast<uint32_t>(v)); }
  // The bit pattern is sent unchanged, so a negative zero or a NaN is not altered by a conversion.
  void F32(const float& v) { U32(std::bit_cast<uint32_t>(v)); }
  template <class E>
  void Enum(const E& v, E /*last*/) {
    // The upper bound is tested only when reading; here it is a parameter just to keep the call
    // the same for both classes.
    U8(static_cast<uint8_t>(v));
  }
  void Str(const std::string& s, size_t max) {
    // An overlong string clears `ok` before the count is written, so neither its count nor its
    // bytes reach the output.
    if (s.size() > max) ok = false;
    U16(static_cast<uint16_t>(std::min<size_t>(s.size(), 0xFFFF)));
    Put(s.data(), std::min<size_t>(s.size(), 0xFFFF));
  }
  // The reason text is dropped here, because a failed encode reports only nullopt; Reader::Check
  // keeps it.
  void Check(bool cond, const char*) {
    if (!cond) ok = false;
  }
  template <class T, class F>
  void List(const std::vector<T>& v, size_t max, F each) {
    // The second test matters when `max` is SIZE_MAX, as in EncodeValues: 65536 items would
    // otherwise get a count of 0 in the uint16.
    if (v.size() > max || v.size() > 0xFFFF) {
      ok = false;
      return;
    }
    U16(static_cast<uint16_t>(v.size()));
    // The shared templates take mutable references, hence the cast. With a Writer they only read
    // the item.
    for (const T& item : v) each(const_cast<T&>(item));
  }

 private:
  // The writing methods all end here, which makes this the one place where the size bound is
  // enforced. A piece is appended whole or not at all.
  void Put(const void* p, size_t n) {
    if (!ok) return;
    if (out.size() + n > max_) {
      ok = false;
      return;
    }
    // resize and copy: GCC 12 reports a false overflow for insert() of a range here.
    const size_t at = out.size();
    out.resize(at + n);
    if (n) std::memcpy(out.data() + at, p, n);
  }
  size_t max_;
};

// Reads fields from a borrowed span, which must outlive the reader. After the first fault Take
// yields null and the number readers produce zero, so a template can run to its end without
// reading further.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  // Null means no fault so far. It holds the pointer and not a copy, so the text must live long
  // enough; the callers here pass string literals.
  const char* error = nullptr;
  bool ok() const { return error == nullptr; }
  bool AtEnd() const { return pos_ == in_.size(); }

  void U8(uint8_t& v) {
    const uint8_t* p = Take(1);
    v = p ? p[0] : 0;
  }
  void Bool(bool& v) {
    uint8_t b = 0;
    U8(b);
    // Accepting only 0 and 1 gives each bool a single encoding.
    if (b > 1) Fail("a bool is neither 0 nor 1");
    v = b == 1;
  }
  void U16(uint16_t& v) {
    const uint8_t* p = Take(2);
    v = p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
  }
  void U32(uint32_t& v) {
    const uint8_t* p = Take(4);
    // The bytes are widened to uint32_t first: as a promoted int, a top byte of 0x80 or more
    // shifted by 24 would reach the sign bit.
    v = p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
  }
  void I32(int32_t& v) {
    uint32_t u = 0;
    U32(u);
    v = static_cast<int32_t>(u);
  }
  void F32(float& v) {
    uint32_t u = 0;
    U32(u);
    v = std::bit_cast<float>(u);
  }
  // Enumerations on the wire are one byte from 0 (or 1, for RefuseReason) up to `last`.
  template <class E>
  void Enum(E& v, E last) {
    uint8_t b = 0;
    U8(b);
    // Only the upper end is tested, so an enumeration that starts at 1 needs its own check for 0,
    // as Refused has. After a fault `v` may hold a value with no enumerator, and Decode then
    // discards the message.
    if (b > static_cast<uint8_t>(last)) Fail("an unknown enumeration value");
    v = static_cast<E>(b);
  }
  void Str(std::string& s, size_t max) {
    uint16_t n = 0;
    U16(n);
    // The bound is tested before any bytes are taken. On a fault `s` keeps what it held.
    if (n > max) return Fail("a string over its bound");
    const uint8_t* p = Take(n);
    if (p) s.assign(reinterpret_cast<const char*>(p), n);
  }
  template <class T, class F>
  void List(std::vector<T>& v, size_t max, F each) {
    uint16_t n = 0;
    U16(n);
    if (n > max) return Fail("a list over its bound");
    // Every item takes a byte at least: a count the rest cannot hold is a lie, found
    // before anything is reserved.
    if (n > in_.size() - pos_) return Fail("a list longer than the message");
    // The checks above cap the allocation by the bytes present: with 3 bytes left, a count of 4 is
    // refused. If the count itself was truncated, `n` is 0 and the list becomes empty.
    v.resize(n);
    for (T& item : v) {
      // Stops at the first bad item; the rest stay default-constructed.
      if (!ok()) return;
      each(item);
    }
  }
  void Fail(const char* why) {
    // Later faults usually follow from the first, so the first reason is the one kept.
    if (!error) error = why;
  }
  void Check(bool cond, const char* why) {
    if (!cond) Fail(why);
  }

 private:
  const uint8_t* Take(size_t n) {
    if (!ok()) return nullptr;
    // Comparing with what is left, instead of adding to `pos_`, cannot overflow, and it keeps
    // `pos_` from ever passing the end. A failed take does not advance.
    if (n > in_.size() - pos_) {
      Fail("truncated");
      return nullptr;
    }
    const uint8_t* p = in_.data() + pos_;
    pos_ += n;
    return p;
  }
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
};

template <class IO>
void Name(IO& io, std::string& s) {
  io.Str(s, limits::kNameBytes);
}

template <class IO>
void Value(IO& io, WireValue& v) {
  // For a Writer this is the kind that gets sent. For a Reader it is overwritten by the next call.
  // An int32 of 7 travels as 01 07 00 00 00.
  uint8_t kind = static_cast<uint8_t>(v.index());
  io.U8(kind);
  // The reader must switch `v` to the received alternative before the visit below, which chooses
  // the payload by the type held. The cases must follow the order of WireValue, since the writer
  // sends its index.
  if constexpr (std::is_same_v<IO, Reader>) {
    switch (kind) {
      case 0: v = std::monostate{}; break;
      case 1: v = int32_t{}; break;
      case 2: v = float{}; break;
      case 3: v = bool{}; break;
      case 4: v = std::string{}; break;
      case 5: v = Vec2{}; break;
      case 6: v = Vec3{}; break;
      case 7: v = PlayerRef{}; break;
      default: return io.Fail("an unknown value kind");
    }
  }
  // A none value matches no branch, so its kind byte is its whole encoding.
  std::visit(
      [&](auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) io.I32(x);
        else if constexpr (std::is_same_v<T, float>) io.F32(x);
        else if constexpr (std::is_same_v<T, bool>) io.Bool(x);
        else if constexpr (std::is_same_v<T, std::string>) io.Str(x, limits::kTextBytes);
        else if constexpr (std::is_same_v<T, Vec2>) io.F32(x.x), io.F32(x.y);
        else if constexpr (std::is_same_v<T, Vec3>) io.F32(x.x), io.F32(x.y), io.F32(x.z);
        else if constexpr (std::is_same_v<T, PlayerRef>) io.I32(x.actor);
      },
      v);
}

template <class IO>
void Values(IO& io, std::vector<WireValue>& v, size_t max) {
  // The bound comes from the caller because it differs by use: kArgs for a call, kStreamValues for
  // a view.
  io.List(v, max, [&](WireValue& x) { Value(io, x); });
}

template <class IO>
void Props(IO& io, Properties& p, size_t max) {
  // Keys are not compared with each other, so a list that repeats a key passes through unchanged.
  io.List(p, max, [&](Property& x) {
    Name(io, x.key);
    Value(io, x.value);
  });
}

template <class IO>
void Keys(IO& io, std::vector<std::string>& keys) {
  io.List(keys, limits::kListedKeys, [&](std::string& k) { Name(io, k); });
}

template <class IO>
void V3(IO& io, Vec3& v) {
  io.F32(v.x), io.F32(v.y), io.F32(v.z);
}

template <class IO>
void Q(IO& io, Quat& q) {
  io.F32(q.x), io.F32(q.y), io.F32(q.z), io.F32(q.w);
}

template <class IO>
void View(IO& io, ViewState& v) {
  io.I32(v.view_id);
  io.Bool(v.has_stream);
  // The list is sent whatever `has_stream` says; without values it costs two bytes of count.
  Values(io, v.values, limits::kStreamValues);
}

template <class IO>
void Player(IO& io, PlayerInfo& p) {
  io.I32(p.actor);
  Name(io, p.nick_name);
  Name(io, p.user_id);
  Props(io, p.properties, limits::kPropertiesKept);
}

template <class IO>
void Object(IO& io, ObjectInfo& o) {
  io.I32(o.owner);
  io.Bool(o.room_object);
  io.Str(o.template_path, limits::kPathBytes);
  V3(io, o.position);
  Q(io, o.rotation);
  io.List(o.views, limits::kViewsPerObject, [&](ViewState& v) { View(io, v); });
}

template <class IO>
void Summary(IO& io, RoomSummary& r) {
  Name(io, r.name);
  io.U8(r.player_count);
  io.U8(r.max_players);
  io.Bool(r.open);
  io.Bool(r.locked);
  Props(io, r.listed, limits::kListedKeys);
}

// Lists that only the server sends are bounded by the message size alone.
inline constexpr size_t kAny = 0xFFFF;

template <class IO>
void SceneViews(IO& io, std::vector<SceneViewInfo>& v) {
  io.List(v, kAny, [&](SceneViewInfo& s) {
    io.I32(s.owner);
    View(io, s.view);
  });
}

// In these overloads the order of the calls is the wire layout. Adding, removing or swapping one
// changes the format for both ends at once, so peers built with different orders cannot read each
// other.
template <class IO> void Fields(IO& io, Hello& m) {
  io.U16(m.protocol);
  Name(io, m.game_version);
  Name(io, m.nick_name);
  Name(io, m.user_id);
  io.Str(m.token, limits::kTokenBytes);
}
template <class IO> void Fields(IO& io, CreateRoom& m) {
  Name(io, m.name);
  io.Bool(m.visible);
  io.Bool(m.open);
  io.U8(m.max_players);
  Name(io, m.password);
  Props(io, m.properties, limits::kPropertiesPerWrite);
  Keys(io, m.listed_keys);
}
template <class IO> void Fields(IO& io, JoinRoom& m) { Name(io, m.name); Name(io, m.password); }
// No fields: the message is its type byte alone.
template <class IO> void Fields(IO&, LeaveRoom&) {}
template <class IO> void Fields(IO& io, SetRoomProperties& m) { Props(io, m.properties, limits::kPropertiesPerWrite); }
template <class IO> void Fields(IO& io, SetPlayerProperties& m) { io.I32(m.actor); Props(io, m.properties, limits::kPropertiesPerWrite); }
template <class IO> void Fields(IO& io, SetRoomOpen& m) { io.Bool(m.open); }
template <class IO> void Fields(IO& io, SetRoomVisible& m) { io.Bool(m.visible); }
template <class IO> void Fields(IO& io, Kick& m) { io.I32(m.actor); }
template <class IO> void Fields(IO& io, Ban& m) { io.I32(m.actor); }
template <class IO> void Fields(IO& io, Instantiate& m) {
  io.Str(m.template_path, limits::kPathBytes);
  V3(io, m.position);
  Q(io, m.rotation);
  io.Bool(m.room_object);
  io.U8(m.view_count);
  // Runs in both directions, so a bad count makes Encode return nullopt and Decode fail.
  io.Check(m.view_count >= 1 && m.view_count <= limits::kViewsPerObject, "a view count outside 1..16");
}
template <class IO> void Fields(IO& io, Destroy& m) { io.I32(m.view_id); }
template <class IO> void Fields(IO& io, TransferOwnership& m) { io.I32(m.view_id); io.I32(m.new_owner); }
template <class IO> void Fields(IO& io, Rpc& m) {
  io.I32(m.sender);
  io.I32(m.view_id);
  // Player is the highest enumerator, so bytes 0 to 3 are accepted. A target added after it must
  // replace it here.
  io.Enum(m.target, RpcTarget::Player);
  io.I32(m.target_actor);
  Name(io, m.method);
  Values(io, m.args, limits::kArgs);
}
template <class IO> void Fields(IO& io, Stream& m) {
  io.I32(m.sender);
  io.List(m.entries, limits::kStreamEntries, [&](StreamEntry& e) {
    io.I32(e.view_id);
    Values(io, e.values, limits::kStreamValues);
  });
}
template <class IO> void Fields(IO& io, Welcome& m) { io.U16(m.protocol); io.Str(m.token, limits::kTokenBytes); }
template <class IO> void Fields(IO& io, RoomList& m) { io.List(m.rooms, kAny, [&](RoomSummary& r) { Summary(io, r); }); }
template <class IO> void Fields(IO& io, RoomUpdate& m) { Summary(io, m.room); }
template <class IO> void Fields(IO& io, RoomRemoved& m) { Name(io, m.name); }
template <class IO> void Fields(IO& io, Refused& m) {
  io.U8(m.request);
  io.Enum(m.reason, RefuseReason::TooManyRooms);
  // Enum lets 0 through, but RefuseReason starts at 1.
  io.Check(m.reason != RefuseReason{}, "an unknown enumeration value");
  io.Str(m.text, limits::kTextBytes);
}
template <class IO> void Fields(IO& io, Joined& m) {
  Name(io, m.room_name);
  io.I32(m.actor);
  io.I32(m.master);
  io.U8(m.max_players);
  io.Bool(m.open);
  io.Bool(m.visible);
  io.List(m.players, limits::kMaxPlayersPerRoom, [&](PlayerInfo& p) { Player(io, p); });
  Props(io, m.room_properties, limits::kPropertiesKept);
  Keys(io, m.listed_keys);
  io.List(m.objects, kAny, [&](ObjectInfo& o) { Object(io, o); });
  SceneViews(io, m.scene_views);
  io.I32(m.next_view_id);
  io.Check(m.next_view_id >= limits::kFirstAssignedViewId, "a next view id below the first the room hands out");
  io.Bool(m.more);
}
template <class IO> void Fields(IO& io, JoinPart& m) {
  io.List(m.players, limits::kMaxPlayersPerRoom, [&](PlayerInfo& p) { Player(io, p); });
  io.List(m.objects, kAny, [&](ObjectInfo& o) { Object(io, o); });
  SceneViews(io, m.scene_views);
  io.Bool(m.last);
}
template <class IO> void Fields(IO& io, RoomsChanged& m) {
  io.List(m.rooms, kAny, [&](RoomSummary& r) { Summary(io, r); });
  io.List(m.removed, kAny, [&](std::string& n) { Name(io, n); });
}
template <class IO> void Fields(IO& io, LeftRoom& m) { io.Enum(m.reason, LeaveReason::Banned); io.Str(m.text, limits::kTextBytes); }
template <class IO> void Fields(IO& io, PlayerJoined& m) { Player(io, m.player); }
template <class IO> void Fields(IO& io, PlayerLeft& m) { io.I32(m.actor); Name(io, m.nick_name); }
template <class IO> void Fields(IO& io, MasterChanged& m) { io.I32(m.master); }
template <class IO> void Fields(IO& io, RoomPropertiesChanged& m) { io.I32(m.sender); Props(io, m.properties, limits::kPropertiesPerWrite); }
template <class IO> void Fields(IO& io, PlayerPropertiesChanged& m) {
  io.I32(m.sender);
  io.I32(m.actor);
  Props(io, m.properties, limits::kPropertiesPerWrite);
}
template <class IO> void Fields(IO& io, RoomFlagsChanged& m) { io.I32(m.sender); io.Bool(m.open); io.Bool(m.visible); }
template <class IO> void Fields(IO& io, Instantiated& m) { io.I32(m.sender); Object(io, m.object); }
template <class IO> void Fields(IO& io, Destroyed& m) { io.I32(m.sender); io.I32(m.view_id); }
template <class IO> void Fields(IO& io, OwnershipChanged& m) { io.I32(m.sender); io.I32(m.view_id); io.I32(m.owner); }

// Turns a runtime index into a static type by trying each alternative in turn: type byte 3 gives
// index 2, which passes Hello and CreateRoom and stops at JoinRoom. True means only that the type
// exists; the fields may still have failed, so the caller must look at `r.ok()`.
template <size_t I = 0>
bool DecodeAs(size_t index, Reader& r, Message& out) {
  if constexpr (I < std::variant_size_v<Message>) {
    if (index != I) return DecodeAs<I + 1>(index, r, out);
    // The alternative starts from its default values, and Fields then overwrites them.
    auto& m = out.emplace<I>();
    Fields(r, m);
    return true;
  } else {
    return false;
  }
}

// Indexed by type byte minus one, so the order must be that of Message.
constexpr const char* kNames[] = {"Hello",
                                  "CreateRoom",
                                  "JoinRoom",
                                  "LeaveRoom",
                                  "SetRoomProperties",
                                  "SetPlayerProperties",
                                  "SetRoomOpen",
                                  "SetRoomVisible",
                                  "Kick",
                                  "Ban",
                                  "Instantiate",
                                  "Destroy",
                                  "TransferOwnership",
                                  "Rpc",
                                  "Stream",
                                  "Welcome",
                                  "RoomList",
                                  "RoomUpdate",
                                  "RoomRemoved",
                                  "Refused",
                                  "Joined",
                                  "LeftRoom",
                                  "PlayerJoined",
                                  "PlayerLeft",
                                  "MasterChanged",
                                  "RoomPropertiesChanged",
                                  "PlayerPropertiesChanged",
                                  "RoomFlagsChanged",
                                  "Instantiated",
                                  "Destroyed",
                                  "OwnershipChanged",
                                  "JoinPart",
                                  "RoomsChanged"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kNames) == std::variant_size_v<Message>);

}  // namespace

const char* ToString(CallSender s) {
  switch (s) {
    case CallSender::Anyone: return "anyone";
    case CallSender::Master: return "the master client";
    case CallSender::Owner: return "the view's owner";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "?";
}

const char* ToString(RefuseReason r) {
  switch (r) {
    case RefuseReason::NoSuchRoom: return "no such room";
    case RefuseReason::Closed: return "the room is closed";
    case RefuseReason::Full: return "the room is full";
    case RefuseReason::WrongPassword: return "wrong password";
    case RefuseReason::Banned: return "banned from the room";
    case RefuseReason::NameTaken: return "a room of that name exists";
    case RefuseReason::NotMaster: return "only the master client may do that";
    case RefuseReason::NotOwner: return "only the owner may do that";
    case RefuseReason::NotInRoom: return "not in a room";
    case RefuseReason::AlreadyInRoom: return "already in a room";
    case RefuseReason::NoSuchView: return "no such view";
    case RefuseReason::NoSuchPlayer: return "no such player";
    case RefuseReason::BadArgument: return "bad argument";
    case RefuseReason::TooManyRooms: return "the server has no room for another room";
  }
  return "refused";
}

const char* ToString(DisconnectReason r) {
  switch (r) {
    case DisconnectReason::None: return "disconnected";
    case DisconnectReason::Malformed: return "malformed message";
    case DisconnectReason::TooLarge: return "over a size bound";
    case DisconnectReason::RateLimited: return "too many messages";
    case DisconnectReason::Unexpected: return "unexpected message";
    case DisconnectReason::ProtocolVersion: return "protocol version mismatch";
    case DisconnectReason::TooManyObjects: return "too many networked objects";
    case DisconnectReason::ServerFull: return "server full";
    case DisconnectReason::ServerStopping: return "server stopping";
  }
  return "disconnected";
}

// Writes are applied one by one, so the last write to a repeated key wins. With a=1, b=2 kept,
// writing a=none, c=3, b=5 leaves b=5, c=3. `kept` and `write` must be different vectors, because
// erasing would invalidate the loop. No count or size limit is applied here.
void ApplyProperties(Properties& kept, const Properties& write) {
  for (const Property& p : write) {
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Property& k) { return k.key == p.key; });
    if (std::holds_alternative<std::monostate>(p.value)) {
      // Removing a key that is not kept does nothing.
      if (it != kept.end()) kept.erase(it);
    } else if (it != kept.end()) {
      it->value = p.value;
    } else {
      kept.push_back(p);
    }
  }
}

// The pointer leads into `props` and is valid only until that list is changed or destroyed. Null
// means the key is absent, while a none value gives a pointer to it.
const WireValue* FindProperty(const Properties& props, const std::string& key) {
  for (const Property& p : props)
    if (p.key == key) return &p.value;
  return nullptr;
}

// Measures by really encoding, so it follows the format by itself. One property "hp" with an int32
// takes 11 bytes: 2 for the list count, 2 + 2 for the key, 1 for the kind and 4 for the number. An
// empty list takes 2.
size_t EncodedSize(const Properties& props) {
  Writer w(SIZE_MAX);
  Props(w, const_cast<Properties&>(props), SIZE_MAX);
  return w.out.size();
}

MsgType TypeOf(const Message& m) { return static_cast<MsgType>(m.index() + 1); }

// A range test that relies on the client messages standing together at the front of Message.
bool FromClient(MsgType type) { return type >= TypeOf<Hello>() && type <= TypeOf<Stream>(); }
bool FromServer(MsgType type) {
  // Rpc and Stream lie in the client range and are named apart. RoomsChanged closes the server
  // range, so a server message appended after it needs this bound moved.
  return type == TypeOf<Rpc>() || type == TypeOf<Stream>() ||
         (type >= TypeOf<Welcome>() && type <= TypeOf<RoomsChanged>());
}
Channel ChannelOf(MsgType type) { return type == TypeOf<Stream>() ? Channel::Stream : Channel::Reliable; }
const char* NameOf(MsgType type) {
  // Zero is ruled out before the subtraction, which would otherwise index in front of the table.
  return type >= 1 && type <= std::size(kNames) ? kNames[type - 1] : "unknown";
}

std::vector<uint8_t> EncodeValues(const std::vector<WireValue>& values) {
  Writer w(SIZE_MAX);
  Values(w, const_cast<std::vector<WireValue>&>(values), SIZE_MAX);
  // A member of a local is not moved implicitly on return; without std::move the buffer would be
  // copied.
  return std::move(w.out);
}

std::optional<std::vector<WireValue>> DecodeValues(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  std::vector<WireValue> values;
  // EncodeValues sets no such limit on the count, so a list must have at most kStreamValues items
  // to come back.
  Values(r, values, limits::kStreamValues);
  if (!r.ok() || !r.AtEnd()) return std::nullopt;
  return values;
}

// There is no type byte in front, which is what allows EncodeRooms to splice these bytes in as
// list items.
std::vector<uint8_t> EncodeSummary(const RoomSummary& summary) {
  Writer w(SIZE_MAX);
  Summary(w, const_cast<RoomSummary&>(summary));
  return std::move(w.out);
}

// Builds by hand the bytes that Fields would write for RoomList or RoomsChanged, so a change to
// either layout must be repeated here. It bypasses Writer and its bounds: the caller must keep the
// counts and name lengths within a uint16 and the total within the message limit. The summary
// pointers must not be null.
std::vector<uint8_t> EncodeRooms(bool changes, const std::vector<const std::vector<uint8_t>*>& summaries,
                                 const std::vector<std::string>& removed) {
  // One type byte and two list counts of two bytes each. A RoomList has a single count, so for it
  // this reserves slightly too much, which is harmless.
  size_t n = 5;
  for (const auto* s : summaries) n += s->size();
  for (const auto& r : removed) n += 2 + r.size();
  std::vector<uint8_t> out;
  out.reserve(n);
  out.push_back(changes ? TypeOf<RoomsChanged>() : TypeOf<RoomList>());
  auto count = [&](size_t c) { out.push_back(uint8_t(c)), out.push_back(uint8_t(c >> 8)); };
  count(summaries.size());
  for (const auto* s : summaries) out.insert(out.end(), s->begin(), s->end());
  // RoomList has no second list, so `removed` is ignored when `changes` is false.
  if (changes) {
    count(removed.size());
    // The same form as Writer::Str: a two-byte length, then the bytes.
    for (const auto& r : removed) count(r.size()), out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

std::optional<std::vector<uint8_t>> Encode(const Message& m, size_t max_bytes) {
  Writer w(max_bytes);
  w.U8(TypeOf(m));
  std::visit([&](const auto& x) { Fields(w, const_cast<std::decay_t<decltype(x)>&>(x)); }, m);
  // One test is enough, since a fault in any field leaves `ok` false. A partial buffer is never
  // returned.
  if (!w.ok) return std::nullopt;
  return std::move(w.out);
}

std::optional<Message> Decode(std::span<const uint8_t> bytes, size_t max_bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Message> {
    // `error` may be null, and on success it is left untouched.
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty");
  if (bytes.size() > max_bytes) return fail("over the message size bound");
  Reader r(bytes);
  uint8_t type = 0;
  r.U8(type);
  Message m;
  // Byte 0 belongs to no message and is refused before the subtraction can wrap.
  if (type == 0 || !DecodeAs(type - 1u, r, m)) return fail("an unknown message type");
  // Must come before the AtEnd test: a fault usually leaves bytes unread, and the caller would
  // then be told of trailing bytes instead of the real cause.
  if (!r.ok()) return fail(r.error);
  if (!r.AtEnd()) return fail("bytes after the message");
  return m;
}

}  // namespace eng::net
