// The visibility and LOD pass at battle scale: 500 soldiers, each a LOD group of 4 levels
// (a skinned body of 16 bones, then three plain meshes), and 500 pieces of scenery: 500
// skinned and 2,000 plain renderers under one camera looking over the field. Every frame
// the soldiers walk and their bones turn (not timed), then the pass runs (timed: it reads
// the moved poses, so the transforms' recompute counts). "pass_ms" is the pass per frame
// (target < 1 ms); "ratio" sets it against a bare loop testing the same 2,500 boxes, kept
// in a flat array, against the frustum. "draw_list_ms" is the camera's sorted draw list.
// BM_RenderWindowFrame draws the same battle in a real window (needs a display, e.g. Xvfb):
// "frame_ms" is a whole frame (step, lists, shadow map, drawing, swap), "cpu_ms" the
// game thread's share of it, and "ratio" sets the frame against the pass alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/engine.h"
#include "engine/window/gl_scene.h"
#include "engine/window/quality.h"
#include "engine/window/window.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vector3;

constexpr int kSoldiers = 500;
constexpr int kScenery = 500;
constexpr int kBones = 16;
constexpr int kLevels = 4;
constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 100;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU time of this thread: a software GL driver draws on threads of its own.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A body of 16 boxes stacked up a chain of bones, each box weighted to its own bone.
eng::AssetRef<eng::Mesh> BodyMesh() {
  auto mesh = eng::Mesh::Create("body");
  auto box = eng::Procedural::Box({0.4f, 0.12f, 0.3f});
  std::vector<int> tri;
  for (int b = 0; b < kBones; ++b) {
    const int base = mesh->vertexCount();
    for (const Vector3& v : box->vertices) {
      mesh->vertices.push_back(v + Vector3(0, 0.12f * static_cast<float>(b), 0));
      eng::BoneWeight w;
      w.boneIndex0 = b;
      w.weight0 = 1;
      mesh->boneWeights.push_back(w);
    }
    for (int i : box->triangles()) tri.push_back(base + i);
    mesh->bindposes.push_back(eng::Matrix4x4::Translate({0, -0.12f * static_cast<float>(b), 0}));
  }
  mesh->SetTriangles(std::move(tri));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

struct Battle {
  std::vector<eng::Transform*> soldiers;
  std::vector<std::vector<eng::Transform*>> bones;
  eng::Camera* camera = nullptr;
  int frame = 0;

  Battle() {
    eng::Runtime::Reset();
    eng::Screen::SetSize(1280, 720);
    auto& rt = eng::Runtime::Get();
    eng::Object* cam = rt.CreateObject("camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 25, -60});
    cam->transform().SetEulerAngles({25, 0, 0});
    camera = cam->AddComponent<eng::Camera>();
    camera->farClipPlane = 400;

    auto body = BodyMesh();
    auto material = eng::Material::Create("Standard", "cloth");
    const eng::AssetRef<eng::Mesh> coarse[] = {eng::Procedural::Box({0.5f, 2, 0.4f}), eng::Procedural::Box({0.5f, 2, 0.4f}),
                                               eng::Procedural::Box({0.5f, 2, 0.4f})};
    for (int i = 0; i < kSoldiers; ++i) {
      eng::Object* s = rt.CreateObject("soldier");
      // Two armies facing each other across the field, a few ranks deep.
      s->transform().SetPosition({static_cast<float>(i % 50) * 2.0f - 50, 0, static_cast<float>(i / 50) * 8.0f - 20});
      soldiers.push_back(&s->transform());
      std::vector<eng::Transform*> chain;
      eng::Transform* at = &s->transform();
      for (int b = 0; b < kBones; ++b) {
        eng::Object* bone = rt.CreateObject("bone", at);
        bone->transform().SetLocalPosition({0, b == 0 ? 0.0f : 0.12f, 0});
        chain.push_back(&bone->transform());
        at = &bone->transform();
      }
      bones.push_back(chain);
      eng::Object* skin_o = rt.CreateObject("body", &s->transform());
      auto* skin = skin_o->AddComponent<eng::SkinnedMeshRenderer>();
      skin->sharedMesh = body;
      skin->rootBone = chain[0];
      for (eng::Transform* b : chain) skin->bones.emplace_back(b);
      skin->SetSharedMaterial(material);
      std::vector<eng::LOD> lods;
      lods.emplace_back(0.25f, std::vector<eng::Ref<eng::Renderer>>{skin});
      const float heights[] = {0.1f, 0.04f, 0.01f};
      for (int l = 1; l < kLevels; ++l) {
        eng::Object* o = rt.CreateObject("lod", &s->transform());
        o->transform().SetLocalPosition({0, 1, 0});
        o->AddComponent<eng::MeshFilter>()->sharedMesh = coarse[l - 1];
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->SetSharedMaterial(material);
        lods.emplace_back(heights[l - 1], std::vector<eng::Ref<eng::Renderer>>{r});
      }
      auto* group = s->AddComponent<eng::LODGroup>();
      group->size = 2;
      group->localReferencePoint = {0, 1, 0};
      group->SetLODs(std::move(lods));
    }
    auto rock = eng::Procedural::Box({3, 2, 3});
    for (int i = 0; i < kScenery; ++i) {
      eng::Object* o = rt.CreateObject("rock");
      o->transform().SetPosition({std::sin(static_cast<float>(i) * 1.7f) * 180, 0, std::cos(static_cast<float>(i) * 0.9f) * 180});
      o->AddComponent<eng::MeshFilter>()->sharedMesh = rock;
      o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    }
  }

  // The soldiers walk and their bones sway, as the animation would leave them.
  void Animate() {
    ++frame;
    const float t = static_cast<float>(frame) * 0.02f;
    for (size_t i = 0; i < soldiers.size(); ++i) {
      Vector3 p = soldiers[i]->localPosition();
      p.z += (i < soldiers.size() / 2 ? 0.03f : -0.03f);
      soldiers[i]->SetLocalPosition(p);
      for (size_t b = 1; b < bones[i].size(); ++b)
        bones[i][b]->SetLocalRotation(eng::Quaternion::Euler(std::sin(t + static_cast<float>(b)) * 10, 0, 0));
    }
  }
};

void BM_RenderVisibility(benchmark::State& state) {
  std::vector<double> pass, bare, lists;
  int visible = 0, renderers = 0;
  for (auto _ : state) {
    Battle battle;
    for (int f = 0; f < kWarmFrames; ++f) {
      battle.Animate();
      eng::Rendering::UpdateVisibility();
    }
    double pass_s = 0, bare_s = 0, list_s = 0;
    eng::CameraDrawList list;
    std::vector<eng::Bounds> boxes;
    for (int f = 0; f < kTimedFrames; ++f) {
      battle.Animate();
      auto t0 = Clock::now();
      eng::Rendering::UpdateVisibility();
      auto t1 = Clock::now();
      eng::Rendering::BuildDrawList(*battle.camera, list);
      auto t2 = Clock::now();
      pass_s += Seconds(t0, t1);
      list_s += Seconds(t1, t2);

      // The bare loop: the same boxes, already in a flat array, against the same planes.
      if (boxes.empty())
        for (const auto& o : eng::Runtime::Get().objects())
          for (auto* r : o->GetComponents<eng::Renderer>()) boxes.push_back(r->bounds());
      auto b0 = Clock::now();
      const eng::FrustumPlanes planes = battle.camera->frustumPlanes();
      int in = 0;
      for (const eng::Bounds& b : boxes) in += eng::GeometryUtility::TestPlanesAABB(planes, b);
      benchmark::DoNotOptimize(in);
      bare_s += Seconds(b0, Clock::now());
    }
    pass.push_back(pass_s / kTimedFrames);
    bare.push_back(bare_s / kTimedFrames);
    lists.push_back(list_s / kTimedFrames);
    visible = eng::Rendering::LastPass().visible;
    renderers = eng::Rendering::LastPass().renderers;
    state.SetIterationTime(pass_s);
  }
  const double p = Median(pass), b = Median(bare);
  state.counters["pass_ms"] = 1000 * p;
  state.counters["bare_ms"] = 1000 * b;
  state.counters["ratio"] = b > 0 ? p / b : 0;
  state.counters["draw_list_ms"] = 1000 * Median(lists);
  state.counters["renderers"] = renderers;
  state.counters["visible"] = visible;
}
BENCHMARK(BM_RenderVisibility)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RenderWindowFrame(benchmark::State& state) {
  if (!eng::Window::DisplayAvailable()) {
    state.SkipWithError("no display");
    return;
  }
  eng::QualitySettings::SetVSyncCount(0);
  eng::Window::Options o;
  o.width = 1280;
  o.height = 720;
  if (!eng::Window::Open(o)) {
    state.SkipWithError("no window");
    return;
  }
  std::vector<double> frames, passes, cpus;
  eng::GlSceneRenderer::Stats drawn;
  for (auto _ : state) {
    Battle battle;
    eng::Object* sun = eng::Runtime::Get().CreateObject("sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->shadows = eng::LightShadows::Soft;
    for (int f = 0; f < kWarmFrames; ++f) {
      battle.Animate();
      eng::Window::Frame(1.0 / 60);
    }
    double frame_s = 0, pass_s = 0, cpu_s = 0;
    for (int f = 0; f < kTimedFrames; ++f) {
      battle.Animate();
      auto t0 = Clock::now();
      const double c0 = ThreadCpuSeconds();
      eng::Window::Frame(1.0 / 60);
      frame_s += Seconds(t0, Clock::now());
      cpu_s += ThreadCpuSeconds() - c0;
      auto p0 = Clock::now();
      eng::Rendering::UpdateVisibility();
      pass_s += Seconds(p0, Clock::now());
    }
    frames.push_back(frame_s / kTimedFrames);
    cpus.push_back(cpu_s / kTimedFrames);
    passes.push_back(pass_s / kTimedFrames);
    drawn = eng::detail::SceneRenderer().lastStats();
    state.SetIterationTime(frame_s);
  }
  eng::Window::Close();
  eng::QualitySettings::SetVSyncCount(1);
  const double f = Median(frames), p = Median(passes);
  state.counters["frame_ms"] = 1000 * f;
  state.counters["cpu_ms"] = 1000 * Median(cpus);
  state.counters["pass_ms"] = 1000 * p;
  state.counters["ratio"] = p > 0 ? f / p : 0;
  state.counters["draw_calls"] = drawn.draw_calls;
  state.counters["shadow_casters"] = drawn.shadow_casters;
  state.counters["triangles"] = drawn.triangles;
  state.counters["visible"] = eng::Rendering::LastPass().visible;
}
BENCHMARK(BM_RenderWindowFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
