// The room server over real loopback: the server on a free port in a thread of its own,
// raw protocol clients driving it. Waits poll with a deadline; "nothing arrived" is shown by
// a later marker call from the same sender arriving first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/room_server.h"
#include "server_fixture.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using test::NetTestClient;
using Client = std::unique_ptr<NetTestClient>;

// Connect gives a client in the lobby, Host and Joiner go on into a room, and Marker and Refusal
// read what came back. The helpers that return a value use EXPECT, since gtest's ASSERT macros do
// not compile in a function with a result; after a failure there the test runs on with the failure
// recorded.
class RoomServerTest : public test::RoomServerFixture {
 protected:
  // Each from a loopback address of its own, as clients on other machines are: bans hold
  // addresses.
  Client Connect(const std::string& nick, const std::string& user_id = {}, const std::string& version = "1.0") {
    auto c = std::make_unique<NetTestClient>();
    c->SetLocalAddress(NextAddress());
    // An empty user_id becomes "id-" + nick, so Bob is "id-Bob". A client whose id really is empty
    // cannot be made with this helper and has to call ConnectAndHello itself.
    EXPECT_TRUE(c->ConnectAndHello(server->port(), nick, user_id.empty() ? "id-" + nick : user_id, version)) << nick;
    return c;
  }

  // A room `name` created by `nick`, who is then its master (actor 1).
  Client Host(const std::string& name, const std::string& nick = "Ann", CreateRoom m = {}) {
    Client c = Connect(nick);
    m.name = name;
    auto j = c->Create(m);
    EXPECT_TRUE(j) << "create " << name;
    return c;
  }

  Client Joiner(const std::string& room, const std::string& nick, const std::string& password = {}) {
    Client c = Connect(nick);
    EXPECT_TRUE(c->Join(room, password)) << nick << " joins " << room;
    return c;
  }

  // `from` calls "marker"; every one of `to` waits for it. Whatever `from` sent before has
  // reached them by then (one reliable channel, relayed in order).
  static void Marker(NetTestClient& from, std::vector<NetTestClient*> to) {
    // RpcTarget::Others leaves the sender out, and the call can name view 1 without any such
    // object, since calls for unknown views are relayed too. A failed ASSERT_TRUE below leaves
    // just this helper, so the calling test still runs on.
    from.Send(Rpc{0, 1, RpcTarget::Others, 0, "marker", {}});
    for (auto* c : to)
      ASSERT_TRUE(c->WaitFor<Rpc>([](const Rpc& r) { return r.method == "marker"; })) << "marker";
  }

  static RefuseReason Refusal(NetTestClient& c) {
    auto r = c.Wait<Refused>();
    EXPECT_TRUE(r) << "no refusal came";
    return r ? r->reason : RefuseReason{};
  }

};

Properties Props(std::initializer_list<std::pair<const char*, WireValue>> list) {
  Properties p;
  for (const auto& [k, v] : list) p.push_back({k, v});
  return p;
}

// Ann's room has twelve properties, three of them listed. Clients of version 1.0 must see the same
// RoomSummary by both routes: as a change, for `lobby`, which was there before the room, and in
// the first list, for `list`, which came after it. The clients of version 0.9 are the
// counter-check: one hears of no change and the other cannot join.
TEST_F(RoomServerTest, TheLobbyShowsListedPropertiesAndLockedButNeverThePassword) {
  Client lobby = Connect("Watcher");
  Client other_version = Connect("Old", "id-old", "0.9");

  CreateRoom m;
  m.max_players = 8;
  m.password = "s3cret-word";
  m.properties = Props({{"map", std::string("ford")},
                        {"mode", 2},
                        {"round", 1},
                        {"time", 90.5f},
                        {"bots", true},
                        {"spawn", Vec3{1, 2, 3}},
                        {"flag", Vec2{4, 5}},
                        {"owner", PlayerRef{1}},
                        {"seed", 1234},
                        {"title", std::string("evening")},
                        {"rank", 7},
                        {"score", 0}});
  // "missing" names no property. The summary leaves it out, while a joiner still gets listed_keys
  // exactly as they were sent.
  m.listed_keys = {"map", "mode", "bots", "missing"};
  Client host = Host("Ford", "Ann", m);

  const RoomSummary want{"Ford", 1, 8, true, true, Props({{"map", std::string("ford")}, {"mode", 2}, {"bots", true}})};
  auto update = lobby->WaitRoom([](const RoomSummary&) { return true; });
  ASSERT_TRUE(update);
  EXPECT_EQ(*update, want);
  Client late = Connect("Late");  // the first room list carries it too
  Client late_old = Connect("LateOld", "id-lo", "0.9");
  auto list = std::make_unique<NetTestClient>();
  ASSERT_TRUE(list->Connect(server->port()));
  list->Send(Hello{limits::kProtocolVersion, "1.0", "List", "id-list", ""});
  auto rooms = list->Wait<RoomList>();
  ASSERT_TRUE(rooms);
  ASSERT_EQ(rooms->rooms.size(), 1u);
  EXPECT_EQ(rooms->rooms[0], want);
  other_version->Pump(20);
  EXPECT_TRUE(other_version->Kept<RoomsChanged>().empty()) << "another version's lobby";

  Client joiner = Connect("Bob");
  EXPECT_FALSE(joiner->Join("Ford", "wrong"));
  ASSERT_TRUE(joiner->refusal());
  EXPECT_EQ(joiner->refusal()->reason, RefuseReason::WrongPassword);
  EXPECT_EQ(joiner->refusal()->request, TypeOf<JoinRoom>());
  EXPECT_FALSE(joiner->refusal()->text.empty());
  // The right password does not help: rooms are looked up within the client's version, so "Ford"
  // gets the same answer here as a name that nobody uses.
  EXPECT_FALSE(late_old->Join("Ford", "s3cret-word")) << "another version cannot join";
  EXPECT_EQ(late_old->refusal()->reason, RefuseReason::NoSuchRoom);

  auto joined = joiner->Join("Ford", "s3cret-word");
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->actor, 2);
  EXPECT_EQ(joined->master, 1);
  EXPECT_EQ(joined->room_properties, m.properties);
  EXPECT_EQ(joined->listed_keys, m.listed_keys);
  ASSERT_EQ(joined->players.size(), 2u);
  EXPECT_EQ(joined->players[0].nick_name, "Ann");
  EXPECT_EQ(joined->players[1].user_id, "id-Bob");
  auto count = lobby->WaitRoom([](const RoomSummary& r) { return r.player_count == 2; });
  EXPECT_TRUE(count) << "the lobby sees the player count change";

  // Nobody ever got the password, in any message.
  for (NetTestClient* c : {lobby.get(), late.get(), list.get(), joiner.get(), host.get()}) {
    c->Pump(5);
    auto check = [&](const Message& msg) {
      // Strings travel as plain bytes, so a search of the re-encoded message finds the password in
      // whichever field it might sit. The loop covers the lobby messages still in each inbox; the
      // Joined reply was taken out earlier and is searched on its own below.
      const auto bytes = Encode(msg);
      const std::string text(bytes->begin(), bytes->end());
      EXPECT_EQ(text.find("s3cret-word"), std::string::npos) << NameOf(TypeOf(msg));
    };
    for (const auto& u : c->Kept<RoomsChanged>()) check(u);
    for (const auto& l : c->Kept<RoomList>()) check(l);
  }
  const auto bytes = *Encode(*joined);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("s3cret-word"), std::string::npos);
}

