// The online road played by the real binaries: banneret-server on a free loopback port and
// two game clients, each run by its script (scripts/online_host.script and
// online_guest.script). Ann creates a locked room of 8 with 6 bots in a round mode from her
// lobby; Bob finds it locked, is refused a password of the wrong case, joins with the right
// one, writes in the chat, plays a whole round and leaves. Each client dumps what it saw;
// the case compares them. Every process is ended by its pid when the case ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/server_process.h"
#include "support/playthrough.h"

namespace BANNERET_UNIT {

using test::Describe;
using test::Playthrough;
using test::RoadRun;

using test::ServerProcess;

std::string Script(const std::string& name) {
  return std::string(BANNERET_TEST_DATA) + "/../playthrough/scripts/" + name + ".script";
}

TEST(PlaythroughOnline, TwoClientsAndBotsPlayARoundOverTheServer) {
  Playthrough host("online-host"), guest("online-guest");
  ServerProcess server;
  ASSERT_TRUE(server.Start(host.root() / "server.txt")) << server.Output();
  const std::string at = "127.0.0.1:" + std::to_string(server.port());
  // Frames of 1/20 s: the scripts pace game time at 8 times the wall clock, the most the
  // server's stream ration (240 packets a second, one a frame) takes with room to spare.
  const auto args = [&](const Playthrough& road, const std::string& script, int seed) {
    return std::vector<std::string>{BANNERET_BINARY, "--headless",      "--script", Script(script),
                                    "--data-dir",    road.data().string(), "--seed", std::to_string(seed),
                                    "--dt",          "0.05",          "--server", at};
  };
  RoadRun ran_host, ran_guest;
  const auto started = std::chrono::steady_clock::now();
  std::thread a([&] { ran_host = host.Spawn(args(host, "online_host", 1), 300); });
  std::thread b([&] { ran_guest = guest.Spawn(args(guest, "online_guest", 2), 300); });
  a.join();
  b.join();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(ran_host.exit_code, 0) << Describe(host.road(), ran_host) << "\n" << ran_host.err;
  ASSERT_EQ(ran_guest.exit_code, 0) << Describe(guest.road(), ran_guest) << "\n" << ran_guest.err;
  ASSERT_EQ(ran_host.exit_code, 0);

  const auto ann = host.Json("out/online.json"), bob = guest.Json("out/online.json");
  // Bob dumped in the room, after his round: all 8 participants, two of them people.
  EXPECT_EQ(bob["records"], (nlohmann::json{{"all", 8}, {"humans", 2}, {"bots", 6}}));
  EXPECT_FALSE(bob.value("master", true));
  // Ann dumped once Bob had left: his chat line under his name, his departure in her log.
  EXPECT_TRUE(ann.value("master", false));
  EXPECT_EQ(ann["chat"], (nlohmann::json{"<color=Green>Bob: </color>Good luck, Ann!"}));
  const auto& log = ann["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "<color=#00FF00FF>Bob</color> Left"), log.end()) << log.dump();
  EXPECT_EQ(ann["records"], (nlohmann::json{{"all", 7}, {"humans", 1}, {"bots", 6}})) << "Bob's record went with him";

  // The round Bob saw whole is one of Ann's, with the same scores and the same kills feed.
  ASSERT_FALSE(bob["rounds"].empty());
  const auto& seen = bob["rounds"][0];
  ASSERT_TRUE(seen.value("scored", false));
  bool found = false;
  for (const auto& r : ann["rounds"])
    found = found || (r["scores"] == seen["scores"] && r["kills"] == seen["kills"] && r["winner"] == seen["winner"]);
  EXPECT_TRUE(found) << "Bob's round " << seen.dump() << "\nAnn's rounds " << ann["rounds"].dump();

  EXPECT_EQ(server.Stop(), 0) << server.Output();
  std::cout << "online road: " << ann.value("game_seconds", 0.0) << " game seconds (host) in " << wall
            << " s of wall time\n";
}

}  // namespace BANNERET_UNIT
