// The first siege tower driver: the engine's own drive along the route, the slide onto the
// landing place, the platform, the restart and the places.
#include "battle/siege/sc_siege_tower_old.h"

#include <cmath>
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
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

using eng::Quaternion;
using eng::Vector3;

// Brings a siege tower to the wall in two phases: it first steers the engine's own drive from
// waypoint to waypoint, then slides the tower onto the landing place itself. A set end_point is
// the switch between them: NextPoint calls EndPoint at the end of the route, and from then on
// Update runs SlideStep, which finishes in OpenPlatform. Once open_platform is set, neither phase
// runs. Start goes through Restart, which needs the pose and platform angle saved or set up in
// Awake.
eng::Transform* sc_siege_tower_old::Waypoint(int index) { return siege_drive::RouteWaypoint(target_point, index, *gameObject()); }

void sc_siege_tower_old::Awake() {
  start_position = transform()->position();
  start_rotation = transform()->eulerAngles();
  angle_temp = platform_angle;
}

// The first start is a restart too: it fills the health, sets the first waypoint and has the
// places listed.
void sc_siege_tower_old::Start() { Restart(); }

void sc_siege_tower_old::Update() {
  const float dt = eng::Time::deltaTime();
  // Stands before the checks on the engine, so the platform also turns where the engine is not
  // run, and after OpenPlatform has disabled it.
  if (platform) {
    // At a frame of 0.04 s a fifth of the remaining angle is covered: from -60 towards 0 the
    // platform goes to -48.
    platform->SetLocalRotation(Quaternion::Slerp(platform->localRotation(), Quaternion::Euler(angle_temp, 0, 0), dt * 5));
    for (const auto& p : platforms)
      if (p) p->SetLocalEulerAngles(platform->localEulerAngles());
  }
  sc_siege* siege = script_siege.get();
  if (!siege || siege->death || !siege_drive::RunsHere(*siege)) return;
  if (dt > 0) CalculateVelocity();
  // Velocity is measured before this return, so it stays current for an engine with no
  // controll_man; throttle and movement wait for one.
  if (!siege->controll_man) return;
  // This eased throttle drives only the slide. While driving, the engine gets its own throttle
  // from DriveStep.
  current_throttle = eng::Mathf::MoveTowards(current_throttle, siege->mans_throttle, siege->mobility * dt * 0.01f);
  if (open_platform || !point) return;
  if (end_point)
    SlideStep(dt);
  else
    DriveStep();
}

void sc_siege_tower_old::DriveStep() {
  sc_siege* siege = script_siege.get();
  eng::Transform* t = transform();
  // Recorded only; the steering below works from the yaw error.
  target_angle = siege_drive::LookAngles(t->position(), point->position());
  target_distance = Vector3::Distance(t->position(), point->position());
  const float a = siege_drive::YawError(*t, point->position());
  // The engine gets full throttle only when it roughly faces the waypoint. Outside the cone the
  // throttle is zero while the steering goes on correcting the heading. The distance includes
  // height.
  if (target_distance > kDriveReach)
    siege->throttle = std::fabs(a) < kDriveCone ? 1.0f : 0.0f;
  else
    NextPoint();
  // NextPoint may have ended the drive and stopped the engine.
  if (!end_point) siege->steer = siege_drive::Steer(a, kSteerBand);
}

void sc_siege_tower_old::SlideStep(float dt) {
  eng::Transform* t = transform();
  // One step serves as both distance and degrees. At throttle 0.5 and 0.04 s the tower moves 0.02
  // units and turns up to 0.02 degrees on each axis.
  const float step = current_throttle * dt;
  t->SetPosition(Vector3::MoveTowards(t->position(), point->position(), step));
  // MoveTowards compares plain numbers, so both ends go through Angle180 first; raw angles of 359
  // and 1 would count as 358 apart.
  const Vector3 from = Functions::Angle180(t->eulerAngles());
  const Vector3 to = Functions::Angle180(point->eulerAngles());
  t->SetEulerAngles({eng::Mathf::MoveTowards(from.x, to.x, step), eng::Mathf::MoveTowards(from.y, to.y, step),
                     eng::Mathf::MoveTowards(from.z, to.z, step)});
  target_distance = Vector3::Distance(t->position(), point->position());
  // Only the position decides arrival. Any turn still missing is made up in OpenPlatform, which
  // sets the landing place's rotation outright.
  if (target_distance < kReach) OpenPlatform();
}

// Measured from the change in position, which works in both phases, including the slide, where the
// transform is set directly. old_position has to be renewed at each call or the next speed would
// cover several frames.
void sc_siege_tower_old::CalculateVelocity() {
  const float dt = eng::Time::deltaTime();
  if (!script_siege || dt <= 0) return;
  const Vector3 pos = transform()->position();
  script_siege->velocity = Vector3::Slerp(script_siege->velocity, (pos - old_position) / dt, dt * 10);
  old_position = pos;
}

void sc_siege_tower_old::NextPoint() {
  // A route of three goes from index 0 to 1 to 2, and the next call ends the drive. The signed
  // size lets an empty route end at once.
  if (current_point >= static_cast<int>(target_point.size()) - 1) {
    EndPoint();
    return;
  }
  ++current_point;
  point = Waypoint(current_point);
}

