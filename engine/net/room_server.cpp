/*
 * Runs the server side of rooms: players, networked objects, calls, kept stream values and the
 * lobby lists. Each turn of Service waits for transport events, handles them one by one, then
 * sends waiting join pieces and lobby changes and flushes. A message passes the checks in Receive
 * before an On overload acts on it; a request the room's rules turn down is answered with Refused,
 * while a breach of protocol, rate, size or object bounds cuts the peer off. Sessions point at
 * their room and rooms name their players by peer id, so Leave must undo both sides before a
 * session or room goes. Rooms are changed under Impl's mutex, which the public reads also take.
 */
#include "engine/net/room_server.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/net/transport.h"

namespace eng::net {

// Refills by the time since the last call, up to the burst, then takes one token. With rate 10,
// burst 20 and 5 tokens left, a call 0.5 s later has min(20, 5 + 5) = 10 and leaves 9. While last_
// is negative there is no earlier call to refill from, and a time that goes backwards adds
// nothing. A refused call costs no token.
bool TokenBucket::Take(double now) {
  if (last_ >= 0 && now > last_) tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
  if (now > last_) last_ = now;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

namespace {

struct Room;

// Kept stream values: their encoding, shared with the join snapshots taken since.
using KeptBytes = std::shared_ptr<const std::vector<uint8_t>>;

// One view's last kept values and who pays for them. The bytes are const, so Size() gives the same
// number when the entry is charged and when it is taken off; the accounts would drift otherwise.
struct Kept {
  KeptBytes bytes;
  int32_t charged = 0;  // the actor whose budget holds it; actors are never reused in a room
  // The overhead is counted too, so many tiny entries still use up a budget.
  size_t Size() const { return bytes->size() + limits::kKeptEntryOverhead; }
};

// A join snapshot: the room as it stood at the join, sent in pieces. Objects keep their
// kept values by reference, so taking it copies no values.
struct SnapshotView {
  int32_t id = 0;
  // Null when the view had no kept values at the join.
  KeptBytes values;
};
struct SnapshotObject {
  int32_t owner = 0;
  bool room_object = false;
  std::string template_path;
  Vec3 position;
  Quat rotation;
  std::vector<SnapshotView> views;
};
// Three lists, each with a cursor that only moves forward. Items before a cursor have been moved
// out or emptied and must not be read again.
struct PendingJoin {
  std::vector<PlayerInfo> players;
  std::vector<SnapshotObject> objects;
  std::vector<std::pair<int32_t, SnapshotView>> scene;  // (owner, view)
  size_t next_player = 0, next_object = 0, next_scene = 0;
  bool Done() const {
    return next_player == players.size() && next_object == objects.size() && next_scene == scene.size();
  }
};

// One connected peer. `room` and `actor` are set together in AddPlayer and cleared together in
// Leave. Once `closing` is set the session takes no more messages, but it stays in the map until
// its Disconnect event, so handlers may still hold a reference to it after CutOff.
struct Session {
  Session(PeerId p, std::string addr, const RoomServerOptions& o)
      : peer(p), address(std::move(addr)), calls(o.calls_per_second, o.call_burst),
        streams(o.streams_per_second, o.stream_burst), joins(o.joins_per_second, o.join_burst) {}
  PeerId peer = 0;
  std::string address;  // the IP it connected from
  bool hello = false;
  bool closing = false;
  std::string version, nick, user_id;
  std::string token;  // the connection id the server issued
  Room* room = nullptr;
  int32_t actor = 0;
  TokenBucket calls, streams, joins;
  std::unique_ptr<PendingJoin> join;  // the rest of its join snapshot, while it goes out
  bool watching = false;              // in its version's lobby
  // A value of Lobby::seq: every change numbered above it is still to be sent to this session.
  uint64_t lobby_seen = 0;            // the lobby's changes it has been sent
  double lobby_next = 0;              // when it may be sent the next
};

struct Player {
  int32_t actor = 0;
  PeerId peer = 0;
  std::string nick, user_id;
  Properties props;
  // Counted against the limit for one owner. Passing an object to another player does not move the
  // count, as it follows the creator.
  int objects = 0;  // alive objects it created
  size_t kept = 0;  // stream bytes kept on its account
  bool over_budget_told = false;
};

// One game version's lobby: the changes of visible rooms not every watcher has been sent
// (one entry a room, its latest), and every visible room's summary, encoded once for all.
struct Lobby {
  uint64_t seq = 0;
  // Just the name is kept, not the state: Refresh looks the room up when the change is served, so
  // several changes in between cost one encoding.
  std::map<uint64_t, std::string> changes;  // by change number: the room's name
  std::unordered_map<std::string, uint64_t> changed_at;
  std::unordered_set<PeerId> watchers;
  std::map<std::string, std::vector<uint8_t>> listed;  // by room name
  uint64_t listed_seq = 0;                             // the changes `listed` holds

  // Moves the room to the end of the changes rather than adding a second entry. Marking A, B, A
  // leaves {2: B, 3: A}, so a watcher that has seen up to 1 gets each room once, in its latest
  // state.
  void Mark(const std::string& room) {
    if (auto it = changed_at.find(room); it != changed_at.end()) changes.erase(it->second);
    changes[++seq] = room;
    changed_at[room] = seq;
  }
};

// Creator and owner are separate: the creator is fixed and its leaving destroys the object, while
// the owner can change and decides who may stream or transfer it. The first entry of `views` is
// the object's key in Room::objects.
struct NetObject {
  int32_t creator = 0;  // 0: the room
  int32_t owner = 0;
  bool room_object = false;
  std::string template_path;
  Vec3 position;
  Quat rotation;
  std::vector<int32_t> views;
};

// A room lives from its creation until its last player leaves. Actor numbers and view ids only
// count up, so a number that went with a player or object is not given to another one in the same
// room.
struct Room {
  std::string version, name;
  bool visible = true, open = true;
  int max_players = limits::kMaxPlayersPerRoom;
  std::string password;
  Properties props;
  std::vector<std::string> listed;
  std::vector<Player> players;  // join order
  // Master is 0 only until the first player is added; actor numbers start at 1, so 0 can stand for
  // the room itself.
  int32_t next_actor = 1, master = 0;
  int32_t next_view = limits::kFirstAssignedViewId;
  std::map<int32_t, NetObject> objects;  // by first view id, so in creation order
  std::unordered_map<int32_t, int32_t> view_object;
  std::map<int32_t, Kept> latest;          // the last kept stream values per view
  size_t kept = 0;                          // their stored bytes
  // A scene view without an entry belongs to the room, and the master acts for it.
  std::map<int32_t, int32_t> scene_owner;  // scene views handed to a player
  std::set<std::string> banned_tokens, banned_addresses;
  int room_objects = 0;

  Player* Find(int32_t actor) {
    for (auto& p : players)
      if (p.actor == actor) return &p;
    return nullptr;
  }
  bool IsListed(const std::string& key) const { return std::find(listed.begin(), listed.end(), key) != listed.end(); }
  // Finds the object by any of its view ids, not just the first. at() throws when the index names
  // an object that is gone, so a view's index entry has to go along with its object. The pointer
  // holds until that object is erased, as map nodes do not move.
  NetObject* ObjectOf(int32_t view) {
    auto it = view_object.find(view);
    return it == view_object.end() ? nullptr : &objects.at(it->second);
  }
};

// Ids from 1 up to the first assigned id are scene views. The server has no list of them, so an id
// in this range is accepted without knowing whether such a view exists; 0 and negative ids are
// neither scene nor object views.
bool IsSceneView(int32_t view) { return view > 0 && view < limits::kFirstAssignedViewId; }

// Readable form for DescribeRooms. A type added to WireValue without a branch here would compile
// and print nothing.
std::string Text(const WireValue& v) {
  std::ostringstream o;
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) o << "none";
        else if constexpr (std::is_same_v<T, int32_t>) o << x;
        else if constexpr (std::is_same_v<T, float>) o << x << "f";
        else if constexpr (std::is_same_v<T, bool>) o << (x ? "true" : "false");
        else if constexpr (std::is_same_v<T, std::string>) o << '"' << x << '"';
        else if constexpr (std::is_same_v<T, Vec2>) o << "(" << x.x << "," << x.y << ")";
        else if constexpr (std::is_same_v<T, Vec3>) o << "(" << x.x << "," << x.y << "," << x.z << ")";
        else if constexpr (std::is_same_v<T, PlayerRef>) o << "player " << x.actor;
      },
      v);
  return o.str();
}

