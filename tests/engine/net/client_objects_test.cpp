// Networked objects through the room client and the real room server: creation and its ids,
// destroys, remote calls and their senders, state streams, ownership, and calls that wait
// for a view that is not there yet.
#include "client_fixture.h"

#include <map>
#include <numeric>

#include "engine/net/room_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using eng::NetworkView;
using test::Bugle;
using test::ClientTest;
using test::NetTestClient;

CreateRoom Room(const std::string& name) {
  CreateRoom m;
  m.name = name;
  return m;
}

// The path names the template that ClientTest's SetUp writes, so this process can build its own
// copy. With `room_object` true the server reports owner 0, the room, in place of the sender's
// actor number.
Instantiate Spawn(Vec3 at, bool room_object = false) {
  Instantiate m;
  m.template_path = "net/bugle";
  m.position = at;
  m.room_object = room_object;
  return m;
}

// The two zeros are the sender, which the server fills in for itself, and the target actor, which
// matters only when `target` is one player.
Rpc Call(int view, const std::string& method, std::vector<WireValue> args, RpcTarget target = RpcTarget::Others) {
  return Rpc{0, view, target, 0, method, std::move(args)};
}

// Passes a null object through, so a failed creation shows up as a null view in the caller's
// check.
NetworkView* ViewOf(eng::Object* o) { return o ? o->GetComponent<NetworkView>() : nullptr; }
// Null while no view has that id, so it also serves as a condition to poll. Look a Bugle up again
// after a scene load, which can make the object anew.
Bugle* BugleAt(int view) {
  NetworkView* v = NetworkView::Find(view);
  return v ? v->gameObject()->GetComponent<test::Bugle>() : nullptr;
}

// Actor numbers follow the order of joining: after HostHere this process is 1 and the next raw
// client 2; after OtherHosts and then JoinHere, Ann is 1 and this process 2. Each test has a fresh
// server, whose first spawned view is 1000, the next 1001 and so on. Many expectations below are
// written with these numbers, so adding a join or a spawn ahead of them shifts them.
class ClientObjectsTest : public ClientTest {
 protected:
  // `from` calls "Sound" on a view whose Bugle is here; once it has run, whatever `from`
  // sent before has been handled here.
  void Marker(NetTestClient& from, NetworkView& here, int n = 999) {
    // Relies on one sender's messages being handled in the order sent. Without it, a check that
    // something did not run could pass merely because the message was still on its way. "Sound"
    // must be a call that `from` may send, or the wait runs out.
    from.Send(Call(here.view_id, "Sound", {n}));
    auto* b = here.gameObject()->GetComponent<test::Bugle>();
    const std::string line = "Sound " + std::to_string(n) + " from ";
    // Matches up to "from " only, since the sender's number differs between tests. A failure here
    // leaves Marker but not the test that called it.
    ASSERT_TRUE(Until([&] {
      return std::any_of(b->got.begin(), b->got.end(), [&](const std::string& g) { return g.rfind(line, 0) == 0; });
    })) << "marker";
    // Takes the marker out again so that callers can compare `got` exactly. Calls with the same
    // `n` go too, so a test must not use 999 for a call of its own.
    std::erase_if(b->got, [&](const std::string& g) { return g.rfind(line, 0) == 0; });
  }
  // Our networked object, once the server numbered it.
  NetworkView* Ours(bool room_object = false) {
    // A room object can be asked for only where this process is the master; with MakeBugle the
    // object belongs to this player.
    eng::Object* o = room_object ? eng::Network::InstantiateRoomObject("net/bugle", {}, eng::Quaternion::identity())
                                 : MakeBugle();
    NetworkView* v = ViewOf(o);
    EXPECT_NE(v, nullptr);
    // The id comes with the server's echo, so frames have to be stepped for it. A null view skips
    // the wait and is still returned, because EXPECT does not stop the function.
    EXPECT_TRUE(v && Until([v] { return v->view_id != 0; })) << "no id came";
    return v;
  }
};

