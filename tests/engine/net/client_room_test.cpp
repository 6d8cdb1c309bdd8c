// The room client's connection, lobby and rooms against the real room server: room lists,
// joining and its refusals, properties, the master client, kicks and the end of a connection.
#include "client_fixture.h"

namespace test {
ENG_DEFINE_COMPONENT(Bugle)
}  // namespace test

namespace BANNERET_UNIT {

using namespace eng::net;
using eng::ConnectionState;
using eng::NetworkRefusal;
using eng::Value;
using test::ClientTest;
using test::NetTestClient;

// Appends the pairs in the order given, with no sorting and no check for a repeated key.
Properties Props(std::initializer_list<std::pair<const char*, WireValue>> list) {
  Properties p;
  for (const auto& [k, v] : list) p.push_back({k, v});
  return p;
}

// `m` is taken by value, so the caller's options stay untouched, and the name is set last, so it
// replaces any name already in them.
CreateRoom Room(const std::string& name, CreateRoom m = {}) {
  m.name = name;
  return m;
}

// Null means no room of that name is listed, which is how a test sees a room appear or vanish. The
// result points into the list, so callers look it up again on each poll instead of holding it
// across frames.
const eng::RoomInfo* Listed(const std::string& name) {
  for (const auto& r : eng::Network::roomList())
    if (r.name == name) return &r;
  return nullptr;
}

TEST_F(ClientTest, TheLobbyListsRoomsWithTheirListedPropertiesAndOurRoomShowsThere) {
  CreateRoom locked = Room("Locked");
  locked.password = "pw";
  locked.max_players = 8;
  // "level" is set but left out of `listed_keys`, so the lobby must show only "map" and "spot".
  // The wire's Vec3 must also arrive as an engine Vector3.
  locked.properties = Props({{"map", std::string("moor")}, {"level", 3}, {"spot", Vec3{1, 2, 3}}});
  locked.listed_keys = {"map", "spot"};
  NetTestClient& ann = OtherHosts("Ann", locked);

  eng::Network::SetNickName("Here");
  ASSERT_TRUE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));
  // No frame has been stepped yet, so the state still reads Connecting.
  EXPECT_STREQ(ToString(eng::Network::connectionState()), "Connecting");
  EXPECT_FALSE(eng::Network::Connect("127.0.0.1", server->port(), "1.0"));  // one connection at a time
  ASSERT_TRUE(InState(ConnectionState::JoinedLobby));
  EXPECT_TRUE(eng::Network::IsConnected());
  // Comparing the whole list checks the order and also that the second, refused Connect reported
  // nothing.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"connected", "joined lobby", "room list"}));
  EXPECT_FALSE(eng::Network::userId().empty());  // made up when none was set

  const eng::RoomInfo* r = Listed("Locked");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->player_count, 1);
  EXPECT_EQ(r->max_players, 8);
  EXPECT_TRUE(r->open);
  EXPECT_TRUE(r->locked);
  EXPECT_EQ(r->properties, (eng::NetworkProperties{{"map", std::string("moor")}, {"spot", eng::Vector3(1, 2, 3)}}));

  // Changes reach the list while we wait in the lobby.
  ann.Send(SetRoomProperties{Props({{"map", std::string("fen")}})});
  // Ann's write has to travel through the server, hence the polling. The dereference relies on
  // "Locked" staying listed, which holds while Ann is in it.
  ASSERT_TRUE(Until([] { return Listed("Locked")->properties.at("map") == Value(std::string("fen")); }));
  NetTestClient& bob = OtherHosts("Bob", Room("Open"));
  ASSERT_TRUE(Until([] { return Listed("Open") != nullptr; }));
  // Bob is alone in "Open", so his going empties the room and it must drop off the list.
  bob.Close();
  ASSERT_TRUE(Until([] { return Listed("Open") == nullptr; }));
  EXPECT_TRUE(heard.Has("room list"));

  // Ours, with twelve properties of which two are listed, behind a password.
  NetTestClient& cat = Other("Cat");
  eng::RoomOptions options;
  options.max_players = 12;
  options.password = "secret";
  for (int i = 0; i < 12; ++i) options.properties["k" + std::to_string(i)] = i;
  options.listed_keys = {"k0", "k1"};
  // Throws away the room list lines heard so far, so the exact comparison below sees only what
  // creating the room causes.
  heard.Take();
  ASSERT_TRUE(eng::Network::CreateRoom("Keep", options));
  EXPECT_EQ(eng::Network::connectionState(), ConnectionState::Joining);
  ASSERT_TRUE(InState(ConnectionState::Joined));
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"created room", "joined room"}));
  ASSERT_NE(eng::Network::currentRoom(), nullptr);
  EXPECT_EQ(eng::Network::currentRoom()->name, "Keep");
  EXPECT_EQ(eng::Network::currentRoom()->max_players, 12);
  // Inside the room all twelve properties are visible, while Cat in the lobby gets just the two
  // listed ones.
  EXPECT_EQ(eng::Network::currentRoom()->properties, options.properties);
  EXPECT_TRUE(eng::Network::IsMasterClient());
  std::optional<RoomSummary> seen;
  // The lambda keeps the summary it finds in `seen`. Until's own result can be ignored because a
  // timeout leaves `seen` empty and the next assertion fails.
  Until([&] { return (seen = cat.WaitRoom([](const RoomSummary& r) { return r.name == "Keep"; }, 0)).has_value(); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->locked);
  EXPECT_EQ(seen->max_players, 12);
  EXPECT_EQ(seen->listed, Props({{"k0", 0}, {"k1", 1}}));
  // The server's description includes unlisted properties too. The keys come in string order, so
  // k10 follows k1 and precedes k2.
  EXPECT_NE(server->DescribeRooms().find("properties {k0: 0, k1: 1, k10: 10"), std::string::npos);
}

