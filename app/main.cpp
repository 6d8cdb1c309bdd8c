// banneret: the game. Runs in a window, or headless for tests and automation (--headless,
// or when there is no display).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "campaign/windows/global_windows.h"
#include "menu/scenes.h"
#include "menu/widgets/wn_custom_battle.h"
#include "engine/core/random.h"
#include "menu/online/remote_calls.h"
#include "menu/online/server_address.h"
#include "script/script_driver.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

constexpr const char* kUsage =
    "usage: banneret [--headless] [--scene NAME | --scene-file FILE] [--frames N] [--dt SECONDS]\n"
    "                [--capture FILE] [--data-dir DIR] [--content-dir DIR] [--gizmos]\n"
    "                [--until-battle-ends] [--server HOST[:PORT]] [--seed N] [--script FILE]\n";

struct Options {
  bool headless = false;
  std::string scene = "MenuNew";
  std::string scene_file;  // a scene file to load instead of a named scene
  std::string capture;     // a PNG of the last frame, in the data folder unless absolute
  std::optional<long long> frames;
  double dt = 1.0 / 60.0;
  std::string data_dir;
  std::string content_dir;
  bool until_battle_ends = false;  // stop when the end-of-battle window opens; fail if it never does
  std::optional<uint32_t> seed;    // the random source's start: a headless run repeats
  std::string script;              // a playthrough script (docs/driver.md)
};

int Fail(const std::string& message) {
  std::cerr << "banneret: " << message << "\n" << kUsage;
  return 2;
}

// A battle scene started straight from the command line, not through the menu.
bool IsBattleScene(const std::string& scene) { return scene.rfind("Fight", 0) == 0; }

