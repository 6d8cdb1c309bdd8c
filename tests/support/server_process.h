#pragma once
// banneret-server as the players run it: `--port 0` takes a free loopback port and prints
// it; its printed output is kept in a file for the failure message. Ended by its pid.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/io/files.h"

extern char** environ;

namespace test {

class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Stop(); }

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
        port_ = static_cast<uint16_t>(std::strtol(text.c_str() + at + said.size(), nullptr, 10));
        return port_ != 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // SIGTERM: the server says goodbye to every client and exits; its exit code (-1: it had
  // to be killed).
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
  uint16_t port() const { return port_; }
  std::string Output() const { return eng::File::ReadText(out_).value_or(""); }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::filesystem::path out_;
};

}  // namespace test
