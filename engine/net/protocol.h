#pragma once
// The wire protocol between game clients and the room server: the messages, their limits
// and a bounded encoder/decoder. One ENet packet carries one message: a type byte, then
// the message's fields, little-endian. Nothing here depends on the engine core; the
// client converts between WireValue and the engine's values.
//
// Field encodings: bool one byte (0 or 1, anything else is malformed), int32 and float
// four bytes, a string a uint16 byte count then the bytes, a list a uint16 count then the
// items, a value a kind byte (WireValue's index) then its payload.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng::net {

// Every bound of the protocol and the server, in one place. A decoder refuses anything
// over them; the server disconnects a peer that goes over one.
namespace limits {
inline constexpr uint16_t kProtocolVersion = 4;
// A client's message; the server's may be larger (a join snapshot, a long room list).
inline constexpr size_t kClientMessageBytes = 64 * 1024;
inline constexpr size_t kServerMessageBytes = 16 * 1024 * 1024;
// Room names, nick names, user ids, game versions, passwords, property keys, method names.
inline constexpr size_t kNameBytes = 128;
inline constexpr size_t kPathBytes = 256;   // template paths
inline constexpr size_t kTextBytes = 4096;  // string values, refusal texts
inline constexpr size_t kArgs = 32;  // call arguments
// Values of one view in a stream (and a view's latest kept ones): a soldier's state takes 33.
inline constexpr size_t kStreamValues = 48;
inline constexpr size_t kPropertiesPerWrite = 64;
inline constexpr size_t kListedKeys = 64;
// Properties a room or a player keeps, by count and encoded size; a write that would go
// above is a bound crossed. With the object bound they keep a join snapshot well inside
// kServerMessageBytes.
inline constexpr size_t kPropertiesKept = 256;
inline constexpr size_t kRoomPropertyBytes = 64 * 1024;
inline constexpr size_t kPlayerPropertyBytes = 16 * 1024;
inline constexpr int kMaxPlayersPerRoom = 255;
inline constexpr int kViewsPerObject = 16;
inline constexpr size_t kStreamEntries = 1024;
// Objects a player (or the room) may have alive at once, and a room in all.
inline constexpr int kObjectsPerOwner = 2048;
inline constexpr int kObjectsPerRoom = 8192;
// View ids below this are placed in scenes and belong to the room; the server hands out
// ids from here on.
inline constexpr int32_t kFirstAssignedViewId = 1000;
// Token buckets per sender. A master running 100 bots at 20 Hz, one stream packet a tick
// and a few calls per bot a second, stays well inside them.
inline constexpr double kCallsPerSecond = 4000;  // calls and every other reliable request
inline constexpr double kCallBurst = 8000;
inline constexpr double kStreamsPerSecond = 240;
inline constexpr double kStreamBurst = 480;
inline constexpr int kDefaultPort = 5055;
inline constexpr int kDefaultMaxRooms = 10000;
inline constexpr size_t kMaxPeers = 4000;  // ENet's own ceiling is 4095
// Room changes (creating, joining, leaving) per client: no player comes near.
inline constexpr double kJoinsPerSecond = 5;
inline constexpr double kJoinBurst = 10;
// Stream values the server keeps, counted as stored (encoded values and their overhead):
// per sender and per room. Values over either are relayed but not kept.
inline constexpr size_t kKeptStreamBytesPerClient = 1024 * 1024;
inline constexpr size_t kKeptStreamBytesPerRoom = 8 * 1024 * 1024;
// What a kept view's entry costs besides its encoded values (node, shared block, vector).
inline constexpr size_t kKeptEntryOverhead = 96;
// A join snapshot goes in pieces of about this size, a few a service turn.
inline constexpr size_t kJoinPieceBytes = 64 * 1024;
// Lobby room-list changes per lobby client a second, each carrying the latest state of
// every room changed since the last.
inline constexpr double kLobbyUpdatesPerSecond = 4;
// A connection id: issued by the server, presented by the client on later connects.
inline constexpr size_t kTokenBytes = 64;
}  // namespace limits

// Channel 0 is reliable and ordered; channel 1 is unreliable and sequenced (a late packet
// is dropped, never delivered after a newer one).
enum class Channel : uint8_t { Reliable = 0, Stream = 1 };

// The code of a disconnect, sent with ENet's disconnect data.
enum class DisconnectReason : uint32_t {
  None = 0,           // a timeout or a plain client disconnect
  Malformed = 1,      // a message that does not decode, or on the wrong channel
  TooLarge = 2,       // a message or a kept list over its bound
  RateLimited = 3,    // over a token bucket
  Unexpected = 4,     // a server message from a client, anything before Hello, a second Hello
  ProtocolVersion = 5,
  TooManyObjects = 6,
  ServerFull = 7,
  ServerStopping = 8,
};