std::string Text(const Properties& props) {
  std::string s = "{";
  // The text starts with one bracket, so a size above 1 means an entry is already there and a
  // comma is due.
  for (const auto& p : props) s += (s.size() > 1 ? ", " : "") + p.key + ": " + Text(p.value);
  return s + "}";
}

std::string Text(const std::vector<WireValue>& values) {
  std::string s = "[";
  for (const auto& v : values) s += (s.size() > 1 ? ", " : "") + Text(v);
  return s + "]";
}

// ---- connection ids ----

// SipHash-2-4: a keyed hash, so only the server (which holds the key) can make a token's tag.
uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// Words are read in the machine's own byte order, so tags agree only between machines of the same
// order. That is enough here, as the process that makes a tag is the one that checks it.
uint64_t SipHash(const uint8_t key[16], const uint8_t* in, size_t n) {
  uint64_t k0 = 0, k1 = 0;
  std::memcpy(&k0, key, 8);
  std::memcpy(&k1, key + 8, 8);
  uint64_t v0 = 0x736f6d6570736575ULL ^ k0, v1 = 0x646f72616e646f6dULL ^ k1;
  uint64_t v2 = 0x6c7967656e657261ULL ^ k0, v3 = 0x7465646279746573ULL ^ k1;
  auto round = [&] {
    v0 += v1, v1 = Rotl(v1, 13), v1 ^= v0, v0 = Rotl(v0, 32);
    v2 += v3, v3 = Rotl(v3, 16), v3 ^= v2;
    v0 += v3, v3 = Rotl(v3, 21), v3 ^= v0;
    v2 += v1, v1 = Rotl(v1, 17), v1 ^= v2, v2 = Rotl(v2, 32);
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t m = 0;
    std::memcpy(&m, in + i, 8);
    v3 ^= m, round(), round(), v0 ^= m;
  }
  // The last word carries the length in its top byte and the leftover bytes below it. The 16 bytes
  // of a token fill two whole words, leaving just 16 << 56 here; with 11 bytes, the last three
  // would fill the low 24 bits.
  uint64_t b = uint64_t(n) << 56;
  for (size_t j = 0; j < n - i; ++j) b |= uint64_t(in[i + j]) << (8 * j);
  v3 ^= b, round(), round(), v0 ^= b;
  v2 ^= 0xff;
  round(), round(), round(), round();
  return v0 ^ v1 ^ v2 ^ v3;
}

constexpr size_t kTokenRandomBytes = 16;
constexpr char kHex[] = "0123456789abcdef";

std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += kHex[p[i] >> 4], s += kHex[p[i] & 15];
  return s;
}

