// The animation controller at battle scale: 400 soldiers, each an Animator on a 16-bone
// chain playing a controller of two layers (a base layer cross-fading between two looping
// clips that turn every bone, and an upper layer over the top half of the chain), writing
// the pose every frame. "frame_ms" is the Animation phase per frame with every soldier
// seen (target < 2 ms on one core); "culled_frame_ms" the same with 300 of them unseen
// (culling by renderers: time and transitions run, no pose). "culled_ratio" sets the two
// against each other in one process; with a quarter of the soldiers seen it should come
// out near 0.25 ("seen_share").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Quaternion;
using eng::Vector3;

constexpr int kSoldiers = 400;
constexpr int kCulled = 300;
constexpr int kBones = 16;
constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 200;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

std::string BonePath(int bone) {
  std::string p;
  for (int b = 0; b <= bone; ++b) p += (b ? "/b" : "b") + std::to_string(b);
  return p;
}

// A second of motion at 30 keys a second: every bone sways about x, the first one bobs.
eng::AssetRef<eng::AnimationClip> Sway(const std::string& name, float amplitude, float phase) {
  eng::ClipBuilder b(name);
  b.Wrap(eng::WrapMode::Loop).Length(1).Event(0.5f, "FootStep");
  for (int k = 0; k <= 30; ++k) {
    const float t = static_cast<float>(k) / 30;
    const float s = std::sin(t * 2 * eng::Mathf::PI + phase);
    b.Position(BonePath(0), t, {0, 1 + 0.05f * s, 0});
    for (int bone = 0; bone < kBones; ++bone)
      b.Rotation(BonePath(bone), t, Quaternion::Euler(amplitude * s, 0, static_cast<float>(bone)));
  }
  return b.Build();
}

eng::AssetRef<eng::AnimatorController> SoldierController() {
  auto c = eng::AnimatorController::Create("soldier");
  c->AddParameter("speed", eng::AnimatorControllerParameterType::Float);
  c->AddLayer("Base");
  c->AddState(0, "idle", Sway("idle", 4, 0));
  c->AddState(0, "walk", Sway("walk", 15, 1));
  auto& upper = c->AddLayer("Upper", 0.6f);
  upper.mask = {BonePath(8)};
  c->AddState(1, "swing", Sway("swing", 30, 2));
  return c;
}

struct Battle {
  std::vector<eng::Animator*> animators;
  std::vector<eng::Renderer*> bodies;

  Battle() {
    eng::Runtime::Reset();
    auto& rt = eng::Runtime::Get();
    auto controller = SoldierController();
    auto box = eng::Procedural::Box({0.5f, 2, 0.4f});
    auto material = eng::Material::Create("Standard", "cloth");
    for (int i = 0; i < kSoldiers; ++i) {
      eng::Object* s = rt.CreateObject("soldier");
      s->transform().SetPosition({static_cast<float>(i % 40) * 2.0f, 0, static_cast<float>(i / 40) * 3.0f});
      eng::Transform* at = &s->transform();
      for (int b = 0; b < kBones; ++b) {
        eng::Object* bone = rt.CreateObject("b" + std::to_string(b), at);
        bone->transform().SetLocalPosition({0, b == 0 ? 1.0f : 0.12f, 0});
        at = &bone->transform();
      }
      eng::Object* body = rt.CreateObject("body", &s->transform());
      body->AddComponent<eng::MeshFilter>()->sharedMesh = box;
      auto* r = body->AddComponent<eng::MeshRenderer>();
      r->SetSharedMaterial(material);
      r->ForceVisible(true);
      bodies.push_back(r);
      auto* a = s->AddComponent<eng::Animator>();
      a->runtimeAnimatorController = controller;
      a->cullingMode = eng::AnimatorCullingMode::CullUpdateTransforms;
      // A cross-fade that lasts the whole run, the soldiers out of step.
      a->CrossFadeInFixedTime("walk", 1e6f, 0, static_cast<float>(i % 10) / 10);
      animators.push_back(a);
    }
  }

  // Seconds per frame of the Animation phase over the timed frames.
  double Run() {
    for (int f = 0; f < kWarmFrames; ++f) eng::Animator::EvaluateAll(1.0f / 60);
    auto t0 = Clock::now();
    for (int f = 0; f < kTimedFrames; ++f) eng::Animator::EvaluateAll(1.0f / 60);
    return std::chrono::duration<double>(Clock::now() - t0).count() / kTimedFrames;
  }
};

void BM_AnimatorFrame(benchmark::State& state) {
  std::vector<double> seen, culled;
  bool fading = true;
  int wrote = 0;
  for (auto _ : state) {
    Battle battle;
    const double all = battle.Run();
    for (eng::Animator* a : battle.animators) {
      fading = fading && a->IsInTransition(0);
      wrote += a->wrotePose();
    }
    for (int i = 0; i < kCulled; ++i) battle.bodies[i]->ForceVisible(false);
    const double some = battle.Run();
    seen.push_back(all);
    culled.push_back(some);
    state.SetIterationTime(all);
  }
  const double s = Median(seen), c = Median(culled);
  state.counters["frame_ms"] = 1000 * s;
  state.counters["culled_frame_ms"] = 1000 * c;
  state.counters["culled_ratio"] = s > 0 ? c / s : 0;
  state.counters["seen_share"] = static_cast<double>(kSoldiers - kCulled) / kSoldiers;
  state.counters["fading"] = fading ? 1 : 0;
  state.counters["wrote_poses"] = static_cast<double>(wrote) / static_cast<double>(state.iterations());
  eng::Runtime::Reset();
}
BENCHMARK(BM_AnimatorFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