// Why a request was refused (the peer stays connected).
enum class RefuseReason : uint8_t {
  NoSuchRoom = 1,
  Closed = 2,
  Full = 3,
  WrongPassword = 4,
  Banned = 5,
  NameTaken = 6,
  NotMaster = 7,
  NotOwner = 8,
  NotInRoom = 9,
  AlreadyInRoom = 10,
  NoSuchView = 11,
  NoSuchPlayer = 12,
  BadArgument = 13,
  TooManyRooms = 14,
};
const char* ToString(RefuseReason r);
const char* ToString(DisconnectReason r);

// Who may send a remote call of a given name: the room's master client, the one who runs
// the call's view (its owner; the master for what the room owns), or anyone in the room.
// The game gives one table of its calls to the server and to its own client, so a forged
// call is refused at the server and again where it arrives.
enum class CallSender : uint8_t { Anyone, Master, Owner };
using CallRules = std::map<std::string, CallSender, std::less<>>;
const char* ToString(CallSender s);

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};
struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quat&) const = default;
};
// A participant, by actor number.
struct PlayerRef {
  int32_t actor = 0;
  bool operator==(const PlayerRef&) const = default;
};
// The kind byte is the index: 0 none, 1 int32, 2 float, 3 bool, 4 string, 5 vec2, 6 vec3, 7 player.
using WireValue = std::variant<std::monostate, int32_t, float, bool, std::string, Vec2, Vec3, PlayerRef>;

// In a write, a none value removes the key.
struct Property {
  std::string key;
  WireValue value;
  bool operator==(const Property&) const = default;
};
using Properties = std::vector<Property>;

// Sets or (none) removes each written key in `kept`, in write order; new keys go last.
void ApplyProperties(Properties& kept, const Properties& write);
const WireValue* FindProperty(const Properties& props, const std::string& key);
// Bytes the properties take on the wire (their list's count included).
size_t EncodedSize(const Properties& props);

enum class RpcTarget : uint8_t { All = 0, Others = 1, MasterClient = 2, Player = 3 };

// ---- client to server ----

// The first message. Clients of one game version share a lobby. `token` is the connection
// id a server issued this client before (empty at first); a token the server did not issue
// gets a new one. The user id is only shown to others; bans hold the token and the address.
struct Hello {
  uint16_t protocol = limits::kProtocolVersion;
  std::string game_version, nick_name, user_id;
  std::string token;
  bool operator==(const Hello&) const = default;
};
// The creator joins at once (actor 1, master). max_players 0 means 255. Only the
// properties whose keys are listed show in the lobby; the password never shows.
struct CreateRoom {
  std::string name;
  bool visible = true, open = true;
  uint8_t max_players = 0;
  std::string password;
  Properties properties;
  std::vector<std::string> listed_keys;
  bool operator==(const CreateRoom&) const = default;
};
struct JoinRoom {
  std::string name, password;
  bool operator==(const JoinRoom&) const = default;
};
// Back to the lobby (answered by LeftRoom).
struct LeaveRoom {
  bool operator==(const LeaveRoom&) const = default;
};
// Master only.
struct SetRoomProperties {
  Properties properties;
  bool operator==(const SetRoomProperties&) const = default;
};
// Only the sender's own actor.
struct SetPlayerProperties {
  int32_t actor = 0;
  Properties properties;
  bool operator==(const SetPlayerProperties&) const = default;
};
struct SetRoomOpen {  // master only
  bool open = true;
  bool operator==(const SetRoomOpen&) const = default;
};
struct SetRoomVisible {  // master only
  bool visible = true;
  bool operator==(const SetRoomVisible&) const = default;
};
struct Kick {  // master only
  int32_t actor = 0;
  bool operator==(const Kick&) const = default;
};
// Master only: bans the player's connection id and address from the room (for the room's
// life) and removes the player.
struct Ban {
  int32_t actor = 0;
  bool operator==(const Ban&) const = default;
};
// view_count 1..16 (anything else does not decode). A room object (master only) belongs to
// the room, owner 0.
struct Instantiate {
  std::string template_path;
  Vec3 position;
  Quat rotation;
  bool room_object = false;
  uint8_t view_count = 1;
  bool operator==(const Instantiate&) const = default;
};
// Any view id of the object; its owner or the master. Destroyed and OwnershipChanged name
// an object by its first view id.
struct Destroy {
  int32_t view_id = 0;
  bool operator==(const Destroy&) const = default;
};
// The current owner, or the master for a view the room owns; new_owner 0 gives it to the room.
struct TransferOwnership {
  int32_t view_id = 0;
  int32_t new_owner = 0;
  bool operator==(const TransferOwnership&) const = default;
};

