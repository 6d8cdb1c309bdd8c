// The first-generation catapult: targets, driving, turning and throwing.
#include "battle/siege/sc_catapult_old.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace {

// The soldiers of a team that still exist (a list may hold soldiers destroyed since).
std::vector<sc_man*> Existing(const sc_game* game, int team) {
  // Destroyed soldiers drop out here because their reference gives null and so does the cast. Dead
  // soldiers whose object still exists stay in, so callers that need a living one test death
  // themselves.
  std::vector<sc_man*> out;
  // A missing list gives an empty result, which FindTarget takes as a reason to go on to siege
  // engines.
  if (const auto* list = siege_old::Soldiers(game, team))
    for (const auto& r : *list)
      if (auto* m = dynamic_cast<sc_man*>(r.get())) out.push_back(m);
  return out;
}

eng::Transform* GateOf(const sc_game* game) {
  if (!game || !game->game_setting || !game->game_setting->gate) return nullptr;
  return game->game_setting->gate->transform();
}

}  // namespace

void sc_catapult_old::Start() {
  rigid_body = GetComponent<eng::Rigidbody>();
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  // The random first delays keep several catapults that start together from searching in the same
  // frame. After that the intervals are fixed.
  Invoke("FindTarget", eng::Random::Range(1.0f, 3.0f));
  Invoke("FindEnemy", eng::Random::Range(2.0f, 5.0f));
}

void sc_catapult_old::Doing(int value) {
  if (animator) animator->SetInteger("doing", value);
}

// Turns the yaw one step toward the aim and returns the difference as it was before that step, in
// degrees. Update uses the return value to decide whether it may throw or roll, both below 5.
float sc_catapult_old::Turn(const eng::Vector3& aim) {
  const eng::Vector3 to = aim - transform()->position();
  // A zero vector has no direction, so with the aim at the catapult's own position the last angle
  // stays in force.
  if (to.sqrMagnitude() > 0) angle = eng::Quaternion::LookRotation(to).eulerAngles();
  eng::Vector3 e = transform()->eulerAngles();
  const float diff = Functions::AngleSingle180(e.y - angle.y);
  const float step = rotation_speed * eng::Time::deltaTime();
  // A positive difference means the yaw is too large: at yaw 30 with the aim at 20 it is 10, and
  // the yaw goes down. The 2 degree dead band stops the catapult from trembling around its aim,
  // and lies inside the 5 degrees that callers accept.
  if (diff > 2)
    e.y -= step;
  else if (diff < -2)
    e.y += step;
  transform()->SetEulerAngles(e);
  return diff;
}

void sc_catapult_old::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Vector3 planned;
  eng::Rigidbody* body = rigid_body.get();
  // A shooting target comes before driving: while there is one, planned stays zero and the
  // catapult stands and turns.
  if (enemy) {
    // Remembered each frame so that Shoot still has a place to aim at if FindEnemy drops the
    // target between the start of the throw and the release of the stone.
    enemy_old_position = enemy->position();
    const float diff = Turn(enemy_old_position);
    // A throw needs three things together: yaw within 5 degrees, a finished reload and a body that
    // has nearly come to rest. Clearing can_fire starts the next reload, so the following frame
    // already sets "doing" back to 0.
    if (std::fabs(diff) < 5 && can_fire && (!body || body->velocity().magnitude() < 1)) {
      Doing(2);
      shoot_timer = 0;
      can_fire = false;
    } else {
      Doing(0);
    }
    // Refilled while there is an enemy, so the countdown below starts from the full 10 seconds
    // once the enemy is gone.
    noenemy_timer = kLostTargetWait;
  } else if (target && !other_doing) {
    // The return leaves out the velocity and reload steps at the end, so shoot_timer does not
    // advance during this wait.
    if (noenemy_timer > 0) {
      noenemy_timer = std::max(0.0f, noenemy_timer - dt);
      return;
    }
    // A squad place outranks the chosen target and is approached to 1 m, the same distance within
    // which FindEnemy allows shooting. Otherwise the catapult halts at range_min, 20 by default.
    if (squad_target) {
      target_position = squad_target->position();
      stop_distance = 1;
    } else {
      stop_distance = static_cast<float>(range_min);
      // If the target object is gone, target_position keeps its last known place and the catapult
      // goes on driving there.
      if (target_enemy) target_position = target_enemy->position();
    }
    distance = siege_old::GroundDistance(transform()->position(), target_position);
    if (distance > stop_distance) {
      const float diff = Turn(target_position);
      // It rolls only when roughly lined up. With a larger difference it turns on the spot,
      // because planned is still zero.
      if (std::fabs(diff) < 5) {
        planned = transform()->forward() * speed;
        Doing(1);
      }
    }
  }
  // Only the horizontal velocity is replaced; the vertical part is kept so that falling goes on as
  // the physics has it.
  if (body) body->SetVelocity({planned.x, body->velocity().y, planned.z});
  // can_fire is false at first, so the first throw waits for a reload too, 0.5 seconds by default.
  if (!can_fire) {
    shoot_timer += dt;
    if (shoot_timer >= shoot_timer_max) can_fire = true;
  }
}