TEST_F(ClientTest, AFailedJoinSaysWhyAndTheRightPasswordGetsIn) {
  CreateRoom locked = Room("Locked");
  locked.password = "pw";
  // Ann holds one of the two places, so our join with the right password at the end takes the last
  // one. The failed attempt before it must not use it up.
  locked.max_players = 2;
  NetTestClient& ann = OtherHosts("Ann", locked);
  CreateRoom shut = Room("Shut");
  shut.open = false;
  OtherHosts("Bob", shut);
  ConnectHere();

  // In each case `ask` returns true because the request went out. The refusal comes later as a
  // "join failed" line ending in the number of `reason`.
  struct Case {
    const char* what;
    std::function<bool()> ask;
    NetworkRefusal reason;
  } cases[] = {
      {"no such room", [] { return eng::Network::JoinRoom("Nope"); }, NetworkRefusal::NoSuchRoom},
      {"wrong password", [] { return eng::Network::JoinRoom("Locked", "bad"); }, NetworkRefusal::WrongPassword},
      {"closed", [] { return eng::Network::JoinRoom("Shut"); }, NetworkRefusal::Closed},
      {"name taken", [] { return eng::Network::CreateRoom("Shut"); }, NetworkRefusal::NameTaken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case so that only this request's answer can satisfy the wait.
    heard.Take();
    ASSERT_TRUE(c.ask());
    const std::string line = "join failed " + std::to_string(static_cast<int>(c.reason));
    ASSERT_TRUE(Until([&] { return heard.Has(line); }));
    EXPECT_EQ(eng::Network::connectionState(), ConnectionState::JoinedLobby);
  }
  // Refused here, before anything is sent.
  eng::RoomOptions huge;
  // 300 is over the limit of 255, so CreateRoom returns false and the failure is heard within the
  // call, with no wait and no move to Joining.
  huge.max_players = 300;
  heard.Take();
  EXPECT_FALSE(eng::Network::CreateRoom("Huge", huge));
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"join failed 13"}));
  EXPECT_TRUE(LogHas("at most 255 players"));
  EXPECT_EQ(eng::Network::connectionState(), ConnectionState::JoinedLobby);

  ASSERT_TRUE(eng::Network::JoinRoom("Locked", "pw"));
  ASSERT_TRUE(InState(ConnectionState::Joined));
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"joined room"}));
  const auto& players = eng::Network::PlayerList();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0]->nick_name, "Ann");
  EXPECT_EQ(players[0]->user_id, "id-Ann");
  EXPECT_FALSE(players[0]->is_local);
  // Compares pointers: the list holds the very record LocalPlayer returns, not a copy.
  EXPECT_EQ(players[1], eng::Network::LocalPlayer());
  EXPECT_EQ(eng::Network::MasterClient(), players[0]);
  EXPECT_EQ(eng::Network::currentRoom()->max_players, 2);
  auto joined = WaitOn<PlayerJoined>(ann);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->player.nick_name, "Here");
  EXPECT_EQ(joined->player.user_id, "id-Here");
  EXPECT_FALSE(eng::Network::JoinRoom("Shut"));  // already in one
  EXPECT_TRUE(heard.Has("join failed 10"));
}

