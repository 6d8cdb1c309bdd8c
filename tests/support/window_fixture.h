#pragma once
// A real window for the tests that draw and capture: skips without an X server unless
// BANNERET_REQUIRE_DISPLAY says one must be there (scripts/test.sh starts Xvfb).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/window/quality.h"
#include "engine/window/window.h"
#include "support/engine_fixture.h"
#include "support/player_input.h"

namespace test {

inline uint32_t Rgba(int r, int g, int b, int a = 255) {
  return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}

// Each channel within `tolerance` (filtering and rounding differ by a step or two).
inline ::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3) {
  for (int shift = 8; shift < 32; shift += 8) {
    const int a = (got >> shift) & 0xff, b = (want >> shift) & 0xff;
    if (std::abs(a - b) > tolerance) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got #%08x, want #%08x", got, want);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

// Runs the game binary with `args` and its data folder in `data_dir`, `env` before the
// command (variables to set or unset); exit code -1 when it did not exit normally.
struct GameRun {
  int exit_code = -1;
  std::string output;  // what it printed, both streams
};
inline GameRun RunGame(const std::string& env, const std::filesystem::path& data_dir, const std::string& args) {
  const std::string out = (data_dir / "out.txt").string();
  const std::string cmd = env + " timeout 60 " + std::string(BANNERET_BINARY) + " --data-dir " + data_dir.string() +
                          " " + args + " >" + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  GameRun run;
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  run.output = eng::File::ReadText(out).value_or("");
  return run;
}

// The window tests run side by side on one X server without a window manager, where SDL
// hands the keyboard focus to every window it shows: another test's new window would take
// ours mid-tap, and the focus loss releases every touch and key. And the X pointer is one for
// all of them: another test's pointer grab or warp sends real motion to our window between a
// test's own move and click. Tests drop focus changes and every mouse event they did not
// push themselves (those carry kTestMouse).
inline void IgnoreFocusChanges() {
  SDL_SetEventFilter(
      [](void*, SDL_Event* e) {
        switch (e->type) {
          case SDL_WINDOWEVENT:
            return e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                       ? 0
                       : 1;
          case SDL_MOUSEMOTION:
            return e->motion.which == kTestMouse ? 1 : 0;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
            return e->button.which == kTestMouse ? 1 : 0;
          case SDL_MOUSEWHEEL:
            return e->wheel.which == kTestMouse ? 1 : 0;
          default:
            return 1;
        }
      },
      nullptr);
}

class WindowFixture : public EngineTest {
 protected:
  static constexpr int kW = 320, kH = 240;

  void SetUp() override {
    EngineTest::SetUp();
    if (!eng::Window::DisplayAvailable()) {
      const char* need = std::getenv("BANNERET_REQUIRE_DISPLAY");
      if (need && *need && std::string(need) != "0") FAIL() << "no DISPLAY, but the window tests must run";
      GTEST_SKIP() << "no display";
    }
    // A stuck X connection or driver must not hang the suite.
    alarm(90);
    eng::QualitySettings::SetVSyncCount(0);
    eng::Window::Options o;
    o.title = "banneret test";
    o.width = kW;
    o.height = kH;
    ASSERT_TRUE(eng::Window::Open(o)) << ::testing::PrintToString(log);
    IgnoreFocusChanges();
    eng::Window::SetClearColor(eng::Color::black());
  }
  void TearDown() override {
    eng::Window::Close();
    eng::QualitySettings::SetVSyncCount(1);
    alarm(0);
    EngineTest::TearDown();
  }
};

}  // namespace test
