// Navigation at battle-field scale: a 500 x 500 m field with 50 buildings, baked in tiles
// on one core. BM_NavBake reports the bake ("bake_ms", target < 5,000); BM_NavPaths answers
// 1,000 path queries between points spread over the field and reports the median one
// ("median_ms", target < 0.2) and how many came out complete (the others end on roofs, which
// nothing reaches). BM_NavLoad times loading the field's baked file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vector3;

constexpr float kField = 500;
constexpr int kBuildings = 50;
constexpr int kQueries = 1000;

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A fixed little generator, so every run bakes the same field.
struct Lcg {
  unsigned s = 12345;
  float Next() { return float((s = s * 1664525u + 1013904223u) >> 8) / float(1 << 24); }
};

// The ground as one mesh source and the buildings as boxes, 8 to 20 m across and 6 to 15 high,
// on a jittered 10 x 5 grid so that streets run between them.
std::vector<eng::NavMeshBuildSource> Field() {
  std::vector<eng::NavMeshBuildSource> out;
  eng::NavMeshBuildSource ground;
  const float h = kField / 2;
  ground.vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  ground.indices = {0, 1, 2, 0, 2, 3};
  out.push_back(ground);
  Lcg rng;
  for (int i = 0; i < kBuildings; ++i) {
    eng::NavMeshBuildSource b;
    b.shape = eng::NavMeshBuildSourceShape::Box;
    Vector3 size{8 + 12 * rng.Next(), 6 + 9 * rng.Next(), 8 + 12 * rng.Next()};
    Vector3 at{-h + 25 + (i % 10) * 50 + 10 * rng.Next(), size.y / 2, -h + 50 + (i / 10) * 100 + 20 * rng.Next()};
    b.transform = eng::Matrix4x4::TRS(at, eng::Quaternion::Euler(0, 90 * rng.Next(), 0), Vector3::one());
    b.size = size;
    out.push_back(b);
  }
  return out;
}

void BM_NavBake(benchmark::State& state) {
  eng::Runtime::Reset();
  auto sources = Field();
  double ms = 0;
  int tiles = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto data = eng::NavMeshBuilder::BuildNavMeshData(eng::NavMeshBuildSettings{}, sources, "bench");
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    tiles = data ? eng::NavMeshDataTileCount(*data) : 0;
    benchmark::DoNotOptimize(data);
  }
  state.counters["bake_ms"] = ms;
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavBake)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NavPaths(benchmark::State& state) {
  eng::Runtime::Reset();
  eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::BuildNavMeshData(eng::NavMeshBuildSettings{}, Field(), "bench"));
  // Ends sampled on the mesh, anywhere on the field: most paths cross it far and wide.
  Lcg rng;
  std::vector<Vector3> ends;
  while (ends.size() < 2 * kQueries) {
    eng::NavMeshHit hit;
    Vector3 p{(rng.Next() - 0.5f) * kField, 0, (rng.Next() - 0.5f) * kField};
    if (eng::NavMesh::SamplePosition(p, hit, 5, eng::NavMesh::AllAreas)) ends.push_back(hit.position);
  }
  std::vector<double> times(kQueries);
  int complete = 0;
  for (auto _ : state) {
    complete = 0;
    eng::NavMeshPath path;
    for (int i = 0; i < kQueries; ++i) {
      auto start = Clock::now();
      eng::NavMesh::CalculatePath(ends[2 * i], ends[2 * i + 1], eng::NavMesh::AllAreas, path);
      times[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      complete += path.status == eng::NavMeshPathStatus::PathComplete;
    }
  }
  state.counters["median_ms"] = Median(times);
  state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
  state.counters["complete"] = complete;
}
BENCHMARK(BM_NavPaths)->Iterations(3)->Unit(benchmark::kMillisecond);

// Loading the field's baked file: decoding (which builds the mesh once to check it) and
// making it active. "file_kb" is the file's size.
void BM_NavLoad(benchmark::State& state) {
  eng::Runtime::Reset();
  auto bytes = eng::NavMeshFile::Encode(*eng::NavMeshBuilder::BuildNavMeshData(eng::NavMeshBuildSettings{}, Field(), "bench"));
  for (auto _ : state) {
    auto data = eng::NavMeshFile::Decode(bytes, "bench", nullptr);
    eng::NavMesh::AddNavMeshData(data);
    eng::NavMesh::RemoveAllNavMeshData();
  }
  state.counters["file_kb"] = double(bytes.size()) / 1024;
}
BENCHMARK(BM_NavLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
