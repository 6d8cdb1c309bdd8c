/*
 * Steers a siege engine by writing its `throttle`, `steer` and `mans_throttle` and by calling
 * `Fire`; `sc_siege` turns these into motion and strikes in its own frame. `Update` chooses
 * between closing on the gate, following the route and backing off. The engine's `activate` flag
 * and its `controll_man` make that choice, and `GateDeath` clears the flag. `target_distance` is
 * rewritten by whichever branch runs, so it may measure to the gate or to a route point.
 */
#include "battle/siege/sc_ram.h"

#include <algorithm>
#include <cmath>

#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_drive.h"
#include "engine/core/fields.h"

void sc_ram::Awake() {
  // A reference set in the scene is kept. Once one is found, the second call from `Start` changes
  // nothing.
  if (!script_siege) script_siege = GetComponent<sc_siege>();
}

// Again at the start: the engine may have joined the object after the driver.
void sc_ram::Start() { Awake(); }

void sc_ram::GateDeath() {
  sc_siege* s = script_siege.get();
  if (!s) return;
  s->activate = false;
  s->Stop();
}

void sc_ram::NextPoint() {
  if (current_point < static_cast<int>(point.size()) - 1) ++current_point;
}

void sc_ram::Update() {
  sc_siege* s = script_siege.get();
  if (!s || s->death || !siege_drive::RunsHere(*s)) return;
  const eng::Transform& hull = *s->transform();
  if (s->activate && s->controll_man) {
    if (const sc_unit* gate = s->enemy_siege.get()) {
      target_distance = siege_drive::GroundDistance(gate->transform()->position(), hull.position());
      // With a `stop_distance` of 5, the ram follows its route beyond 10, drives straight at the
      // gate from 10 down to 5, and stands and strikes below 5.
      if (target_distance < s->stop_distance * 2) {
        const float e = siege_drive::YawError(hull, gate->transform()->position());
        if (target_distance < s->stop_distance) {
          s->throttle = 0;
          // Called in every frame within reach; `Fire` itself refuses until the engine is idle and
          // loaded again.
          s->Fire();  // each fire cycle strikes the gate
        } else {
          // Full drive needs a heading within 20 degrees of the gate. Further off, the ram turns
          // first and doesn't run wide.
          s->throttle = std::fabs(e) < 20 ? 1.0f : 0.0f;
        }
        s->steer = siege_drive::Steer(e, 1);
      } else if (!point.empty()) {
        FollowRoute(*s);
      }
      if (s->activate && gate->death) GateDeath();
    }
  } else if (!s->activate && !s->controll_man) {
    BackOff(*s);
  }
  // Tested outside the crew branches, so an engine in use is also released when it has no
  // `enemy_siege` or nobody at the controls.
  if (s->activate && !siege_drive::SceneGate(s->script_game.get())) GateDeath();
}

void sc_ram::FollowRoute(sc_siege& s) {
  // Scene data may name a point past the route; the last one is meant.
  const int last = static_cast<int>(point.size()) - 1;
  // The caller has checked that the route isn't empty; otherwise `last` would be -1 and the clamp
  // would have no valid range.
  current_point = std::clamp(current_point, 0, last);
  const eng::Transform* p = point[static_cast<size_t>(current_point)].get();
  if (!p) return;
  const eng::Transform& hull = *s.transform();
  target_distance = eng::Vector3::Distance(p->position(), hull.position());
  target_angle = siege_drive::LookAngles(hull.position(), p->position());
  const float e = siege_drive::YawError(hull, p->position());
  // Within 1 unit of a point the ram moves on to the next index, and at the last point it cuts the
  // throttle. Height counts in this distance, unlike the one to the gate.
  if (target_distance > 1)
    s.throttle = std::fabs(e) < 20 ? 1.0f : 0.0f;
  else if (current_point < last)
    ++current_point;
  else
    s.throttle = 0;
  s.steer = siege_drive::Steer(e, 1);
}

void sc_ram::BackOff(sc_siege& s) {
  const eng::Transform* end = point.empty() ? nullptr : point.back().get();
  if (!end) return;
  target_distance = eng::Vector3::Distance(end->position(), s.transform()->position());
  if (target_distance < 20) {
    // Reverses until it is 20 units from the last route point. `sc_siege` multiplies `throttle` by
    // `mans_throttle`, so an engine left without crew needs the 1 set below to move.
    s.throttle = -1;
    s.mans_throttle = 1;  // it drives without crew
  } else {
    s.throttle = 0;
  }
}

void sc_ram::Reflect(eng::TypeBuilder<sc_ram>& t) {
  using T = sc_ram;
  t.Field("script_siege", &T::script_siege)
      .Field("point", &T::point)
      .Field("current_point", &T::current_point)
      .Field("target_distance", &T::target_distance)
      .Field("target_angle", &T::target_angle);
  t.Method("GateDeath", &T::GateDeath).Method("NextPoint", &T::NextPoint);
}
ENG_DEFINE_COMPONENT(sc_ram)
