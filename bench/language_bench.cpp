// Start-up cost of the text tables: parsing every table file of content/language, and the
// lookup that drawing code does many times per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "language/language_store.h"
#include "language/sc_language.h"

namespace {

const std::filesystem::path kTables = std::filesystem::path(BANNERET_CONTENT_DIR) / "language";

void CountRows(benchmark::State& state, size_t rows) {
  state.counters["rows"] = static_cast<double>(rows);
  // Time per row, to compare sets of tables of different sizes.
  state.counters["per_row"] = benchmark::Counter(
      static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
  CountRows(state, rows);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Only the names of the content (modes, maps, clans, units, teams), file by file as LoadAll
// reads each.
void BM_LoadContentNameTables(benchmark::State& state) {
  const std::vector<std::string_view> names = {"mod",       "game_mod",    "global_mod", "map",       "clan_name",
                                               "unit_type", "unit_nation", "unit_title", "team_name", "unit_name"};
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::string buffer;  // one for the folder, as LoadAll keeps
    for (std::string_view name : names) {
      std::string error;
      auto file = LanguageTables::LoadFile(kTables / (std::string(name) + ".json"), &error, buffer);
      if (!file) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (const auto& table : file->tables)
        for (const auto& entry : table->language) rows += entry->text.size();
      benchmark::DoNotOptimize(file);
    }
  }
  CountRows(state, rows);
}
BENCHMARK(BM_LoadContentNameTables)->Unit(benchmark::kMillisecond);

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
