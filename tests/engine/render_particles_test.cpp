// Particle systems: the limit and rate of emission, bursts, stopping, lifetimes, local and
// world space, gravity, time scale, shapes, the own random sequence, scene files, and the
// renderer's bounds and quads.
#include <cmath>

#include "engine/core/scene_file.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::ParticleSystem;
using eng::ParticleSystemRenderer;
using eng::ParticleSystemShapeType;
using eng::ParticleSystemSimulationSpace;
using eng::Vector3;

class RenderParticlesTest : public test::EngineTest {
 protected:
  // A system at `at` that emits nothing until told, with still, long-lived particles.
  ParticleSystem* System(const Vector3& at = {}, bool with_renderer = true) {
    eng::Object* o = Make("fx");
    o->transform().SetPosition(at);
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();
    // Stopped and cleared before any setting is changed, so nothing emitted with the default
    // values is left to spoil the counts.
    ps->Stop(false, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0;
    // Longer than any test here runs, so unless a test shortens it, counts only grow until a clear
    // or the limit.
    ps->main.startLifetime = 100;
    ps->emission.rateOverTime = 0;
    // A fixed seed makes each run draw the same values, which the checks on random lifetimes and
    // shapes need in order to be repeatable.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 11;
    if (with_renderer) o->AddComponent<ParticleSystemRenderer>();
    return ps;
  }
  // Needs a system made with its renderer; the component is used without a check.
  std::vector<eng::ParticleQuad> Quads(ParticleSystem* ps) {
    std::vector<eng::ParticleQuad> q;
    ps->GetComponent<ParticleSystemRenderer>()->GetQuads(q);
    return q;
  }
};

TEST_F(RenderParticlesTest, AtMostMaxParticlesAtTheRateAsked) {
  ParticleSystem* ps = System();
  // At 8 a second the limit is reached after two seconds. The test runs for ten, which would make
  // 80 without a limit.
  ps->main.maxParticles = 16;
  ps->emission.rateOverTime = 8;
  ps->Play();
  // The highest count over all frames, so going over the limit for a single frame is caught too.
  int most = 0;
  for (int f = 0; f < 100; ++f) {  // one second
    Frames(1);
    most = std::max(most, ps->particleCount());
  }
  EXPECT_NEAR(ps->particleCount(), 8, 1) << "about 8 a second";
  for (int f = 0; f < 900; ++f) {
    Frames(1);
    most = std::max(most, ps->particleCount());
  }
  EXPECT_EQ(most, 16);
  EXPECT_EQ(ps->particleCount(), 16);

  // With one-second lives the count settles at the rate.
  ParticleSystem* steady = System();
  // Rate times lifetime: 8 a second living 1 second each leaves about 8 alive. Five seconds are
  // enough to settle.
  steady->main.startLifetime = 1;
  steady->emission.rateOverTime = 8;
  steady->Play();
  Frames(500);
  EXPECT_NEAR(steady->particleCount(), 8, 1);
}

TEST_F(RenderParticlesTest, EmissionOffOrStopMakesNoNewOnes) {
  ParticleSystem* off = System();
  ParticleSystem* stopped = System();
  for (ParticleSystem* ps : {off, stopped}) {
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 20;
    ps->Play();
  }
  // Half a second at 20 a second makes about ten, none of them old enough to die yet.
  Frames(50);
  ASSERT_GT(off->particleCount(), 5);
  off->emission.enabled = false;
  stopped->Stop();
  // Two ways to end emission: the first system goes on playing with its module off, while the
  // second no longer plays. The checks after the particles are gone depend on that difference.
  EXPECT_FALSE(off->isEmitting());
  EXPECT_FALSE(stopped->isPlaying());
  for (ParticleSystem* ps : {off, stopped}) {
    int before = ps->particleCount();
    Frames(1);
    EXPECT_LE(ps->particleCount(), before);
    EXPECT_TRUE(ps->IsAlive()) << "the live ones go on";
  }
  // One more second outlasts every particle, since the youngest was born before the switch.
  Frames(100);
  EXPECT_EQ(off->particleCount(), 0);
  EXPECT_EQ(stopped->particleCount(), 0);
  EXPECT_TRUE(off->IsAlive()) << "still playing, only its emission is off";
  EXPECT_FALSE(stopped->IsAlive());
  EXPECT_TRUE(stopped->isStopped());

  off->emission.enabled = true;
  // No call to Play is needed, because this system never stopped. A tenth of a second at 20 a
  // second gives about two particles.
  Frames(10);
  EXPECT_GT(off->particleCount(), 0);
  // Stopping with a clear removes them at once.
  off->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(off->particleCount(), 0);
  EXPECT_FALSE(off->IsAlive());
}

TEST_F(RenderParticlesTest, ParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = System();
  // Each particle draws its own lifetime between the two values. Emit works without Play, so no
  // further particles join the forty.
  ps->main.startLifetime = eng::MinMaxCurve(0.5f, 1.0f);
  ps->Emit(40);
  Frames(49);  // 0.49 s: younger than the shortest life
  EXPECT_EQ(ps->particleCount(), 40);
  for (const eng::Particle& p : ps->particles()) {
    EXPECT_GE(p.startLifetime, 0.5f);
    EXPECT_LE(p.startLifetime, 1.0f);
    EXPECT_NEAR(p.remainingLifetime, p.startLifetime - 0.49f, 1e-4f);
  }
  // Now 0.74 s in, between the shortest and the longest life, so some are gone and some are not.
  Frames(25);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 40);
  Frames(27);  // 1.01 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderParticlesTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
  ParticleSystem* local = System({0, 0, 0});
  ParticleSystem* world = System({0, 0, 0});
  // The other system keeps the default, local space.
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.enabled = false;  // born at the emitter
    ps->Emit(1);
  }
  Frames(1);
  for (ParticleSystem* ps : {local, world}) {
    ps->transform()->SetPosition({10, 0, 0});
    ps->transform()->SetEulerAngles({0, 90, 0});
  }
  Frames(1);
  // Quads gives world positions for both systems, so the local particle has to appear at the
  // emitter's new place while the world one stays at the origin.
  ASSERT_EQ(Quads(local).size(), 1u);
  EXPECT_NEAR((Quads(local)[0].position - Vector3(10, 0, 0)).magnitude(), 0, 1e-4f);
  EXPECT_NEAR(Quads(world)[0].position.magnitude(), 0, 1e-4f);

  // Moving particles: a world-space one keeps its world direction when the emitter turns.
  ParticleSystem* mover = System({0, 0, 0});
  mover->main.simulationSpace = ParticleSystemSimulationSpace::World;
  mover->main.startSpeed = 1;
  mover->shape.enabled = false;
  mover->Emit(1);
  // Turned after the particle was born. Its velocity was set along the old +z, so a second at
  // speed 1 ends at (0, 0, 1); turning with the emitter would take it along the x axis.
  mover->transform()->SetEulerAngles({0, 90, 0});
  Frames(100);
  EXPECT_NEAR((Quads(mover)[0].position - Vector3(0, 0, 1)).magnitude(), 0, 1e-3f);
}

