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

#include "support/playthrough.h"

namespace BANNERET_UNIT {

using test::Describe;
using test::Playthrough;
using test::RoadRun;

// banneret-server as a player runs it: `--port 0` takes a free port and prints it.
class ServerProcess {
 public:
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Start(const std::filesystem::path& out) {
    out_ = out;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    char bin[] = BANNERET_SERVER_BINARY, flag[] = "--port", zero[] = "0";
    char* argv[] = {bin, flag, zero, nullptr};
    const int rc = ::posix_spawn(&pid_, bin, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
      pid_ = -1;
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string said = "listening on port ";
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string text = Output();
      if (auto at = text.find(said); at != std::string::npos && text.find('\n', at) != std::string::npos) {
        port_ = std::atoi(text.c_str() + at + said.size());
        return port_ > 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // SIGTERM and its exit code (-1: it had to be killed).
  int Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
  }
  int port() const { return port_; }
  std::string Output() const { return test::ReadWhole(out_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path out_;
};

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
