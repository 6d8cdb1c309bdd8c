// The content campaign on its map, headless: the frame's cost with the content's armies,
// and again with four times as many (each army three more times by a town of its clan),
// every army marching to a random spot of the land and sent on when it gets there.
// "frame_us" is the median frame; "ratio" the 4x frame over the 1x frame of the same run
// (target <= 4.5: sector filing, camera checks every 1 to 12 s and far armies stepping
// every 1 to 3 s keep the map's cost near its armies' count).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/map/sc_clan_ai.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "menu/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarm = 120, kTimed = 900;
constexpr double kDt = 1.0 / 60;

// A new campaign in slot 0 of a fresh data folder, its map loaded and stepped once.
eng::Runtime& StartCampaign(const std::string& data_folder) {
  eng::Runtime::Reset();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / data_folder;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::SetDataDir(dir);
  eng::SetContentDir(BANNERET_CONTENT_DIR);
  eng::Random::InitState(5);
  static bool registered = false;
  if (!registered) game::RegisterGameScenes();
  registered = true;
  eng::Settings::SetInt("save_index", 0);
  eng::Settings::SetInt("0save", 0);
  eng::Runtime& rt = eng::Runtime::Get();
  eng::SceneManager::LoadScene("GlobalMap_2");
  rt.Step(kDt);
  return rt;
}

// Leaves the campaign and removes its data folder.
void EndCampaign() {
  const std::filesystem::path dir = eng::DataDir();
  eng::Runtime::Reset();
  std::filesystem::remove_all(dir);
}

// The median frame in microseconds of the content campaign with each army `copies` times.
double MapFrame(int copies, int* armies) {
  eng::Runtime& rt = StartCampaign("banneret_map_bench_" + std::to_string(copies));
  sc_info* info = eng::Object::Find("Info")->GetComponent<sc_info>();
  // More armies of every clan, filed into the clan's army list as the era's own.
  const std::vector<std::shared_ptr<ClassGlobalMapUnit>> units = info->global_unit;
  for (int k = 1; k < copies; ++k)
    for (const auto& u : units) {
      if (!u || u->type != 0 || u->player) continue;
      auto copy = eng::Clone(*u);
      ClassGlobalUnitList& list = *info->clan.at(static_cast<size_t>(u->clan))->global_unit.at(0);
      copy->index_unit = static_cast<int>(list.global_unit.size());
      list.global_unit.push_back(copy);
      info->global_unit.push_back(copy);
    }
  // The campaign started in the first frame; it is loaded again with the copies.
  if (copies > 1) info->CreateGlobalUnits();
  for (int i = 0; i < 3; ++i) rt.Step(kDt);
  sc_global_game* game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
  std::vector<sc_global_move*> movers;
  for (const auto& u : game->unit)
    if (u && u->script_move && u->global_unit && u->global_unit->type == 0) movers.push_back(u->script_move.get());
  *armies = static_cast<int>(movers.size());
  const auto send = [&] {
    for (sc_global_move* m : movers)
      if (!m->move) m->Go({eng::Random::Range(-280.0f, 280.0f), 1, eng::Random::Range(-160.0f, 160.0f)}, nullptr);
  };
  std::vector<double> frames;
  for (int i = 0; i < kWarm + kTimed; ++i) {
    send();
    const auto t0 = Clock::now();
    rt.Step(kDt);
    if (i >= kWarm) frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  EndCampaign();
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  return frames[frames.size() / 2];
}

void BM_MapCampaignFrame(benchmark::State& state) {
  double one = 0, four = 0;
  int armies_1 = 0, armies_4 = 0;
  for (auto _ : state) {
    one = MapFrame(1, &armies_1);
    four = MapFrame(4, &armies_4);
  }
  state.counters["frame_us"] = one;
  state.counters["frame_4x_us"] = four;
  state.counters["armies"] = armies_1;
  state.counters["armies_4x"] = armies_4;
  state.counters["ratio"] = one > 0 ? four / one : 0;
}
BENCHMARK(BM_MapCampaignFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game day of the content campaign as it plays itself: every clan AI, army bot, town, map
// battle and scheduled routine, 1,440 frames at 60 a second (the clock moves a minute a
// frame). "ratio" is the day's 24 s of play over the real time it took (target >= 50 on
// one core); "pairs_at_war" and "operations" (squads out at the end) show the day's state.
void BM_MapCampaignDay(benchmark::State& state) {
  constexpr int kDay = 1440;
  double seconds = 0;
  int operations = 0, wars = 0, minutes = 0;
  for (auto _ : state) {
    eng::Runtime& rt = StartCampaign("banneret_map_bench_day");
    sc_global_game* game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
    sc_info* info = eng::Object::Find("Info")->GetComponent<sc_info>();
    wars = 0;
    operations = 0;
    const int start = game->time->day * 1440 + game->time->hour * 60 + game->time->minute;
    const auto t0 = Clock::now();
    int window_frames = 0;
    for (int i = 0; i < kDay; ++i) {
      rt.Step(kDt);
      LeaveUnattendedWindow(window_frames);  // the reports and wars a day brings
    }
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    minutes = game->time->day * 1440 + game->time->hour * 60 + game->time->minute - start;
    for (const auto& r : info->current_mod->clan_respect)
      if (r && r->state == EnumClanRespectType::War) ++wars;
    for (const auto& ai : info->clan_ai)
      if (ai) operations += static_cast<int>(ai->squad.size());
    EndCampaign();
  }
  state.counters["day_s"] = seconds;
  state.counters["ratio"] = seconds > 0 ? kDay * kDt / seconds : 0;
  state.counters["game_minutes"] = minutes;
  state.counters["pairs_at_war"] = wars;
  state.counters["operations"] = operations;
}
BENCHMARK(BM_MapCampaignDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