// Fourteen texts of 4 KiB make 56 KiB a room, so 20 rooms need 1120 KiB against 1024 KiB, and
// about 18 fit. The first RoomList must carry more than 10 rooms but fewer than 20, and the others
// have to follow as room changes.
TEST_F(RoomServerTest, ARoomListTooLongForOneMessageGoesOnInChanges) {
  // 20 rooms of ~56 KiB of listed properties each: over the 1 MiB one list holds.
  std::vector<Client> hosts;
  for (int i = 0; i < 20; ++i) {
    CreateRoom m;
    for (int k = 0; k < 14; ++k) {
      m.properties.push_back({"k" + std::to_string(k), std::string(limits::kTextBytes, 'x')});
      m.listed_keys.push_back("k" + std::to_string(k));
    }
    hosts.push_back(Host("Room" + std::to_string(i), "H" + std::to_string(i), m));
  }
  auto c = std::make_unique<NetTestClient>();
  ASSERT_TRUE(c->Connect(server->port()));
  c->Send(Hello{limits::kProtocolVersion, "1.0", "Late", "id-late", ""});
  auto list = c->Wait<RoomList>();
  ASSERT_TRUE(list);
  EXPECT_GT(list->rooms.size(), 10u);
  EXPECT_LT(list->rooms.size(), 20u);
  std::set<std::string> names;
  for (const auto& r : list->rooms) names.insert(r.name);
  // The set counts distinct names, so a room that is sent twice does no harm. Silence cannot keep
  // the loop going: when WaitRoom comes back empty, ASSERT_TRUE ends the test.
  while (names.size() < 20) {
    auto u = c->WaitRoom([](const RoomSummary&) { return true; });
    ASSERT_TRUE(u) << names.size() << " rooms";
    EXPECT_EQ(u->listed.size(), 14u);
    names.insert(u->name);
  }
}

// The order of the steps leaves each refusal one possible cause. Carl meets Full while Ann and Bob
// fill the two places; the ban then frees one, so Bob's Banned and Carl's later Closed cannot be
// mixed up with a full room.
TEST_F(RoomServerTest, JoinsAreRefusedWithAReason) {
  CreateRoom m;
  m.max_players = 2;
  Client host = Host("Keep", "Ann", m);
  Client bob = Joiner("Keep", "Bob");
  CreateRoom keep;
  keep.name = "Keep";
  Client dup = Connect("Dup");
  EXPECT_FALSE(dup->Create(keep));
  EXPECT_EQ(dup->refusal()->reason, RefuseReason::NameTaken);
  Client other = Connect("Other", "id-other", "2.0");
  EXPECT_TRUE(other->Create(keep)) << "names are unique per version only";

  Client carl = Connect("Carl");
  EXPECT_FALSE(carl->Join("Nowhere"));
  EXPECT_EQ(carl->refusal()->reason, RefuseReason::NoSuchRoom);
  EXPECT_FALSE(carl->Join("Keep"));
  EXPECT_EQ(carl->refusal()->reason, RefuseReason::Full) << "above the room's maximum";

  host->Send(Ban{2});
  auto left = bob->Wait<LeftRoom>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->reason, LeaveReason::Banned);
  EXPECT_TRUE(bob->Wait<RoomList>()) << "back in the lobby";
  EXPECT_FALSE(bob->Join("Keep"));
  EXPECT_EQ(bob->refusal()->reason, RefuseReason::Banned);

  host->Send(SetRoomOpen{false});
  // Ann and Carl are on separate connections with no order between them. Her RoomFlagsChanged
  // shows that the server has closed the room before Carl's join is sent.
  ASSERT_TRUE(host->Wait<RoomFlagsChanged>());
  EXPECT_FALSE(carl->Join("Keep"));
  EXPECT_EQ(carl->refusal()->reason, RefuseReason::Closed);

  // Already in a room.
  EXPECT_FALSE(host->Join("Keep"));
  EXPECT_EQ(host->refusal()->reason, RefuseReason::AlreadyInRoom);
}

