// Particle systems: emission, motion and the renderer's bounds and quads.
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/internal.h"

namespace eng {

// A number or [min, max].
template <>
struct FieldTraits<MinMaxCurve> {
  // A single number gives a constant; otherwise exactly two floats are asked for, which the
  // indexing below relies on.
  static void Read(MinMaxCurve& v, const Json& j, LoadContext& ctx) {
    if (j.is_number()) return void(v = MinMaxCurve(detail::ReadFloat(j, ctx)));
    auto f = detail::ReadFloats(j, 2, 2, ctx);
    v = MinMaxCurve(f[0], f[1]);
  }
  static Json Dump(const MinMaxCurve& v) {
    // A constant goes out as one number, the form Read turns back into a constant.
    if (v.mode == ParticleSystemCurveMode::Constant) return v.constantMax;
    return Json::array({v.constantMin, v.constantMax});
  }
};

// A colour or {"colorMin": colour, "colorMax": colour}.
template <>
struct FieldTraits<MinMaxGradient> {
  static void Read(MinMaxGradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
      Color c;
      FieldTraits<Color>::Read(c, j, ctx);
      return void(v = MinMaxGradient(c));
    }
    // A key left out stays white: an object with only "colorMin" runs from that colour to white.
    Color lo = Color::white(), hi = Color::white();
    for (auto it = j.begin(); it != j.end(); ++it) {
      detail::PathScope s(ctx, it.key());
      if (it.key() == "colorMin")
        FieldTraits<Color>::Read(lo, *it, ctx);
      else if (it.key() == "colorMax")
        FieldTraits<Color>::Read(hi, *it, ctx);
      else
        ctx.Fail("expected \"colorMin\" or \"colorMax\"");
    }
    v = MinMaxGradient(lo, hi);
  }
  static Json Dump(const MinMaxGradient& v) {
    // Mirrors Read: a single colour is written plainly, a pair as an object with both keys.
    if (v.mode == ParticleSystemGradientMode::Color) return FieldTraits<Color>::Dump(v.colorMax);
    return Json{{"colorMin", FieldTraits<Color>::Dump(v.colorMin)}, {"colorMax", FieldTraits<Color>::Dump(v.colorMax)}};
  }
};

void ParticleSystem::MainModule::Reflect(TypeBuilder<MainModule>& t) {
  t.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("simulationSpace", &MainModule::simulationSpace)
      .Field("simulationSpeed", &MainModule::simulationSpeed)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("maxParticles", &MainModule::maxParticles);
}
ENG_DEFINE_RECORD(ParticleSystem::MainModule)

void ParticleSystem::Burst::Reflect(TypeBuilder<Burst>& t) {
  t.Field("time", &Burst::time)
      .Field("minCount", &Burst::minCount)
      .Field("maxCount", &Burst::maxCount)
      .Field("cycleCount", &Burst::cycleCount)
      .Field("repeatInterval", &Burst::repeatInterval);
}
ENG_DEFINE_RECORD(ParticleSystem::Burst)

void ParticleSystem::EmissionModule::Reflect(TypeBuilder<EmissionModule>& t) {
  t.Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
}
ENG_DEFINE_RECORD(ParticleSystem::EmissionModule)

void ParticleSystem::ShapeModule::Reflect(TypeBuilder<ShapeModule>& t) {
  t.Field("enabled", &ShapeModule::enabled)
      .Field("shapeType", &ShapeModule::shapeType)
      .Field("angle", &ShapeModule::angle)
      .Field("radius", &ShapeModule::radius)
      .Field("scale", &ShapeModule::scale);
}
ENG_DEFINE_RECORD(ParticleSystem::ShapeModule)

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  // Only settings are registered. The play state, clock, live particles and random state are not,
  // so they never pass through these fields.
  t.Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed);
}
ENG_DEFINE_COMPONENT(ParticleSystem)

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
  t.Field("renderMode", &ParticleSystemRenderer::renderMode);
}
ENG_DEFINE_COMPONENT(ParticleSystemRenderer)