TEST_F(RenderParticlesTest, GravityPullsDownInTheWorldWhateverTheEmittersTurn) {
  ParticleSystem* ps = System();
  ps->main.gravityModifier = 1;
  ps->shape.enabled = false;
  ps->transform()->SetEulerAngles({90, 0, 0});  // local +z points down: gravity must not turn with it
  ps->Emit(1);
  Frames(100);
  const eng::ParticleQuad q = Quads(ps)[0];
  EXPECT_NEAR(q.position.x, 0, 1e-3f);
  EXPECT_NEAR(q.position.z, 0, 1e-3f);
  // Falling for one second covers half of 9.81, about 4.9. Moving in steps of 0.01 s can be off by
  // about 0.05, hence the tolerance of 0.1.
  EXPECT_NEAR(q.position.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(RenderParticlesTest, TimeScaleZeroFreezesAndPauseHolds) {
  ParticleSystem* ps = System();
  // Without a speed the position checks below would pass even if time went on.
  ps->main.startSpeed = 1;
  ps->emission.rateOverTime = 10;
  ps->Play();
  Frames(30);
  const int count = ps->particleCount();
  ASSERT_GT(count, 0);
  // Position and clock are copied here and compared after both the freeze and the pause, so no
  // step may slip through in between.
  const Vector3 first = ps->particles()[0].position;
  const float clock = ps->time();

  eng::Time::SetTimeScale(0);
  Frames(50);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles()[0].position, first);
  EXPECT_EQ(ps->time(), clock);

  // Time runs again before the pause, so it is the pause alone that holds the particles this time.
  eng::Time::SetTimeScale(1);
  ps->Pause();
  Frames(50);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particles()[0].position, first);
  ps->Play();
  Frames(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NE(ps->particles()[0].position, first);
  EXPECT_GT(ps->time(), clock) << "resumed, not restarted";
}

TEST_F(RenderParticlesTest, ShapesPlaceAndAimNewParticles) {
  // The radius, angle and scale a shape does not need are left at zero.
  struct Case {
    const char* what;
    ParticleSystemShapeType type;
    float radius, angle;
    Vector3 scale;
  } cases[] = {
      {"sphere", ParticleSystemShapeType::Sphere, 3, 0, {}},
      {"hemisphere", ParticleSystemShapeType::Hemisphere, 2, 0, {}},
      {"straight cone", ParticleSystemShapeType::Cone, 1, 0, {}},
      {"wide cone", ParticleSystemShapeType::Cone, 0.5f, 30, {}},
      {"box", ParticleSystemShapeType::Box, 0, 0, {2, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = System();
    ps->main.startSpeed = 1;
    ps->shape.shapeType = c.type;
    ps->shape.radius = c.radius;
    ps->shape.angle = c.angle;
    ps->shape.scale = c.scale;
    // No frame passes after this, so positions and velocities are those at birth.
    ps->Emit(200);
    float widest = 0;
    for (const eng::Particle& p : ps->particles()) {
      const Vector3 at = p.position, dir = p.velocity;
      // The start speed is 1, so the velocity is also the direction and can be compared directly.
      ASSERT_NEAR(dir.magnitude(), 1, 1e-4f);
      switch (c.type) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere:
          ASSERT_LE(at.magnitude(), c.radius + 1e-4f);
          // Two unit vectors with a product near 1 point the same way, so a particle leaves along
          // the line from the centre through its own place.
          ASSERT_GT(Vector3::Dot(at.normalized(), dir), 0.999f) << "outward";
          if (c.type == ParticleSystemShapeType::Hemisphere) {
            ASSERT_GE(at.z, 0);
          }
          break;
        case ParticleSystemShapeType::Cone: {
          // Cone particles start on a flat disc at the emitter, not somewhere inside the cone.
          ASSERT_EQ(at.z, 0);
          const float r = std::sqrt(at.x * at.x + at.y * at.y);
          ASSERT_LE(r, c.radius + 1e-4f);
          // The lean grows with the distance from the axis, up to the angle at the rim.
          const float lean = std::acos(std::min(1.0f, dir.z)) * eng::Mathf::Rad2Deg;
          // For the wide cone, a particle at r = 0.25 of 0.5 leans 15 of the 30 degrees. The
          // straight cone has angle 0, so each of its particles must go straight along z.
          ASSERT_NEAR(lean, c.angle * r / c.radius, 0.05f);
          widest = std::max(widest, lean);
          break;
        }
        case ParticleSystemShapeType::Box:
          // The scale is the full size of the box, so each coordinate stays within half of it: 1,
          // 2 and 3, plus a little for rounding.
          ASSERT_LE(std::fabs(at.x), 1.0001f);
          ASSERT_LE(std::fabs(at.y), 2.0001f);
          ASSERT_LE(std::fabs(at.z), 3.0001f);
          ASSERT_EQ(dir, Vector3::forward());
          break;
      }
    }
    if (c.angle > 0) {
      // Among 200 particles at least one must lean more than 24 degrees; without this, a cone that
      // kept everything near its axis would pass.
      EXPECT_GT(widest, c.angle * 0.8f) << "reaches out near the rim";
    }
  }
}

TEST_F(RenderParticlesTest, BurstsFireEachCycleAndAOneShotSystemEnds) {
  ParticleSystem* ps = System();
  // The system loops, so a burst at 0.5 s comes again at 1.5 s. The rate is 0 and lives are long,
  // so the count is the sum of all bursts so far.
  ps->main.duration = 1;
  ps->emission.SetBursts({ParticleSystem::Burst(0.5f, 10)});
  ps->Play();
  Frames(49);
  EXPECT_EQ(ps->particleCount(), 0);
  // 49 frames stop just short of 0.5 s and 51 are just past it.
  Frames(2);
  EXPECT_EQ(ps->particleCount(), 10);
  Frames(100);
  EXPECT_EQ(ps->particleCount(), 20) << "again in the second cycle";

  // Repeats: three of them 0.2 s apart, or for the rest of the cycle.
  ParticleSystem* thrice = System();
  ParticleSystem::Burst b(0.1f, 2);
  // Fires at 0.1, 0.3 and 0.5 s with two particles each, which is six in a cycle.
  b.cycleCount = 3;
  b.repeatInterval = 0.2f;
  thrice->emission.SetBursts({b});
  ParticleSystem* endless = System();
  // The first system already has its own copy of the burst, so changing b here leaves it alone.
  b.time = 0;
  // Zero means repeating until the cycle ends: at 0, 0.25, 0.5 and 0.75 s, so four times two is
  // eight.
  b.cycleCount = 0;
  b.repeatInterval = 0.25f;
  endless->emission.SetBursts({b});
  for (ParticleSystem* s : {thrice, endless}) {
    s->main.duration = 1;
    s->Play();
  }
  Frames(95);
  EXPECT_EQ(thrice->particleCount(), 6);
  EXPECT_EQ(endless->particleCount(), 8);
  // Reaches 2.95 s, after the last burst of the third cycle, so both counts are three times those
  // of the first.
  Frames(200);
  EXPECT_EQ(thrice->particleCount(), 18);
  EXPECT_EQ(endless->particleCount(), 24);

  // Not looping: one cycle, then no more emission; alive until the particles are gone.
  ParticleSystem* once = System();
  once->main.loop = false;
  once->main.duration = 0.2f;
  once->main.startLifetime = 0.5f;
  // 50 a second over a cycle of 0.2 s makes about ten.
  once->emission.rateOverTime = 50;
  once->Play();
  // At 0.3 s the cycle is over, but the oldest particle has lived less than its 0.5 s, so the
  // system is alive without emitting. At 0.8 s the last is gone and the system has stopped by
  // itself.
  Frames(30);
  const int made = once->particleCount();
  EXPECT_NEAR(made, 10, 1);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->IsAlive());
  Frames(50);
  EXPECT_FALSE(once->IsAlive());
  EXPECT_TRUE(once->isStopped());
  once->Play();
  Frames(10);
  EXPECT_GT(once->particleCount(), 0) << "plays again from the start";
}

TEST_F(RenderParticlesTest, PlayStopAndClearReachChildSystems) {
  ParticleSystem* parent = System();
  ParticleSystem* child = System();
  // Has to come before Play, which finds the child through the hierarchy; nothing here plays the
  // child directly.
  child->transform()->SetParent(parent->transform());
  for (ParticleSystem* ps : {parent, child}) ps->emission.rateOverTime = 50;
  parent->Play();
  Frames(10);
  EXPECT_GT(child->particleCount(), 0);
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying()) << "withChildren false";
  EXPECT_TRUE(parent->IsAlive());
  parent->Clear();
  // Clear went to the parent alone by name, but it takes the child's particles too. It does not
  // stop the child.
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(parent->IsAlive()) << "the child still plays";
  // Asked without its children, the parent has neither particles nor anything playing, so the
  // answer above was due to the child.
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Stop();
  // No frame has run since the clear, so the child has no particles left to keep either system
  // alive.
  EXPECT_FALSE(parent->IsAlive());
}