// The end-of-battle window is open in the running battle scene.
bool BattleEnded() {
  eng::Object* o = eng::Object::Find("Game");
  const auto* game = o ? o->GetComponent<sc_game>() : nullptr;
  return game && game->script_windows && game->script_windows->current_window == EnumWindow::fight_loss;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      (void)flag;
      return std::string(argv[++i]);
    };
    if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--until-battle-ends") {
      opt.until_battle_ends = true;
    } else if (a == "--gizmos") {
      eng::Gizmos::SetEnabled(true);  // developer drawing over the cameras
    } else if (a == "--scene" || a == "--scene-file" || a == "--capture" || a == "--frames" || a == "--dt" ||
               a == "--data-dir" || a == "--content-dir" || a == "--script") {
      auto v = value(a.c_str());
      if (!v) return Fail(a + " needs a value");
      if (a == "--scene") {
        opt.scene = *v;
      } else if (a == "--scene-file") {
        opt.scene_file = *v;
      } else if (a == "--capture") {
        opt.capture = *v;
      } else if (a == "--frames") {
        auto n = eng::ParseInt64(*v);
        if (!n || *n < 0) return Fail("--frames takes a whole number of frames, not \"" + *v + "\"");
        opt.frames = *n;
      } else if (a == "--dt") {
        auto d = eng::ParseDouble(*v);
        if (!d || !(*d > 0) || *d > 10) return Fail("--dt takes seconds above 0 (at most 10), not \"" + *v + "\"");
        opt.dt = *d;
      } else if (a == "--data-dir") {
        opt.data_dir = *v;
      } else if (a == "--script") {
        opt.script = *v;
      } else {
        opt.content_dir = *v;
      }
    } else if (a == "--server") {
      // The room server of online play (else BANNERET_SERVER, else this machine's 5055).
      auto v = value(a.c_str());
      if (!v) return Fail(a + " needs a value");
      auto address = online::ParseServerAddress(*v);
      if (!address) return Fail("--server takes HOST or HOST:PORT, not \"" + *v + "\"");
      online::Server() = *address;
    } else if (a == "--seed") {
      auto v = value(a.c_str());
      if (!v) return Fail(a + " needs a value");
      auto n = eng::ParseInt64(*v);
      if (!n || *n < 0 || *n > 0xffffffffLL) return Fail("--seed takes a whole number from 0 to 4294967295, not \"" + *v + "\"");
      opt.seed = static_cast<uint32_t>(*n);
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      return Fail("unknown flag \"" + a + "\"");
    }
  }

  if (!opt.capture.empty() && !opt.frames) return Fail("--capture needs --frames: it pictures the last frame");
  if (opt.until_battle_ends && !opt.frames) return Fail("--until-battle-ends needs --frames: the longest it may take");
  if (!opt.script.empty() && (opt.frames || opt.until_battle_ends || !opt.capture.empty()))
    return Fail("--script decides how long the run takes: no --frames, --capture or --until-battle-ends with it");
  // Read once, before anything runs: a script that cannot be read changes nothing.
  std::string script_text;
  if (!opt.script.empty()) {
    auto text = eng::File::ReadText(std::filesystem::absolute(opt.script));
    if (!text) {
      std::cerr << "banneret: cannot read the script \"" << opt.script << "\"\n";
      return 1;
    }
    script_text = std::move(*text);
  }
  if (!opt.data_dir.empty()) eng::SetDataDir(opt.data_dir);
  if (!opt.content_dir.empty())
    eng::SetContentDir(opt.content_dir);
  else if (!std::getenv("BANNERET_CONTENT_DIR"))
    eng::SetContentDir(BANNERET_CONTENT_DIR);

  game::RegisterGameScenes();
  // A script is checked before anything is written: a bad one leaves the data folder as it was.
  std::vector<script::Step> steps;
  if (!opt.script.empty()) {
    script::Parsed parsed = script::Parse(script_text);
    if (!parsed.error.empty()) {
      std::cerr << "banneret: " << parsed.error << "\n";
      return 1;
    }
    steps = std::move(parsed.steps);
  }
  eng::LogInfo("Banneret starting; data folder " + eng::DataDir().string());
  if (opt.seed) eng::Random::InitState(*opt.seed);
  // Calls that arrive run only as the server's table allows, whatever server relayed them.
  eng::Network::SetCallRules(remote_calls::Table());
  if (opt.scene_file.empty() && !eng::SceneManager::Exists(opt.scene))
    return Fail("unknown scene \"" + opt.scene + "\"");

  std::signal(SIGINT, [](int) { g_interrupted = 1; });
  std::signal(SIGTERM, [](int) { g_interrupted = 1; });

  // A window unless asked not to; without a display Open logs why and we run headless.
  const bool windowed = !opt.headless && eng::Window::Open();
  // Headless runs keep the scripted device stand-ins: no browser or clipboard of the user's.
  if (windowed) eng::Device::SetBackend(eng::Device::Backend::Real);
  // A script's hands are the only ones: the desktop's pointer, keys and focus changes (a
  // warp of the pointer when the game locks it, a focus loss that lets go of held keys)
  // would move or release what the script holds.
  if (windowed && !opt.script.empty())
    SDL_SetEventFilter(
        [](void*, SDL_Event* e) {
          switch (e->type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
              return 0;
            case SDL_WINDOWEVENT:
              return e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                             e->window.event == SDL_WINDOWEVENT_ENTER || e->window.event == SDL_WINDOWEVENT_LEAVE
                         ? 0
                         : 1;
            default:
              return 1;
          }
        },
        nullptr);

  // The control layout editor a player's first battle opens by itself waits for hands that
  // a headless run does not have: count it as seen (as opening it would) so the battle plays.
  // A script has hands: it meets the editor as a player does, in the window or not.
  if (!windowed && opt.script.empty() && !eng::Settings::HasKey("open_button_opt"))
    eng::Settings::SetInt("open_button_opt", 1);

  eng::Runtime& rt = eng::Runtime::Get();
  // Without the menu to choose, a battle scene plays a custom battle of the stored settings.
  if (opt.scene_file.empty() && IsBattleScene(opt.scene)) eng::Settings::SetInt("game_mod", 9);
  // The arena's kind comes with a town's hand-over record; straight from the command line
  // the novices' tournament is handed over, as a town holding it would.
  if (opt.scene_file.empty() && opt.scene == "NewArena") {
    eng::Object* record = rt.CreateObject("FightInfo");
    record->SurviveSceneChanges();
    record->AddComponent<sc_fight_info>()->arena = 1;
  }
  // Straight onto the campaign map: slot 0, as the menu's slot window would choose.
  if (opt.scene_file.empty() && opt.scene == "GlobalMap_2") eng::Settings::SetInt("save_index", 0);
  if (opt.scene_file.empty()) {
    eng::SceneManager::LoadScene(opt.scene);
  } else if (auto loaded = eng::LoadSceneFile(opt.scene_file); !loaded.ok()) {
    eng::Window::Close();
    return Fail(loaded.error);
  }
  bool ended = false;
  if (!opt.script.empty()) {
    // The script's hands take the place of the headless auto actions; frames are stepped
    // at --dt without sleeping, in the window too.
    script::Driver driver(std::move(steps), windowed);
    while (driver.Poll() == script::Driver::State::running) {
      if (rt.quitRequested() || g_interrupted) {
        driver.Quit();
        break;
      }
      if (windowed)
        eng::Window::Frame(opt.dt);
      else
        rt.Step(opt.dt);
      driver.Advance(opt.dt);
    }
    rt.RunQuitCalls();
    if (windowed) eng::Window::Close();
    eng::Settings::Save();
    if (driver.state() == script::Driver::State::failed) {
      std::cerr << "banneret: " << driver.failure() << "\n";
      return 1;
    }
    eng::LogInfo("script: every step passed in " + std::to_string(driver.elapsed()) + " game seconds (" +
                 std::to_string(driver.frames()) + " frames)");
    return 0;
  }
  if (windowed) {
    // Real time: each frame's dt is measured, --dt does not apply.
    auto stop = [&] {
      if (opt.until_battle_ends && BattleEnded()) ended = true;
      return g_interrupted != 0 || ended;
    };
    if (opt.capture.empty()) {
      eng::Window::Run(opt.frames.value_or(-1), stop);
    } else {
      eng::Window::Run(std::max(*opt.frames - 1, 0LL), stop);
      eng::ScreenCapture::CaptureScreenshot(opt.capture);
      eng::Window::Run(1, stop);
    }
  } else {
    int window_frames = 0;
    for (long long frame = 0; !rt.quitRequested() && !g_interrupted; ++frame) {
      if (opt.frames && frame >= *opt.frames) break;
      auto start = std::chrono::steady_clock::now();
      rt.Step(opt.dt);
      if (const int left = LeaveUnattendedWindow(window_frames); left >= 0)
        eng::LogInfo("headless: leaves campaign window " + std::to_string(left));
      if (wn_custom_battle::PlayUnattended()) eng::LogInfo("headless: plays the custom battle as set up");
      if (win_level::LeaveUnattended()) eng::LogInfo("headless: leaves the level panel");
      if (opt.until_battle_ends && BattleEnded()) {
        ended = true;
        eng::LogInfo("the battle ended after " + std::to_string(frame + 1) + " frames");
        break;
      }
      // Free-running only when a frame count bounds the run; otherwise keep to real time.
      if (!opt.frames) std::this_thread::sleep_until(start + std::chrono::duration<double>(opt.dt));
    }
  }
  // Components hear of the quit while the scene and the window are still up.
  rt.RunQuitCalls();
  if (windowed) eng::Window::Close();
  eng::Settings::Save();
  if (opt.until_battle_ends && !ended && !g_interrupted) {
    std::cerr << "banneret: the battle did not end within " << *opt.frames << " frames\n";
    return 1;
  }
  return 0;
}
