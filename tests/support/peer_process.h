#pragma once
// A second game process for tests of two real clients: this test binary started again for
// one test of its own, steered by lines on a pipe (fd 3 in the child) and answering on
// another (fd 4), its printed output kept in a file for the failure message. A process, not
// a thread: the engine's runtime and its room client are one per process.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/files.h"

extern char** environ;

namespace test {

// Reads lines from a non-blocking descriptor.
class LineReader {
 public:
  explicit LineReader(int fd = -1) : fd_(fd) {}
  void Reset(int fd) {
    fd_ = fd;
    buffer_.clear();
    closed_ = false;
  }
  // The next whole line, without waiting; nullopt when none has come yet.
  std::optional<std::string> Poll() {
    char chunk[512];
    while (fd_ >= 0 && !closed_) {
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n > 0) {
        buffer_.append(chunk, static_cast<size_t>(n));
      } else {
        closed_ = n == 0;
        break;
      }
    }
    const size_t end = buffer_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
  }
  bool closed() const { return closed_ && buffer_.find('\n') == std::string::npos; }

 private:
  int fd_;
  std::string buffer_;
  bool closed_ = false;
};

inline bool WriteLine(int fd, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The parent's side.
class PeerProcess {
 public:
  ~PeerProcess() { Kill(); }

  // Runs this binary with `gtest_filter` and the extra environment; false when it could not
  // be started.
  bool Start(const std::string& gtest_filter, const std::vector<std::string>& env, const std::filesystem::path& out) {
    out_ = out;
    // Close-on-exec, and above the two numbers the child gets, so dup2 never meets them.
    int to_child[2], from_child[2];
    if (::pipe2(to_child, O_CLOEXEC) != 0) return false;
    if (::pipe2(from_child, O_CLOEXEC) != 0) return false;
    for (int* fd : {&to_child[0], &to_child[1], &from_child[0], &from_child[1]}) {
      const int high = ::fcntl(*fd, F_DUPFD_CLOEXEC, 10);
      ::close(*fd);
      *fd = high;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 3);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 4);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> strings;
    for (char** e = environ; *e; ++e) strings.emplace_back(*e);
    for (const auto& e : env) strings.push_back(e);
    std::vector<char*> envp;
    for (auto& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + gtest_filter;
    char* argv[] = {self.data(), filter.data(), nullptr};
    const int rc = ::posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    to_ = to_child[1];
    from_ = from_child[0];
    ::fcntl(from_, F_SETFL, ::fcntl(from_, F_GETFL) | O_NONBLOCK);
    ::signal(SIGPIPE, SIG_IGN);  // a child that died shows as a failed write, not our end
    reader_.Reset(from_);
    if (rc != 0) pid_ = -1;
    return rc == 0;
  }
  bool Send(const std::string& line) { return to_ >= 0 && WriteLine(to_, line); }
  std::optional<std::string> Poll() { return reader_.Poll(); }
  bool Gone() const { return reader_.closed(); }
  // The exit code, or -1 when it did not end within `seconds` (it is killed then).
  int Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    return -1;
  }
  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    for (int* fd : {&to_, &from_})
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
  }
  // What it printed, for a failure message.
  std::string Output() const { return eng::File::ReadText(out_).value_or(""); }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  LineReader reader_;
  std::filesystem::path out_;
};

// The child's side: the pipes the parent gave, or none when this run was not started by one.
class PeerLink {
 public:
  PeerLink() {
    if (::fcntl(3, F_GETFD) == -1 || ::fcntl(4, F_GETFD) == -1) return;
    ::fcntl(3, F_SETFL, ::fcntl(3, F_GETFL) | O_NONBLOCK);
    reader_.Reset(3);
    ok_ = true;
  }
  bool ok() const { return ok_; }
  std::optional<std::string> Poll() { return reader_.Poll(); }
  bool ParentGone() const { return reader_.closed(); }
  void Answer(const std::string& line) { WriteLine(4, line); }

 private:
  LineReader reader_;
  bool ok_ = false;
};

}  // namespace test
