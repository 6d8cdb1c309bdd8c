// The first-generation wall tower: aiming its turret, its targets and its shots.
#include "battle/siege/sc_tower_old.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_catapult_old.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_tower_shoot.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

// Takes the starting angles from the model's present pose, so the first turn begins there and not
// at zero. The first search falls at a random moment between 2 and 5 s, which spreads the searches
// of several towers.
void sc_tower_old::Start() {
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  if (turret) angle = turret->eulerAngles();
  if (turret2) angle2 = turret2->localEulerAngles();
  Invoke("FindEnemy", eng::Random::Range(2.0f, 5.0f));
}

// Turns the stored angles towards the enemy, triggers a shot when the turret is lined up and
// loaded, then counts the reload. FindEnemy chooses the target separately, so the aim follows one
// enemy between searches.
void sc_tower_old::Update() {
  const float dt = eng::Time::deltaTime();
  if (enemy) {
    // Remembered because an animated shot is released later: a stone thrower whose enemy is gone
    // by then still throws at this spot.
    enemy_old_position = enemy->position();
    const eng::Vector3 from = shoot_point ? shoot_point->position() : transform()->position();
    distance = eng::Vector3::Distance(from, enemy_old_position);
    const eng::Vector3 eye = see_point ? see_point->position() : from;
    const eng::Vector3 to = enemy_old_position - eye;
    // A zero vector has no direction to look in, so the previous angles stand in for it.
    const eng::Vector3 look = to.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(to).eulerAngles() : angle;
    const float yaw = look.y + angle_correct.y;
    // Read before this frame's turn is applied, so the firing test judges where the turret points
    // now, not where it is about to point.
    const float turret_yaw = turret ? turret->eulerAngles().y : angle.y;
    // A share of the remaining arc, not degrees: with speed 50 and a 0.01 s frame it is 0.5, half
    // the way; from 0.02 s on it covers the whole arc.
    const float t = rotation_speed * dt;
    angle = eng::Quaternion::Slerp(eng::Quaternion::Euler(angle), eng::Quaternion::Euler(0, yaw, 0), t).eulerAngles();
    if (turret2)
      angle2 = eng::Quaternion::Slerp(eng::Quaternion::Euler(angle2), eng::Quaternion::Euler(look.x + angle_correct.x, 0, 0), t)
                   .eulerAngles();
    // On an animated model the angles are written in LateUpdate instead, because the animation
    // would overwrite them here.
    if (!skin) {
      if (turret) turret->SetRotation(eng::Quaternion::Euler(0, angle.y, 0));
      if (turret2) turret2->SetLocalEulerAngles(angle2);
    }
    // The difference has to be folded before the comparison: yaw 358 against a turret at 1 gives
    // 357, though they are 3 degrees apart.
    if (can_fire && std::fabs(Functions::AngleSingle180(yaw - turret_yaw)) < 5) {
      // With an animator this merely starts the clip; the shot follows when sc_tower_shoot relays
      // the clip's event to Shoot, which clears the flag. The reload below counts from this
      // trigger, not from the release.
      if (animator)
        animator->SetBool("fire", true);
      else
        Shoot();
      shoot_timer = 0;
      can_fire = false;
      if (script_enemy && script_enemy->death) {
        enemy = nullptr;
        script_enemy = nullptr;
      }
    }
  }
  // Runs without an enemy too, so a tower that has been idle long enough can fire as soon as it is
  // lined up. can_fire starts false, so the first shot also waits out the reload.
  if (!can_fire) {
    shoot_timer += dt;
    if (shoot_timer >= shoot_timer_max) can_fire = true;
  }
}

// Runs after the animation has posed the model and replaces just the yaw of the turret and the
// pitch of the second part, leaving their other axes as animated.
void sc_tower_old::LateUpdate() {
  if (!skin || !enemy) return;
  if (turret) {
    eng::Vector3 e = turret->eulerAngles();
    e.y = angle.y;
    turret->SetEulerAngles(e);
  }
  if (turret2) {
    eng::Vector3 e = turret2->localEulerAngles();
    e.x = angle2.x;
    turret2->SetLocalEulerAngles(e);
  }
}

