// Physics at battle scale. BM_PhysicsBattle steps 400 soldiers (capsule bodies on a mesh
// ground, each with a weapon trigger under it that touches its neighbours' weapons) with
// 200 line casts a frame, through the engine and through a bare Bullet world of the same
// bodies built in the same run; "ratio" = engine / bare per frame, "step_ratio" per fixed
// step (target <= 1.5; "engine_step_ms" target < 2).
// BM_PhysicsRayCost times one ray among 2,000 colliders against one among 10 (target <= 2);
// "ratio" is with Physics::autoSyncTransforms off, "ratio_autosync" with it on.
#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vector3;

constexpr int kSoldiers = 400;  // a 20 x 20 block, one unit apart
constexpr int kCasts = 200;
constexpr float kDt = 0.02f;
constexpr int kWarmFrames = 30;
constexpr int kTimedFrames = 100;

// Takes the vector by value because nth_element reorders it. An even count gives the upper of the
// two middle values: of 4 samples, index 2 is the third smallest. Empty input gives 0, which the
// "> 0" checks at the callers turn into a ratio of 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The division in i / 20 is on integers and picks the row: soldier 45 has column 5 and row 2, so
// it stands at x = -5, z = -8. Both worlds and CastEnds build on this grid.
Vector3 SoldierStart(int i) { return {static_cast<float>(i % 20) - 10, 0.05f, static_cast<float>(i / 20) - 10}; }
// The weapon is held out in front, long enough to reach the next soldier's.
Vector3 WeaponOffset(int frame, int i) { return {0.25f, 1.2f + 0.05f * std::sin(0.2f * (frame + i)), 0.6f}; }
// The casts: a soldier looking six units ahead, chest high, from outside its own capsule.
void CastEnds(int frame, int k, Vector3* from, Vector3* to) {
  // 7 and kSoldiers share no factor, so the 200 casts of a frame start at 200 different soldiers.
  // Origins come from the starting grid, not from where the bodies have moved, which gives both
  // worlds identical segments for the same frame and k.
  float a = 0.37f * static_cast<float>(k + frame);
  Vector3 dir(std::cos(a), -0.05f, std::sin(a));
  *from = SoldierStart((k * 7 + frame) % kSoldiers) + Vector3(0, 1.3f, 0) + dir * 0.4f;
  *to = *from + dir * 6;
}

// A flat ground of 40 x 40 cells, 100 units across.
void GroundMesh(std::vector<Vector3>* v, std::vector<int>* idx) {
  // 41 x 41 = 1,681 vertices and 40 * 40 * 2 = 3,200 triangles, with x and z running from -50 to
  // 50.
  const int n = 40;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) v->push_back({x * 2.5f - 50, 0, z * 2.5f - 50});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Vertices lie row by row, n + 1 to a row, so the next row starts 41 further on. Cell x = 0,
      // z = 0 has a = 0, b = 1, c = 41, d = 42 and gives triangles (0, 41, 1) and (1, 41, 42),
      // both wound the same way.
      int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      idx->insert(idx->end(), {a, c, b, b, c, d});
    }
}

// ---- the engine's world ----

struct EngineBattle {
  // Plain pointers to components made through the runtime. Nothing here deletes them, and they
  // must not be used after Runtime::Reset.
  std::vector<eng::Rigidbody*> bodies;
  std::vector<eng::Transform*> weapons;
  int frame = 0;
  double step_s = 0, cast_s = 0;  // the frame's two parts, summed

  // Builds the whole scene in the one shared Runtime, so only one EngineBattle can be in use at a
  // time: constructing a second resets the world under the first.
  explicit EngineBattle(bool auto_sync) {
    eng::Runtime::Reset();
    // A static setting shared by the whole process, so each world sets it explicitly instead of
    // inheriting the value of an earlier run.
    eng::Physics::autoSyncTransforms = auto_sync;
    auto& rt = eng::Runtime::Get();
    std::vector<Vector3> v;
    std::vector<int> idx;
    GroundMesh(&v, &idx);
    rt.CreateObject("ground")->AddComponent<eng::MeshCollider>()->SetTriangles(v, idx);
    for (int i = 0; i < kSoldiers; ++i) {
      eng::Object* o = rt.CreateObject("soldier");
      o->layer = 11;
      o->transform().SetPosition(SoldierStart(i));
      auto* cap = o->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 1.8f;
      cap->center = {0, 0.9f, 0};
      auto* body = o->AddComponent<eng::Rigidbody>();
      body->SetMass(70);
      body->SetConstraints(eng::kFreezeRotation);
      eng::Object* w = rt.CreateObject("weapon", &o->transform());
      w->layer = 13;
      w->transform().SetPosition(SoldierStart(i) + WeaponOffset(0, i));
      auto* blade = w->AddComponent<eng::BoxCollider>();
      blade->is_trigger = true;
      // The box is 1.2 long and centred 0.6 ahead, so it reaches from the soldier's own z to 1.2
      // beyond it. With rows one unit apart it overlaps the next weapon by 0.2 at the start.
      blade->size = {0.1f, 0.1f, 1.2f};
      bodies.push_back(body);
      weapons.push_back(&w->transform());
    }
    rt.Step(kDt);
  }
  ~EngineBattle() { eng::Runtime::Reset(); }

