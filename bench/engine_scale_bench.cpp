// The engine core at battle scale: N and 4N soldiers, each a root and a body child with
// three components (one with an Update). Each benchmark times one kind of work at both
// sizes in the same iteration and reports "ratio" = time at 4N / time at N; work that is
// linear in the soldiers stays near 4, work that rescans global lists per item climbs
// towards 16.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/engine.h"

namespace {

class BenchMarch : public eng::Behaviour {
  ENG_COMPONENT(BenchMarch, eng::Behaviour)
 public:
  float speed = 1;

 protected:
  void Update() override {
    eng::Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + eng::Vector3(speed * eng::Time::deltaTime(), 0, 0));
  }
};
ENG_DEFINE_COMPONENT(BenchMarch)

class BenchHealth : public eng::Behaviour {
  ENG_COMPONENT(BenchHealth, eng::Behaviour)
 public:
  int health = 100;
  void Hit() { --health; }
  static void Reflect(eng::TypeBuilder<BenchHealth>& t) {
    t.Field("health", &BenchHealth::health).Method("Hit", &BenchHealth::Hit);
  }
};
ENG_DEFINE_COMPONENT(BenchHealth)

class BenchBanner : public eng::Behaviour {
  ENG_COMPONENT(BenchBanner, eng::Behaviour)
 public:
  int colour = 0;
};
ENG_DEFINE_COMPONENT(BenchBanner)

constexpr int kN = 500;
constexpr double kDt = 0.02;  // one fixed step per frame

struct Army {
  std::vector<eng::Object*> roots;
  std::vector<eng::Transform*> bodies;
  std::vector<eng::Transform*> tips;  // with a skeleton: the last bone of each chain
};

constexpr int kChain = 11;  // a soldier's hand is this deep below his root

// A skeleton under each body: a chain of bones, each with two leaves (meshes, sockets).
void AddSkeleton(Army& a) {
  auto& rt = eng::Runtime::Get();
  for (eng::Transform* body : a.bodies) {
    eng::Transform* at = body;
    for (int d = 0; d < kChain; ++d) {
      eng::Object* bone = rt.CreateObject("bone", at);
      bone->transform().SetLocalPosition(eng::Vector3(0, 0.1f, 0.05f));
      bone->transform().SetLocalRotation(eng::Quaternion::Euler(5, 3, 0));
      for (int leaf = 0; leaf < 2; ++leaf) rt.CreateObject("leaf", &bone->transform());
      at = &bone->transform();
    }
    a.tips.push_back(at);
  }
}

Army Raise(int soldiers, bool skeleton = false) {
  eng::Runtime::Reset();
  auto& rt = eng::Runtime::Get();
  Army a;
  for (int i = 0; i < soldiers; ++i) {
    eng::Object* root = rt.CreateObject("Soldier " + std::to_string(i));
    root->transform().SetLocalPosition(eng::Vector3(static_cast<float>(i % 50), 0, static_cast<float>(i / 50)));
    root->transform().SetLocalRotation(eng::Quaternion::Euler(0, static_cast<float>(i % 360), 0));
    root->AddComponent<BenchMarch>();
    root->AddComponent<BenchHealth>();
    eng::Object* body = rt.CreateObject("Body", &root->transform());
    body->transform().SetLocalPosition(eng::Vector3(0, 1, 0));
    body->AddComponent<BenchBanner>();
    a.roots.push_back(root);
    a.bodies.push_back(&body->transform());
  }
  if (skeleton) AddSkeleton(a);
  rt.Step(kDt);  // Awake, Start and the first frame are not what is measured
  return a;
}

using Clock = std::chrono::steady_clock;