namespace {

using detail::Bits;
using detail::Mix;

// Spreads a 64-bit seed over the four 32-bit words of the generator's state, two words per turn,
// so that seeds close together still give unrelated states. The last check keeps the state from
// being all zero.
Random::State StateFrom(uint64_t seed) {
  Random::State st;
  for (int i = 0; i < 4; i += 2) {
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    st.s[i] = static_cast<uint32_t>(z);
    st.s[i + 1] = static_cast<uint32_t>(z >> 32);
  }
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
  return st;
}

// Draws from the system's own sequence through the engine's generator, leaving the game's
// sequence where it was: a particle effect that one machine shows and another skips (the
// weather under a lower quality) must not change what the game's random numbers give.
class OwnSequence {
 public:
  // Holds a reference to the system's state, so that state must outlive this object. Everything
  // drawn from Random while it is in scope advances the system's sequence; the destructor stores
  // the advanced state and puts the game's back, on early returns too.
  explicit OwnSequence(Random::State& own) : own_(own), game_(Random::GetState()) { Random::SetState(own_); }
  ~OwnSequence() {
    own_ = Random::GetState();
    Random::SetState(game_);
  }
  OwnSequence(const OwnSequence&) = delete;
  OwnSequence& operator=(const OwnSequence&) = delete;

 private:
  Random::State& own_;
  Random::State game_;
};

constexpr float kMinDuration = 0.05f;  // a zero duration would loop forever within one step

}  // namespace

// ---- ParticleSystem ----

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Starts only this system; systems on children start through their own OnEnable.
void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Switched off, a system shows nothing; switched on again it starts over.
  state_ = State::Stopped;
  particles_.clear();
  ++version_;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Runs f on this system alone, or on each system found at or below its object. If the lookup
// leaves this one out it is put in front, so a call always reaches the system it was made on.
template <class F>
void ParticleSystem::EachSystem(bool withChildren, F f) {
  if (!withChildren) return f(*this);
  std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* s : all) f(*s);
}

// Resets the clock, delay, owed particles and sequence, but not the particle list: particles left
// from an earlier play live out their time beside the new ones.
void ParticleSystem::StartPlaying() {
  state_ = State::Playing;
  time_ = 0;
  delay_left_ = std::max(0.0f, main.startDelay);
  rate_carry_ = 0;
  cycle_done_ = false;
  ++plays_;
  // With the automatic seed off, every play starts from the same random state, so equal steps give
  // the same particles again.
  uint64_t seed = randomSeed;
  if (useAutoRandomSeed) {
    // Read, not drawn: the same game seed gives the same particles, and the game's
    // sequence stays as it was. The name, place and play count tell apart systems
    // started at the same moment.
    Random::State g = Random::GetState();
    seed = Mix(Mix(g.s[0] | static_cast<uint64_t>(g.s[1]) << 32, g.s[2] | static_cast<uint64_t>(g.s[3]) << 32),
               std::hash<std::string>()(name()));
    Vector3 p = transform()->position();
    for (float f : {p.x, p.y, p.z}) seed = Mix(seed, Bits(f));
    seed = Mix(seed, plays_);
  }
  random_ = StateFrom(seed);
}

// A paused system resumes where it was, with clock, delay and sequence kept; a stopped one starts
// from the beginning; one already playing is not restarted.
void ParticleSystem::Play(bool withChildren) {
  EachSystem(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Paused)
      s.state_ = State::Playing;
    else if (s.state_ == State::Stopped)
      s.StartPlaying();
  });
}