  void Frame() {
    ++frame;
    for (int i = 0; i < kSoldiers; ++i) {
      // The vertical speed is kept so that gravity and ground contact still act; only x and z are
      // overwritten.
      Vector3 v = bodies[i]->velocity();
      bodies[i]->SetVelocity({0.5f * std::sin(0.01f * frame + i), v.y, 0});
      weapons[i]->SetPosition(bodies[i]->transform()->position() + WeaponOffset(frame, i));
    }
    // Moving the soldiers and weapons is in neither step_s nor cast_s, though the total measured
    // by TimeFrames includes it.
    auto t0 = Clock::now();
    eng::Runtime::Get().Step(kDt);
    auto t1 = Clock::now();
    eng::RaycastHit hit;
    for (int k = 0; k < kCasts; ++k) {
      Vector3 from, to;
      CastEnds(frame, k, &from, &to);
      eng::Physics::Linecast(from, to, &hit);
    }
    step_s += std::chrono::duration<double>(t1 - t0).count();
    cast_s += std::chrono::duration<double>(Clock::now() - t1).count();
  }
};

// ---- the same bodies on Bullet alone ----

// As the engine's world does: a soldier's weapon and its own capsule never meet (same user
// index), and a trigger pair is only asked whether the two overlap (GJK without margins,
// no penetration depth or contact points); "bare_trigger_overlaps" counts those found per
// step.
struct OwnPairs : btOverlapFilterCallback {
  // An installed filter callback replaces Bullet's own group and mask test, so that test is
  // repeated here before the ownership rule.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    // Bullet's default user index is -1, which the ground keeps, so it pairs with everybody.
    // Capsule 5 and weapon 5 are dropped, while weapon 5 and weapon 25 go on to the near callback.
    int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
    int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
    return a < 0 || a != b;
  }
};

// A global because the near callback is a plain function with no state of its own. It only grows,
// so a reader takes the difference of two readings.
int g_bare_overlaps = 0;

void BareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  // Two solid bodies, such as a capsule and the ground, need real contacts and take Bullet's
  // default path. So does a pair with a concave shape such as the mesh, since the GJK query below
  // works on convex shapes only.
  if ((o0->hasContactResponse() && o1->hasContactResponse()) || !s0->isConvex() || !s1->isConvex())
    return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  // The default callback makes this check itself; the short path bypasses it and has to ask here.
  if (!dispatcher.needsCollision(o0, o1)) return;
  auto* c0 = static_cast<const btConvexShape*>(s0);
  auto* c1 = static_cast<const btConvexShape*>(s1);
  const btTransform& t0 = o0->getWorldTransform();
  const btTransform& t1 = o1->getWorldTransform();
  btGjkEpaSolver2::sResults r;
  // Distance returns false when the shapes without their margins already intersect. Otherwise the
  // gap is compared with both margins, because those belong to the shapes' real size.
  if (!btGjkEpaSolver2::Distance(c0, t0, c1, t1, t1.getOrigin() - t0.getOrigin(), r) ||
      r.distance <= c0->getMargin() + c1->getMargin())
    ++g_bare_overlaps;
}