TEST_F(ClientObjectsTest, ObjectsMadeHereOrThereHaveTheSameIdsAndOwnersEverywhere) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  eng::Object* mine = MakeBugle();
  eng::Object* room = eng::Network::InstantiateRoomObject("net/bugle", {}, eng::Quaternion::identity());
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(ViewOf(mine)->view_id, 0);  // until the server's echo
  // The owner is known before the id is: no frame has been stepped since the object was made.
  EXPECT_EQ(ViewOf(mine)->owner_actor, 1);

  // Each wait takes its message out of the inbox, and the server echoes creations in the order
  // they were sent, so the first is `mine` and the second is `room`.
  auto first = WaitOn<Instantiated>(ann);
  auto second = WaitOn<Instantiated>(ann);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->object.template_path, "net/bugle");
  EXPECT_EQ(first->object.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(first->object.owner, 1);
  EXPECT_FALSE(first->object.room_object);
  EXPECT_EQ(second->object.owner, 0);
  EXPECT_TRUE(second->object.room_object);
  // Waiting for `room` is enough: it was sent after `mine`, so by the time its id is here the
  // other one is too.
  ASSERT_TRUE(Until([&] { return ViewOf(room)->view_id != 0; }));
  EXPECT_EQ(ViewOf(mine)->view_id, first->object.views.at(0).view_id);
  EXPECT_EQ(ViewOf(room)->view_id, second->object.views.at(0).view_id);
  EXPECT_EQ(NetworkView::Find(ViewOf(mine)->view_id), ViewOf(mine));
  EXPECT_TRUE(ViewOf(room)->IsMine());  // the room's, and we are the master

  // The server echoes a creation to its sender as well, which is how the test learns the id of
  // Ann's object.
  ann.Send(Spawn({4, 5, 6}));
  auto theirs = WaitOn<Instantiated>(ann);
  ASSERT_TRUE(theirs);
  const int id = theirs->object.views.at(0).view_id;
  ASSERT_TRUE(Until([&] { return NetworkView::Find(id) != nullptr; }));
  NetworkView* copy = NetworkView::Find(id);
  EXPECT_EQ(copy->owner_actor, 2);
  EXPECT_EQ(copy->owner(), eng::Network::FindPlayer(2));
  EXPECT_FALSE(copy->IsMine());
  EXPECT_EQ(copy->transform()->position(), eng::Vector3(4, 5, 6));
}

TEST_F(ClientObjectsTest, LateJoinersGetEveryLiveObjectWithItsLatestStream) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  ann.Send(Spawn({0, 0, 1}));
  ann.Send(Spawn({0, 0, 2}, true));
  ASSERT_TRUE(ann.Wait<Instantiated>() && ann.Wait<Instantiated>());
  // The values stand in the order OnSerializeNetworkView reads them: 7 goes to `count`, the point
  // to `at`.
  ann.Send(Stream{0, {StreamEntry{1000, {7, Vec3{0, 0, 9}}}}});
  // The join must come after the server has stored the stream. Otherwise the value could arrive as
  // an ordinary later stream and the test would not show that the join itself carries it.
  ASSERT_TRUE(Until([&] { return server->DescribeRooms().find("stream 1000") != std::string::npos; }));

  JoinHere();
  // No frame is stepped between the join and this lookup: the room's objects and their last values
  // must be in place once the state is Joined.
  Bugle* b = BugleAt(1000);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->heard, std::vector<int>{7});
  EXPECT_EQ(b->at, eng::Vector3(0, 0, 9));
  EXPECT_EQ(NetworkView::Find(1000)->owner_actor, 1);
  ASSERT_NE(NetworkView::Find(1001), nullptr);
  EXPECT_EQ(NetworkView::Find(1001)->owner_actor, 0);
  EXPECT_FALSE(NetworkView::Find(1001)->IsMine());  // Ann is the master
  EXPECT_EQ(NetworkView::Find(1001)->transform()->position(), eng::Vector3(0, 0, 2));
}

TEST_F(ClientObjectsTest, ALateJoinerDropsCallsForViewsDestroyedBeforeItCame) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  ann.Send(Spawn({}));
  ann.Send(Spawn({}));
  ASSERT_TRUE(ann.Wait<Instantiated>() && ann.Wait<Instantiated>());
  ann.Send(Destroy{1001});  // the highest id handed out, gone before we come
  ASSERT_TRUE(ann.Wait<Destroyed>());

  JoinHere();
  ASSERT_NE(NetworkView::Find(1000), nullptr);
  EXPECT_EQ(NetworkView::Find(1001), nullptr);
  // Neither view exists here, and the client has to tell them apart: 1001 was already handed out,
  // so it is gone for good, while 1002 is still to come.
  ann.Send(Call(1001, "Sound", {1}));
  ann.Send(Call(1002, "Sound", {2}));  // not made yet: held
  Marker(ann, *NetworkView::Find(1000));
  EXPECT_TRUE(LogHas("for view 1001 dropped: the view is gone"));
  ann.Send(Spawn({}));
  // The id of a destroyed object is not used again, so the third spawn gets 1002 and the held call
  // runs on it.
  ASSERT_TRUE(Until([] { return BugleAt(1002) != nullptr; }));
  EXPECT_EQ(BugleAt(1002)->got, std::vector<std::string>{"Sound 2 from 1"});
}

