// Opening the main menu: its scene file, the profile with the content lists, the text tables,
// the controller's start on an empty settings store (every default written) and the first
// frame with the GUI pass. Each opening after the first in the process is measured, as a
// player meets it on returning from a battle; compare with BM_LoadAllTables of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "menu/scenes.h"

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

}  // namespace