// Without the clearing behaviour the live particles stay, and Simulate keeps moving them until
// they run out, although nothing new is emitted.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  EachSystem(withChildren, [stopBehavior](ParticleSystem& s) {
    s.state_ = State::Stopped;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
    ++s.version_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  EachSystem(withChildren, [](ParticleSystem& s) {
    // A stopped system whose particles are still in flight can be paused too, which freezes them.
    // A stopped and empty one stays stopped.
    if (s.state_ == State::Playing || !s.particles_.empty()) s.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  EachSystem(withChildren, [](ParticleSystem& s) {
    s.particles_.clear();
    ++s.version_;
  });
}

// A paused system counts as alive even without particles, and so does one still waiting out its
// start delay, because its state is Playing.
bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!particles_.empty() || state_ != State::Stopped) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (s != this && (!s->particles_.empty() || s->state_ != State::Stopped)) return true;
  return false;
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emission.enabled && !cycle_done_; }

// Emits at once, whatever the emission module says, and without starting the clock. The particles
// have age 0 and move from the next Simulate on, even if the system stays stopped.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  if (plays_ == 0 && state_ == State::Stopped) {
    // Never played: seed as a first Play would, then leave it stopped.
    StartPlaying();
    state_ = State::Stopped;
  }
  const Transform& t = *transform();
  const Vector3 g = Physics::gravity() * main.gravityModifier;
  const Vector3 gravity =
      main.simulationSpace == ParticleSystemSimulationSpace::Local ? t.InverseTransformVector(g) : g;
  OwnSequence own(random_);
  const Matrix4x4 to_world = t.localToWorldMatrix();
  const Quaternion rotation = t.rotation();
  for (int i = 0; i < count; ++i) EmitOne(to_world, rotation, gravity, 0);
  ++version_;
}

// Adds one particle that was born `age` seconds ago. The caller must have an OwnSequence in scope,
// or the draws come out of the game's sequence. Gravity is expected in the simulation space.
void ParticleSystem::EmitOne(const Matrix4x4& to_world, const Quaternion& rotation, const Vector3& gravity, float age) {
  if (particleCount() >= main.maxParticles) return;
  // Every draw happens whether or not the particle lives, so the sequence does not depend
  // on which particles made it.
  const float lifetime = main.startLifetime.Evaluate(Random::value());
  const float speed = main.startSpeed.Evaluate(Random::value());
  const float size = main.startSize.Evaluate(Random::value());
  const Color colour = main.startColor.Evaluate(Random::value());

  // With the shape switched off, particles start at the emitter's origin and fly along its forward
  // axis.
  Vector3 pos, dir = Vector3::forward();
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        Vector3 p = Random::insideUnitSphere();
        // Folds the back half of the sphere onto the front, so the points stay evenly spread and
        // none start behind the emitter.
        if (shape.shapeType == ParticleSystemShapeType::Hemisphere) p.z = std::fabs(p.z);
        pos = p * shape.radius;
        // A point almost at the centre has no usable direction, so it goes forward instead of
        // being divided by a length near zero.
        dir = p.sqrMagnitude() > 1e-12f ? p.normalized() : Vector3::forward();
        break;
      }
      case ParticleSystemShapeType::Cone: {
        Vector2 c = Random::insideUnitCircle();
        pos = Vector3(c.x, c.y, 0) * shape.radius;
        // Leaning out with the distance from the axis: straight up the middle, `angle` at the rim.
        const float r = c.magnitude();
        // Since r runs from 0 to 1, an angle of 30 gives a lean of 15 degrees halfway out. The
        // clamp keeps particles from being sent backwards.
        const float lean = r * std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
        const Vector2 out = r > 1e-6f ? c / r : Vector2(0, 0);
        dir = Vector3(out.x * std::sin(lean), out.y * std::sin(lean), std::cos(lean));
        break;
      }
      case ParticleSystemShapeType::Box: {
        // Each part lies within half a unit of zero, so scale is the full side length: 4 gives
        // positions from -2 to 2. The direction stays forward.
        Vector3 u(Random::value() - 0.5f, Random::value() - 0.5f, Random::value() - 0.5f);
        pos = Vector3::Scale(u, shape.scale);
        break;
      }
    }
  }
  if (!(lifetime > age)) return;  // born and gone within this step

  Particle p;
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    // World particles get the emitter's place and rotation once, at birth, and do not follow it
    // later. Local ones stay in its space and are converted only when drawn.
    p.position = to_world.MultiplyPoint3x4(pos);
    p.velocity = rotation * dir * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // Born `age` seconds before the end of the step: catch up to now.
  p.position += p.velocity * age + gravity * (0.5f * age * age);
  p.velocity += gravity * age;
  p.startLifetime = lifetime;
  p.remainingLifetime = lifetime - age;
  p.startSize = size;
  p.startColor = colour;
  particles_.push_back(p);
}