TEST_F(ClientTest, OnlyTheMasterWritesRoomPropertiesAndEveryoneHearsEachWrite) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  // Actor numbers follow the order of joining: Ann is 1, we are 2 and Bob is 3. The FindPlayer
  // calls below depend on it.
  NetTestClient& bob = OtherJoins("Bob");
  const int me = eng::Network::LocalPlayer()->actor_number;

  heard.Take();
  EXPECT_FALSE(eng::Network::SetRoomProperties({{"score", 1}}));
  // Heard without stepping a frame, so our own client turned the write down.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"refused 7"}));
  EXPECT_FALSE(eng::Network::Kick(eng::Network::FindPlayer(3)));
  bob.Send(SetRoomProperties{Props({{"score", 2}})});  // the server refuses a raw one too
  auto refused = WaitOn<Refused>(bob);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, RefuseReason::NotMaster);

  // The 2 in the line waited for is the number of properties in this write. "best" travels as our
  // actor number and must come out as our player record.
  ann.Send(SetRoomProperties{Props({{"score", 5}, {"best", PlayerRef{me}}})});
  ASSERT_TRUE(Until([&] { return heard.Has("room properties 2"); }));
  const auto& props = eng::Network::currentRoom()->properties;
  EXPECT_EQ(props.at("score"), Value(5));
  EXPECT_EQ(std::get<eng::NetworkPlayerPtr>(props.at("best")), eng::Network::LocalPlayer());  // the same record
  // An empty value removes the key instead of storing an empty entry.
  ann.Send(SetRoomProperties{Props({{"score", std::monostate{}}})});
  ASSERT_TRUE(Until([&] { return eng::Network::currentRoom()->properties.count("score") == 0; }));

  // Our own player's properties change when the server's echo comes.
  heard.Take();
  ASSERT_TRUE(eng::Network::SetPlayerProperties({{"team", std::string("red")}}));
  EXPECT_TRUE(eng::Network::LocalPlayer()->properties.empty());
  ASSERT_TRUE(Until([&] { return heard.Has("player properties Here 1"); }));
  EXPECT_EQ(eng::Network::LocalPlayer()->properties.at("team"), Value(std::string("red")));
  auto at_ann = WaitOn<PlayerPropertiesChanged>(ann);
  ASSERT_TRUE(at_ann);
  EXPECT_EQ(at_ann->actor, me);
  EXPECT_EQ(at_ann->properties, Props({{"team", std::string("red")}}));
  ann.Send(SetPlayerProperties{1, Props({{"team", std::string("blue")}})});
  ASSERT_TRUE(Until([&] { return heard.Has("player properties Ann 1"); }));
  EXPECT_EQ(eng::Network::FindPlayer(1)->properties.at("team"), Value(std::string("blue")));
}