TEST_F(RenderParticlesTest, SwitchedOffShowsNothingSwitchedOnPlaysAgain) {
  ParticleSystem* ps = System();
  // System() stopped it, so switching the object off and on is what starts it here.
  ps->main.playOnAwake = true;
  ps->emission.rateOverTime = 50;
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Frames(10);
  EXPECT_GT(ps->particleCount(), 0);
  ps->gameObject()->SetActive(false);
  // Switching off removes the particles at once, with no frame in between.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->main.playOnAwake = false;
  ps->gameObject()->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderParticlesTest, ASeedRepeatsTheParticlesAndLeavesTheGamesSequenceAlone) {
  // Each run starts from a fresh runtime and the same state of the game's random numbers. It
  // returns the particle positions and the next number of the game's sequence, which shows whether
  // anything was drawn from it.
  auto run = [this](bool with_particles) {
    eng::Runtime::Reset();
    eng::Random::InitState(5);
    std::vector<Vector3> at;
    if (with_particles) {
      ParticleSystem* ps = System();
      ps->useAutoRandomSeed = true;  // seeded from the game's state, which it only reads
      ps->main.startSpeed = eng::MinMaxCurve(1, 3);
      ps->emission.rateOverTime = 30;
      ps->shape.shapeType = ParticleSystemShapeType::Sphere;
      ps->Play();
      Frames(20);
      for (const eng::Particle& p : ps->particles()) at.push_back(p.position);
    }
    return std::make_pair(at, eng::Random::NextUInt());
  };
  auto [a, after_a] = run(true);
  auto [b, after_b] = run(true);
  auto [none, after_none] = run(false);
  // Two empty lists would be equal as well.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // The run without particles gives the same next number, so emitting drew nothing from the game's
  // sequence.
  EXPECT_EQ(after_a, after_none);

  // Fixed seeds: equal seeds give equal particles, other seeds others.
  std::vector<Vector3> by_seed[3];
  const uint32_t seeds[3] = {1, 1, 2};
  for (int i = 0; i < 3; ++i) {
    ParticleSystem* ps = System();
    // Replaces the seed given by System, and must be set before Play for the new sequence to apply
    // from the first particle.
    ps->randomSeed = seeds[i];
    ps->main.startSpeed = 1;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->emission.rateOverTime = 30;
    ps->Play();
    // Moves this system on by half a second without running a frame.
    ps->Simulate(0.5f);
    for (const eng::Particle& p : ps->particles()) by_seed[i].push_back(p.position);
  }
  EXPECT_EQ(by_seed[0], by_seed[1]);
  EXPECT_NE(by_seed[0], by_seed[2]);
}