// Names and ids come from clients: an empty id bans no one else, and a name cannot write a
// line of its own into the server's output.
TEST_F(RoomServerTest, ClientTextCannotBanOthersOrForgeLogLines) {
  std::vector<std::string> lines;
  RoomServerOptions options;
  options.on_log = [&](const std::string& line) { lines.push_back(line); };
  StartServer(std::move(options));
  Client host = Host("Hall");
  // Connect would turn the empty id into one made from the nick, so this calls ConnectAndHello
  // directly. Each client still gets an address of its own: a ban holds the address too, and on a
  // shared one Second would be kept out whatever the server did with empty ids.
  auto anonymous = [&](const std::string& nick) {
    auto c = std::make_unique<NetTestClient>();
    c->SetLocalAddress(NextAddress());
    EXPECT_TRUE(c->ConnectAndHello(server->port(), nick, "", "1.0")) << nick;
    return c;
  };
  Client first = anonymous("First\nhello: forged");
  ASSERT_TRUE(first->Join("Hall"));
  host->Send(Ban{2});
  ASSERT_TRUE(first->Wait<LeftRoom>());
  Client second = anonymous("Second");
  EXPECT_TRUE(second->Join("Hall")) << "a ban of an empty id keeps no one else out";
  server->Stop();  // its thread writes to `lines`, which this test owns
  server.reset();
  bool shown = false;
  for (const auto& l : lines) {
    // The nick's newline must come out as '?', which puts "First?hello: forged" inside one line.
    // Both checks are needed: without `shown`, a server that logged nothing at all would pass.
    EXPECT_EQ(l.find('\n'), std::string::npos) << l;
    shown |= l.find("First?hello: forged") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

TEST_F(RoomServerTest, TheTwoHundredFiftySixthPlayerIsRefused) {
  Client host = Host("Big");  // max_players 0 means 255
  std::vector<Client> players;
  // Ann is actor 1, so the loop adds actors 2 to 255, which is 254 clients. Their joins go out
  // without waiting, and the second loop reads the replies, where index 0 expects actor 2 and
  // index 253 expects actor 255.
  for (int i = 2; i <= limits::kMaxPlayersPerRoom; ++i) {
    auto c = std::make_unique<NetTestClient>();
    ASSERT_TRUE(c->ConnectAndHello(server->port(), "p" + std::to_string(i), "id" + std::to_string(i)));
    c->Send(JoinRoom{"Big", ""});
    players.push_back(std::move(c));
  }
  for (size_t i = 0; i < players.size(); ++i) {
    auto j = players[i]->Wait<Joined>();
    ASSERT_TRUE(j) << i;
    EXPECT_EQ(j->actor, static_cast<int>(i) + 2);
    EXPECT_EQ(j->max_players, 255);
  }
  Client last = Connect("Last");
  EXPECT_FALSE(last->Join("Big"));
  EXPECT_EQ(last->refusal()->reason, RefuseReason::Full);
}

TEST_F(RoomServerTest, WhenTheMasterLeavesTheNextByJoinOrderTakesOver) {
  Client lobby = Connect("Watcher");
  Client ann = Host("Hall");
  Client bob = Joiner("Hall", "Bob");
  Client cid = Joiner("Hall", "Cid");
  ASSERT_TRUE(ann->Wait<PlayerJoined>());

  ann->Close();
  for (NetTestClient* c : {bob.get(), cid.get()}) {
    auto left = c->Wait<PlayerLeft>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->actor, 1);
    EXPECT_EQ(left->nick_name, "Ann");
    auto master = c->Wait<MasterChanged>();
    ASSERT_TRUE(master);
    EXPECT_EQ(master->master, 2);
  }

  bob->Send(LeaveRoom{});
  auto left = bob->Wait<LeftRoom>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->reason, LeaveReason::Left);
  auto list = bob->Wait<RoomList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rooms.size(), 1u);
  EXPECT_EQ(list->rooms[0].player_count, 1);
  EXPECT_EQ(cid->Wait<PlayerLeft>()->nick_name, "Bob");
  EXPECT_EQ(cid->Wait<MasterChanged>()->master, 3);

  // A new joiner is actor 4: numbers are never reused in a room.
  Client dan = Joiner("Hall", "Dan");
  // The room held just actor 3 when Dan came. Numbering by player count would have made him actor
  // 2, a number Cid already knew as Bob.
  EXPECT_EQ(cid->Wait<PlayerJoined>()->player.actor, 4);
  dan->Close();
  cid->Close();
  EXPECT_TRUE(lobby->WaitRoomRemoved("Hall"));
  EXPECT_EQ(server->roomCount(), 0);
}

