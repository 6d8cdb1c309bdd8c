#include "battle/siege/sc_balista.h"

#include <cmath>

#include "battle/characters/soldier/sc_man.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_drive.h"
#include "data/functions.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

void sc_balista::Awake() {
  if (!script_siege) script_siege = GetComponent<sc_siege>();
}

// Again at the start: the engine may have joined the object after the driver.
void sc_balista::Start() { Awake(); }

void sc_balista::Update() {
  sc_siege* s = script_siege.get();
  if (!s || !siege_drive::BotOperator(*s)) return;
  const float dt = eng::Time::deltaTime();
  const eng::Transform& hull = *s->transform();
  if (const sc_man* enemy = s->enemy_man.get()) {
    // The steer is left as it is: a turn begun while driving goes on.
    s->throttle = 0;
    enemy_distance = eng::Vector3::Distance(enemy->transform()->position(), hull.position());
    const eng::Vector3 aim = enemy->transform()->position() + eng::Vector3(0, 1.5f, 0);
    if (s->target_point) s->target_point->SetPosition(aim);
    enemy_angle = siege_drive::LookAngles(hull.position(), aim);
    const eng::Transform& shot = s->shot_point ? *s->shot_point : hull;
    const float e = Functions::AngleSingle180(shot.eulerAngles().y - enemy_angle.y);
    if (std::fabs(e) < 2 && siege_drive::PitchInside(enemy_angle.x, s->angle_max)) s->Fire();
  } else if (s->target) {
    const eng::Vector3 goal = s->target->position();
    target_distance = eng::Vector3::Distance(goal, hull.position());
    target_angle = siege_drive::LookAngles(hull.position(), goal);
    const float e = siege_drive::YawError(hull, goal);
    s->throttle = target_distance > 1 && std::fabs(e) < 20 ? 1.0f : 0.0f;
    s->steer = siege_drive::Steer(e, 1);
  } else {
    s->throttle = s->steer = 0;
    // A ballista set in a defence slot keeps it: driving after a soldier would take it off the
    // wall walk, where its crew can neither be reached nor be seen.
    if (s->rigid_body && s->spawn_defence_index < 0) {
      s->find_target_timer -= dt;
      if (s->find_target_timer <= 0) s->FindTarget();
    }
  }
  s->find_enemy_timer -= dt;
  if (s->find_enemy_timer <= 0) s->FindEnemy();
}

void sc_balista::Reflect(eng::TypeBuilder<sc_balista>& t) {
  using T = sc_balista;
  t.Field("script_siege", &T::script_siege)
      .Field("target_distance", &T::target_distance)
      .Field("enemy_distance", &T::enemy_distance)
      .Field("target_angle", &T::target_angle)
      .Field("enemy_angle", &T::enemy_angle);
}
ENG_DEFINE_COMPONENT(sc_balista)