// Member order matters: the world holds pointers to the configuration, dispatcher, broadphase and
// solver, so they are declared first and destroyed after it.
struct BareBattle {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  OwnPairs own_pairs;
  // The triangle array refers to these two buffers without copying them, so they must outlive it
  // and not be resized once it is built.
  std::vector<btScalar> points;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> ground_shape;
  btCollisionObject ground;
  // Bullet's capsule height leaves out the round ends: the engine's 1.8 less 2 * 0.3 is 1.2.
  btCapsuleShape capsule{0.3f, 1.2f};
  // Bullet takes half extents, so this is the engine's 0.1 x 0.1 x 1.2 blade.
  btBoxShape blade{btVector3(0.05f, 0.05f, 0.6f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> weapons;
  int frame = 0;
  double step_s = 0, cast_s = 0;

  BareBattle() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Both callbacks are set before any object is added, so no pair is handled by the default
    // rules.
    world.getPairCache()->setOverlapFilterCallback(&own_pairs);
    dispatcher.setNearCallback(BareNearCallback);
    std::vector<Vector3> v;
    GroundMesh(&v, &indices);
    for (const Vector3& p : v) points.insert(points.end(), {p.x, p.y, p.z});
    mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                        3 * sizeof(int), static_cast<int>(v.size()), points.data(),
                                                        3 * sizeof(btScalar));
    ground_shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    ground.setCollisionShape(ground_shape.get());
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btVector3 inertia;
    capsule.calculateLocalInertia(70, inertia);
    for (int i = 0; i < kSoldiers; ++i) {
      Vector3 p = SoldierStart(i);
      btRigidBody::btRigidBodyConstructionInfo info(70, nullptr, &capsule, inertia);
      // A Bullet body's origin is the capsule's centre, 0.9 above the soldier's feet. Frame
      // subtracts the same 0.9 to find the feet again.
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y + 0.9f, p.z));
      auto b = std::make_unique<btRigidBody>(info);
      b->setAngularFactor(btVector3(0, 0, 0));
      b->setDamping(0, 0.05f);
      b->setUserIndex(i);
      world.addRigidBody(b.get());
      auto w = std::make_unique<btCollisionObject>();
      w->setCollisionShape(&blade);
      // CF_NO_CONTACT_RESPONSE marks the weapon as a trigger and is what sends its pairs down the
      // GJK path in BareNearCallback.
      w->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      w->forceActivationState(DISABLE_DEACTIVATION);
      w->setUserIndex(i);
      Vector3 wp = p + WeaponOffset(0, i);
      w->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(wp.x, wp.y, wp.z)));
      world.addCollisionObject(w.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      bodies.push_back(std::move(b));
      weapons.push_back(std::move(w));
    }
    // With zero substeps Bullet takes one step of exactly kDt, without accumulating or
    // interpolating time.
    world.stepSimulation(kDt, 0, kDt);
  }
  ~BareBattle() {
    // The world keeps raw pointers, and bodies, weapons and ground are declared after it and so
    // destroyed before it. They have to be taken out here first.
    for (auto& w : weapons) world.removeCollisionObject(w.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
  }

  void Frame() {
    ++frame;
    for (int i = 0; i < kSoldiers; ++i) {
      btRigidBody& b = *bodies[i];
      b.setLinearVelocity(btVector3(0.5f * std::sin(0.01f * frame + i), b.getLinearVelocity().y(), 0));
      // Setting a velocity does not wake a sleeping Bullet body, so each one is woken explicitly.
      b.activate();
      btVector3 o = b.getWorldTransform().getOrigin() - btVector3(0, 0.9f, 0);
      Vector3 off = WeaponOffset(frame, i);
      weapons[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), o + btVector3(off.x, off.y, off.z)));
    }
    auto t0 = Clock::now();
    world.stepSimulation(kDt, 0, kDt);
    auto t1 = Clock::now();
    for (int k = 0; k < kCasts; ++k) {
      Vector3 from, to;
      CastEnds(frame, k, &from, &to);
      btVector3 f(from.x, from.y, from.z), t(to.x, to.y, to.z);
      // The callback stores the closest hit so far and uses it as the limit, so each cast needs a
      // fresh one.
      btCollisionWorld::ClosestRayResultCallback ray(f, t);
      ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as the engine's casts
      world.rayTest(f, t, ray);
    }
    step_s += std::chrono::duration<double>(t1 - t0).count();
    cast_s += std::chrono::duration<double>(Clock::now() - t1).count();
  }
};

template <class W>
double TimeFrames(W& w) {
  for (int i = 0; i < kWarmFrames; ++i) w.Frame();
  // Warm-up frames have added to the sums as well; clearing them here makes division by
  // kTimedFrames correct.
  w.step_s = w.cast_s = 0;
  auto start = Clock::now();
  for (int i = 0; i < kTimedFrames; ++i) w.Frame();
  return std::chrono::duration<double>(Clock::now() - start).count() / kTimedFrames;
}

