// The first-generation ram: driving, battering and backing off.
#include "battle/siege/sc_wall_crusher2.h"

#include <string>

#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege_old.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace {

// Leaves height out, so a gate whose origin lies above or below the ram does not lengthen the
// approach: from (0, 5, 0) to (3, 0, 4) it is 5.
float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return eng::Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

}  // namespace

// A missing gate counts as fallen, which sends the ram into its retreat.
bool sc_wall_crusher2::GateStands() const { return gate_script && !gate_script->death; }

void sc_wall_crusher2::Doing(int value) {
  if (animator) animator->SetInteger("doing", value);
}

// Records the pose that Restart brings the ram back to.
void sc_wall_crusher2::Awake() {
  start_position = transform()->position();
  start_rotation = transform()->eulerAngles();
}

void sc_wall_crusher2::Start() {
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
  if (gate_script) target_position = gate_script->transform()->position();
  // The heading for the retreat, a quarter turn from the starting yaw. It is fixed once here and
  // does not follow later turns.
  end_angle = transform()->eulerAngles().y + 90;
}

// Picks one of three phases each frame from the gate's state and the ground distance: drive up and
// batter while the gate stands, back off once it has fallen, then halt beyond kBackOffDistance.
// The steering at the end works from the angle_diff the phases leave behind.
void sc_wall_crusher2::Update() {
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 at = transform()->position();
  distance = GroundDistance(at, target_position);
  const eng::Vector3 to = target_position - at;
  if (to.sqrMagnitude() > 0) angle = eng::Quaternion::LookRotation(to).eulerAngles();
  const float yaw = transform()->eulerAngles().y;
  eng::Rigidbody* body = rigid_body.get();
  if (GateStands()) {
    if (distance > gate_distance) {
      angle_diff = Functions::AngleSingle180(yaw - angle.y);
      if (body) body->SetVelocity(transform()->forward() * speed);
      Doing(1);
    } else {
      Doing(2);
      timer += dt;
      // Without an animator the blows are timed here; with one, Shoot has to be called from
      // outside, through its reflected name.
      if (!animator && timer >= kBlowSeconds) {
        Shoot();
        timer = 0;
      }
      // Holds the ram in place against pushes while it batters.
      if (body) body->SetKinematic(true);
    }
  } else if (distance < kBackOffDistance) {
    Doing(1);
    if (body) {
      // Must come before the velocity, since a kinematic body does not move by its velocity.
      body->SetKinematic(false);
      body->SetVelocity(-transform()->forward() * speed);
    }
    angle_diff = Functions::AngleSingle180(yaw - end_angle);
  } else {
    // rotate doubles as the mark that the ram has not halted yet, so the velocity is cleared once.
    // The vertical part is kept to let gravity go on working.
    if (rotate && body) {
      // Far enough: it stops there instead of rolling on backwards.
      const eng::Vector3 v = body->velocity();
      body->SetVelocity({0, v.y, 0});
    }
    Doing(0);
    rotate = false;
  }
  if (rotate) {
    eng::Vector3 e = transform()->eulerAngles();
    // Within 2 degrees nothing turns, which prevents swinging to and fro around the heading. At
    // yaw 95 with 90 wanted the difference is 5, so yaw is reduced.
    if (angle_diff > 2)
      e.y -= rotation_speed * dt;
    else if (angle_diff < -2)
      e.y += rotation_speed * dt;
    transform()->SetEulerAngles(e);
  }
}

// Each blow draws its strength at random from damage upwards to about twice that, and pushes along
// the ram's forward direction.
void sc_wall_crusher2::Shoot() {
  if (!sound_hit.empty())
    if (auto* source = GetComponent<eng::AudioSource>()) {
      const auto& path = sound_hit[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound_hit.size())))];
      source->clip = eng::Resources::Load<eng::AudioClip>(path.path);
      source->Play();
    }
  if (gate_script)
    gate_script->Damage(static_cast<float>(eng::Random::Range(damage, 2 * damage)), transform()->forward(), 0, nullptr);
}

// Revives a ram that has been switched off and has a gate; an active one is left alone.
void sc_wall_crusher2::Restart() {
  if (gameObject()->activeSelf() || !gate_script) return;
  if (script_siege) {
    script_siege->death = false;
    script_siege->health = script_siege->health_max;
  }
  // Zero stands for a pose not recorded, as when Awake has not run yet; the ram then stays where
  // it is.
  if (start_position != eng::Vector3::zero()) transform()->SetPosition(start_position);
  if (start_rotation != eng::Vector3::zero()) transform()->SetEulerAngles(start_rotation);
  if (rigid_body) rigid_body->SetKinematic(false);
  rotate = true;
  timer = 0;
  // Comes last, so the ram wakes with health, pose and steering already reset.
  gameObject()->SetActive(true);
}

void sc_wall_crusher2::Death() {
  if (script_siege && script_siege->script_game) script_siege->script_game->AddSiegeDestroy(2, script_siege->team);
}

void sc_wall_crusher2::Reflect(eng::TypeBuilder<sc_wall_crusher2>& t) {
  using T = sc_wall_crusher2;
  t.Field("speed", &T::speed)
      .Field("rotation_speed", &T::rotation_speed)
      .Field("gate_distance", &T::gate_distance)
      .Field("damage", &T::damage)
      .Field("sound_hit", &T::sound_hit)
      .Field("gate_script", &T::gate_script)
      .Field("script_siege", &T::script_siege)
      .Field("animator", &T::animator)
      .Field("target_position", &T::target_position)
      .Field("angle", &T::angle)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("distance", &T::distance)
      .Field("angle_diff", &T::angle_diff)
      .Field("timer", &T::timer)
      .Field("end_angle", &T::end_angle)
      .Field("rotate", &T::rotate)
      .Field("rigid_body", &T::rigid_body);
  t.Method("Shoot", &T::Shoot).Method("Restart", &T::Restart).Method("Death", &T::Death);
}
ENG_DEFINE_COMPONENT(sc_wall_crusher2)
