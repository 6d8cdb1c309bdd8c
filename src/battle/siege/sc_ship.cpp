// The landing ship: sailing, landing, restarting and its places.
#include "battle/siege/sc_ship.h"

#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege_drive.h"
#include "battle/siege/sc_siege_old.h"
#include "data/functions.h"
#include "data/records/scene.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

eng::Transform* sc_ship::Waypoint(int index) { return siege_drive::RouteWaypoint(target_point, index, *gameObject()); }

// Remembers the pose of the scene, which `Reset` brings back for another voyage.
void sc_ship::Awake() {
  start_position = transform()->position();
  start_rotation = transform()->eulerAngles();
}

void sc_ship::Start() {
  // Sailing starts at the waypoint of the current index, and the ramp's goal is set to its closed
  // angle so that the first frames don't move it elsewhere.
  point = Waypoint(point_index);
  angle_temp = platform_angle;
}

void sc_ship::Update() {
  const float dt = eng::Time::deltaTime();
  if (point) {
    transform()->SetPosition(eng::Vector3::MoveTowards(transform()->position(), point->position(), speed * dt));
    // Both headings pass through `Angle180` so that they are compared in the same range. Then the
    // three axes move on their own, each by at most `step`.
    const eng::Vector3 from = Functions::Angle180(transform()->eulerAngles());
    const eng::Vector3 to = Functions::Angle180(point->eulerAngles());
    // The same number serves for distance and turning: at speed 5 and a frame of 0.02 seconds the
    // ship advances 0.1 units and turns up to 0.1 degrees an axis.
    const float step = speed * dt;
    transform()->SetEulerAngles({eng::Mathf::MoveTowards(from.x, to.x, step), eng::Mathf::MoveTowards(from.y, to.y, step),
                                 eng::Mathf::MoveTowards(from.z, to.z, step)});
  }
  if (platform) {
    // The ramp covers a share of the remaining angle per frame, a tenth at 0.02 seconds, so it
    // slows down toward `angle_temp`. `OpenPlatform` and `Reset` merely change that goal.
    platform->SetLocalRotation(eng::Quaternion::Slerp(platform->localRotation(),
                                                      eng::Quaternion::Euler(angle_temp, 0, 0), dt * 5));
    for (const auto& p : platforms)
      if (p) p->SetLocalRotation(platform->localRotation());
  }
  // After landing the ship still stands within reach of its last waypoint. Without the
  // `open_platform` test it would land again in every frame.
  if (point && !open_platform && eng::Vector3::Distance(transform()->position(), point->position()) < kReach)
    NextPoint();
}

void sc_ship::NextPoint() {
  // The size is cast before subtracting because an unsigned 0 - 1 would wrap to a huge number.
  // With three waypoints, reaching index 2 lowers the ramp.
  if (point_index >= static_cast<int>(target_point.size()) - 1) {
    OpenPlatform();
    return;
  }
  ++point_index;
  point = Waypoint(point_index);
}

// The end of the voyage. `open_platform` stops further waypoint steps, while `Update` goes on
// turning the ramp to the new angle.
void sc_ship::OpenPlatform() {
  open_platform = true;
  angle_temp = platform_angle_open;
  if (stop_ob)
    if (auto* obstacle = stop_ob->gameObject()->GetComponent<eng::NavMeshObstacle>()) obstacle->SetEnabled(false);
  if (script_siege) script_siege->SetEnabled(false);
  // `can_attack` is a setting of this ship; when it is off the ship lands without touching the
  // battle's own flag, which another object may have set.
  if (can_attack && script_fight) script_fight->can_attack = true;
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(false);
  if (_collider) _collider->SetEnabled(false);
}

// An active ship isn't moved back here. An inactive one is reset at once, but its places are added
// 0.1 seconds later, after it has become active.
void sc_ship::Restart() {
  if (!gameObject()->activeSelf()) {
    Reset();
    Invoke("AddPoints", 0.1f);
    return;
  }
  if (ship) AddPoints();
}

void sc_ship::RestartShip() {
  Reset();
  AddPoints();
}

// Undoes what sailing and `OpenPlatform` changed in pose, route index, ramp goal, collider and
// place holders, and gives the engine full health again.
void sc_ship::Reset() {
  if (script_siege) {
    script_siege->death = false;
    script_siege->health = script_siege->health_max;
  }
  // A zero vector is taken as a pose not yet recorded, as when `Awake` hasn't run on an inactive
  // ship. Applying it would throw the ship to the world's origin.
  if (start_position != eng::Vector3::zero()) transform()->SetPosition(start_position);
  if (start_rotation != eng::Vector3::zero()) transform()->SetEulerAngles(start_rotation);
  point_index = 0;
  point = Waypoint(0);
  open_platform = false;
  angle_temp = platform_angle;
  if (_collider) _collider->SetEnabled(true);
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(true);
  // Activated last, so the ship appears with its restored pose and state.
  gameObject()->SetActive(true);
}

// Needs both the battle driver and the engine, since the team comes from the engine. The object's
// name goes along with the places.
void sc_ship::AddPoints() {
  if (!script_fight || !script_siege) return;
  script_fight->AddSidePlaces(script_siege->team, archer_points.get(), swordsman_points.get(),
                              gameObject()->name.str());
}

void sc_ship::Death() {
  // The loss is counted under 1, the same number `sc_siege` uses for a siege tower.
  if (script_fight && script_fight->script_game && script_siege) script_fight->script_game->AddSiegeDestroy(1, script_siege->team);
}

void sc_ship::Reflect(eng::TypeBuilder<sc_ship>& t) {
  using T = sc_ship;
  t.Field("speed", &T::speed)
      .Field("platform_angle", &T::platform_angle)
      .Field("platform_angle_open", &T::platform_angle_open)
      .Field("can_attack", &T::can_attack)
      .Field("ship", &T::ship)
      .Field("platform", &T::platform)
      .Field("platforms", &T::platforms)
      .Field("stop_ob", &T::stop_ob)
      .Field("target_point", &T::target_point)
      .Field("archer_points", &T::archer_points)
      .Field("swordsman_points", &T::swordsman_points)
      .Field("point", &T::point)
      .Field("_collider", &T::_collider)
      .Field("point_index", &T::point_index)
      .Field("open_platform", &T::open_platform)
      .Field("angle_temp", &T::angle_temp)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("so_start_position", &T::so_start_position)
      .Field("script_fight", &T::script_fight)
      .Field("script_siege", &T::script_siege);
  // Names for calls by string: `Restart` schedules `AddPoints` this way, so the text and the
  // registration must stay equal.
  t.Method("Restart", &T::Restart)
      .Method("RestartShip", &T::RestartShip)
      .Method("AddPoints", &T::AddPoints)
      .Method("NextPoint", &T::NextPoint)
      .Method("OpenPlatform", &T::OpenPlatform)
      .Method("Death", &T::Death);
}
ENG_DEFINE_COMPONENT(sc_ship)