// Emits what falls due between t0 and t1 on the cycle's clock. `after` is the time left in the
// frame beyond t1; it is added to each age, so particles from an early part of a long frame have
// travelled further.
void ParticleSystem::EmitOver(float t0, float t1, float after, const Vector3& gravity, const Matrix4x4& to_world,
                              const Quaternion& rotation) {
  if (!emission.enabled || !(t1 > t0)) return;
  const float rate = std::max(0.0f, emission.rateOverTime.Evaluate(Random::value()));
  if (rate > 0) {
    // The k-th whole particle owed was due (carry - k) / rate seconds before t1.
    rate_carry_ += rate * (t1 - t0);
    const int n = static_cast<int>(rate_carry_);
    for (int k = 1; k <= n; ++k)
      EmitOne(to_world, rotation, gravity, (rate_carry_ - static_cast<float>(k)) / rate + after);
    rate_carry_ -= static_cast<float>(n);
  }
  for (const Burst& b : emission.bursts) {
    // A cycle count of 0 or less means repeating for the whole cycle; the huge count is never
    // walked because the loop ends at t1. The smallest interval keeps the division below from
    // dividing by zero.
    const int cycles = b.cycleCount > 0 ? b.cycleCount : 1 << 30;
    const float interval = std::max(b.repeatInterval, 0.0001f);
    // Straight to the first repeat that can fall in the step: a long cycle of quick
    // repeats must not be walked from its start every frame.
    const float skip = t0 > b.time ? std::max(0.0f, std::floor((t0 - b.time) / interval) - 1) : 0.0f;
    // Starts one repeat early, in case rounding put the division too high. With time 0, interval
    // 0.5 and t0 = 2.2 it starts at i = 3: 1.5 and 2.0 are passed over, and 2.5 fires if t1 is
    // later.
    for (int i = static_cast<int>(std::min(skip, static_cast<float>(cycles))); i < cycles; ++i) {
      const float at = b.time + static_cast<float>(i) * interval;
      // The step includes t0 but not t1, so a burst on the border between two steps fires once, in
      // the later one.
      if (at >= t1) break;
      if (at < t0) continue;
      // Either order of the two counts works. The + 1 is there because the integer Range leaves
      // out its upper end.
      const int count = Random::Range(std::min(b.minCount, b.maxCount), std::max(b.minCount, b.maxCount) + 1);
      for (int c = 0; c < count; ++c) EmitOne(to_world, rotation, gravity, t1 - at + after);
    }
  }
}