// Books the next search before anything else, because the early return below would otherwise end
// the chain for good.
void sc_tower_old::FindEnemy() {
  Invoke("FindEnemy", 2);
  const eng::Vector3 from = shoot_point ? shoot_point->position() : transform()->position();
  const float lo = static_cast<float>(range_min), hi = static_cast<float>(range);
  const int side = script_siege ? script_siege->team : 0;
  const int enemies = script_siege ? script_siege->team_enemy : 1;
  // A stone thrower stays on an engine that is still active, enabled and within range. A soldier's
  // root normally carries no sc_siege, so soldier targets are chosen afresh each time, as are an
  // archer tower's.
  if (type == 1 && enemy && enemy->gameObject()->activeInHierarchy()) {
    const float d = eng::Vector3::Distance(from, enemy->position());
    auto* engine = enemy->root()->gameObject()->GetComponent<sc_siege>();
    if (d > lo && d < hi && engine && engine->enabled()) return;
  }
  enemy = nullptr;
  script_enemy = nullptr;
  eng::Transform* candidate = nullptr;
  sc_man* soldier = nullptr;
  // Engines take precedence; soldiers are considered when no engine yields an aim point.
  if (type == 1 && script_game && !script_game->siege.empty())
    if (sc_siege* s = siege_old::EnemyEngine(script_game.get(), enemies, from, lo, hi)) candidate = siege_old::AimPoint(s);
  if (!candidate)
    if (const auto* list = siege_old::Soldiers(script_game.get(), enemies)) {
      const eng::Vector3 eye = see_point ? see_point->position() : from;
      float best = std::numeric_limits<float>::max();
      for (const auto& r : *list) {
        auto* m = dynamic_cast<sc_man*>(r.get());
        if (!m || m->death) continue;
        const eng::Vector3 at = m->transform()->position();
        const float d = eng::Vector3::Distance(from, at);
        // The cheap tests come first, so the raycast below is spent on soldiers nearer than the
        // best so far. The minimum range binds stone throwers but not archers.
        if (d >= best || d >= hi || (type == 1 && d <= lo)) continue;
        if (type == 0) {
          const eng::Vector3 aim = at + eng::Vector3(0, 1.5f, 0);
          eng::RaycastHit hit;
          const eng::Vector3 ray = aim - eye;
          // The ray runs 1 m past the aim point so that it does not stop just short of the body.
          // The first thing hit must belong to this soldier, which the root comparison can confirm
          // only if the soldier is himself a root object.
          if (!eng::Physics::Raycast(eye, ray.normalized(), &hit, ray.magnitude() + 1,
                                     script_game ? script_game->layer_mask_unit : eng::Physics::kDefaultRaycastLayers) ||
              hit.transform()->root() != m->transform())
            continue;
        }
        best = d;
        candidate = m->transform();
        soldier = m;
      }
    }
  // A friend near the chosen spot drops the target altogether; no second choice is tried, and the
  // tower waits for the next search.
  if (candidate && type == 1 && siege_old::FriendNear(script_game.get(), side, candidate->position(), kFriendReach)) {
    candidate = nullptr;
    soldier = nullptr;
  }
  // For an engine script_enemy stays null, so the death test in Update concerns soldiers alone.
  enemy = candidate;
  script_enemy = soldier;
}

// When no elevation can be computed, the last valid one is returned. Shoot updates the same stored
// value.
float sc_tower_old::SetAngle(const eng::Vector3& from, const eng::Vector3& to) {
  float e = 0;
  if (siege_old::Elevation(from, to, &e)) last_elevation_ = e;
  return last_elevation_;
}

void sc_tower_old::ShootArrow() {
  if (!script_game || !shoot_point) return;
  const eng::Vector3 from = shoot_point->position();
  const eng::Vector3 dir = script_game->CalcArrow(from, enemy.get(), true);
  script_game->AttackTowerArrow(arrow, from, eng::Quaternion::Euler(dir), damage, accuracy);
}