// ---- both ways: the server fills `sender` from the connection, whatever a client wrote ----

// target_actor counts only for RpcTarget::Player. Never delivered back to its sender: the
// sender runs its own copy when it is among the targets.
struct Rpc {
  int32_t sender = 0;
  int32_t view_id = 0;
  RpcTarget target = RpcTarget::All;
  int32_t target_actor = 0;
  std::string method;
  std::vector<WireValue> args;
  bool operator==(const Rpc&) const = default;
};
struct StreamEntry {
  int32_t view_id = 0;
  std::vector<WireValue> values;
  bool operator==(const StreamEntry&) const = default;
};
// On channel 1. Entries of views the sender does not simulate are dropped.
struct Stream {
  int32_t sender = 0;
  std::vector<StreamEntry> entries;
  bool operator==(const Stream&) const = default;
};

// ---- server to client ----

// The answer to Hello; the room list follows. `token` is this connection's id: the one
// the client presented if the server issued it, else a new one for the client to keep.
struct Welcome {
  uint16_t protocol = limits::kProtocolVersion;
  std::string token;
  bool operator==(const Welcome&) const = default;
};
struct RoomSummary {
  std::string name;
  uint8_t player_count = 0, max_players = 0;
  bool open = true, locked = false;
  Properties listed;  // only the listed keys
  bool operator==(const RoomSummary&) const = default;
};
// Sent on entering the lobby (after Welcome and after leaving a room): the visible rooms of
// the client's game version; it replaces the client's list. Rooms beyond what one list
// holds (about 1 MiB) follow at once in RoomsChanged. Then RoomsChanged while in the lobby.
struct RoomList {
  std::vector<RoomSummary> rooms;
  bool operator==(const RoomList&) const = default;
};
// One room each; older servers sent them, this one sends RoomsChanged.
struct RoomUpdate {  // a new room, or one that changed
  RoomSummary room;
  bool operator==(const RoomUpdate&) const = default;
};
struct RoomRemoved {  // gone, or no longer visible
  std::string name;
  bool operator==(const RoomRemoved&) const = default;
};
struct Refused {
  uint8_t request = 0;  // the MsgType refused
  RefuseReason reason = RefuseReason::BadArgument;
  std::string text;
  bool operator==(const Refused&) const = default;
};
struct PlayerInfo {
  int32_t actor = 0;
  std::string nick_name, user_id;
  Properties properties;
  bool operator==(const PlayerInfo&) const = default;
};
struct ViewState {
  int32_t view_id = 0;
  bool has_stream = false;
  std::vector<WireValue> values;  // the latest accepted stream packet's, if any
  bool operator==(const ViewState&) const = default;
};
struct ObjectInfo {
  int32_t owner = 0;  // 0: the room
  bool room_object = false;
  std::string template_path;
  Vec3 position;
  Quat rotation;
  std::vector<ViewState> views;  // consecutive ids
  bool operator==(const ObjectInfo&) const = default;
};
// A view placed in a scene (id below 1000) that has streamed or changed hands.
struct SceneViewInfo {
  int32_t owner = 0;
  ViewState view;
  bool operator==(const SceneViewInfo&) const = default;
};
// The answer to CreateRoom or JoinRoom: the room as it stands.
struct Joined {
  std::string room_name;
  int32_t actor = 0, master = 0;
  uint8_t max_players = 0;
  bool open = true, visible = true;
  std::vector<PlayerInfo> players;  // join order, the joiner last
  Properties room_properties;
  std::vector<std::string> listed_keys;
  std::vector<ObjectInfo> objects;  // creation order
  std::vector<SceneViewInfo> scene_views;
  // The id the room hands out next: an id from kFirstAssignedViewId up to here that is not
  // among the objects was destroyed before the joiner came.
  int32_t next_view_id = limits::kFirstAssignedViewId;
  // JoinParts follow with more players, objects and scene views; the room is as it stood at
  // the join once the last has come, and what the room sent meanwhile applies after it.
  bool more = false;
  bool operator==(const Joined&) const = default;
};
enum class LeaveReason : uint8_t { Left = 0, Kicked = 1, Banned = 2 };
// The client is back in the lobby; a RoomList follows.
struct LeftRoom {
  LeaveReason reason = LeaveReason::Left;
  std::string text;
  bool operator==(const LeftRoom&) const = default;
};
struct PlayerJoined {
  PlayerInfo player;
  bool operator==(const PlayerJoined&) const = default;
};
struct PlayerLeft {
  int32_t actor = 0;
  std::string nick_name;
  bool operator==(const PlayerLeft&) const = default;
};
struct MasterChanged {
  int32_t master = 0;
  bool operator==(const MasterChanged&) const = default;
};
struct RoomPropertiesChanged {  // to everyone, the writer too
  int32_t sender = 0;
  Properties properties;
  bool operator==(const RoomPropertiesChanged&) const = default;
};
struct PlayerPropertiesChanged {
  int32_t sender = 0, actor = 0;
  Properties properties;
  bool operator==(const PlayerPropertiesChanged&) const = default;
};
struct RoomFlagsChanged {
  int32_t sender = 0;
  bool open = true, visible = true;
  bool operator==(const RoomFlagsChanged&) const = default;
};
// To everyone, the sender too: that is how it learns its view ids.
struct Instantiated {
  int32_t sender = 0;
  ObjectInfo object;
  bool operator==(const Instantiated&) const = default;
};
struct Destroyed {
  int32_t sender = 0;
  int32_t view_id = 0;  // the object's first view id
  bool operator==(const Destroyed&) const = default;
};
struct OwnershipChanged {
  int32_t sender = 0, view_id = 0, owner = 0;
  bool operator==(const OwnershipChanged&) const = default;
};