TEST_F(ClientObjectsTest, ANetworkedDestroyRemovesEveryCopy) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  NetworkView* mine = Ours();
  const int mine_id = mine->view_id;
  eng::Network::Destroy(mine->gameObject());
  auto gone = WaitOn<Destroyed>(ann);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->view_id, mine_id);
  // Drops the creation of the first object, still unread in Ann's inbox. The next wait, for a
  // creation by sender 1, would otherwise take it for that of `brief`.
  ann.ClearInbox();

  // Destroyed here before its echo: it goes everywhere once the server numbered it.
  eng::Object* brief = MakeBugle();
  eng::Network::Destroy(brief);
  auto made = WaitOn<Instantiated>(ann, [](const Instantiated& m) { return m.sender == 1; });
  gone = WaitOn<Destroyed>(ann);
  // Ann sees both the creation and the destroy of an object that was already gone here, and both
  // must name the same view.
  ASSERT_TRUE(made && gone);
  EXPECT_EQ(gone->view_id, made->object.views.at(0).view_id);

  ann.Send(Spawn({}));
  auto theirs = WaitOn<Instantiated>(ann, [](const Instantiated& m) { return m.sender == 2; });
  ASSERT_TRUE(theirs);
  const int id = theirs->object.views.at(0).view_id;
  ASSERT_TRUE(Until([&] { return NetworkView::Find(id) != nullptr; }));
  ann.Send(Destroy{id});
  ASSERT_TRUE(Until([&] { return NetworkView::Find(id) == nullptr; }));

  // A player's leaving takes its objects.
  ann.Send(Spawn({}));
  theirs = WaitOn<Instantiated>(ann, [](const Instantiated& m) { return m.sender == 2; });
  ASSERT_TRUE(theirs);
  const int left_id = theirs->object.views.at(0).view_id;
  ASSERT_TRUE(Until([&] { return NetworkView::Find(left_id) != nullptr; }));
  // No Destroy is sent for this object; its removal can only come from Ann's leaving.
  ann.Close();
  ASSERT_TRUE(Until([&] { return NetworkView::Find(left_id) == nullptr; }));
  EXPECT_TRUE(heard.Has("player left Ann"));
}

TEST_F(ClientObjectsTest, RemoteCallsRunWhereAddressedWithTheRealSender) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  ann.Send(Spawn({}, true));  // a room object, run by Ann as the master
  ASSERT_TRUE(ann.Wait<Instantiated>());
  JoinHere();
  NetworkView* room = NetworkView::Find(1000);
  ASSERT_NE(room, nullptr);
  NetworkView* mine = Ours();
  auto* here = mine->gameObject()->GetComponent<test::Bugle>();
  ann.ClearInbox();

  mine->RPC("Sound", eng::RpcTarget::All, {1});
  EXPECT_EQ(here->got, std::vector<std::string>{"Sound 1 from 2"});  // at once
  mine->RPC("Sound", eng::Network::LocalPlayer(), {2});
  EXPECT_EQ(here->got.back(), "Sound 2 from 2");
  // The view belongs to the room (owner 0), so there may be no owning player to name; the master
  // runs it then. Ann is the master, so the call is expected at actor 1.
  room->RPC("Sound", room->owner() ? room->owner() : eng::Network::MasterClient(), {3});
  auto to_all = WaitOn<Rpc>(ann);
  auto to_owner = WaitOn<Rpc>(ann);
  ASSERT_TRUE(to_all && to_owner);
  // The leading 2 is this process's actor number as the server relays it.
  EXPECT_EQ(*to_all, (Rpc{2, mine->view_id, RpcTarget::All, 0, "Sound", {1}}));
  EXPECT_EQ(*to_owner, (Rpc{2, 1000, RpcTarget::Player, 1, "Sound", {3}}));  // the call to us never left
  // Two lines for the calls 1 and 2: the one sent to All ran here when it was made and has not run
  // a second time through the server.
  EXPECT_EQ(here->got.size(), 2u);

  // From Ann: a forged sender field, every kind of argument, then calls that do not fit.
  here->got.clear();
  Rpc forged = Call(mine->view_id, "Sound", {4});
  // The call is expected "from 1" below: the server puts Ann's own number in place of the 99.
  forged.sender = 99;
  ann.Send(forged);
  ann.Send(Call(mine->view_id, "Mixed", {5, std::string("x"), Vec3{0, 0, 2}, PlayerRef{2}}));
  // This call and the next two reach the client but must not run: a missing argument, text where
  // an int belongs, and a method Bugle does not reflect.
  ann.Send(Call(mine->view_id, "Sound", {}));
  ann.Send(Call(mine->view_id, "Sound", {std::string("loud")}));
  ann.Send(Call(mine->view_id, "Nothing", {}));
  Marker(ann, *mine);
  // The final 2 is PlayerRef{2} turned into this process's player. Mixed would add a "?" if that
  // were not the same object FindPlayer gives.
  EXPECT_EQ(here->got, (std::vector<std::string>{"Sound 4 from 1", "Mixed 5 x 2.000000 2"}));
  EXPECT_TRUE(LogHas("should be int, given text"));
  EXPECT_TRUE(LogHas("has no method \"Nothing\""));
  EXPECT_EQ(eng::Network::Sender(), eng::Network::LocalPlayer());  // outside a call
}

