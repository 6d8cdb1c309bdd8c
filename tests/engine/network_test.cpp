// The client's picture of the room: participants, master client and who simulates each
// networked object.
#include "support/engine_fixture.h"

namespace {

eng::NetworkPlayerPtr Player(int actor, bool local) {
  return std::make_shared<eng::NetworkPlayer>(eng::NetworkPlayer{actor, "p" + std::to_string(actor), local});
}

using NetworkTest = test::EngineTest;

TEST_F(NetworkTest, TheRoomMirrorsWhatTheServerSaid) {
  EXPECT_FALSE(eng::Network::IsConnected());
  EXPECT_EQ(eng::Network::MasterClient(), nullptr);
  eng::NetworkMirror::SetConnected(true);
  eng::NetworkMirror::EnterRoom({Player(4, true), nullptr, Player(7, false)}, 7);
  ASSERT_EQ(eng::Network::PlayerList().size(), 2u);
  EXPECT_EQ(eng::Network::LocalPlayer()->actor_number, 4);
  EXPECT_EQ(eng::Network::MasterClient()->actor_number, 7);
  EXPECT_FALSE(eng::Network::IsMasterClient());
  eng::NetworkMirror::AddPlayer(Player(4, false));  // a number already taken changes nothing
  EXPECT_TRUE(eng::Network::FindPlayer(4)->is_local);
  eng::NetworkMirror::SetConnected(false);  // a lost connection leaves the room too
  EXPECT_FALSE(eng::Network::InRoom());
  EXPECT_TRUE(eng::Network::PlayerList().empty());
}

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

}  // namespace
