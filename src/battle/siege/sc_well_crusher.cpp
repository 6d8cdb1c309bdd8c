// The wheeled ram prototype: steering at the gate, battering sounds, backing off.
#include "battle/siege/sc_well_crusher.h"

#include "battle/characters/soldier/sc_unit.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel.h"

// Looks the gate up once by object name. If nothing is called "Gate", both references keep the
// values they had, and an empty gate sends Update into its standing-still branch.
void sc_well_crusher::Start() {
  if (eng::Object* g = eng::Object::Find("Gate")) {
    gate = &g->transform();
    script_gate = g->GetComponent<sc_unit>();
  }
}

// Works in two stages: the branches choose throttle, steer and stop from the state of the gate,
// then the loop at the end hands them to the wheels. A new state only has to set these three
// values.
void sc_well_crusher::Update() {
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 at = transform()->position();
  if (!gate) {
    // The gate object itself is gone: nothing to drive at or back off from.
    throttle = 0;
    stop = true;
  } else if (!gate_death) {
    auto* rb = GetComponent<eng::Rigidbody>();
    speed = rb ? rb->velocity().magnitude() : 0;
    distance = eng::Vector3::Distance(at, gate->position());
    const eng::Vector3 to = gate->position() - at;
    // A zero vector has no direction to look along, so a ram standing exactly on the gate's
    // position takes a bearing of 0.
    const float towards = to.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(to).eulerAngles().y : 0;
    // Own yaw minus the bearing of the gate: at yaw 30 with the gate at bearing 10 the angle is
    // 20, so steer becomes -10 and turns the ram back. Within 2 degrees either way the wheels stay
    // straight.
    angle = Functions::AngleSingle180(transform()->eulerAngles().y - towards);
    steer = angle > 2 ? -10.0f : angle < -2 ? 10.0f : 0.0f;
    if (distance > 5) {
      throttle = torque;
    } else {
      // Runs only within 5 metres of the gate and paces a cycle of 5 seconds: the sounds come at 2
      // seconds, the reset at 5.
      sound_timer += dt;
      if (script_gate) {
        if (sound_timer >= 2 && !sound && script_gate->health > 0) {
          sound = true;
          // Up to seven clips start at once, and the same one may be drawn more than once. The
          // test for an empty list comes before the draw, which needs at least one entry.
          for (int i = 0; i < 7 && !sound_hit.empty(); ++i) {
            const auto& path = sound_hit[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound_hit.size())))];
            if (auto clip = eng::Resources::Load<eng::AudioClip>(path.path)) eng::AudioSource::PlayClipAtPoint(clip, at);
          }
        }
      }
      if (sound_timer >= 5) {
        // Looked at only when a cycle ends, so backing off can begin some seconds after
        // script_gate has become empty.
        if (!script_gate) gate_death = true;
        sound_timer = 0;
        sound = false;
      }
      throttle = 0;
      stop = true;
    }
  } else if (eng::Vector3::Distance(at, gate->position()) < 20) {
    steer = -20;
    stop = false;
    throttle = -torque;
  } else {
    throttle = 0;
    stop = true;
  }
  for (size_t i = 0; i < wheel_collider.size(); ++i) {
    eng::WheelCollider* w = wheel_collider[i].get();
    // An empty entry still uses up its index, so with entry 0 empty only entry 1 steers.
    if (!w) continue;
    if (i < 2) w->steerAngle = steer;
    w->brakeTorque = stop ? 500.0f : 0.0f;
    if (speed < speed_max) {
      w->motorTorque = throttle;
    } else {
      w->motorTorque = 0;
      w->brakeTorque = 100;
    }
  }
}

void sc_well_crusher::Reflect(eng::TypeBuilder<sc_well_crusher>& t) {
  using T = sc_well_crusher;
  t.Field("torque", &T::torque)
      .Field("speed_max", &T::speed_max)
      .Field("wheel_collider", &T::wheel_collider)
      .Field("sound_hit", &T::sound_hit)
      .Field("gate", &T::gate)
      .Field("script_gate", &T::script_gate)
      .Field("throttle", &T::throttle)
      .Field("steer", &T::steer)
      .Field("distance", &T::distance)
      .Field("angle", &T::angle)
      .Field("sound_timer", &T::sound_timer)
      .Field("speed", &T::speed)
      .Field("stop", &T::stop)
      .Field("sound", &T::sound)
      .Field("gate_death", &T::gate_death)
      .Field("wheel", &T::wheel)
      .Field("sound_crush", &T::sound_crush)
      .Field("body", &T::body)
      .Field("anim_attck", &T::anim_attck);
}
ENG_DEFINE_COMPONENT(sc_well_crusher)