TEST_F(RenderParticlesTest, TheRendererBoundsItsParticlesForTheCamera) {
  eng::Screen::SetSize(800, 600);
  eng::Object* cam = Make("camera");
  cam->AddComponent<eng::Camera>();  // at the origin looking along +z

  ParticleSystem* ps = System({0, 0, 20});
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  // Size 2 reaches 1 to each side, and the box places centres up to 2 from its middle, so the
  // bounds can be at most 4 + 2 = 6 wide.
  ps->main.startSize = 2;
  ps->shape.shapeType = ParticleSystemShapeType::Box;
  ps->shape.scale = {4, 4, 4};
  ps->Emit(30);
  // The visibility checks follow a frame each time, here and after the move and the clear below.
  Frames(1);
  auto* r = ps->GetComponent<ParticleSystemRenderer>();
  const eng::Bounds b = r->bounds();
  const auto quads = Quads(ps);
  ASSERT_EQ(quads.size(), 30u);
  for (const eng::ParticleQuad& q : quads) {
    // Half the size along each axis, made slightly smaller so that rounding at the edge does not
    // decide the result.
    EXPECT_TRUE(b.Contains(q.position + Vector3(1, 1, 1) * 0.999f));
    EXPECT_TRUE(b.Contains(q.position - Vector3(1, 1, 1) * 0.999f));
    EXPECT_EQ(q.size, 2);
  }
  EXPECT_LE(b.size().x, 6.01f);
  EXPECT_TRUE(r->isVisible());

  // The emitter turned away behind the camera: the world-space particles stay in view.
  ps->transform()->SetPosition({0, 0, -20});
  Frames(1);
  EXPECT_TRUE(r->isVisible());
  ps->Clear();
  Frames(1);
  EXPECT_FALSE(r->isVisible()) << "nothing left, at the emitter behind the camera";
}

