// Calls only the room's master client may send: the server refuses them from anyone else
// and relays nothing, while the master's reach their target. The game's moderation calls
// are the list the dedicated server is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/reflect.h"
#include "engine/net/room_server.h"
#include "menu/online/moderation_calls.h"
#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
using test::NetTestClient;
using Client = std::unique_ptr<NetTestClient>;

class MasterOnlyCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RoomServerOptions options;
    options.master_only_calls = moderation::MasterOnlyCalls();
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
  }
  void TearDown() override { server->Stop(); }

  Client Connect(const std::string& nick) {
    auto c = std::make_unique<NetTestClient>();
    EXPECT_TRUE(c->ConnectAndHello(server->port(), nick, "id-" + nick, "1.0")) << nick;
    return c;
  }
  // The first call with `method` Bob receives, up to and including "marker".
  static std::string NextCallAtBob(NetTestClient& bob, const std::string& method) {
    auto got = bob.WaitFor<Rpc>([&](const Rpc& r) { return r.method == method || r.method == "marker"; });
    return got ? got->method : "nothing";
  }

  std::unique_ptr<RoomServer> server;
  Client ann, bob, cid;  // actors 1 (the master), 2 and 3
};

TEST_F(MasterOnlyCallsTest, AForgedModerationCallIsRefusedAndTheMastersReachesItsTarget) {
  const std::string before = server->DescribeRooms();
  for (const std::string& method : moderation::MasterOnlyCalls()) {
    for (RpcTarget target : {RpcTarget::Player, RpcTarget::All}) {
      cid->Send(Rpc{0, 1001, target, 2, method, {}});
      auto refused = cid->Wait<Refused>();
      ASSERT_TRUE(refused) << method;
      EXPECT_EQ(refused->reason, RefuseReason::NotMaster) << method;
      cid->Send(Rpc{0, 1001, RpcTarget::Player, 2, "marker", {}});
      EXPECT_EQ(NextCallAtBob(*bob, method), "marker") << method << " from Cid was relayed";
    }
    ann->Send(Rpc{0, 1001, RpcTarget::Player, 2, method, {}});
    EXPECT_EQ(NextCallAtBob(*bob, method), method) << method << " from the master";
  }
  EXPECT_EQ(server->counters().calls_not_master.load(), 2 * moderation::MasterOnlyCalls().size());
  EXPECT_EQ(server->DescribeRooms(), before) << "a refused call changes no room";
  // Other calls pass from anyone.
  cid->Send(Rpc{0, 1001, RpcTarget::Player, 2, "InfoAddNet", {}});
  EXPECT_EQ(NextCallAtBob(*bob, "InfoAddNet"), "InfoAddNet");
}

TEST(ModerationCallsTest, EveryNameIsACallOfTheParticipantRecord) {
  const eng::TypeInfo* record = eng::FindComponentType("sc_player_info");
  ASSERT_TRUE(record);
  for (const std::string& method : moderation::MasterOnlyCalls())
    EXPECT_TRUE(record->FindMethod(method)) << method;
}

}  // namespace
