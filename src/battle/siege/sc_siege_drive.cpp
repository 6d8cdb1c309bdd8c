/*
 * Turns a hull pose and a point into a yaw error and then into a steer value, and guards the
 * lookups a bot driver needs before it may act. YawError builds on LookAngles, and its result is
 * what callers hand to Steer. The helpers keep no state of their own; BotOperator alone writes to
 * the engine it is given.
 */
#include "battle/siege/sc_siege_drive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/siege/sc_siege.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/network.h"

namespace siege_drive {

eng::Vector3 LookAngles(const eng::Vector3& from, const eng::Vector3& to) {
  const eng::Vector3 d = to - from;
  // The limit is a squared length, so points nearer than a millionth of a unit count as one and no
  // rotation is built without a direction.
  if (d.sqrMagnitude() < 1e-12f) return {};
  return eng::Quaternion::LookRotation(d).eulerAngles();
}

float YawError(const eng::Transform& hull, const eng::Vector3& point) {
  return Functions::AngleSingle180(hull.eulerAngles().y - LookAngles(hull.position(), point).y);
}

float Steer(float error, float band) {
  // With a band of 1, an error of 2 gives -0.6, and beyond about 3.3 degrees the output stays at
  // full lock.
  if (std::fabs(error) <= band) return 0;
  return -std::clamp(error * 0.3f, -1.0f, 1.0f);
}

float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

float LeadTime(float distance, float force, float projectile_mass) {
  // The negated tests refuse NaN as well as zero and negative values.
  if (!(projectile_mass > 0) || !(force > 0)) return 0;
  // Distance 100, force 2000 and mass 10 give 100000 / 10000, a lead of 10 seconds.
  const float flight = distance * distance * 5 + std::sqrt(std::max(distance, 0.0f)) * 5000;
  return flight / (force / projectile_mass * 50);
}

bool PitchInside(float angle_x, const eng::Vector2& limits) {
  const float p = Functions::AngleSingle180(angle_x);
  return limits.x < p && p < limits.y;
}

bool RunsHere(const sc_unit& unit) {
  if (!eng::Network::InRoom()) return true;
  return unit.net_view && unit.net_view->IsMine();
}

sc_unit* SceneGate(const sc_game* game) {
  if (!game || !game->game_setting) return nullptr;
  return dynamic_cast<sc_unit*>(game->game_setting->gate.get());
}

sc_man* BotOperator(sc_siege& s) {
  if (s.death || !s.controlled) return nullptr;
  sc_man* man = s.controll_man.get();
  if (!man || !man->script_bot) return nullptr;
  if (man->death) {
    s.controll_man = nullptr;
    s.throttle = s.steer = 0;
    return nullptr;
  }
  return man;
}

eng::Transform* RouteWaypoint(const std::vector<eng::Ref<eng::Transform>>& route, int index, const eng::Object& owner) {
  if (index < 0 || index >= static_cast<int>(route.size())) {
    eng::LogOnce(eng::LogLevel::Warning, owner.name.str() + ": no waypoint " + std::to_string(index));
    return nullptr;
  }
  return route[static_cast<size_t>(index)].get();
}

}  // namespace siege_drive
