// Opening the main menu: its scene file, the profile with the content lists, the text tables,
// the controller's start on an empty settings store (every default written) and the first
// frame with the GUI pass. Each opening after the first in the process is measured, as a
// player meets it on returning from a battle; compare with BM_LoadAllTables of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/net/network.h"
#include "menu/scenes.h"
#include "menu/sc_main_menu.h"

namespace {

void BM_OpenMenu(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("banneret-menu-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  eng::Runtime::Reset();
  // Every opening on an empty store logs its first start; the lines are not what is measured.
  const eng::LogSink old_sink = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  eng::SetDataDir(data);
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  eng::Settings::Reload();
  game::RegisterGameScenes();
  // The first opening: the profile's files, the caches of the tables and templates.
  eng::SceneManager::LoadScene("MenuNew");
  eng::Runtime::Get().Step(1.0 / 60);
  for (auto _ : state) {
    state.PauseTiming();
    eng::Settings::DeleteAll();
    state.ResumeTiming();
    if (!eng::SceneManager::LoadScene("MenuNew")) {
      state.SkipWithError("no MenuNew scene");
      break;
    }
    eng::Runtime::Get().Step(1.0 / 60);
  }
  state.counters["settings"] = static_cast<double>(eng::Settings::GetInt("graphics"));
  eng::Runtime::Reset();
  eng::SetLogSink(old_sink);
  eng::SetDataDir({});
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_OpenMenu)->Unit(benchmark::kMillisecond);

// One frame of the lobby (counting the rooms, the list's layout and its GUI passes) with
// state.range(0) listed rooms: 500 rooms should cost within 12 times what 50 do.
void BM_LobbyFrame(benchmark::State& state) {
  eng::Runtime::Reset();
  const eng::LogSink old_sink = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  game::RegisterGameScenes();
  eng::SceneManager::LoadScene("MenuNew");
  eng::Runtime::Get().Step(1.0 / 60);
  eng::Object* o = eng::Object::Find("Menu");
  auto* menu = o ? o->GetComponent<sc_main_menu>() : nullptr;
  if (!menu) {
    state.SkipWithError("no menu");
    return;
  }
  eng::NetworkMirror::SetConnected(true);
  std::vector<eng::RoomInfo> rooms;
  for (int i = 0; i < state.range(0); ++i) {
    eng::RoomInfo r{"Room " + std::to_string(i), i % 8, 8, true, i % 7 == 0, {}};
    r.properties = {{"t", 0}, {"l", i % 3}, {"m", 0}, {"gm", 2}, {"a", i % 11 == 0 ? 1 : 0}, {"v", 1.0f},
                    {"b", i % 20}, {"i", std::string("2|2|True|0|0|0")}, {"c0", 1}, {"c1", 2}, {"c2", 0}};
    rooms.push_back(std::move(r));
  }
  eng::NetworkMirror::SetRoomList(std::move(rooms));
  menu->ActivateWindow(EnumMenuWindow::online, 0, true);
  eng::Runtime::Get().Step(1.0 / 60);
  for (auto _ : state) eng::Runtime::Get().Step(1.0 / 60);
  state.counters["bots"] = static_cast<double>(menu->bots_count);
  eng::NetworkMirror::Reset();
  eng::Runtime::Reset();
  eng::SetLogSink(old_sink);
}
BENCHMARK(BM_LobbyFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
