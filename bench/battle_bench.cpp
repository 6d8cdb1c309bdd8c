// A headless field battle of computer soldiers on the generated forest field with its baked
// navigation mesh: swordsmen, archers and riders, two sides. BM_FieldBattle runs 200 against
// 200 (40 of them riding) and reports "realtime_x", simulated seconds per wall second on
// this core at the 0.02 s fixed step (the target is at least 20), and "ratio", the time of a
// frame of the 400 over a frame of a quarter of them (100) in the same process: work that
// grows with the soldiers stays near 4; an enemy search that scanned every soldier every
// frame would climb towards 16. BM_FieldBattleUnseen runs the same with the cameras off:
// what the battle costs without the visibility pass and the poses it asks for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "support/field_battle.h"

namespace {

constexpr double kDt = 0.02;
constexpr int kWarmFrames = 400;      // the armies close in and meet (8 s)
constexpr int kMeasuredFrames = 250;  // 5 s of melee, shots and riding

using Clock = std::chrono::steady_clock;

struct Side {
  int melee, archers, riders;
};

// Seconds per frame of the battle with both sides of that make-up, over the measured frames.
double FrameSeconds(const Side& side, bool seen, int* alive_at_end) {
  eng::Runtime::Reset();
  eng::Random::InitState(3);
  test::FieldBattle battle;
  std::string error;
  if (!battle.Load(&error)) return 0;
  if (!seen)
    for (eng::Camera* c : eng::Camera::allCameras()) c->gameObject()->SetActive(false);
  // Twenty-wide ranks 50 apart; archers and riders behind and beside their foot.
  battle.Army(1, test::FieldBattle::Role::melee, 0, side.melee, 20, 0, -25, 0);
  battle.Army(1, test::FieldBattle::Role::archer, 0, side.archers, 20, 0, -25 - 1.6f * 8, 0);
  battle.Army(1, test::FieldBattle::Role::rider, 0, side.riders, 10, 40, -25, 0);
  battle.Army(2, test::FieldBattle::Role::melee, 1, side.melee, 20, 0, 25, 180);
  battle.Army(2, test::FieldBattle::Role::archer, 1, side.archers, 20, 0, 25 + 1.6f * 8, 180);
  battle.Army(2, test::FieldBattle::Role::rider, 1, side.riders, 10, -40, 25, 180);
  for (int i = 0; i < kWarmFrames; ++i) eng::Runtime::Get().Step(kDt);
  const auto start = Clock::now();
  for (int i = 0; i < kMeasuredFrames; ++i) eng::Runtime::Get().Step(kDt);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (alive_at_end) *alive_at_end = battle.Alive(0) + battle.Alive(1);
  battle.Unload();
  eng::Runtime::Reset();
  return seconds / kMeasuredFrames;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void RunBattle(benchmark::State& state, bool seen) {
  // Quiet: a battle logs every refused or odd thing, and the benchmark is not about those.
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  const Side full{140, 40, 20}, quarter{35, 10, 5};
  std::vector<double> small, large;
  int alive = 0;
  for (auto _ : state) {
    small.push_back(FrameSeconds(quarter, seen, nullptr));
    large.push_back(FrameSeconds(full, seen, &alive));
    state.SetIterationTime(large.back() * kMeasuredFrames);
  }
  eng::SetLogSink(old);
  const double small_med = Median(small), large_med = Median(large);
  state.counters["frame_ms"] = 1000 * large_med;
  state.counters["realtime_x"] = large_med > 0 ? kDt / large_med : 0;
  state.counters["ratio"] = small_med > 0 ? large_med / small_med : 0;
  state.counters["alive_at_end"] = alive;
}
void BM_FieldBattle(benchmark::State& state) { RunBattle(state, true); }
void BM_FieldBattleUnseen(benchmark::State& state) { RunBattle(state, false); }
BENCHMARK(BM_FieldBattle)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldBattleUnseen)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
