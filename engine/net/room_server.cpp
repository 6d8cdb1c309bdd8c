#include "engine/net/room_server.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/net/transport.h"

namespace eng::net {

bool TokenBucket::Take(double now) {
  if (last_ >= 0 && now > last_) tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
  if (now > last_) last_ = now;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

namespace {

struct Room;

struct Session {
  PeerId peer = 0;
  bool hello = false;
  bool closing = false;
  std::string version, nick, user_id;
  Room* room = nullptr;
  int32_t actor = 0;
  TokenBucket calls, streams;
};

struct Player {
  int32_t actor = 0;
  PeerId peer = 0;
  std::string nick, user_id;
  Properties props;
  int objects = 0;  // alive objects it created
};

struct NetObject {
  int32_t creator = 0;  // 0: the room
  int32_t owner = 0;
  bool room_object = false;
  std::string template_path;
  Vec3 position;
  Quat rotation;
  std::vector<int32_t> views;
};

struct Room {
  std::string version, name;
  bool visible = true, open = true;
  int max_players = limits::kMaxPlayersPerRoom;
  std::string password;
  Properties props;
  std::vector<std::string> listed;
  std::vector<Player> players;  // join order
  int32_t next_actor = 1, master = 0;
  int32_t next_view = limits::kFirstAssignedViewId;
  std::map<int32_t, NetObject> objects;  // by first view id, so in creation order
  std::unordered_map<int32_t, int32_t> view_object;
  std::map<int32_t, std::vector<WireValue>> latest;  // the last accepted stream values per view
  std::map<int32_t, int32_t> scene_owner;            // scene views handed to a player
  std::set<std::string> banned;
  int room_objects = 0;

  Player* Find(int32_t actor) {
    for (auto& p : players)
      if (p.actor == actor) return &p;
    return nullptr;
  }
  bool IsListed(const std::string& key) const { return std::find(listed.begin(), listed.end(), key) != listed.end(); }
  NetObject* ObjectOf(int32_t view) {
    auto it = view_object.find(view);
    return it == view_object.end() ? nullptr : &objects.at(it->second);
  }
};

bool IsSceneView(int32_t view) { return view > 0 && view < limits::kFirstAssignedViewId; }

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
  for (const auto& p : props) s += (s.size() > 1 ? ", " : "") + p.key + ": " + Text(p.value);
  return s + "}";
}

std::string Text(const std::vector<WireValue>& values) {
  std::string s = "[";
  for (const auto& v : values) s += (s.size() > 1 ? ", " : "") + Text(v);
  return s + "]";
}

}  // namespace

struct RoomServer::Impl {
  RoomServerOptions opt;
  RoomServerCounters& counters;
  Transport transport;
  std::unordered_map<PeerId, Session> sessions;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Room>> rooms;  // by (version, name)
  mutable std::mutex mutex;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::vector<TransportEvent> events;

  Impl(RoomServerOptions o, RoomServerCounters& c) : opt(std::move(o)), counters(c) {}

  double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

  // Names in the lines come from clients: control characters are shown as '?', so a name
  // cannot forge a line of its own in the server's output.
  void Log(std::string line) {
    if (!opt.on_log) return;
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    opt.on_log(line);
  }

  // ---- sending ----

  std::optional<std::vector<uint8_t>> Bytes(const Message& m) {
    auto bytes = Encode(m, limits::kServerMessageBytes);
    if (!bytes) Log(std::string("could not encode ") + NameOf(TypeOf(m)) + ": over its bounds");
    return bytes;
  }
  void SendBytes(PeerId peer, Channel ch, const std::vector<uint8_t>& bytes) {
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
    auto b = Bytes(m);
    if (!b) return;
    for (const auto& p : r.players)
      if (p.actor != except) SendBytes(p.peer, ChannelOf(TypeOf(m)), *b);
  }
  // To every session of the version's lobby but `except` (a session just leaving a room,
  // which gets a fresh list after its LeftRoom).
  void ToLobby(const std::string& version, const Message& m, PeerId except = 0) {
    std::optional<std::vector<uint8_t>> b;
    for (auto& [peer, s] : sessions) {
      if (!s.hello || s.closing || s.room || s.version != version || peer == except) continue;
      if (!b && !(b = Bytes(m))) return;
      SendBytes(peer, Channel::Reliable, *b);
    }
  }
  void Refuse(Session& s, MsgType request, RefuseReason reason, std::string text = {}) {
    counters.refused++;
    if (text.empty()) text = ToString(reason);
    Send(s, Refused{request, reason, std::move(text)});
  }