void sc_catapult_old::FindTarget() {
  const int enemies = script_siege ? script_siege->team_enemy : 1;
  // For type 0 a soldier is kept only while he lives, and a target that is no soldier is chosen
  // anew on each call. For the other types the target is kept as long as its transform exists.
  const bool kept = target_enemy && ((script_man_target && !script_man_target->death) || target_type != 0);
  if (!kept) {
    target_enemy = nullptr;
    script_man_target = nullptr;
    if (target_type == 0 || target_type == 1) {
      const std::vector<sc_man*> list = Existing(script_game.get(), enemies);
      // The change of target_type persists, and FindEnemy reads the same field, so the shooting
      // target follows. With no soldiers, no engines and no gate one call runs 0, 2, 3 and back to
      // 0, and the next call starts again with soldiers.
      if (list.empty()) {
        target_type = 2;
      } else {
        sc_man* m = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
        script_man_target = m;
        target_enemy = m->transform();
      }
    }
  }
  // Tested after the soldier step, not as an alternative to it, so that a switch to type 2 just
  // made takes effect in the same call. The distance limits passed here are so wide that they
  // exclude no engine.
  if (target_type == 2) {
    if (!script_game || script_game->siege.empty()) {
      target_type = 3;
    } else if (!target_enemy) {
      // The nearest engine of the other side to drive to; a target it has is kept.
      if (sc_siege* s = siege_old::EnemyEngine(script_game.get(), enemies, transform()->position(), -1, 1e9f))
        target_enemy = siege_old::AimPoint(s);
    }
  }
  if (target_type == 3 || (target_type == 0 && !target_enemy)) {
    if (eng::Transform* gate = GateOf(script_game.get()))
      target_enemy = gate;
    else
      target_type = 0;
  }
  if (target_enemy) {
    target_position = target_enemy->position();
    target = true;
  }
  Invoke("FindTarget", 3);
}

void sc_catapult_old::FindEnemy() {
  // Re-armed first because the function has several early returns; the search would stop for good
  // after one of them otherwise.
  Invoke("FindEnemy", 2);
  const eng::Vector3 at = transform()->position();
  // Away from the squad place the enemy is dropped, which sends Update into its driving branch.
  if (squad_target && siege_old::GroundDistance(at, squad_target->position()) > 1) {
    enemy = nullptr;
    script_enemy = nullptr;
    return;
  }
  const int side = script_siege ? script_siege->team : 0;
  const int enemies = script_siege ? script_siege->team_enemy : 1;
  const float lo = static_cast<float>(range_min), hi = static_cast<float>(range);
  // Both limits are exclusive: with the defaults a target at exactly 20 or 100 is out of range.
  // Height counts here, unlike in the ground distance used for driving.
  const auto in_range = [&](const eng::Vector3& p) {
    const float d = eng::Vector3::Distance(at, p);
    return d > lo && d < hi;
  };
  if (enemy && in_range(enemy->position()) &&
      !siege_old::FriendNear(script_game.get(), side, enemy->position(), kFriendReach))
    return;
  enemy = nullptr;
  script_enemy = nullptr;
  eng::Transform* candidate = nullptr;
  sc_man* soldier = nullptr;
  if (target_type == 0 || target_type == 1) {
    const std::vector<sc_man*> list = Existing(script_game.get(), enemies);
    const int n = static_cast<int>(list.size());
    // Makes at most as many random draws as there are soldiers, with repeats possible: three
    // soldiers may give the indexes 2, 2, 0. A soldier in range can therefore be missed until the
    // next call 2 seconds later.
    for (int i = 0; i < n && !candidate; ++i) {
      sc_man* m = list[static_cast<size_t>(eng::Random::Range(0, n))];
      if (!m->death && in_range(m->transform()->position())) {
        candidate = m->transform();
        soldier = m;
      }
    }
  }
  // Only type 0 falls through from soldiers to engines to the gate; the others look for their own
  // kind alone.
  if (target_type == 2 || (target_type == 0 && !candidate))
    if (sc_siege* s = siege_old::EnemyEngine(script_game.get(), enemies, at, lo, hi)) candidate = siege_old::AimPoint(s);
  if (target_type == 3 || (target_type == 0 && !candidate))
    if (eng::Transform* gate = GateOf(script_game.get()); gate && in_range(gate->position())) candidate = gate;
  // A friend near the candidate ends this search without a second choice.
  if (candidate && siege_old::FriendNear(script_game.get(), side, candidate->position(), kFriendReach)) {
    candidate = nullptr;
    soldier = nullptr;
  }
  enemy = candidate;
  // Null when the target is an engine or the gate.
  script_enemy = soldier;
}

