#pragma once
// Particle systems: rain, snow, fire, smoke and dust. A ParticleSystem emits and moves its
// particles on scaled time in its Update; a ParticleSystemRenderer on the same object gives
// them bounds, visibility and materials, and hands a drawing backend one camera-facing quad
// per live particle (docs/architecture.md, "Rendering").
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace eng {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// The values scene files store for the shapes the engine emits from.
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5 };
enum class ParticleSystemCurveMode { Constant = 0, TwoConstants = 3 };
enum class ParticleSystemGradientMode { Color = 0, TwoColors = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemRenderMode { Billboard = 0 };

// A number per particle: fixed, or picked at random between two bounds when it is born.
// In scene files a number or [min, max].
struct MinMaxCurve {
  MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}

  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0, constantMax = 0;

  float constant() const { return constantMax; }
  // t in 0..1 between the bounds; a constant gives itself.
  float Evaluate(float t) const {
    return mode == ParticleSystemCurveMode::Constant ? constantMax : constantMin + (constantMax - constantMin) * t;
  }
  friend bool operator==(const MinMaxCurve&, const MinMaxCurve&) = default;
};

// A colour per particle: fixed, or picked between two. In scene files a colour or
// {"colorMin": [...], "colorMax": [...]}.
struct MinMaxGradient {
  MinMaxGradient(const Color& c = Color::white()) : colorMin(c), colorMax(c) {}
  MinMaxGradient(const Color& min, const Color& max)
      : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}

  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin, colorMax;

  Color color() const { return colorMax; }
  Color Evaluate(float t) const {
    return mode == ParticleSystemGradientMode::Color ? colorMax : Color::Lerp(colorMin, colorMax, t);
  }
  friend bool operator==(const MinMaxGradient&, const MinMaxGradient&) = default;
};

// One live particle, in the system's simulation space.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 0;
  float remainingLifetime = 0;
  float startSize = 0;
  Color startColor;
};

// What a backend draws for one particle: a square of `size` world units facing the camera.
struct ParticleQuad {
  Vector3 position;  // world space
  float size = 0;
  Color color;
};

class ParticleSystem : public Component {
  ENG_COMPONENT(ParticleSystem, Component)
 public:
  // The system's own settings.
  struct MainModule {
    ENG_RECORD(MainModule)
   public:
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    MinMaxGradient startColor;
    // Times the physics gravity (Physics::gravity()).
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    int maxParticles = 1000;  // emission stops while this many live
    static void Reflect(TypeBuilder<MainModule>& t);
  };

  // `count` particles at `time` into each cycle, again every repeatInterval seconds,
  // cycleCount times in all (0: for the rest of the cycle).
  struct Burst {
    ENG_RECORD(Burst)
   public:
    Burst() = default;
    Burst(float time_, int count) : time(time_), minCount(count), maxCount(count) {}
    Burst(float time_, int min, int max) : time(time_), minCount(min), maxCount(max) {}
    float time = 0;
    int minCount = 30, maxCount = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    static void Reflect(TypeBuilder<Burst>& t);
  };

  struct EmissionModule {
    ENG_RECORD(EmissionModule)
   public:
    bool enabled = true;           // off: no new particles; the live ones go on
    MinMaxCurve rateOverTime{10};  // particles a second
    std::vector<Burst> bursts;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    void SetBursts(std::vector<Burst> b) { bursts = std::move(b); }
    static void Reflect(TypeBuilder<EmissionModule>& t);
  };

  // Where particles are born and which way they go, in the transform's space:
  //   Sphere/Hemisphere  inside the ball of `radius` (z >= 0 for the half), moving outward
  //   Cone               on the disc of `radius` in the x-y plane, moving along +z, spread
  //                      out to `angle` degrees at the disc's rim
  //   Box                inside the box of size `scale` about the origin, moving along +z
  // With the module off they start at the origin moving along +z.
  struct ShapeModule {
    ENG_RECORD(ShapeModule)
   public:
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;
    float radius = 1;
    Vector3 scale = Vector3::one();
    static void Reflect(TypeBuilder<ShapeModule>& t);
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  // Fixed seed for the particles' random numbers, used when useAutoRandomSeed is off.
  uint32_t randomSeed = 0;
  bool useAutoRandomSeed = true;

  // Starts (from the beginning when stopped) or resumes after Pause. withChildren: the
  // systems on the object's children too, as for the calls below.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles go on to the end of their lives, or go at once.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes the particles and the clock until Play.
  void Pause(bool withChildren = true);
  // Removes every live particle (the clock goes on).
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Live particles, or a system still playing (looping, or within its duration).
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  // Playing, emission on, and within the cycle (always for a looping system).
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // The live particles in emission order (oldest first), in simulation space.
  const std::vector<Particle>& particles() const { return particles_; }
  // Moves the system by dt seconds of simulation now (the Update does this with scaled
  // time); a paused or stopped system with nothing alive does nothing.
  void Simulate(float dt);

  // Changes whenever the particles move, come or go, for the renderer's bounds.
  uint64_t version() const { return version_; }

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  void StartPlaying();
  void EmitOne(const Matrix4x4& to_world, const Quaternion& rotation, const Vector3& gravity, float age);
  // Emission over [t0, t1) of the cycle, with `after` seconds of the step still to come.
  void EmitOver(float t0, float t1, float after, const Vector3& gravity, const Matrix4x4& to_world,
                const Quaternion& rotation);
  template <class F>
  void EachSystem(bool withChildren, F f);

  State state_ = State::Stopped;
  float time_ = 0;           // seconds into the cycle
  float delay_left_ = 0;     // start delay still to wait
  float rate_carry_ = 0;     // emission owed but not yet a whole particle
  bool cycle_done_ = false;  // a non-looping system past its duration
  uint32_t plays_ = 0;
  Random::State random_{};
  std::vector<Particle> particles_;
  uint64_t version_ = 1;
};

// Draws the ParticleSystem on its object as camera-facing quads with its material.
class ParticleSystemRenderer : public Renderer {
  ENG_COMPONENT(ParticleSystemRenderer, Renderer)
 public:
  ParticleSystemRenderer();

  // Only camera-facing quads for now.
  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;

  // The system drawn, or null.
  const ParticleSystem* system() const;
  // One quad per live particle, in world space, oldest first.
  void GetQuads(std::vector<ParticleQuad>& out) const;

  static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);

 protected:
  Bounds LocalBounds() const override;
  uint64_t boundsVersion() const override;

 private:
  mutable Ref<ParticleSystem> system_;
};

}  // namespace eng