TEST_F(RoomServerTest, OnlyTheMasterChangesTheRoomAndEachPlayerOnlyItself) {
  CreateRoom m;
  m.listed_keys = {"map"};
  Client lobby = Connect("Watcher");
  Client ann = Host("Rights", "Ann", m);
  Client bob = Joiner("Rights", "Bob");

  struct Case {
    const char* what;
    Message request;
    RefuseReason reason;
  } refused[] = {
      {"room properties", SetRoomProperties{Props({{"map", std::string("hill")}})}, RefuseReason::NotMaster},
      {"another's properties", SetPlayerProperties{1, Props({{"team", 1}})}, RefuseReason::NotOwner},
      {"close", SetRoomOpen{false}, RefuseReason::NotMaster},
      {"hide", SetRoomVisible{false}, RefuseReason::NotMaster},
      {"kick", Kick{1}, RefuseReason::NotMaster},
      {"ban", Ban{1}, RefuseReason::NotMaster},
      {"room object", Instantiate{"units/tower", {}, {}, true, 1}, RefuseReason::NotMaster},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    bob->Send(c.request);
    auto r = bob->Wait<Refused>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reason, c.reason);
    EXPECT_EQ(r->request, TypeOf(c.request));
  }
  // A refusal sent to Bob does not show by itself that nothing was relayed. Whatever his requests
  // had caused would have reached Ann before this marker, so the empty lists below show that the
  // property and flag changes had no effect.
  Marker(*bob, {ann.get()});
  EXPECT_TRUE(ann->Kept<RoomPropertiesChanged>().empty());
  EXPECT_TRUE(ann->Kept<PlayerPropertiesChanged>().empty());
  EXPECT_TRUE(ann->Kept<RoomFlagsChanged>().empty());

  ann->Send(SetRoomProperties{Props({{"map", std::string("hill")}, {"wind", 3.5f}})});
  for (NetTestClient* c : {ann.get(), bob.get()}) {
    auto changed = c->Wait<RoomPropertiesChanged>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->sender, 1);
    EXPECT_EQ(changed->properties.size(), 2u);
  }
  EXPECT_TRUE(lobby->WaitRoom([](const RoomSummary& r) { return r.listed == Props({{"map", std::string("hill")}}); }))
      << "a listed key reaches the lobby";

  bob->Send(SetPlayerProperties{2, Props({{"team", 2}})});
  for (NetTestClient* c : {ann.get(), bob.get()}) {
    auto changed = c->Wait<PlayerPropertiesChanged>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->actor, 2);
    EXPECT_EQ(changed->properties, Props({{"team", 2}}));
  }
  // A none value removes the key; a later joiner sees what is left.
  ann->Send(SetRoomProperties{Props({{"wind", std::monostate{}}})});
  ASSERT_TRUE(bob->Wait<RoomPropertiesChanged>());
  Client cid = Joiner("Rights", "Cid");
  ann->Send(Kick{2});
  EXPECT_EQ(bob->Wait<LeftRoom>()->reason, LeaveReason::Kicked);
  EXPECT_EQ(cid->Wait<PlayerLeft>()->actor, 2);
  // The closing brace right after "hill" matters: the text matches if "wind" is gone, but not if
  // it were kept with an empty value.
  EXPECT_NE(server->DescribeRooms().find("properties {map: \"hill\"}"), std::string::npos) << server->DescribeRooms();
}

// Ann (master, actor 1) and Bob (actor 2) with objects; Cid joins later.
class RoomObjectsTest : public RoomServerTest {
 protected:
  // The base SetUp goes first because Host and Joiner need its server. Waiting for PlayerJoined
  // takes Bob's arrival out of Ann's inbox, so a later wait for that message finds a later player.
  void SetUp() override {
    RoomServerTest::SetUp();
    ann = Host("Field");
    bob = Joiner("Field", "Bob");
    ASSERT_TRUE(ann->Wait<PlayerJoined>());
  }

  // Sends Instantiate and returns the object as the sender learnt it.
  ObjectInfo Make(NetTestClient& c, const std::string& path, int views, bool room_object = false) {
    c.Send(Instantiate{path, {1, 2, 3}, {0, 0, 0, 1}, room_object, static_cast<uint8_t>(views)});
    // The reply is picked by template_path, so two objects with the same path can be told apart
    // only if the first reply has been taken before the second is asked for. The sender gets
    // Instantiated like the others, and from it learns the view ids the server chose.
    auto made = c.WaitFor<Instantiated>([&](const Instantiated& i) { return i.object.template_path == path; });
    EXPECT_TRUE(made) << path;
    return made ? made->object : ObjectInfo{};
  }

  Client ann, bob;
};

// View ids come from one counter for the room: the knight gets 1000 and 1001, the tower 1002, the
// archer 1003 to 1005. Destroying 1002 does not give it back, so the next tower gets 1006 and a
// joiner is told 1007. The checks name these numbers directly, so adding or moving a Make call
// shifts them.
TEST_F(RoomObjectsTest, ALaterJoinerSeesEveryObjectWithItsIdsOwnersAndLastStream) {
  const ObjectInfo a = Make(*ann, "units/knight", 2);
  const ObjectInfo tower = Make(*ann, "units/tower", 1, true);
  const ObjectInfo b = Make(*bob, "units/archer", 3);
  ASSERT_EQ(a.views.size(), 2u);
  EXPECT_EQ(a.views[0].view_id, limits::kFirstAssignedViewId);
  EXPECT_EQ(a.views[1].view_id, 1001);
  EXPECT_EQ(a.owner, 1);
  EXPECT_EQ(tower.owner, 0);
  EXPECT_TRUE(tower.room_object);
  EXPECT_EQ(tower.views[0].view_id, 1002);
  EXPECT_EQ(b.owner, 2);
  EXPECT_EQ(b.views[2].view_id, 1005);
  // The other side hears of each, stamped with the creator.
  auto heard = bob->WaitFor<Instantiated>([](const Instantiated& i) { return i.object.template_path == "units/knight"; });
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->sender, 1);
  EXPECT_EQ(heard->object, a);

  // One packet holds three kinds of view: Ann's own 1000, the room object 1002 and scene view 5,
  // the last two hers to stream as master. The next packet carries 1000 alone, so a later joiner
  // must get 1000 from the second packet and view 5 still from the first.
  ann->Send(Stream{0, {{1000, {Vec3{5, 0, 5}, 1.5f}}, {1002, {7}}, {5, {true}}}});
  ASSERT_TRUE(bob->Wait<Stream>());
  ann->Send(Stream{0, {{1000, {Vec3{6, 0, 6}, 2.5f}}}});
  ASSERT_TRUE(bob->WaitFor<Stream>([](const Stream& s) { return s.entries[0].values[1] == WireValue(2.5f); }));

  // Destroyed ids are not handed out again.
  ann->Send(Destroy{1002});
  ASSERT_TRUE(bob->Wait<Destroyed>());
  const ObjectInfo again = Make(*ann, "units/tower", 1, true);
  EXPECT_EQ(again.views[0].view_id, 1006);

  Client cid = Joiner("Field", "Cid");
  const std::string before = server->DescribeRooms();
  auto j = cid->Join("Field");  // already in: refused, the snapshot stays the same
  EXPECT_FALSE(j);
  EXPECT_EQ(server->DescribeRooms(), before);
  cid->Close();
  Client dan = Connect("Dan");
  auto joined = dan->Join("Field");
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->objects.size(), 3u);
  EXPECT_EQ(joined->objects[0].template_path, "units/knight");
  EXPECT_EQ(joined->objects[0].owner, 1);
  EXPECT_EQ(joined->objects[0].views[0], (ViewState{1000, true, {Vec3{6, 0, 6}, 2.5f}}));
  EXPECT_EQ(joined->objects[0].views[1], (ViewState{1001, false, {}}));
  EXPECT_EQ(joined->objects[1].views.size(), 3u);
  EXPECT_EQ(joined->objects[1].owner, 2);
  EXPECT_EQ(joined->objects[2].views[0].view_id, 1006);
  EXPECT_TRUE(joined->objects[2].room_object);
  ASSERT_EQ(joined->scene_views.size(), 1u);
  EXPECT_EQ(joined->scene_views[0], (SceneViewInfo{0, {5, true, {true}}}));
  EXPECT_EQ(joined->next_view_id, 1007) << "1002 is gone, not to come";
}

