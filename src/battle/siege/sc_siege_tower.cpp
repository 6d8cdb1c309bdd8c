// The siege tower's route, platform, restart and places.
#include "battle/siege/sc_siege_tower.h"

#include <string>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_drive.h"
#include "data/functions.h"
#include "data/records/scene.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

using eng::Quaternion;
using eng::Vector3;

// Rolls a siege tower along its waypoints and lowers its platform at the last one. On the machine
// that owns the engine, Update turns the crew's throttle into speed, takes height and tilt from a
// ray to the ground, moves the tower and calls NextPoint on arrival, which ends in OpenPlatform.
// current_point and point must change together, since the index picks the kind of leg and the
// pointer gives its goal. Restart returns to the pose saved in Awake and lists the places again
// through AddPoints.
eng::Transform* sc_siege_tower::Waypoint(int index) { return siege_drive::RouteWaypoint(target_point, index, *gameObject()); }

// Looked up afresh at each use through the engine's game; null when a link is unset or the
// battle's script is not an sc_fight.
sc_fight* sc_siege_tower::Fight() const {
  if (!script_siege || !script_siege->script_game) return nullptr;
  return dynamic_cast<sc_fight*>(script_siege->script_game->scrip_fight.get());
}

void sc_siege_tower::Awake() {
  if (!script_siege) script_siege = GetComponent<sc_siege>();
  // Saved before the tower has rolled anywhere, as Restart brings it back to this pose.
  start_position = transform()->position();
  start_rotation = transform()->eulerAngles();
  angle_temp = platform_angle;
  if (!target_point.empty()) point = target_point.front();
}

// Again at the start: the engine may have joined the object after the driver.
void sc_siege_tower::Start() {
  if (!script_siege) script_siege = GetComponent<sc_siege>();
  if (!point && !target_point.empty()) point = target_point.front();
}

void sc_siege_tower::Update() {
  sc_siege* siege = script_siege.get();
  if (!siege) return;
  // Outside a room TEMP_ISMINE decides alone; in a room the engine's net view must exist and be
  // ours too.
  const bool owner = siege->TEMP_ISMINE && (!eng::Network::InRoom() || (siege->net_view && siege->net_view->IsMine()));
  if (!owner || siege->death) return;
  const float dt = eng::Time::deltaTime();
  if (dt > 0) CalculateVelocity();
  // With mobility 50 and a frame of 0.02 s the throttle moves 0.01 a frame, so going from 0 to 1
  // takes 100 frames, or 2 seconds.
  current_throttle = eng::Mathf::MoveTowards(current_throttle, siege->mans_throttle, siege->mobility * dt * 0.01f);
  current_speed = current_throttle * siege->speed;

  eng::Transform* t = transform();
  if (point) {
    const Vector3 to = point->position() - t->position();
    // A zero vector has no direction to look in, so on the waypoint itself the last angle is kept.
    if (to != Vector3::zero()) target_angle = Quaternion::LookRotation(to).eulerAngles();
    // Heights are left out so that a waypoint floating above the ground or sunk in it can still be
    // reached.
    target_distance = Vector3::Distance({t->position().x, 0, t->position().z}, {point->position().x, 0, point->position().z});

    Quaternion target_rotation;
    // On the last leg the tower heads for the landing place in height as well and takes its
    // rotation, ignoring the ground. With four waypoints this is index 3.
    if (current_point + 1 == static_cast<int>(target_point.size())) {
      target_rotation = Quaternion::Euler(Functions::Angle180(point->eulerAngles()));
      t->SetPosition(Vector3::MoveTowards(t->position(), point->position(), current_speed * dt));
    } else {
      RaycastPosition();
      // A zero normal means no ground was ever hit; the tower's own up vector then leaves the tilt
      // as it is.
      const Vector3 normal = raycast_direction == Vector3::zero() ? t->up() : raycast_direction;
      // Tips the tower's up vector onto the ground's normal; the heading is then replaced by the
      // direction to the waypoint.
      Vector3 e = (Quaternion::FromToRotation(t->up(), normal) * t->rotation()).eulerAngles();
      e.y = target_angle.y;
      target_rotation = Quaternion::Euler(Functions::Angle180(e));
      Vector3 p = t->position();
      // The goal borrows the tower's own height so that the whole step goes into ground travel.
      // Height follows separately, at most mobility units a second, which smooths out bumps.
      p = Vector3::MoveTowards(p, {point->position().x, p.y, point->position().z}, current_speed * dt);
      p.y = eng::Mathf::MoveTowards(p.y, raycast_position.y, siege->mobility * dt);
      t->SetPosition(p);
    }
    const Quaternion from = Quaternion::Euler(Functions::Angle180(t->eulerAngles()));
    // The turn rate grows with speed, so a standing tower does not turn. Speed 2 and mobility 50
    // allow 100 degrees a second.
    t->SetRotation(Quaternion::RotateTowards(from, target_rotation, dt * current_speed * siege->mobility));
    // An opened tower stays within reach of its last waypoint, so without the flag OpenPlatform
    // would run again each frame.
    if (!open_platform && target_distance < kReach) NextPoint();
  }

  if (platform) {
    // Each frame covers a share of the angle left, so the platform slows as it settles. At 0.02 s
    // the share is a tenth: from -60 towards 0 it goes to -54, then -48.6.
    platform->SetLocalRotation(
        Quaternion::Slerp(platform->localRotation(), Quaternion::Euler(angle_temp, 0, 0), dt * 5));
    for (const auto& p : platforms)
      if (p) p->SetLocalEulerAngles(platform->localEulerAngles());
  }
}

