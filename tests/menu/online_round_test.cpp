// A host's round battle over the real room server, alone with its bots: the first round of
// a round mode is an online one from its first frame, so its buy phase runs out and the
// bots come onto the field.
#include "engine/net/room_server.h"
#include "online_battle_fixture.h"

namespace BANNERET_UNIT {

using namespace online_battle;

class OnlineRoundTest : public OnlineClient<test::EngineTest> {
 protected:
  void SetUp() override {
    OnlineClient::SetUp();
    net::RoomServerOptions options;
    options.call_rules = remote_calls::Table();
    server_ = std::make_unique<net::RoomServer>(std::move(options));
    ASSERT_TRUE(server_->Start(0));
    server_->RunInThread();
    UseServer(server_->port());
  }
  void TearDown() override {
    OnlineClient::TearDown();
    if (server_) server_->Stop();
  }
  std::unique_ptr<net::RoomServer> server_;
};

TEST_F(OnlineRoundTest, TheHostsFirstBuyPhaseRunsOutAndTheBotsTakeTheField) {
  ASSERT_TRUE(eng::SceneManager::LoadScene(kMenu));
  ASSERT_TRUE(MenuOnline("Ann"));
  Host("Hall", "", 2, {1, 2, 0});
  ASSERT_TRUE(Until(InBattle));
  sc_game* game = Game();
  ASSERT_TRUE(game->connected);
  const ClassGameModInfo* mode = game->ModInfo();
  ASSERT_TRUE(mode && mode->buy_timer > 0);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::buy);
  EXPECT_GT(game->game_timer, 0) << "the buy phase has no time, so it never ends";
  Advance(mode->buy_timer + 1);
  EXPECT_EQ(game->round_condition, EnumRoundCondition::play);
  int soldiers = 0;
  EXPECT_TRUE(Until([&] {
    soldiers = 0;
    for (const auto& t : game->team) soldiers += static_cast<int>(t->man.size());
    return soldiers >= 2;
  })) << soldiers << " soldiers on the field";
}

}  // namespace BANNERET_UNIT