TEST_F(RoomObjectsTest, OnlyTheOwnerOrTheMasterDestroys) {
  const ObjectInfo a = Make(*ann, "units/knight", 1);
  const ObjectInfo b1 = Make(*bob, "units/archer", 2);
  const ObjectInfo b2 = Make(*bob, "units/archer2", 1);
  const ObjectInfo tower = Make(*ann, "units/tower", 1, true);

  // An empty `refused` means the destroy has to succeed. The rows act on one room in turn, so what
  // one of them destroys is gone for those after it.
  struct Case {
    const char* what;
    NetTestClient* who;
    int32_t view;
    std::optional<RefuseReason> refused;
  } cases[] = {
      {"another player's object", bob.get(), a.views[0].view_id, RefuseReason::NotOwner},
      {"a room object", bob.get(), tower.views[0].view_id, RefuseReason::NotOwner},
      {"an unknown view", bob.get(), 4242, RefuseReason::NoSuchView},
      {"a scene view", ann.get(), 7, RefuseReason::NoSuchView},
      {"its own, by its second view", bob.get(), b1.views[1].view_id, std::nullopt},
      {"the master, another's", ann.get(), b2.views[0].view_id, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.who->Send(Destroy{c.view});
    if (c.refused) {
      EXPECT_EQ(Refusal(*c.who), *c.refused);
      continue;
    }
    // A Destroy may name any view of an object, but Destroyed carries the first. The archer has
    // views 1001 and 1002, so Bob sends 1002 and both clients hear 1001. The sender is whoever
    // asked, which in the last row is the master and not the owner.
    const int32_t first = c.view == b1.views[1].view_id ? b1.views[0].view_id : c.view;
    for (NetTestClient* x : {ann.get(), bob.get()}) {
      auto d = x->WaitFor<Destroyed>([&](const Destroyed& d) { return d.view_id == first; });
      ASSERT_TRUE(d);
      EXPECT_EQ(d->sender, c.who == ann.get() ? 1 : 2);
    }
  }
  const std::string described = server->DescribeRooms();
  EXPECT_NE(described.find("object 1000 owner 1"), std::string::npos) << described;
  EXPECT_EQ(described.find("object 1001"), std::string::npos) << described;
  EXPECT_EQ(described.find("object 1003"), std::string::npos) << described;
}

// Bob holds three things when he goes: an archer he created, and a room object and scene view 12
// that Ann handed him. The archer is destroyed with his leaving; the other two return to owner 0
// and outlast him.
TEST_F(RoomObjectsTest, ALeavingPlayersObjectsGoAndWhatItHeldGoesBackToTheRoom) {
  const ObjectInfo b = Make(*bob, "units/archer", 1);
  const ObjectInfo tower = Make(*ann, "units/tower", 1, true);
  ann->Send(TransferOwnership{tower.views[0].view_id, 2});
  ann->Send(TransferOwnership{12, 2});  // a scene view
  // One wait covers both transfers: they went out in order on one reliable channel, so the answer
  // for view 12 comes after the tower's.
  ASSERT_TRUE(ann->WaitFor<OwnershipChanged>([](const OwnershipChanged& o) { return o.view_id == 12; }));
  Client cid = Joiner("Field", "Cid");
  bob->Close();
  auto destroyed = cid->Wait<Destroyed>();
  ASSERT_TRUE(destroyed);
  EXPECT_EQ(destroyed->view_id, b.views[0].view_id);
  EXPECT_EQ(destroyed->sender, 2);
  auto back = cid->WaitFor<OwnershipChanged>([&](const OwnershipChanged& o) { return o.view_id == tower.views[0].view_id; });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->owner, 0);
  EXPECT_EQ(cid->WaitFor<OwnershipChanged>([](const OwnershipChanged& o) { return o.view_id == 12; })->owner, 0);
  EXPECT_TRUE(cid->Wait<PlayerLeft>());
  Client dan = Connect("Dan");
  auto joined = dan->Join("Field");
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->objects.size(), 1u);
  EXPECT_EQ(joined->objects[0].owner, 0);
  EXPECT_TRUE(joined->scene_views.empty());
}