  // ---- the lobby ----

  RoomSummary Summary(const Room& r) const {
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
  void LobbyChanged(const Room& r, PeerId except = 0) {
    if (r.visible) ToLobby(r.version, RoomUpdate{Summary(r)}, except);
  }
  // What one RoomList holds; the rooms beyond it follow as RoomUpdates.
  static constexpr size_t kRoomListBytes = 1024 * 1024;

  void SendRoomList(Session& s) {
    RoomList list;
    std::vector<RoomSummary> rest;
    size_t bytes = 0;
    for (const auto& [key, r] : rooms) {
      if (key.first != s.version || !r->visible) continue;
      RoomSummary summary = Summary(*r);
      bytes += 8 + summary.name.size() + EncodedSize(summary.listed);
      (bytes <= kRoomListBytes && list.rooms.size() < 0xFFFF ? list.rooms : rest).push_back(std::move(summary));
    }
    Send(s, list);
    for (auto& summary : rest) Send(s, RoomUpdate{std::move(summary)});
  }

  // ---- joining and leaving ----

  static PlayerInfo Info(const Player& p) { return {p.actor, p.nick, p.user_id, p.props}; }

  Joined Snapshot(const Room& r, int32_t actor) const {
    Joined j;
    j.room_name = r.name;
    j.actor = actor;
    j.master = r.master;
    j.max_players = static_cast<uint8_t>(r.max_players);
    j.open = r.open;
    j.visible = r.visible;
    for (const auto& p : r.players) j.players.push_back(Info(p));
    j.room_properties = r.props;
    j.listed_keys = r.listed;
    auto view = [&](int32_t id) {
      ViewState v{id, false, {}};
      if (auto it = r.latest.find(id); it != r.latest.end()) v.has_stream = true, v.values = it->second;
      return v;
    };
    for (const auto& [first, o] : r.objects) {
      ObjectInfo info{o.owner, o.room_object, o.template_path, o.position, o.rotation, {}};
      for (int32_t id : o.views) info.views.push_back(view(id));
      j.objects.push_back(std::move(info));
    }
    std::set<int32_t> scene;
    for (const auto& [id, owner] : r.scene_owner) scene.insert(id);
    for (const auto& [id, values] : r.latest)
      if (IsSceneView(id)) scene.insert(id);
    for (int32_t id : scene) {
      auto it = r.scene_owner.find(id);
      j.scene_views.push_back({it == r.scene_owner.end() ? 0 : it->second, view(id)});
    }
    j.next_view_id = r.next_view;
    return j;
  }

  void AddPlayer(Session& s, Room& r) {
    Player p;
    p.actor = r.next_actor++;
    p.peer = s.peer;
    p.nick = s.nick;
    p.user_id = s.user_id;
    ToRoom(r, PlayerJoined{Info(p)});
    r.players.push_back(p);
    if (r.master == 0) r.master = p.actor;
    s.room = &r;
    s.actor = p.actor;
    Joined joined = Snapshot(r, p.actor);
    auto bytes = Encode(joined, limits::kServerMessageBytes);
    if (!bytes) {
      // The bounds keep a snapshot without stream values well inside the size; the values
      // come again with the owners' next packets.
      for (auto& o : joined.objects)
        for (auto& v : o.views) v.has_stream = false, v.values.clear();
      for (auto& v : joined.scene_views) v.view.has_stream = false, v.view.values.clear();
      bytes = Bytes(joined);
    }
    if (bytes) SendBytes(s.peer, Channel::Reliable, *bytes);
    LobbyChanged(r);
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
    const int32_t actor = s.actor;
    auto it = std::find_if(r.players.begin(), r.players.end(), [&](const Player& p) { return p.actor == actor; });
    const std::string nick = it != r.players.end() ? it->nick : s.nick;
    if (it != r.players.end()) r.players.erase(it);
    s.room = nullptr;
    s.actor = 0;

    for (auto o = r.objects.begin(); o != r.objects.end();) {
      if (o->second.creator == actor) {
        ToRoom(r, Destroyed{actor, o->first});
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
      if (r.visible) ToLobby(r.version, RoomRemoved{r.name}, s.peer);
      Log("room removed: '" + r.name + "'");
      counters.rooms_removed++;
      rooms.erase({r.version, r.name});
    } else {
      ToRoom(r, PlayerLeft{actor, nick});
      if (r.master == actor) {
        r.master = r.players.front().actor;
        ToRoom(r, MasterChanged{r.master});
        Log("master: actor " + std::to_string(r.master) + " in room '" + r.name + "'");
      }
      LobbyChanged(r, s.peer);
    }
    if (tell && !s.closing) {
      Send(s, LeftRoom{reason, text});
      SendRoomList(s);
    }
  }

  static void EraseViews(Room& r, const NetObject& o) {
    for (int32_t id : o.views) {
      r.view_object.erase(id);
      r.latest.erase(id);
    }
    if (o.creator == 0) r.room_objects--;
    else if (Player* p = r.Find(o.creator)) p->objects--;
  }

  void CutOff(Session& s, DisconnectReason reason) {
    if (s.closing) return;
    counters.cut_off++;
    if (reason == DisconnectReason::RateLimited) counters.rate_limited++;
    if (reason == DisconnectReason::Malformed) counters.malformed++;
    Log("cut off: peer " + std::to_string(s.peer) + " ('" + s.nick + "'): " + ToString(reason));
    s.closing = true;
    Leave(s, LeaveReason::Left, {}, false);
    transport.Disconnect(s.peer, static_cast<uint32_t>(reason));
  }

  // ---- events ----

  void Handle(TransportEvent& e) {
    switch (e.kind) {
      case TransportEvent::Kind::Connect: {
        counters.connects++;
        Session s{e.peer, false, false, {}, {}, {}, nullptr, 0,
                  TokenBucket(opt.calls_per_second, opt.call_burst),
                  TokenBucket(opt.streams_per_second, opt.stream_burst)};
        sessions.insert_or_assign(e.peer, std::move(s));
        Log("connect: peer " + std::to_string(e.peer));
        break;
      }
      case TransportEvent::Kind::Disconnect: {
        counters.disconnects++;
        auto it = sessions.find(e.peer);
        if (it == sessions.end()) break;
        it->second.closing = true;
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
    }
  }

  void Receive(Session& s, Channel channel, const std::vector<uint8_t>& bytes) {
    if (s.closing) return;
    counters.messages_in++;
    counters.bytes_in += bytes.size();
    if (bytes.size() > limits::kClientMessageBytes) return CutOff(s, DisconnectReason::TooLarge);
    auto m = Decode(bytes, limits::kClientMessageBytes);
    if (!m) return CutOff(s, DisconnectReason::Malformed);
    const MsgType type = TypeOf(*m);
    if (!FromClient(type)) return CutOff(s, DisconnectReason::Unexpected);
    if (ChannelOf(type) != channel) return CutOff(s, DisconnectReason::Malformed);
    TokenBucket& bucket = type == TypeOf<Stream>() ? s.streams : s.calls;
    if (!bucket.Take(Now())) return CutOff(s, DisconnectReason::RateLimited);
    if (s.hello == (type == TypeOf<Hello>())) return CutOff(s, DisconnectReason::Unexpected);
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
    Log("hello: peer " + std::to_string(s.peer) + " '" + s.nick + "' (version '" + s.version + "')");
    Send(s, Welcome{});
    SendRoomList(s);
  }

  void On(Session& s, CreateRoom& m) {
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
    auto it = rooms.find({s.version, m.name});
    if (it == rooms.end()) return Refuse(s, t, RefuseReason::NoSuchRoom, "no room named '" + m.name + "'");
    Room& r = *it->second;
    if (r.banned.count(s.user_id)) return Refuse(s, t, RefuseReason::Banned);
    if (!r.open) return Refuse(s, t, RefuseReason::Closed);
    if (static_cast<int>(r.players.size()) >= r.max_players) return Refuse(s, t, RefuseReason::Full);
    if (!r.password.empty() && m.password != r.password) return Refuse(s, t, RefuseReason::WrongPassword);
    AddPlayer(s, r);
  }

  void On(Session& s, LeaveRoom&) {
    if (!s.room) return Refuse(s, TypeOf<LeaveRoom>(), RefuseReason::NotInRoom);
    Leave(s, LeaveReason::Left, {}, true);
  }

  // The room, if the sender is in one and (when asked) its master; else refused.
  Room* RoomFor(Session& s, MsgType t, bool master_only) {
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
    Properties next = r->props;
    ApplyProperties(next, m.properties);
    if (next.size() > limits::kPropertiesKept || EncodedSize(next) > limits::kRoomPropertyBytes)
      return CutOff(s, DisconnectReason::TooLarge);
    r->props = std::move(next);
    ToRoom(*r, RoomPropertiesChanged{s.actor, m.properties});
    if (std::any_of(m.properties.begin(), m.properties.end(), [&](const Property& p) { return r->IsListed(p.key); }))
      LobbyChanged(*r);
  }

  void On(Session& s, SetPlayerProperties& m) {
    constexpr MsgType t = TypeOf<SetPlayerProperties>();
    Room* r = RoomFor(s, t, false);
    if (!r) return;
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
    ToRoom(r, RoomFlagsChanged{s.actor, r.open, r.visible});
    Log("room '" + r.name + "': " + (r.open ? "open" : "closed") + ", " + (r.visible ? "visible" : "hidden"));
    if (was_visible && !r.visible) ToLobby(r.version, RoomRemoved{r.name});
    else LobbyChanged(r);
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
    // An empty id is no one's: banning it would keep out every client that sends none.
    if (reason == LeaveReason::Banned && !p->user_id.empty()) r->banned.insert(p->user_id);
    auto it = sessions.find(p->peer);
    if (it == sessions.end()) return;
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
    int& alive = m.room_object ? r->room_objects : p->objects;
    if (alive >= limits::kObjectsPerOwner || static_cast<int>(r->objects.size()) >= limits::kObjectsPerRoom)
      return CutOff(s, DisconnectReason::TooManyObjects);
    if (r->next_view > INT32_MAX - m.view_count) return Refuse(s, t, RefuseReason::BadArgument, "out of view ids");
    NetObject o;
    o.creator = m.room_object ? 0 : s.actor;
    o.owner = o.creator;
    o.room_object = m.room_object;
    o.template_path = std::move(m.template_path);
    o.position = m.position;
    o.rotation = m.rotation;
    for (int i = 0; i < m.view_count; ++i) o.views.push_back(r->next_view++);
    const int32_t first = o.views.front();
    for (int32_t id : o.views) r->view_object[id] = first;
    ++alive;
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
    if (o->owner != s.actor && r->master != s.actor) return Refuse(s, t, RefuseReason::NotOwner);
    const int32_t first = o->views.front();
    EraseViews(*r, *o);
    r->objects.erase(first);
    ToRoom(*r, Destroyed{s.actor, first});
  }

  void On(Session& s, TransferOwnership& m) {
    constexpr MsgType t = TypeOf<TransferOwnership>();
    Room* r = RoomFor(s, t, false);
    if (!r) return;
    NetObject* o = IsSceneView(m.view_id) ? nullptr : r->ObjectOf(m.view_id);
    if (!o && !IsSceneView(m.view_id)) return Refuse(s, t, RefuseReason::NoSuchView);
    int32_t owner = 0;
    if (o) owner = o->owner;
    else if (auto it = r->scene_owner.find(m.view_id); it != r->scene_owner.end()) owner = it->second;
    const bool may = owner == s.actor || (owner == 0 && r->master == s.actor);
    if (!may) return Refuse(s, t, RefuseReason::NotOwner);
    if (m.new_owner != 0 && !r->Find(m.new_owner)) return Refuse(s, t, RefuseReason::NoSuchPlayer);
    int32_t id = m.view_id;
    if (o) {
      o->owner = m.new_owner;
      id = o->views.front();
    } else if (m.new_owner == 0) {
      r->scene_owner.erase(id);
    } else {
      r->scene_owner[id] = m.new_owner;
    }
    ToRoom(*r, OwnershipChanged{s.actor, id, m.new_owner});
  }

  // The call table's word on a call; a refused one is answered and counted.
  bool MaySendCall(Session& s, Room& r, const Rpc& m) {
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
    m.sender = s.actor;
    switch (m.target) {
      case RpcTarget::All:
      case RpcTarget::Others: ToRoom(*r, m, s.actor); break;
      case RpcTarget::MasterClient:
        if (r->master != s.actor) SendTo(*r, r->master, m);
        break;
      case RpcTarget::Player:
        if (m.target_actor == s.actor) break;
        if (!r->Find(m.target_actor)) {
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
    if (!s.room) {
      counters.streams_dropped += m.entries.size();
      return;
    }
    Room& r = *s.room;
    Stream out{s.actor, {}};
    for (auto& e : m.entries) {
      int32_t owner = -1;  // nobody: an unknown view
      if (IsSceneView(e.view_id)) {
        auto it = r.scene_owner.find(e.view_id);
        owner = it == r.scene_owner.end() ? 0 : it->second;
      } else if (NetObject* o = r.ObjectOf(e.view_id)) {
        owner = o->owner;
      }
      if (owner != s.actor && !(owner == 0 && r.master == s.actor)) {
        counters.streams_dropped++;
        continue;
      }
      r.latest[e.view_id] = e.values;
      out.entries.push_back(std::move(e));
    }
    if (!out.entries.empty()) ToRoom(r, out, s.actor);
  }

  std::string Describe() const {
    std::ostringstream o;
    for (const auto& [key, rp] : rooms) {
      const Room& r = *rp;
      o << "room '" << r.name << "' version '" << r.version << "' max " << r.max_players << (r.open ? " open" : " closed")
        << (r.visible ? " visible" : " hidden") << (r.password.empty() ? "" : " locked") << " master " << r.master
        << "\n  properties " << Text(r.props) << "\n  listed";
      for (const auto& k : r.listed) o << " " << k;
      o << "\n  banned";
      for (const auto& b : r.banned) o << " " << b;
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
      for (const auto& [id, values] : r.latest) o << "  stream " << id << " " << Text(values) << "\n";
    }
    return o.str();
  }
};

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options), counters_)) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(uint16_t port) {
  if (impl_->transport.IsOpen()) return false;
  std::string address = impl_->opt.address;
  if (address.empty() && port == 0) address = "127.0.0.1";
  if (!impl_->transport.Listen(address, port, impl_->opt.max_peers)) return false;
  port_ = impl_->transport.port();
  impl_->Log("listening on port " + std::to_string(port_));
  return true;
}

void RoomServer::Service(int timeout_ms) {
  auto& events = impl_->events;
  events.clear();
  if (impl_->transport.Service(timeout_ms, events) <= 0) return;
  std::lock_guard lock(impl_->mutex);
  for (auto& e : events) impl_->Handle(e);
  // Relays go out now rather than at the next wait.
  impl_->transport.Flush();
}

void RoomServer::RunInThread() {
  if (!impl_->transport.IsOpen() || running_.exchange(true)) return;
  thread_ = std::thread([this] {
    while (running_) Service(2);
  });
}

void RoomServer::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (!impl_->transport.IsOpen()) return;
  std::lock_guard lock(impl_->mutex);
  for (auto& [peer, s] : impl_->sessions)
    impl_->transport.DisconnectNow(peer, static_cast<uint32_t>(DisconnectReason::ServerStopping));
  impl_->sessions.clear();
  impl_->rooms.clear();
  impl_->transport.Flush();
}

std::string RoomServer::DescribeRooms() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->Describe();
}

int RoomServer::roomCount() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<int>(impl_->rooms.size());
}

}  // namespace eng::net