// Moves the live particles first and emits afterwards. The order matters: EmitOne already brings
// new particles up to the end of the frame, so moving them here as well would count that time
// twice.
void ParticleSystem::Simulate(float dt) {
  if (state_ == State::Paused) return;
  dt *= main.simulationSpeed;
  if (!(dt > 0)) return;  // time scale 0 freezes everything
  if (state_ == State::Stopped && particles_.empty()) return;

  const Transform& t = *transform();
  const Vector3 g = Physics::gravity() * main.gravityModifier;
  const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  // Gravity pulls down in the world, whatever way a local-space emitter is turned.
  const Vector3 gravity = local ? t.InverseTransformVector(g) : g;

  // Packs the survivors to the front in their old order. The list therefore stays sorted by birth
  // order, which the trimming below needs to find the oldest at the front.
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    if (!(p.remainingLifetime > 0)) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  // A lowered limit takes effect at once: the oldest go first.
  if (main.maxParticles >= 0 && particles_.size() > static_cast<size_t>(main.maxParticles))
    particles_.erase(particles_.begin(), particles_.end() - main.maxParticles);

  if (state_ == State::Playing) {
    OwnSequence own(random_);
    const Matrix4x4 to_world = t.localToWorldMatrix();
    const Quaternion rotation = t.rotation();
    const float duration = std::max(main.duration, kMinDuration);
    float left = dt;
    // The delay uses up only its share of the frame: with 0.1 s of delay left and a frame of 0.25
    // s, emission runs for the remaining 0.15 s.
    const float wait = std::min(delay_left_, left);
    delay_left_ -= wait;
    left -= wait;
    // Splits the frame at cycle ends, so a long frame can cover several. With a duration of 1 and
    // 2.5 s left, a looping system takes steps of 1, 1 and 0.5, and its bursts fire in each cycle.
    while (left > 0 && !cycle_done_) {
      const float step = std::min(left, duration - time_);
      left -= step;
      // `left` has already been reduced by this step, so it is the time between the step's end and
      // the end of the frame.
      EmitOver(time_, time_ + step, left, gravity, to_world, rotation);
      time_ += step;
      if (time_ >= duration) {
        if (main.loop) {
          time_ = 0;
        } else {
          time_ = duration;
          cycle_done_ = true;
        }
      }
    }
    // A system that does not loop stays Playing until its last particle is gone; only then does
    // IsAlive turn false and Play start it afresh.
    if (cycle_done_ && particles_.empty()) state_ = State::Stopped;
  }
  ++version_;
}

// ---- ParticleSystemRenderer ----

ParticleSystemRenderer::ParticleSystemRenderer() = default;

// Looked up on first use and kept. While none is found the lookup runs again on each call, so a
// system added later is picked up.
const ParticleSystem* ParticleSystemRenderer::system() const {
  if (!system_) system_ = gameObject()->GetComponent<ParticleSystem>();
  return system_.get();
}

// Positions come out in world space for both simulation spaces, in birth order and not sorted by
// depth. The output is cleared first, so it is empty when there is no system.
void ParticleSystemRenderer::GetQuads(std::vector<ParticleQuad>& out) const {
  out.clear();
  const ParticleSystem* ps = system();
  if (!ps) return;
  const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Matrix4x4 to_world = transform()->localToWorldMatrix();
  out.reserve(ps->particles().size());
  for (const Particle& p : ps->particles())
    out.push_back({local ? to_world.MultiplyPoint3x4(p.position) : p.position, p.startSize, p.startColor});
}

Bounds ParticleSystemRenderer::LocalBounds() const {
  const ParticleSystem* ps = system();
  if (!ps || ps->particles().empty()) return Bounds();
  const auto& all = ps->particles();
  Vector3 lo = all[0].position, hi = all[0].position;
  for (const Particle& p : all) {
    // Grows the box by half the size along every axis, so a quad fits whichever of the axes it
    // lies along.
    const Vector3 half(p.startSize * 0.5f, p.startSize * 0.5f, p.startSize * 0.5f);
    lo = Vector3::Min(lo, p.position - half);
    hi = Vector3::Max(hi, p.position + half);
  }
  Bounds b = Bounds::MinMax(lo, hi);
  // World-space particles: the box goes into the emitter's space, where the pass expects it.
  if (ps->main.simulationSpace == ParticleSystemSimulationSpace::World)
    b = b.Transformed(transform()->worldToLocalMatrix());
  return b;
}

uint64_t ParticleSystemRenderer::boundsVersion() const {
  const ParticleSystem* ps = system();
  // The system's address is mixed in, so swapping to another system changes the value even if both
  // have the same version count.
  return ps ? Mix(reinterpret_cast<uintptr_t>(ps), ps->version()) : 0;
}

}  // namespace eng
