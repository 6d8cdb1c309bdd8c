// The clip player at battle scale: 400 horses of 16 bones, each cross-fading between two
// looped clips of 30 keys a channel. Reports the time of one Animation phase ("frame_ms")
// and "culled_ratio": the phase with 300 of them culled by their renderers against all
// 400 animating, which stays near 0.25 when a culled player costs only its clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

constexpr int kPlayers = 400;
constexpr int kBones = 16;
constexpr int kKeys = 30;

// A chain of bones below the root: "b0", "b0/b1", ...
std::vector<std::string> BonePaths() {
  std::vector<std::string> paths;
  std::string p;
  for (int i = 0; i < kBones; ++i) {
    p += (i ? "/b" : "b") + std::to_string(i);
    paths.push_back(p);
  }
  return paths;
}

eng::AssetRef<eng::AnimationClip> Gait(const std::string& name, float swing) {
  eng::ClipBuilder b(name);
  b.Wrap(eng::WrapMode::Loop).Length(1);
  for (const std::string& path : BonePaths())
    for (int k = 0; k < kKeys; ++k) {
      const float t = static_cast<float>(k) / (kKeys - 1);
      b.RotationEuler(path, t, {swing * std::sin(6.2831853f * t), 0, 0});
      b.Position(path, t, {0, 0.1f + 0.01f * std::cos(6.2831853f * t), 0});
    }
  return b.Build();
}

struct Herd {
  std::vector<eng::Animation*> players;
  std::vector<eng::Renderer*> renderers;
};

Herd Raise() {
  eng::Runtime::Reset();
  auto walk = Gait("walk", 20), trot = Gait("trot", 35);
  Herd h;
  for (int i = 0; i < kPlayers; ++i) {
    eng::Object* root = eng::Runtime::Get().CreateObject("Horse " + std::to_string(i));
    eng::Transform* parent = &root->transform();
    for (int b = 0; b < kBones; ++b)
      parent = &eng::Runtime::Get().CreateObject("b" + std::to_string(b), parent)->transform();
    eng::Object* body = eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, nullptr, false);
    body->transform().SetParent(&root->transform());
    auto* r = body->GetComponent<eng::MeshRenderer>();
    r->ForceVisible(true);
    auto* a = root->AddComponent<eng::Animation>();
    a->culling_type = eng::AnimationCullingType::BasedOnRenderers;
    a->AddClip(walk);
    a->AddClip(trot);
    a->Play("walk");
    (*a)["walk"]->time = 0.01f * static_cast<float>(i);
    a->CrossFade("trot", 1000);  // stays half way through the frames measured
    h.players.push_back(a);
    h.renderers.push_back(r);
  }
  eng::Animation::EvaluateAll(0.02f);  // binds every clip once
  return h;
}

double PhaseSeconds(int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) eng::Animation::EvaluateAll(0.02f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_ClipPlayerFrame(benchmark::State& state) {
  Herd h = Raise();
  double all = 0, culled = 0;
  int runs = 0;
  for (auto _ : state) {
    for (eng::Renderer* r : h.renderers) r->ForceVisible(true);
    const double a = PhaseSeconds(10);
    for (size_t i = 0; i < h.renderers.size(); ++i) h.renderers[i]->ForceVisible(i % 4 == 0);
    const double c = PhaseSeconds(10);
    all += a;
    culled += c;
    ++runs;
    state.SetIterationTime(a);
  }
  state.counters["frame_ms"] = 1000 * all / runs;
  state.counters["culled_ms"] = 1000 * culled / runs;
  state.counters["culled_ratio"] = all > 0 ? culled / all : 0;
  eng::Runtime::Reset();
}

BENCHMARK(BM_ClipPlayerFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