// Takes exactly 2 * n lower-case digits, the form Hex writes, so a token has a single accepted
// spelling; bans compare tokens as text and rely on that. On false, `out` may be partly written.
bool Unhex(const std::string& s, uint8_t* out, size_t n) {
  if (s.size() != 2 * n) return false;
  auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (size_t i = 0; i < n; ++i) {
    const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

}  // namespace

struct RoomServer::Impl {
  RoomServerOptions opt;
  RoomServerCounters& counters;
  Transport transport;
  // References to sessions stay good while others are added or erased, which handlers rely on when
  // they hold two at once. Room pointers hold too, as each room is allocated on its own; pointers
  // into Room::players do not survive a join or leave.
  std::unordered_map<PeerId, Session> sessions;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms;  // by (version, name)
  std::unordered_map<std::string, Lobby> lobbies;                               // by version
  // Entries are not taken out when a session leaves or goes; ServeJoins skips the stale ones.
  std::deque<PeerId> joining;  // sessions whose snapshot is still going out, in turn
  mutable std::mutex mutex;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::vector<TransportEvent> events;
  uint8_t token_key[16] = {};
  size_t freed_since_trim = 0;
  double last_trim = 0, last_lobby_turn = -1;

  Impl(RoomServerOptions o, RoomServerCounters& c) : opt(std::move(o)), counters(c) {
    // The key is made anew for each Impl, so an id issued by an earlier run does not check out and
    // its holder is given a new one at Hello.
    std::random_device rd;
    for (auto& b : token_key) b = static_cast<uint8_t>(rd());
  }

  double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

  // Names in the lines come from clients: control characters are shown as '?', so a name
  // cannot forge a line of its own in the server's output.
  void Log(std::string line) {
    // The line is taken by value, so replacing characters does not touch the caller's names.
    // Without a log callback nothing is done.
    if (!opt.on_log) return;
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    opt.on_log(line);
  }

  // ---- connection ids: random bytes and their keyed hash, so a client cannot make one ----

  std::string Tag(const uint8_t* random) const {
    const uint64_t h = SipHash(token_key, random, kTokenRandomBytes);
    uint8_t b[8];
    std::memcpy(b, &h, 8);
    return Hex(b, 8);
  }
  // 16 random bytes as 32 digits, then their 8-byte tag as 16 more: 48 characters. Nothing is
  // stored for a token; Issued works the tag out again.
  std::string IssueToken() {
    std::random_device rd;
    uint8_t random[kTokenRandomBytes];
    for (auto& b : random) b = static_cast<uint8_t>(rd());
    counters.tokens_issued++;
    return Hex(random, kTokenRandomBytes) + Tag(random);
  }
  bool Issued(const std::string& token) const {
    uint8_t random[kTokenRandomBytes];
    // The length is checked first, so both substrings below have their full size and `got` is as
    // long as `want`.
    if (token.size() != 2 * (kTokenRandomBytes + 8) || !Unhex(token.substr(0, 2 * kTokenRandomBytes), random, kTokenRandomBytes))
      return false;
    const std::string want = Tag(random), got = token.substr(2 * kTokenRandomBytes);
    unsigned diff = 0;  // every byte compared, so the time tells nothing
    for (size_t i = 0; i < want.size(); ++i) diff |= static_cast<unsigned>(want[i] ^ got[i]);
    return diff == 0;
  }

  // ---- sending ----

  std::optional<std::vector<uint8_t>> Bytes(const Message& m) {
    // Empty when the message is over the server bound; the callers then send nothing and the
    // connection goes on.
    auto bytes = Encode(m, limits::kServerMessageBytes);
    if (!bytes) Log(std::string("could not encode ") + NameOf(TypeOf(m)) + ": over its bounds");
    return bytes;
  }
  void SendBytes(PeerId peer, Channel ch, const std::vector<uint8_t>& bytes) {
    // Only what the transport accepted is counted.
    if (transport.Send(peer, ch, bytes)) {
      counters.messages_out++;
      counters.bytes_out += bytes.size();
    }
  }
  void Send(const Session& s, const Message& m) {
    if (auto b = Bytes(m)) SendBytes(s.peer, ChannelOf(TypeOf(m)), *b);
  }
  // To every player of the room but `except` (0: everyone).
  void ToRoom(const Room& r, const Message& m, int32_t except = 0) {
    // Encoded once and sent to each player. The room's player list is read at this moment, so
    // whether a player gets a message depends on its being added or erased before the call.
    auto b = Bytes(m);
    if (!b) return;
    for (const auto& p : r.players)
      if (p.actor != except) SendBytes(p.peer, ChannelOf(TypeOf(m)), *b);
  }
  // Answers a request without ending the connection. With no text given, the client gets the
  // reason's own wording.
  void Refuse(Session& s, MsgType request, RefuseReason reason, std::string text = {}) {
    counters.refused++;
    if (text.empty()) text = ToString(reason);
    Send(s, Refused{request, reason, std::move(text)});
  }

  // ---- the lobby: changes are marked, and each watcher gets them a few times a second ----

  RoomSummary Summary(const Room& r) const {
    // What the lobby may show: a password appears only as `locked`, and of the properties only
    // those whose keys are listed.
    RoomSummary s;
    s.name = r.name;
    s.player_count = static_cast<uint8_t>(r.players.size());
    s.max_players = static_cast<uint8_t>(r.max_players);
    s.open = r.open;
    s.locked = !r.password.empty();
    for (const auto& p : r.props)
      if (r.IsListed(p.key)) s.listed.push_back(p);
    return s;
  }
  static size_t SummaryBytes(const RoomSummary& s) { return 8 + s.name.size() + EncodedSize(s.listed); }
  // A visible room that changed, or one that went or was hidden.
  void LobbyChanged(const Room& r) { lobbies[r.version].Mark(r.name); }
  // Four updates a second give 0.25 s between them. A rate of zero or less gives no pause, so a
  // watcher is served on each lobby turn that has changes.
  double LobbyPeriod() const { return opt.lobby_updates_per_second > 0 ? 1 / opt.lobby_updates_per_second : 0; }
  // What one message of room summaries holds; the rest go in the next.
  static constexpr size_t kRoomListBytes = 1024 * 1024;

  // Null for a hidden room as for one that is gone, so both leave the lobby in the same way.
  const Room* VisibleRoom(const std::string& version, const std::string& name) const {
    auto it = rooms.find({version, name});
    return it != rooms.end() && it->second->visible ? it->second.get() : nullptr;
  }

  // Brings the encoded summaries up to the latest changes.
  void Refresh(const std::string& version, Lobby& lobby) {
    // Works only through changes newer than `listed_seq`, so a second call with nothing new costs
    // nothing. It must run before changes are dropped, or `listed` would miss them for good.
    for (auto it = lobby.changes.upper_bound(lobby.listed_seq); it != lobby.changes.end(); ++it) {
      if (const Room* r = VisibleRoom(version, it->second)) lobby.listed[it->second] = EncodeSummary(Summary(*r));
      else lobby.listed.erase(it->second);
    }
    lobby.listed_seq = lobby.seq;
  }

  // Messages of up to about kRoomListBytes: the first a RoomList unless `changes`.
  template <class F>
  static void InMessages(bool changes, const std::vector<const std::vector<uint8_t>*>& rooms,
                         const std::vector<std::string>& removed, F send) {
    // Collects until the next entry would go over the bound, then sends. Summaries of 600, 300 and
    // 200 KB go as 900 and 200: the first message as the list, the second as changes to it, as a
    // second list would replace the first.
    std::vector<const std::vector<uint8_t>*> part;
    std::vector<std::string> gone;
    size_t bytes = 0;
    bool first = true;
    auto flush = [&] {
      send(EncodeRooms(changes || !first, part, gone));
      part.clear(), gone.clear(), bytes = 0, first = false;
    };
    for (const auto* r : rooms) {
      if (bytes + r->size() > kRoomListBytes || part.size() >= 0xFFFF) flush();
      bytes += r->size();
      part.push_back(r);
    }
    for (const auto& name : removed) {
      if (bytes + name.size() > kRoomListBytes || gone.size() >= 0xFFFF) flush();
      bytes += name.size() + 2;
      gone.push_back(name);
    }
    // An empty lobby still sends one message, so a newcomer learns that there are no rooms.
    if (first || !part.empty() || !gone.empty()) flush();
  }

  // Into the lobby: the list of every visible room, then its changes a few times a second.
  void Watch(Session& s) {
    // Refreshing first makes the list match `seq`, which is then noted as seen: no change is sent
    // twice or missed. The pointers collected below lead into `listed` and are used before
    // anything can alter it.
    Lobby& lobby = lobbies[s.version];
    Refresh(s.version, lobby);
    std::vector<const std::vector<uint8_t>*> rooms;
    rooms.reserve(lobby.listed.size());
    for (const auto& [name, bytes] : lobby.listed) rooms.push_back(&bytes);
    InMessages(false, rooms, {}, [&](const std::vector<uint8_t>& b) { SendBytes(s.peer, Channel::Reliable, b); });
    s.watching = true;
    s.lobby_seen = lobby.seq;
    s.lobby_next = Now() + LobbyPeriod();
    lobby.watchers.insert(s.peer);
  }

  void Unwatch(Session& s) {
    // Does nothing for a session outside the lobby, so leaving and cutting off may both call it.
    if (!s.watching) return;
    s.watching = false;
    if (auto it = lobbies.find(s.version); it != lobbies.end()) it->second.watchers.erase(s.peer);
  }

  void ServeLobbies(double now) {
    for (auto& [version, lobby] : lobbies) {
      // Encodes changes once, then sends each watcher that is due what it has not seen. With seq
      // 7, one watcher served now and another still at 4, `oldest` becomes 4: changes up to 4 are
      // dropped and 5 to 7 stay for the second. Without watchers `oldest` stays at seq and all of
      // them go.
      if (lobby.changes.empty()) continue;
      Refresh(version, lobby);
      uint64_t oldest = lobby.seq;
      for (PeerId peer : lobby.watchers) {
        auto it = sessions.find(peer);
        if (it == sessions.end()) continue;
        Session& s = it->second;
        if (s.lobby_seen < lobby.seq && now >= s.lobby_next) {
          std::vector<const std::vector<uint8_t>*> changed;
          std::vector<std::string> removed;
          for (auto c = lobby.changes.upper_bound(s.lobby_seen); c != lobby.changes.end(); ++c) {
            // A changed room missing from `listed` was removed or hidden. One that came and went
            // between two turns is reported as removed although the watcher had not heard of it.
            if (auto l = lobby.listed.find(c->second); l != lobby.listed.end()) changed.push_back(&l->second);
            else removed.push_back(c->second);
          }
          InMessages(true, changed, removed, [&](const std::vector<uint8_t>& b) {
            counters.lobby_messages++;
            SendBytes(s.peer, Channel::Reliable, b);
          });
          s.lobby_seen = lobby.seq;
          s.lobby_next = now + LobbyPeriod();
        }
        oldest = std::min(oldest, s.lobby_seen);
      }
      // What every watcher has been sent is needed no more; a newcomer gets the whole list.
      while (!lobby.changes.empty() && lobby.changes.begin()->first <= oldest) {
        lobby.changed_at.erase(lobby.changes.begin()->second);
        lobby.changes.erase(lobby.changes.begin());
      }
    }
    // Versions come from clients, so unused lobbies would pile up. Numbering starts from zero when
    // one is made again, which is fine as no watcher is left with an old number.
    std::erase_if(lobbies, [](const auto& l) {
      return l.second.watchers.empty() && l.second.changes.empty() && l.second.listed.empty();
    });
  }

  bool LobbyPending() const {
    for (const auto& [version, lobby] : lobbies)
      if (!lobby.changes.empty()) return true;
    return false;
  }

  // ---- joining and leaving ----

  static PlayerInfo Info(const Player& p) { return {p.actor, p.nick, p.user_id, p.props}; }

  // Values that are missing or do not decode both leave the view without a stream.
  static ViewState ViewOf(const SnapshotView& v) {
    ViewState out{v.id, false, {}};
    if (v.values)
      if (auto values = DecodeValues(*v.values)) out.has_stream = true, out.values = std::move(*values);
    return out;
  }

  // The room as it stands, every list left to the pieces.
  PendingJoin TakeSnapshot(const Room& r) const {
    // Copies the room at one moment, as its changes keep going out to the joiner between pieces
    // and are meant to follow this state. Kept values are shared, not copied; Keep replaces an
    // entry's bytes instead of altering them, so the snapshot holds the old ones.
    PendingJoin j;
    for (const auto& p : r.players) j.players.push_back(Info(p));
    auto view = [&](int32_t id) {
      auto it = r.latest.find(id);
      return SnapshotView{id, it == r.latest.end() ? nullptr : it->second.bytes};
    };
    j.objects.reserve(r.objects.size());
    for (const auto& [first, o] : r.objects) {
      SnapshotObject so{o.owner, o.room_object, o.template_path, o.position, o.rotation, {}};
      so.views.reserve(o.views.size());
      for (int32_t id : o.views) so.views.push_back(view(id));
      j.objects.push_back(std::move(so));
    }
    // A scene view is worth sending when it has an owner or kept values; the set joins both
    // sources without duplicates. The walk over `latest` stops at the first assigned id, since the
    // map is sorted and scene ids come first.
    std::set<int32_t> scene;
    for (const auto& [id, owner] : r.scene_owner) scene.insert(id);
    for (auto it = r.latest.begin(); it != r.latest.end() && IsSceneView(it->first); ++it) scene.insert(it->first);
    for (int32_t id : scene) {
      auto it = r.scene_owner.find(id);
      j.scene.push_back({it == r.scene_owner.end() ? 0 : it->second, view(id)});
    }
    return j;
  }

  // Moves items of the snapshot into the lists until about `budget` bytes; true when none is left.
  static bool Fill(PendingJoin& j, std::vector<PlayerInfo>& players, std::vector<ObjectInfo>& objects,
                   std::vector<SceneViewInfo>& scene, size_t budget) {
    // The first item goes whatever its size, so each piece moves on. With a budget of 1000, an
    // item of 1500 goes alone and the next waits. Sizes are estimates, hence the loose bound.
    // Returning at the first item that does not fit keeps the order: players, objects, scene
    // views.
    size_t bytes = 0;
    auto room = [&](size_t n) {
      const bool fits = bytes == 0 || bytes + n <= budget;
      if (fits) bytes += n;
      return fits;
    };
    auto values_size = [](const SnapshotView& v) { return 8 + (v.values ? v.values->size() : 2); };
    while (j.next_player < j.players.size() && players.size() < limits::kMaxPlayersPerRoom) {
      const PlayerInfo& p = j.players[j.next_player];
      if (!room(8 + p.nick_name.size() + p.user_id.size() + EncodedSize(p.properties))) return false;
      players.push_back(std::move(j.players[j.next_player++]));
    }
    while (j.next_object < j.objects.size() && objects.size() < 0xFFFF) {
      SnapshotObject& o = j.objects[j.next_object];
      // Sizes are added up before the path is moved out below.
      size_t n = 40 + o.template_path.size();
      for (const auto& v : o.views) n += values_size(v);
      if (!room(n)) return false;
      ObjectInfo info{o.owner, o.room_object, std::move(o.template_path), o.position, o.rotation, {}};
      for (const auto& v : o.views) info.views.push_back(ViewOf(v));
      objects.push_back(std::move(info));
      j.objects[j.next_object++] = {};  // its values are let go as soon as they are out
    }
    while (j.next_scene < j.scene.size() && scene.size() < 0xFFFF) {
      auto& [owner, v] = j.scene[j.next_scene];
      if (!room(4 + values_size(v))) return false;
      scene.push_back({owner, ViewOf(v)});
      j.scene[j.next_scene++].second.values.reset();
    }
    return j.Done();
  }

  // The next piece of the session's snapshot; true when that was the last.
  bool SendJoinPiece(Session& s) {
    // Needs a snapshot to be there. It is let go after the last piece, and an empty `join` is how
    // the other code knows that the client has the whole room.
    JoinPart part;
    part.last = Fill(*s.join, part.players, part.objects, part.scene_views, opt.join_piece_bytes);
    counters.join_pieces++;
    Send(s, part);
    if (part.last) s.join.reset();
    return part.last;
  }

  // Pieces of the snapshots waiting to go, in turn, for a few milliseconds of this turn.
  void ServeJoins() {
    // One piece for each session, then to the back of the queue, so a large room does not hold up
    // other joins. The time is looked at between pieces; a piece once begun is finished even past
    // the 2 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (!joining.empty() && std::chrono::steady_clock::now() < until) {
      const PeerId peer = joining.front();
      joining.pop_front();
      auto it = sessions.find(peer);
      // The peer may have gone, left the room or been given everything by FinishJoin. One that
      // left and joined again can stand in the queue twice; the spare entry is dropped once the
      // snapshot is done.
      if (it == sessions.end() || !it->second.join || it->second.closing) continue;
      if (!SendJoinPiece(it->second)) joining.push_back(peer);
    }
  }

  // The rest of the session's snapshot at once: it is about to leave and must have the
  // whole room first, as the client reads everything after Joined as following it.
  void FinishJoin(Session& s) {
    while (s.join && !s.closing) SendJoinPiece(s);
  }

  // The callers have checked that the session is in no room and may enter this one. The others
  // hear of the player before it is added, so it gets no PlayerJoined about itself; the snapshot
  // is taken after, so it does find itself in the list.
  void AddPlayer(Session& s, Room& r) {
    Unwatch(s);
    Player p;
    p.actor = r.next_actor++;
    p.peer = s.peer;
    p.nick = s.nick;
    p.user_id = s.user_id;
    ToRoom(r, PlayerJoined{Info(p)});
    r.players.push_back(p);
    // The first player, who created the room, becomes its master.
    if (r.master == 0) r.master = p.actor;
    s.room = &r;
    s.actor = p.actor;
    Joined joined;
    joined.room_name = r.name;
    joined.actor = p.actor;
    joined.master = r.master;
    joined.max_players = static_cast<uint8_t>(r.max_players);
    joined.open = r.open;
    joined.visible = r.visible;
    joined.room_properties = r.props;
    joined.listed_keys = r.listed;
    joined.next_view_id = r.next_view;
    // A small room goes in Joined alone; a large one in pieces over the next turns, so no
    // turn waits on one join.
    auto pending = std::make_unique<PendingJoin>(TakeSnapshot(r));
    // Fill returns true when everything fitted. Otherwise the rest waits in the session, with the
    // cursors standing where Joined stopped.
    joined.more = !Fill(*pending, joined.players, joined.objects, joined.scene_views, opt.join_piece_bytes);
    Send(s, joined);
    if (joined.more) {
      s.join = std::move(pending);
      joining.push_back(s.peer);
    }
    if (r.visible) LobbyChanged(r);
    Log("join: '" + s.nick + "' is actor " + std::to_string(p.actor) + " in room '" + r.name + "' (" +
        std::to_string(r.players.size()) + "/" + std::to_string(r.max_players) + ")");
  }

  // Takes the session's player out of its room: its objects go, anything else it held goes
  // back to the room, the next player by join order becomes master, and an empty room is
  // removed. `tell` sends the session LeftRoom and the room list.
  void Leave(Session& s, LeaveReason reason, const std::string& text, bool tell) {
    Room* rp = s.room;
    if (!rp) return;
    Room& r = *rp;
    // For a kick or ban only: a player that asked to leave is not sent the rest, and one that is
    // being cut off is sent nothing.
    if (tell && reason != LeaveReason::Left) FinishJoin(s);
    s.join.reset();
    const int32_t actor = s.actor;
    auto it = std::find_if(r.players.begin(), r.players.end(), [&](const Player& p) { return p.actor == actor; });
    const std::string nick = it != r.players.end() ? it->nick : s.nick;
    // Erased before any message below, so the leaver gets none of the clean-up. EraseViews and
    // Uncharge then find no such player and skip its account, which went with it.
    if (it != r.players.end()) r.players.erase(it);
    s.room = nullptr;
    s.actor = 0;

    // What the leaver created goes, even if another player owns it now. What it merely owned goes
    // back to the room, not to the creator. Room objects have creator 0 and so outlive everyone
    // but the room.
    for (auto o = r.objects.begin(); o != r.objects.end();) {
      if (o->second.creator == actor) {
        ToRoom(r, Destroyed{actor, o->first});
        // Reads the object's view ids, so it has to come before the erase.
        EraseViews(r, o->second);
        o = r.objects.erase(o);
        continue;
      }
      if (o->second.owner == actor) {
        o->second.owner = 0;
        ToRoom(r, OwnershipChanged{actor, o->first, 0});
      }
      ++o;
    }
    for (auto v = r.scene_owner.begin(); v != r.scene_owner.end();) {
      if (v->second != actor) {
        ++v;
        continue;
      }
      ToRoom(r, OwnershipChanged{actor, v->first, 0});
      v = r.scene_owner.erase(v);
    }

    const char* how = reason == LeaveReason::Kicked ? "kicked" : reason == LeaveReason::Banned ? "banned" : "left";
    Log(std::string("leave: '") + nick + "' (actor " + std::to_string(actor) + ") " + how + " room '" + r.name + "'");
    if (r.players.empty()) {
      if (r.visible) LobbyChanged(r);
      Log("room removed: '" + r.name + "'");
      counters.rooms_removed++;
      // Takes the room's whole sum off at once rather than entry by entry.
      Release(r.kept, true);
      r.kept = 0;
      // `r` is gone after this line; nothing below may use it.
      rooms.erase({r.version, r.name});
    } else {
      ToRoom(r, PlayerLeft{actor, nick});
      if (r.master == actor) {
        // Players stand in join order, so the front is the one who has been here longest.
        // PlayerLeft goes out first, then the change of master.
        r.master = r.players.front().actor;
        ToRoom(r, MasterChanged{r.master});
        Log("master: actor " + std::to_string(r.master) + " in room '" + r.name + "'");
      }
      if (r.visible) LobbyChanged(r);
    }
    // The lobby was marked above, so the list sent by Watch already shows the room without this
    // player, or no longer shows it.
    if (tell && !s.closing) {
      Send(s, LeftRoom{reason, text});
      Watch(s);
    }
  }

  // ---- kept stream values ----

  // `gone`: the values go with their view or room, not for newer ones.
  void Release(size_t bytes, bool gone) {
    // The counter covers all rooms. Replaced values do not count towards a trim, as their memory
    // is likely to be used again by the next ones.
    counters.kept_stream_bytes -= bytes;
    if (gone) freed_since_trim += bytes;
  }
  // Takes a kept entry off its holder's account and the room's.
  void Uncharge(Room& r, const Kept& k, bool gone, Player* sender = nullptr) {
    // Only settles the accounts; the caller erases the entry. The payer is whoever sent the
    // values, who may have lost the view or left since. If it left, just the room's sum goes down.
    // `sender` saves a search in the common case of a player replacing its own values.
    const size_t n = k.Size();
    r.kept -= n;
    Release(n, gone);
    Player* p = sender && sender->actor == k.charged ? sender : (k.charged ? r.Find(k.charged) : nullptr);
    if (p) p->kept -= n;
  }

  // The old entry is taken off first, so a replacement counts once: at 900 of 1000 used, with 300
  // of that the old entry, 350 new bytes make 950 and fit. When the new values do not fit, the old
  // ones are gone as well, so a later joiner gets no values rather than outdated ones.
  void Keep(Room& r, Player& sender, int32_t view, const std::vector<WireValue>& values) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(EncodeValues(values));
    const size_t n = bytes->size() + limits::kKeptEntryOverhead;
    auto it = r.latest.find(view);
    if (it != r.latest.end()) {
      Uncharge(r, it->second, false, &sender);
      r.latest.erase(it);
    }
    if (sender.kept + n > opt.kept_stream_bytes_per_client || r.kept + n > opt.kept_stream_bytes_per_room) {
      counters.stream_values_not_kept++;
      // exchange returns the earlier value, so the line is logged once for each player while the
      // counter above counts each miss.
      if (!std::exchange(sender.over_budget_told, true))
        Log("stream values of actor " + std::to_string(sender.actor) + " in room '" + r.name +
            "' over what the server keeps; relayed, not kept");
      return;
    }
    r.latest.emplace(view, Kept{std::move(bytes), sender.actor});
    sender.kept += n;
    r.kept += n;
    counters.kept_stream_bytes += n;
  }

  // Removes all that hangs on an object's views and lowers its creator's count. The object itself
  // is left to the caller, who must erase it next, and nobody is told from here.
  void EraseViews(Room& r, const NetObject& o) {
    for (int32_t id : o.views) {
      r.view_object.erase(id);
      if (auto it = r.latest.find(id); it != r.latest.end()) {
        Uncharge(r, it->second, true);
        r.latest.erase(it);
      }
    }
    if (o.creator == 0) r.room_objects--;
    else if (Player* p = r.Find(o.creator)) p->objects--;
  }

  // Freed memory goes back to the system now and then, so a heavy room that went does not
  // keep the server's size up.
  void Trim(double now) {
#if defined(__GLIBC__)
    // Trimming walks the heap, so it waits for 4 MiB of freed values and at least a second since
    // the last time.
    if (freed_since_trim >= 4 * 1024 * 1024 && now - last_trim >= 1) {
      malloc_trim(0);
      freed_since_trim = 0;
      last_trim = now;
    }
#else
    (void)now;
#endif
  }

  // Ends a connection for a breach. `closing` is set first, so a second call does nothing. Leave
  // may remove the room, so a handler must return at once afterwards and not touch its room
  // pointer.
  void CutOff(Session& s, DisconnectReason reason) {
    if (s.closing) return;
    counters.cut_off++;
    if (reason == DisconnectReason::RateLimited) counters.rate_limited++;
    if (reason == DisconnectReason::Malformed) counters.malformed++;
    Log("cut off: peer " + std::to_string(s.peer) + " ('" + s.nick + "'): " + ToString(reason));
    s.closing = true;
    Unwatch(s);
    Leave(s, LeaveReason::Left, {}, false);
    transport.Disconnect(s.peer, static_cast<uint32_t>(reason));
  }

  // ---- events ----

  void Handle(TransportEvent& e) {
    switch (e.kind) {
      case TransportEvent::Kind::Connect: {
        counters.connects++;
        sessions.insert_or_assign(e.peer, Session(e.peer, transport.addressOf(e.peer), opt));
        Log("connect: peer " + std::to_string(e.peer));
        break;
      }
      case TransportEvent::Kind::Disconnect: {
        counters.disconnects++;
        auto it = sessions.find(e.peer);
        if (it == sessions.end()) break;
        // Set before Leave so that nothing is sent to a peer that is gone. After a CutOff the
        // session has no room any more, and this event just erases it.
        it->second.closing = true;
        Unwatch(it->second);
        Leave(it->second, LeaveReason::Left, {}, false);
        Log("disconnect: peer " + std::to_string(e.peer) + " ('" + it->second.nick + "')");
        sessions.erase(it);
        break;
      }
      case TransportEvent::Kind::Receive: {
        auto it = sessions.find(e.peer);
        if (it != sessions.end()) Receive(it->second, e.channel, e.bytes);
        break;
      }
      case TransportEvent::Kind::TooLarge: {
        auto it = sessions.find(e.peer);
        if (it != sessions.end()) CutOff(it->second, DisconnectReason::TooLarge);
        break;
      }
    }
  }

  void Receive(Session& s, Channel channel, const std::vector<uint8_t>& bytes) {
    // Events already collected for a peer that was cut off earlier in this turn still arrive here
    // and are ignored.
    if (s.closing) return;
    counters.messages_in++;
    counters.bytes_in += bytes.size();
    if (bytes.size() > limits::kClientMessageBytes) return CutOff(s, DisconnectReason::TooLarge);
    auto m = Decode(bytes, limits::kClientMessageBytes);
    if (!m) return CutOff(s, DisconnectReason::Malformed);
    const MsgType type = TypeOf(*m);
    if (!FromClient(type)) return CutOff(s, DisconnectReason::Unexpected);
    if (ChannelOf(type) != channel) return CutOff(s, DisconnectReason::Malformed);
    // Streams have a bucket of their own, so steady state updates do not use up the allowance for
    // calls. A room change pays from two: one token here and one from `joins`.
    TokenBucket& bucket = type == TypeOf<Stream>() ? s.streams : s.calls;
    if (!bucket.Take(Now())) return CutOff(s, DisconnectReason::RateLimited);
    // A room change costs far more than a call: its own, much slower bucket.
    const bool room_change =
        type == TypeOf<CreateRoom>() || type == TypeOf<JoinRoom>() || type == TypeOf<LeaveRoom>();
    if (room_change && !s.joins.Take(Now())) return CutOff(s, DisconnectReason::RateLimited);
    // Both sides equal means a breach: false and false is a message before Hello, true and true is
    // a second Hello.
    if (s.hello == (type == TypeOf<Hello>())) return CutOff(s, DisconnectReason::Unexpected);
    // Handlers get the message by mutable reference and may move its strings and values out.
    std::visit([&](auto& x) { On(s, x); }, *m);
  }

  // Server messages never reach here (FromClient), but every alternative needs an overload.
  template <class T>
  void On(Session& s, T&) {
    CutOff(s, DisconnectReason::Unexpected);
  }

  void On(Session& s, Hello& m) {
    if (m.protocol != limits::kProtocolVersion) return CutOff(s, DisconnectReason::ProtocolVersion);
    s.hello = true;
    s.version = std::move(m.game_version);
    s.nick = std::move(m.nick_name);
    s.user_id = std::move(m.user_id);
    // An id this server did not issue is not refused but replaced, and Welcome tells the client
    // which one to present from now on. Checked before the move, which would empty it.
    const bool known = Issued(m.token);
    s.token = known ? std::move(m.token) : IssueToken();
    Log("hello: peer " + std::to_string(s.peer) + " '" + s.nick + "' (version '" + s.version + "'" +
        (known ? "" : ", new id") + ")");
    Send(s, Welcome{limits::kProtocolVersion, s.token});
    Watch(s);
  }

  void On(Session& s, CreateRoom& m) {
    // Room names are unique within one game version, so two versions can each have a room of the
    // same name; the limit on rooms counts all versions together. A maximum of 0 players means the
    // most a room can hold.
    constexpr MsgType t = TypeOf<CreateRoom>();
    if (s.room) return Refuse(s, t, RefuseReason::AlreadyInRoom);
    if (m.name.empty()) return Refuse(s, t, RefuseReason::BadArgument, "a room needs a name");
    if (rooms.count({s.version, m.name})) return Refuse(s, t, RefuseReason::NameTaken);
    if (static_cast<int>(rooms.size()) >= opt.max_rooms) return Refuse(s, t, RefuseReason::TooManyRooms);
    auto r = std::make_unique<Room>();
    r->version = s.version;
    r->name = m.name;
    r->visible = m.visible;
    r->open = m.open;
    r->max_players = m.max_players == 0 ? limits::kMaxPlayersPerRoom : m.max_players;
    r->password = std::move(m.password);
    ApplyProperties(r->props, m.properties);
    r->listed = std::move(m.listed_keys);
    // Taken before the pointer moves into the map; the room itself stays where it is.
    Room& room = *r;
    rooms[{s.version, m.name}] = std::move(r);
    counters.rooms_created++;
    Log("room created: '" + room.name + "' by '" + s.nick + "' (version '" + room.version + "', max " +
        std::to_string(room.max_players) + (room.password.empty() ? "" : ", locked") + ")");
    AddPlayer(s, room);
  }

  void On(Session& s, JoinRoom& m) {
    constexpr MsgType t = TypeOf<JoinRoom>();
    if (s.room) return Refuse(s, t, RefuseReason::AlreadyInRoom);
    // The key holds the version, so a room of another game version counts as not existing.
    auto it = rooms.find({s.version, m.name});
    if (it == rooms.end()) return Refuse(s, t, RefuseReason::NoSuchRoom, "no room named '" + m.name + "'");
    Room& r = *it->second;
    // A match on either the id or the address is enough. Bans are stored in the room and end with
    // it.
    if (r.banned_tokens.count(s.token) || r.banned_addresses.count(s.address))
      return Refuse(s, t, RefuseReason::Banned);
    if (!r.open) return Refuse(s, t, RefuseReason::Closed);
    if (static_cast<int>(r.players.size()) >= r.max_players) return Refuse(s, t, RefuseReason::Full);
    // Last, so a password is compared only when nothing else stands in the way.
    if (!r.password.empty() && m.password != r.password) return Refuse(s, t, RefuseReason::WrongPassword);
    AddPlayer(s, r);
  }

  void On(Session& s, LeaveRoom&) {
    if (!s.room) return Refuse(s, TypeOf<LeaveRoom>(), RefuseReason::NotInRoom);
    Leave(s, LeaveReason::Left, {}, true);
  }

  // The room, if the sender is in one and (when asked) its master; else refused.
  Room* RoomFor(Session& s, MsgType t, bool master_only) {
    // When this returns null the refusal has already been sent and the caller just returns.
    if (!s.room) {
      Refuse(s, t, RefuseReason::NotInRoom);
      return nullptr;
    }
    if (master_only && s.room->master != s.actor) {
      Refuse(s, t, RefuseReason::NotMaster);
      return nullptr;
    }
    return s.room;
  }

  void On(Session& s, SetRoomProperties& m) {
    Room* r = RoomFor(s, TypeOf<SetRoomProperties>(), true);
    if (!r) return;
    // Worked out on a copy, so a write that goes over the bounds leaves the room as it was. The
    // players are sent just the written keys, the sender included.
    Properties next = r->props;
    ApplyProperties(next, m.properties);
    if (next.size() > limits::kPropertiesKept || EncodedSize(next) > limits::kRoomPropertyBytes)
      return CutOff(s, DisconnectReason::TooLarge);
    r->props = std::move(next);
    ToRoom(*r, RoomPropertiesChanged{s.actor, m.properties});
    // Other keys are not part of the summary, so changing them need not wake the lobby.
    if (r->visible &&
        std::any_of(m.properties.begin(), m.properties.end(), [&](const Property& p) { return r->IsListed(p.key); }))
      LobbyChanged(*r);
  }

  void On(Session& s, SetPlayerProperties& m) {
    constexpr MsgType t = TypeOf<SetPlayerProperties>();
    Room* r = RoomFor(s, t, false);
    if (!r) return;
    // Not even the master may write another player's properties.
    if (m.actor != s.actor) return Refuse(s, t, RefuseReason::NotOwner, "only your own player properties");
    Player* p = r->Find(s.actor);
    Properties next = p->props;
    ApplyProperties(next, m.properties);
    if (next.size() > limits::kPropertiesKept || EncodedSize(next) > limits::kPlayerPropertyBytes)
      return CutOff(s, DisconnectReason::TooLarge);
    p->props = std::move(next);
    ToRoom(*r, PlayerPropertiesChanged{s.actor, s.actor, m.properties});
  }

  void FlagsChanged(Session& s, Room& r, bool was_visible) {
    // `was_visible` matters when a room is hidden: it must still be marked, or watchers would keep
    // showing it. A hidden room that just opens or closes marks nothing.
    ToRoom(r, RoomFlagsChanged{s.actor, r.open, r.visible});
    Log("room '" + r.name + "': " + (r.open ? "open" : "closed") + ", " + (r.visible ? "visible" : "hidden"));
    if (was_visible || r.visible) LobbyChanged(r);
  }

  void On(Session& s, SetRoomOpen& m) {
    Room* r = RoomFor(s, TypeOf<SetRoomOpen>(), true);
    if (!r) return;
    r->open = m.open;
    FlagsChanged(s, *r, r->visible);
  }

  void On(Session& s, SetRoomVisible& m) {
    Room* r = RoomFor(s, TypeOf<SetRoomVisible>(), true);
    if (!r) return;
    const bool was = r->visible;
    r->visible = m.visible;
    FlagsChanged(s, *r, was);
  }

  void Remove(Session& s, MsgType t, int32_t actor, LeaveReason reason) {
    Room* r = RoomFor(s, t, true);
    if (!r) return;
    Player* p = r->Find(actor);
    if (!p) return Refuse(s, t, RefuseReason::NoSuchPlayer);
    if (actor == s.actor) return Refuse(s, t, RefuseReason::BadArgument, "the master cannot remove itself");
    auto it = sessions.find(p->peer);
    if (it == sessions.end()) return;
    // The id the server issued and the address, not the user id a client declares: a
    // banned player cannot come back under a new one, nor an impostor get another banned.
    if (reason == LeaveReason::Banned) {
      // Both are read from the target's session, and they are stored before Leave puts the player
      // back in the lobby, from where it may try to join again.
      r->banned_tokens.insert(it->second.token);
      if (!it->second.address.empty()) r->banned_addresses.insert(it->second.address);
    }
    // The master stays, so the room cannot empty here and `r` remains good.
    Leave(it->second, reason, reason == LeaveReason::Banned ? "banned by the master client" : "kicked by the master client",
          true);
  }

  void On(Session& s, Kick& m) { Remove(s, TypeOf<Kick>(), m.actor, LeaveReason::Kicked); }
  void On(Session& s, Ban& m) { Remove(s, TypeOf<Ban>(), m.actor, LeaveReason::Banned); }

  void On(Session& s, Instantiate& m) {
    constexpr MsgType t = TypeOf<Instantiate>();
    Room* r = RoomFor(s, t, m.room_object);
    if (!r) return;
    Player* p = r->Find(s.actor);
    // A reference to the count that will hold this object: the room's own or the player's. It is
    // raised only once nothing can refuse any more, and EraseViews lowers the same one.
    int& alive = m.room_object ? r->room_objects : p->objects;
    if (alive >= limits::kObjectsPerOwner || static_cast<int>(r->objects.size()) >= limits::kObjectsPerRoom)
      return CutOff(s, DisconnectReason::TooManyObjects);
    // Written as a subtraction because next_view + view_count could itself overflow.
    if (r->next_view > INT32_MAX - m.view_count) return Refuse(s, t, RefuseReason::BadArgument, "out of view ids");
    NetObject o;
    o.creator = m.room_object ? 0 : s.actor;
    o.owner = o.creator;
    o.room_object = m.room_object;
    o.template_path = std::move(m.template_path);
    o.position = m.position;
    o.rotation = m.rotation;
    // Ids run on without gaps: with next_view at n and three views the object gets n to n + 2, is
    // stored under n, and the next one starts at n + 3.
    for (int i = 0; i < m.view_count; ++i) o.views.push_back(r->next_view++);
    const int32_t first = o.views.front();
    for (int32_t id : o.views) r->view_object[id] = first;
    ++alive;
    // Filled before the object is moved into the map. Everyone gets it, the sender too, since the
    // echo carries the ids that its own copy is waiting for.
    ObjectInfo info{o.owner, o.room_object, o.template_path, o.position, o.rotation, {}};
    for (int32_t id : o.views) info.views.push_back({id, false, {}});
    r->objects.emplace(first, std::move(o));
    ToRoom(*r, Instantiated{s.actor, std::move(info)});
  }

  void On(Session& s, Destroy& m) {
    constexpr MsgType t = TypeOf<Destroy>();
    Room* r = RoomFor(s, t, false);
    if (!r) return;
    NetObject* o = r->ObjectOf(m.view_id);
    if (!o) return Refuse(s, t, RefuseReason::NoSuchView);
    // The master may destroy an object that another player owns. Scene views are not in the index,
    // so they were refused above.
    if (o->owner != s.actor && r->master != s.actor) return Refuse(s, t, RefuseReason::NotOwner);
    // Copied first: both the object and its view list are gone when the message is built.
    const int32_t first = o->views.front();
    EraseViews(*r, *o);
    r->objects.erase(first);
    ToRoom(*r, Destroyed{s.actor, first});
  }

  void On(Session& s, TransferOwnership& m) {
    constexpr MsgType t = TypeOf<TransferOwnership>();
    Room* r = RoomFor(s, t, false);
    if (!r) return;
    // Scene views have no object; their owner is in `scene_owner`, and a missing entry means the
    // room.
    NetObject* o = IsSceneView(m.view_id) ? nullptr : r->ObjectOf(m.view_id);
    if (!o && !IsSceneView(m.view_id)) return Refuse(s, t, RefuseReason::NoSuchView);
    int32_t owner = 0;
    if (o) owner = o->owner;
    else if (auto it = r->scene_owner.find(m.view_id); it != r->scene_owner.end()) owner = it->second;
    // The owner may give a view away, and the master may give what belongs to the room. Unlike
    // with Destroy, the master cannot take what another player owns.
    const bool may = owner == s.actor || (owner == 0 && r->master == s.actor);
    if (!may) return Refuse(s, t, RefuseReason::NotOwner);
    if (m.new_owner != 0 && !r->Find(m.new_owner)) return Refuse(s, t, RefuseReason::NoSuchPlayer);
    int32_t id = m.view_id;
    if (o) {
      o->owner = m.new_owner;
      // Whichever of the object's views was named, the players are told its first id.
      id = o->views.front();
    } else if (m.new_owner == 0) {
      // Giving a scene view back to the room erases the entry instead of storing 0, so the list
      // holds player-owned views alone.
      r->scene_owner.erase(id);
    } else {
      r->scene_owner[id] = m.new_owner;
    }
    ToRoom(*r, OwnershipChanged{s.actor, id, m.new_owner});
  }

  // The call table's word on a call; a refused one is answered and counted.
  bool MaySendCall(Session& s, Room& r, const Rpc& m) {
    // Without a table, calls of any name pass. With one, a name that is not in it is refused.
    if (opt.call_rules.empty()) return true;
    constexpr MsgType t = TypeOf<Rpc>();
    const auto rule = opt.call_rules.find(m.method);
    if (rule == opt.call_rules.end()) {
      counters.calls_unknown++;
      Refuse(s, t, RefuseReason::BadArgument, "no remote call named " + m.method);
      return false;
    }
    if (rule->second == CallSender::Master && r.master != s.actor) {
      counters.calls_not_master++;
      Refuse(s, t, RefuseReason::NotMaster, "only the master client may call " + m.method);
      return false;
    }
    if (rule->second == CallSender::Owner) {
      // No actor has this number, so a call on an unknown view is refused even to the master, who
      // may act only for views with owner 0.
      int32_t owner = -1;  // nobody: an unknown view
      if (IsSceneView(m.view_id)) {
        auto it = r.scene_owner.find(m.view_id);
        owner = it == r.scene_owner.end() ? 0 : it->second;
      } else if (NetObject* o = r.ObjectOf(m.view_id)) {
        owner = o->owner;
      }
      if (owner != s.actor && !(owner == 0 && r.master == s.actor)) {
        counters.calls_not_owner++;
        Refuse(s, t, RefuseReason::NotOwner, "only who runs view " + std::to_string(m.view_id) + " may call " + m.method);
        return false;
      }
    }
    return true;
  }

  void On(Session& s, Rpc& m) {
    Room* r = RoomFor(s, TypeOf<Rpc>(), false);
    if (!r) return;
    if (!MaySendCall(s, *r, m)) return;
    // Overwrites whatever the client put there, so receivers can rely on who sent the call.
    m.sender = s.actor;
    switch (m.target) {
      case RpcTarget::All:
      // A call is not sent back to its sender: All is relayed just as Others is, and a call aimed
      // at the master or a player who is the sender goes nowhere from here.
      case RpcTarget::Others: ToRoom(*r, m, s.actor); break;
      case RpcTarget::MasterClient:
        if (r->master != s.actor) SendTo(*r, r->master, m);
        break;
      case RpcTarget::Player:
        if (m.target_actor == s.actor) break;
        if (!r->Find(m.target_actor)) {
          // The target may have left while the call was on its way, so this is counted and not
          // refused.
          counters.calls_dropped++;
          break;
        }
        SendTo(*r, m.target_actor, m);
        break;
    }
  }

  void SendTo(Room& r, int32_t actor, const Message& m) {
    if (Player* p = r.Find(actor))
      if (auto b = Bytes(m)) SendBytes(p->peer, ChannelOf(TypeOf(m)), *b);
  }

  void On(Session& s, Stream& m) {
    // Streams sent just before a leave or kick took effect can still arrive, so they are dropped
    // and counted without an answer.
    if (!s.room) {
      counters.streams_dropped += m.entries.size();
      return;
    }
    Room& r = *s.room;
    Player* sender = r.Find(s.actor);
    Stream out{s.actor, {}};
    for (auto& e : m.entries) {
      int32_t owner = -1;  // nobody: an unknown view
      if (IsSceneView(e.view_id)) {
        auto it = r.scene_owner.find(e.view_id);
        owner = it == r.scene_owner.end() ? 0 : it->second;
      } else if (NetObject* o = r.ObjectOf(e.view_id)) {
        owner = o->owner;
      }
      // Checked for each entry: one view the sender does not run, perhaps because it has just
      // changed hands, does not hold back the rest of the message.
      if (owner != s.actor && !(owner == 0 && r.master == s.actor)) {
        counters.streams_dropped++;
        continue;
      }
      // Kept before the move below empties the values. Values over the budget are still relayed;
      // they are just missing for later joiners.
      Keep(r, *sender, e.view_id, e.values);
      out.entries.push_back(std::move(e));
    }
    if (!out.entries.empty()) ToRoom(r, out, s.actor);
  }

  // The caller holds the mutex. Kept values are decoded again for the text, and a question mark
  // stands for any that do not decode.
  std::string Describe() const {
    std::ostringstream o;
    for (const auto& [key, rp] : rooms) {
      const Room& r = *rp;
      o << "room '" << r.name << "' version '" << r.version << "' max " << r.max_players << (r.open ? " open" : " closed")
        << (r.visible ? " visible" : " hidden") << (r.password.empty() ? "" : " locked") << " master " << r.master
        << "\n  properties " << Text(r.props) << "\n  listed";
      for (const auto& k : r.listed) o << " " << k;
      // Connection ids are secrets of their holders: only their count shows.
      o << "\n  banned " << r.banned_tokens.size() << " ids from";
      for (const auto& b : r.banned_addresses) o << " " << b;
      o << "\n";
      for (const auto& p : r.players)
        o << "  player " << p.actor << " '" << p.nick << "' '" << p.user_id << "' " << Text(p.props) << "\n";
      for (const auto& [first, ob] : r.objects) {
        o << "  object " << first << " owner " << ob.owner << " creator " << ob.creator << " '" << ob.template_path
          << "' views";
        for (int32_t id : ob.views) o << " " << id;
        o << "\n";
      }
      for (const auto& [id, owner] : r.scene_owner) o << "  scene view " << id << " owner " << owner << "\n";
      for (const auto& [id, k] : r.latest) {
        auto values = DecodeValues(*k.bytes);
        o << "  stream " << id << " " << (values ? Text(*values) : "?") << "\n";
      }
    }
    return o.str();
  }
};

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options), counters_)) {}

