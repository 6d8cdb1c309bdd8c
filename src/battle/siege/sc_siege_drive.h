#pragma once
// What the siege engines' bot drivers (and the older all-in-one engine) share: the look
// angles and yaw error toward a point, the steer that turns the error away, the catapult's
// lead time and whether this copy runs an engine.
#include <vector>

#include "engine/math/math.h"

class sc_man;
class sc_siege;
class sc_unit;
class sc_game;
namespace eng {
class Transform;
}

namespace siege_drive {

// World angles of the rotation looking from `from` to `to`, degrees (0..360 as the
// rotation gives them); zero when the two points meet.
eng::Vector3 LookAngles(const eng::Vector3& from, const eng::Vector3& to);
// The hull's world yaw minus the yaw toward `point`, folded into -180..180.
float YawError(const eng::Transform& hull, const eng::Vector3& point);
// 0 inside the dead band, otherwise -clamp(error * 0.3, -1, 1).
float Steer(float error, float band);
// Distance on the ground plane (x and z).
float GroundDistance(const eng::Vector3& a, const eng::Vector3& b);
// Seconds a stone needs to fly `distance` metres. 0 (aim at the body itself) when the
// projectile has no mass or the push is not positive: the formula would divide by zero.
float LeadTime(float distance, float force, float projectile_mass);
// Whether the pitch `angle_x` (folded into -180..180) lies strictly inside `limits`.
bool PitchInside(float angle_x, const eng::Vector2& limits);
// Offline, or online on the copy that owns the unit's network view.
bool RunsHere(const sc_unit& unit);
// The living bot in the controlling place of a live, controlled engine, which the catapult
// and ballista drivers steer for; null otherwise. A dead one is dropped and the engine
// stopped, and null is returned for this frame.
sc_man* BotOperator(sc_siege& engine);
// The battle settings' gate; null without a manager, settings or gate.
sc_unit* SceneGate(const sc_game* game);
// Waypoint `index` of a route, or null (logged once for `owner`) past its ends.
eng::Transform* RouteWaypoint(const std::vector<eng::Ref<eng::Transform>>& route, int index, const eng::Object& owner);

}  // namespace siege_drive
