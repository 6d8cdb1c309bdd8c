// The client's picture of the room: participants, master client and who simulates each
// networked object.
#include "engine/core/fields.h"
#include "support/read_file.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

// The nickname follows the number: Player(4, true) is "p4".
eng::NetworkPlayerPtr Player(int actor, bool local) {
  auto p = std::make_shared<eng::NetworkPlayer>();
  p->actor_number = actor;
  p->nick_name = "p" + std::to_string(actor);
  p->is_local = local;
  return p;
}

using NetworkTest = test::EngineTest;

TEST_F(NetworkTest, TheRoomMirrorsWhatTheServerSaid) {
  EXPECT_FALSE(eng::Network::IsConnected());
  EXPECT_EQ(eng::Network::MasterClient(), nullptr);
  eng::NetworkMirror::SetConnected(true);
  // The null entry is skipped, which is why the list below holds two. The last argument is the
  // master client's actor number, not an index.
  eng::NetworkMirror::EnterRoom({Player(4, true), nullptr, Player(7, false)}, 7);
  ASSERT_EQ(eng::Network::PlayerList().size(), 2u);
  EXPECT_EQ(eng::Network::LocalPlayer()->actor_number, 4);
  EXPECT_EQ(eng::Network::MasterClient()->actor_number, 7);
  EXPECT_FALSE(eng::Network::IsMasterClient());
  // The newcomer differs in is_local, so the next check would fail if it had replaced the first
  // actor 4.
  eng::NetworkMirror::AddPlayer(Player(4, false));  // a number already taken changes nothing
  EXPECT_TRUE(eng::Network::FindPlayer(4)->is_local);
  eng::NetworkMirror::SetConnected(false);  // a lost connection leaves the room too
  EXPECT_FALSE(eng::Network::InRoom());
  EXPECT_TRUE(eng::Network::PlayerList().empty());
}

// In a room we are actor 1, and owner 0 marks a room-owned object. In the last row actor 9 is not
// in the room: the view is not ours even though we are the master client, because its owner is
// still set.
TEST_F(NetworkTest, TheOwnerOrForRoomObjectsTheMasterClientSimulates) {
  struct Case {
    const char* what;
    bool in_room;
    int master;
    int owner;
    bool mine;
  } cases[] = {
      {"offline", false, 0, 0, true},
      {"room-owned, we are the master", true, 1, 0, true},
      {"room-owned, another is the master", true, 2, 0, false},
      {"ours", true, 2, 1, true},
      {"another's", true, 1, 2, false},
      {"its owner left", true, 1, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The room state is static, so a room entered by one case would carry over into the next.
    eng::NetworkMirror::Reset();
    if (c.in_room) {
      eng::NetworkMirror::SetConnected(true);
      eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false)}, c.master);
    }
    auto* view = Make("unit")->AddComponent<eng::NetworkView>();
    view->owner_actor = c.owner;
    EXPECT_EQ(view->IsMine(), c.mine);
  }
}

// Notes every call it gets with the sender, and streams a number and a point.
class Horn : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(Horn, eng::Behaviour)
 public:
  // Tests compare the whole list, so a missing call, an extra one or a changed order fails.
  std::vector<std::string> got;
  int note = 0;
  eng::Vector3 at;
  // The sender is asked for while the call runs. Blow(1) notes "Blow 1 from 1" when actor 1 sent
  // it and "Blow 1 from -" when there is no sender.
  void Blow(int n) {
    auto s = eng::Network::Sender();
    got.push_back("Blow " + std::to_string(n) + " from " + (s ? std::to_string(s->actor_number) : "-"));
  }
  // One method serves both directions, so the two branches must keep the same order: the values
  // carry no names, and a swap on one side would offer a number to the point.
  void OnSerializeNetworkView(eng::NetworkStream& stream) override {
    if (stream.isWriting()) {
      stream.SendNext(note);
      stream.SendNext(at);
    } else {
      stream.ReceiveNext(note);
      stream.ReceiveNext(at);
    }
  }
  // RPC names its method by text; this ties "Blow" to the member function.
  static void Reflect(eng::TypeBuilder<Horn>& t) { t.Method("Blow", &Horn::Blow); }
};
ENG_DEFINE_COMPONENT(Horn)

