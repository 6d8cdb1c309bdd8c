// The online road played by the real binaries: banneret-server on a free loopback port and
// two game clients, each run by its script (scripts/online_host.script and
// online_guest.script). Ann creates a locked room of 8 with 6 bots and no catapults in a
// round mode from her lobby; Bob finds it locked, is refused a password of the wrong case,
// joins with the right one, writes in the chat, fights a whole round on the other side and
// leaves. Each client dumps what it saw; the case compares them. Every process is ended by
// its pid when the case ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/sanitizers.h"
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
  // Frames of 1/20 s, game time paced at 16 times the wall clock: a client sends a stream
  // packet a tenth of a game second, about 160 a second against the server's ration of 240.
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

  // The first round Bob fought whole is one of Ann's, with the same scores, the same
  // soldiers standing and the same kills feed. The feed lists the kills a person's soldier
  // made or suffered; Bob waited for a round with some.
  const auto& bob_rounds = bob["rounds"];
  const auto fought = std::find_if(bob_rounds.begin(), bob_rounds.end(),
                                   [](const auto& r) {
                                     return r.value("fought", false) && r.value("scored", false) && !r["kills"].empty();
                                   });
  ASSERT_NE(fought, bob_rounds.end()) << bob_rounds.dump();
  const auto& seen = *fought;
  EXPECT_FALSE(seen["kills"].empty()) << seen.dump();
  bool found = false;
  for (const auto& r : ann["rounds"])
    found = found || (r["scores"] == seen["scores"] && r["kills"] == seen["kills"] && r["winner"] == seen["winner"] &&
                      r["standing"] == seen["standing"]);
  EXPECT_TRUE(found) << "Bob's round " << seen.dump() << "\nAnn's rounds " << ann["rounds"].dump();

  EXPECT_EQ(server.Stop(), 0) << server.Output();
  const double played = ann.value("game_seconds", 0.0);
  // The pace asked of the playthrough is the release build's; the sanitizers slow it severalfold.
  if (!ENG_ASAN) {
    EXPECT_GE(played, 10 * wall) << "game " << played << " s in " << wall << " s of wall time";
  }
  std::cout << "online road: " << played << " game seconds (host) in " << wall << " s of wall time\n";
}

}  // namespace BANNERET_UNIT