// The tower is moved by setting its position, so its velocity is measured from the distance
// covered since the last call. At 0.02 s a fifth of the new value is blended in, which evens out
// jumps.
void sc_siege_tower::CalculateVelocity() {
  const float dt = eng::Time::deltaTime();
  if (!script_siege || dt <= 0) return;
  const Vector3 pos = transform()->position();
  script_siege->velocity = Vector3::Slerp(script_siege->velocity, (pos - old_position) / dt, dt * 10);
  old_position = pos;
}

// The ray starts 2 units up and follows the tower's own down direction, so it leans with the
// tower. After a miss the last ground found stays in use.
void sc_siege_tower::RaycastPosition() {
  eng::Transform* t = transform();
  int mask = eng::Physics::kDefaultRaycastLayers;
  if (script_siege && script_siege->script_game) mask = script_siege->script_game->layer_mask_static;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(t->position() + Vector3::up() * 2, -t->up(), &hit, 100, mask)) {
    raycast_position = hit.point;
    raycast_direction = hit.normal;
  } else if (raycast_direction == Vector3::zero()) {
    // Never found ground yet: keep the tower's own height rather than sink to zero.
    raycast_position = t->position();
  }
}

void sc_siege_tower::NextPoint() {
  // The size is made signed before the subtraction: an empty route gives -1 and opens the
  // platform, where an unsigned size would wrap round.
  if (current_point >= static_cast<int>(target_point.size()) - 1) {
    OpenPlatform();
    return;
  }
  ++current_point;
  point = Waypoint(current_point);
}

void sc_siege_tower::OpenPlatform() {
  open_platform = true;
  angle_temp = platform_angle_open;
  if (stop_ob) stop_ob->SetEnabled(false);
  if (script_siege) {
    script_siege->activate = false;
    script_siege->unkillable = true;
  }
  if (can_attack)
    if (sc_fight* fight = Fight()) fight->can_attack = true;
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(false);
  if (script_siege && script_siege->collision) script_siege->collision->SetEnabled(false);
  // Called from outside, this may run before the tower has arrived, so it is put on the landing
  // place. Index and point go to the last waypoint too, which keeps Update on the final leg.
  if (!target_point.empty() && target_point.back()) {
    current_point = static_cast<int>(target_point.size()) - 1;
    point = target_point.back();
    transform()->SetPosition(point->position());
    transform()->SetRotation(point->rotation());
  }
}

void sc_siege_tower::Restart() {
  if (script_siege) {
    script_siege->death = false;
    script_siege->health = script_siege->health_max;
  }
  // A zero vector counts as not recorded, so a restart ahead of Awake leaves the tower where it
  // stands.
  if (start_position != Vector3::zero()) transform()->SetPosition(start_position);
  if (start_rotation != Vector3::zero()) transform()->SetEulerAngles(start_rotation);
  current_point = 0;
  point = target_point.empty() ? nullptr : target_point.front().get();
  open_platform = false;
  angle_temp = platform_angle;
  if (script_siege && script_siege->collision) script_siege->collision->SetEnabled(true);
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(true);
  gameObject()->SetActive(true);
  // AddPoints is found by this string, so a new name has to be entered here and in Reflect.
  Invoke("AddPoints", 0.1f);
}

void sc_siege_tower::AddPoints() {
  sc_fight* fight = Fight();
  if (!fight || !script_siege) return;
  fight->AddSidePlaces(side >= 0 ? side : script_siege->team, archer_points.get(), swordsman_points.get(),
                       gameObject()->name.str());
}

void sc_siege_tower::Reflect(eng::TypeBuilder<sc_siege_tower>& t) {
  using T = sc_siege_tower;
  t.Field("script_siege", &T::script_siege)
      .Field("open_platform", &T::open_platform)
      .Field("can_attack", &T::can_attack)
      .Field("platform_angle", &T::platform_angle)
      .Field("platform_angle_open", &T::platform_angle_open)
      .Field("target_point", &T::target_point)
      .Field("platforms", &T::platforms)
      .Field("stop_ob", &T::stop_ob)
      .Field("platform", &T::platform)
      .Field("archer_points", &T::archer_points)
      .Field("swordsman_points", &T::swordsman_points)
      .Field("point", &T::point)
      .Field("current_point", &T::current_point)
      .Field("angle_temp", &T::angle_temp)
      .Field("current_throttle", &T::current_throttle)
      .Field("current_speed", &T::current_speed)
      .Field("target_distance", &T::target_distance)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("old_position", &T::old_position)
      .Field("target_angle", &T::target_angle)
      .Field("raycast_position", &T::raycast_position)
      .Field("raycast_direction", &T::raycast_direction)
      .Field("side", &T::side);
  t.Method("Restart", &T::Restart)
      .Method("AddPoints", &T::AddPoints)
      .Method("NextPoint", &T::NextPoint)
      .Method("OpenPlatform", &T::OpenPlatform)
      .Method("CalculateVelocity", &T::CalculateVelocity)
      .Method("RaycastPosition", &T::RaycastPosition);
}
ENG_DEFINE_COMPONENT(sc_siege_tower)