// Called by Update on a tower without an animator, or by the relay during the clip. The sound
// plays even if an archer tower has lost its enemy and no arrow leaves.
void sc_tower_old::Shoot() {
  if (!sound.empty())
    if (auto* source = GetComponent<eng::AudioSource>()) {
      const auto& path = sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sound.size())))];
      source->clip = eng::Resources::Load<eng::AudioClip>(path.path);
      source->Play();
    }
  // Cleared at the release so the flag does not ask for another shot; Update sets it again after
  // the reload.
  if (animator) animator->SetBool("fire", false);
  if (type == 0) {
    if (enemy) ShootArrow();
    return;
  }
  if (shoot_point) {
    const eng::Vector3 aim = enemy ? enemy->position() : enemy_old_position;
    float e = 0;
    // At no distance the last pitch stays.
    if (siege_old::Elevation(shoot_point->position(), aim, &e)) {
      last_elevation_ = e;
      eng::Vector3 local = shoot_point->localEulerAngles();
      // Raising the muzzle means a negative turn about local x: an elevation of 30 becomes -30.
      local.x = -e;
      shoot_point->SetLocalEulerAngles(local);
    }
  }
  siege_old::ThrowStone(script_game.get(), script_siege.get(), bullet.get(), bullet_fire.get(), shoot_point.get(), damage,
                        accuracy, kLaunchForce);
}

// Can be called again to dress the tower differently: a roof hidden earlier is switched back on
// when _roof is not 0. Missing roof, body or renderer is skipped.
void sc_tower_old::SetTower(int _roof, const eng::AssetRef<eng::Material>& _tex_body,
                            const eng::AssetRef<eng::Material>& _tex_roof, int _team) {
  if (script_siege) script_siege->team = _team;
  if (roof) {
    if (_roof != 0) {
      roof->gameObject()->SetActive(true);
      if (auto* r = roof->gameObject()->GetComponent<eng::Renderer>()) r->SetSharedMaterial(_tex_roof);
    } else {
      roof->gameObject()->SetActive(false);
    }
  }
  if (body)
    if (auto* r = body->gameObject()->GetComponent<eng::Renderer>()) r->SetSharedMaterial(_tex_body);
}

void sc_tower_old::Reflect(eng::TypeBuilder<sc_tower_old>& t) {
  using T = sc_tower_old;
  t.Field("skin", &T::skin)
      .Field("type", &T::type)
      .Field("range", &T::range)
      .Field("range_min", &T::range_min)
      .Field("accuracy", &T::accuracy)
      .Field("damage", &T::damage)
      .Field("arrow", &T::arrow)
      .Field("rotation_speed", &T::rotation_speed)
      .Field("shoot_timer_max", &T::shoot_timer_max)
      .Field("angle_correct", &T::angle_correct)
      .Field("roof", &T::roof)
      .Field("body", &T::body)
      .Field("turret", &T::turret)
      .Field("turret2", &T::turret2)
      .Field("shoot_point", &T::shoot_point)
      .Field("see_point", &T::see_point)
      .Field("bullet", &T::bullet)
      .Field("bullet_fire", &T::bullet_fire)
      .Field("animator", &T::animator)
      .Field("script_siege", &T::script_siege)
      .Field("sound", &T::sound)
      .Field("enemy", &T::enemy)
      .Field("script_game", &T::script_game)
      .Field("script_enemy", &T::script_enemy)
      .Field("can_fire", &T::can_fire)
      .Field("shoot_timer", &T::shoot_timer)
      .Field("distance", &T::distance)
      .Field("enemy_old_position", &T::enemy_old_position)
      .Field("angle", &T::angle)
      .Field("angle2", &T::angle2);
  // FindEnemy is called through this name by the delayed call, so the two strings must match.
  t.Method("FindEnemy", &T::FindEnemy).Method("Shoot", &T::Shoot);
}
ENG_DEFINE_COMPONENT(sc_tower_old)

void sc_tower_shoot::Shoot() {
  // One relay serves both machines, and either reference may be empty. The shot goes first, then
  // the stone in the arm disappears as if it had left.
  if (script_tower) script_tower->Shoot();
  if (script_catapult) script_catapult->Shoot();
  if (bullet) bullet->gameObject()->SetActive(false);
}

void sc_tower_shoot::ShootFalse() {
  if (bullet) bullet->gameObject()->SetActive(true);
}

void sc_tower_shoot::Reflect(eng::TypeBuilder<sc_tower_shoot>& t) {
  using T = sc_tower_shoot;
  t.Field("script_tower", &T::script_tower).Field("script_catapult", &T::script_catapult).Field("bullet", &T::bullet);
  t.Method("Shoot", &T::Shoot).Method("ShootFalse", &T::ShootFalse);
}
ENG_DEFINE_COMPONENT(sc_tower_shoot)
