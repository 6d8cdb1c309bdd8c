/*
 * Steers and fires a catapult while siege_drive::BotOperator accepts its crew; otherwise Update
 * leaves the engine alone. An enemy comes before the movement target: with one, Update stops the
 * engine and Aim turns the whole hull toward him; without one, Approach drives to the target.
 * Decisions go out through the throttle and steer of the shared sc_siege, whose search timers are
 * counted down here as well.
 */
#include "battle/siege/sc_catapult.h"

#include <cmath>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_drive.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

namespace {

// Inside the battle settings' catapult stop area.
bool InStopArea(const sc_siege& s) {
  const sc_game* game = s.script_game.get();
  // Without a game, settings or a stop point of the right type there is no area, and nothing holds
  // the engine back.
  if (!game || !game->game_setting) return false;
  const auto* area = dynamic_cast<const sc_point_radius*>(game->game_setting->catapult_stop_point.get());
  return area && eng::Vector3::Distance(s.transform()->position(), area->transform()->position()) < area->radius;
}

}  // namespace

void sc_catapult::Awake() {
  if (!script_siege) script_siege = GetComponent<sc_siege>();
}

// Again at the start: the engine may have joined the object after the driver.
void sc_catapult::Start() { Awake(); }

void sc_catapult::Update() {
  sc_siege* s = script_siege.get();
  if (!s || !siege_drive::BotOperator(*s)) return;
  const float dt = eng::Time::deltaTime();
  if (s->enemy) {
    // Held in place: an enemy that would pull it off its target is let go.
    if (s->target && s->other_doing &&
        eng::Vector3::Distance(s->target->position(), s->transform()->position()) > s->mans_throttle * 4) {
      // The three references go together, as Aim relies on enemy_man or enemy_siege once enemy is
      // set. Driving waits for the next frame.
      s->enemy = nullptr;
      s->enemy_man = nullptr;
      s->enemy_siege = nullptr;
      return;
    }
    s->throttle = 0;
    Aim(*s);
  } else if (s->target) {
    Approach(*s);
  } else {
    s->throttle = s->steer = 0;
    if (s->rigid_body && !s->other_doing) {
      s->find_target_timer -= dt;
      if (s->find_target_timer <= 0) s->FindTarget();
    }
  }
  s->find_enemy_timer -= dt;
  if (s->find_enemy_timer <= 0) s->FindEnemy();
}

void sc_catapult::Aim(sc_siege& s) {
  eng::Vector3 body, velocity;
  if (const sc_man* m = s.enemy_man.get()) {
    body = m->transform()->position();
    velocity = m->current_velocity;
  } else if (const sc_unit* u = s.enemy_siege.get()) {
    body = u->center_point ? u->center_point->position() : u->transform()->position();
    velocity = u->velocity;
  } else {
    return;  // the searches always name one of the two
  }
  const eng::Transform& hull = *s.transform();
  enemy_distance = eng::Vector3::Distance(body, hull.position());
  const float lead = siege_drive::LeadTime(enemy_distance, static_cast<float>(s.force), s.projectile_mass);
  // Aims where the enemy will be: at 3 m/s and a lead of 2 s, 6 m ahead of him.
  const eng::Vector3 aim = body + velocity * lead;
  if (s.target_point) s.target_point->SetPosition(aim);
  enemy_angle = siege_drive::LookAngles(hull.position(), aim);
  const float e = siege_drive::YawError(hull, aim);
  s.steer = siege_drive::Steer(e, 0.5f);
  // The hull itself must face the aim: 1.5 degrees off fires, 2 still waits.
  if (std::fabs(e) < 2 && siege_drive::PitchInside(enemy_angle.x, s.angle_max)) s.Fire();
}

void sc_catapult::Approach(sc_siege& s) {
  const eng::Transform& hull = *s.transform();
  const eng::Vector3 goal = s.target->position();
  target_distance = eng::Vector3::Distance(goal, hull.position());
  target_angle = siege_drive::LookAngles(hull.position(), goal);
  const float e = siege_drive::YawError(hull, goal);
  if (target_distance > s.mans_throttle * 4) {
    // Rolls only when roughly facing the goal: at 35 degrees off it turns without throttle until
    // the error is below 20. The stop area cuts the throttle but not the steering.
    s.throttle = std::fabs(e) < 20 && !InStopArea(s) ? 1.0f : 0.0f;
    s.steer = siege_drive::Steer(e, 1);
  } else {
    s.throttle = s.steer = 0;
  }
}

void sc_catapult::Reflect(eng::TypeBuilder<sc_catapult>& t) {
  using T = sc_catapult;
  t.Field("script_siege", &T::script_siege)
      .Field("target_distance", &T::target_distance)
      .Field("stop_point_distance", &T::stop_point_distance)
      .Field("enemy_distance", &T::enemy_distance)
      .Field("target_angle", &T::target_angle)
      .Field("enemy_angle", &T::enemy_angle);
}
ENG_DEFINE_COMPONENT(sc_catapult)
