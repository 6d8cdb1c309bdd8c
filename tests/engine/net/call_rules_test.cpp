// The game's table of remote calls at the room server: a master's call from anyone else, an
// owner's call from anyone but who runs its view, and a name the table lacks are refused and
// never relayed; the rightful sender's call reaches its target.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/reflect.h"
#include "engine/net/room_server.h"
#include "menu/online/moderation_calls.h"
#include "menu/online/remote_calls.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using test::NetTestClient;
using Client = std::unique_ptr<NetTestClient>;

constexpr const char* kMarker = "VotePlusNet";  // anyone's call: shows what came before it

class CallRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomServerOptions options;
    options.call_rules = remote_calls::Table();  // as banneret-server runs
    server = std::make_unique<RoomServer>(std::move(options));
    ASSERT_TRUE(server->Start(0));
    server->RunInThread();
    ann = Connect("Ann");
    CreateRoom hall;
    hall.name = "Hall";
    ASSERT_TRUE(ann->Create(hall));
    bob = Connect("Bob");
    ASSERT_TRUE(bob->Join("Hall"));
    cid = Connect("Cid");
    ASSERT_TRUE(cid->Join("Hall"));
    // Bob's soldier: the view whose owner's calls only Bob may send.
    bob->Send(Instantiate{"soldier", {}, {}, false, 1});
    auto made = bob->Wait<Instantiated>();
    ASSERT_TRUE(made);
    bobs_view = made->object.views.front().view_id;
    ann->ClearInbox();
    cid->ClearInbox();
  }
  void TearDown() override { server->Stop(); }

  Client Connect(const std::string& nick) {
    auto c = std::make_unique<NetTestClient>();
    EXPECT_TRUE(c->ConnectAndHello(server->port(), nick, "id-" + nick, "1.0")) << nick;
    return c;
  }
  // The first call with `method` `to` receives, up to and including the marker.
  static std::string NextCallAt(NetTestClient& to, const std::string& method) {
    auto got = to.WaitFor<Rpc>([&](const Rpc& r) { return r.method == method || r.method == kMarker; });
    return got ? got->method : "nothing";
  }

  std::unique_ptr<RoomServer> server;
  Client ann, bob, cid;  // actors 1 (the master), 2 and 3
  int bobs_view = 0;
};

TEST_F(CallRulesTest, EachCallIsRefusedFromWhoMayNotSendItAndReachesItsTargetFromWhoMay) {
  const std::string before = server->DescribeRooms();
  size_t masters = 0, owners = 0;
  for (const auto& [method, rule] : remote_calls::Table()) {
    SCOPED_TRACE(method + " (" + ToString(rule) + ")");
    // Who forges it and who may send it; the call goes to the third.
    NetTestClient* forger = cid.get();
    NetTestClient* rightful = rule == CallSender::Owner ? bob.get() : ann.get();
    NetTestClient* target = rule == CallSender::Owner ? ann.get() : bob.get();
    const int target_actor = target == ann.get() ? 1 : 2;
    if (rule != CallSender::Anyone) {
      masters += rule == CallSender::Master;
      owners += rule == CallSender::Owner;
      for (RpcTarget to : {RpcTarget::Player, RpcTarget::All}) {
        forger->Send(Rpc{0, bobs_view, to, target_actor, method, {}});
        auto refused = forger->Wait<Refused>();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->reason, rule == CallSender::Master ? RefuseReason::NotMaster : RefuseReason::NotOwner);
        forger->Send(Rpc{0, bobs_view, RpcTarget::Player, target_actor, kMarker, {}});
        EXPECT_EQ(NextCallAt(*target, method), kMarker) << "the forged call was relayed";
      }
    } else {
      rightful = forger;
    }
    rightful->Send(Rpc{0, bobs_view, RpcTarget::Player, target_actor, method, {}});
    EXPECT_EQ(NextCallAt(*target, method), method) << "from who may send it";
  }
  EXPECT_GT(masters, moderation::MasterOnlyCalls().size());
  EXPECT_EQ(server->counters().calls_not_master.load(), 2 * masters);
  EXPECT_EQ(server->counters().calls_not_owner.load(), 2 * owners);

  // The master does not run Bob's soldier either.
  ann->Send(Rpc{0, bobs_view, RpcTarget::Player, 2, "SendParamsNet", {}});
  auto refused = ann->Wait<Refused>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, RefuseReason::NotOwner);
  // A method that is no remote call is refused from anyone, the master too.
  for (NetTestClient* c : {ann.get(), bob.get()}) {
    c->Send(Rpc{0, bobs_view, RpcTarget::All, 0, "Shoot", {}});
    auto unknown = c->Wait<Refused>();
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->reason, RefuseReason::BadArgument);
  }
  EXPECT_EQ(server->counters().calls_unknown.load(), 2u);
  EXPECT_EQ(server->DescribeRooms(), before) << "a refused call changes no room";
}

TEST(RemoteCallsTest, TheModerationCallsAreMastersAndEveryNameIsACallOfTheGame) {
  const auto table = remote_calls::Table();
  for (const std::string& method : moderation::MasterOnlyCalls()) {
    ASSERT_TRUE(table.count(method)) << method;
    EXPECT_EQ(table.at(method), CallSender::Master) << method;
  }
  for (const auto& [method, rule] : table) {
    bool found = false;
    for (const char* type : {"sc_man", "sc_horse", "sc_unit", "sc_siege", "sc_gate", "sc_bomb", "sc_game", "sc_player_info",
                             "sc_net_work"})
      if (const eng::TypeInfo* t = eng::FindComponentType(type); t && t->FindMethod(method)) found = true;
    EXPECT_TRUE(found) << method << " is no method of the game's networked components";
  }
}

}  // namespace