// Behind a server that relays every call, the client's own table still decides: a name it
// lacks never runs, a master's call runs only from the master, an owner's only from whoever
// runs the view.
TEST_F(ClientObjectsTest, WithACallTableOnlyItsCallsRunAndOnlyFromWhoMaySendThem) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));  // the master
  ann.Send(Spawn({}));                                   // Ann's own bugle
  auto made = ann.Wait<Instantiated>();
  ASSERT_TRUE(made);
  const int anns = made->object.views.front().view_id;
  JoinHere();
  NetTestClient& bob = OtherJoins("Bob");
  NetworkView* mine = Ours();
  auto* here = mine->gameObject()->GetComponent<test::Bugle>();
  ASSERT_TRUE(Until([&] { return BugleAt(anns) != nullptr; }));
  // A `view` of 0 means this process's own bugle, whose id is looked up in the loop. Ann is actor
  // 1, this process 2 and Bob 3, so an owner's call on our view is refused even from the master.
  const struct {
    const char* what;
    eng::net::CallSender rule;  // of "Mixed"
    NetTestClient* from;
    int view;
    bool runs;
  } cases[] = {
      {"a master's call from another", eng::net::CallSender::Master, &bob, 0, false},
      {"a master's call from the master", eng::net::CallSender::Master, &ann, 0, true},
      {"an owner's call from the master", eng::net::CallSender::Owner, &ann, 0, false},
      {"an owner's call from another", eng::net::CallSender::Owner, &bob, anns, false},
      {"an owner's call from the owner", eng::net::CallSender::Owner, &ann, anns, true},
      {"anyone's call", eng::net::CallSender::Anyone, &bob, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole table for each case. "Sound" stays open to anyone because Marker sends it
    // from Ann and from Bob alike; under a stricter rule the marker itself would be dropped.
    eng::Network::SetCallRules({{"Sound", eng::net::CallSender::Anyone}, {"Mixed", c.rule}});
    const int view = c.view ? c.view : mine->view_id;
    Bugle* target = BugleAt(view);
    ASSERT_TRUE(target);
    target->got.clear();
    c.from->Send(Call(view, "Mixed", {5, std::string("x"), Vec3{0, 0, 2}, PlayerRef{1}}));
    // Once the marker has run, "Mixed" has been either run or refused, so a count of 0 means
    // refused and not late.
    Marker(*c.from, *NetworkView::Find(view));
    EXPECT_EQ(target->got.size(), c.runs ? 1u : 0u);
  }
  // Clears the earlier cases' lines, so the checks below speak of "Nothing" alone: it must be
  // turned away by the table, before any lookup of the method on the component.
  log.clear();
  here->got.clear();
  bob.Send(Call(mine->view_id, "Nothing", {}));
  Marker(bob, *mine);
  EXPECT_TRUE(LogHas("remote call Nothing"));
  EXPECT_TRUE(LogHas("it is no remote call"));
  EXPECT_FALSE(LogHas("has no method"));
  EXPECT_TRUE(here->got.empty());
}