// The knight's owner goes 1, 2, 0, 3, and each NotOwner is asked for by someone without the right
// at that moment. Being master counts for things with owner 0 but not for a player's object,
// unlike Destroy, which the master may use on another player's object.
TEST_F(RoomObjectsTest, OwnershipPassesOnlyFromItsOwner) {
  const ObjectInfo a = Make(*ann, "units/knight", 2);
  Client cid = Joiner("Field", "Cid");
  const int32_t view = a.views[1].view_id;  // any of its views names the object

  cid->Send(TransferOwnership{view, 3});
  EXPECT_EQ(Refusal(*cid), RefuseReason::NotOwner);
  ann->Send(TransferOwnership{view, 9});
  EXPECT_EQ(Refusal(*ann), RefuseReason::NoSuchPlayer);
  ann->Send(TransferOwnership{view, 2});
  for (NetTestClient* c : {ann.get(), bob.get(), cid.get()}) {
    auto o = c->Wait<OwnershipChanged>();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->view_id, a.views[0].view_id);
    EXPECT_EQ(o->owner, 2);
    EXPECT_EQ(o->sender, 1);
  }
  // The master no longer owns it, so it cannot give it away; the new owner can.
  ann->Send(TransferOwnership{view, 3});
  EXPECT_EQ(Refusal(*ann), RefuseReason::NotOwner);
  bob->Send(TransferOwnership{view, 0});
  EXPECT_EQ(cid->Wait<OwnershipChanged>()->owner, 0);
  cid->Send(TransferOwnership{view, 3});
  EXPECT_EQ(Refusal(*cid), RefuseReason::NotOwner) << "a room object is the master's to hand on";
  ann->Send(TransferOwnership{view, 3});
  EXPECT_EQ(cid->Wait<OwnershipChanged>()->owner, 3);

  // Scene views belong to the room: only the master hands them on.
  bob->Send(TransferOwnership{40, 2});
  EXPECT_EQ(Refusal(*bob), RefuseReason::NotOwner);
  ann->Send(TransferOwnership{40, 3});
  EXPECT_EQ(cid->Wait<OwnershipChanged>()->view_id, 40);
  // Cid has already heard both transfers, so the server counts both views as Cid's before this
  // packet is sent. Both entries must come through: the right to stream follows the present owner,
  // not the creator.
  cid->Send(Stream{0, {{40, {1}}, {a.views[0].view_id, {2}}}});
  auto s = bob->Wait<Stream>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sender, 3);
  EXPECT_EQ(s->entries.size(), 2u);
}

TEST_F(RoomObjectsTest, TheServerStampsTheSenderAndDeliversOnlyToTheTargets) {
  Client cid = Joiner("Field", "Cid");
  const ObjectInfo b = Make(*bob, "units/archer", 1);
  const int32_t view = b.views[0].view_id;

  // `ann` and `cid` say who must get the call. Bob sends it, so even All leaves him out, and a
  // call to actor 2, himself, or to the absent actor 9 reaches nobody while he stays connected.
  struct Case {
    const char* what;
    RpcTarget target;
    int32_t target_actor;
    bool ann, cid;
  } cases[] = {
      {"all", RpcTarget::All, 0, true, true},
      {"others", RpcTarget::Others, 0, true, true},
      {"master", RpcTarget::MasterClient, 0, true, false},
      {"one player", RpcTarget::Player, 3, false, true},
      {"the sender itself", RpcTarget::Player, 2, false, false},
      {"a player who is not there", RpcTarget::Player, 9, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bob->Send(Rpc{99, view, c.target, c.target_actor, "Fire", {c.what, PlayerRef{3}, Vec2{1, 2}}});
    // The marker follows the call on the same channel, so once it has arrived both counts are
    // final. WaitFor takes the marker out of the inbox, which leaves exactly one call or none to
    // count.
    Marker(*bob, {ann.get(), cid.get()});
    for (auto [who, want] : {std::pair{ann.get(), c.ann}, std::pair{cid.get(), c.cid}}) {
      auto calls = who->Kept<Rpc>();
      ASSERT_EQ(calls.size(), want ? 1u : 0u);
      if (want) {
        EXPECT_EQ(calls[0].sender, 2) << "the forged sender is ignored";
        EXPECT_EQ(calls[0].args[0], WireValue(std::string(c.what)));
      }
      who->ClearInbox();
    }
  }
  bob->Pump(10);
  EXPECT_TRUE(bob->Kept<Rpc>().empty()) << "never back to the sender";
  // Calls for views nobody knows yet are relayed all the same.
  bob->Send(Rpc{0, 777, RpcTarget::Others, 0, "Later", {}});
  EXPECT_TRUE(ann->WaitFor<Rpc>([](const Rpc& r) { return r.view_id == 777; }));
  // Streams too carry the connection's actor, whatever the packet said.
  bob->Send(Stream{42, {{view, {1}}}});
  auto s = cid->Wait<Stream>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sender, 2);
}

TEST_F(RoomObjectsTest, StreamsFromAnyoneButTheOwnerAreDropped) {
  const ObjectInfo a = Make(*ann, "units/knight", 1);
  const ObjectInfo tower = Make(*ann, "units/tower", 1, true);
  const ObjectInfo b = Make(*bob, "units/archer", 1);
  Client cid = Joiner("Field", "Cid");
  // A baseline for the differences below, which count entries and not packets: the packet of five
  // adds 4, and the packet with one foreign entry adds 1.
  const uint64_t dropped = server->counters().streams_dropped;

  // Bob may stream only his own; the room's object and scene views are the master's.
  bob->Send(Stream{0, {{a.views[0].view_id, {1}}, {tower.views[0].view_id, {2}}, {3, {3}}, {4444, {4}},
                       {b.views[0].view_id, {5}}}});
  // Of Bob's five entries, 1000 is Ann's, 1001 and scene view 3 are the room's, and 4444 is
  // unknown. Those are taken out one by one, and the packet goes on with his own 1002.
  auto s = cid->Wait<Stream>();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->entries.size(), 1u);
  EXPECT_EQ(s->entries[0].view_id, b.views[0].view_id);
  EXPECT_EQ(server->counters().streams_dropped, dropped + 4);
  // A packet with nothing of the sender's is not relayed at all: the next one Cid gets from
  // Bob is the one after it.
  bob->Send(Stream{0, {{a.views[0].view_id, {9}}}});
  bob->Send(Stream{0, {{b.views[0].view_id, {6}}}});
  auto next = cid->Wait<Stream>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->entries, (std::vector<StreamEntry>{{b.views[0].view_id, {6}}}));
  EXPECT_EQ(server->counters().streams_dropped, dropped + 5);
}