float sc_catapult_old::SetAngle(const eng::Vector3& from, const eng::Vector3& to) {
  float e = 0;
  if (siege_old::Elevation(from, to, &e)) last_elevation_ = e;
  return last_elevation_;
}

void sc_catapult_old::Shoot() {
  if (script_game && !script_game->sound_catapult_shoot.empty())
    if (auto* source = GetComponent<eng::AudioSource>()) {
      const auto& clips = script_game->sound_catapult_shoot;
      const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
      source->clip = eng::Resources::Load<eng::AudioClip>(path.path);
      source->Play();
    }
  if (shoot_point) {
    const eng::Vector3 aim = enemy ? enemy->position() : enemy_old_position;
    float e = 0;
    // At no distance the last pitch stays.
    if (siege_old::Elevation(shoot_point->position(), aim, &e)) {
      last_elevation_ = e;
      eng::Vector3 local = shoot_point->localEulerAngles();
      // The body's own pitch is taken off, since the shoot point's angle is local. With an
      // elevation of 30 and a body pitch of 5 the local x becomes -35. This comes before
      // ThrowStone, which is given the shoot point.
      local.x = -e - Functions::AngleSingle180(transform()->localEulerAngles().x);
      shoot_point->SetLocalEulerAngles(local);
    }
  }
  siege_old::ThrowStone(script_game.get(), script_siege.get(), bullet.get(), bullet_fire.get(), shoot_point.get(), damage,
                        accuracy, kLaunchForce);
  Doing(0);
}

void sc_catapult_old::Reflect(eng::TypeBuilder<sc_catapult_old>& t) {
  using T = sc_catapult_old;
  t.Field("target_type", &T::target_type)
      .Field("other_doing", &T::other_doing)
      .Field("target", &T::target)
      .Field("range", &T::range)
      .Field("range_min", &T::range_min)
      .Field("accuracy", &T::accuracy)
      .Field("damage", &T::damage)
      .Field("speed", &T::speed)
      .Field("rotation_speed", &T::rotation_speed)
      .Field("shoot_timer_max", &T::shoot_timer_max)
      .Field("shoot_point", &T::shoot_point)
      .Field("bullet", &T::bullet)
      .Field("bullet_fire", &T::bullet_fire)
      .Field("animator", &T::animator)
      .Field("rigid_body", &T::rigid_body)
      .Field("script_game", &T::script_game)
      .Field("script_siege", &T::script_siege)
      .Field("script_man_target", &T::script_man_target)
      .Field("script_enemy", &T::script_enemy)
      .Field("enemy", &T::enemy)
      .Field("target_enemy", &T::target_enemy)
      .Field("squad_target", &T::squad_target)
      .Field("target_position", &T::target_position)
      .Field("enemy_old_position", &T::enemy_old_position)
      .Field("angle", &T::angle)
      .Field("distance", &T::distance)
      .Field("shoot_timer", &T::shoot_timer)
      .Field("noenemy_timer", &T::noenemy_timer)
      .Field("stop_distance", &T::stop_distance)
      .Field("can_fire", &T::can_fire);
  // These names must match the strings given to Invoke.
  t.Method("FindTarget", &T::FindTarget).Method("FindEnemy", &T::FindEnemy).Method("Shoot", &T::Shoot);
}
ENG_DEFINE_COMPONENT(sc_catapult_old)