// Seconds the work takes on an army of the given size; the army is raised untimed.
double Timed(int soldiers, const std::function<void(Army&)>& work, bool skeleton) {
  Army a = Raise(soldiers, skeleton);
  auto start = Clock::now();
  work(a);
  double s = std::chrono::duration<double>(Clock::now() - start).count();
  eng::Runtime::Reset();
  return s;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// "ratio" compares the medians of the two sizes' times: on a shared machine a run now and
// then loses its core, and one such run would weigh on a mean. "mean_ratio" is kept beside.
void RunRatio(benchmark::State& state, const std::function<void(Army&)>& work, bool skeleton = false) {
  std::vector<double> small, large;
  for (auto _ : state) {
    small.push_back(Timed(kN, work, skeleton));
    large.push_back(Timed(4 * kN, work, skeleton));
    state.SetIterationTime(large.back());
  }
  double small_sum = 0, large_sum = 0;
  for (double s : small) small_sum += s;
  for (double s : large) large_sum += s;
  const double n_med = Median(small), large_med = Median(large);
  state.counters["n_ms"] = 1000 * n_med;
  state.counters["4n_ms"] = 1000 * large_med;
  state.counters["ratio"] = n_med > 0 ? large_med / n_med : 0;
  state.counters["mean_ratio"] = small_sum > 0 ? large_sum / small_sum : 0;
}

void BM_ScaleFrame(benchmark::State& state) {
  RunRatio(state, [](Army&) {
    for (int i = 0; i < 10; ++i) eng::Runtime::Get().Step(kDt);
  });
}

void BM_ScaleDestroyQuarter(benchmark::State& state) {
  RunRatio(state, [](Army& a) {
    for (size_t i = 0; i < a.roots.size(); i += 4) eng::Destroy(a.roots[i]);
    eng::Runtime::Get().Step(kDt);
  });
}

void BM_ScaleDelayedCalls(benchmark::State& state) {
  RunRatio(state, [](Army& a) {
    for (eng::Object* r : a.roots) r->GetComponent<BenchHealth>()->Invoke("Hit", 0);
    eng::Runtime::Get().Step(kDt);
  });
}

// Every soldier with a call pending asks about its own and cancels it: each question
// must look only at the asking component's calls.
void BM_ScaleAskAndCancel(benchmark::State& state) {
  RunRatio(state, [](Army& a) {
    for (eng::Object* r : a.roots) r->GetComponent<BenchHealth>()->InvokeRepeating("Hit", 5, 1);
    int asking = 0;
    for (eng::Object* r : a.roots) {
      auto* h = r->GetComponent<BenchHealth>();
      asking += h->IsInvoking("Hit");
      h->CancelInvoke("Hit");
    }
    benchmark::DoNotOptimize(asking);
  });
}

void BM_ScaleFind(benchmark::State& state) {
  RunRatio(state, [](Army& a) {
    const int soldiers = static_cast<int>(a.roots.size());
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("Soldier " + std::to_string((i * 7919) % soldiers));
    int found = 0;
    for (const auto& n : names) found += eng::Object::Find(n) != nullptr;
    benchmark::DoNotOptimize(found);
  });
}

void BM_ScaleWorldPositions(benchmark::State& state) {
  RunRatio(state, [](Army& a) {
    float sum = 0;
    for (int round = 0; round < 100; ++round)
      for (eng::Transform* b : a.bodies) sum += b->position().y;
    benchmark::DoNotOptimize(sum);
  });
}

// The physics write-back's pattern: each soldier's root is moved (position, then rotation)
// and his deepest bone and his body are read, 20 times; the rest of the skeleton stays
// unread, as an unseen soldier's does.
void BM_ScaleDeepMoves(benchmark::State& state) {
  RunRatio(
      state,
      [](Army& a) {
        float sum = 0;
        for (int round = 0; round < 20; ++round)
          for (size_t i = 0; i < a.roots.size(); ++i) {
            eng::Transform& r = a.roots[i]->transform();
            r.SetPosition(r.position() + eng::Vector3(0.01f, 0, 0));
            r.SetRotation(eng::Quaternion::Euler(0, static_cast<float>(round + i % 360), 0));
            sum += a.tips[i]->position().y + a.bodies[i]->position().x;
          }
        benchmark::DoNotOptimize(sum);
      },
      true);
}

// Every bone of every skeleton written in local space and read back in world space, as a
// seen soldier's pose is: reads after writes in one hierarchy, interleaved.
void BM_ScaleDeepPose(benchmark::State& state) {
  RunRatio(
      state,
      [](Army& a) {
        float sum = 0;
        for (int round = 0; round < 5; ++round)
          for (size_t i = 0; i < a.roots.size(); ++i) {
            a.roots[i]->transform().SetLocalPosition(eng::Vector3(static_cast<float>(round), 0, 0));
            for (eng::Transform* b = a.tips[i]; b != a.bodies[i]; b = b->parent()) {
              b->SetLocalRotation(eng::Quaternion::Euler(static_cast<float>(round), 3, 0));
              sum += b->position().z;
            }
          }
        benchmark::DoNotOptimize(sum);
      },
      true);
}

BENCHMARK(BM_ScaleFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDestroyQuarter)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDelayedCalls)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleAskAndCancel)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleFind)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleWorldPositions)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDeepMoves)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDeepPose)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