// The rest of a join snapshot, in order: its lists continue Joined's.
struct JoinPart {
  std::vector<PlayerInfo> players;
  std::vector<ObjectInfo> objects;
  std::vector<SceneViewInfo> scene_views;
  bool last = false;
  bool operator==(const JoinPart&) const = default;
};
// The lobby's changes since the last: the latest state of each room that is new or
// changed, and the rooms gone or hidden. A few a second at most.
struct RoomsChanged {
  std::vector<RoomSummary> rooms;
  std::vector<std::string> removed;
  bool operator==(const RoomsChanged&) const = default;
};

using Message = std::variant<Hello, CreateRoom, JoinRoom, LeaveRoom, SetRoomProperties, SetPlayerProperties,
                             SetRoomOpen, SetRoomVisible, Kick, Ban, Instantiate, Destroy, TransferOwnership, Rpc,
                             Stream, Welcome, RoomList, RoomUpdate, RoomRemoved, Refused, Joined, LeftRoom,
                             PlayerJoined, PlayerLeft, MasterChanged, RoomPropertiesChanged, PlayerPropertiesChanged,
                             RoomFlagsChanged, Instantiated, Destroyed, OwnershipChanged, JoinPart, RoomsChanged>;

// The type byte: the alternative's index in Message plus one (0 is never a message), so
// new messages go at the end of the list.
using MsgType = uint8_t;
template <class T>
constexpr MsgType TypeOf();
MsgType TypeOf(const Message& m);
// Hello … Stream come from clients; Rpc and Stream go both ways.
bool FromClient(MsgType type);
bool FromServer(MsgType type);
// Stream goes on Channel::Stream, everything else on Channel::Reliable.
Channel ChannelOf(MsgType type);
const char* NameOf(MsgType type);

// The bytes of `m`, or nullopt when a field is over its bound or the whole over max_bytes.
std::optional<std::vector<uint8_t>> Encode(const Message& m, size_t max_bytes = limits::kServerMessageBytes);
// The message, or nullopt (with the first fault in `error`) for truncated, oversized,
// malformed or trailing input. Never reads outside `bytes`.
std::optional<Message> Decode(std::span<const uint8_t> bytes, size_t max_bytes, std::string* error = nullptr);

// A view's stream values as the server keeps them: their list's encoding, several times
// smaller than the values themselves. Decoding gives nullopt for bytes that are not one.
std::vector<uint8_t> EncodeValues(const std::vector<WireValue>& values);
std::optional<std::vector<WireValue>> DecodeValues(std::span<const uint8_t> bytes);
// A room summary's encoding, and a RoomList or RoomsChanged put together from such
// encodings: a server encodes each summary once for all its watchers.
std::vector<uint8_t> EncodeSummary(const RoomSummary& summary);
std::vector<uint8_t> EncodeRooms(bool changes, const std::vector<const std::vector<uint8_t>*>& summaries,
                                 const std::vector<std::string>& removed = {});

namespace detail {
template <class T, size_t I = 0>
constexpr MsgType IndexOf() {
  if constexpr (I >= std::variant_size_v<Message>)
    static_assert(I < std::variant_size_v<Message>, "not a message");
  else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Message>>)
    return static_cast<MsgType>(I + 1);
  else
    return IndexOf<T, I + 1>();
}
}  // namespace detail

template <class T>
constexpr MsgType TypeOf() {
  return detail::IndexOf<T>();
}

}  // namespace eng::net
