// The automatic map battle's dice model run to its end: one army a side (the longest list
// of able soldiers), 1,000 soldiers a side against the same with 100 a side.
// "fight_100_us" and "fight_1000_us" are the median runs; "ratio" the 1,000 over the 100
// (target <= 12: ten times the exchanges, each drawing one soldier from that list; taking
// him out by shifting the rest measured 12.1, by moving the last into his place 9.7).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kArmies = 1;  // armies a side

// The median microseconds of `runs` battles of `soldiers` a side.
double FightToEnd(int soldiers, int runs) {
  eng::Runtime::Reset();
  eng::Random::InitState(7);
  eng::Runtime& rt = eng::Runtime::Get();
  // Inactive objects: the model needs the components' data, not their start-up.
  const auto make = [&](const char* name) {
    eng::Object* o = rt.CreateObject(name);
    o->SetActive(false);
    return o;
  };
  sc_info* info = make("Info")->AddComponent<sc_info>();
  for (int c = 0; c < 2; ++c) {
    auto clan = std::make_shared<ClassClan>();
    auto foot = std::make_shared<ClassGlobalUnit>();
    foot->level = 1;
    clan->units = {foot};
    info->clan.push_back(clan);
  }
  sc_global_game* game = make("GlobalGame")->AddComponent<sc_global_game>();
  game->script_info = info;
  std::vector<sc_global_unit*> armies[2];
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < kArmies; ++k) {
      sc_global_unit* u = make("army")->AddComponent<sc_global_unit>();
      u->script_info = info;
      u->global_unit = std::make_shared<ClassGlobalMapUnit>();
      armies[side].push_back(u);
    }
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    sc_global_game::UnitList lists[2];
    for (int side = 0; side < 2; ++side)
      for (sc_global_unit* u : armies[side]) {
        auto e = std::make_shared<ClassGlobalTypeUnit>();
        e->clan = side;
        e->SetCount(soldiers / kArmies);
        u->global_unit->unit = {e};
        u->ColculateSolders();
        lists[side].emplace_back(u);
      }
    const auto t0 = Clock::now();
    const auto loss = game->GlobalFight(lists[0], lists[1], INT_MAX);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    benchmark::DoNotOptimize(loss);
  }
  eng::Runtime::Reset();
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

void BM_GlobalFightToEnd(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small = FightToEnd(100, 2000);
    large = FightToEnd(1000, 200);
  }
  state.counters["fight_100_us"] = small;
  state.counters["fight_1000_us"] = large;
  state.counters["ratio"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_GlobalFightToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