TEST_F(ClientObjectsTest, CallsOfAViewWithoutItsIdWaitForIt) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  eng::Object* o = MakeBugle();
  NetworkView* v = ViewOf(o);
  // No frame has run since MakeBugle, so the view has no id to address yet and both calls must
  // queue up here.
  v->RPC("Sound", eng::RpcTarget::Others, {1});
  v->RPC("Sound", eng::RpcTarget::Others, {2});
  EXPECT_EQ(eng::detail::OutgoingCalls().size(), 2u);
  auto made = WaitOn<Instantiated>(ann);
  auto first = WaitOn<Rpc>(ann);
  auto second = WaitOn<Rpc>(ann);
  ASSERT_TRUE(made && first && second);
  // The calls carry the id the server gave, so they were addressed only after the echo, and they
  // leave in the order they were made.
  EXPECT_EQ(first->view_id, made->object.views.at(0).view_id);
  EXPECT_EQ(first->args, std::vector<WireValue>{1});
  EXPECT_EQ(second->args, std::vector<WireValue>{2});
  // Streams must wait for the id as well: if Ann has received one, its first entry names the real
  // view.
  EXPECT_TRUE(ann.Kept<Stream>().empty() || ann.Kept<Stream>().front().entries.front().view_id == v->view_id);
}

TEST_F(ClientObjectsTest, StreamsAreReadInOrderAndAReaderMayReadFewerValues) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  ann.Send(Spawn({}));
  ASSERT_TRUE(Until([] { return BugleAt(1000) != nullptr; }));
  Bugle* theirs = BugleAt(1000);
  for (int i = 1; i <= 5; ++i) {
    ann.Send(Stream{0, {StreamEntry{1000, {i, Vec3{0, 0, static_cast<float>(i)}}}}});
    ann.Pump(0);
  }
  ASSERT_TRUE(Until([&] { return theirs->heard.size() == 5; }));
  EXPECT_EQ(theirs->heard, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(theirs->at, eng::Vector3(0, 0, 5));
  theirs->read = 1;  // reads the counter only
  // Three values are sent and only the counter is read. The unread point and the extra `true` must
  // do no harm, and `at` keeps the 5 from before.
  ann.Send(Stream{0, {StreamEntry{1000, {6, Vec3{0, 0, 6}, true}}}});
  ASSERT_TRUE(Until([&] { return theirs->count == 6; }));
  EXPECT_EQ(theirs->at, eng::Vector3(0, 0, 5));

  // Ours at 10 a second: every write reaches Ann, in order.
  NetworkView* mine = Ours();
  auto* b = mine->gameObject()->GetComponent<test::Bugle>();
  const int before = b->count;
  // 100 frames of 0.01 s make one second, hence ten writes at ten a second.
  Frames(100, 0.01);
  EXPECT_EQ(b->count - before, 10);
  std::vector<int> got;
  // Until steps frames, so `count` may grow while the packets come in; it is read afresh on each
  // pass. Clearing the inbox each time keeps an entry from being counted twice.
  Until([&] {
    for (const auto& s : ann.Kept<Stream>())
      for (const auto& e : s.entries)
        if (e.view_id == mine->view_id && static_cast<int>(got.size()) < b->count) got.push_back(std::get<int32_t>(e.values.at(0)));
    ann.ClearInbox();
    return static_cast<int>(got.size()) == b->count;
  });
  std::vector<int> expected(b->count);
  // The counter goes up before it is written, so the first value is 1. Comparing with 1, 2, 3 and
  // on to `count` catches a lost, repeated or swapped write.
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(BugleAt(1000)->count, 6);  // ours does not stream the view it does not own
}