void sc_siege_tower_old::EndPoint() {
  // From the next frame this sends Update to SlideStep, with or without an engine.
  end_point = point;
  if (mesh_collider) mesh_collider->SetEnabled(true);
  if (!script_siege) return;
  // A kinematic body is no longer pushed by forces or gravity, which would otherwise work against
  // the positions SlideStep sets.
  if (script_siege->rigid_body) script_siege->rigid_body->SetKinematic(true);
  // DriveStep does not run again after this, so the last throttle and steer would otherwise stay
  // on the engine.
  script_siege->throttle = 0;
  script_siege->steer = 0;
}

void sc_siege_tower_old::OpenPlatform() {
  open_platform = true;
  angle_temp = platform_angle_open;
  // The obstacle is looked up on the object that stop_ob belongs to, and only that component goes
  // off; the object stays active.
  if (stop_ob)
    if (auto* obstacle = stop_ob->gameObject()->GetComponent<eng::NavMeshObstacle>()) obstacle->SetEnabled(false);
  if (script_siege) script_siege->SetEnabled(false);
  if (can_attack && script_fight) script_fight->can_attack = true;
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(false);
  if (_collider) _collider->SetEnabled(false);
  // Puts the tower exactly on the landing place, closing the gap of up to kReach the slide leaves,
  // or the whole way if called early.
  if (!target_point.empty() && target_point.back()) {
    current_point = static_cast<int>(target_point.size()) - 1;
    point = target_point.back();
    transform()->SetPosition(point->position());
    transform()->SetRotation(point->rotation());
  }
}

void sc_siege_tower_old::Restart() {
  if (script_siege) {
    script_siege->death = false;
    script_siege->health = script_siege->health_max;
  }
  // Zero is taken as no pose saved, and the tower then stays where it is.
  if (start_position != Vector3::zero()) transform()->SetPosition(start_position);
  if (start_rotation != Vector3::zero()) transform()->SetEulerAngles(start_rotation);
  current_point = 0;
  // With no route the point is null, and Update stops before either phase.
  point = target_point.empty() ? nullptr : target_point.front().get();
  open_platform = false;
  angle_temp = platform_angle;
  if (_collider) _collider->SetEnabled(true);
  for (const auto& holder : {archer_points, swordsman_points})
    if (holder) holder->gameObject()->SetActive(true);
  gameObject()->SetActive(true);
  // The delayed call goes by name, so AddPoints must keep this spelling in Reflect.
  Invoke("AddPoints", 0.1f);
}

// Lists the places again without touching position, health or platform.
void sc_siege_tower_old::RestartShip() { AddPoints(); }

void sc_siege_tower_old::AddPoints() {
  if (!script_fight || !script_siege) return;
  // An unmanned engine that can be taken over has no team: list the places for the side it
  // was spawned for.
  const int side = script_siege->team >= 0 ? script_siege->team : script_siege->team_spawn;
  script_fight->AddSidePlaces(side, archer_points.get(), swordsman_points.get(), gameObject()->name.str());
}

void sc_siege_tower_old::Death() {
  // The fight's game comes first and the engine's is the fallback. The report needs the engine in
  // either case, since the team is read from it.
  sc_game* game = script_fight ? script_fight->script_game.get() : nullptr;
  if (!game && script_siege) game = script_siege->script_game.get();
  if (game && script_siege) game->AddSiegeDestroy(1, script_siege->team);
}

void sc_siege_tower_old::Reflect(eng::TypeBuilder<sc_siege_tower_old>& t) {
  using T = sc_siege_tower_old;
  // The strings are separate from the C++ names, so renaming a member does not change the name it
  // is registered under.
  t.Field("script_fight", &T::script_fight)
      .Field("script_siege", &T::script_siege)
      .Field("platform_angle", &T::platform_angle)
      .Field("platform_angle_open", &T::platform_angle_open)
      .Field("can_attack", &T::can_attack)
      .Field("platform", &T::platform)
      .Field("platforms", &T::platforms)
      .Field("stop_ob", &T::stop_ob)
      .Field("target_point", &T::target_point)
      .Field("archer_points", &T::archer_points)
      .Field("swordsman_points", &T::swordsman_points)
      .Field("point", &T::point)
      .Field("end_point", &T::end_point)
      .Field("_collider", &T::_collider)
      .Field("mesh_collider", &T::mesh_collider)
      .Field("open_platform", &T::open_platform)
      .Field("angle_temp", &T::angle_temp)
      .Field("current_throttle", &T::current_throttle)
      .Field("start_position", &T::start_position)
      .Field("start_rotation", &T::start_rotation)
      .Field("old_position", &T::old_position)
      .Field("current_point", &T::current_point)
      .Field("target_distance", &T::target_distance)
      .Field("target_angle", &T::target_angle);
  t.Method("Restart", &T::Restart)
      .Method("RestartShip", &T::RestartShip)
      .Method("AddPoints", &T::AddPoints)
      .Method("NextPoint", &T::NextPoint)
      .Method("EndPoint", &T::EndPoint)
      .Method("OpenPlatform", &T::OpenPlatform)
      .Method("Death", &T::Death);
}
ENG_DEFINE_COMPONENT(sc_siege_tower_old)