void BM_PhysicsBattle(benchmark::State& state) {
  std::vector<double> engine, engine_auto, bare, engine_step, bare_step, engine_cast, bare_cast;
  for (auto _ : state) {
    {
      // Each world lives in its own block, so it is torn down before the next is built. All three
      // are measured within one iteration.
      EngineBattle e(false);
      engine.push_back(TimeFrames(e));
      engine_step.push_back(e.step_s / kTimedFrames);
      engine_cast.push_back(e.cast_s / kTimedFrames);
    }
    {
      EngineBattle e(true);
      engine_auto.push_back(TimeFrames(e));
    }
    {
      BareBattle b;
      // Read after construction, which already ran one step. TimeFrames runs warm-up and timed
      // frames alike, so the difference is divided by 130.
      const int overlaps = g_bare_overlaps;
      bare.push_back(TimeFrames(b));
      state.counters["bare_trigger_overlaps"] = (g_bare_overlaps - overlaps) / double(kWarmFrames + kTimedFrames);
      bare_step.push_back(b.step_s / kTimedFrames);
      bare_cast.push_back(b.cast_s / kTimedFrames);
    }
    state.SetIterationTime(engine.back());
  }
  double e = Median(engine), a = Median(engine_auto), b = Median(bare);
  state.counters["engine_ms"] = 1000 * e;
  state.counters["engine_autosync_ms"] = 1000 * a;
  state.counters["bare_ms"] = 1000 * b;
  state.counters["ratio"] = b > 0 ? e / b : 0;
  state.counters["ratio_autosync"] = b > 0 ? a / b : 0;
  // The frame's parts: the fixed step (engine: the whole Runtime::Step) and the 200 casts.
  state.counters["engine_step_ms"] = 1000 * Median(engine_step);
  state.counters["bare_step_ms"] = 1000 * Median(bare_step);
  // A ratio of the two medians, not the median of per-iteration ratios.
  state.counters["step_ratio"] = Median(bare_step) > 0 ? Median(engine_step) / Median(bare_step) : 0;
  state.counters["engine_casts_ms"] = 1000 * Median(engine_cast);
  state.counters["bare_casts_ms"] = 1000 * Median(bare_cast);
}

// ---- a ray among few and among many colliders ----

double RaySeconds(int colliders, bool auto_sync) {
  eng::Runtime::Reset();
  auto& rt = eng::Runtime::Get();
  // The first ten stand in one row in both worlds, so the rays meet the same boxes.
  for (int i = 0; i < colliders; ++i) {
    eng::Object* o = rt.CreateObject("box");
    // Rows of 45, three units apart: ten boxes fill x = 0 to 27 of the first row, and 2,000 boxes
    // spread over 45 rows.
    o->transform().SetPosition({3.0f * static_cast<float>(i % 45), 0, 3.0f * static_cast<float>(i / 45)});
    o->AddComponent<eng::BoxCollider>();
  }
  // Stepping before the clock starts keeps this work on the new colliders out of the ray time.
  rt.Step(kDt);
  eng::Physics::autoSyncTransforms = auto_sync;
  constexpr int kRays = 4000;
  eng::RaycastHit hit;
  int hits = 0;
  auto start = Clock::now();
  // The origins cycle over the first ten boxes, 400 rays each, whatever the number of colliders.
  for (int k = 0; k < kRays; ++k)
    hits += eng::Physics::Raycast({3.0f * static_cast<float>(k % 10), 10, 0.2f}, Vector3::down(), &hit, 20);
  double s = std::chrono::duration<double>(Clock::now() - start).count() / kRays;
  // Using the sum keeps the compiler from discarding the casts.
  benchmark::DoNotOptimize(hits);
  eng::Runtime::Reset();
  return s;
}

void BM_PhysicsRayCost(benchmark::State& state) {
  std::vector<double> few, many, few_auto, many_auto;
  for (auto _ : state) {
    few.push_back(RaySeconds(10, false));
    many.push_back(RaySeconds(2000, false));
    few_auto.push_back(RaySeconds(10, true));
    many_auto.push_back(RaySeconds(2000, true));
    // The reported time is that of one ray among 2,000 colliders without auto sync; the other
    // cases appear only as counters.
    state.SetIterationTime(many.back());
  }
  double f = Median(few), m = Median(many), fa = Median(few_auto), ma = Median(many_auto);
  state.counters["10_us"] = 1e6 * f;
  state.counters["2000_us"] = 1e6 * m;
  state.counters["ratio"] = f > 0 ? m / f : 0;
  state.counters["10_autosync_us"] = 1e6 * fa;
  state.counters["2000_autosync_us"] = 1e6 * ma;
  state.counters["ratio_autosync"] = fa > 0 ? ma / fa : 0;
}

}  // namespace

void BM_PhysicsEngineOnly(benchmark::State& state) {
  // The world is built outside the loop, so only frames are timed, and all of them advance the
  // same world.
  EngineBattle e(false);
  for (auto _ : state) e.Frame();
}
void BM_PhysicsBareOnly(benchmark::State& state) {
  BareBattle b;
  for (auto _ : state) b.Frame();
}
// The fixed count makes both single-world benchmarks run the same 300 frames of motion.
BENCHMARK(BM_PhysicsEngineOnly)->Iterations(300);
BENCHMARK(BM_PhysicsBareOnly)->Iterations(300);
// Manual time makes the library report what SetIterationTime was given, and five iterations give
// Median five samples.
BENCHMARK(BM_PhysicsBattle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsRayCost)->UseManualTime()->Iterations(9)->Unit(benchmark::kMicrosecond);
