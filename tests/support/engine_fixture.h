#pragma once
// A clean engine per test: no objects, default time, a fresh data folder, and the log
// captured instead of printed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace test {

// The battle scenes open the control layout editor over a player's first battle and stop
// the battle behind it; tests about anything else play as a returning player.
inline void ReturningPlayer() {
  if (!eng::Settings::HasKey("open_button_opt")) eng::Settings::SetInt("open_button_opt", 1);
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Runtime::Reset();  // every engine service too (engine/core/services.h)
    dir_ = std::filesystem::temp_directory_path() /
           ("banneret-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    eng::SetDataDir(dir_);
    eng::Settings::Reload();
    old_sink_ = eng::SetLogSink([this](eng::LogLevel l, std::string_view m) {
      log.push_back(std::string(l == eng::LogLevel::Error     ? "error: "
                                : l == eng::LogLevel::Warning ? "warning: "
                                                              : "info: ") +
                    std::string(m));
    });
  }
  void TearDown() override {
    eng::Runtime::Reset();
    eng::SetLogSink(old_sink_);
    eng::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Steps n frames of dt seconds.
  void Frames(int n, double dt = 0.01) {
    for (int i = 0; i < n; ++i) eng::Runtime::Get().Step(dt);
  }
  // Steps frames of dt until `done` holds, or false after `ms` of real time: the in-process
  // room server answers in real time, not in frames.
  bool FramesUntil(const std::function<bool()>& done, double dt = 0.02, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Frames(1, dt);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  bool LogHas(const std::string& part) const {
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& l : log) n += l.find(part) != std::string::npos;
    return n;
  }
  eng::Object* Make(const std::string& name, eng::Transform* parent = nullptr) {
    return eng::Runtime::Get().CreateObject(name, parent);
  }

  std::vector<std::string> log;
  std::filesystem::path dir_;

 private:
  eng::LogSink old_sink_;
  static inline int counter_ = 0;
};

}  // namespace test