TEST_F(ClientTest, WhenTheMasterLeavesTheNextIsMasterAndWeHearWhoLeft) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  NetTestClient& bob = OtherJoins("Bob");
  // Bob's arrival must be heard before the list is cleared, or it could turn up in the exact
  // comparison below.
  ASSERT_TRUE(Until([&] { return heard.Has("player joined Bob"); }));
  // Holding this pointer keeps Ann's record readable after she has gone, when FindPlayer(1)
  // already gives null.
  eng::NetworkPlayerPtr ann_record = eng::Network::FindPlayer(1);

  heard.Take();
  ann.Close();
  ASSERT_TRUE(Until([&] { return eng::Network::IsMasterClient(); }));
  // The departure is reported before the new master. We follow Ann because we are actor 2 and Bob
  // is actor 3.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"player left Ann", "master Here"}));
  EXPECT_EQ(eng::Network::FindPlayer(1), nullptr);
  EXPECT_EQ(ann_record->nick_name, "Ann");
  ASSERT_EQ(eng::Network::PlayerList().size(), 2u);

  // Now ours to run: the room is closed and Bob is shown out.
  ASSERT_TRUE(eng::Network::SetRoomOpen(false));
  // The room closes for us only once the server's answer arrives, so this polls instead of
  // checking at once.
  ASSERT_TRUE(Until([] { return !eng::Network::currentRoom()->open; }));
  ASSERT_TRUE(eng::Network::Kick(eng::Network::FindPlayer(3)));
  auto left = WaitOn<LeftRoom>(bob);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->reason, LeaveReason::Kicked);
  ASSERT_TRUE(Until([&] { return heard.Has("player left Bob"); }));

  heard.Take();
  ASSERT_TRUE(eng::Network::LeaveRoom());
  EXPECT_EQ(eng::Network::connectionState(), ConnectionState::Leaving);
  ASSERT_TRUE(InState(ConnectionState::JoinedLobby));
  EXPECT_FALSE(eng::Network::InRoom());
  EXPECT_EQ(eng::Network::currentRoom(), nullptr);
  // The number after "left room" is the reason: 0 when we asked to leave, 2 for the ban and 3 for
  // a lost connection in the tests below.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"left room 0", "joined lobby", "room list"}));
}

TEST_F(ClientTest, ABanTellsUsWhyAndKeepsUsOut) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  heard.Take();
  ann.Send(Ban{eng::Network::LocalPlayer()->actor_number});
  ASSERT_TRUE(InState(ConnectionState::JoinedLobby));
  // The lobby line is awaited separately so the list is complete enough to inspect. Just its first
  // entry is checked, as the leave must come before anything else.
  ASSERT_TRUE(Until([&] { return heard.Has("joined lobby"); }));
  EXPECT_EQ(heard.Take().front(), "left room 2");
  // Returns true because our client sends the request regardless. The ban shows in the server's
  // answer, "join failed 5".
  ASSERT_TRUE(eng::Network::JoinRoom("Hall"));
  ASSERT_TRUE(Until([&] { return heard.Has("join failed 5"); }));
}

TEST_F(ClientTest, TheConnectionEndsOnRequestOrWhenTheServerStops) {
  OtherHosts("Ann", Room("Hall"));
  JoinHere();
  heard.Take();
  eng::Network::Disconnect();
  // Disconnect only starts the ending. Frames must run before the state reaches Disconnected and
  // the lines below are heard.
  EXPECT_EQ(eng::Network::connectionState(), ConnectionState::Disconnecting);
  ASSERT_TRUE(InState(ConnectionState::Disconnected));
  // The room ends before the connection does, so its line comes first.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"left room 3", "disconnected 0"}));
  EXPECT_FALSE(eng::Network::InRoom());
  EXPECT_TRUE(eng::Network::PlayerList().empty());

  ConnectHere();
  heard.Take();
  server->Stop();
  ASSERT_TRUE(InState(ConnectionState::Disconnected));
  // This time we were only in the lobby, so no "left room" line may precede the disconnect.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"disconnected " + std::to_string(static_cast<int>(
                                                                           eng::DisconnectCause::ServerStopping))}));
  EXPECT_TRUE(eng::Network::roomList().empty());
}

TEST_F(ClientTest, AnEngineResetDropsTheConnectionAtOnce) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  eng::Runtime::Reset();
  // Checked without stepping a frame: unlike Disconnect, a reset passes through no Disconnecting
  // state. It clears the nickname too.
  EXPECT_EQ(eng::Network::connectionState(), ConnectionState::Disconnected);
  EXPECT_TRUE(eng::Network::nickName().empty());
  // Ann hearing of our departure shows that the server also learned of it, not just our side.
  auto left = ann.Wait<PlayerLeft>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->nick_name, "Here");
  ConnectHere("Again");  // a fresh client can connect again
}

}  // namespace