TEST_F(RoomObjectsTest, AMastersHundredBotsStreamInOnePacketLargerThanTheMtu) {
  Stream tick;
  for (int i = 0; i < 100; ++i) {
    const ObjectInfo bot = Make(*ann, "units/bot" + std::to_string(i), 1, true);
    tick.entries.push_back({bot.views[0].view_id, {Vec3{float(i), 0, 1}, Vec3{0, float(i), 0}, 1.5f, i}});
  }
  ASSERT_GT(Encode(tick)->size(), 1400u);
  for (int t = 0; t < 5; ++t) {
    // Entry 0 carries the tick number, so the wait for 4 finds the last packet even if an earlier
    // one was lost. Entry 99 keeps its own i = 99, and comparing it shows that the far end of the
    // packet arrived whole.
    tick.entries[0].values[3] = t;
    ann->Send(tick);
  }
  auto got = bob->WaitFor<Stream>([](const Stream& s) { return s.entries[0].values[3] == WireValue(4); });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->entries.size(), 100u);
  EXPECT_EQ(got->entries[99], tick.entries[99]);
}

TEST_F(RoomServerTest, APeerOverABoundOrMalformedIsCutOffAndTheRoomGoesOn) {
  auto bytes = [](const Message& m) { return *Encode(m); };
  std::vector<uint8_t> truncated = bytes(Rpc{0, 1000, RpcTarget::All, 0, "Fire", {1, 2}});
  truncated.pop_back();
  std::vector<uint8_t> huge = bytes(Rpc{0, 1000, RpcTarget::All, 0, "Fire", {}});
  // Filled up with zeros to one byte past the limit. Bytes after a message are refused as well, so
  // the expected TooLarge shows that the size is checked before the content is decoded.
  huge.resize(limits::kClientMessageBytes + 1);
  // The encoder keeps to the bounds, so one item more is added by hand: the list's count
  // goes up by one and an int (kind 1, four bytes) or a property "k" of it follows.
  auto one_more = [](std::vector<uint8_t> b, size_t count_at, std::vector<uint8_t> item) {
    // Raises just the low byte of a two-byte count, which works while the count stays below 255.
    // For the arguments, 32 at offset 20 becomes 33, and the item 1, 7, 0, 0, 0 is the int 7, low
    // byte first.
    const int n = b[count_at] + 1;
    b[count_at] = static_cast<uint8_t>(n);
    b.insert(b.end(), item.begin(), item.end());
    return b;
  };
  const std::vector<uint8_t> too_many_args =
      one_more(bytes(Rpc{0, 1, RpcTarget::All, 0, "Fire", std::vector<WireValue>(limits::kArgs, 1)}), 20,
               {1, 7, 0, 0, 0});
  SetRoomProperties props;
  for (size_t i = 0; i < limits::kPropertiesPerWrite; ++i) props.properties.push_back({"k" + std::to_string(i), 1});
  // The property count comes right after the type byte, hence offset 1. The added item is a key
  // length of 1 in two bytes, 'k', kind 1 and the int 7, so the frame is well formed apart from
  // holding one item too many.
  const std::vector<uint8_t> too_many_props = one_more(bytes(props), 1, {1, 0, 'k', 1, 7, 0, 0, 0});

  struct Case {
    const char* what;
    std::vector<uint8_t> frame;
    Channel channel;
    DisconnectReason reason;
    // False for frames that must be the first thing on a connection. Such a client has not joined
    // the room, so Ann has no arrival or departure to wait for.
    bool hello = true;
  } cases[] = {
      {"truncated", truncated, Channel::Reliable, DisconnectReason::Malformed},
      {"over the message size", huge, Channel::Reliable, DisconnectReason::TooLarge},
      {"too many arguments", too_many_args, Channel::Reliable, DisconnectReason::Malformed},
      {"too many properties", too_many_props, Channel::Reliable, DisconnectReason::Malformed},
      {"a stream on the reliable channel", bytes(Stream{0, {}}), Channel::Reliable, DisconnectReason::Malformed},
      {"a call on the stream channel", bytes(Rpc{}), Channel::Stream, DisconnectReason::Malformed},
      {"a server message", bytes(MasterChanged{3}), Channel::Reliable, DisconnectReason::Unexpected},
      {"a second hello", bytes(Hello{}), Channel::Reliable, DisconnectReason::Unexpected},
      {"anything before hello", bytes(JoinRoom{"Camp", ""}), Channel::Reliable, DisconnectReason::Unexpected, false},
      {"another protocol", bytes(Hello{99, "1.0", "x", "y", ""}), Channel::Reliable, DisconnectReason::ProtocolVersion,
       false},
  };
  Client ann = Host("Camp");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = server->DescribeRooms();
    auto bad = std::make_unique<NetTestClient>();
    if (c.hello) {
      ASSERT_TRUE(bad->ConnectAndHello(server->port(), "Bad", "id-bad"));
      ASSERT_TRUE(bad->Join("Camp"));
      // PlayerJoined and PlayerLeft are both taken within the round, so one left over cannot
      // satisfy the next round's wait. By the time Ann hears PlayerLeft the server has removed the
      // client, and the description must equal the one from before it came.
      ASSERT_TRUE(ann->Wait<PlayerJoined>());
    } else {
      ASSERT_TRUE(bad->Connect(server->port()));
    }
    bad->SendRaw(c.frame, c.channel);
    EXPECT_EQ(bad->WaitDisconnected(), c.reason);
    if (c.hello) {
      EXPECT_TRUE(ann->Wait<PlayerLeft>());
    }
    EXPECT_EQ(server->DescribeRooms(), before);
  }
  // The master is still there and in charge.
  ann->Send(SetRoomProperties{Props({{"still", true}})});
  EXPECT_TRUE(ann->Wait<RoomPropertiesChanged>());
}

