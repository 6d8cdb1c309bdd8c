// Start-up cost of the text tables: parsing every table file of content/language, and the
// lookup that drawing code does many times per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "language/language_store.h"
#include "language/sc_language.h"

namespace {

const std::filesystem::path kTables = std::filesystem::path(BANNERET_CONTENT_DIR) / "language";

void BM_LoadAllTables(benchmark::State& state) {
  size_t rows = 0;
  for (auto _ : state) {
    auto set = LanguageTables::LoadAll(kTables);
    if (!set.errors.empty()) {
      state.SkipWithError(set.errors.front().c_str());
      return;
    }
    rows = 0;
    for (const auto& [name, file] : set.files)
      for (const auto& table : file.tables)
        for (const auto& entry : table->language) rows += entry->text.size();
    benchmark::DoNotOptimize(set);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_GetText(benchmark::State& state) {
  auto set = LanguageTables::LoadAll(kTables);
  sc_language store;  // not in a scene: only the lookup is measured
  store.unit_name = set.Find("unit_name");
  if (!store.unit_name) {
    state.SkipWithError("no unit_name table");
    return;
  }
  store.language = 1;
  int row = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&store.GetText(store.unit_name, row));
    row = (row + 7) % 680;
  }
}
BENCHMARK(BM_GetText);

}  // namespace