// Stop joins the thread first, which would otherwise go on using `impl_` while it is destroyed.
RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(uint16_t port) {
  if (impl_->transport.IsOpen()) return false;
  std::string address = impl_->opt.address;
  // With neither address nor port given, the server is reachable from this machine only. Port 0
  // lets the system choose, so the real port is read back after Listen.
  if (address.empty() && port == 0) address = "127.0.0.1";
  // Clients send up to the client bound, refused at ENet's first fragment above it; the
  // server's own messages (snapshots, room lists) may be larger.
  impl_->transport.SetPacketLimits(limits::kClientMessageBytes, limits::kServerMessageBytes);
  if (!impl_->transport.Listen(address, port, impl_->opt.max_peers)) return false;
  port_ = impl_->transport.port();
  impl_->Log("listening on port " + std::to_string(port_));
  return true;
}

void RoomServer::Service(int timeout_ms) {
  // Must be called by one thread at a time: the joining queue, the lobbies and the event list are
  // used here before the lock is taken.
  Impl& impl = *impl_;
  // Pieces of joins go on at once; lobby changes are due within a fraction of a second.
  if (!impl.joining.empty()) timeout_ms = 0;
  else if (impl.LobbyPending()) timeout_ms = std::min(timeout_ms, 10);
  auto& events = impl.events;
  events.clear();
  // The wait happens outside the lock, so DescribeRooms and roomCount are held up only by the work
  // of a turn. A failed wait ends the turn with nothing handled.
  if (impl.transport.Service(timeout_ms, events) < 0) return;
  std::lock_guard lock(impl.mutex);
  const auto start = std::chrono::steady_clock::now();
  for (auto& e : events) impl.Handle(e);
  const double now = impl.Now();
  impl.ServeJoins();
  // At most one lobby turn every 5 ms, however often the loop runs; changes stay marked until
  // then. The starting value of -1 lets the first turn through.
  if (now - impl.last_lobby_turn >= 0.005) {
    impl.ServeLobbies(now);
    impl.last_lobby_turn = now;
  }
  impl.Trim(now);
  // Relays go out now rather than at the next wait.
  impl.transport.Flush();
  const auto us = static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  uint64_t longest = counters_.longest_turn_us;
  // Raises the maximum without losing a larger value stored meanwhile: a failed exchange reloads
  // `longest`, and the loop ends once it is no longer below this turn.
  while (us > longest && !counters_.longest_turn_us.compare_exchange_weak(longest, us)) {
  }
}