// Views born at different moments, all at 10 sends a second of game time: one packet a
// period carries them all, however many frames the period holds, so a client stepping
// frames fast stays within the server's packet ration.
TEST_F(ClientObjectsTest, EveryViewOfARateSendsInOnePacketAPeriod) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  std::vector<NetworkView*> views;
  // The gaps grow from one frame to six, so the views start at different points within the send
  // period.
  for (int i = 0; i < 6; ++i) {
    views.push_back(Ours());
    Frames(i + 1, 1.0 / 60);
  }
  std::map<int, int> before;  // view id: its writes so far
  // Entries with values up to these were written before the measured second and are left out of
  // the count below, even if they arrive during it.
  for (NetworkView* v : views) before[v->view_id] = v->gameObject()->GetComponent<Bugle>()->count;
  // 60 frames of 1/60 s are one second of game time, about ten writes for each view; the tolerance
  // of one covers where the second begins within a period.
  Frames(60, 1.0 / 60);
  int written = 0;
  for (NetworkView* v : views) {
    const int n = v->gameObject()->GetComponent<Bugle>()->count - before[v->view_id];
    EXPECT_NEAR(n, 10, 1) << "view " << v->view_id;
    written += n;
    v->send_rate = 0;  // no more writes while the packets come in
  }
  int packets = 0, entries = 0;
  // A packet counts once however many new entries it holds. Waiting until all written entries are
  // in keeps the packet count from being low just because some are still under way.
  Until([&] {
    for (const auto& s : ann.Kept<Stream>()) {
      bool fresh = false;
      for (const auto& e : s.entries)
        if (auto it = before.find(e.view_id); it != before.end() && std::get<int32_t>(e.values.at(0)) > it->second) {
          fresh = true;
          ++entries;
        }
      packets += fresh;
    }
    ann.ClearInbox();
    return entries == written;
  });
  EXPECT_EQ(entries, written);
  // Ten periods fit in the second, and one more packet may fall at its edge. If the six views sent
  // separately, there would be about 60.
  EXPECT_LE(packets, 11) << "packets for one second of 60 frames";
}

TEST_F(ClientObjectsTest, OwnershipChangesHandsOnEveryCopy) {
  HostHere();
  NetTestClient& ann = OtherJoins("Ann");
  NetworkView* mine = Ours();
  const int id = mine->view_id;
  ASSERT_TRUE(mine->TransferOwnership(eng::Network::FindPlayer(2)));
  // Our copy gives the view up at once, without waiting for the server's answer.
  EXPECT_FALSE(mine->IsMine());
  auto changed = WaitOn<OwnershipChanged>(ann);
  ASSERT_TRUE(changed);
  // In order: who gave it away (us, 1), the view, and the new owner (Ann, 2).
  EXPECT_EQ(*changed, (OwnershipChanged{1, id, 2}));
  EXPECT_FALSE(mine->TransferOwnership(eng::Network::LocalPlayer()));  // no longer ours to give

  // As the new owner Ann may stream the view now, and this copy has turned from writer to reader.
  ann.Send(Stream{0, {StreamEntry{id, {42, Vec3{}}}}});
  auto* b = mine->gameObject()->GetComponent<test::Bugle>();
  ASSERT_TRUE(Until([&] { return b->count == 42; }));
  ann.Send(TransferOwnership{id, 1});
  ASSERT_TRUE(Until([&] { return mine->IsMine(); }));
  EXPECT_EQ(mine->owner_actor, 1);
}

TEST_F(ClientObjectsTest, CallsForAViewNotHereYetWaitWithinTheirBounds) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  ann.Send(TransferOwnership{5, 1});  // a scene view Ann took before we came
  ASSERT_TRUE(ann.Wait<OwnershipChanged>());
  JoinHere();
  // Marker needs a view that is here throughout, and Ann's own is destroyed below. A scene view
  // has its fixed id without the server's help.
  NetworkView* marker = SceneView(9);
  ann.Send(Spawn({}));
  ASSERT_TRUE(Until([] { return NetworkView::Find(1000) != nullptr; }));
  ann.Send(Destroy{1000});
  ASSERT_TRUE(Until([] { return NetworkView::Find(1000) == nullptr; }));

  ann.Send(Call(5, "Sound", {1}));
  ann.Send(Call(6, "Sound", {2}));
  ann.Send(Call(1000, "Sound", {3}));  // destroyed: dropped, not held
  Marker(ann, *marker);

  // View 5's scene loads: its call runs at once, and it is Ann's.
  NetworkView* five = SceneView(5);
  // Checked with no frame in between: the held call runs as the view becomes active. The owner
  // below is likewise known from the join, as Ann took view 5 before this process came.
  EXPECT_EQ(five->gameObject()->GetComponent<test::Bugle>()->got, std::vector<std::string>{"Sound 1 from 1"});
  EXPECT_EQ(five->owner_actor, 1);
  EXPECT_TRUE(LogHas("for view 1000 dropped: the view is gone"));

  // View 6 comes too late.
  Frames(static_cast<int>(eng::detail::held::kSeconds) + 1, 1.0);
  EXPECT_TRUE(LogHas("view 6 did not appear within"));
  // The view does appear in the end, but the call has expired and must not run late.
  EXPECT_TRUE(SceneView(6)->gameObject()->GetComponent<test::Bugle>()->got.empty());
}

