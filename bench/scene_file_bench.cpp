// Loading a scene file whose objects nest one inside the other, at two depths. The time per
// object must not grow with the depth: compare the two per-object figures (a load that walks
// the parents of every new object shows up as a ratio near the ratio of the depths).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

namespace {

std::string Nested(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += std::string(i ? R"(, "children": [)" : "") + R"({"name": "L")";
  for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
  return text + "]}";
}

void BM_LoadNestedScene(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  const std::string text = Nested(levels);
  eng::Runtime::Reset();
  for (auto _ : state) {
    eng::SceneFileResult r = eng::LoadSceneText(text, "nested.json");
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.PauseTiming();
    eng::Runtime::Get().DestroyNow(r.roots[0]);
    state.ResumeTiming();
  }
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(levels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadNestedScene)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