void RoomServer::RunInThread() {
  // The order counts: a closed transport returns before the flag is touched, and the exchange lets
  // only the first of several callers start a thread.
  if (!impl_->transport.IsOpen() || running_.exchange(true)) return;
  thread_ = std::thread([this] {
    while (running_) Service(2);
  });
}

void RoomServer::Stop() {
  // The flag goes down and the thread is joined before the lock is taken. Joining under the lock
  // would hang, as the thread needs it to finish its turn.
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (!impl_->transport.IsOpen()) return;
  std::lock_guard lock(impl_->mutex);
  for (auto& [peer, s] : impl_->sessions)
    impl_->transport.DisconnectNow(peer, static_cast<uint32_t>(DisconnectReason::ServerStopping));
  // Everything goes at once, without Leave and its messages; the clients get just the disconnect
  // reason. The sum of kept bytes is set to zero by hand below, because no Release ran for these
  // rooms.
  impl_->sessions.clear();
  impl_->rooms.clear();
  impl_->lobbies.clear();
  impl_->joining.clear();
  counters_.kept_stream_bytes = 0;
  impl_->transport.Flush();
}

std::string RoomServer::DescribeRooms() const {
  // May be called from another thread while the server runs; it waits for the turn in progress and
  // so sees a room between turns, not halfway through a change.
  std::lock_guard lock(impl_->mutex);
  return impl_->Describe();
}

int RoomServer::roomCount() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<int>(impl_->rooms.size());
}

}  // namespace eng::net