TEST_F(RoomServerTest, GoingOverWhatARoomKeepsCutsTheSenderOff) {
  const std::string text(limits::kTextBytes - 8, 't');
  // The prefix keeps the keys apart: "a0" to "a11", then "b0" to "b11". With the same keys the
  // second write would replace the first and the room would keep 12 * 4088 = 49056 bytes of text,
  // not the 98112 that take it over its bound.
  auto big = [&](int n, const char* prefix) {
    Properties p;
    for (int i = 0; i < n; ++i) p.push_back({prefix + std::to_string(i), text});
    return p;
  };
  // Each message is inside the message bounds; what the room would keep is not.
  struct Case {
    const char* what;
    bool master;  // else the second player, actor 2
    std::vector<Message> requests;
    DisconnectReason reason;
  } cases[] = {
      {"room properties over their bytes", true, {SetRoomProperties{big(12, "a")}, SetRoomProperties{big(12, "b")}},
       DisconnectReason::TooLarge},
      {"player properties over their bytes", false, {SetPlayerProperties{2, big(5, "p")}}, DisconnectReason::TooLarge},
      {"objects over a player's bound", false,
       std::vector<Message>(limits::kObjectsPerOwner + 1, Instantiate{"units/spear", {}, {}, false, 1}),
       DisconnectReason::TooManyObjects},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string room = "Keep" + std::to_string(n++);
    Client ann = Host(room);
    Client bob = Joiner(room, "Bob");
    NetTestClient& who = c.master ? *ann : *bob;
    NetTestClient& other = c.master ? *bob : *ann;
    for (const auto& m : c.requests) who.Send(m);
    EXPECT_EQ(who.WaitDisconnected(), c.reason);
    auto left = other.Wait<PlayerLeft>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->actor, c.master ? 1 : 2);
  }
}

TEST_F(RoomServerTest, ASenderOverItsRateIsCutOffWhileTheOthersCarryOn) {
  RoomServerOptions o;
  o.calls_per_second = 50;
  o.call_burst = 40;
  o.streams_per_second = 20;
  o.stream_burst = 10;
  StartServer(o);
  Client ann = Host("Busy");
  Client bob = Joiner("Busy", "Bob");
  Client cid = Joiner("Busy", "Cid");

  // Sent back to back, 200 calls meet a bucket of 40 that refills at 50 a second, so about 40 get
  // through plus the few refilled meanwhile. The upper check of 120 leaves room for 80 refills, or
  // 1.6 seconds on a slow machine.
  for (int i = 0; i < 200; ++i) bob->Send(Rpc{0, 1, RpcTarget::Others, 0, "Spam", {i}});
  EXPECT_EQ(bob->WaitDisconnected(), DisconnectReason::RateLimited);
  // The relayed calls and PlayerLeft reach Ann in order on the reliable channel, so the count
  // taken next is final.
  EXPECT_EQ(ann->WaitFor<PlayerLeft>([](const PlayerLeft& p) { return p.actor == 2; })->nick_name, "Bob");
  const size_t got = ann->Kept<Rpc>().size();
  EXPECT_GE(got, 30u);
  EXPECT_LT(got, 120u) << "what was over the bucket never reached anyone";
  EXPECT_EQ(server->counters().rate_limited, 1u);

  // A stream without entries still takes a token, so 60 at once overrun a bucket of 10 that
  // refills at 20 a second.
  for (int i = 0; i < 60; ++i) cid->Send(Stream{0, {}});
  EXPECT_EQ(cid->WaitDisconnected(), DisconnectReason::RateLimited);
  EXPECT_TRUE(ann->WaitFor<PlayerLeft>([](const PlayerLeft& p) { return p.actor == 3; }));
  Client dan = Joiner("Busy", "Dan");
  ann->Send(Rpc{0, 1, RpcTarget::All, 0, "StillHere", {}});
  EXPECT_TRUE(dan->WaitFor<Rpc>([](const Rpc& r) { return r.method == "StillHere"; }));
}

// Take is given the time in seconds, so the minute passes without waiting. The 3600 frames take
// 3600 stream tokens and 18000 call tokens, 5 * 60 = 300 a second; over that length the burst
// cannot hide a rate set too low.
TEST(TokenBucketTest, AMasterWithAHundredBotsStaysInsideTheDefaults) {
  // 100 bots at 20 Hz: one stream packet per 60 Hz frame and three calls per bot a second,
  // for a minute of game time.
  eng::net::TokenBucket streams(limits::kStreamsPerSecond, limits::kStreamBurst);
  eng::net::TokenBucket calls(limits::kCallsPerSecond, limits::kCallBurst);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const double now = frame / 60.0;
    ASSERT_TRUE(streams.Take(now)) << frame;
    for (int c = 0; c < 5; ++c) ASSERT_TRUE(calls.Take(now)) << frame;
  }
  // This bucket starts full with 5 tokens at time 0 and gains 10 a second, so 0.1 seconds give
  // back exactly one.
  eng::net::TokenBucket small(10, 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(small.Take(0));
  EXPECT_FALSE(small.Take(0));
  EXPECT_TRUE(small.Take(0.1)) << "a token back after a tenth of a second";
  EXPECT_FALSE(small.Take(0.1));
}

}  // namespace