TEST_F(ClientObjectsTest, HeldCallsKeepTheirOrderAndTheOldestGoesFirst) {
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  NetworkView* marker = SceneView(9);
  const int n = static_cast<int>(eng::detail::held::kCalls);
  // One call more than may wait, numbered from 0. If the limit were 4, calls 0 to 4 would be sent,
  // 0 dropped and 1 to 4 kept. The marker goes to a view that is here, so it takes no place in the
  // queue.
  for (int i = 0; i <= n; ++i) ann.Send(Call(7, "Sound", {i}));
  Marker(ann, *marker);
  const auto& got = SceneView(7)->gameObject()->GetComponent<test::Bugle>()->got;
  EXPECT_TRUE(LogHas("too many calls wait"));
  ASSERT_EQ(got.size(), static_cast<size_t>(n));
  EXPECT_EQ(got.front(), "Sound 1 from 1");
  EXPECT_EQ(got.back(), "Sound " + std::to_string(n) + " from 1");
}

TEST_F(ClientObjectsTest, TheConnectionOutlivesASceneChangeAndTheNewSceneGetsWhatWaited) {
  eng::SceneManager::Register("net_field", [this] { SceneView(5); });
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  JoinHere();
  NetworkView* marker = SceneView(9);
  marker->gameObject()->SurviveSceneChanges();
  ann.Send(Stream{0, {StreamEntry{5, {3, Vec3{0, 0, 4}}}}});  // Ann runs the room's views
  ann.Send(Call(5, "Sound", {1}));
  Marker(ann, *marker);

  // The lookup below follows at once, so the new scene's view must exist, and have received what
  // waited for it, by the time LoadScene returns.
  ASSERT_TRUE(eng::SceneManager::LoadScene("net_field"));
  EXPECT_EQ(eng::Network::connectionState(), eng::ConnectionState::Joined);
  test::Bugle* five = BugleAt(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->got, std::vector<std::string>{"Sound 1 from 1"});
  EXPECT_EQ(five->heard, std::vector<int>{3});
  EXPECT_EQ(five->at, eng::Vector3(0, 0, 4));
  // A call sent after the change shows that the connection still delivers, beyond merely reporting
  // Joined.
  ann.Send(Call(5, "Sound", {2}));
  ASSERT_TRUE(Until([&] { return five->got.size() == 2; }));
}

}  // namespace

