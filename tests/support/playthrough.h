#pragma once
// A road played by the real game: a fresh temporary data folder, a script, and
// `banneret --script` started with posix_spawn and waited for with a wall-clock limit. The
// process is killed by its pid when the case ends, also when it fails (the destructor).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace test {

inline std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RoadRun {
  int exit_code = -1;  // -1: killed, or did not exit normally
  bool timed_out = false;
  double wall_seconds = 0;
  std::string out, err;
};

// What failed, for a case's message: the road, the exit and the driver's own lines.
inline std::string Describe(const std::string& road, const RoadRun& run) {
  std::string lines;
  std::istringstream in(run.err);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("banneret:", 0) == 0) lines += "\n  " + line;
  return "road " + road + ": exit " + std::to_string(run.exit_code) + (run.timed_out ? " (wall-clock limit)" : "") +
         lines;
}

class Playthrough {
 public:
  explicit Playthrough(const std::string& road) : road_(road) {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("banneret-road-" + road + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
  }
  ~Playthrough() {
    Kill();
    if (!std::getenv("BANNERET_KEEP_ROADS")) {
      std::error_code ec;
      std::filesystem::remove_all(root_, ec);
    }
  }
  Playthrough(const Playthrough&) = delete;
  Playthrough& operator=(const Playthrough&) = delete;

  const std::string& road() const { return road_; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path root() const { return root_; }

  // Plays `script` (its text) with the seed; `env` adds variables ("NAME=value").
  RoadRun Run(const std::string& script, uint32_t seed, double wall_limit = 90, bool headless = true,
              const std::vector<std::string>& env = {}) {
    const auto script_path = root_ / (road_ + ".script");
    std::ofstream(script_path) << script;
    std::vector<std::string> args = {BANNERET_BINARY};
    if (headless) args.push_back("--headless");
    for (const std::string& a : {std::string("--script"), script_path.string(), std::string("--data-dir"),
                                 data().string(), std::string("--seed"), std::to_string(seed)})
      args.push_back(a);
    return Spawn(args, wall_limit, env);
  }

  // Starts any command line (the driver's own failures are tested with odd ones).
  RoadRun Spawn(const std::vector<std::string>& args, double wall_limit, const std::vector<std::string>& env = {}) {
    Kill();
    const auto out_path = root_ / "stdout.txt", err_path = root_ / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    for (const auto& e : env) env_strings.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    RoadRun run;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
      pid_ = -1;
      run.err = "posix_spawn failed: " + std::to_string(rc);
      return run;
    }
    int status = 0;
    for (;;) {
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
        break;
      }
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wall_limit) {
        run.timed_out = true;
        Kill();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.out = ReadWhole(out_path);
    run.err = ReadWhole(err_path);
    return run;
  }

  // A JSON file the script dumped into the data folder; fails the case when it is missing.
  nlohmann::json Json(const std::string& relative) const {
    const std::string text = ReadWhole(data() / relative);
    auto j = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "road " << road_ << ": no JSON in " << relative;
    return j.is_discarded() ? nlohmann::json() : j;
  }

 private:
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  std::string road_;
  std::filesystem::path root_;
  pid_t pid_ = -1;
};

}  // namespace test
