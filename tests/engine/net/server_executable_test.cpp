// banneret-server as a process: its flags, a line per connect and room change, and a clean
// stop on SIGTERM and SIGINT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/net_test_client.h"

namespace BANNERET_UNIT {

using namespace eng::net;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ServerExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("banneret-server-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    out_ = dir_ / "out.txt";
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts the server on a free loopback port and returns the port it printed (0 if none).
  int Spawn() {
    fs::remove(out_);  // so the last run's port is not read
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec: the test runner has threads.
      const int fd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::dup2(fd, 1) < 0) std::_Exit(126);
      ::execl(BANNERET_SERVER_BINARY, BANNERET_SERVER_BINARY, "--port", "0", "--max-rooms", "5", nullptr);
      std::_Exit(127);
    }
    return static_cast<int>(WaitForLine("listening on port ").value_or(0));
  }

  // Polls the output for a line starting with `prefix`; the number after it.
  std::optional<long> WaitForLine(const std::string& prefix) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string text = ReadAll(out_);
      if (auto at = text.find(prefix); at != std::string::npos && text.find('\n', at) != std::string::npos)
        return std::strtol(text.c_str() + at + prefix.size(), nullptr, 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }

  // The exit code after `sig`, or -1 if it did not exit normally in time.
  int StopWith(int sig) {
    ::kill(pid_, sig);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  fs::path dir_, out_;
  pid_t pid_ = -1;
};

TEST_F(ServerExecutableTest, BadFlagsExitWithCodeTwo) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--frobnicate", "unknown flag \"--frobnicate\""},
      {"--port", "--port needs a value"},
      {"--port 70000", "--port takes a port number"},
      {"--port 12ab", "--port takes a port number"},
      {"--max-rooms 0", "--max-rooms takes a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string cmd = std::string(BANNERET_SERVER_BINARY) + " " + c.args + " >" + out_.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(ReadAll(out_).find(c.says), std::string::npos) << ReadAll(out_);
  }
}

TEST_F(ServerExecutableTest, PrintsConnectsAndRoomChangesAndStopsCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    const int port = Spawn();
    ASSERT_GT(port, 0) << ReadAll(out_);
    test::NetTestClient ann;
    ASSERT_TRUE(ann.ConnectAndHello(static_cast<uint16_t>(port), "Ann", "id-ann"));
    CreateRoom m;
    m.name = "Ford";
    ASSERT_TRUE(ann.Create(m));
    ann.Send(LeaveRoom{});
    ASSERT_TRUE(ann.Wait<LeftRoom>());
    ASSERT_TRUE(WaitForLine("room removed: "));
    EXPECT_EQ(StopWith(sig), 0);
    EXPECT_EQ(ann.WaitDisconnected(), DisconnectReason::ServerStopping);
    const std::string text = ReadAll(out_);
    for (const char* line : {"connect: peer 1", "hello: peer 1 'Ann'", "room created: 'Ford' by 'Ann'",
                             "join: 'Ann' is actor 1 in room 'Ford'", "leave: 'Ann' (actor 1) left room 'Ford'",
                             "room removed: 'Ford'", "stopped"})
      EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  }
}

}  // namespace