TEST_F(RenderParticlesTest, SceneFilesSetTheModules) {
  // One number is a constant and a pair is a range, as with startLifetime. The enums are given as
  // numbers: 1 reads back as World and 5 as Box. A colour with three numbers gets alpha 1.
  auto r = eng::LoadSceneText(R"({"objects": [{"name": "rain", "components": [
      {"type": "ParticleSystem", "fields": {
        "main": {"maxParticles": 50, "startLifetime": [1, 2], "startColor": {"colorMin": [0, 0, 1], "colorMax": [1, 1, 1, 0.5]},
                 "simulationSpace": 1, "playOnAwake": false},
        "emission": {"rateOverTime": 25, "bursts": [{"time": 0.5, "minCount": 3, "maxCount": 5}]},
        "shape": {"shapeType": 5, "scale": [10, 1, 10]}}},
      {"type": "ParticleSystemRenderer"}]}]})",
                              "rain.json");
  // Must hold before the roots are used, since a refused scene gives none to look at.
  ASSERT_TRUE(r.ok()) << r.error;
  auto* ps = r.roots[0]->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->main.maxParticles, 50);
  EXPECT_EQ(ps->main.startLifetime, eng::MinMaxCurve(1, 2));
  EXPECT_EQ(ps->main.startColor.colorMin, eng::Color(0, 0, 1, 1));
  EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_FALSE(ps->isPlaying()) << "not played on awake";
  EXPECT_EQ(ps->emission.rateOverTime.constant(), 25);
  ASSERT_EQ(ps->emission.burstCount(), 1);
  EXPECT_EQ(ps->emission.bursts[0].maxCount, 5);
  EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Box);
  EXPECT_NE(r.roots[0]->GetComponent<ParticleSystemRenderer>(), nullptr);

  // A copy carries the modules, not the particles.
  ps->Play();
  // Gives the original time to emit, so that the copy's count of zero below is worth checking.
  Frames(10);
  eng::Object* copy = eng::Runtime::Get().Instantiate(*r.roots[0]);
  auto* cps = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(cps->emission.bursts.size(), 1u);
  EXPECT_EQ(cps->main.startColor, ps->main.startColor);
  EXPECT_EQ(cps->particleCount(), 0);

  // Three numbers are neither a constant nor a range, so the scene is refused, and the error has
  // to name the field.
  auto bad = eng::LoadSceneText(R"({"objects": [{"name": "x", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"startSize": [1, 2, 3]}}}]}]})",
                                "bad.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("startSize"), std::string::npos) << bad.error;
}

}  // namespace