class NetworkCallsTest : public test::ResourceContentTest {
 protected:
  // The base set-up comes first because content_ is used right after it. The tests load this file
  // as "net/horn", its path under content_ without the extension.
  void SetUp() override {
    ResourceContentTest::SetUp();
    std::filesystem::create_directories(content_ / "net");
    std::ofstream(content_ / "net" / "horn.json")
        << R"({"objects": [{"name": "Horn", "components": [{"type": "Horn"}, {"type": "NetworkView"}]}]})";
  }
  // We are actor 1 here, so Join(1) makes us the master client and Join(2) makes it the other
  // participant.
  void Join(int master) {
    eng::NetworkMirror::SetConnected(true);
    eng::NetworkMirror::EnterRoom({Player(1, true), Player(2, false)}, master);
  }
  // What left for the server, as "method target actor (args)".
  std::vector<std::string> Sent() {
    // The target is printed as its enum number: 0 for All, 1 for Others, 2 for MasterClient. A
    // call to one participant shows 0 and that actor, so "Blow 0 2 (1)" went to actor 2 with one
    // argument. Reading empties the queue, so each call returns what was sent since the last.
    std::vector<std::string> out;
    for (const auto& c : eng::detail::OutgoingCalls())
      out.push_back(c.method + " " + std::to_string(static_cast<int>(c.target)) + " " + std::to_string(c.target_actor) +
                    " (" + std::to_string(c.args.size()) + ")");
    eng::detail::OutgoingCalls().clear();
    return out;
  }
};