namespace BANNERET_UNIT {

// A room too large for one message comes in pieces: the objects are all here at the join,
// with their values, and what the room sent while the pieces came applies after them.
TEST_F(ClientObjectsTest, AHeavyRoomComesInPiecesAndWhatCameMeanwhileAppliesAfter) {
  constexpr int kObjects = 1200;
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  for (int i = 0; i < kObjects; ++i) ann.Send(Spawn({0, 0, float(i)}));
  // Waiting for all the echoes makes sure every id from 1000 to 2199 has been given before the
  // streams name them.
  for (int i = 0; i < kObjects; ++i) ASSERT_TRUE(ann.Wait<Instantiated>()) << i;
  for (int from = 0; from < kObjects; from += 600) {
    Stream s;
    // Object i has view 1000 + i and streams the value i, so a value that lands on the wrong
    // object can be seen.
    for (int i = from; i < from + 600; ++i) s.entries.push_back({1000 + i, {i, Vec3{0, 0, float(i)}}});
    ann.Send(s);
  }
  // The last entry of the second stream, for view 2199; once the server shows it, both streams
  // have been stored.
  const std::string last = "stream " + std::to_string(1000 + kObjects - 1);
  ASSERT_TRUE(Until([&] { return server->DescribeRooms().find(last) != std::string::npos; }));

  // JoinHere would return only when fully joined, and the call below has to be sent before that.
  ConnectHere();
  ASSERT_TRUE(eng::Network::JoinRoom("Hall"));
  // Sent as soon as the server has let us in: it reaches us behind the snapshot.
  ASSERT_TRUE(WaitOn<PlayerJoined>(ann));
  ann.Send(Call(1000 + kObjects - 1, "Sound", {5}));
  ASSERT_TRUE(InState(eng::ConnectionState::Joined));
  // Makes sure the snapshot really was split; in one piece the room would prove nothing about
  // putting pieces together.
  EXPECT_GT(server->counters().join_pieces.load(), 0u);
  // A sample of 13 objects, from 0 to 1164, spread over the whole room. Each must have read its
  // stored value exactly once.
  for (int i = 0; i < kObjects; i += 97) {
    Bugle* b = BugleAt(1000 + i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->heard, std::vector<int>{i});
  }
  Bugle* b = BugleAt(1000 + kObjects - 1);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(Until([&] { return !b->got.empty(); }));
  EXPECT_EQ(b->got.front().rfind("Sound 5 from ", 0), 0u) << b->got.front();
}

TEST_F(ClientObjectsTest, TheIdTheServerIssuesIsKeptAndPresentedOnTheNextConnect) {
  eng::Network::SetConnectionId("");
  ConnectHere();
  const std::string id = eng::Network::connectionId();
  EXPECT_EQ(id.size(), 48u);
  eng::Network::Disconnect();
  ASSERT_TRUE(InState(eng::ConnectionState::Disconnected));
  EXPECT_EQ(eng::Network::connectionId(), id) << "kept after the connection";
  ConnectHere();
  EXPECT_EQ(eng::Network::connectionId(), id);
  // Had the server not recognised the id on the second connect, it would have issued another and
  // the count would be 2.
  EXPECT_EQ(server->counters().tokens_issued.load(), 1u) << "the second connect was known";
}

}  // namespace

namespace BANNERET_UNIT {

// The game loads the battle it joined from OnJoinedRoom: the room's objects are made again
// in that scene, and what the room sent meanwhile reaches them there.
TEST_F(ClientObjectsTest, AJoinThatLoadsASceneFindsTheRoomsObjectsThere) {
  eng::SceneManager::Register("net_battle", [this] { Make("battle ground"); });
  // Loads the scene from inside the callback, while the join is still being reported, which is the
  // moment most likely to lose the room's objects.
  struct LoadsOnJoin : eng::NetworkCallbacks {
    void OnJoinedRoom() override { eng::SceneManager::LoadScene("net_battle"); }
  } loads;
  NetTestClient& ann = OtherHosts("Ann", Room("Hall"));
  ann.Send(Spawn({0, 0, 7}));
  ann.Send(Spawn({0, 0, 8}, true));
  ASSERT_TRUE(ann.Wait<Instantiated>());
  ASSERT_TRUE(ann.Wait<Instantiated>());
  // There is no wait for the server to store this, so it may come with the join or behind it;
  // either way it has to reach the object in the new scene.
  ann.Send(Stream{0, {StreamEntry{1000, {5, Vec3{1, 0, 7}}}}});
  eng::Network::AddCallbacks(&loads);
  JoinHere();
  // `loads` is a local, so it must be off the callback list before the test can return. A failed
  // check inside JoinHere leaves only that helper, so this line is still reached.
  eng::Network::RemoveCallbacks(&loads);
  ann.Send(Call(1000, "Sound", {1}));
  // Finds the Bugle by id on each pass, since the load replaces objects and a kept pointer could
  // be stale. Ann sent the stream before this call, so `at` must be set once the call has run.
  ASSERT_TRUE(Until([] { return BugleAt(1000) && !BugleAt(1000)->got.empty(); }));
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "net_battle");
  ASSERT_NE(eng::Object::Find("battle ground"), nullptr);
  for (int view : {1000, 1001}) {
    SCOPED_TRACE(view);
    Bugle* b = BugleAt(view);
    ASSERT_NE(b, nullptr);
    // The spawn positions, z 7 and 8, and the owners, Ann and the room, must survive the objects
    // being made again.
    EXPECT_EQ(b->gameObject()->transform().position().z, view == 1000 ? 7 : 8);
    EXPECT_EQ(ViewOf(b->gameObject())->owner_actor, view == 1000 ? 1 : 0);
  }
  EXPECT_EQ(BugleAt(1000)->got, std::vector<std::string>{"Sound 1 from 1"});
  EXPECT_EQ(BugleAt(1000)->at, eng::Vector3(1, 0, 7));
}

}  // namespace