TEST_F(NetworkCallsTest, OfflineCallsRunHereAndCallsToOthersReachNobody) {
  eng::Object* o = eng::Network::Instantiate("net/horn", eng::Vector3(1, 0, 0), eng::Quaternion::identity());
  ASSERT_NE(o, nullptr);
  auto* view = o->GetComponent<eng::NetworkView>();
  auto* horn = o->GetComponent<Horn>();
  EXPECT_GE(view->view_id, 1000);
  EXPECT_EQ(eng::NetworkView::Find(view->view_id), view);
  view->RPC("Blow", eng::RpcTarget::All, {1});
  view->RPC("Blow", eng::RpcTarget::Others, {2});
  view->RPC("Blow", eng::RpcTarget::MasterClient, {3});
  view->RPC("Blow", eng::Network::LocalPlayer(), {4});  // offline there is no local participant
  // The argument is checked before the method runs: the mismatch is logged and Blow notes nothing.
  // With the call to Others also reaching nobody, 2 is missing from the list as well.
  view->RPC("Blow", eng::RpcTarget::All, {std::string("loud")});
  EXPECT_EQ(horn->got, (std::vector<std::string>{"Blow 1 from -", "Blow 3 from -", "Blow 4 from -"}));
  EXPECT_TRUE(LogHas("argument 1 should be int, given text"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(view->TransferOwnership(nullptr));
  // Copied now because the view is gone by the time of the lookup, a frame after Destroy.
  const int id = view->view_id;
  eng::Network::Destroy(o);
  Frames(1);
  EXPECT_EQ(eng::NetworkView::Find(id), nullptr);
  EXPECT_EQ(eng::Network::Instantiate("net/none", {}, eng::Quaternion::identity()), nullptr);
}

TEST_F(NetworkCallsTest, InARoomCallsRunHereOnlyWhereTheyAreAddressedToUs) {
  // `here` is what Horn noted locally and `sent` what was queued for the server. A call to All
  // appears in both; one addressed to us stays out of the queue.
  struct Case {
    const char* what;
    int master;
    std::function<void(eng::NetworkView&)> call;
    std::vector<std::string> here, sent;
  } cases[] = {
      {"to all", 2, [](auto& v) { v.RPC("Blow", eng::RpcTarget::All, {1}); }, {"Blow 1 from 1"}, {"Blow 0 0 (1)"}},
      {"to others", 2, [](auto& v) { v.RPC("Blow", eng::RpcTarget::Others, {1}); }, {}, {"Blow 1 0 (1)"}},
      {"to the master, not us", 2, [](auto& v) { v.RPC("Blow", eng::RpcTarget::MasterClient, {1}); }, {},
       {"Blow 2 0 (1)"}},
      {"to the master, us", 1, [](auto& v) { v.RPC("Blow", eng::RpcTarget::MasterClient, {1}); },
       {"Blow 1 from 1"}, {}},
      {"to us", 2, [](auto& v) { v.RPC("Blow", eng::Network::LocalPlayer(), {1}); }, {"Blow 1 from 1"}, {}},
      {"to another", 2, [](auto& v) { v.RPC("Blow", eng::Network::FindPlayer(2), {1}); }, {}, {"Blow 0 2 (1)"}},
      {"to the owner of a room object", 2,
       [](auto& v) { v.RPC("Blow", v.owner() ? v.owner() : eng::Network::MasterClient(), {1}); }, {},
       {"Blow 0 2 (1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::NetworkMirror::Reset();
    Join(c.master);
    // Built by hand, not through Instantiate, so the view has no owning participant and the last
    // row falls back to the master client, actor 2.
    eng::Object* o = Make("horn");
    auto* horn = o->AddComponent<Horn>();
    auto* view = o->AddComponent<eng::NetworkView>();
    c.call(*view);
    EXPECT_EQ(horn->got, c.here);
    // This also drains the queue, so the next case starts with nothing sent.
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(eng::Network::Sender(), eng::Network::LocalPlayer());  // outside a call
  }
}

TEST_F(NetworkCallsTest, OnlyTheMasterMakesRoomObjectsAndOnlyTheOwnerHandsAViewOn) {
  Join(2);
  EXPECT_EQ(eng::Network::InstantiateRoomObject("net/horn", {}, eng::Quaternion::identity()), nullptr);
  eng::Object* mine = eng::Network::Instantiate("net/horn", {}, eng::Quaternion::identity());
  ASSERT_NE(mine, nullptr);
  auto* view = mine->GetComponent<eng::NetworkView>();
  EXPECT_EQ(view->owner_actor, 1);
  // The new owner shows at once, with no answer from a server, so the second transfer is already
  // refused.
  EXPECT_TRUE(view->TransferOwnership(eng::Network::FindPlayer(2)));
  EXPECT_EQ(view->owner_actor, 2);
  EXPECT_FALSE(view->TransferOwnership(eng::Network::LocalPlayer()));  // no longer ours
  eng::Network::Destroy(mine);
  Frames(1);
  // Reading view_id after Destroy and a frame relies on the refusal, which keeps the object alive.
  EXPECT_NE(eng::NetworkView::Find(view->view_id), nullptr);  // not ours to destroy
}

TEST_F(NetworkCallsTest, StreamsAreReadInTheOrderWrittenAndFailSoftly) {
  eng::Object* o = Make("horn");
  auto* horn = o->AddComponent<Horn>();
  auto* view = o->AddComponent<eng::NetworkView>();
  horn->note = 5;
  horn->at = eng::Vector3(1, 2, 3);
  // Built with true, a stream collects values; built from a list of values, as below, it hands
  // them out from the first.
  eng::NetworkStream out(true);
  view->Serialize(out);
  ASSERT_EQ(out.count(), 2u);

  eng::Object* copy = Make("copy");
  auto* other = copy->AddComponent<Horn>();
  auto* copy_view = copy->AddComponent<eng::NetworkView>();
  eng::NetworkStream in(out.values());
  copy_view->Serialize(in);
  EXPECT_EQ(other->note, 5);
  EXPECT_EQ(other->at, eng::Vector3(1, 2, 3));

  // Each stream from here on goes to the same copy, so what one leaves behind is what the next is
  // checked against.
  eng::NetworkStream more({eng::Value(7), eng::Value(eng::Vector3(4, 5, 6)), eng::Value(true)});
  copy_view->Serialize(more);  // a reader that reads fewer values ignores the rest
  EXPECT_EQ(other->note, 7);
  // 2.0 arrives as the int 2, while the point keeps (4, 5, 6) from the stream before.
  eng::NetworkStream short_one({eng::Value(2.0f)});
  copy_view->Serialize(short_one);  // an int read from a float; the point is past the end
  EXPECT_EQ(other->note, 2);
  EXPECT_EQ(other->at, eng::Vector3(4, 5, 6));
  // Neither value converts: text does not become an int, nor a Vector2 a Vector3. Both fields keep
  // what they had, 2 and (4, 5, 6).
  eng::NetworkStream wrong({eng::Value(std::string("x")), eng::Value(eng::Vector2(1, 1))});
  copy_view->Serialize(wrong);
  EXPECT_EQ(other->note, 2);
  EXPECT_EQ(other->at, eng::Vector3(4, 5, 6));
}

}  // namespace
